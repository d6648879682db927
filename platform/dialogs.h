#pragma once
// The one seam through which the program asks the user anything: message
// boxes, its own modal notice windows, file and folder choosers, the colour
// picker, context menus and the print dialogs. The program uses Qt's real
// dialogs; tests install a scripted answerer so nothing ever waits for a person.

#include <deque>
#include <functional>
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
    virtual QString saveFile(const QString& title, const QString& suggestedName,
                             const QString& filter, const QString& dir, QWidget* parent) = 0;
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

// One file of a run (page files, scaled copies, a library database) that was
// not written, and why.
struct FileNotWritten {
    QString path;
    QString reason;
};
// The one message of a run's files that were not written: every path, each
// reason once after the paths it stopped, in the order the reasons came up.
QString filesNotWrittenText(const QList<FileNotWritten>& files);
// Shows that message; nothing when files is empty.
void reportFilesNotWritten(const QList<FileNotWritten>& files, QWidget* parent = nullptr);

// The one message of the files left out because their names are not UTF-8
// (paths as shown), every one of them named.
QString namesNotUtf8Text(const QStringList& paths);
// Shows that message; nothing when paths is empty.
void reportNamesNotUtf8(const QStringList& paths, QWidget* parent = nullptr);

class QtDialogs : public DialogSeam {
  public:
    int messageBox(const QString& text, const QStringList& buttons, QWidget* parent) override;
    int runModal(QDialog& dialog) override;
    QString openFile(const QString& title, const QString& filter, const QString& dir,
                     QWidget* parent) override;
    QString saveFile(const QString& title, const QString& suggestedName, const QString& filter,
                     const QString& dir, QWidget* parent) override;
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

// Answers from a script and records every question it was asked. With the
// script empty it gives the safe answer: the first button, cancel, nothing chosen.
class ScriptedDialogs : public DialogSeam {
  public:
    struct Asked {
        QString kind;   // "message", "modal", "open", "save", "folder", "colour", "menu",
                        // "pagesetup", "print", "document", "address"
        QString text;   // message text, title, the dialog's window title, the document's path,
                        // the address, or the file a print dialog offers
        QString prompt; // a folder chooser's prompt; the save chooser's question
                        // before it replaces a file, empty when it asked none
    };

    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // restores the real dialogs

    void answerButton(int index) { buttons_.push_back(index); }
    void answerModal(std::function<int(QDialog&)> act) { modals_.push_back(std::move(act)); }
    // Answers the next chooser. A save chooser treats the path as the real one
    // does: an existing file as picked, any other as a typed name.
    void answerPath(const QString& path) { paths_.push_back(path); }
    void answerColour(std::optional<QColor> c) { colours_.push_back(c); }
    void answerMenu(const QString& item) { menus_.push_back(item); }
    // Answers the next print or page setup dialog: confirmed or cancelled, or
    // by act, which does to the printer what the user does in the dialog.
    void answerPrint(bool ok) {
        prints_.push_back([ok](QPrinter&) { return ok; });
    }
    void answerPrint(std::function<bool(QPrinter&)> act) { prints_.push_back(std::move(act)); }
    // Whether the next document opens (unscripted: it does).
    void answerDocument(bool opened) { documents_.push_back(opened); }
    QStringList documentsOpened() const;
    // Whether the next address opens (unscripted: it does).
    void answerAddress(bool opened) { addresses_.push_back(opened); }
    QStringList addressesOpened() const;

    const std::vector<Asked>& asked() const { return asked_; }
    QStringList messages() const;
    void clear() { asked_.clear(); }

    int messageBox(const QString& text, const QStringList& buttons, QWidget* parent) override;
    int runModal(QDialog& dialog) override;
    QString openFile(const QString& title, const QString& filter, const QString& dir,
                     QWidget* parent) override;
    QString saveFile(const QString& title, const QString& suggestedName, const QString& filter,
                     const QString& dir, QWidget* parent) override;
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

  private:
    QString nextPath();
    std::vector<Asked> asked_;
    std::deque<int> buttons_;
    std::deque<std::function<int(QDialog&)>> modals_;
    std::deque<QString> paths_;
    std::deque<std::optional<QColor>> colours_;
    std::deque<QString> menus_;
    std::deque<std::function<bool(QPrinter&)>> prints_;
    std::deque<bool> documents_;
    std::deque<bool> addresses_;
};

} // namespace veluma
