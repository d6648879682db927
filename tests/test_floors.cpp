// The floors check of the test command, run over a small tree of planted
// includes: each spelling that reaches a folder above, and each include of
// the main window from a file that must build without it, is refused with its
// file and line; the includes a folder may make pass, and so does the tree
// itself.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CheckRun {
    int exitCode = -1;
    QString output;
};

CheckRun checkFloors(const QString& tree) {
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(CHECK_FLOORS), {tree});
    CheckRun run;
    if (!check.waitForFinished(60000) || check.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = check.exitCode();
    run.output = QString::fromUtf8(check.readAll());
    return run;
}

bool plant(const QString& tree, const QString& file, const QByteArray& text) {
    const QString path = tree + '/' + file;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

TEST(Floors, EverySpellingOfAnIncludeIsJudgedByTheHeaderItFinds) {
    struct Row {
        const char* file;
        const char* include;
        bool refused;
    };
    const Row rows[] = {
        {"viewer/plain.cpp", "#include \"export/scale_image.h\"", true},
        {"viewer/up.cpp", "#include \"../export/scale_image.h\"", true},
        {"viewer/here.cpp", "#include \"./export/scale_image.h\"", true},
        {"viewer/round.cpp", "#include \"viewer/../export/scale_image.h\"", true},
        {"viewer/angled.cpp", "#include <export/scale_image.h>", true},
        {"viewer/spaced.h", "  #  include\t\"export//scale_image.h\"", true},
        {"viewer/deep/two_up.cpp", "#include \"../../export/scale_image.h\"", true},
        {"platform/hub.cpp", "#include \"mainwindow/window1.h\"", true},
        {"platform/hub_up.h", "#include \"../mainwindow/window1.h\"", true},
        {"text/rule.cpp", "#include \"mainwindow/window1.h\"", true},
        {"text/rule.h", "#include <mainwindow/window1.h>", true},
        {"text/window_part.cpp", "#include \"mainwindow/window1.h\"", false},
        {"viewer/hub.cpp", "#include \"../mainwindow/window1.h\"", false},
        {"viewer/lower.cpp", "#include \"platform/numbers.h\"", false},
        {"export/down.cpp", "#include \"../viewer/strip.h\"", false},
        {"viewer/own.cpp", "#include \"strip.h\"", false},
        {"viewer/system.cpp", "#include <QString>", false},
        {"viewer/missing.cpp", "#include \"../export/no_such_header.h\"", false},
        {"viewer/commented.cpp", "// #include \"export/scale_image.h\"", false},
    };

    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    for (const char* header :
         {"export/scale_image.h", "mainwindow/window1.h", "platform/numbers.h", "viewer/strip.h"})
        ASSERT_TRUE(plant(tree.path(), header, "#pragma once\n"));
    // The rules library's sources in text/; window_part.cpp is not one of them.
    ASSERT_TRUE(plant(tree.path(), "text/CMakeLists.txt",
                      "target_sources(veluma_core PRIVATE window_part.cpp)\n"
                      "# rules\n"
                      "target_sources(veluma_rules PRIVATE\n  rule.cpp rule.h)\n"));
    // Each include on the third line of its file.
    for (const Row& row : rows)
        ASSERT_TRUE(plant(tree.path(), row.file,
                          QByteArray("// A planted file.\n\n") + row.include + "\n"));

    const CheckRun run = checkFloors(tree.path());
    ASSERT_NE(run.exitCode, -1) << "the check ran to its end";
    int refused = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QString line = QString::fromLatin1(row.file) + QStringLiteral(":3: includes ");
        EXPECT_EQ(run.output.contains(line), row.refused) << run.output.toStdString();
        if (row.refused) ++refused;
    }
    EXPECT_EQ(run.output.count('\n'), refused) << "one line for each include refused";
    EXPECT_EQ(run.exitCode, 1);
}

TEST(Floors, TheSourceTreeKeepsItsFloors) {
    const CheckRun run = checkFloors(QStringLiteral(VELUMA_SOURCE_DIR));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
}

} // namespace
