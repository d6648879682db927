veluma_add_test(test_text test_text_engine.cpp test_text_list.cpp)
