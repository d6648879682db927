#pragma once
// Reading a project file back: the header check, the key loop that hands each
// key line to its handler, and the handlers of the image set, the per-image
// arrays, the frame records and the page texts. Settings and the images
// themselves go to a sink, so this runs and is tested without a window. Every
// count and index read from the file is held within its array's bounds.

#include <functional>

#include <QList>
#include <QString>

#include "project/project_format.h"

struct ImageSetState;
struct CaptionState;
class p_layout;
class pagetext;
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

// Damage found in a file: where the input ended before the file's last line,
// or a count that does not match the records the file holds (or that the
// program can hold).
struct ProjectDamage {
    enum class Kind { CutOff, Count };
    Kind kind = Kind::CutOff;
    QString record;        // the record concerned; empty when none was read yet
    int line = 0;          // CutOff: the file's last line; Count: the line of the count's key
    bool inRecord = false; // CutOff: the input ends inside the record, not after it

    bool operator==(const ProjectDamage&) const = default;
};

// The one message that tells the user about a file's damage.
QString damageMessage(const QList<ProjectDamage>& damage);

class ProjectReader {
  public:
    ProjectReader(ProjectLineReader& in, const ProjectTargets& targets, ProjectSink& sink)
        : in_(in), t_(targets), sink_(sink) {}

    // Reads the first line; true when it is the header.
    bool readHeader();
    // The key loop, to "end" or the end of the input, then the checks that
    // keep the restored state within its bounds. A file cut off inside a
    // record stops there: what was read whole before stays restored.
    void run();

    // The damage run() found: at most one count that does not match the file,
    // then where the file is cut off. Empty for a sound file.
    const QList<ProjectDamage>& damage() const { return damage_; }

  private:
    // A count read from the file, waiting for the records it counts.
    struct Count {
        long long value = 0;
        int line = 0;      // the line of its key
        bool open = false; // its records have not been read yet
        int before = 0;    // what the count held before the key was read
    };

    void dispatch();
    bool next(QString& line);
    bool countKey(Count& c, const char* key, int current, int capacity);
    void countDamage(const QString& record, int line);
    void dataSet();
    void perImageArray(const QString& key);
    template <typename Field>
    bool readRecord(const char* close, const char* countKey, const Count& count, Field field);
    template <typename Record, typename List, typename Field>
    void readSection(Count& count, int& inUse, int& made, List& list, int capacity,
                     const char* close, const char* countKey,
                     const std::function<void(Record&)>& reset, Field field);
    void layoutData();
    bool frameField(p_layout& f, const QString& key);
    void textData();
    bool textField(pagetext& p, const QString& key);
    void finish();

    ProjectLineReader& in_;
    ProjectTargets t_;
    ProjectSink& sink_;
    QString current_;     // the top-level key line being handled
    int currentLine_ = 0; // its line
    QString pending_;     // a key line a section met early: the next key line
    int pendingLine_ = 0;
    bool stopped_ = false; // the input ended inside a record
    Count images_, frames_, texts_;
    int lineCount_ = 0; // the page-text line count in force
    QList<ProjectDamage> damage_;
};

} // namespace veluma
