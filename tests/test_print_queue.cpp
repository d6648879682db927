// Printing through a CUPS queue, with Qt's real page setup and print dialogs:
// the test runs a scheduler of its own with a cups-pdf queue as its default
// printer, in a temporary folder, and stops it at the end. Skipped where CUPS
// or cups-pdf is not installed, or without root (cups-pdf writes only then);
// each skip says what no other test checks (the rest is checked on Qt's PDF
// printer everywhere).

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "mainwindow/window1.h"
#include "platform/controls.h"
#include "platform/print_job.h"
#include "platform/printing.h"
#include "tests/support/test_support.h"

namespace {

// The scheduler's folder, and the program's printing pointed at it before
// anything in this process asks for printers; the test entry keeps the user's
// and the machine's printer choices away.
const std::string g_folder = [] {
    char name[] = "/tmp/veluma-cups-XXXXXX";
    const std::string folder = mkdtemp(name) ? name : "";
    testing_support::useOwnPrintServer(folder + "/cups.sock");
    return folder;
}();

const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

int run(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// A CUPS scheduler listening on a socket in its own folder only, with one
// cups-pdf queue that writes into that folder. It ends with the test program.
class PrintQueue {
  public:
    static QString missing() {
        if (g_folder.empty()) return QStringLiteral("no temporary folder for the scheduler");
        for (const char* file :
             {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf"})
            if (!QFileInfo::exists(QString::fromLatin1(file)))
                return QString::fromLatin1(file) +
                       QStringLiteral(" is not installed (Debian's cups, cups-client and "
                                      "printer-driver-cups-pdf)");
        if (!QFileInfo::exists(kPpd)) return kPpd + QStringLiteral(" is not installed");
        if (geteuid() != 0) return QStringLiteral("cups-pdf writes its files only for root");
        if (!QFileInfo(QStringLiteral("/etc/cups")).isWritable())
            return QStringLiteral("/etc/cups, where cups-pdf reads a queue's settings, is not "
                                  "writable");
        return {};
    }

    bool start(QString* why) {
        const QString dir = QString::fromStdString(g_folder);
        for (const char* sub : {"root", "spool", "tmp", "cache", "state", "log", "out"})
            QDir().mkpath(dir + "/" + sub);
        // The scheduler's filters run as user lp, which must reach these folders.
        for (const QString& path : {dir, dir + "/root", dir + "/log", dir + "/out"})
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
        QFile::setPermissions(dir + "/tmp", QFile::Permissions(0x7777));
        const QString conf = dir + "/cupsd.conf";
        writeFile(conf, QStringLiteral("Listen %1/cups.sock\nBrowsing Off\nLogLevel warn\n"
                                       "DefaultAuthType None\nWebInterface No\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n"
                                       "</Location>\n")
                            .arg(dir));
        const QString files = dir + "/cups-files.conf";
        writeFile(files, QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                        "CacheDir %1/cache\nStateDir %1/state\n"
                                        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                        "PageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                        "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                        "User lp\nGroup lp\nSystemGroup root\nFileDevice No\n")
                             .arg(dir));
        QFile::copy(conf, dir + "/root/cupsd.conf");
        cupsd_.setProgram(QStringLiteral("/usr/sbin/cupsd"));
        cupsd_.setArguments(
            {QStringLiteral("-f"), QStringLiteral("-c"), conf, QStringLiteral("-s"), files});
        // The scheduler ends with this program, even when it dies.
        cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
        cupsd_.start();
        if (!cupsd_.waitForStarted(10000)) return fail(why, "cupsd did not start");
        QElapsedTimer t;
        t.start();
        QString out;
        while (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out) != 0 ||
               !out.contains(QStringLiteral("is running"))) {
            if (t.elapsed() > 15000 || cupsd_.state() != QProcess::Running)
                return fail(why, "cupsd does not answer: " + out);
            QThread::msleep(100);
        }
        name_ = QStringLiteral("veluma-test-%1").arg(getpid());
        for (const QString& queue : {name_, other()}) {
            const QString queueConf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue);
            if (!writeFile(queueConf,
                           QStringLiteral("Out %1/out\nLog %1/log\nSpool %1/pdf-spool\n").arg(dir)))
                return fail(why, "cannot write " + queueConf);
            queueConfs_ << queueConf;
            if (run(QStringLiteral("lpadmin"),
                    {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/") + queue, QStringLiteral("-P"), kPpd},
                    &out) != 0)
                return fail(why, "lpadmin: " + out);
        }
        if (run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name_}, &out) != 0)
            return fail(why, "lpadmin: " + out);
        return true;
    }

    void stop() {
        for (const QString& conf : queueConfs_)
            QFile::remove(conf);
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished();
            }
        }
        if (!g_folder.empty()) QDir(QString::fromStdString(g_folder)).removeRecursively();
    }

    QString name() const { return name_; } // the default printer
    QString other() const { return name_ + QStringLiteral("-b"); }
    QString outFolder() const { return QString::fromStdString(g_folder) + "/out"; }

    // The one PDF file cups-pdf wrote, once its job has ended; empty after a minute without.
    QString printedFile() const {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            QString jobs;
            run(QStringLiteral("lpstat"), {QStringLiteral("-o"), name_}, &jobs);
            const QStringList pdfs = QDir(outFolder()).entryList({QStringLiteral("*.pdf")});
            if (jobs.trimmed().isEmpty() && pdfs.size() == 1) return outFolder() + "/" + pdfs[0];
            QThread::msleep(200);
        }
        return {};
    }

  private:
    static bool fail(QString* why, const QString& text) {
        if (why) *why = text;
        return false;
    }

    QProcess cupsd_;
    QString name_;
    QStringList queueConfs_;
};

PrintQueue* g_queue = nullptr;
QString g_skip;

// Answers the next modal dialog of type T: check looks at it, then its OK
// button is clicked as the user would.
// A dialog that never comes leaves the check undone after ten seconds.
template <typename T> void whenShown(std::function<void(T&)> check) {
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::destroyed, [waited] { delete waited; });
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check, waited] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && waited->elapsed() > 10000) poll->deleteLater();
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        check(*dialog);
        auto* buttons = dialog->template findChild<QDialogButtonBox*>();
        if (buttons && buttons->button(QDialogButtonBox::Ok))
            buttons->button(QDialogButtonBox::Ok)->click();
        else
            dialog->reject();
    });
    poll->start(50);
}

class PrintQueueTest : public testing_support::ShellTest {
  protected:
    static void SetUpTestSuite() {
        g_skip = PrintQueue::missing();
        if (!g_skip.isEmpty()) return;
        g_queue = new PrintQueue;
        QString why;
        if (!g_queue->start(&why)) g_skip = QStringLiteral("the test's scheduler: ") + why;
    }
    static void TearDownTestSuite() {
        if (g_queue) g_queue->stop();
        delete g_queue;
        g_queue = nullptr;
    }

    void SetUp() override {
        if (!g_skip.isEmpty())
            GTEST_SKIP() << g_skip.toStdString() << "; not checked: "
                         << onlyHere(
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ShellTest::SetUp();
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), g_queue->name());
        for (const QString& f : QDir(g_queue->outFolder()).entryList({QStringLiteral("*.pdf")}))
            QFile::remove(g_queue->outFolder() + "/" + f);
    }

    // What a test checks that only a queue shows: Qt's PDF printer lists each
    // paper once, and Qt's dialogs open on its paper by themselves.
    static std::string onlyHere(const std::string& test) {
        static const std::map<std::string, std::string> checks = {
            {"SetupStringKeepsTheQueuesPaper",
             "a queue's paper listed under two names of one size (\"Letter\", \"AnsiA\") keeps "
             "the name chosen through the setup string"},
            {"PageSetupReopensOnThePaperChosen",
             "File > Page Setup opens on the page setup's paper, not the queue's default paper"},
            {"ContactSheetPrintsOnLetterLandscapeThroughTheQueue",
             "the print dialog offers the system's queue though the printer was left on PDF "
             "output, shows the page setup's paper in the queue's properties, and the queue "
             "prints the page on that paper"},
            {"PrintDialogOpensOnTheLastPrinterPrintedTo",
             "the print dialog opens on the queue printed to last, else on the system's default "
             "queue, with the page setup's paper"},
            {"ThePrintDialogsPropertiesShowThePaperAndPrintTheOneConfirmed",
             "a queue's properties open on the page setup's paper and orientation, not the "
             "queue's default, and print the paper confirmed there"},
        };
        const auto it = checks.find(test);
        return it == checks.end() ? std::string("what this test prints through a queue")
                                  : it->second;
    }

    // The queue's own paper of that name.
    static QPageSize queuePaper(const QString& key) {
        for (const QPageSize& p : QPrinterInfo::printerInfo(g_queue->name()).supportedPageSizes())
            if (p.key() == key) return p;
        return {};
    }

    // A setup string of the queue's paper, as a project keeps it.
    static QString setupOn(const QString& key, QPageLayout::Orientation orientation) {
        veluma::PrinterSetup s;
        s.setPageLayout(QPageLayout(queuePaper(key), orientation, QMarginsF(0, 0, 0, 0)));
        return s.SetupString();
    }
};

// The queue lists 612 x 792 points twice, as "Letter" and "AnsiA": the paper
// chosen is the paper the printer carries after the setup string is read.
TEST_F(PrintQueueTest, SetupStringKeepsTheQueuesPaper) {
    for (const QString& key : {QStringLiteral("Letter"), QStringLiteral("AnsiA")}) {
        ASSERT_TRUE(queuePaper(key).isValid()) << key.toStdString();
        veluma::PrinterSetup setup;
        ASSERT_TRUE(setup.setSetupString(setupOn(key, QPageLayout::Landscape)));
        EXPECT_EQ(setup.pageLayout().pageSize().key(), key);
        const QPageLayout onPrinter = setup.printer().pageLayout();
        EXPECT_EQ(onPrinter.pageSize().key(), key);
        EXPECT_EQ(onPrinter.orientation(), QPageLayout::Landscape);
    }
}

// File > Page Setup opens on the page setup's paper (the queue's default is
// A4), and OK keeps it.
TEST_F(PrintQueueTest, PageSetupReopensOnThePaperChosen) {
    dialogs.reset(); // Qt's real dialogs
    Window1* w = &Window1::instance();
    w->settings = setupOn(QStringLiteral("Letter"), QPageLayout::Landscape);
    QString shown;
    bool landscape = false;
    whenShown<QPageSetupDialog>([&](QPageSetupDialog& d) {
        shown = d.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->currentText();
        landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"))->isChecked();
    });
    w->_FilePageSetup_Action();
    EXPECT_EQ(shown, QStringLiteral("US Letter"));
    EXPECT_TRUE(landscape);
    EXPECT_EQ(w->page_width, 792);
    EXPECT_EQ(w->page_height, 612);
    EXPECT_TRUE(w->settings.startsWith(QStringLiteral("page=Letter;")));
}

// Ctrl+P on a contact sheet set up for US Letter, Landscape: the print dialog
// offers the queue (though the printer was left on PDF output), its
// properties show the page setup's paper, and the queue receives the
// landscape page on US Letter, titled after the page, the picture in proportion.
TEST_F(PrintQueueTest, ContactSheetPrintsOnLetterLandscapeThroughTheQueue) {
    home->makeCommandsFolder();
    QDir().mkpath(home->appFolder() + "/Commands/cache");
    Window1* w = &Window1::instance();
    const QString dir = home->path() + "/pictures";
    QDir().mkpath(dir);
    testing_support::writeImage(dir + "/wide.jpg", 300, 200, Qt::red);
    w->Load_folder(dir);
    ASSERT_EQ(w->I_count, 1);
    w->TabPanel1->setValue(Window1::ContactSheetPage);
    w->row_cnt = w->col_cnt = 1;
    for (veluma::CheckBox* box :
         {w->cs_punch_off, w->cs_image_name, w->cs_path_name, w->cs_page_number, w->cs_page_caption,
          w->cs_page_color, w->cs_drop_shadow, w->cs_auto_level, w->cs_keyline, w->cs_watermark,
          w->cs_background, w->cs_border, w->cs_square_bounds})
        box->setValue(false);
    w->print_dpi = 72;
    w->settings = setupOn(QStringLiteral("Letter"), QPageLayout::Landscape);
    ASSERT_TRUE(w->pagesetup->setSetupString(w->settings));
    // The printer as Qt's dialog leaves it after a "Print to File (PDF)".
    QPrinter& left = w->pagesetup->printer();
    left.setPrinterName(QString());
    left.setOutputFormat(QPrinter::PdfFormat);
    left.setOutputFileName(home->path() + "/print.pdf");
    dialogs.reset();

    QString printerOffered, paperShown;
    whenShown<QPrintDialog>([&](QPrintDialog& d) {
        printerOffered = d.findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
        // The properties window, opened and confirmed as the user would.
        whenShown<QDialog>([&](QDialog& properties) {
            if (auto* sizes = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
                paperShown = sizes->currentText();
        });
        d.findChild<QPushButton*>(QStringLiteral("properties"))->click();
    });
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The window's first sizing holds the sheet still until it settles.
    QElapsedTimer settle;
    settle.start();
    while (w->contact_mouse_down && settle.elapsed() < 5000)
        QTest::qWait(20);
    // The key reaches the window as the window system delivers it, shortcuts first.
    QTest::keyClick(w->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printerOffered, g_queue->name());
    EXPECT_EQ(paperShown, QStringLiteral("US Letter"));

    const QString pdf = g_queue->printedFile();
    ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF file";
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Contact_Sheet")))
        << QFileInfo(pdf).fileName().toStdString();
    const QImage page = testing_support::pdfPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm draws the printed page";
    // A US Letter sheet, on which the scheduler turns a landscape page (as for
    // a printer, which takes the sheet upright).
    const bool wide = page.width() > page.height();
    EXPECT_EQ(wide ? page.size() : page.size().transposed(), QSize(792, 612));
    const QRect picture = testing_support::inkBounds(page);
    EXPECT_EQ(picture.width() > picture.height(), wide);
    const QSize along = wide ? picture.size() : picture.size().transposed();
    EXPECT_NEAR(double(along.width()) / along.height(), 1.5, 0.03);
}

// The print dialog opens on the printer last printed to, else on the system's
// default, with the page setup's paper, however the printer was left.
TEST_F(PrintQueueTest, PrintDialogOpensOnTheLastPrinterPrintedTo) {
    veluma::PrinterSetup setup;
    ASSERT_TRUE(setup.setSetupString(setupOn(QStringLiteral("Letter"), QPageLayout::Landscape)));
    QPrinter& left = setup.printer();
    left.setPrinterName(QString());
    left.setOutputFormat(QPrinter::PdfFormat);
    left.setOutputFileName(home->path() + "/print.pdf");

    struct Offered {
        QString printer;
        bool native = false;
        QString paper;
    };
    QList<Offered> offered;
    const auto look = [&offered](const QString& choose) {
        return [&offered, choose](QPrinter& p) {
            offered.append({p.printerName(), p.outputFormat() == QPrinter::NativeFormat,
                            p.pageLayout().pageSize().key()});
            if (!choose.isEmpty()) p.setPrinterName(choose);
            return !choose.isEmpty();
        };
    };
    dialogs->answerPrint(look(g_queue->other())); // printed to the other queue
    veluma::PrintJob first(setup, QStringLiteral("Trip"), 72);
    ASSERT_TRUE(first.ask() && first.start(QStringLiteral("Trip")));
    first.finish();
    dialogs->answerPrint(look({})); // cancelled
    EXPECT_FALSE(veluma::PrintJob(setup, QStringLiteral("Trip"), 72).ask());
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].printer, g_queue->name());
    EXPECT_EQ(offered[1].printer, g_queue->other());
    for (const Offered& o : offered) {
        EXPECT_TRUE(o.native);
        EXPECT_EQ(o.paper, QStringLiteral("Letter"));
    }
}

// The print dialog's properties open on the page setup's paper and its
// orientation; the paper and the orientation the user confirms there are
// those printed, and a page set up for another paper, or turned the other
// way, lands shrunk to fit and centred on it.
TEST_F(PrintQueueTest, ThePrintDialogsPropertiesShowThePaperAndPrintTheOneConfirmed) {
    const struct {
        const char* what;
        QPageLayout::Orientation orientation;
        const char* choose; // the paper chosen in the properties, or none
        const char* turn;   // the orientation button clicked there, or none
        QString shownPaper;
        bool shownLandscape;
        QSize printed; // the sheet, upright, in points
        QSize ink;     // the page on it, upright
    } rows[] = {
        // The page fills the paper it was set up for.
        {"Letter, Landscape, confirmed as shown", QPageLayout::Landscape, nullptr, nullptr,
         QStringLiteral("US Letter"), true, QSize(612, 792), QSize(612, 792)},
        // 612 x 792 on 595 x 842: shrunk to 595 x 770, 36 points from top and bottom.
        {"Letter, Portrait, A4 chosen", QPageLayout::Portrait, "A4", nullptr,
         QStringLiteral("US Letter"), false, QSize(595, 842), QSize(595, 770)},
        // 792 x 612 on 612 x 792: shrunk to 612 x 473, 160 points from top and bottom.
        {"Letter, Landscape, Portrait chosen", QPageLayout::Landscape, nullptr, "portrait",
         QStringLiteral("US Letter"), true, QSize(612, 792), QSize(612, 473)},
    };
    dialogs.reset(); // Qt's real dialogs
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // What earlier jobs on either queue wrote is out of the way first.
        QElapsedTimer idle;
        idle.start();
        QString jobs = QStringLiteral("?");
        while (!jobs.trimmed().isEmpty() && idle.elapsed() < 60000) {
            run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &jobs);
            if (!jobs.trimmed().isEmpty()) QThread::msleep(200);
        }
        for (const QString& f : QDir(g_queue->outFolder()).entryList({QStringLiteral("*.pdf")}))
            QFile::remove(g_queue->outFolder() + "/" + f);
        veluma::PrinterSetup setup;
        ASSERT_TRUE(setup.setSetupString(setupOn(QStringLiteral("Letter"), r.orientation)));
        QString paperShown;
        bool landscapeShown = false;
        whenShown<QPrintDialog>([&](QPrintDialog& d) {
            // The properties window, opened and confirmed as the user would.
            whenShown<QDialog>([&](QDialog& properties) {
                auto* sizes = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                auto* landscape = properties.findChild<QRadioButton*>(QStringLiteral("landscape"));
                if (sizes) paperShown = sizes->currentText();
                landscapeShown = landscape && landscape->isChecked();
                if (sizes && r.choose) sizes->setCurrentIndex(sizes->findText(r.choose));
                if (r.turn) properties.findChild<QRadioButton*>(r.turn)->click();
            });
            d.findChild<QPushButton*>(QStringLiteral("properties"))->click();
        });
        veluma::PrintJob job(setup, QStringLiteral("Sheet"), 72);
        ASSERT_TRUE(job.ask());
        EXPECT_EQ(paperShown, r.shownPaper);
        EXPECT_EQ(landscapeShown, r.shownLandscape);
        ASSERT_TRUE(job.start(QStringLiteral("The Sheet")));
        // A page of the printable area, black all over, drawn portrait.
        QImage page(setup.Width(), setup.Height(), QImage::Format_RGB32);
        page.fill(Qt::black);
        job.placePage(page);
        job.finish();

        const QString pdf = g_queue->printedFile();
        ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF file";
        const QImage sheet = testing_support::pdfPage(pdf);
        ASSERT_FALSE(sheet.isNull()) << "pdftoppm draws the printed page";
        const bool wide = sheet.width() > sheet.height();
        EXPECT_EQ(wide ? sheet.size().transposed() : sheet.size(), r.printed);
        const QRect ink = testing_support::inkBounds(sheet);
        const QSize upright = wide ? ink.size().transposed() : ink.size();
        EXPECT_NEAR(upright.width(), r.ink.width(), 2);
        EXPECT_NEAR(upright.height(), r.ink.height(), 2);
        EXPECT_NEAR(ink.left(), sheet.width() - 1 - ink.right(), 2) << "centred";
        EXPECT_NEAR(ink.top(), sheet.height() - 1 - ink.bottom(), 2) << "centred";
    }
}

} // namespace
