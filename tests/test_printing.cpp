/*
 * Checks that a page layout given to a PrinterSetup yields the right whole-point sizes and
 * survives a trip through its setup string. Measures start from the corner of the printable area,
 * so the paper's own corner lies at zero or to the negative side. The round-trip tests take the
 * string of one setup and load it into a second one that knows nothing else of the first. The
 * no-printer switch is static and outlives the setup it was set for, so a test that turns it on
 * has to turn it off again.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPageSize>
#include <QSizeF>

#include "platform/printing.h"

using namespace veluma;

TEST(Printing, DefaultPrinterReportsAPageInWholePoints) {
    PrinterSetup setup;
    EXPECT_GT(setup.Width(), 0);
    EXPECT_GT(setup.PageWidth(), 0);
    EXPECT_LE(setup.Width(), setup.PageWidth());
    EXPECT_LE(setup.PageLeft(), 0);
    EXPECT_LE(setup.PageTop(), 0);
}

// Landscape swaps the sides of A4, 595 by 842 points, to 842 by 595. The margins then come off:
// 842 - 18 - 22 = 802 wide and 595 - 20 - 24 = 551 high.
TEST(Printing, SetupStringReadsBackExactly) {
    PrinterSetup a;
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(18, 20, 22, 24),
                       QPageLayout::Point);
    a.setPageLayout(layout);
    PrinterSetup b;
    ASSERT_TRUE(b.setSetupString(a.SetupString()));
    EXPECT_EQ(b.SetupString(), a.SetupString());
    EXPECT_EQ(b.PageWidth(), 842);
    EXPECT_EQ(b.PageHeight(), 595);
    EXPECT_EQ(b.PageLeft(), -18);
    EXPECT_EQ(b.PageTop(), -20);
    EXPECT_EQ(b.Width(), 842 - 18 - 22);
    EXPECT_EQ(b.Height(), 595 - 20 - 24);

    // A size given in points with no margins: it has to come back from its numbers.
    PrinterSetup custom;
    custom.setPageLayout(QPageLayout(QPageSize(QSizeF(300, 400), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    PrinterSetup c;
    ASSERT_TRUE(c.setSetupString(custom.SetupString()));
    EXPECT_EQ(c.PageWidth(), 300);
    EXPECT_EQ(c.PageHeight(), 400);
}

// Every paper a photographer picks comes back as that paper, not as another
// paper of its size: Qt's own papers by their id, a custom size by the size and
// unit it was made in, each under its name.
TEST(Printing, SetupStringKeepsThePapersIdentity) {
    // The last name holds a semicolon and an equals sign, the characters that part the fields of a
    // setup string, so a name written there as it stands would break the reading.
    const QList<QPageSize> papers = {
        QPageSize(QPageSize::Letter),
        QPageSize(QPageSize::Legal),
        QPageSize(QPageSize::A4),
        QPageSize(QPageSize::A3),
        QPageSize(QPageSize::Tabloid),
        QPageSize(QPageSize::Imperial8x10),
        QPageSize(QSizeF(4, 6), QPageSize::Inch),
        QPageSize(QSizeF(5, 7), QPageSize::Inch),
        QPageSize(QSizeF(100, 150), QPageSize::Millimeter, QStringLiteral("Postcard; 10=15")),
    };
    for (const QPageSize& paper : papers)
        for (QPageLayout::Orientation o : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            SCOPED_TRACE(paper.key().toStdString() +
                         (o == QPageLayout::Landscape ? " landscape" : ""));
            PrinterSetup a;
            a.setPageLayout(QPageLayout(paper, o, QMarginsF(9, 9, 9, 9), QPageLayout::Point));
            PrinterSetup b;
            ASSERT_TRUE(b.setSetupString(a.SetupString()));
            const QPageSize back = b.pageLayout().pageSize();
            // Custom sizes share one id, QPageSize::Custom, so the key and the name are compared
            // as well to tell them apart.
            EXPECT_EQ(back.id(), paper.id());
            EXPECT_EQ(back.key().toStdString(), paper.key().toStdString());
            EXPECT_EQ(back.name().toStdString(), paper.name().toStdString());
            EXPECT_EQ(b.pageLayout().orientation(), o);
            EXPECT_EQ(b.SetupString(), a.SetupString());
        }
}

TEST(Printing, DamagedSetupStringsChangeNothing) {
    PrinterSetup s;
    // The string is compared once, after the whole loop, so a bad string that changed even one
    // field before being refused would show. The last one has a good paper and orientation and
    // fails at its third margin.
    const QString before = s.SetupString();
    for (const char* bad : {"", "page=A4", "garbage",
                            "page=A4;width=-1;height=5;orientation=portrait;margins=0,0,0,0",
                            "page=A4;width=595;height=842;orientation=sideways;margins=0,0,0,0",
                            "page=A4;width=595;height=842;orientation=portrait;margins=0,0,x,0"})
        EXPECT_FALSE(s.setSetupString(bad)) << bad;
    EXPECT_EQ(s.SetupString(), before);
}

// The page setup in points, as every preview and page picture reads it: the
// paper, the printable area, and the paper's corner from the printable one.
TEST(Printing, PaperPointsOfEachPaperAndOrientation) {
    // Print is the page less its margins and corner is the left and top margin negated. For 4 by 6
    // inches at 72 points an inch the page is 288 by 432, and the print area 288 - 7 - 11 = 270 by
    // 432 - 11 - 11 = 410.
    const struct {
        QPageSize paper;
        QPageLayout::Orientation orientation;
        QMarginsF margins; // left, top, right, bottom in points
        int page[2], print[2], corner[2];
    } rows[] = {
        {QPageSize(QPageSize::Letter),
         QPageLayout::Portrait,
         {36, 36, 36, 36},
         {612, 792},
         {540, 720},
         {-36, -36}},
        {QPageSize(QPageSize::A4),
         QPageLayout::Landscape,
         {18, 20, 22, 24},
         {842, 595},
         {802, 551},
         {-18, -20}},
        {QPageSize(QSizeF(4, 6), QPageSize::Inch),
         QPageLayout::Portrait,
         {7, 11, 11, 11},
         {288, 432},
         {270, 410},
         {-7, -11}},
        {QPageSize(QSizeF(300, 400), QPageSize::Point),
         QPageLayout::Portrait,
         {0, 0, 0, 0},
         {300, 400},
         {300, 400},
         {0, 0}},
    };
    for (const auto& r : rows) {
        PrinterSetup setup;
        setup.setPageLayout(QPageLayout(r.paper, r.orientation, r.margins, QPageLayout::Point));
        const PaperPoints p = paperPoints(setup);
        SCOPED_TRACE(r.paper.name().toStdString());
        EXPECT_EQ(p.pageWidth, r.page[0]);
        EXPECT_EQ(p.pageHeight, r.page[1]);
        EXPECT_EQ(p.printWidth, r.print[0]);
        EXPECT_EQ(p.printHeight, r.print[1]);
        EXPECT_EQ(p.pageLeft, r.corner[0]);
        EXPECT_EQ(p.pageTop, r.corner[1]);
    }
    // Without a printer nothing has a size, so no preview or page is laid out.
    PrinterSetup::setNoPrinterForTesting(true);
    const PaperPoints none = paperPoints(PrinterSetup());
    // Turned off before the checks, so later tests find a printer again whatever these report.
    PrinterSetup::setNoPrinterForTesting(false);
    EXPECT_EQ(none.pageWidth, 0);
    EXPECT_EQ(none.printWidth, 0);
    EXPECT_EQ(none.printHeight, 0);
    EXPECT_EQ(none.pageLeft, 0);
}

TEST(Printing, NoPrinterReportsWidthZero) {
    PrinterSetup::setNoPrinterForTesting(true);
    PrinterSetup s;
    EXPECT_EQ(s.Width(), 0);
    PrinterSetup::setNoPrinterForTesting(false);
    // A setup made after the switch is off has a width again, so the zero does not stick.
    EXPECT_GT(PrinterSetup().Width(), 0);
}
