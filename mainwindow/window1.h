#pragma once
// The one main window: it holds the program's whole working state and shows
// its five tab pages. Its members are defined in the folders of the
// subsystems that own them.

#include <functional>
#include <map>
#include <memory>

#include <QColor>
#include <QFile>
#include <QMainWindow>
#include <QString>
#include <QTextStream>
#include <QVector>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/printing.h"

class QAction;
class QGroupBox;
class QTimer;
class debug_window;

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // The single instance, created on first use.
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
    int contentWidth() const;
    int contentHeight() const;

    // Application shell.
    void memo(const QString& text);
    void Canvas12_Paint(veluma::Graphics& g);
    bool Canvas12_MouseDown(int x, int y);
    // Puts the Debug window at its docking place: 10 pixels right of this
    // window's right edge, 6 pixels above its top.
    void dockDebugWindow(debug_window* dw);

    // Events of the window.
    void Event_Open();
    void Event_Close();
    void Event_Moved();
    void Event_Resizing();
    void Event_Resized();
    void Event_EnableMenuItems();
    void AddMenuHandlers();
    void rebuild_menu();
    QAction* amenu(int index) const;

    // Menu commands; each returns false, so the item's own action still runs.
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

    // Services the shell hands work to; the owning subsystems carry them out.
    void SelectImageFolder();
    void hideFolderWindow();
    void Load_folder(const QString& item);
    void load_save(const QString& command);
    void confirmProjectLoad();
    void runOnlineVersionCheck();
    void restoreSettings();
    void setup_pagesize();

    // The Image menu's commands for the current page ("-" is a separator).
    QStringList imageMenuCommands() const;

    // --- State used by the shell and the preferences -------------------------
    bool image_ready = false;
    QString open_file;
    QString vx_raw_path;
    bool window_refresh = false;
    std::unique_ptr<veluma::PrinterSetup> pagesetup;
    bool debug_enable = false;
    std::unique_ptr<QFile> debug_file;
    std::unique_ptr<QTextStream> debug_filestream;
    int print_dpi = 0;
    bool photo_type = true;
    bool large_scroll_size = false;
    bool page_number_style = false;
    bool hires_disk_place = false;
    int thumb_res = 0;
    QString bkgnd_image_file;
    int bkgnd_image_density = 0;
    bool bkgnd_image_needs_refresh = false;
    QColor pl_background_clr{0, 0, 0};
    QColor text_caption_clr{0, 0, 0};
    bool caption_edit = false;
    QColor cs_border_color{0, 0, 0};
    int cs_border_size = 0;
    QColor cs_keyline_color{0, 0, 0};
    int cs_shadow_ls = 0, cs_shadow_ts = 0, cs_shadow_rs = 0, cs_shadow_bs = 0, cs_shadow_sr = 0;
    double cs_shadow_lsb = 0;
    int cs_shadow_menu_bottom = 0, cs_shadow_menu_four = 0;
    bool cs_shadow_bottom = false, cs_shadow_four = false, cs_shadow_custom = false,
         cs_shadow_border = false;
    QString water_mark_text, water_mark_font, water_mark_image_name;
    int water_mark_size = 0, water_mark_text_trans = 0, water_mark_text_offset = 0,
        water_mark_image_scale = 0, water_mark_image_trans = 0, water_mark_image_offset = 0;
    QColor water_mark_color{0, 0, 0};
    bool water_mark_white_transparent = false, water_mark_warning_bypass = false;
    QVector<bool> water_mark_location = QVector<bool>(12, false);
    QVector<bool> water_mark_image_location = QVector<bool>(12, false);
    QColor cs_background_clr{0, 0, 0};
    int layout_shadow_size = 0;
    int layout_caption_size = 0;
    double layout_shadow_brightness = 0;
    bool layout_speed_draw = false;
    int layout_page_count = 0;
    bool contact_mouse_down = false;
    bool loading = false;
    bool file_saved = false;
    int menu_length = 0;
    int layout_count = 0; // frames on the page layout

    // --- Members added for the preferences (kept together here) -------------
    // (end of the preferences block)
    QStringList loaded_files; // image files in load order

    // --- Form ---------------------------------------------------------------
    QWidget* content = nullptr;
    veluma::TabPanel* TabPanel1 = nullptr;
    veluma::StaticText* VersionText = nullptr;
    veluma::StaticText* status = nullptr;
    veluma::Canvas* Canvas12 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QVector<veluma::RadioButton*> pl_photo_size;
    veluma::BevelButton* cs_border_size_menu = nullptr;
    std::unique_ptr<veluma::FormLayout> form;

    // Page numbers of the tab panel, from 0.
    enum Page { ViewPage = 0, ContactSheetPage = 1, PageLayoutPage = 2, EventLayoutPage = 3, InfoPage = 4 };

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window1();
    void Layout();
    void CreateControls();
    void _AddMenuHandler(const QString& name, std::function<bool(int)> handler);

    std::map<QString, std::function<bool(int)>> menuHandlers_;
};
