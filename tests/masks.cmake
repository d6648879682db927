# Masks and overlays: the picture libraries, the Image Adjust window and its preview.
veluma_add_test(test_masks_library test_masks_library.cpp)
