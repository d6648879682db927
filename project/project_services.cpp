// Opening and saving project files.

#include "mainwindow/window1.h"
#include "platform/dialogs.h"

using namespace veluma;

void Window1::load_save(const QString& command) {
    if (command == QLatin1String("Save") || command == QLatin1String("Save As")) {
        memo(QStringLiteral("Project save: ") + command);
        return;
    }
    QString file = open_file;
    if (command != QLatin1String("OpenFile"))
        file = dialogs().openFile(QStringLiteral("Open"), QStringLiteral("plyx;text"), QString(), this);
    if (file.isEmpty()) return;
    memo(QStringLiteral("Project open: ") + file);
}

void Window1::confirmProjectLoad() {
    const int answer = dialogs().messageBox(
        QStringLiteral("Loading an Veluma layout will clear the current set of images. Do you "
                       "wish to continue?"),
        {QStringLiteral("Cancel"), QStringLiteral("Continue")}, this);
    if (answer == 1) load_save(open_file.isEmpty() ? QStringLiteral("OpenMenu") : QStringLiteral("OpenFile"));
}
