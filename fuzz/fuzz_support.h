#pragma once
// What every fuzz harness shares: one headless application per process whose
// folders (application folder, preferences, data) all lie in a temporary
// folder of its own, the dialog seam answered by a script so nothing waits
// for a person, and the writing of one input to a file.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

class MyApp;

namespace veluma {
class ScriptedDialogs;
} // namespace veluma

namespace fuzzing {

// Makes the application once; every later call returns at once.
void startApplication();

// The process's temporary folder, and the application folder inside it.
QString home();
QString appFolder();
// The folder the preference file lives in.
QString configFolder();

// The application object made by startApplication.
MyApp& app();
// A new scripted answerer in place of the last one, so no answer or question
// of one input carries over to the next.
veluma::ScriptedDialogs& freshDialogs();

// Replaces the file with the bytes; false when it cannot be written.
bool writeFile(const QString& path, const uint8_t* data, size_t size);

// A folder of three small pictures (JPEG, PNG, TIFF) for the harnesses that
// need images to work on, at a fixed place so that the seed projects can
// name them; made when missing.
inline constexpr const char* kPicturesFolder = "/tmp/veluma-fuzz-pictures";
QString picturesFolder();

// A project's text without its four arrays of 2048 rows (from "thumb_order"
// up to the page layout's records), which a reader leaves as they were when
// they are missing; the text as it is when it has no such arrays.
QByteArray withoutImageArrays(const QByteArray& project);

// Removes every file of the folder except the one named `kept`: the library
// harness's folders hold only the pictures it names, so the walks through
// them that every input makes stay short.
void keepOnlyFile(const QString& folder, const QString& kept);

} // namespace fuzzing
