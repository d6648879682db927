#pragma once
// The confirmation window "Clear Image Set": "Clear Images" empties the image
// set and everything that refers to image numbers; "Cancel" changes nothing.
// One instance, created on first use and hidden after each answer.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

class QPushButton;

class clear_image_set : public QDialog {
    Q_OBJECT
  public:
    ~clear_image_set() override;
    // The single window, created hidden on first use.
    static clear_image_set* instance();
    static bool exists();
    static void destroyInstance();

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    QPushButton* PushButton2 = nullptr; // Cancel
    QPushButton* PushButton1 = nullptr; // Clear Images

    // "Clear Images": the reset, which hides this window as its last steps do.
    void PushButton1_Action();
    // "Cancel".
    void PushButton2_Action();
    void Canvas1_Paint(veluma::Graphics& g);

  private:
    clear_image_set();
};
