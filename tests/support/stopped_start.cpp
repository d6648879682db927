// A start that stops itself on its way, as a start does that the system
// stops or starves at that moment. It goes the program's own way (it marks
// itself first, then finds the running program) and hands over the
// documents named on its command line:
//
//   stopped_start DOCUMENTS...
//       stops with SIGSTOP once it has connected to the running program,
//       before it hands its documents over, and hands them over once
//       continued;
//   stopped_start --after-hand-over DOCUMENTS...
//       hands them over at once, and stops as a start stopped between the
//       running program's answer and the removal of its mark: its mark is
//       there again while it is stopped, and goes once it is continued.
//
// Exit status: 0 when the running program took the documents; 1 when they
// were not taken; 2 when no program was running.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/app_folders.h"
#include "platform/running_program.h"

int main(int argc, char** argv) {
    veluma::RunningProgram::announceStart(veluma::applicationFolder());
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool afterHandOver = arguments.value(0) == QLatin1String("--after-hand-over");
    if (afterHandOver) arguments.removeFirst();
    QStringList documents;
    for (const QString& a : arguments)
        documents << QFileInfo(a).absoluteFilePath();

    veluma::RunningProgram running(veluma::applicationFolder());
    if (running.owner()) return 2;
    if (!afterHandOver) {
        ::raise(SIGSTOP);
        return running.handOver(documents) ? 0 : 1;
    }
    if (!running.handOver(documents)) return 1;
    // The mark as announceStart makes it.
    const veluma::StartStamp started = veluma::RunningProgram::thisStart();
    const QByteArray mark =
        QFile::encodeName(veluma::RunningProgram::socketPath(veluma::applicationFolder()) +
                          QStringLiteral(".start-%1-%2").arg(started.time).arg(started.pid));
    const int fd = ::open(mark.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return 1;
    ::close(fd);
    ::raise(SIGSTOP);
    ::unlink(mark.constData());
    return 0;
}
