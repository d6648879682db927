#pragma once
// The page caption window: the main caption and the optional sub caption of
// the contact sheet and page layout pages, with their fonts, sizes, styles,
// one colour, one alignment and the gap between the lines. It is made hidden
// on first use and lives for the rest of the run: its controls, its three
// alignment properties and the main window's six caption properties are the
// caption settings that the renderers, the page layout and the project file
// read (through settings()) and that the project file restores.

#include <QDialog>
#include <QString>

#include "text/caption_settings.h"

class QGroupBox;
class QPushButton;

namespace veluma {
class BevelButton;
class Canvas;
class CheckBox;
class EditField;
class Graphics;
class PopupMenu;
class StaticText;
} // namespace veluma

class captionwindow : public QDialog {
    Q_OBJECT
  public:
    // The one window, made hidden on first use; the main window must exist.
    static captionwindow& instance();
    static bool exists();
    // Ends the window, so the next use makes a fresh one from the preferences (tests).
    static void destroyInstance();

    bool left_alignment = false;
    bool center_alignment = false;
    bool right_alignment = false;

    // The current caption settings, read from the controls, the alignment
    // properties and the main window's caption properties: the one reading of
    // the caption sizes and the gap, in points, and of the menus' rows.
    veluma::PageCaptionSettings settings() const;

    // Selects the font row of that name in a font menu (its second row when
    // no row has it), which runs the menu's change handler; the project file
    // reader restores "pg_caption_font" and "sub_caption_font" with it.
    void selectFont(veluma::PopupMenu* menu, const QString& name);

    // Handlers, in the order of the window.
    void PushButton1_Action();
    void PushButton2_Action();
    void pg_font_menu_Open();
    void pg_font_menu_Change();
    void cap_main_bold_Open();
    void cap_main_bold_Action();
    void cap_main_italic_Open();
    void cap_main_italic_Action();
    void cap_main_underline_Open();
    void cap_main_underline_Action();
    bool center_bb_MouseDown(int x, int y);
    void left_bb_Open();
    bool left_bb_MouseDown(int x, int y);
    bool right_bb_MouseDown(int x, int y);
    bool pg_caption_color_MouseDown(int x, int y);
    void pg_caption_color_Open();
    void pg_caption_color_Paint(veluma::Graphics& g);
    void captiontext_Open();
    void captiontext_TextChange();
    void pg_sizemenu_Open();
    void pg_sizemenu_Change();
    void pg_sub_caption_Open();
    void pg_sub_caption_Action();
    void sub_gap_Open();
    void sub_gap_Change();
    void cap_sub_bold_Open();
    void cap_sub_bold_Action();
    void cap_sub_italic_Open();
    void cap_sub_italic_Action();
    void cap_sub_underline_Open();
    void cap_sub_underline_Action();
    void sub_captiontext_Open();
    void sub_captiontext_TextChange();
    bool sub_captiontext_KeyDown(const QString& key);
    void sub_font_menu_Open();
    void sub_font_menu_Change();
    void sub_sizemenu_Open();
    void sub_sizemenu_Change();
    void preview_Paint(veluma::Graphics& g);

    void draw_caption();
    void set_just_buttons(int n);
    // The alignment buttons show the alignment the three properties hold (the
    // last one set in the order left, centre, right); with none set, all three
    // show their plain pictures.
    void showAlignmentButtons();

    // Name of the picture an alignment button shows ("icenterb" ...).
    static QString iconName(const veluma::BevelButton* button);

    // Controls, in creation order.
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    veluma::PopupMenu* pg_font_menu = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::CheckBox* cap_main_bold = nullptr;
    veluma::CheckBox* cap_main_italic = nullptr;
    veluma::CheckBox* cap_main_underline = nullptr;
    veluma::BevelButton* center_bb = nullptr;
    veluma::BevelButton* left_bb = nullptr;
    veluma::BevelButton* right_bb = nullptr;
    veluma::StaticText* StaticText7 = nullptr;
    veluma::StaticText* StaticText6 = nullptr;
    veluma::Canvas* pg_caption_color = nullptr;
    veluma::EditField* captiontext = nullptr;
    veluma::PopupMenu* pg_sizemenu = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    veluma::CheckBox* pg_sub_caption = nullptr;
    veluma::StaticText* StaticText5 = nullptr;
    veluma::PopupMenu* sub_gap = nullptr;
    veluma::CheckBox* cap_sub_bold = nullptr;
    veluma::CheckBox* cap_sub_italic = nullptr;
    veluma::CheckBox* cap_sub_underline = nullptr;
    veluma::EditField* sub_captiontext = nullptr;
    veluma::PopupMenu* sub_font_menu = nullptr;
    veluma::PopupMenu* sub_sizemenu = nullptr;
    veluma::StaticText* StaticText3 = nullptr;
    veluma::StaticText* StaticText4 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    veluma::Canvas* preview = nullptr;

  public slots:
    // The close box and Escape act as Cancel: the window is hidden, never ended.
    void reject() override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    captionwindow();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void raiseOpenEvents();
    void fillFontMenu(veluma::PopupMenu* menu, const QString& stored);
    void applySubCaption();
    void showAlignment(int n);
    void setAlignment(int n);

    int openedFrom_ = -1;
};
