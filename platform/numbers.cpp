#include "platform/numbers.h"

#include <cmath>
#include <limits>

namespace veluma {

int whole(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}

QString Str(long long value) { return QString::number(value); }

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
    const QByteArray b = text.trimmed().toLatin1();
    int i = 0;
    const int n = b.size();
    auto digit = [&](int k) { return k < n && b[k] >= '0' && b[k] <= '9'; };
    if (i < n && (b[i] == '+' || b[i] == '-')) ++i;
    int digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < n && b[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
        int k = i + 1;
        if (k < n && (b[k] == '+' || b[k] == '-')) ++k;
        if (digit(k)) {
            while (digit(k)) ++k;
            i = k;
        }
    }
    bool ok = false;
    const double v = b.left(i).toDouble(&ok);
    if (!ok || std::isnan(v) || std::isinf(v)) return 0.0;
    return v;
}

int CLong(const QString& text) { return whole(Val(text)); }

} // namespace veluma
