#pragma once
// Text read from files the program and older versions of it wrote: UTF-8, or
// Mac Roman where the bytes are not UTF-8, with any line ending.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veluma {

// Splits text on CR, LF or CRLF line ends.
QStringList splitLines(const QString& text);
// Decodes bytes as UTF-8, or as Mac Roman when they are not valid UTF-8.
QString decodeText(const QByteArray& bytes);
// Splits bytes on CR, LF or CRLF line ends and decodes each line on its own,
// so one line that is not UTF-8 leaves every other line as it is. A line end
// at the very end starts no further line; no bytes give no lines.
QStringList decodeLines(const QByteArray& bytes);

} // namespace veluma
