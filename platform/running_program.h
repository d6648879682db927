#pragma once
// One running program per user and application folder. The first start owns
// the folder and listens on a local socket; a later start finds it there,
// hands it its documents and ends without touching the folder or the
// preferences.

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace veluma {

class RunningProgram : public QObject {
    Q_OBJECT
  public:
    // Looks for a program that owns applicationFolder and becomes the owner
    // when none answers; a socket left behind by a program that ended without
    // removing it (a crash) is taken over. Only a socket of this user, in a
    // folder only this user can enter, answered by a program of this user, is
    // ever handed documents; where there is no such place this start owns the
    // folder on its own and takes no hand-overs.
    explicit RunningProgram(const QString& applicationFolder, QObject* parent = nullptr);
    ~RunningProgram() override;

    // True when this process owns the application folder.
    bool owner() const { return !client_; }

    // Another program owns the folder: sends it the documents (absolute
    // paths) and waits for it to confirm them. False when it did not answer.
    bool handOver(const QStringList& documents, int timeoutMs = 10000);

    // Takes no more hand-overs (the program is quitting).
    void stopListening();

    // Where the socket of the program owning applicationFolder lives: in
    // socketFolder(), named socketName(). Empty when there is no safe place.
    static QString socketPath(const QString& applicationFolder);
    // A folder only this user can enter: $XDG_RUNTIME_DIR when it is one,
    // else "veluma-<uid>" in the temporary folder, made when missing. Empty
    // when that folder belongs to another user or others can enter it.
    static QString socketFolder();
    static QString socketName(const QString& applicationFolder);

  signals:
    // The owner received the documents of a later start.
    void documentsHandedOver(const QStringList& documents);

  private:
    void readHandOver(QLocalSocket* socket);

    QString path_;
    QLocalServer* server_ = nullptr;
    std::unique_ptr<QLocalSocket> client_; // connected to the owner
};

} // namespace veluma
