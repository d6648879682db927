#pragma once
// Process start-up: the file types, the application object with its menu bar,
// the open sequence, the main window, then the event loop.

#include <QStringList>

class QApplication;

// Runs the program with the documents handed over on the command line; returns the exit code.
int runVeluma(QApplication& qapp, const QStringList& documents);
