// The marks of a selected rectangle: discs on its corners and diamonds on its
// side midpoints, drawn where the press looks for the handles; and the tint
// picture laid over a dragged frame or a contact sheet cell.

#include <vector>

#include <QPainter>

#include "mainwindow/window1.h"
#include "pagelayout/edit_geometry.h"

using namespace veluma;

void Window1::highlight_selection(Graphics& g, int x, int y, int width, int height) {
    const editing::SelectionMarks m = editing::selectionMarks(x, y, width, height);
    g.ForeColor = QColor(100, 150, 200);
    g.PenHeight = 1;
    g.PenWidth = 1;
    for (const QPoint& p : m.discs)
        g.FillOval(p.x(), p.y(), 8, 8);
    g.ForeColor = QColor(255, 125, 160);
    for (const auto& d : m.diamonds)
        g.FillPolygon(std::vector<int>(d.begin(), d.end()));
}

void Window1::highlight_image(int width, int height, const QColor& colour, int level, bool rounded,
                              int corner) {
    // No picture can be made of no size; the callers then draw none.
    if (width < 1 || height < 1) {
        highlighted_image.reset();
        return;
    }
    auto p = std::make_shared<Picture>(width, height);
    Graphics& g = p->graphics();
    g.ForeColor = colour;
    g.FillRect(0, 0, width, height);
    // The mask's grey is the level: 0 covers what lies under it, 255 lets it show.
    Graphics& m = p->Mask().graphics();
    if (rounded) {
        m.ForeColor = QColor(255, 255, 255);
        m.FillRect(0, 0, width, height);
        // Corner arcs corner pixels wide and high, so their radius is half that.
        QImage& mask = p->Mask().image();
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(level, level, level));
        painter.drawRoundedRect(QRectF(0, 0, width, height), corner / 2.0, corner / 2.0);
    } else {
        m.ForeColor = QColor(level, level, level);
        m.FillRect(0, 0, width, height);
    }
    highlighted_image = p;
}
