#pragma once
// The image set's own rules, apart from any window: the candidates of a folder in path order, the
// fresh values an image number takes when a new image arrives, the preview made for each image, and
// the removal of the images graded C.

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "images/held_preview.h"
#include "images/image_set_state.h"
#include "images/open_picture.h"
#include "platform/files.h"
#include "platform/picture.h"

namespace veluma {

// The absolute paths of the folder's direct children that pass the test,
// sorted in ascending order of their path texts. perChild runs after every
// child (the loader hands back to the event loop there). The would-be images
// whose names cannot be opened are added to leftOut, as paths to show.
QStringList folderCandidates(const QString& folder, const std::function<void()>& perChild = {},
                             QStringList* leftOut = nullptr);

// An image number that receives a new image starts with no grade, rotation,
// suppression or caption of its own (captions: the image captions by number):
// nothing of the image that held the number before carries over.
void startImageValues(ImageSetState& set, ImageArray<QString>& captions, int n);

// The preview of a file: `width` pixels wide and in the picture's proportion,
// decoded at that size. A file that cannot be read gives the error picture
// "Error Reading File " + its name, drawn to width x (width * 200 / 500).
// mode is "Use Cache" (the cache picture of a RAW file) or anything else
// (make the cache picture). Null only when the preview cannot be allocated.
std::shared_ptr<const HeldPreview> makePreview(const QString& file, int width, const QString& mode,
                                               const QString& cacheFolder,
                                               const std::function<void(const QString&)>& log = {});

// makePreview in its two halves. openPreview runs on any thread: it opens the
// file and draws its preview, leaving the opening's effects (RAW cache
// picture, EXIF summary, log lines) to finishPreview, which runs on the window
// thread, hands them over and draws the error picture's preview for a file
// that could not be read.
struct PreviewResult {
    OpenedPicture opened; // its picture is let go once the preview is drawn
    std::shared_ptr<const HeldPreview> preview;
    Picture drawn; // the preview's picture, until the window thread draws it
    bool unreadable = false;
};
PreviewResult openPreview(const QString& file, int width, const QString& mode,
                          const QString& cacheFolder);
std::shared_ptr<const HeldPreview>
finishPreview(PreviewResult& result, const QString& file, int width,
              const std::function<void(const QString&)>& log = {});

// Removes every image graded C; the others move down to close the gaps with
// their file, preview, grade, caption and rotation, keeping their order. When
// any image went, no image is suppressed any more. The numbers after the new
// count are emptied. Returns the number of images removed.
int removeGradeC(ImageSetState& set, ImageArray<QString>& captions);

} // namespace veluma
