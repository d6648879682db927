#include "platform/picture_pdf.h"

#include <atomic>
#include <cmath>
#include <future>

#include <QBuffer>
#include <QDateTime>
#include <QImageWriter>
#include <QList>

#include "platform/decode_budget.h"
#include "platform/file_replace.h"
#include "platform/worker_pool.h"

namespace veluma {

namespace {

// The JPEG quality Qt's PDF engine encodes a picture at.
constexpr int kJpegQuality = 94;

// Page encodes start before the pictures decoded ahead that wait for a
// worker: a page holds the most memory, and the pages leave in page order.
constexpr int kPagePriority = 1;

// The objects are numbered as Qt's engine numbers them, so that a page's
// picture keeps the object number it always had: the document's information,
// the catalog and the page tree first, then two the engine keeps for its
// drawing state (no page here uses them), then for each page its own object,
// two for each picture (the picture and its length) and four when the page
// ends (its content, the content's length, its resources and its notes).
constexpr int kInfo = 1;
constexpr int kCatalog = 2;
constexpr int kPageTree = 3;
constexpr int kFirstFree = 6;

// A number as Qt's PDF engine writes it: nine significant digits, cut rather
// than rounded, and no fraction when it has none, so that the pages carry the
// very numbers they always have.
QByteArray pdfNumber(double v) {
    if (std::isnan(v)) return QByteArrayLiteral("0");
    QByteArray out;
    if (v < 0) {
        out += '-';
        v = -v;
    }
    auto whole = static_cast<unsigned int>(v);
    int digits = static_cast<int>((v - static_cast<double>(whole)) * 1000000000);
    if (digits == 1000000000) {
        ++whole;
        digits = 0;
    }
    int place = 100000000;
    if (whole == 0) {
        out += '0';
    } else {
        const QByteArray integer = QByteArray::number(whole);
        out += integer;
        for (qsizetype i = 0; i < integer.size(); ++i) {
            place /= 10;
            digits /= 10;
        }
    }
    if (digits) {
        out += '.';
        for (; place; place /= 10)
            out += static_cast<char>('0' + (digits / place) % 10);
    }
    return out;
}

QByteArray pdfMatrix(const QTransform& m) {
    return pdfNumber(m.m11()) + ' ' + pdfNumber(m.m12()) + ' ' + pdfNumber(m.m21()) + ' ' +
           pdfNumber(m.m22()) + ' ' + pdfNumber(m.dx()) + ' ' + pdfNumber(m.dy()) + " cm\n";
}

// A text of the document's information, in UTF-16 with its byte-order mark.
QByteArray pdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

QByteArray pdfDate(const QDateTime& now) {
    QByteArray date = "(D:" + now.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    const int minutes = now.offsetFromUtc() / 60;
    if (minutes == 0) return date + "Z)";
    const int off = std::abs(minutes);
    return date + (minutes < 0 ? '-' : '+') + QByteArray::number(off / 60 + 100).mid(1) + '\'' +
           QByteArray::number(off % 60 + 100).mid(1) + "')";
}

} // namespace

// The file and what has gone into it. The steps run one at a time in the
// order they were handed over, on the disk threads; only they touch the
// fields below `order`.
struct PicturePdf::Sink {
    std::shared_ptr<ReplacingFile> file;
    QPageLayout layout;
    int dpi = 72;
    QString title, creator;
    std::atomic<bool> failed{false};
    QString reason; // why, when the file itself did not fail
    InOrder order;

    qint64 at = 0;
    QList<qint64> offsets; // of the objects, from number 1; 0 for one not written
    struct Placed {
        int object;
        QByteArray matrix;
        int width, height;
    };
    int page = 0;         // the object of the page being put together
    QList<Placed> onPage; // and its pictures
    QList<int> pages;

    int newObject() {
        offsets.append(0);
        return static_cast<int>(offsets.size());
    }
    void write(const QByteArray& bytes) {
        if (failed) return;
        if (file->write(bytes) != bytes.size()) failed = true;
        at += bytes.size();
    }
    void beginObject(int n) {
        offsets[n - 1] = at;
        write(QByteArray::number(n) + " 0 obj\n");
    }
    void object(int n, const QByteArray& body) {
        beginObject(n);
        write(body + "\nendobj\n");
    }
    static QByteArray ref(int n) { return QByteArray::number(n) + " 0 R"; }

    void begin() {
        while (offsets.size() < kFirstFree - 1)
            newObject();
        write(QByteArrayLiteral("%PDF-1.4\n%\xc3\xa2\xc3\xa3\n"));
        page = newObject();
    }

    void picture(const QByteArray& jpeg, int width, int height, const QByteArray& matrix) {
        const int n = newObject();
        const int length = newObject();
        beginObject(n);
        write("<<\n/Type /XObject\n/Subtype /Image\n/Width " + QByteArray::number(width) +
              "\n/Height " + QByteArray::number(height) +
              "\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Length " + ref(length) +
              "\n/Filter /DCTDecode\n>>\nstream\n");
        write(jpeg);
        write("\nendstream\nendobj\n");
        object(length, QByteArray::number(jpeg.size()));
        onPage.append({n, matrix, width, height});
    }

    // The page's pictures, each over its rectangle of the printer's pixels,
    // which the page's matrix takes to points of the paper; another page
    // begins after it unless it was the last.
    void endPage(bool another) {
        const double scale = 72.0 / dpi;
        const QRect printable = layout.paintRectPixels(dpi);
        QTransform toPaper(1, 0, 0, -1, 0, layout.fullRectPoints().height());
        toPaper.scale(scale, scale);
        toPaper.translate(printable.left(), printable.top());
        QByteArray content = "q\n" + pdfMatrix(toPaper);
        QByteArray images;
        for (const Placed& p : onPage) {
            content += "q\n" + p.matrix + QByteArray::number(p.width) + " 0 0 " +
                       QByteArray::number(-p.height) + " 0 " + QByteArray::number(p.height) +
                       " cm\n/Im" + QByteArray::number(p.object) + " Do\nQ\n";
            images += "/Im" + QByteArray::number(p.object) + ' ' + ref(p.object) + '\n';
        }
        content += "Q\n";
        onPage.clear();

        const int contents = newObject();
        const int length = newObject();
        const int resources = newObject();
        const int notes = newObject();
        const QRect paper = layout.fullRectPoints();
        object(page, "<<\n/Type /Page\n/Parent " + ref(kPageTree) + "\n/Contents " + ref(contents) +
                         "\n/Resources " + ref(resources) + "\n/Annots " + ref(notes) +
                         "\n/MediaBox [0 0 " + QByteArray::number(paper.width(), 'f', 6) + ' ' +
                         QByteArray::number(paper.height(), 'f', 6) + "]\n>>");
        object(resources, "<<\n/XObject <<\n" + images + ">>\n>>");
        object(notes, "[ ]");
        object(contents, "<<\n/Length " + ref(length) + "\n>>\nstream\n" + content + "endstream");
        object(length, QByteArray::number(content.size()));
        pages.append(page);
        page = another ? newObject() : 0;
    }

    // The page tree, the catalog, the document's information and the index
    // of every object; the numbers kept for the engine's drawing state are
    // listed free.
    void end() {
        QByteArray kids;
        for (int p : pages)
            kids += ref(p) + '\n';
        object(kPageTree, "<<\n/Type /Pages\n/Kids\n[\n" + kids + "]\n/Count " +
                              QByteArray::number(pages.size()) + "\n>>");
        object(kCatalog, "<<\n/Type /Catalog\n/Pages " + ref(kPageTree) + "\n>>");
        object(kInfo, "<<\n/Title " + pdfText(title) + "\n/Creator " + pdfText(creator) +
                          "\n/CreationDate " + pdfDate(QDateTime::currentDateTime()) + "\n>>");
        const qint64 index = at;
        // The free numbers are chained from the first entry, each to the next.
        QList<int> free{0};
        for (int n = 1; n <= offsets.size(); ++n)
            if (offsets[n - 1] == 0) free << n;
        free << 0;
        QByteArray xref = "xref\n0 " + QByteArray::number(offsets.size() + 1) + '\n';
        for (int n = 0, f = 0; n <= offsets.size(); ++n) {
            if (n == 0 || offsets[n - 1] == 0) {
                xref += QByteArray::number(free[++f]).rightJustified(10, '0') +
                        (n == 0 ? " 65535 f \n" : " 00001 f \n");
            } else {
                xref += QByteArray::number(offsets[n - 1]).rightJustified(10, '0') + " 00000 n \n";
            }
        }
        write(xref + "trailer\n<<\n/Size " + QByteArray::number(offsets.size() + 1) + "\n/Info " +
              ref(kInfo) + "\n/Root " + ref(kCatalog) + "\n>>\nstartxref\n" +
              QByteArray::number(index) + "\n%%EOF\n");
    }
};

PicturePdf::PicturePdf(std::shared_ptr<ReplacingFile> file, const QPageLayout& layout, int dpi,
                       const QString& title, const QString& creator)
    : sink_(std::make_shared<Sink>()) {
    sink_->file = std::move(file);
    sink_->layout = layout;
    sink_->dpi = dpi > 0 ? dpi : 72;
    sink_->title = title;
    sink_->creator = creator;
    handStep([](Sink& s) { s.begin(); });
}

PicturePdf::~PicturePdf() {
    // The steps still under way keep what they write into; the file is
    // never put in place without finish.
}

bool PicturePdf::takesPaper(const QPageLayout& layout) {
    const QRect paper = layout.fullRectPoints();
    return paper.width() <= 14400 && paper.height() <= 14400;
}

void PicturePdf::handStep(std::function<void(Sink&)> step) {
    const int place = sink_->order.take();
    // Handed over from a disk thread, so the window thread never runs the
    // writes of the steps that wait behind this one.
    startOnDisk([sink = sink_, place, step = std::move(step)] {
        sink->order.hand(place, [sink, step] { step(*sink); });
    });
}

void PicturePdf::place(const QImage& picture, const QRectF& rect, const QTransform& world) {
    if (picture.isNull() || failed()) return;
    const QByteArray matrix =
        pdfMatrix(QTransform(rect.width() / picture.width(), 0, 0, rect.height() / picture.height(),
                             rect.x(), rect.y()) *
                  world);
    // A picture on its way into the file holds its bytes until it is encoded.
    auto room = std::make_shared<KeptDecode>(waitToKeep(picture.sizeInBytes()));
    const int place = sink_->order.take();
    startOnPool(
        [sink = sink_, image = picture, matrix, place, room]() mutable {
            QByteArray jpeg;
            if (!sink->failed) {
                const QImage opaque = image.format() == QImage::Format_RGB32
                                          ? image
                                          : image.convertToFormat(QImage::Format_RGB32);
                QBuffer buffer(&jpeg);
                buffer.open(QIODevice::WriteOnly);
                QImageWriter writer(&buffer, "jpeg");
                writer.setQuality(kJpegQuality);
                if (!writer.write(opaque)) jpeg.clear();
            }
            const int width = image.width(), height = image.height();
            image = QImage();
            *room = KeptDecode();
            startOnDisk([sink, place, jpeg = std::move(jpeg), width, height, matrix]() mutable {
                sink->order.hand(place, [sink, jpeg = std::move(jpeg), width, height, matrix] {
                    if (!jpeg.isEmpty())
                        sink->picture(jpeg, width, height, matrix);
                    else if (!sink->failed.exchange(true))
                        sink->reason = QStringLiteral("A page could not be encoded.");
                });
            });
        },
        kPagePriority);
}

void PicturePdf::nextPage() {
    handStep([](Sink& s) { s.endPage(true); });
}

bool PicturePdf::failed() const {
    return sink_->failed;
}

bool PicturePdf::finish(QString* why) {
    if (finished_) return !failed();
    finished_ = true;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> written = done->get_future();
    handStep([done](Sink& s) {
        s.endPage(false);
        s.end();
        done->set_value();
    });
    awaitResult(written);
    if (failed() && why)
        *why = sink_->reason.isEmpty() ? sink_->file->failureReason() : sink_->reason;
    return !failed();
}

} // namespace veluma
