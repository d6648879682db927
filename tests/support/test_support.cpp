#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "app/about_box.h"
#include "app/debug_window.h"
#include "app/menu.h"
#include "app/my_app.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"

namespace testing_support {

TempHome::TempHome()
    : oldHome_(qgetenv("VELUMA_HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")),
      oldData_(qgetenv("XDG_DATA_HOME")) {
    qputenv("VELUMA_HOME", appFolder().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (path() + "/data").toLocal8Bit());
    QDir().mkpath(configFolder());
}

TempHome::~TempHome() {
    qputenv("VELUMA_HOME", oldHome_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
    qputenv("XDG_DATA_HOME", oldData_);
}

void TempHome::makeCommandsFolder() const { QDir().mkpath(appFolder() + "/Commands"); }

bool writeImage(const QString& path, int width, int height, Qt::GlobalColor colour) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path);
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(text) == text.size();
}

void ShellTest::SetUp() {
    home = std::make_unique<TempHome>();
    dialogs = std::make_unique<veluma::ScriptedDialogs>();
    veluma::PrinterSetup::setNoPrinterForTesting(false);
}

void ShellTest::TearDown() {
    if (debug_window::exists()) delete debug_window::instance();
    if (AboutBox::exists()) delete AboutBox::instance();
    if (folder_window::exists()) delete folder_window::instance();
    Window1::destroyInstance();
    Menu::destroyInstance();
    veluma::PrinterSetup::setNoPrinterForTesting(false);
    dialogs.reset();
    home.reset();
}

} // namespace testing_support
