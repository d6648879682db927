#pragma once
// The "Shadow Options" dialog: shapes the contact sheet's drop shadow on a
// working copy of its twelve settings with a live preview; OK stores them in
// the main window and the preference file, Cancel drops them.

#include <QDialog>
#include <QPointer>
#include <QString>

#include "effects/shadow_settings.h"
#include "platform/canvas.h"
#include "platform/controls.h"

class QFrame;
class QGroupBox;
class QPushButton;

class shadow_window : public QDialog {
    Q_OBJECT
  public:
    // The single instance, created hidden on first use and kept.
    static shadow_window& instance();
    static bool exists();
    static void destroyInstance();

    // The Contact Sheet page's "Options": loads the stored settings into the
    // dialog, shows it and returns at once.
    static void open_for_contact_sheet();

    // Working copy, in points.
    int new_ls_butt_value = 0;
    int new_ts_butt_value = 0;
    int new_rs_butt_value = 0;
    int new_bs_butt_value = 0;
    int new_sr_butt_value = 0;
    float new_lsb_value = 0.5f;
    int new_bottom_butt_value = 4;
    int new_four_butt_value = 4;
    QString new_shadow_call;

    QGroupBox* GroupBox1 = nullptr;
    veluma::RadioButton* bottom = nullptr;
    veluma::BevelButton* bottom_butt = nullptr;
    veluma::RadioButton* four = nullptr;
    veluma::BevelButton* four_butt = nullptr;
    veluma::RadioButton* custom = nullptr;
    QFrame* Separator1 = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    veluma::PopupMenu* density = nullptr;
    veluma::CheckBox* border = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    veluma::Canvas* Canvas1 = nullptr;
    veluma::BevelButton* ts_butt = nullptr;
    veluma::BevelButton* ls_butt = nullptr;
    veluma::BevelButton* rs_butt = nullptr;
    veluma::BevelButton* bs_butt = nullptr;
    QPushButton* PushButton1 = nullptr; // Cancel
    QPushButton* PushButton3 = nullptr; // OK

    void PushButton3_Action();
    void ts_butt_Action();
    void bottom_Action();
    void four_Action();
    void custom_Action();
    void bottom_butt_Action();
    void four_butt_Action();
    void border_Action();
    void density_Change();
    void rs_butt_Action();
    void ls_butt_Action();
    void bs_butt_Action();
    void PushButton1_Action();
    void Canvas1_Paint(veluma::Graphics& g);
    void Event_Open();
    // Rebuilds the preview from the working copy and draws it.
    void draw();
    // The preview picture of the working copy, the canvas's size.
    veluma::Picture preview() const;

  protected:
    void reject() override; // Escape and the close box act as Cancel

  private:
    explicit shadow_window(QWidget* parent);
    void setExtents(const effects::ShadowExtents& e);
    void updateSideMenus();
    // Selects an item of a size button and sets its caption from it.
    static void selectItem(veluma::BevelButton* button, int index);
    static int selectedValue(const veluma::BevelButton* button);
    void sideChosen(veluma::BevelButton* button, int& field);
};
