#pragma once
// The mask and overlay picture libraries held by the main window (thumbnails
// in list-file order, files in folder order, at most 2048 each) and the frame
// handed to their editor.

#include <memory>

#include <QString>

#include "platform/fixed_array.h"
#include "platform/picture.h"

namespace veluma {
inline constexpr int kMaxLibraryPictures = 2048;
} // namespace veluma

struct MaskLibraryState {
    bool mask_loaded = false;
    veluma::FixedArray<std::shared_ptr<veluma::Picture>, 2048> mask_buff; // thumbnails
    veluma::FixedArray<QString, 2048> mask_file;                          // picture files
    int mask_count = 0;

    bool overlay_loaded = false;
    veluma::FixedArray<std::shared_ptr<veluma::Picture>, 2048> overlay_buff;
    veluma::FixedArray<QString, 2048> overlay_file;
    int overlay_count = 0;

    int selected_for_mask = 0;   // image of the frame handed to the editor, 0 none
    int pointer_for_mask = 0;    // that frame's index in box, 0 none
    bool options_window = false; // the editor window is showing
};
