// The project writer's record order and value text.

#include "project/project_writer.h"

#include <algorithm>
#include <cmath>

#include "images/image_set_state.h"
#include "pagelayout/page_layout_state.h"
#include "platform/numbers.h"
#include "text/caption_state.h"
#include "text/page_text_state.h"

namespace veluma {

// Infinity and NaN have no value line, so they are written as 0. The 'g' form drops trailing
// zeros: 12.0 gives "12" and 0.5 gives "0.5", while a single-precision 0.1 gives "0.100000001". A
// value of 1e9 or more comes out with an exponent.
QString realText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Enough digits that a single-precision value reads back as itself.
    return QString::number(value, 'g', 9);
}

namespace {
QString num(long long v) {
    return Str(v);
}
} // namespace

// The four state pointers in c start as null and are dereferenced here without a test, so the
// caller must set them all, even for a project with no images, frames or texts.
void writeProject(ProjectLineWriter& out, const ProjectContent& c,
                  const std::function<void()>& yield) {
    // The default yield is an empty std::function, and calling one throws, hence the test.
    auto step = [&] {
        if (yield) yield();
    };
    out.writeLine(QString::fromLatin1(kProjectHeader));
    out.writeLine(QStringLiteral("// Writing The Version Number"));
    out.writeLine(QStringLiteral("version"));
    out.writeLine(singleLineText(c.version));
    out.writeLine(QStringLiteral("page_setup"));
    out.writeLine(encodeSetupCodes(c.settings));
    out.writeLine(QStringLiteral("// Writing the Contact Panel State"));
    // The number of value lines is not written or checked here. Each record must hold as many as
    // settingsValueLines() gives for its key, or a reader counting by that table loses its place.
    for (const auto& r : c.records) {
        out.writeLine(r.first);
        for (const QString& v : r.second)
            out.writeLine(singleLineText(v));
    }

    const ImageSetState& s = *c.images;
    // The arrays are used from index 1, so the clamp bounds both the loop below and the count
    // written to the file.
    const int count = std::clamp(s.I_count, 0, kMaxImages);
    out.writeLine(QStringLiteral("image_count"));
    out.writeLine(num(count));
    out.writeLine(QStringLiteral("// Contact Sheet Data Set"));
    out.writeLine(QStringLiteral("data_set"));
    // Two lines per image, file then grade. The list has no end mark of its own; its length is the
    // image_count written above.
    for (int i = 1; i <= count; ++i) {
        out.writeLine(singleLineText(s.g_file[i]));
        out.writeLine(num(s.thumb_grade[i]));
        step();
    }
    out.writeLine(QStringLiteral("thumb_order"));
    // From here on the four per-image lists run to kMaxImages, not to count: with 3 images they
    // still write an entry for each slot. The step sits in the loop header, so yield runs after
    // each entry.
    for (int i = 1; i <= kMaxImages; ++i, step())
        out.writeNumber(s.thumb_order[i]);
    out.writeLine(QStringLiteral("suppress_thumb"));
    for (int i = 1; i <= kMaxImages; ++i, step())
        out.writeNumber(s.suppress_thumb[i] ? 1 : 0);
    out.writeLine(QStringLiteral("thumb_caption"));
    for (int i = 1; i <= kMaxImages; ++i, step())
        out.writeLine(singleLineText(c.captions->thumb_caption[i]));
    out.writeLine(QStringLiteral("image_rotation"));
    for (int i = 1; i <= kMaxImages; ++i, step())
        out.writeNumber(s.image_rotation[i]);

    const PageLayoutState& L = *c.layout;
    const int frames = std::clamp(L.layout_pointer, 0, kMaxFrames);
    out.writeLine(QStringLiteral("// Page Layout Data Set"));
    out.writeLine(QStringLiteral("layout_page_count"));
    out.writeLine(num(L.layout_page_count));
    // Only frames that have a record are written, so the count matches the records.
    int written = 0;
    // The bound is tested before the box, so no index above frames is read. The scan stops at the
    // first gap: with layout_pointer 5 and box[4] null, 3 is written and box[5] is left out.
    while (written < frames && L.box[written + 1])
        ++written;
    out.writeLine(QStringLiteral("layout_pointer"));
    out.writeLine(num(written));
    out.writeLine(QStringLiteral("layout_data"));
    for (int i = 1; i <= written; ++i) {
        const p_layout& f = *L.box[i];
        // These 16 values are paired with frameFieldKeys() by position alone, so a field added,
        // removed or moved here needs the same change there.
        const QStringList values = {
            num(f.page()),          num(f.x_pt()),        num(f.y_pt()),
            num(f.rot()),           realText(f.x_size()), realText(f.y_size()),
            num(f.image()),         num(f.mask()),        num(f.rot_m()),
            realText(f.cx_pt()),    realText(f.cy_pt()),  realText(f.cx_size()),
            realText(f.cy_size()),  num(f.over()),        num(f.rot_o()),
            singleLineText(f.cap())};
        for (int k = 0; k < values.size(); ++k) {
            out.writeLine(frameFieldKeys()[k]);
            out.writeLine(values[k]);
        }
        out.writeLine(QStringLiteral("layout_end"));
        step();
    }

    const PageTextState& T = *c.texts;
    int texts = 0;
    // The same scan as for the frames: it stops at the first empty box, and text_pointer then
    // gives the number of texts that follow.
    while (texts < std::clamp(T.text_pointer, 0, kMaxPageTexts) && T.text_box[texts + 1])
        ++texts;
    out.writeLine(QStringLiteral("text_pointer"));
    out.writeLine(num(texts));
    out.writeLine(QStringLiteral("text_data"));
    for (int i = 1; i <= texts; ++i) {
        const pagetext& p = *T.text_box[i];
        // The lines of the text are separated by carriage returns; any other
        // line end becomes one too, and "lines" gives the lines the text holds,
        // so the reader takes exactly the text's lines.
        QString words = p.words();
        // The pair has to go first. Replacing the single line feed first would turn "\r\n" into
        // two carriage returns and add an empty line.
        words.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        words.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        // One more than the separators: "a\r\nb\nc" has become "a\rb\rc", with two returns and so
        // three lines.
        const int held = 1 + static_cast<int>(words.count(QChar(13)));
        // The stored count stands when it matches the text. An empty text counts as one line here,
        // but a stored 0 is kept for it too. A stored 5 for a three-line text is written as 3.
        const int lines =
            (p.lines() == held || (words.isEmpty() && p.lines() == 0)) ? p.lines() : held;
        out.writeLine(QStringLiteral("font"));
        out.writeLine(singleLineText(p.font()));
        out.writeLine(QStringLiteral("font_size"));
        out.writeLine(num(p.font_size()));
        out.writeLine(QStringLiteral("justification"));
        out.writeLine(num(p.justification()));
        out.writeLine(QStringLiteral("loc_x"));
        out.writeLine(num(p.loc_x));
        out.writeLine(QStringLiteral("loc_y"));
        out.writeLine(num(p.loc_y));
        out.writeLine(QStringLiteral("page"));
        out.writeLine(num(p.page()));
        out.writeLine(QStringLiteral("x_size"));
        out.writeLine(num(p.x_size()));
        out.writeLine(QStringLiteral("y_size"));
        out.writeLine(num(p.y_size()));
        out.writeLine(QStringLiteral("t_color"));
        // One key with three value lines, in the order red, green, blue.
        out.writeLine(num(p.t_color().red()));
        out.writeLine(num(p.t_color().green()));
        out.writeLine(num(p.t_color().blue()));
        out.writeLine(QStringLiteral("lines"));
        out.writeLine(num(lines));
        out.writeLine(QStringLiteral("words"));
        // Written without singleLineText, because the carriage returns inside must stay. This one
        // call can therefore put several lines in the file, which is why "lines" comes before it.
        out.writeLine(words);
        out.writeLine(QStringLiteral("rotation"));
        out.writeLine(num(p.rotation()));
        out.writeLine(QStringLiteral("text_end"));
        step();
    }
    // Written even when there are no frames or texts. The flush comes after it so that it covers
    // this last record too.
    out.writeLine(QStringLiteral("end"));
    out.flush();
}

} // namespace veluma
