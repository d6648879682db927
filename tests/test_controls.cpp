/*
 * Checks the behaviour that window code relies on in the platform layer: controls, form geometry,
 * canvas and event loop. Values set from code raise the same signals that handlers listen to,
 * named controls are found again by name and index, and anchors turn a designed rectangle into one
 * for a grown window. A canvas paints into a backing image that can also be drawn on between
 * paints. The event loop tests fix when handBack() lets waiting events run: not inside a paint,
 * and not past a handler that is still running.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/form.h"

using namespace veluma;

TEST(Controls, ProgrammaticSetsRaiseChangeEvenToTheSameValue) {
    PopupMenu popup;
    popup.AddRow("72");
    popup.AddRow("144");
    int changes = 0;
    QObject::connect(&popup, &PopupMenu::Change, [&] { ++changes; });
    popup.setListIndex(1);
    // The second set changes nothing and still counts, so a handler connected to Change runs on
    // every assignment and not only on a new value.
    popup.setListIndex(1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(popup.Text(), "144");

    CheckBox box("x");
    int actions = 0;
    QObject::connect(&box, &CheckBox::Action, [&] { ++actions; });
    box.setValue(false);
    box.setValue(true);
    box.setValue(true);
    EXPECT_EQ(actions, 3);
    EXPECT_TRUE(box.Value());
}

TEST(Controls, BevelButtonMenuSetsMenuValue) {
    BevelButton b(" Size");
    for (const char* r : {"4 pt", "8 pt", "12 pt"})
        b.AddRow(r);
    int actions = 0;
    QObject::connect(&b, &BevelButton::Action, [&] { ++actions; });
    // Triggers the third menu entry as a choice by the user would. Rows count from 0, so
    // MenuValue() is 2 and List(2) is "12 pt".
    b.rowMenu()->actions().at(2)->trigger();
    EXPECT_EQ(b.MenuValue(), 2);
    EXPECT_EQ(b.List(2), "12 pt");
    EXPECT_EQ(actions, 1);
}

TEST(Controls, RadioButtonsAreExclusivePerGroup) {
    QWidget root;
    QGroupBox g1(&root), g2(&root);
    RadioButton a("a", &g1), b("b", &g1), c("c", &g2);
    a.setValue(true);
    // Set between a and b: if the groups were not kept apart, setting b would untick c as well.
    c.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value()); // another group is untouched
}

TEST(Controls, NarrowTallRadioButtonsWrapTheirCaptionAtABlank) {
    QWidget parent;
    veluma::RadioButton narrow("Without Page Margins", &parent);
    // Too narrow for the caption on one line but high enough for two. The wide button needs no
    // break, and the low one, 16 high, has no room for a second line.
    narrow.setGeometry(0, 0, 102, 34);

    veluma::RadioButton wide("Without Page Margins", &parent);
    wide.setGeometry(0, 0, 300, 34);
    veluma::RadioButton low("Without Page Margins", &parent);
    low.setGeometry(0, 0, 102, 16);
    parent.show(); // widgets learn their size when they are shown
    EXPECT_TRUE(narrow.text().contains('\n'));
    // simplified() turns the line break back into a blank, which shows that the break replaced a
    // blank and no letter was lost.
    EXPECT_EQ(narrow.text().simplified(), "Without Page Margins");
    EXPECT_EQ(wide.text(), "Without Page Margins");
    EXPECT_EQ(low.text(), "Without Page Margins");
}

TEST(Controls, StaticTextIsPlainAndArraysAreFoundByIndex) {
    QWidget root;
    StaticText t("<b>x</b>", &root);
    EXPECT_EQ(t.textFormat(), Qt::PlainText);
    nameControl(&t, "status");
    QWidget* members[3];
    for (int i = 0; i < 3; ++i) {
        members[i] = new QWidget(&root);
        nameControl(members[i], "pl_photo_size", i);
    }
    EXPECT_EQ(findControl(&root, "status"), &t);
    EXPECT_EQ(findControl(&root, "pl_photo_size", 2), members[2]);
    // Only indexes 0 to 2 were named; one past the end gives null and not the nearest member.
    EXPECT_EQ(findControl(&root, "pl_photo_size", 3), nullptr);
    EXPECT_EQ(findControl(&root, "pl_photo_size"), nullptr); // an array member needs its index
}

TEST(Form, AnchoredRects) {
    struct Row {
        unsigned anchors;
        QRect expected;
    };
    // The window grows by 30 and 40. Opposite anchors together stretch: 100 + 30 = 130 wide and 50
    // + 40 = 90 high. Right or bottom alone moves the control: x 10 + 30 = 40, y 20 + 40 = 60. No
    // anchor at all counts as left and top.
    const QRect design(10, 20, 100, 50);
    const Row rows[] = {
        {AnchorLeft | AnchorTop, QRect(10, 20, 100, 50)},
        {AnchorNone, QRect(10, 20, 100, 50)},
        {AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, QRect(10, 20, 130, 90)},
        {AnchorRight | AnchorBottom, QRect(40, 60, 100, 50)},
        {AnchorTop | AnchorRight, QRect(40, 20, 100, 50)},
        {AnchorLeft | AnchorBottom, QRect(10, 60, 100, 50)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(anchoredRect(design, r.anchors, 30, 40), r.expected);
    EXPECT_EQ(anchoredRect(design, AnchorRight, -30, -40), design); // never smaller than designed
}

TEST(Canvas, DrawingOutsidePaintLandsInBackingAndPaintRuns) {
    Canvas c;
    c.resize(20, 10);
    int paints = 0;
    bool inside = false;
    c.Paint = [&](Graphics& g) {
        ++paints;
        // Recorded inside the handler, since insidePaint() is true only while it runs; after
        // paintIntoBacking() it must be false again.
        inside = insidePaint();
        g.ForeColor = Qt::blue;
        g.FillRect(0, 0, 5, 5);
    };
    c.paintIntoBacking();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(insidePaint());
    EXPECT_EQ(QColor::fromRgb(c.backing().image().pixel(1, 1)), QColor(Qt::blue));
    c.graphics().ForeColor = Qt::red;
    // Drawn with no paint running, well to the right of the 5 by 5 blue square, and it lands in
    // the same backing image.
    c.graphics().FillRect(10, 0, 2, 2);
    EXPECT_EQ(QColor::fromRgb(c.backing().image().pixel(10, 0)), QColor(Qt::red));
}

TEST(EventLoop, BusyGuardRefusesASecondLongCommand) {
    BusyGuard first;
    ASSERT_TRUE(first.acquired());
    {
        // Lives in a scope of its own, so it is destroyed before the last check: the end of a
        // refused guard must not clear the busy state that the first one holds.
        BusyGuard second;
        EXPECT_FALSE(second.acquired());
    }
    EXPECT_TRUE(BusyGuard::busy());
}

TEST(EventLoop, HandBackIsNoTurnInsidePaint) {
    Canvas c;
    c.resize(4, 4);
    int timerRuns = 0;
    c.Paint = [&](Graphics&) {
        // A queued call runs only when the event loop gets a turn, so the counter shows whether
        // handBack() gave one. Inside Paint it must not; the same call after the paint does.
        QMetaObject::invokeMethod(
            &c, [&] { ++timerRuns; }, Qt::QueuedConnection);
        handBack();
    };
    c.paintIntoBacking();
    EXPECT_EQ(timerRuns, 0);
    handBack();
    EXPECT_EQ(timerRuns, 1);
}

// Two clicks the window system has queued while a long command runs, the
// first on a button whose handler hands back itself: the second click waits
// until that handler has ended and is taken by the command's next hand-back,
// so what the user started runs to its end before anything else they did.
TEST(EventLoop, AHandlerThatHandsBackInsideALongCommandTakesNoQueuedClick) {
    QWidget window;
    window.resize(200, 100);
    QPushButton first(QStringLiteral("First"), &window), second(QStringLiteral("Second"), &window);
    first.setGeometry(10, 10, 80, 30);
    second.setGeometry(110, 10, 80, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList order;
    QObject::connect(&first, &QPushButton::clicked, [&] {
        order << QStringLiteral("first begins");
        handBack();
        order << QStringLiteral("first ends");
    });
    QObject::connect(&second, &QPushButton::clicked, [&] { order << QStringLiteral("second"); });
    // Queues a press and a release at the button's centre in the window system's own queue.
    // Asynchronous delivery returns at once, so both clicks are waiting before any handler runs.
    const auto queueClick = [&](const QPushButton& button) {
        const QPointF at = button.mapTo(&window, button.rect().center());
        QWindow* handle = window.windowHandle();
        const QPointF global = handle->mapToGlobal(at.toPoint());
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    };

    BusyGuard busy({&window});
    queueClick(first);
    queueClick(second);
    // Stops as soon as all three entries are there; the limit of ten turns lets the test fail
    // instead of hanging if a click never arrives.
    for (int turn = 0; turn < 10 && order.size() < 3; ++turn)
        handBack();
    EXPECT_EQ(order.join(QStringLiteral(", ")).toStdString(), "first begins, first ends, second");
}
