#pragma once
// The "Export & Scale Images" window: which grades are exported as scaled
// JPEG copies and at which size. One instance that stays alive, hidden,
// between openings so the last choices remain; its close box ends it.

#include <QDialog>

#include "platform/controls.h"

class QGroupBox;
class QPushButton;

class Scale_Image : public QDialog {
    Q_OBJECT
  public:
    ~Scale_Image() override;
    // The live instance, made from the form when there is none.
    static Scale_Image& instance();
    static bool exists();
    // Shows the window, or brings the shown one forward.
    void Show();

    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QGroupBox* GroupBox1 = nullptr;
    veluma::CheckBox* GA = nullptr;
    veluma::CheckBox* GN = nullptr;
    veluma::CheckBox* GC = nullptr;
    veluma::CheckBox* GB = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    // Members by index 0..5; the index names the export size.
    veluma::RadioButton* Size_button[6] = {};

    // OK: hides the window and runs the export (export/scale_export_run.cpp).
    void PushButton1_Action();
    // Cancel: hides the window.
    void PushButton2_Action();
    void Size_button_Open(int index);

    // Whether the images of a grade (0 none, 1 A, 2 B, 3 C) are ticked.
    bool gradeTicked(int grade) const;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    Scale_Image();
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
