#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>

#include "app/file_types.h"
#include "app/my_app.h"
#include "platform/app_folders.h"
#include "platform/printing.h"
#include "tests/support/scripted_dialogs.h"

namespace fuzzing {

namespace {

// Held for the whole run: the objects stay reachable, so the leak check at
// exit does not count them, and the temporary folder goes when the run ends.
QTemporaryDir* g_home = nullptr;
QApplication* g_qapp = nullptr;
MyApp* g_app = nullptr;
veluma::ScriptedDialogs* g_dialogs = nullptr;

void removeHome() {
    delete g_home;
    g_home = nullptr;
}

} // namespace

void startApplication() {
    if (g_qapp) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own warnings about damaged files would flood the fuzzer's output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=false");
    g_home = new QTemporaryDir(QDir::tempPath() + "/veluma-fuzz-XXXXXX");
    std::atexit(removeHome);
    qputenv("VELUMA_HOME", appFolder().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home() + "/data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home().toLocal8Bit());
    QDir().mkpath(configFolder());
    static int argc = 1;
    static char name[] = "veluma-fuzz";
    static char* argv[] = {name, nullptr};
    g_qapp = new QApplication(argc, argv);
    FileTypes::_Initialize();
    g_app = new MyApp;
    g_app->mPrefs = g_app->MakePreferences();
    // The folders that ship with the program, as at every start.
    veluma::prepareApplicationFolder(MyApp::shippedDataFolder());
    QDir().mkpath(appFolder() + "/Commands/cache");
    g_dialogs = new veluma::ScriptedDialogs;
    veluma::PrinterSetup::setNoPrinterForTesting(false);
}

QString home() {
    return g_home->path();
}
QString appFolder() {
    return home() + "/veluma";
}
QString configFolder() {
    return home() + "/config";
}

MyApp& app() {
    return *g_app;
}
veluma::ScriptedDialogs& freshDialogs() {
    // VELUMA_FUZZ_SHOW=1 prints what the last input was asked, to see what a
    // harness reaches.
    if (g_dialogs && qEnvironmentVariableIsSet("VELUMA_FUZZ_SHOW"))
        for (const auto& a : g_dialogs->asked())
            std::fprintf(stderr, "asked %s: %s\n", qPrintable(a.kind), qPrintable(a.text));
    delete g_dialogs;
    g_dialogs = new veluma::ScriptedDialogs;
    return *g_dialogs;
}

bool writeFile(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

QString picturesFolder() {
    static const QString folder = [] {
        const QString dir = QString::fromLatin1(kPicturesFolder);
        QDir().mkpath(dir);
        // Left half red, right half blue, so a crop or a turn shows.
        QImage halves(60, 30, QImage::Format_RGB32);
        halves.fill(Qt::blue);
        QPainter(&halves).fillRect(0, 0, 30, 30, Qt::red);
        QImage tall(20, 50, QImage::Format_RGB32);
        tall.fill(Qt::darkGreen);
        const struct {
            const char* name;
            const QImage& image;
            const char* format;
        } files[] = {
            {"halves.jpg", halves, "JPEG"}, {"small.png", tall, "PNG"}, {"tall.tif", tall, "TIFF"}};
        // Runs side by side share the folder: each file appears whole or not at all.
        for (const auto& f : files) {
            const QString path = dir + "/" + f.name;
            if (QFileInfo::exists(path)) continue;
            QSaveFile out(path);
            if (out.open(QIODevice::WriteOnly) && f.image.save(&out, f.format)) out.commit();
        }
        return dir;
    }();
    return folder;
}

QByteArray withoutImageArrays(const QByteArray& project) {
    const qsizetype from = project.indexOf("\nthumb_order\n");
    const qsizetype to = project.indexOf("\n// Page Layout Data Set\n", from);
    if (from < 0 || to < 0) return project;
    return project.left(from) + project.mid(to);
}

void keepOnlyFile(const QString& folder, const QString& kept) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != kept) QFile::remove(dir.filePath(name));
}

} // namespace fuzzing
