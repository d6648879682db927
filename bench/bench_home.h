#pragma once
// A temporary application home for a benchmark run: the program's folders,
// preferences and data in a folder of their own, removed at the end, so a run
// never touches the user's files.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace bench {

class BenchHome {
  public:
    BenchHome() {
        qputenv("VELUMA_HOME", dir_.filePath("veluma").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
        QDir().mkpath(dir_.filePath("veluma/Commands/cache"));
    }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

} // namespace bench
