#pragma once
// Reading a project file back: the header check, the key loop that hands each
// key line to its handler, and the handlers of the image set, the per-image
// arrays, the frame records and the page texts. Settings and the images
// themselves go to a sink, so this runs and is tested without a window. Every
// count and index read from the file is held within its array's bounds.

#include <QString>

#include "project/project_format.h"

struct ImageSetState;
struct CaptionState;
struct PageLayoutState;
struct PageTextState;

namespace veluma {

// The highest page number a file may give the page layout.
inline constexpr int kMaxLayoutPages = 999;
// The largest page-text point size a file may give.
inline constexpr int kMaxTextPointSize = 1000;

// What the reader hands over rather than storing itself.
class ProjectSink {
public:
    virtual ~ProjectSink() = default;
    // A settings, page setup or older key with its value lines.
    virtual void setting(const QString& key, const QStringList& values) = 0;
    // The start of an image list ("data_set").
    virtual void imagesBegin() {}
    // Image n's stored path (grade already stored): locate and load it.
    virtual void image(int n, const QString& path) = 0;
    // The image list has been read; I_count holds the images read.
    virtual void imagesEnd() {}
    // "layout_page_count", already stored.
    virtual void layoutPageCount() {}
    // One hand-back to the event loop.
    virtual void yield() {}
};

struct ProjectTargets {
    ImageSetState* images;
    CaptionState* captions;
    PageLayoutState* layout;
    PageTextState* texts;
    int mask_count = 0;    // masks in the library; frame mask numbers above it become 0
    int overlay_count = 0; // the same for overlays
};

class ProjectReader {
public:
    ProjectReader(ProjectLineReader& in, const ProjectTargets& targets, ProjectSink& sink)
        : in_(in), t_(targets), sink_(sink) {}

    // Reads the first line; true when it is the header.
    bool readHeader();
    // The key loop, to "end" or the end of the input, then the checks that
    // keep the restored state within its bounds.
    void run();

private:
    void dispatch();
    void imageCount();
    void dataSet();
    void perImageArray(const QString& key);
    void layoutData();
    void frameField(int n);
    void textData();
    void textField(int n);
    void finish();

    ProjectLineReader& in_;
    ProjectTargets t_;
    ProjectSink& sink_;
    QString current_;
    long long fileImageCount_ = 0; // the count the file gave, before it was held to 2048
    int lineCount_ = 0;            // the page-text line count in force
};

} // namespace veluma
