// The length formatter of the paper readouts, and the readouts themselves.

#include <gtest/gtest.h>

#include "pagelayout/page_size.h"

using veluma::pointToLength;

// Expected values follow from 72 points to the inch and 2.54 cm to the inch; decimals is an upper
// limit, and unit only adds the suffix.
TEST(PointToLength, CutsDigitsWithoutRoundingInEitherUnit) {
    struct Row {
        int points, decimals;
        bool unit, inches;
        const char* text;
    };
    // 842 points are 11.694 inches, so one decimal gives 11.6, not 11.7. Negatives cut towards
    // zero: -1 point is -0.0353 cm, giving -0.03. The zero in 29.70 is a real digit of 29.7039,
    // while an exact 8.5 gets no padding.
    const Row rows[] = {
        {612, 2, false, true, "8.5"},      {792, 2, true, true, "11 in"},
        {612, 2, false, false, "21.59"},   {792, 2, true, false, "27.94 cm"},
        {595, 2, false, true, "8.26"},     {842, 2, true, true, "11.69 in"},
        {595, 2, false, false, "20.99"},   {842, 2, true, false, "29.70 cm"},
        {842, 1, false, true, "11.6"},     {1, 3, true, true, "0.013 in"},
        {1, 3, true, false, "0.035 cm"},   {0, 2, true, true, "0 in"},
        {0, 2, true, false, "0 cm"},       {-1, 2, true, true, "-0.01 in"},
        {-1, 2, true, false, "-0.03 cm"},  {-36, 2, true, true, "-0.5 in"},
        {-36, 2, true, false, "-1.27 cm"}, {612, 3, true, true, "8.5 in"},
        {72, 2, false, true, "1"},         {72, 2, false, false, "2.54"},
    };
    // The message names the measure even where unit is false and the text itself carries no
    // suffix.
    for (const Row& r : rows)
        EXPECT_EQ(pointToLength(r.points, r.decimals, r.unit, r.inches),
                  QString::fromLatin1(r.text))
            << r.points << " " << r.decimals << (r.inches ? " in" : " cm");
}
