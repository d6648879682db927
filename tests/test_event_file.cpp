// The event file's line forms, its reading rules, and the preview's and the
// printer's walks through a file, on the two-page example and damaged files.

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "eventlayout/event_file.h"
#include "pagelayout/p_layout.h"
#include "platform/numbers.h"
#include "tests/support/test_support.h"

using namespace eventlayout;

namespace {

// The two-page example: comment, page count, two boxes, a page end, one box,
// a page end, the end line.
const QStringList kExample{"COMMENT Wedding set, two pages",
                           "PAGE_COUNT 2",
                           "BOX 36,36,288,432,0,0,0,1,1,NONE,0,NONE,0",
                           "BOX 342,36,216,288,3,0.125,0,0.75,1,Soft Oval.tif,-1,NONE,0",
                           "NEW_PAGE",
                           "BOX 18,90,540,360,2,0,0.25,1,0.5,NONE,0,Gold Frame.tif,1",
                           "NEW_PAGE",
                           "END"};

// After the page, the parameters follow the field order of a box line, whereas loader wants the
// turn before the size. mask and over are numbers; boxLine gets the names separately.
p_layout frame(int page, int x, int y, float w, float h, int rot, float cx, float cy, float cw,
               float ch, int mask, int rotM, int over, int rotO) {
    p_layout f;
    f.loader(page, x, y, rot, w, h, 1, mask, rotM, cx, cy, cw, ch, over, rotO, "caption");
    return f;
}

// The line numbers (from 0) that a page walk draws.
QList<int> pageLines(const QStringList& lines, int page) {
    // The walk remembers its place in the file, so each page needs a fresh one that is fed the
    // lines from the top.
    PreviewPageWalk walk(page);
    QList<int> out;
    for (int i = 0; i < lines.size(); ++i)
        if (walk.isPageBox(lines[i])) out << i;
    return out;
}

// The printer's steps as text: B box, N new sheet, . nothing.
QString printSteps(const QStringList& lines) {
    // What a page end does depends on the lines before it, so they must come in file order. One
    // character per line makes a position in the result the line's index.
    PrintWalk walk;
    QString out;
    for (const QString& line : lines) {
        switch (walk.step(line)) {
        case PrintStep::Box:
            out += 'B';
            break;
        case PrintStep::NextSheet:
            out += 'N';
            break;
        case PrintStep::Nothing:
            out += '.';
            break;
        }
    }
    return out;
}

} // namespace

TEST(EventFileWriting, BoxLinesOfTheExampleAreWrittenExactly) {
    EXPECT_EQ(boxLine(frame(1, 36, 36, 288, 432, 0, 0, 0, 1, 1, 0, 0, 0, 0), "NONE", "NONE"),
              kExample[2]);
    // The box turn -1 is folded to 3, while the mask turn -1 is written as it is.
    EXPECT_EQ(boxLine(frame(1, 342, 36, 216, 288, -1, 0.125f, 0, 0.75f, 1, 3, -1, 0, 0),
                      "Soft Oval.tif", "NONE"),
              kExample[3]);
    EXPECT_EQ(boxLine(frame(2, 18, 90, 540, 360, 2, 0, 0.25f, 1, 0.5f, 0, 0, 4, 1), "NONE",
                      "Gold Frame.tif"),
              kExample[5]);
    // Sizes are truncated to whole points; negative places keep their sign.
    EXPECT_EQ(boxLine(frame(1, -5, 7, 100.9f, 50.2f, 0, 0, 0, 1, 1, 0, -3, 0, 6), "NONE", "NONE"),
              "BOX -5,7,100,50,0,0,0,1,1,NONE,-3,NONE,6");
}

TEST(EventFileWriting, TurnsAreFoldedOntoZeroToThree) {
    // A negative turn counts back from 4: -6 leaves -2, which becomes 2. The smallest int is a
    // multiple of 4 and gives 0; it is written as a difference because 2147483648 does not fit an
    // int.
    const struct {
        int turns;
        const char* field;
    } rows[] = {{-6, "2"}, {-4, "0"}, {-3, "1"}, {-2, "2"}, {-1, "3"}, {0, "0"},
                {1, "1"},  {2, "2"},  {3, "3"},  {4, "0"},  {5, "1"},  {-2147483647 - 1, "0"}};
    for (const auto& r : rows)
        EXPECT_EQ(turnField(r.turns), r.field) << r.turns;
}

TEST(EventFileWriting, RealFieldsReadBackAsTheSameSinglePrecisionValue) {
    EXPECT_EQ(realField(0.125f), "0.125");
    EXPECT_EQ(realField(1.0f), "1");
    EXPECT_EQ(realField(0.0f), "0");
    EXPECT_EQ(realField(-0.0f), "0");
    for (float v : {0.1f, 1.0f / 3.0f, 2.0f / 3.0f, 1e-7f, 0.999999f, 0.3330001f, 123456.79f}) {
        const QString text = realField(v);
        // A decimal comma would split the value in two, as commas separate the fields of a box
        // line.
        EXPECT_FALSE(text.contains(',')) << text.toStdString();
        // The comparison has no tolerance: the text must carry enough digits for the value read
        // back to narrow to the very same float.
        EXPECT_EQ(static_cast<float>(veluma::Val(text)), v) << text.toStdString();
    }
}

TEST(EventFileWriting, CommentAndPageCountLines) {
    EXPECT_EQ(commentLines(""), QStringList{"COMMENT "});
    EXPECT_EQ(commentLines("Wedding set, two pages"), QStringList{kExample[0]});
    // Only the first line gets the keyword. In the next case CR LF counts as one break and a lone
    // CR as another, which gives three lines, not four.
    EXPECT_EQ(commentLines("first\nsecond"), (QStringList{"COMMENT first", "second"}));
    EXPECT_EQ(commentLines("first\r\nsecond\rthird"),
              (QStringList{"COMMENT first", "second", "third"}));
    EXPECT_EQ(pageCountLine(2), "PAGE_COUNT 2");
}

TEST(EventFileReading, KeywordOfALine) {
    // The keyword runs to the first space or the end of the line. A leading space or a single
    // character gives none, and case is kept, so "box" does not match "BOX".
    const struct {
        const char* line;
        const char* keyword;
    } rows[] = {{"BOX 1,2,3", "BOX"},
                {"NEW_PAGE", "NEW_PAGE"},
                {"END", "END"},
                {"COMMENT ", "COMMENT"},
                {"X", ""},
                {"", ""},
                {" BOX 1", ""},
                {"BOX", "BOX"},
                {"box 1", "box"},
                {"PAGE_COUNT", "PAGE_COUNT"}};
    for (const auto& r : rows)
        EXPECT_EQ(lineKeyword(r.line), r.keyword) << r.line;
}

TEST(EventFileReading, BoxFieldsAreSplitAtCommas) {
    EventBox b = splitBoxLine(kExample[3]);
    EXPECT_EQ(
        b, (EventBox{342, 36, 216, 288, 3, 0.125f, 0, 0.75f, 1, "Soft Oval.tif", -1, "NONE", 0}));

    // Non-numbers read as 0, numbers from the start of a field, names untrimmed.
    b = splitBoxLine("BOX x,12abc, 7,2.9,1,0.5,0,1,1, NONE ,-2,NONE,3");
    EXPECT_EQ(b, (EventBox{0, 12, 7, 2, 1, 0.5f, 0, 1, 1, " NONE ", -2, "NONE", 3}));

    // A comma in a name moves the later fields one place on.
    b = splitBoxLine("BOX 1,2,3,4,0,0,0,1,1,Oval,Soft.tif,1,NONE,0");
    // "Soft.tif" lands in the mask turn and reads as 0, the turn 1 becomes the overlay name,
    // "NONE" becomes the overlay turn 0, and the last field is left over.
    EXPECT_EQ(b.mask_name, "Oval");
    EXPECT_EQ(b.rotation_m, 0);
    EXPECT_EQ(b.overlay_name, "1");
    EXPECT_EQ(b.rotation_o, 0);

    // A short line leaves the missing fields empty.
    b = splitBoxLine("BOX 10,20");
    EXPECT_EQ(b, (EventBox{10, 20, 0, 0, 0, 0, 0, 0, 0, "", 0, "", 0}));
    EXPECT_EQ(splitBoxLine("BOX"), EventBox{});

    // A place or size beyond any paper is held where the page arithmetic
    // cannot overflow.
    b = splitBoxLine("BOX 91e30,-7e12,99999999999,2147483647,0,0,0,1,1,NONE,0,NONE,0");
    // The limit is 100000 either way, so even 2147483647, which an int can hold, is cut.
    EXPECT_EQ(b.x, 100000);
    EXPECT_EQ(b.y, -100000);
    EXPECT_EQ(b.w, 100000);
    EXPECT_EQ(b.h, 100000);
}

TEST(EventFileReading, PageCountValue) {
    EXPECT_EQ(pageCountValue("PAGE_COUNT 4"), 4);
    EXPECT_EQ(pageCountValue("PAGE_COUNT"), 0);
    EXPECT_EQ(pageCountValue("PAGE_COUNT x"), 0);
    EXPECT_EQ(pageCountValue("PAGE_COUNT 2.7"), 2);
    EXPECT_EQ(pageCountValue("PAGE_COUNT -3"), -3);
}

TEST(EventFileReading, PreviewFindsTheBoxesOfEachPage) {
    EXPECT_EQ(pageLines(kExample, 1), (QList<int>{2, 3}));
    EXPECT_EQ(pageLines(kExample, 2), (QList<int>{5}));
    EXPECT_TRUE(pageLines(kExample, 3).isEmpty());
    EXPECT_TRUE(pageLines(kExample, 0).isEmpty());
    EXPECT_TRUE(pageLines(kExample, -1).isEmpty());

    // Without a page count line page 1 is empty, later pages are still found.
    QStringList noCount = kExample;
    noCount.removeAt(1);
    EXPECT_TRUE(pageLines(noCount, 1).isEmpty());
    EXPECT_EQ(pageLines(noCount, 2), (QList<int>{4}));

    // A box before the page count is never shown; an END does not stop the page;
    // a "/" in a name hides that box; a box after the last page end is on page n + 1.
    const QStringList damaged{"BOX 1,1,1,1,0,0,0,1,1,NONE,0,NONE,0",
                              "PAGE_COUNT",
                              "END",
                              "BOX 2,2,2,2,0,0,0,1,1,NONE,0,NONE,0",
                              "BOX 3,3,3,3,0,0,0,1,1,a/b.tif,0,NONE,0",
                              "box 4,4,4,4,0,0,0,1,1,NONE,0,NONE,0",
                              "NEW_PAGE",
                              "BOX 5,5,5,5,0,0,0,1,1,NONE,0,NONE,0"};
    EXPECT_EQ(pageLines(damaged, 1), (QList<int>{3}));
    EXPECT_EQ(pageLines(damaged, 2), (QList<int>{7}));
}

TEST(EventFileReading, PrinterStartsASheetAtEachPageEndBeforeTheLast) {
    // With a count of 2 the first page end starts a new sheet; the second is the last and starts
    // none, so no blank sheet follows.
    EXPECT_EQ(printSteps(kExample), "..BBNB..");

    const QStringList twoPages{"PAGE_COUNT 1", "BOX 1", "NEW_PAGE", "BOX 2", "NEW_PAGE"};
    // The count decides, not the boxes that follow: with 1 the first page end is already the last,
    // and box 2 is still drawn, on the same sheet. With 3 both page ends start a sheet.
    EXPECT_EQ(printSteps(twoPages), ".B.B.");
    QStringList threeCounted = twoPages;
    threeCounted[0] = "PAGE_COUNT 3";
    EXPECT_EQ(printSteps(threeCounted), ".BNBN");
    // The early NEW_PAGE starts no sheet but still counts as a page end, so the one after box 1 is
    // the second of 2 and starts none either.
    EXPECT_EQ(printSteps({"NEW_PAGE", "PAGE_COUNT 2", "BOX 1", "NEW_PAGE", "BOX 2", "NEW_PAGE"}),
              "..B.B.");
    // Unlike the preview, the printer draws boxes without a count line.
    EXPECT_EQ(printSteps({"BOX 1", "NEW_PAGE", "BOX 2", "END", "BOX 3", "BOX a/b"}), "B.B.B.");
}

TEST(EventFileReading, TheListsHeadTestsAreLoose) {
    // The keyword may stand anywhere in the line, so a comment that mentions BOX counts, and so
    // does a box with a "/" that the walks skip. Case still matters.
    EXPECT_TRUE(countsAsBox("COMMENT a BOX of photos"));
    EXPECT_TRUE(countsAsBox("BOX 1,2,a/b,4"));
    EXPECT_FALSE(countsAsBox("box 1"));

    EXPECT_TRUE(hasCommentKeyword("// COMMENT x"));
    EXPECT_TRUE(hasCommentKeyword("BOX 1,2,3,4,0,0,0,1,1,MYCOMMENTS.tif,0,NONE,0"));
    EXPECT_FALSE(hasCommentKeyword("comment x"));
    EXPECT_TRUE(hasPageCountKeyword("xPAGE_COUNTx"));
    EXPECT_FALSE(hasPageCountKeyword("page_count 2"));

    // The value is what follows the first space, wherever that is; without a space it is the whole
    // line.
    EXPECT_EQ(headValue("COMMENT A day, at the sea"), "A day, at the sea");
    EXPECT_EQ(headValue("COMMENT "), "");
    EXPECT_EQ(headValue("COMMENT"), "COMMENT");
    EXPECT_EQ(headValue("// COMMENT x"), "COMMENT x");
}

TEST(EventFileFiles, LinesAreReadWithAnyLineEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath("layout");
    QStringList lines;
    for (const QByteArray& bytes :
         {QByteArray("a\nb\n"), QByteArray("a\r\nb\r\n"), QByteArray("a\rb"), QByteArray("a\nb")}) {
        ASSERT_TRUE(testing_support::writeText(path, bytes));
        // lines is reused in each round, so finding exactly two entries shows that a read replaces
        // the old content and that a final line end adds no empty entry.
        ASSERT_TRUE(readTextLines(path, lines));
        EXPECT_EQ(lines, (QStringList{"a", "b"})) << bytes.toStdString();
    }
    ASSERT_TRUE(testing_support::writeText(path, "COMMENT \n\nEND\n"));
    ASSERT_TRUE(readTextLines(path, lines));
    EXPECT_EQ(lines, (QStringList{"COMMENT ", "", "END"}));

    EXPECT_FALSE(readTextLines(dir.filePath("missing"), lines));
    EXPECT_FALSE(readTextLines(dir.path(), lines));
    EXPECT_FALSE(readTextLines(QString(), lines));
}

TEST(EventFileFiles, ARowNameCannotLeaveTheFolder) {
    EXPECT_EQ(eventFilePath("/home/u/Image Layouts", "My Info"), "/home/u/Image Layouts/My Info");
    EXPECT_EQ(eventFilePath("/home/u/Image Layouts", "No Layout Files"),
              "/home/u/Image Layouts/No Layout Files");
    // A "/" anywhere, ".", ".." and an empty name all give an empty path, which readTextLines
    // refuses in turn.
    for (const char* name : {"..", ".", "../Veluma Preferences", "a/b", "/etc/passwd", ""})
        EXPECT_TRUE(eventFilePath("/home/u/Image Layouts", name).isEmpty()) << name;
}
