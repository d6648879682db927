#pragma once
// The event file: a plain-text template of boxes, page by page, with a
// comment and a page count. The line forms the writer makes, the reading
// rules the page readers share, the two page walks (preview and printer) and
// the loose head reading of the file list. Pure text work, no widgets.

#include <QList>
#include <QString>
#include <QStringList>

class p_layout;

namespace eventlayout {

inline constexpr const char* kEventFolderName = "Image Layouts";
inline constexpr const char* kNoLayoutFiles = "No Layout Files";
inline constexpr const char* kNone = "NONE";

// The thirteen values of one BOX line, in file order.
struct EventBox {
    int x = 0, y = 0, w = 0, h = 0;       // points of the printable area
    int rot = 0;                          // quarter turns of the box picture, only 1..3 turn
    float cx = 0, cy = 0, cw = 0, ch = 0; // crop, fractions of the turned image
    QString mask_name;                    // library file name, or "NONE"
    int rotation_m = 0;
    QString overlay_name;
    int rotation_o = 0;

    bool operator==(const EventBox&) const = default;
};

// --- Reading rules of the page readers -------------------------------------------

// The keyword of a line: the whole line when it is at least two characters long
// and holds no blank, else the text before its first blank.
QString lineKeyword(const QString& line);

// The fields of a BOX line: twelve times up to the next comma, the thirteenth
// all that remains; numbers read from the start of each field, untrimmed.
EventBox splitBoxLine(const QString& line);

// The value of a PAGE_COUNT line: the number after its first blank.
int pageCountValue(const QString& line);

// The preview's walk through a file for one page: fed each line in file
// order, it tells which lines are BOX lines of the requested page.
class PreviewPageWalk {
  public:
    explicit PreviewPageWalk(int page) : page_(page) {}
    bool isPageBox(const QString& line);

  private:
    int page_;
    int breaks_ = 0;
    bool onPage_ = false;
};

// The printer's walk: every BOX line is printed; a page end starts a new
// sheet while fewer page ends than the page count have been read.
enum class PrintStep { Nothing, Box, NextSheet };

class PrintWalk {
  public:
    PrintStep step(const QString& line);
    int pageCount() const { return pageCount_; }

  private:
    int pageCount_ = 0;
    int pageNumber_ = 0;
};

// The printer's counting pass counts every line holding "BOX" anywhere.
bool countsAsBox(const QString& line);

// --- The file list's loose head reading ---------------------------------------------

bool hasPageCountKeyword(const QString& line); // "PAGE_COUNT" anywhere, case-sensitive
bool hasCommentKeyword(const QString& line);   // "COMMENT" anywhere, case-sensitive
// The value of a head line: the text after its first blank, or the whole line without one.
QString headValue(const QString& line);

// --- Writing -----------------------------------------------------------------------------

// Field 5: the remainder of the turns (with their sign) folded onto "0".."3".
QString turnField(int rot);
// Fields 6 to 9: the shortest text that reads back as the same single-precision value.
QString realField(float value);
// The "BOX " line of one frame with the names of its mask and overlay files
// ("NONE" for none).
QString boxLine(const p_layout& frame, const QString& maskName, const QString& overlayName);
// The comment line, a line break inside the comment ending a line of the file.
QStringList commentLines(const QString& comment);
QString pageCountLine(int pageCount);
inline constexpr const char* kNewPageLine = "NEW_PAGE";
inline constexpr const char* kEndLine = "END";

// --- What a layout can use ---------------------------------------------------------------

// An event layout holds the boxes of the frames one page layout holds, lines
// for them, their page ends and a comment, and no line longer than a comment
// the file list shows. A file beyond any of these is refused whole: a damaged
// or hostile file cannot hold the window, and the writer writes none.
inline constexpr int kMaxEventBoxes = 99; // the frames of a page layout
inline constexpr int kMaxEventLines = 4096;
inline constexpr int kMaxEventLineLength = 4096; // characters
inline constexpr qint64 kMaxEventFileBytes = 1 << 20;

// Why the lines of a file are more than an event layout can use, as a
// sentence about the file; empty when they are not.
QString beyondAnEventLayout(const QStringList& lines);
// The same of a file of that many bytes.
QString beyondAnEventLayout(qint64 bytes);

// The boxes of a file, numbered from 1 as the printer meets them, that do not
// lie within a printable area of width x height points.
QList<int> boxesOffThePage(const QStringList& lines, int width, int height);

// --- Files ---------------------------------------------------------------------------------

// The lines of a text file, taking CR, LF and CRLF line ends; false when it
// is not a readable file.
bool readTextLines(const QString& path, QStringList& lines);

// An event file read for use: its lines, or why it is not used.
struct EventFileText {
    enum class Result { Read, Unreadable, Refused };
    Result result = Result::Unreadable;
    QStringList lines; // Read only
    QString why;       // Refused: what it holds beyond a layout
};
// Reads no more of the file than a layout can hold.
EventFileText readEventFile(const QString& path);
// The message that names a refused event file and why it is not used.
QString refusedMessage(const QString& path, const QString& why);

// The path of the event file named by a list row in the given folder, or an
// empty text when the name would leave that folder (a separator, "." or "..").
QString eventFilePath(const QString& folder, const QString& name);

} // namespace eventlayout
