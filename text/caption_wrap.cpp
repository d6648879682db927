#include "text/caption_wrap.h"

#include <algorithm>

#include <QTextBoundaryFinder>

namespace veluma {

namespace {

// The longest start of word, whole letters only and at least one, no wider
// than limit.
int fittingLetters(const QString& word, double limit, const CaptionWidth& width) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    int fits = letters.toNextBoundary(); // the first letter goes whatever its width
    for (int next = letters.toNextBoundary(); next > 0; next = letters.toNextBoundary()) {
        if (width(word.left(next)) > limit) break;
        fits = next;
    }
    return fits > 0 ? fits : int(word.size());
}

} // namespace

QStringList wrapCaptionLines(const QString& caption, double limit, const CaptionWidth& width,
                             const std::function<void()>& step) {
    if (limit <= 0 || width(caption) <= limit) return {caption};
    QStringList fields = caption.split(QLatin1Char(' '));
    QStringList lines;
    int f = 0;
    while (f < fields.size()) {
        QString line;
        while (f < fields.size()) {
            const QString trial = line + fields[f] + QLatin1Char(' ');
            const bool fits = width(trial) < limit;
            if (step) step();
            if (!fits) break;
            line = trial;
            ++f;
        }
        if (line.isEmpty()) {
            // A word that fits the width only without its blank takes the line
            // whole; one wider than the width is broken, as much of it as fits here.
            const int n = width(fields[f]) <= limit ? int(fields[f].size())
                                                    : fittingLetters(fields[f], limit, width);
            line = fields[f].left(n) + QLatin1Char(' ');
            fields[f] = fields[f].mid(n);
            if (fields[f].isEmpty()) ++f;
        }
        lines << line;
    }
    return lines;
}

QStringList keepCaptionLines(const QStringList& lines, int keep, double limit,
                             const CaptionWidth& width) {
    if (keep >= lines.size()) return lines;
    if (keep <= 0) return {};
    QStringList kept = lines.mid(0, keep);
    const QString ellipsis(QChar(0x2026));
    QString shown = shownPart(kept.back());
    while (!shown.isEmpty() && width(shown + ellipsis) > limit) {
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, shown);
        letters.toEnd();
        shown = shownPart(shown.left(std::max<qsizetype>(0, letters.toPreviousBoundary())));
    }
    kept.back() = shown + ellipsis + QLatin1Char(' ');
    return kept;
}

QString shownPart(const QString& line) {
    qsizetype n = line.size();
    while (n > 0 && line.at(n - 1) == QLatin1Char(' '))
        --n;
    return line.left(n);
}

int fitCaptionLine(Graphics& g, const QString& text, int size, double room) {
    int fitted = size;
    g.TextSize = fitted;
    while (fitted > 1 && g.StringWidth(text) > room)
        g.TextSize = --fitted;
    return fitted;
}

} // namespace veluma
