#pragma once
// Gathering the files dropped on the main window: the dropped files and the
// direct children of the dropped folders that are images, sorted by path.

#include <functional>

#include <QStringList>

// accept tells whether a file is an image the set can take. Sub-folders and
// entries that are not files are skipped; log receives the trace lines.
QStringList gatherDroppedImages(const QStringList& dropped,
                                const std::function<bool(const QString&)>& accept,
                                const std::function<void(const QString&)>& log = {});
