#pragma once
// The application object: the preference store, the version fields, and the
// open, open-document and close events of the application.

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/running_program.h"

class Menu;
class PrefContainer;
class QWidget;
class QTimer;

// Ends a preference store where the store is defined, so the application
// object holds the store without the store's header, which lies above it.
struct PrefStoreDeleter {
    PrefStoreDeleter() = default;
    // A store made by std::make_unique is taken over as it is.
    PrefStoreDeleter(std::default_delete<PrefContainer>) {}
    void operator()(PrefContainer* prefs) const;
};
using PrefStore = std::unique_ptr<PrefContainer, PrefStoreDeleter>;

class MyApp : public QObject {
    Q_OBJECT
  public:
    MyApp();
    ~MyApp() override;

    PrefStore mPrefs;
    Menu* MenuBar = nullptr;

    int MajorVersion = VELUMA_MAJOR_VERSION;
    int MinorVersion = VELUMA_MINOR_VERSION;
    int BugVersion = VELUMA_BUG_VERSION;
    int StageCode = VELUMA_STAGE_CODE;
    int NonReleaseVersion = VELUMA_NON_RELEASE_VERSION;

    virtual void Event_OpenDocument(const QString& item);
    virtual void Event_Close();
    virtual void Event_Open();
    virtual PrefStore MakePreferences();

    // Documents handed over at start or later: queued and opened one after
    // another, in the order given, each once the one before it has finished,
    // no other long command runs and no window that edits the working state
    // is up. Each start's documents are a group: groups go in the order their
    // starts were made (`started`; one not known goes last), those of one
    // start together and after any group already being opened.
    void openDocuments(const QStringList& items, veluma::StartStamp started = {});
    // Another start handed over its documents: the main window comes to the
    // front and they join the queue.
    void documentsHandedOver(const QStringList& items, veluma::StartStamp started);
    // Whether a start made before a given one has yet to hand over its
    // documents: a group waits for those (for a few seconds at most).
    void setEarlierStartPending(std::function<bool(veluma::StartStamp)> pending) {
        earlierStartPending_ = std::move(pending);
    }

    bool isPreRelease() const { return StageCode < 3; }
    // "1.0.0", with "b" and the pre-release number in pre-release builds.
    QString versionNumberText() const;

    // Ends the run: the close event writes the preferences, then the event loop ends.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Where the folders that ship with the program are found (see
    // findShippedData); empty when they are nowhere.
    static QString shippedDataFolder();
    // Makes shippedDataFolder answer folder; std::nullopt looks again.
    static void setShippedDataFolderForTesting(std::optional<QString> folder);

  private:
    // The store's part of the open and close events (defined with the store):
    // the saved values read over the defaults, the store written, and the
    // launch count of the version check, true when this launch runs the check.
    void readPreferences();
    void writePreferences();
    bool versionCheckDue();

    bool canOpenDocumentNow() const;
    bool waitingForEarlierStart();
    void openQueuedDocuments();

    struct DocumentGroup {
        veluma::StartStamp started;
        QStringList items;
        bool begun = false; // its first document has been opened
    };

    bool quitRequested_ = false;
    bool closed_ = false;
    bool opened_ = false; // the open sequence has finished
    bool openingDocuments_ = false;
    std::deque<DocumentGroup> queuedDocuments_;
    std::function<bool(veluma::StartStamp)> earlierStartPending_;
    QElapsedTimer waitingSince_;
    QTimer* documentRetry_ = nullptr;
};

// The registered application object.
MyApp& App();
bool AppExists();

// Marks a window that holds nothing of the working set, so documents handed
// over are opened while it is up: the folder selection (which a document
// hides), the Debug and About windows, the version check and the progress
// windows. Every other window beside the main window holds them back.
void letDocumentsThrough(QWidget* window);
