// The Image Adjust window's button strips: the normal and pressed looks of
// the action and rotation strips, the press that records the button, and the
// release of the rotation strips that turns the chosen mask or overlay.

#include "app/embedded_pictures.h"
#include "masks/adjust_geometry.h"
#include "masks/button_strip_look.h"
#include "masks/image_adjust_window.h"

using namespace veluma;
using namespace veluma::masks;

namespace veluma::masks {

Picture stripNormalLook(const Picture* strip, int width, int height) {
    Picture p(width, height);
    if (strip && !strip->isNull()) p.graphics().DrawPicture(*strip, 0, 0);
    return p;
}

Picture stripPressedLook(const Picture* strip, int width, int height, int buttonWidth, int button) {
    // The 2 is the strip's left margin: button 1 of a strip with 59-pixel buttons starts at 59 * 1
    // + 2 = 61.
    const int left = buttonWidth * button + 2;
    Picture shading(width, height);
    Graphics& g = shading.graphics();
    g.ForeColor = QColor(0, 0, 0);
    g.FillRect(left, 0, buttonWidth, height);
    Graphics& m = shading.Mask().graphics();
    m.ForeColor = QColor(255, 255, 255);
    // White in the mask lets nothing of the black through, so the whole mask starts white and only
    // the button's area is then made grey. Grey 185 gives a darkening of 70 / 255, about 27 %, and
    // grey 170 gives 85 / 255, a third.
    m.FillRect(0, 0, width, height);
    m.ForeColor = QColor(185, 185, 185);
    m.FillRect(left, 2, buttonWidth, height - 4);
    m.ForeColor = QColor(170, 170, 170);
    // Must come after the fill above, since it overwrites the lower rows of the same button.
    m.FillRect(left, 12, buttonWidth, 9);

    Picture composite(width, height);
    if (strip && !strip->isNull()) composite.graphics().DrawPicture(*strip, 0, 0);
    composite.graphics().DrawPicture(shading, 0, 0);
    return composite;
}

} // namespace veluma::masks

void options::stripPaint(Canvas* cv, const Picture* strip) {
    cv->graphics().DrawPicture(stripNormalLook(strip, cv->width(), cv->height()), 0, 0);
}

bool options::stripMouseDown(Canvas* cv, const Picture* strip, int buttonWidth, int x) {
    const int b = stripButton(x, buttonWidth);
    // One field serves all four strips, and the release is checked against it. The right margin
    // yields an index past the last button: x = 62 on a rotation strip gives 62 / 30 = 2, for
    // which the release does nothing.
    down_button = b;
    cv->graphics().DrawPicture(stripPressedLook(strip, cv->width(), cv->height(), buttonWidth, b),
                               0, 0);
    return true;
}

// rotation refers to the window's own mask_rotation or overlay_rotation, so the frame keeps its
// old turn until Apply writes the new one. The count is not wrapped here: it can go below 0 or
// above 3 and is handed on in that form.
void options::rotationMouseUp(Canvas* cv, int& rotation, int x, int y) {
    if (stripReleaseCounts(x, y, cv->width(), cv->height(), kRotationButtonWidth, down_button)) {
        const int b = stripButton(x, kRotationButtonWidth);
        if (b == 0) {
            rotation += 1;
            call_options(9);
        } else if (b == 1) {
            rotation -= 1;
            call_options(9);
        }
    }
    // Runs even when the release does not count; otherwise a press dragged off its button would
    // leave that button dark.
    cv->Refresh();
}

void options::function_canvas_Paint(Graphics&) {
    stripPaint(function_canvas, pictures::Apply());
}
void options::function_canvas1_Paint(Graphics&) {
    stripPaint(function_canvas1, pictures::Apply());
}
void options::rot_canvas_Paint(Graphics&) {
    stripPaint(rot_canvas, pictures::rot_buttons());
}
void options::rot_canvas1_Paint(Graphics&) {
    stripPaint(rot_canvas1, pictures::rot_buttons());
}

bool options::function_canvas_MouseDown(int x, int) {
    return stripMouseDown(function_canvas, pictures::Apply(), kActionButtonWidth, x);
}
bool options::function_canvas1_MouseDown(int x, int) {
    return stripMouseDown(function_canvas1, pictures::Apply(), kActionButtonWidth, x);
}
bool options::rot_canvas_MouseDown(int x, int) {
    return stripMouseDown(rot_canvas, pictures::rot_buttons(), kRotationButtonWidth, x);
}
bool options::rot_canvas1_MouseDown(int x, int) {
    return stripMouseDown(rot_canvas1, pictures::rot_buttons(), kRotationButtonWidth, x);
}

void options::rot_canvas_MouseUp(int x, int y) {
    rotationMouseUp(rot_canvas, mask_rotation, x, y);
}
void options::rot_canvas1_MouseUp(int x, int y) {
    rotationMouseUp(rot_canvas1, overlay_rotation, x, y);
}

void options::function_canvas_MouseEnter() {}
void options::function_canvas1_MouseEnter() {}
void options::rot_canvas_MouseEnter() {}
void options::rot_canvas1_MouseEnter() {}
