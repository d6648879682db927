#pragma once
// Format codes of file names: the suffix after the last "." decides whether a
// file is an ordinary picture (codes 1 to 9) or a camera RAW file (10 and up).

#include <QString>

namespace veluma {

// The format code of a file name; 0 for an unknown suffix or a name without ".".
int extension(const QString& name);

// Codes above 9 mark camera RAW files, which are converted before they are shown.
inline bool isRawFormat(int code) {
    return code > 9;
}

// The name without its last extension: everything before the last ".", or the
// whole name when it holds none.
QString file_name(const QString& name);

} // namespace veluma
