// The Event Layout page (the preview on its paper rectangle, the page scroll
// bar, the list of event layouts with the chosen one's comment, the readouts
// and the rotate buttons) and the Info page (logo and contact line).

#include <QPlainTextEdit>
#include <QScrollBar>

#include "mainwindow/form_build.h"

using namespace formbuild;

namespace {
const QString kGeneva = QStringLiteral("Geneva");
const QString kSystem = QStringLiteral("System");
// The maker's contact address shown on the Info page.
const QString kContactAddress = QStringLiteral("support@veluma.example");
} // namespace

// Registers the page's builders without running them. Their running order matters at three points:
// page() needs TabPanel1, paper5 and GroupBox5 come before their children, and comment_field comes
// after the scroll bar and the list, because its builder links all three for the Tab key.
void Window1::addEventLayoutBuilders() {
    auto page = [this] { return TabPanel1->page(EventLayoutPage); };

    builders_["paper5"] = [this, page] {
        // White paper with a one-pixel black border.
        auto* r = paper5 = new QFrame(page());
        r->setFrameShape(QFrame::Box);
        r->setLineWidth(1);
        // A child QFrame doesn't fill its background by itself. Without this the page would show
        // through and the white set below would have no effect.
        r->setAutoFillBackground(true);
        // This is a copy, so the two colours count only after setPalette. Window is the fill, and
        // WindowText is the colour in which a plain box frame draws its line.
        QPalette pal = r->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        r->setPalette(pal);
        placed(*this, r, "paper5", 27, 34, 280, 416, L | T);
    };
    builders_["event_layout_cv"] = [this] {
        // A child of paper5, inset by 39 - 27 = 12 from its left edge and 44 - 34 = 10 from its
        // top, with 13 pixels left free on the right and at the bottom.
        auto* cv = event_layout_cv =
            canvas(*this, paper5, "event_layout_cv", 39, 44, 255, 393, L | T);
        cv->MouseExit = fromControl(cv, [this] { event_layout_cv_MouseExit(); });
        cv->MouseEnter = fromControl(cv, [this] { event_layout_cv_MouseEnter(); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { event_layout_cv_Paint(g); });
        cv->MouseWheel = fromControl(cv, [this](int x, int y, int dx, int dy) {
            return event_layout_cv_MouseWheel(x, y, dx, dy);
        });
    };
    builders_["event_layout_sb"] = [this, page] {
        auto* sb = event_layout_sb =
            scrollBar(*this, page(), "event_layout_sb", 27, 449, 280, 16, L | T);
        connect(sb, &QScrollBar::valueChanged, this,
                fromControl(sb, [this](int) { event_layout_sb_ValueChanged(); }));
    };
    builders_["GroupBox5"] = [this, page] {
        GroupBox5 = groupBox(*this, page(), "GroupBox5", QStringLiteral("Event Layouts"), 403, 34,
                             184, 244, T | R);
    };
    builders_["event_list"] = [this] {
        auto* list = event_list =
            placed(*this, new Listbox(1, GroupBox5), "event_list", 420, 56, 151, 146, T | R);
        list->setFont(programFont(kSystem, 12));
        // The bar takes its width even when the list is short, so the room for the names doesn't
        // change with the number of entries.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        openHandlers_.push_back(fromControl(list, [this] { event_list_Open(); }));
        connect(list, &Listbox::Change, this, fromControl(list, [this] { event_list_Change(); }));
    };
    builders_["comment_field"] = [this] {
        auto* e = comment_field =
            placed(*this, new QPlainTextEdit(GroupBox5), "comment_field", 420, 214, 152, 52, T | R);
        e->setFont(programFont(kSystem, 10));
        // Stops typing, but code can still set the text. The field can also still take the focus,
        // which gives it a place in the tab order below.
        e->setReadOnly(true);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Both calls need existing widgets, so this builder must run after those of the scroll bar
        // and the list. The second call continues where the first ended: scroll bar, list,
        // comment.
        setTabOrder(event_layout_sb, event_list);
        setTabOrder(event_list, comment_field);
    };
    builders_["paper_text_size3"] = [this, page] {
        paper_text_size3 =
            staticText(*this, page(), "paper_text_size3", QStringLiteral("Paper: 8.5 x 10.0 in."),
                       28, 481, 125, 16, R | B, kGeneva, 9, AlignLeft);
    };
    builders_["print_text_size3"] = [this, page] {
        print_text_size3 = staticText(*this, page(), "print_text_size3",
                                      QStringLiteral("Printable Area: 8.5 x 10.0 in."), 148, 481,
                                      158, 16, R | B, kGeneva, 9, AlignRight);
    };
    builders_["e_page_status"] = [this, page] {
        e_page_status = staticText(*this, page(), "e_page_status", QStringLiteral("Page 1 of 1"),
                                   28, 467, 77, 12, None, kGeneva, 9, AlignLeft);
    };
    // This canvas and the next share the width of the box above them: 403 + 86 = 489, then 12
    // pixels free, then 501 + 86 = 587, the right edge of GroupBox5.
    builders_["CCW"] = [this, page] {
        auto* cv = CCW = canvas(*this, page(), "CCW", 403, 290, 86, 16, T | R);
        cv->MouseDown = fromControl(cv, [this](int x, int y) { return CCW_MouseDown(x, y); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { CCW_Paint(g); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { CCW_MouseUp(x, y); });
    };
    builders_["CW"] = [this, page] {
        auto* cv = CW = canvas(*this, page(), "CW", 501, 290, 86, 16, T | R);
        cv->MouseDown = fromControl(cv, [this](int x, int y) { return CW_MouseDown(x, y); });
        cv->Paint = fromControl(cv, [this](Graphics& g) { CW_Paint(g); });
        cv->MouseUp = fromControl(cv, [this](int x, int y) { CW_MouseUp(x, y); });
    };
}

// Nothing here queues opening code and no control refers to another, so these builders can run in
// any order once TabPanel1 exists.
void Window1::addInfoPageBuilders() {
    auto page = [this] { return TabPanel1->page(InfoPage); };

    builders_["Separator1"] = [this, page] {
        auto* s = Separator1 = new QFrame(page());
        s->setFrameShape(QFrame::HLine);
        s->setFrameShadow(QFrame::Sunken);
        placed(*this, s, "Separator1", 25, 192, 567, 4, L | T | R);
    };
    builders_["StaticText24"] = [this, page] {
        StaticText24 =
            staticText(*this, page(), "StaticText24", QStringLiteral("Contact The Auther:"), 181,
                       129, 116, 13, L | T, kSystem, 10, AlignLeft, true);
    };
    builders_["MAIL"] = [this, page] {
        auto* m = MAIL = staticText(*this, page(), "MAIL", kContactAddress, 181, 139, 143, 15,
                                    L | T, kSystem, 10, AlignLeft);
        // Replaces the font that staticText has just set, so it has to come after that call.
        m->setFont(programFont(kSystem, 10, false, false, true));
        QPalette pal = m->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        m->setPalette(pal);
        m->setCursor(Qt::PointingHandCursor);
        // The text is wired to no click signal. As its event filter, the window sees the label's
        // events before the label does, so eventFilter has to pass on those it doesn't use or the
        // label would stop painting.
        m->installEventFilter(this);
    };
    builders_["Canvas12"] = [this, page] {
        auto* cv = Canvas12 = canvas(*this, page(), "Canvas12", 38, 75, 120, 93, L | T);
        // Only the logo's artwork is drawn: the page shows through around it.
        cv->setShowsThrough(true);
        cv->Paint = fromControl(cv, [this](Graphics& g) { Canvas12_Paint(g); });
        cv->MouseDown = fromControl(cv, [this](int x, int y) { return Canvas12_MouseDown(x, y); });
    };
}
