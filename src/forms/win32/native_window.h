#pragma once

#include "forms/controls.h"
#include "forms/native.h"
#include "forms/win32/gdi_font.h"

#include <memory>
#include <string>
#include <windows.h>
// imm.h needs windows.h before it.
#include <imm.h>

namespace forms::win32 {

class TWin32Backend;

// One control's real window: EDIT, BUTTON or STATIC, or a class of our own for forms and
// panels. Every window is subclassed; the messages that the form library handles go to its
// control in native order, and what the control passes on ("inherited") ends in the original
// window procedure.
class TWin32Window final : public NativeWindow {
public:
  TWin32Window(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params);
  ~TWin32Window() override;

  // NativeWindow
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
  void SetMaxLength(int MaxLength) override;
  void SetReadOnly(bool ReadOnly) override;
  void GetSelection(int& Start, int& End) const override;
  void SetSelection(int Start, int End) override;
  void SetFormatRect(const TRect& Rect) override;
  void SetAccessibleName(const std::string& Name) override;

  HWND Handle() const { return FHandle; }
  TWinControl& Control() const { return FControl; }
  // A key from the message loop, before TranslateMessage: true when the form used it as a
  // dialog key (Tab, arrows, Return on a button), and then no key and no character follow.
  bool OfferDialogKey(Word Key);
  // The window object of one of our windows; null for any other window.
  static TWin32Window* FromHandle(HWND Handle);

private:
  static LRESULT CALLBACK WindowProc(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT CallNative(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT ToControl(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT KeyDown(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT Char(WPARAM WParam, LPARAM LParam);
  LRESULT Activate(WPARAM WParam, LPARAM LParam);
  // An edit whose input method is off holds no input context while it has the focus, so that
  // no composed text can pass its key filter; the context comes back when the focus goes.
  bool ImeOff() const;
  void DetachInputContext();
  void RestoreInputContext();
  // Notifications and colours that a parent receives for a child of ours.
  void Notified(WORD Code);
  LRESULT ControlColor(HDC Dc);
  void PaintPanel();
  SIZE TextExtent(const TFont& Font, const std::string& Text) const;
  void PlaceForm(int ClientWidth, int ClientHeight);
  void LoadIcons(const std::string& Name);

  TWin32Backend& FBackend;
  TWinControl& FControl;
  const TCreateParams FParams;
  HWND FHandle = nullptr;
  WNDPROC FNativeProc = nullptr;
  std::unique_ptr<TGdiFont> FFont;
  COLORREF FTextColor = 0;
  COLORREF FBackColor = 0;
  HBRUSH FBackBrush = nullptr;
  HICON FBigIcon = nullptr;
  HICON FSmallIcon = nullptr;
  HIMC FSavedInputContext = nullptr;
  bool FInputContextDetached = false;
  std::wstring FAccessibleName; // labels: the name that assistive technology reads
  bool FReady = false;
  bool FDestroying = false;
  bool FSettingText = false;
  bool FLosingFocus = false;
  bool FDialogKeyOffered = false;
};

} // namespace forms::win32
