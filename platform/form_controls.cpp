/*
 * Wraps Qt widgets so that signals report what happened, while optional std::function members are
 * called in the middle of handling an event. Where Listbox paints a cell or EditField takes a key,
 * a true result from that function replaces the default handling. Timer and UpDownArrows each
 * drive a QTimer, the first according to a mode applied through restart, the second to repeat a
 * held press. ContextualMenu holds its rows and hands them to dialogs() when popped up.
 */
#include "platform/form_controls.h"

#include <QEnterEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

#include "platform/dialogs.h"
#include "platform/picture.h"

namespace veluma {

// --- Timer ------------------------------------------------------------------

Timer::Timer(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
    connect(timer_, &QTimer::timeout, this, [this] {
        // The mode goes off before Action is raised, so a handler can arm the timer again with
        // setMode; cleared afterwards, the mode would undo that.
        if (mode_ == ModeSingle) {
            mode_ = ModeOff;
            timer_->stop();
        }
        emit Action();
    });
}

void Timer::setMode(int mode) {
    mode_ = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
    restart();
}

// A new period also begins the wait again. Negative values become 0, which makes Qt fire as soon
// as the event loop has dealt with its pending events.
void Timer::setPeriod(int milliseconds) {
    period_ = milliseconds < 0 ? 0 : milliseconds;
    restart();
}

void Timer::Reset() {
    restart();
}

bool Timer::isRunning() const {
    return timer_->isActive();
}

// Stopping first makes the full period run again from now. In ModeOff nothing starts, so Reset
// after a single shot has fired does nothing until setMode arms the timer again.
void Timer::restart() {
    timer_->stop();
    if (mode_ == ModeOff) return;
    timer_->setSingleShot(mode_ == ModeSingle);
    timer_->start(period_);
}

// --- ContextualMenu ---------------------------------------------------------

ContextualMenu::ContextualMenu(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

QString ContextualMenu::Popup(const QPoint& globalPos) {
    const QString chosen = dialogs().contextMenu(rows_, globalPos, parentWidget());
    // An empty string means no choice, so a row with empty text raises no Action.
    if (!chosen.isEmpty()) emit Action(chosen);
    return chosen;
}

// --- Listbox ----------------------------------------------------------------

namespace {
// Lets the owner paint a cell's background through a Graphics, then draws the text over it.
class CellDelegate : public QStyledItemDelegate {
  public:
    explicit CellDelegate(Listbox* owner) : QStyledItemDelegate(owner), owner_(owner) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The handler paints into a picture of the cell's own size, and only a true result copies
        // it to the list. When it returns false the picture is dropped and the default painting
        // below runs. A cell without area skips the handler.
        if (owner_->CellBackgroundPaint && option.rect.width() > 0 && option.rect.height() > 0) {
            Picture cell(option.rect.width(), option.rect.height());
            if (owner_->CellBackgroundPaint(cell.graphics(), index.row(), index.column())) {
                painter->drawImage(option.rect.topLeft(), cell.image());
                QStyleOptionViewItem plain = option;
                plain.backgroundBrush = Qt::NoBrush;
                plain.state &= ~QStyle::State_Selected;
                // A list that takes no clicks still shows its text plainly, in black.
                painter->setPen(option.palette.color(QPalette::Active, QPalette::Text));
                const QVariant font = index.data(Qt::FontRole);
                painter->setFont(font.isValid() ? font.value<QFont>() : option.font);
                const QVariant align = index.data(Qt::TextAlignmentRole);
                const int flags =
                    align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
                painter->drawText(option.rect.adjusted(2, 0, -2, 0), flags | Qt::AlignVCenter,
                                  index.data().toString());
                return;
            }
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

  private:
    Listbox* owner_;
};
} // namespace

Listbox::Listbox(int columns, QWidget* parent) : QTableWidget(0, columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows are one line of the list's font high, as the old lists drew them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height());
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new CellDelegate(this));
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { emit Change(); });
}

void Listbox::changeEvent(QEvent* e) {
    QTableWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height());
}

bool Listbox::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QTableWidget::viewportEvent(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? index.data().toString() : QString();
    const QRect cell = visualRect(index);
    // Text counts as cut when it is wider than the cell less a margin on both sides: with a style
    // metric of 2 the margin is 3, so in a cell 100 wide a text of 95 shows the tip and one of 94
    // does not.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > cell.width() - 2 * margin)
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}

// Only column 0 gets an item; the row's other cells stay without one, and Cell reads them as
// empty, until setCell fills them.
void Listbox::AddRow(const QString& first) {
    const int row = rowCount();
    insertRow(row);
    setCell(row, 0, first);
}

void Listbox::DeleteAllRows() {
    setRowCount(0);
}

QString Listbox::Cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void Listbox::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    // An existing item is reused, so a font or alignment set on it stays when the text changes.
    if (QTableWidgetItem* it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

int Listbox::ListIndex() const {
    const auto rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Listbox::setListIndex(int row) {
    if (row < 0 || row >= rowCount())
        clearSelection();
    else
        selectRow(row);
}

// --- EditField --------------------------------------------------------------

EditField::EditField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { emit TextChange(); });
}

QString keyCharacter(const QKeyEvent& e) {
    // The key is looked at before its text, because keys such as the arrows, Home and End carry no
    // text. Return and Enter share 13, Tab and Shift+Tab share 9, so a handler cannot tell them
    // apart. A modifier pressed alone falls to the default and gives an empty string.
    switch (e.key()) {
    case Qt::Key_Home:
        return QString(QChar(1));
    case Qt::Key_End:
        return QString(QChar(4));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_PageUp:
        return QString(QChar(11));
    case Qt::Key_PageDown:
        return QString(QChar(12));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Delete:
        return QString(QChar(127));
    default:
        return e.text();
    }
}

void EditField::keyPressEvent(QKeyEvent* e) {
    // Keys that type no character (arrows, Home, End, ...) reach the filter as
    // their character codes too, so a filter decides about every key.
    const QString key = keyCharacter(*e);
    if (KeyDown && !key.isEmpty() && KeyDown(key)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// --- UpDownArrows -----------------------------------------------------------

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent), repeat_(new QTimer(this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(repeat_, &QTimer::timeout, this, [this] {
        // The first tick comes 400 ms after the press and later ones 100 ms apart: a press held
        // 650 ms raises the signal at about 0, 400, 500 and 600 ms. The test keeps setInterval
        // from restarting the timer on each tick.
        if (repeat_->interval() != 100) repeat_->setInterval(100);
        if (upPressed_)
            emit Up();
        else
            emit Down();
    });
}

void UpDownArrows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height(), half = h / 2;
    p.fillRect(rect(), palette().button());
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawLine(0, half, w - 1, half);
    p.setBrush(palette().color(QPalette::ButtonText));
    p.setPen(Qt::NoPen);
    const int cx = w / 2;
    const QPoint up[3] = {{cx, 2}, {cx - 3, half - 2}, {cx + 3, half - 2}};
    const QPoint down[3] = {{cx, h - 3}, {cx - 3, half + 2}, {cx + 3, half + 2}};
    p.drawPolygon(up, 3);
    p.drawPolygon(down, 3);
}

void UpDownArrows::mousePressEvent(QMouseEvent* e) {
    // The half is chosen once, at the press, so moving to the other half while holding does not
    // turn the repeats round.
    upPressed_ = e->position().y() < height() / 2.0;
    if (upPressed_)
        emit Up();
    else
        emit Down();
    // Starting with 400 also replaces the interval of 100 left by an earlier hold.
    repeat_->start(400); // the first repeat waits longer
}

// Qt sends the release to the widget that took the press even when the pointer has left it, so the
// repeat ends there too.
void UpDownArrows::mouseReleaseEvent(QMouseEvent*) {
    repeat_->stop();
}

void UpDownArrows::enterEvent(QEnterEvent*) {
    if (MouseEnter) MouseEnter();
}

void UpDownArrows::leaveEvent(QEvent*) {
    if (MouseExit) MouseExit();
}

} // namespace veluma
