// Draws the program's icon for the desktop at the sizes icon themes use, with
// a transparent ground so it sits on light and dark panels alike, and writes
// each as <output folder>/hicolor/<n>x<n>/apps/veluma.png.
//
//   draw_desktop_icons <output folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include "aperture.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: draw_desktop_icons <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    int failures = 0;
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        QImage icon(n, n, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        {
            QPainter p(&icon);
            p.setRenderHint(QPainter::Antialiasing);
            // The ring fills the square but for a margin of 1/32 of it, as
            // icon themes leave around a round mark.
            const qreal margin = n / 32.0;
            drawAperture(p, QRectF(0, 0, n, n).adjusted(margin, margin, -margin, -margin));
        }
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(n);
        const QString file = out.filePath(folder + QStringLiteral("/veluma.png"));
        if (!out.mkpath(folder) || !icon.save(file, "PNG")) {
            err << "failed: " << file << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
