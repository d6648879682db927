#pragma once
// The one seam through which the program asks the user anything: message
// boxes, its own modal notice windows, file and folder choosers, the colour
// picker, context menus and the print dialogs. The program uses Qt's real
// dialogs; tests install a scripted answerer so nothing ever waits for a person.

#include <optional>

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;
class QPrinter;
class QWidget;

namespace veluma {

class DialogSeam {
  public:
    virtual ~DialogSeam() = default;
    // Returns the index of the button chosen (0 when buttons is empty: one "OK").
    virtual int messageBox(const QString& text, const QStringList& buttons, QWidget* parent) = 0;
    // Runs one of the program's own windows modally; returns its result code.
    virtual int runModal(QDialog& dialog) = 0;
    virtual QString openFile(const QString& title, const QString& filter, const QString& dir,
                             QWidget* parent) = 0;
    // With askBeforeReplacing false the chooser takes the name of an existing
    // file without asking whether to replace it: for a name that is not
    // written itself, only the start of other files' names.
    virtual QString saveFile(const QString& title, const QString& suggestedName,
                             const QString& filter, const QString& dir, QWidget* parent,
                             bool askBeforeReplacing = true) = 0;
    // The prompt is shown in the chooser above its folders.
    virtual QString chooseFolder(const QString& title, const QString& prompt, const QString& dir,
                                 QWidget* parent) = 0;
    virtual std::optional<QColor> chooseColor(const QString& title, const QColor& initial,
                                              QWidget* parent) = 0;
    // Returns the text of the chosen item, or an empty text when none was chosen.
    virtual QString contextMenu(const QStringList& items, const QPoint& globalPos,
                                QWidget* parent) = 0;
    virtual bool pageSetup(QPrinter& printer, QWidget* parent) = 0;
    // The print dialog for printer; offeredFile is the file its "Print to
    // File (PDF)" proposes. True when the user confirms the print.
    virtual bool printDialog(QPrinter& printer, const QString& offeredFile, QWidget* parent) = 0;
    // Opens a document with the application the desktop assigns to it; false
    // when none could be started.
    virtual bool openDocument(const QString& path, QWidget* parent) = 0;
    // Opens a web address in the browser, or a mail address in the mail
    // program; false when none could be started.
    virtual bool openAddress(const QUrl& address, QWidget* parent) = 0;
};

// The seam in force; the real dialogs unless a test installed another.
DialogSeam& dialogs();
// Installs seam (not owned), or the real dialogs again with nullptr.
void setDialogs(DialogSeam* seam);

// The program's message box with one "OK" button.
void MsgBox(const QString& text, QWidget* parent = nullptr);

// The message of a file that could not be written: its path and the reason.
QString writeFailureText(const QString& path, const QString& reason);
void reportWriteFailure(const QString& path, const QString& reason, QWidget* parent = nullptr);
// The message of a folder that could not be made or filled: its path and the reason.
QString folderWriteFailureText(const QString& folder, const QString& reason);

// One file of a run (page files, scaled copies, a library database) that was
// not written, and why.
struct FileNotWritten {
    QString path;
    QString reason;
};
// The one message of a run's files that were not written: every path, each
// reason once, in the order the reasons came up; a reason that stopped one
// file follows its path, one that stopped several goes before their paths.
QString filesNotWrittenText(const QList<FileNotWritten>& files);
// Shows that message; nothing when files is empty.
void reportFilesNotWritten(const QList<FileNotWritten>& files, QWidget* parent = nullptr);

// The one message of the files left out because their names are not UTF-8
// (paths as shown), every one of them named.
QString namesNotUtf8Text(const QStringList& paths);
// Shows that message; nothing when paths is empty.
void reportNamesNotUtf8(const QStringList& paths, QWidget* parent = nullptr);

// The extension a save chooser gives a name typed without one: "plx" for a
// project, so the desktop recognises the file; empty for other filters.
QString defaultSaveSuffix(const QString& filter);

class QtDialogs : public DialogSeam {
  public:
    int messageBox(const QString& text, const QStringList& buttons, QWidget* parent) override;
    int runModal(QDialog& dialog) override;
    QString openFile(const QString& title, const QString& filter, const QString& dir,
                     QWidget* parent) override;
    QString saveFile(const QString& title, const QString& suggestedName, const QString& filter,
                     const QString& dir, QWidget* parent, bool askBeforeReplacing) override;
    QString chooseFolder(const QString& title, const QString& prompt, const QString& dir,
                         QWidget* parent) override;
    std::optional<QColor> chooseColor(const QString& title, const QColor& initial,
                                      QWidget* parent) override;
    QString contextMenu(const QStringList& items, const QPoint& globalPos,
                        QWidget* parent) override;
    bool pageSetup(QPrinter& printer, QWidget* parent) override;
    bool printDialog(QPrinter& printer, const QString& offeredFile, QWidget* parent) override;
    bool openDocument(const QString& path, QWidget* parent) override;
    bool openAddress(const QUrl& address, QWidget* parent) override;
};

} // namespace veluma
