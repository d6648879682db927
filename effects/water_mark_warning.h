#pragma once
// The notice shown when the watermark picture's white is taken as
// transparent: it points to the tutorial and lets the user switch itself off.
// Each showing is a new modal window run through the dialog seam.

#include <functional>

#include <QDialog>
#include <QString>

#include "platform/canvas.h"
#include "platform/controls.h"

class QPushButton;

namespace watermark {

// "Watermarks/Watermark Tutorial.webarchive" in the application folder.
QString tutorial_path();
// Opens the tutorial with the application the desktop assigns to it; a
// missing document is left alone.
void open_tutorial();
// Replaces the desktop opener (tests); nullptr restores it.
void setDocumentOpenerForTesting(std::function<void(const QString& path)> opener);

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
