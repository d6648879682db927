/*
 * Puts questions to the user through one replaceable object and builds the texts of the program's
 * failure messages. Callers reach that object with dialogs(), which follows a global pointer that
 * starts at the Qt implementation and that setDialogs can redirect. The report functions join
 * paths and reasons into one text and hand it to MsgBox, which goes through the same pointer. The
 * file, folder, colour and menu choosers run modally and give an empty value when the user
 * cancels. The two print calls bring the printer's own paper into the dialog before it runs.
 */
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "platform/dialog_paper.h"

namespace veluma {

namespace {
QtDialogs g_real;
// Never null: it starts at g_real, and setDialogs falls back to g_real for a null seam, so
// dialogs() can dereference it unchecked.
DialogSeam* g_seam = &g_real;

// Turns the program's filter of type names ("plyx;text") into a Qt name filter.
QString qtFilter(const QString& filter) {
    // An empty filter stays empty, so the chooser gets no name filter at all.
    if (filter.isEmpty()) return {};
    QStringList patterns;
    for (const QString& name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString n = name.trimmed().toLower();
        if (n == QLatin1String("plyx"))
            patterns << QStringLiteral("*.plx") << QStringLiteral("*");
        else if (n == QLatin1String("image/png"))
            patterns << QStringLiteral("*.png");
        else if (n == QLatin1String("image/jpeg"))
            patterns << QStringLiteral("*.jpg *.jpeg");
        else
            patterns << QStringLiteral("*");
    }
    // Several names can map to the same pattern: "plyx;text" collects "*.plx", "*" and "*", which
    // ends as "Files (*.plx *)".
    patterns.removeDuplicates();
    return QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

QString defaultSaveSuffix(const QString& filter) {
    // Compares whole entries of the list, in any letter case: "plyx;text" gives "plx", while
    // "image/png" gives an empty suffix.
    return filter.split(QLatin1Char(';')).contains(QStringLiteral("Plyx"), Qt::CaseInsensitive)
               ? QStringLiteral("plx")
               : QString();
}

DialogSeam& dialogs() {
    return *g_seam;
}

void setDialogs(DialogSeam* seam) {
    g_seam = seam ? seam : &g_real;
}

void MsgBox(const QString& text, QWidget* parent) {
    // The empty button list makes the box show a single "OK", so the returned index carries
    // nothing and is dropped.
    dialogs().messageBox(text, {}, parent);
}

QString writeFailureText(const QString& path, const QString& reason) {
    QString text = QStringLiteral("The File Could Not Be Written:\n") + path;
    // An empty reason adds no line, so the text then ends with the path.
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    return text;
}

QString folderWriteFailureText(const QString& folder, const QString& reason) {
    QString text = QStringLiteral("The Folder Could Not Be Written:\n") + folder;
    if (!reason.isEmpty()) text += QLatin1Char('\n') + reason;
    return text;
}

void reportWriteFailure(const QString& path, const QString& reason, QWidget* parent) {
    MsgBox(writeFailureText(path, reason), parent);
}

// Groups the files by reason. For a (disk full), b (denied) and c (disk full), reasons becomes
// [disk full, denied] and paths becomes [[a, c], [b]]; the text then names a and c under one
// heading and b under its own.
QString filesNotWrittenText(const QList<FileNotWritten>& files) {
    QStringList reasons;
    QList<QStringList> paths;
    for (const FileNotWritten& f : files) {
        // reasons and paths run in parallel: paths[i] lists the files stopped by reasons[i]. A new
        // reason must therefore extend both lists before the path is added.
        qsizetype at = reasons.indexOf(f.reason);
        if (at < 0) {
            at = reasons.size();
            reasons << f.reason;
            paths.append(QStringList());
        }
        paths[at] << f.path;
    }
    QStringList groups;
    for (qsizetype i = 0; i < reasons.size(); ++i) {
        if (paths[i].size() == 1) {
            groups << writeFailureText(paths[i].front(), reasons[i]);
            continue;
        }
        // The reason goes before the paths, so a box that shows only the
        // head of a long list still says why.
        QString text = QStringLiteral("The Files Could Not Be Written:\n");
        if (!reasons[i].isEmpty()) text += reasons[i] + QLatin1Char('\n');
        groups << text + paths[i].join(QLatin1Char('\n'));
    }
    return groups.join(QStringLiteral("\n\n"));
}

void reportFilesNotWritten(const QList<FileNotWritten>& files, QWidget* parent) {
    if (!files.isEmpty()) MsgBox(filesNotWrittenText(files), parent);
}

QString namesNotUtf8Text(const QStringList& paths) {
    // An empty list would fall through to the plural text with no names in it; reportNamesNotUtf8
    // keeps that case out.
    if (paths.size() == 1)
        return QStringLiteral("The File Cannot Be Opened:\n") + paths.front() +
               QStringLiteral("\nIts Name Is Not Written In UTF-8. Rename It To Use It.");
    return QStringLiteral("The Files Cannot Be Opened:\n") + paths.join(QLatin1Char('\n')) +
           QStringLiteral("\nTheir Names Are Not Written In UTF-8. Rename Them To Use Them.");
}

void reportNamesNotUtf8(const QStringList& paths, QWidget* parent) {
    if (!paths.isEmpty()) MsgBox(namesNotUtf8Text(paths), parent);
}

int QtDialogs::messageBox(const QString& text, const QStringList& buttons, QWidget* parent) {
    QMessageBox box(parent);
    // Plain text keeps Qt from reading a path or reason that contains markup characters as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    // A long list (every file a run could not write) would make the box
    // taller than the screen: its head is shown, the whole text under
    // "Show Details...", which scrolls.
    constexpr qsizetype kShownLines = 20;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The margin of 4 avoids cutting a text that is only slightly too long: 24 lines are shown
    // whole, while 25 lines become the first 20 and an ellipsis.
    if (lines.size() > kShownLines + 4) {
        box.setText(lines.mid(0, kShownLines).join(QLatin1Char('\n')) + QStringLiteral("\n\u2026"));
        box.setDetailedText(text);
    } else {
        box.setText(text);
    }
    QList<QAbstractButton*> made;
    const QStringList labels = buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : buttons;
    for (const QString& label : labels)
        made << box.addButton(label, QMessageBox::AcceptRole);
    box.exec();
    // The index follows the order of the labels passed in, not where the style places the buttons.
    // A box closed without one of these buttons gives -1, which is returned as 0, the first label.
    const int i = static_cast<int>(made.indexOf(box.clickedButton()));
    return i < 0 ? 0 : i;
}

int QtDialogs::runModal(QDialog& dialog) {
    return dialog.exec();
}

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& dir,
                            QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, title, dir, qtFilter(filter));
}

QString QtDialogs::saveFile(const QString& title, const QString& suggestedName,
                            const QString& filter, const QString& dir, QWidget* parent,
                            bool askBeforeReplacing) {
    // The start path carries both the folder and the proposed name; without a folder the name
    // stands alone.
    const QString start = dir.isEmpty() ? suggestedName : dir + QLatin1Char('/') + suggestedName;
    QFileDialog dialog(parent, title, start, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !askBeforeReplacing);
    // A name typed without an extension gets the default one before the dialog
    // asks whether to replace an existing file; an existing file picked in the
    // list is taken as it is.
    dialog.setDefaultSuffix(defaultSaveSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString QtDialogs::chooseFolder(const QString& title, const QString& prompt, const QString& dir,
                                QWidget* parent) {
    QFileDialog dialog(parent, title, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own chooser, the one whose form can carry the prompt.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Without a grid layout or a prompt, the chooser runs with its form unchanged.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !prompt.isEmpty()) {
        // The prompt takes a row of its own above everything the chooser shows.
        struct Placed {
            QLayoutItem* item;
            int row, column, rows, columns;
        };
        QList<Placed> placed;
        // A grid layout cannot insert a row, so every item is taken out and put back one row
        // lower. The position has to be read before takeAt, which removes the item from the grid.
        while (grid->count() > 0) {
            Placed p{nullptr, 0, 0, 0, 0};
            grid->getItemPosition(0, &p.row, &p.column, &p.rows, &p.columns);
            p.item = grid->takeAt(0);
            placed.append(p);
        }
        auto* label = new QLabel(prompt, &dialog);
        label->setObjectName(QStringLiteral("prompt"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // The column span of -1 stretches the label to the grid's right edge, however many columns
        // the items put back afterwards fill.
        grid->addWidget(label, 0, 0, 1, -1);
        for (const Placed& p : placed)
            grid->addItem(p.item, p.row + 1, p.column, p.rows, p.columns);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

std::optional<QColor> QtDialogs::chooseColor(const QString& title, const QColor& initial,
                                             QWidget* parent) {
    const QColor c = QColorDialog::getColor(initial, parent, title);
    // Qt reports a cancelled picker as an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return c;
}

QString QtDialogs::contextMenu(const QStringList& items, const QPoint& globalPos, QWidget* parent) {
    QMenu menu(parent);
    for (const QString& item : items) {
        if (item == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.addAction(item);
    }
    QAction* chosen = menu.exec(globalPos);
    // The text is copied out while the menu, which owns the action, still exists. Items with equal
    // text cannot be told apart by the caller.
    return chosen ? chosen->text() : QString();
}

bool QtDialogs::pageSetup(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dlg(&printer, parent);
    // Has to come before exec, so the user sees the printer's paper. The result can be ignored: a
    // dialog without a paper list simply opens as it is.
    showPaperInDialog(&dlg, printer.pageLayout());
    return dlg.exec() == QDialog::Accepted;
}

bool QtDialogs::printDialog(QPrinter& printer, const QString& offeredFile, QWidget* parent) {
    QPrintDialog dlg(&printer, parent);
    // The dialog would offer the printer's file, else one in the current folder.
    if (!offeredFile.isEmpty())
        if (auto* file = dlg.findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(offeredFile);
    return runPrintDialogKeepingPaper(dlg, printer);
}

bool QtDialogs::openDocument(const QString& path, QWidget*) {
    // fromLocalFile keeps characters such as "#" as part of the file name, where parsing the path
    // as a URL would start a fragment there.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDialogs::openAddress(const QUrl& address, QWidget*) {
    return QDesktopServices::openUrl(address);
}

} // namespace veluma
