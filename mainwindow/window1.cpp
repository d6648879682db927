#include "mainwindow/window1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>

#include "app/menu.h"
#include "app/my_app.h"

using namespace veluma;

namespace {
Window1* g_window = nullptr;
}

Window1& Window1::instance() {
    if (!g_window) {
        g_window = new Window1;
        g_window->Event_Open();
    }
    return *g_window;
}

bool Window1::exists() { return g_window != nullptr; }

void Window1::destroyInstance() {
    delete g_window;
    g_window = nullptr;
}

Window1::Window1() : QMainWindow(nullptr) {
    g_window = this;
    Layout();
    CreateControls();
    AddMenuHandlers();
}

Window1::~Window1() {
    if (g_window == this) g_window = nullptr;
}

void Window1::Layout() {
    Menu::instance().attach(this);
    setWindowTitle(QStringLiteral(" Veluma"));
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setMinimumSize(800, 590);
    content->resize(800, 590);
    content->installEventFilter(this);
    setCentralWidget(content);
    resize(800, 590 + (menuBar() ? menuBar()->sizeHint().height() : 0));
}

void Window1::CreateControls() {
    form = std::make_unique<FormLayout>(content, QSize(800, 590));

    TabPanel1 = new TabPanel(content, {QStringLiteral("View"), QStringLiteral("Contact Sheet"),
                                       QStringLiteral("Page Layout"), QStringLiteral("Event Layout"),
                                       QStringLiteral("Info")});
    nameControl(TabPanel1, QStringLiteral("TabPanel1"));
    form->place(TabPanel1, 12, 5, 592, 563, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);

    status = new StaticText(QString(), content);
    nameControl(status, QStringLiteral("status"));
    status->setFont(programFont(QStringLiteral("Geneva"), 10));
    form->place(status, 12, 573, 547, 12, AnchorLeft | AnchorBottom);

    VersionText = new StaticText(QStringLiteral("v #.#.#"), content);
    nameControl(VersionText, QStringLiteral("VersionText"));
    VersionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    VersionText->setFont(programFont(QStringLiteral("Helvetica"), 10));
    form->place(VersionText, 619, 572, 154, 16, AnchorRight | AnchorBottom);

    QWidget* info = TabPanel1->page(InfoPage);
    Canvas12 = new Canvas(info);
    nameControl(Canvas12, QStringLiteral("Canvas12"));
    form->place(Canvas12, 38, 75, 120, 93, AnchorLeft | AnchorTop);
    Canvas12->Paint = [this](Graphics& g) { Canvas12_Paint(g); };
    Canvas12->MouseDown = [this](int x, int y) { return Canvas12_MouseDown(x, y); };

    QWidget* layoutPage = TabPanel1->page(PageLayoutPage);
    GroupBox3 = new QGroupBox(QStringLiteral("Image Size"), layoutPage);
    nameControl(GroupBox3, QStringLiteral("GroupBox3"));
    form->place(GroupBox3, 403, 34, 184, 140, AnchorTop | AnchorRight);
    for (int i = 0; i < 6; ++i) {
        auto* rb = new RadioButton(QString(), GroupBox3);
        nameControl(rb, QStringLiteral("pl_photo_size"), i);
        form->place(rb, 415, 54 + i * 19, 160, 18, AnchorTop | AnchorRight);
        pl_photo_size << rb;
    }

    QWidget* sheetPage = TabPanel1->page(ContactSheetPage);
    cs_border_size_menu = new BevelButton(QStringLiteral(" Size"), sheetPage);
    nameControl(cs_border_size_menu, QStringLiteral("cs_border_size_menu"));
    form->place(cs_border_size_menu, 528, 259, 25, 18, AnchorTop | AnchorRight);
    for (const char* row : {"4 pt", "8 pt", "12 pt"}) cs_border_size_menu->AddRow(QString::fromLatin1(row));
    cs_border_size_menu->setMenuValue(1);
}

void Window1::Show() {
    show();
    raise();
    activateWindow();
}

void Window1::Refresh(bool) {
    update();
    for (Canvas* c : findChildren<Canvas*>()) c->Refresh();
}

int Window1::Left() const { return geometry().x(); }
int Window1::Top() const { return geometry().y(); }
int Window1::contentWidth() const { return content->width(); }
int Window1::contentHeight() const { return content->height(); }

void Window1::closeEvent(QCloseEvent* e) {
    Event_Close();
    e->accept();
}

void Window1::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    Event_Moved();
}

void Window1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Event_Resizing();
    Event_Resized();
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
    // The controls follow the content area, which the window lays out after its own resize.
    if (watched == content && event->type() == QEvent::Resize && form) form->apply();
    return QMainWindow::eventFilter(watched, event);
}
