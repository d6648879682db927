/*
 * Runs the shadow options dialog as a single window that is hidden and reused.
 * open_for_contact_sheet copies the stored options from Window1 into the controls and the new_
 * fields; the control handlers then change only this working copy and redraw the preview from it.
 * OK copies the fields back to Window1 and the preferences, while Cancel just hides the dialog. A
 * preset computes all four sides and the softness, whereas a side menu sets its own side and has
 * the softness derived again. The fields, not the menus, are what the preview and OK read for the
 * extents.
 */
#include "effects/shadow_window.h"

#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include "app/embedded_pictures.h"
#include "app/my_app.h"
#include "mainwindow/window1.h"
#include "prefs/pref_container.h"

using namespace veluma;

namespace {

// A QPointer turns null by itself when the dialog is deleted, also when its parent window deletes
// it, so instance() then builds a new one instead of using a dangling pointer.
QPointer<shadow_window> g_instance;

constexpr int kCanvasWidth = 194;
constexpr int kCanvasHeight = 272;

// Places a control at dialog coordinates, whatever group box holds it.
void placeAt(QWidget* dialog, QWidget* control, int x, int y, int w, int h) {
    // The control's geometry is relative to its parent, so the parent's origin in the dialog is
    // subtracted: "Bottom Right" at (22, 40) in a group box at (12, 12) lands at (10, 28). The
    // group box therefore has to be placed before the controls in it.
    const QPoint origin = control->parentWidget() == dialog
                              ? QPoint(0, 0)
                              : control->parentWidget()->mapTo(dialog, QPoint(0, 0));
    control->setGeometry(x - origin.x(), y - origin.y(), w, h);
}

BevelButton* sizeButton(QWidget* parent, const QString& name, const QStringList& items) {
    auto* b = new BevelButton(QString(), parent);
    nameControl(b, name);
    for (const QString& item : items)
        b->AddRow(item);
    return b;
}

} // namespace

// Creates the dialog on first use, or again after it was destroyed. Event_Open runs once per
// created dialog, after construction, and not at each showing.
shadow_window& shadow_window::instance() {
    if (!g_instance) {
        g_instance = new shadow_window(Window1::exists() ? &Window1::instance() : nullptr);
        g_instance->Event_Open();
    }
    return *g_instance;
}

bool shadow_window::exists() {
    return !g_instance.isNull();
}

// Does nothing when there is no dialog, as deleting a null pointer is allowed; otherwise
// g_instance clears itself.
void shadow_window::destroyInstance() {
    delete g_instance.data();
}

shadow_window::shadow_window(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("shadow_window"));
    setWindowTitle(QStringLiteral("Shadow Options"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(475, 375);

    GroupBox1 = new QGroupBox(QStringLiteral("Shadow Options"), this);
    nameControl(GroupBox1, QStringLiteral("GroupBox1"));
    placeAt(this, GroupBox1, 12, 12, 164, 222);

    bottom = new RadioButton(QStringLiteral("Bottom Right"), GroupBox1);
    nameControl(bottom, QStringLiteral("bottom"));
    placeAt(this, bottom, 22, 40, 100, 22);
    bottom_butt =
        sizeButton(GroupBox1, QStringLiteral("bottom_butt"), effects::preset_size_items());
    placeAt(this, bottom_butt, 124, 39, 44, 22);
    four = new RadioButton(QStringLiteral("Basic 4 Sided"), GroupBox1);
    nameControl(four, QStringLiteral("four"));
    placeAt(this, four, 22, 70, 101, 22);
    four_butt = sizeButton(GroupBox1, QStringLiteral("four_butt"), effects::preset_size_items());
    placeAt(this, four_butt, 124, 69, 44, 22);
    custom = new RadioButton(QStringLiteral("Custom"), GroupBox1);
    nameControl(custom, QStringLiteral("custom"));
    placeAt(this, custom, 22, 100, 100, 22);

    Separator1 = new QFrame(GroupBox1);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    nameControl(Separator1, QStringLiteral("Separator1"));
    placeAt(this, Separator1, 22, 134, 146, 2);
    StaticText1 = new StaticText(QStringLiteral("Density:"), GroupBox1);
    nameControl(StaticText1, QStringLiteral("StaticText1"));
    placeAt(this, StaticText1, 22, 148, 56, 20);
    density = new PopupMenu(GroupBox1);
    nameControl(density, QStringLiteral("density"));
    for (const char* item : {"Light", "Medium", "Dark"})
        density->AddRow(QString::fromLatin1(item));
    placeAt(this, density, 80, 146, 88, 24);
    border = new CheckBox(QStringLiteral("Preview With Border"), GroupBox1);
    nameControl(border, QStringLiteral("border"));
    placeAt(this, border, 22, 190, 146, 22);

    GroupBox2 = new QGroupBox(this);
    nameControl(GroupBox2, QStringLiteral("GroupBox2"));
    placeAt(this, GroupBox2, 222, 36, 198, 276);
    Canvas1 = new Canvas(GroupBox2);
    nameControl(Canvas1, QStringLiteral("Canvas1"));
    placeAt(this, Canvas1, 224, 38, kCanvasWidth, kCanvasHeight);

    ts_butt = sizeButton(this, QStringLiteral("ts_butt"), effects::side_size_items());
    placeAt(this, ts_butt, 297, 10, 48, 22);
    ls_butt = sizeButton(this, QStringLiteral("ls_butt"), effects::side_size_items());
    placeAt(this, ls_butt, 180, 163, 40, 22);
    rs_butt = sizeButton(this, QStringLiteral("rs_butt"), effects::side_size_items());
    placeAt(this, rs_butt, 424, 163, 44, 22);
    bs_butt = sizeButton(this, QStringLiteral("bs_butt"), effects::side_size_items());
    placeAt(this, bs_butt, 297, 316, 48, 22);

    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    placeAt(this, PushButton1, 12, 342, 78, 24);
    PushButton3 = new QPushButton(QStringLiteral("OK"), this);
    nameControl(PushButton3, QStringLiteral("PushButton3"));
    PushButton3->setDefault(true);
    placeAt(this, PushButton3, 98, 342, 78, 24);

    // Design state: "Bottom Right", "Light", no border, only bottom_butt enabled;
    // the menus show the default shadow until the first opening loads the stored one.
    bottom->setChecked(true);
    density->setCurrentIndex(0);
    // These indexes must agree with the extents set below: index 3 is "4 pt", 8 is "-2 pt" and 14
    // is "4 pt", matching the -2, -2, 4, 4 that bottom_right_extents(4) returns.
    selectItem(bottom_butt, 3);
    selectItem(four_butt, 3);
    selectItem(ls_butt, 8);
    selectItem(ts_butt, 8);
    selectItem(rs_butt, 14);
    selectItem(bs_butt, 14);
    for (BevelButton* b : {four_butt, ls_butt, ts_butt, rs_butt, bs_butt})
        b->setEnabled(false);
    setExtents(effects::bottom_right_extents(4));

    // The handlers are connected only now, so setting the design state above cannot run them while
    // the dialog is half set up.
    connect(bottom, &RadioButton::Action, this, &shadow_window::bottom_Action);
    connect(four, &RadioButton::Action, this, &shadow_window::four_Action);
    connect(custom, &RadioButton::Action, this, &shadow_window::custom_Action);
    connect(bottom_butt, &BevelButton::Action, this, &shadow_window::bottom_butt_Action);
    connect(four_butt, &BevelButton::Action, this, &shadow_window::four_butt_Action);
    connect(ls_butt, &BevelButton::Action, this, &shadow_window::ls_butt_Action);
    connect(ts_butt, &BevelButton::Action, this, &shadow_window::ts_butt_Action);
    connect(rs_butt, &BevelButton::Action, this, &shadow_window::rs_butt_Action);
    connect(bs_butt, &BevelButton::Action, this, &shadow_window::bs_butt_Action);
    connect(density, &PopupMenu::Change, this, &shadow_window::density_Change);
    connect(border, &CheckBox::Action, this, &shadow_window::border_Action);
    connect(PushButton1, &QPushButton::clicked, this, &shadow_window::PushButton1_Action);
    connect(PushButton3, &QPushButton::clicked, this, &shadow_window::PushButton3_Action);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };
}

// Loads the stored options in a fixed order: radio buttons and density, then the menus, then the
// fields. The fields come last so that the stored values replace whatever a handler may have
// computed from the menus' previous choices.
void shadow_window::open_for_contact_sheet() {
    shadow_window& d = instance();
    Window1& w = Window1::instance();
    // PushButton3_Action stores the options only when it finds this mark.
    d.new_shadow_call = QStringLiteral("CONTACT");

    d.bottom->setValue(w.cs_shadow_bottom);
    d.four->setValue(w.cs_shadow_four);
    d.custom->setValue(w.cs_shadow_custom);
    d.border->setValue(w.cs_shadow_border);
    // Comparing for equality works because 0.5, 0.25 and 0 are exact in both float and double, so
    // they survive the trip through new_lsb_value. Another stored value leaves the density menu as
    // it was, yet is still loaded into new_lsb_value below.
    if (w.cs_shadow_lsb == 0.5)
        d.density->setListIndex(0);
    else if (w.cs_shadow_lsb == 0.25)
        d.density->setListIndex(1);
    else if (w.cs_shadow_lsb == 0)
        d.density->setListIndex(2);

    // The preset sizes are stored as values from 1 while menu indexes start at 0, so a stored 4
    // selects index 3. The side menus start at -10, so a stored -2 selects index 8.
    selectItem(d.bottom_butt, w.cs_shadow_menu_bottom - 1);
    selectItem(d.four_butt, w.cs_shadow_menu_four - 1);
    selectItem(d.ls_butt, w.cs_shadow_ls + 10);
    selectItem(d.ts_butt, w.cs_shadow_ts + 10);
    selectItem(d.rs_butt, w.cs_shadow_rs + 10);
    selectItem(d.bs_butt, w.cs_shadow_bs + 10);

    // Taken from the stored values rather than from the menus: a side outside -10 to 10 shows no
    // selected item but keeps its value here, and OK writes it back unchanged unless the user
    // picks another.
    d.new_ls_butt_value = w.cs_shadow_ls;
    d.new_ts_butt_value = w.cs_shadow_ts;
    d.new_rs_butt_value = w.cs_shadow_rs;
    d.new_bs_butt_value = w.cs_shadow_bs;
    d.new_sr_butt_value = w.cs_shadow_sr;
    d.new_lsb_value = static_cast<float>(w.cs_shadow_lsb);
    d.new_bottom_butt_value = w.cs_shadow_menu_bottom;
    d.new_four_butt_value = w.cs_shadow_menu_four;

    d.show();
    d.raise();
    d.draw();
}

// Keeps a menu's selected item and its button caption in step. The handlers also call it with the
// index already selected, to rewrite the caption after the user's choice.
void shadow_window::selectItem(BevelButton* button, int index) {
    if (index < 0 || index >= button->MenuCount()) {
        // A stored value no item stands for (an edited file): no item is selected.
        button->setMenuValue(-1);
        button->setCaption(QStringLiteral(" "));
        return;
    }
    button->setMenuValue(index);
    button->setCaption(effects::size_caption(button->List(index)));
}

int shadow_window::selectedValue(const BevelButton* button) {
    return effects::size_item_value(button->List(button->MenuValue()));
}

// Changes the fields only; callers that alter a shown shadow follow it with updateSideMenus and
// draw, in that order.
void shadow_window::setExtents(const effects::ShadowExtents& e) {
    new_ls_butt_value = e.left;
    new_ts_butt_value = e.top;
    new_rs_butt_value = e.right;
    new_bs_butt_value = e.bottom;
    new_sr_butt_value = e.softness;
}

// The presets stay within the side menus' range: size 10 gives sides from -5 to 10, indexes 5 to
// 20. The softness has no menu.
void shadow_window::updateSideMenus() {
    selectItem(ls_butt, new_ls_butt_value + 10);
    selectItem(ts_butt, new_ts_butt_value + 10);
    selectItem(rs_butt, new_rs_butt_value + 10);
    selectItem(bs_butt, new_bs_butt_value + 10);
}

// Ignores the action unless the button is now on, so being switched off changes nothing. Otherwise
// it locks the side menus and the other preset's menu, then recomputes the extents from this
// preset's selected size, which discards any custom sides.
void shadow_window::bottom_Action() {
    if (!bottom->Value()) return;
    for (BevelButton* b : {ls_butt, ts_butt, rs_butt, bs_butt, four_butt})
        b->setEnabled(false);
    bottom_butt->setEnabled(true);
    selectItem(bottom_butt, bottom_butt->MenuValue());
    setExtents(effects::bottom_right_extents(selectedValue(bottom_butt)));
    updateSideMenus();
    draw();
}

// The counterpart of bottom_Action for the four-sided preset: size 4 gives 3, 3, 4, 4 and a
// softness of 4.
void shadow_window::four_Action() {
    if (!four->Value()) return;
    for (BevelButton* b : {ls_butt, ts_butt, rs_butt, bs_butt, bottom_butt})
        b->setEnabled(false);
    four_butt->setEnabled(true);
    selectItem(four_butt, four_butt->MenuValue());
    setExtents(effects::four_sided_extents(selectedValue(four_butt)));
    updateSideMenus();
    draw();
}

// Needs no new extents and no redraw: the custom sides start from the values in the fields, which
// are the last preset's after a switch from one. Its softness already equals the largest side, so
// the first side choice continues from the same shadow.
void shadow_window::custom_Action() {
    if (!custom->Value()) return;
    for (BevelButton* b : {ls_butt, ts_butt, rs_butt, bs_butt})
        b->setEnabled(true);
    bottom_butt->setEnabled(false);
    four_butt->setEnabled(false);
}

// Choosing "6 pt" gives sides of -3, -3, 6, 6 and a softness of 6. The size itself is kept in
// new_bottom_butt_value, since OK stores it beside the extents so that the menu can be restored.
void shadow_window::bottom_butt_Action() {
    selectItem(bottom_butt, bottom_butt->MenuValue());
    const int v = selectedValue(bottom_butt);
    setExtents(effects::bottom_right_extents(v));
    new_bottom_butt_value = v;
    updateSideMenus();
    draw();
}

void shadow_window::four_butt_Action() {
    selectItem(four_butt, four_butt->MenuValue());
    const int v = selectedValue(four_butt);
    setExtents(effects::four_sided_extents(v));
    new_four_butt_value = v;
    updateSideMenus();
    draw();
}

// field refers to the new_ member of the button's side and must be set before the softness is
// computed, because custom_softness reads all four members. With sides -2, -2, 4, 4, choosing 7
// for the left raises the softness from 4 to 7.
void shadow_window::sideChosen(BevelButton* button, int& field) {
    selectItem(button, button->MenuValue());
    field = selectedValue(button);
    new_sr_butt_value = effects::custom_softness(new_ls_butt_value, new_ts_butt_value,
                                                 new_rs_butt_value, new_bs_butt_value);
    draw();
}

void shadow_window::ls_butt_Action() {
    sideChosen(ls_butt, new_ls_butt_value);
}
void shadow_window::ts_butt_Action() {
    sideChosen(ts_butt, new_ts_butt_value);
}
void shadow_window::rs_butt_Action() {
    sideChosen(rs_butt, new_rs_butt_value);
}
void shadow_window::bs_butt_Action() {
    sideChosen(bs_butt, new_bs_butt_value);
}

// A darker item has a lower value: core_grey turns Light into 135 and Dark into 60. With no listed
// item selected the former value stays.
void shadow_window::density_Change() {
    switch (density->ListIndex()) {
    case 0:
        new_lsb_value = 0.5f;
        break;
    case 1:
        new_lsb_value = 0.25f;
        break;
    case 2:
        new_lsb_value = 0.0f;
        break;
    default:
        break;
    }
    draw();
}

// preview() reads the check box directly, so there is no field to update.
void shadow_window::border_Action() {
    draw();
}

// Commits the working copy. The dialog is hidden rather than deleted, so the same instance serves
// the next opening.
void shadow_window::PushButton3_Action() {
    if (new_shadow_call == QLatin1String("CONTACT")) {
        Window1& w = Window1::instance();
        w.cs_shadow_ls = new_ls_butt_value;
        w.cs_shadow_ts = new_ts_butt_value;
        w.cs_shadow_rs = new_rs_butt_value;
        w.cs_shadow_bs = new_bs_butt_value;
        w.cs_shadow_sr = new_sr_butt_value;
        w.cs_shadow_lsb = static_cast<double>(new_lsb_value);
        w.cs_shadow_menu_bottom = new_bottom_butt_value;
        w.cs_shadow_menu_four = new_four_butt_value;
        w.cs_shadow_bottom = bottom->Value();
        w.cs_shadow_four = four->Value();
        w.cs_shadow_custom = custom->Value();
        w.cs_shadow_border = border->Value();
        // Without an application object or its preferences the options still take effect in
        // Window1 but are not saved.
        if (AppExists() && App().mPrefs) {
            PrefContainer& p = *App().mPrefs;
            p.PutInteger(QStringLiteral("cs_shadow_ls"), w.cs_shadow_ls);
            p.PutInteger(QStringLiteral("cs_shadow_ts"), w.cs_shadow_ts);
            p.PutInteger(QStringLiteral("cs_shadow_rs"), w.cs_shadow_rs);
            p.PutInteger(QStringLiteral("cs_shadow_bs"), w.cs_shadow_bs);
            p.PutInteger(QStringLiteral("cs_shadow_sr"), w.cs_shadow_sr);
            p.PutDouble(QStringLiteral("cs_shadow_lsb"), w.cs_shadow_lsb);
            p.PutInteger(QStringLiteral("cs_shadow_menu_bottom"), w.cs_shadow_menu_bottom);
            p.PutInteger(QStringLiteral("cs_shadow_menu_four"), w.cs_shadow_menu_four);
            p.PutBoolean(QStringLiteral("cs_shadow_bottom"), w.cs_shadow_bottom);
            p.PutBoolean(QStringLiteral("cs_shadow_four"), w.cs_shadow_four);
            p.PutBoolean(QStringLiteral("cs_shadow_custom"), w.cs_shadow_custom);
            p.PutBoolean(QStringLiteral("cs_shadow_border"), w.cs_shadow_border);
            p.Write();
        }
    }
    hide();
}

// The abandoned choices stay in the fields and controls, but Window1 was never touched and the
// next open_for_contact_sheet loads its values over them.
void shadow_window::PushButton1_Action() {
    hide();
}

// Qt calls this for the Escape key and for closing the window, so both act as Cancel. The base
// version is not called, so no rejected signal is sent.
void shadow_window::reject() {
    PushButton1_Action();
}

// Renders the preview anew at each paint instead of keeping a picture, so a repaint shows the
// current fields.
void shadow_window::Canvas1_Paint(Graphics& g) {
    g.DrawPicture(preview(), 0, 0);
}

void shadow_window::Event_Open() {
    draw();
}

Picture shadow_window::preview() const {
    // The order must follow ShadowExtents' members: left, top, right, bottom, softness.
    const effects::ShadowExtents e{new_ls_butt_value, new_ts_butt_value, new_rs_butt_value,
                                   new_bs_butt_value, new_sr_butt_value};
    return effects::shadow_preview(pictures::shadow(), border->Value(), e,
                                   static_cast<double>(new_lsb_value), Canvas1->width(),
                                   Canvas1->height());
}

// Draws at once, without waiting for a paint event. The preview has the canvas's own size, so it
// covers the previous one entirely.
void shadow_window::draw() {
    Canvas1->graphics().DrawPicture(preview(), 0, 0);
}
