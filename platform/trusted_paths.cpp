#include "platform/trusted_paths.h"

#include <cerrno>
#include <mutex>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>

namespace veluma {

namespace {

// The most links one path may pass through, as the kernel allows.
constexpr int kMostLinks = 40;

// Whether another account than the user's is in the group by its primary
// group: the group's member list does not name such accounts. True also when
// the accounts cannot be read to the end, as nothing then says they are not.
bool isAnotherAccountsPrimaryGroup(gid_t gid) {
    // The account list is read through one position for the whole process.
    static std::mutex reading;
    const std::lock_guard<std::mutex> lock(reading);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    bool another = false;
    ::setpwent();
    for (;;) {
        const int error = ::getpwent_r(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == ENOENT) break;
        if (error != 0 || !found) {
            another = true;
            break;
        }
        if (found->pw_gid == gid && found->pw_uid != ::geteuid()) {
            another = true;
            break;
        }
    }
    ::endpwent();
    return another;
}

// Whether gid is the user's private group: the group of the user's name that
// holds no one else, neither as a member nor as the primary group of another
// account.
bool isPrivateGroup(gid_t gid) {
    std::vector<char> buffer(16384);
    passwd user{};
    passwd* foundUser = nullptr;
    if (getpwuid_r(geteuid(), &user, buffer.data(), buffer.size() / 2, &foundUser) != 0 ||
        !foundUser)
        return false;
    group grp{};
    group* foundGroup = nullptr;
    char* groupBuffer = buffer.data() + buffer.size() / 2;
    if (getgrgid_r(gid, &grp, groupBuffer, buffer.size() / 2, &foundGroup) != 0 || !foundGroup)
        return false;
    if (qstrcmp(grp.gr_name, user.pw_name) != 0) return false;
    for (char** member = grp.gr_mem; member && *member; ++member)
        if (qstrcmp(*member, user.pw_name) != 0) return false;
    return !isAnotherAccountsPrimaryGroup(gid);
}

Distrust::Cause causeOf(const struct stat& st) {
    if (st.st_uid != 0 && st.st_uid != geteuid()) return Distrust::AnotherOwner;
    // A link's own permissions mean nothing; where it leads is looked at in turn.
    if (S_ISLNK(st.st_mode)) return Distrust::None;
    if (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) return Distrust::None;
    if (st.st_mode & S_IWOTH) return Distrust::OthersCanChange;
    if ((st.st_mode & S_IWGRP) && st.st_gid != 0 && !isPrivateGroup(st.st_gid))
        return Distrust::OthersCanChange;
    return Distrust::None;
}

// Looks at the entry path itself (st receives it): None when it is trusted.
Distrust::Cause lstatCause(const QString& path, struct stat& st) {
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return Distrust::Missing;
    return causeOf(st);
}

QString child(const QString& folder, const QString& name) {
    return folder == QLatin1String("/") ? QLatin1Char('/') + name
                                        : folder + QLatin1Char('/') + name;
}

} // namespace

bool isTrustedEntry(const QString& path) {
    struct stat st {};
    return lstatCause(path, st) == Distrust::None;
}

bool isTrustedPath(const QString& path) {
    return distrustOf(path).cause == Distrust::None;
}

Distrust distrustOf(const QString& path) {
    if (!QDir::isAbsolutePath(path)) return {Distrust::Missing, path};
    struct stat st {};
    QString at = QStringLiteral("/");
    if (const auto cause = lstatCause(at, st); cause != Distrust::None) return {cause, at};
    // The names still to walk, next first; `at` is a folder without links on
    // its way, every one of them trusted, so ".." is its parent by name.
    QStringList pending = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    int links = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name == QLatin1String(".")) continue;
        if (name == QLatin1String("..")) {
            const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
            at = slash <= 0 ? QStringLiteral("/") : at.left(slash);
            continue;
        }
        const QString next = child(at, name);
        if (const auto cause = lstatCause(next, st); cause != Distrust::None) return {cause, next};
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMostLinks) return {Distrust::Missing, next};
            QByteArray read(4096, '\0');
            const ssize_t n =
                ::readlink(QFile::encodeName(next).constData(), read.data(), read.size());
            if (n <= 0 || n >= read.size()) return {Distrust::Missing, next};
            read.truncate(n);
            const QString to = QFile::decodeName(read);
            pending = to.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
            if (to.startsWith(QLatin1Char('/'))) at = QStringLiteral("/");
            continue;
        }
        if (!pending.isEmpty() && !S_ISDIR(st.st_mode)) return {Distrust::Missing, next};
        at = next;
    }
    return {};
}

} // namespace veluma
