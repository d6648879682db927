#pragma once
// The "Background Options" dialog: chooses the page background picture from
// a loaded image or a file, its density and its quarter turns, with a live
// preview on a miniature of the paper. One dialog serves both page kinds.

#include <memory>

#include <QDialog>
#include <QPointer>
#include <QString>

#include "effects/background_preview_layout.h"
#include "platform/canvas.h"
#include "platform/controls.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QScrollBar;
class QSlider;

namespace veluma {
class PrinterSetup;
}

class backgnd_dialog : public QDialog {
    Q_OBJECT
  public:
    // The single instance, created hidden on first use and kept.
    static backgnd_dialog& instance();
    static bool exists();
    static void destroyInstance();

    int old_bkgnd_rotation = 0;
    int old_bkgnd_image_number = 0;
    double old_bkgnd_image_density = 0;
    // The preview source: a loaded image's preview (shared), the chosen file cut
    // to the canvas, a blank picture, or none.
    std::shared_ptr<veluma::Picture> temp_picture;

    QGroupBox* GroupBox1 = nullptr;
    veluma::RadioButton* from_images = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    veluma::RadioButton* from_file = nullptr;
    QPushButton* PushButton3 = nullptr; // Select
    veluma::StaticText* backgnd_name = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QSlider* Slider2 = nullptr;
    veluma::StaticText* StaticText4 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    veluma::RadioButton* Rotation_d = nullptr;
    veluma::RadioButton* Rotation_cw = nullptr;
    veluma::RadioButton* Rotation_180 = nullptr;
    veluma::RadioButton* Rotation_ccw = nullptr;
    QGroupBox* preview = nullptr;
    QFrame* margin_paper = nullptr;
    veluma::Canvas* Canvas1 = nullptr;
    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel

    // Places the paper and the printable area of the page setup in the preview.
    void layout_preview(const veluma::PrinterSetup& setup);

    void draw_canvas();
    void define_background();
    void select_image();

    void Event_Activate();
    void PushButton1_Action(); // OK
    void PushButton2_Action(); // Cancel

    // The preview as draw_canvas shows it, the canvas's size.
    veluma::Picture composed_preview() const;
    // How many times a background file has been opened (one per choice).
    int fileOpenCount() const { return fileOpens_; }

  protected:
    void showEvent(QShowEvent* e) override;
    void reject() override; // Escape and the close box act as Cancel

  private:
    backgnd_dialog();
    void sourceModeImages();
    void sourceModeFile();
    void rotationChosen(veluma::RadioButton* button, int rotation);
    void showReadout();
    void showNoFile();
    void showFileName(const QString& path);
    void fileCheckFailed();
    // Cuts a picture to the canvas and keeps it as the choice of that path.
    void keepFilePicture(const QString& path, const veluma::Picture& picture);
    veluma::Picture openBackgroundFile(const QString& path);
    bool fileMode() const;

    // The chosen file, opened once per choice and kept reduced.
    QString keptPath_;
    std::shared_ptr<veluma::Picture> keptSource_;
    int fileOpens_ = 0;
};
