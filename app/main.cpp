// Veluma: contact sheets, page layouts and event layouts for photographers.

#include <QApplication>

#include "app/startup.h"
#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/running_program.h"

int main(int argc, char** argv) {
    // Marked before the windowing system is set up, which takes a while: a
    // start made after this one that gets to the socket first still waits
    // for this start's documents.
    veluma::RunningProgram::announceStart(veluma::applicationFolder());
    QApplication qapp(argc, argv);
    // The arguments Qt leaves, from their own bytes: a name that is not
    // UTF-8 stays one the program can name to the user.
    QStringList documents;
    for (int i = 1; i < argc; ++i)
        documents << veluma::pathFromArgument(argv[i]);
    return runVeluma(qapp, documents);
}
