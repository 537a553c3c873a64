/*
 * Translates one Qt key press into Windows terms: a virtual-key code, the shift state and the
 * characters typed. The functions keep no state and read only the event or modifiers passed in.
 * The peer widget's keyPressEvent calls all three up front, then offers the key code to the
 * control first and the characters afterwards, one by one.
 */
#include "forms/qt/qt_keys.h"

#include "forms/control_chars.h"
#include "forms/qt/qt_text.h"
#include "forms/winconst.h"

namespace forms::qt {

// Qt's codes for digits and letters equal the Windows ones and pass through. Keypad digits and
// function keys are moved by their distance from the first: keypad 5 gives VK_NUMPAD0 + 5, F5
// gives VK_F1 + 4. On 0 the peer skips the control's key-down but can still run the native action.
Word VirtualKey(const QKeyEvent& Event) {
  const int Key = Event.key();
  const bool Keypad = Event.modifiers() & Qt::KeypadModifier;
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
    return static_cast<Word>(Keypad ? VK_NUMPAD0 + (Key - Qt::Key_0) : Key);
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return static_cast<Word>(Key);
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (Key - Qt::Key_F1));
  switch (Key) {
  case Qt::Key_Backspace: return VK_BACK;
  // Qt reports Shift+Tab as Backtab; the shift itself reaches the control through ShiftState.
  case Qt::Key_Tab:
  case Qt::Key_Backtab: return VK_TAB;
  case Qt::Key_Return:
  case Qt::Key_Enter: return VK_RETURN;
  case Qt::Key_Shift: return VK_SHIFT;
  case Qt::Key_Control: return VK_CONTROL;
  case Qt::Key_Alt: return VK_MENU;
  case Qt::Key_Escape: return VK_ESCAPE;
  case Qt::Key_Space: return VK_SPACE;
  case Qt::Key_PageUp: return VK_PRIOR;
  case Qt::Key_PageDown: return VK_NEXT;
  case Qt::Key_End: return VK_END;
  case Qt::Key_Home: return VK_HOME;
  case Qt::Key_Left: return VK_LEFT;
  case Qt::Key_Up: return VK_UP;
  case Qt::Key_Right: return VK_RIGHT;
  case Qt::Key_Down: return VK_DOWN;
  case Qt::Key_Insert: return VK_INSERT;
  case Qt::Key_Delete: return VK_DELETE;
  case Qt::Key_Minus: return Keypad ? VK_SUBTRACT : VK_OEM_MINUS;
  case Qt::Key_Period: return Keypad ? VK_DECIMAL : VK_OEM_PERIOD;
  case Qt::Key_Slash: return Keypad ? VK_DIVIDE : VK_OEM_2;
  case Qt::Key_Comma: return VK_OEM_COMMA;
  case Qt::Key_Colon:
  case Qt::Key_Semicolon: return VK_OEM_1;
  case Qt::Key_Plus:
  case Qt::Key_Equal: return VK_OEM_PLUS;
  case Qt::Key_Backslash:
  case Qt::Key_yen: return VK_OEM_5;
  default: return 0;
  }
}

TShiftState ShiftState(Qt::KeyboardModifiers Modifiers) {
  TShiftState Shift;
  if (Modifiers & Qt::ShiftModifier) Shift.Include(ssShift);
  if (Modifiers & Qt::ControlModifier) Shift.Include(ssCtrl);
  if (Modifiers & Qt::AltModifier) Shift.Include(ssAlt);
  return Shift;
}

std::string WindowsChars(const QKeyEvent& Event) {
  const int Key = Event.key();
  const auto Modifiers = Event.modifiers();
  if (Modifiers & (Qt::AltModifier | Qt::MetaModifier)) return {};
  if (Modifiers & Qt::ControlModifier) {
    // For Ctrl+C, Key_C - Key_A is 2, so the result is character 3.
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return {char(kCtrlA + (Key - Qt::Key_A))};
    switch (Key) {
    case Qt::Key_BracketLeft: return {kEscapeChar};
    case Qt::Key_Backslash: return {kCtrlBackslash};
    case Qt::Key_BracketRight: return {kCtrlBracketRight};
    case Qt::Key_Backspace: return {kCtrlBackspaceChar};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {kCtrlReturnChar};
    default: return {};
    }
  }
  switch (Key) {
  case Qt::Key_Return:
  case Qt::Key_Enter: return {kReturnChar};
  case Qt::Key_Backspace: return {kBackspaceChar};
  case Qt::Key_Escape: return {kEscapeChar};
  default: break;
  }
  // A character key: the characters of its text, not its key, which Qt makes Key_0 to Key_9 for
  // any decimal digit. Each becomes its code page 932 byte; one that has no single-byte form is
  // dropped whole, as a lead byte alone or a trail byte such as 0x5C would be another character.
  std::string Chars;
  for (const char32_t C : Event.text().toUcs4()) {
    if (C < 0x20 || C == 0x7F) continue;
    const QString One = QString::fromUcs4(&C, 1);
    const std::string Bytes = FromQt(One);
    // A '?' counts only when it was typed, since the conversion can also yield it for a character
    // it lacks. Half-width katakana pass as one byte; hiragana take two and are dropped.
    if (Bytes.size() == 1 && (Bytes[0] != '?' || C == '?')) Chars += Bytes;
  }
  return Chars;
}

} // namespace forms::qt
