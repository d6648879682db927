#pragma once
// The "Print To File" window: the page range, the margin choice and the
// output resolution of the page files, with readouts of the page size, the
// pixel size and the data size of one page file. Every opening builds it
// anew from the form; both buttons close it.

#include <QDialog>

#include "platform/canvas.h"
#include "platform/controls.h"

class QFrame;
class QPushButton;

class file_output : public QDialog {
    Q_OBJECT
  public:
    ~file_output() override;
    // The open window, or a new one built from the form.
    static file_output& instance();
    static bool exists();
    void Show();
    // Closes the window; it ends once the running handler has returned.
    void Close();

    veluma::Canvas* Canvas2 = nullptr;
    veluma::RadioButton* all_button = nullptr;
    veluma::RadioButton* RadioButton2 = nullptr;
    veluma::PopupMenu* first_menu = nullptr;
    veluma::PopupMenu* last_menu = nullptr;
    veluma::StaticText* StaticText4 = nullptr;
    veluma::Canvas* Canvas1 = nullptr;
    veluma::RadioButton* with_margins = nullptr;
    veluma::RadioButton* without_margins = nullptr;
    QPushButton* PushButton1 = nullptr; // OK
    veluma::PopupMenu* PopupMenu1 = nullptr;
    QPushButton* PushButton2 = nullptr; // Cancel
    veluma::StaticText* StaticText1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::StaticText* Image_size = nullptr;
    veluma::StaticText* file_size = nullptr;
    veluma::StaticText* StaticText5 = nullptr;
    veluma::StaticText* print_size = nullptr;
    veluma::StaticText* StaticText3 = nullptr;
    veluma::StaticText* StaticText7 = nullptr;
    QFrame* Separator5 = nullptr;
    veluma::StaticText* StaticText6 = nullptr;
    QFrame* Separator2 = nullptr;
    veluma::StaticText* StaticText8 = nullptr;
    QFrame* Separator3 = nullptr;
    veluma::StaticText* StaticText9 = nullptr;
    QFrame* Separator1 = nullptr;

    // Page range and margins (export/file_output_range.cpp).
    void all_button_Action();
    void RadioButton2_Action();
    void first_menu_Change();
    // Offers the pages in force again once their count has changed.
    void update_range();
    void with_margins_Action();
    void without_margins_Action();
    // OK: the print-to-file run (export/file_output_run.cpp).
    void PushButton1_Action();
    // Resolution and readouts (export/file_output_readouts.cpp).
    void PopupMenu1_Open();
    void PopupMenu1_Change();
    void PushButton2_Action();
    void Event_Open();
    void update_size();
    void update_image_size();

  private:
    file_output();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // The page in points: the paper with margins, else the printable area.
    QSize pagePoints() const;
};
