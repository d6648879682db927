#pragma once
// The Debug window: the list of logged texts, newest first, and the switch
// that also appends them to "Debug File" in the application folder.

#include <QWidget>

#include "platform/canvas.h"
#include "platform/controls.h"

class debug_log_list;
class QPushButton;

class debug_window : public QWidget {
    Q_OBJECT
  public:
    ~debug_window() override;
    // The Debug window, created (and so shown) when none exists.
    static debug_window* instance();
    static bool exists();

    void Show();
    void setLeft(int left);
    void setTop(int top);

    bool debug_file_made = false;

    debug_log_list* debug_list = nullptr;
    QPushButton* PushButton1 = nullptr;
    veluma::CheckBox* debug_file = nullptr;
    QPushButton* reset_debug = nullptr;
    veluma::Canvas* Canvas1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    void PushButton1_Action();
    void debug_file_Action();
    void reset_debug_Action();
    void Canvas1_Open();
    void PushButton2_Action();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    debug_window();
    void Layout();
    void CreateControls();
};

// Path of "Debug File" in the application folder.
QString debugFilePath();
