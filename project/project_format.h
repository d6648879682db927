#pragma once
// The project file format: lines read and written whole, the value kinds and
// their text, the page setup codes, and the tables of keys in writing order
// (the settings keys in settings_keys.h).
// No widgets: the writer and the reader of the main window build on this.

#include <memory>

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include "project/settings_keys.h"

class QIODevice;

namespace veluma {

inline constexpr const char* kProjectHeader = "// Veluma State File";
// Longest line a reader keeps; the rest of a longer line is dropped, so a
// damaged file cannot make the reader hold an unbounded line.
inline constexpr int kMaxProjectLine = 1 << 20;

// Reads lines ended by CR, LF or CRLF; a line that is not valid UTF-8 is read
// as Mac Roman. At the end of the input a read gives an empty line. The device
// is read in blocks, so a project of thousands of lines reads in a few
// thousand steps rather than one per character.
class ProjectLineReader {
  public:
    explicit ProjectLineReader(QIODevice* device) : device_(device) {}
    bool atEnd() const;
    QString readLine();
    void close();
    // Lines read so far: the number of the line the last read gave.
    int lineNumber() const { return lines_; }

  private:
    // The next block of the device in place of the one used up; false at its end.
    bool fill();
    // Where the line from pos_ ends in the block: its CR or LF, else the block's end.
    qsizetype lineEnd();
    QIODevice* device_;
    QByteArray block_;
    qsizetype pos_ = 0;
    qsizetype lf_ = -1, cr_ = -1; // the next LF and CR in the block, once found
    int lines_ = 0;
};

// Writes each line whole, in UTF-8, ended by a line feed. Lines are handed
// to the device in blocks: flush() (which writeProject ends with, and the
// destructor) hands over the rest. After a failed write the following lines
// are not written and ok() is false.
class ProjectLineWriter {
  public:
    explicit ProjectLineWriter(QIODevice* device) : device_(device) {}
    ~ProjectLineWriter() { flush(); }
    ProjectLineWriter(const ProjectLineWriter&) = delete;
    ProjectLineWriter& operator=(const ProjectLineWriter&) = delete;
    void writeLine(const QString& line);
    // The integer's plain decimal text as one line, as writeLine(Str(value)).
    void writeNumber(long long value);
    void flush();
    bool ok() const { return ok_; }

  private:
    // Where `bytes` more go in the block, handing the block over first when
    // it is full; null once a write has failed.
    char* room(qsizetype bytes);
    QIODevice* device_;
    std::unique_ptr<char[]> block_;
    qsizetype capacity_ = 0;
    qsizetype used_ = 0;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    bool ok_ = true;
};

// Value kinds. A Boolean line is false only when it is "0".
inline bool booleanValue(const QString& line) {
    return line != QLatin1String("0");
}
inline QString booleanText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
// The line's number value truncated toward zero (0 for no number), within the
// range of a 32-bit integer.
int integerValue(const QString& line);
// An integer value held within lo..hi.
int integerValue(const QString& line, int lo, int hi);
// A real's value; a value that is not finite reads as 0.
double realValue(const QString& line);
// A colour from its three lines, each component held within 0..255.
QColor colourValue(const QString& red, const QString& green, const QString& blue);
// A single-line Text value: a line end inside it would shift every following
// line of the file, so each one is written as a blank.
QString singleLineText(const QString& text);

// The existing file a stored path names: the path itself, or else the one
// file whose path differs from it only by line ends where the stored path
// has blanks (the writer writes each line end inside a path as a blank).
// Empty when there is none, or more than one.
QString findStoredFile(const QString& stored);

// Page setup codes: each character's code in upper-case hexadecimal followed by one blank.
QString encodeSetupCodes(const QString& setup);
QString decodeSetupCodes(const QString& line);

// The keys the reader dispatches, in the order it compares them (100 keys).
const QStringList& dispatchKeys();
// True for a line that starts a top-level record, or ends the file ("end").
// No path the writer writes (always absolute) and no field key is such a line.
bool isTopLevelKey(const QString& line);

// Field keys of frame records and page-text records, in writing order.
const QStringList& frameFieldKeys();
const QStringList& textFieldKeys();

} // namespace veluma
