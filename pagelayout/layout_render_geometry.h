#pragma once
// The page layout renderer's pure geometry, in points and output pixels: the
// page picture's size and offset per mode, the punch margins and screen punch
// guides, the page caption's placement and a frame's drop shadow. No widgets; every real-to-integer
// conversion is veluma::whole, once per expression.

#include <array>
#include <functional>

#include <QString>

#include "images/render_mode.h"
#include "platform/paper_points.h"
#include "text/caption_settings.h"

namespace pagelayout {

using veluma::kFile;
using veluma::kPrinter;
using veluma::kScreen;

// The page picture of one page: its pixel size and where the printable
// area's top-left corner lies in it.
struct PagePictureGeometry {
    int width = 0, height = 0;
    int x_offset = 0, y_offset = 0;
    bool operator==(const PagePictureGeometry&) const = default;
};
// The paper with its margins only in "FILE" with page margins asked for.
PagePictureGeometry page_picture_geometry(const QString& mode, bool file_page_margins,
                                          const veluma::PaperPoints& setup, double scale);

// Left and right punch margins of a layout page, each 0 or 35 points. An
// unknown location keeps the margins given (the run's previous values).
struct PunchMargins {
    int left = 0, right = 0;
    bool operator==(const PunchMargins&) const = default;
};
inline constexpr int kPunchMargin = 35;
PunchMargins punch_margins(bool punch_on, const QString& location, int page,
                           PunchMargins previous = {});

// The top-left corners of the three 16 x 16 punch guide circles of a screen
// page W x H pixels; empty x (-1) when the location names no side.
struct PunchGuides {
    int x = -1;
    std::array<int, 3> tops{};
};
PunchGuides punch_guides(const QString& location, int page, int width, int height);

// The page caption's measured places in points at scale 1; kept over a run's
// pages (a line whose alignment sets nothing keeps its last x).
struct CaptionMetrics {
    int band = 0;
    int x_main = 0, y_main = 0;
    int x_sub = 0, y_sub = 0;
    bool operator==(const CaptionMetrics&) const = default;
};
// The span the page caption is aligned in: from the left punch margin, centred
// on the rest of the printable width (the right punch margin does not enter
// the centring), ending at the right punch margin.
veluma::CaptionSpanPoints caption_span(int printable_width, PunchMargins punch);
struct CaptionInput {
    bool sub_caption = false;
    int main_size = 0, sub_size = 0, sub_gap = 0; // points
    double main_width = 0, sub_width = 0;         // measured at the unscaled sizes
    veluma::CaptionAlignment alignment;
    int printable_width = 0;
    PunchMargins punch;
};
CaptionMetrics measure_caption(const CaptionInput& in, CaptionMetrics previous = {});

// A frame's drop shadow at an output scale: the size and offset in pixels
// handed to the shadow maker, and the unrounded size the destination grows by.
struct FrameShadow {
    double grow = 0; // S
    int size = 0;    // Int(S)
    int offset = 0;  // Int(S - size div 2)
};
FrameShadow frame_shadow(int shadow_size, double scale);

} // namespace pagelayout
