#pragma once
// The online version check window: fetches the published version text from
// the maker's server, compares it with the running version and reports the
// result. Except when a newer version is reported it closes itself after a
// short pause and goes on to the folder selection.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

class QProgressBar;
class QPushButton;

class online_check : public QDialog {
    Q_OBJECT
  public:
    ~online_check() override;
    // The single instance, created on first use; a closed window is made afresh.
    static online_check* instance();
    static bool exists();

    void Show();
    // Closes the window; the instance ends.
    void Close();

    // Runs the whole check; returns when its outcome is carried out, or, when a
    // newer version is reported, with the window waiting for the user.
    void online_version_check();

    void PushButton1_Action();
    bool PushButton3_MouseDown();
    void Canvas1_Paint(veluma::Graphics& g);
    void StaticText2_Open() {}
    void Event_Open() {}

    QPushButton* PushButton1 = nullptr;
    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    QProgressBar* ChasingArrows1 = nullptr;
    QPushButton* PushButton3 = nullptr;

    // How long the failed and current outcomes stay on screen (3 s); tests shorten it.
    static void setPauseMs(int ms);

    // How long the transfer may take before the check reports the failed outcome (10 s).
    static void setTimeoutMs(int ms);
    static int timeoutMs();

    static constexpr int kMaxReplyBytes = 4096;
    static constexpr int kShownReplyChars = 200;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    online_check();
    void showOutcome(const QString& headline, const QString& detail);
    void pause();
    QString server() const;

    bool checking_ = false;
};
