// Writes the fuzz harnesses' seed corpora with the program's own writers:
// the preference store, the project save, the event file writer, the library
// rebuild, the picture and page file writers and the RAW conversion, and the
// EXIF tool's output for pictures whose EXIF the tool wrote. A camera RAW
// file the program never writes is made here as a minimal DNG. Run by hand:
//   make_fuzz_corpus <source>/fuzz/corpus
// then keep the files in the repository.

#include <cstdio>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/my_app.h"
#include "eventlayout/write_event_dialog.h"
#include "fuzz/fuzz_support.h"
#include "images/exif_mod.h"
#include "images/raw_converter.h"
#include "mainwindow/window1.h"
#include "masks/library_database.h"
#include "pagelayout/page_layout_state.h"
#include "platform/app_folders.h"
#include "platform/process.h"
#include "prefs/pref_container.h"
#include "project/project_format.h"
#include "tests/support/scripted_dialogs.h"
#include "text/page_text_state.h"

using namespace veluma;

namespace {

QString g_out;

QString target(const QString& harness, const QString& name) {
    QDir().mkpath(g_out + "/" + harness);
    return g_out + "/" + harness + "/" + name;
}

void copyInto(const QString& from, const QString& harness, const QString& name) {
    const QString to = target(harness, name);
    QFile::remove(to);
    if (!QFile::copy(from, to)) std::fprintf(stderr, "not copied: %s\n", qPrintable(from));
}

void writeBytes(const QString& harness, const QString& name, const QByteArray& bytes) {
    QFile f(target(harness, name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// --- Preferences --------------------------------------------------------------------

void preferences(Window1& w) {
    MyApp& app = fuzzing::app();
    app.mPrefs = app.MakePreferences();
    app.mPrefs->Write();
    copyInto(app.mPrefs->filePath(), "fuzz_prefs", "defaults");
    // A store that has been used: changed values, a colour, a date, a folder.
    app.mPrefs->PutInteger("Backgnd_density", 80);
    app.mPrefs->PutBoolean("Thumb_Big", true);
    app.mPrefs->PutColor("cs_border_color", QColor(10, 200, 30));
    app.mPrefs->PutDate("Last_Check", QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1)));
    app.mPrefs->PutFolderItem("Backgnd_image", fuzzing::picturesFolder() + "/halves.jpg");
    app.mPrefs->PutString("Watermark_text", QString::fromUtf8("Caf\u00e9 = 100% \"hers\""));
    app.mPrefs->Write();
    copyInto(app.mPrefs->filePath(), "fuzz_prefs", "changed");
    app.mPrefs = app.MakePreferences();
    app.mPrefs->Read();
    w.restoreSettings();
}

// --- Projects -------------------------------------------------------------------------

void saveProject(Window1& w, const QString& name) {
    const QString file = fuzzing::home() + "/" + name;
    ScriptedDialogs& dialogs = fuzzing::freshDialogs();
    dialogs.answerPath(file);
    w.file_saved = false;
    w.load_save(QStringLiteral("Save"));
    // The reader's harness takes the project without its arrays of 2048 rows,
    // so its inputs stay a few kilobytes long and each runs in milliseconds.
    QFile saved(file);
    if (saved.open(QIODevice::ReadOnly))
        writeBytes("fuzz_project_reader", name, fuzzing::withoutImageArrays(saved.readAll()));
    copyInto(file, "fuzz_project_open", name);
}

// The boxes below the project that the File > Open Project harness ticks
// (the page options a project file does not hold), and the line that asks
// the harness to check that every page drawn shows its pictures.
void appendTicked(const QString& name, const QStringList& boxes) {
    QFile f(target("fuzz_project_open", name));
    if (!f.open(QIODevice::Append)) return;
    f.write("// Ticked in the window:\n");
    for (const QString& box : boxes)
        f.write(box.toLatin1() + "\n");
    f.write("// Every page drawn shows its pictures\n");
}

void tickQuietly(std::initializer_list<CheckBox*> boxes) {
    for (CheckBox* box : boxes) {
        const QSignalBlocker quiet(box);
        box->setValue(true);
    }
}

void projects(Window1& w) {
    w.Load_folder(fuzzing::picturesFolder());
    saveProject(w, "images.plx");

    w.thumb_grade[1] = GradeA;
    w.thumb_grade[3] = GradeC;
    w.thumb_order[1] = 2;
    w.thumb_order[2] = 1;
    w.thumb_caption[2] = QStringLiteral("Beach, noon");
    w.image_rotation[3] = -1;
    w.layout_page_count = 2;
    int f = takeFrameSlot(w);
    w.box[f]->loader(1, 36, 36, 0, 288, 216, 1, 1, 0, 0, 0, 1, 1, 0, 0, "first");
    f = takeFrameSlot(w);
    w.box[f]->loader(2, 100, 50, 1, 144, 144, 2, 0, 0, 0.25f, 0.1f, 0.5f, 0.75f, 1, 2, "");
    const int t = takePageTextSlot(w);
    w.text_box[t]->loader("DejaVu Sans", 14, 1, 40, 500, 1, 200, 40, QColor(0, 0, 200),
                          "Summer\rtwo lines", 2, 0);
    saveProject(w, "frames-texts.plx");
    w.clear_state();

    // The contact sheet's effects: border, keyline, soft drop shadow, automatic
    // levels, hole punch, a suppressed image; below, the watermarks and the
    // background picture.
    w.Load_folder(fuzzing::picturesFolder());
    tickQuietly({w.cs_border, w.cs_keyline, w.cs_drop_shadow, w.cs_auto_level, w.cs_punch_off,
                 w.cs_image_name});
    w.cs_border_size = 3;
    w.cs_shadow_ls = w.cs_shadow_ts = -2;
    w.cs_shadow_rs = w.cs_shadow_bs = 6;
    w.cs_shadow_sr = 4;
    w.cs_shadow_lsb = 0.25;
    w.suppress_thumb[2] = true;
    w.row_cnt = w.col_cnt = 2;
    saveProject(w, "sheet-effects.plx");
    appendTicked("sheet-effects.plx", {"cs_watermark", "cs_background"});
    w.clear_state();

    // The page layout's effects: file names on frames, keylines, drop
    // shadows, automatic levels; below, crop marks, watermarks and the
    // background picture.
    w.Load_folder(fuzzing::picturesFolder());
    tickQuietly({w.pl_image_name, w.pl_keyline, w.pl_drop_shadow, w.pl_auto_level});
    w.layout_pointer = 0;
    w.layout_page_count = 1;
    f = takeFrameSlot(w);
    w.box[f]->loader(1, 40, 40, 0, 216, 144, 1, 0, 0, 0, 0, 1, 1, 0, 0, "left");
    f = takeFrameSlot(w);
    w.box[f]->loader(1, 300, 40, 1, 144, 216, 3, 0, 0, 0.1f, 0, 0.8f, 1, 0, 0, "");
    saveProject(w, "layout-effects.plx");
    appendTicked("layout-effects.plx", {"pl_cropmarks", "pl_watermark", "pl_background"});
    w.clear_state();
}

// --- Event layouts ------------------------------------------------------------------

void eventLayouts(Window1& w) {
    const QString shipped = MyApp::shippedDataFolder() + "/Image Layouts";
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        copyInto(shipped + "/" + name, "fuzz_event_layout", name);

    // Frames of the page layout written by "Write Event File".
    w.Load_folder(fuzzing::picturesFolder());
    w.mask_load2();
    w.overlay_load2();
    w.layout_pointer = 0;
    int f = takeFrameSlot(w);
    w.box[f]->loader(1, 36, 36, 0, 288, 432, 1, 0, 0, 0, 0, 1, 1, 0, 0, "");
    f = takeFrameSlot(w);
    w.box[f]->loader(1, 342, 36, -1, 216, 288, 1, 1, -1, 0.125f, 0, 0.75f, 1, 0, 0, "");
    f = takeFrameSlot(w);
    w.box[f]->loader(2, 18, 90, 2, 540, 360, 1, 0, 0, 0, 0.25f, 1, 0.5f, 1, 1, "");
    w.page_layout_sb->setMaximum(3);
    Event_comment& d = Event_comment::instance();
    d.EditField1->setPlainText(QStringLiteral("Masked and overlaid,\nthree pages"));
    const QString file = fuzzing::home() + "/Written";
    fuzzing::freshDialogs().answerPath(file);
    d.PushButton1_Action();
    copyInto(file, "fuzz_event_layout", "Written");
    Event_comment::destroyInstance();
    w.clear_state();
}

// --- Library list files ---------------------------------------------------------------

void libraryLists(Window1& w) {
    using namespace veluma::masks;
    w.mask_load2();
    w.overlay_load2();
    for (LibraryKind kind : {LibraryKind::Mask, LibraryKind::Overlay}) {
        const QString folder = libraryFolder(kind);
        QDir().mkpath(folder);
        // As in the harness: the sample, Tall and Cross only.
        fuzzing::keepOnlyFile(folder, namesOf(kind).sample);
        Picture tall(40, 80);
        tall.graphics().FillRect(0, 0, 40, 40);
        w.Save_Picture(QStringLiteral("TIFF"), tall, folder + "/Tall.tif");
        w.Save_Picture(QStringLiteral("TIFF"), samplePicture(), folder + "/Cross.TIFF");
        w.mask_create_file2(namesOf(kind).kindText);
        copyInto(listFilePath(kind), "fuzz_library_list", namesOf(kind).list);
    }
    writeListFile(target("fuzz_library_list", "one-name"), {QStringLiteral("Sample Mask.tiff")});
}

// --- Pictures ---------------------------------------------------------------------------

void pictures(Window1& w) {
    QImage shaded(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            shaded.setPixel(x, y, qRgb(x * 10, y * 15, 128));
    const Picture picture{QImage(shaded)};
    w.Save_Picture(QStringLiteral("JPEG"), picture, target("fuzz_pictures", "page.jpg"));
    w.Save_Picture(QStringLiteral("TIFF"), picture, target("fuzz_pictures", "library.tif"));
    Picture masked(12, 12);
    masked.graphics().FillRect(0, 0, 6, 12);
    w.Save_Picture(QStringLiteral("TIFF"), masked, target("fuzz_pictures", "thumbnail.tif"));
    // The other formats a folder may hold, in the image kit's writers.
    shaded.save(target("fuzz_pictures", "picture.png"), "PNG");
    shaded.convertToFormat(QImage::Format_Indexed8)
        .save(target("fuzz_pictures", "picture.gif"), "GIF");
    shaded.save(target("fuzz_pictures", "picture.bmp"), "BMP");
    QImage alpha = shaded.convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    alpha.save(target("fuzz_pictures", "alpha.png"), "PNG");
    shaded.save(target("fuzz_pictures", "progressive.jpg"), "JPEG", 60);
    // JPEGs whose copies lost their end marker, one of one scan and one of
    // many, which the decoder is asked whether their scans are whole.
    QFile page(target("fuzz_pictures", "page.jpg"));
    page.open(QIODevice::ReadOnly);
    writeBytes("fuzz_pictures", "no end marker.jpg", page.readAll().chopped(2));
    QBuffer scans;
    scans.open(QIODevice::WriteOnly);
    QImageWriter progressive(&scans, "jpeg");
    progressive.setProgressiveScanWrite(true);
    progressive.write(shaded);
    writeBytes("fuzz_pictures", "progressive no end marker.jpg", scans.data().chopped(2));
}

// --- RAW -----------------------------------------------------------------------------------

// A minimal little-endian DNG: one IFD of a width x height 16-bit Bayer
// mosaic (RGGB), uncompressed, with the colour tags a raw developer needs.
QByteArray minimalDng(int width, int height, int orientation) {
    struct Entry {
        quint16 tag, type;
        quint32 count;
        QByteArray value; // little-endian bytes
    };
    auto u16 = [](std::initializer_list<int> v) {
        QByteArray b;
        for (int x : v)
            b.append(char(x & 0xFF)).append(char((x >> 8) & 0xFF));
        return b;
    };
    auto u32 = [](std::initializer_list<long long> v) {
        QByteArray b;
        for (long long x : v)
            for (int i = 0; i < 4; ++i)
                b.append(char((x >> (8 * i)) & 0xFF));
        return b;
    };
    QByteArray pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = 512 + ((x * 977 + y * 613) % 3000) + ((x + y) % 2 ? 400 : 0);
            pixels.append(char(v & 0xFF)).append(char(v >> 8));
        }
    const QByteArray make("Veluma\0", 7), model("Test Mosaic\0", 12);
    std::vector<Entry> e = {
        {254, 4, 1, u32({0})},
        {256, 4, 1, u32({width})},
        {257, 4, 1, u32({height})},
        {258, 3, 1, u16({16, 0})},
        {259, 3, 1, u16({1, 0})},
        {262, 3, 1, u16({32803, 0})},
        {271, 2, quint32(make.size()), make},
        {272, 2, quint32(model.size()), model},
        {273, 4, 1, QByteArray()}, // strip offset, set below
        {274, 3, 1, u16({orientation, 0})},
        {277, 3, 1, u16({1, 0})},
        {278, 4, 1, u32({height})},
        {279, 4, 1, u32({pixels.size()})},
        {284, 3, 1, u16({1, 0})},
        {33421, 3, 2, u16({2, 2})},
        {33422, 1, 4, QByteArray("\x00\x01\x01\x02", 4)},
        {50706, 1, 4, QByteArray("\x01\x04\x00\x00", 4)},
        {50708, 2, quint32(model.size()), model},
        {50714, 4, 1, u32({256})},
        {50717, 4, 1, u32({4095})},
        {50721, 10, 9,
         u32({10000, 10000, -3000, 10000, -1000, 10000, -4000, 10000, 12000, 10000, 2000, 10000,
              -500, 10000, 1500, 10000, 6000, 10000})},
        {50728, 5, 3, u32({1, 2, 1, 1, 2, 3})},
    };
    const int ifdSize = 2 + int(e.size()) * 12 + 4;
    QByteArray extra; // values longer than four bytes, after the IFD
    const int extraStart = 8 + ifdSize;
    QByteArray ifd = u16({int(e.size())});
    std::vector<std::pair<int, int>> offsets; // entry index -> offset within extra
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].value.size() > 4) {
            offsets.push_back({int(i), int(extra.size())});
            extra += e[i].value;
            if (extra.size() % 2) extra.append('\0');
        }
    const int pixelStart = extraStart + int(extra.size());
    for (size_t i = 0; i < e.size(); ++i) {
        ifd += u16({e[i].tag, e[i].type});
        ifd += u32({e[i].count});
        QByteArray v = e[i].value;
        if (e[i].tag == 273) v = u32({pixelStart});
        for (const auto& [index, at] : offsets)
            if (index == int(i)) v = u32({extraStart + at});
        v.resize(4, '\0');
        ifd += v;
    }
    ifd += u32({0});
    return QByteArray("II*\0\x08\0\0\0", 8) + ifd + extra + pixels;
}

void raws(Window1& w) {
    writeBytes("fuzz_raw", "mosaic-16x16.dng", minimalDng(16, 16, 1));
    writeBytes("fuzz_raw", "mosaic-40x24-turned.dng", minimalDng(40, 24, 6));
    // The TIFF the conversion writes, which the RAW reader may also be handed.
    const QString dng = fuzzing::home() + "/check.dng";
    QFile f(dng);
    if (f.open(QIODevice::WriteOnly)) f.write(minimalDng(40, 24, 1));
    f.close();
    if (!convertRawToTiff(dng, target("fuzz_raw", "converted.tiff"), kRawCacheSize, 90))
        std::fprintf(stderr, "the minimal DNG does not convert\n");
}

// --- EXIF tool output ----------------------------------------------------------------------

void exifOutputs() {
    const QString dir = fuzzing::home() + "/exif";
    QDir().mkpath(dir);
    struct Case {
        const char* name;
        QStringList tags;
    } cases[] = {
        {"camera",
         {"-Model=Veluma Test 1", "-DateTimeOriginal=2026:05:04 03:02:01", "-FNumber=5.6",
          "-ExposureTime=1/250", "-FocalLength=35", "-Flash=Fired", "-MeteringMode=Spot",
          "-ExposureProgram=Manual", "-Orientation#=6"}},
        {"turned-left", {"-Orientation#=8", "-ExposureMode=Auto"}},
        {"plain", {}},
    };
    for (const Case& c : cases) {
        const QString file = dir + "/" + c.name + ".jpg";
        QImage img(16, 12, QImage::Format_RGB32);
        img.fill(Qt::gray);
        img.save(file, "JPEG");
        if (!c.tags.isEmpty())
            runProcess("exiftool", QStringList(c.tags) << "-overwrite_original" << file, 30000);
        const ProcessResult r =
            runProcess(EXIF_Mod::toolProgram(), {file}, EXIF_Mod::kToolTimeoutMs);
        if (!r.ok()) std::fprintf(stderr, "exiftool failed on %s\n", c.name);
        writeBytes("fuzz_exif_output", QString(c.name) + ".txt", r.standardOutput);
    }
}

// --- Dictionaries -----------------------------------------------------------------------

// The words a reader looks for, one libFuzzer dictionary per harness, so the
// runs reach the records behind them sooner.
void dictionary(const QString& harness, const QStringList& words) {
    QDir().mkpath(g_out + "/../dict");
    QFile f(g_out + "/../dict/" + harness + ".dict");
    if (!f.open(QIODevice::WriteOnly)) return;
    for (QString word : words) {
        word.replace("\\", "\\\\").replace("\"", "\\\"");
        f.write("\"" + word.toUtf8() + "\"\n");
    }
}

void dictionaries() {
    QStringList prefNames;
    auto prefs = fuzzing::app().MakePreferences();
    for (int i = 0; i < prefs->NumPrefs(); ++i)
        prefNames << prefs->GetNthName(i) + " = ";
    dictionary("fuzz_prefs", prefNames << "%"
                                       << "%0D"
                                       << "%3D");
    QStringList keys = dispatchKeys();
    keys << frameFieldKeys() << textFieldKeys() << kProjectHeader << "end";
    dictionary("fuzz_project_reader", keys);
    dictionary("fuzz_project_open", keys << fuzzing::picturesFolder() + "/halves.jpg"
                                         << "// Ticked in the window:"
                                         << "cs_watermark"
                                         << "cs_background"
                                         << "pl_watermark"
                                         << "pl_background"
                                         << "pl_cropmarks");
    dictionary("fuzz_event_layout", {"BOX ", "NEW_PAGE", "PAGE_COUNT ", "COMMENT ", "END", ",NONE,",
                                     "Oval.tif", "Keyline.tif", "1e30", "nan", "-inf"});
    dictionary("fuzz_exif_output",
               {"Date/Time Original", "Camera Model Name", "Flash", "Focal Length", "Exposure Time",
                "F Number", "Metering Mode", "Image Width", "Image Height", "Exposure Program",
                "Exposure Mode", "Orientation", "Rotation", "Rotate 90 CW", "Rotate 270 CW",
                "                      : "});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    fuzzing::startApplication();
    g_out = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    Window1& w = Window1::instance();
    w.thumb_res = 450;
    preferences(w);
    // Projects and event files name the shipped library pictures, as the
    // harnesses' application folders hold them.
    projects(w);
    eventLayouts(w);
    libraryLists(w);
    pictures(w);
    raws(w);
    exifOutputs();
    dictionaries();
    return 0;
}
