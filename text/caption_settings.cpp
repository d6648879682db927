/*
 * Turns menu rows into points and caption settings into line positions, using nothing but the
 * values passed in and two fixed row tables.
 */
#include "text/caption_settings.h"

#include <algorithm>

#include "platform/numbers.h"

namespace veluma {

const QStringList& captionSizeRows() {
    // Stored settings are indexes into this list, so inserting or reordering rows would change
    // what they mean.
    static const QStringList rows{"9", "10", "12", "14", "18", "24", "36", "48", "72"};
    return rows;
}

const QStringList& captionGapRows() {
    static const QStringList rows{"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20"};
    return rows;
}

int nearestCaptionSizeRow(int row) {
    // A stored 12 becomes row 8, and -1 becomes row 0.
    return std::clamp(row, 0, static_cast<int>(captionSizeRows().size()) - 1);
}

int nearestCaptionGapRow(int row) {
    return std::clamp(row, 0, static_cast<int>(captionGapRows().size()) - 1);
}

int captionSizePointsOfRow(int row) {
    return row >= 0 && row < captionSizeRows().size() ? captionSizeRows()[row].toInt() : 0;
}

int captionGapPointsOfRow(int row) {
    // Doubling the row works because the gap list climbs from 0 in steps of 2; the two must change
    // together.
    return row >= 0 && row < captionGapRows().size() ? row * 2 : 0;
}

CaptionAlignment captionAlignment(const PageCaptionSettings& s) {
    return {s.left_alignment, s.center_alignment, s.right_alignment};
}

int captionLineXPoints(const CaptionAlignment& a, const CaptionSpanPoints& span, double textWidth,
                       int start) {
    int x = start;
    if (a.left) x = span.left;
    // With a span of 0 to 555 and text 101 wide, a centred line starts at 227 and a right-aligned
    // one at 454.
    if (a.center) x = whole(span.left + span.centreWidth / 2 - textWidth / 2);
    if (a.right) x = whole(span.right - textWidth);
    return x;
}

CaptionPreviewLines captionPreviewLines(const PageCaptionSettings& s, int previewHeight) {
    CaptionPreviewLines lines;
    const int rest = s.pg_sub_caption ? previewHeight - s.pg_caption_points - s.sub_gap_points -
                                            s.sub_caption_points
                                      : previewHeight - s.pg_caption_points;
    // Height 100 with sizes 24 and 12 and gap 4 leaves a rest of 60, so the baselines are 54 and
    // 70.
    lines.mainBaseline = whole(s.pg_caption_points + rest / 2.0);
    lines.subBaseline = lines.mainBaseline + s.sub_gap_points + s.sub_caption_points;
    return lines;
}

} // namespace veluma
