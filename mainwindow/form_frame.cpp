// The form's frame: the controls beside and below the tab panel (thumbnail
// strip and its scroll bar, status line, version text), the tab panel itself,
// and the controls without a place on screen (contextual menus and timers).

#include <QScrollBar>

#include "mainwindow/form_build.h"

using namespace formbuild;

namespace {
// Makes a menu on content and names it, without a place or size. The signal and the opening code
// are left to the calling builder.
ContextualMenu* contextualMenu(Window1& w, const QString& name) {
    auto* m = new ContextualMenu(w.content);
    nameControl(m, name);
    return m;
}

// Created as repeating 1000 ms timers; the window's open event switches them off.
Timer* timer(Window1& w, const QString& name) {
    auto* t = new Timer(w.content);
    nameControl(t, name);
    // Set before the mode, so the period is already in place when the timer is switched to
    // repeating.
    t->setPeriod(1000);
    t->setMode(Timer::ModeMultiple);
    return t;
}
} // namespace

// Registers the controls that hang on content rather than on a tab page. TabPanel1 is the builder
// the page builders rest on: their page() reads the pointer it sets, so it has to run before them.
// The others here need nothing but content.
void Window1::addFrameBuilders() {
    builders_["thumb_select_cv"] = [this] {
        // T, R and B together keep the strip at the right edge and let its height follow the
        // window. Its right side, 619 + 154 = 773, is where thumb_select_sb begins.
        auto* cv = thumb_select_cv =
            canvas(*this, content, "thumb_select_cv", 619, 19, 154, 549, T | R | B);
        cv->MouseExit = fromControl(cv, [this] { thumb_select_cv_MouseExit(); });
        cv->MouseEnter = fromControl(cv, [this] { thumb_select_cv_MouseEnter(); });
        cv->MouseDown =
            fromControl(cv, [this](int x, int y) { return thumb_select_cv_MouseDown(x, y); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { thumb_select_cv_Paint(g); });
        cv->MouseWheel = fromControl(cv, [this](int x, int y, int dx, int dy) {
            return thumb_select_cv_MouseWheel(x, y, dx, dy);
        });
    };
    builders_["slide_CM"] = [this] {
        auto* m = slide_CM = contextualMenu(*this, "slide_CM");
        // A menu's opening code goes through the same queue as that of the visible controls, so
        // its turn depends on when the menu is created.
        openHandlers_.push_back(fromControl(m, [this] { slide_CM_Open(); }));
        // The chosen item arrives as a string, not as a position, so slide_CM_Action has to tell
        // the entries apart by that string.
        connect(m, &ContextualMenu::Action, this,
                fromControl(m, [this](const QString& item) { slide_CM_Action(item); }));
    };
    builders_["layout_cm2"] = [this] {
        auto* m = layout_cm2 = contextualMenu(*this, "layout_cm2");
        openHandlers_.push_back(fromControl(m, [this] { layout_cm2_Open(); }));
        connect(m, &ContextualMenu::Action, this,
                fromControl(m, [this](const QString& item) { layout_cm2_Action(item); }));
    };
    builders_["Timer4"] = [this] {
        auto* t = Timer4 = timer(*this, "Timer4");
        connect(t, &Timer::Action, this, fromControl(t, [this] { Timer4_Action(); }));
    };
    builders_["contact_cm1"] = [this] {
        auto* m = contact_cm1 = contextualMenu(*this, "contact_cm1");
        openHandlers_.push_back(fromControl(m, [this] { contact_cm1_Open(); }));
        connect(m, &ContextualMenu::Action, this,
                fromControl(m, [this](const QString& item) { contact_cm1_Action(item); }));
    };
    builders_["contact_cm2"] = [this] {
        auto* m = contact_cm2 = contextualMenu(*this, "contact_cm2");
        openHandlers_.push_back(fromControl(m, [this] { contact_cm2_Open(); }));
        connect(m, &ContextualMenu::Action, this,
                fromControl(m, [this](const QString& item) { contact_cm2_Action(item); }));
    };
    builders_["Timer2"] = [this] {
        auto* t = Timer2 = timer(*this, "Timer2");
        connect(t, &Timer::Action, this, fromControl(t, [this] { Timer2_Action(); }));
    };
    builders_["layout_cm1"] = [this] {
        auto* m = layout_cm1 = contextualMenu(*this, "layout_cm1");
        connect(m, &ContextualMenu::Action, this,
                fromControl(m, [this](const QString& item) { layout_cm1_Action(item); }));
        openHandlers_.push_back(fromControl(m, [this] { layout_cm1_Open(); }));
    };
    builders_["TabPanel1"] = [this] {
        // The captions stand in page order, and the page constants must follow it, because page()
        // and setValue pick a page by them. A tab put in between shifts those behind it.
        auto* tp = TabPanel1 =
            new TabPanel(content, {QStringLiteral("View"), QStringLiteral("Contact Sheet"),
                                   QStringLiteral("Page Layout"), QStringLiteral("Event Layout"),
                                   QStringLiteral("Info")});
        // The tab bar gets a font of its own, so the panel's size 12, set next and passed down to
        // children, doesn't replace the 11 here.
        tp->tabBar()->setFont(programFont(QStringLiteral("System"), 11));
        tp->setFont(programFont(QStringLiteral("System"), 12));
        placed(*this, tp, "TabPanel1", 12, 5, 592, 563, L | T | R | B);
        // Selected before Change is connected, so the first page doesn't set off TabPanel1_Change
        // while other controls may still be unbuilt.
        tp->setValue(ViewPage);
        connect(tp, &TabPanel::Change, this, fromControl(tp, [this] { TabPanel1_Change(); }));
    };
    builders_["thumb_select_sb"] = [this] {
        auto* sb = thumb_select_sb =
            scrollBar(*this, content, "thumb_select_sb", 773, 18, 16, 549, T | R | B);
        connect(sb, &QScrollBar::valueChanged, this,
                fromControl(sb, [this](int) { thumb_select_sb_ValueChanged(); }));
    };
    builders_["status"] = [this] {
        status = staticText(*this, content, "status", QString(), 12, 573, 547, 12, L | B,
                            QStringLiteral("Geneva"), 10, AlignLeft);
    };
    builders_["VersionText"] = [this] {
        // Right aligned to end at 619 + 154 = 773, in line with the right edge of the thumbnail
        // strip.
        auto* v = VersionText =
            staticText(*this, content, "VersionText", QStringLiteral("v #.#.#"), 619, 572, 154, 16,
                       R | B, QStringLiteral("Helvetica"), 10, AlignRight);
        openHandlers_.push_back(fromControl(v, [this] { VersionText_Open(); }));
        // Window-level tab order: thumb_select_cv, TabPanel1, thumb_select_sb, status,
        // VersionText; of these only the scroll bar takes the focus.
    };
}
