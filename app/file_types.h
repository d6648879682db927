#pragma once
// The table of the 14 kinds of document the program knows, registered with
// the platform at start-up; files are then named by these rows' names.

#include "platform/files.h"

namespace FileTypes {

// Builds the table and registers every row, in table order.
void _Initialize();

// The rows of the table, in order (for callers that want the table itself).
const QList<veluma::FileTypeRow>& table();

// The six type names whose files are images to the image collection.
bool isImageTypeName(const QString& typeName);

} // namespace FileTypes
