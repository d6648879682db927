#pragma once
// The notice shown when a custom photo size lies outside the sizes a frame may
// have: a caution picture, two lines the caller fills and a "Continue" button.
// One instance, made on first use; the caller shows it modally.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

class QPushButton;

class size_warning : public QDialog {
    Q_OBJECT
  public:
    static size_warning& instance();
    static bool exists();
    static void destroyInstance();

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr; // upper line
    veluma::StaticText* StaticText1 = nullptr; // lower line
    QPushButton* PushButton1 = nullptr;        // "Continue"

    // Runs the notice modally until "Continue" closes it.
    void showModal();

    void Canvas1_Paint(veluma::Graphics& g);
    void PushButton1_Action();

  protected:
    void reject() override; // Escape and the close box act as "Continue"

  private:
    size_warning();
};
