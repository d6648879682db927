// The project file format without a window: page setup codes, key tables,
// a write-and-read round trip of the state structs, and damaged files.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSet>

#include "images/image_set_state.h"
#include "pagelayout/page_layout_state.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "text/caption_state.h"
#include "text/page_text_state.h"

using namespace veluma;

namespace {

// Builds text from character codes, so a test can hold code 0, at which an ordinary string literal
// would be taken to end.
QString chars(std::initializer_list<char16_t> codes) {
    QString s;
    for (char16_t c : codes)
        s += QChar(c);
    return s;
}

// Owns one set of the four state structs. targets() hands out bare pointers to them, so a States
// has to outlive the reader that fills it.
struct States {
    std::unique_ptr<ImageSetState> images = std::make_unique<ImageSetState>();
    std::unique_ptr<CaptionState> captions = std::make_unique<CaptionState>();
    std::unique_ptr<PageLayoutState> layout = std::make_unique<PageLayoutState>();
    std::unique_ptr<PageTextState> texts = std::make_unique<PageTextState>();
    // The two counts are the numbers of masks and overlays the reader is told exist. With the
    // default of 5, a frame's mask has to end up between 0 and 5.
    ProjectTargets targets(int masks = 5, int overlays = 5) {
        return {images.get(), captions.get(), layout.get(), texts.get(), masks, overlays};
    }
};

// Keeps what the reader reports, in order of arrival, so a test can compare order as well as
// content. The image number is dropped.
struct RecordingSink : ProjectSink {
    SettingsRecords settings;
    QStringList paths;
    void setting(const QString& key, const QStringList& values) override {
        settings.append({key, values});
    }
    void image(int, const QString& path) override { paths << path; }
};

// Reads text as a project file into s; returns whether the header was
// accepted. damage, when given, receives what the reader found damaged.
bool readProject(const QByteArray& text, States& s, RecordingSink& sink,
                 QList<ProjectDamage>* damage = nullptr) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    ProjectLineReader in(&buffer);
    ProjectReader reader(in, s.targets(), sink);
    // run() follows only an accepted header. After a rejection the damage list is left as the
    // caller passed it.
    if (!reader.readHeader()) return false;
    reader.run();
    if (damage) *damage = reader.damage();
    return true;
}

QByteArray header() {
    return QByteArray(kProjectHeader) + "\n";
}

} // namespace

TEST(ProjectFormat, PageSetupCodesAreHexadecimalEachFollowedByOneBlank) {
    // Codes are upper case without leading zeros, and the last one has its blank too. The decoder
    // needs that blank: it drops what follows the last one, so "41 42" gives just A.
    EXPECT_EQ(encodeSetupCodes(chars({0, 26, 255})), "0 1A FF ");
    EXPECT_EQ(encodeSetupCodes(QString()), "");
    struct Row {
        const char* line;
        QString setup;
    };
    const Row rows[] = {{"0 1A FF ", chars({0, 26, 255})},
                        {"41 42", QStringLiteral("A")},     // text after the last blank is not used
                        {"41  42 ", chars({'A', 0, 'B'})},  // an empty field is code 0
                        {"zz 41 ", chars({0, 'A'})},        // not hexadecimal: 0
                        {"FFFFFFFFF 41 ", chars({0, 'A'})}, // beyond a character: 0
                        {"", QString()}};
    for (const Row& r : rows)
        EXPECT_EQ(decodeSetupCodes(QString::fromLatin1(r.line)), r.setup) << r.line;
    // An ordinary setup string must pass through both directions unchanged, since this is the form
    // in which a project stores it.
    const QString setup = QStringLiteral("page=A4;width=595;margins=1,2,3,4");
    EXPECT_EQ(decodeSetupCodes(encodeSetupCodes(setup)), setup);
}

TEST(ProjectFormat, KeyTablesHoldEveryRecordKeyOnce) {
    EXPECT_EQ(settingsKeys().size(), 86);
    EXPECT_EQ(settingsKeys().first(), "cs_rows");
    EXPECT_EQ(settingsKeys().last(), "pl_caption_font");
    const QStringList& d = dispatchKeys();
    EXPECT_EQ(d.size(), 100);
    // A set drops duplicates, so equal sizes of list and set show that no key stands twice.
    EXPECT_EQ(QSet<QString>(d.begin(), d.end()).size(), 100);
    // A settings key absent from the dispatch table would not be recognised when the reader meets
    // it in a file.
    for (const QString& k : settingsKeys())
        EXPECT_TRUE(d.contains(k)) << k.toStdString();
    for (const char* k :
         {"page_setup", "cs_dropshadow_size", "cs_dropshadow_clr", "data_set", "layout_data",
          "text_data", "text_pointer", "layout_pointer", "image_count"})
        EXPECT_TRUE(d.contains(k)) << k;
    EXPECT_FALSE(d.contains("version"));
    EXPECT_FALSE(d.contains("end"));
    // The number of lines that follow a key as its values: three for a colour, five for the photo
    // size, one for the plain setting. A wrong number would make the reader take a value for a
    // key, or a key for a value.
    EXPECT_EQ(settingsValueLines("cs_keyline_color"), 3);
    EXPECT_EQ(settingsValueLines("pl_caption_clr"), 3);
    EXPECT_EQ(settingsValueLines("pl_photo_size"), 5);
    EXPECT_EQ(settingsValueLines("cs_rows"), 1);
    EXPECT_EQ(frameFieldKeys().size(), 16);
    EXPECT_EQ(textFieldKeys().size(), 12);
}

TEST(ProjectFormat, ValueKindsReadAsTheFormatSays) {
    // Only the exact text 0 is false. A blank beside it already makes the value true, and so does
    // an empty line.
    EXPECT_FALSE(booleanValue("0"));
    for (const char* t : {"1", "", "true", " 0", "0 "})
        EXPECT_TRUE(booleanValue(t)) << t;
    // The leading number counts and the rest is ignored; text without one gives 0. Fractions are
    // cut toward zero, so -3.9 is -3, and values out of range stop at the nearest limit.
    EXPECT_EQ(integerValue("12abc"), 12);
    EXPECT_EQ(integerValue("x"), 0);
    EXPECT_EQ(integerValue("-3.9"), -3);
    EXPECT_EQ(integerValue("1e300"), std::numeric_limits<int>::max());
    EXPECT_EQ(integerValue("5000", 0, 2048), 2048);
    // Each part is held to 0 to 255: 300 becomes 255, -5 becomes 0, and x, not being a number, is
    // 0.
    EXPECT_EQ(colourValue("300", "-5", "x"), QColor(255, 0, 0));
    EXPECT_EQ(realText(216), "216");
    EXPECT_EQ(realText(0.75f), "0.75");
    // A line break inside a value would end its line in the file and shift the records after it,
    // so breaks become blanks.
    EXPECT_EQ(singleLineText("a\nb\rc"), "a b c");
}

TEST(ProjectFormat, LinesEndAtCrLfOrCrLf) {
    QBuffer b;
    // The CR LF pair counts as one end; taken as two it would add an empty line between c and d.
    b.setData("a\rb\nc\r\nd");
    b.open(QIODevice::ReadOnly);
    ProjectLineReader in(&b);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(in.readLine(), ""); // at the end a read gives an empty line
    QBuffer mac;
    // The byte 8E alone is not valid UTF-8, so this line has to be read as Mac Roman to give the
    // accented letter.
    mac.setData("/Pictures/Caf\x8E.jpg\n"); // Mac Roman e acute
    mac.open(QIODevice::ReadOnly);
    ProjectLineReader m(&mac);
    EXPECT_EQ(m.readLine(), QString::fromUtf8("/Pictures/Caf\u00e9.jpg"));
}

// Lines that run across the reader's blocks of the file read as any other:
// a CR ending one block and its LF starting the next make one line end, a
// long line comes whole, and one beyond the longest kept is cut there.
TEST(ProjectFormat, LinesAcrossReadBlocks) {
    // Has to equal the reader's own block size for the first case to work: 65535 letters put the
    // CR in the last byte of one block and the LF in the first byte of the next. With another size
    // the test could pass without touching that edge.
    const qsizetype block = 64 * 1024;
    QByteArray text = QByteArray(block - 1, 'a') + "\r\nb\n";
    text += QByteArray(3 * block, 'c') + "\rd\r";
    // Five characters too many. They are dropped up to the line end and must not appear as a line
    // of their own, which is why six lines are expected below.
    text += QByteArray(kMaxProjectLine + 5, 'e') + "\nf";
    QBuffer b;
    b.setData(text);
    b.open(QIODevice::ReadOnly);
    ProjectLineReader in(&b);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QString(block - 1, 'a'));
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], QString(3 * block, 'c'));
    EXPECT_EQ(lines[3], "d");
    EXPECT_EQ(lines[4], QString(kMaxProjectLine, 'e'));
    EXPECT_EQ(lines[5], "f");
    EXPECT_EQ(in.lineNumber(), 6);
}

TEST(ProjectFormat, AWrittenStateReadsBackWhole) {
    States a;
    // Images, frames and texts are numbered from 1, so slot 0 is left out of the loops here.
    a.images->I_count = 3;
    for (int i = 1; i <= 3; ++i) {
        storeImageFile(*a.images, i, QStringLiteral("/photos/\u00e9t\u00e9 %1.jpg").arg(i));
        a.images->thumb_grade[i] = i;
    }
    resetDisplayOrder(*a.images);
    // Makes the order differ from the one a reset gives, so a reader that ignored the stored order
    // would be caught. It remains a permutation, as the reader requires.
    std::swap(a.images->thumb_order[1], a.images->thumb_order[3]);
    a.images->suppress_thumb[2] = true;
    a.images->image_rotation[3] = -1;
    // Far past the three images in use: the per-image arrays are stored up to kMaxImages, not up
    // to I_count, and are compared that far below.
    a.images->image_rotation[2000] = 6;
    a.captions->thumb_caption[1] = QStringLiteral("first");
    a.layout->layout_page_count = 2;
    // The captions are chosen to be awkward. One equals the file's closing line and the other has
    // outer blanks, which must not be trimmed.
    for (int f = 0; f < 2; ++f) {
        const int n = takeFrameSlot(*a.layout);
        a.layout->box[n]->loader(f + 1, 10 * n, 20, 1, 216, 283.5f, n, 1, 2, 0.125f, 0.25f, 0.75f,
                                 0.5f, 2, 3,
                                 n == 1 ? QStringLiteral("end") : QStringLiteral("  spaced  "));
    }
    takeFrameSlot(*a.layout); // a spare record past the frames in use
    // Steps back over the spare slot, leaving two frames in use. The spare is not written, so the
    // file has two layout_end lines and the state read back counts two frames.
    --a.layout->layout_pointer;
    const int t = takePageTextSlot(*a.texts);
    // Two of the three lines of words look like markers of the format. The stored line count of 3
    // tells the reader to take them as words, so it has to match the text.
    a.texts->text_box[t]->loader("DejaVu Sans", 24, 2, 100, 200, 1, 300, 60, QColor(255, 0, 0),
                                 QStringLiteral("one\rtext_end\rend"), 3, 90);
    // Each record has as many values as its key takes lines. The empty value must still be written
    // as an empty line, or the next key would be read in its place.
    const SettingsRecords records = {{"cs_rows", {"3"}},
                                     {"cs_keyline_color", {"1", "2", "3"}},
                                     {"pl_photo_size", {"0", "0", "1", "0", "0"}},
                                     {"captiontext", {""}}};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ProjectLineWriter out(&buffer);
    ProjectContent c{"v 1.2.3",        "page=A4",      records,      a.images.get(),
                     a.captions.get(), a.layout.get(), a.texts.get()};
    writeProject(out, c);
    ASSERT_TRUE(out.ok());
    const QByteArray file = buffer.data();
    EXPECT_TRUE(file.startsWith(
        "// Veluma State File\n// Writing The Version Number\nversion\nv 1.2.3\npage_setup\n"));
    EXPECT_TRUE(file.endsWith("text_end\nend\n"));
    EXPECT_TRUE(file.contains("\nx_size\n216\ny_size\n283.5\n"));
    // The CRs inside the words go out as they are. As a CR also ends a line for the reader, it
    // sees three lines there and joins them with CR again.
    EXPECT_TRUE(file.contains("\nwords\none\rtext_end\rend\nrotation\n"));
    EXPECT_EQ(file.count("\nlayout_end\n"), 2);

    States b;
    RecordingSink sink;
    QList<ProjectDamage> damage;
    ASSERT_TRUE(readProject(file, b, sink, &damage));
    EXPECT_TRUE(damage.isEmpty());
    // The page setup reaches the sink still in its coded form, ahead of the other settings;
    // decoding is left to the receiver.
    SettingsRecords expected = {{"page_setup", {encodeSetupCodes("page=A4")}}};
    expected += records;
    EXPECT_EQ(sink.settings, expected);
    EXPECT_EQ(sink.paths,
              QStringList({a.images->g_file[1], a.images->g_file[2], a.images->g_file[3]}));
    EXPECT_EQ(b.images->I_count, 3);
    for (int i = 1; i <= kMaxImages; ++i) {
        // ASSERT stops at the first differing slot, so one fault does not print a message for
        // every image number.
        ASSERT_EQ(b.images->thumb_order[i], a.images->thumb_order[i]) << i;
        ASSERT_EQ(b.images->suppress_thumb[i], a.images->suppress_thumb[i]) << i;
        ASSERT_EQ(b.images->image_rotation[i], a.images->image_rotation[i]) << i;
        ASSERT_EQ(b.captions->thumb_caption[i], a.captions->thumb_caption[i]) << i;
    }
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(b.images->thumb_grade[i], i);
    EXPECT_EQ(b.layout->layout_page_count, 2);
    // Checked with ASSERT because the loop below dereferences the boxes up to this number.
    ASSERT_EQ(b.layout->layout_pointer, 2);
    EXPECT_EQ(b.layout->layout_count, 2);
    for (int n = 1; n <= 2; ++n) {
        const p_layout &x = *a.layout->box[n], &y = *b.layout->box[n];
        EXPECT_EQ(y.page(), x.page());
        EXPECT_EQ(y.x_pt(), x.x_pt());
        EXPECT_EQ(y.x_size(), x.x_size());
        EXPECT_EQ(y.y_size(), x.y_size());
        EXPECT_EQ(y.image(), x.image());
        EXPECT_EQ(y.cx_pt(), x.cx_pt());
        EXPECT_EQ(y.cy_size(), x.cy_size());
        EXPECT_EQ(y.over(), x.over());
        EXPECT_EQ(y.rot_o(), x.rot_o());
        EXPECT_EQ(y.cap(), x.cap());
    }
    ASSERT_EQ(b.texts->text_pointer, 1);
    const pagetext& p = *b.texts->text_box[1];
    EXPECT_EQ(p.font(), "DejaVu Sans");
    EXPECT_EQ(p.words(), QStringLiteral("one\rtext_end\rend"));
    EXPECT_EQ(p.lines(), 3);
    EXPECT_EQ(p.t_color(), QColor(255, 0, 0));
    EXPECT_EQ(p.rotation(), 90);
    EXPECT_EQ(p.x_pt(), 100);
}

TEST(ProjectFormat, RecordsKeepTheFormatsReadingRules) {
    States s;
    RecordingSink sink;
    // Unknown keys, comments and "version" are passed over; a frame field key
    // outside its section is not a key; fields come in any order; a record
    // with few fields keeps its reset values; a count of 0 reads no record.
    const QByteArray file =
        header() +
        "version\ncs_rows\n// note\nunknown\nx_pt\ncs_cols\n4\n"
        "image_count\n1\ndata_set\n/a.jpg\n2\n"
        "layout_pointer\n1\nlayout_data\ncap\nlayout_end\nimg\n1\npage\n1\nimg\n1\nlayout_end\n"
        "text_pointer\n1\ntext_data\nrotation\n5\nlines\n2\nwords\nrotation\ntext_"
        "end\nfont\nF\ntext_end\n"
        "text_pointer\n0\ntext_data\nend\ncs_gap\n3\n";
    ASSERT_TRUE(readProject(file, s, sink));
    // "version" is passed over, so the line after it is a key line again.
    ASSERT_EQ(sink.settings.size(), 2);
    // A key takes the next line as its value whatever it says, so the comment line becomes the
    // value of cs_rows.
    EXPECT_EQ(sink.settings[0], (QPair<QString, QStringList>{"cs_rows", {"// note"}}));
    EXPECT_EQ(sink.settings[1], (QPair<QString, QStringList>{"cs_cols", {"4"}}));
    ASSERT_EQ(s.layout->layout_pointer, 1);
    const p_layout& f = *s.layout->box[1];
    // The first layout_end is the value of cap and does not close the record. Reading goes on
    // through img and page to the second one, which does.
    EXPECT_EQ(f.cap(), "layout_end");
    EXPECT_EQ(f.image(), 1);
    EXPECT_EQ(f.page(), 1);
    EXPECT_EQ(f.x_size(), 0.0f);
    EXPECT_EQ(f.cx_size(), 0.0f);
    const pagetext& p = *s.texts->text_box[1];
    // The count of 2 makes the next two lines words, though both match keys. The font after them
    // still belongs to the item, until the text_end that follows it.
    EXPECT_EQ(p.words(), QString("rotation\rtext_end"));
    EXPECT_EQ(p.font(), "F");
    EXPECT_EQ(p.rotation(), 5);
    EXPECT_EQ(p.font_size(), 0);
    EXPECT_EQ(p.t_color(), QColor(0, 0, 0));
    // With a count of 0, text_data takes no record, so the following "end" is seen as a key and
    // stops the reading. The cs_gap behind it never reaches the sink, which holds two settings.
    EXPECT_EQ(s.texts->text_pointer, 0); // the later count wins; the item is kept
    EXPECT_EQ(s.texts->text_count, 1);
}

TEST(ProjectFormat, DamagedFilesStayWithinTheArrays) {
    struct Row {
        const char* name;
        QByteArray body;
    };
    // More records than the arrays have room for, under a count that is larger still. The grade of
    // 9 is above the 3 that the checks below allow.
    QByteArray manyImages = "image_count\n99999\ndata_set\n";
    for (int i = 0; i < 2100; ++i)
        manyImages += "/x.jpg\n9\n";
    manyImages += "cs_rows\n2\nend\n";
    // Breaks several limits at once: a count of 500 over 150 records, a negative page, a mask
    // beyond the 5 on offer, and a size of 1e300, which a float cannot hold as a finite number.
    QByteArray manyFrames =
        "image_count\n1\ndata_set\n/a.jpg\n1\nlayout_pointer\n500\nlayout_data\n";
    for (int i = 0; i < 150; ++i)
        manyFrames += "img\n1\npage\n-7\nmask\n99\nx_size\n1e300\nlayout_end\n";
    // Each body starts with a good header, so the damage comes after the point where a file is
    // rejected. Reading must go through, report damage and leave state that meets the checks
    // below.
    const Row rows[] = {
        {"no end, cut inside a record", header() + "image_count\n2\ndata_set\n/a.jpg\n1\n"},
        {"huge image count", header() + manyImages},
        {"huge frame count", header() + manyFrames},
        {"frames naming images that do not exist",
         header() + "layout_pointer\n2\nlayout_data\nimg\n3000\nlayout_end\nimg\n-1\nlayout_end\n"},
        {"a count with no records", header() + "layout_pointer\n50\ntext_pointer\n70\nend\n"},
        {"a display order beyond the set",
         header() + "image_count\n2\ndata_set\n/a\n0\n/b\n0\nthumb_order\n5000\n-3\n2\n"},
        {"huge page-text line count",
         header() + "text_pointer\n1000000000\ntext_data\nlines\n2000000000\nwords\na\nb\n"},
        {"negative counts",
         header() +
             "image_count\n-5\ntext_pointer\n-1\nlayout_pointer\n-9\nlayout_page_count\n-2\nend\n"},
        {"cut inside page setup and colour", header() + "cs_keyline_color\n12\n"},
    };
    for (const Row& r : rows) {
        States s;
        // Frames made before the read that refer to no image.
        takeFrameSlot(*s.layout);
        RecordingSink sink;
        QList<ProjectDamage> damage;
        ASSERT_NO_THROW(ASSERT_TRUE(readProject(r.body, s, sink, &damage))) << r.name;
        EXPECT_FALSE(damage.isEmpty()) << r.name;
        EXPECT_GE(s.images->I_count, 0) << r.name;
        EXPECT_LE(s.images->I_count, kMaxImages) << r.name;
        // Holds even for the row that stores 5000, -3 and 2 as its order: every image number must
        // still occur once.
        EXPECT_TRUE(displayOrderIsPermutation(*s.images)) << r.name;
        EXPECT_TRUE(frameListIsSound(*s.layout)) << r.name;
        // Covers all frames in use after the read, so one left from before it would also need a
        // valid image here.
        for (int i = 1; i <= s.layout->layout_pointer; ++i) {
            const p_layout& f = *s.layout->box[i];
            EXPECT_TRUE(f.image() >= 1 && f.image() <= s.images->I_count) << r.name;
            EXPECT_TRUE(f.mask() >= 0 && f.mask() <= 5) << r.name;
            EXPECT_GE(f.page(), 1) << r.name;
            EXPECT_LE(f.page(), s.layout->layout_page_count) << r.name;
            EXPECT_TRUE(std::isfinite(f.x_size())) << r.name;
        }
        EXPECT_LE(s.texts->text_pointer, s.texts->text_count) << r.name;
        EXPECT_LE(s.texts->text_count, kMaxPageTexts) << r.name;
        for (int i = 1; i <= s.texts->text_pointer; ++i) {
            // The count of texts in use is no proof that the slot was filled, so the pointer is
            // checked before it is used.
            ASSERT_TRUE(s.texts->text_box[i]) << r.name;
            // Lines are parted by CR, so words with one CR can have at most two. A stored count of
            // 2000000000 has to come down to what the words hold.
            EXPECT_LE(s.texts->text_box[i]->lines(),
                      1 + s.texts->text_box[i]->words().count(QChar(13)))
                << r.name;
        }
        for (int i = 1; i <= s.images->I_count; ++i)
            EXPECT_LE(s.images->thumb_grade[i], 3) << r.name;
    }
}

TEST(ProjectFormat, AWrongFirstLineIsRejected) {
    // An empty file, a header with a blank after it, and a header on the second line: the first
    // line has to match exactly.
    for (const QByteArray& text : {QByteArray(), QByteArray("// Veluma State File \nend\n"),
                                   QByteArray("hello\n// Veluma State File\n")}) {
        States s;
        RecordingSink sink;
        EXPECT_FALSE(readProject(text, s, sink));
    }
    States s;
    RecordingSink sink;
    // The CR LF is removed as a line end before the comparison, so it does not count as extra text
    // as the blank above does.
    EXPECT_TRUE(readProject("// Veluma State File\r\nend\r\n", s, sink));
}
