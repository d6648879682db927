/*
 * Runs the modal editor for one page text: its words, font, size, colour, alignment and rotation.
 * showForNewText and showForSelectedText fill the single editor object and pass it to runModally,
 * which destroys it once the dialog has closed. OK gathers the controls into a PageTextEntry,
 * commits it to Window1 and redraws the page layout, while Cancel commits nothing. The text colour
 * lives in Window1 rather than in the dialog, and rot_angle is the angle that the slider, the
 * degree label and the sample follow.
 */
#include "text/page_text.h"

#include <algorithm>

#include <QEvent>

#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/signal_blocker.h"
#include "prefs/pref_container.h"
#include "text/page_text_list.h"
#include "text/rotated_text.h"

using veluma::BevelButton;

namespace {

page_text* g_editor = nullptr;

// The picture's name is kept on the button itself, because an icon cannot be asked which picture
// it came from; iconName reads it back.
const char* const kIconProperty = "pictureName";

void showPicture(BevelButton* button, const char* name) {
    button->setProperty(kIconProperty, QString::fromLatin1(name));
    if (const veluma::Picture* pic = pictures::byName(QString::fromLatin1(name)))
        button->setIcon(QIcon(QPixmap::fromImage(pic->image())));
    else
        button->setIcon(QIcon());
}

BevelButton* iconButton(QWidget* parent, const char* name, int x, int y, const char* picture) {
    auto* b = new BevelButton(QString(), parent);
    veluma::nameControl(b, QString::fromLatin1(name));
    b->setGeometry(x, y, 24, 24);
    b->setIconSize(QSize(22, 22));
    showPicture(b, picture);
    return b;
}

veluma::StaticText* label(QWidget* parent, const char* name, const QString& text, int x, int y,
                          int w, int h = 20) {
    auto* t = new veluma::StaticText(text, parent);
    veluma::nameControl(t, QString::fromLatin1(name));
    t->setGeometry(x, y, w, h);
    return t;
}

QString degrees(int angle) {
    return veluma::Str(static_cast<long long>(angle)) + " Deg.";
}

} // namespace

page_text& page_text::instance() {
    if (!g_editor) g_editor = new page_text();
    return *g_editor;
}

bool page_text::exists() {
    return g_editor != nullptr;
}

// The pointer is cleared before the delete, so exists() already answers false while the destructor
// runs.
void page_text::destroyInstance() {
    page_text* e = g_editor;
    g_editor = nullptr;
    delete e;
}

// The controls must exist before pg_font_menu_Open, which fills the font menu and sets the font of
// the text field.
page_text::page_text() : QDialog(nullptr) {
    setWindowTitle(QStringLiteral("Page Text"));
    setFixedSize(650, 386);
    setModal(true);
    CreateControls();
    pg_font_menu_Open();
}

void page_text::CreateControls() {
    StaticText3 = label(this, "StaticText3", QStringLiteral("Page Text"), 20, 8, 80);
    Separator2 = new QFrame(this);
    veluma::nameControl(Separator2, QStringLiteral("Separator2"));
    Separator2->setFrameShape(QFrame::HLine);
    Separator2->setFrameShadow(QFrame::Sunken);
    Separator2->setGeometry(100, 17, 519, 2);

    captiontext = new QTextEdit(this);
    veluma::nameControl(captiontext, QStringLiteral("captiontext"));
    captiontext->setGeometry(20, 32, 599, 160);
    captiontext->setAcceptRichText(false);
    captiontext->setTabChangesFocus(true);
    captiontext->setLineWrapMode(QTextEdit::NoWrap);
    // Applies the members' starting values; the font menu and the show functions replace them
    // later.
    setFieldFont(fieldFont_, fieldSize_);
    setFieldColours(fieldText_, fieldBack_);

    GroupBox1 = new QGroupBox(QStringLiteral("Font / Alignment"), this);
    veluma::nameControl(GroupBox1, QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 202, 300, 132);
    StaticText2 = label(this, "StaticText2", QStringLiteral("Font"), 32, 228, 50);
    pg_font_menu = new veluma::PopupMenu(this);
    veluma::nameControl(pg_font_menu, QStringLiteral("pg_font_menu"));
    pg_font_menu->setGeometry(90, 226, 220, 24);
    StaticText1 = label(this, "StaticText1", QStringLiteral("Size"), 32, 260, 50);
    pg_sizemenu = new veluma::PopupMenu(this);
    veluma::nameControl(pg_sizemenu, QStringLiteral("pg_sizemenu"));
    pg_sizemenu->setGeometry(90, 258, 70, 24);
    for (const char* size : {"9", "10", "12", "14", "18", "24", "36", "48", "72"})
        pg_sizemenu->AddRow(QString::fromLatin1(size));
    {
        // Rows count from 0, so row 5 is 24.
        const veluma::SignalBlocker quiet(pg_sizemenu);
        pg_sizemenu->setListIndex(5);
    }
    StaticText6 = label(this, "StaticText6", QStringLiteral("Color"), 190, 260, 44);
    pg_caption_color = new veluma::Canvas(this);
    veluma::nameControl(pg_caption_color, QStringLiteral("pg_caption_color"));
    pg_caption_color->setGeometry(240, 261, 34, 19);
    StaticText4 = label(this, "StaticText4", QStringLiteral("Justification"), 32, 296, 90);
    left_bb = iconButton(this, "left_bb", 130, 294, "ileft");
    center_bb = iconButton(this, "center_bb", 158, 294, "icenter");
    right_bb = iconButton(this, "right_bb", 186, 294, "iright");

    GroupBox2 = new QGroupBox(QStringLiteral("Rotation"), this);
    veluma::nameControl(GroupBox2, QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(330, 202, 300, 132);
    bb0 = iconButton(this, "bb0", 342, 226, "a0");
    bb90 = iconButton(this, "bb90", 370, 226, "a90");
    bb180 = iconButton(this, "bb180", 398, 226, "a180");
    bb270 = iconButton(this, "bb270", 426, 226, "a270");
    bbr = iconButton(this, "bbr", 454, 226, "ar");
    rotation_slider = new QSlider(Qt::Horizontal, this);
    veluma::nameControl(rotation_slider, QStringLiteral("rotation_slider"));
    rotation_slider->setGeometry(342, 262, 180, 24);
    rotation_slider->setRange(0, 360);
    rotation_slider->setValue(0);
    rotation_slider->setSingleStep(1);
    rotation_slider->setPageStep(20);
    rotation_slider->setTracking(true);
    st_deg = label(this, "st_deg", degrees(0), 342, 296, 90);
    Canvas1 = new veluma::Canvas(this);
    veluma::nameControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->setGeometry(538, 224, 80, 80);
    // Stays hidden: it only supplies the graphics context that PushButton1_Action hands to
    // commitPageText.
    small_canvas = new veluma::Canvas(this);
    veluma::nameControl(small_canvas, QStringLiteral("small_canvas"));
    small_canvas->setGeometry(0, 0, 26, 20);
    small_canvas->setVisible(false);
    small_canvas->setEnabled(false);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    veluma::nameControl(PushButton2, QStringLiteral("PushButton2"));
    PushButton2->setGeometry(440, 346, 86, 28);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    veluma::nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setGeometry(534, 346, 86, 28);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);

    // The handlers are connected after the starting values are set, so building the dialog does
    // not run them. The font menu is filled later still and needs a blocker of its own.
    connect(pg_font_menu, &veluma::PopupMenu::Change, this, [this] { pg_font_menu_Change(); });
    connect(pg_sizemenu, &veluma::PopupMenu::Change, this, [this] { pg_sizemenu_Change(); });
    pg_caption_color->MouseDown = [this](int, int) {
        pg_caption_color_MouseDown();
        return false;
    };
    pg_caption_color->Paint = [this](veluma::Graphics& g) { pg_caption_color_Paint(g); };
    connect(left_bb, &QToolButton::pressed, this, [this] { set_just_buttons(1); });
    connect(center_bb, &QToolButton::pressed, this, [this] { set_just_buttons(2); });
    connect(right_bb, &QToolButton::pressed, this, [this] { set_just_buttons(3); });
    connect(bb0, &QToolButton::pressed, this, [this] { presetRotation(1, 0); });
    connect(bb90, &QToolButton::pressed, this, [this] { presetRotation(2, 90); });
    connect(bb180, &QToolButton::pressed, this, [this] { presetRotation(3, 180); });
    connect(bb270, &QToolButton::pressed, this, [this] { presetRotation(4, 270); });
    connect(bbr, &QToolButton::pressed, this, [this] { bbr_MouseDown(); });
    // A mouse press anywhere on the slider, handle or groove, enters the free
    // angle; keys move the slider without changing the buttons.
    rotation_slider->installEventFilter(this);
    connect(rotation_slider, &QSlider::valueChanged, this,
            [this] { rotation_slider_ValueChanged(); });
    Canvas1->Paint = [this](veluma::Graphics&) { draw_sample(rot_angle); };
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

QString page_text::iconName(const BevelButton* button) {
    return button ? button->property(kIconProperty).toString() : QString();
}

// The field separates lines with a line feed, while a stored text uses the carriage return that
// the text engine splits on; setCaptionText turns it the other way.
QString page_text::captionText() const {
    QString text = captiontext->toPlainText();
    text.replace(QChar('\n'), QChar(13));
    return text;
}

void page_text::setCaptionText(const QString& text) {
    QString shown = text;
    // The pair goes first: replacing single carriage returns at once would turn "A\r\nB" into two
    // line breaks and show an empty line between A and B.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(13), QChar('\n'));
    captiontext->setPlainText(shown);
}

// Changes only how the field looks and remembers the values for the next call, which may replace
// just one of them. The preference is written in pg_font_menu_Change.
void page_text::setFieldFont(const QString& font, int size) {
    fieldFont_ = font;
    fieldSize_ = size;
    const QFont f = veluma::programFont(font, size);
    captiontext->setFont(f);
    captiontext->document()->setDefaultFont(f);
}

// The sample is drawn from these two remembered colours as well, so a caller that changes them
// while the dialog is open must also redraw it.
void page_text::setFieldColours(const QColor& text, const QColor& back) {
    fieldText_ = text;
    fieldBack_ = back;
    QPalette pal = captiontext->palette();
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Base, back);
    captiontext->setPalette(pal);
    captiontext->viewport()->update();
}

void page_text::setJustIcons(const char* left, const char* centre, const char* right) {
    showPicture(left_bb, left);
    showPicture(center_bb, centre);
    showPicture(right_bb, right);
}

// Takes 1 for left, 2 for centre and 3 for right; another value leaves the buttons, alignment_ and
// the field as they were. alignment_ is what OK stores as the justification.
void page_text::set_just_buttons(int type) {
    Qt::Alignment align;
    switch (type) {
    case 1:
        setJustIcons("ileftb", "icenter", "iright");
        align = Qt::AlignLeft;
        break;
    case 2:
        setJustIcons("ileft", "icenterb", "iright");
        align = Qt::AlignHCenter;
        break;
    case 3:
        setJustIcons("ileft", "icenter", "irightb");
        align = Qt::AlignRight;
        break;
    default:
        return;
    }
    alignment_ = type;
    // Starting from the document's present option keeps its other settings. The default option
    // aligns the whole text, not just the paragraph that holds the cursor.
    QTextOption option = captiontext->document()->defaultTextOption();
    option.setAlignment(align);
    captiontext->document()->setDefaultTextOption(option);
}

// Types 1 to 4 are the presets and set the angle, so type 3 gives (3 - 1) * 90 = 180. Type 5 is
// the free angle and keeps rot_angle, which the caller must have set. Another type changes no
// button and only brings the slider and label up to date.
void page_text::set_rotation_buttons(int type) {
    static const char* const normal[] = {"a0", "a90", "a180", "a270", "ar"};
    static const char* const pressed[] = {"a0b", "a90b", "a180b", "a270b", "arb"};
    BevelButton* const buttons[] = {bb0, bb90, bb180, bb270, bbr};
    if (type >= 1 && type <= 5) {
        for (int i = 0; i < 5; ++i)
            showPicture(buttons[i], i == type - 1 ? pressed[i] : normal[i]);
        if (type <= 4) rot_angle = (type - 1) * 90;
    }
    // A changed value runs rotation_slider_ValueChanged, which redraws the sample. An unchanged
    // one sends no signal, so the label is set here as well.
    rotation_slider->setValue(rot_angle);
    st_deg->setTextPlain(degrees(rot_angle));
}

// The type and angle must agree, as in 2 with 90. The sample is drawn explicitly because the
// slider sends no signal when it already stands at that angle.
void page_text::presetRotation(int type, int angle) {
    set_rotation_buttons(type);
    rot_angle = angle;
    rotation_slider->setValue(rot_angle);
    st_deg->setTextPlain(degrees(rot_angle));
    draw_sample(rot_angle);
}

// Fills the canvas first, since the text of the previous angle would otherwise stay visible. The
// text sits on (40, 40), the middle of the 80 by 80 canvas, and the factor turns degrees into
// radians: 90 becomes about 1.5708.
void page_text::draw_sample(int angle) {
    veluma::Graphics& g = Canvas1->graphics();
    g.ForeColor = fieldBack_;
    g.FillRect(0, 0, g.Width(), g.Height());
    veluma::drawRotatedText(g, QStringLiteral("Sample Text"),
                            veluma::programFont(QStringLiteral("System"), 12), fieldText_, 40, 40,
                            angle * 0.0174532925);
    Canvas1->update();
}

void page_text::pg_font_menu_Open() {
    const QString preferred = AppExists() && App().mPrefs
                                  ? App().mPrefs->GetString(QStringLiteral("page_text_font"))
                                  : QString();
    const QStringList fonts = veluma::fontMenuRows();
    // The Change handler is already connected at this point; without the blocker, selecting a row
    // here would write the preference back as if the user had chosen a font.
    const veluma::SignalBlocker quiet(pg_font_menu);
    pg_font_menu->DeleteAllRows();
    for (const QString& font : fonts)
        pg_font_menu->AddRow(font);
    // The program's own font names ("Geneva" is the default) stand for the
    // installed fonts that replace them everywhere else.
    int row = veluma::fontMenuRow(fonts, preferred);
    // With no matching font the second row is taken; the check below leaves the selection alone if
    // the list is too short for that.
    if (row < 0) row = 1;
    if (row < pg_font_menu->ListCount()) pg_font_menu->setListIndex(row);
    // The blocked signal would have set the field's font, so it is set by hand.
    if (pg_font_menu->ListIndex() >= 0) setFieldFont(pg_font_menu->Text(), fieldSize_);
}

// Saves the choice at once, so it outlasts a Cancel of the dialog.
void page_text::pg_font_menu_Change() {
    const QString font = pg_font_menu->Text();
    setFieldFont(font, fieldSize_);
    if (AppExists() && App().mPrefs) {
        App().mPrefs->PutString(QStringLiteral("page_text_font"), font);
        App().mPrefs->Write();
    }
}

void page_text::pg_sizemenu_Change() {
    setFieldFont(fieldFont_, veluma::CLong(pg_sizemenu->Text()));
}

// Takes the size from the menu each time the window becomes active, so the field shows the
// selected size even if no Change signal was sent.
void page_text::Event_Activate() {
    setFieldFont(fieldFont_, veluma::CLong(pg_sizemenu->Text()));
}

// Runs before the slider handles the press, so the free-angle button is already lit when the value
// starts to move. The event is passed on, and the slider still reacts to it.
bool page_text::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rotation_slider && event->type() == QEvent::MouseButtonPress)
        rotation_slider_MouseDown();
    return QDialog::eventFilter(watched, event);
}

void page_text::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // This event comes both when the window gains and when it loses activation; only the gain
    // counts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

// The chosen colour goes straight into Window1, not held back until OK. If no colour is chosen the
// old one stays, and the field, sample and swatch are simply drawn again with it.
void page_text::pg_caption_color_MouseDown() {
    Window1& w = Window1::instance();
    const std::optional<QColor> chosen =
        veluma::dialogs().chooseColor(QStringLiteral("Select a Color"), w.text_caption_clr, this);
    if (chosen && chosen->isValid()) w.text_caption_clr = *chosen;
    setFieldColours(w.text_caption_clr, fieldBack_);
    draw_sample(rot_angle);
    pg_caption_color->Refresh();
}

void page_text::pg_caption_color_Paint(veluma::Graphics& g) {
    g.ForeColor = Window1::instance().text_caption_clr;
    g.FillRect(0, 0, g.Width(), g.Height());
}

// Lighting the button leaves the angle alone; it is then read back from the slider, so a free
// angle starts from where the slider stands.
void page_text::bbr_MouseDown() {
    set_rotation_buttons(5);
    rot_angle = rotation_slider->value();
    draw_sample(rot_angle);
}

void page_text::rotation_slider_MouseDown() {
    set_rotation_buttons(5);
}

// Mouse drags, keys and setValue calls that change the value all arrive here, which keeps
// rot_angle, the label and the sample in step with the slider.
void page_text::rotation_slider_ValueChanged() {
    rot_angle = rotation_slider->value();
    st_deg->setTextPlain(degrees(rot_angle));
    draw_sample(rot_angle);
}

// Everything is read from the controls and committed while the dialog is still open, and
// caption_edit is cleared only after the commit. The new state of Window1 must be set before
// panel_page_layout, which comes last.
void page_text::PushButton1_Action() {
    Window1& w = Window1::instance();
    veluma::PageTextEntry entry;
    entry.font = pg_font_menu->Text();
    entry.font_size = veluma::CLong(pg_sizemenu->Text());
    entry.justification = alignment_;
    entry.page = w.page_layout_sb ? w.page_layout_sb->value() : 1;
    entry.color = w.text_caption_clr;
    entry.words = captionText();
    // The middle of the page layout canvas is passed along with the entry: a width of 600 gives
    // centreX = 300. Without a canvas both values are 0.
    const int centreX = w.pagesetup ? veluma::whole(w.pagesetup->Width() / 2.0) : 0;
    const int centreY = w.pagesetup ? veluma::whole(w.pagesetup->Height() / 2.0) : 0;
    veluma::CommitOutcome outcome;
    const int idx = veluma::commitPageText(w, small_canvas->graphics(), entry, rot_angle, centreX,
                                           centreY, &outcome);
    // A full list brings up the message, but the dialog closes afterwards just as it does after a
    // successful commit.
    if (outcome == veluma::CommitOutcome::Full)
        veluma::MsgBox(QString::fromLatin1(veluma::kMaxPageTextsMessage), this);

    // Must be set before the dialog ends, or runModally would take the OK for a window closed in
    // some other way and run Cancel.
    closed_ = true;
    done(QDialog::Accepted);
    w.caption_edit = false;
    w.text_selected = idx;
    w.selected = 0;
    w.window_refresh = true;
    w.panel_page_layout(entry.page, veluma::kScreen);
}

void page_text::PushButton2_Action() {
    closed_ = true;
    done(QDialog::Rejected);
    Window1::instance().caption_edit = false;
}

// Escape and the window's close box arrive here and are treated as Cancel. PushButton2_Action ends
// the dialog through done, not reject, so the two do not call each other in a circle.
void page_text::reject() {
    if (!closed_) PushButton2_Action();
}

void page_text::runModally() {
    closed_ = false;
    veluma::dialogs().runModal(*this);
    // However the window went away, it went as Cancel does.
    if (!closed_) PushButton2_Action();
    // Deletes this very object, so nothing after this line, nor after runModally in a caller, may
    // touch the editor or its members.
    destroyInstance();
}

// Starts left-aligned at 0 degrees, with the page layout's background colour behind the text. The
// font comes from the preference read in the constructor.
void page_text::showForNewText() {
    Window1& w = Window1::instance();
    page_text& e = instance();
    e.setFieldColours(e.fieldText_, w.pl_background_clr);
    e.set_just_buttons(1);
    e.set_rotation_buttons(1);
    e.runModally();
}

void page_text::showForSelectedText() {
    Window1& w = Window1::instance();
    const pagetext* item = veluma::selectedPageText(w);
    if (!item) return;
    page_text& e = instance();
    // Marks the run as an edit of an existing text; both OK and Cancel clear the mark again.
    w.caption_edit = true;
    e.setCaptionText(item->words());

    // The text's font is found as every font menu finds a saved font; one not
    // installed opens on the first row.
    QStringList fonts;
    for (int i = 0; i < e.pg_font_menu->ListCount(); ++i)
        fonts << e.pg_font_menu->List(i);
    const int fontRow = std::max(0, veluma::fontMenuRow(fonts, item->font()));
    // A size that is not in the menu, such as 20, leaves row 0, which is 9.
    int sizeRow = 0;
    const QString size = veluma::Str(static_cast<long long>(item->font_size()));
    for (int i = 0; i < e.pg_sizemenu->ListCount(); ++i)
        if (e.pg_sizemenu->List(i) == size) sizeRow = i;
    {
        // Opening on a text is not choosing a font: the preference stays.
        const veluma::SignalBlocker quietFont(e.pg_font_menu);
        const veluma::SignalBlocker quietSize(e.pg_sizemenu);
        if (fontRow < e.pg_font_menu->ListCount()) e.pg_font_menu->setListIndex(fontRow);
        e.pg_sizemenu->setListIndex(sizeRow);
    }
    // With both menus silenced, the field has to be given the font and size directly.
    e.setFieldFont(e.pg_font_menu->Text(), veluma::CLong(e.pg_sizemenu->Text()));

    // The swatch paints from this value and OK stores it, so it must hold the text's own colour
    // before the dialog opens.
    w.text_caption_clr = item->t_color();
    e.setFieldColours(item->t_color(), w.pl_background_clr);
    const int j = item->justification();
    // set_just_buttons ignores values outside 1 to 3, so such a text is opened as left-aligned,
    // which is also how the text engine lays it out.
    e.set_just_buttons(j >= 1 && j <= 3 ? j : 1);
    switch (item->rotation()) {
    case 0:
        e.set_rotation_buttons(1);
        break;
    case 90:
        e.set_rotation_buttons(2);
        break;
    case 180:
        e.set_rotation_buttons(3);
        break;
    case 270:
        e.set_rotation_buttons(4);
        break;
    default:
        // The angle must be set first, because type 5 passes rot_angle to the slider as it stands:
        // a text turned by 45 degrees moves the slider to 45.
        e.rot_angle = item->rotation();
        e.set_rotation_buttons(5);
        break;
    }
    e.runModally();
}
