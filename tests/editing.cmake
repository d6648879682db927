# Page layout canvas editing: its geometry, and the canvas, commands and tools in the window.
veluma_add_rules_test(test_edit_geometry test_edit_geometry.cpp)
veluma_add_test(test_canvas_editing test_canvas_editing_window.cpp)
target_link_libraries(test_canvas_editing PRIVATE Qt6::Test)
