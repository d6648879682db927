/*
 * Pads single-digit pages with a zero, so base scan gives scan_07.jpg for page 7 and scan_12.jpg
 * for 12.
 */
#include "images/page_file_names.h"

#include "platform/numbers.h"

namespace veluma {

QString file_suffix(int page) {
    return page < 10 ? QStringLiteral("_0") : QStringLiteral("_");
}

QString page_file_path(const QString& base, int page) {
    return base + file_suffix(page) + Str(static_cast<long long>(page)) + QStringLiteral(".jpg");
}

} // namespace veluma
