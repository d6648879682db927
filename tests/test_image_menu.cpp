/*
 * Checks the list that imageMenuList builds from an ImageMenuState, without opening any menu. One
 * test pins how many entries each page and view mode gives and what stands at chosen positions.
 * The other varies loading, selection and layout fields and compares which entries come back
 * enabled, using enabledTexts to reduce a list to its enabled texts in menu order.
 */
#include <gtest/gtest.h>

#include "mainwindow/image_menu.h"

namespace {
QStringList enabledTexts(const QVector<ImageMenuItem>& items) {
    QStringList out;
    for (const auto& i : items)
        if (i.enabled) out << i.text;
    return out;
}
} // namespace

TEST(ImageMenu, ListSizesPerPageAndMode) {
    struct Row {
        int page, mode;
        int length;
        const char* first;
    };
    const Row rows[] = {{0, 0, 8, "Export And Scale Images..."},
                        {0, 1, 8, "Export And Scale Images..."},
                        {0, 2, 1, "Export And Scale Images..."},
                        {0, 3, 1, "Export And Scale Images..."},
                        {1, 0, 19, "Suppress Image"},
                        {2, 0, 23, "Rotate 180"},
                        {3, 0, 0, "Unused"},
                        {4, 0, 0, "Unused"}};
    for (const Row& r : rows) {
        ImageMenuState s;
        s.page = r.page;
        s.viewMode = r.mode;
        s.loaded = true;
        const auto items = imageMenuList(s);
        // The expected length is the index of the last entry, not the count: 23 on page 2 means 24
        // entries, and sheet[16] or layout[23] below use the same numbering. A length of 0 still
        // means one entry, so first() is valid.
        EXPECT_EQ(items.size() - 1, r.length) << r.page << " " << r.mode;
        EXPECT_EQ(items.first().text, r.first);
    }
    ImageMenuState s;
    s.page = 1;
    const auto sheet = imageMenuList(s);
    EXPECT_EQ(sheet[16].text, "Rotate 90 CW");
    EXPECT_EQ(sheet[16].key, QChar('R'));
    s.page = 2;
    const auto layout = imageMenuList(s);
    EXPECT_EQ(layout[15].key, QChar(']'));
    EXPECT_EQ(layout[16].key, QChar('['));
    EXPECT_EQ(layout[23].text, "Write Event File");
}

TEST(ImageMenu, EnabledStates) {
    ImageMenuState none;
    for (int page : {0, 1, 2}) {
        none.page = page;
        EXPECT_TRUE(enabledTexts(imageMenuList(none)).isEmpty()) << page;
    }
    ImageMenuState sheet;
    sheet.page = 1;
    sheet.loaded = true;
    EXPECT_EQ(
        enabledTexts(imageMenuList(sheet)),
        (QStringList{"Clear Image Captions", "EXIF Data In Image Captions", "Hi Res Preview"}));

    ImageMenuState layout;
    layout.page = 2;
    layout.loaded = true;
    layout.framesInUse = 3;
    EXPECT_EQ(enabledTexts(imageMenuList(layout)),
              (QStringList{"Hi Res Preview", "Write Event File"}));
    // The state carries over from the check above, so framesInUse is still 3 here.
    layout.loaded = false; // frames without images: still the two whole-page commands
    EXPECT_EQ(enabledTexts(imageMenuList(layout)),
              (QStringList{"Hi Res Preview", "Write Event File"}));

    layout.loaded = true;
    layout.selectedFrame = 2;
    const QStringList automatic = enabledTexts(imageMenuList(layout));
    EXPECT_FALSE(automatic.contains("Send To Front"));
    EXPECT_FALSE(automatic.contains("Move 1 Page Forward"));
    EXPECT_FALSE(automatic.contains("Remove Mask"));
    EXPECT_FALSE(automatic.contains("Remove Overlay"));
    // This entry shows that the selected frame was taken into account, so the four absences above
    // don't pass merely because nothing is enabled.
    EXPECT_TRUE(automatic.contains("Duplicate Image"));
    // Page, loading and selection stay as they were, so the six entries below depend on these
    // three fields together.
    layout.manualLayout = true;
    layout.frameMask = 4;
    layout.frameOverlay = 1;
    const QStringList manual = enabledTexts(imageMenuList(layout));
    for (const char* t : {"Send To Front", "Send To Back", "Move 1 Page Back",
                          "Move 1 Page Forward", "Remove Mask", "Remove Overlay"})
        EXPECT_TRUE(manual.contains(t)) << t;
}
