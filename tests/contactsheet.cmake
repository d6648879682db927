# Contact sheet renderer: page geometry, and the renderer's runs in the window.
veluma_add_rules_test(test_sheet_geometry test_sheet_geometry.cpp)
veluma_add_test(test_sheet_render test_sheet_render.cpp)
# The sheet canvas: its placement and cells by tables, and the canvas in the window.
veluma_add_rules_test(test_sheet_canvas_geometry test_sheet_canvas_geometry.cpp)
veluma_add_test(test_sheet_canvas test_sheet_canvas_window.cpp)
target_link_libraries(test_sheet_canvas PRIVATE Qt6::Test)
