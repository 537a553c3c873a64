#pragma once

#include "forms/controls.h"
#include "forms/native.h"
#include "forms/win32/gdi_font.h"
#include "forms/win32/scaling.h"

#include <memory>
#include <string>
#include <windows.h>

namespace forms::win32 {

class TWin32Backend;

// The window class and styles that one kind of window is created with.
struct TWindowShape {
  const wchar_t* ClassName;
  DWORD Style;
  DWORD ExStyle;
};

// What every real window of ours shares: the window itself, subclassed so that the messages
// the form library handles go to its control in native order (what the control passes on,
// "inherited", ends in the original window procedure), keys and characters, the focus, text,
// bounds, font and colours. Each kind of window adds its own quirks in its own class.
class TWin32Window : public TNativeWindow {
public:
  // Makes the window of Params.Kind's class; it reaches its control once it is complete.
  static std::unique_ptr<TWin32Window> Create(TWin32Backend& Backend, TWinControl& Control,
                                              const TCreateParams& Params);
  ~TWin32Window() override;
  TWin32Window(const TWin32Window&) = delete;
  TWin32Window& operator=(const TWin32Window&) = delete;

  // TNativeWindow
  std::string Text() const override;
  void SetText(const std::string& Text) override;
  void SetBounds(const TRect& Bounds) override;
  TRect ClientRect() const override;
  void SetVisible(bool Visible) override;
  void SetEnabled(bool Enabled) override;
  void SetFont(const TFont& Font) override;
  void SetFocus() override;
  int TextHeight(const TFont& Font, const std::string& Text) override;
  int TextWidth(const TFont& Font, const std::string& Text) override;
  void DefaultHandler(TMessage& Message) override;

  HWND Handle() const { return FHandle; }
  TWinControl& Control() const { return FControl; }
  // A key from the message loop, before TranslateMessage: true when the form used it as a
  // dialog key (Tab, arrows, Return on a button), and then no key and no character follow. Only
  // the loop offers keys: a key that reaches the window any other way is no dialog key.
  bool OfferDialogKey(Word Key);
  // The window object of one of our windows; null for any other window.
  static TWin32Window* FromHandle(HWND Handle);
  // The DPI the window is shown at, and the form library's 96-DPI pixels at it.
  int Dpi() const { return FDpi; }
  int Scaled(int Pixels) const { return win32::Scaled(Pixels, FDpi); }
  int Unscaled(int Pixels) const { return win32::Unscaled(Pixels, FDpi); }
  // The window shows at another DPI from now on; the form then lays its windows out again.
  void SetDpi(int Dpi) { FDpi = Dpi; }

protected:
  TWin32Window(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params,
               const TWindowShape& Shape);

  // Overridables
  // A message for this window, inside the one exception boundary of the window procedure.
  virtual LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  // A notification (the code of WM_COMMAND) for this window, from its own window procedure.
  virtual void Notified(WORD /*Code*/) {}
  // The native action of a key down that the control passed on.
  virtual LRESULT ApplyKey(UINT Msg, Word Key, TShiftState Shift, LPARAM LParam);

  // Operations
  LRESULT CallNative(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT ToControl(UINT Msg, WPARAM WParam, LPARAM LParam);
  // Hands a notification to this window's own procedure, so that the control's handlers run
  // inside this window's error boundary and errors are reported as this control's.
  void Notify(WORD Code);
  // Destroys the window now, before a kind frees what the window still uses.
  void DestroyNow();
  // Registers a window class of ours (subclassed like the system's) once.
  static void RegisterOwnClass(const wchar_t* Name, HBRUSH Background);
  // The styles every child window has.
  static DWORD ChildStyle(const TCreateParams& Params);

  // Attributes
  const TCreateParams& Params() const { return FParams; }
  TWin32Backend& Backend() const { return FBackend; }
  const TGdiFont* Font() const { return FFont.get(); }
  COLORREF TextColor() const { return FTextColor; }
  HBRUSH BackBrush() const { return FBackBrush; }

private:
  static LRESULT CALLBACK WindowProc(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT KeyDown(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT Char(WPARAM WParam, LPARAM LParam);
  // The colours a parent hands the system for a child of ours.
  LRESULT ControlColor(HDC Dc);
  SIZE TextExtent(const TFont& Font, const std::string& Text) const;

  TWin32Backend& FBackend;
  TWinControl& FControl;
  const TCreateParams FParams;
  HWND FHandle = nullptr;
  WNDPROC FNativeProc = nullptr;
  std::unique_ptr<TGdiFont> FFont;
  int FDpi = USER_DEFAULT_SCREEN_DPI;
  COLORREF FTextColor = 0;
  COLORREF FBackColor = 0;
  HBRUSH FBackBrush = nullptr;
  bool FReady = false;
  bool FDestroying = false;
  bool FLosingFocus = false;
};

} // namespace forms::win32
