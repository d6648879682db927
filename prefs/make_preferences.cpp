// The program's one preference store with the default of every setting that
// has one, in the order in which they appear in every preference file.

#include <exception>

#include "app/my_app.h"
#include "platform/app_folders.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace {

// Chooses which typed Put of the store writes a default. For FolderItem the table's text is
// ignored and the application folder is stored instead.
enum class Kind { Boolean, Integer, Double, String, Color, FolderItem };

// One row of the table. The value is kept as text and converted by putDefault, so it must have the
// form that its kind reads.
struct DefaultSetting {
    const char* name;
    Kind kind;
    const char* value; // Boolean "1"/"0", numbers in decimal, colours "r,g,b"
};

using K = Kind;

// The order of this table is the order of the entries in a new store.
const DefaultSetting kDefaults[] = {
    {"Application", K::FolderItem, ""},
    {"Backgnd_image", K::String, "n/a"},
    {"Backgnd_density", K::Integer, "50"},
    {"Dpi_value", K::Integer, "4"},
    {"Fast_thumb", K::Boolean, "1"},
    {"Photo_size", K::Boolean, "1"},
    {"Print_Extensions", K::Boolean, "1"},
    {"water_mark", K::String, "Do Not Copy"},
    {"water_mark_index", K::Integer, "3"},
    {"water_mark_size", K::Integer, "14"},
    {"water_mark_trans", K::Integer, "200"},
    {"water_mark_font", K::String, "Geneva"},
    {"water_mark_color", K::Color, "255,255,0"},
    {"Thumb_Big", K::Boolean, "0"},
    {"Page_Num", K::Boolean, "1"},
    {"Colordisplay", K::String, "Generic RGB"},
    {"Colorprinter", K::String, "Generic CMYK"},
    {"Disk_Place", K::Boolean, "1"},
    {"Version_Check", K::Boolean, "1"},
    {"Version_Menu", K::Integer, "2"},
    {"Launch_Count", K::Integer, "0"},
    {"Launch_Limit", K::Integer, "3"},
    {"cs_shadow_ls", K::Integer, "-2"},
    {"Cs_shadow_ts", K::Integer, "-2"},
    {"cs_shadow_rs", K::Integer, "4"},
    {"cs_shadow_bs", K::Integer, "4"},
    {"cs_shadow_sr", K::Integer, "4"},
    {"cs_shadow_lsb", K::Double, "0.5"},
    {"cs_shadow_bottom", K::Boolean, "1"},
    {"cs_shadow_four", K::Boolean, "0"},
    {"cs_shadow_custom", K::Boolean, "0"},
    {"cs_shadow_border", K::Boolean, "0"},
    {"cs_shadow_menu_bottom", K::Integer, "4"},
    {"cs_shadow_menu_four", K::Integer, "4"},
    {"cs_border_color", K::Color, "255,255,255"},
    {"cs_keyline_color", K::Color, "0,0,0"},
    {"cs_border_size", K::Integer, "1"},
    {"cs_background_clr", K::Color, "255,255,255"},
    {"cs_rows", K::Integer, "2"},
    {"cs_cols", K::Integer, "1"},
    {"cs_gap", K::Integer, "4"},
    {"cs_square_bounds", K::Boolean, "1"},
    {"cs_punch_off", K::Boolean, "0"},
    {"cs_punch_location", K::Integer, "1"},
    {"cs_image_name", K::Boolean, "0"},
    {"cs_imagename_location", K::Integer, "0"},
    {"cs_imagename_size", K::Integer, "1"},
    {"cs_imagename_font", K::String, "Geneva"},
    {"cs_path_name", K::Boolean, "0"},
    {"cs_pathname_size", K::Integer, "1"},
    {"cs_page_number", K::Boolean, "0"},
    {"cs_start_number", K::String, "1"},
    {"cs_page_caption", K::Boolean, "0"},
    {"centerbutton", K::Boolean, "1"},
    {"pg_caption_font", K::String, "Geneva"},
    {"pg_caption_size", K::Integer, "6"},
    {"pg_caption_color_red", K::Integer, "0"},
    {"pg_caption_color_green", K::Integer, "0"},
    {"pg_caption_color_blue", K::Integer, "0"},
    {"sub_caption_font", K::String, "Geneva"},
    {"sub_caption_size", K::Integer, "2"},
    {"sub_gap", K::Integer, "2"},
    {"water_mark_text_offset", K::Integer, "5"},
    {"water_mark_image_offset", K::Integer, "5"},
    {"water_mark_image_trans", K::Integer, "255"},
    {"water_mark_text_trans", K::Integer, "100"},
    {"water_mark_image_scale", K::Integer, "100"},
    {"water_mark_image_name", K::String, "n/a"},
    {"water_mark_white_transparent", K::Boolean, "0"},
    {"water_mark_warning_bypass", K::Boolean, "0"},
    {"cs_caption_color", K::Color, "0,0,0"},
    {"cs_caption_position", K::Integer, "1"},
    {"cs_caption_font", K::String, "Geneva"},
    {"cs_caption_size", K::Integer, "4"},
    {"pl_height", K::String, ""},
    {"pl_width", K::String, ""},
    {"pl_keyline_color", K::Color, "0,0,0"},
    {"page_text_font", K::String, "Geneva"},
};

// A row added or removed stops the build until this count is changed with it.
static_assert(sizeof(kDefaults) / sizeof(kDefaults[0]) == 78, "78 settings have a default");

// Turns "255,255,0" into yellow. QStringList::value gives an empty string for a missing part,
// where indexing would run past the end. Unlike GetColor, nothing is clamped here, so the table
// must keep each part within 0 to 255.
QColor colourOf(const QString& rgb) {
    const QStringList c = rgb.split(QLatin1Char(','));
    return QColor(CLong(c.value(0)), CLong(c.value(1)), CLong(c.value(2)));
}

// Converts the row's text by its kind. Every typed Put used here ends in PutString, so the store
// holds text whatever the kind.
void putDefault(PrefContainer& prefs, const DefaultSetting& d, const QString& appFolder) {
    const QString name = QString::fromLatin1(d.name);
    const QString value = QString::fromLatin1(d.value);
    switch (d.kind) {
    case Kind::Boolean:
        // Only the exact text "1" counts as true; any other text gives false.
        prefs.PutBoolean(name, value == QLatin1String("1"));
        break;
    case Kind::Integer:
        prefs.PutInteger(name, CLong(value));
        break;
    case Kind::Double:
        prefs.PutDouble(name, Val(value));
        break;
    case Kind::String:
        prefs.PutString(name, value);
        break;
    case Kind::Color:
        prefs.PutColor(name, colourOf(value));
        break;
    case Kind::FolderItem:
        // PutFolderItem throws on an empty path, so an empty application folder ends in the catch
        // block of MakePreferences.
        prefs.PutFolderItem(name, appFolder);
        break;
    }
}

} // namespace

// Deleting needs the full definition of PrefContainer, which this file includes.
void PrefStoreDeleter::operator()(PrefContainer* prefs) const {
    delete prefs;
}

// Builds a store that holds the defaults only; nothing is read from disk yet. The result is null
// when anything throws, so the caller must test it before use.
PrefStore MyApp::MakePreferences() {
    try {
        const QString appFolder = applicationFolder();
        auto prefs = std::make_unique<PrefContainer>(QStringLiteral("Veluma Preferences"));
        // Write calls this handler for the first failure only and again after a later write has
        // succeeded, so repeated failures do not repeat the message.
        prefs->SetWriteFailureHandler(
            [](const QString& file, const QString& reason) { reportWriteFailure(file, reason); });
        // The store matches names without regard to case, so two rows differing only in case would
        // share one entry.
        for (const DefaultSetting& d : kDefaults)
            putDefault(*prefs, d, appFolder);
        return prefs;
    } catch (...) {
        // The half-filled store is already freed here by unwinding. This function does not end the
        // program itself; the null result tells the caller.
        MsgBox(QStringLiteral("UnHandled Error Occured In: Make Preferences, Must Exit Program"));
        return nullptr;
    }
}

// Needs the store from MakePreferences. Values in the file replace the defaults, and a name
// missing from the file keeps its default, so the defaults must be put in first.
void MyApp::readPreferences() {
    mPrefs->Read();
}

// Writes every entry, unchanged defaults included. The result is dropped because a failure reaches
// the user through the handler.
void MyApp::writePreferences() {
    mPrefs->Write();
}

// Counts one launch per call and says whether the online check should run now. With the defaults,
// a limit of 3 and a count of 0, the first two calls store 1 and 2 and give false; the third
// reaches 3, resets the count and gives true. While Version_Check is off the count stands still.
// The count changes in memory only, until the preferences are written.
bool MyApp::versionCheckDue() {
    if (!mPrefs->GetBoolean(QStringLiteral("Version_Check"))) return false;
    // Counted as a long integer: a count at the integer limit reads back as
    // that limit and starts the check, never a negative count.
    mPrefs->PutInteger(QStringLiteral("Launch_Count"),
                       mPrefs->GetInteger(QStringLiteral("Launch_Count")) + 1LL);
    // A count already past the limit is due as well, for example 7 after the limit was lowered to
    // 3.
    if (mPrefs->GetInteger(QStringLiteral("Launch_Limit")) >
        mPrefs->GetInteger(QStringLiteral("Launch_Count")))
        return false;
    mPrefs->PutInteger(QStringLiteral("Launch_Count"), 0);
    return true;
}
