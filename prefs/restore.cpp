// The default settings, their restore into the main window, and the version check.

#include "app/my_app.h"
#include "mainwindow/window1.h"

// Nothing is read here. A later Read() lays the file over these defaults, so an entry the file
// lacks keeps its value: with no file, "Version_Check" stays true and "Launch_Limit" stays 3. The
// caller owns the returned store.
std::unique_ptr<PrefContainer> MyApp::MakePreferences() {
    auto prefs = std::make_unique<PrefContainer>(QStringLiteral("Veluma Preferences"));
    prefs->PutBoolean(QStringLiteral("Version_Check"), true);
    prefs->PutInteger(QStringLiteral("Launch_Count"), 0);
    prefs->PutInteger(QStringLiteral("Launch_Limit"), 3);
    return prefs;
}

void Window1::runOnlineVersionCheck() { SelectImageFolder(); }

void Window1::restoreSettings() {
    thumb_res = 450;
    layout_shadow_size = 6;
    layout_caption_size = 9;
    layout_shadow_brightness = 0.75;
    layout_speed_draw = false;
    layout_page_count = 1;
    contact_mouse_down = false;
    loading = false;
    file_saved = false;
}
