#pragma once

#include "forms/font.h"
#include "forms/types.h"
#include "forms/winconst.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TWinControl;

// The seam between the platform-free form library and a window system. A backend implements
// TBackend and TNativeWindow and installs itself with forms::InstallBackend; without a backend
// every control works windowless (its state lives in the object, see TWinControl).
//
// Calls from the core to a backend: the virtual functions below. Texts are Shift-JIS; a backend
// converts at its boundary (on Qt the byte 0x5C shows as U+00A5 and U+00A5 comes back as 0x5C).
// Coordinates are pixels at 96 DPI; a backend may scale them but reports them back unscaled.
//
// Calls from a backend to the core, through the entry points of TWinControl. A handler's
// exception comes through them; the backend catches it once at each of its own entries (window
// procedure, event handler, signal, posted task) with TApplication::Guarded, which hands it to
// the error report, so no exception ever reaches the window system. An error ends what that
// entry was doing: the rest of that message's handling, its native action included, is left out.
//   NativeDialogKey(Key, Shift) first for every key; the core decides which are dialog keys
//                              (TWinControl::IsDialogKey). True when the form used the key (focus
//                              moved, button pressed); then nothing more happens for that key,
//                              neither KeyDown nor a character.
//   NativeKeyDown(Key, Shift)  a key goes down (virtual-key code, modifiers). Returns false when
//                              the handlers consumed it (Key set to 0): then no native default.
//   NativeKeyPress(Key)        the character that key produces, translated as Windows does:
//                              printable characters as Shift-JIS bytes, control keys as the
//                              characters of forms/control_chars.h; called after NativeKeyDown
//                              for the same key, on the same control even when the focus moved
//                              in between. Returns the character to apply natively; 0 means
//                              nothing at all happens. A surviving kCtrlC, kCtrlV or kCtrlX
//                              copies, pastes (as WM_PASTE, below) or cuts; kBackspaceChar
//                              deletes backwards.
//   NativeMessage(Message)     WM_SETFOCUS when the window gained the keyboard focus,
//                              WM_KILLFOCUS when it lost it (WParam unused), WM_PASTE for every
//                              paste whatever its source (keys, menu, mouse, drop), WM_SIZE after
//                              the client area changed (LParam = width | height << 16),
//                              WM_CLOSE when the user closes a form. The core decides; what it
//                              passes on comes back as TNativeWindow::DefaultHandler.
//   NativeChange()             after every change of an edit's text, whatever its cause, also a
//                              TNativeWindow::SetText from the core. The core never reports a
//                              change of a window's text by itself.
//   NativeClick()              a button was pressed.
// Order for one key: NativeDialogKey, NativeKeyDown, then (for a key that produces
// a character) NativeKeyPress, then the native action. These are three entries, as on Windows
// (the message loop, WM_KEYDOWN, WM_CHAR): an error in the offer uses the key up; an error in
// KeyDown leaves out the key's native action but not its character. Order for a focus change:
// WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one; a window that takes the focus
// back during WM_KILLFOCUS gets it (TNativeWindow::SetFocus may do so at once or at the end of the
// focus change).
namespace forms {

class TNativeWindow;

enum class TWindowKind : unsigned char { Form, Edit, Button, Label, Panel, GroupBox };

// Everything a backend needs to create one native window.
struct TCreateParams {
  TWindowKind Kind = TWindowKind::Edit;
  std::string Caption;       // window text, Shift-JIS
  std::uint32_t Style = 0;   // WS_* and ES_* bits, as Windows defines them
  std::uint32_t ExStyle = 0; // WS_EX_* bits
  int X = 0;                 // relative to the parent's client area
  int Y = 0;
  int Width = 0; // outer size; for a form the size of its client area
  int Height = 0;
  TNativeWindow* Parent = nullptr; // null only for a form
  TImeMode ImeMode = imDontCare;
  TColor Color = clWindow;
  // Forms
  TFormBorderStyle BorderStyle = bsSizeable;
  TBorderIcons BorderIcons = kDefaultBorderIcons;
  TPosition Position = poDesigned;
  std::string Icon; // a file path or a resource name; empty for none
  // Panels and labels
  TAlignment Alignment = taLeftJustify;
  TBevelCut BevelOuter = bvNone;
};

// One native window. The core creates it through TBackend::CreateNativeWindow after its parent's
// window, then pushes its state (font, enabled, visible, and for edits max length, read-only,
// selection) through the setters. Destruction destroys the native window and reports nothing
// back to the core; the core destroys children's windows before their parent's.
class TNativeWindow {
public:
  virtual ~TNativeWindow() = default;

  // Every window
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& Text) = 0; // only called with a different text
  virtual void SetBounds(const TRect& Bounds) = 0;   // in the parent's client area
  virtual TRect ClientRect() const = 0;              // Left and Top are 0
  virtual void SetVisible(bool Visible) = 0;
  virtual void SetEnabled(bool Enabled) = 0;
  virtual void SetFont(const TFont& Font) = 0;
  virtual void SetFocus() = 0;
  // Height of Text's extent in Font, as GetTextExtentPoint32 measures it.
  virtual int TextHeight(const TFont& Font, const std::string& Text) = 0;
  // Width of Text's extent in Font; -1 where the backend cannot measure it.
  virtual int TextWidth(const TFont& /*Font*/, const std::string& /*Text*/) { return -1; }
  // The native processing of a message that the core passed on ("inherited" ends here):
  // WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE, and for edits WM_PASTE (insert the clipboard text at the
  // caret, replacing the selection, within the max length), WM_COPY, WM_CUT.
  virtual void DefaultHandler(TMessage& Message) = 0;
  // The name assistive technology reads for the window (TWinControl::AccessibleName), set when
  // the window is made and when it changes. Windows derives the same name from the window's
  // text and the window order by itself, hence nothing by default.
  virtual void SetAccessibleName(const std::string& /*Name*/) {}

  // Edits; other windows ignore these.
  virtual void SetMaxLength(int /*MaxLength*/) {} // 0: no limit
  virtual void SetReadOnly(bool /*ReadOnly*/) {}
  // Selection in characters of the native text; End exclusive, -1 for the end of the text.
  virtual void GetSelection(int& Start, int& End) const { Start = End = 0; }
  virtual void SetSelection(int /*Start*/, int /*End*/) {}
  // The formatting rectangle of a multi-line edit (EM_SETRECT), in client coordinates.
  virtual void SetFormatRect(const TRect& /*Rect*/) {}
};

// The window system: window creation, message loop, clipboard, sound and message boxes.
class TBackend {
public:
  virtual ~TBackend() = default;

  virtual std::unique_ptr<TNativeWindow> CreateNativeWindow(TWinControl& Control,
                                                            const TCreateParams& Params) = 0;

  // Runs the message loop until QuitLoop.
  virtual void RunLoop() = 0;
  virtual void QuitLoop() = 0;
  // Handles the events that are waiting, then returns.
  virtual void ProcessMessages() = 0;
  // Runs Task later from the message loop (PostMessage), guarded like any other entry.
  virtual void Post(std::function<void()> Task) = 0;

  virtual bool ClipboardHasText() = 0;
  virtual std::string ClipboardText() = 0; // Shift-JIS; empty when there is no text
  virtual void SetClipboardText(const std::string& Text) = 0; // an empty text is still text
  virtual void ClearClipboard() = 0;

  virtual void Beep(unsigned Type) = 0;
  // A modal box, centred on the screen, with an icon by Type; Buttons has bits 1 << TMsgDlgBtn.
  virtual TModalResult ShowMessageBox(const std::string& Text, const std::string& Caption,
                                      TMsgDlgType Type, TMsgDlgButtons Buttons) = 0;
};

// Not owned; it outlives every window it created. Null uninstalls.
void InstallBackend(TBackend* Instance);
TBackend* CurrentBackend();

} // namespace forms
