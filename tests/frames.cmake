# Page layout frames: placement geometry by tables, and the frames in the window.
veluma_add_rules_test(test_frames_geometry test_frames_geometry.cpp)
veluma_add_test(test_frames_window test_frames_window.cpp)
target_link_libraries(test_frames_window PRIVATE Qt6::Test)
