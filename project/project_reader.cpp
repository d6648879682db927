// The project reader's key loop and the handlers that restore the image set,
// the per-image arrays, the frames and the page texts.

#include "project/project_reader.h"

#include <algorithm>
#include <cmath>
#include <functional>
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
float finiteOrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
// Upper bound of a page text's line count: more lines than this cannot stand in a file
// of the longest lines a reader keeps, so a larger count only reads to the end of the input.
constexpr int kMaxTextLines = 1 << 20;
} // namespace

QString damageMessage(const QList<ProjectDamage>& damage) {
    if (damage.isEmpty()) return {};
    QString text = QStringLiteral("This Project File Is Damaged.");
    for (const ProjectDamage& d : damage) {
        const QString line = QString::number(d.line);
        if (d.kind == ProjectDamage::Kind::Count) {
            text += QStringLiteral(
                        " The Record \"%1\" At Line %2 Gives A Count That Does Not Match The "
                        "File; Only What Fits Was Loaded.")
                        .arg(d.record, line);
        } else if (d.record.isEmpty()) {
            text +=
                QStringLiteral(" It Is Cut Off At Line %1; Everything Before That Line Was Loaded.")
                    .arg(line);
        } else {
            text += QStringLiteral(
                        " It Is Cut Off At Line %1, %2 The Record \"%3\"; Everything Before That "
                        "Line Was Loaded.")
                        .arg(line, d.inRecord ? QStringLiteral("In") : QStringLiteral("After"),
                             d.record);
        }
    }
    return text;
}

bool ProjectReader::readHeader() {
    return in_.readLine() == QLatin1String(kProjectHeader);
}

void ProjectReader::run() {
    QString lastRecord;
    bool ended = false;
    while (!stopped_) {
        if (!pending_.isEmpty()) {
            current_ = pending_;
            currentLine_ = pendingLine_;
            pending_.clear();
        } else if (in_.atEnd()) {
            break;
        } else {
            current_ = in_.readLine();
            currentLine_ = in_.lineNumber();
        }
        if (current_ == QLatin1String("end")) {
            ended = true;
            break;
        }
        dispatch();
        if (isTopLevelKey(current_)) lastRecord = current_;
        sink_.yield();
    }
    // The writer always ends a file with "end": a file without it was cut off.
    if (!ended && !stopped_)
        damage_.append({ProjectDamage::Kind::CutOff, lastRecord, in_.lineNumber(), false});
    finish();
}

// The next value line of the record being read. At the end of the input the
// record is cut off: nothing more is read.
bool ProjectReader::next(QString& line) {
    if (in_.atEnd()) {
        if (!stopped_)
            damage_.append({ProjectDamage::Kind::CutOff, current_, in_.lineNumber(), true});
        stopped_ = true;
        return false;
    }
    line = in_.readLine();
    return true;
}

void ProjectReader::countDamage(const QString& record, int line) {
    for (const ProjectDamage& d : damage_)
        if (d.kind == ProjectDamage::Kind::Count) return;
    damage_.append({ProjectDamage::Kind::Count, record, line, false});
}

void ProjectReader::dispatch() {
    const QString key = current_;
    QString v;
    if (isSettingsKey(key)) {
        QStringList values;
        for (int i = settingsValueLines(key); i > 0; --i) {
            if (!next(v)) return;
            values << v;
        }
        sink_.setting(key, values);
    } else if (key == QLatin1String("image_count")) {
        countKey(images_, "image_count", t_.images->I_count, kMaxImages);
    } else if (key == QLatin1String("data_set")) {
        dataSet();
    } else if (key == QLatin1String("thumb_order") || key == QLatin1String("suppress_thumb") ||
               key == QLatin1String("thumb_caption") || key == QLatin1String("image_rotation")) {
        perImageArray(key);
    } else if (key == QLatin1String("layout_page_count")) {
        if (!next(v)) return;
        t_.layout->layout_page_count = integerValue(v, 0, kMaxLayoutPages);
        sink_.layoutPageCount();
    } else if (key == QLatin1String("layout_pointer")) {
        int& n = t_.layout->layout_pointer;
        if (countKey(frames_, "layout_pointer", n, kMaxFrames))
            n = static_cast<int>(std::clamp<long long>(frames_.value, 0, kMaxFrames));
    } else if (key == QLatin1String("layout_data")) {
        layoutData();
    } else if (key == QLatin1String("text_pointer")) {
        int& n = t_.texts->text_pointer;
        if (countKey(texts_, "text_pointer", n, kMaxPageTexts))
            n = static_cast<int>(std::clamp<long long>(texts_.value, 0, kMaxPageTexts));
    } else if (key == QLatin1String("text_data")) {
        textData();
    }
    // Any other line (the header, comments, "version" and its value, keys of
    // other versions) is passed over.
}

// A count's key: its value waits for the records it counts. The image count
// is only taken when its image list is read, so a count with no list adds no
// image without a file.
bool ProjectReader::countKey(Count& c, const char* key, int current, int capacity) {
    QString v;
    if (!next(v)) return false;
    if (!c.open) c.before = current;
    c.value = integerValue(v);
    c.line = currentLine_;
    c.open = true;
    if (c.value < 0 || c.value > capacity) countDamage(QString::fromLatin1(key), c.line);
    return true;
}

void ProjectReader::dataSet() {
    ImageSetState& s = *t_.images;
    sink_.imagesBegin();
    // Without a count the list holds as many images as the set does.
    const long long wanted = images_.open ? images_.value : s.I_count;
    const int countLine = images_.open ? images_.line : currentLine_;
    images_.open = false;
    int n = 0;
    s.I_count = 0;
    for (long long k = 1; k <= wanted; ++k) {
        QString path, grade;
        if (!next(path)) break;
        // Stored paths are absolute, so a key line ends a list shorter than its count.
        if (isTopLevelKey(path)) {
            pending_ = path;
            pendingLine_ = in_.lineNumber();
            countDamage(QStringLiteral("image_count"), countLine);
            break;
        }
        if (!next(grade)) break;
        // Images beyond the 2048 the set holds are read and dropped.
        if (k > kMaxImages) continue;
        ++n;
        s.thumb_grade[n] = integerValue(grade, GradeNone, GradeC);
        s.I_count = n;
        sink_.image(n, path);
        sink_.yield();
    }
    s.I_count = n;
    sink_.imagesEnd();
}

void ProjectReader::perImageArray(const QString& key) {
    ImageSetState& s = *t_.images;
    // The key is told once: the loop runs 2048 times for every array.
    const bool order = key == QLatin1String("thumb_order");
    const bool suppress = key == QLatin1String("suppress_thumb");
    const bool caption = key == QLatin1String("thumb_caption");
    for (int n = 1; n <= kMaxImages; ++n) {
        QString line;
        if (!next(line)) return;
        if (order) {
            const int v = integerValue(line);
            s.thumb_order[n] = v >= 1 && v <= kMaxImages ? v : n;
        } else if (suppress) {
            s.suppress_thumb[n] = booleanValue(line);
        } else if (caption) {
            t_.captions->thumb_caption[n] = line;
        } else {
            s.image_rotation[n] = integerValue(line);
        }
        sink_.yield();
    }
}

// One frame or page-text record, field key lines up to its closing line;
// field(key) reads the field's value lines. False when the record is not
// whole: the input ended, or a top-level key came first, so the section held
// fewer records than its count. That key is handled next.
template <typename Field>
bool ProjectReader::readRecord(const char* close, const char* countKey, const Count& count,
                               Field field) {
    while (true) {
        QString line;
        if (!next(line)) return false;
        if (line == QLatin1String(close)) return true;
        if (isTopLevelKey(line)) {
            pending_ = line;
            pendingLine_ = in_.lineNumber();
            countDamage(QString::fromLatin1(countKey), count.line ? count.line : currentLine_);
            return false;
        }
        if (!field(line)) return false;
        sink_.yield();
    }
}

// A section of records: as many as its count says, each record object
// reused or made and then reset before its fields are read. Records beyond
// what the list holds (capacity) are read and dropped.
template <typename Record, typename List, typename Field>
void ProjectReader::readSection(Count& count, int& inUse, int& made, List& list, int capacity,
                                const char* close, const char* countKey,
                                const std::function<void(Record&)>& reset, Field field) {
    const long long wanted = count.open ? count.value : inUse;
    count.open = false;
    Record surplus;
    for (long long n = 1; n <= wanted; ++n) {
        if (n > capacity) {
            if (!readRecord(close, countKey, count,
                            [&](const QString& key) { return field(surplus, key); }))
                return;
            continue;
        }
        const int i = static_cast<int>(n);
        if (i > made || !list[i]) {
            list[i] = std::make_shared<Record>();
            made = std::max(made, i);
        }
        Record& r = *list[i];
        reset(r);
        if (!readRecord(close, countKey, count,
                        [&](const QString& key) { return field(r, key); })) {
            // The records read whole are kept; the one begun is not.
            inUse = i - 1;
            return;
        }
        sink_.yield();
    }
}

void ProjectReader::layoutData() {
    PageLayoutState& s = *t_.layout;
    readSection<p_layout>(
        frames_, s.layout_pointer, s.layout_count, s.box, kMaxFrames, "layout_end",
        "layout_pointer",
        [](p_layout& f) { f.loader(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString()); },
        [this](p_layout& f, const QString& key) { return frameField(f, key); });
}

bool ProjectReader::frameField(p_layout& f, const QString& key) {
    const int field = frameFieldKeys().indexOf(key);
    if (field < 0) return true;
    QString v;
    if (!next(v)) return false;
    int page = f.page(), x = f.x_pt(), y = f.y_pt(), rot = f.rot(), image = f.image(),
        mask = f.mask(), rot_m = f.rot_m(), over = f.over(), rot_o = f.rot_o();
    float xs = f.x_size(), ys = f.y_size(), cx = f.cx_pt(), cy = f.cy_pt(), cw = f.cx_size(),
          ch = f.cy_size();
    QString cap = f.cap();
    switch (field) {
    case 0:
        page = integerValue(v);
        break;
    case 1:
        x = integerValue(v);
        break;
    case 2:
        y = integerValue(v);
        break;
    case 3:
        rot = integerValue(v);
        break;
    case 4:
        xs = singleValue(v);
        break;
    case 5:
        ys = singleValue(v);
        break;
    case 6:
        image = integerValue(v);
        break;
    case 7:
        mask = integerValue(v);
        break;
    case 8:
        rot_m = integerValue(v);
        break;
    case 9:
        cx = singleValue(v);
        break;
    case 10:
        cy = singleValue(v);
        break;
    case 11:
        cw = singleValue(v);
        break;
    case 12:
        ch = singleValue(v);
        break;
    case 13:
        over = integerValue(v);
        break;
    case 14:
        rot_o = integerValue(v);
        break;
    default:
        cap = v;
        break;
    }
    f.loader(page, x, y, rot, xs, ys, image, mask, rot_m, cx, cy, cw, ch, over, rot_o, cap);
    return true;
}

void ProjectReader::textData() {
    PageTextState& s = *t_.texts;
    readSection<pagetext>(
        texts_, s.text_pointer, s.text_count, s.text_box, kMaxPageTexts, "text_end", "text_pointer",
        [](pagetext& p) {
            p.loader(QString(), 0, 0, 0, 0, 0, 0, 0, QColor(0, 0, 0), QString(), 0, -1);
        },
        [this](pagetext& p, const QString& key) { return textField(p, key); });
}

bool ProjectReader::textField(pagetext& p, const QString& key) {
    const int field = textFieldKeys().indexOf(key);
    if (field < 0) return true;
    QString font = p.font(), words = p.words();
    int size = p.font_size(), just = p.justification(), x = p.x_pt(), y = p.y_pt(), page = p.page(),
        xs = p.x_size(), ys = p.y_size(), lines = p.lines(), rotation = p.rotation();
    QColor colour = p.t_color();
    QString v;
    if (field != 10 && !next(v)) return false;
    switch (field) {
    case 0:
        font = v;
        break;
    case 1:
        size = integerValue(v, 0, kMaxTextPointSize);
        break;
    case 2:
        just = integerValue(v);
        break;
    case 3:
        x = integerValue(v);
        break;
    case 4:
        y = integerValue(v);
        break;
    case 5:
        page = integerValue(v);
        break;
    case 6:
        xs = integerValue(v);
        break;
    case 7:
        ys = integerValue(v);
        break;
    case 8: {
        QString g, b;
        if (!next(g) || !next(b)) return false;
        colour = colourValue(v, g, b);
        break;
    }
    case 9:
        lines = integerValue(v, std::numeric_limits<int>::min(), kMaxTextLines);
        lineCount_ = lines;
        break;
    case 10:
        words.clear();
        for (int j = 1; j <= lineCount_; ++j) {
            if (!next(v)) return false;
            words += v;
            if (j < lineCount_) words += QChar(13);
            if (lineCount_ > 1) sink_.yield();
        }
        break;
    default:
        rotation = integerValue(v);
        break;
    }
    p.loader(font, size, just, x, y, page, xs, ys, colour, words, lines, rotation);
    return true;
}

void ProjectReader::finish() {
    // A count whose records never came: the images are not added, and the
    // frames and page texts in use stay as they were.
    if (images_.open && images_.value > 0) countDamage(QStringLiteral("image_count"), images_.line);
    if (frames_.open && frames_.value > 0) {
        countDamage(QStringLiteral("layout_pointer"), frames_.line);
        t_.layout->layout_pointer = frames_.before;
    }
    if (texts_.open && texts_.value > 0) {
        countDamage(QStringLiteral("text_pointer"), texts_.line);
        t_.texts->text_pointer = texts_.before;
    }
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
        f->loader(page, f->x_pt(), f->y_pt(), f->rot(), finiteOrZero(f->x_size()),
                  finiteOrZero(f->y_size()), f->image(), mask, f->rot_m(), finiteOrZero(f->cx_pt()),
                  finiteOrZero(f->cy_pt()), finiteOrZero(f->cx_size()), finiteOrZero(f->cy_size()),
                  over, f->rot_o(), f->cap());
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
            p.loader(p.font(), p.font_size(), p.justification(), p.x_pt(), p.y_pt(), p.page(),
                     p.x_size(), p.y_size(), p.t_color(), p.words(), lines, p.rotation());
    }
    if (T.text_selected < 0 || T.text_selected > T.text_pointer) T.text_selected = 0;
}

} // namespace veluma
