#include "platform/shipped_data.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace veluma {

namespace {

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Whether path is folder or lies inside it, links resolved on both sides.
bool liesIn(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty()) return false;
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    if (p.isEmpty() || f.isEmpty()) return false;
    return p == f || p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

} // namespace

QString findShippedData(const ShippedDataPlaces& places) {
    if (liesIn(places.programFolder, places.buildTree) && isFolder(places.buildData))
        return QDir::cleanPath(places.buildData);

    if (!places.programFolder.isEmpty()) {
        const QString beside =
            QDir::cleanPath(places.programFolder + QStringLiteral("/../share/veluma"));
        if (isFolder(beside)) return beside;
    }

    const QString dirs = places.xdgDataDirs.isEmpty()
                             ? QStringLiteral("/usr/local/share:/usr/share")
                             : places.xdgDataDirs;
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are not folders of the desktop; they would depend on
        // wherever the program was started from.
        if (!QDir::isAbsolutePath(dir)) continue;
        const QString candidate = QDir::cleanPath(dir + QStringLiteral("/veluma"));
        if (isFolder(candidate)) return candidate;
    }
    return QString();
}

} // namespace veluma
