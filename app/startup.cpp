#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "app/file_types.h"
#include "app/menu.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"

int runVeluma(QApplication& qapp, const QStringList& documents) {
    qapp.setApplicationName(QStringLiteral("Veluma"));
    qapp.setQuitOnLastWindowClosed(false); // the main window's close event quits

    // The file types come first, then the application object with its menu bar.
    FileTypes::_Initialize();
    MyApp app;
    app.MenuBar = &Menu::instance();

    // The open sequence makes the main window at its first use of it.
    app.Event_Open();
    if (app.quitRequested()) return 0;

    // The main window is the default window.
    Window1::instance();

    // Documents from the desktop arrive once the open sequence has finished.
    for (const QString& doc : documents) {
        const QString path = QFileInfo(doc).absoluteFilePath();
        QTimer::singleShot(0, &app, [path] {
            if (AppExists()) App().Event_OpenDocument(path);
        });
    }
    const int code = qapp.exec();
    app.Event_Close();
    Window1::destroyInstance();
    return code;
}
