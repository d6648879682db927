/*
 * Checks a store of named preference values, held in memory in a fixed order and kept on disk as
 * lines of the form "name = value" with percent escapes. Most tests put values or write the file
 * by hand, call Read or Write, and then compare the entries or the raw bytes. Where a test must
 * show what the file alone carries, a second container with the same file name reads what the
 * first one wrote. The store and the disk meet only in Read and Write, so a test that changes
 * entries has to call Write before it looks at the file.
 */
#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "prefs/pref_container.h"
#include "tests/support/test_support.h"

using testing_support::TempHome;
using testing_support::writeText;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a test that cares
// about the difference must check for existence itself.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A store whose file lies in a temporary preferences folder.
class PrefStore : public ::testing::Test {
  protected:
    // Members are built in the order declared, so the temporary home is in place before the
    // container is made and outlives it. Keep home first.
    TempHome home;
    PrefContainer prefs{QStringLiteral("Veluma Preferences")};
    QString file() const { return prefs.filePath(); }
    // A failed ASSERT returns from this helper alone: Read is skipped and the calling test runs on
    // with the failure recorded.
    void readFile(const QByteArray& text) {
        ASSERT_TRUE(writeText(file(), text));
        prefs.Read();
    }
};

} // namespace

TEST(PrefEscapes, EncodeAndDecodeTable) {
    // The braces matter: with QString() this line would declare a function instead of a container.
    const PrefContainer p(QString{});
    struct Row {
        QString plain;
        QString written;
    };
    // These rows must hold in both directions. The percent sign is itself escaped, so the literal
    // text "%20" is written "%2520" and does not come back as a space.
    const Row rows[] = {
        {"Do Not Copy", "Do%20Not%20Copy"},
        {"4", "4"},
        {"100%", "100%25"},
        {"a=b", "a%3Db"},
        {QString(QChar(127)), "%7F"},
        {"\t\n\r", "%09%0A%0D"},
        {QString(QChar(0)), "%00"},
        {"%20", "%2520"},
        {QString::fromUtf8("Café ü"), QString::fromUtf8("Café%20ü")},
        {QString(QChar(0xA0)) + "x", QString(QChar(0xA0)) + "x"}, // beyond ASCII: as it is
    };
    // Names and values share this encoding; an unescaped "=" in a name would move the point where
    // a line is split.
    for (const Row& r : rows) {
        EXPECT_EQ(p.EncodeString(r.plain), r.written) << r.plain.toStdString();
        EXPECT_EQ(p.DecodeString(r.written), r.plain) << r.written.toStdString();
    }
    // Texts that only a hand-edited file holds.
    const Row decodeOnly[] = {
        {"A", "%41"},
        {"%41", "%2541"}, // a decoded character is never decoded again
        {QStringLiteral("x") + QChar(0), "x%"},
        {QString(QChar(4)), "%4"},
        {QString(QChar(0)) + "1", "%zz1"},
        {QString(QChar(1)) + "y", "%1Gy"},
        {"=", "%3d"},
    };
    // Checked one way, since encoding "A" gives "A" and not "%41". A percent sign takes up to two
    // following characters and counts the hex digits it meets first: "%1Gy" gives character 1 with
    // the G swallowed and y kept, "%zz1" gives character 0 and then 1, and a "%" at the end gives
    // character 0.
    for (const Row& r : decodeOnly)
        EXPECT_EQ(p.DecodeString(r.written), r.plain) << r.written.toStdString();
}

// Two entries exist before the file is read, which shows that Read merges into the store instead
// of replacing it.
TEST_F(PrefStore, ReadingRules) {
    prefs.PutString("water_mark", "Do Not Copy");
    prefs.PutString("dup", "0");
    // The text mixes "\n", "\r\n" and a lone "\r", and each of them ends a line. Were the lone
    // "\r" not a line end, Water_Mark would become part of the value of "spaced".
    readFile("; a comment = 1\n"
             "   # another = 2\n"
             "\n"
             "    \t \n"
             "no equals sign here\n"
             "size = 4 = 5\r\n"
             "  spaced   =   v  \r"
             "Water_Mark = Copy%20Me\n"
             "dup = 1\n"
             "new_name = z\n"
             "dup = 2\n"
             "=empty name\n"
             "empty_value =\n");
    // Names already held keep their places 0 and 1, and the new ones follow in the order of their
    // first appearance. The comments, the blank lines and the line without "=" add nothing, while
    // a line with nothing before "=" makes an entry with an empty name.
    const QStringList names = {"water_mark", "dup", "size",       "spaced",
                               "new_name",   "",    "empty_value"};
    ASSERT_EQ(prefs.NumPrefs(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(prefs.GetNthName(i), names[i]);
    // Decoding follows the split and the trimming. For a repeated name the last value wins, and a
    // value runs from the first "=" to the end of its line, so "4 = 5" stays whole.
    EXPECT_EQ(prefs.GetString("water_mark"), "Copy Me");
    EXPECT_EQ(prefs.GetString("dup"), "2");
    EXPECT_EQ(prefs.GetString("size"), "4 = 5");
    EXPECT_EQ(prefs.GetString("spaced"), "v");
    EXPECT_EQ(prefs.GetString(""), "empty name");
    EXPECT_EQ(prefs.GetString("empty_value"), "");
}

TEST_F(PrefStore, WriteAndReadBackKeepEveryCharacterAndTheOrder) {
    // Spaces at the ends survive the reader's trimming because they are written as "%20". The
    // no-break space is written as it is, so its row passes only if the reader does not trim
    // U+00A0, which QString::trimmed() would do.
    const QList<QPair<QString, QString>> entries = {
        {"water_mark", "Do Not Copy"},
        {"Dpi_value", "4"},
        {" lead and trail ", "  two spaces  "},
        {"a=b%c", "x = 50% \t y"},
        {"ctrl", QString("\x01\x02\x1f") + QChar(127)},
        {"unicode", QString::fromUtf8("Grüße – 写真")},
        {"nbsp", QChar(0xA0) + QString("v") + QChar(0xA0)},
        {"empty", ""},
        {"a#b;c", "#kept"},
    };
    for (const auto& e : entries)
        prefs.PutString(e.first, e.second);
    ASSERT_TRUE(prefs.Write());

    const QList<QByteArray> lines = readAll(file()).split('\n');
    EXPECT_EQ(lines.value(0), "water_mark = Do%20Not%20Copy");
    EXPECT_EQ(lines.value(1), "Dpi_value = 4");
    EXPECT_EQ(lines.value(3), "a%3Db%25c = x%20%3D%2050%25%20%09%20y");
    EXPECT_EQ(lines.value(7), "empty = ");
    EXPECT_EQ(lines.value(8), "a#b;c = #kept");
    EXPECT_EQ(lines.size(), entries.size() + 1); // the last line ends too

    // The same name leads to the same file, and the fresh container starts without entries, so
    // what it holds after Read came from the disk.
    PrefContainer back(QStringLiteral("Veluma Preferences"));
    back.Read();
    ASSERT_EQ(back.NumPrefs(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(back.GetNthName(i), entries[i].first);
        EXPECT_EQ(back.GetNthValue(i), entries[i].second) << entries[i].first.toStdString();
    }
}

TEST_F(PrefStore, OneLineThatIsNotUtf8DamagesNoOtherLine) {
    // One hand-edited line in Mac Roman (0x8E is e acute), the rest UTF-8.
    readFile("water_mark = Caf\x8E\n"
             "water_mark_font = Caf\xC3\xA9 \xE5\x86\x99\n");
    // The choice of encoding is made line by line. A fallback for the whole file would read the
    // bytes C3 A9 of the second line as two Mac Roman characters.
    EXPECT_EQ(prefs.GetString("water_mark"), QString::fromUtf8("Café"));
    EXPECT_EQ(prefs.GetString("water_mark_font"), QString::fromUtf8("Café 写"));
    // Written back, every line is UTF-8 and says what it said before.
    ASSERT_TRUE(prefs.Write());
    const QByteArray written = readAll(file());
    // The single byte 8E has become the two bytes C3 A9: Write puts out UTF-8 whatever the line
    // was read from.
    EXPECT_TRUE(written.contains("water_mark = Caf\xC3\xA9\n"));
    EXPECT_TRUE(written.contains("water_mark_font = Caf\xC3\xA9%20\xE5\x86\x99\n"));
}

TEST_F(PrefStore, ManyEntriesAndRemovalsKeepTheLookUp) {
    QByteArray text;
    // "v%25" followed by 2999 decodes to "v%2999". Decoding twice would go on to turn "%29" into
    // ")", so this value also guards against that.
    for (int i = 0; i < 3000; ++i)
        text += "name_" + QByteArray::number(i) + " = v%25" + QByteArray::number(i) + "\n";
    // Differs from name_7 in case alone, so it replaces that value and the count stays at 3000.
    text += "NAME_7 = last\n";
    readFile(text);
    ASSERT_EQ(prefs.NumPrefs(), 3000);
    EXPECT_EQ(prefs.GetString("Name_7"), "last");
    EXPECT_EQ(prefs.GetString("name_2999"), "v%2999");
    // Removing the first entry moves the others down by one, and the look-up by name has to
    // follow: name_1 is now at 0. With 2999 entries left, name_0 put again lands at the end, at
    // index 2999.
    prefs.DeleteNth(0);
    EXPECT_EQ(prefs.FindPrefIndex("name_1"), 0);
    EXPECT_EQ(prefs.FindPrefIndex("name_0"), -1);
    prefs.PutString("name_0", "back");
    EXPECT_EQ(prefs.FindPrefIndex("NAME_0"), 2999);
    prefs.Clear();
    EXPECT_EQ(prefs.FindPrefIndex("name_5"), -1);
    EXPECT_EQ(prefs.NumPrefs(), 0);
}

TEST_F(PrefStore, NameStartingWithACommentSignIsWrittenButSkippedOnReading) {
    readFile(";x = 1\n#y = 2\n");
    EXPECT_EQ(prefs.NumPrefs(), 0);
    // The sign is not escaped on writing, so the line reads ";x = 1" and counts as a comment at
    // the next Read.
    prefs.PutString(";x", "1");
    ASSERT_TRUE(prefs.Write());
    PrefContainer back(QStringLiteral("Veluma Preferences"));
    back.Read();
    EXPECT_EQ(back.NumPrefs(), 0);
}

// A later put under another spelling changes the value in place: the entry keeps its index 1 and
// the name it was first given, and that name is the one written.
TEST_F(PrefStore, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    prefs.PutString("first", "1");
    prefs.PutString("water_mark", "a");
    prefs.PutString("last", "2");
    prefs.PutString("WATER_MARK", "b");
    prefs.PutInteger("Water_Mark", 7);
    EXPECT_EQ(prefs.NumPrefs(), 3);
    EXPECT_EQ(prefs.GetNthName(1), "water_mark");
    EXPECT_EQ(prefs.GetInteger("wAtEr_MaRk"), 7);
    EXPECT_EQ(prefs.FindPrefIndex("WATER_mark"), 1);
    EXPECT_EQ(prefs.FindPrefIndex("missing"), -1);
    ASSERT_TRUE(prefs.Write());
    EXPECT_EQ(readAll(file()), "first = 1\nwater_mark = 7\nlast = 2\n");
}

TEST_F(PrefStore, TypedForms) {
    struct IntRow {
        long long value;
        const char* text;
    };
    for (const IntRow& r : {IntRow{-5, "-5"}, IntRow{0, "0"}, IntRow{1234567, "1234567"}}) {
        prefs.PutInteger("n", r.value);
        EXPECT_EQ(prefs.GetString("n"), r.text);
        EXPECT_EQ(prefs.GetInteger("n"), r.value);
    }
    struct ReadRow {
        const char* text; // nullptr: the name is absent
        int integer;
        bool boolean;
    };
    // An integer is read from the leading digits, after spaces and a sign, and stops at the first
    // other character: "12abc" gives 12 and "2.9" gives 2. The boolean is true when that integer
    // is not 0, so the word "True" reads as false.
    const ReadRow reads[] = {
        {nullptr, 0, false}, {"", 0, false},  {"abc", 0, false}, {"12abc", 12, true},
        {"1", 1, true},      {"2", 2, true},  {"-1", -1, true},  {"0", 0, false},
        {"True", 0, false},  {" 7", 7, true}, {"2.9", 2, true},
    };
    for (const ReadRow& r : reads) {
        // Clears the value of the row before; otherwise the absent row would depend on its place
        // in the table.
        prefs.Delete("v");
        if (r.text) prefs.PutString("v", r.text);
        EXPECT_EQ(prefs.GetInteger("v"), r.integer) << (r.text ? r.text : "absent");
        EXPECT_EQ(prefs.GetBoolean("v"), r.boolean) << (r.text ? r.text : "absent");
    }

    prefs.PutBoolean("b", true);
    EXPECT_EQ(prefs.GetString("b"), "1");
    prefs.PutBoolean("b", false);
    EXPECT_EQ(prefs.GetString("b"), "0");

    // These numbers have exact binary forms, which is why the comparison can ask for equality
    // without a tolerance.
    for (double d : {0.5, 0.75, -2.25, 0.0, 1234.5}) {
        prefs.PutDouble("d", d);
        EXPECT_EQ(prefs.GetDouble("d"), d) << prefs.GetString("d").toStdString();
    }
    prefs.PutDouble("d", 0.5);
    EXPECT_EQ(prefs.GetString("d"), "0.5");
    EXPECT_EQ(prefs.GetDouble("absent"), 0.0);

    prefs.PutColor("c", QColor(255, 255, 0));
    EXPECT_EQ(prefs.GetString("c"), "255,255,0");
    struct ColourRow {
        const char* text;
        QColor colour;
    };
    // Parts that are missing or not numbers count as 0, numbers are held to 0..255, and parts
    // after the third are ignored: "300,-5,7,9" gives 255, 0, 7.
    const ColourRow colours[] = {
        {"255,255,0", QColor(255, 255, 0)}, {"12", QColor(12, 0, 0)}, {"1,x,3", QColor(1, 0, 3)},
        {"300,-5,7,9", QColor(255, 0, 7)},  {"", QColor(0, 0, 0)},
    };
    for (const ColourRow& r : colours) {
        prefs.PutString("c", r.text);
        EXPECT_EQ(prefs.GetColor("c"), r.colour) << r.text;
    }
    EXPECT_EQ(prefs.GetColor("absent"), QColor(0, 0, 0));
    EXPECT_FALSE(prefs.Exists("absent")); // reading changes nothing

    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7));
    prefs.PutDate("when", when);
    EXPECT_EQ(prefs.GetString("when"), "2021,3,4,5,6,7");
    EXPECT_EQ(prefs.GetDate("when"), when);
    // Month 13 of 2021 is January 2022, its day 32 is 1 February, and hour 25 makes it 01:00 on 2
    // February.
    prefs.PutString("when", "2021,13,32,25,0,0"); // fields carry over
    EXPECT_EQ(prefs.GetDate("when"), QDateTime(QDate(2022, 2, 2), QTime(1, 0, 0)));

    prefs.PutFolderItem("Application", "/some/folder");
    EXPECT_EQ(prefs.GetString("Application"), "/some/folder");
    EXPECT_EQ(prefs.GetFolderItem("Application"), "/some/folder");
    EXPECT_THROW(prefs.PutFolderItem("nothing", QString()), std::invalid_argument);
    // A relative path is kept as text but read back as an empty path.
    prefs.PutString("rel", "n/a");
    EXPECT_EQ(prefs.GetFolderItem("rel"), QString());
}

// With two entries the valid indexes are 0 and 1. Outside them reading gives an empty string, and
// deleting or setting does nothing.
TEST_F(PrefStore, IndexAccessOutsideTheStore) {
    prefs.PutString("a", "1");
    prefs.PutString("b", "2");
    EXPECT_EQ(prefs.GetNthName(-1), "");
    EXPECT_EQ(prefs.GetNthName(prefs.NumPrefs()), "");
    EXPECT_EQ(prefs.GetNthValue(2), "");
    prefs.DeleteNth(prefs.NumPrefs());
    prefs.SetNthValue(-1, "x");
    prefs.Delete("missing");
    EXPECT_EQ(prefs.NumPrefs(), 2);
    prefs.Delete("A");
    EXPECT_EQ(prefs.NumPrefs(), 1);
    EXPECT_EQ(prefs.GetNthName(0), "b");
    prefs.Clear();
    EXPECT_EQ(prefs.NumPrefs(), 0);
}

TEST_F(PrefStore, EmptyStoresMissingFilesAndNoFileName) {
    ASSERT_TRUE(prefs.Write());
    // Needed beside the next check, since readAll gives an empty result for a missing file too.
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_EQ(readAll(file()), "");
    prefs.PutString("kept", "1");
    prefs.Read(); // an empty file changes nothing
    EXPECT_EQ(prefs.GetString("kept"), "1");
    QFile::remove(file());
    prefs.Read(); // no file: the store keeps what it holds
    EXPECT_EQ(prefs.NumPrefs(), 1);

    // Without a file name Write reports failure and Read leaves the entries alone.
    PrefContainer unnamed{QString()};
    unnamed.PutString("x", "1");
    EXPECT_FALSE(unnamed.Write());
    unnamed.Read();
    EXPECT_EQ(unnamed.NumPrefs(), 1);
}

TEST_F(PrefStore, WriteCreatesAMissingPreferencesFolder) {
    QDir(home.configFolder()).removeRecursively();
    prefs.PutString("a", "1");
    ASSERT_TRUE(prefs.Write());
    EXPECT_EQ(readAll(file()), "a = 1\n");
}

TEST_F(PrefStore, AFailedWriteLeavesThePreviousFileWhole) {
    prefs.PutString("old", "value");
    ASSERT_TRUE(prefs.Write());
    const QByteArray before = readAll(file());

    // A file size limit makes the write fail part-way, as a full disk does.
    prefs.PutString("big", QString(64 * 1024, QLatin1Char('x')));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write call return an
    // error that Write can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 65536
    // characters of "big" cannot fit in 4096 bytes.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = prefs.Write();
    // The limit is lifted before the signal gets its old handler back, and both before the checks,
    // so that nothing else runs under the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readAll(file()), before);
    // One name in the folder means that the failed attempt left no partial file behind.
    EXPECT_EQ(QDir(home.configFolder()).entryList(QDir::Files), QStringList{"Veluma Preferences"});
    EXPECT_TRUE(prefs.Write()); // the next write tries again
    EXPECT_GT(readAll(file()).size(), 64 * 1024);
}

TEST_F(PrefStore, ObfuscatedValues) {
    for (const QString& key : {QString(), QStringLiteral("abcdefgh"), QStringLiteral("k")}) {
        QString all;
        // Covers the codes 0 to 255, the null character included; the last text of the inner loop
        // adds characters above 255.
        for (int c = 0; c < 256; ++c)
            all += QChar(c);
        for (const QString& text :
             {QString(), QStringLiteral("secret value"), all, QString::fromUtf8("写真 €")}) {
            const QString scrambled = prefs.ScrambleString(text, key);
            if (key.isEmpty()) {
                EXPECT_EQ(scrambled, text);
            }
            EXPECT_EQ(prefs.UnscrambleString(scrambled, key), text);
        }
    }
    // The round trip alone would also pass if scrambling changed nothing.
    EXPECT_NE(prefs.ScrambleString("secret value", "abcdefgh"), "secret value");

    // With the default prefix "." only names beginning with it are obfuscated in the file.
    prefs.PutString(".hidden", "secret value");
    prefs.PutString("plain", "secret value");
    ASSERT_TRUE(prefs.Write());
    const QByteArray text = readAll(file());
    // Both entries hold the same text, so a single readable copy means that the value of ".hidden"
    // was scrambled on its way to the file.
    EXPECT_EQ(text.count("secret%20value"), 1);
    EXPECT_TRUE(text.contains("plain = secret%20value"));
    PrefContainer back(QStringLiteral("Veluma Preferences"));
    back.Read();
    EXPECT_EQ(back.GetString(".hidden"), "secret value");
}
