#include "prefs/pref_container.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/app_folders.h"
#include "platform/file_replace.h"
#include "platform/files.h"
#include "platform/numbers.h"

using namespace veluma;

namespace {

const QString kSeparator = QStringLiteral(" = ");

// The default obfuscation key and the constants of the obfuscation. Nothing the
// program stores uses the obfuscation; the values only have to stay fixed.
const char* const kDefaultScrambleKey = "qwmvtrxz";
constexpr int kP1 = 7, kP2 = 11;
constexpr int kM1 = 13, kB1 = 41, kM2 = 29, kB2 = 83;

// Every character the escapes cover is white space or a control character, so
// trimming exactly these keeps every escaped name and value intact. Characters
// beyond ASCII (such as a no-break space) are written as they are, so they must
// not count as white space either.
bool isTrimmed(QChar c) {
    return c.unicode() <= 32;
}

QString trimmedLine(const QString& text) {
    int begin = 0, end = static_cast<int>(text.size());
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool needsEscape(QChar c) {
    const ushort u = c.unicode();
    return u == '%' || u == '=' || u == 127 || u <= 32;
}

int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// The key's codes at the two derived positions for text position i (from 1).
struct KeyCodes {
    int k, a, d;
};

KeyCodes keyCodes(const QByteArray& key, int i) {
    const int len = static_cast<int>(key.size());
    auto at = [&](int pos) {
        return static_cast<unsigned char>(key[((pos - 1) % len + len) % len]);
    };
    const int k = at(i);
    return {k, at(i + (k % kP1)), at(i + (k % kP2))};
}

} // namespace

PrefContainer::PrefContainer(const QString& fileName)
    : mFileName(fileName), mScramblePrefix(QStringLiteral(".")),
      mScrambleKey(QString::fromLatin1(kDefaultScrambleKey)) {
    Clear();
}

QString PrefContainer::PrefLocation() const {
    return preferencesFolder();
}

QString PrefContainer::filePath() const {
    return childPath(PrefLocation(), mFileName);
}

// --- The store -----------------------------------------------------------------

int PrefContainer::FindPrefIndex(const QString& name) const {
    // Names are unique without regard to case, so the first match is the only one.
    return mIndex.value(name.toUpper(), -1);
}

void PrefContainer::reindex() {
    mIndex.clear();
    for (int i = 0; i < NumPrefs(); ++i)
        mIndex.insert(mPrefNames[i].toUpper(), i);
}

QString PrefContainer::Get(const QString& name) const {
    const int i = FindPrefIndex(name);
    return i >= 0 ? mPrefValues[i] : QString();
}

void PrefContainer::Put(const QString& name, const QString& value) {
    const int i = FindPrefIndex(name);
    if (i >= 0)
        SetNthValue(i, value);
    else
        AppendValue(name, value);
}

void PrefContainer::AppendValue(const QString& name, const QString& value) {
    if (Exists(name)) return;
    mIndex.insert(name.toUpper(), NumPrefs());
    mPrefNames << name;
    mPrefValues << value;
    ++mNumPrefs;
}

void PrefContainer::Clear() {
    mPrefNames.clear();
    mPrefValues.clear();
    mNumPrefs = 0;
    mIndex.clear();
}

void PrefContainer::DeleteNth(int index) {
    if (index < 0 || index >= NumPrefs()) return;
    mPrefNames.removeAt(index);
    mPrefValues.removeAt(index);
    --mNumPrefs;
    reindex();
}

QString PrefContainer::GetNthName(int index) const {
    return index >= 0 && index < NumPrefs() ? mPrefNames[index] : QString();
}

QString PrefContainer::GetNthValue(int index) const {
    return index >= 0 && index < NumPrefs() ? mPrefValues[index] : QString();
}

void PrefContainer::SetNthValue(int index, const QString& value) {
    if (index >= 0 && index < NumPrefs()) mPrefValues[index] = value;
}

// --- Typed values ----------------------------------------------------------------

void PrefContainer::PutBoolean(const QString& name, bool value) {
    PutInteger(name, value ? 1 : 0);
}
void PrefContainer::PutDouble(const QString& name, double value) {
    PutString(name, Str(value));
}
void PrefContainer::PutInteger(const QString& name, long long value) {
    PutString(name, Str(value));
}
bool PrefContainer::GetBoolean(const QString& name) const {
    return GetInteger(name) != 0;
}
double PrefContainer::GetDouble(const QString& name) const {
    return Val(GetString(name));
}
int PrefContainer::GetInteger(const QString& name) const {
    return CLong(GetString(name));
}

void PrefContainer::PutColor(const QString& name, const QColor& value) {
    PutString(name,
              QStringLiteral("%1,%2,%3").arg(value.red()).arg(value.green()).arg(value.blue()));
}

QColor PrefContainer::GetColor(const QString& name) const {
    const QStringList fields = GetString(name).split(QLatin1Char(','));
    int c[3] = {0, 0, 0};
    // Components outside 0 to 255 (a hand-edited file) are brought to the nearest valid value.
    for (int i = 0; i < 3 && i < fields.size(); ++i)
        c[i] = qBound(0, CLong(fields[i]), 255);
    return QColor(c[0], c[1], c[2]);
}

void PrefContainer::PutDate(const QString& name, const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    PutString(name, QStringLiteral("%1,%2,%3,%4,%5,%6")
                        .arg(d.year())
                        .arg(d.month())
                        .arg(d.day())
                        .arg(t.hour())
                        .arg(t.minute())
                        .arg(t.second()));
}

QDateTime PrefContainer::GetDate(const QString& name) const {
    const QStringList fields = GetString(name).split(QLatin1Char(','));
    auto field = [&](int i) { return i < fields.size() ? CLong(fields[i]) : 0; };
    // Out-of-range fields carry over, as a calendar date does: month 13 is January
    // of the next year, day 0 the last day of the month before. There is no year 0.
    const int year = field(0) == 0 ? 1 : field(0);
    const QDate date = QDate(year, 1, 1).addMonths(field(1) - 1).addDays(field(2) - 1);
    if (!date.isValid()) return {};
    const qint64 seconds = qint64(field(3)) * 3600 + qint64(field(4)) * 60 + field(5);
    return QDateTime(date, QTime(0, 0)).addSecs(seconds);
}

void PrefContainer::PutFolderItem(const QString& name, const QString& path) {
    if (path.isEmpty()) throw std::invalid_argument("PutFolderItem: no item");
    PutString(name, QFileInfo(path).absoluteFilePath());
}

QString PrefContainer::GetFolderItem(const QString& name) const {
    const QString path = GetString(name);
    if (path.isEmpty() || !QFileInfo(path).isAbsolute()) return {};
    return QDir::cleanPath(path);
}

// --- The file ----------------------------------------------------------------------

bool PrefContainer::isScrambled(const QString& name) const {
    const QString prefix = GetScramblePrefix();
    return !prefix.isEmpty() && name.startsWith(prefix, Qt::CaseInsensitive);
}

QString PrefContainer::EncodePreference(int index) const {
    const QString name = GetNthName(index);
    QString value = GetNthValue(index);
    if (isScrambled(name)) value = ScrambleString(value, GetScrambleKey());
    return EncodeString(name) + kSeparator + EncodeString(value);
}

void PrefContainer::DecodePreference(const QString& line) {
    const QString text = trimmedLine(line);
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#')))
        return;
    const int eq = static_cast<int>(text.indexOf(QLatin1Char('=')));
    if (eq < 0) return;
    const QString name = DecodeString(trimmedLine(text.left(eq)));
    QString value = DecodeString(trimmedLine(text.mid(eq + 1)));
    if (isScrambled(name)) value = UnscrambleString(value, GetScrambleKey());
    Put(name, value);
}

void PrefContainer::Read() {
    if (mFileName.isEmpty()) return;
    QFile f(filePath());
    if (!openRegularFile(f)) return;
    // Each line is decoded on its own: one line that is not UTF-8 is read as
    // Mac Roman without changing how every other line reads.
    QStringList lines = decodeLines(f.readAll());
    // A file saved by a text editor may begin with a byte-order mark.
    if (!lines.isEmpty() && lines[0].startsWith(QChar(0xFEFF))) lines[0].remove(0, 1);
    for (const QString& line : lines)
        DecodePreference(line);
}

bool PrefContainer::Write() {
    if (mFileName.isEmpty()) return false;
    QString reason;
    if (writeFile(reason)) {
        mFailureTold = false;
        return true;
    }
    if (mWriteFailure && !mFailureTold) {
        mFailureTold = true;
        mWriteFailure(filePath(), reason);
    }
    return false;
}

bool PrefContainer::writeFile(QString& reason) {
    QDir().mkpath(PrefLocation());
    QString text;
    for (int i = 0; i < NumPrefs(); ++i) {
        text += EncodePreference(i);
        text += QLatin1Char('\n');
    }
    return replaceFileWith(filePath(), text.toUtf8(), &reason);
}

// --- Escapes -----------------------------------------------------------------------

QString PrefContainer::EncodedChar(QChar character) const {
    const QString hex = QStringLiteral("00") + QString::number(character.unicode(), 16).toUpper();
    return QLatin1Char('%') + hex.right(2);
}

QString PrefContainer::DecodedChar(const QString& escape) const {
    int code = 0;
    for (int i = 1; i < escape.size(); ++i) {
        const int digit = hexDigit(escape[i]);
        if (digit < 0) break;
        code = code * 16 + digit;
    }
    return QString(QChar(code));
}

QString PrefContainer::EncodeString(const QString& text) const {
    // One pass gives the same text as replacing "%", "=", code 127 and codes 0 to 32
    // one after the other: no escape inserted holds a character escaped later.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (needsEscape(c))
            out += EncodedChar(c);
        else
            out += c;
    }
    return out;
}

QString PrefContainer::DecodeString(const QString& text) const {
    // One pass: each escape (a "%" and up to two characters after it) becomes
    // its character, which is never decoded again (%2541 gives %41).
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype p = text.indexOf(QLatin1Char('%'), pos);
        if (p < 0) break;
        out += QStringView(text).mid(pos, p - pos);
        const QString escape = text.mid(p, 3);
        out += DecodedChar(escape);
        pos = p + escape.size();
    }
    out += QStringView(text).mid(pos);
    return out;
}

// --- Obfuscation ---------------------------------------------------------------------
// Works on the bytes of the value's UTF-8 form, so any text comes back whole;
// the obfuscated text holds one character of code 0 to 255 per byte.

QString PrefContainer::ScrambleString(const QString& text, const QString& key) const {
    const QByteArray k = key.toUtf8();
    if (k.isEmpty()) return text;
    const QByteArray in = text.toUtf8();
    QString out;
    out.reserve(in.size());
    for (int i = 1; i <= in.size(); ++i) {
        const KeyCodes c = keyCodes(k, i);
        const int t = static_cast<unsigned char>(in[i - 1]);
        const int x = ((c.a * kM1 + kB1) % 256 + t + (c.d * kM2 + kB2) % 256) % 256;
        out += QChar(c.k ^ x);
    }
    return out;
}

QString PrefContainer::UnscrambleString(const QString& text, const QString& key) const {
    const QByteArray k = key.toUtf8();
    if (k.isEmpty()) return text;
    QByteArray out;
    out.reserve(text.size());
    for (int i = 1; i <= text.size(); ++i) {
        const KeyCodes c = keyCodes(k, i);
        const int y = c.k ^ (text[i - 1].unicode() & 0xFF);
        out +=
            static_cast<char>((y - (c.a * kM1 + kB1) % 256 - (c.d * kM2 + kB2) % 256 + 512) % 256);
    }
    return QString::fromUtf8(out);
}
