# Page layout renderer: its pure geometry, and its runs in the window.
veluma_add_rules_test(test_layout_render_geometry test_layout_render_geometry.cpp)
veluma_add_test(test_layout_render test_layout_render.cpp)
# Frame captions on printed pages: their room in the automatic layout and their centring.
veluma_add_test(test_frame_captions test_frame_captions.cpp)
target_link_libraries(test_frame_captions PRIVATE Qt6::Test)
# Printing from every page in one sitting, through Qt's PDF printer.
veluma_add_test(test_print_jobs test_print_jobs.cpp)
target_link_libraries(test_print_jobs PRIVATE Qt6::Test)
# What every renderer puts out in every mode, held to its fingerprints.
veluma_add_test(test_page_outputs test_page_outputs.cpp)
# The resident memory of page-file runs and of loaded folders, measured in a
# program of their own so nothing else it ran counts.
veluma_add_test(test_memory test_memory.cpp)
