// A program that keeps one exiftool running, as the View page's EXIF list
// does: it reads the summary of the file named by its argument, says "read"
// when it has arrived, and then waits until it is killed.

#include <cstdio>

#include <QCoreApplication>

#include "images/exif_reader.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    veluma::ExifReader reader;
    QObject::connect(&reader, &veluma::ExifReader::arrived, [](const QString&) {
        std::puts("read");
        std::fflush(stdout);
    });
    reader.request(QString::fromLocal8Bit(argv[1]), true);
    return app.exec();
}
