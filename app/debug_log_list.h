#pragma once
// The Debug window's list of logged texts, newest first, with one row that a
// click selects. The texts are kept oldest first and drawn in reverse, every
// row one line high, and a paint draws only the rows in view: adding a text
// costs the same however many the list already holds. A burst of texts (a
// load logs several per image) is shown together, at most every 40 ms, so the
// list is not drawn again for each one.

#include <QAbstractScrollArea>
#include <QStringList>
#include <QTimer>

class debug_log_list : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit debug_log_list(QWidget* parent = nullptr);
    // Puts the text on top.
    void addLine(const QString& text);
    void clear();
    int count() const { return static_cast<int>(lines_.size()); }
    // The text of a row, row 0 being the newest; empty past the last row.
    QString text(int row) const;
    // The selected row, or -1.
    int selectedRow() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    int rowHeight() const;
    void updateRange();
    void showAdded();

    QStringList lines_;       // oldest first; row 0 shows the last
    qsizetype selected_ = -1; // index into lines_, so it stays on its text
    QTimer show_;
};
