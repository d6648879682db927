#pragma once
// A page text: a free multi-line text anchored at a point of one page of the
// page layout, in one font, size, colour and justification, turned by whole
// degrees. Every change but a move rewrites all twelve fields through loader.

#include <cstdint>

#include <QColor>
#include <QString>

class pagetext {
  public:
    int32_t m_page = 0;      // page of the page layout, from 1
    int32_t loc_x = 0;       // horizontal centre of the first line, points
    int32_t loc_y = 0;       // baseline of the first line, points
    int32_t m_x_size = 0;    // widest line when last committed, points
    int32_t m_y_size = 0;    // sum of the line heights then, points
    int32_t m_font_size = 0; // points
    QString m_font;
    int32_t m_justification = 0; // 1 left, 2 centre, 3 right
    QColor m_t_color{0, 0, 0};
    QString m_words;        // carriage return (13) separates lines
    int32_t m_lines = 0;    // 1 + the number of carriage returns
    int32_t m_rotation = 0; // whole degrees, clockwise on the page

    // Note the argument order differs from the field order.
    void loader(const QString& font, int32_t font_size, int32_t justification, int32_t x, int32_t y,
                int32_t page, int32_t x_size, int32_t y_size, const QColor& color,
                const QString& words, int32_t lines, int32_t rotation) {
        m_font = font;
        m_font_size = font_size;
        m_justification = justification;
        loc_x = x;
        loc_y = y;
        m_page = page;
        m_x_size = x_size;
        m_y_size = y_size;
        m_t_color = color;
        m_words = words;
        m_lines = lines;
        m_rotation = rotation;
    }

    QString font() const { return m_font; }
    int32_t font_size() const { return m_font_size; }
    int32_t justification() const { return m_justification; }
    int32_t x_pt() const { return loc_x; }
    int32_t y_pt() const { return loc_y; }
    int32_t page() const { return m_page; }
    int32_t x_size() const { return m_x_size; }
    int32_t y_size() const { return m_y_size; }
    QColor t_color() const { return m_t_color; }
    QString words() const { return m_words; }
    void load_x_pt(int32_t x) { loc_x = x; }
    void load_y_pt(int32_t y) { loc_y = y; }
    int32_t lines() const { return m_lines; }
    int32_t rotation() const { return m_rotation; }
};
