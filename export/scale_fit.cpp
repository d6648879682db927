/*
 * Pure arithmetic, naming and path comparison with no shared state.
 */
#include "export/scale_fit.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>

#include "app/format_codes.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace exporting {

QSize exportBox(int index) {
    static const QSize boxes[] = {{160, 120}, {320, 240}, {640, 480}, {1280, 960}, {1600, 1200}};
    // kOriginalSize is also the table's length, so this test keeps the read inside it.
    if (index < 0 || index >= kOriginalSize) return {};
    return boxes[index];
}

QSize fitToBox(int w, int h, int bw, int bh) {
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return {std::max(bw, 1), std::max(bh, 1)};
    const double rW = double(bw) / w;
    const double rH = double(bh) / h;
    const double aspect = double(w) / h;
    double W = 0, H = 0;
    // 3000 x 2000 into 640 x 480 gives ratios 0.213 and 0.24, so the width becomes 640 and the
    // height floor(640 / 1.5) = 426.
    if (rW < rH) {
        W = bw;
        H = std::floor(bw / aspect);
    } else {
        H = bh;
        W = std::floor(bh * aspect);
    }
    return {std::max(veluma::whole(W), 1), std::max(veluma::whole(H), 1)};
}

QString scaledCopyName(const QString& fileName) {
    const QString base = veluma::file_name(fileName);
    const QString ending = QStringLiteral(".jpg");
    return veluma::fittedFileName(QStringLiteral("s_") + base + ending, ending, base);
}

bool sameExistingFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    // A missing file has an empty canonical path; without the first test two missing files would
    // count as the same.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace exporting
