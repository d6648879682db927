// The Contact Sheet page's menu options: the rows, columns and gap popup
// menus and the nine menu buttons beside the boxes. Each keeps its row index
// in the preferences (the font buttons the font's name), mirrors its value
// into the main window's property that the renderer reads, rewrites the
// preference file and redraws the sheet.

#include <QScrollBar>

#include "contactsheet/sheet_prefs.h"
#include "mainwindow/window1.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "prefs/pref_container.h"
#include "text/caption_menu_rows.h"

using namespace veluma;

namespace {

// A stored row outside the control's rows (an edited file) gives the default row.
int storedRow(const char* key, int count, int fallback) {
    PrefContainer* p = sheetPrefs();
    const int row = p ? p->GetInteger(QString::fromLatin1(key)) : fallback;
    return row >= 0 && row < count ? row : fallback;
}

void storeRow(const char* key, int row) {
    if (PrefContainer* p = sheetPrefs()) {
        p->PutInteger(QString::fromLatin1(key), row);
        p->Write();
    }
}

QString firstWord(const QString& text) {
    return text.section(QLatin1Char(' '), 0, 0);
}

// The chosen row's text, or an empty text when none is chosen.
QString chosenText(const BevelButton* b) {
    return b->MenuValue() >= 0 && b->MenuValue() < b->MenuCount() ? b->List(b->MenuValue())
                                                                  : QString();
}

// Adds the rows, chooses the stored one and shows its first word.
// Without a preference store the button keeps its form caption and no row.
void openListButton(BevelButton* b, const char* rows, const char* key, int fallback) {
    b->DeleteAllRows();
    const QStringList list = QString::fromLatin1(rows).split(QLatin1Char(','));
    for (const QString& r : list)
        b->AddRow(r);
    if (!sheetPrefs()) return;
    b->setMenuValue(storedRow(key, static_cast<int>(list.size()), fallback));
    b->setCaption(QLatin1Char(' ') + firstWord(chosenText(b)));
}

void chooseListRow(BevelButton* b, const char* key) {
    b->setCaption(QLatin1Char(' ') + firstWord(chosenText(b)));
    storeRow(key, b->MenuValue());
}

// A size row's number; a row with none leaves the size it had.
int sizeOf(const QString& row, int current) {
    const int n = CLong(firstWord(row));
    return n > 0 ? n : current;
}

// Every font of the system but its first; the stored name (or the installed
// font that stands in for it) chooses the row, else row 0.
void openFontButton(BevelButton* b, const char* key, QString& property) {
    PrefContainer* p = sheetPrefs();
    const QString stored = p ? p->GetString(QString::fromLatin1(key)) : QString();
    const QStringList fonts = fontMenuRows();
    b->DeleteAllRows();
    for (const QString& font : fonts)
        b->AddRow(font);
    const int chosen = std::max(0, fontMenuRow(fonts, stored));
    b->setMenuValue(b->MenuCount() > 0 ? chosen : -1);
    property = chosenText(b);
}

void chooseFont(Window1& w, BevelButton* b, const char* key, QString& property) {
    property = chosenText(b);
    if (PrefContainer* p = sheetPrefs()) {
        p->PutString(QString::fromLatin1(key), property);
        p->Write();
    }
    w.panel_contact_sheet(veluma::kScreen);
}

} // namespace

// --- Rows, columns and gap ------------------------------------------------------------

void Window1::cs_rows_Open() {
    if (!sheetPrefs()) return;
    // Each selection runs its change handler to its end before the next.
    cs_rows->setListIndex(storedRow("cs_rows", cs_rows->ListCount(), 2));
    cs_cols->setListIndex(storedRow("cs_cols", cs_cols->ListCount(), 1));
    cs_gap->setListIndex(storedRow("cs_gap", cs_gap->ListCount(), 4));
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_rows_Change() {
    // The renderer and the hit test divide by the count: it stays at least 1.
    row_cnt = std::max(1, CLong(cs_rows->Text()));
    storeRow("cs_rows", cs_rows->ListIndex());
    contact_sheet_sb->setValue(0);
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_cols_Change() {
    col_cnt = std::max(1, CLong(cs_cols->Text()));
    storeRow("cs_cols", cs_cols->ListIndex());
    contact_sheet_sb->setValue(0);
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_gap_Change() {
    contact_gap = contactGapForRow(cs_gap->ListIndex());
    storeRow("cs_gap", cs_gap->ListIndex());
    panel_contact_sheet(veluma::kScreen);
}

// --- Menu buttons -------------------------------------------------------------------------

void Window1::cs_imagename_location_Open() {
    openListButton(cs_imagename_location, "Left,Center,Right", "cs_imagename_location", 0);
    imagename_location = firstWord(chosenText(cs_imagename_location));
}
void Window1::cs_imagename_location_Action() {
    chooseListRow(cs_imagename_location, "cs_imagename_location");
    imagename_location = firstWord(chosenText(cs_imagename_location));
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_imagename_size_Open() {
    openListButton(cs_imagename_size, veluma::kCaptionSizeRows, "cs_imagename_size", 1);
    contact_caption_size = sizeOf(chosenText(cs_imagename_size), 9);
}
void Window1::cs_imagename_size_Action() {
    chooseListRow(cs_imagename_size, "cs_imagename_size");
    contact_caption_size = sizeOf(chosenText(cs_imagename_size), contact_caption_size);
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_pathname_size_Open() {
    openListButton(cs_pathname_size, "6 pt,7 pt,8 pt,9 pt,10 pt,11 pt,12 pt", "cs_pathname_size",
                   1);
    pathname_size = sizeOf(chosenText(cs_pathname_size), 7);
}
void Window1::cs_pathname_size_Action() {
    chooseListRow(cs_pathname_size, "cs_pathname_size");
    pathname_size = sizeOf(chosenText(cs_pathname_size), pathname_size);
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_punch_location_Open() {
    openListButton(cs_punch_location, "Right,Left,Book", "cs_punch_location", 1);
    contact_punch_location = chosenText(cs_punch_location);
}
void Window1::cs_punch_location_Action() {
    contact_punch_location = chosenText(cs_punch_location);
    chooseListRow(cs_punch_location, "cs_punch_location");
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_border_size_menu_Open() {
    // The stored width is applied by the application's start-up restore.
    cs_border_size_menu->DeleteAllRows();
    for (const char* row : {"4 pt", "8 pt", "12 pt"})
        cs_border_size_menu->AddRow(QString::fromLatin1(row));
    cs_border_size_menu->setMenuValue(1);
    cs_border_size_menu->setCaption(QStringLiteral(" 8"));
}
void Window1::cs_border_size_menu_Action() {
    cs_border_size_menu->setCaption(QLatin1Char(' ') + firstWord(chosenText(cs_border_size_menu)));
    cs_border_size = sizeOf(chosenText(cs_border_size_menu), cs_border_size);
    storeRow("cs_border_size", cs_border_size_menu->MenuValue());
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_caption_position_Open() {
    openListButton(cs_caption_position, veluma::kCaptionPositionRows, "cs_caption_position", 1);
    cs_image_caption_position =
        firstWord(chosenText(cs_caption_position)) == QLatin1String("Left") ? 0 : 1;
}
void Window1::cs_caption_position_Action() {
    cs_caption_position->setCaption(QLatin1Char(' ') + firstWord(chosenText(cs_caption_position)));
    cs_image_caption_position =
        firstWord(chosenText(cs_caption_position)) == QLatin1String("Left") ? 0 : 1;
    storeRow("cs_caption_position", cs_caption_position->MenuValue());
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_caption_size_Open() {
    openListButton(cs_caption_size, veluma::kCaptionSizeRows, "cs_caption_size", 4);
    cs_image_caption_size = sizeOf(chosenText(cs_caption_size), 15);
}
void Window1::cs_caption_size_Action() {
    chooseListRow(cs_caption_size, "cs_caption_size");
    cs_image_caption_size = sizeOf(chosenText(cs_caption_size), cs_image_caption_size);
    panel_contact_sheet(veluma::kScreen);
}

void Window1::cs_imagename_font_Open() {
    openFontButton(cs_imagename_font, "cs_imagename_font", contact_caption_font);
}
void Window1::cs_imagename_font_Action() {
    chooseFont(*this, cs_imagename_font, "cs_imagename_font", contact_caption_font);
}
void Window1::cs_caption_font_Open() {
    openFontButton(cs_caption_font, "cs_caption_font", cs_image_caption_font);
}
void Window1::cs_caption_font_Action() {
    chooseFont(*this, cs_caption_font, "cs_caption_font", cs_image_caption_font);
}
