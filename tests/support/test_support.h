#pragma once
// Shared fixtures: a fresh application folder and preferences folder per
// test, and small image files written on demand.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "effects/page_output_run.h"
#include "tests/support/scripted_dialogs.h"

class QAction;

class QPrinter;
class Window1;

namespace testing_support {

// Points VELUMA_HOME and the preference folder at a new temporary folder for
// the lifetime of the object and restores the previous values afterwards.
class TempHome {
  public:
    TempHome();
    ~TempHome();
    QString path() const { return dir_.path(); }
    QString appFolder() const { return dir_.path() + "/veluma"; }
    QString configFolder() const { return dir_.path() + "/config"; }
    // Makes the application folder with its "Commands" folder, as after a first start.
    void makeCommandsFolder() const;

  private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_, oldData_;
};

// The printer world a test program starts in. The print system's client reads
// its settings once, at its first use, so the world is chosen before the
// application is made: an empty home (no user's default queue), an empty
// client settings folder (no machine's default queue or server), no LPDEST or
// PRINTER, and a server socket that answers nothing, so that Qt's own PDF
// printer is the printer whatever printers the machine has.
void setUpPrinterWorld(const QString& folder);
// A program that runs a scheduler of its own names its socket here, from a
// static initialiser (before main); its printing then reaches that scheduler only.
void useOwnPrintServer(const std::string& socket);

// Writes a small solid-colour image (format by the file's extension).
bool writeImage(const QString& path, int width, int height, Qt::GlobalColor colour = Qt::red);
// A picture with what photographs have: smooth shading, fine grain and sharp
// edges of flat shapes; the seed varies it.
QImage photographLike(int width, int height, int seed = 0);
// Writes photographLike as a JPEG of the quality, or in the file's format for quality < 0.
bool writePhotograph(const QString& path, int width, int height, int seed = 0, int quality = 92);
// Writes a text file.
bool writeText(const QString& path, const QByteArray& text);
// Moves file into folder under a name given as bytes, which need not be UTF-8
// (as names from older systems are); true when it is there.
bool moveToRawName(const QString& file, const QString& folder, const QByteArray& name);
// Removes folder and everything in it, whatever the names (Qt's own removal
// cannot reach names that are not UTF-8).
void removeTree(const QString& folder);
// The regular files under folder, by relative path, with their contents.
std::map<QString, QByteArray> filesUnder(const QString& folder);

// A print dialog answer: the user picks "Print to File (PDF)" with the file
// path, and another paper when one is given, and prints.
std::function<bool(QPrinter&)> printToPdf(const QString& path,
                                          std::optional<QPageLayout> paper = std::nullopt);
// The first page of a PDF file as pdftoppm draws it, one pixel a point (or
// at dpi); a null image when pdftoppm is missing or fails.
QImage pdfPage(const QString& pdf, int dpi = 72);
// The title a PDF file carries, as pdfinfo reads it.
QString pdfTitle(const QString& pdf);
// The smallest rectangle holding every pixel of an image that is not white.
QRect inkBounds(const QImage& image);

// The Image menu's item of that text as the menu shows it when opened (its
// items enabled or not for the window's state), or null when it is missing
// or disabled.
QAction* enabledImageMenuItem(const QString& text);

// A run of a page renderer in mode ("SCREEN", "PRINTER" or "FILE") at the
// window's printer and page-file resolutions, as the renderer makes one, for
// a test that asks a picture builder for one picture. It is not begun.
effects::PageOutputRun outputRun(const Window1& w, const QString& mode);

// A test that owns a temporary home, a scripted dialog answerer, and tears
// down the program's single windows afterwards.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The main window, made with the application folder holding "Commands"
    // and the RAW cache as after a first start, and thumbnails at 450 pixels.
    Window1* openMainWindow();
    std::unique_ptr<TempHome> home;
    std::unique_ptr<veluma::ScriptedDialogs> dialogs;
};

} // namespace testing_support
