#pragma once
// Where the image caption editor opens: centred over the page preview, which
// is the largest page-shaped rectangle in the area left of the Contact Sheet
// page's options. Pixels; no widget needed.

namespace veluma {

struct CaptionEditorPlaceInput {
    int optionsLeft = 0; // left edge of the "Layout Options" group
    int tabTop = 0;      // top of the page tabs
    int tabHeight = 0;   // height of the page tabs
    int pageWidth = 0;   // paper, points
    int pageHeight = 0;
    int windowLeft = 0; // the main window's content area on screen
    int windowTop = 0;
    int canvasWidth = 0; // the Contact Sheet page's preview canvas
    int canvasHeight = 0;
    int editorWidth = 422;
    int editorHeight = 161;
};

struct CaptionEditorPlace {
    int areaWidth = 0;  // W0
    int areaHeight = 0; // H0
    int pageW = 0;      // the page-shaped rectangle
    int pageH = 0;
    int x = 0; // its offsets in the area
    int y = 0;
    int left = 0; // the editor's position on screen
    int top = 0;
};

CaptionEditorPlace captionEditorPlace(const CaptionEditorPlaceInput& in);

} // namespace veluma
