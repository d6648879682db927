#include "pagelayout/size_warning.h"

#include <QPushButton>

#include "app/embedded_pictures.h"
#include "mainwindow/window1.h"
#include "platform/dialogs.h"

using namespace veluma;

namespace {
size_warning* theNotice = nullptr;
}

size_warning& size_warning::instance() {
    if (!theNotice) theNotice = new size_warning();
    return *theNotice;
}

bool size_warning::exists() { return theNotice != nullptr; }

void size_warning::destroyInstance() {
    delete theNotice;
    theNotice = nullptr;
}

size_warning::size_warning() : QDialog(Window1::exists() ? &Window1::instance() : nullptr) {
    setObjectName(QStringLiteral("size_warning"));
    setWindowTitle(QStringLiteral("Image Size"));
    setModal(true);
    setFixedSize(475, 110);

    Canvas1 = new Canvas(this);
    nameControl(Canvas1, QStringLiteral("Canvas1"));
    Canvas1->setGeometry(14, 12, 64, 64);
    Canvas1->Paint = [this](Graphics& g) { Canvas1_Paint(g); };

    StaticText2 = new StaticText(QString(), this);
    nameControl(StaticText2, QStringLiteral("StaticText2"));
    StaticText2->setWordWrap(true);
    StaticText2->setFont(programFont(QStringLiteral("System"), 13, true));
    StaticText2->setGeometry(92, 10, 369, 20);

    StaticText1 = new StaticText(QString(), this);
    nameControl(StaticText1, QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setFont(programFont(QStringLiteral("System"), 11));
    StaticText1->setGeometry(92, 34, 369, 36);

    PushButton1 = new QPushButton(QStringLiteral("Continue"), this);
    nameControl(PushButton1, QStringLiteral("PushButton1"));
    PushButton1->setGeometry(380, 76, 82, 24);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

void size_warning::showModal() { dialogs().runModal(*this); }

void size_warning::Canvas1_Paint(Graphics&) {
    const Picture* caution = pictures::caution();
    Window1::instance().button_paint(Canvas1, caution ? *caution : Picture(), 0);
}

void size_warning::PushButton1_Action() { done(QDialog::Accepted); }

void size_warning::reject() { PushButton1_Action(); }
