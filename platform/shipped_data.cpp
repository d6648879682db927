/*
 * Tries the places tied to the program's own folder before the shared data folders and returns the
 * first that passes isTrustedFolder. A candidate that fails only moves the search on. A relative
 * or empty programFolder skips straight to the shared folders.
 */
#include "platform/shipped_data.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/trusted_paths.h"

namespace veluma {

namespace {

// isTrustedPath accepts plain files too, hence the isDir check.
bool isTrustedFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir() && isTrustedPath(path);
}

} // namespace

QString findShippedData(const ShippedDataPlaces& places) {
    if (QDir::isAbsolutePath(places.programFolder)) {
        const QString program = QDir::cleanPath(places.programFolder);
        for (const QString& folder : {program, QDir::cleanPath(program + QStringLiteral("/.."))}) {
            if (!QFileInfo(folder + QStringLiteral("/CMakeCache.txt")).isFile()) continue;
            const QString built = folder + QStringLiteral("/data");
            if (isTrustedFolder(built)) return built;
            // The first folder with a CMakeCache.txt settles the build case: its parent is not
            // tried when its data fails.
            break;
        }
        // The ".." is resolved by text: /opt/v/bin gives /opt/v/share/veluma.
        const QString beside = QDir::cleanPath(program + QStringLiteral("/../share/veluma"));
        if (isTrustedFolder(beside)) return beside;
    }

    const QString dirs = places.xdgDataDirs.isEmpty()
                             ? QStringLiteral("/usr/local/share:/usr/share")
                             : places.xdgDataDirs;
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are not folders of the desktop; they would depend on
        // wherever the program was started from.
        if (!QDir::isAbsolutePath(dir)) continue;
        const QString candidate = QDir::cleanPath(dir + QStringLiteral("/veluma"));
        if (isTrustedFolder(candidate)) return candidate;
    }
    return QString();
}

} // namespace veluma
