/*
 * Gives tests a private environment, sample files to work on, and ways to read results back. A
 * ShellTest first makes a TempHome, which points the program's folder variables at a temporary
 * directory, and takes the program's windows down before that directory goes. These variables are
 * process-wide state, so they must be set before the code that reads them runs. The remaining
 * helpers write images and files, or turn PDFs, folders and pictures into values a test can
 * compare.
 */
#include "tests/support/test_support.h"

#include <ftw.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "app/about_box.h"
#include "app/debug_window.h"
#include "app/menu.h"
#include "app/my_app.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "platform/printing.h"

namespace testing_support {

// The old values are read in the initialiser list, before the body overwrites them. Only the
// configuration folder is created; the application folder is merely named.
TempHome::TempHome()
    : oldHome_(qgetenv("VELUMA_HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")),
      oldData_(qgetenv("XDG_DATA_HOME")) {
    qputenv("VELUMA_HOME", appFolder().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (path() + "/data").toLocal8Bit());
    QDir().mkpath(configFolder());
}

TempHome::~TempHome() {
    // Names that are not UTF-8 are beyond QTemporaryDir's own removal, which
    // would leave them behind in the temporary folder after every run.
    removeTree(path());
    qputenv("VELUMA_HOME", oldHome_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
    qputenv("XDG_DATA_HOME", oldData_);
}

void TempHome::makeCommandsFolder() const {
    QDir().mkpath(appFolder() + "/Commands");
}

namespace {
bool g_ownPrintServer = false; // constant-initialised: set before main
} // namespace

void useOwnPrintServer(const std::string& socket) {
    g_ownPrintServer = true;
    setenv("CUPS_SERVER", socket.c_str(), 1);
}

void setUpPrinterWorld(const QString& folder) {
    const QString home = folder + "/home", client = folder + "/cups-client";
    QDir().mkpath(home);
    QDir().mkpath(client);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("CUPS_SERVERROOT", client.toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // Nothing is created at this path, so a connection fails. A socket named earlier through
    // useOwnPrintServer is kept.
    if (!g_ownPrintServer) qputenv("CUPS_SERVER", (client + "/no-server.sock").toLocal8Bit());
}

bool writeImage(const QString& path, int width, int height, Qt::GlobalColor colour) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path);
}

// One generator supplies every random number in a fixed order, so size and seed reproduce the
// picture with a given standard library. An extra draw anywhere changes everything after it.
QImage photographLike(int width, int height, int seed) {
    QImage img(width, height, QImage::Format_RGB32);
    std::mt19937 grain(static_cast<unsigned>(seed) + 1);
    std::uniform_int_distribution<int> noise(-5, 5);
    const double tau = 6.283185307179586;
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double v = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            const int r =
                128 + int(90 * std::sin(tau * (1.3 * u + 0.1 * seed)) * std::cos(tau * 0.7 * v));
            const int g = 120 + int(80 * std::sin(tau * (1.7 * v + 0.4 * u)));
            const int b = 110 + int(70 * std::cos(tau * (0.9 * u - 1.1 * v + 0.05 * seed)));
            // The three channels share one noise value, so the grain alters brightness rather than
            // tint. Red stays within 128 ± 90 ± 5, that is 33 to 223, before the clamp.
            const int n = noise(grain);
            row[x] = qRgb(std::clamp(r + n, 0, 255), std::clamp(g + n, 0, 255),
                          std::clamp(b + n, 0, 255));
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    std::uniform_int_distribution<int> place(0, 1000);
    for (int i = 0; i < 12; ++i) {
        const int x = place(grain) * width / 1000, y = place(grain) * height / 1000;
        // At a width of 1200 this gives 150 to 350 pixels: 1200 / 8, plus at most 1000 * 1200 /
        // 6000.
        const int w = width / 8 + place(grain) * width / 6000;
        const int h = height / 10 + place(grain) * height / 5000;
        const int hue = place(grain) * 359 / 1000, value = 60 + place(grain) / 6;
        p.setBrush(QColor::fromHsv(hue, 200, value));
        const QRect r(x, y, w, h);
        if (i % 2)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    return img;
}

bool writePhotograph(const QString& path, int width, int height, int seed, int quality) {
    const QImage img = photographLike(width, height, seed);
    // A quality of 0 or more forces JPEG data whatever the extension, so a real PNG needs a
    // negative quality.
    return quality >= 0 ? img.save(path, "JPEG", quality) : img.save(path);
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(text) == text.size();
}

bool moveToRawName(const QString& file, const QString& folder, const QByteArray& name) {
    // The name is joined on as bytes, because a trip through QString could change it.
    const QByteArray target = QFile::encodeName(folder) + '/' + name;
    return std::rename(QFile::encodeName(file).constData(), target.constData()) == 0;
}

// FTW_DEPTH visits contents before their folder, so a folder is empty when std::remove reaches it.
// FTW_PHYS removes a symbolic link itself and leaves its target alone. The walk stops at the first
// entry that cannot be removed.
void removeTree(const QString& folder) {
    ::nftw(
        QFile::encodeName(folder).constData(),
        [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

std::map<QString, QByteArray> filesUnder(const QString& folder) {
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            out[QDir(folder).relativeFilePath(f.fileName())] = f.readAll();
    }
    return out;
}

std::function<bool(QPrinter&)> printToPdf(const QString& path, std::optional<QPageLayout> paper) {
    return [path, paper](QPrinter& printer) {
        // Read before the switch to PDF output and set again after it, so the paper on show is
        // kept whatever the switch does to the layout.
        const QPageLayout shown = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageLayout(paper ? *paper : shown);
        return true;
    };
}

QImage pdfPage(const QString& pdf, int dpi) {
    QTemporaryDir out;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf,
             out.path() + QStringLiteral("/page")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // The image is loaded before out is destroyed along with the file. With -singlefile the name
    // carries no page number.
    return QImage(out.path() + QStringLiteral("/page.png"));
}

QString pdfTitle(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000)) return {};
    // "Title:" is six characters, so "Title:   Notes" gives "Notes".
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
    return {};
}

// A pixel counts when any channel is below 230: (229, 255, 255) does, (230, 230, 230) does not.
// Uniting with a null rectangle yields the other one, so the first hit starts the bounds and a
// blank image returns a null rectangle.
QRect inkBounds(const QImage& image) {
    QRect r;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qRed(line[x]) < 230 || qGreen(line[x]) < 230 || qBlue(line[x]) < 230)
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

void ShellTest::SetUp() {
    home = std::make_unique<TempHome>();
    dialogs = std::make_unique<veluma::ScriptedDialogs>();
    veluma::PrinterSetup::setNoPrinterForTesting(false);
}

Window1* ShellTest::openMainWindow() {
    home->makeCommandsFolder();
    QDir().mkpath(home->appFolder() + "/Commands/cache");
    Window1* w = &Window1::instance();
    w->thumb_res = 450;
    return w;
}

// The windows go first, while the scripted dialogs and temporary folders still exist for their
// destructors. The home goes last, since its destructor deletes the folders and restores the
// environment.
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

QAction* enabledImageMenuItem(const QString& text) {
    Menu& m = Menu::instance();
    // Run before the search, because isEnabled() decides the result. If two enabled items share
    // the text, the last one wins.
    if (m.enableHook) m.enableHook();
    QAction* item = nullptr;
    for (QAction* a : m.menuNamed(QStringLiteral("image_menu"))->actions())
        if (a->text() == text && a->isEnabled()) item = a;
    return item;
}

effects::PageOutputRun outputRun(const Window1& w, const QString& mode) {
    // Static, so the flag outlives the run handed back; all calls pass the same one.
    static bool inProgress = false;
    return effects::PageOutputRun(mode, w.print_dpi, w.page_dpi, inProgress);
}

} // namespace testing_support
