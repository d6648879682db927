// Turning an image into a frame of the page layout, also at a double click in
// the thumbnail strip: the frame's size from the chosen photo size, upright for
// portrait images, fitted or cropped, on the page shown or page 1, turned by
// the image's own quarter turns, then laid out.

#include <QProgressBar>
#include <QScrollBar>

#include "mainwindow/window1.h"
#include "pagelayout/frame_fit.h"
#include "pagelayout/page_layout_state.h"
#include "pagelayout/size_warning.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

void Window1::addStripImageAsFrame(int image) {
    pl_hi_res_pb->setMaximum(0);
    pl_hi_res_pb->setVisible(true);
    pl_hi_res_pb->setEnabled(true);
    pl_hi_res_pb->repaint();
    if (veluma::takeFrameSlot(*this) == 0) {
        veluma::MsgBox(QString::fromLatin1(veluma::kMaxFramesMessage), this);
        // Nothing is composed after the message: the busy bar goes with it.
        pl_hi_res_pb->setVisible(false);
    } else {
        Thumb_scroll_select = image;
        load_layout(image, 0, 0);
    }
}

void Window1::load_layout(int n, int x, int y) {
    if (layout_pointer < 1 || !box[layout_pointer]) return;

    int index = 0;
    while (index < pagelayout::kCustomPhotoSize &&
           !(pl_photo_size[index] && pl_photo_size[index]->Value()))
        ++index;

    pagelayout::FrameSize size;
    if (index < pagelayout::kCustomPhotoSize) {
        size = pagelayout::photoSize(index, photo_type);
    } else {
        const pagelayout::CustomSize c =
            pagelayout::customSize(pl_width->Text(), pl_height->Text(), photo_type);
        if (c.outOfRange) {
            size_warning& notice = size_warning::instance();
            notice.StaticText2->setTextPlain(pagelayout::sizeWarningUpper(photo_type));
            notice.StaticText1->setTextPlain(pagelayout::sizeWarningLower(photo_type));
            notice.showModal();
        }
        if (c.widthReset) pl_width->setTextValue(c.resetText);
        if (c.heightReset) pl_height->setTextValue(c.resetText);
        size = c.size;
    }

    if (hires_disk_place) Load_thumb_buff(g_file[n], size.width, n, QStringLiteral("Use Cache"));

    const int pw = Thumb_buff[n] ? Thumb_buff[n]->Width() : 0;
    const int ph = Thumb_buff[n] ? Thumb_buff[n]->Height() : 0;
    const bool cropToFit = pl_scale_menu && pl_scale_menu->ListIndex() != 0;
    const pagelayout::FrameFit fit = pagelayout::fitFrame(size, pw, ph, cropToFit);

    selected = layout_pointer;
    memo(QStringLiteral("Rotation=") + QString::number(image_rotation[n]));

    const int page = pl_manual && pl_manual->Value() ? page_layout_sb->value() : 1;
    p_layout& frame = *box[layout_pointer];
    frame.loader(page, x, y, 0, float(fit.width), float(fit.height), n, 0, 0, fit.cropLeft,
                 fit.cropTop, fit.cropWidth, fit.cropHeight, 0, 0, QString());
    pagelayout::turnFrameByImage(frame, image_rotation[n]);

    call_layout(false);
}
