#include "platform/dialog_paper.h"

#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QList>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVariant>

#include "platform/printing.h"

namespace veluma {

namespace {

bool sameSize(const QPageSize& a, const QPageSize& b) {
    const QSizeF x = a.size(QPageSize::Point), y = b.size(QPageSize::Point);
    return std::abs(x.width() - y.width()) < 1 && std::abs(x.height() - y.height()) < 1;
}

// The row of the paper list holding paper: the same name first, else the same size.
int paperRow(const QComboBox& list, const QPageSize& paper) {
    int sized = -1;
    for (int row = 0; row < list.count(); ++row) {
        const QVariant data = list.itemData(row);
        if (!data.canConvert<QPageSize>()) continue;
        const QPageSize listed = data.value<QPageSize>();
        if (!listed.isValid() || !sameSize(listed, paper)) continue;
        if (listed.key() == paper.key()) return row;
        if (sized < 0) sized = row;
    }
    return sized;
}

// Watches a print dialog for its properties window (made when the user opens
// it, or at OK when not): when it shows it gets the printer's paper, and its
// OK is the user's choice of paper.
class PaperKeeper : public QObject {
  public:
    PaperKeeper(QPrintDialog& dialog, const QPageLayout& layout)
        : dialog_(dialog), layout_(layout) {
        qApp->installEventFilter(this);
    }
    ~PaperKeeper() override { qApp->removeEventFilter(this); }

    // A properties window the user confirmed, still standing for the printer chosen.
    bool paperChosen() const {
        for (const QPointer<QDialog>& d : chosen_)
            if (d) return true;
        return false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* window = qobject_cast<QDialog*>(watched);
        if (!window || window == &dialog_ || seen_.contains(window) || !insideDialog(window))
            return false;
        seen_.append(window);
        if (!showPaperInDialog(window, layout_)) return false;
        QPointer<QDialog> guarded(window);
        connect(window, &QDialog::finished, this, [this, guarded](int result) {
            if (result == QDialog::Accepted && guarded) chosen_.append(guarded);
        });
        return false;
    }

  private:
    bool insideDialog(const QObject* o) const {
        for (const QObject* p = o->parent(); p; p = p->parent())
            if (p == &dialog_) return true;
        return false;
    }

    QPrintDialog& dialog_;
    QPageLayout layout_;
    QList<QPointer<QDialog>> seen_;
    QList<QPointer<QDialog>> chosen_;
};

} // namespace

bool showPaperInDialog(QWidget* dialog, const QPageLayout& layout) {
    auto* list = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    if (!list) return false;
    // The orientation first: the dialog reads a custom size as the page stands
    // in the orientation it shows when the size is entered.
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    auto* turn = dialog->findChild<QRadioButton*>(landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"));
    if (turn && !turn->isChecked()) turn->click();
    const QPageSize paper = layout.pageSize();
    const int row = paperRow(*list, paper);
    if (row >= 0) {
        list->setCurrentIndex(row);
    } else {
        // A paper the list does not hold is given as a custom size, in the
        // unit the dialog shows.
        const int custom = list->findText(QStringLiteral("Custom"));
        auto* width = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
        auto* height = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
        auto* units = dialog->findChild<QComboBox*>(QStringLiteral("unitCombo"));
        if (custom < 0 || !width || !height || !units) return true;
        list->setCurrentIndex(custom);
        const auto unit = units->currentData().value<QPageLayout::Unit>();
        const QRectF full = layout.fullRect(unit);
        width->setValue(full.width());
        height->setValue(full.height());
    }
    return true;
}

bool runPrintDialogKeepingPaper(QPrintDialog& dialog, QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    PaperKeeper keeper(dialog, layout);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Without a paper confirmed in the properties window, the dialog put the
    // printer's default paper in place of the printer's own.
    if (!keeper.paperChosen()) printer.setPageLayout(layoutOnPrinter(layout, printer));
    return true;
}

} // namespace veluma
