#pragma once
// Names near the longest a file name may be (255 bytes), for the files the
// program names after a picture ("s_" + the picture's name): the names to
// give the pictures, and what is wrong with a name the program gave.

#include <string>

#include <dirent.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

namespace testing_support {

// The bases of picture names for which "s_" + base + a four-byte ending
// ("s_" + base + ".jpg", or the thumbnail of base + ".tif") takes 254 to 257
// bytes. Each base ends in a run of 2-, 3- or 4-byte characters, so a name
// too long is cut inside the run; in two of them a 4-byte character (two
// UTF-16 units) lies one byte across the most a cut name may keep, so a cut
// between its units keeps a name that fits. The last two bases agree as far
// as a cut.
inline QStringList basesNearTheLongestName() {
    const QString two = QStringLiteral("\u00E9"), three = QStringLiteral("\u20AC");
    const QString four = QStringLiteral("\U0001F600");
    QStringList bases;
    // total bytes with "s_" and the ending, of which the last ones are end.
    const auto base = [](qsizetype total, const QString& end) {
        return QString(total - 6 - end.toUtf8().size(), QLatin1Char('x')) + end;
    };
    for (const QString& run : {two, three, four})
        for (qsizetype total = 254; total <= 257; ++total)
            bases << base(total, run.repeated(24 / run.toUtf8().size()));
    // A cut name keeps at most 255 - 13 bytes before "~", the digest and the
    // ending; the character across that line starts 3 bytes before it.
    bases << base(256, four + two + three + four) << base(257, four + two + four + four);
    bases << bases.last().chopped(2) + QStringLiteral("\U0001F601");
    return bases;
}

// What is wrong with written, the bytes of the name given for a file that
// would be named whole, which ends in ending: nothing (empty) when it takes
// at most 255 bytes of UTF-8 and is whole where whole fits, or else a start
// of whole, cut no shorter than it must be, then "~", a digest of 8
// hexadecimal digits and the ending, once.
inline std::string fittedNameProblem(const QByteArray& written, const QString& whole,
                                     const QString& ending) {
    if (written.size() > 255) return "longer than 255 bytes";
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(written);
    if (utf8.hasError()) return "not UTF-8";
    if (whole.toUtf8().size() <= 255) return name == whole ? "" : "cut though it fits";
    const QRegularExpression end(QStringLiteral("~[0-9a-f]{8}") +
                                 QRegularExpression::escape(ending) + QStringLiteral("$"));
    const QRegularExpressionMatch found = end.match(name);
    if (!found.hasMatch()) return "no digest and ending at its end";
    if (!whole.startsWith(name.left(found.capturedStart())))
        return "what is left of the name is not the start of the whole name";
    if (written.size() < 255 - 3) return "cut shorter than it must be";
    return {};
}

// The names of the regular files directly in folder, as the bytes they are.
inline QByteArrayList rawFileNamesIn(const QString& folder) {
    QByteArrayList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_type == DT_REG) names << QByteArray(entry->d_name);
    ::closedir(dir);
    return names;
}

} // namespace testing_support
