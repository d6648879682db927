// Lines, value kinds, page setup codes and key tables of the project file.

#include "project/project_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>

#include "platform/files.h"
#include "platform/numbers.h"

namespace veluma {

bool ProjectLineReader::atEnd() const {
    return !device_ || device_->atEnd();
}

QString ProjectLineReader::readLine() {
    QByteArray bytes;
    if (!device_) return {};
    if (!device_->atEnd()) ++lines_;
    char c = 0;
    while (device_->getChar(&c)) {
        if (c == '\n') break;
        if (c == '\r') {
            char next = 0;
            if (device_->peek(&next, 1) == 1 && next == '\n') device_->getChar(&next);
            break;
        }
        if (bytes.size() < kMaxProjectLine) bytes.append(c);
    }
    return decodeText(bytes);
}

void ProjectLineReader::close() {
    if (device_) device_->close();
}

void ProjectLineWriter::writeLine(const QString& line) {
    if (!ok_ || !device_) return;
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    if (device_->write(bytes) != bytes.size()) ok_ = false;
}

int integerValue(const QString& line) {
    return whole(Val(line));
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
