# Shadows, borders, keylines and page backgrounds, and their two dialogs.
veluma_add_test(test_effects_pixels test_effects_shadows.cpp test_effects_background.cpp)
