// The README's two commands one after the other, as a developer runs them:
// scripts/test, then scripts/run, then again, on a small project of the same
// shape as Veluma's (a program, its icons, a test program, the
// warnings-as-errors option), so each run takes seconds. The commands are
// the repository's own; the other scripts they call are stood in for.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <map>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/test_support.h"

using testing_support::writeText;

namespace {

class BuildCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + "/veluma";
        ASSERT_TRUE(QDir().mkpath(root + "/scripts"));
        // The commands under test come from the repository; every other
        // script they call stands in as one that does nothing.
        const QString scripts = QStringLiteral(VELUMA_SOURCE_DIR "/scripts");
        for (const QString& name : QDir(scripts).entryList(QDir::Files)) {
            const QString to = root + "/scripts/" + name;
            if (name == "build" || name == "run" || name == "test")
                ASSERT_TRUE(QFile::copy(scripts + "/" + name, to));
            else
                ASSERT_TRUE(writeText(to, "#!/bin/sh\nexit 0\n"));
            ASSERT_EQ(::chmod(QFile::encodeName(to).constData(), 0755), 0);
        }
        ASSERT_TRUE(writeText(root + "/CMakeLists.txt", R"(cmake_minimum_required(VERSION 3.25)
project(Small LANGUAGES CXX)
option(VELUMA_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
if(VELUMA_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
add_library(core STATIC core.cpp)
add_executable(veluma main.cpp)
target_link_libraries(veluma PRIVATE core)
add_custom_target(desktop_icons ALL COMMAND "${CMAKE_COMMAND}" -E touch icons.stamp)
enable_testing()
add_executable(unit_test unit_test.cpp)
target_link_libraries(unit_test PRIVATE core)
add_test(NAME unit_test COMMAND unit_test)
)"));
        ASSERT_TRUE(writeText(root + "/core.cpp", "int answer() { return 42; }\n"));
        ASSERT_TRUE(writeText(root + "/main.cpp", program("started")));
        ASSERT_TRUE(writeText(root + "/unit_test.cpp",
                              "int answer();\nint main() { return answer() == 42 ? 0 : 1; }\n"));
    }
    static QByteArray program(const QByteArray& says) {
        return "#include <cstdio>\nint answer();\nint main() { std::puts(\"" + says +
               "\"); return answer() == 42 ? 0 : 1; }\n";
    }

    // Runs one of the commands; true when it succeeded.
    bool run(const QString& command) {
        QProcess p;
        p.setWorkingDirectory(root);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(root + "/scripts/" + command, {});
        const bool ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0;
        said = p.readAll();
        return ok;
    }

    // When each object file and program of every build folder was last
    // written, in nanoseconds.
    std::map<QString, std::int64_t> built() const {
        std::map<QString, std::int64_t> found;
        for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            const QString name = QFileInfo(file).fileName();
            if (!name.endsWith(".o") && name != "veluma" && name != "unit_test" &&
                name != "libcore.a")
                continue;
            struct stat st {};
            if (::stat(QFile::encodeName(file).constData(), &st) != 0) continue;
            found[QDir(root).relativeFilePath(file)] =
                std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        }
        return found;
    }

    // What of before was written again since.
    static QStringList rebuilt(const std::map<QString, std::int64_t>& before,
                               const std::map<QString, std::int64_t>& after) {
        QStringList again;
        for (const auto& [file, when] : before)
            if (!after.count(file) || after.at(file) != when) again << file;
        return again;
    }

    QTemporaryDir dir;
    QString root;
    QByteArray said;
};

} // namespace

TEST_F(BuildCommands, TestsThenTheProgramRebuildOnlyWhatChanged) {
    // The program alone, started.
    ASSERT_TRUE(run("run")) << said.toStdString();
    EXPECT_TRUE(said.contains("started")) << said.toStdString();
    for (const auto& [file, when] : built())
        EXPECT_FALSE(file.contains("unit_test")) << file.toStdString() << " was built to run";

    ASSERT_TRUE(run("test")) << said.toStdString();
    // Each command after the other, twice over, builds nothing again.
    for (const char* command : {"run", "test", "run", "test"}) {
        SCOPED_TRACE(command);
        const auto before = built();
        ASSERT_TRUE(run(command)) << said.toStdString();
        EXPECT_EQ(rebuilt(before, built()).join(", ").toStdString(), "");
    }

    // A change to the program's source: each command rebuilds the program
    // of its own folder, and the other folder is left as it is.
    ASSERT_TRUE(writeText(root + "/main.cpp", program("started again")));
    for (const char* command : {"run", "test"}) {
        SCOPED_TRACE(command);
        const auto before = built();
        ASSERT_TRUE(run(command)) << said.toStdString();
        const QStringList again = rebuilt(before, built());
        EXPECT_EQ(again.size(), 2) << again.join(", ").toStdString();
        for (const QString& file : again)
            EXPECT_TRUE(file.endsWith("/veluma") || file.endsWith("/main.cpp.o"))
                << file.toStdString();
    }
    EXPECT_TRUE(said.contains("100% tests passed")) << said.toStdString();
}
