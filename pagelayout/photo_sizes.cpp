// The "Image Size" group of the Page Layout page: the photo size buttons,
// which re-size the selected frame, the two custom-size fields kept in the
// preferences, the gap menu and the fit menu.

#include "pagelayout/photo_sizes.h"

#include <utility>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "pagelayout/size_warning.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "platform/quarter_turns.h"
#include "prefs/pref_container.h"

using veluma::whole;

namespace pagelayout {

FrameSize resizeToPhotoSize(FrameSize size, double cropWidth, double cropHeight, int rot) {
    int x = size.width, y = size.height;
    // Without a usable crop there are no proportions to keep: the long side stays the width unless
    // the turn below exchanges the sides.
    if (cropWidth > 0 && cropHeight > 0) {
        const double aspect = cropWidth / cropHeight;
        if (!(aspect > 1)) std::swap(x, y);
        // The side with the smaller scale limits the fit. For 432 x 288 and a crop of 250 x 200,
        // 288/200 = 1.44 is below 432/250 = 1.728, so the width becomes 288 * 1.25 = 360. A crop
        // of 400 x 200 takes the other branch and gives 432 x 216.
        if (double(y) / cropHeight < double(x) / cropWidth)
            x = whole(y * aspect);
        else
            y = whole(x / aspect);
    }
    // Must come after the fit: the crop is measured on the unturned picture, while the frame's
    // sides are those of the turned one.
    if (veluma::turnsAcross(rot)) std::swap(x, y);
    return {x, y};
}

bool sizeFieldTakesKey(int code) {
    if (code >= 48 && code <= 57) return true;
    switch (code) {
    case 46:  // full stop
    case 8:   // backspace
    case 27:  // escape
    case 127: // delete
    case 28:  // left arrow
    case 29:  // right arrow
    case 9:   // tab
        return true;
    default:
        return false;
    }
}

// Item 0 is a real choice of no gap, while an index outside the table, such as -1 for no choice,
// gives 1. Item 4 gives 8.
int gapForMenuIndex(int index) {
    static const int gaps[9] = {0, 1, 2, 4, 8, 12, 16, 20, 36};
    return index >= 0 && index < 9 ? gaps[index] : 1;
}

} // namespace pagelayout

namespace {

// Null while there is no application object or it has no preferences; callers must test the
// result.
PrefContainer* prefs() {
    return AppExists() && App().mPrefs ? App().mPrefs.get() : nullptr;
}

void setFieldsEnabled(Window1& w, bool enabled) {
    if (w.pl_width) w.pl_width->setEnabled(enabled);
    if (w.pl_height) w.pl_height->setEnabled(enabled);
}

// Without preferences the field is emptied.
void openField(veluma::EditField* field, const char* key) {
    if (!field) return;
    PrefContainer* p = prefs();
    field->setTextValue(p ? p->GetString(QString::fromLatin1(key)) : QString());
}

// Stores the text just as it stands and writes the preferences at each call. The range is not
// checked here but when pl_photo_size_Action asks customSize for the size.
void storeField(veluma::EditField* field, const char* key) {
    PrefContainer* p = prefs();
    if (!field || !p) return;
    p->PutString(QString::fromLatin1(key), field->Text());
    p->Write();
}

} // namespace

// The first pressed button decides the size, which is fitted to the selected frame's crop and
// written back into its record before the layout is updated.
void Window1::pl_photo_size_Action() {
    int chosen = -1;
    for (int i = 0; i < pl_photo_size.size(); ++i) {
        if (pl_photo_size[i] && pl_photo_size[i]->Value()) {
            chosen = i;
            break;
        }
        // Other events may run during this hand-back, so the selection is tested only after the
        // loop.
        veluma::handBack();
    }
    // With no frame selected this is the lasting state: the custom button opens the fields and the
    // other buttons close them.
    setFieldsEnabled(*this, chosen == pagelayout::kCustomPhotoSize);
    if (selected < 1 || selected > layout_pointer || !box[selected]) return;
    // Once a frame has been re-sized the custom fields stay disabled, button 5 included.
    setFieldsEnabled(*this, false);
    if (chosen < 0) return;

    pagelayout::FrameSize size;
    if (chosen == pagelayout::kCustomPhotoSize) {
        const pagelayout::CustomSize c =
            pagelayout::customSize(pl_width ? pl_width->Text() : QString(),
                                   pl_height ? pl_height->Text() : QString(), photo_type);
        if (c.outOfRange) {
            size_warning& notice = size_warning::instance();
            notice.StaticText2->setTextPlain(pagelayout::sizeWarningUpper(photo_type));
            notice.StaticText1->setTextPlain(pagelayout::sizeWarningLower(photo_type));
            notice.showModal();
        }
        // Only a field marked for reset has its text replaced. The size itself comes from c.size
        // and is not read again from the fields.
        if (c.widthReset && pl_width) pl_width->setTextValue(c.resetText);
        if (c.heightReset && pl_height) pl_height->setTextValue(c.resetText);
        size = c.size;
    } else {
        size = pagelayout::photoSize(chosen, photo_type);
    }

    p_layout& f = *box[selected];
    // These stay 0 when the frame has no thumbnail, and resizeToPhotoSize then skips the fit.
    double cropWidth = 0, cropHeight = 0;
    const int image = f.image();
    if (image >= 0 && image <= veluma::kMaxImages && Thumb_buff[image]) {
        // cx_size and cy_size act as shares of the thumbnail: 200 pixels at 0.5 count as 100.
        cropWidth = double(Thumb_buff[image]->Width()) * f.cx_size();
        cropHeight = double(Thumb_buff[image]->Height()) * f.cy_size();
    }
    const pagelayout::FrameSize s =
        pagelayout::resizeToPhotoSize(size, cropWidth, cropHeight, f.rot());
    // loader rewrites the whole record, so every value except the two sizes is passed back
    // unchanged.
    f.loader(f.page(), f.x_pt(), f.y_pt(), f.rot(), float(s.width), float(s.height), f.image(),
             f.mask(), f.rot_m(), f.cx_pt(), f.cy_pt(), f.cx_size(), f.cy_size(), f.over(),
             f.rot_o(), f.cap());
    // False drops the selection, so a frame must be selected again before another size can be
    // applied to it.
    call_layout(false);
}

void Window1::pl_height_Open() {
    openField(pl_height, "pl_height");
}
void Window1::pl_width_Open() {
    openField(pl_width, "pl_width");
}

// The new text takes effect when a size is next chosen or a frame next made.
void Window1::pl_height_TextChange() {
    storeField(pl_height, "pl_height");
}
void Window1::pl_width_TextChange() {
    storeField(pl_width, "pl_width");
}

// True refuses the key. Only the first character counts: "5" is code 53 and gives false, "a" is
// code 97 and gives true, and an empty key is refused.
bool Window1::pl_height_KeyDown(const QString& key) {
    return key.isEmpty() || !pagelayout::sizeFieldTakesKey(key.at(0).unicode());
}
bool Window1::pl_width_KeyDown(const QString& key) {
    return key.isEmpty() || !pagelayout::sizeFieldTakesKey(key.at(0).unicode());
}

void Window1::pl_gap_Open() {
    if (pl_gap) pl_gap->setListIndex(2); // "2 pt", handled as a choice
}

// A missing menu counts as index -1 and so sets a gap of 1. Passing true to call_layout keeps the
// selected frame selected.
void Window1::pl_gap_Change() {
    layout_gap = pagelayout::gapForMenuIndex(pl_gap ? pl_gap->ListIndex() : -1);
    call_layout(true);
}

// Read when the next frame is made; a change runs nothing.
void Window1::pl_scale_menu_Open() {
    if (pl_scale_menu) pl_scale_menu->setListIndex(0);
}
