// Printing from every page in one sitting, through Qt's PDF printer: each
// job prints at the resolution chosen for it whatever was printed before, a
// job that cannot start says why, and each job writes a file of its own.

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "mainwindow/window1.h"
#include "pagelayout/page_layout_state.h"
#include "platform/print_job.h"
#include "platform/printing.h"
#include "platform/worker_pool.h"
#include "tests/support/test_support.h"
#include "viewer/progress_window.h"

namespace {

// One image of a PDF file as pdfimages lists it.
struct PdfImage {
    int page = 0, width = 0, height = 0, xppi = 0, yppi = 0;
};

QList<PdfImage> pdfImages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QList<PdfImage> out;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() < 14 || f[2] != QLatin1String("image")) continue;
        out.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toInt(), f[13].toInt()});
    }
    return out;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What program writes into a folder of its own for a PDF, run with args and
// the PDF: the files it made, in the order of their names.
QList<QByteArray> madeFrom(const QString& pdf, const QString& program, QStringList args) {
    QTemporaryDir out;
    QProcess p;
    p.start(program, args << pdf << out.path() + QStringLiteral("/made"));
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QList<QByteArray> made;
    for (const QString& name : QDir(out.path()).entryList(QDir::Files, QDir::Name))
        made << contents(out.path() + "/" + name);
    return made;
}

// The list pdfimages gives of a PDF's pictures: page, size, colours,
// encoding, object and resolution of each, in the order of the pages.
QByteArray pictureList(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    return p.waitForFinished(60000) ? p.readAllStandardOutput() : QByteArray();
}

// Answers the next modal dialog of type T as the user would, with act; a
// dialog that never comes leaves act undone after ten seconds.
template <typename T> void whenShown(std::function<void(T&)> act) {
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::destroyed, [waited] { delete waited; });
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, waited] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && waited->elapsed() > 10000) poll->deleteLater();
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(50);
}

class PrintJobs : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        w->print_dpi = 144;
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        testing_support::writeImage(dir + "/wide.jpg", 1200, 800, Qt::red);
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 1);
        w->pagesetup->setPageLayout(
            QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));

        // The contact sheet: one cell, nothing around it.
        w->row_cnt = w->col_cnt = 1;
        for (veluma::CheckBox* box :
             {w->cs_punch_off,     w->cs_image_name, w->cs_path_name,   w->cs_page_number,
              w->cs_page_caption,  w->cs_page_color, w->cs_drop_shadow, w->cs_auto_level,
              w->cs_keyline,       w->cs_watermark,  w->cs_background,  w->cs_border,
              w->cs_square_bounds, w->pl_page_color, w->pl_drop_shadow, w->pl_image_name,
              w->pl_keyline,       w->pl_auto_level, w->pl_punch_off,   w->pl_page_caption,
              w->pl_watermark,     w->pl_background, w->pl_cropmarks}) {
            const QSignalBlocker quiet(box);
            box->setValue(false);
        }
        // The page layout: one frame of the image.
        const int i = veluma::takeFrameSlot(*w);
        w->box[i]->loader(1, 20, 20, 0, 216, 144, 1, 0, 0, 0, 0, 1, 1, 0, 0, QString());
        w->layout_page_count = 1;
        // The event layout: one box of the image.
        const QString layouts = home->appFolder() + "/Image Layouts";
        QDir().mkpath(layouts);
        ASSERT_TRUE(testing_support::writeText(
            layouts + "/Party",
            "COMMENT\nPAGE_COUNT 1\nBOX 30,30,200,200,0,0,0,1,1,NONE,0,NONE,0\nNEW_PAGE\nEND\n"));
    }

    // Shows a page as a click on its tab does.
    void show(int page) {
        w->TabPanel1->setValue(page);
        if (page == Window1::EventLayoutPage) {
            for (int row = 0; row < w->event_list->ListCount(); ++row)
                if (w->event_list->Cell(row, 0) == QLatin1String("Party"))
                    w->event_list->setListIndex(row);
            w->event_cell = 1;
        }
    }

    // File > Print, its items brought up to date as opening the menu does.
    void printFromMenu() {
        w->Event_EnableMenuItems();
        Menu::instance().item("FilePrint")->trigger();
    }

    Window1* w = nullptr;
};

// A contact sheet, an event layout, a page layout and the contact sheet
// again, some at another resolution: every page picture is placed at the
// resolution chosen for its job and keeps its proportions.
TEST_F(PrintJobs, EveryJobPrintsAtItsOwnResolutionWhateverWasPrintedBefore) {
    struct Job {
        int page;
        int dpi;
        const char* name;
    };
    const Job jobs[] = {{Window1::ContactSheetPage, 144, "sheet1"},
                        {Window1::EventLayoutPage, 216, "event"},
                        {Window1::PageLayoutPage, 144, "layout"},
                        {Window1::ContactSheetPage, 144, "sheet2"},
                        {Window1::ContactSheetPage, 108, "sheet3"}};
    const double W = w->pagesetup->Width(), H = w->pagesetup->Height();
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        show(job.page);
        w->print_dpi = job.dpi;
        const QString pdf = home->path() + "/" + job.name + ".pdf";
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        printFromMenu();
        const QList<PdfImage> images = pdfImages(pdf);
        ASSERT_FALSE(images.isEmpty()) << "pdfimages lists the printed pictures";
        for (const PdfImage& image : images) {
            EXPECT_NEAR(image.xppi, job.dpi, 1);
            EXPECT_NEAR(image.yppi, job.dpi, 1);
        }
        if (job.page != Window1::EventLayoutPage) {
            // The whole printable area in one picture.
            EXPECT_NEAR(images[0].width, W * job.dpi / 72, 2);
            EXPECT_NEAR(images[0].height, H * job.dpi / 72, 2);
        }
    }
}

// A print that cannot start, from each page, says why in one message; no
// progress window is left and the program goes on.
TEST_F(PrintJobs, APrintIntoAMissingFolderSaysWhyInOneMessageFromEveryPage) {
    const QString nowhere = home->path() + "/no such folder/print.pdf";
    const QString cause = "Could Not Be Printed: The Printer Could Not Write The File \"" +
                          nowhere + "\": Its Folder Does Not Exist.";
    const std::pair<int, QString> pages[] = {
        {Window1::ContactSheetPage, "The Contact Sheet " + cause},
        {Window1::PageLayoutPage, "The Page Layout " + cause},
        {Window1::EventLayoutPage, "The Event Layout \"Party\" " + cause}};
    for (const auto& [page, message] : pages) {
        SCOPED_TRACE(message.toStdString());
        show(page);
        dialogs->clear();
        dialogs->answerPrint(testing_support::printToPdf(nowhere));
        printFromMenu();
        EXPECT_EQ(dialogs->messages(), QStringList{message});
        EXPECT_FALSE(rotate::exists());
        // The same page prints once its printer can write.
        const QString pdf = home->path() + "/printed.pdf";
        QFile::remove(pdf);
        dialogs->clear();
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        printFromMenu();
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
        EXPECT_FALSE(pdfImages(pdf).isEmpty()) << QFile::exists(pdf);
    }
}

// A PDF printed over an earlier one is written beside it, from every page:
// while the job runs the earlier file is there byte for byte, and once it
// ends the new file has taken its place and nothing else is left.
TEST_F(PrintJobs, APdfPrintedOverAnotherReplacesItOnlyWhenWhole) {
    const QString folder = home->path() + "/prints";
    QDir().mkpath(folder);
    const QString pdf = folder + "/Proofs.pdf";
    const QByteArray old = QByteArray("%PDF-1.4 an earlier print, kept whole\n").repeated(100);
    for (const int page :
         {Window1::ContactSheetPage, Window1::PageLayoutPage, Window1::EventLayoutPage}) {
        SCOPED_TRACE(page);
        show(page);
        ASSERT_TRUE(testing_support::writeText(pdf, old));
        // Looked at from the event loop while the job runs, its progress up:
        // the file is the earlier one, or at the very end the new one whole.
        int looks = 0;
        bool beside = false;
        QList<QByteArray> seen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!rotate::exists()) return;
            ++looks;
            const QByteArray now = contents(pdf);
            if (!seen.contains(now)) seen << now;
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                beside = beside || name.startsWith(".Proofs.pdf.veluma-save-");
        });
        look.start(0);
        dialogs->clear();
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        printFromMenu();
        look.stop();
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
        ASSERT_GT(looks, 0) << "the job handed the event loop no turn";
        const QByteArray printed = contents(pdf);
        EXPECT_FALSE(pdfImages(pdf).isEmpty()) << "the new PDF took the place of the earlier one";
        EXPECT_TRUE(seen.contains(old)) << "the earlier PDF was gone as the job began";
        for (const QByteArray& now : seen)
            EXPECT_TRUE(now == old || now == printed)
                << "a PDF of " << now.size() << " bytes while the job ran";
        EXPECT_TRUE(beside) << "no copy beside the PDF while the job ran";
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Proofs.pdf"});
    }
}

// A contact sheet printed to a PDF file has its pages encoded beside each
// other on the workers, a page that takes long first: the pages come out in
// their order and are the pages Qt's engine makes of them on the window
// thread, picture for picture (the very JPEG bytes) and, as pdftoppm draws
// them at 72, 150 and 300 dpi, pixel for pixel.
TEST_F(PrintJobs, ASheetsPagesEncodedBesideEachOtherAreTheEnginesInTheirOrder) {
    const QString dir = home->path() + "/sheets";
    QDir().mkpath(dir);
    // After the set's red picture, a page of noise, slow to encode, and
    // pages of flat colours, each its own, quickly encoded.
    QImage noise(900, 600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    ASSERT_TRUE(noise.save(dir + "/a.png"));
    const Qt::GlobalColor flat[] = {Qt::blue, Qt::green, Qt::yellow, Qt::magenta};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(
            testing_support::writeImage(dir + "/" + QChar('b' + i) + ".jpg", 600, 400, flat[i]));
    w->Load_folder(dir);
    const int n = w->I_count;
    ASSERT_EQ(n, 6);
    show(Window1::ContactSheetPage);
    veluma::setWorkerCount(4);
    const auto printed = [&](const QString& name, bool inEngine) {
        const QString pdf = home->path() + "/" + name + ".pdf";
        veluma::PrintJob::drawPagesInTheEngineForTesting(inEngine);
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        printFromMenu();
        veluma::PrintJob::drawPagesInTheEngineForTesting(false);
        return pdf;
    };
    const QString engine = printed("engine", true);
    const QString workers = printed("workers", false);
    veluma::setWorkerCount(0);
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();

    const QByteArray list = pictureList(engine);
    ASSERT_EQ(list.count('\n'), 2 + n) << list.toStdString();
    EXPECT_EQ(pictureList(workers).toStdString(), list.toStdString());
    const QList<QByteArray> pictures =
        madeFrom(engine, QStringLiteral("pdfimages"), {QStringLiteral("-j")});
    ASSERT_EQ(pictures.size(), n);
    EXPECT_TRUE(madeFrom(workers, QStringLiteral("pdfimages"), {QStringLiteral("-j")}) == pictures)
        << "the pages' pictures differ or come in another order";
    for (const int dpi : {72, 150, 300}) {
        SCOPED_TRACE(dpi);
        const QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png")};
        const QList<QByteArray> pages = madeFrom(engine, QStringLiteral("pdftoppm"), args);
        ASSERT_EQ(pages.size(), n);
        const QList<QByteArray> drawn = madeFrom(workers, QStringLiteral("pdftoppm"), args);
        ASSERT_EQ(drawn.size(), n);
        for (int page = 0; page < n; ++page)
            EXPECT_TRUE(QImage::fromData(drawn[page]) == QImage::fromData(pages[page]))
                << "page " << page + 1;
    }
}

// Each print offers a file named after its own job in the folder printed
// to last, so confirming the dialog as it stands writes a new file and
// leaves the earlier ones as they were.
TEST_F(PrintJobs, EachPrintOffersAFileOfItsOwnBesideTheLastOne) {
    const QString folder = home->path() + "/prints";
    QDir().mkpath(folder);
    show(Window1::EventLayoutPage);
    dialogs->answerPrint(testing_support::printToPdf(folder + "/Party.pdf"));
    printFromMenu();
    const QByteArray party = contents(folder + "/Party.pdf");
    ASSERT_FALSE(party.isEmpty());

    for (const auto& [page, file] :
         {std::pair<int, QString>{Window1::ContactSheetPage, "Contact Sheet.pdf"},
          {Window1::PageLayoutPage, "Page Layout.pdf"}}) {
        SCOPED_TRACE(file.toStdString());
        show(page);
        dialogs->clear();
        dialogs->answerPrint(true); // printed as the dialog offers
        printFromMenu();
        ASSERT_EQ(dialogs->asked().size(), 1u);
        EXPECT_EQ(dialogs->asked()[0].text, folder + "/" + file);
        EXPECT_FALSE(pdfImages(folder + "/" + file).isEmpty());
        EXPECT_EQ(contents(folder + "/Party.pdf"), party);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);

    // A saved project names its jobs.
    w->file_saved = true;
    w->file_saved_folderitem = home->path() + "/Wedding.plx";
    dialogs->clear();
    dialogs->answerPrint(false);
    printFromMenu();
    EXPECT_EQ(dialogs->asked()[0].text, folder + "/Wedding Page Layout.pdf");
}

// Once the work is saved as a project, the contact sheet, the page layout
// and the event layout each print, through Qt's own print dialog, to a file
// named after the project and the page, titled the same: three files, and
// the dialog never asks to replace one.
TEST_F(PrintJobs, EachPageOfASavedProjectPrintsToAFileOfItsOwn) {
    dialogs->answerPath(home->path() + "/Wedding");
    w->Event_EnableMenuItems();
    Menu::instance().item("FileSaveLayout")->trigger();
    ASSERT_TRUE(QFile::exists(home->path() + "/Wedding.plx"));

    dialogs.reset(); // Qt's real dialogs
    const QString folder = home->path() + "/prints";
    QDir().mkpath(folder);
    QString offered, question;
    // "Print to File (PDF)", into the folder of prints under the name the
    // dialog offers, then Print; a question is answered Yes.
    const auto printOffered = [&](QPrintDialog& d) {
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->count() - 1);
        auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        offered = file->text();
        question.clear();
        file->setText(folder + "/" + QFileInfo(offered).fileName());
        auto* asks = new QTimer(&d);
        QObject::connect(asks, &QTimer::timeout, &d, [&, asks] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asks->stop();
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        asks->start(20);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    std::vector<std::pair<QString, QByteArray>> printed;
    for (const auto& [page, kind] :
         {std::pair<int, QString>{Window1::ContactSheetPage, "Contact Sheet"},
          {Window1::PageLayoutPage, "Page Layout"},
          {Window1::EventLayoutPage, "Event Layout"}}) {
        SCOPED_TRACE(kind.toStdString());
        show(page);
        whenShown<QPrintDialog>(printOffered);
        printFromMenu();
        const QString title = "Wedding " + kind;
        EXPECT_EQ(QFileInfo(offered).fileName().toStdString(), (title + ".pdf").toStdString());
        EXPECT_EQ(question.toStdString(), "");
        const QString pdf = folder + "/" + title + ".pdf";
        EXPECT_EQ(testing_support::pdfTitle(pdf).toStdString(), title.toStdString());
        printed.emplace_back(pdf, contents(pdf));
        EXPECT_FALSE(printed.back().second.isEmpty());
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3u);
    for (const auto& [pdf, bytes] : printed)
        EXPECT_EQ(contents(pdf), bytes) << pdf.toStdString() << " was replaced";
}

// Qt's own print dialog, printing to a PDF file: it offers each job's own
// file in the folder printed to last, and asks before it replaces one.
TEST_F(PrintJobs, ThePrintDialogOffersEachJobsFileAndAsksBeforeReplacingOne) {
    dialogs.reset(); // Qt's real dialogs
    const QString folder = home->path() + "/prints";
    QDir().mkpath(folder);
    // In the dialog: "Print to File (PDF)", the file typed when one is given,
    // then Print. offered is what the dialog's file field showed; the
    // dialog's question, when it asks one, is kept in question and answered
    // with replace (No leaves the dialog open, and it is then cancelled).
    QString offered, question;
    const auto printToFile = [&](const QString& typed, bool replace) {
        return [&, typed, replace](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->count() - 1);
            auto* file = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            offered = file->text();
            question.clear();
            if (!typed.isEmpty()) file->setText(typed);
            auto* asks = new QTimer(&d); // ends with the dialog
            QObject::connect(asks, &QTimer::timeout, &d, [&, asks, replace] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                asks->stop();
                question = box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                if (!replace) QTimer::singleShot(0, &d, &QDialog::reject);
            });
            asks->start(20);
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
    };
    show(Window1::ContactSheetPage);
    whenShown<QPrintDialog>(printToFile(folder + "/Proofs.pdf", false));
    printFromMenu();
    const QByteArray proofs = contents(folder + "/Proofs.pdf");
    ASSERT_FALSE(proofs.isEmpty());

    show(Window1::EventLayoutPage);
    whenShown<QPrintDialog>(printToFile({}, false));
    printFromMenu();
    EXPECT_EQ(offered, folder + "/Event Layout.pdf");
    EXPECT_EQ(question, QString());
    const QByteArray event = contents(folder + "/Event Layout.pdf");
    ASSERT_FALSE(event.isEmpty());

    // The event layout again: its file is there, and the dialog asks.
    w->print_dpi = 216; // a page that differs from the first
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        whenShown<QPrintDialog>(printToFile({}, replace));
        printFromMenu();
        EXPECT_EQ(offered, folder + "/Event Layout.pdf");
        EXPECT_TRUE(question.contains("already exists")) << question.toStdString();
        EXPECT_EQ(contents(folder + "/Event Layout.pdf") == event, !replace);
    }
    EXPECT_EQ(contents(folder + "/Proofs.pdf"), proofs);
}

} // namespace

// Qt's own print dialog, printing to a PDF file: its properties show the page
// setup's paper and orientation, and the paper and orientation confirmed there
// are those printed, a page set up for another paper, or turned the other way,
// shrunk to fit and centred on it.
TEST_F(PrintJobs, ThePaperConfirmedInThePrintDialogsPropertiesIsThePaperPrinted) {
    const struct {
        const char* what;
        const char* choose; // the paper chosen in the properties, or none
        const char* turn;   // the orientation button clicked there, or none
        QSize printed;      // the sheet, in points
    } rows[] = {
        // The page fills the paper it was set up for (the first row, which
        // the others are measured against).
        {"A5, confirmed as shown", nullptr, nullptr, QSize(420, 595)},
        // 420 x 595 on 595 x 842: at its own size, in the middle.
        {"A4 chosen", "A4", nullptr, QSize(595, 842)},
        // 420 x 595 on 595 x 420: shrunk to 296 x 420, in the middle.
        {"Landscape chosen", nullptr, "landscape", QSize(595, 420)},
    };
    dialogs.reset(); // Qt's real dialogs
    show(Window1::ContactSheetPage);
    w->print_dpi = 72;
    const double W = w->pagesetup->Width(), H = w->pagesetup->Height(); // A5, 420 x 595
    const QString folder = home->path() + "/properties";
    QDir().mkpath(folder);
    QRectF onOwn;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString pdf = folder + "/" + r.what + ".pdf";
        QString paperShown;
        bool portraitShown = false;
        whenShown<QPrintDialog>([&](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
            d.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            // The properties window, opened and confirmed as the user would.
            whenShown<QDialog>([&](QDialog& properties) {
                auto* sizes = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                auto* portrait = properties.findChild<QRadioButton*>(QStringLiteral("portrait"));
                if (sizes) paperShown = sizes->currentText();
                portraitShown = portrait && portrait->isChecked();
                if (sizes && r.choose) sizes->setCurrentIndex(sizes->findText(r.choose));
                if (r.turn) properties.findChild<QRadioButton*>(r.turn)->click();
                properties.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            d.findChild<QPushButton*>(QStringLiteral("properties"))->click();
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        printFromMenu();
        EXPECT_EQ(paperShown, QPageSize(QPageSize::A5).name());
        EXPECT_TRUE(portraitShown);
        const QImage sheet = testing_support::pdfPage(pdf);
        ASSERT_EQ(sheet.size(), r.printed) << "pdftoppm draws the printed page";
        const QRectF ink(testing_support::inkBounds(sheet));
        ASSERT_FALSE(ink.isEmpty());
        if (onOwn.isEmpty()) onOwn = ink;
        const double k = std::min({1.0, r.printed.width() / W, r.printed.height() / H});
        const QPointF corner((r.printed.width() - W * k) / 2, (r.printed.height() - H * k) / 2);
        EXPECT_NEAR(ink.left(), corner.x() + onOwn.left() * k, 2);
        EXPECT_NEAR(ink.top(), corner.y() + onOwn.top() * k, 2);
        EXPECT_NEAR(ink.width(), onOwn.width() * k, 2);
        EXPECT_NEAR(ink.height(), onOwn.height() * k, 2);
    }
}

// A page set up for one paper and printed on another chosen in the print
// dialog lands on it at its own size, or shrunk to fit, and centred, never
// stretched: the picture keeps its place on the page.
TEST_F(PrintJobs, APageOnAnotherPaperIsCentredAndShrunkToFit) {
    show(Window1::ContactSheetPage);
    w->print_dpi = 72;
    const double W = w->pagesetup->Width(), H = w->pagesetup->Height(); // A5, 420 x 595
    const auto printedInk = [&](const QString& name, std::optional<QPageLayout> paper) {
        const QString pdf = home->path() + "/" + name + ".pdf";
        dialogs->answerPrint(testing_support::printToPdf(pdf, paper));
        printFromMenu();
        const QImage sheet = testing_support::pdfPage(pdf);
        return std::pair(sheet.size(), QRectF(testing_support::inkBounds(sheet)));
    };
    const auto [own, onOwn] = printedInk("own", std::nullopt);
    ASSERT_EQ(own, QSize(W, H)) << "pdftoppm draws the printed page";
    ASSERT_FALSE(onOwn.isEmpty());
    const struct {
        const char* name;
        QPageSize::PageSizeId paper;
    } rows[] = {{"letter", QPageSize::Letter}, {"a6", QPageSize::A6}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QPageLayout other(QPageSize(r.paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        const auto [size, ink] = printedInk(r.name, other);
        const QSizeF paper = other.fullRect(QPageLayout::Point).size();
        ASSERT_EQ(size, paper.toSize());
        const double k = std::min({1.0, paper.width() / W, paper.height() / H});
        const QPointF corner((paper.width() - W * k) / 2, (paper.height() - H * k) / 2);
        EXPECT_NEAR(ink.left(), corner.x() + onOwn.left() * k, 2);
        EXPECT_NEAR(ink.top(), corner.y() + onOwn.top() * k, 2);
        EXPECT_NEAR(ink.width(), onOwn.width() * k, 2);
        EXPECT_NEAR(ink.height(), onOwn.height() * k, 2);
    }
}
