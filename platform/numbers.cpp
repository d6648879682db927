#include "platform/numbers.h"

#include <cmath>
#include <limits>

#include <QByteArrayView>
#include <QStringView>
#include <QVarLengthArray>

namespace veluma {

int whole(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}

QString Str(long long value) {
    return QString::number(value);
}

QString Str(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // QString::number always uses the C locale, whatever the process locale is.
    QString text = QString::number(value, 'g', 7);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

QString FormatFixed(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals < 0 ? 0 : decimals);
    // "-0.00" reads as zero to a person.
    bool allZero = true;
    for (QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0')) allZero = false;
    if (allZero && text.startsWith(QLatin1Char('-'))) text.remove(0, 1);
    return text;
}

double Val(const QString& text) {
    // Only the leading number counts: sign, digits, one point, an exponent.
    // Parsed by hand so the process locale can never change the decimal point.
    const QStringView t = QStringView(text).trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    int digits = 0;
    while (digit(i))
        ++i, ++digits;
    if (i < n && t[i] == u'.') {
        ++i;
        while (digit(i))
            ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype k = i + 1;
        if (k < n && (t[k] == u'+' || t[k] == u'-')) ++k;
        if (digit(k)) {
            while (digit(k))
                ++k;
            i = k;
        }
    }
    // The number is plain ASCII: copied as it is, mostly without allocating.
    QVarLengthArray<char, 64> number(i);
    for (qsizetype k = 0; k < i; ++k)
        number[k] = static_cast<char>(t[k].unicode());
    bool ok = false;
    const double v = QByteArrayView(number.data(), i).toDouble(&ok);
    if (!ok || std::isnan(v) || std::isinf(v)) return 0.0;
    return v;
}

int CLong(const QString& text) {
    return whole(Val(text));
}

} // namespace veluma
