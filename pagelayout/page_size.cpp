// Paper and printable-area readouts of the Contact Sheet, Page Layout and
// Event Layout pages, and the one length formatter that every length readout uses.

#include "pagelayout/page_size.h"

#include <cstdio>

#include "mainwindow/window1.h"

namespace veluma {

QString pointToLength(int points, int decimals, bool withUnit, bool inches) {
    const double factor = inches ? 1.0 : 2.54;
    const double value = (double(points) / 72.0) * factor;
    // General notation with 15 significant digits, "." as decimal point in
    // every locale; then cut (not rounded) to `decimals` digits after the point.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    QString text = QString::fromLatin1(buffer);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) text.truncate(dot + 1 + std::max(0, decimals));
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (withUnit) text += inches ? QStringLiteral(" in") : QStringLiteral(" cm");
    return text;
}

} // namespace veluma

QString Window1::point_to_length(int points, int decimals, bool with_unit) {
    return veluma::pointToLength(points, decimals, with_unit, photo_type);
}

void Window1::setup_pagesize() {
    if (!pagesetup) return;
    const veluma::PrinterSetup& p = *pagesetup;
    auto pair = [this](int w, int h) {
        return point_to_length(w, 2, false) + QStringLiteral(" x ") + point_to_length(h, 2, true);
    };
    const QString paper = QStringLiteral("Paper: ") + pair(p.PageWidth(), p.PageHeight());
    for (veluma::StaticText* t : {paper_text_size1, paper_text_size2, paper_text_size3})
        if (t) t->setText(paper);
    if (print_text_size1)
        print_text_size1->setText(
            QStringLiteral("Printable Area: ") +
            pair(p.Width() - margin_left - margin_right, p.Height() - margin_top - margin_bottom));
    const QString printable = QStringLiteral("Printable Area: ") + pair(p.Width(), p.Height());
    for (veluma::StaticText* t : {print_text_size2, print_text_size3})
        if (t) t->setText(printable);
    // An open print-to-file window shows the same page.
    refreshPrintToFileReadouts();
}
