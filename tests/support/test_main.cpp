// Test entry: a headless application, with every folder the program writes in a
// temporary place, in a printer world of its own.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/file_types.h"
#include "tests/support/test_support.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("VELUMA_HOME", (home.path() + "/veluma").toLocal8Bit());
    testing_support::setUpPrinterWorld(home.path());
    QApplication app(argc, argv);
    FileTypes::_Initialize();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
