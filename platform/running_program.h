#pragma once
// One running program per user and application folder. The first start owns
// the folder and listens on a local socket; a later start finds it there,
// hands it its documents and ends without touching the folder or the
// preferences. Documents keep the order in which the starts were made, even
// when a later start reaches the socket first: each start marks itself at
// once, its hand-over carries its start time, and the owner waits for the
// documents of earlier starts before it opens its own.

#include <memory>

#include <QObject>
#include <QSet>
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
    // paths, each as its own bytes, pathBytes) and waits for it to confirm them. False when it did
    // not answer.
    bool handOver(const QStringList& documents, int timeoutMs = 10000);

    // Takes no more hand-overs (the program is quitting).
    void stopListening();

    // True while a start of this folder made before `before` (a start time)
    // has marked itself, still runs and has not handed its documents over.
    bool earlierStartPending(qint64 before);

    // Marks this start in the socket folder; called first thing in main,
    // before the slow set-up of the windowing system. The mark goes once this
    // start has handed its documents over, owns the folder or runs on its own.
    static void announceStart(const QString& applicationFolder);

    // When the process was made, in the system's clock ticks since boot (the
    // kernel's record, not the moment the process got going); 0 when unknown.
    static qint64 startTimeOf(qint64 pid);

    // Where the socket of the program owning applicationFolder lives: in
    // socketFolder(), named socketName(). Empty when there is no safe place.
    static QString socketPath(const QString& applicationFolder);
    // A folder only this user can enter: $XDG_RUNTIME_DIR when it is one,
    // else "veluma-<uid>" in the temporary folder, made when missing. Empty
    // when that folder belongs to another user or others can enter it.
    static QString socketFolder();
    static QString socketName(const QString& applicationFolder);

  signals:
    // The owner received the documents of another start, made at `started`
    // (0 when that start did not say).
    void documentsHandedOver(const QStringList& documents, qint64 started);

  private:
    void readHandOver(QLocalSocket* socket);
    void removeMark();

    QString path_;
    QString mark_;        // this start's mark, while it stands
    QSet<qint64> handed_; // the processes whose documents arrived
    QLocalServer* server_ = nullptr;
    std::unique_ptr<QLocalSocket> client_; // connected to the owner
};

} // namespace veluma
