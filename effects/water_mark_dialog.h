#pragma once
// The watermark dialog "Text Water Mark": edits the text and the image
// watermark on two pages with a live preview on the sample photograph. Most
// settings go into the main window as they change; the two opacities and the
// image scale wait in their sliders for OK, which stores everything in the
// preference file. OK and Cancel hide the dialog; it lives on for the run.

#include <QDialog>
#include <QString>

#include "effects/page_appearance_state.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/form_controls.h"

class QFrame;
class QPushButton;
class QSlider;

namespace watermark {

// The transparency read-out of an opacity slider at v (0..255): "100%" at 0, "0%" at 253 to 255.
QString transparency_text(int v);
// The names of the PNG pictures in folder, in the folder's order, and the
// number of entries the folder holds (pictures or not).
QStringList watermark_pictures(const QString& folder, int* itemCount = nullptr);

} // namespace watermark

class WaterMark : public QDialog {
    Q_OBJECT
  public:
    // The single dialog, created hidden and loaded from the preferences on first use.
    static WaterMark& instance();
    static bool exists();
    static void destroyInstance();

    // Set while the position boxes load their stored states.
    bool loading = false;
    // Keeps the white-as-transparent notice away while that box is set from the stored choice.
    bool openbypass = true;

    veluma::TabPanel* TabPanel1 = nullptr;
    veluma::Canvas* preview = nullptr;
    veluma::StaticText* StaticText6 = nullptr;
    QPushButton* PushButton3 = nullptr; // OK
    QPushButton* PushButton4 = nullptr; // Cancel
    QPushButton* watermark_tutorial = nullptr;

    // Page "Text".
    veluma::EditField* water_text = nullptr;
    veluma::PopupMenu* pg_font_menu = nullptr;
    veluma::PopupMenu* pg_sizemenu = nullptr;
    veluma::BevelButton* BevelButton2 = nullptr;
    veluma::StaticText* text_offset = nullptr;
    veluma::UpDownArrows* UpDownArrows2 = nullptr;
    QSlider* water_mark_text_trans_slider = nullptr;
    veluma::StaticText* text_read = nullptr;
    veluma::PerWatermarkLocation<veluma::CheckBox*> water_cb;

    // Page "Image".
    veluma::PopupMenu* water_mark_files = nullptr;
    veluma::CheckBox* white_transparent = nullptr;
    veluma::StaticText* white_caption = nullptr; // the box's caption, wrapped beside it
    veluma::StaticText* Image_offset = nullptr;
    veluma::UpDownArrows* UpDownArrows1 = nullptr;
    QSlider* watermark_scale_slider = nullptr;
    veluma::StaticText* scale_read = nullptr;
    QSlider* water_mark_image_trans_slider = nullptr;
    veluma::StaticText* trans_read = nullptr;
    veluma::PerWatermarkLocation<veluma::CheckBox*> image_cb;

    void TabPanel1_Change();
    void water_text_TextChange();
    void pg_sizemenu_Open();
    void pg_sizemenu_Change();
    void pg_font_menu_Open();
    void pg_font_menu_Change();
    void water_cb_Open();
    void water_cb_Action(int index);
    void water_mark_text_trans_slider_ValueChanged();
    void water_mark_text_trans_slider_MouseEnter();
    void water_mark_text_trans_slider_MouseExit();
    void image_cb_Action(int index);
    void image_cb_Open();
    void water_mark_image_trans_slider_ValueChanged();
    void water_mark_image_trans_slider_MouseEnter();
    void water_mark_image_trans_slider_MouseExit();
    void watermark_scale_slider_ValueChanged();
    void watermark_scale_slider_MouseEnter();
    void watermark_scale_slider_MouseExit();
    void white_transparent_Open();
    void white_transparent_Action();
    bool BevelButton2_MouseDown(int x, int y);
    void BevelButton2_Open();
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();
    void UpDownArrows2_Down();
    void UpDownArrows2_Up();
    void water_mark_files_Open();
    void water_mark_files_Change();
    void PushButton3_Action();
    void PushButton4_Action();
    void preview_Paint(veluma::Graphics& g);
    void watermark_tutorial_Action();
    void Event_Open();
    // Recomposes the preview from the controls and the main window's settings and draws it.
    void draw_caption();
    // The composed preview: the sample photograph with both watermarks.
    veluma::Picture preview_picture();

  protected:
    void reject() override;                   // Escape presses Cancel
    void closeEvent(QCloseEvent* e) override; // the close box ends the dialog
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WaterMark(QWidget* parent);
    void build();
    void set_swatch();
    void load_boxes(veluma::PerWatermarkLocation<veluma::CheckBox*>& boxes, const char* prefix,
                    veluma::WatermarkLocations& locations);
};
