#pragma once
// Real processes of the built program, started as the desktop and the command
// line start them, on one temporary application folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/support/test_support.h"
#include "tests/test_images_fixtures.h"

namespace documents_tests {

using testing_support::writeText;

// The line a start says once when it has waited long for the running program.
inline constexpr char kWaiting[] = "Veluma is running but has not taken the documents yet";

class TwoPrograms : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(path("config"));
        QDir().mkpath(path("runtime"));
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        prefs = path("config/Veluma Preferences");
        writeText(prefs, "Version_Check = 0\n");
        env = QProcessEnvironment::systemEnvironment();
        useHome("veluma");
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override {
        for (auto& p : programs) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        for (const pid_t pid : uncollected) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    // The application folder of the starts made from here on.
    void useHome(const QString& name) {
        home = path(name);
        env.insert("VELUMA_HOME", home);
    }
    QString cache() const { return home + "/Commands/cache"; }

    // Camera RAW files: the program converts each into its cache as it joins
    // the set, so the cache shows what the running program has loaded.
    QStringList raws(const QString& folder, const QStringList& names) const {
        QDir().mkpath(path(folder));
        QStringList list;
        for (const QString& n : names) {
            list << path(folder + "/" + n + ".dng");
            EXPECT_TRUE(images_fixtures::writeTinyDng(list.last(), 32, 24));
        }
        return list;
    }
    QProcess* start(const QString& program, const QStringList& args) {
        programs.push_back(std::make_unique<QProcess>());
        QProcess* p = programs.back().get();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }
    // Waits until every named picture is in the cache.
    bool cached(const QStringList& names, int ms = 60000) const {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool all = true;
            for (const QString& n : names)
                all &= QFileInfo::exists(cache() + "/" + n + ".tiff");
            if (all) return true;
            if (clock.elapsed() >= ms) return false;
            QThread::msleep(50);
        }
    }
    // Runs the desktop entry's command line with the files in place of %F.
    QProcess* openFromDesktop(const QStringList& files) {
        QFile entry(QStringLiteral(VELUMA_SOURCE_DIR "/packaging/veluma.desktop"));
        EXPECT_TRUE(entry.open(QIODevice::ReadOnly));
        QStringList command;
        for (const QByteArray& line : entry.readAll().split('\n'))
            if (line.startsWith("Exec="))
                command = QString::fromUtf8(line.mid(5)).split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(command.value(0), "veluma");
        QStringList args;
        for (const QString& a : command.mid(1)) {
            if (a == "%F")
                args += files;
            else
                args << a;
        }
        return start(QStringLiteral(VELUMA_BINARY), args);
    }
    // Starts the program as QProcess does, but leaves it to the test to
    // collect it once it has ended (QProcess collects its processes at once),
    // so that an ended start stays a zombie meanwhile.
    pid_t startUncollected(const QStringList& args) {
        std::vector<QByteArray> bytes{QByteArray(VELUMA_BINARY)};
        for (const QString& a : args)
            bytes.push_back(QFile::encodeName(a));
        std::vector<QByteArray> environment;
        for (const QString& e : env.toStringList())
            environment.push_back(e.toLocal8Bit());
        std::vector<char*> argv, envp;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        for (QByteArray& e : environment)
            envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        pid_t pid = -1;
        const int failed = ::posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&quiet);
        EXPECT_EQ(failed, 0);
        if (failed == 0) uncollected.push_back(pid);
        return failed == 0 ? pid : -1;
    }
    // A process's state as the kernel reports it ('Z' for a zombie).
    static char stateOf(pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return 0;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        return close < 0 ? 0 : line.at(close + 2);
    }
    // The marks starts leave in the runtime folder until they have handed
    // their documents over, and whatever else starts put there.
    QStringList marks() const {
        return QDir(path("runtime")).entryList({"*.start-*"}, QDir::Files);
    }
    QStringList claims() const {
        QStringList found;
        for (const QString& name :
             QDir(path("runtime"))
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (!name.contains(".start-")) found << name;
        return found;
    }
    // Starts the program through `begin` (which returns its process id) and
    // stops it once it has marked itself, before it claims the socket. On a
    // busy machine it may have gone on to claim the socket before the stop
    // reaches it, or before its mark is even seen (a start that owns the
    // program takes its mark away); that start is ended through `end` and
    // made again. -1 when that happened every time.
    pid_t stoppedAfterItsMark(const std::function<pid_t()>& begin,
                              const std::function<void(pid_t)>& end) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const pid_t pid = begin();
            QElapsedTimer clock;
            clock.start();
            bool marked = false, claimed = false;
            while (!(marked = !marks().isEmpty()) && !(claimed = !claims().isEmpty()) &&
                   clock.elapsed() < 30000)
                QThread::msleep(1);
            EXPECT_TRUE(marked || claimed)
                << "the start neither marked itself nor claimed the socket";
            if (!marked && !claimed) return -1;
            // Stopped in time: still marked, nothing claimed yet.
            if (marked && ::kill(pid, SIGSTOP) == 0 && claims().isEmpty() && !marks().isEmpty())
                return pid;
            ::kill(pid, SIGKILL);
            ::kill(pid, SIGCONT);
            end(pid);
            for (const QString& name :
                 QDir(path("runtime"))
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                QFile::remove(path("runtime/" + name));
            QDir(cache()).removeRecursively();
        }
        return -1;
    }
    // When a picture was written, in nanoseconds; -1 while it is not there.
    std::int64_t writtenAt(const QString& name) const {
        struct stat st {};
        if (::stat(QFile::encodeName(cache() + "/" + name + ".tiff").constData(), &st) != 0)
            return -1;
        return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    // What p has said by the time it has said the waiting line of a start
    // that waits for the running program, and then gone on waiting through
    // several more of its tries (within 30 seconds of being started, ten of
    // which it waits before it says it).
    static QByteArray saidOnceWaiting(QProcess* p) {
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!said.contains(kWaiting) && clock.elapsed() < 30000 &&
               p->state() == QProcess::Running) {
            p->waitForReadyRead(100);
            said += p->readAll();
        }
        EXPECT_TRUE(said.contains(kWaiting)) << said.toStdString();
        // A start tries again every 50 ms: twenty tries more.
        for (clock.start(); clock.elapsed() < 1000;) {
            p->waitForReadyRead(100);
            said += p->readAll();
        }
        return said;
    }
    static bool handsOverAndEnds(QProcess* p) {
        const bool ended = p->waitForFinished(20000);
        if (!ended) p->kill();
        EXPECT_TRUE(ended) << p->readAll().toStdString();
        return ended && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    }

    QTemporaryDir dir;
    QString home;
    QString prefs;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> programs;
    std::vector<pid_t> uncollected;
};

} // namespace documents_tests
