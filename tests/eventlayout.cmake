# Event layouts: the file format and the box filler's pure steps, and the
# Event Layout page, its printing and the event file writer in the window.
veluma_add_test(test_event_file test_event_file.cpp test_event_box_fill.cpp)
veluma_add_test(test_event_page test_event_page.cpp)
target_link_libraries(test_event_page PRIVATE Qt6::Test)
