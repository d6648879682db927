veluma_add_test(test_viewer test_viewer_arrangement.cpp test_viewer_strip.cpp
                test_viewer_grading.cpp test_viewer_window.cpp test_images_fixtures.cpp
                test_images_fixtures.h)
