/*
 * Carries a strip image out as a drag holding its number, its file address when there is one, and
 * a scaled preview. A runner set beforehand takes the place of the whole Qt drag.
 */
#include "viewer/thumb_drag.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace veluma {

namespace {
std::function<void(const ThumbDrag&)>& runner() {
    static std::function<void(const ThumbDrag&)> r;
    return r;
}
} // namespace

void setThumbDragRunner(std::function<void(const ThumbDrag&)> r) {
    runner() = std::move(r);
}

void runThumbDrag(QWidget* source, const ThumbDrag& drag) {
    if (runner()) {
        runner()(drag);
        return;
    }
    // Tested after the runner, which therefore works without a source widget.
    if (!source) return;
    auto* mime = new QMimeData;
    mime->setData(kThumbDragFormat, QByteArray::number(drag.image));
    if (!drag.file.isEmpty()) mime->setUrls({QUrl::fromLocalFile(drag.file)});
    auto* qdrag = new QDrag(source);
    qdrag->setMimeData(mime);
    if (!drag.preview.isNull()) {
        const QSize size = drag.rect.size().isEmpty() ? QSize(77, 50) : drag.rect.size();
        qdrag->setPixmap(QPixmap::fromImage(
            drag.preview.image().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Blocks until the drop or cancel, so the caller continues only afterwards.
    qdrag->exec(Qt::CopyAction);
}

} // namespace veluma
