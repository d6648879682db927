#pragma once
// The confirmation window that removes the images graded C from the image
// set. The files on disk are never touched; the display order, exclusions,
// page-layout frames and the event layout's image are reset.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

class QPushButton;

class delete_image : public QDialog {
    Q_OBJECT
  public:
    ~delete_image() override;
    // The single instance, created on first use.
    static delete_image* instance();
    static bool exists();

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    veluma::StaticText* StaticText4 = nullptr;
    veluma::StaticText* StaticText3 = nullptr;
    QPushButton* PushButton2 = nullptr; // Cancel
    QPushButton* PushButton1 = nullptr; // Remove Images

    void PushButton1_Action();
    void PushButton2_Action();
    void Canvas1_Paint(veluma::Graphics& g);
    void StaticText1_Open();

  private:
    delete_image();
};
