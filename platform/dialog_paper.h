#pragma once
// Qt's page setup and print dialogs open on the printer's default paper when
// the printer is a CUPS queue (and on their first paper for a paper they do
// not list), whatever paper the printer carries, and apply that paper on OK.
// These helpers make both dialogs open on the printer's paper and keep it.

#include <QPageLayout>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace veluma {

// Selects the layout's paper and orientation in the page setup part of
// dialog; false when dialog holds no paper list (it is then left as it is).
bool showPaperInDialog(QWidget* dialog, const QPageLayout& layout);

// Runs a print dialog for printer, keeping the paper the printer carries
// unless the user confirms another in the dialog's properties. True when the
// user confirms the print.
bool runPrintDialogKeepingPaper(QPrintDialog& dialog, QPrinter& printer);

} // namespace veluma
