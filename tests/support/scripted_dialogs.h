#pragma once
// The tests' answerer of the dialog seam: it answers every question from a
// script and records what it was asked, so no test waits for a person.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>

#include "platform/dialogs.h"

namespace veluma {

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
                        // (no file of the name, or none asked about)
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
    // The addresses opened, each of which opens.
    QStringList addressesOpened() const;

    const std::vector<Asked>& asked() const { return asked_; }
    QStringList messages() const;
    void clear() { asked_.clear(); }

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

  private:
    void record(const QString& kind, const QString& text = {}, const QString& prompt = {}) {
        asked_.push_back(Asked{kind, text, prompt});
    }
    QString nextPath();
    std::vector<Asked> asked_;
    std::deque<int> buttons_;
    std::deque<std::function<int(QDialog&)>> modals_;
    std::deque<QString> paths_;
    std::deque<std::optional<QColor>> colours_;
    std::deque<QString> menus_;
    std::deque<std::function<bool(QPrinter&)>> prints_;
    std::deque<bool> documents_;
};

} // namespace veluma
