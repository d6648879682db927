// Stepping through photographs on the View page with the arrow keys, on the
// window on screen: the window keeps answering while the next picture decodes
// and its EXIF is read, the picture is decoded no larger than the view needs,
// and a picture that arrives late never lands on a view that has moved on.
// The exiftool kept running for the EXIF list ends with its program.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/debug_log_list.h"
#include "app/debug_window.h"
#include "app/my_app.h"
#include "images/picture_reader.h"
#include "mainwindow/window1.h"
#include "platform/quarter_turns.h"
#include "platform/worker_pool.h"
#include "support/real_input.h"
#include "support/scripted_tool.h"
#include "support/test_support.h"
#include "test_images_fixtures.h"
#include "viewer/fitted_drawing.h"
#include "viewer/grade_bars.h"

using namespace veluma;
using namespace testing_support;

namespace {

// The running (not yet reaped) exiftool processes kept open for more
// files whose parent is the process `parent`.
QList<pid_t> keptTools(pid_t parent) {
    QList<pid_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number) continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...", where the name may hold spaces.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields[0] == "Z" || fields[1].toInt() != parent) continue;
        QFile command("/proc/" + entry + "/cmdline");
        if (command.open(QIODevice::ReadOnly) &&
            command.readAll().contains(QByteArray("\0-stay_open\0", 12)))
            found << pid;
    }
    return found;
}

const QColor kColours[] = {QColor(200, 30, 30), QColor(30, 160, 40), QColor(40, 60, 200),
                           QColor(210, 190, 30)};

class ViewSteps : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        home->makeCommandsFolder();
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        w = &Window1::instance();
        ASSERT_TRUE(showActive(*w));
    }
    void TearDown() override {
        ShellTest::TearDown();
        app.reset();
    }

    // The EXIF tool of the Commands folder: the real one, a second slow to start.
    void slowTool() {
        const QString tool = home->appFolder() + "/Commands/exiftool";
        ASSERT_TRUE(writeText(tool, "#!/bin/sh\nsleep 1\nexec exiftool \"$@\"\n"));
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // n photographs of 3000 x 1920 (or size) in colours of their own, each
    // with its camera's name (written by exiftool unless the test answers the
    // tool), dropped on the window; waits for the first one's EXIF.
    void dropPhotos(int n, bool writeModels = true, QSize size = QSize(3000, 1920)) {
        const QString dir = home->path() + "/photos";
        QDir().mkpath(dir);
        digits = int(QString::number(n).size());
        for (int i = 1; i <= n; ++i) {
            const QString path = dir + "/" + photoName(i);
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(kColours[(i - 1) % 4]);
            ASSERT_TRUE(picture.save(path, "JPEG", 90));
            if (writeModels) {
                ASSERT_TRUE(images_fixtures::exiftoolWrite(
                    path, {QStringLiteral("-Model=Camera %1").arg(i)}));
            }
        }
        w->Event_DropObject(DragItem{{dir}, 0, 0}, 0);
        ASSERT_EQ(w->I_count, n);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(1); }, 20000));
        QTest::mouseClick(w->view_cv_main, Qt::LeftButton); // the keys go to the page
    }

    // The main view and the EXIF list show image i: its picture in the view,
    // its name and camera in the list.
    bool shows(int i) const {
        const QImage& view = w->view_cv_main->backing().image();
        const QColor centre = view.pixelColor(view.width() / 2, view.height() / 2);
        const QColor want = kColours[(i - 1) % 4];
        return w->view_sb_main->value() == i && std::abs(centre.red() - want.red()) < 12 &&
               std::abs(centre.green() - want.green()) < 12 &&
               std::abs(centre.blue() - want.blue()) < 12 && w->lb->Cell(0, 1) == photoName(i) &&
               w->lb->Cell(3, 1) == QStringLiteral("Camera %1").arg(i);
    }

    // Runs the keys, then waits until the condition holds; gives the longest
    // time the window's event loop went without a turn meanwhile.
    double longestStall(const std::function<void()>& keys, const std::function<bool()>& until) {
        QTimer ticks;
        QElapsedTimer since;
        double longest = 0;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, since.nsecsElapsed() / 1e6);
            since.restart();
        });
        since.start();
        ticks.start();
        keys();
        const bool reached = QTest::qWaitFor(until, 20000);
        longest = std::max(longest, since.nsecsElapsed() / 1e6);
        EXPECT_TRUE(reached);
        return longest;
    }

    // The name of photograph i of those dropped, numbered so that their names
    // sort in their order.
    QString photoName(int i) const {
        return QStringLiteral("photo%1.jpg").arg(i, digits, 10, QChar('0'));
    }

    std::unique_ptr<MyApp> app;
    Window1* w = nullptr;
    int digits = 1;
};

} // namespace

// The step to the next photograph: the window answers throughout, although
// the EXIF tool is a second slow to start; the picture drawn covers the view
// but is a reduced decode, not the whole photograph.
TEST_F(ViewSteps, TheNextPictureAndItsExifArriveWhileTheWindowAnswers) {
    slowTool();
    dropPhotos(3);
    QSignalSpy drawn(w, &Window1::slideDrawn);
    const double stall = longestStall([] { typeKey(Qt::Key_Right); }, [&] { return shows(2); });
    EXPECT_LT(stall, 500);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.last().at(0).toInt(), 2);
    ASSERT_TRUE(w->canvas_buffer);
    const QSize view = w->view_cv_main->size() * w->view_cv_main->devicePixelRatioF();
    EXPECT_LE(w->canvas_buffer->Width(), 1500);
    EXPECT_GE(w->canvas_buffer->Width(), std::min(view.width() - 16, 750));
    EXPECT_EQ(w->lb->Cell(2, 1), "3000x1920");

    // Several steps in a row, as a held key gives them, and back: the window
    // still answers, and the view ends on the image the keys ended on.
    const double held = longestStall(
        [] {
            for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}) {
                typeKey(key);
                QTest::qWait(30);
            }
        },
        [&] { return shows(2); });
    EXPECT_LT(held, 500);
}

// A picture decoded for an image the view has already left is not drawn
// over the image it shows now, and the EXIF list keeps naming that image.
TEST_F(ViewSteps, ALatePictureNeverLandsOnAViewThatMovedOn) {
    dropPhotos(4);
    // Each step's full draw starts before the next key comes.
    for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
        typeKey(key);
        QTest::qWait(15);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(3); }, 20000));
    // Everything asked for has arrived by now; the view still shows image 3.
    QTest::qWait(500);
    EXPECT_TRUE(shows(3));
    EXPECT_EQ(w->slide_old, 3);
}

namespace {

// A click on one button of the View page's button bar below the main view.
void clickBarButton(Window1& w, int button) {
    QTest::mouseClick(
        w.main_play, Qt::LeftButton, {},
        QPoint(button * kBarButtonWidth + kBarButtonWidth / 2, w.main_play->height() / 2));
}

} // namespace

// The picture the user steps to is decoded at once, even while the pictures
// decoded ahead of the steps still take every decode asked ahead: here the
// three images after the first, so large that they decode for a while, when
// the user goes to the last image.
TEST_F(ViewSteps, TheShownPictureDecodesWhileThePicturesAheadStillDecode) {
    const QString dir = home->path() + "/photos";
    QDir().mkpath(dir);
    // Pictures that no decoder reads at a reduced size: each is decoded whole.
    for (int i = 2; i <= 4; ++i) {
        QImage big(5000, 5000, QImage::Format_RGB32);
        big.fill(kColours[(i - 1) % 4]);
        ASSERT_TRUE(big.save(dir + QStringLiteral("/photo%1.png").arg(i), "PNG", 0));
    }
    for (const int i : {1, 5}) {
        QImage small(600, 400, QImage::Format_RGB32);
        small.fill(kColours[(i - 1) % 4]);
        ASSERT_TRUE(small.save(dir + QStringLiteral("/photo%1.jpg").arg(i), "JPEG", 90));
    }
    QSignalSpy drawn(w, &Window1::slideDrawn);
    w->Event_DropObject(DragItem{{dir}, 0, 0}, 0);
    ASSERT_EQ(w->I_count, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.isEmpty() && drawn.last().at(0).toInt() == 1; },
                                20000));
    // At once, while the three large ones decode ahead: the last image.
    clickBarButton(*w, NavLast);
    ASSERT_EQ(w->view_sb_main->value(), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawn.isEmpty() && drawn.last().at(0).toInt() == 5; },
                                20000));
}

namespace {

// The workers cut to one, kept busy until released: meanwhile no picture
// decodes on them.
class OneBusyWorker {
  public:
    OneBusyWorker() {
        setWorkerCount(1);
        busy_ = runOnWorker(
            [released = go_.get_future().share()] { released.wait_for(std::chrono::seconds(30)); });
    }
    ~OneBusyWorker() {
        release();
        setWorkerCount(0);
    }
    OneBusyWorker(const OneBusyWorker&) = delete;
    OneBusyWorker& operator=(const OneBusyWorker&) = delete;
    void release() {
        if (!busy_.valid()) return;
        go_.set_value();
        busy_.get();
    }
    bool busy() const {
        return busy_.valid() &&
               busy_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    }

  private:
    std::promise<void> go_;
    std::future<void> busy_;
};

// A repeat of a held key, as the keyboard sends it to the widget that holds
// the keyboard: a press with no release before it.
void repeatKey(int key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget holds the keyboard";
    QTest::simulateEvent(focus, true, key, Qt::NoModifier, QString(), true);
}

// Paints of a widget, counted as the screen gets them.
class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget_ && e->type() == QEvent::Paint) ++count;
        return false;
    }

  private:
    QWidget* widget_;
};

} // namespace

// A step while its picture still decodes shows the image's preview once: the
// full draw that follows does not draw the same preview over the view again,
// which at a large view took a held key's next repeat away.
TEST_F(ViewSteps, AStepShowsItsPreviewOnceWhileItsPictureDecodes) {
    w->thumb_res = 450; // the preview width the start-up gives
    dropPhotos(6);
    ASSERT_TRUE(QTest::qWaitFor(workersIdle, 20000));
    // The one worker kept busy: no picture can arrive. Four steps go past
    // the pictures decoded ahead of the first.
    OneBusyWorker worker;
    // The key held: its repeats, not yet let go.
    for (int k = 0; k < 3; ++k)
        repeatKey(Qt::Key_Right);
    const PaintCount paints(w->view_cv_main);
    QSignalSpy drawn(w, &Window1::slideDrawn);
    repeatKey(Qt::Key_Right);
    ASSERT_EQ(w->view_sb_main->value(), 5);
    EXPECT_EQ(paints.count, 1);
    // The full draw comes 10 ms later and finds no picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Timer2->isRunning(); }, 20000));
    EXPECT_EQ(paints.count, 1);
    worker.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.isEmpty(); }, 20000));
    EXPECT_EQ(drawn.last().at(0).toInt(), 5);
    EXPECT_EQ(paints.count, 2); // the picture, when it comes
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(5); }, 20000));
}

// Letting go of the arrow key on an image whose picture waits behind the
// workers' other jobs (a held key's decodes ahead, say) shows its picture
// without waiting for them; a repeat of the held key shows only its preview.
TEST_F(ViewSteps, LettingGoOfTheKeyDecodesThePictureItStoppedOnAtOnce) {
    w->thumb_res = 450;
    dropPhotos(6);
    ASSERT_TRUE(QTest::qWaitFor(workersIdle, 20000));
    OneBusyWorker worker;
    QSignalSpy drawn(w, &Window1::slideDrawn);
    // Past the pictures decoded ahead of the first image.
    for (int k = 0; k < 4; ++k)
        repeatKey(Qt::Key_Right);
    ASSERT_EQ(w->view_sb_main->value(), 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Timer2->isRunning(); }, 20000));
    EXPECT_TRUE(drawn.isEmpty());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawn.isEmpty() && drawn.last().at(0).toInt() == 5; },
                                10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(5); }, 10000));
    EXPECT_TRUE(worker.busy());
}

// A step lays down the view of the image's stored preview that a worker made
// ahead of it: pixel for pixel the preview turned, fitted and centred on the
// view's panel, as the window's own quick draw composes it, and made anew
// once the image is turned, never the view of its earlier turn.
TEST_F(ViewSteps, AStepShowsThePreviewTurnedAsTheViewComposesIt) {
    w->thumb_res = 450; // the preview width the start-up gives
    dropPhotos(4);
    typeKey(Qt::Key_Right);
    typeKey(Qt::Key_Right);
    ASSERT_EQ(w->view_sb_main->value(), 3);
    // Shown upright, then turned: the views made ahead for image 3 so far
    // are of its upright preview.
    clickBarButton(*w, NavRotateCW);
    ASSERT_EQ(w->image_rotation[3], 1);
    typeKey(Qt::Key_Left);
    // Back on 2, the views of 1 and of 3 (one back) are made meanwhile.
    ASSERT_TRUE(QTest::qWaitFor(workersIdle, 20000));
    typeKey(Qt::Key_Right);
    ASSERT_EQ(w->view_sb_main->value(), 3);
    // Looked at before the full draw, 10 ms on, can come.
    Canvas* cv = w->view_cv_main;
    const Picture want =
        composeFitted(turned(w->Thumb_buff[3]->picture(), w->image_rotation[3]), cv->width(),
                      cv->height(), true, 0, 0, cv->devicePixelRatioF());
    EXPECT_TRUE(cv->backing().image() == want.image());
}

// A picture turned a quarter is decoded at the smallest reduced size that
// covers the turned picture as the view draws it, as an upright one is, and
// brought down to the size it is drawn at before the view shows it.
TEST_F(ViewSteps, ATurnedPictureDecodesAtTheReducedSizeItsViewNeeds) {
    dropPhotos(2, true, QSize(3600, 2400));
    std::mutex lock;
    QList<QSize> decoded; // of the first photograph, from the turn on
    const QString first = home->path() + "/photos/" + photoName(1);
    veluma::setCoveringDecodeHookForTesting([&](const QString& path, QSize size) {
        const std::lock_guard<std::mutex> held(lock);
        if (path == first) decoded << size;
    });
    const auto noHook = qScopeGuard([] { veluma::setCoveringDecodeHookForTesting({}); });
    clickBarButton(*w, NavRotateCW);
    ASSERT_EQ(w->image_rotation[1], 1);
    // The turned picture is decoded when the view comes back to it.
    typeKey(Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(2); }, 20000));
    QSignalSpy drawn(w, &Window1::slideDrawn);
    typeKey(Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.isEmpty() && drawn.last().at(0).toInt() == 1; },
                                20000));
    ASSERT_TRUE(w->canvas_buffer);
    // Turned, the photograph is 2400 x 3600; the view draws it fitted in its area.
    const QSize area = w->view_cv_main->size() * w->view_cv_main->devicePixelRatioF();
    const double s = std::min(area.width() / 2400.0, area.height() / 3600.0);
    const QSize shown(int(2400 * s), int(3600 * s));
    int k = 0; // the reduced decode of 1 / 2^k that still covers what is shown
    while (k < 3 && (2400 >> (k + 1)) >= shown.width() && (3600 >> (k + 1)) >= shown.height())
        ++k;
    ASSERT_GT(k, 0) << "the view is too large for a reduced decode";
    {
        const std::lock_guard<std::mutex> held(lock);
        ASSERT_FALSE(decoded.isEmpty());
        for (const QSize& size : decoded) // the file's own way up, before the turn
            EXPECT_EQ(size, QSize(3600 >> k, 2400 >> k))
                << "shown at " << shown.width() << " x " << shown.height();
    }
    const veluma::FitPlacement fit = veluma::fitPicture(
        2400 >> k, 3600 >> k, w->view_cv_main->width(), w->view_cv_main->height());
    const qreal ratio = w->view_cv_main->devicePixelRatioF();
    EXPECT_EQ(w->canvas_buffer->image().size(),
              QSize(qRound(fit.w * ratio), qRound(fit.h * ratio)));
}

// The EXIF tool answered by the test: each photograph's camera is the one the
// test gives it now, and the answer for a photograph held waits until the test
// lets it go, as a slow tool. The tool outlives the window, which the
// fixture's tear-down closes.
class ViewStepsAnsweredTool : public ViewSteps {
  protected:
    void TearDown() override {
        hold(QString()); // a reader waiting on an answer would never end
        ViewSteps::TearDown();
    }
    void setModel(const QString& name, const QByteArray& model) {
        const std::lock_guard<std::mutex> lock(mutex);
        models[name] = model;
    }
    // The photograph whose answer waits from now on, or none.
    void hold(const QString& name) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            held = name;
        }
        letGo.notify_all();
    }
    std::mutex mutex;
    std::condition_variable letGo;
    QString held;
    std::map<QString, QByteArray> models;
    ScriptedTool tool{
        QStringLiteral("exiftool"), [this](const QString& file) {
            std::unique_lock<std::mutex> lock(mutex);
            const QString name = QFileInfo(file).fileName();
            letGo.wait(lock, [&] { return held != name; });
            return "ExifTool Version Number : 12.57\nCamera Model Name : " + models[name] + "\n";
        }};
};

// A photograph changed since its EXIF was read, as by another program that
// rewrote its data, is read again when the user steps back to it; while it is
// read the list shows none of the values read before the change.
TEST_F(ViewStepsAnsweredTool, TheExifListReadsAgainAPhotographChangedSince) {
    setModel("photo1.jpg", "Camera 1");
    setModel("photo2.jpg", "Camera 2");
    dropPhotos(2, false);
    typeKey(Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(2); }, 20000));

    const QString first = home->path() + "/photos/photo1.jpg";
    QImage picture(3000, 1920, QImage::Format_RGB32);
    const QColor edited(120, 40, 160);
    picture.fill(edited);
    ASSERT_TRUE(picture.save(first, "JPEG", 70));
    setModel("photo1.jpg", "Camera 1 Edited");
    hold("photo1.jpg");
    typeKey(Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->view_sb_main->value() == 1 && w->lb->Cell(0, 1) == "photo1.jpg"; }, 20000));
    EXPECT_EQ(w->lb->Cell(3, 1).toStdString(), "");
    hold(QString());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->view_sb_main->value() == 1 && w->lb->Cell(3, 1) == "Camera 1 Edited"; },
        20000))
        << w->lb->Cell(3, 1).toStdString();
    // The view shows the picture the file holds now, not the one kept from before.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage& view = w->view_cv_main->backing().image();
            const QColor centre = view.pixelColor(view.width() / 2, view.height() / 2);
            return std::abs(centre.red() - edited.red()) < 12 &&
                   std::abs(centre.green() - edited.green()) < 12 &&
                   std::abs(centre.blue() - edited.blue()) < 12;
        },
        20000));
}

// Stepping back over the photographs viewed last draws each from the pictures
// kept, however many were viewed before them: the Debug window, which lists
// every picture decoded, lists none; the first photograph, viewed long ago, is
// decoded again.
TEST_F(ViewStepsAnsweredTool, SteppingBackOverTheLastPhotographsDecodesNoneAgain) {
    const int n = 16;
    for (int i = 1; i <= n; ++i)
        setModel(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QChar('0')),
                 QByteArray("Camera ") + QByteArray::number(i));
    dropPhotos(n, false, QSize(1600, 1024));
    for (int i = 2; i <= n; ++i) {
        typeKey(Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(i); }, 20000)) << i;
    }
    QTest::qWait(300);            // what was asked ahead has arrived
    w->Canvas12->MouseDown(5, 5); // the logo turns the debug log on
    ASSERT_TRUE(showActive(*w));
    QTest::mouseClick(w->view_cv_main, Qt::LeftButton);
    const auto decodes = [] {
        int count = 0;
        const debug_log_list* list = debug_window::instance()->debug_list;
        for (int row = 0; row < list->count(); ++row)
            count += list->text(row).startsWith(QStringLiteral("USE CACHE IMAGE"));
        return count;
    };
    for (int i = n - 1; i >= n - 4; --i) {
        typeKey(Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows(i); }, 20000)) << i;
    }
    QTest::qWait(300);
    EXPECT_EQ(decodes(), 0);
    clickBarButton(*w, NavFirst);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1) && decodes() >= 1; }, 20000));
}

// The exiftool kept running for the EXIF list ends when the window that
// reads with it goes, as at the end of the program.
TEST_F(ViewSteps, TheKeptExifToolEndsWithTheWindow) {
    dropPhotos(1);
    ASSERT_EQ(keptTools(::getpid()).size(), 1);
    Window1::destroyInstance();
    w = nullptr;
    EXPECT_TRUE(keptTools(::getpid()).isEmpty());
}

// A program killed outright takes its kept-running exiftool with it: the
// tool, which would go on waiting for arguments, is killed by the kernel.
TEST(KeptExifTool, DiesWithAProgramKilled) {
    TempHome home;
    const QString photo = home.path() + "/photo.jpg";
    ASSERT_TRUE(writeImage(photo, 64, 48));
    // The tool, orphaned by the kill, becomes a child of this process, which
    // sees how it ended.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QProcess program;
    program.start(QStringLiteral(EXIF_READER_CHILD), {photo});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForReadyRead(20000));
    EXPECT_EQ(program.readAllStandardOutput(), "read\n");
    const QList<pid_t> tools = keptTools(static_cast<pid_t>(program.processId()));
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    program.waitForFinished();
    int killed = 0;
    for (const pid_t tool : tools) {
        int status = 0;
        QElapsedTimer waited;
        waited.start();
        pid_t ended = 0;
        while ((ended = ::waitpid(tool, &status, WNOHANG)) == 0 && waited.elapsed() < 5000)
            QTest::qWait(20);
        if (ended == tool && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
        } else if (ended == 0) {
            // Still running: ended here, so no test leaves a tool behind.
            ::kill(tool, SIGKILL);
            ::waitpid(tool, nullptr, 0);
        }
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_EQ(tools.size(), 1);
    EXPECT_EQ(killed, tools.size());
}
