#pragma once
// The missing image file window "Missing File Link": it shows the stored path
// of an image the project reader cannot find and leaves the answer in the
// main window's dialog_cancel and bypass_Missing_file_dialog. Each answer
// closes it; every question makes a new one.

#include <QDialog>

#include "platform/controls.h"

class QPushButton;

namespace veluma {
class Canvas;
}

class lost_file : public QDialog {
    Q_OBJECT
  public:
    explicit lost_file(QWidget* parent = nullptr);

    void Canvas1_Paint();
    void PushButton1_Action(); // "Find File"
    void PushButton2_Action(); // "Skip File"
    void rotation_bypass_Action();

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    veluma::CheckBox* rotation_bypass = nullptr;
    veluma::StaticText* StaticText4 = nullptr; // the stored path
    veluma::StaticText* StaticText5 = nullptr;
    veluma::StaticText* StaticText3 = nullptr;

  protected:
    // Neither button answers Escape: only "Find File" or "Skip File" gives an answer.
    void keyPressEvent(QKeyEvent* e) override;
};
