// The project reader's key loop and the handlers that restore the image set,
// the per-image arrays, the frames and the page texts.

#include "project/project_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "images/image_set_state.h"
#include "pagelayout/page_layout_state.h"
#include "text/caption_state.h"
#include "text/page_text_state.h"

namespace veluma {

namespace {
float singleValue(const QString& line) {
    const double v = realValue(line);
    if (std::fabs(v) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(v);
}
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
// Upper bound of a page text's line count: more lines than this cannot stand in a file
// of the longest lines a reader keeps, so a larger count only reads to the end of the input.
constexpr int kMaxTextLines = 1 << 20;
} // namespace

bool ProjectReader::readHeader() { return in_.readLine() == QLatin1String(kProjectHeader); }

void ProjectReader::run() {
    while (!in_.atEnd()) {
        current_ = in_.readLine();
        dispatch();
        sink_.yield();
        if (current_ == QLatin1String("end")) break;
    }
    finish();
}

void ProjectReader::dispatch() {
    const QString key = current_;
    if (isSettingsKey(key)) {
        QStringList values;
        for (int i = settingsValueLines(key); i > 0; --i) values << in_.readLine();
        sink_.setting(key, values);
    } else if (key == QLatin1String("image_count")) {
        imageCount();
    } else if (key == QLatin1String("data_set")) {
        dataSet();
    } else if (key == QLatin1String("thumb_order") || key == QLatin1String("suppress_thumb") ||
               key == QLatin1String("thumb_caption") || key == QLatin1String("image_rotation")) {
        perImageArray(key);
    } else if (key == QLatin1String("layout_page_count")) {
        t_.layout->layout_page_count = integerValue(in_.readLine(), 0, kMaxLayoutPages);
        sink_.layoutPageCount();
    } else if (key == QLatin1String("layout_pointer")) {
        t_.layout->layout_pointer = integerValue(in_.readLine(), 0, kMaxFrames);
    } else if (key == QLatin1String("layout_data")) {
        layoutData();
    } else if (key == QLatin1String("text_pointer")) {
        t_.texts->text_pointer = integerValue(in_.readLine(), 0, kMaxPageTexts);
    } else if (key == QLatin1String("text_data")) {
        textData();
    }
    // Any other line (the header, comments, "version" and its value, keys of
    // other versions) is passed over.
}

void ProjectReader::imageCount() {
    const int count = integerValue(in_.readLine());
    fileImageCount_ = std::max(count, 0);
    t_.images->I_count = std::clamp(count, 0, kMaxImages);
}

void ProjectReader::dataSet() {
    ImageSetState& s = *t_.images;
    sink_.imagesBegin();
    int n = 1;
    for (; n <= s.I_count && n <= kMaxImages; ++n) {
        if (in_.atEnd()) break;
        const QString path = in_.readLine();
        s.thumb_grade[n] = integerValue(in_.readLine(), GradeNone, GradeC);
        sink_.image(n, path);
        sink_.yield();
    }
    // A list cut short by the end of the input holds the images read.
    s.I_count = n - 1;
    // Images beyond the 2048 the set holds: their two lines are read and dropped.
    for (long long extra = fileImageCount_ - kMaxImages; extra > 0 && !in_.atEnd(); --extra) {
        in_.readLine();
        in_.readLine();
    }
    sink_.imagesEnd();
}

void ProjectReader::perImageArray(const QString& key) {
    ImageSetState& s = *t_.images;
    for (int n = 1; n <= kMaxImages; ++n) {
        if (in_.atEnd()) break;
        const QString line = in_.readLine();
        if (key == QLatin1String("thumb_order")) {
            const int v = integerValue(line);
            s.thumb_order[n] = v >= 1 && v <= kMaxImages ? v : n;
        } else if (key == QLatin1String("suppress_thumb")) {
            s.suppress_thumb[n] = booleanValue(line);
        } else if (key == QLatin1String("thumb_caption")) {
            t_.captions->thumb_caption[n] = line;
        } else {
            s.image_rotation[n] = integerValue(line);
        }
        sink_.yield();
    }
}

void ProjectReader::layoutData() {
    PageLayoutState& s = *t_.layout;
    for (int n = 1; n <= s.layout_pointer && n <= kMaxFrames; ++n) {
        if (n > s.layout_count || !s.box[n]) {
            s.box[n] = std::make_shared<p_layout>();
            s.layout_count = std::max(s.layout_count, n);
        }
        s.box[n]->loader(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString());
        while (true) {
            if (in_.atEnd()) {
                // A section cut short holds the frames begun.
                s.layout_pointer = n;
                return;
            }
            current_ = in_.readLine();
            frameField(n);
            sink_.yield();
            if (current_ == QLatin1String("layout_end")) break;
        }
        sink_.yield();
    }
}

void ProjectReader::frameField(int n) {
    p_layout& f = *t_.layout->box[n];
    const int field = frameFieldKeys().indexOf(current_);
    if (field < 0) return;
    const QString v = in_.readLine();
    int page = f.page(), x = f.x_pt(), y = f.y_pt(), rot = f.rot(), image = f.image(), mask = f.mask(),
        rot_m = f.rot_m(), over = f.over(), rot_o = f.rot_o();
    float xs = f.x_size(), ys = f.y_size(), cx = f.cx_pt(), cy = f.cy_pt(), cw = f.cx_size(),
          ch = f.cy_size();
    QString cap = f.cap();
    switch (field) {
    case 0: page = integerValue(v); break;
    case 1: x = integerValue(v); break;
    case 2: y = integerValue(v); break;
    case 3: rot = integerValue(v); break;
    case 4: xs = singleValue(v); break;
    case 5: ys = singleValue(v); break;
    case 6: image = integerValue(v); break;
    case 7: mask = integerValue(v); break;
    case 8: rot_m = integerValue(v); break;
    case 9: cx = singleValue(v); break;
    case 10: cy = singleValue(v); break;
    case 11: cw = singleValue(v); break;
    case 12: ch = singleValue(v); break;
    case 13: over = integerValue(v); break;
    case 14: rot_o = integerValue(v); break;
    default: cap = v; break;
    }
    f.loader(page, x, y, rot, xs, ys, image, mask, rot_m, cx, cy, cw, ch, over, rot_o, cap);
}

void ProjectReader::textData() {
    PageTextState& s = *t_.texts;
    for (int n = 1; n <= s.text_pointer && n <= kMaxPageTexts; ++n) {
        if (n > s.text_count || !s.text_box[n]) {
            s.text_box[n] = std::make_shared<pagetext>();
            s.text_count = std::max(s.text_count, n);
        }
        s.text_box[n]->loader(QString(), 0, 0, 0, 0, 0, 0, 0, QColor(0, 0, 0), QString(), 0, -1);
        while (true) {
            if (in_.atEnd()) {
                s.text_pointer = n;
                return;
            }
            current_ = in_.readLine();
            textField(n);
            sink_.yield();
            if (current_ == QLatin1String("text_end")) break;
        }
        sink_.yield();
    }
}

void ProjectReader::textField(int n) {
    pagetext& p = *t_.texts->text_box[n];
    const int field = textFieldKeys().indexOf(current_);
    if (field < 0) return;
    QString font = p.font(), words = p.words();
    int size = p.font_size(), just = p.justification(), x = p.x_pt(), y = p.y_pt(), page = p.page(),
        xs = p.x_size(), ys = p.y_size(), lines = p.lines(), rotation = p.rotation();
    QColor colour = p.t_color();
    switch (field) {
    case 0: font = in_.readLine(); break;
    case 1: size = integerValue(in_.readLine(), 0, kMaxTextPointSize); break;
    case 2: just = integerValue(in_.readLine()); break;
    case 3: x = integerValue(in_.readLine()); break;
    case 4: y = integerValue(in_.readLine()); break;
    case 5: page = integerValue(in_.readLine()); break;
    case 6: xs = integerValue(in_.readLine()); break;
    case 7: ys = integerValue(in_.readLine()); break;
    case 8: {
        const QString r = in_.readLine(), g = in_.readLine(), b = in_.readLine();
        colour = colourValue(r, g, b);
        break;
    }
    case 9:
        lines = integerValue(in_.readLine(), std::numeric_limits<int>::min(), kMaxTextLines);
        lineCount_ = lines;
        break;
    case 10:
        words.clear();
        if (lineCount_ == 1) {
            words = in_.readLine();
        } else {
            for (int j = 1; j <= lineCount_ && !in_.atEnd(); ++j) {
                words += in_.readLine();
                if (j < lineCount_) words += QChar(13);
                sink_.yield();
            }
        }
        break;
    default: rotation = integerValue(in_.readLine()); break;
    }
    p.loader(font, size, just, x, y, page, xs, ys, colour, words, lines, rotation);
}

void ProjectReader::finish() {
    ImageSetState& img = *t_.images;
    img.I_count = std::clamp(img.I_count, 0, kMaxImages);
    // The contact sheet shows images through the display order: it must name
    // each image of the set once.
    if (!displayOrderIsPermutation(img)) resetDisplayOrder(img);

    // Frames: the list keeps its rules, and every frame names an image of
    // the set, a mask and an overlay of the libraries, and a page of the layout.
    PageLayoutState& L = *t_.layout;
    L.layout_count = std::clamp(L.layout_count, 0, kMaxFrames);
    L.layout_pointer = std::clamp(L.layout_pointer, 0, L.layout_count);
    for (int i = 1; i <= L.layout_pointer; ++i)
        if (!L.box[i]) L.layout_pointer = i - 1;
    int kept = 0;
    for (int i = 1; i <= L.layout_pointer; ++i) {
        const std::shared_ptr<p_layout> f = L.box[i];
        if (f->image() < 1 || f->image() > img.I_count) continue;
        const int page = std::clamp(f->page(), 1, kMaxLayoutPages);
        const int mask = f->mask() >= 0 && f->mask() <= t_.mask_count ? f->mask() : 0;
        const int over = f->over() >= 0 && f->over() <= t_.overlay_count ? f->over() : 0;
        f->loader(page, f->x_pt(), f->y_pt(), f->rot(), finiteOrZero(f->x_size()), finiteOrZero(f->y_size()),
                  f->image(), mask, f->rot_m(), finiteOrZero(f->cx_pt()), finiteOrZero(f->cy_pt()),
                  finiteOrZero(f->cx_size()), finiteOrZero(f->cy_size()), over, f->rot_o(), f->cap());
        ++kept;
        // Frames dropped before this one leave their records behind as spares.
        if (kept != i) std::swap(L.box[kept], L.box[i]);
        L.layout_page_count = std::max(L.layout_page_count, page);
    }
    L.layout_pointer = kept;
    if (L.selected < 0 || L.selected > L.layout_pointer) L.selected = 0;

    // Page texts: every text in use has an item, and a text's line count is
    // the number of lines its words hold.
    PageTextState& T = *t_.texts;
    T.text_count = std::clamp(T.text_count, 0, kMaxPageTexts);
    T.text_pointer = std::clamp(T.text_pointer, 0, T.text_count);
    for (int i = 1; i <= T.text_pointer; ++i)
        if (!T.text_box[i]) T.text_pointer = i - 1;
    for (int i = 1; i <= T.text_pointer; ++i) {
        pagetext& p = *T.text_box[i];
        const int held = 1 + static_cast<int>(p.words().count(QChar(13)));
        const int lines = std::clamp(p.lines(), 0, held);
        if (lines != p.lines())
            p.loader(p.font(), p.font_size(), p.justification(), p.x_pt(), p.y_pt(), p.page(), p.x_size(),
                     p.y_size(), p.t_color(), p.words(), lines, p.rotation());
    }
    if (T.text_selected < 0 || T.text_selected > T.text_pointer) T.text_selected = 0;
}

} // namespace veluma
