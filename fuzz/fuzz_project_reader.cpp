// The project file reader alone: the header, the key loop and every record
// handler into the state structs, without a window. What it reads must stay
// within the arrays' bounds, and the state read must write out again as a
// project the reader accepts (a damaged project opened and saved).

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QBuffer>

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
    States s;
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

    States again;
    KeepingSink sink2;
    if (!read(out.data(), again, sink2)) __builtin_trap();
    checkBounds(again);
    return 0;
}
