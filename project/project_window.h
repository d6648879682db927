#pragma once
// The main window's side of the project file: the settings records gathered
// from its controls and properties for the writer, and the restore of each
// settings key with the image set's loading for the reader.

#include <QString>
#include <QStringList>

#include "project/project_reader.h"
#include "project/project_writer.h"

class Window1;

namespace veluma {

// The 86 settings records in writing order.
SettingsRecords gatherSettings(Window1& w);

// Restores one settings, page setup or older key from its value lines.
void restoreSetting(Window1& w, const QString& key, const QStringList& values);

// Where the bindings of the main window's settings disagree with the settings
// keys (settings_keys.h): each key bound once, with its lines, writing what
// the key says is written. Empty when they agree.
QStringList settingsBindingFaults();

// The installed-font row of a font name: fonts 1 to the last are rows 0 on; a
// program font name that is not installed takes its stand-in's row; a name
// with neither, or font 0, gives row 0.
int installedFontRow(const QString& name);

// The reader's sink over the main window.
class WindowProjectSink : public ProjectSink {
  public:
    explicit WindowProjectSink(Window1& w) : w_(w) {}
    void setting(const QString& key, const QStringList& values) override {
        restoreSetting(w_, key, values);
    }
    void imagesBegin() override;
    void image(int n, const QString& path) override;
    void imagesEnd() override;
    void layoutPageCount() override;
    void yield() override;

  private:
    // The file a missing image takes: the user's answer in "Missing File Link".
    QString locate(const QString& path, const QString& stored);
    Window1& w_;
    QString relocation_; // the folder missing images are looked for in; empty for none
};

} // namespace veluma
