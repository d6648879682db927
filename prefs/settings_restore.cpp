// The start-up restore: copies the saved settings that the main window mirrors
// into its properties and controls, and gives the rest their start values.

#include <climits>

#include <QDir>
#include <QFileInfo>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/numbers.h"
#include "prefs/photo_size_captions.h"
#include "prefs/pref_container.h"
#include "prefs/preferences_dialog.h"

using namespace veluma;

namespace {

// Only a hand-edited file holds a value outside its range; the default is used
// instead, so one bad value never stops the program from starting.
int inRange(int value, int low, int high, int fallback) {
    return value < low || value > high ? fallback : value;
}

// The absolute path as a file location; anything else ("n/a") names no file.
QString folderItemOf(const QString& path) {
    return QFileInfo(path).isAbsolute() ? QDir::cleanPath(path) : QString();
}

} // namespace

void Window1::restoreSettings() {
    PrefContainer& p = *App().mPrefs;
    auto name = [](const char* n) { return QString::fromLatin1(n); };

    photo_type = p.GetBoolean(name("Photo_size"));
    large_scroll_size = p.GetBoolean(name("Thumb_Big"));
    page_number_style = p.GetBoolean(name("Page_Num"));
    thumb_res = 450;
    hires_disk_place = p.GetBoolean(name("Disk_Place"));
    setup_pagesize();
    applyPhotoSizeCaptions(*this);
    if (pl_photo_size.size() > 1) pl_photo_size[1]->setValue(true);

    bkgnd_image_file = folderItemOf(p.GetString(name("Backgnd_image")));
    bkgnd_image_density = inRange(p.GetInteger(name("Backgnd_density")), 0, 100, 50);

    // The popup's change handler sets print_dpi from the item chosen.
    Preferences* prefs = Preferences::instance();
    prefs->DPI_popupmenu->setListIndex(
        inRange(p.GetInteger(name("Dpi_value")), 0, prefs->DPI_popupmenu->ListCount() - 1, 4));

    pl_background_clr = QColor(255, 255, 255);
    bkgnd_image_needs_refresh = true;
    text_caption_clr = QColor(0, 0, 0);
    caption_edit = false;

    cs_border_color = p.GetColor(name("cs_border_color"));
    // "cs_border_size" holds the menu index; the width is the number of the item's text.
    cs_border_size_menu->setMenuValue(
        inRange(p.GetInteger(name("cs_border_size")), 0, cs_border_size_menu->MenuCount() - 1, 1));
    const QString width = cs_border_size_menu->List(cs_border_size_menu->MenuValue())
                              .section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    cs_border_size_menu->setCaption(QLatin1Char(' ') + width);
    cs_border_size = CLong(width);
    cs_keyline_color = p.GetColor(name("cs_keyline_color"));

    cs_shadow_ls = inRange(p.GetInteger(name("cs_shadow_ls")), -10, 10, -2);
    cs_shadow_ts = inRange(p.GetInteger(name("cs_shadow_ts")), -10, 10, -2);
    cs_shadow_rs = inRange(p.GetInteger(name("cs_shadow_rs")), -10, 10, 4);
    cs_shadow_bs = inRange(p.GetInteger(name("cs_shadow_bs")), -10, 10, 4);
    // The soft edge is at most the largest side.
    cs_shadow_sr = inRange(p.GetInteger(name("cs_shadow_sr")), 0, 10, 4);
    // The brightness is one of the dialog's three: Light, Medium or Dark.
    cs_shadow_lsb = p.GetDouble(name("cs_shadow_lsb"));
    if (cs_shadow_lsb != 0.5 && cs_shadow_lsb != 0.25 && cs_shadow_lsb != 0) cs_shadow_lsb = 0.5;
    cs_shadow_menu_bottom = p.GetInteger(name("cs_shadow_menu_bottom"));
    cs_shadow_menu_four = p.GetInteger(name("cs_shadow_menu_four"));
    cs_shadow_bottom = p.GetBoolean(name("cs_shadow_bottom"));
    cs_shadow_four = p.GetBoolean(name("cs_shadow_four"));
    cs_shadow_custom = p.GetBoolean(name("cs_shadow_custom"));
    cs_shadow_border = p.GetBoolean(name("cs_shadow_border"));

    water_mark_text = p.GetString(name("water_mark"));
    water_mark_font = p.GetString(name("water_mark_font"));
    water_mark_text_trans = inRange(p.GetInteger(name("water_mark_text_trans")), 0, 255, 100);
    water_mark_image_scale = inRange(p.GetInteger(name("water_mark_image_scale")), 1, INT_MAX, 100);
    water_mark_image_name = p.GetString(name("water_mark_image_name"));
    water_mark_white_transparent = p.GetBoolean(name("water_mark_white_transparent"));
    water_mark_warning_bypass = p.GetBoolean(name("water_mark_warning_bypass"));
    water_mark_image_trans = inRange(p.GetInteger(name("water_mark_image_trans")), 0, 255, 255);
    water_mark_image_offset = inRange(p.GetInteger(name("water_mark_image_offset")), 2, 72, 5);
    water_mark_text_offset = inRange(p.GetInteger(name("water_mark_text_offset")), 2, 72, 5);
    water_mark_color = p.GetColor(name("water_mark_color"));
    water_mark_size = inRange(p.GetInteger(name("water_mark_size")), 1, INT_MAX, 14);
    for (int i = 0; i < veluma::kWatermarkLocations; ++i)
        water_mark_location[i] = p.GetBoolean(QStringLiteral("wm_cb%1").arg(i));
    for (int i = 0; i < veluma::kWatermarkLocations; ++i)
        water_mark_image_location[i] = p.GetBoolean(QStringLiteral("wmi_cb%1").arg(i));
    cs_background_clr = p.GetColor(name("cs_background_clr"));

    layout_shadow_size = 6;
    layout_caption_size = 9;
    layout_shadow_brightness = 0.75;
    layout_speed_draw = false;
    layout_page_count = 1;
    contact_mouse_down = false;
    loading = false;
    file_saved = false;
}
