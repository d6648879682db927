#pragma once
// The About box: the program's icon, name, version and the maker's notice.
// A press anywhere in it hides it; the next About command shows it again.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    ~AboutBox() override;
    // The single instance, created on first use.
    static AboutBox* instance();
    static bool exists();

    veluma::StaticText* StaticText1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::StaticText* StaticText4 = nullptr;
    veluma::Canvas* Canvas1 = nullptr;

    void StaticText2_Open();
    void Canvas1_Paint(veluma::Graphics& g);
    bool Event_MouseDown(int x, int y);

  protected:
    void mousePressEvent(QMouseEvent* e) override;

  private:
    AboutBox();
};
