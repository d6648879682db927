/*
 * Lets the user set up a text and a picture watermark over a sample photo. instance() builds the
 * form and then runs the open handlers in a fixed order, so that stored preferences replace the
 * values the controls were built with. Text, font, size, color, offsets and location boxes go into
 * Window1's fields as they change, while the three slider values stay in the sliders until OK.
 * Change handlers end in draw_caption, which renders both marks through Window1's own watermark
 * methods. OK writes the preferences and redraws the page in view; Cancel marks the kept watermark
 * copy for remaking. Both only hide the dialog, whereas the close box deletes it.
 */
#include "effects/water_mark_dialog.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "effects/water_mark_warning.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace watermark {

// Turns an opacity of 0 to 255 into the transparency shown to the user, so the scale runs
// backwards: 255 gives "0%" and 0 gives "100%". Integer division drops the fraction: 125 gives
// 13000 / 255, shown as "50%".
QString transparency_text(int v) {
    return Str(static_cast<long long>(((255 - v) * 100) / 255)) + QLatin1Char('%');
}

// Returns the names, without folder, of the PNG files directly in the folder, in the order
// sortedChildren gives. itemCount may be null; otherwise it receives the number of all children,
// subfolders and other file types included, so it can be larger than the list. An unusable folder
// gives an empty list and a count of 0.
QStringList watermark_pictures(const QString& folder, int* itemCount) {
    const QStringList items = isUsableFolder(folder) ? sortedChildren(folder) : QStringList();
    if (itemCount) *itemCount = static_cast<int>(items.size());
    QStringList names;
    for (const QString& path : items)
        if (QFileInfo(path).isFile() &&
            FileTypeRegistry::typeOf(path) == QLatin1String("image/png"))
            names << QFileInfo(path).fileName();
    return names;
}

} // namespace watermark

namespace {

// The QPointer goes null by itself when the dialog is deleted, be it by destroyInstance, by
// closeEvent's deleteLater or along with its parent window. The next instance() call then builds
// and loads a new dialog.
QPointer<WaterMark> g_instance;

// The preference "water_mark_index" stores a position in this list, so inserting or reordering
// sizes changes what an already stored index selects.
constexpr int kSizeItems[] = {9, 10, 12, 14, 18, 24, 36, 48, 72};
constexpr int kDefaultSizeIndex = 3; // "14"

// Left and top of the position box of each code, the same on both pages.
constexpr QPoint kBoxAt[kWatermarkLocations] = {{356, 381}, {393, 381}, {431, 381}, {356, 419},
                                                {393, 419}, {431, 419}, {356, 457}, {393, 457},
                                                {431, 457}, {393, 438}, {393, 400}};

// Null while there is no application object or it has no preferences. The three readers below then
// fall back to an empty string, 0 and false, so the open handlers can run without a preference
// store.
PrefContainer* prefs() {
    return AppExists() && App().mPrefs ? App().mPrefs.get() : nullptr;
}
QString prefString(const QString& n) {
    return prefs() ? prefs()->GetString(n) : QString();
}
int prefInteger(const QString& n) {
    return prefs() ? prefs()->GetInteger(n) : 0;
}
bool prefBoolean(const QString& n) {
    return prefs() && prefs()->GetBoolean(n);
}

StaticText* label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w,
                  int h, int size = 12, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                  bool bold = false) {
    auto* t = new StaticText(text, parent);
    nameControl(t, name);
    t->setFont(programFont(QStringLiteral("System"), size, bold));
    t->setAlignment(align);
    t->setGeometry(x, y, w, h);
    return t;
}

QFrame* separator(QWidget* parent, const QString& name, int x, int y, int w) {
    auto* f = new QFrame(parent);
    nameControl(f, name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, y, w, 4);
    return f;
}

// The range is set before the value because QSlider clamps a value to its current range; in the
// other order a start value above Qt's default maximum of 99 would be cut. With tracking on,
// valueChanged fires during a drag, so the preview follows the handle.
QSlider* slider(QWidget* parent, const QString& name, int x, int y, int min, int max, int value) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    nameControl(s, name);
    s->setRange(min, max);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTracking(true);
    s->setGeometry(x, y, 143, 16);
    return s;
}

} // namespace

// Creates the dialog on first use and loads it. The open handlers run here and not in the
// constructor, so they find all controls made and connected.
WaterMark& WaterMark::instance() {
    if (!g_instance) {
        g_instance = new WaterMark(Window1::exists() ? &Window1::instance() : nullptr);
        WaterMark& d = *g_instance;
        // The controls' open handlers in creation order, then the window's.
        d.pg_sizemenu_Open();
        d.pg_font_menu_Open();
        // Each call loads the whole set of boxes, not one box, so repeating it leaves the same
        // state.
        for (int i = 0; i < veluma::kWatermarkLocations; ++i)
            d.water_cb_Open();
        for (int i = 0; i < veluma::kWatermarkLocations; ++i)
            d.image_cb_Open();
        // The picture list's opening choice goes through the change steps of a
        // user's choice, which reset white-as-transparent. The stored choice
        // belongs to the stored picture, so the box loads it afterwards.
        Window1& w = Window1::instance();
        // Saved before water_mark_files_Open, whose change steps untick the box and so can clear
        // this field, and put back before white_transparent_Open reads it.
        const bool storedWhite = w.water_mark_white_transparent;
        d.water_mark_files_Open();
        w.water_mark_white_transparent = storedWhite;
        d.white_transparent_Open();
        d.BevelButton2_Open();
        // Must follow water_mark_files_Open: choosing the picture moves the image sliders to 255
        // and 100, and this step puts the stored opacity and scale in their place.
        d.Event_Open();
    }
    return *g_instance;
}

bool WaterMark::exists() {
    return !g_instance.isNull();
}

// Deleting a null pointer does nothing, so this may be called when no dialog exists.
void WaterMark::destroyInstance() {
    delete g_instance.data();
}

WaterMark::WaterMark(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName(QStringLiteral("WaterMark"));
    setWindowTitle(QStringLiteral("Text Water Mark"));
    resize(503, 547);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setSizeGripEnabled(true);
    build();
}

// Creates the controls first and connects most of them at the end, so start values such as the
// size menu's row 0 reach no handler. Positions on the pages are written on the dialog's scale:
// the text field's top of 374 lies between the panel's top at 316 and its bottom at 500.
void WaterMark::build() {
    TabPanel1 = new TabPanel(this, {QStringLiteral("Text"), QStringLiteral("Image")});
    nameControl(TabPanel1, QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(14, 316, 474, 184);
    QWidget* text = TabPanel1->page(0);
    QWidget* image = TabPanel1->page(1);

    // Page "Text".
    water_text = new EditField(text);
    nameControl(water_text, QStringLiteral("water_text"));
    water_text->setFont(programFont(QStringLiteral("System"), 12));
    water_text->setGeometry(27, 374, 256, 22);
    pg_sizemenu = new PopupMenu(text);
    nameControl(pg_sizemenu, QStringLiteral("pg_sizemenu"));
    for (int s : kSizeItems)
        pg_sizemenu->AddRow(Str(static_cast<long long>(s)));
    pg_sizemenu->setCurrentIndex(0);
    pg_sizemenu->setGeometry(68, 436, 94, 20);
    label(text, "StaticText1", "Size:", 20, 436, 45, 20, 12, Qt::AlignRight | Qt::AlignVCenter);
    pg_font_menu = new PopupMenu(text);
    nameControl(pg_font_menu, QStringLiteral("pg_font_menu"));
    pg_font_menu->setGeometry(68, 406, 128, 20);
    label(text, "StaticText2", "Font:", 20, 406, 45, 20, 12, Qt::AlignRight | Qt::AlignVCenter);
    label(text, "StaticText4", "Water Mark Text", 27, 348, 200, 18, 12);
    separator(text, "Separator2", 27, 366, 256);
    label(text, "StaticText5", "Text Locations", 350, 348, 120, 18, 12);
    separator(text, "Separator3", 350, 366, 100);
    label(text, "StaticText7", "Color:", 166, 436, 45, 20, 12, Qt::AlignRight | Qt::AlignVCenter);
    // This slider holds opacity, not transparency: its left end, 0, is labelled 100% and its right
    // end, 255, is labelled 0%. The same goes for the image page's slider.
    water_mark_text_trans_slider =
        slider(text, "water_mark_text_trans_slider", 131, 469, 0, 255, 125);
    label(text, "StaticText8", "Transparency:", 20, 467, 108, 20, 12,
          Qt::AlignRight | Qt::AlignVCenter);
    label(text, "StaticText16", "0%", 277, 469, 37, 11, 9);
    label(text, "ST2511", "100%", 131, 485, 37, 11, 9);
    BevelButton2 = new BevelButton(QString(), text);
    nameControl(BevelButton2, QStringLiteral("BevelButton2"));
    BevelButton2->setFocusPolicy(Qt::NoFocus);
    BevelButton2->setGeometry(214, 434, 60, 24);
    UpDownArrows2 = new UpDownArrows(text);
    nameControl(UpDownArrows2, QStringLiteral("UpDownArrows2"));
    UpDownArrows2->setGeometry(269, 405, 15, 23);
    text_offset = label(text, "text_offset", "12 pt", 210, 413, 52, 15, 12, Qt::AlignCenter);
    label(text, "StaticText18", "Edge Offset", 204, 399, 64, 13, 9, Qt::AlignCenter);
    text_read = label(text, "text_read", "0%", 277, 481, 37, 11, 9);
    // The reading is filled with its background so that new text covers the old. It stays hidden
    // until the mouse enters the slider.
    text_read->setAutoFillBackground(true);
    text_read->hide();

    // Page "Image".
    water_mark_files = new PopupMenu(image);
    nameControl(water_mark_files, QStringLiteral("water_mark_files"));
    water_mark_files->setGeometry(114, 374, 163, 20);
    // The caption does not fit on one line in the box's 82 pixels beside the
    // edge offset, so it is a wrapped label next to the box that ticks it too.
    white_transparent = new CheckBox(QString(), image);
    nameControl(white_transparent, QStringLiteral("white_transparent"));
    white_transparent->setAccessibleName(QStringLiteral("Use White As Transparent"));
    white_transparent->setGeometry(114, 409, 18, 20);
    white_caption =
        label(image, "white_transparent_caption", "Use White As Transparent", 132, 405, 64, 28, 9);
    white_caption->setWordWrap(true);
    // A label has no click signal of its own, so eventFilter watches for the mouse release and
    // passes it to the box.
    white_caption->installEventFilter(this);
    Image_offset = label(image, "Image_offset", "12 pt", 203, 417, 52, 15, 12, Qt::AlignCenter);
    label(image, "StaticText17", "Edge Offset", 197, 403, 64, 13, 9, Qt::AlignCenter);
    UpDownArrows1 = new UpDownArrows(image);
    nameControl(UpDownArrows1, QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(262, 409, 15, 23);
    label(image, "StaticText12", "Water Mark Image", 27, 348, 200, 18, 12);
    separator(image, "Separator5", 27, 366, 256);
    label(image, "StaticText9", "Image Locations", 350, 348, 120, 18, 12);
    separator(image, "Separator4", 350, 366, 100);
    // Percent, from 5 to 300. The minimum above zero keeps the picture from being scaled to
    // nothing.
    watermark_scale_slider = slider(image, "watermark_scale_slider", 131, 441, 5, 300, 100);
    label(image, "StaticText11", "Scale:", 20, 439, 108, 20, 12, Qt::AlignRight | Qt::AlignVCenter);
    label(image, "ST25", "5%", 131, 457, 37, 11, 9);
    label(image, "StaticText14", "300%", 276, 441, 37, 11, 9);
    scale_read = label(image, "scale_read", "300%", 276, 452, 37, 11, 9);
    scale_read->setAutoFillBackground(true);
    scale_read->hide();
    water_mark_image_trans_slider =
        slider(image, "water_mark_image_trans_slider", 131, 469, 0, 255, 100);
    label(image, "StaticText10", "Transparency:", 20, 467, 108, 20, 12,
          Qt::AlignRight | Qt::AlignVCenter);
    label(image, "ST251", "100%", 131, 485, 37, 11, 9);
    label(image, "StaticText15", "0%", 277, 469, 37, 11, 9);
    trans_read = label(image, "trans_read", "0%", 277, 480, 37, 11, 9);
    trans_read->setAutoFillBackground(true);
    trans_read->hide();

    // Makes one box per location on each page. The index ties together the position in kBoxAt, the
    // entry in Window1's location arrays and the preference keys "wm_cb0", "wmi_cb0" and so on, so
    // changing the order of kBoxAt would move users' stored choices to other places.
    for (int i = 0; i < veluma::kWatermarkLocations; ++i) {
        auto* t = water_cb[i] = new CheckBox(QString(), text);
        nameControl(t, QStringLiteral("water_cb"), i);
        t->setGeometry(kBoxAt[i].x(), kBoxAt[i].y(), 16, 18);
        // The lambda captures i by value, so each box keeps its own index after the loop has
        // ended.
        connect(t, &CheckBox::Action, this, [this, i] { water_cb_Action(i); });
        auto* m = image_cb[i] = new CheckBox(QString(), image);
        nameControl(m, QStringLiteral("image_cb"), i);
        m->setGeometry(kBoxAt[i].x(), kBoxAt[i].y(), 16, 18);
        connect(m, &CheckBox::Action, this, [this, i] { image_cb_Action(i); });
    }

    // Outside the pages.
    PushButton3 = new QPushButton(QStringLiteral("OK"), this);
    nameControl(PushButton3, QStringLiteral("PushButton3"));
    PushButton3->setGeometry(421, 512, 68, 20);
    // Return presses OK. The other two push buttons turn autoDefault off because QDialog would
    // otherwise make a focused one the default in place of OK.
    PushButton3->setDefault(true);
    PushButton3->setAutoDefault(true);
    PushButton4 = new QPushButton(QStringLiteral("Cancel"), this);
    nameControl(PushButton4, QStringLiteral("PushButton4"));
    PushButton4->setGeometry(341, 512, 68, 20);
    PushButton4->setAutoDefault(false);
    preview = new Canvas(this);
    nameControl(preview, QStringLiteral("preview"));
    preview->setGeometry(29, 14, 435, 288);
    preview->setFocusPolicy(Qt::NoFocus);
    preview->EraseBackground = true;
    StaticText6 =
        label(this, "StaticText6", "Sample represents a 4\" x 6\" print", 29, 301, 167, 19, 10);
    watermark_tutorial = new QPushButton(QStringLiteral("Watermark Tutorial"), this);
    nameControl(watermark_tutorial, QStringLiteral("watermark_tutorial"));
    watermark_tutorial->setGeometry(14, 511, 157, 20);
    watermark_tutorial->setAutoDefault(false);
    // Shown only while the Image page is in front; TabPanel1_Change switches it.
    watermark_tutorial->hide();

    connect(TabPanel1, &TabPanel::Change, this, [this] { TabPanel1_Change(); });
    connect(water_text, &EditField::TextChange, this, [this] { water_text_TextChange(); });
    connect(pg_sizemenu, &PopupMenu::Change, this, [this] { pg_sizemenu_Change(); });
    connect(pg_font_menu, &PopupMenu::Change, this, [this] { pg_font_menu_Change(); });
    connect(water_mark_text_trans_slider, &QSlider::valueChanged, this,
            [this] { water_mark_text_trans_slider_ValueChanged(); });
    connect(water_mark_image_trans_slider, &QSlider::valueChanged, this,
            [this] { water_mark_image_trans_slider_ValueChanged(); });
    connect(watermark_scale_slider, &QSlider::valueChanged, this,
            [this] { watermark_scale_slider_ValueChanged(); });
    // QSlider has no signals for the mouse entering or leaving, so eventFilter catches these
    // events and shows or hides the readings.
    for (QSlider* s :
         {water_mark_text_trans_slider, water_mark_image_trans_slider, watermark_scale_slider})
        s->installEventFilter(this);
    connect(white_transparent, &CheckBox::Action, this, [this] { white_transparent_Action(); });
    // Uses pressed and not clicked, so the color dialog opens as the mouse button goes down.
    connect(BevelButton2, &QToolButton::pressed, this, [this] {
        const QPoint at = BevelButton2->mapFromGlobal(QCursor::pos());
        BevelButton2_MouseDown(at.x(), at.y());
    });
    connect(UpDownArrows1, &UpDownArrows::Up, this, [this] { UpDownArrows1_Up(); });
    connect(UpDownArrows1, &UpDownArrows::Down, this, [this] { UpDownArrows1_Down(); });
    connect(UpDownArrows2, &UpDownArrows::Up, this, [this] { UpDownArrows2_Up(); });
    connect(UpDownArrows2, &UpDownArrows::Down, this, [this] { UpDownArrows2_Down(); });
    connect(water_mark_files, &PopupMenu::Change, this, [this] { water_mark_files_Change(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(watermark_tutorial, &QPushButton::clicked, this,
            [this] { watermark_tutorial_Action(); });
    preview->Paint = [this](Graphics& g) { preview_Paint(g); };
    TabPanel1->setValue(0);
}

// Handles the caption's click and the sliders' hover. The click is consumed by returning true,
// while Enter and Leave still go on to the base class, so the sliders keep their normal hover
// behavior.
bool WaterMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == white_caption && event->type() == QEvent::MouseButtonRelease) {
        // click() acts like a user's click, so the box toggles and its Action steps run, including
        // the notice and the redraw.
        white_transparent->click();
        return true;
    }
    const bool enter = event->type() == QEvent::Enter;
    if (enter || event->type() == QEvent::Leave) {
        if (watched == water_mark_text_trans_slider)
            enter ? water_mark_text_trans_slider_MouseEnter()
                  : water_mark_text_trans_slider_MouseExit();
        else if (watched == water_mark_image_trans_slider)
            enter ? water_mark_image_trans_slider_MouseEnter()
                  : water_mark_image_trans_slider_MouseExit();
        else if (watched == watermark_scale_slider)
            enter ? watermark_scale_slider_MouseEnter() : watermark_scale_slider_MouseExit();
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog calls this for Escape. The base version is not called, since PushButton4_Action hides
// the dialog itself.
void WaterMark::reject() {
    PushButton4_Action();
}

void WaterMark::closeEvent(QCloseEvent* e) {
    // The close box runs none of the dialog's handlers and ends this dialog;
    // the next opening makes and loads a new one.
    e->accept();
    // Deletion waits for the event loop, because the dialog is still handling its own close event
    // here.
    deleteLater();
}

// --- Opening --------------------------------------------------------------------

void WaterMark::Event_Open() {
    Window1& w = Window1::instance();
    w.water_mark_text = prefString(QStringLiteral("water_mark"));
    water_text->setTextValue(w.water_mark_text);
    water_text_TextChange(); // also when the text was already there
    w.water_mark_text_trans = prefInteger(QStringLiteral("water_mark_text_trans"));
    // QSlider signals only when the value really changes, so a stored value equal to the current
    // one causes no redraw here. It also clamps: an opacity of 300 would leave the handle at 255.
    water_mark_text_trans_slider->setValue(w.water_mark_text_trans);
    w.water_mark_image_trans = prefInteger(QStringLiteral("water_mark_image_trans"));
    water_mark_image_trans_slider->setValue(w.water_mark_image_trans);
    w.water_mark_image_scale = prefInteger(QStringLiteral("water_mark_image_scale"));
    // A missing scale reads as 0, which the slider clamps to its minimum of 5.
    watermark_scale_slider->setValue(w.water_mark_image_scale);
    w.water_mark_image_offset = prefInteger(QStringLiteral("water_mark_image_offset"));
    Image_offset->setTextPlain(Str(static_cast<long long>(w.water_mark_image_offset)) + " pt");
    w.water_mark_text_offset = prefInteger(QStringLiteral("water_mark_text_offset"));
    text_offset->setTextPlain(Str(static_cast<long long>(w.water_mark_text_offset)) + " pt");
}

// Used both on opening and by Cancel, which calls it again to return the menu to the stored row.
void WaterMark::pg_sizemenu_Open() {
    int index = prefInteger(QStringLiteral("water_mark_index"));
    // An index no item stands for (a file edited by hand) selects the default size.
    if (index < 0 || index >= pg_sizemenu->ListCount()) index = kDefaultSizeIndex;
    pg_sizemenu->setListIndex(index);
}

void WaterMark::pg_sizemenu_Change() {
    // The size comes from the row's text, not its position: row 3 reads "14" and gives 14.
    Window1::instance().water_mark_size = CLong(pg_sizemenu->Text());
    draw_caption();
}

void WaterMark::pg_font_menu_Open() {
    const QStringList fonts = fontMenuRows();
    pg_font_menu->DeleteAllRows();
    for (const QString& font : fonts)
        pg_font_menu->AddRow(font);
    // The stored name, or the installed font that stands in for it ("Geneva").
    int row = fontMenuRow(fonts, prefString(QStringLiteral("water_mark_font")));
    // A font that has no row at all selects the first one.
    if (row < 0) row = 0;
    pg_font_menu->setListIndex(row);
    // Takes the name from the menu and not from the preference, so Window1 holds the font actually
    // selected, even where it stands in for a stored one.
    Window1::instance().water_mark_font = pg_font_menu->Text();
}

void WaterMark::pg_font_menu_Change() {
    Window1::instance().water_mark_font = pg_font_menu->Text();
    draw_caption();
}

// Reads the keys prefix + index, such as "wm_cb0", into the boxes and the matching array in
// Window1. The loading flag makes the boxes' Action handlers return early, which avoids a preview
// redraw per box. Since those handlers then copy nothing, the loop fills the array itself.
void WaterMark::load_boxes(veluma::PerWatermarkLocation<CheckBox*>& boxes, const char* prefix,
                           WatermarkLocations& locations) {
    loading = true;
    for (int i = 0; i < veluma::kWatermarkLocations; ++i) {
        boxes[i]->setValue(
            prefBoolean(QString::fromLatin1(prefix) + Str(static_cast<long long>(i))));
        locations[i] = boxes[i]->Value();
    }
    loading = false;
}

void WaterMark::water_cb_Open() {
    load_boxes(water_cb, "wm_cb", Window1::instance().water_mark_location);
}

void WaterMark::image_cb_Open() {
    load_boxes(image_cb, "wmi_cb", Window1::instance().water_mark_image_location);
}

void WaterMark::BevelButton2_Open() {
    set_swatch();
}

// Redraws the color field on the button; call it after each change of water_mark_color, as the
// icon does not follow the color by itself. With the button at 60 by 24 the picture is 60 - 10 - 1
// = 49 wide and 24 - 10 - 2 = 12 high.
void WaterMark::set_swatch() {
    const int m = 10;
    const int w = BevelButton2->width() - m - 1, h = BevelButton2->height() - m - 2;
    Picture swatch(w, h);
    Graphics& g = swatch.graphics();
    g.ForeColor = Window1::instance().water_mark_color;
    g.FillRect(0, 0, w, h);
    // The gray outline is drawn after the fill so that it stays visible, also around a white or
    // very pale color.
    g.ForeColor = QColor(125, 125, 125);
    g.DrawRect(0, 0, w, h);
    BevelButton2->setIcon(QPixmap::fromImage(swatch.image()));
    BevelButton2->setIconSize(QSize(w, h));
}

// --- Page "Text" -----------------------------------------------------------------

void WaterMark::TabPanel1_Change() {
    watermark_tutorial->setVisible(TabPanel1->Value() == 1);
}

void WaterMark::water_text_TextChange() {
    Window1::instance().water_mark_text = water_text->Text();
    draw_caption();
}

void WaterMark::water_mark_text_trans_slider_ValueChanged() {
    // The new opacity is only shown here. Window1's water_mark_text_trans changes at OK, and until
    // then the preview reads the slider directly.
    text_read->setTextPlain(watermark::transparency_text(water_mark_text_trans_slider->value()));
    // repaint() draws at once, so the reading is up to date before the preview is rebuilt.
    text_read->repaint();
    draw_caption();
}

void WaterMark::water_mark_text_trans_slider_MouseEnter() {
    text_read->show();
    text_read->setTextPlain(watermark::transparency_text(water_mark_text_trans_slider->value()));
}

void WaterMark::water_mark_text_trans_slider_MouseExit() {
    text_read->hide();
}

bool WaterMark::BevelButton2_MouseDown(int, int) {
    Window1& w = Window1::instance();
    QColor c = w.water_mark_color;
    // A cancelled color dialog returns no value, so c keeps the current color and the steps below
    // change nothing visible.
    if (const auto chosen = dialogs().chooseColor(QStringLiteral("Select a Color"), c, this))
        c = *chosen;
    w.water_mark_color = c;
    set_swatch();
    draw_caption();
    return false;
}

void WaterMark::UpDownArrows2_Up() {
    Window1& w = Window1::instance();
    // The offset moves in steps of 1 pt between 2 and 72. At the limit the method returns before
    // the label, the preference or the preview is touched.
    if (w.water_mark_text_offset >= 72) return;
    ++w.water_mark_text_offset;
    text_offset->setTextPlain(Str(static_cast<long long>(w.water_mark_text_offset)) + " pt");
    UpDownArrows2->update();
    // Offsets are put into the preferences at each step, unlike the other settings, which are put
    // there at OK. Write() is called only in PushButton3_Action.
    if (prefs())
        prefs()->PutInteger(QStringLiteral("water_mark_text_offset"), w.water_mark_text_offset);
    draw_caption();
}

void WaterMark::UpDownArrows2_Down() {
    Window1& w = Window1::instance();
    if (w.water_mark_text_offset <= 2) return;
    --w.water_mark_text_offset;
    text_offset->setTextPlain(Str(static_cast<long long>(w.water_mark_text_offset)) + " pt");
    UpDownArrows2->update();
    if (prefs())
        prefs()->PutInteger(QStringLiteral("water_mark_text_offset"), w.water_mark_text_offset);
    draw_caption();
}

void WaterMark::water_cb_Action(int index) {
    // load_boxes sets the boxes itself and fills the array, so its changes are ignored here.
    if (loading) return;
    Window1::instance().water_mark_location[index] = water_cb[index]->Value();
    draw_caption();
}

// --- Page "Image" ----------------------------------------------------------------

void WaterMark::water_mark_files_Open() {
    const QString folder = childPath(applicationFolder(), QStringLiteral("Watermarks"));
    water_mark_files->DeleteAllRows();
    int count = 0;
    const QStringList names = watermark::watermark_pictures(folder, &count);
    // The logged count covers all items in the folder, so it can be above zero while the menu
    // shows no pictures.
    if (count > 0 && Window1::exists())
        Window1::instance().memo(QStringLiteral("File Count=") +
                                 Str(static_cast<long long>(count)));
    for (const QString& n : names)
        water_mark_files->AddRow(n);
    // A placeholder row keeps the menu from being empty, and the search for the stored name is
    // skipped.
    if (names.isEmpty()) {
        water_mark_files->AddRow(QStringLiteral("No Water Marks"));
        water_mark_files->setListIndex(0);
        return;
    }
    const QString stored = Window1::instance().water_mark_image_name;
    // Row 0 stays selected when the stored picture is no longer in the folder.
    int row = 0;
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == stored) row = i;
    water_mark_files->setListIndex(row);
}

// Each newly chosen picture starts from the same settings: white not transparent, opacity 255
// (read as "0%" transparency) and scale 100%. The sliders signal only real changes, so the closing
// draw_caption is what shows the new picture when they already stood at these values.
void WaterMark::water_mark_files_Change() {
    Window1& w = Window1::instance();
    w.water_mark_image_name = water_mark_files->Text();
    w.watermark_load = false;
    white_transparent->setValue(false);
    water_mark_image_trans_slider->setValue(255);
    watermark_scale_slider->setValue(100);
    draw_caption();
}

void WaterMark::image_cb_Action(int index) {
    if (loading) return;
    Window1::instance().water_mark_image_location[index] = image_cb[index]->Value();
    draw_caption();
}

void WaterMark::water_mark_image_trans_slider_ValueChanged() {
    // The kept watermark copy is made from scale and opacity, so the flag must be set before
    // draw_caption, or the preview could show the old copy. The scale slider and the white box do
    // the same; the offset arrows and location boxes leave the flag alone.
    Window1::instance().watermark_compute = true;
    trans_read->setTextPlain(watermark::transparency_text(water_mark_image_trans_slider->value()));
    draw_caption();
}

void WaterMark::water_mark_image_trans_slider_MouseEnter() {
    trans_read->show();
    trans_read->setTextPlain(watermark::transparency_text(water_mark_image_trans_slider->value()));
}

void WaterMark::water_mark_image_trans_slider_MouseExit() {
    trans_read->hide();
}

void WaterMark::watermark_scale_slider_ValueChanged() {
    Window1::instance().watermark_compute = true;
    scale_read->setTextPlain(Str(static_cast<long long>(watermark_scale_slider->value())) + "%");
    scale_read->repaint();
    draw_caption();
}

void WaterMark::watermark_scale_slider_MouseEnter() {
    scale_read->show();
    scale_read->setTextPlain(Str(static_cast<long long>(watermark_scale_slider->value())) + "%");
    scale_read->repaint();
}

void WaterMark::watermark_scale_slider_MouseExit() {
    scale_read->hide();
}

void WaterMark::white_transparent_Open() {
    // Tells white_transparent_Action that the coming tick is loaded from the stored setting and
    // not made by the user, so that opening the dialog does not bring up the notice.
    openbypass = true;
    white_transparent->setValue(Window1::instance().water_mark_white_transparent);
}

void WaterMark::white_transparent_Action() {
    Window1& w = Window1::instance();
    w.watermark_compute = true;
    w.water_mark_white_transparent = white_transparent->Value();
    // The image opacity slider is disabled for as long as white is used as transparent.
    water_mark_image_trans_slider->setEnabled(!white_transparent->Value());
    // The notice needs three things: the box was just ticked, the tick does not come from opening
    // the dialog, and water_mark_warning_bypass is not set.
    if (white_transparent->Value() && !openbypass && !w.water_mark_warning_bypass)
        water_mark_warning::show_notice(this);
    openbypass = false;
    draw_caption();
}

void WaterMark::UpDownArrows1_Up() {
    Window1& w = Window1::instance();
    if (w.water_mark_image_offset >= 72) return;
    ++w.water_mark_image_offset;
    Image_offset->setTextPlain(Str(static_cast<long long>(w.water_mark_image_offset)) + " pt");
    UpDownArrows1->update();
    if (prefs())
        prefs()->PutInteger(QStringLiteral("water_mark_image_offset"), w.water_mark_image_offset);
    draw_caption();
}

void WaterMark::UpDownArrows1_Down() {
    Window1& w = Window1::instance();
    if (w.water_mark_image_offset <= 2) return;
    --w.water_mark_image_offset;
    Image_offset->setTextPlain(Str(static_cast<long long>(w.water_mark_image_offset)) + " pt");
    UpDownArrows1->update();
    if (prefs())
        prefs()->PutInteger(QStringLiteral("water_mark_image_offset"), w.water_mark_image_offset);
    draw_caption();
}

void WaterMark::watermark_tutorial_Action() {
    watermark::open_tutorial(this);
}

// --- Preview, OK and Cancel ---------------------------------------------------------

Picture WaterMark::preview_picture() {
    // Renders the text mark on the sample first and the image mark over that result, so the image
    // lies on top where they meet. Opacities and scale come from the sliders, which makes unsaved
    // values visible. The font and picture name are not passed; the handlers have already put them
    // in Window1.
    Window1& w = Window1::instance();
    const Picture* sample = pictures::vandry();
    // Without the sample a blank picture takes its place. Its 432 by 288 matches the caption's 4
    // by 6 inch print at 72 points per inch: 6 x 72 and 4 x 72.
    const Picture photo = sample ? *sample : Picture(432, 288);
    const Picture marked = w.add_text_watermark(
        photo, 1.0, w.water_mark_color, water_mark_text_trans_slider->value(), water_text->Text(),
        w.water_mark_size, w.water_mark_text_offset, w.water_mark_location);
    // Dividing by 100.0 keeps the fraction: 150 gives a factor of 1.5, where integer division
    // would give 1.
    return w.add_image_watermark(marked, 1.0, watermark_scale_slider->value() / 100.0,
                                 w.water_mark_image_offset, water_mark_image_trans_slider->value(),
                                 w.water_mark_image_location);
}

// The last step of nearly every change handler: it rebuilds the whole preview from the current
// settings and draws it on the canvas.
void WaterMark::draw_caption() {
    // Handlers run while the form is still being built; the preview comes last.
    if (!preview || !Window1::exists()) return;
    preview->graphics().DrawPicture(preview_picture(), 0, 0);
}

// Ignores the graphics it is given and draws through the canvas's own, so a paint request costs a
// full rebuild of the preview.
void WaterMark::preview_Paint(Graphics&) {
    draw_caption();
}

// Copies the slider values into Window1 first, then puts the settings into the preferences.
// Without a preference store the choices still hold in Window1 and the page is still redrawn.
void WaterMark::PushButton3_Action() {
    hide();
    Window1& w = Window1::instance();
    PrefContainer* p = prefs();
    w.water_mark_text = water_text->Text();
    w.water_mark_text_trans = water_mark_text_trans_slider->value();
    w.water_mark_image_trans = water_mark_image_trans_slider->value();
    w.water_mark_image_scale = watermark_scale_slider->value();
    if (p) {
        p->PutString(QStringLiteral("water_mark"), water_text->Text());
        p->PutInteger(QStringLiteral("water_mark_text_trans"), w.water_mark_text_trans);
        p->PutInteger(QStringLiteral("water_mark_image_trans"), w.water_mark_image_trans);
        p->PutString(QStringLiteral("water_mark_font"), w.water_mark_font);
        // The row and the size are both stored. Opening the dialog reads the row, so the two must
        // be written together from the same menu state.
        p->PutInteger(QStringLiteral("water_mark_index"), pg_sizemenu->ListIndex());
        p->PutInteger(QStringLiteral("water_mark_size"), CLong(pg_sizemenu->Text()));
        for (int i = 0; i < veluma::kWatermarkLocations; ++i)
            p->PutBoolean(QStringLiteral("wm_cb") + Str(static_cast<long long>(i)),
                          water_cb[i]->Value());
        for (int i = 0; i < veluma::kWatermarkLocations; ++i)
            p->PutBoolean(QStringLiteral("wmi_cb") + Str(static_cast<long long>(i)),
                          image_cb[i]->Value());
        p->PutInteger(QStringLiteral("water_mark_image_scale"), w.water_mark_image_scale);
        p->PutString(QStringLiteral("water_mark_image_name"), water_mark_files->Text());
        p->PutColor(QStringLiteral("water_mark_color"), w.water_mark_color);
        p->PutBoolean(QStringLiteral("water_mark_white_transparent"), white_transparent->Value());
        // Comes after all the Put calls so that one write covers the complete set.
        p->Write();
    }
    w.window_refresh = true;
    // Value 1 is the contact sheet; any other page redraws the page layout at its scroll bar's
    // page, or at page 1 when there is no scroll bar.
    if (w.TabPanel1 && w.TabPanel1->Value() == 1)
        w.panel_contact_sheet(veluma::kScreen);
    else
        w.panel_page_layout(w.page_layout_sb ? w.page_layout_sb->value() : 1, veluma::kScreen);
}

void WaterMark::PushButton4_Action() {
    hide();
    Window1& w = Window1::instance();
    w.water_mark_text = prefString(QStringLiteral("Water_Mark"));
    pg_sizemenu_Open();
    // The previews made the kept watermark copy from the cancelled scale and
    // opacity; the pages must not go on showing it.
    w.watermark_compute = true;
    if (w.TabPanel1 && w.TabPanel1->Value() == 1) {
        // The contact sheet's watermark box is unticked before the sheet is redrawn, so the redraw
        // already works with the new state.
        if (w.cs_watermark) w.cs_watermark->setValue(false);
        w.panel_contact_sheet(veluma::kScreen);
        w.call_layout(true);
    } else {
        // Away from the contact sheet nothing is drawn at once; only the refresh flag is set.
        w.window_refresh = true;
    }
}
