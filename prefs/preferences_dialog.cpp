/*
 * Builds and runs one settings dialog, filled from the application's preference store and written
 * back to it on OK. Construction lays out the controls, connects their signals and then runs the
 * open handlers, which turn stored values into control states. The menu handlers keep dpi_menu,
 * version_menu and l_limit in step with the menus, and ok_Action stores those fields without
 * asking the menus again. OK also copies settings into Window1 and writes the file, while Cancel
 * and the Check button store nothing. The store must exist before the dialog is first created.
 */
#include "prefs/preferences_dialog.h"

#include <QFrame>
#include <QPushButton>

#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "platform/numbers.h"
#include "platform/picture.h"
#include "prefs/online_check.h"
#include "prefs/photo_size_captions.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace {

Preferences* g_preferences = nullptr;

QFont systemFont(int size) {
    return programFont(QStringLiteral("System"), size);
}

StaticText* staticText(QWidget* parent, const QString& name, const QString& text, QRect r,
                       int size = 12, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* t = new StaticText(text, parent);
    t->setObjectName(name);
    t->setGeometry(r);
    t->setFont(systemFont(size));
    t->setAlignment(align);
    // Black while enabled; a disabled text keeps the style's dimmed colour.
    QPalette pal = t->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    t->setPalette(pal);
    return t;
}

// Qt draws the line at half the rectangle's height, so {89, 82, 217, 10} puts it near y = 87,
// level with the middle of the heading beside it. The parent owns the frame.
QFrame* separator(QWidget* parent, const QString& name, QRect r) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(r);
    return line;
}

// A container that draws nothing; its two radio buttons form one exclusive group.
QWidget* radioGroup(QWidget* parent, const QString& name, QRect r) {
    auto* group = new QWidget(parent);
    group->setObjectName(name);
    group->setGeometry(r);
    return group;
}

// A member of a radio pair, placed at window coordinates inside its group.
RadioButton* radio(QWidget* group, const QString& name, int index, const QString& caption,
                   QRect windowRect) {
    auto* rb = new RadioButton(caption, group);
    nameControl(rb, name, index);
    // A child's geometry is relative to its parent, so the group's origin is subtracted: window
    // position (77, 157) in a group at (40, 151) becomes (37, 6). The group must therefore have
    // its final geometry before its buttons are made.
    rb->setGeometry(windowRect.translated(-group->x(), -group->y()));
    rb->setFont(systemFont(12));
    return rb;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption, QRect r,
                        int size = 12) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setFont(systemFont(size));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take the Enter key from OK.
    b->setAutoDefault(false);
    return b;
}

// Selects element `on` of a radio pair and clears the other.
void selectPair(const QVector<RadioButton*>& pair, int on) {
    // The new choice is switched on first, because Qt does not let the checked button of an
    // exclusive group be unchecked directly. `on` must be 0 or 1, and the pair must hold both
    // buttons.
    pair[on]->setValue(true);
    pair[1 - on]->setValue(false);
}

// The pointer is followed without a test, so mPrefs must be set before a handler of this dialog
// runs, including the open handlers run by the constructor.
PrefContainer& store() {
    return *App().mPrefs;
}

} // namespace

Preferences* Preferences::instance() {
    if (!g_preferences) g_preferences = new Preferences;
    return g_preferences;
}

bool Preferences::exists() {
    return g_preferences != nullptr;
}

// The parent is fixed here: a main window that exists at this moment owns the dialog and deletes
// it along with itself; otherwise the dialog has no parent. With CustomizeWindowHint only the
// listed title-bar parts are requested, and a close button is not among them.
Preferences::Preferences()
    : QDialog(Window1::exists() ? &Window1::instance() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowMinimizeButtonHint) {
    // Set before the controls and handlers run, so a call to instance() made during construction
    // finds this object and does not start a second one.
    g_preferences = this;
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(645, 249);
    // A sheet over the main window: it takes the main window's input while shown.
    setWindowModality(Qt::WindowModal);
    setFont(systemFont(12));
    CreateControls();
    // Needs the finished controls: the handlers index the radio vectors and follow the control
    // pointers without testing them.
    runOpenHandlers();
}

Preferences::~Preferences() {
    // Once the pointer is cleared, exists() is false and the next instance() builds a new dialog
    // with values loaded afresh from the store.
    if (g_preferences == this) g_preferences = nullptr;
}

void Preferences::Show() {
    show();
    raise();
    activateWindow();
}

void Preferences::CreateControls() {
    Canvas2 = radioGroup(this, QStringLiteral("Canvas2"), {40, 151, 245, 32});
    thumb_small << radio(Canvas2, QStringLiteral("thumb_small"), 0, QStringLiteral("Small 2 up"),
                         {77, 157, 98, 20})
                << radio(Canvas2, QStringLiteral("thumb_small"), 1, QStringLiteral("Large 1 up"),
                         {182, 157, 98, 20});
    Canvas1 = radioGroup(this, QStringLiteral("Canvas1"), {40, 96, 245, 31});
    RadioButton2 << radio(Canvas1, QStringLiteral("RadioButton2"), 0, QStringLiteral("English"),
                          {77, 101, 73, 20})
                 << radio(Canvas1, QStringLiteral("RadioButton2"), 1, QStringLiteral("Metric"),
                          {182, 101, 73, 20});
    cancel =
        pushButton(this, QStringLiteral("cancel"), QStringLiteral("Cancel"), {473, 213, 70, 20});
    ok = pushButton(this, QStringLiteral("ok"), QStringLiteral("OK"), {558, 213, 70, 20});
    ok->setDefault(true);

    DPI_popupmenu = new PopupMenu(this);
    nameControl(DPI_popupmenu, QStringLiteral("DPI_popupmenu"));
    DPI_popupmenu->setGeometry(53, 33, 80, 20);
    // Ten rows, from "72 dpi" to "720 dpi". DPI_popupmenu_Change reads the resolution back from
    // this text, so the number must come first and be followed by a space.
    for (int i = 1; i <= 10; ++i)
        DPI_popupmenu->AddRow(QStringLiteral("%1 dpi").arg(72 * i));
    DPI_popupmenu->setCurrentIndex(0);

    StaticText1 = staticText(this, QStringLiteral("StaticText1"), QStringLiteral("Photo Sizes"),
                             {20, 74, 100, 20});
    Separator1 = separator(this, QStringLiteral("Separator1"), {89, 82, 217, 10});
    StaticText2 = staticText(this, QStringLiteral("StaticText2"), QStringLiteral("Print Images At"),
                             {20, 11, 111, 20});
    Separator2 = separator(this, QStringLiteral("Separator2"), {111, 20, 50, 11});
    StaticText3 = staticText(this, QStringLiteral("StaticText3"), QStringLiteral("Thumbnail Sizes"),
                             {20, 130, 100, 20});
    Separator3 = separator(this, QStringLiteral("Separator3"), {119, 138, 187, 10});

    Canvas3 = radioGroup(this, QStringLiteral("Canvas3"), {40, 210, 245, 32});
    // "Page X" is element 0 although it stands right of "Page X of Y".
    page_number << radio(Canvas3, QStringLiteral("page_number"), 0, QStringLiteral("Page X"),
                         {182, 216, 98, 20})
                << radio(Canvas3, QStringLiteral("page_number"), 1, QStringLiteral("Page X of Y"),
                         {77, 216, 98, 20});
    StaticText7 = staticText(this, QStringLiteral("StaticText7"), QStringLiteral("Page Numbers"),
                             {20, 189, 100, 20});
    Separator5 = separator(this, QStringLiteral("Separator5"), {105, 197, 201, 10});
    StaticText8 = staticText(this, QStringLiteral("StaticText8"), QStringLiteral("Hi-Res Display"),
                             {340, 76, 111, 20});
    Separator6 = separator(this, QStringLiteral("Separator6"), {431, 86, 195, 8});
    disk_place_check = new CheckBox(QStringLiteral("Page Layout Place From Disk"), this);
    nameControl(disk_place_check, QStringLiteral("disk_place_check"));
    disk_place_check->setGeometry(358, 99, 227, 20);

    StaticText9 = staticText(this, QStringLiteral("StaticText9"), QStringLiteral("File Names"),
                             {168, 11, 111, 20});
    Separator7 = separator(this, QStringLiteral("Separator7"), {234, 20, 72, 11});
    Canvas4 = radioGroup(this, QStringLiteral("Canvas4"), {172, 31, 140, 46});
    ph_extensions << radio(Canvas4, QStringLiteral("ph_extensions"), 0,
                           QStringLiteral("Print Extensions"), {178, 33, 125, 20})
                  << radio(Canvas4, QStringLiteral("ph_extensions"), 1,
                           QStringLiteral("Hide Extensions"), {178, 53, 125, 20});

    StaticText10 = staticText(this, QStringLiteral("StaticText10"),
                              QStringLiteral("On-line Version Checking"), {338, 11, 155, 20});
    Separator8 = separator(this, QStringLiteral("Separator8"), {496, 21, 128, 8});
    vCheckBox = new CheckBox(QStringLiteral("Enable On-Line Version Checking"), this);
    nameControl(vCheckBox, QStringLiteral("vCheckBox"));
    vCheckBox->setGeometry(356, 32, 224, 22);
    vMenu = new PopupMenu(this);
    nameControl(vMenu, QStringLiteral("vMenu"));
    vMenu->setGeometry(451, 56, 56, 18);
    vMenu->setFont(systemFont(10));
    // The row order is tied to vMenu_Change: rows 0 to 9 stand for 1 to 10 launches and row 10 for
    // 20. A row added or moved here needs the same change there.
    for (const char* row :
         {"1 st", "2 nd", "3 rd", "4 th", "5 th", "6 th", "7 th", "8 th", "9 th", "10 th", "20 th"})
        vMenu->AddRow(QString::fromLatin1(row));
    vMenu->setCurrentIndex(0);
    vText1 = staticText(this, QStringLiteral("vText1"), QStringLiteral("Check every"),
                        {383, 54, 61, 20}, 10, Qt::AlignRight | Qt::AlignVCenter);
    vText2 =
        staticText(this, QStringLiteral("vText2"), QStringLiteral("launch"), {516, 54, 54, 20}, 10);
    PushButton1 = pushButton(this, QStringLiteral("PushButton1"), QStringLiteral("Check"),
                             {581, 34, 45, 15}, 9);
    StaticText4 =
        staticText(this, QStringLiteral("StaticText4"), QStringLiteral("288-504 dpi Recommended"),
                   {24, 57, 140, 13}, 10, Qt::AlignHCenter | Qt::AlignVCenter);
    // A style sheet colour takes precedence over the palette, so this text is red despite the
    // black set by staticText.
    StaticText4->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));

    // Connected only after the menus are filled, so building them does not reach the change
    // handlers, while the open handlers that follow run with the connections in place.
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Action(); });
    connect(DPI_popupmenu, &PopupMenu::Change, this, [this] { DPI_popupmenu_Change(); });
    connect(vMenu, &PopupMenu::Change, this, [this] { vMenu_Change(); });
    connect(vCheckBox, &QCheckBox::clicked, this, [this] { vCheckBox_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

// The pair handlers ignore their index and set both buttons, so the second call of each pair
// merely repeats the first. DPI_popupmenu has no open handler; the start-up restore selects its
// row from "Dpi_value".
void Preferences::runOpenHandlers() {
    for (int i = 0; i < 2; ++i)
        thumb_small_Open(i);
    for (int i = 0; i < 2; ++i)
        RadioButton2_Open(i);
    for (int i = 0; i < 2; ++i)
        page_number_Open(i);
    disk_place_check_Open();
    for (int i = 0; i < 2; ++i)
        ph_extensions_Open(i);
    vCheckBox_Open();
    vMenu_Open();
}

void Preferences::thumb_small_Open(int) {
    selectPair(thumb_small, store().GetBoolean(QStringLiteral("Thumb_Big")) ? 1 : 0);
}

// True means element 0, "English". ok_Action writes the entry as "Photo_Size", which is the same
// one because the store ignores letter case.
void Preferences::RadioButton2_Open(int) {
    selectPair(RadioButton2, store().GetBoolean(QStringLiteral("Photo_size")) ? 0 : 1);
}

// True selects element 1, "Page X of Y", the left-hand button of the pair.
void Preferences::page_number_Open(int) {
    selectPair(page_number, store().GetBoolean(QStringLiteral("Page_Num")) ? 1 : 0);
}

void Preferences::ph_extensions_Open(int) {
    selectPair(ph_extensions, store().GetBoolean(QStringLiteral("Print_Extensions")) ? 0 : 1);
}

void Preferences::disk_place_check_Open() {
    disk_place_check->setChecked(store().GetBoolean(QStringLiteral("Disk_Place")));
}

void Preferences::vCheckBox_Open() {
    const bool on = store().GetBoolean(QStringLiteral("Version_Check"));
    vCheckBox->setChecked(on);
    // setChecked does not emit clicked, so vCheckBox_Action is not run by the load and the
    // dependent controls must be set here.
    enableVersionControls(on);
}

void Preferences::vMenu_Open() {
    // An index beyond the menu (only a hand-edited file holds one) gives the default "3 rd".
    int index = store().GetInteger(QStringLiteral("Version_Menu"));
    if (index < 0 || index >= vMenu->ListCount()) index = 2;
    vMenu->setListIndex(index);
}

// PushButton1 is left out, so a check can be started by hand even while the automatic one is
// switched off.
void Preferences::enableVersionControls(bool enabled) {
    vText1->setEnabled(enabled);
    vText2->setEnabled(enabled);
    vMenu->setEnabled(enabled);
}

void Preferences::DPI_popupmenu_Change() {
    const QString item = DPI_popupmenu->Text();
    // The resolution reaches the main window as soon as the row changes, which is why ok_Action
    // does not copy it. "360 dpi" is cut at the first space and gives 360.
    Window1::instance().print_dpi = CLong(item.section(QLatin1Char(' '), 0, 0));
    // The row index is what gets stored as "Dpi_value": 4 for "360 dpi", not 360.
    dpi_menu = DPI_popupmenu->ListIndex();
}

// Turns the row into a launch interval: index 2 gives 3, index 9 gives 10 and index 10 gives 20.
// An index outside the rows, such as -1 for no selection, gives 10.
void Preferences::vMenu_Change() {
    version_menu = vMenu->ListIndex();
    if (version_menu >= 0 && version_menu <= 9)
        l_limit = version_menu + 1;
    else if (version_menu == 10)
        l_limit = 20;
    else
        l_limit = 10;
}

void Preferences::vCheckBox_Action() {
    enableVersionControls(vCheckBox->isChecked());
}

// The store is updated first and the main window is then filled from it, so both hold the same
// values. The dialog hides whatever Write() returns; a failed write is reported through the
// store's own failure handler, and the new settings still apply to the running program.
void Preferences::ok_Action() {
    PrefContainer& p = store();
    p.PutInteger(QStringLiteral("Dpi_value"), dpi_menu);
    p.PutBoolean(QStringLiteral("Print_Extensions"), ph_extensions[0]->Value());
    p.PutBoolean(QStringLiteral("Photo_Size"), RadioButton2[0]->Value());
    p.PutBoolean(QStringLiteral("Thumb_Big"), thumb_small[1]->Value());
    p.PutBoolean(QStringLiteral("Page_Num"), page_number[1]->Value());
    p.PutBoolean(QStringLiteral("Version_Check"), vCheckBox->isChecked());
    p.PutInteger(QStringLiteral("Version_Menu"), version_menu);
    p.PutInteger(QStringLiteral("Launch_Limit"), l_limit);
    p.PutBoolean(QStringLiteral("Disk_Place"), disk_place_check->isChecked());

    Window1& w = Window1::instance();
    w.photo_type = p.GetBoolean(QStringLiteral("Photo_size"));
    w.large_scroll_size = p.GetBoolean(QStringLiteral("Thumb_Big"));
    w.page_number_style = p.GetBoolean(QStringLiteral("Page_Num"));
    w.hires_disk_place = p.GetBoolean(QStringLiteral("Disk_Place"));
    // Called once the mirrored settings are in place, and followed by the captions, in the same
    // order as the start-up restore.
    w.setup_pagesize();
    applyPhotoSizeCaptions(w);
    p.Write();
    w.window_refresh = true;
    hide();
}

void Preferences::cancel_Action() {
    hide();
}

// The base version is not called, so QDialog sets no result code and emits no rejected signal.
void Preferences::reject() {
    cancel_Action();
}

// Does not go through ok_Action, so changes made in the dialog are not stored by this button.
// Hiding first ends the modal hold on the main window before the check's own window appears.
void Preferences::PushButton1_Action() {
    hide();
    online_check* check = online_check::instance();
    check->Show();
    check->online_version_check();
}

// The first call also builds the dialog and loads its settings; later calls show the same object
// again.
void Window1::showPreferences() {
    Preferences::instance()->Show();
}
