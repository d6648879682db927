#pragma once
// A short summary of a photograph's EXIF data, read by running the outside
// tool `exiftool` on the file and picking labelled lines out of its output.
// The summary describes the file read last; every read starts from "n/a".

#include <QString>

namespace EXIF_Mod {

inline QString date_time = QStringLiteral("n/a");
inline QString camera_model = QStringLiteral("n/a");
inline QString flash_used = QStringLiteral("n/a");
inline QString focal_length = QStringLiteral("n/a");
inline QString exposure_time = QStringLiteral("n/a");
inline QString aperture = QStringLiteral("n/a");
inline QString metering_mode = QStringLiteral("n/a");
inline QString exposure_mode = QStringLiteral("n/a");
inline QString image_width = QStringLiteral("n/a");
inline QString image_height = QStringLiteral("n/a");
inline QString image_size = QStringLiteral("n/a");
inline QString rotation = QStringLiteral("n/a");
inline int rot_angle = 0;

// One file's summary, with the same values read_exif leaves in the fields
// above. Making it touches none of those fields, so a worker thread can read a
// file's summary and the window thread apply it when the file's turn comes.
struct Summary {
    QString date_time = QStringLiteral("n/a");
    QString camera_model = QStringLiteral("n/a");
    QString flash_used = QStringLiteral("n/a");
    QString focal_length = QStringLiteral("n/a");
    QString exposure_time = QStringLiteral("n/a");
    QString aperture = QStringLiteral("n/a");
    QString metering_mode = QStringLiteral("n/a");
    QString exposure_mode = QStringLiteral("n/a");
    QString image_width = QStringLiteral("n/a");
    QString image_height = QStringLiteral("n/a");
    QString image_size = QStringLiteral("n/a");
    QString rotation = QStringLiteral("n/a");
    int rot_angle = 0;
};
Summary summarise(const QString& file);
Summary summaryOf(const QString& output);
// Puts the summary into the fields.
void apply(const Summary& summary);

// Runs the tool on the file and fills the fields; a missing tool or file, or a
// tool that fails, leaves every field at its default.
void read_exif(const QString& file);

// Fills the fields from the tool's output text (the part of read_exif after the run).
void read_output(const QString& output);

// Every field back to "n/a" and rot_angle to 0.
void reset();

// Whether the last run could not start the tool at all: no such program on
// the search path or in the "Commands" folder (as opposed to a tool that ran
// and failed on its file).
bool toolMissing();

// The tool that runs: "Commands/exiftool" in the application folder when it
// is an executable file that the user can trust (isTrustedPath: theirs or
// root's, on a way no other user can change), else "exiftool" from the search path.
QString toolProgram();

// How long the tool may run before it is stopped, in milliseconds.
inline constexpr int kToolTimeoutMs = 30000;

} // namespace EXIF_Mod
