#pragma once
// The "File Loading" dialog: the user fills the image set from a folder, added
// to the images loaded or replacing them, or opens a saved project instead.

#include <QDialog>

#include "platform/controls.h"

class QGroupBox;
class QPushButton;

class folder_window : public QDialog {
    Q_OBJECT
  public:
    ~folder_window() override;
    // The single instance, created on first use.
    static folder_window* instance();
    static bool exists();

    QGroupBox* GroupBox1 = nullptr;
    veluma::RadioButton* standard_file = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::StaticText* StaticText3 = nullptr;
    QWidget* Separator1 = nullptr;
    veluma::RadioButton* openproject = nullptr;
    veluma::StaticText* StaticText6 = nullptr;
    veluma::StaticText* StaticText5 = nullptr;
    veluma::CheckBox* ReplaceImages = nullptr;
    QPushButton* PushButton2 = nullptr; // Cancel
    QPushButton* PushButton1 = nullptr; // OK

    void standard_file_Open();
    void Event_Activate();
    void ReplaceImages_Action();
    void PushButton1_Action();
    void PushButton2_Action();

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    folder_window();
    // Empties the image set before a replacing load, once its folder is chosen.
    void emptyImageSet();
};
