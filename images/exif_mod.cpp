#include "images/exif_mod.h"

#include <atomic>

#include <QFileInfo>
#include <QStringList>

#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/trusted_paths.h"

namespace EXIF_Mod {

namespace {

// The value of the line whose label is exactly `label`: the line begins with
// the label, only blanks follow it up to the colon, and the value starts after
// the colon and its blank. A label inside a longer label ("Flashpix Version"),
// inside a value, or inside a file or folder name never counts.
QString valueOf(const QStringList& lines, const QString& label) {
    for (const QString& line : lines) {
        if (!line.startsWith(label)) continue;
        const int colon = line.indexOf(QLatin1Char(':'), label.size());
        if (colon < 0) continue;
        bool onlyBlanks = true;
        for (int i = label.size(); i < colon; ++i)
            if (line.at(i) != QLatin1Char(' ')) onlyBlanks = false;
        if (!onlyBlanks) continue;
        QString value = line.mid(colon + 1);
        if (value.startsWith(QLatin1Char(' '))) value.remove(0, 1);
        return value;
    }
    return QStringLiteral("n/a");
}

const QString kNotAvailable = QStringLiteral("n/a");

// Written by whichever thread ran the tool last.
std::atomic<bool> g_toolMissing{false};

} // namespace

void reset() {
    apply(Summary());
}

Summary summaryOf(const QString& output) {
    Summary s;
    const QStringList lines = veluma::splitLines(output);
    s.date_time = valueOf(lines, QStringLiteral("Date/Time Original"));
    s.camera_model = valueOf(lines, QStringLiteral("Camera Model Name"));
    s.flash_used = valueOf(lines, QStringLiteral("Flash"));
    s.focal_length = valueOf(lines, QStringLiteral("Focal Length"));
    s.exposure_time = valueOf(lines, QStringLiteral("Exposure Time"));
    const QString fNumber = valueOf(lines, QStringLiteral("F Number"));
    s.aperture = fNumber != kNotAvailable ? QStringLiteral("f ") + fNumber : kNotAvailable;
    s.metering_mode = valueOf(lines, QStringLiteral("Metering Mode"));
    s.image_width = valueOf(lines, QStringLiteral("Image Width"));
    s.image_height = valueOf(lines, QStringLiteral("Image Height"));
    s.image_size = s.image_width != kNotAvailable && s.image_height != kNotAvailable
                       ? s.image_width + QStringLiteral("x") + s.image_height
                       : kNotAvailable;
    s.exposure_mode = valueOf(lines, QStringLiteral("Exposure Program"));
    if (s.exposure_mode == kNotAvailable)
        s.exposure_mode = valueOf(lines, QStringLiteral("Exposure Mode"));
    s.rotation = valueOf(lines, QStringLiteral("Orientation"));
    if (s.rotation == kNotAvailable) s.rotation = valueOf(lines, QStringLiteral("Rotation"));
    if (s.rotation != kNotAvailable) {
        if (s.rotation.contains(QStringLiteral("90"))) s.rot_angle = 90;
        if (s.rotation.contains(QStringLiteral("270"))) s.rot_angle = 270;
    }
    return s;
}

void apply(const Summary& s) {
    date_time = s.date_time;
    camera_model = s.camera_model;
    flash_used = s.flash_used;
    focal_length = s.focal_length;
    exposure_time = s.exposure_time;
    aperture = s.aperture;
    metering_mode = s.metering_mode;
    exposure_mode = s.exposure_mode;
    image_width = s.image_width;
    image_height = s.image_height;
    image_size = s.image_size;
    rotation = s.rotation;
    rot_angle = s.rot_angle;
}

void read_output(const QString& output) {
    apply(summaryOf(output));
}

QString toolProgram() {
    const QString bundled = veluma::childPath(
        veluma::childPath(veluma::applicationFolder(), QStringLiteral("Commands")),
        QStringLiteral("exiftool"));
    // A tool another user put there or can change would run as this user:
    // only one that is the user's own, in folders that are too, is run.
    const QFileInfo info(bundled);
    if (info.isFile() && info.isExecutable() && veluma::isTrustedPath(bundled)) return bundled;
    return QStringLiteral("exiftool");
}

Summary summarise(const QString& file) {
    const QFileInfo info(file);
    // The tool reads a whole folder when handed one; only a file is summarised.
    if (!info.isFile()) return {};
    // The absolute path goes as the one argument, never through a shell, so no
    // character of it can act as an option or a command.
    const veluma::ProcessResult result =
        veluma::runProcess(toolProgram(), {info.absoluteFilePath()}, kToolTimeoutMs);
    g_toolMissing = !result.started;
    if (!result.ok()) return {};
    return summaryOf(QString::fromUtf8(result.standardOutput));
}

bool toolMissing() {
    return g_toolMissing;
}

void read_exif(const QString& file) {
    apply(summarise(file));
}

} // namespace EXIF_Mod
