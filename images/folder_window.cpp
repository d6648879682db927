#include "images/folder_window.h"

#include <QLabel>
#include <QPushButton>

#include "mainwindow/window1.h"
#include "platform/dialogs.h"
#include "platform/controls.h"

using namespace veluma;

namespace {
folder_window* g_folder = nullptr;
}

folder_window* folder_window::instance() {
    if (!g_folder) g_folder = new folder_window;
    return g_folder;
}

bool folder_window::exists() { return g_folder != nullptr; }

folder_window::folder_window() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setWindowTitle(QStringLiteral("File Loading"));
    setFixedSize(360, 120);
    auto* text = new StaticText(QStringLiteral("Select a folder of images to load."), this);
    text->setGeometry(20, 20, 320, 20);
    select_button = new QPushButton(QStringLiteral("Select Folder..."), this);
    select_button->setObjectName(QStringLiteral("select_button"));
    select_button->setGeometry(220, 76, 120, 24);
    select_button->setDefault(true);
    cancel_button = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_button->setObjectName(QStringLiteral("cancel_button"));
    cancel_button->setGeometry(120, 76, 90, 24);
    connect(select_button, &QPushButton::clicked, this, [this] { select_Action(); });
    connect(cancel_button, &QPushButton::clicked, this, [this] { hide(); });
}

folder_window::~folder_window() {
    if (g_folder == this) g_folder = nullptr;
}

void folder_window::select_Action() {
    const QString folder = dialogs().chooseFolder(QStringLiteral("Select a folder of images"),
                                                  QString(), this);
    if (folder.isEmpty()) return;
    hide();
    Window1::instance().Load_folder(folder);
}
