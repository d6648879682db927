// The settings records of a project file: gathered from the main window's
// controls and properties for the writer, and restored into them by the reader.

#include "project/project_window.h"

#include <algorithm>

#include <QFontDatabase>
#include <QHash>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/numbers.h"
#include "prefs/pref_container.h"

namespace veluma {

namespace {

const QStringList kSizeRows = {"7 pt", "9 pt", "11 pt", "12 pt", "15 pt", "19 pt", "21 pt"};
const QStringList kPathRows = {"6 pt", "7 pt", "8 pt", "9 pt", "10 pt", "11 pt", "12 pt"};
const QStringList kBorderRows = {"4 pt", "8 pt", "12 pt"};
const QStringList kPositionRows = {"Left Justified", "Center Justified"};
const QStringList kShadowSizeRows = {"2 pt", "3 pt", "4 pt", "5 pt", "6 pt", "7 pt", "8 pt"};
const QStringList kShadowShadeRows = {"Light", "Medium", "Dark"};
const int kCaptionSizes[] = {9, 10, 12, 14, 18, 24, 36, 48, 72};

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

QString num(long long v) { return Str(v); }

QString firstWord(const QString& row) { return row.section(QLatin1Char(' '), 0, 0); }

QStringList colourLines(const QColor& c) { return {num(c.red()), num(c.green()), num(c.blue())}; }

int captionSizeRow(int points) {
    for (int i = 0; i < 9; ++i)
        if (kCaptionSizes[i] == points) return i;
    return 0;
}

template <typename T> T* control(Window1& w, const QString& name) { return findControlAs<T>(&w, name); }

QString fontOfButton(Window1& w, const QString& key, const QString& mirror) {
    BevelButton* b = control<BevelButton>(w, key);
    const QString row = b ? b->List(b->MenuValue()) : QString();
    return row.isEmpty() ? mirror : row;
}

// The font the menus offer at a row: installed font row + 1.
QString installedFontAt(int row) {
    const QStringList fonts = QFontDatabase::families();
    return row + 1 < fonts.size() ? fonts[row + 1] : QString();
}

} // namespace

int installedFontRow(const QString& name) {
    const QStringList fonts = QFontDatabase::families();
    int row = -1;
    for (int i = 1; i < fonts.size(); ++i)
        if (fonts[i] == name) row = i - 1;
    return row < 0 ? 0 : row;
}

SettingsRecords gatherSettings(Window1& w) {
    SettingsRecords r;
    const ProjectCaptionSettings& cap = w.caption_settings;
    for (const QString& key : settingsKeys()) {
        QStringList v;
        if (PopupMenu* p = control<PopupMenu>(w, key)) v << num(p->ListIndex());
        else if (CheckBox* c = control<CheckBox>(w, key)) v << booleanText(c->Value());
        else if (RadioButton* b = control<RadioButton>(w, key)) v << booleanText(b->Value());
        else if (key == QLatin1String("cs_imagename_font")) v << fontOfButton(w, key, w.contact_caption_font);
        else if (key == QLatin1String("cs_caption_font")) v << fontOfButton(w, key, w.cs_image_caption_font);
        else if (key == QLatin1String("pl_imagename_font")) v << fontOfButton(w, key, w.layout_caption_font);
        else if (key == QLatin1String("pl_caption_font")) v << fontOfButton(w, key, w.pl_image_caption_font);
        else if (BevelButton* m = control<BevelButton>(w, key)) v << num(m->MenuValue());
        else if (key == QLatin1String("cs_shadow_bottom")) v << booleanText(w.cs_shadow_bottom);
        else if (key == QLatin1String("cs_shadow_menu_bottom")) v << num(w.cs_shadow_menu_bottom);
        else if (key == QLatin1String("cs_shadow_four")) v << booleanText(w.cs_shadow_four);
        else if (key == QLatin1String("cs_shadow_menu_four")) v << num(w.cs_shadow_menu_four);
        else if (key == QLatin1String("cs_shadow_custom")) v << booleanText(w.cs_shadow_custom);
        else if (key == QLatin1String("cs_shadow_border")) v << booleanText(w.cs_shadow_border);
        else if (key == QLatin1String("cs_shadow_ls")) v << num(w.cs_shadow_ls);
        else if (key == QLatin1String("cs_shadow_ts")) v << num(w.cs_shadow_ts);
        else if (key == QLatin1String("cs_shadow_rs")) v << num(w.cs_shadow_rs);
        else if (key == QLatin1String("cs_shadow_bs")) v << num(w.cs_shadow_bs);
        else if (key == QLatin1String("cs_shadow_sr")) v << num(w.cs_shadow_sr);
        else if (key == QLatin1String("cs_shadow_lsb")) v << realText(w.cs_shadow_lsb);
        else if (key == QLatin1String("cs_keyline_color")) v << colourLines(w.cs_keyline_color);
        else if (key == QLatin1String("cs_border_color")) v << colourLines(w.cs_border_color);
        else if (key == QLatin1String("cs_background_clr")) v << colourLines(w.cs_background_clr);
        else if (key == QLatin1String("cs_caption_clr")) v << colourLines(w.cs_image_caption_clr);
        else if (key == QLatin1String("cs_margin_top")) v << num(w.margin_top);
        else if (key == QLatin1String("cs_margin_bottom")) v << num(w.margin_bottom);
        else if (key == QLatin1String("cs_margin_left")) v << num(w.margin_left);
        else if (key == QLatin1String("cs_margin_right")) v << num(w.margin_right);
        else if (key == QLatin1String("captiontext")) v << cap.captiontext;
        else if (key == QLatin1String("leftbutton")) v << booleanText(cap.left_alignment);
        else if (key == QLatin1String("centerbutton")) v << booleanText(cap.center_alignment);
        else if (key == QLatin1String("rightbutton")) v << booleanText(cap.right_alignment);
        else if (key == QLatin1String("pg_caption_font")) v << w.pg_caption_font;
        else if (key == QLatin1String("pg_sizemenu")) v << num(captionSizeRow(w.pg_caption_size));
        else if (key == QLatin1String("pg_caption_clr")) v << colourLines(w.pg_caption_clr);
        else if (key == QLatin1String("cap_main_bold")) v << booleanText(cap.cap_main_bold);
        else if (key == QLatin1String("cap_main_italic")) v << booleanText(cap.cap_main_italic);
        else if (key == QLatin1String("cap_main_underline")) v << booleanText(cap.cap_main_underline);
        else if (key == QLatin1String("pg_sub_caption")) v << booleanText(cap.pg_sub_caption);
        else if (key == QLatin1String("sub_captiontext")) v << cap.sub_captiontext;
        else if (key == QLatin1String("sub_caption_font")) v << w.sub_caption_font;
        else if (key == QLatin1String("sub_sizemenu")) v << num(captionSizeRow(w.sub_caption_size));
        else if (key == QLatin1String("sub_caption_gap")) v << num(std::clamp(w.sub_caption_gap / 2, 0, 10));
        else if (key == QLatin1String("cap_sub_bold")) v << booleanText(cap.cap_sub_bold);
        else if (key == QLatin1String("cap_sub_italic")) v << booleanText(cap.cap_sub_italic);
        else if (key == QLatin1String("cap_sub_underline")) v << booleanText(cap.cap_sub_underline);
        else if (key == QLatin1String("pl_photo_size")) {
            for (int i = 0; i < 5; ++i)
                v << booleanText(i < w.pl_photo_size.size() && w.pl_photo_size[i] && w.pl_photo_size[i]->Value());
        } else if (key == QLatin1String("pl_background_clr")) v << colourLines(w.pl_background_clr);
        else if (key == QLatin1String("pl_caption_clr")) v << colourLines(w.pl_image_caption_clr);
        else v << QString();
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
    if (key == QLatin1String("cs_punch_location")) w.contact_punch_location = text;
    else if (key == QLatin1String("cs_imagename_location")) w.imagename_location = word;
    else if (key == QLatin1String("cs_imagename_size")) w.contact_caption_size = CLong(word);
    else if (key == QLatin1String("cs_pathname_size")) w.pathname_size = CLong(word);
    else if (key == QLatin1String("cs_border_size_menu")) w.cs_border_size = CLong(word);
    else if (key == QLatin1String("cs_caption_position")) w.cs_image_caption_position = word == QLatin1String("Left") ? 0 : 1;
    else if (key == QLatin1String("cs_caption_size")) w.cs_image_caption_size = CLong(word);
    else if (key == QLatin1String("pl_imagename_size")) w.layout_caption_size = CLong(word);
    else if (key == QLatin1String("pl_dropshadow_size")) w.layout_shadow_size = CLong(word);
    else if (key == QLatin1String("pl_dropshadow_clr")) w.layout_shadow_brightness = row == 0 ? 0.5 : row == 1 ? 0.25 : 0.0;
    else if (key == QLatin1String("pl_caption_position")) w.pl_image_caption_position = word == QLatin1String("Left") ? 0 : 1;
    else if (key == QLatin1String("pl_caption_size")) w.pl_image_caption_size = CLong(word);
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

// The caption fonts: the caption window's font menu stores its choice in the
// preference of the same name and writes the preference file.
QString restoreCaptionFont(const QString& pref, const QString& name) {
    QString font = installedFontAt(installedFontRow(name));
    if (font.isEmpty()) font = name;
    if (AppExists() && App().mPrefs) {
        App().mPrefs->PutString(pref, font);
        App().mPrefs->Write();
    }
    return font;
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
    ProjectCaptionSettings& cap = w.caption_settings;
    auto colour = [&] { return colourValue(values.value(0), values.value(1), values.value(2)); };
    auto extent = [&] { return integerValue(v, -kMaxShadowExtent, kMaxShadowExtent); };

    if (key == QLatin1String("page_setup")) return restorePageSetup(w, v);
    if (key == QLatin1String("pl_photo_size")) {
        for (int i = 0; i < 5 && i < w.pl_photo_size.size(); ++i)
            if (w.pl_photo_size[i]) w.pl_photo_size[i]->setValue(booleanValue(values.value(i)));
        return;
    }
    if (key == QLatin1String("cs_imagename_font")) { w.contact_caption_font = restoreFontButton(w, key, v); return; }
    if (key == QLatin1String("cs_caption_font")) { w.cs_image_caption_font = restoreFontButton(w, key, v); return; }
    if (key == QLatin1String("pl_imagename_font")) { w.layout_caption_font = restoreFontButton(w, key, v); return; }
    if (key == QLatin1String("pl_caption_font")) { w.pl_image_caption_font = restoreFontButton(w, key, v); return; }
    if (!menuRows(key).isEmpty()) return restoreMenuButton(w, key, integerValue(v));

    // Controls of the main window: setting them runs their handlers.
    if (PopupMenu* p = control<PopupMenu>(w, key)) {
        const int row = integerValue(v);
        if (row >= 0 && row < p->ListCount()) p->setListIndex(row);
        return;
    }
    if (CheckBox* c = control<CheckBox>(w, key)) return c->setValue(booleanValue(v));
    if (RadioButton* b = control<RadioButton>(w, key)) return b->setValue(booleanValue(v));

    if (key == QLatin1String("cs_shadow_bottom")) w.cs_shadow_bottom = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_menu_bottom")) w.cs_shadow_menu_bottom = integerValue(v);
    else if (key == QLatin1String("cs_shadow_four")) w.cs_shadow_four = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_menu_four")) w.cs_shadow_menu_four = integerValue(v);
    else if (key == QLatin1String("cs_shadow_custom")) w.cs_shadow_custom = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_border")) w.cs_shadow_border = booleanValue(v);
    else if (key == QLatin1String("cs_shadow_ls")) w.cs_shadow_ls = extent();
    else if (key == QLatin1String("cs_shadow_ts")) w.cs_shadow_ts = extent();
    else if (key == QLatin1String("cs_shadow_rs")) w.cs_shadow_rs = extent();
    else if (key == QLatin1String("cs_shadow_bs")) w.cs_shadow_bs = extent();
    else if (key == QLatin1String("cs_shadow_sr")) w.cs_shadow_sr = integerValue(v, 0, kMaxShadowExtent);
    else if (key == QLatin1String("cs_shadow_lsb")) w.cs_shadow_lsb = std::clamp(realValue(v), 0.0, 1.0);
    else if (key == QLatin1String("cs_dropshadow_size")) {
        const int s = std::clamp(whole(realValue(v) + 2), 0, kMaxShadowExtent);
        w.cs_shadow_ls = w.cs_shadow_ts = -s / 2;
        w.cs_shadow_rs = w.cs_shadow_bs = w.cs_shadow_sr = s;
        w.cs_shadow_bottom = true;
    } else if (key == QLatin1String("cs_dropshadow_clr")) {
        const int n = integerValue(v);
        if (n == 0) w.cs_shadow_lsb = 0.5;
        else if (n == 1) w.cs_shadow_lsb = 0.25;
        else if (n == 2) w.cs_shadow_lsb = 0.0;
    } else if (key == QLatin1String("cs_keyline_color")) w.cs_keyline_color = colour();
    else if (key == QLatin1String("cs_border_color")) w.cs_border_color = colour();
    else if (key == QLatin1String("cs_background_clr")) w.cs_background_clr = colour();
    else if (key == QLatin1String("cs_caption_clr")) w.cs_image_caption_clr = colour();
    else if (key == QLatin1String("pg_caption_clr")) w.pg_caption_clr = colour();
    else if (key == QLatin1String("pl_background_clr")) w.pl_background_clr = colour();
    else if (key == QLatin1String("pl_caption_clr")) w.pl_image_caption_clr = colour();
    else if (key == QLatin1String("cs_margin_top")) w.margin_top = std::max(0, integerValue(v));
    else if (key == QLatin1String("cs_margin_bottom")) w.margin_bottom = std::max(0, integerValue(v));
    else if (key == QLatin1String("cs_margin_left")) w.margin_left = std::max(0, integerValue(v));
    else if (key == QLatin1String("cs_margin_right")) w.margin_right = std::max(0, integerValue(v));
    else if (key == QLatin1String("captiontext")) cap.captiontext = v;
    else if (key == QLatin1String("sub_captiontext")) cap.sub_captiontext = v;
    else if (key == QLatin1String("leftbutton")) cap.left_alignment = booleanValue(v);
    else if (key == QLatin1String("centerbutton")) cap.center_alignment = booleanValue(v);
    else if (key == QLatin1String("rightbutton")) cap.right_alignment = booleanValue(v);
    else if (key == QLatin1String("pg_sub_caption")) cap.pg_sub_caption = booleanValue(v);
    else if (key == QLatin1String("cap_main_bold")) cap.cap_main_bold = booleanValue(v);
    else if (key == QLatin1String("cap_main_italic")) cap.cap_main_italic = booleanValue(v);
    else if (key == QLatin1String("cap_main_underline")) cap.cap_main_underline = booleanValue(v);
    else if (key == QLatin1String("cap_sub_bold")) cap.cap_sub_bold = booleanValue(v);
    else if (key == QLatin1String("cap_sub_italic")) cap.cap_sub_italic = booleanValue(v);
    else if (key == QLatin1String("cap_sub_underline")) cap.cap_sub_underline = booleanValue(v);
    else if (key == QLatin1String("pg_caption_font")) w.pg_caption_font = restoreCaptionFont(key, v);
    else if (key == QLatin1String("sub_caption_font")) w.sub_caption_font = restoreCaptionFont(key, v);
    else if (key == QLatin1String("pg_sizemenu") || key == QLatin1String("sub_sizemenu")) {
        const int row = integerValue(v);
        if (row < 0 || row >= 9) return;
        (key == QLatin1String("pg_sizemenu") ? w.pg_caption_size : w.sub_caption_size) = kCaptionSizes[row];
    } else if (key == QLatin1String("sub_caption_gap")) {
        const int row = integerValue(v);
        if (row >= 0 && row <= 10) w.sub_caption_gap = row * 2;
    }
}

} // namespace veluma
