#pragma once
// The page text editor: one window in which a free text of the page layout is
// written, with its font, size, colour, justification and rotation. It adds a
// new page text or changes the selected one, and is modal while it edits.

#include <QDialog>
#include <QString>

class QFrame;
class QGroupBox;
class QPushButton;
class QSlider;
class QTextEdit;

namespace veluma {
class BevelButton;
class Canvas;
class Graphics;
class PopupMenu;
class StaticText;
} // namespace veluma

class page_text : public QDialog {
    Q_OBJECT
  public:
    static page_text& instance();
    static bool exists();
    static void destroyInstance();

    // The text tool's opening: page colour, left justified, no rotation,
    // then shown; text, font and size are what the editor holds.
    static void showForNewText();
    // The double click's opening on the selected page text n > 0.
    static void showForSelectedText();

    int rot_angle = 0; // degrees, 0..360

    void set_just_buttons(int type);
    void set_rotation_buttons(int type);
    void draw_sample(int angle);

    // Justification held by the text field: 1 left, 2 centre, 3 right.
    int alignment() const { return alignment_; }
    // The text field's text with carriage returns between lines.
    QString captionText() const;
    void setCaptionText(const QString& text);
    QColor captionTextColour() const { return fieldText_; }
    QColor captionBackColour() const { return fieldBack_; }
    QString captionFont() const { return fieldFont_; }
    int captionSize() const { return fieldSize_; }
    // Name of the picture a bevel button shows ("ileftb", "a90" ...).
    static QString iconName(const veluma::BevelButton* button);

    // Handlers, in the order of the window.
    void pg_font_menu_Open();
    void pg_font_menu_Change();
    void pg_sizemenu_Change();
    void Event_Activate();
    void pg_caption_color_MouseDown();
    void pg_caption_color_Paint(veluma::Graphics& g);
    void bbr_MouseDown();
    void rotation_slider_MouseDown();
    void rotation_slider_ValueChanged();
    void PushButton1_Action();
    void PushButton2_Action();

    // Controls.
    veluma::StaticText* StaticText3 = nullptr;
    QFrame* Separator2 = nullptr;
    QTextEdit* captiontext = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::PopupMenu* pg_font_menu = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    veluma::PopupMenu* pg_sizemenu = nullptr;
    veluma::StaticText* StaticText6 = nullptr;
    veluma::Canvas* pg_caption_color = nullptr;
    veluma::StaticText* StaticText4 = nullptr;
    veluma::BevelButton* left_bb = nullptr;
    veluma::BevelButton* center_bb = nullptr;
    veluma::BevelButton* right_bb = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    veluma::BevelButton* bb0 = nullptr;
    veluma::BevelButton* bb90 = nullptr;
    veluma::BevelButton* bb180 = nullptr;
    veluma::BevelButton* bb270 = nullptr;
    veluma::BevelButton* bbr = nullptr;
    QSlider* rotation_slider = nullptr;
    veluma::StaticText* st_deg = nullptr;
    veluma::Canvas* Canvas1 = nullptr;
    veluma::Canvas* small_canvas = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

  public slots:
    void reject() override; // the window's close box and Escape act as Cancel

  protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    page_text();
    void CreateControls();
    void runModally();
    void presetRotation(int type, int angle);
    void setFieldFont(const QString& font, int size);
    void setFieldColours(const QColor& text, const QColor& back);
    void setJustIcons(const char* left, const char* centre, const char* right);

    int alignment_ = 1;
    QString fieldFont_ = QStringLiteral("System");
    int fieldSize_ = 12;
    QColor fieldText_{0, 0, 0};
    QColor fieldBack_{255, 255, 255};
    bool closed_ = false;
};
