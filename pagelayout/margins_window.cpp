// The Page Margins window of File > Margins.

#include "pagelayout/margins_window.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/numbers.h"
#include "platform/picture.h"
#include "platform/signal_blocker.h"

namespace {

// Made on first use and then kept, since OK and Cancel merely hide it. When it has the main window
// as parent, Qt deletes it along with that parent, so destroyInstance has to come first or this
// pointer would dangle.
margins* g_margins = nullptr;

// The caller passes the horizontal alignment; vertical centring is added here.
veluma::StaticText* label(QWidget* parent, const char* name, const QString& text, int left, int top,
                          int width, int height, double size, Qt::Alignment align) {
    auto* t = new veluma::StaticText(text, parent);
    veluma::nameControl(t, QString::fromLatin1(name));
    t->setGeometry(left, top, width, height);
    t->setAlignment(align | Qt::AlignVCenter);
    t->setFont(veluma::programFont(QStringLiteral("System"), size));
    return t;
}

QSlider* slider(QWidget* parent, const char* name, int top) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    veluma::nameControl(s, QString::fromLatin1(name));
    s->setGeometry(439, top, 131, 16);
    // A starting range: Event_Activate replaces the maximum with the page's width or height. The
    // change signals are not connected yet, so setting the value here runs no handler.
    s->setRange(0, 1000);
    s->setValue(0);
    s->setSingleStep(1);
    s->setPageStep(1);
    // With tracking on, the value changes during a drag and not just on release, so the readout
    // and preview follow the handle.
    s->setTracking(true);
    return s;
}

veluma::BevelButton* nudge(QWidget* parent, const char* name, const char* caption, int left,
                           int sliderTop) {
    auto* b = new veluma::BevelButton(QString::fromLatin1(caption), parent);
    veluma::nameControl(b, QString::fromLatin1(name));
    // One pixel above the slider's top and 19 high, so the button reaches slightly past the
    // 16-pixel slider on both sides.
    b->setGeometry(left, sliderTop - 1, 18, 19);
    return b;
}

Window1& mainWindow() {
    return Window1::instance();
}

} // namespace

margins& margins::instance() {
    if (!g_margins) g_margins = new margins();
    return *g_margins;
}

bool margins::exists() {
    return g_margins != nullptr;
}

void margins::destroyInstance() {
    delete g_margins;
    // Clearing the pointer lets a later instance() build a new window instead of returning the
    // deleted one.
    g_margins = nullptr;
}

margins::margins() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    Layout();
    CreateControls();
}

void margins::Layout() {
    setObjectName(QStringLiteral("margins"));
    setWindowTitle(QStringLiteral("Page Margins"));
    // Blocks the main window while this one is open, although Show returns at once.
    setWindowModality(Qt::WindowModal);
    setFixedSize(626, 515);
}

void margins::CreateControls() {
    _CreateControls0();
}

void margins::_CreateControls0() {
    Preview = new QGroupBox(QStringLiteral("Preview:"), this);
    veluma::nameControl(Preview, QStringLiteral("Preview"));
    Preview->setGeometry(11, 8, 361, 478);
    // The paper and the printable area lie over the group, placed at activation.
    margin_paper = new QFrame(this);
    veluma::nameControl(margin_paper, QStringLiteral("margin_paper"));
    margin_paper->setFrameShape(QFrame::Box);
    margin_paper->setLineWidth(1);
    // A plain QFrame leaves its background unpainted; with this set it is filled with the
    // palette's Window colour, white below. WindowText colours the box line.
    margin_paper->setAutoFillBackground(true);
    QPalette white = margin_paper->palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    white.setColor(QPalette::WindowText, QColor(0, 0, 0));
    margin_paper->setPalette(white);
    margin_paper_Open();
    Canvas1 = new veluma::Canvas(this);
    veluma::nameControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->Paint = [this](veluma::Graphics& g) { Canvas1_Paint(g); };

    GroupBox1 = new QGroupBox(QStringLiteral("Adjust Margins:"), this);
    veluma::nameControl(GroupBox1, QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(396, 7, 213, 275);
    // The group boxes are siblings of the controls they surround, not their parents, so positions
    // are in dialog coordinates. Lowering the boxes keeps them behind those controls.
    GroupBox1->lower();
    Preview->lower();
    StaticText5 = label(this, "StaticText5", QStringLiteral("Minimun\nMargin"), 449, 31, 69, 30, 10,
                        Qt::AlignHCenter);
    StaticText6 = label(this, "StaticText6", QStringLiteral("New\nMargin"), 511, 31, 69, 30, 10,
                        Qt::AlignHCenter);

    // One margin's row of controls. The pointer fields are references to the dialog's own members,
    // so assigning through a row in the loop below fills the member itself.
    struct Row {
        veluma::StaticText*& caption;
        const char* captionName;
        const char* captionText;
        int top;
        veluma::StaticText*& fixed;
        const char* fixedName;
        veluma::StaticText*& text;
        const char* textName;
        QSlider*& slider;
        const char* sliderName;
        int sliderTop;
        veluma::BevelButton*& minus;
        const char* minusName;
        veluma::BevelButton*& plus;
        const char* plusName;
    };
    // In each row the first button lowers the margin and the second raises it. The right margin's
    // pair runs the other way round in number: BevelButton2 is minus and BevelButton1 is plus, and
    // the handlers rely on this.
    const Row rows[] = {
        {StaticText1, "StaticText1", "Top:", 66, fixed_top, "fixed_top", top_text, "top_text",
         Slider1_top, "Slider1_top", 88, BevelButton7, "BevelButton7", BevelButton8,
         "BevelButton8"},
        {StaticText2, "StaticText2", "Bottom:", 116, fixed_bottom, "fixed_bottom", bottom_text,
         "bottom_text", Slider1_bottom, "Slider1_bottom", 141, BevelButton5, "BevelButton5",
         BevelButton6, "BevelButton6"},
        {StaticText3, "StaticText3", "Left:", 171, fixed_left, "fixed_left", left_text, "left_text",
         Slider1_left, "Slider1_left", 196, BevelButton3, "BevelButton3", BevelButton4,
         "BevelButton4"},
        {StaticText4, "StaticText4", "Right:", 227, fixed_right, "fixed_right", right_text,
         "right_text", Slider1_right, "Slider1_right", 249, BevelButton2, "BevelButton2",
         BevelButton1, "BevelButton1"},
    };
    for (const Row& r : rows) {
        r.caption = label(this, r.captionName, QString::fromLatin1(r.captionText), 400, r.top, 49,
                          16, 12, Qt::AlignRight);
        r.fixed = label(this, r.fixedName, QString(), 454, r.top, 55, 16, 10, Qt::AlignHCenter);
        r.text = label(this, r.textName, QString(), 518, r.top, 55, 16, 10, Qt::AlignHCenter);
        r.slider = slider(this, r.sliderName, r.sliderTop);
        r.minus = nudge(this, r.minusName, "-", 414, r.sliderTop);
        r.plus = nudge(this, r.plusName, "+", 577, r.sliderTop);
    }

    GroupBox8 = new QGroupBox(QStringLiteral("Paper Size"), this);
    veluma::nameControl(GroupBox8, QStringLiteral("GroupBox8"));
    GroupBox8->setGeometry(396, 294, 211, 56);
    GroupBox8->lower();
    StaticText16 =
        label(this, "StaticText16", QStringLiteral("Paper:"), 409, 312, 40, 16, 12, Qt::AlignLeft);
    StaticText17 = label(this, "StaticText17", QStringLiteral("Printable Area:"), 505, 312, 93, 16,
                         12, Qt::AlignLeft);
    paper_size = label(this, "paper_size", QString(), 409, 331, 82, 16, 10, Qt::AlignLeft);
    print_size = label(this, "print_size", QString(), 505, 331, 90, 16, 10, Qt::AlignLeft);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    veluma::nameControl(PushButton2, QStringLiteral("PushButton2"));
    PushButton2->setGeometry(457, 362, 69, 20);
    PushButton2->setAutoDefault(false);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    veluma::nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setGeometry(538, 362, 69, 20);
    PushButton1->setDefault(true);

    // Connected last, when every control that a handler touches exists and the sliders have their
    // starting values.
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(Slider1_top, &QSlider::valueChanged, this, [this](int) { Slider1_top_ValueChanged(); });
    connect(Slider1_bottom, &QSlider::valueChanged, this,
            [this](int) { Slider1_bottom_ValueChanged(); });
    connect(Slider1_left, &QSlider::valueChanged, this,
            [this](int) { Slider1_left_ValueChanged(); });
    connect(Slider1_right, &QSlider::valueChanged, this,
            [this](int) { Slider1_right_ValueChanged(); });
    connect(BevelButton1, &veluma::BevelButton::Action, this, [this] { BevelButton1_Action(); });
    connect(BevelButton2, &veluma::BevelButton::Action, this, [this] { BevelButton2_Action(); });
    connect(BevelButton3, &veluma::BevelButton::Action, this, [this] { BevelButton3_Action(); });
    connect(BevelButton4, &veluma::BevelButton::Action, this, [this] { BevelButton4_Action(); });
    connect(BevelButton5, &veluma::BevelButton::Action, this, [this] { BevelButton5_Action(); });
    connect(BevelButton6, &veluma::BevelButton::Action, this, [this] { BevelButton6_Action(); });
    connect(BevelButton7, &veluma::BevelButton::Action, this, [this] { BevelButton7_Action(); });
    connect(BevelButton8, &veluma::BevelButton::Action, this, [this] { BevelButton8_Action(); });
}

void margins::Show() {
    show();
    raise();
    activateWindow();
}

// A spontaneous show event comes from the window system, for example when a minimized window is
// restored. The margins being edited are then kept, and only the readouts and preview are brought
// up to date.
void margins::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each showing starts from the margins in force (a project opened or Page
    // Setup may have changed them since), so OK untouched stores them again.
    if (!e->spontaneous()) takeStoredMargins();
    // Has to run between the two steps around it: it shows the margins just taken, and it sets the
    // slider maxima, without which placeSliders could have its values cut off at an old maximum.
    Event_Activate();
    if (!e->spontaneous()) placeSliders();
}

// Fills the working copies that the sliders edit. The main window's margins stay as they are until
// OK writes the copies back.
void margins::takeStoredMargins() {
    const Window1& w = mainWindow();
    ttop = w.margin_top;
    bottom = w.margin_bottom;
    tleft = w.margin_left;
    right = w.margin_right;
}

void margins::placeSliders() {
    // A slider at the margin's own position stands for that margin; the
    // margins are not taken back from the positions.
    const veluma::SignalBlocker quietTop(Slider1_top), quietBottom(Slider1_bottom),
        quietLeft(Slider1_left), quietRight(Slider1_right);
    // The maximum equals the page size here, so position and margin are the same number: at page
    // width 540, position 36 stands for 540 * 36 / 540 = 36.
    Slider1_top->setValue(ttop);
    Slider1_bottom->setValue(bottom);
    Slider1_left->setValue(tleft);
    Slider1_right->setValue(right);
}

void margins::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The event arrives both when the window gains and when it loses activation; the second test
    // keeps the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

// Brings everything that depends on the printer's page up to date: minimum margins, readouts,
// preview placement and slider ranges. It runs at each showing and activation, and reads the
// working margins, so edits in progress survive it.
void margins::Event_Activate() {
    Window1& w = mainWindow();
    // Without a page setup there is nothing to measure, so the earlier readouts and geometry stay.
    if (!w.pagesetup) return;
    const veluma::PrinterSetup& p = *w.pagesetup;
    const int T = p.PageTop(), L = p.PageLeft(), PW = p.PageWidth(), PH = p.PageHeight(),
              W = p.Width(), H = p.Height();
    // The paper's corner is given relative to the printable area's, so it is normally negative.
    // With T = -18, PH = 792 and H = 756 the top minimum is 18 and the bottom one is 792 - 18 -
    // 756 = 18.
    min_top = -T;
    min_bottom = PH + T - H;
    min_left = -L;
    min_right = PW + L - W;

    fixed_top->setTextPlain(w.point_to_length(min_top, 3, true));
    fixed_bottom->setTextPlain(w.point_to_length(min_bottom, 3, true));
    fixed_left->setTextPlain(w.point_to_length(min_left, 3, true));
    fixed_right->setTextPlain(w.point_to_length(min_right, 3, true));
    // The margins are counted from the printable area's edge, while the readouts show the distance
    // from the paper's edge: minimum 18 and margin 36 read as 54 points.
    top_text->setTextPlain(w.point_to_length(min_top + ttop, 3, true));
    bottom_text->setTextPlain(w.point_to_length(min_bottom + bottom, 3, true));
    left_text->setTextPlain(w.point_to_length(min_left + tleft, 3, true));
    right_text->setTextPlain(w.point_to_length(min_right + right, 3, true));
    paper_size->setTextPlain(w.point_to_length(PW, 1, false) + QStringLiteral(" x ") +
                             w.point_to_length(PH, 1, true));

    const pagelayout::MarginsPreview g =
        pagelayout::marginsPreview(Preview->geometry(), PW, PH, W, H, L, T);
    // A scale of 0 means no placement could be worked out; the previous geometry and scale then
    // stay in use together.
    if (g.scale > 0) {
        margin_paper->setGeometry(g.paper);
        scale = g.scale;
        Canvas1->setGeometry(g.canvas);
        // The order matters: the canvas lies within the paper's rectangle and would be hidden if
        // the paper were raised last.
        margin_paper->raise();
        Canvas1->raise();
        Canvas1->Refresh();
    }

    // A lower maximum may move a slider, which then runs its change handler.
    Slider1_right->setMaximum(w.page_width);
    // A slider cut back this way lands on its new maximum, which stands for the whole page size.
    // marginFits refuses that unless the opposite margin is negative, so the working margin is
    // kept and just the preview is drawn again.
    Slider1_left->setMaximum(w.page_width);
    Slider1_bottom->setMaximum(w.page_height);
    Slider1_top->setMaximum(w.page_height);
    draw_preview();
}

// The shared path of the four sliders: position to margin, check against the opposite margin, then
// readout and preview. The margin is a reference to the dialog's working value; the minimum is
// added for the readout alone and is not part of what is stored.
void margins::takeSlider(QSlider* s, int paperSize, int opposite, int& margin, int minimum,
                         veluma::StaticText* readout, bool vertical) {
    const int v = pagelayout::sliderMargin(paperSize, s->value(), s->maximum(), vertical);
    // With a page width of 540 and an opposite margin of 36, 431 is accepted because 73 points
    // remain, while 432 leaves exactly 72 and is refused.
    if (pagelayout::marginFits(paperSize, opposite, v)) {
        margin = v;
        readout->setTextPlain(mainWindow().point_to_length(minimum + margin, 3, true));
        // Painted at once, so the number keeps up with the handle during a drag.
        readout->repaint();
    }
    // A refused position leaves the margin as it was while the slider stays moved.
    draw_preview();
}

// Each handler passes the margin on the opposite side as the limit, so top is held against bottom
// and left against right.
void margins::Slider1_top_ValueChanged() {
    takeSlider(Slider1_top, mainWindow().page_height, bottom, ttop, min_top, top_text, true);
}
void margins::Slider1_bottom_ValueChanged() {
    takeSlider(Slider1_bottom, mainWindow().page_height, ttop, bottom, min_bottom, bottom_text,
               true);
}
void margins::Slider1_left_ValueChanged() {
    takeSlider(Slider1_left, mainWindow().page_width, right, tleft, min_left, left_text, false);
}
void margins::Slider1_right_ValueChanged() {
    takeSlider(Slider1_right, mainWindow().page_width, tleft, right, min_right, right_text, false);
}

// Each nudge moves its slider one step, as a drag would; the slider stays in its range.
void margins::BevelButton8_Action() {
    // At the end of the range the value does not change, so no handler runs. After a refused
    // position the slider is ahead of its margin: at 440 with 431 the highest accepted, nine steps
    // back are needed before the margin follows again.
    Slider1_top->setValue(Slider1_top->value() + 1);
}
void margins::BevelButton7_Action() {
    Slider1_top->setValue(Slider1_top->value() - 1);
}
void margins::BevelButton6_Action() {
    Slider1_bottom->setValue(Slider1_bottom->value() + 1);
}
void margins::BevelButton5_Action() {
    Slider1_bottom->setValue(Slider1_bottom->value() - 1);
}
void margins::BevelButton4_Action() {
    Slider1_left->setValue(Slider1_left->value() + 1);
}
void margins::BevelButton3_Action() {
    Slider1_left->setValue(Slider1_left->value() - 1);
}
// This pair is numbered the other way round from the other rows: 1 raises the margin and 2 lowers
// it.
void margins::BevelButton1_Action() {
    Slider1_right->setValue(Slider1_right->value() + 1);
}
void margins::BevelButton2_Action() {
    Slider1_right->setValue(Slider1_right->value() - 1);
}

void margins::margin_paper_Open() {}

// The graphics passed in is not used: draw_preview fetches the canvas's own, so a paint and a
// slider change take the same path.
void margins::Canvas1_Paint(veluma::Graphics&) {
    draw_preview();
}

// Draws the printable area with the margins as a red rectangle, then updates the printable size
// text. Both come from the working margins, so callers need no separate step for the text after a
// change.
void margins::draw_preview() {
    const int cw = Canvas1->width(), ch = Canvas1->height();
    // An empty canvas has nothing to show, and the size text is left alone too.
    if (cw <= 0 || ch <= 0) return;
    veluma::Picture picture(cw, ch);
    veluma::Graphics& g = picture.graphics();
    g.ForeColor = QColor(255, 255, 255);
    g.FillRect(0, 0, cw, ch);
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ForeColor = QColor(200, 200, 200);
    g.DrawRect(0, 0, cw - 1, ch - 1);
    const QRect c = pagelayout::contentRect(cw, ch, tleft, ttop, right, bottom, scale);
    g.ForeColor = QColor(255, 0, 0);
    g.DrawRect(c.x(), c.y(), c.width() - 1, c.height() - 1);
    // One step onto the canvas, so a dragged slider does not flicker.
    Canvas1->graphics().DrawPicture(picture, 0, 0);

    Window1& w = mainWindow();
    if (w.pagesetup)
        print_size->setTextPlain(w.point_to_length(w.pagesetup->Width() - tleft - right, 2, false) +
                                 QStringLiteral(" x ") +
                                 w.point_to_length(w.pagesetup->Height() - ttop - bottom, 2, true));
}

// The one place where the edited margins reach the main window. On pages other than the Contact
// Sheet they are stored without a redraw from here.
void margins::PushButton1_Action() {
    Window1& w = mainWindow();
    w.margin_top = ttop;
    w.margin_bottom = bottom;
    w.margin_left = tleft;
    w.margin_right = right;
    hide();
    if (w.TabPanel1 && w.TabPanel1->Value() == Window1::ContactSheetPage) {
        // Set before the redraw is called, so that the flag is already in place when it runs.
        w.bkgnd_image_needs_refresh = true;
        w.panel_contact_sheet(veluma::kScreen);
        w.setup_pagesize();
    }
}

// Drops the edits by taking the stored margins back. Sliders and readouts are not reset here; the
// next showing does that.
void margins::PushButton2_Action() {
    Window1& w = mainWindow();
    ttop = w.margin_top;
    bottom = w.margin_bottom;
    tleft = w.margin_left;
    right = w.margin_right;
    hide();
    // Redraws only while the Contact Sheet page is shown.
    w.panel_contact_sheet(veluma::kScreen);
}

// QDialog calls this for Escape and for the close box, so both act as Cancel. The base version
// would hide the window without restoring the working margins.
void margins::reject() {
    PushButton2_Action();
}

// Returns as soon as the window is up; the outcome arrives later through its buttons.
void Window1::showMarginsWindow() {
    margins::instance().Show();
}
