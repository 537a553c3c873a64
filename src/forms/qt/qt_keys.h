#pragma once

#include "forms/types.h"

#include <QKeyEvent>
#include <string>

namespace forms::qt {

// The Windows virtual-key code of a key; 0 for keys that have none here.
Word VirtualKey(const QKeyEvent& Event);
TShiftState ShiftState(Qt::KeyboardModifiers Modifiers);

// The characters (Shift-JIS bytes) a key produces on Windows, decided by key and modifiers:
// printable characters, Ctrl+A..Ctrl+Z as 1..26, Return 13, Backspace 8, Escape 27.
// Empty for keys that produce none (arrows, Delete, Alt combinations, ...).
std::string WindowsChars(const QKeyEvent& Event);

} // namespace forms::qt
