#pragma once
// The one main window: it holds the program's whole working state and shows
// its five tab pages. Its members are defined in the folders of the
// subsystems that own them; the form is built by mainwindow/form_*.cpp.

#ifdef VELUMA_RULES_ONLY
#error "The pure rules are built without the main window: pass them what they need as values"
#endif

#include <functional>
#include <map>
#include <memory>

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QTextStream>
#include <QVector>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/form_controls.h"
#include "platform/printing.h"

#include "contactsheet/contact_sheet_state.h"
#include "effects/page_appearance_state.h"
#include "eventlayout/event_layout_state.h"
#include "export/output_state.h"
#include "images/image_set_state.h"
#include "images/render_mode.h"
#include "mainwindow/shared_state.h"
#include "masks/mask_library_state.h"
#include "pagelayout/page_layout_state.h"
#include "project/project_file_state.h"
#include "text/caption_state.h"
#include "text/page_text_state.h"
#include "viewer/view_request.h"
#include "viewer/viewing_state.h"

class QAction;
struct ImageMenuState;
namespace effects {
class PageOutputRun;
}
namespace eventlayout {
struct EventBox;
}
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QScrollBar;
class debug_window;
namespace veluma {
class ExifReader;
class PrintSheet;
class ViewPictures;
struct ViewPicture;
struct FrameRequest;
} // namespace veluma

// The working state lives in plain structs, one per subsystem, so that
// Window1::thumb_order reads as everywhere else and the state can be built
// and tested without a window.
class Window1 : public QMainWindow,
                public ImageSetState,
                public ViewingState,
                public SharedState,
                public PageTextState,
                public CaptionState,
                public PageAppearanceState,
                public ContactSheetState,
                public PageLayoutState,
                public MaskLibraryState,
                public EventLayoutState,
                public ProjectFileState,
                public OutputState {
    Q_OBJECT
  public:
    // The single instance, created on first use: constructed, then its open
    // event and the open events of its controls.
    static Window1& instance();
    static bool exists();
    // Destroys the instance, so the next use builds a fresh one (tests, quit).
    static void destroyInstance();

    ~Window1() override;

    // Window operations of the old framework.
    void Show();
    void Refresh(bool all = true);
    int Left() const;
    int Top() const;

    // Application shell.
    void memo(const QString& text);
    // Puts the Debug window at its docking place: 10 pixels right of this
    // window's right edge, 6 pixels above its top.
    void dockDebugWindow(debug_window* dw);

    // --- Construction hooks --------------------------------------------------
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();

    // --- Control event handlers, by control in creation order -----------------
    void thumb_select_cv_MouseExit();
    void thumb_select_cv_MouseEnter();
    bool thumb_select_cv_MouseDown(int x, int y);
    void thumb_select_cv_Paint(veluma::Graphics& g);
    bool thumb_select_cv_MouseWheel(int x, int y, int deltaX, int deltaY);
    void slide_CM_Open();
    void slide_CM_Action(const QString& item);
    void layout_cm2_Open();
    void layout_cm2_Action(const QString& item);
    void Timer4_Action();
    void contact_cm1_Open();
    void contact_cm1_Action(const QString& item);
    void contact_cm2_Open();
    void contact_cm2_Action(const QString& item);
    void Timer2_Action();
    void layout_cm1_Action(const QString& item);
    void layout_cm1_Open();
    void TabPanel1_Change();
    void cs_rotation_tall_Open();
    void cs_rotation_tall_Action();
    void cs_rotation_wide_Open();
    void cs_rotation_wide_Action();
    void cs_rotation_default_Open();
    void cs_rotation_default_Action();
    void cs_rotation_custom_Open();
    void cs_rotation_custom_Action();
    void cs_punch_off_Open();
    void cs_punch_off_Action();
    void cs_image_name_Open();
    void cs_image_name_Action();
    void cs_path_name_Open();
    void cs_path_name_Action();
    void cs_page_number_Open();
    void cs_page_number_Action();
    void cs_gap_Change();
    void cs_page_caption_Open();
    void cs_page_caption_Action();
    void cs_page_color_Open();
    void cs_page_color_Action();
    void cs_drop_shadow_Open();
    void cs_drop_shadow_Action();
    void cs_rows_Open();
    void cs_rows_Change();
    void cs_cols_Change();
    void cs_auto_level_Open();
    void cs_auto_level_Action();
    void cs_keyline_Open();
    void cs_keyline_Action();
    void cs_imagename_size_Open();
    void cs_imagename_size_Action();
    void cs_imagename_font_Open();
    void cs_imagename_font_Action();
    void cs_caption_size_Open();
    void cs_caption_size_Action();
    void cs_caption_font_Open();
    void cs_caption_font_Action();
    bool cs_caption_clr_MouseDown(int x, int y);
    void cs_caption_clr_Open();
    void cs_caption_clr_Paint(veluma::Graphics& g);
    void cs_caption_position_Open();
    void cs_caption_position_Action();
    void cs_watermark_Open();
    void cs_watermark_Action();
    void cs_punch_location_Open();
    void cs_punch_location_Action();
    void cs_start_number_TextChange();
    void cs_start_number_Open();
    bool cs_start_number_KeyDown(const QString& key);
    void cs_background_Open();
    void cs_background_Action();
    void BevelButton2_Action();
    void cs_border_Open();
    void cs_border_Action();
    bool border_canvas_MouseDown(int x, int y);
    void border_canvas_Paint(veluma::Graphics& g);
    bool keyline_canvas_MouseDown(int x, int y);
    void keyline_canvas_Paint(veluma::Graphics& g);
    void cs_border_size_menu_Open();
    void cs_border_size_menu_Action();
    void cs_square_bounds_Open();
    void cs_square_bounds_Action();
    void cs_imagename_location_Open();
    void cs_imagename_location_Action();
    void cs_pathname_size_Open();
    void cs_pathname_size_Action();
    void contact_sheet_sb_ValueChanged();
    void page_layout_sb_ValueChanged();
    void view_cv_second_MouseExit();
    void view_cv_second_MouseEnter();
    void view_cv_second_Paint(veluma::Graphics& g);
    bool view_cv_second_MouseWheel(int x, int y, int deltaX, int deltaY);
    void view_cv_main_MouseExit();
    void view_cv_main_MouseEnter();
    bool view_cv_main_MouseDown(int x, int y);
    void view_cv_main_Paint(veluma::Graphics& g);
    bool view_cv_main_MouseWheel(int x, int y, int deltaX, int deltaY);
    void pl_photo_size_Action();
    void pl_gap_Change();
    void pl_gap_Open();
    void pl_scale_menu_Open();
    void pl_height_Open();
    void pl_height_TextChange();
    bool pl_height_KeyDown(const QString& key);
    void pl_width_Open();
    void pl_width_TextChange();
    bool pl_width_KeyDown(const QString& key);
    void tweek_Down();
    void tweek_Up();
    void tweek_MouseExit();
    void tweek_MouseEnter();
    void event_layout_cv_MouseExit();
    void event_layout_cv_MouseEnter();
    void event_layout_cv_Paint(veluma::Graphics& g);
    bool event_layout_cv_MouseWheel(int x, int y, int deltaX, int deltaY);
    void event_layout_sb_ValueChanged();
    void event_list_Open();
    void event_list_Change();
    bool MAIL_MouseDown(int x, int y);
    void cs_grade_a_Open();
    void cs_grade_a_Action();
    void cs_grade_c_Open();
    void cs_grade_c_Action();
    void cs_grade_b_Open();
    void cs_grade_b_Action();
    void cs_no_grade_Open();
    void cs_no_grade_Action();
    void pl_page_color_Action();
    void pl_drop_shadow_Action();
    void pl_image_name_Action();
    void pl_keyline_Action();
    void pl_auto_level_Action();
    void pl_imagename_size_Open();
    void pl_imagename_size_Action();
    void pl_dropshadow_size_Open();
    void pl_dropshadow_size_Action();
    void pl_dropshadow_clr_Open();
    void pl_dropshadow_clr_Action();
    void pl_imagename_font_Open();
    void pl_imagename_font_Action();
    void pl_caption_size_Open();
    void pl_caption_size_Action();
    void pl_caption_font_Open();
    void pl_caption_font_Action();
    bool pl_caption_clr_MouseDown(int x, int y);
    void pl_caption_clr_Open();
    void pl_caption_clr_Paint(veluma::Graphics& g);
    void pl_caption_position_Open();
    void pl_caption_position_Action();
    void pl_punch_off_Action();
    void pl_center_layout_Action();
    void pl_page_caption_Action();
    void pl_watermark_Action();
    void pl_snap_option_Open();
    void pl_snap_option_Action();
    void pl_background_Action();
    void BevelButton1_Open();
    void BevelButton1_Action();
    void pl_manual_Action();
    void pl_cropmarks_Action();
    bool lb_CellBackgroundPaint(veluma::Graphics& g, int row, int column);
    void view_sb_main_ValueChanged();
    void view_sb_second_ValueChanged();
    void paper1_L_Paint(veluma::Graphics& g);
    void contact_sheet_cv_MouseExit();
    void contact_sheet_cv_MouseUp(int x, int y);
    void contact_sheet_cv_MouseDrag(int x, int y);
    void contact_sheet_cv_MouseEnter();
    bool contact_sheet_cv_MouseDown(int x, int y);
    void contact_sheet_cv_Paint(veluma::Graphics& g);
    bool contact_sheet_cv_MouseWheel(int x, int y, int deltaX, int deltaY);
    void paper3_L_Paint(veluma::Graphics& g);
    void page_layout_cv_MouseExit();
    void page_layout_cv_MouseEnter();
    void page_layout_cv_MouseUp(int x, int y);
    void page_layout_cv_DropObject(const veluma::DragItem& obj, int action);
    void page_layout_cv_MouseDrag(int x, int y);
    bool page_layout_cv_MouseDown(int x, int y);
    void page_layout_cv_Open();
    void page_layout_cv_Paint(veluma::Graphics& g);
    bool page_layout_cv_MouseWheel(int x, int y, int deltaX, int deltaY);
    void pl_remove_Paint(veluma::Graphics& g);
    bool pl_remove_MouseDown(int x, int y);
    void pl_remove_MouseUp(int x, int y);
    void pl_image_Paint(veluma::Graphics& g);
    bool pl_image_MouseDown(int x, int y);
    void pl_image_MouseUp(int x, int y);
    void pl_image_MouseEnter();
    void pl_image_MouseExit();
    void pl_text_Paint(veluma::Graphics& g);
    bool pl_text_MouseDown(int x, int y);
    void pl_text_MouseUp(int x, int y);
    void pl_text_MouseEnter();
    void pl_text_MouseExit();
    bool CCW_MouseDown(int x, int y);
    void CCW_Paint(veluma::Graphics& g);
    void CCW_MouseUp(int x, int y);
    bool CW_MouseDown(int x, int y);
    void CW_Paint(veluma::Graphics& g);
    void CW_MouseUp(int x, int y);
    void Canvas12_Paint(veluma::Graphics& g);
    bool Canvas12_MouseDown(int x, int y);
    void main_grade_Paint(veluma::Graphics& g);
    bool main_grade_MouseDown(int x, int y);
    void main_grade_MouseUp(int x, int y);
    void main_grade_MouseEnter();
    void main_play_Paint(veluma::Graphics& g);
    bool main_play_MouseDown(int x, int y);
    void main_play_MouseUp(int x, int y);
    void main_play_MouseEnter();
    void main_play_MouseExit();
    void second_grade_Paint(veluma::Graphics& g);
    bool second_grade_MouseDown(int x, int y);
    void second_grade_MouseUp(int x, int y);
    void skip_button_Paint(veluma::Graphics& g);
    bool skip_button_MouseDown(int x, int y);
    void skip_button_MouseUp(int x, int y);
    void skip_button_MouseEnter();
    void skip_button_MouseExit();
    void mode_select_Change();
    void thumb_select_sb_ValueChanged();
    void VersionText_Open();

    // --- Menu-item members ------------------------------------------------------
    QAction* About() const;
    QAction* amenu(int index) const;
    QAction* EditPreferences() const;
    QAction* FilePrintToFile() const;
    QAction* FilePrint() const;
    QAction* FileMargins() const;
    QAction* FilePageSetup() const;
    QAction* FileSaveAsLayout() const;
    QAction* FileSaveLayout() const;
    QAction* FileOpenLayout() const;
    QAction* FileSelectFolder() const;

    void AddMenuHandlers();

    // --- Window events ----------------------------------------------------------
    void Event_Resizing();
    void Event_Close();
    void Event_DropObject(const veluma::DragItem& obj, int action);
    void Event_Moved();
    bool Event_KeyDown(const QString& key);
    void Event_EnableMenuItems();
    void Event_Open();
    void Event_Resized();

    // --- Menu handlers; each returns false, so the item's own action still runs.
    bool _FileSelectFolder_Action();
    bool _About_Action();
    bool _FilePageSetup_Action();
    bool _FilePrint_Action();
    bool _EditPreferences_Action();
    bool _amenu_Action(int index);
    bool _FileMargins_Action();
    bool _FilePrintToFile_Action();
    bool _FileQuit_Action();
    bool _FileSaveLayout_Action();
    bool _FileOpenLayout_Action();
    bool _FileSaveAsLayout_Action();

    // --- Plain methods ------------------------------------------------------------
    // A picture parameter or result that is null stands for "no object"; a file
    // is its absolute path (empty for none).
    void draw_slide(int n, veluma::Canvas* cv);
    void Load_folder(const QString& item);
    void Image_Sort();
    int Image_layout();
    bool Image_fit(int n, int x, int y, int page, int top, int left);
    void load_layout(int image, int x, int y);
    void call_layout(bool keep);
    double image_scale(int w1, int h1, int w2, int h2);
    void setup_canvas1();
    void setup_canvas3();
    void draw_slide_quick(int n, veluma::Canvas* cv);
    // The full pictures of the views and the EXIF list's summaries, made on
    // other threads; draw_slide draws what is ready and the rest as it arrives.
    veluma::ViewPictures& viewPictures();
    veluma::ExifReader& exifReader();
    // Starts the decode and the EXIF reading of the image the main view is
    // about to show, ahead of its draw.
    void prepare_slide(int image);
    // The main view's image is the one the user now waits for (a step key
    // let go): its full picture decodes at once, ahead of those decoding ahead.
    void hurrySlide();
    void SelectImageFolder();
    void Load_thumb_buff(const QString& file, int width, int n, const QString& source);
    void move_to_front(int position);
    void move_to_back(int position);
    void thumb_sort();
    void move_thumb_order(int position, int places);
    void menu_handle_contact(const QString& command);
    void rotate_contact_thumbs();
    void setup_canvas5();
    void panel_event_layout(int page);
    // Fills one box of an event page with the event image: into canvas_buffer, or
    // in the print run onto the printed sheet in points, at the run's resolution.
    // Empty when the box was drawn (or had nothing to draw); otherwise why it was
    // left out, and nothing was drawn.
    QString fill_event_box(const eventlayout::EventBox& box,
                           const effects::PageOutputRun* print = nullptr,
                           veluma::PrintSheet* printerPage = nullptr);
    void super_thumb_scroll(veluma::Canvas* cv, int first);
    void event_layout_change();
    void setup_pagesize();
    void rebuild_menu();
    void menu_handle_slide(const QString& command);
    void menu_handle_layout(const QString& command);
    void print_event_layout();
    void center_layout();
    void maskwindow_set();
    void maskwindow_clear();
    // The frame the shown Image Adjust window edits is gone: the window closes.
    void maskwindow_close();
    void layout_remove_image();
    void layout_duplicate_image();
    void mask_load2();
    void mask_create_file2(const QString& library);
    bool mask_compare_file2(const QString& library);
    void mask_read_file2(const QString& library);
    void overlay_load2();
    void page_limit(int& first, int& last, int count);
    int image_pack();
    void image_order(const QString& command);
    veluma::Picture Error_picture(const QString& text);
    void load_event_list();
    QString point_to_length(int points, int decimals, bool with_unit);
    void panel_page_layout(int page, const QString& mode);
    void panel_contact_sheet(const QString& mode);
    // The picture of a contact sheet cell fitted to its box of width x height
    // points, in pixels of the page picture: for the screen that page's
    // pixels per point, so a dense display gets a cell as sharp as it shows.
    veluma::Picture compute_contact_image(int n, const effects::PageOutputRun& run, int width,
                                          int height);
    int extension(const QString& name);
    void setup_canvas_caption();
    void load_save(const QString& command);
    void boolean_write(bool value);
    bool boolean_read();
    void clear_state();
    void Flush();
    veluma::Picture add_text_watermark(const veluma::Picture& p, double scale, const QColor& colour,
                                       int opacity, const QString& text, int size, int offset,
                                       const veluma::WatermarkLocations& locations);
    void button_paint(veluma::Canvas* cv, const veluma::Picture& p, int shift);
    // A picture that cannot be made gives a null picture and, with failure, the
    // message that ends the run (without failure the message is shown here).
    // A mask or overlay file that cannot be read leaves the frame out: a null
    // picture and, with leftOut, the reason naming the file (without leftOut
    // the reason is shown here).
    veluma::Picture compute_layout_image(int frame, const effects::PageOutputRun& run, int& scale,
                                         QString* failure = nullptr, QString* leftOut = nullptr);
    void setup_canvas_view();
    void layout_remove_text();
    veluma::Picture ScaleImage(const QString& mode, const veluma::Picture& p, int width, int height,
                               double cx, double cy, double cw, double ch, int dpi, int rotation,
                               QSize sourceSize = {});
    void Center_draw_canvas(const veluma::Picture& p, veluma::Canvas* cv, bool counter, int n,
                            int count);
    veluma::Picture qtScale(const veluma::Picture& p, double factor);
    // False when the file could not be written, with the reason in why when given.
    bool Save_Picture(const QString& kind, const veluma::Picture& p, const QString& file,
                      QString* why = nullptr);
    veluma::Picture compute_background_image(const veluma::Picture& p, int density, int rotation,
                                             int width, int height, int& scale);
    veluma::Picture crop_to_lift(const veluma::Picture& p, int width, int height);
    void setup_background_canvas();
    void rotate_status(const QString& mode, const QString& text);
    int snap(int value, int grid);
    veluma::Picture shadow_image(const veluma::Picture& p, int size, int offset, double brightness);
    bool double_click(int ticks, int last_ticks, int x, int last_x, int y, int last_y);
    veluma::Picture image_shadow(const veluma::Picture& p, int left, int top, int right, int bottom,
                                 int soft, double brightness);
    veluma::Picture image_boarder(const veluma::Picture& p, int width, const QColor& colour);
    QString file_name(const QString& name);
    veluma::Picture add_image_watermark(const veluma::Picture& p, double scale, double image_scale,
                                        int offset, int opacity,
                                        const veluma::WatermarkLocations& locations);
    bool Rect_overlap(int top1, int left1, int bottom1, int right1, int top2, int left2,
                      int bottom2, int right2);
    void load_save_save(const QString& command);
    void load_save_load(const QString& command);
    void highlight_selection(veluma::Graphics& g, int x, int y, int width, int height);
    void highlight_image(int width, int height, const QColor& colour, int level, bool rounded,
                         int corner);
    veluma::Picture OpenPicture(const QString& file, const QString& mode);
    veluma::Picture qtScale2(const veluma::Picture& p, double factor);

    // --- Services the shell hands work to ------------------------------------------
    void hideFolderWindow();
    void confirmProjectLoad();
    void runOnlineVersionCheck();
    void restoreSettings();
    // Removes the RAW conversions that a run left in the cache folder (vx_raw_path).
    void emptyRawCache();

    ImageMenuState imageMenuState() const;
    // The margins window and the print-to-file window of the File menu.
    void showMarginsWindow();
    void showPrintToFileWindow();

    // --- Commands that one page's code asks of another's. Each is defined in
    // the folder that owns the window or the state it works on, so the asking
    // code needs nothing of that folder but this window.
    // Makes the one text engine (text/).
    void startTextEngine();
    // Shows the export window (export/).
    void showExportWindow();
    // Shows the event file's comment dialog (eventlayout/).
    void showEventFileDialog();
    // Brings the page readouts and the pages offered of the print-to-file
    // window, while it is open, to the page setup and the work in force (export/).
    void refreshPrintToFileReadouts();
    // The pages the print-to-file window offers on the page shown: the sheets
    // of the Contact Sheet page or the pages of the Page Layout page (export/).
    int printToFilePageCount() const;
    // Hands the selected frame to the Image Adjust window, on its mask or its
    // overlay, and shows it (masks/).
    void openImageAdjust(bool overlayFirst);
    // Gives the frame the caption text, keeping everything else it holds (pagelayout/).
    void setFrameCaption(int frame, const QString& text);
    // A double click on the image in the strip of the Page Layout page: the
    // image becomes a new frame, or the frame limit is reported (pagelayout/).
    void addStripImageAsFrame(int image);

    // --- Members added for the preferences (kept together here) -------------
    // Shows the single Preferences dialog, creating it hidden on first use.
    void showPreferences();
    // (end of the preferences block)

    // --- Form -----------------------------------------------------------------
    QWidget* content = nullptr;
    std::unique_ptr<veluma::FormLayout> form;
    // The control that raised the event being handled; an array member's
    // handler tells the members apart by veluma::controlIndex(eventSender).
    QWidget* eventSender = nullptr;

    // Beside and below the pages, and without a place on screen.
    veluma::Canvas* thumb_select_cv = nullptr;
    veluma::ContextualMenu* slide_CM = nullptr;
    veluma::ContextualMenu* layout_cm2 = nullptr;
    veluma::Timer* Timer4 = nullptr;
    veluma::ContextualMenu* contact_cm1 = nullptr;
    veluma::ContextualMenu* contact_cm2 = nullptr;
    veluma::Timer* Timer2 = nullptr;
    veluma::ContextualMenu* layout_cm1 = nullptr;
    veluma::TabPanel* TabPanel1 = nullptr;
    QScrollBar* thumb_select_sb = nullptr;
    veluma::StaticText* status = nullptr;
    veluma::StaticText* VersionText = nullptr;

    // View page.
    veluma::Canvas* view_cv_second = nullptr;
    veluma::Canvas* view_cv_main = nullptr;
    veluma::Listbox* lb = nullptr;
    QScrollBar* view_sb_main = nullptr;
    QScrollBar* view_sb_second = nullptr;
    veluma::Canvas* main_grade = nullptr;
    veluma::Canvas* main_play = nullptr;
    veluma::Canvas* second_grade = nullptr;
    veluma::Canvas* skip_button = nullptr;
    veluma::PopupMenu* mode_select = nullptr;

    // Contact Sheet page.
    QGroupBox* cs_rotation_group = nullptr;
    veluma::RadioButton* cs_rotation_tall = nullptr;
    veluma::RadioButton* cs_rotation_wide = nullptr;
    veluma::RadioButton* cs_rotation_default = nullptr;
    veluma::RadioButton* cs_rotation_custom = nullptr;
    QGroupBox* cs_options_group = nullptr;
    veluma::CheckBox* cs_punch_off = nullptr;
    veluma::CheckBox* cs_image_name = nullptr;
    veluma::CheckBox* cs_path_name = nullptr;
    veluma::CheckBox* cs_page_number = nullptr;
    veluma::StaticText* StaticText5 = nullptr;
    veluma::PopupMenu* cs_gap = nullptr;
    veluma::CheckBox* cs_page_caption = nullptr;
    veluma::CheckBox* cs_page_color = nullptr;
    veluma::CheckBox* cs_drop_shadow = nullptr;
    veluma::PopupMenu* cs_rows = nullptr;
    veluma::PopupMenu* cs_cols = nullptr;
    veluma::StaticText* StaticText1 = nullptr;
    veluma::StaticText* StaticText2 = nullptr;
    veluma::CheckBox* cs_auto_level = nullptr;
    veluma::CheckBox* cs_keyline = nullptr;
    veluma::BevelButton* cs_imagename_size = nullptr;
    veluma::BevelButton* cs_imagename_font = nullptr;
    veluma::BevelButton* cs_caption_size = nullptr;
    veluma::BevelButton* cs_caption_font = nullptr;
    veluma::StaticText* cs_caption = nullptr;
    veluma::Canvas* cs_caption_clr = nullptr;
    veluma::BevelButton* cs_caption_position = nullptr;
    veluma::CheckBox* cs_watermark = nullptr;
    veluma::BevelButton* cs_punch_location = nullptr;
    veluma::EditField* cs_start_number = nullptr;
    veluma::StaticText* StaticText3 = nullptr;
    veluma::CheckBox* cs_background = nullptr;
    veluma::BevelButton* BevelButton2 = nullptr;
    veluma::CheckBox* cs_border = nullptr;
    veluma::Canvas* border_canvas = nullptr;
    veluma::Canvas* keyline_canvas = nullptr;
    veluma::BevelButton* cs_border_size_menu = nullptr;
    veluma::CheckBox* cs_square_bounds = nullptr;
    veluma::BevelButton* cs_imagename_location = nullptr;
    veluma::BevelButton* cs_pathname_size = nullptr;
    QScrollBar* contact_sheet_sb = nullptr;
    QGroupBox* cs_grade_group = nullptr;
    veluma::CheckBox* cs_grade_a = nullptr;
    veluma::CheckBox* cs_grade_c = nullptr;
    veluma::CheckBox* cs_grade_b = nullptr;
    veluma::CheckBox* cs_no_grade = nullptr;
    veluma::StaticText* paper_text_size1 = nullptr;
    veluma::StaticText* print_text_size1 = nullptr;
    veluma::StaticText* c_page_status = nullptr;
    veluma::StaticText* c_scale = nullptr;
    QProgressBar* cs_hi_res_pb = nullptr;
    veluma::Canvas* paper1_L = nullptr;
    veluma::Canvas* contact_sheet_cv = nullptr;

    // Page Layout page.
    QScrollBar* page_layout_sb = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QVector<veluma::RadioButton*> pl_photo_size =
        QVector<veluma::RadioButton*>(6, nullptr); // by index
    veluma::StaticText* image_size = nullptr;
    veluma::StaticText* StaticText6 = nullptr;
    veluma::PopupMenu* pl_gap = nullptr;
    veluma::PopupMenu* pl_scale_menu = nullptr;
    veluma::StaticText* GapText = nullptr;
    veluma::EditField* pl_height = nullptr;
    veluma::EditField* pl_width = nullptr;
    veluma::StaticText* StaticText8 = nullptr;
    veluma::UpDownArrows* tweek = nullptr;
    veluma::StaticText* l_position = nullptr;
    veluma::StaticText* paper_text_size2 = nullptr;
    veluma::StaticText* print_text_size2 = nullptr;
    veluma::StaticText* p_page_status = nullptr;
    QGroupBox* pl_options_group = nullptr;
    veluma::CheckBox* pl_page_color = nullptr;
    veluma::CheckBox* pl_drop_shadow = nullptr;
    veluma::CheckBox* pl_image_name = nullptr;
    veluma::CheckBox* pl_keyline = nullptr;
    veluma::CheckBox* pl_auto_level = nullptr;
    veluma::BevelButton* pl_imagename_size = nullptr;
    veluma::BevelButton* pl_dropshadow_size = nullptr;
    veluma::BevelButton* pl_dropshadow_clr = nullptr;
    veluma::BevelButton* pl_imagename_font = nullptr;
    veluma::BevelButton* pl_caption_size = nullptr;
    veluma::BevelButton* pl_caption_font = nullptr;
    veluma::Canvas* pl_caption_clr = nullptr;
    veluma::BevelButton* pl_caption_position = nullptr;
    veluma::CheckBox* pl_punch_off = nullptr;
    veluma::CheckBox* pl_center_layout = nullptr;
    veluma::CheckBox* pl_page_caption = nullptr;
    veluma::CheckBox* pl_watermark = nullptr;
    veluma::BevelButton* pl_snap_option = nullptr;
    veluma::CheckBox* pl_background = nullptr;
    veluma::BevelButton* BevelButton1 = nullptr;
    veluma::CheckBox* pl_manual = nullptr;
    veluma::StaticText* pl_caption = nullptr;
    veluma::CheckBox* pl_cropmarks = nullptr;
    QProgressBar* pl_hi_res_pb = nullptr;
    veluma::Canvas* paper3_L = nullptr;
    veluma::Canvas* page_layout_cv = nullptr;
    veluma::Canvas* pl_remove = nullptr;
    veluma::Canvas* pl_image = nullptr;
    veluma::Canvas* pl_text = nullptr;

    // Event Layout page.
    QFrame* paper5 = nullptr;
    veluma::Canvas* event_layout_cv = nullptr;
    QScrollBar* event_layout_sb = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    veluma::Listbox* event_list = nullptr;
    QPlainTextEdit* comment_field = nullptr;
    veluma::StaticText* paper_text_size3 = nullptr;
    veluma::StaticText* print_text_size3 = nullptr;
    veluma::StaticText* e_page_status = nullptr;
    veluma::Canvas* CCW = nullptr;
    veluma::Canvas* CW = nullptr;

    // Info page.
    QFrame* Separator1 = nullptr;
    veluma::StaticText* StaticText24 = nullptr;
    veluma::StaticText* MAIL = nullptr;
    veluma::Canvas* Canvas12 = nullptr;

    // Names of every control in creation order (array members once per index,
    // as "pl_photo_size" with their index).
    struct ControlName {
        QString name;
        int index;
    };
    static const QVector<ControlName>& creationOrder();

    // Page numbers of the tab panel, from 0.
    enum Page {
        ViewPage = 0,
        ContactSheetPage = 1,
        PageLayoutPage = 2,
        EventLayoutPage = 3,
        InfoPage = 4
    };

  protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

  signals:
    // A full draw of the view code's image reached its view.
    void slideDrawn(int code);

  private:
    Window1();
    // A view's full draw that waits for its picture: the view code, and the
    // picture asked for.
    struct SlideWait {
        int code = 0;
        veluma::ViewRequest request;
        bool waiting = false;
    };
    veluma::ViewRequest slideRequest(int image, veluma::Canvas* cv);
    void showSlide(int view, const veluma::ViewPicture& picture);
    void slideArrived(const veluma::ViewRequest& request);
    // A quick draw of another image ends the view's wait.
    void endSlideWait(int view, int image);
    // The stored preview a view's last quick draw showed, and its canvas's
    // picture as that draw left it.
    struct PreviewShown {
        int image = 0;
        int rotation = 0;
        const veluma::HeldPreview* preview = nullptr;
        const veluma::Canvas* canvas = nullptr;
        qint64 backing = 0;
    };
    PreviewShown previewShown_[2];
    // The view still shows the stored preview of the image, as last drawn.
    bool showsPreview(int view, int image) const;
    // The view of the image's stored preview as the canvas shows it, and
    // laying such a view, made ahead, on the canvas.
    veluma::FrameRequest frameRequest(int image, veluma::Canvas* cv) const;
    void drawViewFrame(const veluma::Picture& frame, veluma::Canvas* cv);
    // How many images ahead of the shown one decode meanwhile.
    int imagesAhead();
    // The time between the main view's last steps, per image, and since the last.
    double stepMs_ = 0;
    QElapsedTimer stepClock_;
    // Writes the value cells of the EXIF list for exifListImage.
    void writeExifList();
    SlideWait slideWait_[2];
    // The image the EXIF list names, and the one the main view's last full
    // draw showed, with whether its file could be read.
    int exifListImage_ = 0;
    int slideShown_ = 0;
    bool slideShownUnreadable_ = false;
    // The direction of the last step in the main view, +1 or -1: the images
    // that way decode ahead.
    int slideStep_ = 1;
    veluma::ViewPictures* viewPictures_ = nullptr;
    veluma::ExifReader* exifReader_ = nullptr;

    // Gives the keyboard focus to the window itself, away from any control.
    void takeKeyboard();
    void _AddMenuHandler(const QString& name, std::function<bool(int)> handler);
    // Builds the controls of one creation group, in order, by name.
    void buildControls(const QVector<ControlName>& names);
    // The builders of each page, registered by control name.
    void addFrameBuilders();
    void addViewPageBuilders();
    void addContactSheetBuilders();
    void addPageLayoutBuilders();
    void addEventLayoutBuilders();
    void addInfoPageBuilders();
    // Raises the controls' open events in creation order.
    void raiseControlOpenEvents();
    // Runs a handler with eventSender set to the control that raised the event.
    template <typename F> auto fromControl(QWidget* control, F&& handler) {
        return [this, control, handler](auto&&... args) {
            QWidget* before = eventSender;
            eventSender = control;
            struct Restore {
                Window1* w;
                QWidget* before;
                ~Restore() { w->eventSender = before; }
            } restore{this, before};
            return handler(std::forward<decltype(args)>(args)...);
        };
    }

    std::map<QString, std::function<bool(int)>> menuHandlers_;
    QTimer* resizeEndTimer_ = nullptr;
    // Modal windows opened over this one so far; a press that opened one
    // never gets its release, which went to that window.
    int modalsOverWindow_ = 0;
    bool opened_ = false;
    std::map<QString, std::function<void()>> builders_;
    std::vector<std::function<void()>> openHandlers_;
};
