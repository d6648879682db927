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

const QStringList& settingsKeys() {
    static const QStringList keys = {"cs_rows",
                                     "cs_cols",
                                     "cs_gap",
                                     "cs_square_bounds",
                                     "cs_punch_off",
                                     "cs_punch_location",
                                     "cs_image_name",
                                     "cs_imagename_location",
                                     "cs_imagename_size",
                                     "cs_imagename_font",
                                     "cs_path_name",
                                     "cs_pathname_size",
                                     "cs_page_number",
                                     "cs_page_caption",
                                     "cs_drop_shadow",
                                     "cs_shadow_bottom",
                                     "cs_shadow_menu_bottom",
                                     "cs_shadow_four",
                                     "cs_shadow_menu_four",
                                     "cs_shadow_custom",
                                     "cs_shadow_border",
                                     "cs_shadow_ls",
                                     "cs_shadow_ts",
                                     "cs_shadow_rs",
                                     "cs_shadow_bs",
                                     "cs_shadow_sr",
                                     "cs_shadow_lsb",
                                     "cs_keyline",
                                     "cs_keyline_color",
                                     "cs_border",
                                     "cs_border_size_menu",
                                     "cs_border_color",
                                     "cs_page_color",
                                     "cs_background_clr",
                                     "cs_auto_level",
                                     "cs_caption_clr",
                                     "cs_caption_position",
                                     "cs_caption_size",
                                     "cs_caption_font",
                                     "cs_rotation_default",
                                     "cs_rotation_custom",
                                     "cs_rotation_tall",
                                     "cs_rotation_wide",
                                     "cs_margin_top",
                                     "cs_margin_bottom",
                                     "cs_margin_left",
                                     "cs_margin_right",
                                     "captiontext",
                                     "leftbutton",
                                     "centerbutton",
                                     "rightbutton",
                                     "pg_caption_font",
                                     "pg_sizemenu",
                                     "pg_caption_clr",
                                     "cap_main_bold",
                                     "cap_main_italic",
                                     "cap_main_underline",
                                     "pg_sub_caption",
                                     "sub_captiontext",
                                     "sub_caption_font",
                                     "sub_sizemenu",
                                     "sub_caption_gap",
                                     "cap_sub_bold",
                                     "cap_sub_italic",
                                     "cap_sub_underline",
                                     "pl_scale_menu",
                                     "pl_photo_size",
                                     "pl_gap",
                                     "pl_punch_off",
                                     "pl_image_name",
                                     "pl_imagename_size",
                                     "pl_imagename_font",
                                     "pl_page_caption",
                                     "pl_drop_shadow",
                                     "pl_dropshadow_size",
                                     "pl_dropshadow_clr",
                                     "pl_keyline",
                                     "pl_page_color",
                                     "pl_background_clr",
                                     "pl_center_layout",
                                     "pl_auto_level",
                                     "pl_manual",
                                     "pl_caption_clr",
                                     "pl_caption_position",
                                     "pl_caption_size",
                                     "pl_caption_font"};
    return keys;
}

int settingsValueLines(const QString& key) {
    static const QSet<QString> colours = {
        "cs_keyline_color", "cs_border_color",   "cs_background_clr", "cs_caption_clr",
        "pg_caption_clr",   "pl_background_clr", "pl_caption_clr"};
    if (colours.contains(key)) return 3;
    if (key == QLatin1String("pl_photo_size")) return 5;
    return 1;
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

bool isSettingsKey(const QString& key) {
    static const QSet<QString> keys = [] {
        QSet<QString> k(settingsKeys().begin(), settingsKeys().end());
        k << "page_setup"
          << "cs_dropshadow_size"
          << "cs_dropshadow_clr";
        return k;
    }();
    return keys.contains(key);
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
