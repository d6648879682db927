// The settings records of a project file: one table, key by key, says where
// each settings key's value lives in the main window; the writer gathers the
// records through it in the order of the settings keys, and the reader
// restores each key through the same row.

#include "project/project_window.h"

#include <algorithm>
#include <functional>
#include <limits>

#include <QHash>

#include "mainwindow/window1.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "text/caption_window.h"

namespace veluma {

int installedFontRow(const QString& name) {
    return std::max(0, fontMenuRow(fontMenuRows(), name));
}

namespace {

// Where one key's value lives: its value lines, gathered for the writer and
// restored by the reader. A key without write is one of older files, read only.
struct Binding {
    int lines = 1;
    std::function<QStringList(Window1&)> write;
    std::function<void(Window1&, const QStringList&)> read;
};

struct SettingRow {
    const char* key;
    Binding binding;
};

QString num(long long v) {
    return Str(v);
}

QString firstWord(const QString& row) {
    return row.section(QLatin1Char(' '), 0, 0);
}

QColor colourOf(const QStringList& values) {
    return colourValue(values.value(0), values.value(1), values.value(2));
}

// --- Controls of the main window --------------------------------------------
// Setting them runs their handlers, which store the value as the user's
// preference. A control that already holds the value is left alone, so
// opening a project saved with the settings in force leaves the preference
// file as it was.

// A pop-up menu takes a row it has and does not hold yet; a check box a value
// it does not hold yet. Either runs the control's handler.
void setRow(PopupMenu* menu, int row) {
    if (menu && row >= 0 && row < menu->ListCount() && row != menu->ListIndex())
        menu->setListIndex(row);
}

void setBox(CheckBox* box, bool value) {
    if (box && box->Value() != value) box->setValue(value);
}

Binding popup(PopupMenu* Window1::*menu) {
    return {
        1, [menu](Window1& w) { return QStringList{num(w.*menu ? (w.*menu)->ListIndex() : 0)}; },
        [menu](Window1& w, const QStringList& v) { setRow(w.*menu, integerValue(v.value(0))); }};
}

Binding box(CheckBox* Window1::*box) {
    return {1, [box](Window1& w) { return QStringList{booleanText(w.*box && (w.*box)->Value())}; },
            [box](Window1& w, const QStringList& v) { setBox(w.*box, booleanValue(v.value(0))); }};
}

Binding radio(RadioButton* Window1::*button) {
    return {1,
            [button](Window1& w) {
                return QStringList{booleanText(w.*button && (w.*button)->Value())};
            },
            [button](Window1& w, const QStringList& v) {
                RadioButton* b = w.*button;
                if (b && b->Value() != booleanValue(v.value(0)))
                    b->setValue(booleanValue(v.value(0)));
            }};
}

// The five photo-size buttons before the custom size.
Binding photoSize() {
    return {5,
            [](Window1& w) {
                QStringList v;
                for (int i = 0; i < 5; ++i)
                    v << booleanText(i < w.pl_photo_size.size() && w.pl_photo_size[i] &&
                                     w.pl_photo_size[i]->Value());
                return v;
            },
            [](Window1& w, const QStringList& values) {
                for (int i = 0; i < 5 && i < w.pl_photo_size.size(); ++i)
                    if (w.pl_photo_size[i] &&
                        w.pl_photo_size[i]->Value() != booleanValue(values.value(i)))
                        w.pl_photo_size[i]->setValue(booleanValue(values.value(i)));
            }};
}

// --- Menu buttons -------------------------------------------------------------
// A row chosen from code runs no handler, so the reader sets the caption and
// the property that mirrors the button, from the button's own row. A row
// outside the menu changes nothing.

enum class Caption { Word, Letter };
using Mirror = std::function<void(Window1&, const QString& row, int index)>;

Binding menuButton(BevelButton* Window1::*button, Caption caption, Mirror mirror) {
    return {
        1,
        [button](Window1& w) { return QStringList{num(w.*button ? (w.*button)->MenuValue() : 0)}; },
        [=](Window1& w, const QStringList& v) {
            BevelButton* b = w.*button;
            const int row = integerValue(v.value(0));
            if (!b || row < 0 || row >= b->MenuCount()) return;
            b->setMenuValue(row);
            const QString text = b->List(row);
            b->setCaption(QLatin1Char(' ') +
                          (caption == Caption::Letter ? text.left(1) : firstWord(text)));
            mirror(w, text, row);
        }};
}

// The row itself ("Book"), its first word ("Left"), or the size it starts with ("9 pt").
Mirror rowText(QString Window1::*property) {
    return [property](Window1& w, const QString& row, int) { w.*property = row; };
}
Mirror rowWord(QString Window1::*property) {
    return [property](Window1& w, const QString& row, int) { w.*property = firstWord(row); };
}
Mirror rowSize(int Window1::*property) {
    return [property](Window1& w, const QString& row, int) { w.*property = CLong(firstWord(row)); };
}
// "Left Justified" is 0, any other row 1.
Mirror rowPosition(int Window1::*property) {
    return [property](Window1& w, const QString& row, int) {
        w.*property = firstWord(row) == QLatin1String("Left") ? 0 : 1;
    };
}
// Light, Medium or Dark: the brightness the strength menu gives.
Mirror rowShade(double Window1::*property) {
    return [property](Window1& w, const QString&, int index) {
        w.*property = index == 0 ? 0.5 : index == 1 ? 0.25 : 0.0;
    };
}

// A font menu button: the installed-font row is chosen (no handler runs) and
// the mirror property takes the font the row offers; the caption stays. The
// writer writes the chosen row's font, or the property while none is chosen.
Binding fontButton(BevelButton* Window1::*button, QString Window1::*mirror) {
    return {1,
            [=](Window1& w) {
                BevelButton* b = w.*button;
                const QString row = b ? b->List(b->MenuValue()) : QString();
                return QStringList{row.isEmpty() ? w.*mirror : row};
            },
            [=](Window1& w, const QStringList& v) {
                const QString name = v.value(0);
                const int row = installedFontRow(name);
                const QStringList fonts = fontMenuRows();
                QString font = row < fonts.size() ? fonts[row] : QString();
                if (BevelButton* b = w.*button) {
                    b->setMenuValue(row);
                    if (!b->List(row).isEmpty()) font = b->List(row);
                }
                w.*mirror = font.isEmpty() ? name : font;
            }};
}

// --- Properties of the main window --------------------------------------------

Binding integer(int Window1::*property, int lo = std::numeric_limits<int>::min(),
                int hi = std::numeric_limits<int>::max()) {
    return {
        1, [property](Window1& w) { return QStringList{num(w.*property)}; },
        [=](Window1& w, const QStringList& v) { w.*property = integerValue(v.value(0), lo, hi); }};
}

Binding flag(bool Window1::*property) {
    return {
        1, [property](Window1& w) { return QStringList{booleanText(w.*property)}; },
        [property](Window1& w, const QStringList& v) { w.*property = booleanValue(v.value(0)); }};
}

Binding real(double Window1::*property, double lo, double hi) {
    return {1, [property](Window1& w) { return QStringList{realText(w.*property)}; },
            [=](Window1& w, const QStringList& v) {
                w.*property = std::clamp(realValue(v.value(0)), lo, hi);
            }};
}

Binding colour(QColor Window1::*property) {
    return {3,
            [property](Window1& w) {
                const QColor& c = w.*property;
                return QStringList{num(c.red()), num(c.green()), num(c.blue())};
            },
            [property](Window1& w, const QStringList& v) { w.*property = colourOf(v); }};
}

// --- The page caption window ----------------------------------------------------
// Both directions make the window first (hidden): on reading, so that its
// stored settings cannot later overwrite what the file restores; on writing,
// so that its stored sizes and fonts fill the main window's caption
// properties before they are read. After each key read the alignment buttons
// show the restored alignment when the window is shown next.

Binding caption(std::function<QStringList(Window1&, captionwindow&)> write,
                std::function<void(Window1&, captionwindow&, const QStringList&)> read,
                int lines = 1) {
    return {lines, [write](Window1& w) { return write(w, captionwindow::instance()); },
            [read](Window1& w, const QStringList& v) {
                captionwindow& c = captionwindow::instance();
                read(w, c, v);
                c.showAlignmentButtons();
            }};
}

Binding captionText(EditField* captionwindow::*field) {
    return caption([field](Window1&, captionwindow& c) { return QStringList{(c.*field)->Text()}; },
                   [field](Window1&, captionwindow& c, const QStringList& v) {
                       (c.*field)->setTextValue(v.value(0));
                   });
}

Binding captionBox(CheckBox* captionwindow::*box) {
    return caption(
        [box](Window1&, captionwindow& c) { return QStringList{booleanText((c.*box)->Value())}; },
        [box](Window1&, captionwindow& c, const QStringList& v) {
            setBox(c.*box, booleanValue(v.value(0)));
        });
}

Binding captionMenu(PopupMenu* captionwindow::*menu) {
    return caption(
        [menu](Window1&, captionwindow& c) { return QStringList{num((c.*menu)->ListIndex())}; },
        [menu](Window1&, captionwindow& c, const QStringList& v) {
            setRow(c.*menu, integerValue(v.value(0)));
        });
}

Binding captionFlag(bool captionwindow::*property) {
    return caption(
        [property](Window1&, captionwindow& c) { return QStringList{booleanText(c.*property)}; },
        [property](Window1&, captionwindow& c, const QStringList& v) {
            c.*property = booleanValue(v.value(0));
        });
}

// A caption font menu takes the installed font of the name (its change
// handler stores it as the caption font and in the preferences). An empty
// name names no font and leaves the menu as it is.
Binding captionFont(QString Window1::*property, PopupMenu* captionwindow::*menu) {
    return caption([property](Window1& w, captionwindow&) { return QStringList{w.*property}; },
                   [menu](Window1&, captionwindow& c, const QStringList& v) {
                       if (!v.value(0).isEmpty()) setRow(c.*menu, installedFontRow(v.value(0)));
                   });
}

Binding captionColour(QColor Window1::*property) {
    const Binding plain = colour(property);
    return caption([plain](Window1& w, captionwindow&) { return plain.write(w); },
                   [plain](Window1& w, captionwindow&, const QStringList& v) { plain.read(w, v); },
                   3);
}

// --- Keys the writer does not write -----------------------------------------------

Binding pageSetup() {
    return {1, {}, [](Window1& w, const QStringList& v) {
                const QString setup = decodeSetupCodes(v.value(0));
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
            }};
}

// Shadow extents and softness are held where a shadow picture stays a sane size.
constexpr int kMaxShadowExtent = 100;

// An older file's single shadow size and its density.
Binding legacyShadowSize() {
    return {1, {}, [](Window1& w, const QStringList& v) {
                const int s = std::clamp(whole(realValue(v.value(0)) + 2), 0, kMaxShadowExtent);
                w.cs_shadow_ls = w.cs_shadow_ts = -s / 2;
                w.cs_shadow_rs = w.cs_shadow_bs = w.cs_shadow_sr = s;
                w.cs_shadow_bottom = true;
            }};
}

Binding legacyShadowDensity() {
    return {1, {}, [](Window1& w, const QStringList& v) {
                const int n = integerValue(v.value(0));
                if (n == 0)
                    w.cs_shadow_lsb = 0.5;
                else if (n == 1)
                    w.cs_shadow_lsb = 0.25;
                else if (n == 2)
                    w.cs_shadow_lsb = 0.0;
            }};
}

// The binding of every settings key.
const std::vector<SettingRow>& settingRows() {
    using W = Window1;
    using C = captionwindow;
    const int maxExtent = kMaxShadowExtent;
    static const std::vector<SettingRow> rows = {
        {"page_setup", pageSetup()},
        {"cs_dropshadow_size", legacyShadowSize()},
        {"cs_dropshadow_clr", legacyShadowDensity()},

        {"cs_rows", popup(&W::cs_rows)},
        {"cs_cols", popup(&W::cs_cols)},
        {"cs_gap", popup(&W::cs_gap)},
        {"cs_square_bounds", box(&W::cs_square_bounds)},
        {"cs_punch_off", box(&W::cs_punch_off)},
        {"cs_punch_location",
         menuButton(&W::cs_punch_location, Caption::Word, rowText(&W::contact_punch_location))},
        {"cs_image_name", box(&W::cs_image_name)},
        {"cs_imagename_location",
         menuButton(&W::cs_imagename_location, Caption::Word, rowWord(&W::imagename_location))},
        {"cs_imagename_size",
         menuButton(&W::cs_imagename_size, Caption::Word, rowSize(&W::contact_caption_size))},
        {"cs_imagename_font", fontButton(&W::cs_imagename_font, &W::contact_caption_font)},
        {"cs_path_name", box(&W::cs_path_name)},
        {"cs_pathname_size",
         menuButton(&W::cs_pathname_size, Caption::Word, rowSize(&W::pathname_size))},
        {"cs_page_number", box(&W::cs_page_number)},
        {"cs_page_caption", box(&W::cs_page_caption)},
        {"cs_drop_shadow", box(&W::cs_drop_shadow)},
        {"cs_shadow_bottom", flag(&W::cs_shadow_bottom)},
        {"cs_shadow_menu_bottom", integer(&W::cs_shadow_menu_bottom)},
        {"cs_shadow_four", flag(&W::cs_shadow_four)},
        {"cs_shadow_menu_four", integer(&W::cs_shadow_menu_four)},
        {"cs_shadow_custom", flag(&W::cs_shadow_custom)},
        {"cs_shadow_border", flag(&W::cs_shadow_border)},
        {"cs_shadow_ls", integer(&W::cs_shadow_ls, -maxExtent, maxExtent)},
        {"cs_shadow_ts", integer(&W::cs_shadow_ts, -maxExtent, maxExtent)},
        {"cs_shadow_rs", integer(&W::cs_shadow_rs, -maxExtent, maxExtent)},
        {"cs_shadow_bs", integer(&W::cs_shadow_bs, -maxExtent, maxExtent)},
        {"cs_shadow_sr", integer(&W::cs_shadow_sr, 0, maxExtent)},
        {"cs_shadow_lsb", real(&W::cs_shadow_lsb, 0.0, 1.0)},
        {"cs_keyline", box(&W::cs_keyline)},
        {"cs_keyline_color", colour(&W::cs_keyline_color)},
        {"cs_border", box(&W::cs_border)},
        {"cs_border_size_menu",
         menuButton(&W::cs_border_size_menu, Caption::Word, rowSize(&W::cs_border_size))},
        {"cs_border_color", colour(&W::cs_border_color)},
        {"cs_page_color", box(&W::cs_page_color)},
        {"cs_background_clr", colour(&W::cs_background_clr)},
        {"cs_auto_level", box(&W::cs_auto_level)},
        {"cs_caption_clr", colour(&W::cs_image_caption_clr)},
        {"cs_caption_position", menuButton(&W::cs_caption_position, Caption::Word,
                                           rowPosition(&W::cs_image_caption_position))},
        {"cs_caption_size",
         menuButton(&W::cs_caption_size, Caption::Word, rowSize(&W::cs_image_caption_size))},
        {"cs_caption_font", fontButton(&W::cs_caption_font, &W::cs_image_caption_font)},
        {"cs_rotation_default", radio(&W::cs_rotation_default)},
        {"cs_rotation_custom", radio(&W::cs_rotation_custom)},
        {"cs_rotation_tall", radio(&W::cs_rotation_tall)},
        {"cs_rotation_wide", radio(&W::cs_rotation_wide)},
        {"cs_margin_top", integer(&W::margin_top, 0)},
        {"cs_margin_bottom", integer(&W::margin_bottom, 0)},
        {"cs_margin_left", integer(&W::margin_left, 0)},
        {"cs_margin_right", integer(&W::margin_right, 0)},

        {"captiontext", captionText(&C::captiontext)},
        {"leftbutton", captionFlag(&C::left_alignment)},
        {"centerbutton", captionFlag(&C::center_alignment)},
        {"rightbutton", captionFlag(&C::right_alignment)},
        {"pg_caption_font", captionFont(&W::pg_caption_font, &C::pg_font_menu)},
        {"pg_sizemenu", captionMenu(&C::pg_sizemenu)},
        {"pg_caption_clr", captionColour(&W::pg_caption_clr)},
        {"cap_main_bold", captionBox(&C::cap_main_bold)},
        {"cap_main_italic", captionBox(&C::cap_main_italic)},
        {"cap_main_underline", captionBox(&C::cap_main_underline)},
        {"pg_sub_caption", captionBox(&C::pg_sub_caption)},
        {"sub_captiontext", captionText(&C::sub_captiontext)},
        {"sub_caption_font", captionFont(&W::sub_caption_font, &C::sub_font_menu)},
        {"sub_sizemenu", captionMenu(&C::sub_sizemenu)},
        {"sub_caption_gap", captionMenu(&C::sub_gap)},
        {"cap_sub_bold", captionBox(&C::cap_sub_bold)},
        {"cap_sub_italic", captionBox(&C::cap_sub_italic)},
        {"cap_sub_underline", captionBox(&C::cap_sub_underline)},

        {"pl_scale_menu", popup(&W::pl_scale_menu)},
        {"pl_photo_size", photoSize()},
        {"pl_gap", popup(&W::pl_gap)},
        {"pl_punch_off", box(&W::pl_punch_off)},
        {"pl_image_name", box(&W::pl_image_name)},
        {"pl_imagename_size",
         menuButton(&W::pl_imagename_size, Caption::Word, rowSize(&W::layout_caption_size))},
        {"pl_imagename_font", fontButton(&W::pl_imagename_font, &W::layout_caption_font)},
        {"pl_page_caption", box(&W::pl_page_caption)},
        {"pl_drop_shadow", box(&W::pl_drop_shadow)},
        {"pl_dropshadow_size",
         menuButton(&W::pl_dropshadow_size, Caption::Word, rowSize(&W::layout_shadow_size))},
        {"pl_dropshadow_clr", menuButton(&W::pl_dropshadow_clr, Caption::Letter,
                                         rowShade(&W::layout_shadow_brightness))},
        {"pl_keyline", box(&W::pl_keyline)},
        {"pl_page_color", box(&W::pl_page_color)},
        {"pl_background_clr", colour(&W::pl_background_clr)},
        {"pl_center_layout", box(&W::pl_center_layout)},
        {"pl_auto_level", box(&W::pl_auto_level)},
        {"pl_manual", box(&W::pl_manual)},
        {"pl_caption_clr", colour(&W::pl_image_caption_clr)},
        {"pl_caption_position", menuButton(&W::pl_caption_position, Caption::Word,
                                           rowPosition(&W::pl_image_caption_position))},
        {"pl_caption_size",
         menuButton(&W::pl_caption_size, Caption::Word, rowSize(&W::pl_image_caption_size))},
        {"pl_caption_font", fontButton(&W::pl_caption_font, &W::pl_image_caption_font)},
    };
    return rows;
}

// The bindings by key, checked against the settings keys when first used:
// a key of either without the other, a key bound twice, or a binding whose
// lines or writing differ from its key's stops the program, so no build can
// write or read a project through tables that disagree.
const QHash<QString, const Binding*>& bindings() {
    static const QHash<QString, const Binding*> byKey = [] {
        const QStringList faults = settingsBindingFaults();
        if (!faults.isEmpty())
            qFatal("The settings bindings disagree with the settings keys: %s",
                   qPrintable(faults.join(QLatin1String("; "))));
        QHash<QString, const Binding*> h;
        for (const SettingRow& r : settingRows())
            h.insert(QString::fromLatin1(r.key), &r.binding);
        return h;
    }();
    return byKey;
}

} // namespace

QStringList settingsBindingFaults() {
    QStringList faults;
    QHash<QString, const Binding*> bound;
    for (const SettingRow& r : settingRows()) {
        const QString key = QString::fromLatin1(r.key);
        if (bound.contains(key)) faults << key + QLatin1String(" is bound twice");
        bound.insert(key, &r.binding);
        if (!isSettingsKey(key)) faults << key + QLatin1String(" is bound but is no settings key");
    }
    for (const SettingsKey& k : settingsKeyTable()) {
        const QString key = QString::fromLatin1(k.key);
        const Binding* b = bound.value(key);
        if (!b) {
            faults << key + QLatin1String(" has no binding");
            continue;
        }
        if (b->lines != k.lines)
            faults << QStringLiteral("%1 is bound with %2 lines, not %3")
                          .arg(key)
                          .arg(b->lines)
                          .arg(k.lines);
        if (bool(b->write) != k.written)
            faults << key + (k.written ? QLatin1String(" is written but its binding writes nothing")
                                       : QLatin1String(" is only read but its binding writes"));
    }
    return faults;
}

SettingsRecords gatherSettings(Window1& w) {
    const QHash<QString, const Binding*>& byKey = bindings();
    SettingsRecords r;
    for (const QString& key : settingsKeys())
        r.append({key, byKey.value(key)->write(w)});
    return r;
}

void restoreSetting(Window1& w, const QString& key, const QStringList& values) {
    if (const Binding* b = bindings().value(key)) b->read(w, values);
}

} // namespace veluma
