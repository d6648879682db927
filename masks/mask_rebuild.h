#pragma once
// The "Change Detected" window shown while a picture library's database is
// rebuilt: a caution icon, two lines of text and a progress bar. One
// instance, made (and shown) on first use; it stays, hidden, between rebuilds.
// Closing it ends the instance; the next progress step makes a new one.

#include <QWidget>

#include "platform/canvas.h"
#include "platform/controls.h"

class QProgressBar;

class mask_rebuild : public QWidget {
    Q_OBJECT
  public:
    // The single instance; a new one is built from the form and shows itself.
    static mask_rebuild& instance();
    static bool exists();
    static void destroyInstance();

    QProgressBar* rebuild_pbar = nullptr;
    veluma::StaticText* textdata = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    veluma::Canvas* Canvas1 = nullptr;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void textdata_Open();
    void Canvas1_Paint(veluma::Graphics& g);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    mask_rebuild();
};
