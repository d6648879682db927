#include "prefs/pref_container.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "platform/app_folders.h"
#include "platform/numbers.h"

using namespace veluma;

PrefContainer::PrefContainer(const QString& fileName) : mFileName(fileName) {}

QString PrefContainer::PrefLocation() const { return preferencesFolder(); }

QString PrefContainer::filePath() const { return childPath(PrefLocation(), mFileName); }

int PrefContainer::FindPrefIndex(const QString& name) const {
    for (int i = 0; i < mPrefNames.size(); ++i)
        if (mPrefNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString PrefContainer::Get(const QString& name) const {
    const int i = FindPrefIndex(name);
    return i >= 0 ? mPrefValues[i] : QString();
}

void PrefContainer::Put(const QString& name, const QString& value) {
    const int i = FindPrefIndex(name);
    if (i >= 0) SetNthValue(i, value);
    else AppendValue(name, value);
}

void PrefContainer::AppendValue(const QString& name, const QString& value) {
    if (Exists(name)) return;
    mPrefNames << name;
    mPrefValues << value;
}

void PrefContainer::Clear() {
    mPrefNames.clear();
    mPrefValues.clear();
}

void PrefContainer::DeleteNth(int index) {
    if (index < 0 || index >= NumPrefs()) return;
    mPrefNames.removeAt(index);
    mPrefValues.removeAt(index);
}

QString PrefContainer::GetNthName(int index) const {
    return index >= 0 && index < NumPrefs() ? mPrefNames[index] : QString();
}

QString PrefContainer::GetNthValue(int index) const {
    return index >= 0 && index < NumPrefs() ? mPrefValues[index] : QString();
}

void PrefContainer::SetNthValue(int index, const QString& value) {
    if (index >= 0 && index < NumPrefs()) mPrefValues[index] = value;
}

void PrefContainer::PutBoolean(const QString& name, bool value) { PutInteger(name, value ? 1 : 0); }
void PrefContainer::PutDouble(const QString& name, double value) { Put(name, Str(value)); }
void PrefContainer::PutInteger(const QString& name, long long value) { Put(name, Str(value)); }
bool PrefContainer::GetBoolean(const QString& name) const { return GetInteger(name) != 0; }
double PrefContainer::GetDouble(const QString& name) const { return Val(Get(name)); }
int PrefContainer::GetInteger(const QString& name) const { return CLong(Get(name)); }

void PrefContainer::PutColor(const QString& name, const QColor& value) {
    Put(name, QStringLiteral("%1,%2,%3").arg(value.red()).arg(value.green()).arg(value.blue()));
}

QColor PrefContainer::GetColor(const QString& name) const {
    const QStringList parts = Get(name).split(QLatin1Char(','));
    int c[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) c[i] = qBound(0, CLong(parts[i]), 255);
    return QColor(c[0], c[1], c[2]);
}

void PrefContainer::Read() {
    if (mFileName.isEmpty()) return;
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly)) return;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        Put(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
}

bool PrefContainer::Write() {
    if (mFileName.isEmpty()) return false;
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly)) return false;
    QTextStream out(&f);
    for (int i = 0; i < NumPrefs(); ++i) out << mPrefNames[i] << " = " << mPrefValues[i] << "\n";
    out.flush();
    return f.commit();
}
