/*
 * Checks that the pictures built into the program load by name with the expected sizes, and that a
 * loaded picture is kept and shared. To show that a failed load is not remembered, the second test
 * points the loader at a temporary folder and adds a file between two attempts. That folder is a
 * setting of the whole process, not of one test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/embedded_pictures.h"

namespace {
struct SizeRow {
    const char* name;
    int w, h;
};
} // namespace

TEST(EmbeddedPictures, AllFortyFourAtTheirSizes) {
    ASSERT_EQ(pictures::names().size(), 44);
    // Gives sizes for 28 of the 44 names; the loop over names() further down checks only that a
    // picture exists for each.
    const SizeRow rows[] = {
        {"P_remove_L", 80, 16},  {"P_remove", 80, 16}, {"P_remove_D", 80, 16},
        {"M_remove", 80, 16},    {"P_image", 80, 16},  {"P_image_D", 80, 16},
        {"M_image", 80, 16},     {"P_text", 80, 16},   {"P_text_D", 80, 16},
        {"M_text", 80, 16},      {"P_RCCW", 86, 16},   {"P_RCCW_D", 86, 16},
        {"P_RCW", 86, 16},       {"P_RCW_D", 86, 16},  {"M_Rotate", 86, 16},
        {"GradeBar", 123, 23},   {"MainBar", 183, 23}, {"Apply", 181, 23},
        {"rot_buttons", 64, 23}, {"Skip", 35, 23},     {"Skip_Yellow", 35, 23},
        {"ileft", 24, 24},       {"arb", 24, 24},      {"a270b", 24, 24},
        {"caution", 64, 64},     {"icon", 64, 64},     {"bwlg", 120, 93},
        {"vandry", 435, 288},
    };
    for (const SizeRow& r : rows) {
        veluma::Picture* p = pictures::byName(r.name);
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_EQ(p->Width(), r.w) << r.name;
        EXPECT_EQ(p->Height(), r.h) << r.name;
    }
    for (const QString& n : pictures::names())
        EXPECT_NE(pictures::byName(n), nullptr) << n.toStdString();
    ASSERT_NE(pictures::P_icon(), nullptr);
    EXPECT_EQ(pictures::P_icon()->Width(), pictures::M_icon()->Width());
}

TEST(EmbeddedPictures, LoadedOnceAndSharedFailuresRetried) {
    // Compares pointers: both calls must give the same object, not two equal pictures.
    EXPECT_EQ(pictures::caution(), pictures::caution());
    EXPECT_EQ(pictures::byName("no_such_picture"), nullptr);

    QTemporaryDir dir;
    pictures::setSourceFolderForTesting(dir.path());
    EXPECT_EQ(pictures::P_image(), nullptr); // missing: nil, and tried again next time
    QFile::copy(":/Resources/P_image.png", dir.filePath("P_image.png"));
    // This file exists but cannot be decoded, which must give null just as a missing file does.
    QFile f(dir.filePath("M_image.png"));
    f.open(QIODevice::WriteOnly);
    f.write("not a picture");
    f.close();
    veluma::Picture* first = pictures::P_image();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pictures::M_image(), nullptr); // independent caches
    // With the file gone, only the picture already in memory can satisfy the next call.
    QFile::remove(dir.filePath("P_image.png"));
    EXPECT_EQ(pictures::P_image(), first); // a loaded picture is kept
    // The temporary folder is deleted when dir goes out of scope, so its path must not stay set
    // for later tests.
    pictures::setSourceFolderForTesting(QString());
}
