#pragma once
// The table of the 14 kinds of document the program knows, registered with
// the platform at start-up; files are then named by these rows' names. Also
// which files are images to the image collection.

#include "platform/files.h"

namespace FileTypes {

// Builds the table and registers every row, in table order.
void _Initialize();

// The rows of the table, in order (for callers that want the table itself).
const QList<veluma::FileTypeRow>& table();

// The six type names whose files are images to the image collection.
bool isImageTypeName(const QString& typeName);

} // namespace FileTypes

namespace veluma {

// An item passes when its file type is one of the six image types, or when
// its name has a format code above 0 (every known picture and RAW suffix).
bool isImageFile(const QString& path);

// The same test for an entry whose name the program cannot open: whether it
// would have been taken, as a regular file, by its name and first bytes.
bool wouldBeImageFile(const UnopenableName& entry);

} // namespace veluma
