#pragma once
// Pictures and their drawing surfaces: a 32-bit picture that starts white, an
// optional grey mask of the same size (0 opaque, 255 transparent), and a
// Graphics that keeps its colour, pen, font and text size between calls.

#include <functional>
#include <memory>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace veluma {

class Picture;

class Graphics {
  public:
    explicit Graphics(QImage* target = nullptr);

    void setTarget(QImage* target) { target_ = target; }
    QImage* target() const { return target_; }
    // Called after each drawing call, so a canvas knows its backing changed.
    void setChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }

    int Width() const;
    int Height() const;

    QColor ForeColor{0, 0, 0};
    int PenWidth = 1;
    int PenHeight = 1;
    QString TextFont = QStringLiteral("System");
    double TextSize = 0; // 0 means the default size of 12 pixels
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // Outline of exactly w x h pixels, PenWidth/PenHeight thick inside it.
    void DrawRect(int x, int y, int w, int h);
    // Covers exactly w x h pixels.
    void FillRect(int x, int y, int w, int h);
    void DrawOval(int x, int y, int w, int h);
    void FillOval(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);
    // Points as x1, y1, x2, y2, ... (the old one-based array form without its slot 0).
    void DrawPolygon(const std::vector<int>& xy);
    void FillPolygon(const std::vector<int>& xy);
    // Text with its baseline at y.
    void DrawString(const QString& text, int x, int y);
    int StringWidth(const QString& text) const;
    int TextHeight() const;
    QColor Pixel(int x, int y) const;

    // Unscaled, honouring the picture's mask and white-transparency.
    void DrawPicture(const Picture& pic, int x, int y);
    // Source rectangle (sx, sy, sw, sh) scaled into (x, y, w, h).
    void DrawPicture(const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw,
                     int sh);

    QFont font() const;

    // While set, drawing changes only the pixels inside r; a null rectangle
    // lets drawing reach the whole picture again.
    void setClip(const QRect& r) { clip_ = r; }

  private:
    void touched();
    void applyClip(QPainter& p) const;
    QRect clip_;
    QImage* target_ = nullptr;
    std::function<void()> changed_;
};

class Picture {
  public:
    Picture() = default;
    Picture(int width, int height); // filled white, no mask
    // A picture of width x height units held at ratio device pixels per unit,
    // for a dense display: drawing on it takes units, its pixels are finer.
    Picture(int width, int height, qreal ratio);
    explicit Picture(QImage image);
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;

    bool isNull() const { return image_.isNull(); }
    // The size in units; a picture of ratio 1 has one pixel per unit.
    int Width() const;
    int Height() const;
    qreal Ratio() const { return image_.devicePixelRatio(); }

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    Graphics& graphics();

    bool hasMask() const { return mask_ != nullptr; }
    // The mask, created black (fully opaque) on first use so creating it changes nothing shown.
    Picture& Mask();
    const Picture* maskOrNull() const { return mask_.get(); }
    void removeMask() { mask_.reset(); }

    // White pixels are not drawn when this picture is drawn into another.
    bool Transparent = false;

    // The picture as an ARGB image with the mask (and white-transparency) applied as alpha.
    QImage composed() const;

  private:
    QImage image_;
    std::unique_ptr<Picture> mask_;
    std::unique_ptr<Graphics> graphics_;
};

// The same pixels, mask and all, taken at ratio device pixels a unit: a
// picture composed in pixels for a dense screen becomes one of units there,
// and at ratio 1 one of units becomes one of pixels again.
Picture withRatio(Picture picture, qreal ratio);

// Font used for a font name of the program: "System", "Geneva" and "Helvetica"
// become installed fonts that measure the same on every machine.
QFont programFont(const QString& name, double pixelSize, bool bold = false, bool italic = false,
                  bool underline = false);

} // namespace veluma
