#pragma once

// Readable names for the keys and characters that event logs record: "'5'", "Ctrl+V", "Return"
// rather than 53, 22 and 13, whose meaning depends on whether a key or a character was logged.
#include "forms/control_chars.h"
#include "forms/types.h"
#include "forms/winconst.h"

#include <cstdio>
#include <string>

// A character as KeyPress sees it: printable ASCII quoted, control characters by their keys,
// NUL for a character taken away, other bytes (Shift-JIS) in hex.
inline std::string CharName(char C) {
  switch (C) {
  case 0: return "NUL";
  case kBackspaceChar: return "Backspace";
  case '\t': return "Tab";
  case kReturnChar: return "Return";
  case kCtrlReturnChar: return "Ctrl+Return";
  case kEscapeChar: return "Escape";
  case kCtrlBackspaceChar: return "Ctrl+Backspace";
  default: break;
  }
  const auto Byte = static_cast<unsigned char>(C);
  if (Byte >= kCtrlA && Byte <= kCtrlZ) return std::string("Ctrl+") + char('A' + Byte - 1);
  if (Byte >= 0x20 && Byte < 0x7F) return std::string("'") + C + "'";
  char Hex[8];
  std::snprintf(Hex, sizeof Hex, "0x%02X", Byte);
  return Hex;
}

// A virtual-key code as KeyDown sees it: letters and digits as themselves, other keys by name.
inline std::string KeyName(Word Key) {
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return std::string(1, char(Key));
  switch (Key) {
  case 0: return "none";
  case VK_BACK: return "Backspace";
  case VK_TAB: return "Tab";
  case VK_RETURN: return "Return";
  case VK_ESCAPE: return "Escape";
  case VK_SPACE: return "Space";
  case VK_END: return "End";
  case VK_HOME: return "Home";
  case VK_LEFT: return "Left";
  case VK_UP: return "Up";
  case VK_RIGHT: return "Right";
  case VK_DOWN: return "Down";
  case VK_INSERT: return "Insert";
  case VK_DELETE: return "Delete";
  default: break;
  }
  char Hex[12];
  std::snprintf(Hex, sizeof Hex, "VK 0x%02X", static_cast<unsigned>(Key));
  return Hex;
}
