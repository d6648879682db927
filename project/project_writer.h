#pragma once
// Writing a project file: every record in the fixed order of the format,
// from the settings lines the main window gathers and from its image set,
// frames and page texts. No widgets.

#include <functional>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "project/project_format.h"

struct ImageSetState;
struct CaptionState;
struct PageLayoutState;
struct PageTextState;

namespace veluma {

// A settings key with its value lines, in the order of settingsKeys().
using SettingsRecords = QList<QPair<QString, QStringList>>;

struct ProjectContent {
    QString version;  // the version label's text
    QString settings; // the page setup string
    SettingsRecords records;
    const ImageSetState* images = nullptr;
    const CaptionState* captions = nullptr;
    const PageLayoutState* layout = nullptr;
    const PageTextState* texts = nullptr;
};

// Writes the whole file; yield runs once per step of the long loops.
void writeProject(ProjectLineWriter& out, const ProjectContent& c,
                  const std::function<void()>& yield = {});

// The value line of a real: decimal text with a point only when there is a fraction.
QString realText(double value);

} // namespace veluma
