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

#include "contactsheet/contact_sheet_state.h"
#include "effects/page_appearance_state.h"
#include "eventlayout/event_layout_state.h"
#include "export/output_state.h"
#include "images/image_set_state.h"
#include "mainwindow/shared_state.h"
#include "masks/mask_library_state.h"
#include "pagelayout/page_layout_state.h"
#include "project/project_file_state.h"
#include "text/caption_state.h"
#include "text/page_text_state.h"
#include "viewer/viewing_state.h"

class QAction;
class QGroupBox;
class QTimer;
class debug_window;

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

    // --- Members added for the preferences (kept together here) -------------
    // Shows the single Preferences dialog, creating it hidden on first use.
    void showPreferences();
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
