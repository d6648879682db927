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
    // per line, the bounds of each letter, left to right
    std::vector<std::vector<QRect>> letterBounds;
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
        std::vector<QRect> runs;
        bool inRun = false;
        for (int x = r.left(); x <= r.right(); ++x) {
            QRect column;
            for (int y = top; y <= bottom; ++y)
                if (inked(page.pixel(x, y))) column |= QRect(x, y, 1, 1);
            const bool any = !column.isNull();
            if (any && !inRun) runs.push_back(column);
            if (any && inRun) runs.back() |= column;
            inRun = any;
        }
        ink.letters.push_back(int(runs.size()));
        ink.letterBounds.push_back(runs);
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
