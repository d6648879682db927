# Page layout settings and frame order: the plain rules by tables, and the
# option controls, margins window and frame commands in the window.
veluma_add_test(test_settings_rules test_settings_rules.cpp)
veluma_add_test(test_settings_window test_settings_window.cpp)
veluma_add_test(test_paper_previews test_paper_previews.cpp)
