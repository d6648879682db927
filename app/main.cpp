// Veluma: contact sheets, page layouts and event layouts for photographers.

#include <QApplication>

#include "app/startup.h"
#include "platform/app_folders.h"
#include "platform/running_program.h"

int main(int argc, char** argv) {
    // Marked before the windowing system is set up, which takes a while: a
    // start made after this one that gets to the socket first still waits
    // for this start's documents.
    veluma::RunningProgram::announceStart(veluma::applicationFolder());
    QApplication qapp(argc, argv);
    QStringList documents = QApplication::arguments();
    documents.removeFirst();
    return runVeluma(qapp, documents);
}
