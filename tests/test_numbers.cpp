/*
 * Checks how reals become integers and text and how text is read back, including out-of-range
 * values, malformed text and a changed process locale.
 */
#include <gtest/gtest.h>

#include "platform/numbers.h"

using namespace veluma;

TEST(Numbers, WholeTruncatesTowardZero) {
    EXPECT_EQ(whole(2.99), 2);
    EXPECT_EQ(whole(-2.99), -2);
    EXPECT_EQ(whole(0.5), 0);
    // Past the int range the result stops at the largest int.
    EXPECT_EQ(whole(1e12), 2147483647);
}

TEST(Numbers, TextOfRealsAndParsing) {
    struct Row {
        double v;
        const char* text;
    };
    for (const Row& r : {Row{0.75, "0.75"}, Row{12.0, "12"}, Row{-3.5, "-3.5"}, Row{1e8, "1e+08"},
                         Row{1.0 / 3.0, "0.3333333"}})
        EXPECT_EQ(Str(r.v), QString::fromLatin1(r.text)) << r.v;
    EXPECT_EQ(FormatFixed(2.5, 2), "2.50");
    // Rounding leaves zero, which must not keep its minus sign.
    EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
    struct P {
        const char* text;
        double v;
    };
    // Parsing stops at the first character that cannot continue the number: "  -4.5e1x" gives -4.5
    // times 10.
    for (const P& p : {P{"12abc", 12}, P{"  -4.5e1x", -45}, P{"abc", 0}, P{"", 0}, P{".5", 0.5},
                       P{"3e", 3}, P{"0x10", 0}})
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(p.text)), p.v) << p.text;
    EXPECT_EQ(CLong("7.9"), 7);
}

TEST(Numbers, ProcessLocaleDoesNotChangeTheDecimalPoint) {
    const char* old = setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the returned string.
    const std::string saved = old ? old : "C";
    if (setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) setlocale(LC_NUMERIC, "C.UTF-8");
    EXPECT_EQ(Str(0.25), "0.25");
    EXPECT_DOUBLE_EQ(Val("1.5"), 1.5);
    setlocale(LC_NUMERIC, saved.c_str());
}
