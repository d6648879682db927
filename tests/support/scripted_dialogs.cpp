/*
 * Each dialog call is logged in asked_ and answered from the front of a queue, or with a fixed
 * answer once that queue is empty. The open, save and folder choosers draw on one queue of paths,
 * and page setup and printing on one queue of actions, so a test must queue those answers in the
 * order the dialogs will come up. The object puts itself in place as the answerer when
 * constructed.
 */
#include "tests/support/scripted_dialogs.h"

#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QUrl>

namespace veluma {

ScriptedDialogs::ScriptedDialogs() {
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // An answerer installed after this one stays in place; only the object still in use takes
    // itself out.
    if (&dialogs() == this) setDialogs(nullptr);
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const Asked& a : asked_)
        if (a.kind == QLatin1String("message")) out << a.text;
    return out;
}

QStringList ScriptedDialogs::documentsOpened() const {
    QStringList out;
    for (const Asked& a : asked_)
        if (a.kind == QLatin1String("document")) out << a.text;
    return out;
}

QStringList ScriptedDialogs::addressesOpened() const {
    QStringList out;
    for (const Asked& a : asked_)
        if (a.kind == QLatin1String("address")) out << a.text;
    return out;
}

// Shared by the three path choosers. With nothing queued it gives a null string, which reads as a
// cancelled chooser.
QString ScriptedDialogs::nextPath() {
    if (paths_.empty()) return {};
    QString p = paths_.front();
    paths_.pop_front();
    return p;
}

int ScriptedDialogs::messageBox(const QString& text, const QStringList& buttons, QWidget*) {
    record(QStringLiteral("message"), text);
    if (buttons_.empty()) return 0;
    // The index is handed back as queued, without a check against the buttons offered.
    const int b = buttons_.front();
    buttons_.pop_front();
    return b;
}

int ScriptedDialogs::runModal(QDialog& dialog) {
    record(QStringLiteral("modal"), dialog.windowTitle());
    if (modals_.empty()) return QDialog::Rejected;
    // The action leaves the queue before it runs, so a dialog it opens in turn gets the next
    // action and not the same one again.
    auto act = std::move(modals_.front());
    modals_.pop_front();
    return act(dialog);
}

QString ScriptedDialogs::openFile(const QString& title, const QString&, const QString&, QWidget*) {
    record(QStringLiteral("open"), title);
    return nextPath();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString&, const QString& filter,
                                  const QString&, QWidget*, bool askBeforeReplacing) {
    // As Qt's chooser answers: an existing file is the one picked in the list
    // (or the suggested name it shows selected) and stays as it is; any other
    // answer is a typed name, which gets the default extension when its name
    // has no dot. Replacing an existing file is asked about that file, unless
    // the caller asks nothing about it.
    QString path = nextPath();
    // With a default suffix of "jpg", a new name "photo" becomes "photo.jpg", while "photo.v2" has
    // a dot and stays as typed.
    const QString suffix = defaultSaveSuffix(filter);
    const QFileInfo chosen(path);
    if (!path.isEmpty() && !chosen.exists() && !suffix.isEmpty() &&
        !chosen.fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + suffix;
    QString question;
    // Tested after the suffix is added, so a typed "photo" raises the question when "photo.jpg"
    // exists.
    if (askBeforeReplacing && !path.isEmpty() && QFileInfo::exists(path))
        question = QFileInfo(path).fileName() +
                   QStringLiteral(" already exists.\nDo you want to replace it?");
    // Recorded last, unlike in the other calls, because the question depends on the final path.
    // The question is only logged: the path is returned either way, as if the user had agreed.
    record(QStringLiteral("save"), title, question);
    return path;
}

QString ScriptedDialogs::chooseFolder(const QString& title, const QString& prompt, const QString&,
                                      QWidget*) {
    record(QStringLiteral("folder"), title, prompt);
    return nextPath();
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QString& title, const QColor&, QWidget*) {
    record(QStringLiteral("colour"), title);
    // An empty queue and a queued std::nullopt give the same result, no colour chosen.
    if (colours_.empty()) return std::nullopt;
    auto c = colours_.front();
    colours_.pop_front();
    return c;
}

QString ScriptedDialogs::contextMenu(const QStringList& items, const QPoint&, QWidget*) {
    // The whole menu becomes one text, such as "Open|Delete", so a test can compare items and
    // their order at once.
    record(QStringLiteral("menu"), items.join(QLatin1Char('|')));
    if (menus_.empty()) return {};
    QString m = menus_.front();
    menus_.pop_front();
    return m;
}

bool ScriptedDialogs::pageSetup(QPrinter& printer, QWidget*) {
    record(QStringLiteral("pagesetup"));
    if (prints_.empty()) return false;
    const auto act = std::move(prints_.front());
    prints_.pop_front();
    return act(printer);
}

bool ScriptedDialogs::printDialog(QPrinter& printer, const QString& offeredFile, QWidget*) {
    record(QStringLiteral("print"), offeredFile);
    if (prints_.empty()) return false;
    const auto act = std::move(prints_.front());
    prints_.pop_front();
    return act(printer);
}

bool ScriptedDialogs::openDocument(const QString& path, QWidget*) {
    record(QStringLiteral("document"), path);
    // Unlike the choosers, an unscripted document counts as opened; a failure has to be queued.
    if (documents_.empty()) return true;
    const bool opened = documents_.front();
    documents_.pop_front();
    return opened;
}

bool ScriptedDialogs::openAddress(const QUrl& address, QWidget*) {
    record(QStringLiteral("address"), address.toString());
    return true;
}

} // namespace veluma
