/*
 * Adapts Qt's widgets so that handlers hear of changes the program makes as well as the user's.
 * Qt's signals for a user's choice are passed on as Change or Action; the value setters of the
 * popup menu, check box and radio button block Qt's signals while they work, then raise their own.
 * The rest fits long captions and rows into narrow controls, by tooltip, line break or narrowed
 * drawing, and finds controls by object name plus an index stored on the widget.
 */
#include "platform/controls.h"

#include <algorithm>

#include <QAction>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolTip>

namespace veluma {

namespace {
const char* const kIndexProperty = "velumaControlIndex";
}

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    // Qt emits activated for a user's choice, even of the row already chosen, but not for
    // setCurrentIndex, so setListIndex has to raise Change itself.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { emit Change(); });
}

void PopupMenu::setListIndex(int index) {
    {
        // The blocker must be gone before the emit below: it silences every signal of this object,
        // Change included.
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit Change();
}

bool PopupMenu::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip || !toolTip().isEmpty()) return QComboBox::event(e);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const QString text = currentText();
    // Measured against the edit field, which leaves out the arrow. A tooltip set on the control
    // takes precedence over this one.
    if (fontMetrics().horizontalAdvance(text) > field.width())
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text, this, field);
    else
        QToolTip::hideText();
    return true;
}

// Emptying the menu raises neither Change nor Qt's index signals.
void PopupMenu::DeleteAllRows() {
    const QSignalBlocker blocker(this);
    clear();
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::clicked, this, [this](bool) { emit Action(); });
}

void CheckBox::setValue(bool value) {
    {
        const QSignalBlocker blocker(this);
        setChecked(value);
    }
    emit Action();
}

RadioButton::RadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    connect(this, &QRadioButton::clicked, this, [this](bool) { emit Action(); });
}

void RadioButton::resizeEvent(QResizeEvent* event) {
    QRadioButton::resizeEvent(event);
    wrapCaption();
}

void RadioButton::wrapCaption() {
    QString caption = text();
    // Undoes an earlier wrap first, so a button that has grown wider gets its caption back on one
    // line.
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetrics metrics = fontMetrics();
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    const int room = width() - indicator - 2;
    QString shown = caption;
    if (metrics.horizontalAdvance(caption) > room && height() >= 2 * metrics.lineSpacing()) {
        // Tries blanks from the last to the first, so the first line takes as many words as fit.
        // Only one break is made, and the second line is not measured; when no first part fits,
        // the caption stays on one line.
        for (int blank = caption.lastIndexOf(QLatin1Char(' ')); blank > 0;
             blank = caption.lastIndexOf(QLatin1Char(' '), blank - 1)) {
            if (metrics.horizontalAdvance(caption.left(blank)) <= room) {
                shown = caption.left(blank) + QLatin1Char('\n') + caption.mid(blank + 1);
                break;
            }
        }
    }
    if (shown != text()) setText(shown);
}

void RadioButton::setValue(bool value) {
    {
        const QSignalBlocker blocker(this);
        setChecked(value);
    }
    // Clearing raises no Action. Qt also refuses to uncheck the checked button among several
    // exclusive ones; checking another clears it.
    if (value) emit Action();
}

BevelButton::BevelButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, [this] {
        if (!menu_) emit Action();
    });
}

void BevelButton::AddRow(const QString& text) {
    if (!menu_) {
        menu_ = new QMenu(this);
        setMenu(menu_);
        setPopupMode(QToolButton::InstantPopup);
    }
    // The row number is fixed when the row is added, so the third row reports 2. This holds while
    // rows are only appended or all cleared together.
    const int row = menu_->actions().size();
    QAction* act = menu_->addAction(text);
    connect(act, &QAction::triggered, this, [this, row] {
        menuValue_ = row;
        emit Action();
    });
}

void BevelButton::DeleteAllRows() {
    // The menu itself stays, so the button remains a menu button with no rows and a plain click
    // still raises no Action.
    if (menu_) menu_->clear();
    menuValue_ = -1;
}

int BevelButton::MenuCount() const {
    return menu_ ? static_cast<int>(menu_->actions().size()) : 0;
}

QString BevelButton::List(int index) const {
    if (!menu_ || index < 0 || index >= menu_->actions().size()) return {};
    return menu_->actions().at(index)->text();
}

void BevelButton::setMenuValue(int value) {
    menuValue_ = value;
}

QRect BevelButton::captionArea() const {
    QRect area = rect().adjusted(2, 1, -2, -1);
    if (menu_) {
        // The style draws the menu arrow in the bottom right corner, in a
        // square of the indicator's size less six pixels.
        const int arrow =
            std::max(0, style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this) - 6);
        // With a button 80 wide and an indicator of 12, the area runs from 2 to 77, the arrow
        // takes 6, and the right edge moves to 70, leaving 69 pixels.
        area.setRight(area.right() - arrow - 1);
    }
    return area;
}

double BevelButton::captionSqueeze() const {
    const QString caption = text().trimmed();
    if (caption.isEmpty() || !icon().isNull()) return 1.0;
    const int need = fontMetrics().horizontalAdvance(caption);
    const int room = captionArea().width();
    if (need <= room || room <= 0) return 1.0;
    // A caption 100 wide in a room of 69 gives 0.69.
    return double(room) / need;
}

void BevelButton::paintEvent(QPaintEvent* event) {
    const double squeeze = captionSqueeze();
    const bool captionOnly = !text().trimmed().isEmpty() && icon().isNull();
    if (!captionOnly || (squeeze >= 1.0 && !menu_)) {
        QToolButton::paintEvent(event);
        return;
    }
    // The bevel and the menu arrow as the style draws them, then the caption
    // in the room beside the arrow, narrowed when it is wider than that room.
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    // Without its text the style draws only bevel and arrow; otherwise the caption would appear
    // twice.
    opt.text.clear();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    const QRect area = captionArea();
    const QString caption = text().trimmed();
    const int need = fontMetrics().horizontalAdvance(caption);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Moving before scaling keeps the left margin at full size; only the caption is narrowed.
    p.translate(area.left(), 0);
    p.scale(squeeze, 1.0);
    p.drawText(QRect(0, area.top(), need + 1, area.height()), Qt::AlignCenter | Qt::TextSingleLine,
               caption);
}

StaticText::StaticText(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

void nameControl(QWidget* control, const QString& name, int index) {
    control->setObjectName(name);
    // A negative index leaves an index set earlier in place.
    if (index >= 0) control->setProperty(kIndexProperty, index);
}

int controlIndex(const QWidget* control) {
    const QVariant v = control->property(kIndexProperty);
    return v.isValid() ? v.toInt() : -1;
}

QWidget* findControl(QWidget* root, const QString& name, int index) {
    if (!root) return nullptr;
    const auto candidates = root->findChildren<QWidget*>(name);
    for (QWidget* w : candidates)
        if (controlIndex(w) == index) return w;
    return nullptr;
}

} // namespace veluma
