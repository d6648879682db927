#include "app/startup.h"

#include <cstdio>

#include <QApplication>
#include <QFileInfo>

#include "app/file_types.h"
#include "app/menu.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/app_folders.h"
#include "platform/running_program.h"

namespace {

QStringList absolutePaths(const QStringList& documents) {
    QStringList paths;
    for (const QString& doc : documents)
        paths << QFileInfo(doc).absoluteFilePath();
    return paths;
}

} // namespace

int runVeluma(QApplication& qapp, const QStringList& documents) {
    qapp.setApplicationName(QStringLiteral("Veluma"));
    qapp.setQuitOnLastWindowClosed(false); // the main window's close event quits

    // One program per user and application folder: a later start hands its
    // documents to the running one and ends before it reads the preferences
    // or touches the cache.
    // A start that finds the running program busy waits for it; when that
    // program ends first, this start owns the folder and opens its documents
    // itself.
    veluma::RunningProgram running(veluma::applicationFolder());
    if (!running.owner()) {
        if (running.handOver(absolutePaths(documents))) return 0;
        if (!running.owner()) {
            std::fprintf(stderr, "Veluma is running but cannot take so many documents at once.\n");
            return 1;
        }
    }

    // The file types come first, then the application object with its menu bar.
    FileTypes::_Initialize();
    MyApp app;
    app.MenuBar = &Menu::instance();
    QObject::connect(&running, &veluma::RunningProgram::documentsHandedOver, &app,
                     &MyApp::documentsHandedOver);
    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &running,
                     &veluma::RunningProgram::stopListening);

    // The program's own documents are queued before anything can be handed
    // over, as the group of this start: documents of other starts join them in
    // the order the starts were made, those of a start made before this one
    // (which reached the socket later) waited for. All of them are opened once
    // the open sequence has finished.
    app.setEarlierStartPending(
        [&running](veluma::StartStamp before) { return running.earlierStartPending(before); });
    app.openDocuments(absolutePaths(documents), veluma::RunningProgram::thisStart());

    // The open sequence makes the main window at its first use of it, and
    // the application folder at a first start: this program holds it from
    // then on.
    app.Event_Open();
    if (app.quitRequested()) return 0;
    running.holdApplicationFolder();

    // The main window is the default window.
    Window1::instance();

    const int code = qapp.exec();
    app.Event_Close();
    Window1::destroyInstance();
    return code;
}
