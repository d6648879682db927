#pragma once
// The window "Write An Event File": the comment of a new event file and the
// question whether to write it. One instance, made on first use and shown at
// once; OK and Cancel hide it, and it keeps its comment between uses.

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace veluma {
class StaticText;
} // namespace veluma

class Event_comment : public QDialog {
    Q_OBJECT
  public:
    // The one window, made (and shown) when there is none.
    static Event_comment& instance();
    static bool exists();
    static void destroyInstance();
    // The "Write Event File" command: the window, made on first use, shown or
    // brought to the front; it does not wait for an answer.
    static void showDialog();

    void Event_Open();
    void PushButton1_Action(); // OK: writes the event file
    void PushButton2_Action(); // Cancel

    veluma::StaticText* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* EditField1 = nullptr;

  public slots:
    void reject() override; // Escape and the close box hide the window, as Cancel does

  private:
    Event_comment();
    void Layout();
    void CreateControls();
};
