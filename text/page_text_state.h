#pragma once
// The page texts of the page layout held by the main window, and the rule
// that keeps their list: 0 <= text_pointer <= text_count <= 99, items
// 1..text_pointer in use, objects kept for reuse up to text_count.

#include <memory>
#include <utility>

#include <QColor>

#include "platform/fixed_array.h"
#include "text/pagetext.h"

namespace veluma {
inline constexpr int kMaxPageTexts = 99;
inline const char* const kMaxPageTextsMessage =
    "You Have Reached The Max Number Of Text Boxes Allowed";
} // namespace veluma

struct PageTextState {
    int text_pointer = 0; // page texts in use
    int text_count = 0;   // pagetext objects made so far; never decreases
    veluma::FixedArray<std::shared_ptr<pagetext>, 100> text_box; // index 0 unused
    int text_selected = 0;                                       // 0 none, else 1..text_pointer
    QColor text_caption_clr{0, 0, 0}; // colour the page text editor gives its text
    bool caption_edit = false;        // the editor rewrites text_box(text_selected)
};

namespace veluma {

// Takes the place for a new page text and returns its index, reusing the
// object there when one is kept; returns 0 and changes nothing when 99 texts
// are in use (the caller shows kMaxPageTextsMessage).
inline int takePageTextSlot(PageTextState& s) {
    if (s.text_pointer >= kMaxPageTexts) return 0;
    if (s.text_pointer < s.text_count && s.text_box[s.text_pointer + 1]) {
        ++s.text_pointer;
    } else {
        ++s.text_pointer;
        s.text_box[s.text_pointer] = std::make_shared<pagetext>();
        if (s.text_count < s.text_pointer) s.text_count = s.text_pointer;
    }
    return s.text_pointer;
}

// Removes page text `index` (1..text_pointer): it is exchanged step by step
// with each later item, so the others keep their order and its contents end
// in the old last place, which becomes a kept object; the count drops by one
// and no text stays selected. An index outside the texts in use removes nothing.
inline void removePageText(PageTextState& s, int index) {
    if (index < 1 || index > s.text_pointer) return;
    for (int i = index; i < s.text_pointer; ++i)
        std::swap(*s.text_box[i], *s.text_box[i + 1]);
    --s.text_pointer;
    s.text_selected = 0;
}

} // namespace veluma
