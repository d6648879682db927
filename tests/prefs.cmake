veluma_add_test(test_prefs test_prefs_store.cpp test_prefs_restore.cpp test_prefs_dialog.cpp
                test_prefs_version_check.cpp)
