veluma_add_test(test_images_units test_images_formats.cpp test_images_pictures.cpp
                test_images_open.cpp test_images_set.cpp test_images_fixtures.cpp test_images_fixtures.h)
veluma_add_test(test_images_window test_images_window.cpp test_small_previews.cpp test_images_fixtures.cpp
                test_images_fixtures.h)
target_link_libraries(test_images_window PRIVATE Qt6::Test)
# Pictures the renderers and the export draw smaller than their files.
veluma_add_test(test_drawn_pictures test_drawn_pictures.cpp)
