#pragma once
// The "File Loading" window, in which the user chooses a folder of images.

#include <QDialog>

class QPushButton;

class folder_window : public QDialog {
    Q_OBJECT
public:
    ~folder_window() override;
    static folder_window* instance();
    static bool exists();
    QPushButton* select_button = nullptr;
    QPushButton* cancel_button = nullptr;

private:
    folder_window();
    void select_Action();
};
