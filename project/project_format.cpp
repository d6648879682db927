// Lines, value kinds, page setup codes and key tables of the project file.

#include "project/project_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>

#include "platform/numbers.h"
#include "platform/text_decoding.h"

namespace veluma {

namespace {

constexpr qsizetype kReadBlock = 64 * 1024;

// A line's bytes as text, decoded as every text file of the program is.
QString lineText(const char* bytes, qsizetype size) {
    return decodeText(QByteArray::fromRawData(bytes, size));
}

} // namespace

bool ProjectLineReader::atEnd() const {
    return pos_ >= block_.size() && (!device_ || device_->atEnd());
}

bool ProjectLineReader::fill() {
    block_ = device_ ? device_->read(kReadBlock) : QByteArray();
    pos_ = 0;
    lf_ = cr_ = -1;
    return !block_.isEmpty();
}

qsizetype ProjectLineReader::lineEnd() {
    // Each end found is kept until the lines pass it, so a file of CR ends
    // (or LF ends) is searched once through, not once for every line.
    const char* data = block_.constData();
    const qsizetype size = block_.size();
    const auto find = [&](char c) {
        const void* at = std::memchr(data + pos_, c, static_cast<size_t>(size - pos_));
        return at ? static_cast<const char*>(at) - data : size;
    };
    if (lf_ < pos_) lf_ = find('\n');
    if (cr_ < pos_) cr_ = find('\r');
    return std::min(lf_, cr_);
}

QString ProjectLineReader::readLine() {
    if (!device_) return {};
    if (!atEnd()) ++lines_;
    // Only a line that runs across blocks is gathered here.
    QByteArray gathered;
    while (pos_ < block_.size() || fill()) {
        const char* data = block_.constData();
        const qsizetype size = block_.size();
        const qsizetype end = lineEnd();
        const qsizetype room = kMaxProjectLine - gathered.size();
        if (end == size) {
            gathered.append(data + pos_, std::min(end - pos_, room));
            pos_ = size;
            continue;
        }
        QString line;
        if (gathered.isEmpty()) {
            line = lineText(data + pos_, std::min(end - pos_, room));
        } else {
            gathered.append(data + pos_, std::min(end - pos_, room));
            line = lineText(gathered.constData(), gathered.size());
        }
        pos_ = end + 1;
        if (data[end] == '\r' && (pos_ < block_.size() || fill()) && block_.at(pos_) == '\n')
            ++pos_;
        return line;
    }
    return lineText(gathered.constData(), gathered.size());
}

void ProjectLineReader::close() {
    if (device_) device_->close();
}

char* ProjectLineWriter::room(qsizetype bytes) {
    if (!ok_ || !device_) return nullptr;
    if (used_ + bytes > capacity_) {
        flush();
        if (!ok_) return nullptr;
        if (bytes > capacity_) {
            capacity_ = std::max(kReadBlock, bytes);
            block_ = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(capacity_));
        }
    }
    return block_.get() + used_;
}

void ProjectLineWriter::writeLine(const QString& line) {
    // UTF-8 takes at most three bytes for each UTF-16 unit, and one for the LF.
    char* at = room(3 * line.size() + 1);
    if (!at) return;
    char* end = utf8_.appendToBuffer(at, line);
    *end++ = '\n';
    used_ = end - block_.get();
}

void ProjectLineWriter::writeNumber(long long value) {
    // The longest is 20 characters, "-9223372036854775808", and the LF.
    char* at = room(21);
    if (!at) return;
    char* end = std::to_chars(at, at + 20, value).ptr;
    *end++ = '\n';
    used_ = end - block_.get();
}

void ProjectLineWriter::flush() {
    if (ok_ && device_ && used_ > 0 && device_->write(block_.get(), used_) != used_) ok_ = false;
    used_ = 0;
}

int integerValue(const QString& line) {
    // Most value lines are plain integers, read directly; any other text
    // goes the long way, with the same result for the integers.
    bool plain = false;
    const int value = line.toInt(&plain);
    return plain ? value : whole(Val(line));
}

int integerValue(const QString& line, int lo, int hi) {
    return std::clamp(integerValue(line), lo, hi);
}

double realValue(const QString& line) {
    const double v = Val(line);
    return std::isfinite(v) ? v : 0.0;
}

QColor colourValue(const QString& red, const QString& green, const QString& blue) {
    return QColor(integerValue(red, 0, 255), integerValue(green, 0, 255),
                  integerValue(blue, 0, 255));
}

QString singleLineText(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

QString findStoredFile(const QString& stored) {
    if (QFileInfo::exists(stored)) return stored;
    if (!QDir::isAbsolutePath(stored)) return {};
    // Follow the path one name at a time; only a name that holds a blank can
    // stand for one that held line ends.
    QString path = QStringLiteral("/");
    for (const QString& name : stored.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QDir dir(path);
        QString next = dir.filePath(name);
        if (!QFileInfo::exists(next)) {
            if (!name.contains(QLatin1Char(' '))) return {};
            QStringList found;
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot))
                if ((entry.contains(QLatin1Char('\n')) || entry.contains(QLatin1Char('\r'))) &&
                    singleLineText(entry) == name)
                    found << entry;
            if (found.size() != 1) return {};
            next = dir.filePath(found.first());
        }
        path = next;
    }
    return path;
}

QString encodeSetupCodes(const QString& setup) {
    QString out;
    for (const QChar ch : setup) {
        out += QString::number(ch.unicode(), 16).toUpper();
        out += QLatin1Char(' ');
    }
    return out;
}

QString decodeSetupCodes(const QString& line) {
    // Field k is the text before the k-th blank; text after the last blank is not used.
    const QStringList fields = line.split(QLatin1Char(' '));
    QString out;
    for (int k = 0; k + 1 < fields.size(); ++k) {
        bool ok = false;
        const uint code = fields[k].toUInt(&ok, 16);
        // An empty or non-hexadecimal field gives 0; a code beyond one UTF-16 unit is not a
        // character.
        out += QChar(ok && code <= 0xFFFF ? char16_t(code) : char16_t(0));
    }
    return out;
}

const QStringList& dispatchKeys() {
    static const QStringList keys = [] {
        QStringList k;
        // Page setup and contact sheet settings, with the keys of older files.
        k << "page_setup";
        const QStringList& s = settingsKeys();
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1String("cs_keyline"))
                k << "cs_dropshadow_size"
                  << "cs_dropshadow_clr";
            if (s[i] == QLatin1String("cs_margin_top")) k << "pg_caption_clr";
            if (s[i] == QLatin1String("captiontext")) break;
            k << s[i];
        }
        // Caption and page layout settings.
        for (const char* key :
             {"captiontext", "leftbutton", "centerbutton", "rightbutton", "pg_caption_font",
              "pg_sizemenu", "pg_sub_caption", "cap_main_bold", "cap_main_italic",
              "cap_main_underline", "sub_captiontext", "sub_caption_font", "sub_sizemenu",
              "sub_caption_gap", "cap_sub_bold", "cap_sub_italic", "cap_sub_underline"})
            k << QString::fromLatin1(key);
        for (int i = s.indexOf("pl_scale_menu"); i < s.size(); ++i)
            k << s[i];
        // Image set, frames and page texts.
        k << "image_count"
          << "data_set"
          << "thumb_order"
          << "suppress_thumb"
          << "thumb_caption"
          << "image_rotation"
          << "layout_page_count"
          << "layout_pointer"
          << "layout_data"
          << "text_pointer"
          << "text_data";
        return k;
    }();
    return keys;
}

bool isTopLevelKey(const QString& line) {
    static const QSet<QString> keys = [] {
        QSet<QString> k(dispatchKeys().begin(), dispatchKeys().end());
        k << "end";
        return k;
    }();
    return keys.contains(line);
}

const QStringList& frameFieldKeys() {
    static const QStringList keys = {"page",    "x_pt", "y_pt",  "rot",   "x_size", "y_size",
                                     "img",     "mask", "rot_m", "cx_pt", "cy_pt",  "cx_size",
                                     "cy_size", "over", "rot_o", "cap"};
    return keys;
}

const QStringList& textFieldKeys() {
    static const QStringList keys = {"font",    "font_size", "justification", "loc_x",
                                     "loc_y",   "page",      "x_size",        "y_size",
                                     "t_color", "lines",     "words",         "rotation"};
    return keys;
}

} // namespace veluma
