#pragma once
// Runs an outside program with an argument list (never through a shell) and a time-out.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veluma {

struct ProcessResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    bool ok() const { return started && !timedOut && exitCode == 0; }
};

ProcessResult runProcess(const QString& program, const QStringList& arguments, int timeoutMs);

} // namespace veluma
