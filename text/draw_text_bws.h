#pragma once
// The text engine: lays out a multi-line text about one anchor (the horizontal
// centre of the first line's baseline), draws it turned by any angle, and
// keeps the four corners of the turned block for outlines and hit tests.
// It works in the pixels of the graphics context it is given.

#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QString>

#include "platform/picture.h"

class draw_textBWS {
  public:
    bool bold = false;
    QColor forecolor{0, 0, 0};
    bool italic = false;
    int32_t justification = 1; // 1 left, 2 centre, 3 right; anything else is left
    float rotation = 0;        // degrees, clockwise on a y-down surface
    QString textfont = QStringLiteral("System");
    int32_t textsize = 12; // pixels: baseline to top of line, and the line pitch
    bool underline = false;
    QString text;        // carriage return (13) separates lines
    int32_t spacing = 0; // extra distance between baselines

    // Corners of the last layout at indices 1..8: top-left, top-right,
    // bottom-right, bottom-left as x, y pairs; index 0 carries nothing.
    std::array<int32_t, 9> s_rect{}; // unrotated
    std::array<int32_t, 9> d_rect{}; // turned about the anchor

    // Where the last layout put each line: the padded string and the point
    // on which the rotated text shape centres its baseline.
    struct placed_line {
        QString text;
        int x = 0;
        int y = 0;
    };
    std::vector<placed_line> placed;

    void draw_text_init();
    void draw_text(veluma::Graphics& g, int a, int b, bool draw);
    static int linecount(const QString& s);
    int stringwidth(veluma::Graphics& g, int n);
    void set_graphic(veluma::Graphics& g) const;
    int textheight() const;
    void calc_rect(int x, int y, int w, int h, int w1);
    bool inside_poly(int px, int py) const;
};
