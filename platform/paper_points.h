#pragma once
// The page setup in whole points, as every preview, page picture and page file
// lays its paper out from it. A plain value: no printer or widget behind it.

namespace veluma {

struct PaperPoints {
    int pageWidth = 0, pageHeight = 0;   // the paper
    int printWidth = 0, printHeight = 0; // the printable area
    int pageLeft = 0, pageTop = 0;       // the paper's corner from the printable origin, <= 0
};

} // namespace veluma
