#include "platform/fonts.h"

#include <QFontDatabase>

#include "platform/picture.h"

namespace veluma {

QStringList fontMenuRows() {
    QStringList rows = QFontDatabase::families();
    if (!rows.isEmpty()) rows.removeFirst();
    return rows;
}

int fontMenuRow(const QStringList& rows, const QString& name) {
    if (name.isEmpty()) return -1;
    const int exact = static_cast<int>(rows.indexOf(name));
    if (exact >= 0) return exact;
    return static_cast<int>(rows.indexOf(programFont(name, 12).family()));
}

} // namespace veluma
