// Centring each page's frames in the printable area after the placement.

#include "mainwindow/window1.h"
#include "pagelayout/layout_options.h"
#include "pagelayout/placement.h"

// Without a page setup the four sizes keep the defaults of CentringOptions.
void Window1::center_layout() {
    pagelayout::CentringOptions o;
    if (pagesetup) {
        o.printWidth = pagesetup->Width();
        o.printHeight = pagesetup->Height();
        o.paperWidth = pagesetup->PageWidth();
        o.paperHeight = pagesetup->PageHeight();
    }
    // The shadow and name sizes count only while their boxes are ticked; the caption size below is
    // passed whatever the boxes say.
    if (pl_drop_shadow && pl_drop_shadow->Value()) o.shadow = layout_shadow_size;
    if (pl_image_name && pl_image_name->Value()) o.nameSize = layout_caption_size;
    o.captionSize = pl_image_caption_size;
    o.captionWidth = pagelayout::captionMeasure(*this);
    o.log = [this](const QString& text) { memo(text); };
    o.yield = pagelayout::layoutYield();
    pagelayout::centreFrames(*this, o);
}
