#pragma once
// The one way the program replaces a file: the new content goes into a
// temporary copy beside the file, and the copy takes the file's place only
// once every byte of it is on the disk. A write that fails anywhere (a full
// disk, a folder that cannot be written) leaves the old file as it was, byte
// for byte, and removes the copy; a file that did not exist does not appear.
//
// Each copy is named ".<file name>.veluma-save-" and six letters or digits,
// so the program knows its own: a copy left by a save that was killed before
// its rename is removed by the next save of the same file, and by
// removeStraySaveCopies for the program's own folders; nothing else is.

#include <functional>

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace veluma {

class ReplacingFile final : public QIODevice {
  public:
    // target is the file to replace; a link to a file replaces the file it leads to.
    explicit ReplacingFile(const QString& target);
    ~ReplacingFile() override; // a copy that was not committed is removed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Makes the temporary copy (mode must be WriteOnly). False, with nothing
    // made and failureReason() set, when it cannot be made.
    bool open(OpenMode mode = WriteOnly) override;
    // Writes out what is held, makes sure the disk has all of it and closes
    // the copy, which does not take the file's place yet: many copies can
    // reach the disk at once and take their files' places later, in an order
    // of their own. False, with the copy removed, the file untouched and
    // failureReason() set, when any write so far or any of these steps failed.
    bool syncCopy();
    // Syncs the copy as syncCopy does, when that is not done yet, and renames
    // it over the file. False, with the copy removed, the file untouched and
    // failureReason() set, when any write so far or any of these steps failed.
    bool commit();
    // Gives the write up: the copy is removed and the file stays as it was.
    void cancelWriting();
    // The same as cancelWriting: only commit puts a copy in the file's place.
    void close() override;

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

    QString target() const { return target_; }
    // Why the write failed: the system's reason, or the program's own.
    QString failureReason() const { return reason_; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    bool drain();
    void fail(const QString& reason);
    void fail(int error);
    void discard();

    QString target_;
    QString copy_;
    int fd_ = -1;
    QByteArray held_;     // written but not yet handed to the system
    qint64 heldAt_ = 0;   // the file position of held_'s first byte
    bool synced_ = false; // the copy is whole on the disk and closed
    bool failed_ = false;
    QString reason_;
};

// Replaces target with bytes, whole or not at all. False, with why set, when
// it could not be written.
bool replaceFileWith(const QString& target, const QByteArray& bytes, QString* why = nullptr);
// Replaces target with what write puts into the device; write returns false
// to give the write up.
bool replaceFileWith(const QString& target, const std::function<bool(QIODevice&)>& write,
                     QString* why = nullptr);

// For tests: runs on the writing thread as part of each copy's sync, before
// the system's, so a test can slow the syncs down and see how many are under
// way at once. An empty function takes it away.
void setSyncHookForTesting(std::function<void(const QString& copy)> hook);

// True for a temporary copy the program's replace step made, by its exact
// name: a regular file, not a link.
bool isStraySaveCopy(const QString& path);
// Deletes the temporary copies directly inside folder that no write of this
// run is still using (never following a link, and not inside a folder that is
// itself a link). Returns the number deleted.
int removeStraySaveCopies(const QString& folder);

} // namespace veluma
