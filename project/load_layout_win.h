#pragma once
// The confirmation "Load Image Set" shown before a project replaces the loaded
// images. Its buttons only close it with their answer; the caller then runs
// the answer's steps (PushButton1_Action for "Continue", PushButton2_Action
// for "Cancel"). One instance, hidden after each answer and reused.

#include <QDialog>

#include "platform/controls.h"

class QPushButton;

namespace veluma {
class Canvas;
}

class load_layout_win : public QDialog {
    Q_OBJECT
  public:
    // The single window, created hidden on first use.
    static load_layout_win* instance();
    static bool exists();
    static void destroyInstance();

    bool file_load = false; // "Continue" opens the file handed over by the desktop

    void StaticText1_Open() {}
    void PushButton2_Action(); // "Cancel"
    void PushButton1_Action(); // "Continue"
    void Canvas2_Paint();

    veluma::StaticText* StaticText1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    veluma::Canvas* Canvas2 = nullptr;

  private:
    explicit load_layout_win(QWidget* parent);
};
