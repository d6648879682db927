#include "platform/app_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace veluma {

QString applicationFolder() {
    const QByteArray home = qgetenv("VELUMA_HOME");
    if (!home.isEmpty()) return QDir(QString::fromLocal8Bit(home)).absolutePath();
    return childPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                     QStringLiteral("Veluma"));
}

QString preferencesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
}

QString childPath(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool prepareApplicationFolder(const QString& shippedData) {
    const QString root = applicationFolder();
    if (QFileInfo(root).isDir()) return true;
    if (!QDir().mkpath(root)) return false;
    QDir().mkpath(childPath(root, QStringLiteral("Commands")));
    if (shippedData.isEmpty() || !QFileInfo(shippedData).isDir()) return true;
    const QDir source(shippedData);
    QDirIterator it(shippedData, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QFileInfo info(from);
        if (info.isSymLink()) continue;
        const QString to = childPath(root, source.relativeFilePath(from));
        if (info.isDir()) QDir().mkpath(to);
        else if (!QFileInfo::exists(to)) QFile::copy(from, to);
    }
    return true;
}

} // namespace veluma
