#pragma once
// The labels under a layout frame, in points: the image's file name and the
// frame's caption wrapped at blanks to the frame's width. Pure layout; widths
// come from a measuring function at the unscaled caption size. The lines start
// at the frame's left edge: a centred line is centred where it is drawn, at
// the size it is drawn.

#include <functional>
#include <vector>

#include <QString>

namespace pagelayout {

// The name a frame's label shows: the file name, or the text before its
// first "." when extensions are not printed.
QString label_name(const QString& file_name, bool print_extensions);

struct LabelInput {
    int x = 0, y = 0, w = 0, h = 0; // frame rectangle, points
    bool name = false;              // the name label is drawn
    bool shadow = false;            // labels move down by the shadow size
    int shadow_size = 0;
    int name_size = 0; // layout_caption_size
    QString caption;
    int caption_size = 0; // pl_image_caption_size
};

struct LabelLine {
    QString text;     // with its trailing blank
    int x = 0, y = 0; // the frame's left edge and the baseline, points
    bool operator==(const LabelLine&) const = default;
};

struct FrameLabels {
    int name_x = 0, name_y = 0; // baseline of the name label
    std::vector<LabelLine> caption;
};

// width(text) measures at the caption font and unscaled size. step is called
// once per trial word and once after every caption line.
using MeasureWidth = std::function<double(const QString&)>;
FrameLabels frame_labels(const LabelInput& in, const MeasureWidth& width,
                         const std::function<void()>& step = {});

} // namespace pagelayout
