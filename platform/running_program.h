#pragma once
// One running program per user and application folder. The first start owns
// the folder and listens on a local socket; a later start finds it there,
// hands it its documents and ends without touching the folder or the
// preferences. Documents keep the order in which the starts were made, even
// when a later start reaches the socket first: each start marks itself at
// once, its hand-over carries its start stamp, and the owner waits for the
// documents of earlier starts before it opens its own.

#include <memory>

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace veluma {

// When a start was made: the kernel's start time of its process, in clock
// ticks since boot, then its process id, which orders the starts made in one
// tick (process ids are handed out in increasing order).
struct StartStamp {
    qint64 time = 0; // 0 when not known
    qint64 pid = 0;
    bool known() const { return time > 0; }
    friend bool operator<(const StartStamp& a, const StartStamp& b) {
        return a.time != b.time ? a.time < b.time : a.pid < b.pid;
    }
};

class RunningProgram : public QObject {
    Q_OBJECT
  public:
    // Looks for a program that owns applicationFolder and becomes the owner
    // when none runs; a socket left behind by a program that ended without
    // removing it (a crash) is taken over. A program that runs but cannot
    // take the connection yet (it is busy) is waited for, never replaced,
    // and so is one that holds the application folder but cannot be reached
    // (holdApplicationFolder). Only a socket of this user, in a folder only
    // this user can have made, answered by a program of this user, is ever
    // handed documents; where there is no such place this start owns the
    // folder on its own, once no other program holds it, and takes no
    // hand-overs.
    explicit RunningProgram(const QString& applicationFolder, QObject* parent = nullptr);
    ~RunningProgram() override;

    // True when this process owns the application folder.
    bool owner() const { return !client_; }

    // Another program owns the folder: sends it the documents (absolute
    // paths, each as its own bytes, pathBytes) and waits until it has taken
    // them, however long that program is busy, saying once on standard error
    // when this start has waited ten seconds. When that program ends first,
    // this start takes its place. True when the documents were taken; false
    // when this start has become the owner (it opens them itself) or they
    // cannot be sent at all.
    bool handOver(const QStringList& documents);

    // Takes no more hand-overs (the program is quitting).
    void stopListening();

    // Holds the application folder for the rest of this program's run, as
    // the owner does: no later start of the user becomes a second program on
    // it while it is held, wherever that start looks for the socket. True
    // when this program holds it, or when nothing can: the folder is not
    // there yet (a first start makes it, and holds it once made) or its file
    // system keeps no locks; false while another program holds it.
    bool holdApplicationFolder();

    // True while a start of this folder made before `before` has marked
    // itself, still runs and has not handed its documents over.
    bool earlierStartPending(StartStamp before);

    // Marks this start in the socket folder; called first thing in main,
    // before the slow set-up of the windowing system. The mark goes once this
    // start has handed its documents over, owns the folder or runs on its own.
    static void announceStart(const QString& applicationFolder);

    // When the process was made, in the system's clock ticks since boot (the
    // kernel's record, not the moment the process got going); 0 when unknown
    // or when the process has ended, also when its parent has not yet
    // collected its exit status.
    static qint64 startTimeOf(qint64 pid);
    // This process's start stamp.
    static StartStamp thisStart();

    // Where the socket of the program owning applicationFolder lives: in
    // socketFolder(), named socketName(). Empty when there is no safe place.
    static QString socketPath(const QString& applicationFolder);
    // A folder only this user can have made: $XDG_RUNTIME_DIR when it is
    // one, else "veluma-<uid>" in the user's cache folder ($XDG_CACHE_HOME,
    // or ".cache" in the user's home), made when missing, when no other user
    // can change the cache folder or a folder on its way. Empty when none is
    // private.
    static QString socketFolder();
    static QString socketName(const QString& applicationFolder);

  signals:
    // The owner received the documents of another start, made at `started`
    // (not known when that start did not say).
    void documentsHandedOver(const QStringList& documents, veluma::StartStamp started);

  private:
    void claim();
    void runOnItsOwn();
    void listen();
    bool sendAndConfirm(const QByteArray& message);
    void sayWhenWaitingLong();
    bool lastOwnerRuns() const;
    void readHandOver(QLocalSocket* socket);
    void removeMark();

    QString path_;
    QString applicationFolder_;
    int folderHold_ = -1; // the application folder, held while this program owns it
    QString mark_;        // this start's mark, while it stands
    QSet<qint64> handed_; // the processes whose documents arrived
    QLocalServer* server_ = nullptr;
    std::unique_ptr<QLocalSocket> client_; // connected to the owner
    StartStamp owner_;                     // the program client_ was last connected to
    QElapsedTimer since_;                  // since this start looked for the owner
    bool saidWaiting_ = false;
};

} // namespace veluma
