#pragma once
// The preference store: an ordered list of named text values, matched without
// regard to letter case, with typed access, kept in one text file of
// "name = value" lines with percent escapes.

#include <functional>

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

class PrefContainer {
  public:
    explicit PrefContainer(const QString& fileName);
    virtual ~PrefContainer() = default;

    virtual void SetPrefFileName(const QString& name) { mFileName = name; }
    virtual QString GetPrefFileName() const { return mFileName; }

    // Reads the preference file over the store; a missing file changes nothing.
    virtual void Read();
    // Replaces the preference file with the store's entries. The new file
    // replaces the old one only once it is complete, so a failed write leaves
    // the previous file whole. False when nothing was written.
    virtual bool Write();
    // Called with the file and the reason when a write fails. A run of failed
    // writes is told once: the next failure after a good write is told again.
    void SetWriteFailureHandler(std::function<void(const QString& file, const QString& reason)> h) {
        mWriteFailure = std::move(h);
    }

    virtual QString Get(const QString& name) const;
    virtual void Put(const QString& name, const QString& value);
    virtual int FindPrefIndex(const QString& name) const;
    virtual bool Exists(const QString& name) const { return FindPrefIndex(name) >= 0; }
    virtual void Clear();

    virtual void PutBoolean(const QString& name, bool value);
    virtual void PutDouble(const QString& name, double value);
    virtual void PutInteger(const QString& name, long long value);
    virtual void PutString(const QString& name, const QString& value) { Put(name, value); }
    virtual bool GetBoolean(const QString& name) const;
    virtual double GetDouble(const QString& name) const;
    virtual int GetInteger(const QString& name) const;
    virtual QString GetString(const QString& name) const { return Get(name); }

    virtual void Delete(const QString& name) { DeleteNth(FindPrefIndex(name)); }
    virtual void DeleteNth(int index);
    virtual int NumPrefs() const { return mNumPrefs; }
    virtual QString GetNthName(int index) const;
    virtual QString GetNthValue(int index) const;
    virtual void SetNthValue(int index, const QString& value);
    virtual QString PrefLocation() const;
    virtual void AppendValue(const QString& name, const QString& value);

    // The file line of one entry, and the parsing of one line into the store.
    virtual QString EncodePreference(int index) const;
    virtual void DecodePreference(const QString& line);

    virtual void PutDate(const QString& name, const QDateTime& value);
    virtual void PutColor(const QString& name, const QColor& value);
    // A file location, stored as its absolute path. An empty path is no item
    // and throws std::invalid_argument.
    virtual void PutFolderItem(const QString& name, const QString& path);
    virtual QColor GetColor(const QString& name) const;
    virtual QDateTime GetDate(const QString& name) const;
    // The stored absolute path, or an empty text when none is stored.
    virtual QString GetFolderItem(const QString& name) const;

    virtual QString EncodeString(const QString& text) const;
    virtual QString DecodeString(const QString& text) const;
    virtual QString EncodedChar(QChar character) const;
    virtual QString DecodedChar(const QString& escape) const;

    virtual QString GetScramblePrefix() const { return mScramblePrefix; }
    virtual void SetScramblePrefix(const QString& prefix) { mScramblePrefix = prefix; }
    virtual QString GetScrambleKey() const { return mScrambleKey; }
    virtual void SetScrambleKey(const QString& key) { mScrambleKey = key; }
    virtual QString ScrambleString(const QString& text, const QString& key) const;
    virtual QString UnscrambleString(const QString& text, const QString& key) const;

    // Full path of the preference file.
    QString filePath() const;

  protected:
    bool isScrambled(const QString& name) const;
    // Rebuilds the look-up of entries by upper-case name after a removal.
    void reindex();

    QString mFileName;
    QStringList mPrefNames;
    QStringList mPrefValues;
    int mNumPrefs = 0;
    QHash<QString, int> mIndex; // upper-case name -> entry index
    QString mScramblePrefix;
    QString mScrambleKey;

  private:
    bool writeFile(QString& reason);
    std::function<void(const QString&, const QString&)> mWriteFailure;
    bool mFailureTold = false;
};
