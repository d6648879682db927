veluma_add_test(test_viewer test_viewer_arrangement.cpp test_viewer_strip.cpp
                test_viewer_grading.cpp test_viewer_window.cpp test_images_fixtures.cpp
                test_images_fixtures.h)
target_link_libraries(test_viewer PRIVATE Qt6::Test)
# Stepping through photographs with the keys on the window on screen.
veluma_add_test(test_viewer_steps test_viewer_steps.cpp test_images_fixtures.cpp
                test_images_fixtures.h)
target_link_libraries(test_viewer_steps PRIVATE Qt6::Test)
# Keeps an exiftool running until it is killed, for the tests that kill it.
add_executable(exif_reader_child exif_reader_child.cpp)
target_link_libraries(exif_reader_child PRIVATE veluma_core)
target_compile_definitions(test_viewer_steps PRIVATE
                           EXIF_READER_CHILD="$<TARGET_FILE:exif_reader_child>")
add_dependencies(test_viewer_steps exif_reader_child)
