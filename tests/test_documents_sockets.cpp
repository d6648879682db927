// Where the starts of the built program meet: a folder only the user can have
// made, a socket of the user's, answered by a program of the user's. Nothing
// another user makes takes a document or keeps two starts of the user apart.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/running_program.h"
#include "tests/support/accounts.h"
#include "tests/test_documents_programs.h"

using documents_tests::kWaiting;
using documents_tests::TwoPrograms;

TEST_F(TwoPrograms, WithoutARuntimeFolderTwoStartsStillShareOneProgram) {
    env.remove("XDG_RUNTIME_DIR");
    QDir().mkpath(path("tmp"));
    env.insert("TMPDIR", path("tmp"));
    env.insert("XDG_CACHE_HOME", path("cache"));
    QProcess* running = start(QStringLiteral(VELUMA_BINARY), raws("first", {"a"}));
    ASSERT_TRUE(cached({"a"})) << running->readAll().toStdString();
    EXPECT_TRUE(handsOverAndEnds(start(QStringLiteral(VELUMA_BINARY), raws("later", {"b"}))));
    EXPECT_TRUE(cached({"b"})) << running->readAll().toStdString();
    EXPECT_EQ(running->state(), QProcess::Running);

    // The socket lies in a folder of the user's cache that no one else can
    // enter; the shared temporary folder is left alone.
    EXPECT_EQ(QDir(path("tmp")).entryList({"veluma*"}, QDir::AllEntries | QDir::System).size(), 0);
    const QString folder = path("cache") + QStringLiteral("/veluma-%1").arg(::geteuid());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + veluma::RunningProgram::socketName(home)));
}

// Another user of the machine makes, in the shared temporary folder, the
// folder named for the user's sockets, and removes it again between the
// user's starts. The user's starts find one another at every start wherever
// that folder comes and goes: the later starts hand their documents to the
// first program, which keeps its camera RAW cache, and none listens in the
// shared folder.
TEST_F(TwoPrograms, AnotherUsersFolderComingAndGoingNeverSplitsTheUsersStarts) {
    env.remove("XDG_RUNTIME_DIR");
    const QString tmp = path("tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 01777), 0); // as /tmp
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    env.insert("TMPDIR", tmp);
    env.insert("XDG_CACHE_HOME", path("cache"));
    const QByteArray shared =
        QFile::encodeName(tmp + QStringLiteral("/veluma-%1").arg(::geteuid()));
    std::string why;
    const auto asOtherUser = [&](const std::function<bool()>& work) {
        const auto done = testing_support::asTestUser(
            testing_support::UsersGroup::Private,
            [&] { return QByteArray(work() ? "done" : "failed"); }, &why);
        return done ? std::optional<bool>(*done == "done") : std::nullopt;
    };
    const auto made = asOtherUser([&] { return ::mkdir(shared.constData(), 0700) == 0; });
    if (!made) GTEST_SKIP() << "not checked: another user's folder, as " << why;
    ASSERT_TRUE(*made);

    QProcess* first = start(QStringLiteral(VELUMA_BINARY), raws("docs", {"a"}));
    ASSERT_TRUE(cached({"a"})) << first->readAll().toStdString();
    ASSERT_EQ(asOtherUser([&] { return ::rmdir(shared.constData()) == 0; }), true);

    for (const char* name : {"b", "c"}) {
        SCOPED_TRACE(name);
        QProcess* later = start(QStringLiteral(VELUMA_BINARY), raws("docs", {name}));
        EXPECT_TRUE(handsOverAndEnds(later));
        EXPECT_TRUE(cached({"a", name})) << first->readAll().toStdString();
    }
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(shared)));
}

namespace {

// A program of another user listening at a path: it reads whatever a client
// sends and answers as the running program would, so a client that trusted it
// would believe its documents taken. What it received, and each connection it
// took, come back through pipes.
class ForeignListener {
  public:
    static constexpr uid_t kUser = 65534; // nobody

    // The socket file is the other user's, or (socketOfUser) left as this
    // user made it while the other user listens on it.
    explicit ForeignListener(const QString& path, bool socketOfUser = false) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof addr.sun_path)) return;
        std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
        int received[2], accepted[2], ready[2];
        if (::pipe(received) != 0 || ::pipe(accepted) != 0 || ::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only system calls from here: the test process has other threads.
            ::close(received[0]);
            ::close(accepted[0]);
            ::close(ready[0]);
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
                (!socketOfUser && ::chown(addr.sun_path, kUser, kUser) != 0) ||
                ::setgid(kUser) != 0 || ::setuid(kUser) != 0 || ::listen(s, 4) != 0)
                ::_exit(2);
            const char up = 'L';
            if (::write(ready[1], &up, 1) != 1) ::_exit(3);
            for (;;) {
                const int c = ::accept(s, nullptr, nullptr);
                if (c < 0) continue;
                const char one = 'C';
                if (::write(accepted[1], &one, 1) != 1) ::_exit(4);
                char buffer[4096];
                ssize_t n;
                while ((n = ::read(c, buffer, sizeof buffer)) > 0) {
                    if (::write(received[1], buffer, size_t(n)) != n) ::_exit(4);
                    const char taken = 'K';
                    if (::write(c, &taken, 1) != 1) break;
                }
                ::close(c);
            }
        }
        ::close(received[1]);
        ::close(accepted[1]);
        ::close(ready[1]);
        received_ = received[0];
        accepted_ = accepted[0];
        char up = 0;
        listening_ = pid_ > 0 && ::read(ready[0], &up, 1) == 1 && up == 'L';
        ::close(ready[0]);
    }
    ~ForeignListener() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (received_ >= 0) ::close(received_);
        if (accepted_ >= 0) ::close(accepted_);
    }
    bool listening() const { return listening_; }
    // Everything clients sent so far.
    QByteArray received() const { return drain(received_); }
    // The connections clients made so far.
    int connections() const { return int(drain(accepted_).size()); }

  private:
    static QByteArray drain(int fd) {
        QByteArray all;
        pollfd p{fd, POLLIN, 0};
        char buffer[4096];
        while (fd >= 0 && ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            all.append(buffer, n);
        }
        return all;
    }

    pid_t pid_ = -1;
    int received_ = -1;
    int accepted_ = -1;
    bool listening_ = false;
};

// Makes a folder of the other user, closed to everyone else.
bool foreignFolder(const QString& path) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0700) == 0 &&
           ::chown(QFile::encodeName(path).constData(), ForeignListener::kUser,
                   ForeignListener::kUser) == 0;
}

bool folderOfMode(const QString& path, mode_t mode) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// What another local user (or a folder open to others) puts where the starts
// of the user look for each other: no start ever connects to a program of
// that user or sends it anything, save the one connection that shows a socket
// of the user's to be answered by another user; the user's starts still share
// one program wherever a place only the user can have made remains, and put
// nothing into a folder that is not the user's own. Where none remains, the
// first start runs on its own and a later one never becomes a second program
// on the same application folder: it waits, says so once, and becomes the
// program when the first has ended.
TEST_F(TwoPrograms, ASocketOrFolderOfAnotherUserIsNeverHandedDocuments) {
    const QString own = QStringLiteral("veluma-%1").arg(::geteuid());
    enum Runtime { NoRuntime, RuntimeFolder };
    // Where the starts meet: in the user's cache folder, or nowhere (the
    // first start runs on its own, the second waits for it to end).
    enum Meet { InCache, Nowhere };
    struct Places {
        QString tmp, run, cache, name;
    };
    const struct {
        const char* what;
        bool otherUser; // the row makes things of another user
        Runtime runtime;
        Meet meet;
        int connections; // that the starts make to the other user's program
        // Makes the row's things; returns where the other user listens (empty:
        // nobody does) and fills in the folders that must stay as made.
        std::function<QString(const Places&, QStringList& untouched, bool& socketOfUser)> plant;
    } rows[] = {
        {"a listener at the socket's name in the temporary folder", true, NoRuntime, InCache, 0,
         [](const Places& p, QStringList&, bool&) { return p.tmp + "/" + p.name; }},
        {"the user's socket folder made by the other user, a listener in it", true, NoRuntime,
         InCache, 0,
         [&](const Places& p, QStringList& untouched, bool&) {
             EXPECT_TRUE(foreignFolder(p.tmp + "/" + own));
             untouched << p.tmp + "/" + own;
             return p.tmp + "/" + own + "/" + p.name;
         }},
        {"an empty socket folder of the user made by the other user", true, NoRuntime, InCache, 0,
         [&](const Places& p, QStringList& untouched, bool&) {
             EXPECT_TRUE(foreignFolder(p.tmp + "/" + own));
             untouched << p.tmp + "/" + own;
             return QString();
         }},
        {"a socket of the other user in the user's own folder", true, NoRuntime, Nowhere, 0,
         [&](const Places& p, QStringList&, bool&) {
             EXPECT_TRUE(folderOfMode(p.cache + "/" + own, 0700));
             return p.cache + "/" + own + "/" + p.name;
         }},
        {"a socket file of the user with a listener of the other user", true, RuntimeFolder,
         Nowhere, 3,
         [](const Places& p, QStringList&, bool& socketOfUser) {
             EXPECT_TRUE(folderOfMode(p.run, 0700));
             socketOfUser = true;
             return p.run + "/" + p.name;
         }},
        {"a runtime folder of the other user", true, RuntimeFolder, InCache, 0,
         [](const Places& p, QStringList& untouched, bool&) {
             EXPECT_TRUE(foreignFolder(p.run));
             untouched << p.run;
             return p.run + "/" + p.name;
         }},
        {"a runtime folder of the user that others can enter (0755)", false, RuntimeFolder, InCache,
         0,
         [](const Places& p, QStringList& untouched, bool&) {
             EXPECT_TRUE(folderOfMode(p.run, 0755));
             untouched << p.run;
             return QString();
         }},
    };
    QStringList notChecked;
    int round = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ++round;
        if (r.otherUser && ::geteuid() != 0) {
            notChecked << r.what;
            continue;
        }
        useHome(QStringLiteral("home%1").arg(round));
        const Places places{
            path(QStringLiteral("tmp%1").arg(round)), path(QStringLiteral("run%1").arg(round)),
            path(QStringLiteral("cache%1").arg(round)), veluma::RunningProgram::socketName(home)};
        QDir().mkpath(places.tmp);
        env.insert("TMPDIR", places.tmp);
        env.insert("XDG_CACHE_HOME", places.cache);
        if (r.runtime == NoRuntime)
            env.remove("XDG_RUNTIME_DIR");
        else
            env.insert("XDG_RUNTIME_DIR", places.run);
        QStringList untouched;
        bool socketOfUser = false;
        const QString listenAt = r.plant(places, untouched, socketOfUser);
        std::unique_ptr<ForeignListener> listener;
        if (!listenAt.isEmpty()) {
            listener = std::make_unique<ForeignListener>(listenAt, socketOfUser);
            ASSERT_TRUE(listener->listening());
        }
        std::vector<QStringList> before;
        for (const QString& f : untouched)
            before.push_back(entries(f));

        const QString doc = QStringLiteral("docs%1").arg(round);
        QProcess* first = start(QStringLiteral(VELUMA_BINARY), raws(doc, {"a"}));
        EXPECT_TRUE(cached({"a"})) << first->readAll().toStdString();
        QProcess* second = start(QStringLiteral(VELUMA_BINARY), raws(doc, {"b"}));
        if (r.meet == Nowhere) {
            const QByteArray said = saidOnceWaiting(second);
            EXPECT_EQ(said.count(kWaiting), 1) << said.toStdString();
            // A start after it waits as well, rather than wait on it silently.
            QProcess* third = start(QStringLiteral(VELUMA_BINARY), raws(doc, {"c"}));
            const QByteArray thirdSaid = saidOnceWaiting(third);
            EXPECT_EQ(thirdSaid.count(kWaiting), 1) << thirdSaid.toStdString();
            third->kill();
            third->waitForFinished(5000);
            EXPECT_FALSE(cached({"b"}, 0) || cached({"c"}, 0))
                << "a second program opened the documents";
            EXPECT_TRUE(cached({"a"}, 0)) << "a second program emptied the first one's cache";
        } else {
            EXPECT_TRUE(handsOverAndEnds(second));
            EXPECT_TRUE(cached({"b"})) << first->readAll().toStdString();
            EXPECT_TRUE(QFileInfo::exists(places.cache + "/" + own + "/" + places.name));
        }
        EXPECT_EQ(first->state(), QProcess::Running);
        if (r.meet == Nowhere) {
            first->kill();
            first->waitForFinished(5000);
            EXPECT_TRUE(cached({"b"})) << second->readAll().toStdString();
            EXPECT_EQ(second->state(), QProcess::Running);
        }
        if (listener) {
            EXPECT_EQ(listener->connections(), r.connections);
            EXPECT_EQ(listener->received(), QByteArray());
        }
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(entries(untouched[qsizetype(i)]), before[i])
                << untouched[qsizetype(i)].toStdString();
        for (QProcess* p : {first, second}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    if (!notChecked.isEmpty())
        GTEST_SKIP() << "making a socket or a folder of a second user (uid 65534) needs root; "
                        "not checked: "
                     << notChecked.join("; ").toStdString();
}
