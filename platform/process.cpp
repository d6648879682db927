#include "platform/process.h"

#include <QProcess>

namespace veluma {

ProcessResult runProcess(const QString& program, const QStringList& arguments, int timeoutMs) {
    ProcessResult result;
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(arguments);
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.start(QIODevice::ReadOnly);
    if (!proc.waitForStarted(timeoutMs)) return result;
    result.started = true;
    if (!proc.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        proc.kill();
        proc.waitForFinished(1000);
    }
    result.standardOutput = proc.readAllStandardOutput();
    result.standardError = proc.readAllStandardError();
    if (!result.timedOut && proc.exitStatus() == QProcess::NormalExit)
        result.exitCode = proc.exitCode();
    return result;
}

} // namespace veluma
