#pragma once
// Picture utilities shared by every part that shows, prints or writes pictures:
// the fit factor, the scalers, the error picture and saving as JPEG or TIFF.
// None keeps state and none changes the picture it is given.

#include <functional>
#include <memory>

#include <QRect>
#include <QSize>
#include <QString>

#include "platform/picture.h"

namespace veluma {

class ReplacingFile;

// The factor that fits w1 x h1 into w2 x h2 without distortion.
double image_scale(int w1, int h1, int w2, int h2);

// The picture at a printed size (points) and resolution. "SCREEN" stretches the
// source to exactly the output size; any other mode scales smoothly keeping
// the picture's proportions. A null picture gives "Load Image Error".
// sourceSize, when given, is the size the picture has at full decode: the
// output size is worked out from it, and a picture decoded at reduced size is
// scaled to exactly that output size.
Picture ScaleImage(const QString& mode, const Picture& picture, int width, int height,
                   double cropLeft, double cropTop, double cropRight, double cropBottom, int dpi,
                   int depth, QSize sourceSize = {});
// The pixel size ScaleImage gives a picture of the source size.
QSize scaledImageSize(const QString& mode, QSize source, int width, int height, double cropLeft,
                      double cropTop, double cropRight, double cropBottom, int dpi);

// The region of a picture, given in the pixels of its full size, at exactly
// the output size. The picture may be a reduced decode of the full size; the
// region is then taken at the reduced scale. Scaled smoothly; the mask is not
// carried over. Null when the output size is empty or cannot be made.
Picture scaledRegion(const Picture& picture, QSize fullSize, const QRect& region, QSize out);

// Smooth copies scaled by a factor. qtScale gives a null picture for a null one;
// both give "New Image Error" when the scaled picture cannot be made.
Picture qtScale(const Picture& picture, double factor);
Picture qtScale2(const Picture& picture, double factor);

// 500 x 200 red picture with the text centred in black, baseline at y = 100.
Picture Error_picture(const QString& text);

// Log lines of a save go here (the debug log in the program).
using SaveLog = std::function<void(const QString&)>;

// Records dpi (above 0) as the picture's resolution, as a JPEG save of it
// does; a save at that resolution then changes nothing of the picture.
void setPictureResolution(Picture& picture, int dpi);

// Writes the picture as "JPEG" (quality 100, dpi stored in the file) or "TIFF".
// The file is written beside the target and renamed over it, so a failed save
// leaves the earlier file whole. Returns false, after a log line, on failure
// and for any other kind, with the reason in why when it is given.
bool Save_Picture(const QString& kind, const Picture& picture, const QString& file, int dpi,
                  const SaveLog& log = {}, QString* why = nullptr);

// Save_Picture's JPEG in its three steps, for a writer that encodes on one
// thread and leaves the waits on the disk to others: write encodes the
// picture into a copy beside the file, sync makes sure the disk has all of
// it, and replace puts it in the file's place. The steps run one after the
// other, each on any thread. A step that fails says so as Save_Picture does
// (the log line, the reason in why) and removes the copy; the steps after it
// then fail too, and a save dropped before its replace leaves no copy.
class JpegSave {
  public:
    JpegSave(const QString& file, SaveLog log);
    ~JpegSave();
    JpegSave(const JpegSave&) = delete;
    JpegSave& operator=(const JpegSave&) = delete;

    bool write(const Picture& picture, int dpi, QString* why = nullptr);
    bool sync(QString* why = nullptr);
    bool replace(QString* why = nullptr);
    // Removes the copy written beside the file, which stays as it was.
    void discard();

  private:
    bool failed(const QString& reason, QString* why);
    QString notWritten() const;

    QString file_;
    SaveLog log_;
    std::unique_ptr<ReplacingFile> out_;
    bool failed_ = false;
    QString reason_;
};

} // namespace veluma
