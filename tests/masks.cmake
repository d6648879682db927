# Masks and overlays: the picture libraries, the Image Adjust window and its preview.
veluma_add_test(test_masks_library test_masks_library.cpp)
veluma_add_test(test_masks_adjust_rules test_masks_adjust_rules.cpp)
veluma_add_test(test_masks_adjust_window test_masks_adjust_window.cpp)
target_link_libraries(test_masks_adjust_window PRIVATE Qt6::Test)
# The overlays' lines on the screen against the printed page.
veluma_add_test(test_overlay_lines test_overlay_lines.cpp)
target_link_libraries(test_overlay_lines PRIVATE Qt6::Test)
