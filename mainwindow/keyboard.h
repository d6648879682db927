#pragma once
// The key texts the main window's key handler works on: the old one-character
// codes for Backspace (8), Return (13), the arrows (28 to 31) and Delete (127).

#include <QString>

class QKeyEvent;

QString keyText(const QKeyEvent& event);
