#pragma once
// Reads a caption back from a page picture: its ink in one colour gathered
// into lines (bands of inked rows) and, within each line, letters (runs of
// inked columns). Written in letters whose columns join up (no "i" or "j",
// whose dots stand apart), a caption shows every letter as one run.

#include <functional>
#include <vector>

#include <QImage>
#include <QRect>

namespace testing_support {

struct CaptionInk {
    QRect bounds;             // every inked pixel
    std::vector<int> letters; // per line, top to bottom
    int letterCount() const {
        int n = 0;
        for (int k : letters)
            n += k;
        return n;
    }
};

inline CaptionInk captionInk(const QImage& page, const QRect& region,
                             const std::function<bool(QRgb)>& inked) {
    CaptionInk ink;
    const QRect r = region.intersected(page.rect());
    std::vector<std::pair<int, int>> bands;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool any = false;
        for (int x = r.left(); x <= r.right(); ++x)
            if (inked(page.pixel(x, y))) {
                any = true;
                ink.bounds |= QRect(x, y, 1, 1);
            }
        if (!any) continue;
        if (bands.empty() || bands.back().second != y - 1) bands.push_back({y, y});
        bands.back().second = y;
    }
    for (const auto& [top, bottom] : bands) {
        int runs = 0;
        bool inRun = false;
        for (int x = r.left(); x <= r.right(); ++x) {
            bool any = false;
            for (int y = top; y <= bottom && !any; ++y)
                any = inked(page.pixel(x, y));
            if (any && !inRun) ++runs;
            inRun = any;
        }
        ink.letters.push_back(runs);
    }
    return ink;
}

// The letters of a caption: everything but its blanks.
inline int lettersOf(const QString& caption) {
    int n = 0;
    for (QChar c : caption)
        n += c != QLatin1Char(' ');
    return n;
}

} // namespace testing_support
