// What each page renderer gives in each of its modes, for one small fixed
// arrangement: the screen page picture, the pictures of a print to PDF and
// the bytes of the page files, each held to the fingerprint it had when the
// drivers shared nothing, so a change to how a run is driven cannot change
// a single pixel or byte of what it puts out.

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include "app/menu.h"
#include "export/file_output.h"
#include "images/page_file_writer.h"
#include "mainwindow/window1.h"
#include "pagelayout/page_layout_state.h"
#include "platform/printing.h"
#include "tests/support/test_support.h"
#include "text/caption_window.h"

namespace {

QByteArray pixelsOf(const QImage& picture) {
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes = QByteArray::number(p.width()) + 'x' + QByteArray::number(p.height());
    for (int y = 0; y < p.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(p.constScanLine(y)), p.width() * 4);
    return bytes;
}

std::string fingerprint(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)
        .toHex()
        .left(16)
        .toStdString();
}

// The pictures a PDF file holds, as pdfimages takes them out, in the order the
// file holds them, with their sizes and resolutions: the pages' pixels and
// where they lie, without the date and the identity each PDF file carries.
QByteArray pdfPictures(const QString& pdf, const QString& folder) {
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(60000) || list.exitCode() != 0) return {};
    QByteArray bytes = list.readAllStandardOutput();
    QProcess take;
    take.start(QStringLiteral("pdfimages"),
               {QStringLiteral("-png"), pdf, folder + QStringLiteral("/picture")});
    if (!take.waitForFinished(60000) || take.exitCode() != 0) return {};
    const QStringList pictures =
        QDir(folder).entryList({QStringLiteral("picture-*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : pictures)
        bytes += pixelsOf(QImage(folder + '/' + name));
    return pictures.isEmpty() ? QByteArray() : bytes;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PageOutputs : public testing_support::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        w = openMainWindow();
        w->print_dpi = 144;
        const QString dir = home->path() + "/pictures";
        QDir().mkpath(dir);
        ASSERT_TRUE(testing_support::writePhotograph(dir + "/a_wide.jpg", 600, 400, 1));
        ASSERT_TRUE(testing_support::writePhotograph(dir + "/b_tall.jpg", 300, 450, 2));
        w->Load_folder(dir);
        ASSERT_EQ(w->I_count, 2);
        w->image_rotation[2] = 1;
        w->pagesetup->setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait,
                                                QMarginsF(18, 18, 18, 18)));

        // The contact sheet: two cells with the decorations drawn at the
        // output's resolution.
        w->row_cnt = 2;
        w->col_cnt = 1;
        const auto tick = [](veluma::CheckBox* box, bool on) {
            const QSignalBlocker quiet(box);
            box->setValue(on);
        };
        for (veluma::CheckBox* box :
             {w->cs_punch_off, w->cs_path_name, w->cs_page_number, w->cs_page_caption,
              w->cs_page_color, w->cs_auto_level, w->cs_background, w->cs_square_bounds,
              w->pl_page_color, w->pl_image_name, w->pl_auto_level, w->pl_punch_off,
              w->pl_page_caption, w->pl_background, w->pl_watermark})
            tick(box, false);
        for (veluma::CheckBox* box :
             {w->cs_image_name, w->cs_drop_shadow, w->cs_keyline, w->cs_border, w->cs_watermark,
              w->pl_drop_shadow, w->pl_keyline, w->pl_cropmarks})
            tick(box, true);
        w->water_mark_text = QStringLiteral("Proof");
        w->water_mark_size = 18;
        w->water_mark_text_trans = 200;
        w->water_mark_text_offset = 6;
        w->water_mark_location[5] = true;
        w->cs_shadow_rs = w->cs_shadow_bs = 4;
        w->cs_border_size = 3;

        // The page layout: two frames, one cropped and turned.
        w->box[veluma::takeFrameSlot(*w)]->loader(1, 10, 10, 0, 180, 120, 1, 0, 0, 0, 0, 1, 1, 0, 0,
                                                  QString());
        w->box[veluma::takeFrameSlot(*w)]->loader(1, 20, 150, 1, 100, 130, 2, 0, 0, 0.1f, 0.2f,
                                                  0.7f, 0.6f, 0, 0, QString());
        w->layout_page_count = 1;

        // The event layout: two boxes of the image, one turned.
        const QString layouts = home->appFolder() + "/Image Layouts";
        QDir().mkpath(layouts);
        ASSERT_TRUE(testing_support::writeText(
            layouts + "/Party", "COMMENT\nPAGE_COUNT 1\n"
                                "BOX 20,20,150,100,0,0,0,1,1,NONE,0,NONE,0\n"
                                "BOX 30,160,120,150,1,0.1,0.1,0.8,0.8,NONE,0,NONE,0\n"
                                "NEW_PAGE\nEND\n"));
    }

    // Shows a page as a click on its tab does; on the Event Layout page, with
    // the layout and the second image chosen.
    void show(int page) {
        w->TabPanel1->setValue(page);
        if (page == Window1::EventLayoutPage) {
            w->event_cell = 2;
            for (int row = 0; row < w->event_list->ListCount(); ++row)
                if (w->event_list->Cell(row, 0) == QLatin1String("Party"))
                    w->event_list->setListIndex(row);
        }
        QApplication::processEvents();
    }

    // The redraw of the current page that every settings change ends in.
    QByteArray screen(int page) {
        show(page);
        if (page == Window1::ContactSheetPage) w->panel_contact_sheet(veluma::kScreen);
        if (page == Window1::PageLayoutPage) {
            w->window_refresh = true;
            w->panel_page_layout(1, veluma::kScreen);
        }
        if (page == Window1::EventLayoutPage) w->panel_event_layout(1);
        return w->canvas_buffer ? pixelsOf(w->canvas_buffer->image()) : QByteArray();
    }

    QByteArray print(int page, const QString& name) {
        show(page);
        const QString pdf = home->path() + '/' + name + ".pdf";
        dialogs->answerPrint(testing_support::printToPdf(pdf));
        w->Event_EnableMenuItems();
        Menu::instance().item("FilePrint")->trigger();
        const QString folder = home->path() + '/' + name;
        QDir().mkpath(folder);
        return pdfPictures(pdf, folder);
    }

    // Print To File at dpi (150: pixels per point not a whole number), with
    // or without the page margins, of every page.
    QByteArray toFile(int page, const QString& name, bool margins, int dpi = 150) {
        show(page);
        w->print_page_count = page == Window1::PageLayoutPage ? w->layout_page_count : 1;
        w->Event_EnableMenuItems();
        Menu::instance().item("FilePrintToFile")->trigger();
        file_output& f = file_output::instance();
        for (int row = 0; row < f.PopupMenu1->ListCount(); ++row)
            if (f.PopupMenu1->List(row) == QStringLiteral("%1 dpi").arg(dpi))
                f.PopupMenu1->setListIndex(row);
        (margins ? f.with_margins : f.without_margins)->setValue(true);
        const QString base = home->path() + '/' + name;
        dialogs->answerPath(base);
        f.PushButton1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return contents(veluma::page_file_path(base, 1));
    }

    Window1* w = nullptr;
};

TEST_F(PageOutputs, EveryRendererPutsOutWhatItAlwaysHasInEveryMode) {
    enum Way { Screen, Print, FileWithMargins, FileWithoutMargins };
    struct Row {
        const char* name;
        int page;
        Way way;
        const char* fingerprint;
    };
    const Row rows[] = {
        {"sheet_screen", Window1::ContactSheetPage, Screen, "3e2edb6928026db5"},
        {"sheet_print", Window1::ContactSheetPage, Print, "a31f239780868150"},
        {"sheet_file", Window1::ContactSheetPage, FileWithMargins, "749c5f7a295d959d"},
        {"sheet_file_bare", Window1::ContactSheetPage, FileWithoutMargins, "0da596078b1224b6"},
        {"layout_screen", Window1::PageLayoutPage, Screen, "0ec6888cd2b69b6b"},
        {"layout_print", Window1::PageLayoutPage, Print, "208b117e3d5632f2"},
        {"layout_file", Window1::PageLayoutPage, FileWithMargins, "31c4792bb10c9c38"},
        {"layout_file_bare", Window1::PageLayoutPage, FileWithoutMargins, "e42fbd5afabab2af"},
        {"event_screen", Window1::EventLayoutPage, Screen, "1d82194f92194896"},
        {"event_print", Window1::EventLayoutPage, Print, "e96e09c43349ed4b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray out;
        switch (row.way) {
        case Screen:
            out = screen(row.page);
            break;
        case Print:
            out = print(row.page, row.name);
            break;
        case FileWithMargins:
        case FileWithoutMargins:
            out = toFile(row.page, row.name, row.way == FileWithMargins);
            break;
        }
        EXPECT_FALSE(out.isEmpty()) << "the run put something out";
        EXPECT_EQ(fingerprint(out), row.fingerprint);
    }
}

// The same arrangement with the page captions on, at a resolution where a
// length in inches times the dots per inch and a length times the pixels per
// point can cut to different pixels (360 dpi for the printer and the page
// files), the screen pages drawn from the files, and the project file saved
// of it.
TEST_F(PageOutputs, CaptionedPagesAtFineResolutionsAndTheProjectFileHoldTheirBytes) {
    w->print_dpi = 360;
    captionwindow& c = captionwindow::instance();
    c.captiontext->setTextValue(QStringLiteral("HOLIDAY 2024"));
    c.sub_captiontext->setTextValue(QStringLiteral("SUMMER AT THE LAKE"));
    c.pg_sub_caption->setValue(true);
    w->pg_caption_size = 18;
    w->sub_caption_size = 10;
    w->sub_caption_gap = 3;
    for (veluma::CheckBox* box : {w->cs_page_caption, w->pl_page_caption}) {
        const QSignalBlocker quiet(box);
        box->setValue(true);
    }
    enum Way { HiResScreen, Print, File, Project };
    struct Row {
        const char* name;
        int page;
        Way way;
        const char* fingerprint;
    };
    const Row rows[] = {
        {"sheet_hi_res", Window1::ContactSheetPage, HiResScreen, "e1794da0210f7aef"},
        {"sheet_print", Window1::ContactSheetPage, Print, "28181a3bce07e40b"},
        {"sheet_file", Window1::ContactSheetPage, File, "6969df051cdb1565"},
        {"layout_hi_res", Window1::PageLayoutPage, HiResScreen, "d47f666a946fb971"},
        {"layout_print", Window1::PageLayoutPage, Print, "d72ad026b71f7b91"},
        {"layout_file", Window1::PageLayoutPage, File, "ce70a16f5cb66c76"},
        {"event_print", Window1::EventLayoutPage, Print, "a764e1eb6a09ab16"},
        {"project", Window1::PageLayoutPage, Project, "91dec3e090a70232"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray out;
        switch (row.way) {
        case HiResScreen:
            w->hi_res_preview = true;
            out = screen(row.page);
            break;
        case Print:
            out = print(row.page, row.name);
            break;
        case File:
            out = toFile(row.page, row.name, true, 360);
            break;
        case Project: {
            show(row.page);
            const QString file = home->path() + "/pinned.plx";
            dialogs->answerPath(file);
            w->Event_EnableMenuItems();
            Menu::instance().item("FileSaveLayout")->trigger();
            // The file names its pictures by where this run keeps them.
            out = contents(file).replace(home->path().toUtf8(), "HOME");
            break;
        }
        }
        EXPECT_FALSE(out.isEmpty()) << "the run put something out";
        EXPECT_EQ(fingerprint(out), row.fingerprint);
    }
}

} // namespace
