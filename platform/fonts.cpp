#include "platform/fonts.h"

#include <QFontDatabase>

#include "platform/picture.h"

namespace veluma {

QStringList fontMenuRows() {
    QStringList rows = QFontDatabase::families();
    if (!rows.isEmpty()) rows.removeFirst();
    return rows;
}

namespace {

// The family of a font list name: "Nimbus Sans" of "Nimbus Sans [urw]". The
// list tags a family with its foundry where several foundries make it, so the
// same font is named with a tag on one machine and without on another.
QString familyOf(const QString& name) {
    if (!name.endsWith(QLatin1Char(']'))) return name;
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? name.left(open) : name;
}

// The row of the very name, else the first row of its family.
int rowOf(const QStringList& rows, const QString& name) {
    const int exact = static_cast<int>(rows.indexOf(name));
    if (exact >= 0) return exact;
    const QString family = familyOf(name);
    for (int i = 0; i < rows.size(); ++i)
        if (familyOf(rows[i]) == family) return i;
    return -1;
}

} // namespace

int fontMenuRow(const QStringList& rows, const QString& name) {
    if (name.isEmpty()) return -1;
    const int row = rowOf(rows, name);
    if (row >= 0) return row;
    return rowOf(rows, programFont(name, 12).family());
}

} // namespace veluma
