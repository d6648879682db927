// The project file reader alone: the header, the key loop and every record
// handler into the state structs, without a window. What it reads must stay
// within the arrays' bounds, and the state read must write out again as a
// project the reader accepts (a damaged project opened and saved).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QBuffer>

#include "fuzz/fuzz_support.h"
#include "images/image_set_state.h"
#include "pagelayout/page_layout_state.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "text/caption_state.h"
#include "text/page_text_state.h"

using namespace veluma;

namespace {

struct States {
    std::unique_ptr<ImageSetState> images = std::make_unique<ImageSetState>();
    std::unique_ptr<CaptionState> captions = std::make_unique<CaptionState>();
    std::unique_ptr<PageLayoutState> layout = std::make_unique<PageLayoutState>();
    std::unique_ptr<PageTextState> texts = std::make_unique<PageTextState>();
    ProjectTargets targets() {
        return {images.get(), captions.get(), layout.get(), texts.get(), 5, 5};
    }
};

// Keeps the settings lines as the window would, to write them out again.
struct KeepingSink : ProjectSink {
    SettingsRecords settings;
    void setting(const QString& key, const QStringList& values) override {
        if (isSettingsKey(key) && settings.size() < 200) settings.append({key, values});
    }
    void image(int, const QString&) override {}
};

// The states for one read, fresh: the image and caption arrays of 2048 rows
// are copied from fresh ones into memory kept for the run, far quicker than
// making and clearing new arrays for every input.
States& freshStates(int which) {
    static const States fresh;
    static States kept[3];
    States& s = kept[which];
    *s.images = *fresh.images;
    *s.captions = *fresh.captions;
    s.layout = std::make_unique<PageLayoutState>();
    s.texts = std::make_unique<PageTextState>();
    return s;
}

// True when the four arrays of 2048 rows hold the same in both states.
bool sameArrays(const States& a, const States& b) {
    const auto same = [](const auto& x, const auto& y) {
        return std::equal(x.begin(), x.end(), y.begin());
    };
    return same(a.images->thumb_order, b.images->thumb_order) &&
           same(a.images->suppress_thumb, b.images->suppress_thumb) &&
           same(a.images->image_rotation, b.images->image_rotation) &&
           same(a.captions->thumb_caption, b.captions->thumb_caption);
}

bool read(const QByteArray& text, States& s, KeepingSink& sink) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    ProjectLineReader in(&buffer);
    ProjectReader reader(in, s.targets(), sink);
    if (!reader.readHeader()) return false;
    reader.run();
    return true;
}

void checkBounds(const States& s) {
    if (s.images->I_count < 0 || s.images->I_count > kMaxImages) __builtin_trap();
    if (s.layout->layout_pointer < 0 || s.layout->layout_pointer > kMaxFrames) __builtin_trap();
    if (s.layout->layout_page_count < 0 || s.layout->layout_page_count > kMaxLayoutPages)
        __builtin_trap();
    if (s.texts->text_pointer < 0 || s.texts->text_pointer > kMaxPageTexts) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    States& s = freshStates(0);
    KeepingSink sink;
    if (!read(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), s,
              sink))
        return 0;
    checkBounds(s);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ProjectLineWriter writer(&out);
    ProjectContent c;
    c.version = QStringLiteral("v 1.0.0");
    c.records = sink.settings;
    c.images = s.images.get();
    c.captions = s.captions.get();
    c.layout = s.layout.get();
    c.texts = s.texts.get();
    writeProject(writer, c);
    out.close();

    // The written project is read again first without its four arrays of
    // 2048 rows. When that leaves the arrays as the first read had them (a
    // project that held none, or rows the reader's defaults equal), reading
    // the thousands of rows again would check nothing more; otherwise the
    // whole project is read again.
    States& again = freshStates(1);
    KeepingSink sink2;
    if (!read(fuzzing::withoutImageArrays(out.data()), again, sink2)) __builtin_trap();
    checkBounds(again);
    if (sameArrays(s, again)) return 0;
    States& whole = freshStates(2);
    KeepingSink sink3;
    if (!read(out.data(), whole, sink3)) __builtin_trap();
    checkBounds(whole);
    return 0;
}
