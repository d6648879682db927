#pragma once
// The confirmation before every image caption is emptied, which cannot be
// undone. "Continue" empties the captions of all loaded images (the captions
// of page layout frames are not image captions); "Cancel", Return and the
// close box change nothing. Shown without waiting; its own buttons act.

#include <QDialog>

class QPushButton;

namespace veluma {
class Canvas;
class Graphics;
class StaticText;
} // namespace veluma

class caption_warning : public QDialog {
    Q_OBJECT
  public:
    // The open window, or a new one, visible from its creation.
    static caption_warning& instance();
    static bool exists();

    void canvas1_Paint(veluma::Graphics& g);
    void PushButton1_Action(); // "Continue"
    void PushButton2_Action(); // "Cancel"

    veluma::Canvas* canvas1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    veluma::StaticText* StaticText1 = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    caption_warning();
};
