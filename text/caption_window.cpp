/*
 * Edits the page caption and its optional sub caption, with a live preview, and supplies the
 * settings() snapshot. Creation has two stages: the constructor builds and connects the controls,
 * then raiseOpenEvents loads the stored preferences into them. Change handlers put fonts, sizes,
 * gap and colour into the main window, while texts, styles and alignment stay in this window;
 * settings() joins both halves, and draw_caption draws from it. OK writes the preferences and
 * Cancel switches the caption off on the page that opened the window. Both hide the window, so its
 * values live on.
 */
#include "text/caption_window.h"

#include <algorithm>
#include <optional>

#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/form_controls.h"
#include "platform/picture.h"
#include "prefs/pref_container.h"
#include "text/page_caption_drawing.h"

using veluma::BevelButton;
using veluma::CheckBox;
using veluma::PopupMenu;

namespace {

captionwindow* g_window = nullptr;

// The picture's name is kept on the button as a dynamic property, since a QIcon cannot tell which
// picture it was made from; iconName() reads it back.
const char* const kIconProperty = "pictureName";

// Null when there is no application object or it has no preferences. The three readers below then
// answer with an empty string, false or 0, and the writers skip their work.
PrefContainer* prefs() {
    return AppExists() && App().mPrefs ? App().mPrefs.get() : nullptr;
}

QString prefString(const char* key) {
    PrefContainer* p = prefs();
    return p ? p->GetString(QString::fromLatin1(key)) : QString();
}

bool prefBoolean(const char* key) {
    PrefContainer* p = prefs();
    return p && p->GetBoolean(QString::fromLatin1(key));
}

int prefInteger(const char* key) {
    PrefContainer* p = prefs();
    return p ? p->GetInteger(QString::fromLatin1(key)) : 0;
}

void showPicture(BevelButton* button, const char* name) {
    // The name is recorded even when no such picture is found; the button then shows no icon, but
    // iconName() still reports the intended state.
    button->setProperty(kIconProperty, QString::fromLatin1(name));
    if (const veluma::Picture* pic = pictures::byName(QString::fromLatin1(name)))
        button->setIcon(QIcon(QPixmap::fromImage(pic->image())));
    else
        button->setIcon(QIcon());
}

// Hands back the control with its own type, so creation, naming and placing fit into one
// expression. Setting the parent also hands ownership to it.
template <typename T>
T* named(T* control, const char* name, QWidget* parent, int x, int y, int w, int h) {
    veluma::nameControl(control, QString::fromLatin1(name));
    control->setParent(parent);
    control->setGeometry(x, y, w, h);
    return control;
}

veluma::StaticText* label(QWidget* parent, const char* name, const char* text, int x, int y, int w,
                          int h) {
    auto* t = named(new veluma::StaticText(QString::fromLatin1(text)), name, parent, x, y, w, h);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

CheckBox* styleBox(QWidget* parent, const char* name, const char* text, int x, int y, int w,
                   bool bold, bool italic, bool underline) {
    auto* c = named(new CheckBox(QString::fromLatin1(text)), name, parent, x, y, w, 20);
    // The box's label is drawn in the very style the box switches on.
    QFont f = c->font();
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    c->setFont(f);
    return c;
}

BevelButton* alignButton(QWidget* parent, const char* name, int x, const char* picture) {
    auto* b = named(new BevelButton(QString()), name, parent, x, 280, 24, 24);
    b->setIconSize(QSize(22, 22));
    // Without focus on click, pressing an alignment button leaves the keyboard in the text field
    // being edited.
    b->setFocusPolicy(Qt::NoFocus);
    showPicture(b, picture);
    return b;
}

PopupMenu* rowsMenu(QWidget* parent, const char* name, int x, int y, const QStringList& rows) {
    auto* m = named(new PopupMenu, name, parent, x, y, 56, 20);
    for (const QString& r : rows)
        m->AddRow(r);
    // Row 0 is selected without a signal, so ListIndex() gives a real row even before the menu's
    // open handler has run; settings() may be called that early by another control's handler.
    const QSignalBlocker quiet(m);
    m->setCurrentIndex(0);
    return m;
}

} // namespace

captionwindow& captionwindow::instance() {
    if (!g_window) {
        // The window is built completely before its open handlers run, because those handlers
        // reach across to other controls. Nothing here shows it.
        g_window = new captionwindow();
        g_window->raiseOpenEvents();
    }
    return *g_window;
}

bool captionwindow::exists() {
    return g_window != nullptr;
}

void captionwindow::destroyInstance() {
    // Cleared before the delete, so that exists() answers false during destruction.
    captionwindow* w = g_window;
    g_window = nullptr;
    delete w;
}

captionwindow::captionwindow() : QDialog(nullptr) {
    // Set before the controls are made, so a call to instance() during construction would find
    // this window instead of starting a second one.
    g_window = this;
    Layout();
    CreateControls();
}

void captionwindow::Layout() {
    setWindowTitle(QStringLiteral("Page Caption"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    // Not modal, so the main window stays usable while the settings are being changed.
    setModal(false);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(602, 358);
    setSizeGripEnabled(true);
}

void captionwindow::CreateControls() {
    _CreateControls0();
}

void captionwindow::_CreateControls0() {
    // Controls are placed in window coordinates as children of the window itself, not of the group
    // boxes, which merely frame them. The connections come last, so creating a control cannot
    // reach a handler that uses one not yet made.
    QWidget* w = this;
    PushButton1 = named(new QPushButton(QStringLiteral("OK")), "PushButton1", w, 521, 323, 69, 20);
    PushButton1->setDefault(true);
    PushButton2 =
        named(new QPushButton(QStringLiteral("Cancel")), "PushButton2", w, 440, 323, 69, 20);
    // OK stays the default button even while Cancel has the focus.
    PushButton2->setAutoDefault(false);
    GroupBox1 =
        named(new QGroupBox(QStringLiteral("Main Caption:")), "GroupBox1", w, 14, 149, 281, 164);
    pg_font_menu = named(new PopupMenu, "pg_font_menu", w, 58, 207, 120, 20);
    StaticText2 = label(w, "StaticText2", "Font", 23, 209, 30, 16);
    cap_main_bold = styleBox(w, "cap_main_bold", "Bold", 199, 207, 50, true, false, false);
    cap_main_italic = styleBox(w, "cap_main_italic", "Italic", 199, 229, 57, false, true, false);
    cap_main_underline =
        styleBox(w, "cap_main_underline", "Underline", 199, 251, 80, false, false, true);
    center_bb = alignButton(w, "center_bb", 124, "icenter");
    left_bb = alignButton(w, "left_bb", 91, "ileft");
    right_bb = alignButton(w, "right_bb", 158, "iright");
    StaticText7 = label(w, "StaticText7", "Alignment", 21, 282, 61, 20);
    StaticText6 = label(w, "StaticText6", "Color", 21, 256, 32, 18);
    pg_caption_color = named(new veluma::Canvas, "pg_caption_color", w, 58, 257, 56, 16);
    pg_caption_color->setFocusPolicy(Qt::NoFocus);
    captiontext = named(new veluma::EditField, "captiontext", w, 24, 175, 261, 22);
    pg_sizemenu = rowsMenu(w, "pg_sizemenu", 58, 231, veluma::captionSizeRows());
    StaticText1 = label(w, "StaticText1", "Size", 23, 233, 30, 15);
    GroupBox4 =
        named(new QGroupBox(QStringLiteral("Sub Caption:")), "GroupBox4", w, 307, 149, 283, 164);
    pg_sub_caption = named(new CheckBox(QStringLiteral("Enable Sub Caption")), "pg_sub_caption", w,
                           318, 170, 168, 20);
    StaticText5 = label(w, "StaticText5", "Gap", 318, 280, 25, 16);
    sub_gap = rowsMenu(w, "sub_gap", 348, 279, veluma::captionGapRows());
    cap_sub_bold = styleBox(w, "cap_sub_bold", "Bold", 495, 229, 50, true, false, false);
    cap_sub_italic = styleBox(w, "cap_sub_italic", "Italic", 495, 250, 57, false, true, false);
    cap_sub_underline =
        styleBox(w, "cap_sub_underline", "Underline", 495, 271, 80, false, false, true);
    sub_captiontext = named(new veluma::EditField, "sub_captiontext", w, 318, 199, 261, 22);
    sub_font_menu = named(new PopupMenu, "sub_font_menu", w, 348, 229, 120, 20);
    sub_sizemenu = rowsMenu(w, "sub_sizemenu", 348, 254, veluma::captionSizeRows());
    StaticText3 = label(w, "StaticText3", "Font", 313, 231, 30, 16);
    StaticText4 = label(w, "StaticText4", "Size", 316, 254, 27, 18);
    GroupBox2 =
        named(new QGroupBox(QStringLiteral("Caption Preview:")), "GroupBox2", w, 14, 7, 576, 135);
    preview = named(new veluma::Canvas, "preview", w, 24, 31, 555, 100);
    preview->setFocusPolicy(Qt::NoFocus);

    // Group boxes were made before the controls they hold; keep them beneath.
    for (QGroupBox* g : {GroupBox1, GroupBox4, GroupBox2})
        g->lower();

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(pg_font_menu, &PopupMenu::Change, this, [this] { pg_font_menu_Change(); });
    connect(cap_main_bold, &CheckBox::Action, this, [this] { cap_main_bold_Action(); });
    connect(cap_main_italic, &CheckBox::Action, this, [this] { cap_main_italic_Action(); });
    connect(cap_main_underline, &CheckBox::Action, this, [this] { cap_main_underline_Action(); });
    // The alignment buttons act on the press, not on the completed click. Their handlers ignore
    // the coordinates, so zeros are passed.
    connect(center_bb, &QToolButton::pressed, this, [this] { center_bb_MouseDown(0, 0); });
    connect(left_bb, &QToolButton::pressed, this, [this] { left_bb_MouseDown(0, 0); });
    connect(right_bb, &QToolButton::pressed, this, [this] { right_bb_MouseDown(0, 0); });
    pg_caption_color->MouseDown = [this](int x, int y) { return pg_caption_color_MouseDown(x, y); };
    pg_caption_color->Paint = [this](veluma::Graphics& g) { pg_caption_color_Paint(g); };
    connect(captiontext, &veluma::EditField::TextChange, this,
            [this] { captiontext_TextChange(); });
    connect(pg_sizemenu, &PopupMenu::Change, this, [this] { pg_sizemenu_Change(); });
    connect(pg_sub_caption, &CheckBox::Action, this, [this] { pg_sub_caption_Action(); });
    connect(sub_gap, &PopupMenu::Change, this, [this] { sub_gap_Change(); });
    connect(cap_sub_bold, &CheckBox::Action, this, [this] { cap_sub_bold_Action(); });
    connect(cap_sub_italic, &CheckBox::Action, this, [this] { cap_sub_italic_Action(); });
    connect(cap_sub_underline, &CheckBox::Action, this, [this] { cap_sub_underline_Action(); });
    connect(sub_captiontext, &veluma::EditField::TextChange, this,
            [this] { sub_captiontext_TextChange(); });
    sub_captiontext->KeyDown = [this](const QString& key) { return sub_captiontext_KeyDown(key); };
    connect(sub_font_menu, &PopupMenu::Change, this, [this] { sub_font_menu_Change(); });
    connect(sub_sizemenu, &PopupMenu::Change, this, [this] { sub_sizemenu_Change(); });
    preview->Paint = [this](veluma::Graphics& g) { preview_Paint(g); };
}

// Every control exists before the first open handler runs: left_bb's handler
// sets right_bb, and the menus' selections draw the preview.
void captionwindow::raiseOpenEvents() {
    pg_font_menu_Open();
    cap_main_bold_Open();
    cap_main_italic_Open();
    cap_main_underline_Open();
    // This one handler loads the alignment for all three buttons; center_bb and right_bb have no
    // open handler of their own.
    left_bb_Open();
    pg_caption_color_Open();
    captiontext_Open();
    pg_sizemenu_Open();
    pg_sub_caption_Open();
    sub_gap_Open();
    cap_sub_bold_Open();
    cap_sub_italic_Open();
    cap_sub_underline_Open();
    sub_captiontext_Open();
    sub_font_menu_Open();
    sub_sizemenu_Open();
}

// Texts, styles, menu rows and alignment come from this window; fonts, points and colour come from
// the main window. A menu's row and its points therefore agree only after its change handler has
// run: row 3 of a size menu goes with 14 points.
veluma::PageCaptionSettings captionwindow::settings() const {
    const Window1& w = Window1::instance();
    veluma::PageCaptionSettings s;
    s.captiontext = captiontext->Text();
    s.pg_caption_font = w.pg_caption_font;
    s.pg_size_row = pg_sizemenu->ListIndex();
    s.pg_caption_points = w.pg_caption_size;
    s.cap_main_bold = cap_main_bold->Value();
    s.cap_main_italic = cap_main_italic->Value();
    s.cap_main_underline = cap_main_underline->Value();
    s.pg_caption_clr = w.pg_caption_clr;
    s.left_alignment = left_alignment;
    s.center_alignment = center_alignment;
    s.right_alignment = right_alignment;
    s.pg_sub_caption = pg_sub_caption->Value();
    s.sub_captiontext = sub_captiontext->Text();
    s.sub_caption_font = w.sub_caption_font;
    s.sub_size_row = sub_sizemenu->ListIndex();
    s.sub_caption_points = w.sub_caption_size;
    s.sub_gap_row = sub_gap->ListIndex();
    s.sub_gap_points = w.sub_caption_gap;
    s.cap_sub_bold = cap_sub_bold->Value();
    s.cap_sub_italic = cap_sub_italic->Value();
    s.cap_sub_underline = cap_sub_underline->Value();
    return s;
}

QString captionwindow::iconName(const BevelButton* button) {
    // A null button gives an empty name, as does one that showPicture() has not yet dressed.
    return button ? button->property(kIconProperty).toString() : QString();
}

// --- OK and Cancel -------------------------------------------------------------

void captionwindow::PushButton1_Action() {
    // The values are first put one by one and then written once. The live settings need no update
    // here, as the change handlers have already made them current.
    Window1& w = Window1::instance();
    if (PrefContainer* p = prefs()) {
        p->PutString(QStringLiteral("captiontext"), captiontext->Text());
        p->PutBoolean(QStringLiteral("leftbutton"), left_alignment);
        p->PutBoolean(QStringLiteral("centerbutton"), center_alignment);
        p->PutBoolean(QStringLiteral("rightbutton"), right_alignment);
        p->PutString(QStringLiteral("pg_caption_font"), w.pg_caption_font);
        // The row is stored, not w.pg_caption_size, which holds points. If 14 points were stored,
        // the next opening would take it for a row, clamp it to 8 and show 72 points.
        p->PutInteger(QStringLiteral("pg_caption_size"), pg_sizemenu->ListIndex());
        p->PutBoolean(QStringLiteral("pg_cap_main_bold"), cap_main_bold->Value());
        p->PutBoolean(QStringLiteral("pg_cap_main_italic"), cap_main_italic->Value());
        p->PutBoolean(QStringLiteral("pg_cap_main_underline"), cap_main_underline->Value());
        // The colour is kept as three integers, which pg_caption_color_Open() puts together again.
        p->PutInteger(QStringLiteral("pg_caption_color_red"), w.pg_caption_clr.red());
        p->PutInteger(QStringLiteral("pg_caption_color_green"), w.pg_caption_clr.green());
        p->PutInteger(QStringLiteral("pg_caption_color_blue"), w.pg_caption_clr.blue());
        p->PutBoolean(QStringLiteral("pg_sub_caption"), pg_sub_caption->Value());
        p->PutString(QStringLiteral("sub_captiontext"), sub_captiontext->Text());
        p->PutString(QStringLiteral("sub_caption_font"), w.sub_caption_font);
        p->PutInteger(QStringLiteral("sub_caption_size"), sub_sizemenu->ListIndex());
        p->PutInteger(QStringLiteral("sub_gap"), sub_gap->ListIndex());
        p->PutBoolean(QStringLiteral("pg_cap_sub_bold"), cap_sub_bold->Value());
        p->PutBoolean(QStringLiteral("pg_cap_sub_italic"), cap_sub_italic->Value());
        p->PutBoolean(QStringLiteral("pg_cap_sub_underline"), cap_sub_underline->Value());
        p->Write();
    }
    // Hidden, not destroyed: the controls go on holding the texts, styles and alignment that
    // settings() reads.
    hide();
    w.panel_contact_sheet(veluma::kScreen);
    w.call_layout(true);
}

// Cancel switches the page caption off on the page that showed the window,
// and leaves the other page's caption as it was.
void captionwindow::PushButton2_Action() {
    Window1& w = Window1::instance();
    // The edited values stay in the controls and in the main window; what Cancel changes is
    // whether the page uses the caption.
    hide();
    if (openedFrom_ == Window1::PageLayoutPage) {
        if (w.pl_page_caption) w.pl_page_caption->setValue(false);
    } else if (openedFrom_ == Window1::ContactSheetPage) {
        if (w.cs_page_caption) w.cs_page_caption->setValue(false);
    }
    // Both pages are redrawn, as after OK, so the switched-off caption disappears from the page
    // concerned.
    w.panel_contact_sheet(veluma::kScreen);
    w.call_layout(true);
}

void captionwindow::reject() {
    // Escape and the close box arrive here and count as Cancel. The visibility test keeps a call
    // on a hidden window from switching a page's caption off.
    if (isVisible()) PushButton2_Action();
}

void captionwindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the page that opened the window, which Cancel needs, even if
    // the tab has changed since.
    if (!e->spontaneous() && Window1::exists() && Window1::instance().TabPanel1)
        openedFrom_ = Window1::instance().TabPanel1->Value();
}

// --- Fonts -----------------------------------------------------------------------

// The platform's fonts from the second one on; the stored name's row is
// selected, else the row of the installed font that stands in for a program
// font name ("Geneva"), else the second row.
void captionwindow::fillFontMenu(PopupMenu* menu, const QString& stored) {
    {
        // Emptying and refilling would otherwise raise Change for rows in passing, and the change
        // handlers write the font they find to the preferences.
        const QSignalBlocker quiet(menu);
        menu->DeleteAllRows();
        for (const QString& font : veluma::fontMenuRows())
            menu->AddRow(font);
    }
    // Runs after the blocker has gone out of scope, so signals are live again for the final
    // selection.
    selectFont(menu, stored);
}

void captionwindow::selectFont(PopupMenu* menu, const QString& name) {
    QStringList rows;
    for (int i = 0; i < menu->ListCount(); ++i)
        rows << menu->List(i);
    int row = veluma::fontMenuRow(rows, name);
    // A menu with a single row falls back to row 0. In an empty menu row 0 fails the next test,
    // and nothing is selected.
    if (row < 0) row = menu->ListCount() > 1 ? 1 : 0;
    if (row < menu->ListCount()) menu->setListIndex(row);
}

void captionwindow::pg_font_menu_Open() {
    fillFontMenu(pg_font_menu, prefString("pg_caption_font"));
    // Taken from the menu rather than from the preferences, so the main window gets a font that is
    // in the list even when the stored name was not found.
    Window1::instance().pg_caption_font = pg_font_menu->Text();
}

void captionwindow::pg_font_menu_Change() {
    const QString font = pg_font_menu->Text();
    // A font choice is saved at once, whereas size, style and colour wait for OK. It therefore
    // stays in the preferences after Cancel too.
    if (PrefContainer* p = prefs()) {
        p->PutString(QStringLiteral("pg_caption_font"), font);
        p->Write();
    }
    Window1::instance().pg_caption_font = font;
    draw_caption();
}

void captionwindow::sub_font_menu_Open() {
    Window1& w = Window1::instance();
    // The stored name is put in place first and then replaced by the name of the row the menu
    // settled on, which can differ when the stored font is not installed.
    w.sub_caption_font = prefString("sub_caption_font");
    fillFontMenu(sub_font_menu, w.sub_caption_font);
    w.sub_caption_font = sub_font_menu->Text();
}

void captionwindow::sub_font_menu_Change() {
    const QString font = sub_font_menu->Text();
    // The main window must have the new font before draw_caption(), because settings() reads the
    // font from there and not from the menu.
    Window1::instance().sub_caption_font = font;
    if (PrefContainer* p = prefs()) {
        p->PutString(QStringLiteral("sub_caption_font"), font);
        p->Write();
    }
    draw_caption();
}

// --- Sizes and gap ----------------------------------------------------------------
// The preferences keep each menu's row ("pg_caption_size" and "sub_caption_size"
// too); each menu's change handler puts its row's points in the main window.

void captionwindow::pg_sizemenu_Open() {
    // Clamping makes a stored row of 20 select row 8, the last one. Without preferences the value
    // is 0, the 9 point row.
    pg_sizemenu->setListIndex(veluma::nearestCaptionSizeRow(prefInteger("pg_caption_size")));
}

void captionwindow::pg_sizemenu_Change() {
    // Row 4 gives 18 points, and no selection gives 0. This must come before the drawing, which
    // takes the points from the main window.
    Window1::instance().pg_caption_size = veluma::captionSizePointsOfRow(pg_sizemenu->ListIndex());
    draw_caption();
}

void captionwindow::sub_sizemenu_Open() {
    sub_sizemenu->setListIndex(veluma::nearestCaptionSizeRow(prefInteger("sub_caption_size")));
}

void captionwindow::sub_sizemenu_Change() {
    // The same conversion as for the main caption, but into sub_caption_size, so the two lines can
    // differ in size.
    Window1::instance().sub_caption_size =
        veluma::captionSizePointsOfRow(sub_sizemenu->ListIndex());
    draw_caption();
}

void captionwindow::sub_gap_Open() {
    // The gap menu has its own limit: its last row is 10, not 8.
    sub_gap->setListIndex(veluma::nearestCaptionGapRow(prefInteger("sub_gap")));
}

void captionwindow::sub_gap_Change() {
    // Row 5 becomes 10 points, the distance added between the main baseline and the top of the sub
    // line.
    Window1::instance().sub_caption_gap = veluma::captionGapPointsOfRow(sub_gap->ListIndex());
    draw_caption();
}

// --- Styles and texts ----------------------------------------------------------------

void captionwindow::cap_main_bold_Open() {
    // The check box itself is the live value of a style: settings() asks it directly, so the
    // action handlers have nothing to copy and just redraw. The preferences take the styles when
    // OK is pressed.
    cap_main_bold->setValue(prefBoolean("pg_cap_main_bold"));
}
void captionwindow::cap_main_bold_Action() {
    draw_caption();
}
void captionwindow::cap_main_italic_Open() {
    cap_main_italic->setValue(prefBoolean("pg_cap_main_italic"));
}
void captionwindow::cap_main_italic_Action() {
    draw_caption();
}
void captionwindow::cap_main_underline_Open() {
    cap_main_underline->setValue(prefBoolean("pg_cap_main_underline"));
}
void captionwindow::cap_main_underline_Action() {
    draw_caption();
}
void captionwindow::cap_sub_bold_Open() {
    cap_sub_bold->setValue(prefBoolean("pg_cap_sub_bold"));
}
void captionwindow::cap_sub_bold_Action() {
    draw_caption();
}
void captionwindow::cap_sub_italic_Open() {
    cap_sub_italic->setValue(prefBoolean("pg_cap_sub_italic"));
}
void captionwindow::cap_sub_italic_Action() {
    draw_caption();
}
void captionwindow::cap_sub_underline_Open() {
    cap_sub_underline->setValue(prefBoolean("pg_cap_sub_underline"));
}
void captionwindow::cap_sub_underline_Action() {
    draw_caption();
}

void captionwindow::captiontext_Open() {
    // As with the styles, the field is where the live text is kept; no copy goes to the main
    // window.
    captiontext->setTextValue(prefString("captiontext"));
}
void captionwindow::captiontext_TextChange() {
    draw_caption();
}
void captionwindow::sub_captiontext_Open() {
    sub_captiontext->setTextValue(prefString("sub_captiontext"));
}
void captionwindow::sub_captiontext_TextChange() {
    draw_caption();
}

bool captionwindow::sub_captiontext_KeyDown(const QString&) {
    // The key is not examined. This drawing uses the text the field holds at this moment; a change
    // of text draws again through sub_captiontext_TextChange().
    draw_caption();
    return false;
}

// --- Sub caption switch ----------------------------------------------------------------

void captionwindow::applySubCaption() {
    // Disabling a control does not alter its value, so the sub caption returns as it was when it
    // is switched on again. Enabling comes before the focus is moved, because a disabled field
    // cannot take the focus.
    const bool on = pg_sub_caption->Value();
    for (QWidget* c : std::initializer_list<QWidget*>{
             sub_captiontext, sub_font_menu, sub_sizemenu, sub_gap, StaticText3, StaticText4,
             StaticText5, cap_sub_bold, cap_sub_italic, cap_sub_underline})
        c->setEnabled(on);
    (on ? static_cast<QWidget*>(sub_captiontext) : captiontext)->setFocus();
}

void captionwindow::pg_sub_caption_Open() {
    {
        // The signal is held back so that the stored state does not run the action handler;
        // applySubCaption() is called directly instead, and that without a drawing.
        const QSignalBlocker quiet(pg_sub_caption);
        pg_sub_caption->setChecked(prefBoolean("pg_sub_caption"));
    }
    applySubCaption();
}

void captionwindow::pg_sub_caption_Action() {
    applySubCaption();
    draw_caption();
}

// --- Alignment ---------------------------------------------------------------------

void captionwindow::showAlignment(int n) {
    // 1 is left, 2 centre and 3 right. Other numbers leave the icons as they are. The pictures
    // with a final b mark the chosen button, and the other two go back to their plain ones.
    if (n < 1 || n > 3) return;
    showPicture(left_bb, n == 1 ? "ileftb" : "ileft");
    showPicture(center_bb, n == 2 ? "icenterb" : "icenter");
    showPicture(right_bb, n == 3 ? "irightb" : "iright");
}

void captionwindow::setAlignment(int n) {
    // One number sets all three flags, so at most one is true afterwards; a number outside 1 to 3
    // clears them all.
    left_alignment = n == 1;
    center_alignment = n == 2;
    right_alignment = n == 3;
}

void captionwindow::set_just_buttons(int n) {
    // Changes the icons alone. A caller that means to change the alignment must also call
    // setAlignment().
    showAlignment(n);
}

void captionwindow::showAlignmentButtons() {
    // Right is tested before centre and centre before left, matching captionLineXPoints(), where
    // the last flag set decides: with left and right both true the result is 3. With none set, the
    // plain pictures are shown here, since showAlignment(0) would return without doing anything.
    const int n = right_alignment ? 3 : center_alignment ? 2 : left_alignment ? 1 : 0;
    if (n) return showAlignment(n);
    showPicture(left_bb, "ileft");
    showPicture(center_bb, "icenter");
    showPicture(right_bb, "iright");
}

void captionwindow::left_bb_Open() {
    const char* const keys[] = {"leftbutton", "centerbutton", "rightbutton"};
    for (int n = 1; n <= 3; ++n) {
        // The loop does not stop at the first hit, so the last stored flag wins: if left and right
        // are both stored as true, n = 3 replaces n = 1. If none is stored, flags and icons keep
        // their initial state.
        if (!prefBoolean(keys[n - 1])) continue;
        showAlignment(n);
        setAlignment(n);
    }
}

bool captionwindow::left_bb_MouseDown(int, int) {
    set_just_buttons(1);
    // The flags must be set before the drawing, because settings() copies them; the icons play no
    // part in the result.
    setAlignment(1);
    draw_caption();
    return false;
}

bool captionwindow::center_bb_MouseDown(int, int) {
    set_just_buttons(2);
    setAlignment(2);
    draw_caption();
    return false;
}

bool captionwindow::right_bb_MouseDown(int, int) {
    set_just_buttons(3);
    setAlignment(3);
    draw_caption();
    return false;
}

// --- Colour ---------------------------------------------------------------------------

void captionwindow::pg_caption_color_Open() {
    // QColor accepts components from 0 to 255, so a stored 300 becomes 255 and the colour stays
    // valid. Without preferences the result is black.
    Window1::instance().pg_caption_clr =
        QColor(std::clamp(prefInteger("pg_caption_color_red"), 0, 255),
               std::clamp(prefInteger("pg_caption_color_green"), 0, 255),
               std::clamp(prefInteger("pg_caption_color_blue"), 0, 255));
}

bool captionwindow::pg_caption_color_MouseDown(int, int) {
    Window1& w = Window1::instance();
    const std::optional<QColor> chosen =
        veluma::dialogs().chooseColor(QStringLiteral("Select a Color"), w.pg_caption_clr, this);
    // An empty result means no colour was picked, and the old one is kept. The choice goes to the
    // main window at once and applies to both caption lines; the preferences get it with OK.
    if (chosen && chosen->isValid()) w.pg_caption_clr = *chosen;
    pg_caption_color->Refresh();
    draw_caption();
    return false;
}

void captionwindow::pg_caption_color_Paint(veluma::Graphics& g) {
    // The swatch reads the main window's colour at each paint, so a Refresh() is enough to show a
    // new one.
    g.ForeColor = Window1::instance().pg_caption_clr;
    g.FillRect(0, 0, g.Width(), g.Height());
}

// --- Preview --------------------------------------------------------------------------

void captionwindow::preview_Paint(veluma::Graphics&) {
    // The drawing goes through the canvas's own graphics(), not the one handed in, so a repaint
    // and a settings change share the same path.
    draw_caption();
}

void captionwindow::draw_caption() {
    // preview is the last control to be made, so the pointer is still null while the others are
    // being created.
    if (!preview) return;
    const Window1& w = Window1::instance();
    const veluma::PageCaptionSettings s = settings();
    veluma::Graphics& g = preview->graphics();
    const int W = g.Width();
    const int H = g.Height();
    // A canvas without width or height has nowhere to put the lines.
    if (W <= 0 || H <= 0) return;
    const veluma::CaptionPreviewLines lines = veluma::captionPreviewLines(s, H);

    // The fill wipes the previous drawing and shows the text against the contact sheet's
    // background colour, whichever page opened the window.
    g.ForeColor = w.cs_background_clr;
    g.FillRect(0, 0, W, H);

    // The preview is one pixel a point, its whole width the span of both lines.
    const veluma::CaptionAlignment a = veluma::captionAlignment(s);
    const veluma::CaptionSpanPoints span{0, double(W), W};
    const int xMain =
        veluma::captionLineXPoints(a, span, veluma::pageCaptionLineWidth(g, s, false), 0);
    // Each line is measured in its own font, so centred lines of different widths get different
    // starts. With no alignment set, the sub line starts where the main one does. While it is off,
    // xSub is merely filled in, and its width is not measured.
    const int xSub =
        s.pg_sub_caption
            ? veluma::captionLineXPoints(a, span, veluma::pageCaptionLineWidth(g, s, true), xMain)
            : xMain;
    // The scale is 1.0 because points and preview pixels coincide here; the baselines come from
    // captionPreviewLines() for the same height H.
    veluma::drawPageCaptionLines(g, s, 1.0, {xMain, lines.mainBaseline}, {xSub, lines.subBaseline});
    // Asks Qt for a repaint, which brings the new drawing onto the screen after a settings change.
    preview->update();
}
