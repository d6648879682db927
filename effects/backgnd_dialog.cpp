/*
 * Lets the user pick a page background, from a loaded image or a file, set its density and
 * rotation, and see it in a small sample page. Each showing copies the main window's settings into
 * the controls and remembers them for Cancel. A change of source rebuilds temp_picture, and the
 * preview is then composed from it with the slider's value and the window's rotation. Rotation and
 * file name go to the main window at once, number and density only on OK. Both buttons end by
 * redrawing the contact sheet or the page layout, whichever tab is in front.
 */
#include "effects/backgnd_dialog.h"

#include <algorithm>

#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "app/my_app.h"
#include "effects/background_picture.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/printing.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace {

// A QPointer empties itself when the dialog is deleted, also when its parent window deletes it, so
// the functions below never meet a dangling pointer.
QPointer<backgnd_dialog> g_instance;

const char* const kNotValid = "Selected File Not Valid, Please Select Another File";
const char* const kDisabled =
    "The Backgorund Image Option Has Been Disabled As No Valid Image File Has Been Selected. "
    "Just Re-Check The Option For Another Chance To Select A Valid Image.";

// The kept copy of a chosen file is reduced to this many pixels on its longer
// side: far more than the preview canvas ever shows, far less than a photograph.
constexpr int kKeptSide = 1024;

PrefContainer* prefs() {
    return AppExists() ? App().mPrefs.get() : nullptr;
}

// "n/a" stands for no chosen file. It is also the answer when there is no preference store, so
// callers have one case to test.
QString storedPath() {
    PrefContainer* p = prefs();
    return p ? p->GetString(QStringLiteral("Backgnd_image")) : QStringLiteral("n/a");
}

void storePath(const QString& path) {
    if (PrefContainer* p = prefs()) p->PutString(QStringLiteral("Backgnd_image"), path);
}

// Takes x and y in dialog coordinates even for a control inside a group box, and turns them into
// the parent's. With GroupBox1 at 265, 14, a button asked for at 277, 36 gets 12, 22 within the
// box. The group box must be placed before its children, because its position is read here.
void placeAt(QWidget* dialog, QWidget* control, int x, int y, int w, int h) {
    const QPoint origin = control->parentWidget() == dialog
                              ? QPoint(0, 0)
                              : control->parentWidget()->mapTo(dialog, QPoint(0, 0));
    control->setGeometry(x - origin.x(), y - origin.y(), w, h);
}

void setTextColour(QWidget* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, colour);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    // Disabled, the colour fades half way into the window's, so the text looks disabled.
    const QColor back = pal.color(QPalette::Window);
    // Black on a window grey of 240 gives 120 in each channel.
    pal.setColor(QPalette::Disabled, QPalette::WindowText,
                 QColor((colour.red() + back.red()) / 2, (colour.green() + back.green()) / 2,
                        (colour.blue() + back.blue()) / 2));
    label->setPalette(pal);
}

} // namespace

backgnd_dialog& backgnd_dialog::instance() {
    if (!g_instance) g_instance = new backgnd_dialog;
    return *g_instance;
}

bool backgnd_dialog::exists() {
    return !g_instance.isNull();
}

// Deleting a null pointer does nothing, so this may be called with no dialog open. The next
// instance() builds a new one.
void backgnd_dialog::destroyInstance() {
    delete g_instance.data();
}

// With a main window as parent, the dialog is deleted along with it. The controls get their
// starting values before the signals are connected, so that setup doesn't run handlers that rely
// on the main window and the canvas.
backgnd_dialog::backgnd_dialog() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setObjectName(QStringLiteral("backgnd_dialog"));
    setWindowTitle(QStringLiteral("Background Options"));
    setFixedSize(533, 364);

    preview = new QGroupBox(QStringLiteral("Sample Background"), this);
    nameControl(preview, QStringLiteral("preview"));
    placeAt(this, preview, 20, 14, 227, 300);
    margin_paper = new QFrame(this);
    nameControl(margin_paper, QStringLiteral("margin_paper"));
    margin_paper->setStyleSheet(
        QStringLiteral("QFrame { background-color: white; border: 1px solid black; }"));
    Canvas1 = new Canvas(this);
    nameControl(Canvas1, QStringLiteral("Canvas1"));

    GroupBox1 = new QGroupBox(QStringLiteral("Step 1: Select An Image"), this);
    nameControl(GroupBox1, QStringLiteral("GroupBox1"));
    placeAt(this, GroupBox1, 265, 14, 250, 134);
    from_images = new RadioButton(QStringLiteral("From Loaded Images"), GroupBox1);
    nameControl(from_images, QStringLiteral("from_images"));
    placeAt(this, from_images, 277, 36, 200, 20);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, GroupBox1);
    nameControl(ScrollBar1, QStringLiteral("ScrollBar1"));
    placeAt(this, ScrollBar1, 297, 60, 206, 16);
    // A provisional range: Event_Activate sets the real one from the number of loaded images at
    // each showing.
    ScrollBar1->setRange(1, 100);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(20);
    ScrollBar1->setTracking(true);
    from_file = new RadioButton(QStringLiteral("From A File"), GroupBox1);
    nameControl(from_file, QStringLiteral("from_file"));
    placeAt(this, from_file, 277, 86, 200, 20);
    PushButton3 = new QPushButton(QStringLiteral("Select"), GroupBox1);
    nameControl(PushButton3, QStringLiteral("PushButton3"));
    placeAt(this, PushButton3, 297, 112, 70, 24);
    PushButton3->setEnabled(false);
    backgnd_name = new StaticText(QString(), GroupBox1);
    nameControl(backgnd_name, QStringLiteral("backgnd_name"));
    backgnd_name->setFont(programFont(QStringLiteral("System"), 10));
    placeAt(this, backgnd_name, 373, 116, 136, 16);
    backgnd_name->setEnabled(false);
    from_images->setChecked(true);

    GroupBox2 = new QGroupBox(QStringLiteral("Step 2: Select A Density "), this);
    nameControl(GroupBox2, QStringLiteral("GroupBox2"));
    placeAt(this, GroupBox2, 265, 158, 250, 62);
    Slider2 = new QSlider(Qt::Horizontal, GroupBox2);
    nameControl(Slider2, QStringLiteral("Slider2"));
    placeAt(this, Slider2, 277, 186, 176, 22);
    Slider2->setRange(0, 100);
    Slider2->setValue(50);
    Slider2->setSingleStep(1);
    Slider2->setPageStep(20);
    Slider2->setTracking(true);
    StaticText4 = new StaticText(QStringLiteral("100%"), GroupBox2);
    nameControl(StaticText4, QStringLiteral("StaticText4"));
    placeAt(this, StaticText4, 459, 188, 48, 18);

    GroupBox3 = new QGroupBox(QStringLiteral("Step 3: Rotation"), this);
    nameControl(GroupBox3, QStringLiteral("GroupBox3"));
    placeAt(this, GroupBox3, 265, 230, 250, 84);
    Rotation_d = new RadioButton(QStringLiteral("Default"), GroupBox3);
    nameControl(Rotation_d, QStringLiteral("Rotation_d"));
    placeAt(this, Rotation_d, 277, 254, 100, 20);
    Rotation_cw = new RadioButton(QStringLiteral("90 CW"), GroupBox3);
    nameControl(Rotation_cw, QStringLiteral("Rotation_cw"));
    placeAt(this, Rotation_cw, 393, 254, 100, 20);
    Rotation_180 = new RadioButton(QStringLiteral("180 Deg"), GroupBox3);
    nameControl(Rotation_180, QStringLiteral("Rotation_180"));
    placeAt(this, Rotation_180, 277, 284, 100, 20);
    Rotation_ccw = new RadioButton(QStringLiteral("90 CCW"), GroupBox3);
    nameControl(Rotation_ccw, QStringLiteral("Rotation_ccw"));
    placeAt(this, Rotation_ccw, 393, 284, 100, 20);
    Rotation_d->setChecked(true);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    nameControl(PushButton2, QStringLiteral("PushButton2"));
    placeAt(this, PushButton2, 345, 328, 80, 24);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setDefault(true);
    placeAt(this, PushButton1, 435, 328, 80, 24);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int) { define_background(); });
    // The value is tested so that only the button now on switches the source; an Action from a
    // button that is off does nothing.
    connect(from_images, &RadioButton::Action, this, [this] {
        if (from_images->Value()) sourceModeImages();
    });
    connect(from_file, &RadioButton::Action, this, [this] {
        if (from_file->Value()) sourceModeFile();
    });
    connect(PushButton3, &QPushButton::clicked, this, [this] { select_image(); });
    connect(Slider2, &QSlider::valueChanged, this, [this](int) {
        showReadout();
        draw_canvas();
    });
    connect(Rotation_d, &RadioButton::Action, this, [this] { rotationChosen(Rotation_d, 0); });
    connect(Rotation_cw, &RadioButton::Action, this, [this] { rotationChosen(Rotation_cw, 1); });
    connect(Rotation_180, &RadioButton::Action, this, [this] { rotationChosen(Rotation_180, 2); });
    connect(Rotation_ccw, &RadioButton::Action, this, [this] { rotationChosen(Rotation_ccw, 3); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // Composed afresh at each paint from temp_picture, the slider and the rotation, so there is no
    // finished preview to keep in step.
    Canvas1->Paint = [this](Graphics& g) { g.DrawPicture(composed_preview(), 0, 0); };

    // Open handlers of the controls.
    PrefContainer* p = prefs();
    if (p && p->GetBoolean(QStringLiteral("Backgnd_from_file"))) from_file->setValue(true);
    // Only the name is shown here. The file itself is not opened until define_background needs its
    // picture.
    const QString path = storedPath();
    if (path == QLatin1String("n/a"))
        showNoFile();
    else if (!path.isEmpty())
        showFileName(path);
    showReadout();
}

// Fits the paper and the canvas into the sample box from the printer's page and paper measures.
// define_background sizes its picture by the canvas, so the layout has to be in place before it
// runs.
void backgnd_dialog::layout_preview(const PrinterSetup& setup) {
    const effects::BackgroundPreviewLayout l = effects::background_preview_layout(
        preview->geometry(), setup.PageWidth(), setup.PageHeight(), setup.Width(), setup.Height(),
        setup.PageLeft(), setup.PageTop());
    margin_paper->setGeometry(l.paper);
    Canvas1->setGeometry(l.canvas);
    // Paper and canvas are siblings of the group box: the paper is raised above the box first,
    // then the canvas above the paper.
    margin_paper->raise();
    Canvas1->raise();
    Canvas1->Refresh();
}

bool backgnd_dialog::fileMode() const {
    return from_file->Value();
}

// The readout runs against the slider: a slider value of 30 reads 70%. The window and the
// preferences hold the slider's value, not the percentage shown.
void backgnd_dialog::showReadout() {
    StaticText4->setTextPlain(Str(static_cast<long long>(100 - Slider2->value())) +
                              QStringLiteral("%"));
}

void backgnd_dialog::showNoFile() {
    backgnd_name->setTextPlain(QStringLiteral("No File Selected"));
    setTextColour(backgnd_name, QColor(255, 0, 0));
}

void backgnd_dialog::showFileName(const QString& path) {
    backgnd_name->setTextPlain(QStringLiteral("Image: ") + QFileInfo(path).fileName());
    setTextColour(backgnd_name, QColor(0, 0, 0));
}

// Forgets the file everywhere the dialog looks for it. With "n/a" stored, the next
// define_background stops at the red notice instead of trying the file and showing the message
// again.
void backgnd_dialog::fileCheckFailed() {
    MsgBox(QString::fromLatin1(kNotValid), this);
    storePath(QStringLiteral("n/a"));
    showNoFile();
    keptPath_.clear();
    keptSource_.reset();
}

// Answers a null picture for a path that is not an existing file. fileOpens_ counts the openings
// tried, whether or not they yield a picture.
Picture backgnd_dialog::openBackgroundFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return Picture();
    ++fileOpens_;
    return Window1::instance().OpenPicture(path, QStringLiteral("USE_ORGINAL_IMAGE"));
}

// Path and picture are set together, since define_background reuses the picture only while the
// path matches. A 4000 x 3000 picture is kept as 1024 x 768; one of 800 x 600 is kept at its own
// size.
void backgnd_dialog::keepFilePicture(const QString& path, const Picture& picture) {
    keptPath_ = path;
    Picture reduced = picture;
    if (std::max(picture.Width(), picture.Height()) > kKeptSide)
        reduced = Picture(picture.composed().scaled(kKeptSide, kKeptSide, Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
    keptSource_ = std::make_shared<Picture>(std::move(reduced));
}

void backgnd_dialog::Event_Activate() {
    Window1& w = Window1::instance();
    // The upper end stays at least 1, so the range is valid with no images loaded.
    ScrollBar1->setRange(1, std::max(1, w.I_count));
    // Number 0 is shown as image 1, while the 0 itself is remembered below and comes back on
    // Cancel.
    ScrollBar1->setValue(w.bkgnd_image_number == 0 ? 1 : w.bkgnd_image_number);
    Slider2->setValue(w.bkgnd_image_density);
    old_bkgnd_image_number = w.bkgnd_image_number;
    old_bkgnd_rotation = w.bkgnd_image_rotation;
    old_bkgnd_image_density = w.bkgnd_image_density;
    // Called outright because the setters above signal only when a value changes, and the source
    // may need a new preview even when none did.
    define_background();
}

void backgnd_dialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Event_Activate();
}

void backgnd_dialog::define_background() {
    Window1& w = Window1::instance();
    const int cw = Canvas1->width(), ch = Canvas1->height();
    // Starts from a blank picture of the canvas's size, which is what remains if no thumbnail or
    // file picture can be had.
    temp_picture = std::make_shared<Picture>(cw, ch);
    if (!fileMode()) {
        const int n = ScrollBar1->value();
        // An image number past the set (a removed image) has no preview: blank.
        if (n >= 1 && n <= w.I_count && w.Thumb_buff(n))
            temp_picture = std::make_shared<Picture>(w.Thumb_buff(n)->picture());
        if (n >= 0 && n <= 2048) w.bkgnd_image_file = w.g_file(n);
        draw_canvas();
        return;
    }
    const QString path = storedPath();
    if (path == QLatin1String("n/a")) {
        showNoFile();
        return;
    }
    // The file is opened only for a new path or when no copy is kept, so showing the dialog again
    // or switching sources reuses the reduced copy.
    if (path != keptPath_ || !keptSource_) {
        const Picture opened = openBackgroundFile(path);
        if (opened.isNull()) {
            fileCheckFailed();
            return;
        }
        keepFilePicture(path, opened);
    }
    temp_picture = std::make_shared<Picture>(effects::crop_to_lift(*keptSource_, cw, ch));
    w.memo(QStringLiteral("Have Image"));
    w.bkgnd_image_file = path;
    showFileName(path);
    draw_canvas();
}

// Reads the slider rather than the window's density, so the preview follows a drag before OK. The
// rotation comes from the window, where rotationChosen has already put it.
Picture backgnd_dialog::composed_preview() const {
    const int cw = Canvas1->width(), ch = Canvas1->height();
    Picture buffer(cw, ch);
    if (cw < 1 || ch < 1) return buffer;
    int maximumScale = 1;
    const Picture background = effects::compute_background_image(
        temp_picture.get(), Slider2->value(), Window1::instance().bkgnd_image_rotation, cw, ch,
        maximumScale);
    buffer.graphics().DrawPicture(background, 0, 0);
    return buffer;
}

void backgnd_dialog::draw_canvas() {
    Canvas1->graphics().DrawPicture(composed_preview(), 0, 0);
    Window1::instance().memo(QStringLiteral("Draw Background Caanvas"));
}

void backgnd_dialog::sourceModeImages() {
    ScrollBar1->setEnabled(true);
    PushButton3->setEnabled(false);
    backgnd_name->setEnabled(false);
    define_background();
}

void backgnd_dialog::sourceModeFile() {
    ScrollBar1->setEnabled(false);
    PushButton3->setEnabled(true);
    backgnd_name->setEnabled(true);
    const QString path = storedPath();
    Window1::instance().memo(path);
    // define_background returns without drawing when no file is stored, so the blank is drawn
    // here; otherwise the last thumbnail would stay on the canvas.
    if (path == QLatin1String("n/a")) {
        temp_picture = std::make_shared<Picture>(Canvas1->width(), Canvas1->height());
        draw_canvas();
    }
    define_background();
}

void backgnd_dialog::select_image() {
    const QString file =
        dialogs().openFile(QStringLiteral("Select an image file to be used as a background"),
                           QStringLiteral("special/any"), applicationFolder(), this);
    // An empty answer ends like an unreadable file: the message appears and the stored path
    // becomes "n/a".
    if (file.isEmpty()) {
        fileCheckFailed();
        return;
    }
    const Picture opened = openBackgroundFile(file);
    if (opened.isNull()) {
        fileCheckFailed();
        return;
    }
    // The picture opened for the check is the one kept: one opening per choice.
    keepFilePicture(file, opened);
    Window1::instance().bkgnd_image_file = file;
    storePath(file);
    define_background();
}

// Rotation is 0 for default, 1 for 90 clockwise, 2 for 180 and 3 for 90 counterclockwise. It is
// written to the window at once because the preview reads it there; Cancel puts the old one back.
void backgnd_dialog::rotationChosen(RadioButton* button, int rotation) {
    if (!button->Value()) return;
    Window1::instance().bkgnd_image_rotation = rotation;
    draw_canvas();
}

void backgnd_dialog::PushButton1_Action() {
    hide();
    Window1& w = Window1::instance();
    w.bkgnd_image_number = ScrollBar1->value();
    w.bkgnd_image_density = Slider2->value();
    w.bkgnd_image_needs_refresh = true;
    if (PrefContainer* p = prefs()) {
        p->PutInteger(QStringLiteral("Backgnd_density"), Slider2->value());
        p->PutBoolean(QStringLiteral("Backgnd_from_file"), from_file->Value());
    }
    const bool contactSheet = w.TabPanel1 && w.TabPanel1->Value() == Window1::ContactSheetPage;
    // File mode without a file leaves nothing to draw, so the option is unticked on the page in
    // front, before that page is redrawn below.
    if (storedPath() == QLatin1String("n/a") && from_file->Value()) {
        MsgBox(QString::fromLatin1(kDisabled), this);
        CheckBox* box = contactSheet ? w.cs_background : w.pl_background;
        if (box) box->setValue(false);
    }
    if (contactSheet) {
        w.do_window_draw = true;
        w.bkgnd_image_needs_refresh = true;
        w.panel_contact_sheet(veluma::kScreen);
    } else {
        w.window_refresh = true;
        w.panel_page_layout(w.page_layout_sb ? w.page_layout_sb->value() : 1, veluma::kScreen);
    }
}

// Puts back the number, rotation and density remembered at the last showing, then unticks the
// background option of the page in front and redraws it.
void backgnd_dialog::PushButton2_Action() {
    hide();
    Window1& w = Window1::instance();
    w.bkgnd_image_rotation = old_bkgnd_rotation;
    w.bkgnd_image_number = old_bkgnd_image_number;
    w.bkgnd_image_density = whole(old_bkgnd_image_density);
    w.bkgnd_image_needs_refresh = true;
    if (w.TabPanel1 && w.TabPanel1->Value() == Window1::ContactSheetPage) {
        if (w.cs_background) w.cs_background->setValue(false);
        w.panel_contact_sheet(veluma::kScreen);
    } else {
        if (w.pl_background) w.pl_background->setValue(false);
        w.window_refresh = true;
        w.panel_page_layout(w.page_layout_sb ? w.page_layout_sb->value() : 1, veluma::kScreen);
    }
}

// Qt calls this for Escape and for the window's close box, so both undo the changes just as the
// Cancel button does. The base class is not called; PushButton2_Action hides the dialog itself.
void backgnd_dialog::reject() {
    PushButton2_Action();
}
