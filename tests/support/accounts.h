#pragma once
// A user of the machine with a group of the user's name, for the rules about
// whose groups may write what the program takes: a child process runs as
// that user and sees account files of the test's making in place of the
// machine's, so the user's group is private or shared as each case needs.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include <QByteArray>

namespace testing_support {

// The user the child runs as, named "tester", and the group of that name.
inline constexpr uid_t kTestUser = 2001;
inline constexpr gid_t kTestUsersGroup = 4242;

// How the user's group is held.
enum class UsersGroup {
    Private,            // no one else is in it
    WithOtherMembers,   // its member list names another account
    OthersPrimaryGroup, // another account has it as its primary group
};

// Runs work in a child process as kTestUser with primary group
// kTestUsersGroup, no other groups, and account files where that group is held
// as group says; the files are mounted over /etc/passwd and /etc/group in a
// mount namespace of the child alone, so the machine's own files and every
// other process stay as they are. Returns what work returned; std::nullopt
// with why set when the child cannot be made so (it takes root) or did not
// come back.
std::optional<QByteArray> asTestUser(UsersGroup group, const std::function<QByteArray()>& work,
                                     std::string* why);

// Makes path (not a link's target) the test user's, in the user's group.
bool giveToTestUser(const char* path);

} // namespace testing_support
