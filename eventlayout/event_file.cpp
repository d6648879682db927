/*
 * Converts between the text lines of an event file and the values the preview, the printer and the
 * file list work with. Reading goes from bytes to lines through size checks, then line by line
 * through one of two walks that pick out the BOX lines, which are split into fields. Each walk
 * keeps its page state between calls, so it needs a fresh object for each pass and the lines in
 * file order. Writing builds the same line forms in reverse, so the field order of boxLine and
 * splitBoxLine must change together.
 */
#include "eventlayout/event_file.h"

#include <algorithm>
#include <charconv>

#include <QFile>
#include <QFileInfo>

#include "pagelayout/p_layout.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/quarter_turns.h"

namespace eventlayout {

namespace {
const QLatin1String kBox("BOX");
const QLatin1String kNewPage("NEW_PAGE");
const QLatin1String kPageCount("PAGE_COUNT");
const QLatin1String kComment("COMMENT");

// The text after the line's first blank; empty without a blank.
QString afterFirstBlank(const QString& line) {
    // Only the first blank separates, so further blanks stay part of the value.
    const int blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : line.mid(blank + 1);
}

int integerField(const QString& text) {
    return veluma::CLong(text);
}
float realValue(const QString& text) {
    return static_cast<float>(veluma::Val(text));
}
// The sum of two clamped values, such as x + w in boxesOffThePage, stays within 200000 either way
// and fits an int.
constexpr int kBoxExtentLimit = 100000; // points, far beyond any paper
} // namespace

QString lineKeyword(const QString& line) {
    // A line that starts with a blank gives an empty keyword, so an indented BOX line matches
    // nothing in the walks.
    const int blank = line.indexOf(QLatin1Char(' '));
    if (blank < 0) return line.size() >= 2 ? line : QString();
    return line.left(blank);
}

EventBox splitBoxLine(const QString& line) {
    QString rest = afterFirstBlank(line);
    QStringList fields;
    // Exactly twelve entries come from this loop and one after it, so the fixed indexes 0 to 12
    // below exist even for an empty line. With "BOX 10,20" the fields are "10", "20" and eleven
    // empty texts.
    for (int i = 0; i < 12; ++i) {
        const int comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            // A short line: the rest is this field and nothing is left for the next.
            fields << rest;
            rest.clear();
        } else {
            fields << rest.left(comma);
            rest = rest.mid(comma + 1);
        }
    }
    // Commas past the twelfth stay in this last field.
    fields << rest;

    // A box's place and size are points of a page. Values beyond any paper
    // (a damaged or hostile file) are held to a bound at which the preview and
    // print arithmetic cannot overflow; such a box lies off the page.
    const auto extent = [](const QString& field) {
        return std::clamp(integerField(field), -kBoxExtentLimit, kBoxExtentLimit);
    };
    EventBox b;
    b.x = extent(fields[0]);
    b.y = extent(fields[1]);
    b.w = extent(fields[2]);
    b.h = extent(fields[3]);
    b.rot = integerField(fields[4]);
    b.cx = realValue(fields[5]);
    b.cy = realValue(fields[6]);
    b.cw = realValue(fields[7]);
    b.ch = realValue(fields[8]);
    b.mask_name = fields[9];
    b.rotation_m = integerField(fields[10]);
    b.overlay_name = fields[11];
    b.rotation_o = integerField(fields[12]);
    return b;
}

int pageCountValue(const QString& line) {
    return veluma::CLong(afterFirstBlank(line));
}

bool PreviewPageWalk::isPageBox(const QString& line) {
    // A slash anywhere makes the walks pass over the line, whatever its keyword; PrintWalk and the
    // box count in beyondAnEventLayout apply the same test and must stay in step.
    if (line.contains(QLatin1Char('/'))) return false;
    const QString keyword = lineKeyword(line);
    if (keyword == kBox) return onPage_;
    if (keyword == kNewPage) {
        ++breaks_;
        // Page 3 is on after the second NEW_PAGE and off again after the third. For page 1 this is
        // false at every page end, as breaks_ is at least 1 by now; its boxes are switched on by
        // the PAGE_COUNT line instead, which therefore has to come before them.
        onPage_ = breaks_ == page_ - 1;
    } else if (keyword == kPageCount) {
        if (page_ == 1) onPage_ = true;
    }
    return false;
}

PrintStep PrintWalk::step(const QString& line) {
    if (line.contains(QLatin1Char('/'))) return PrintStep::Nothing;
    const QString keyword = lineKeyword(line);
    if (keyword == kBox) return PrintStep::Box;
    if (keyword == kNewPage) {
        ++pageNumber_;
        // With PAGE_COUNT 3 the first and second page ends ask for a new sheet and the third does
        // not, so no blank sheet follows the last page. Until a PAGE_COUNT line is read the count
        // is 0 and no page end starts a sheet.
        return pageNumber_ < pageCount_ ? PrintStep::NextSheet : PrintStep::Nothing;
    }
    if (keyword == kPageCount) pageCount_ = pageCountValue(line);
    return PrintStep::Nothing;
}

bool countsAsBox(const QString& line) {
    return line.contains(kBox);
}

bool hasPageCountKeyword(const QString& line) {
    return line.contains(kPageCount);
}
bool hasCommentKeyword(const QString& line) {
    return line.contains(kComment);
}

QString headValue(const QString& line) {
    const int blank = line.indexOf(QLatin1Char(' '));
    // Unlike afterFirstBlank, a line without a blank is returned whole rather than as an empty
    // text.
    return blank < 0 ? line : line.mid(blank + 1);
}

QString turnField(int rot) {
    return QString::number(veluma::clockwiseTurns(rot));
}

QString realField(float value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest round-trip form and ignores the locale, so
    // 0.5 has a point and never a comma, which would split the field in two.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    // Negative zero would otherwise be written with its sign.
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString boxLine(const p_layout& f, const QString& maskName, const QString& overlayName) {
    // The order is the one splitBoxLine reads by index. Names go in unescaped, so a comma in one
    // would shift the fields after it. The box's own turn is folded by turnField, while the mask
    // and overlay turns are written as they are.
    const QStringList fields{QString::number(f.x_pt()),
                             QString::number(f.y_pt()),
                             QString::number(f.x_size_i()),
                             QString::number(f.y_size_i()),
                             turnField(f.rot()),
                             realField(f.cx_pt()),
                             realField(f.cy_pt()),
                             realField(f.cx_size()),
                             realField(f.cy_size()),
                             maskName,
                             QString::number(f.rot_m()),
                             overlayName,
                             QString::number(f.rot_o())};
    return QStringLiteral("BOX ") + fields.join(QLatin1Char(','));
}

QStringList commentLines(const QString& comment) {
    QStringList lines = veluma::splitLines(comment);
    // Only the first line gets the keyword. The index needs splitLines to return at least one
    // line, for an empty comment too.
    lines[0] = QStringLiteral("COMMENT ") + lines[0];
    return lines;
}

QString pageCountLine(int pageCount) {
    return QStringLiteral("PAGE_COUNT ") + QString::number(pageCount);
}

bool readTextLines(const QString& path, QStringList& lines) {
    // Cleared first, so a failed read leaves no lines from an earlier file. No size limit applies
    // here, unlike in readEventFile.
    lines.clear();
    if (path.isEmpty()) return false;
    QFile f(path);
    if (!veluma::openRegularFile(f)) return false;
    const QByteArray bytes = f.readAll();
    f.close();
    // The line end of the last line ends it; it starts no empty line.
    lines = veluma::decodeLines(bytes);
    return true;
}

QString beyondAnEventLayout(const QStringList& lines) {
    // Tested before the loop, so the loop runs over at most kMaxEventLines lines.
    if (lines.size() > kMaxEventLines)
        return QStringLiteral("It Holds %1 Lines, More Than The %2 An Event Layout Can Use.")
            .arg(lines.size())
            .arg(kMaxEventLines);
    int boxes = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.size() > kMaxEventLineLength)
            return QStringLiteral(
                       "Its Line %1 Holds %2 Characters, More Than The %3 A Line Of An Event "
                       "Layout Can Use.")
                .arg(i + 1)
                .arg(line.size())
                .arg(kMaxEventLineLength);
        if (!line.contains(QLatin1Char('/')) && lineKeyword(line) == kBox) ++boxes;
    }
    if (boxes > kMaxEventBoxes)
        return QStringLiteral("It Holds %1 Boxes, More Than The %2 An Event Layout Can Use.")
            .arg(boxes)
            .arg(kMaxEventBoxes);
    return {};
}

QString beyondAnEventLayout(qint64 bytes) {
    if (bytes <= kMaxEventFileBytes) return {};
    // The shift by 20 turns bytes into MB: 1048576 becomes 1.
    return QStringLiteral("It Is Larger Than The %1 MB An Event Layout Can Use.")
        .arg(kMaxEventFileBytes >> 20);
}

QList<int> boxesOffThePage(const QStringList& lines, int width, int height) {
    QList<int> off;
    PrintWalk walk;
    int number = 0;
    for (const QString& line : lines) {
        if (walk.step(line) != PrintStep::Box) continue;
        ++number;
        const EventBox b = splitBoxLine(line);
        // A box that ends exactly on the edge is inside: x 500 and w 95 give 595, which is not
        // beyond a width of 595.
        if (b.x < 0 || b.y < 0 || b.x + b.w > width || b.y + b.h > height) off << number;
    }
    return off;
}

EventFileText readEventFile(const QString& path) {
    EventFileText text;
    // The early returns leave the result at its default, Unreadable, with no reason text.
    if (path.isEmpty()) return text;
    QFile f(path);
    if (!veluma::openRegularFile(f)) return text;
    // One byte past the limit tells a file too large without reading the rest.
    const QByteArray bytes = f.read(kMaxEventFileBytes + 1);
    f.close();
    // The size is judged before the bytes are decoded, and the lines are handed over only when
    // both checks leave the reason empty, so a refused file comes back without lines.
    text.why = beyondAnEventLayout(bytes.size());
    if (text.why.isEmpty()) {
        QStringList lines = veluma::decodeLines(bytes);
        text.why = beyondAnEventLayout(lines);
        if (text.why.isEmpty()) text.lines = std::move(lines);
    }
    text.result = text.why.isEmpty() ? EventFileText::Result::Read : EventFileText::Result::Refused;
    return text;
}

QString refusedMessage(const QString& path, const QString& why) {
    return QStringLiteral("The Event Layout Cannot Be Used:\n") + path + QLatin1Char('\n') + why;
}

QString eventFilePath(const QString& folder, const QString& name) {
    // The name must be a single entry of the folder. A null character is refused because system
    // file calls end a path there. The empty path returned reads as Unreadable in readEventFile.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0)) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return veluma::childPath(folder, name);
}

} // namespace eventlayout
