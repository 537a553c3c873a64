#pragma once

#include "forms/types.h"

#include <QKeyEvent>
#include <string>

namespace forms::qt {

// The Windows virtual-key code of a key; 0 for keys that have none here.
Word VirtualKey(const QKeyEvent& Event);
TShiftState ShiftState(Qt::KeyboardModifiers Modifiers);

// The characters (Shift-JIS bytes) a key produces on Windows. Control characters by key and
// modifiers, since X11 and QTest give different texts for them: Ctrl+A..Ctrl+Z as 1..26,
// Return 13, Backspace 8, Escape 27. Other characters from the event's text, each as its
// single byte; one without a single-byte form gives nothing. Empty for keys that produce none
// (arrows, Delete, Alt combinations, ...).
std::string WindowsChars(const QKeyEvent& Event);

} // namespace forms::qt
