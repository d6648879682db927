/*
 * Builds the "Print To File" window, with its choice of pages, margins and resolution, and looks
 * after its single instance. The constructor creates the controls at fixed positions, connects
 * them to their handlers and then runs PopupMenu1_Open(); instance() follows with Event_Open().
 * Cancel, Escape and the close box end in Close(), which gives the window up for deletion, so the
 * next instance() builds a new one with its starting choices.
 */
#include "export/file_output.h"

#include <QFrame>
#include <QPushButton>

#include "export/page_file_sizes.h"
#include "mainwindow/window1.h"
#include "platform/picture.h"

using namespace veluma;

namespace {

// Does not own the window. Close() and the destructor both reset it, so it does not outlive the
// object it points to.
file_output* g_output = nullptr;

// Controls inside a canvas are designed in window coordinates.
void placeIn(QWidget* control, QWidget* parent, int left, int top, int width, int height) {
    // A child's position counts from its parent's corner, so that corner is subtracted:
    // all_button, designed at 297, 37 in Canvas2 at 285, 29, lands at 12, 8. The parent must have
    // its own geometry before this is called. A null parent leaves the numbers as they are.
    if (parent) {
        left -= parent->geometry().left();
        top -= parent->geometry().top();
    }
    control->setGeometry(left, top, width, height);
}

} // namespace

file_output& file_output::instance() {
    if (!g_output) {
        // The pointer is set before Event_Open() runs, so a call of instance() from there finds
        // this window. During the constructor it is still null, and such a call would construct
        // another one.
        g_output = new file_output;
        g_output->Event_Open();
    }
    return *g_output;
}

bool file_output::exists() {
    return g_output != nullptr;
}

file_output::file_output() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    Layout();
    CreateControls();
    // Comes last because the menu is made by CreateControls().
    PopupMenu1_Open();
}

file_output::~file_output() {
    // Covers a window deleted by its parent without Close(). The comparison matters after Close():
    // by the time the deferred deletion runs, g_output may already point to a newer window, which
    // must stay registered.
    if (g_output == this) g_output = nullptr;
}

void file_output::Layout() {
    setWindowTitle(QStringLiteral("Print To File"));
    resize(543, 211);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void file_output::CreateControls() {
    _CreateControls0();
}

void file_output::_CreateControls0() {
    auto text = [this](QWidget* parent, const QString& name, const QString& t, Qt::Alignment align,
                       int left, int top, int width, int height) {
        // A null parent means the dialog itself, and placeIn then keeps the window coordinates.
        auto* s = new StaticText(t, parent ? parent : this);
        placeIn(s, parent, left, top, width, height);
        s->setAlignment(align | Qt::AlignVCenter);
        nameControl(s, name);
        return s;
    };
    auto separator = [this](const QString& name, int left, int top, int width, int height) {
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        f->setGeometry(left, top, width, height);
        nameControl(f, name);
        return f;
    };
    auto radio = [](QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height) {
        auto* b = new RadioButton(caption, parent);
        placeIn(b, parent, left, top, width, height);
        nameControl(b, name);
        return b;
    };
    auto popup = [](QWidget* parent, const QString& name, int left, int top, int width,
                    int height) {
        auto* p = new PopupMenu(parent);
        placeIn(p, parent, left, top, width, height);
        nameControl(p, name);
        return p;
    };

    // The two canvases draw nothing: each holds one group of radio buttons.
    Canvas2 = new Canvas(this);
    // Set before the radio buttons and menus are added, since placeIn reads this position to place
    // them.
    Canvas2->setGeometry(285, 29, 231, 66);
    Canvas2->setFocusPolicy(Qt::NoFocus);
    nameControl(Canvas2, QStringLiteral("Canvas2"));
    all_button =
        radio(Canvas2, QStringLiteral("all_button"), QStringLiteral("All"), 297, 37, 80, 20);
    all_button->setValue(true);
    RadioButton2 =
        radio(Canvas2, QStringLiteral("RadioButton2"), QStringLiteral("From"), 296, 62, 65, 20);
    first_menu = popup(Canvas2, QStringLiteral("first_menu"), 360, 63, 50, 20);
    // Both page menus start disabled, matching "All" as the starting choice.
    first_menu->setEnabled(false);
    last_menu = popup(Canvas2, QStringLiteral("last_menu"), 445, 63, 50, 20);
    last_menu->setEnabled(false);
    StaticText4 = text(Canvas2, QStringLiteral("StaticText4"), QStringLiteral("To"),
                       Qt::AlignHCenter, 415, 63, 24, 20);

    Canvas1 = new Canvas(this);
    Canvas1->setGeometry(285, 116, 231, 44);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    nameControl(Canvas1, QStringLiteral("Canvas1"));
    with_margins = radio(Canvas1, QStringLiteral("with_margins"),
                         QStringLiteral("With Page Margins"), 296, 120, 86, 34);
    with_margins->setValue(true);
    without_margins = radio(Canvas1, QStringLiteral("without_margins"),
                            QStringLiteral("Without Page Margins"), 401, 120, 104, 34);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(458, 170, 69, 20);
    PushButton1->setDefault(true);
    nameControl(PushButton1, QStringLiteral("PushButton1"));

    // The parent is the dialog, which has not been moved yet and so still stands at 0, 0; nothing
    // is taken off the position.
    PopupMenu1 = popup(this, QStringLiteral("PopupMenu1"), 140, 40, 80, 20);
    // The rows follow the order of kResolutions, so row 0, chosen below, is its first entry.
    for (int dpi : exporting::kResolutions)
        PopupMenu1->AddRow(QString::number(dpi) + QStringLiteral(" dpi"));
    PopupMenu1->setCurrentIndex(0);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(377, 170, 69, 20);
    PushButton2->setAutoDefault(false);
    nameControl(PushButton2, QStringLiteral("PushButton2"));

    StaticText1 = text(nullptr, QStringLiteral("StaticText1"), QStringLiteral("Image Size:"),
                       Qt::AlignRight, 39, 120, 80, 20);
    StaticText2 = text(nullptr, QStringLiteral("StaticText2"), QStringLiteral("File Size:"),
                       Qt::AlignRight, 39, 141, 80, 20);
    // The sizes given here and for file_size and print_size are fixed starting texts, not worked
    // out from a page or the chosen resolution.
    Image_size = text(nullptr, QStringLiteral("Image_size"), QStringLiteral("1200 x 2000 Pixels"),
                      Qt::AlignLeft, 129, 121, 120, 20);
    file_size = text(nullptr, QStringLiteral("file_size"), QStringLiteral("XX.XX MB"),
                     Qt::AlignLeft, 129, 142, 120, 20);
    StaticText5 = text(nullptr, QStringLiteral("StaticText5"), QStringLiteral("Page Size:"),
                       Qt::AlignRight, 39, 98, 80, 20);
    print_size = text(nullptr, QStringLiteral("print_size"), QStringLiteral("8.5 x 10.0 in"),
                      Qt::AlignLeft, 129, 99, 120, 20);
    StaticText3 = text(nullptr, QStringLiteral("StaticText3"), QStringLiteral("Save Image At:"),
                       Qt::AlignHCenter, 31, 39, 100, 20);
    StaticText7 = text(nullptr, QStringLiteral("StaticText7"), QStringLiteral("Margins"),
                       Qt::AlignLeft, 281, 95, 56, 20);
    Separator5 = separator(QStringLiteral("Separator5"), 331, 103, 193, 12);
    StaticText6 = text(nullptr, QStringLiteral("StaticText6"), QStringLiteral("Pages"),
                       Qt::AlignLeft, 281, 11, 56, 20);
    Separator2 = separator(QStringLiteral("Separator2"), 318, 20, 206, 9);
    StaticText8 = text(nullptr, QStringLiteral("StaticText8"), QStringLiteral("File Information"),
                       Qt::AlignLeft, 16, 74, 99, 20);
    Separator3 = separator(QStringLiteral("Separator3"), 111, 83, 151, 9);
    StaticText9 = text(nullptr, QStringLiteral("StaticText9"), QStringLiteral("Output File Dpi"),
                       Qt::AlignLeft, 15, 10, 93, 20);
    Separator1 = separator(QStringLiteral("Separator1"), 107, 18, 151, 12);

    const QFont font = programFont(QStringLiteral("System"), 12);
    // The search goes through all levels, so it also reaches the controls inside the two canvases.
    // A control created after this loop would keep its own font.
    for (QWidget* c : findChildren<QWidget*>())
        c->setFont(font);

    // Each call begins with the control the one before ended with, which makes one chain: pages,
    // margins, OK, resolution, Cancel. A control added in between needs a link on both sides.
    setTabOrder(all_button, RadioButton2);
    setTabOrder(RadioButton2, first_menu);
    setTabOrder(first_menu, last_menu);
    setTabOrder(last_menu, with_margins);
    setTabOrder(with_margins, without_margins);
    setTabOrder(without_margins, PushButton1);
    setTabOrder(PushButton1, PopupMenu1);
    setTabOrder(PopupMenu1, PushButton2);

    // Connected only after the starting values are set, so choosing "All", the margins and the
    // first resolution above calls no handler while the window is half built.
    connect(all_button, &RadioButton::Action, this, [this] { all_button_Action(); });
    connect(RadioButton2, &RadioButton::Action, this, [this] { RadioButton2_Action(); });
    connect(first_menu, &PopupMenu::Change, this, [this] { first_menu_Change(); });
    connect(with_margins, &RadioButton::Action, this, [this] { with_margins_Action(); });
    connect(without_margins, &RadioButton::Action, this, [this] { without_margins_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PopupMenu1, &PopupMenu::Change, this, [this] { PopupMenu1_Change(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // Escape and the close box end the window as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { Close(); });
}

void file_output::Show() {
    show();
    raise();
    activateWindow();
}

void file_output::Close() {
    // Forgotten first, so that instance() builds a new window from here on, even though this one
    // lives until the event loop deletes it.
    if (g_output == this) g_output = nullptr;
    hide();
    // Close() can run inside a signal of the window or its Cancel button; deleting at once would
    // destroy the sender while it is still at work.
    deleteLater();
}

// Expects the window to be still registered: after Close(), instance() would build a new one just
// to close it.
void file_output::PushButton2_Action() {
    instance().Close();
}
