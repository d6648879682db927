#pragma once
// The settings keys of a project file: each key, its value lines and whether
// the writer writes it. The writer, the reader and the main window's bindings
// of the keys all take the keys from this one table.

#include <span>

#include <QString>
#include <QStringList>

namespace veluma {

struct SettingsKey {
    const char* key;
    int lines;    // value lines: 3 for a colour, 5 for "pl_photo_size", else 1
    bool written; // false for a key that is only read: the page setup, older files' keys
};

// Every settings key (89), the written ones in writing order.
std::span<const SettingsKey> settingsKeyTable();

// The written settings keys in writing order ("cs_rows" .. "pl_caption_font").
const QStringList& settingsKeys();
// Value lines of a settings key; 1 for any other key.
int settingsValueLines(const QString& key);
// True for a key whose handler reads settings values (the 89 keys of the
// page setup, contact sheet, caption and page layout settings).
bool isSettingsKey(const QString& key);

} // namespace veluma
