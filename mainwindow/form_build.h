#pragma once
// Small builders shared by the form files: each makes one control of a kind
// with the form's default design values, names it and places it at window
// coordinates with its anchors. Check boxes, radio buttons, pop-ups and
// scroll bars are tab stops that a click does not focus, so the keys stay
// with the page that was clicked; edit fields and lists take a click's focus.

#include <QFrame>
#include <QGroupBox>
#include <QProgressBar>
#include <QScrollBar>
#include <QStringList>

#include "mainwindow/window1.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/form_controls.h"
#include "platform/picture.h"

namespace formbuild {

using namespace veluma;

inline constexpr unsigned None = AnchorNone;
inline constexpr unsigned L = AnchorLeft, T = AnchorTop, R = AnchorRight, B = AnchorBottom;

enum Align { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

template <typename C>
C* placed(Window1& w, C* control, const QString& name, int left, int top, int width, int height,
          unsigned anchors, int index = -1) {
    nameControl(control, name, index);
    w.form->place(control, left, top, width, height, anchors);
    return control;
}

inline Qt::Alignment alignment(int align) {
    switch (align) {
    case AlignCentre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

inline StaticText* staticText(Window1& w, QWidget* parent, const QString& name, const QString& text,
                              int left, int top, int width, int height, unsigned anchors,
                              const QString& font, double size, int align, bool bold = false,
                              bool multiline = false) {
    auto* s = new StaticText(text, parent);
    s->setFont(programFont(font, size, bold));
    Qt::Alignment a = alignment(align);
    if (multiline) a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    s->setAlignment(a);
    s->setWordWrap(multiline);
    s->setFocusPolicy(Qt::NoFocus);
    return placed(w, s, name, left, top, width, height, anchors);
}

inline CheckBox* checkBox(Window1& w, QWidget* parent, const QString& name, const QString& caption,
                          int left, int top, int width, int height, unsigned anchors,
                          double size = 12) {
    auto* c = new CheckBox(caption, parent);
    c->setFont(programFont(QStringLiteral("System"), size));
    c->setFocusPolicy(Qt::TabFocus);
    return placed(w, c, name, left, top, width, height, anchors);
}

inline RadioButton* radioButton(Window1& w, QWidget* parent, const QString& name,
                                const QString& caption, int left, int top, int width, int height,
                                unsigned anchors, int index = -1) {
    auto* r = new RadioButton(caption, parent);
    r->setFont(programFont(QStringLiteral("System"), 12));
    r->setFocusPolicy(Qt::TabFocus);
    return placed(w, r, name, left, top, width, height, anchors, index);
}

// A bevel button of the option columns: "Geneva" 9, no focus, an empty menu
// that its open handler fills; a button without a menu simply gets no rows.
inline BevelButton* bevelButton(Window1& w, QWidget* parent, const QString& name,
                                const QString& caption, int left, int top, int width, int height,
                                unsigned anchors) {
    auto* b = new BevelButton(caption, parent);
    b->setFont(programFont(QStringLiteral("Geneva"), 9));
    b->setFocusPolicy(Qt::NoFocus);
    return placed(w, b, name, left, top, width, height, anchors);
}

inline PopupMenu* popupMenu(Window1& w, QWidget* parent, const QString& name,
                            const QStringList& items, int left, int top, int width, int height,
                            unsigned anchors, double size = 10) {
    auto* p = new PopupMenu(parent);
    p->setFont(programFont(QStringLiteral("System"), size));
    p->setFocusPolicy(Qt::TabFocus);
    for (const QString& item : items)
        p->AddRow(item);
    // Design values are set before any handler is bound, so this raises nothing.
    if (!items.isEmpty()) p->setCurrentIndex(0);
    return placed(w, p, name, left, top, width, height, anchors);
}

inline Canvas* canvas(Window1& w, QWidget* parent, const QString& name, int left, int top,
                      int width, int height, unsigned anchors) {
    auto* c = new Canvas(parent);
    c->setFocusPolicy(Qt::NoFocus);
    // A press on it hands the keyboard back to the window.
    c->installEventFilter(&w);
    return placed(w, c, name, left, top, width, height, anchors);
}

// Scroll-bar defaults: 0 to 1, value 0, line step 1, page step 10, live scrolling.
inline QScrollBar* scrollBar(Window1& w, QWidget* parent, const QString& name, int left, int top,
                             int width, int height, unsigned anchors) {
    auto* s = new QScrollBar(width >= height ? Qt::Horizontal : Qt::Vertical, parent);
    s->setRange(0, 1);
    s->setValue(0);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setTracking(true);
    s->setFocusPolicy(Qt::TabFocus);
    return placed(w, s, name, left, top, width, height, anchors);
}

inline QGroupBox* groupBox(Window1& w, QWidget* parent, const QString& name, const QString& caption,
                           int left, int top, int width, int height, unsigned anchors) {
    auto* g = new QGroupBox(caption, parent);
    g->setFont(programFont(QStringLiteral("System"), 12));
    return placed(w, g, name, left, top, width, height, anchors);
}

inline QProgressBar* progressBar(Window1& w, QWidget* parent, const QString& name, int left,
                                 int top, int width, int height, unsigned anchors, bool visible) {
    auto* p = new QProgressBar(parent);
    p->setRange(0, 100);
    p->setValue(0);
    p->setTextVisible(false);
    p->setVisible(visible);
    return placed(w, p, name, left, top, width, height, anchors);
}

inline EditField* editField(Window1& w, QWidget* parent, const QString& name, int left, int top,
                            int width, int height, unsigned anchors, double size) {
    auto* e = new EditField(parent);
    e->setFont(programFont(QStringLiteral("System"), size));
    return placed(w, e, name, left, top, width, height, anchors);
}

} // namespace formbuild
