#pragma once
// The image set held by the main window: parallel arrays over image numbers
// 1..I_count (index 0 never holds an image), the grades, rotations and
// contact-sheet suppression of each image, and the contact sheet's display
// order. Plain data; the subsystems that change the set keep its invariants
// with the small helpers at the end.

#include <memory>

#include <QString>

#include "images/held_preview.h"
#include "platform/fixed_array.h"
#include "platform/picture.h"
#include "platform/quarter_turns.h"

namespace veluma {

// Most images a set holds; the arrays over image numbers run 0..kMaxImages.
inline constexpr int kMaxImages = 2048;

// Grades of an image.
enum Grade : int { GradeNone = 0, GradeA = 1, GradeB = 2, GradeC = 3 };

// An array indexed by image number.
template <typename T> using ImageArray = FixedArray<T, kMaxImages>;

} // namespace veluma

struct ImageSetState {
    int I_count = 0;          // images in the set, 0..2048
    bool image_ready = false; // the set holds at least one image

    // File of image n, an absolute path; empty for none. g_file2(n) always
    // holds the same file as g_file(n).
    veluma::ImageArray<QString> g_file;
    veluma::ImageArray<QString> g_file2;
    // Preview of image n, thumb_res pixels wide, unrotated, held compactly
    // (picture() draws it); no object for none.
    veluma::ImageArray<std::shared_ptr<const veluma::HeldPreview>> Thumb_buff;
    // Display order: thumb_order(p) is the image shown at display position p.
    veluma::ImageArray<int> thumb_order;
    int thumb_res = 0;   // width of previews made while loading, pixels
    QString vx_raw_path; // the "cache" folder of converted RAW pictures
    bool First_Open_Picture = true;

    veluma::ImageArray<int> thumb_grade;     // 0 none, 1 A, 2 B, 3 C
    veluma::ImageArray<int> image_rotation;  // signed quarter turns, never reduced
    veluma::ImageArray<bool> suppress_thumb; // left out of printed and file sheets
};

namespace veluma {

// Sets thumb_order(i) := i for i = from..2048 (from 0 when the window opens,
// from 1 after a clear, a replacement or a removal).
inline void resetDisplayOrder(ImageSetState& s, int from = 1) {
    for (int i = from; i <= kMaxImages; ++i)
        s.thumb_order[i] = i;
}

// True when thumb_order(1..I_count) holds each of 1..I_count exactly once.
inline bool displayOrderIsPermutation(const ImageSetState& s) {
    if (s.I_count < 0 || s.I_count > kMaxImages) return false;
    FixedArray<bool, kMaxImages> seen;
    for (int p = 1; p <= s.I_count; ++p) {
        const int n = s.thumb_order[p];
        if (n < 1 || n > s.I_count || seen[n]) return false;
        seen[n] = true;
    }
    return true;
}

// Stores a file for image n: g_file first, then the same file into g_file2.
inline void storeImageFile(ImageSetState& s, int n, const QString& file) {
    s.g_file[n] = file;
    s.g_file2[n] = s.g_file[n];
}

} // namespace veluma
