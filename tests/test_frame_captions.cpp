// Frame captions on printed pages: the automatic layout leaves every caption
// its room, clear of the other frames and inside the printable area, and
// centred lines sit on their frame's centre at every resolution. Judged by
// the ink of page files and of a printed PDF.

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QSignalBlocker>
#include <QTest>

#include <gtest/gtest.h>

#include "mainwindow/window1.h"
#include "platform/numbers.h"
#include "platform/picture.h"
#include "tests/support/caption_ink.h"
#include "tests/support/test_support.h"

namespace {

// A4 across, margins of 18 points: a printable area of 806 x 559 points.
constexpr int kMargin = 18;

class FrameCaptions : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        testing_support::writeImage(dir + "/harbour.jpg", 90, 60, Qt::red);
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 1);
        w->TabPanel1->setValue(Window1::PageLayoutPage);
        for (veluma::CheckBox* box :
             {w->pl_page_color, w->pl_drop_shadow, w->pl_image_name, w->pl_keyline,
              w->pl_auto_level, w->pl_punch_off, w->pl_page_caption, w->pl_watermark,
              w->pl_background, w->pl_cropmarks, w->pl_manual, w->pl_center_layout}) {
            const QSignalBlocker quiet(box);
            box->setValue(false);
        }
        w->layout_pointer = 0;
        w->text_pointer = 0;
        w->selected = 0;
        w->layout_page_count = 0;
        w->layout_gap = 8;
        w->pl_background_clr = QColor(255, 255, 255);
        w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                QMarginsF(kMargin, kMargin, kMargin, kMargin),
                                                QPageLayout::Point));
        ASSERT_EQ(w->pagesetup->Width(), 806);
        ASSERT_EQ(w->pagesetup->Height(), 559);
        w->pl_image_caption_font = "Geneva";
        w->pl_image_caption_size = 9;
        w->pl_image_caption_clr = QColor(0, 0, 255);
        w->pl_image_caption_position = 0;
        w->print_file_page_margins = true; // the margins show what runs off the printable area
    }

    void frame(int page, int x, int y, float width, float height, const QString& caption) {
        const int i = veluma::takeFrameSlot(*w);
        w->box[i]->loader(page, x, y, 0, width, height, 1, 0, 0, 0, 0, 1, 1, 0, 0, caption);
        w->layout_page_count = std::max(w->layout_page_count, page);
    }

    // The page files of pages 1 to pages at dpi, read back.
    std::vector<QImage> pageFiles(int pages, int dpi) {
        const QString base = home->path() + QStringLiteral("/Pages%1").arg(++runs);
        w->page_dpi = dpi;
        w->page_folder = base;
        w->print_first_page = 1;
        w->print_last_page = pages;
        w->window_refresh = true;
        w->panel_page_layout(1, "FILE");
        std::vector<QImage> out;
        for (int p = 1; p <= pages; ++p)
            out.push_back(QImage(base + QStringLiteral("_%1.jpg").arg(p, 2, 10, QChar('0'))));
        return out;
    }

    Window1* w = nullptr;
    int runs = 0;
};

// The caption's blue, darkened where a page file's stroke is thin.
bool blue(QRgb c) {
    return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40;
}
bool red(QRgb c) {
    return qRed(c) > qBlue(c) + 100 && qRed(c) > qGreen(c) + 100;
}

// A caption of words in letters that show one run of ink each.
QString words(int count) {
    static const char* const kWords[] = {"Hum", "Hull", "mum", "Emu", "Nun", "Elm", "Hmm", "Mull"};
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << kWords[i % 8];
    return list.join(' ');
}

struct FrameSet {
    const char* name;
    QSizeF size;
    std::vector<int> words; // each frame's caption, in words
};

} // namespace

// Frame sets in automatic layout, with and without Centre Layout: on every
// page file, each caption shows all its letters under its frame, no caption
// ink lies in a frame's picture and none outside the printable area.
TEST_F(FrameCaptions, AutomaticLayoutLeavesEveryCaptionWholeOnItsPage) {
    const FrameSet sets[] = {
        // A frame placed right of a lower one, beside a long caption above it.
        {"four frames", {360, 252}, {2, 90, 3, 50}},
        {"six frames of one to six lines", {216, 144}, {6, 18, 30, 42, 54, 66}},
        {"a column", {500, 100}, {40, 40, 40, 40}},
        {"a row", {150, 430}, {20, 20, 20, 20, 20}},
        {"two pages", {216, 144}, {12, 12, 30, 12, 12, 30, 12, 12, 30, 12, 12}},
    };
    const double s = 300 / 72.0;
    for (const FrameSet& set : sets) {
        w->layout_pointer = 0;
        w->layout_page_count = 0;
        std::vector<QString> captions;
        for (int n : set.words) {
            captions.push_back(words(n));
            frame(1, 0, 0, set.size.width(), set.size.height(), captions.back());
        }
        for (const bool centred : {true, false}) {
            SCOPED_TRACE(testing::Message() << set.name << (centred ? ", centred" : ""));
            // The user ticks or unticks Centre Layout: the frames are laid out again.
            QTest::mouseClick(w->pl_center_layout, Qt::LeftButton);
            ASSERT_EQ(w->pl_center_layout->Value(), centred);
            const int pages = w->layout_page_count;
            const std::vector<QImage> files = pageFiles(pages, 300);
            const auto px = [s](double points) { return int(std::lround((points + kMargin) * s)); };
            const QRect printable(px(0), px(0), px(806) - px(0), px(559) - px(0));
            for (int p = 1; p <= pages; ++p) {
                const QImage& page = files[size_t(p - 1)];
                ASSERT_FALSE(page.isNull()) << "page " << p;
                std::vector<QRect> pictures;
                for (int k = 1; k <= w->layout_pointer; ++k) {
                    const p_layout& f = *w->box[k];
                    if (f.page() == p)
                        pictures.push_back(QRect(
                            QPoint(px(f.x_pt()), px(f.y_pt())),
                            QPoint(px(f.x_pt() + f.x_size()) - 1, px(f.y_pt() + f.y_size()) - 1)));
                }
                int outside = 0, onPictures = 0;
                for (int y = 0; y < page.height(); ++y)
                    for (int x = 0; x < page.width(); ++x) {
                        if (!blue(page.pixel(x, y))) continue;
                        if (!printable.contains(x, y)) ++outside;
                        for (const QRect& r : pictures)
                            if (r.adjusted(1, 1, -1, -1).contains(x, y)) ++onPictures;
                    }
                EXPECT_EQ(outside, 0) << "caption ink off the printable area of page " << p;
                EXPECT_EQ(onPictures, 0) << "caption ink on a picture of page " << p;
                // Each caption whole in the room under its frame, down to the
                // next frame below it or the page's end.
                for (int k = 1; k <= w->layout_pointer; ++k) {
                    const p_layout& f = *w->box[k];
                    if (f.page() != p) continue;
                    int bottom = page.height();
                    for (int j = 1; j <= w->layout_pointer; ++j) {
                        const p_layout& e = *w->box[j];
                        if (j != k && e.page() == p && e.y_pt() >= f.y_pt() + f.y_size() &&
                            e.x_pt() < f.x_pt() + f.x_size() && f.x_pt() < e.x_pt() + e.x_size())
                            bottom = std::min(bottom, px(e.y_pt()));
                    }
                    const QRect room(QPoint(px(f.x_pt()), px(f.y_pt() + f.y_size())),
                                     QPoint(px(f.x_pt() + f.x_size()) - 1, bottom - 1));
                    EXPECT_EQ(testing_support::captionInk(page, room, blue).letterCount(),
                              testing_support::lettersOf(f.cap()))
                        << "frame " << k << " at (" << f.x_pt() << ", " << f.y_pt() << ") on page "
                        << p;
                }
            }
        }
    }
}

namespace {

// The lines of a caption under a picture: for each band of inked rows, its
// ink's left and right edge.
std::vector<std::pair<int, int>> captionLines(const QImage& page, const QRect& under) {
    const testing_support::CaptionInk ink = testing_support::captionInk(page, under, blue);
    std::vector<std::pair<int, int>> lines;
    for (const std::vector<QRect>& letters : ink.letterBounds)
        if (!letters.empty()) lines.push_back({letters.front().left(), letters.back().right()});
    return lines;
}

} // namespace

// Centred captions under six frames, on the screen, in page files and in a
// printed PDF: every line's ink is centred on its frame's picture, with the
// line's trailing blank at the size the line is drawn, within a point.
TEST_F(FrameCaptions, CentredLinesSitOnTheirFramesCentreAtEveryResolution) {
    const char* const captions[] = {
        "Harbour at dawn",
        "Fishing boats leave the quay before sunrise, their lamps still lit",
        "Quay at noon",
        "The old lighthouse keeper's cottage, seen from the end of the stone pier at low tide",
        "Nets drying",
        "Gulls over the market square while the morning catch is sold from the boats",
    };
    int n = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            frame(1, 24 + 264 * column, 20 + 270 * row, 216, 144, captions[n++]);
    w->pl_image_caption_position = 1;

    struct Output {
        const char* name;
        int dpi;      // the resolution the page is drawn at
        int readAt;   // the resolution its ink is read at
        bool margins; // the page shows the paper's margins
    };
    const Output outputs[] = {
        {"screen", 72, 72, false},
        {"page file at 150 dpi", 150, 150, true},
        {"page file at 300 dpi", 300, 300, true},
        {"PDF printed at 360 dpi", 360, 300, true},
    };
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.name);
        QImage page;
        if (o.dpi == 72) {
            w->window_refresh = true;
            w->panel_page_layout(1, "SCREEN");
            page = w->canvas_buffer->image();
        } else if (o.dpi == 360) {
            const QString pdf = home->path() + "/captions.pdf";
            w->print_dpi = 360;
            dialogs->answerPrint(testing_support::printToPdf(pdf));
            w->window_refresh = true;
            w->panel_page_layout(1, "PRINTER");
            page = testing_support::pdfPage(pdf, o.readAt);
        } else {
            page = pageFiles(1, o.dpi)[0];
        }
        ASSERT_FALSE(page.isNull());
        const double s = o.readAt / 72.0;
        // Half the trailing blank, in points, at the size the lines are drawn.
        const int drawn = veluma::whole(9 * o.dpi / 72.0);
        const double halfBlank =
            QFontMetricsF(veluma::programFont("Geneva", drawn)).horizontalAdvance(' ') / 2 /
            (o.dpi / 72.0);
        const int offset = o.margins ? kMargin : 0;
        for (int k = 1; k <= w->layout_pointer; ++k) {
            const p_layout& f = *w->box[k];
            const QRect area(int((f.x_pt() + offset - 4) * s), int((f.y_pt() + offset - 4) * s),
                             int((f.x_size() + 8) * s), int((f.y_size() + 8) * s));
            const QRect picture = testing_support::captionInk(page, area, red).bounds;
            ASSERT_FALSE(picture.isEmpty()) << "frame " << k;
            const double centre = (picture.left() + picture.right() + 1) / 2.0 / s;
            const QRect under(picture.left(), picture.bottom() + 2, picture.width(), int(50 * s));
            const auto lines = captionLines(page, under);
            ASSERT_FALSE(lines.empty()) << "frame " << k;
            for (size_t i = 0; i < lines.size(); ++i) {
                const double inkCentre = (lines[i].first + lines[i].second + 1) / 2.0 / s;
                EXPECT_NEAR(inkCentre, centre - halfBlank, 1.0)
                    << "frame " << k << ", line " << i + 1;
            }
        }
    }
}
