# Export and print-to-file: size rules and readouts, and the two windows with their runs.
veluma_add_test(test_export test_export_rules.cpp test_export_window.cpp)
