#pragma once
// The names of a file run's page files, for the renderers that number their
// pages and the writer that writes them.

#include <QString>

namespace veluma {

// "_0" for pages 1 to 9, "_" from page 10.
QString file_suffix(int page);
// A page file: the chosen name, the suffix, the page number and ".jpg".
QString page_file_path(const QString& base, int page);

} // namespace veluma
