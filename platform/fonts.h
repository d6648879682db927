#pragma once
// The installed fonts as the program's font menus offer them, and how a font
// name of the program finds its row: the same rule for every font menu, so a
// name that is not installed ("Geneva", the default) picks the same stand-in
// font on every machine instead of whatever font the system lists first.

#include <QString>
#include <QStringList>

namespace veluma {

// The rows of a font menu: the system's fonts from the second one on (the
// system's first font is never offered).
QStringList fontMenuRows();

// The row of `name` among `rows`: the row of that very name, else the first
// row of its family with another foundry tag or none ("Nimbus Sans [urw]"
// finds "Nimbus Sans" and the other way round); else likewise the row of the
// installed font that stands in for it (programFont); -1 when none is offered.
int fontMenuRow(const QStringList& rows, const QString& name);

} // namespace veluma
