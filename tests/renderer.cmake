# Page layout renderer: its pure geometry, and its runs in the window.
veluma_add_test(test_layout_render_geometry test_layout_render_geometry.cpp)
veluma_add_test(test_layout_render test_layout_render.cpp)
