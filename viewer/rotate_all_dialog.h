#pragma once
// The batch rotate dialog: which images to turn (all, or those of ticked
// grades) and by how much. It turns nothing itself; OK and Cancel answer
// through the main window's dialog_ok and hide it, and the command reads its
// controls afterwards. One instance for the run, so its choices carry over.

#include <QDialog>

#include "platform/controls.h"

class QPushButton;

class rotate_all_dialog : public QDialog {
    Q_OBJECT
  public:
    // The single instance, created with its controls on first use.
    static rotate_all_dialog& instance();
    static bool exists();
    static void destroyInstance(); // tests

    veluma::RadioButton* Rotation_cw = nullptr;
    veluma::RadioButton* Rotation_ccw = nullptr;
    veluma::RadioButton* Rotation_180 = nullptr;
    veluma::RadioButton* Radio_all = nullptr;
    veluma::RadioButton* Radio_select = nullptr;
    veluma::CheckBox* GA = nullptr;
    veluma::CheckBox* GB = nullptr;
    veluma::CheckBox* GC = nullptr;
    veluma::CheckBox* GN = nullptr;
    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel

    void PushButton1_Action();
    void PushButton2_Action();
    void Radio_all_Action();
    void Radio_select_Action();

    // Escape and the window's close both answer Cancel: the dialog is left
    // through its two buttons only.
    void reject() override;

  private:
    rotate_all_dialog();
};
