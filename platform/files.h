#pragma once
// File helpers: sorted folder listings, the registry of document file types
// with its matching rule, safe emptying of a folder, and (text_decoding.h)
// text reading that takes any line ending.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/text_decoding.h"

class QFile;

namespace veluma {

// An entry whose name is not UTF-8 text. Names are spelt as UTF-8 throughout
// the program, so no path of it can reach such an entry.
struct UnopenableName {
    QString shown;            // the name's bytes read as Latin-1, the older systems' encoding
    bool regularFile = false; // a regular file, or a link to one
    bool folder = false;      // a folder, or a link to one
    QByteArray head;          // the first 512 bytes of a regular file, for a type test
};

// Paths handed to the program from outside (a dropped URL, a start's
// arguments, a hand-over) keep their bytes when a part of them is not UTF-8
// text: each byte of such a part from 0x80 up is held as the character
// U+DC00 + byte, which UTF-8 text never decodes to, and its other bytes as
// themselves. A path that is UTF-8 is held as it always is.
QString pathFromBytes(const QByteArray& bytes);
// The bytes of a path, those held by pathFromBytes included.
QByteArray pathBytes(const QString& path);
// True for a path holding bytes that are not UTF-8 text.
bool pathNotUtf8(const QString& path);
// The path to show the user: each part that is not UTF-8 read as Latin-1.
QString shownPath(const QString& path);
// What is at a path that is not UTF-8, as a folder listing would give it;
// false when nothing is there.
bool lookAtPathNotUtf8(const QString& path, UnopenableName* entry);
// A start's argument as the path it names: absolute, from the folder the
// start was made in.
QString pathFromArgument(const char* argument);

// A folder's entries: the ones the program can open, as absolute paths sorted
// by name so the order is the same on every machine, and the ones it cannot,
// sorted by how their names are shown. Hidden entries are included; "." and
// ".." are not. Nothing for a folder that cannot be listed.
struct FolderListing {
    QStringList children;
    QList<UnopenableName> unopenable;
};
FolderListing listFolder(const QString& folder);
inline bool isEmptyListing(const FolderListing& listing) {
    return listing.children.isEmpty() && listing.unopenable.isEmpty();
}

// The entries of the folder that the program can open (listFolder's children).
QStringList sortedChildren(const QString& folder);

// Why the entries of folder cannot be listed, as a short sentence for a
// message, or empty when they can: a folder without read permission lists as
// empty, and only this tells it from an empty one.
QString folderListingProblem(const QString& folder);

// Opens file (by its file name) for reading only when it is a regular file,
// or a link to one: a pipe, device or socket is never opened, since opening or
// reading one can wait for ever. False, with nothing opened, for anything else.
bool openRegularFile(QFile& file);

// The longest file name the system takes, in bytes.
inline constexpr qsizetype kMaxFileNameBytes = 255;

// A file name made from name, which ends in ending: name itself when it
// takes at most kMaxFileNameBytes bytes; else name cut at a character
// boundary before its ending, followed by "~", a short digest of whole (so
// that two cut names whose cut parts agree stay apart) and the ending, within
// kMaxFileNameBytes bytes.
QString fittedFileName(const QString& name, const QString& ending, const QString& whole);

// Deletes the regular files directly inside folder; never follows a link (a
// folder that is itself a link is left alone), never enters a sub-folder.
// Returns the number of files deleted.
int deleteRegularFilesIn(const QString& folder);

// One row of the document file types: Name, four-character codes, extensions
// each with its leading "." separated by ";".
struct FileTypeRow {
    QString name;
    QString macType;
    QString macCreator;
    QString extensions;
};

class FileTypeRegistry {
  public:
    static void registerRow(const FileTypeRow& row);
    static void clear();
    static const QList<FileTypeRow>& rows();

    // The four-character codes this platform gives a file: from its contents
    // (a project file is "TEXT"/"Plyx"), else "????".
    static QString macTypeOf(const QString& path);
    static QString macCreatorOf(const QString& path);

    // The Name of the row a file matches: a folder is "special/folder"; anything
    // that is neither a folder nor a regular file (a pipe, a device, a link that
    // leads nowhere) is "special/any" and is not opened; else the
    // first row listing the file's extension; else the first row whose type and
    // creator codes both match; else the first whose type code matches; else "special/any".
    static QString typeOf(const QString& path);
    // The same for a regular file known by its name and its first 512 bytes.
    static QString typeOfRegularFile(const QString& name, const QByteArray& head);

    // True when the file's type is one of the names in filter ("plyx;text"), matched
    // without regard to case; "special/any" accepts every file.
    static bool matchesFilter(const QString& path, const QString& filter);
};

// The first line of a project file.
inline constexpr const char* kProjectFileMagic = "// Veluma State File";
// A project file: its first line is the magic line, or its name ends in ".plx".
bool isProjectFile(const QString& path);

} // namespace veluma
