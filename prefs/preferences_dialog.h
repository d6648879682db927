#pragma once
// The Preferences dialog: the general settings (print resolution, photo-size
// units, thumbnail size, page-number style, file-name extensions, placing from
// disk, the online version check). One instance, created hidden on first use;
// OK stores and writes the settings and updates the main window.

#include <QDialog>
#include <QVector>

#include "platform/controls.h"

class QFrame;
class QPushButton;

class Preferences : public QDialog {
    Q_OBJECT
  public:
    ~Preferences() override;
    // The single instance, created hidden on first use.
    static Preferences* instance();
    static bool exists();

    // On screen and to the front; does not wait for the user.
    void Show();

    // List index of DPI_popupmenu and of vMenu as last reported by their change
    // handlers, and the launch interval that belongs to vMenu's index.
    int dpi_menu = 0;
    int version_menu = 0;
    int l_limit = 0;

    QWidget* Canvas2 = nullptr;
    QVector<veluma::RadioButton*> thumb_small;
    QWidget* Canvas1 = nullptr;
    QVector<veluma::RadioButton*> RadioButton2;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    veluma::PopupMenu* DPI_popupmenu = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    QFrame* Separator1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    QFrame* Separator2 = nullptr;
    veluma::StaticText* StaticText3 = nullptr;
    QFrame* Separator3 = nullptr;
    QWidget* Canvas3 = nullptr;
    QVector<veluma::RadioButton*> page_number;
    veluma::StaticText* StaticText7 = nullptr;
    QFrame* Separator5 = nullptr;
    veluma::StaticText* StaticText8 = nullptr;
    QFrame* Separator6 = nullptr;
    veluma::CheckBox* disk_place_check = nullptr;
    veluma::StaticText* StaticText9 = nullptr;
    QFrame* Separator7 = nullptr;
    QWidget* Canvas4 = nullptr;
    QVector<veluma::RadioButton*> ph_extensions;
    veluma::StaticText* StaticText10 = nullptr;
    QFrame* Separator8 = nullptr;
    veluma::CheckBox* vCheckBox = nullptr;
    veluma::PopupMenu* vMenu = nullptr;
    veluma::StaticText* vText1 = nullptr;
    veluma::StaticText* vText2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    veluma::StaticText* StaticText4 = nullptr;

    // Open handlers: each control loads its setting from the store.
    void thumb_small_Open(int index);
    void RadioButton2_Open(int index);
    void page_number_Open(int index);
    void ph_extensions_Open(int index);
    void disk_place_check_Open();
    void vCheckBox_Open();
    void vMenu_Open();

    void DPI_popupmenu_Change();
    void vMenu_Change();
    void vCheckBox_Action();
    void ok_Action();
    void cancel_Action();
    void PushButton1_Action();

  protected:
    // Escape and the window manager's close both act as Cancel.
    void reject() override;

  private:
    Preferences();
    void CreateControls();
    void runOpenHandlers();
    void enableVersionControls(bool enabled);
};
