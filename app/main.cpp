// Veluma: contact sheets, page layouts and event layouts for photographers.

#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QStringList documents = QApplication::arguments();
    documents.removeFirst();
    return runVeluma(qapp, documents);
}
