#pragma once
// The event file: a plain-text template of boxes, page by page, with a
// comment and a page count. The line forms the writer makes, the reading
// rules the page readers share, the two page walks (preview and printer) and
// the loose head reading of the file list. Pure text work, no widgets.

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

// --- Files ---------------------------------------------------------------------------------

// The lines of a text file, taking CR, LF and CRLF line ends; false when it
// is not a readable file.
bool readTextLines(const QString& path, QStringList& lines);

// The path of the event file named by a list row in the given folder, or an
// empty text when the name would leave that folder (a separator, "." or "..").
QString eventFilePath(const QString& folder, const QString& name);

} // namespace eventlayout
