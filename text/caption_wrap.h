#pragma once
// An image caption laid out in the width under its picture, as contact sheet
// cells and page layout frames lay it out: wrapped at its blanks into as many
// lines as it needs, a word too wide for a line of its own broken between its
// letters, and each line drawn at the largest size up to its own that keeps
// it inside that width at the output's resolution.

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/picture.h"

namespace veluma {

// The width of a text in the caption's font at its own size, in points.
using CaptionWidth = std::function<double(const QString& text)>;

// The lines of caption in a width of limit points. A caption no wider than
// limit is one line, the caption itself. Otherwise each line takes the fields
// between single blanks (two blanks in a row make an empty field) while the
// line, its trailing blank included, stays narrower than limit. A field that
// would leave its line empty takes it alone when it is no wider than limit;
// a wider one is broken after as many letters as fit in limit, at least one,
// and the rest starts the next line. Every such line ends in its trailing
// blank, and without it no line is wider than limit. step runs after every
// field tried.
QStringList wrapCaptionLines(const QString& caption, double limit, const CaptionWidth& width,
                             const std::function<void()>& step = {});

// The first keep lines of lines (all when keep is not less than their
// number). When lines are left out, the last line kept ends in "…" and its
// trailing blank, letters taken off its end until, without the blank, it is
// no wider than limit; the line stays "…" alone when even that is wider.
QStringList keepCaptionLines(const QStringList& lines, int keep, double limit,
                             const CaptionWidth& width);

// A line without its trailing blanks: the part that shows.
QString shownPart(const QString& line);

// The text size, at most size, at which text measures no more than room
// pixels in g's font: size itself, or the largest smaller whole size that
// fits, at least 1. g is left at that size.
int fitCaptionLine(Graphics& g, const QString& text, int size, double room);

} // namespace veluma
