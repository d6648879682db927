#pragma once
// The preference store: an ordered list of named text values, matched without
// regard to letter case, with typed access, kept in one text file.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

class PrefContainer {
public:
    explicit PrefContainer(const QString& fileName);
    virtual ~PrefContainer() = default;

    virtual void SetPrefFileName(const QString& name) { mFileName = name; }
    virtual QString GetPrefFileName() const { return mFileName; }
    virtual void Read();
    virtual bool Write();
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
    virtual int NumPrefs() const { return static_cast<int>(mPrefNames.size()); }
    virtual QString GetNthName(int index) const;
    virtual QString GetNthValue(int index) const;
    virtual void SetNthValue(int index, const QString& value);
    virtual QString PrefLocation() const;
    virtual void AppendValue(const QString& name, const QString& value);
    virtual void PutColor(const QString& name, const QColor& value);
    virtual QColor GetColor(const QString& name) const;

    // Full path of the preference file.
    QString filePath() const;

protected:
    QString mFileName;
    QStringList mPrefNames;
    QStringList mPrefValues;
};
