// The preference file: read over the defaults at start, its values restored
// into the main window, and written back as at quit; what was written reads
// back as the same entries.

#include <cstddef>
#include <cstdint>

#include "app/my_app.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "prefs/pref_container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::startApplication();
    fuzzing::freshDialogs();
    MyApp& app = fuzzing::app();
    app.mPrefs = app.MakePreferences();
    if (!fuzzing::writeFile(app.mPrefs->filePath(), data, size)) return 0;
    app.mPrefs->Read();
    Window1::instance().restoreSettings();
    if (!app.mPrefs->Write()) return 0;

    PrefContainer again(app.mPrefs->GetPrefFileName());
    again.Read();
    const PrefContainer& first = *app.mPrefs;
    if (again.NumPrefs() != first.NumPrefs()) __builtin_trap();
    for (int i = 0; i < first.NumPrefs(); ++i)
        if (again.Get(first.GetNthName(i)) != first.GetNthValue(i)) __builtin_trap();
    return 0;
}
