/*
 * Edits the caption of one image or one layout frame and writes the result into the main window's
 * state. openForSelection places the shared dialog, loads the present caption into the field and
 * runs the dialog modally. OK and Return go through commit, which stores the text, closes the
 * dialog and redraws the page; Cancel, Escape and the close box reach finish without storing. The
 * active tab is read at opening and again at commit to decide whether the text belongs to an image
 * or to a frame.
 */
#include "text/caption_editor.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "text/caption_editor_place.h"

namespace {

// Made by the first instance() call and kept between openings until destroyInstance(), so the
// field still holds its last text at the next opening.
imagecaption* g_editor = nullptr;

QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    veluma::nameControl(b, QString::fromLatin1(name));
    b->setGeometry(x, y, w, 20);
    // With auto-default off, a button does not become the dialog's default by taking the focus, so
    // Return is not turned into a click.
    b->setAutoDefault(false);
    b->setFont(veluma::programFont(QStringLiteral("System"), 12));
    return b;
}

} // namespace

imagecaption& imagecaption::instance() {
    if (!g_editor) g_editor = new imagecaption();
    return *g_editor;
}

bool imagecaption::exists() {
    return g_editor != nullptr;
}

void imagecaption::destroyInstance() {
    // The pointer is cleared before the delete, so exists() already answers false while the
    // destructor runs.
    imagecaption* e = g_editor;
    g_editor = nullptr;
    delete e;
}

imagecaption::imagecaption() : QDialog(nullptr) {
    setWindowTitle(QStringLiteral("Image Caption"));
    setModal(true);
    resize(422, 161);
    setSizeGripEnabled(true);

    PushButton1 = button(this, "PushButton1", "OK", 341, 129, 69);
    PushButton2 = button(this, "PushButton2", "Cancel", 259, 129, 69);
    PushButton3 = button(this, "PushButton3", "Clear Caption", 11, 129, 126);
    GroupBox1 = new QGroupBox(QStringLiteral("Image Caption"), this);
    veluma::nameControl(GroupBox1, QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(11, 5, 399, 111);
    GroupBox1->setFont(veluma::programFont(QStringLiteral("System"), 12));
    EditField1 = new QPlainTextEdit(GroupBox1);
    veluma::nameControl(EditField1, QStringLiteral("EditField1"));
    // The field is a child of the group box, so the box's origin (11, 5) is subtracted from the
    // window position (20, 25), giving (9, 20).
    EditField1->setGeometry(20 - 11, 25 - 5, 382, 83);
    EditField1->setFont(veluma::programFont(QStringLiteral("System"), 12));
    // Without this, Tab would be typed into the caption instead of moving on to OK.
    EditField1->setTabChangesFocus(true);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->installEventFilter(this);
    setTabOrder(EditField1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, PushButton3);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
}

QString imagecaption::fieldText() const {
    return EditField1->toPlainText();
}

void imagecaption::setFieldText(const QString& text) {
    EditField1->setPlainText(text);
}

bool imagecaption::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditField1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Return (character 13) commits; keypad Enter is an ordinary key here.
        if (k->key() == Qt::Key_Return) {
            EditField1_KeyDown(QString(QChar(13)));
            // Returning true keeps the event from the field, which would otherwise add a line
            // break. The handler's own result is not used.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool imagecaption::EditField1_KeyDown(const QString& key) {
    if (!key.isEmpty() && key.at(0).unicode() == 13) commit(false);
    return false;
}

void imagecaption::PushButton1_Action() {
    commit(true);
}

void imagecaption::PushButton2_Action() {
    finish(QDialog::Rejected);
}

void imagecaption::PushButton3_Action() {
    EditField1->setPlainText(QString());
    EditField1->setFocus();
}

void imagecaption::reject() {
    // finish() ends the dialog through done(), which does not call reject(), so this override
    // cannot loop.
    PushButton2_Action();
}

void imagecaption::finish(int result) {
    // done() hides the dialog and ends its modal loop. When the dialog is not on screen there is
    // no loop to end, and just the result is recorded.
    if (isVisible())
        done(result);
    else
        setResult(result);
    if (Window1::exists()) Window1::instance().activateWindow();
}

void imagecaption::commit(bool withDebugLine) {
    Window1& w = Window1::instance();
    const QString text = fieldText();
    // Read once, before the dialog closes, so that the store and the redraw below act on the same
    // page.
    const bool contactSheet = w.TabPanel1 && w.TabPanel1->Value() == Window1::ContactSheetPage;
    if (contactSheet) {
        const int p = w.selected_thumb;
        if (p >= 1 && p <= veluma::kMaxImages) {
            // p is a cell of the sheet; thumb_order turns it into the image number that indexes
            // thumb_caption. If thumb_order[2] is 7, text written for cell 2 goes to
            // thumb_caption[7].
            const int i = w.thumb_order[p];
            if (i >= 0 && i <= veluma::kMaxImages) w.thumb_caption[i] = text;
            if (withDebugLine)
                w.memo(text + QStringLiteral("  ") + QString::number(i) + QStringLiteral("  ") +
                       QString::number(p));
        }
    } else {
        const int n = w.selected;
        // Frames count from 1 to layout_pointer. With no valid frame selected nothing is stored,
        // yet the dialog still closes as accepted.
        if (n >= 1 && n <= w.layout_pointer && w.box[n]) {
            w.setFrameCaption(n, text);
        }
    }
    finish(QDialog::Accepted);
    if (contactSheet) {
        // The sheet shows the new caption at its next paint.
        if (w.contact_sheet_cv) w.contact_sheet_cv->Refresh();
    } else {
        w.call_layout(true);
    }
}

// --- Opening ------------------------------------------------------------------------

void imagecaption::openForSelection() {
    Window1& w = Window1::instance();
    imagecaption& editor = imagecaption::instance();
    veluma::CaptionEditorPlaceInput in;
    // A control that does not exist counts as 0 here, so a position is worked out in any case.
    in.optionsLeft = w.cs_options_group ? w.cs_options_group->geometry().left() : 0;
    in.tabTop = w.TabPanel1 ? w.TabPanel1->geometry().top() : 0;
    in.tabHeight = w.TabPanel1 ? w.TabPanel1->geometry().height() : 0;
    in.pageWidth = w.pagesetup ? w.pagesetup->PageWidth() : 0;
    in.pageHeight = w.pagesetup ? w.pagesetup->PageHeight() : 0;
    in.windowLeft = w.Left();
    in.windowTop = w.Top();
    in.canvasWidth = w.contact_sheet_cv ? w.contact_sheet_cv->width() : 0;
    in.canvasHeight = w.contact_sheet_cv ? w.contact_sheet_cv->height() : 0;
    in.editorWidth = editor.width();
    in.editorHeight = editor.height();
    const veluma::CaptionEditorPlace place = veluma::captionEditorPlace(in);
    editor.setGeometry(place.left, place.top, editor.width(), editor.height());

    // Starting from the field's present text means that, without a valid selection, the field is
    // given back what it held rather than being emptied.
    QString caption = editor.fieldText();
    const int page = w.TabPanel1 ? w.TabPanel1->Value() : -1;
    if (page == Window1::ContactSheetPage) {
        if (w.selected_thumb >= 1 && w.selected_thumb <= veluma::kMaxImages) {
            const int i = w.thumb_order[w.selected_thumb];
            if (i >= 0 && i <= veluma::kMaxImages) caption = w.thumb_caption[i];
        }
    } else if (page == Window1::PageLayoutPage) {
        if (w.selected >= 1 && w.selected <= w.layout_pointer && w.box[w.selected])
            caption = w.box[w.selected]->cap();
    }
    editor.setFieldText(caption);
    editor.EditField1->setFocus();
    // setPlainText leaves the cursor at the start; moving it to the end lets typing continue the
    // caption.
    editor.EditField1->moveCursor(QTextCursor::End);
    veluma::dialogs().runModal(editor);
}
