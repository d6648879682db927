// A start that stops itself once it has connected to the running program,
// before it hands its documents over, as a start does that the system stops
// or starves at that moment. It goes the program's own way up to there (it
// marks itself first, then finds the running program), stops with SIGSTOP,
// and once continued hands over the documents named on its command line.
//
// Exit status: 0 when the running program took the documents; 1 when they
// were not taken; 2 when no program was running.

#include <signal.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include "platform/app_folders.h"
#include "platform/running_program.h"

int main(int argc, char** argv) {
    veluma::RunningProgram::announceStart(veluma::applicationFolder());
    QCoreApplication app(argc, argv);
    veluma::RunningProgram running(veluma::applicationFolder());
    if (running.owner()) return 2;
    ::raise(SIGSTOP);
    QStringList documents;
    for (const QString& a : app.arguments().mid(1))
        documents << QFileInfo(a).absoluteFilePath();
    return running.handOver(documents) ? 0 : 1;
}
