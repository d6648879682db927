#pragma once
// Gathering the files dropped on the main window: the dropped files and the
// direct children of the dropped folders that are images, sorted by path.

#include <functional>

#include <QStringList>

#include "platform/files.h"

// accept tells whether a file is an image the set can take. Sub-folders and
// entries that are not files are skipped; log receives the trace lines. The
// regular files whose names cannot be opened (in the dropped folders, or
// dropped themselves) and that acceptUnopenable would take, and the dropped
// folders whose names cannot be opened, are added to leftOut as paths to
// show, in path order.
QStringList
gatherDroppedImages(const QStringList& dropped, const std::function<bool(const QString&)>& accept,
                    const std::function<void(const QString&)>& log = {},
                    const std::function<bool(const veluma::UnopenableName&)>& acceptUnopenable = {},
                    QStringList* leftOut = nullptr);
