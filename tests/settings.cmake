# Page layout settings and frame order: the plain rules by tables, and the
# option controls, margins window and frame commands in the window.
veluma_add_test(test_settings_rules test_settings_rules.cpp)
veluma_add_test(test_settings_window test_settings_window.cpp)
# The paper previews of the pages and the two dialogs, with what each places
# around its paper, linking the rules alone.
veluma_add_rules_test(test_paper_previews test_paper_previews.cpp)
