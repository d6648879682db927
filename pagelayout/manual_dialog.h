#pragma once
// The confirmation shown when manual layout is switched off, because the next
// automatic placement discards the frames' hand placement. OK leaves manual
// layout and places the frames again; Cancel (also Return) stays in manual
// layout. Shown without waiting over the main window; its buttons finish the
// work. One instance, made hidden on first use and kept; both buttons hide it.

#include <QDialog>

class QPushButton;

namespace veluma {
class Canvas;
class Graphics;
class StaticText;
} // namespace veluma

class manual_dialog : public QDialog {
    Q_OBJECT
  public:
    static manual_dialog& instance();
    static bool exists();
    static void destroyInstance();

    void Show();
    void Hide();

    veluma::Canvas* Canvas1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    QPushButton* PushButton2 = nullptr; // "Cancel", the default button
    QPushButton* PushButton1 = nullptr; // "OK"

    void StaticText2_Open();
    void PushButton1_Action(); // OK
    void PushButton2_Action(); // Cancel
    void Canvas1_Paint(veluma::Graphics& g);

  protected:
    // Only the two buttons answer: Escape and the close box do nothing.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    manual_dialog();
};
