#include "pagelayout/frame_labels.h"

#include <QStringList>

#include "text/caption_wrap.h"

namespace pagelayout {

QString label_name(const QString& file_name, bool print_extensions) {
    if (print_extensions) return file_name;
    const int dot = file_name.indexOf(QLatin1Char('.'));
    return dot < 0 ? file_name : file_name.left(dot);
}

FrameLabels frame_labels(const LabelInput& in, const MeasureWidth& width,
                         const std::function<void()>& step) {
    FrameLabels out;
    const int shadow = in.shadow ? in.shadow_size : 0;
    out.name_x = in.x;
    out.name_y = in.y + in.h + shadow + in.name_size;
    // A frame without width has no room to wrap a caption into.
    if (in.caption.isEmpty() || in.w <= 0) return out;
    const double w = in.w;
    const QStringList lines = veluma::wrapCaptionLines(in.caption, w, width, step);
    const int count = int(lines.size());
    const int cs = in.caption_size;
    const int lastBaseline =
        in.y + in.h + cs * count + 2 * (count - 1) + shadow + (in.name ? in.name_size : 0);
    for (int k = 1; k <= count; ++k) {
        // A caption that fits the frame shows whole, with the blank every line ends in.
        const QString line = count == 1 ? in.caption + QLatin1Char(' ') : lines[k - 1];
        out.caption.push_back({line, in.x, lastBaseline - (cs + 2) * (count - k)});
        if (step) step();
    }
    return out;
}

} // namespace pagelayout
