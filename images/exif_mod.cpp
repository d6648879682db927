#include "images/exif_mod.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/app_folders.h"
#include "platform/files.h"
#include "platform/process.h"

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

} // namespace

void reset() {
    for (QString* field :
         {&date_time, &camera_model, &flash_used, &focal_length, &exposure_time, &aperture,
          &metering_mode, &exposure_mode, &image_width, &image_height, &image_size, &rotation})
        *field = kNotAvailable;
    rot_angle = 0;
}

void read_output(const QString& output) {
    reset();
    const QStringList lines = veluma::splitLines(output);
    date_time = valueOf(lines, QStringLiteral("Date/Time Original"));
    camera_model = valueOf(lines, QStringLiteral("Camera Model Name"));
    flash_used = valueOf(lines, QStringLiteral("Flash"));
    focal_length = valueOf(lines, QStringLiteral("Focal Length"));
    exposure_time = valueOf(lines, QStringLiteral("Exposure Time"));
    const QString fNumber = valueOf(lines, QStringLiteral("F Number"));
    if (fNumber != kNotAvailable) aperture = QStringLiteral("f ") + fNumber;
    metering_mode = valueOf(lines, QStringLiteral("Metering Mode"));
    image_width = valueOf(lines, QStringLiteral("Image Width"));
    image_height = valueOf(lines, QStringLiteral("Image Height"));
    if (image_width != kNotAvailable && image_height != kNotAvailable)
        image_size = image_width + QStringLiteral("x") + image_height;
    exposure_mode = valueOf(lines, QStringLiteral("Exposure Program"));
    if (exposure_mode == kNotAvailable)
        exposure_mode = valueOf(lines, QStringLiteral("Exposure Mode"));
    rotation = valueOf(lines, QStringLiteral("Orientation"));
    if (rotation == kNotAvailable) rotation = valueOf(lines, QStringLiteral("Rotation"));
    if (rotation != kNotAvailable) {
        if (rotation.contains(QStringLiteral("90"))) rot_angle = 90;
        if (rotation.contains(QStringLiteral("270"))) rot_angle = 270;
    }
}

QString toolProgram() {
    const QString bundled = veluma::childPath(
        veluma::childPath(veluma::applicationFolder(), QStringLiteral("Commands")),
        QStringLiteral("exiftool"));
    if (QFileInfo(bundled).isFile()) return bundled;
    return QStringLiteral("exiftool");
}

void read_exif(const QString& file) {
    reset();
    const QFileInfo info(file);
    // The tool reads a whole folder when handed one; only a file is summarised.
    if (!info.isFile()) return;
    // The absolute path goes as the one argument, never through a shell, so no
    // character of it can act as an option or a command.
    const veluma::ProcessResult result =
        veluma::runProcess(toolProgram(), {info.absoluteFilePath()}, kToolTimeoutMs);
    if (!result.ok()) return;
    read_output(QString::fromUtf8(result.standardOutput));
}

} // namespace EXIF_Mod
