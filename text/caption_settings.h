#pragma once
// The page caption settings as plain values, and the rules that turn them into
// sizes and preview positions. The page caption window holds the live settings;
// the renderers, the automatic page layout and the contact sheet take a
// PageCaptionSettings snapshot of it, which needs no widget, and read the
// caption sizes and the gap, in points, from it alone.

#include <QColor>
#include <QString>
#include <QStringList>

namespace veluma {

// Rows of the two size menus ("9" ... "72") and of the gap menu ("0" ... "20").
// A menu row is what the preferences and the project file keep; the main
// window and the settings below hold the row's points.
const QStringList& captionSizeRows();
const QStringList& captionGapRows();
// A stored row brought to the nearest row of its menu.
int nearestCaptionSizeRow(int row);
int nearestCaptionGapRow(int row);
// The points of a menu row: a size row's number, a gap row times 2; 0 for no row.
int captionSizePointsOfRow(int row);
int captionGapPointsOfRow(int row);

struct PageCaptionSettings {
    // Main caption.
    QString captiontext;
    QString pg_caption_font;
    int pg_size_row = 0; // of the main size menu, 0..8
    int pg_caption_points = 0;
    bool cap_main_bold = false;
    bool cap_main_italic = false;
    bool cap_main_underline = false;
    // Shared by both lines. Readers test left, centre, right in that order and
    // the last one set decides; with none set a line starts at the left edge.
    QColor pg_caption_clr{0, 0, 0};
    bool left_alignment = false;
    bool center_alignment = false;
    bool right_alignment = false;
    // Sub caption; its values are kept while it is switched off.
    bool pg_sub_caption = false;
    QString sub_captiontext;
    QString sub_caption_font;
    int sub_size_row = 0; // of the sub size menu, 0..8
    int sub_caption_points = 0;
    int sub_gap_row = 0; // of the gap menu, 0..10
    int sub_gap_points = 0;
    bool cap_sub_bold = false;
    bool cap_sub_italic = false;
    bool cap_sub_underline = false;

    bool operator==(const PageCaptionSettings&) const = default;
};

// The alignment of both page caption lines.
struct CaptionAlignment {
    bool left = false, center = false, right = false;
};
CaptionAlignment captionAlignment(const PageCaptionSettings& s);

// Where a page caption line is aligned, in points: a left-aligned line starts
// at left, a centred one is centred across centreWidth from left, a
// right-aligned one ends at right.
struct CaptionSpanPoints {
    int left = 0;
    double centreWidth = 0;
    int right = 0;
};
// The start in points of a line textWidth points wide. The flags are tested
// left, centre, right, each one set replacing the value, so the last one set
// decides; with none set the line starts at start.
int captionLineXPoints(const CaptionAlignment& a, const CaptionSpanPoints& span, double textWidth,
                       int start);

// Baselines of the two lines in the caption preview of the given height: the
// block (main size, or main size + gap + sub size) is centred vertically.
struct CaptionPreviewLines {
    int mainBaseline = 0;
    int subBaseline = 0; // meaningful only while the sub caption is on
};
CaptionPreviewLines captionPreviewLines(const PageCaptionSettings& s, int previewHeight);

} // namespace veluma
