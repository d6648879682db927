// Timing of the readers of outside input at their sizes of use (run by hand,
// not a test): a preference file of 40,000 lines, and a project file of 2048
// images with 99 page layout frames, written by the program's own writer and
// read back by the project reader (settings to a sink, the images not
// decoded). Prints milliseconds, the best of a few runs; each should stay
// well under one second.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "images/image_set_state.h"
#include "pagelayout/page_layout_state.h"
#include "platform/app_folders.h"
#include "prefs/pref_container.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "text/caption_state.h"
#include "text/page_text_state.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best of runs of f, in milliseconds.
template <typename F> double best(int runs, F f) {
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        fastest = std::min(fastest, msSince(start));
    }
    return fastest;
}

struct CountingSink : veluma::ProjectSink {
    int settings = 0;
    int images = 0;
    void setting(const QString&, const QStringList&) override { ++settings; }
    void image(int, const QString&) override { ++images; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int prefLines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40000;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QDir().mkpath(veluma::preferencesFolder());

    // Preferences: names of every length, a few values with escapes, one line
    // in ten repeating an earlier name (the later value wins).
    {
        const QString name = QStringLiteral("Veluma Preferences");
        QFile f(veluma::childPath(veluma::preferencesFolder(), name));
        if (!f.open(QIODevice::WriteOnly)) return 1;
        QByteArray text;
        for (int i = 0; i < prefLines; ++i) {
            const int key = i % 10 == 9 ? i / 2 : i;
            text += "setting_" + QByteArray::number(key) + " = value %3D " +
                    QByteArray::number(i * 7) + (i % 3 ? "\n" : "\r\n");
        }
        f.write(text);
        f.close();
        int entries = 0;
        const double ms = best(3, [&] {
            PrefContainer prefs(name);
            prefs.Read();
            entries = prefs.NumPrefs();
        });
        std::printf("preferences: %d lines (%d entries) read in %.1f ms\n", prefLines, entries, ms);
    }

    // A project of 2048 images, each with a grade, a caption and a rotation,
    // and 99 frames on four layout pages.
    {
        auto images = std::make_unique<ImageSetState>();
        auto captions = std::make_unique<CaptionState>();
        auto layout = std::make_unique<PageLayoutState>();
        auto texts = std::make_unique<PageTextState>();
        images->I_count = veluma::kMaxImages;
        for (int i = 1; i <= veluma::kMaxImages; ++i) {
            veluma::storeImageFile(
                *images, i, QStringLiteral("/photos/wedding/IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
            images->thumb_grade[i] = i % 4;
            images->image_rotation[i] = i % 3 - 1;
            captions->thumb_caption[i] = QStringLiteral("Caption of picture %1").arg(i);
        }
        veluma::resetDisplayOrder(*images);
        layout->layout_page_count = 4;
        for (int f = 0; f < 99; ++f) {
            const int n = veluma::takeFrameSlot(*layout);
            layout->box[n]->loader(f / 25 + 1, 10 * (f % 5), 20 * (f % 5), 1, 216, 283.5f, f + 1, 1,
                                   2, 0.125f, 0.25f, 0.75f, 0.5f, 0, 0,
                                   QStringLiteral("frame %1").arg(f));
        }
        const veluma::SettingsRecords records = {{"cs_rows", {"3"}},
                                                 {"cs_keyline_color", {"1", "2", "3"}}};
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        veluma::ProjectLineWriter out(&buffer);
        const veluma::ProjectContent content{"v 1",          "page=A4",    records,    images.get(),
                                             captions.get(), layout.get(), texts.get()};
        veluma::writeProject(out, content);
        const QByteArray file = buffer.data();

        int read = 0;
        int frames = 0;
        const double ms = best(3, [&] {
            auto i2 = std::make_unique<ImageSetState>();
            auto c2 = std::make_unique<CaptionState>();
            auto l2 = std::make_unique<PageLayoutState>();
            auto t2 = std::make_unique<PageTextState>();
            QBuffer in;
            in.setData(file);
            in.open(QIODevice::ReadOnly);
            veluma::ProjectLineReader lines(&in);
            CountingSink sink;
            veluma::ProjectReader reader(lines, {i2.get(), c2.get(), l2.get(), t2.get(), 5, 5},
                                         sink);
            if (!reader.readHeader()) return;
            reader.run();
            read = sink.images;
            frames = l2->layout_pointer;
        });
        std::printf("project: %lld bytes, %d images and %d frames read in %.1f ms\n",
                    static_cast<long long>(file.size()), read, frames, ms);
    }
    return 0;
}
