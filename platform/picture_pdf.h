#pragma once
// A PDF file whose pages are whole pictures: each picture is JPEG-encoded on a
// worker while the window thread draws the next page, and the pictures go into
// the file in the order they were placed, so a large print keeps every core
// busy and its pages come out as they were handed over. The file holds what
// Qt's PDF engine writes for such pages: the paper, each picture over its
// rectangle with the same JPEG encoding, and the document's title.

#include <memory>

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace veluma {

class ReplacingFile;

class PicturePdf {
  public:
    // A PDF written into file (open for writing) on layout's paper, its
    // drawing addressed in pixels of dpi dots per inch from the corner of the
    // printable area, as a printer of that layout and resolution is.
    PicturePdf(std::shared_ptr<ReplacingFile> file, const QPageLayout& layout, int dpi,
               const QString& title, const QString& creator);
    ~PicturePdf();
    PicturePdf(const PicturePdf&) = delete;
    PicturePdf& operator=(const PicturePdf&) = delete;

    // Whether a PDF of layout's paper is drawn by this writer as Qt's engine
    // draws it: a paper of at most 14400 points (200 inches) a side, where
    // the engine needs no larger unit.
    static bool takesPaper(const QPageLayout& layout);

    // Puts the opaque picture over rect of the current page, rect in the
    // coordinates that world maps to the printer's pixels. Once the
    // decode budget has room for it, the picture is shared with the worker
    // that encodes it, not copied.
    void place(const QImage& picture, const QRectF& rect, const QTransform& world);
    // Ends the current page and starts the next one.
    void nextPage();
    // True once a write into the file has failed: the rest of the job is
    // neither encoded nor written.
    bool failed() const;
    // Waits, handing back to the event loop, until every picture is in the
    // file, then ends the last page and the file. False, with why set, when
    // a page could not be encoded or written; the file is neither synced nor
    // put in place here.
    bool finish(QString* why = nullptr);

  private:
    struct Sink;
    void handStep(std::function<void(Sink&)> step);

    std::shared_ptr<Sink> sink_;
    bool finished_ = false;
};

} // namespace veluma
