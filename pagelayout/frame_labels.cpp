#include "pagelayout/frame_labels.h"

#include <cmath>

#include <QStringList>

#include "platform/numbers.h"

using veluma::whole;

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
    auto handBack = [&] {
        if (step) step();
    };

    const double w = in.w;
    const double cw = width(in.caption);
    const int lines = cw <= w ? 1 : int(std::ceil(cw / w));
    const int cs = in.caption_size;
    const int lastBaseline =
        in.y + in.h + cs * lines + 2 * (lines - 1) + shadow + (in.name ? in.name_size : 0);

    const QStringList words = in.caption.split(QLatin1Char(' '));
    const int n = int(words.size());
    auto word = [&](int j) { return j <= n ? words[j - 1] : QString(); };
    int j = 1;
    for (int k = 1; k <= lines; ++k) {
        QString line, trial;
        int t = 0;
        do {
            trial += word(j) + QLatin1Char(' ');
            t = whole(width(trial));
            if (t < w) {
                line = trial;
                ++j;
            }
            handBack();
        } while (t < w && j <= n);
        // A word wider than the frame on its own still takes a line, so the
        // words after it are not lost.
        if (line.isEmpty() && j <= n) line = word(j++) + QLatin1Char(' ');
        // A caption that fits the frame shows whole, even where its trailing
        // blank would reach the frame's edge.
        if (lines == 1) line = in.caption + QLatin1Char(' ');
        const int dx = in.centred ? whole((w - width(line)) / 2) : 0;
        out.caption.push_back({line, in.x + dx, lastBaseline - (cs + 2) * (lines - k)});
        handBack();
    }
    return out;
}

} // namespace pagelayout
