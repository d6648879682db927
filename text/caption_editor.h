#pragma once
// The image caption editor: a small modal window in which the caption of one
// image (Contact Sheet page: the image in the selected cell) or of one frame
// (Page Layout page: the selected frame) is written, changed or cleared.
// Window1::setup_canvas_caption places it over the page preview and opens it.

#include <QDialog>
#include <QString>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class imagecaption : public QDialog {
    Q_OBJECT
  public:
    static imagecaption& instance();
    static bool exists();
    static void destroyInstance();

    // Window1::setup_canvas_caption: moves the editor over the page preview,
    // loads the caption of the selected cell's image (Contact Sheet page) or
    // of the selected frame (Page Layout page) and runs it modally.
    static void openForSelection();

    void PushButton1_Action(); // OK: commit, with a debug line on the Contact Sheet page
    void PushButton2_Action(); // Cancel
    void PushButton3_Action(); // Clear Caption: empties the field, stores nothing
    // Return commits; every key also gets the field's ordinary handling except
    // Return, which only commits.
    bool EditField1_KeyDown(const QString& key);

    QString fieldText() const;
    void setFieldText(const QString& text);

    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* EditField1 = nullptr;

  public slots:
    // Escape and the close box act as Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    imagecaption();
    void commit(bool withDebugLine);
    void finish(int result);
};
