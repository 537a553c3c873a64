#pragma once

#include "forms/classes.h"
#include "forms/font.h"
#include "forms/native.h"
#include "forms/types.h"
#include "forms/winconst.h"

#include <memory>
#include <string>
#include <vector>

class TWinControl;
class TForm;

// A visible element with bounds, text, font and state. All our controls have a native window
// when a backend is installed, so the windowed behaviour lives in TWinControl.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Parent and position (pixels at 96 DPI, in the parent's client area)
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  // State
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) { FCtl3D = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

  // Text: the caption of a form, label, panel or button, the content of an edit.
  std::string Text() const { return GetText(); }
  void SetText(const std::string& Value);
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& Value) { SetText(Value); }

  // Font: changing it clears ParentFont; with ParentFont the parent's font is followed.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  TNotifyEvent OnClick;
  virtual void Click();

protected:
  virtual std::string GetText() const { return FText; }
  // Stores a text that differs from the current one.
  virtual void ApplyText(const std::string& Value) { FText = Value; }
  // After SetText changed the text (CM_TEXTCHANGED).
  virtual void TextChanged() {}
  virtual void FontChanged() {}
  virtual void BoundsChanged() {}
  virtual void EnabledChanged() {}
  virtual void VisibleChanged() {}
  // Takes the parent's font without clearing ParentFont.
  void ParentFontChanged();
  void RealignToParent();

  std::string FText;
  bool FVisible = true;

private:
  friend class TWinControl;
  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  bool FEnabled = true;
  bool FCtl3D = true;
  TColor FColor = clBtnFace;
  TFont FFont;
  bool FParentFont = true;
  bool FTakingParentFont = false;
};

// A control that can hold the focus and contain other controls, with at most one native
// window. The window is created when first needed (HandleNeeded) and only while a backend is
// installed and the control has a parent window or is a form. Without a window, text, enabled,
// visible, font, bounds and (for edits) selection live in the object and the focus moves between
// windowless controls as Windows would move it: WM_KILLFOCUS to the old control, after which the
// new one is already focused, then WM_SETFOCUS to the new one unless the old one took it back.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Window
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // The native window, created when possible; null when none can be had.
  forms::TNativeWindow* Handle();
  // Destroys and re-creates an existing window; without one nothing happens.
  void RecreateWnd();
  void DestroyHandle();

  // Children and tab order
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(Index); }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  // Position among the parent's windowed children that take part in the tab order; -1 without
  // a parent or for a window that takes no part (a label).
  int TabOrder() const;
  void SetTabOrder(int Value);
  // This control's windowed descendants in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // Focuses the next (or previous) child after Current that can take the focus, tab stop or
  // not, wrapping round.
  void SelectNextChild(TWinControl* Current, bool GoForward);

  // Focus
  virtual bool CanFocus() const; // visible and enabled up to the form
  virtual bool InTabOrder() const { return true; }
  bool Focused() const;
  virtual void SetFocus();

  // Messages
  TMsgResult Perform(unsigned Msg, TMsgParam WParam = 0, std::intptr_t LParam = 0);
  // Performs the message later, from the message loop; dropped when the control is gone.
  void PostMsg(unsigned Msg, TMsgParam WParam = 0, std::intptr_t LParam = 0);

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;

  // Entry points for backends (see forms/native.h). A handler's error comes through to the
  // backend, which reports it at its own boundary.
  void NativeMessage(TMessage& Message);
  bool NativeKeyDown(Word& Key, TShiftState Shift);
  char NativeKeyPress(char Key);
  void NativeChange();
  void NativeClick();
  // The window now shows at another scale (a monitor of another DPI): its bounds and its font
  // are applied again, and what the control measures is measured again.
  void NativeScaleChanged();
  // A key before its KeyDown: Tab, the arrows, Return or Escape that the control does not want
  // itself go to the form as dialog keys (Tab and arrows move the focus, Return presses a
  // focused button). True when the key was used up: then no KeyDown and no character follow.
  bool NativeDialogKey(Word Key, TShiftState Shift);

  TForm* ParentForm();

  // The name assistive technology announces: the caption without the blanks round it.
  virtual std::string AccessibleName() const;

protected:
  // The area that aligned children fill.
  virtual int ClientWidthForAlign() const;
  virtual int ClientHeightForAlign() const;

  virtual void CreateParams(forms::TCreateParams& Params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // Pushes the object's state to a new window.
  virtual void InitializeWnd();

  virtual void WndProc(TMessage& Message);
  // What happens to a message that no handler took, or that a handler passed on (inherited).
  virtual void DefaultHandler(TMessage& Message);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMPaste(TMessage& Message) { DefaultHandler(Message); }
  virtual void WMSize(TMessage& Message) { DefaultHandler(Message); }
  virtual void CMFontChanged(TMessage& Message);
  // After every change of the native text (edits fire OnChange).
  virtual void NativeTextChanged() {}
  // The keys that may be dialog keys: Tab, the arrows, Return and Escape. Backends offer every
  // key; this decides.
  static bool IsDialogKey(Word Key);
  // Whether the control takes a dialog key itself rather than let the form use it.
  virtual bool WantsKey(Word /*Key*/) { return false; }
  // A dialog key offered to this control and its children; true when used.
  virtual bool DialogKey(Word Key, TShiftState Shift);

  // Windows' SetFocus on this control's own window, bypassing the form's checks.
  void SetNativeFocus();
  // The control after Current in List (before it, going back) that can take the focus and, with
  // TabStopsOnly, is a tab stop; the search wraps round and ends with Current itself. A Current
  // not in List starts it at the list's first (last) control. Null when no control qualifies.
  static TWinControl* FindNextIn(const std::vector<TWinControl*>& List, const TWinControl* Current,
                                 bool GoForward, bool TabStopsOnly);

  // Hands AccessibleName to the window when it differs from the one it has.
  void UpdateAccessibleName();

  std::string GetText() const override;
  void ApplyText(const std::string& Value) override;
  void TextChanged() override;
  void FontChanged() override;
  void BoundsChanged() override;
  void EnabledChanged() override;
  void VisibleChanged() override;

private:
  friend class TControl;
  friend class TApplication;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);

  // The sibling created directly after Control, whose name may follow Control's caption.
  void UpdateAccessibleNameAfter(TControl* Control);

  std::unique_ptr<forms::TNativeWindow> FHandle;
  std::string FAccessibleName;        // as the window has it
  std::vector<TControl*> FControls;   // creation order
  std::vector<TWinControl*> FTabList; // tab order
  bool FTabStop = false;
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};
