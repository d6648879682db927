#pragma once
// The application object: the preference store, the version fields, and the
// open, open-document and close events of the application.

#include <memory>

#include <QObject>
#include <QString>

#include "prefs/pref_container.h"

class Menu;

class MyApp : public QObject {
    Q_OBJECT
public:
    MyApp();
    ~MyApp() override;

    std::unique_ptr<PrefContainer> mPrefs;
    Menu* MenuBar = nullptr;

    int MajorVersion = VELUMA_MAJOR_VERSION;
    int MinorVersion = VELUMA_MINOR_VERSION;
    int BugVersion = VELUMA_BUG_VERSION;
    int StageCode = VELUMA_STAGE_CODE;
    int NonReleaseVersion = VELUMA_NON_RELEASE_VERSION;

    virtual void Event_OpenDocument(const QString& item);
    virtual void Event_Close();
    virtual void Event_Open();
    virtual std::unique_ptr<PrefContainer> MakePreferences();

    bool isPreRelease() const { return StageCode < 3; }
    // "1.0.0", with "b" and the pre-release number in pre-release builds.
    QString versionNumberText() const;

    // Ends the run: the close event writes the preferences, then the event loop ends.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Where the folders that ship with the program are found.
    static QString shippedDataFolder();

private:
    bool quitRequested_ = false;
    bool closed_ = false;
};

// The registered application object.
MyApp& App();
bool AppExists();
