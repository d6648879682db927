find_package(Qt6 REQUIRED COMPONENTS Test)
veluma_add_test(test_project_format test_project_format.cpp)
veluma_add_test(test_project_window test_project_window.cpp)
target_link_libraries(test_project_window PRIVATE Qt6::Test)
