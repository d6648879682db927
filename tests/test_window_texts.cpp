// Every window the program builds shows its texts whole: each static text,
// check box, radio button, push button and bevel button caption fits its
// control's rectangle in the control's own font, wrapped where the control
// wraps; every row of a pop-up menu fits the menu when it is chosen, and
// every row of a list fits its cell or shows whole on hover.

#include <cmath>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QToolTip>

#include <QTest>

#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/debug_window.h"
#include "app/my_app.h"
#include "effects/backgnd_dialog.h"
#include "effects/shadow_window.h"
#include "effects/water_mark_dialog.h"
#include "effects/water_mark_warning.h"
#include "eventlayout/write_event_dialog.h"
#include "export/file_output.h"
#include "export/scale_image.h"
#include "images/delete_image.h"
#include "images/folder_window.h"
#include "mainwindow/window1.h"
#include "masks/image_adjust_window.h"
#include "masks/mask_rebuild.h"
#include "pagelayout/manual_dialog.h"
#include "pagelayout/margins_window.h"
#include "pagelayout/size_warning.h"
#include "platform/app_folders.h"
#include "platform/controls.h"
#include "prefs/online_check.h"
#include "prefs/pref_container.h"
#include "prefs/preferences_dialog.h"
#include "project/load_layout_win.h"
#include "project/lost_file.h"
#include "tests/support/test_support.h"
#include "text/caption_editor.h"
#include "text/caption_warning.h"
#include "text/caption_window.h"
#include "text/page_text.h"
#include "viewer/progress_window.h"
#include "viewer/reset_rotation_dialog.h"
#include "viewer/rotate_all_dialog.h"

namespace {

// Drops the mnemonic marks a button does not draw. The doubled ampersand is parked as character 1
// first, because the removal would otherwise take both halves of it: "Cut && &Paste" becomes "Cut
// & Paste".
QString plainCaption(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

QString describe(const QWidget* c, const QString& text, const QString& why) {
    return c->metaObject()->className() + QStringLiteral(" ") + c->objectName() +
           QStringLiteral(" \"") + text + QStringLiteral("\": ") + why;
}

QString sizes(int needW, int needH, int haveW, int haveH) {
    return QStringLiteral("needs %1 x %2, has %3 x %4").arg(needW).arg(needH).arg(haveW).arg(haveH);
}

// The size a text of several lines (split at line breaks) takes in fm.
QSize linesSize(const QFontMetrics& fm, const QString& text) {
    // The leading counts only between lines: with a height of 14 and a line spacing of 16, three
    // lines need 14 + 2 * 16 = 46.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return {width, fm.height() + (int(lines.size()) - 1) * fm.lineSpacing()};
}

// The tip a hover at the point of the widget shows, empty for none.
QString hoverText(QWidget* widget, QPoint at) {
    QToolTip::hideText();
    // sendEvent handles the event before it returns, so the tip can be read on the next line
    // without a real mouse or the usual hover delay.
    QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &hover);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// Where a control's text lies, in the window's coordinates.
struct TextPlace {
    QWidget* control;
    QString text;
    // Covers only the text, clipped to its room, not the whole control: controls may overlap as
    // long as their texts do not.
    QRect ink;
};

// The texts of one window's shown controls that do not fit their controls,
// that run into another text, or that look enabled while disabled.
QStringList faultyTexts(QWidget* window) {
    QStringList faults;
    QList<TextPlace> places;
    // Each branch below sets the text, the room it has and the size it needs, then falls through
    // to the shared checks at the end of the loop. A control with nothing to measure there leaves
    // by continue.
    for (QWidget* c : window->findChildren<QWidget*>()) {
        // Asks whether the control would show if the window did, so controls on a tab page that is
        // not in front are passed over. The caller has to bring each page forward itself.
        if (!c->isVisibleTo(window)) continue;
        const QFontMetrics fm(c->font());
        QString text;
        QRect box;
        QSize need;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        // The first cast that matches decides, so bevel buttons must be tested before the general
        // button branch for their narrower room and squeezed captions to count.
        if (auto* label = qobject_cast<QLabel*>(c)) {
            text = label->text();
            // A label that is blank or shows a picture has no text to judge.
            if (text.trimmed().isEmpty() || !label->pixmap().isNull()) continue;
            box = label->contentsRect();
            align = label->alignment();
            need =
                label->wordWrap()
                    ? fm.boundingRect(QRect(0, 0, box.width(), 1 << 20),
                                      Qt::TextWordWrap | (align & Qt::AlignHorizontal_Mask), text)
                          .size()
                    : linesSize(fm, text);
        } else if (auto* bevel = qobject_cast<veluma::BevelButton*>(c)) {
            // A bevel button's caption, narrowed as the button draws it, fits
            // inside the bevel and clear of the menu arrow in the bottom right
            // corner; and every pixel the caption paints lies there.
            text = bevel->text().trimmed();
            if (text.isEmpty() || !bevel->icon().isNull()) continue;
            box = bevel->rect().adjusted(2, 1, -2, -1);
            if (bevel->menu()) {
                // The caption loses the arrow's width and one pixel more. An indicator metric of
                // 12, for example, gives an arrow of 6 and moves the right edge in by 7; a metric
                // of 6 or less still costs the one pixel.
                const int arrow =
                    bevel->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, bevel) - 6;
                box.setRight(box.right() - std::max(0, arrow) - 1);
            }
            align = Qt::AlignCenter;
            need = linesSize(fm, text);
            // Measured at the width it is drawn: 100 pixels at a squeeze of 0.8 count as 80.
            need.setWidth(int(std::floor(need.width() * bevel->captionSqueeze())));
            // The squeezed width may well fit, so the size check below would not notice a caption
            // that became unreadable.
            if (bevel->captionSqueeze() < 0.4)
                faults << describe(c, text, QStringLiteral("narrowed too far to read"));
            const QString caption = bevel->text();
            // The button is drawn with and without its caption, and the pixels that differ are the
            // ones the caption painted. The untrimmed caption is put back afterwards, so the
            // button is left as it was found.
            const QImage with = bevel->grab().toImage();
            bevel->setText(QString());
            const QImage without = bevel->grab().toImage();
            bevel->setText(caption);
            int outside = 0;
            // The picture is in device pixels and the room in logical ones, hence the division: at
            // a ratio of 2, pixel (10, 6) is tested as point (5, 3).
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    if (with.pixel(x, y) != without.pixel(x, y) &&
                        !box.contains(QPoint(x, y) / with.devicePixelRatio()))
                        ++outside;
            if (outside > 0)
                faults << describe(c, text,
                                   QString::number(outside) +
                                       QStringLiteral(" pixels of the caption outside its room"));
        } else if (auto* menu = qobject_cast<QComboBox*>(c)) {
            // Any row may be the one chosen: the closed menu shows it whole,
            // or shows it whole on hover.
            QStyleOptionComboBox opt;
            opt.initFrom(menu);
            // initFrom fills in only what widgets share, so whether the menu is editable has to be
            // set by hand before the style is asked for the field's rectangle.
            opt.editable = menu->isEditable();
            box = menu->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                QStyle::SC_ComboBoxEditField, menu);
            // The loop changes the current row to try the long ones, so the choice is remembered
            // and restored after it.
            const int chosen = menu->currentIndex();
            for (int i = 0; i < menu->count(); ++i) {
                const QString row = menu->itemText(i);
                // A row that fits needs no tip; only the longer ones are chosen and hovered.
                if (fm.horizontalAdvance(row) <= box.width()) continue;
                menu->setCurrentIndex(i);
                if (hoverText(menu, box.center()) != row)
                    faults << describe(c, row,
                                       QStringLiteral("row cut short, hover shows \"") +
                                           hoverText(menu, box.center()) + QStringLiteral("\""));
            }
            menu->setCurrentIndex(chosen);
            text = menu->currentText();
            if (text.trimmed().isEmpty()) continue;
            // The width is capped because rows that are too wide were judged by their tips above.
            // A row of 140 in a field of 100 counts as 100 here, so a good tip is not reported as
            // a fault; the height is still checked in full.
            need = QSize(std::min(fm.horizontalAdvance(text), box.width()), fm.height());
        } else if (auto* list = qobject_cast<QTableWidget*>(c)) {
            // A cell too narrow for its text shows the whole text on hover.
            const int margin =
                list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            for (int row = 0; row < list->rowCount(); ++row)
                for (int column = 0; column < list->columnCount(); ++column) {
                    const QTableWidgetItem* item = list->item(row, column);
                    // A table cell that was never filled has no item at all, so the null test has
                    // to come first.
                    if (!item || item->text().isEmpty()) continue;
                    // This rectangle is in the viewport's coordinates, which is why the hover goes
                    // to the viewport and not to the table.
                    const QRect cell = list->visualItemRect(item);
                    if (QFontMetrics(list->font()).horizontalAdvance(item->text()) <=
                        cell.width() - 2 * margin)
                        continue;
                    const QString shown = hoverText(list->viewport(), cell.center());
                    if (shown != item->text())
                        faults << describe(c, item->text(),
                                           QStringLiteral("row cut short, hover shows \"") + shown +
                                               QStringLiteral("\""));
                }
            // The cells were judged one by one, and a table has no single text to compare with its
            // neighbours.
            continue;
        } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            if (button->text().trimmed().isEmpty()) continue;
            // Measured without the mnemonic marks, while the style option below gets the button's
            // text as it is stored.
            text = plainCaption(button->text());
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            opt.icon = button->icon();
            opt.iconSize = button->iconSize();
            QStyle::SubElement contents;
            if (qobject_cast<QCheckBox*>(button))
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(button))
                contents = QStyle::SE_RadioButtonContents;
            else if (qobject_cast<QPushButton*>(button)) {
                contents = QStyle::SE_PushButtonContents;
                align = Qt::AlignCenter;
            } else
                continue;
            box = button->style()->subElementRect(contents, &opt, button);
            // A check box's or radio button's text may use the control's
            // whole height; the style's contents rectangle is the text's line.
            if (contents != QStyle::SE_PushButtonContents) {
                // The bottom of a QRect is inclusive: a control 20 high gets top 0 and bottom 19.
                box.setTop(0);
                box.setBottom(c->height() - 1);
            }
            need = linesSize(fm, text);
            // An icon takes its own width and a gap of 4 from the room for the text.
            if (!button->icon().isNull()) need.rwidth() += button->iconSize().width() + 4;
        } else {
            continue;
        }
        if (need.width() > box.width() || need.height() > box.height())
            faults << describe(c, text,
                               sizes(need.width(), need.height(), box.width(), box.height()));
        // Places the needed size in the room as the control aligns it, then moves it to window
        // coordinates so texts from different parents can be compared. Clipping to the room keeps
        // an overlong text, reported just above, from also being reported against its neighbour.
        const QRect ink = QStyle::alignedRect(c->layoutDirection(), align, need, box)
                              .intersected(box)
                              .translated(c->mapTo(window, QPoint(0, 0)));
        // The list holds only controls already visited, so each pair is compared once. A control
        // and its ancestor are exempt, since a child lies inside its parent by nature.
        for (const TextPlace& other : places)
            if (other.ink.intersects(ink) && !other.control->isAncestorOf(c) &&
                !c->isAncestorOf(other.control))
                faults << describe(
                    c, text, QStringLiteral("runs into \"") + other.text + QStringLiteral("\""));
        places.append({c, text, ink});
        // The parent must be enabled: under a disabled parent, setEnabled(true) would not enable
        // the control, both pictures would match and a false fault would follow.
        if (!c->isEnabled() && c->parentWidget()->isEnabled()) {
            // A disabled text is drawn otherwise than the same text enabled.
            const QImage disabled = c->grab().toImage();
            c->setEnabled(true);
            const QImage enabled = c->grab().toImage();
            c->setEnabled(false);
            if (disabled == enabled) faults << describe(c, text, QStringLiteral("looks enabled"));
        }
    }
    return faults;
}

class WindowTexts : public testing_support::ShellTest {
  protected:
    // The folder has to be ready before the application object is made and its preferences are
    // read. ASSERT_TRUE leaves SetUp at once if preparing it fails, so app then stays null.
    void SetUp() override {
        ShellTest::SetUp();
        // The application folder as a first start leaves it: the shipped
        // event layouts are listed with their names.
        ASSERT_TRUE(veluma::prepareApplicationFolder(MyApp::shippedDataFolder()));
        app = std::make_unique<MyApp>();
        app->mPrefs = app->MakePreferences();
        app->mPrefs->Read();
    }
    void TearDown() override {
        // Windows opened by the test are hidden so they do not stay up for the next one; the main
        // window is left out of this loop.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &Window1::instance()) top->hide();
        ShellTest::TearDown();
        // Released last, so the application object still exists while the base class tears down.
        app.reset();
    }
    std::unique_ptr<MyApp> app;
};

// Walks the main window first, every tab page in both units, and then a table of the other
// windows. Faults are gathered with EXPECT, so one bad window does not hide the faults of those
// after it.
TEST_F(WindowTexts, EveryTextOfEveryWindowFitsItsControl) {
    Window1& w = Window1::instance();
    // The texts are judged at the size the form was designed for, not at whatever size an earlier
    // test left.
    w.resize(w.form->designSize());
    w.show();
    const char* const pageNames[] = {"View", "Contact Sheet", "Page Layout", "Event Layout",
                                     "Info"};
    for (const bool inches : {true, false}) {
        w.photo_type = inches;
        // Called after each change of photo_type, before any page is measured in the new unit.
        w.setup_pagesize();
        // The page number also indexes pageNames, which has five entries, so a further panel needs
        // its name added there.
        for (int page = 0; page < w.TabPanel1->PanelCount(); ++page) {
            w.TabPanel1->setValue(page);
            const QStringList faults = faultyTexts(&w);
            EXPECT_TRUE(faults.isEmpty())
                << "main window, " << pageNames[page] << (inches ? ", inches" : ", centimetres")
                << ":\n  " << faults.join("\n  ").toStdString();
        }
    }
    // Around its artwork the Info page's logo shows the page it lies on.
    w.TabPanel1->setValue(Window1::InfoPage);
    const QImage shot = w.grab().toImage();
    // One pixel inside the logo's top left corner. Four pixels to the left of it is column -3 of
    // the logo, which already belongs to the page.
    const QPoint corner = w.Canvas12->mapTo(&w, QPoint(1, 1));
    EXPECT_EQ(QColor(shot.pixel(corner)).name().toStdString(),
              QColor(shot.pixel(corner - QPoint(4, 0))).name().toStdString())
        << "the logo stands in a box of its own colour";

    struct Case {
        const char* window;
        // A function and not a ready pointer, so a window is fetched only when its turn comes and
        // the case can first set what its texts depend on.
        std::function<QWidget*()> make;
    };
    const Case cases[] = {
        {"Preferences",
         [] {
             Preferences* p = Preferences::instance();
             p->show();
             // Version checking off: its frequency texts are disabled.
             if (p->vCheckBox->isChecked()) QTest::mouseClick(p->vCheckBox, Qt::LeftButton);
             return static_cast<QWidget*>(p);
         }},
        {"Page Margins, inches",
         [&] {
             // The loop over the pages ended with centimetres, so the unit is set again here,
             // before Show().
             w.photo_type = true;
             margins& m = margins::instance();
             m.Show();
             return static_cast<QWidget*>(&m);
         }},
        {"Page Margins, centimetres",
         [&] {
             w.photo_type = false;
             margins& m = margins::instance();
             m.hide();
             m.Show();
             return static_cast<QWidget*>(&m);
         }},
        {"Missing File Link", [] { return static_cast<QWidget*>(new lost_file); }},
        {"Export & Scale", [] { return static_cast<QWidget*>(&Scale_Image::instance()); }},
        {"progress window",
         [] {
             rotate& r = rotate::instance();
             // Gives the two changing lines of this window a text to measure.
             r.rotate_tag_line->setTextPlain(
                 QStringLiteral("Locating, Scaling & Moving Images. . ."));
             r.status->setTextPlain(QStringLiteral("Auto Leveling Image Color"));
             return static_cast<QWidget*>(&r);
         }},
        {"mask rebuild", [] { return static_cast<QWidget*>(&mask_rebuild::instance()); }},
        {"Delete C grade images", [] { return static_cast<QWidget*>(delete_image::instance()); }},
        {"folder selection", [] { return static_cast<QWidget*>(folder_window::instance()); }},
        {"About", [] { return static_cast<QWidget*>(AboutBox::instance()); }},
        {"Debug", [] { return static_cast<QWidget*>(debug_window::instance()); }},
        {"version check", [] { return static_cast<QWidget*>(online_check::instance()); }},
        {"Page Caption", [] { return static_cast<QWidget*>(&captionwindow::instance()); }},
        {"image caption", [] { return static_cast<QWidget*>(&imagecaption::instance()); }},
        {"clear captions", [] { return static_cast<QWidget*>(&caption_warning::instance()); }},
        {"page text", [] { return static_cast<QWidget*>(&page_text::instance()); }},
        {"watermark", [] { return static_cast<QWidget*>(&WaterMark::instance()); }},
        {"watermark notice", [] { return static_cast<QWidget*>(new water_mark_warning); }},
        {"shadow", [] { return static_cast<QWidget*>(&shadow_window::instance()); }},
        {"background", [] { return static_cast<QWidget*>(&backgnd_dialog::instance()); }},
        {"rotate all", [] { return static_cast<QWidget*>(&rotate_all_dialog::instance()); }},
        {"reset rotation", [] { return static_cast<QWidget*>(new reset_rotation_dialog); }},
        {"print to file", [] { return static_cast<QWidget*>(&file_output::instance()); }},
        {"manual layout", [] { return static_cast<QWidget*>(&manual_dialog::instance()); }},
        {"size limit", [] { return static_cast<QWidget*>(&size_warning::instance()); }},
        {"event comment", [] { return static_cast<QWidget*>(&Event_comment::instance()); }},
        {"mask and overlay options", [] { return static_cast<QWidget*>(&options::instance()); }},
        {"project replaces work",
         [] { return static_cast<QWidget*>(load_layout_win::instance()); }},
    };
    for (const Case& c : cases) {
        QWidget* window = c.make();
        // The pointer is used right away, so a null one has to end the test here.
        ASSERT_NE(window, nullptr) << c.window;
        // Shown, so every control has its final size and caption.
        window->show();
        const QStringList faults = faultyTexts(window);
        EXPECT_TRUE(faults.isEmpty()) << c.window << ":\n  " << faults.join("\n  ").toStdString();
        // Hidden again before the next case, which may ask for the same window, as the two margin
        // cases do.
        window->hide();
    }
}

} // namespace
