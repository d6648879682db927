find_package(Qt6 REQUIRED COMPONENTS Test)
veluma_add_test(test_window_state test_window_state.cpp test_page_size.cpp)
veluma_add_test(test_window_form test_window_form.cpp)
target_link_libraries(test_window_form PRIVATE Qt6::Test)
