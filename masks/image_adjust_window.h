#pragma once
// The "Image Adjust" window: a floating editor beside the main window in which
// the user gives the selected page-layout frame a mask (tab "Mask") or an
// overlay (tab "Overlay"), each with a preview, a library browser, an action
// strip and a rotation strip. One instance, made and shown on first use; it
// changes a frame only through its Apply and Remove actions.
//
// The page layout opens it with, in this order: load both libraries, set
// Window1::selected_for_mask and pointer_for_mask, set options_window true,
// options::instance().takeFrame(the frame), call_options(9) (or 1 for
// "Overlay Image"), then Show(). So whenever the window is shown for a frame
// it holds that frame's mask, overlay and turns, and Apply untouched gives
// the frame what it has.

#include <QWidget>

#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picture.h"

class QGroupBox;
class QScrollBar;
class QTimer;
class p_layout;

class options : public QWidget {
    Q_OBJECT
  public:
    // The window: the existing one, shown or hidden, or a new one built from
    // the form, centred on the main screen with "Mask" in front and shown.
    static options& instance();
    static bool exists();
    static void destroyInstance();

    ~options() override;

    // Shows the window and brings it to the front.
    void Show();
    // Takes the frame's own turns, mask and overlay with their turns as the
    // window's choices, unchanged.
    void takeFrame(const p_layout& frame);

    // --- Fields ---------------------------------------------------------------
    int hort = 0; // placement of the last fitted drawing in the preview
    int vert = 0;
    int image_scr_height = 0;
    int image_scr_width = 0;
    veluma::Picture temp_buff;    // the frame's picture as the editor shows it; null for none
    int t1 = 0;                   // frame being edited (index into Window1::box), 0 none
    int t2 = 0;                   // its image number, 0 none
    veluma::Picture options_buff; // the preview buffer, the preview canvas's size
    int mask_select = 0;          // chosen mask, 1 to mask_count; 0 none
    int overlay_select = 0;       // chosen overlay, 1 to overlay_count; 0 none
    int mask_rotation = 0;        // quarter turns, positive clockwise, not reduced
    int overlay_rotation = 0;
    bool high_res = false;  // the next composition reads the full-size files
    int image_rotation = 0; // the frame's own quarter turns
    int down_button = 0;    // button of the last press on a strip

    // --- Controls -------------------------------------------------------------
    veluma::TabPanel* TabPanel1 = nullptr; // 0 "Mask", 1 "Overlay"
    veluma::Canvas* overlay_scroll = nullptr;
    QScrollBar* overlay_bar = nullptr;
    QGroupBox* overlaybox = nullptr;
    QGroupBox* maskbox = nullptr;
    veluma::Canvas* overlay_can = nullptr;
    veluma::Canvas* mask_can = nullptr;
    veluma::Canvas* mask_scroll = nullptr;
    QScrollBar* mask_bar = nullptr;
    veluma::Canvas* function_canvas = nullptr;
    veluma::Canvas* rot_canvas = nullptr;
    veluma::Canvas* function_canvas1 = nullptr;
    veluma::Canvas* rot_canvas1 = nullptr;

    // --- Building the form ----------------------------------------------------
    void Layout();
    void CreateControls();
    void _CreateControls0();

    // --- Event handlers ---------------------------------------------------------
    void TabPanel1_Change();
    bool overlay_scroll_MouseDown(int x, int y);
    void overlay_scroll_Paint(veluma::Graphics& g);
    bool overlay_scroll_MouseWheel(int x, int y, int deltaX, int deltaY);
    void overlay_bar_Open();
    void overlay_bar_ValueChanged();
    void overlay_can_Paint(veluma::Graphics& g);
    void mask_can_Paint(veluma::Graphics& g);
    bool mask_scroll_MouseDown(int x, int y);
    void mask_scroll_Paint(veluma::Graphics& g);
    bool mask_scroll_MouseWheel(int x, int y, int deltaX, int deltaY);
    void mask_bar_Open();
    void mask_bar_ValueChanged();
    void function_canvas_Paint(veluma::Graphics& g);
    bool function_canvas_MouseDown(int x, int y);
    void function_canvas_MouseUp(int x, int y);
    void function_canvas_MouseEnter();
    void rot_canvas_Paint(veluma::Graphics& g);
    bool rot_canvas_MouseDown(int x, int y);
    void rot_canvas_MouseUp(int x, int y);
    void rot_canvas_MouseEnter();
    void function_canvas1_Paint(veluma::Graphics& g);
    bool function_canvas1_MouseDown(int x, int y);
    void function_canvas1_MouseUp(int x, int y);
    void function_canvas1_MouseEnter();
    void rot_canvas1_Paint(veluma::Graphics& g);
    bool rot_canvas1_MouseDown(int x, int y);
    void rot_canvas1_MouseUp(int x, int y);
    void rot_canvas1_MouseEnter();
    void Event_Resized();
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();

    // --- Methods ----------------------------------------------------------------
    void canvas_draw(veluma::Canvas* cv, const veluma::Picture& p);
    void buffer_clear(veluma::Picture& p);
    // Composes the preview, then 1 brings "Overlay" to the front and 9 draws
    // the preview into the canvas of the tab in front.
    void call_options(int code);
    void read_high();
    void read_low();
    void buffer_draw(veluma::Picture& target, const veluma::Picture& source);
    void mask_draw();
    void scroll(const QString& kind);
    void scroll_down(veluma::Canvas* cv, const QString& kind, int x, int y);
    void overlay_draw();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    options();
    // Shared by both strips of a kind.
    void stripPaint(veluma::Canvas* cv, const veluma::Picture* strip);
    bool stripMouseDown(veluma::Canvas* cv, const veluma::Picture* strip, int buttonWidth, int x);
    void rotationMouseUp(veluma::Canvas* cv, int& rotation, int x, int y);
    void actionMouseUp(veluma::Canvas* cv, bool maskTab, int x, int y);
    void closeSteps();

    std::unique_ptr<veluma::FormLayout> form_;
    QTimer* resizeEnd_ = nullptr;
};
