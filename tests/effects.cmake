# Shadows, borders, keylines and page backgrounds, and their two dialogs.
veluma_add_test(test_effects_pixels test_effects_shadows.cpp test_effects_background.cpp)
veluma_add_test(test_effects_dialogs test_effects_shadow_dialog.cpp
                test_effects_background_dialog.cpp)
# Text and image watermarks and their dialog.
veluma_add_test(test_watermark_compositing test_watermark_compositing.cpp)
veluma_add_test(test_watermark_dialog test_watermark_dialog.cpp)
target_link_libraries(test_watermark_dialog PRIVATE Qt6::Test)
