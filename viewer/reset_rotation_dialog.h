#pragma once
// The confirmation asked before every image's rotation goes back to 0. It
// answers through the main window's dialog_ok: Continue true, Cancel false.
// Each use makes a fresh dialog from the form; closing it destroys it.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

class QPushButton;

class reset_rotation_dialog : public QDialog {
    Q_OBJECT
  public:
    explicit reset_rotation_dialog(QWidget* parent = nullptr);

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::StaticText* StaticText3 = nullptr;
    QPushButton* PushButton3 = nullptr;     // Cancel
    QPushButton* continue_button = nullptr; // Continue

    void continue_button_Action();
    void PushButton3_Action();
    void Canvas1_Paint(veluma::Graphics& g);

    // Escape and the close box answer Cancel, so no rotation changes.
    void reject() override;
};
