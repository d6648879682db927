/*
 * Runs a piece of work in a forked child with its own mounts, account files and user, and brings
 * the bytes it returns back through a pipe. The parent writes the account files before the fork,
 * then reads the pipe to its end before it waits for the child. A setup step that fails in the
 * child shows only as an exit code, which the parent turns into the text of why.
 */
#include "tests/support/accounts.h"

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <QFile>
#include <QTemporaryDir>

namespace testing_support {

namespace {

bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Why a child that ended with code did not run its work.
std::string whyChildFailed(int code) {
    switch (code) {
    case 10:
        return "the kernel refuses the child a mount namespace";
    case 11:
        return "the child's mounts cannot be made private";
    case 12:
        return "the account files cannot be mounted over /etc/passwd and /etc/group";
    case 13:
        return "the child cannot become the test user";
    case 14:
        return "the accounts are not read from /etc/passwd (nscd or another source answers)";
    default:
        return "the child ended with code " + std::to_string(code);
    }
}

} // namespace

bool giveToTestUser(const char* path) {
    return ::lchown(path, kTestUser, kTestUsersGroup) == 0;
}

std::optional<QByteArray> asTestUser(UsersGroup group, const std::function<QByteArray()>& work,
                                     std::string* why) {
    if (::geteuid() != 0) {
        *why = "becoming another user and mounting account files take root";
        return std::nullopt;
    }
    QTemporaryDir files;
    // Group 4343 is the other account's own group. For OthersPrimaryGroup its passwd entry says
    // 4242 instead, so it shares the tester's group although the member list stays empty.
    const QByteArray otherPrimary = group == UsersGroup::OthersPrimaryGroup ? "4242" : "4343";
    const QByteArray members = group == UsersGroup::WithOtherMembers ? "other" : "";
    const QString passwdFile = files.path() + "/passwd";
    const QString groups = files.path() + "/group";
    if (!files.isValid() ||
        !writeFile(passwdFile,
                   "root:x:0:0:root:/root:/bin/sh\n"
                   "tester:x:2001:4242:tester:/nonexistent:/bin/sh\n"
                   "other:x:2002:" +
                       otherPrimary +
                       ":other:/nonexistent:/bin/sh\n"
                       "nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin\n") ||
        !writeFile(groups, "root:x:0:\ntester:x:4242:" + members +
                               "\nothers:x:4343:\nnogroup:x:65534:\n")) {
        *why = "the account files cannot be written";
        return std::nullopt;
    }
    const QByteArray passwdPath = QFile::encodeName(passwdFile);
    const QByteArray groupPath = QFile::encodeName(groups);

    int ends[2];
    if (::pipe(ends) != 0) {
        *why = "no pipe to the child";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        *why = "no child process";
        return std::nullopt;
    }
    if (child == 0) {
        ::close(ends[0]);
        if (::unshare(CLONE_NEWNS) != 0) ::_exit(10);
        // Mounts in a new namespace can still propagate to the one it was copied from, so this
        // must come before the bind mounts, or those could reach the machine's own /etc.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(11);
        if (::mount(passwdPath.constData(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(groupPath.constData(), "/etc/group", nullptr, MS_BIND, nullptr) != 0)
            ::_exit(12);
        // The groups go before the user: once the child has given up root it may no longer change
        // them.
        if (::setgroups(0, nullptr) != 0 ||
            ::setresgid(kTestUsersGroup, kTestUsersGroup, kTestUsersGroup) != 0 ||
            ::setresuid(kTestUser, kTestUser, kTestUser) != 0)
            ::_exit(13);
        // The lookup takes whatever source the system is set up to ask, so finding "tester" here
        // shows that the mounted file is the one answering.
        const passwd* user = ::getpwuid(kTestUser);
        if (!user || std::strcmp(user->pw_name, "tester") != 0) ::_exit(14);
        const QByteArray out = work();
        // A pipe may take part of the bytes: if 4096 of 10000 are written, the next round offers
        // the remaining 5904 from offset 4096.
        for (qsizetype sent = 0; sent < out.size();) {
            const ssize_t n = ::write(ends[1], out.constData() + sent, out.size() - sent);
            if (n <= 0) ::_exit(15);
            sent += n;
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    // The read ends only when no write end is open, hence the close just before. Waiting first
    // would hang on output larger than the pipe holds, with the child blocked in its write.
    QByteArray out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, got);
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        *why = "the child did not end by itself";
        return std::nullopt;
    }
    if (WEXITSTATUS(status) != 0) {
        *why = whyChildFailed(WEXITSTATUS(status));
        return std::nullopt;
    }
    return out;
}

} // namespace testing_support
