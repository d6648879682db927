// The settings records of a project file: gathered from the main window's
// controls and properties for the writer, and restored into them by the reader.

#include "project/project_window.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include "mainwindow/window1.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "text/caption_window.h"

namespace veluma {

namespace {

const QStringList kSizeRows = {"7 pt", "9 pt", "11 pt", "12 pt", "15 pt", "19 pt", "21 pt"};
const QStringList kPathRows = {"6 pt", "7 pt", "8 pt", "9 pt", "10 pt", "11 pt", "12 pt"};
const QStringList kBorderRows = {"4 pt", "8 pt", "12 pt"};
const QStringList kPositionRows = {"Left Justified", "Center Justified"};
const QStringList kShadowSizeRows = {"2 pt", "3 pt", "4 pt", "5 pt", "6 pt", "7 pt", "8 pt"};
const QStringList kShadowShadeRows = {"Light", "Medium", "Dark"};

// The rows of each menu button the file carries, as its page builds them.
const QStringList& menuRows(const QString& key) {
    static const QHash<QString, QStringList> rows = {
        {"cs_punch_location", {"Right", "Left", "Book"}},
        {"cs_imagename_location", {"Left", "Center", "Right"}},
        {"cs_imagename_size", kSizeRows},
        {"cs_pathname_size", kPathRows},
        {"cs_border_size_menu", kBorderRows},
        {"cs_caption_position", kPositionRows},
        {"cs_caption_size", kSizeRows},
        {"pl_imagename_size", kSizeRows},
        {"pl_dropshadow_size", kShadowSizeRows},
        {"pl_dropshadow_clr", kShadowShadeRows},
        {"pl_caption_position", kPositionRows},
        {"pl_caption_size", kSizeRows}};
    static const QStringList none;
    auto it = rows.constFind(key);
    return it == rows.constEnd() ? none : *it;
}

QString num(long long v) {
    return Str(v);
}

QString firstWord(const QString& row) {
    return row.section(QLatin1Char(' '), 0, 0);
}

QStringList colourLines(const QColor& c) {
    return {num(c.red()), num(c.green()), num(c.blue())};
}

// A control of the main window itself: the dialogs made as its children
// (the watermark dialog, the page text editor) have controls of the same
// names as some keys, and a key names only the main window's control.
template <typename T> T* control(Window1& w, const QString& name) {
    for (QWidget* c : w.findChildren<QWidget*>(name))
        if (c->window() == &w && controlIndex(c) < 0)
            if (T* t = qobject_cast<T*>(c)) return t;
    return nullptr;
}

// The page caption keys, held by the page caption window.
bool isCaptionKey(const QString& key) {
    static const QSet<QString> keys = {
        "captiontext",      "leftbutton",         "centerbutton",    "rightbutton",
        "pg_caption_font",  "pg_sizemenu",        "pg_caption_clr",  "cap_main_bold",
        "cap_main_italic",  "cap_main_underline", "pg_sub_caption",  "sub_captiontext",
        "sub_caption_font", "sub_sizemenu",       "sub_caption_gap", "cap_sub_bold",
        "cap_sub_italic",   "cap_sub_underline"};
    return keys.contains(key);
}

// The value lines of a caption key, read from the caption window (made on
// first use, so its stored settings fill the main window's caption
// properties before they are read).
QStringList captionValues(Window1& w, const QString& key) {
    captionwindow& c = captionwindow::instance();
    const QHash<QString, CheckBox*> boxes = {{"cap_main_bold", c.cap_main_bold},
                                             {"cap_main_italic", c.cap_main_italic},
                                             {"cap_main_underline", c.cap_main_underline},
                                             {"pg_sub_caption", c.pg_sub_caption},
                                             {"cap_sub_bold", c.cap_sub_bold},
                                             {"cap_sub_italic", c.cap_sub_italic},
                                             {"cap_sub_underline", c.cap_sub_underline}};
    if (CheckBox* b = boxes.value(key)) return {booleanText(b->Value())};
    if (key == QLatin1String("captiontext")) return {c.captiontext->Text()};
    if (key == QLatin1String("sub_captiontext")) return {c.sub_captiontext->Text()};
    if (key == QLatin1String("leftbutton")) return {booleanText(c.left_alignment)};
    if (key == QLatin1String("centerbutton")) return {booleanText(c.center_alignment)};
    if (key == QLatin1String("rightbutton")) return {booleanText(c.right_alignment)};
    if (key == QLatin1String("pg_caption_font")) return {w.pg_caption_font};
    if (key == QLatin1String("sub_caption_font")) return {w.sub_caption_font};
    if (key == QLatin1String("pg_sizemenu")) return {num(c.pg_sizemenu->ListIndex())};
    if (key == QLatin1String("sub_sizemenu")) return {num(c.sub_sizemenu->ListIndex())};
    if (key == QLatin1String("sub_caption_gap")) return {num(c.sub_gap->ListIndex())};
    return colourLines(w.pg_caption_clr); // "pg_caption_clr"
}

QString fontOfButton(Window1& w, const QString& key, const QString& mirror) {
    BevelButton* b = control<BevelButton>(w, key);
    const QString row = b ? b->List(b->MenuValue()) : QString();
    return row.isEmpty() ? mirror : row;
}

// The font the menus offer at a row.
QString installedFontAt(int row) {
    const QStringList fonts = fontMenuRows();
    return row >= 0 && row < fonts.size() ? fonts[row] : QString();
}

} // namespace

int installedFontRow(const QString& name) {
    return std::max(0, fontMenuRow(fontMenuRows(), name));
}

SettingsRecords gatherSettings(Window1& w) {
    SettingsRecords r;
    for (const QString& key : settingsKeys()) {
        QStringList v;
        if (isCaptionKey(key))
            v = captionValues(w, key);
        else if (PopupMenu* p = control<PopupMenu>(w, key))
            v << num(p->ListIndex());
        else if (CheckBox* c = control<CheckBox>(w, key))
            v << booleanText(c->Value());
        else if (RadioButton* b = control<RadioButton>(w, key))
            v << booleanText(b->Value());
        else if (key == QLatin1String("cs_imagename_font"))
            v << fontOfButton(w, key, w.contact_caption_font);
        else if (key == QLatin1String("cs_caption_font"))
            v << fontOfButton(w, key, w.cs_image_caption_font);
        else if (key == QLatin1String("pl_imagename_font"))
            v << fontOfButton(w, key, w.layout_caption_font);
        else if (key == QLatin1String("pl_caption_font"))
            v << fontOfButton(w, key, w.pl_image_caption_font);
        else if (BevelButton* m = control<BevelButton>(w, key))
            v << num(m->MenuValue());
        else if (key == QLatin1String("cs_shadow_bottom"))
            v << booleanText(w.cs_shadow_bottom);
        else if (key == QLatin1String("cs_shadow_menu_bottom"))
            v << num(w.cs_shadow_menu_bottom);
        else if (key == QLatin1String("cs_shadow_four"))
            v << booleanText(w.cs_shadow_four);
        else if (key == QLatin1String("cs_shadow_menu_four"))
            v << num(w.cs_shadow_menu_four);
        else if (key == QLatin1String("cs_shadow_custom"))
            v << booleanText(w.cs_shadow_custom);
        else if (key == QLatin1String("cs_shadow_border"))
            v << booleanText(w.cs_shadow_border);
        else if (key == QLatin1String("cs_shadow_ls"))
            v << num(w.cs_shadow_ls);
        else if (key == QLatin1String("cs_shadow_ts"))
            v << num(w.cs_shadow_ts);
        else if (key == QLatin1String("cs_shadow_rs"))
            v << num(w.cs_shadow_rs);
        else if (key == QLatin1String("cs_shadow_bs"))
            v << num(w.cs_shadow_bs);
        else if (key == QLatin1String("cs_shadow_sr"))
            v << num(w.cs_shadow_sr);
        else if (key == QLatin1String("cs_shadow_lsb"))
            v << realText(w.cs_shadow_lsb);
        else if (key == QLatin1String("cs_keyline_color"))
            v << colourLines(w.cs_keyline_color);
        else if (key == QLatin1String("cs_border_color"))
            v << colourLines(w.cs_border_color);
        else if (key == QLatin1String("cs_background_clr"))
            v << colourLines(w.cs_background_clr);
        else if (key == QLatin1String("cs_caption_clr"))
            v << colourLines(w.cs_image_caption_clr);
        else if (key == QLatin1String("cs_margin_top"))
            v << num(w.margin_top);
        else if (key == QLatin1String("cs_margin_bottom"))
            v << num(w.margin_bottom);
        else if (key == QLatin1String("cs_margin_left"))
            v << num(w.margin_left);
        else if (key == QLatin1String("cs_margin_right"))
            v << num(w.margin_right);
        else if (key == QLatin1String("pl_photo_size")) {
            for (int i = 0; i < 5; ++i)
                v << booleanText(i < w.pl_photo_size.size() && w.pl_photo_size[i] &&
                                 w.pl_photo_size[i]->Value());
        } else if (key == QLatin1String("pl_background_clr"))
            v << colourLines(w.pl_background_clr);
        else if (key == QLatin1String("pl_caption_clr"))
            v << colourLines(w.pl_image_caption_clr);
        else
            v << QString();
        r.append({key, v});
    }
    return r;
}

namespace {

// A menu button's row chosen from code: no handler runs, so the caption and
// the mirror property are set here. A row outside the menu changes nothing.
void restoreMenuButton(Window1& w, const QString& key, int row) {
    const QStringList& rows = menuRows(key);
    if (row < 0 || row >= rows.size()) return;
    if (BevelButton* b = control<BevelButton>(w, key)) b->setMenuValue(row);
    const QString text = rows[row];
    const QString word = firstWord(text);
    const bool letter = key == QLatin1String("pl_dropshadow_clr");
    if (BevelButton* b = control<BevelButton>(w, key))
        b->setCaption(QLatin1Char(' ') + (letter ? text.left(1) : word));
    if (key == QLatin1String("cs_punch_location"))
        w.contact_punch_location = text;
    else if (key == QLatin1String("cs_imagename_location"))
        w.imagename_location = word;
    else if (key == QLatin1String("cs_imagename_size"))
        w.contact_caption_size = CLong(word);
    else if (key == QLatin1String("cs_pathname_size"))
        w.pathname_size = CLong(word);
    else if (key == QLatin1String("cs_border_size_menu"))
        w.cs_border_size = CLong(word);
    else if (key == QLatin1String("cs_caption_position"))
        w.cs_image_caption_position = word == QLatin1String("Left") ? 0 : 1;
    else if (key == QLatin1String("cs_caption_size"))
        w.cs_image_caption_size = CLong(word);
    else if (key == QLatin1String("pl_imagename_size"))
        w.layout_caption_size = CLong(word);
    else if (key == QLatin1String("pl_dropshadow_size"))
        w.layout_shadow_size = CLong(word);
    else if (key == QLatin1String("pl_dropshadow_clr"))
        w.layout_shadow_brightness = row == 0 ? 0.5 : row == 1 ? 0.25 : 0.0;
    else if (key == QLatin1String("pl_caption_position"))
        w.pl_image_caption_position = word == QLatin1String("Left") ? 0 : 1;
    else if (key == QLatin1String("pl_caption_size"))
        w.pl_image_caption_size = CLong(word);
}

// A font menu button: the installed-font row is chosen (no handler runs) and
// the mirror property takes the font the row offers; the caption stays.
QString restoreFontButton(Window1& w, const QString& key, const QString& name) {
    const int row = installedFontRow(name);
    QString font = installedFontAt(row);
    if (BevelButton* b = control<BevelButton>(w, key)) {
        b->setMenuValue(row);
        if (!b->List(row).isEmpty()) font = b->List(row);
    }
    return font.isEmpty() ? name : font;
}

// A pop-up menu takes a row it has and does not hold yet; a check box a value
// it does not hold yet. Either runs the control's handler.
void setRow(PopupMenu* menu, int row) {
    if (row >= 0 && row < menu->ListCount() && row != menu->ListIndex()) menu->setListIndex(row);
}

void setBox(CheckBox* box, bool value) {
    if (box->Value() != value) box->setValue(value);
}

// A caption font menu takes the installed font of the name (its change
// handler stores it as the caption font and in the preferences). An empty
// name names no font and leaves the menu as it is.
void restoreCaptionFont(PopupMenu* menu, const QString& name) {
    if (!name.isEmpty()) setRow(menu, installedFontRow(name));
}

// The caption keys go to the caption window, which is made first so that
// its stored settings cannot later overwrite what the file restores.
void restoreCaption(Window1& w, const QString& key, const QStringList& values) {
    captionwindow& c = captionwindow::instance();
    const QString v = values.value(0);
    const QHash<QString, CheckBox*> boxes = {{"cap_main_bold", c.cap_main_bold},
                                             {"cap_main_italic", c.cap_main_italic},
                                             {"cap_main_underline", c.cap_main_underline},
                                             {"pg_sub_caption", c.pg_sub_caption},
                                             {"cap_sub_bold", c.cap_sub_bold},
                                             {"cap_sub_italic", c.cap_sub_italic},
                                             {"cap_sub_underline", c.cap_sub_underline}};
    if (CheckBox* b = boxes.value(key)) return setBox(b, booleanValue(v));
    if (key == QLatin1String("captiontext")) return c.captiontext->setTextValue(v);
    if (key == QLatin1String("sub_captiontext")) return c.sub_captiontext->setTextValue(v);
    if (key == QLatin1String("leftbutton"))
        c.left_alignment = booleanValue(v);
    else if (key == QLatin1String("centerbutton"))
        c.center_alignment = booleanValue(v);
    else if (key == QLatin1String("rightbutton"))
        c.right_alignment = booleanValue(v);
    else if (key == QLatin1String("pg_caption_font"))
        restoreCaptionFont(c.pg_font_menu, v);
    else if (key == QLatin1String("sub_caption_font"))
        restoreCaptionFont(c.sub_font_menu, v);
    else if (key == QLatin1String("pg_sizemenu"))
        setRow(c.pg_sizemenu, integerValue(v));
    else if (key == QLatin1String("sub_sizemenu"))
        setRow(c.sub_sizemenu, integerValue(v));
    else if (key == QLatin1String("sub_caption_gap"))
        setRow(c.sub_gap, integerValue(v));
    else if (key == QLatin1String("pg_caption_clr"))
        w.pg_caption_clr = colourValue(values.value(0), values.value(1), values.value(2));
    // The alignment buttons show the restored alignment when the window is shown next.
    c.showAlignmentButtons();
}

void restorePageSetup(Window1& w, const QString& line) {
    const QString setup = decodeSetupCodes(line);
    // A setup string the printer setup does not take leaves the page setup as it was.
    if (w.pagesetup && w.pagesetup->setSetupString(setup)) w.settings = setup;
    if (w.pagesetup) {
        w.page_width = w.pagesetup->PageWidth();
        w.page_height = w.pagesetup->PageHeight();
    }
    w.margin_top = w.margin_bottom = w.margin_left = w.margin_right = 0;
    w.setup_canvas1();
    w.setup_canvas3();
    w.setup_canvas5();
    w.setup_pagesize();
}

// Shadow extents and softness are held where a shadow picture stays a sane size.
constexpr int kMaxShadowExtent = 100;

} // namespace

void restoreSetting(Window1& w, const QString& key, const QStringList& values) {
    const QString v = values.value(0);
    auto colour = [&] { return colourValue(values.value(0), values.value(1), values.value(2)); };
    auto extent = [&] { return integerValue(v, -kMaxShadowExtent, kMaxShadowExtent); };

    if (isCaptionKey(key)) return restoreCaption(w, key, values);
    if (key == QLatin1String("page_setup")) return restorePageSetup(w, v);
    if (key == QLatin1String("pl_photo_size")) {
        for (int i = 0; i < 5 && i < w.pl_photo_size.size(); ++i)
            if (w.pl_photo_size[i] && w.pl_photo_size[i]->Value() != booleanValue(values.value(i)))
                w.pl_photo_size[i]->setValue(booleanValue(values.value(i)));
        return;
    }
    const std::pair<const char*, QString Window1::*> fontButtons[] = {
        {"cs_imagename_font", &Window1::contact_caption_font},
        {"cs_caption_font", &Window1::cs_image_caption_font},
        {"pl_imagename_font", &Window1::layout_caption_font},
        {"pl_caption_font", &Window1::pl_image_caption_font}};
    for (const auto& [name, mirror] : fontButtons)
        if (key == QLatin1String(name)) {
            w.*mirror = restoreFontButton(w, key, v);
            return;
        }
    if (!menuRows(key).isEmpty()) return restoreMenuButton(w, key, integerValue(v));

    // Controls of the main window: setting them runs their handlers, which
    // store the value as the user's preference. A control that already holds
    // the value is left alone, so opening a project saved with the settings in
    // force leaves the preference file as it was.
    if (PopupMenu* p = control<PopupMenu>(w, key)) return setRow(p, integerValue(v));
    if (CheckBox* c = control<CheckBox>(w, key)) return setBox(c, booleanValue(v));
    if (RadioButton* b = control<RadioButton>(w, key)) {
        if (b->Value() != booleanValue(v)) b->setValue(booleanValue(v));
        return;
    }

    if (key == QLatin1String("cs_shadow_bottom"))
        w.cs_shadow_bottom = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_menu_bottom"))
        w.cs_shadow_menu_bottom = integerValue(v);
    else if (key == QLatin1String("cs_shadow_four"))
        w.cs_shadow_four = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_menu_four"))
        w.cs_shadow_menu_four = integerValue(v);
    else if (key == QLatin1String("cs_shadow_custom"))
        w.cs_shadow_custom = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_border"))
        w.cs_shadow_border = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_ls"))
        w.cs_shadow_ls = extent();
    else if (key == QLatin1String("cs_shadow_ts"))
        w.cs_shadow_ts = extent();
    else if (key == QLatin1String("cs_shadow_rs"))
        w.cs_shadow_rs = extent();
    else if (key == QLatin1String("cs_shadow_bs"))
        w.cs_shadow_bs = extent();
    else if (key == QLatin1String("cs_shadow_sr"))
        w.cs_shadow_sr = integerValue(v, 0, kMaxShadowExtent);
    else if (key == QLatin1String("cs_shadow_lsb"))
        w.cs_shadow_lsb = std::clamp(realValue(v), 0.0, 1.0);
    else if (key == QLatin1String("cs_dropshadow_size")) {
        const int s = std::clamp(whole(realValue(v) + 2), 0, kMaxShadowExtent);
        w.cs_shadow_ls = w.cs_shadow_ts = -s / 2;
        w.cs_shadow_rs = w.cs_shadow_bs = w.cs_shadow_sr = s;
        w.cs_shadow_bottom = true;
    } else if (key == QLatin1String("cs_dropshadow_clr")) {
        const int n = integerValue(v);
        if (n == 0)
            w.cs_shadow_lsb = 0.5;
        else if (n == 1)
            w.cs_shadow_lsb = 0.25;
        else if (n == 2)
            w.cs_shadow_lsb = 0.0;
    } else if (key == QLatin1String("cs_keyline_color"))
        w.cs_keyline_color = colour();
    else if (key == QLatin1String("cs_border_color"))
        w.cs_border_color = colour();
    else if (key == QLatin1String("cs_background_clr"))
        w.cs_background_clr = colour();
    else if (key == QLatin1String("cs_caption_clr"))
        w.cs_image_caption_clr = colour();
    else if (key == QLatin1String("pl_background_clr"))
        w.pl_background_clr = colour();
    else if (key == QLatin1String("pl_caption_clr"))
        w.pl_image_caption_clr = colour();
    else if (key == QLatin1String("cs_margin_top"))
        w.margin_top = std::max(0, integerValue(v));
    else if (key == QLatin1String("cs_margin_bottom"))
        w.margin_bottom = std::max(0, integerValue(v));
    else if (key == QLatin1String("cs_margin_left"))
        w.margin_left = std::max(0, integerValue(v));
    else if (key == QLatin1String("cs_margin_right"))
        w.margin_right = std::max(0, integerValue(v));
}

} // namespace veluma
