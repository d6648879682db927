#pragma once
// Whether a file or folder is the user's own to copy or run: nothing another
// user of the machine put there or can change. The program takes what ships
// with it, and runs a tool of its application folder, only from such places.

#include <QString>

namespace veluma {

// Whether path, and every folder on the way to it from "/", is held to by
// isTrustedEntry; links on the way are followed, each link held to the same
// rule as the entries. False when path does not exist or is not absolute.
bool isTrustedPath(const QString& path);

// Whether the entry itself (a link is not followed) belongs to the user or to
// root, and no other user can change it: it is not writable by all, nor by
// a group other than root's or the user's own private group (the group of
// the user's name with no other account in it, as a member or as its primary
// group), except for a
// folder with the sticky bit (as /tmp), in which each entry can be removed or
// renamed only by its owner.
bool isTrustedEntry(const QString& path);

// Why a path is not trusted: the first entry on its way (links followed, as
// isTrustedPath does) that fails, and how.
struct Distrust {
    enum Cause {
        None,            // the path is trusted
        Missing,         // an entry is not there, or the way cannot be followed
        AnotherOwner,    // an entry belongs to another user
        OthersCanChange, // others may write an entry: all, or a group not the user's alone
    };
    Cause cause = None;
    QString entry; // the entry at fault; empty when trusted
};
Distrust distrustOf(const QString& path);

} // namespace veluma
