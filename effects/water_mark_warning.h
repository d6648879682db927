#pragma once
// The notice shown when the watermark picture's white is taken as
// transparent: it points to the tutorial and lets the user switch itself off.
// Each showing is a new modal window run through the dialog seam.

#include <QDialog>
#include <QString>

#include "platform/canvas.h"
#include "platform/controls.h"

class QPushButton;

namespace watermark {

// "Watermarks/Watermark Tutorial.html" in the application folder.
QString tutorial_path();
// Opens the tutorial in the desktop's browser; a missing document, or one no
// browser would take, is told in a message.
void open_tutorial(QWidget* parent);

} // namespace watermark

class water_mark_warning : public QDialog {
    Q_OBJECT
  public:
    explicit water_mark_warning(QWidget* parent = nullptr);

    // Makes a new notice and runs it modally until one of its buttons closes it.
    static void show_notice(QWidget* parent);

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    veluma::CheckBox* rotation_bypass = nullptr;
    QPushButton* PushButton2 = nullptr; // "Open Tutorial"
    QPushButton* PushButton1 = nullptr; // "Continue"

    void Canvas1_Paint(veluma::Graphics& g);
    void PushButton1_Action();
    void PushButton2_Action();
    void rotation_bypass_Action();

  protected:
    void reject() override; // Escape and the close box go on, as "Continue"
};
