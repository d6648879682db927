// The settings keys of a project file in one table: what the writer writes,
// in its order, and what the reader takes as a settings record.

#include "project/settings_keys.h"

#include <QHash>

namespace veluma {

namespace {

// The usual entry: one value line, both read and written.
constexpr SettingsKey line(const char* key) {
    return {key, 1, true};
}
// A colour takes three value lines under its one key.
constexpr SettingsKey colour(const char* key) {
    return {key, 3, true};
}
// Such a key is found by keyOf(), so it is accepted on reading, but settingsKeys() leaves it out.
constexpr SettingsKey readOnly(const char* key) {
    return {key, 1, false};
}

// The order of the written entries is the order of settingsKeys(), so moving a row changes the
// file. Of the 89 entries, 3 are read only, which leaves 86 to write. "page_setup" is among the
// read-only ones because writeProject() writes it itself, ahead of the settings records.
constexpr SettingsKey kKeys[] = {
    // Read only: the page setup, and the single shadow of older files.
    readOnly("page_setup"),
    readOnly("cs_dropshadow_size"),
    readOnly("cs_dropshadow_clr"),

    // The contact sheet.
    line("cs_rows"),
    line("cs_cols"),
    line("cs_gap"),
    line("cs_square_bounds"),
    line("cs_punch_off"),
    line("cs_punch_location"),
    line("cs_image_name"),
    line("cs_imagename_location"),
    line("cs_imagename_size"),
    line("cs_imagename_font"),
    line("cs_path_name"),
    line("cs_pathname_size"),
    line("cs_page_number"),
    line("cs_page_caption"),
    line("cs_drop_shadow"),
    line("cs_shadow_bottom"),
    line("cs_shadow_menu_bottom"),
    line("cs_shadow_four"),
    line("cs_shadow_menu_four"),
    line("cs_shadow_custom"),
    line("cs_shadow_border"),
    line("cs_shadow_ls"),
    line("cs_shadow_ts"),
    line("cs_shadow_rs"),
    line("cs_shadow_bs"),
    line("cs_shadow_sr"),
    line("cs_shadow_lsb"),
    line("cs_keyline"),
    colour("cs_keyline_color"),
    line("cs_border"),
    line("cs_border_size_menu"),
    colour("cs_border_color"),
    line("cs_page_color"),
    colour("cs_background_clr"),
    line("cs_auto_level"),
    colour("cs_caption_clr"),
    line("cs_caption_position"),
    line("cs_caption_size"),
    line("cs_caption_font"),
    line("cs_rotation_default"),
    line("cs_rotation_custom"),
    line("cs_rotation_tall"),
    line("cs_rotation_wide"),
    line("cs_margin_top"),
    line("cs_margin_bottom"),
    line("cs_margin_left"),
    line("cs_margin_right"),

    // The page caption.
    line("captiontext"),
    line("leftbutton"),
    line("centerbutton"),
    line("rightbutton"),
    line("pg_caption_font"),
    line("pg_sizemenu"),
    colour("pg_caption_clr"),
    line("cap_main_bold"),
    line("cap_main_italic"),
    line("cap_main_underline"),
    line("pg_sub_caption"),
    line("sub_captiontext"),
    line("sub_caption_font"),
    line("sub_sizemenu"),
    line("sub_caption_gap"),
    line("cap_sub_bold"),
    line("cap_sub_italic"),
    line("cap_sub_underline"),

    // The page layout.
    line("pl_scale_menu"),
    {"pl_photo_size", 5, true},
    line("pl_gap"),
    line("pl_punch_off"),
    line("pl_image_name"),
    line("pl_imagename_size"),
    line("pl_imagename_font"),
    line("pl_page_caption"),
    line("pl_drop_shadow"),
    line("pl_dropshadow_size"),
    line("pl_dropshadow_clr"),
    line("pl_keyline"),
    line("pl_page_color"),
    colour("pl_background_clr"),
    line("pl_center_layout"),
    line("pl_auto_level"),
    line("pl_manual"),
    colour("pl_caption_clr"),
    line("pl_caption_position"),
    line("pl_caption_size"),
    line("pl_caption_font"),
};

// The index is built on the first call and then kept. Its pointers stay valid because kKeys lives
// as long as the program. Should a key stand in the table twice, the later row would replace the
// earlier one here, while settingsKeys() would list both.
const SettingsKey* keyOf(const QString& key) {
    static const QHash<QString, const SettingsKey*> byKey = [] {
        QHash<QString, const SettingsKey*> h;
        for (const SettingsKey& k : kKeys)
            h.insert(QString::fromLatin1(k.key), &k);
        return h;
    }();
    // A key that is not in the table gives a null pointer, which both callers below test for. The
    // match is exact, including case.
    return byKey.value(key);
}

} // namespace

// The span looks straight into the static table, so it can be kept, and it includes the read-only
// keys.
std::span<const SettingsKey> settingsKeyTable() {
    return kKeys;
}

// Filtered from the table once, on the first call; later calls return the same list.
const QStringList& settingsKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const SettingsKey& s : kKeys)
            if (s.written) k << QString::fromLatin1(s.key);
        return k;
    }();
    return keys;
}

// "pl_photo_size" gives 5, "cs_border_color" 3 and "cs_rows" 1. An unknown key also gives 1, so
// the result does not show whether a key is known; isSettingsKey() does.
int settingsValueLines(const QString& key) {
    const SettingsKey* k = keyOf(key);
    return k ? k->lines : 1;
}

// True for the read-only keys as well, so it does not mean that the key is written.
bool isSettingsKey(const QString& key) {
    return keyOf(key) != nullptr;
}

} // namespace veluma
