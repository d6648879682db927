#pragma once
// The preference store as the Contact Sheet page's option controls reach it:
// the application's store, or none while no application object exists (a
// window built on its own), in which case the controls keep their form values.

#include "app/my_app.h"

namespace veluma {

inline PrefContainer* sheetPrefs() {
    return AppExists() && App().mPrefs ? App().mPrefs.get() : nullptr;
}

} // namespace veluma
