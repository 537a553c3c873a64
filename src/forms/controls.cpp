/*
 * Keeps the state of visible controls and mirrors it into native windows where these exist. A
 * changed property is stored first, then a virtual hook, which TWinControl overrides, passes it to
 * the window. HandleNeeded creates windows from the parent down, and CreateParams and
 * InitializeWnd replay the stored state into a new one, so a window can be dropped and made again.
 * Backend input enters through the Native methods and ends in WndProc or in the key, click and
 * change methods. Two lists describe the windowed children, one in creation order and one in tab
 * order, and have to change together.
 */
#include "forms/controls.h"

#include "forms/forms.h"
#include "rtl/text.h"

#include <algorithm>

// TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this] {
    // ParentFontChanged sets FTakingParentFont round its assignment, so a font taken from the
    // parent keeps FParentFont, while a change made directly on the control's font ends the
    // following.
    if (!FTakingParentFont) FParentFont = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent) FParent->RemoveControl(this);
  // Set before InsertControl, which may create the window at once: HandleNeeded and CreateParams
  // both read the new parent from here.
  FParent = AParent;
  if (!FParent) return;
  FParent->InsertControl(this);
  if (FParentFont) ParentFontChanged();
  RealignToParent();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Equal bounds end here, so realigning a tree whose sizes have not changed stops at once instead
  // of running on through the children.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  BoundsChanged();
}

void TControl::SetAlign(TAlign Value) {
  FAlign = Value;
  RealignToParent();
}

// Places the control against the parent's whole client area, keeping its own size across the
// aligned edge. In a parent 200 wide and 300 high, an alBottom control of height 40 gets the
// bounds 0, 260, 200, 40. With alNone or without a parent the bounds stay as they are.
void TControl::RealignToParent() {
  if (!FParent) return;
  const int W = FParent->ClientWidthForAlign();
  const int H = FParent->ClientHeightForAlign();
  switch (FAlign) {
  case alTop: SetBounds(0, 0, W, FHeight); break;
  case alBottom: SetBounds(0, H - FHeight, W, FHeight); break;
  case alLeft: SetBounds(0, 0, FWidth, H); break;
  case alRight: SetBounds(W - FWidth, 0, FWidth, H); break;
  case alClient: SetBounds(0, 0, W, H); break;
  case alNone: break;
  }
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  VisibleChanged();
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  EnabledChanged();
}

void TControl::SetText(const std::string& Value) {
  // GetText reads the native window when there is one, so the comparison is with what the user has
  // typed, not with an older FText.
  if (Value == GetText()) return;
  ApplyText(Value);
  TextChanged();
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (FParentFont) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // Without a parent only the flag is kept; SetParent takes the font once there is a parent.
  if (!FParent) return;
  FTakingParentFont = true;
  FFont.Assign(FParent->Font());
  FTakingParentFont = false;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Owned children go first (they were created later); what remains only loses its parent.
  DestroyComponents();
  // Within this destructor the virtual DestroyWnd resolves to TWinControl's own version for this
  // object; an override in a derived class no longer runs.
  DestroyHandle();
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
  Application->ControlDestroyed(this);
  // Leaves the parent while still a TWinControl, so that the tab list forgets it too.
  if (FParent) {
    FParent->RemoveControl(this);
    // Cleared so that ~TControl does not remove the control a second time.
    FParent = nullptr;
  }
}

void TWinControl::InsertControl(TControl* Control) {
  FControls.push_back(Control);
  if (auto* Win = dynamic_cast<TWinControl*>(Control)) {
    FTabList.push_back(Win);
    // A child added to a parent that already has a window gets its own now; otherwise it waits for
    // the parent's CreateWnd.
    if (HandleAllocated()) Win->HandleNeeded();
  }
}

void TWinControl::RemoveControl(TControl* Control) {
  if (auto* Win = dynamic_cast<TWinControl*>(Control)) {
    // The window goes while the parent's still exists. DestroyWnd saves its text in FText, so a
    // control moved to another parent keeps what was typed.
    Win->DestroyHandle();
    std::erase(FTabList, Win);
  }
  // The control after it now follows another one.
  const auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end()) return;
  const auto Next = FControls.erase(It);
  if (Next == FControls.end()) return;
  if (auto* Win = dynamic_cast<TWinControl*>(*Next)) Win->UpdateAccessibleName();
}

int TWinControl::ClientWidthForAlign() const { return Width(); }
int TWinControl::ClientHeightForAlign() const { return Height(); }

void TWinControl::HandleNeeded() {
  // Also ends the recursion: the parent's CreateWnd calls HandleNeeded on its children, and those
  // that already have a window return here.
  if (FHandle || !forms::CurrentBackend()) return;
  if (Parent()) {
    Parent()->HandleNeeded();
    // Creating the parent's window creates its children's windows, this one's included.
    if (FHandle || !Parent()->HandleAllocated()) return;
  } else if (!dynamic_cast<TForm*>(this)) {
    return;
  }
  CreateWnd();
}

forms::TNativeWindow* TWinControl::Handle() {
  HandleNeeded();
  return FHandle.get();
}

void TWinControl::CreateWnd() {
  forms::TCreateParams Params;
  CreateParams(Params);
  // FHandle stays null until the backend returns, so a message that arrives during creation finds
  // no window in DefaultHandler.
  FHandle = forms::CurrentBackend()->CreateNativeWindow(*this, Params);
  InitializeWnd();
  FAccessibleName = AccessibleName();
  FHandle->SetAccessibleName(FAccessibleName);
  // In creation order, not tab order: on Windows the window order names an edit after the label
  // made just before it.
  for (TControl* Child : FControls)
    if (auto* Win = dynamic_cast<TWinControl*>(Child)) Win->HandleNeeded();
}

void TWinControl::CreateParams(forms::TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | (FTabStop ? WS_TABSTOP : 0) | (Visible() ? WS_VISIBLE : 0) |
                 (Enabled() ? 0 : WS_DISABLED);
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.Parent = Parent() ? Parent()->FHandle.get() : nullptr;
  Params.Color = Color();
}

void TWinControl::InitializeWnd() {
  FHandle->SetFont(Font());
  FHandle->SetEnabled(Enabled());
  FHandle->SetVisible(Visible());
}

void TWinControl::DestroyWnd() {
  // The window holds the current text, so it is copied back before the window goes; GetText and
  // the Caption of a later window then read it from FText.
  FText = FHandle->Text();
  FHandle.reset();
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Children first, while their windows still exist: destroying a parent window on Windows takes
  // its child windows along, and each child has to save its text before that.
  for (TWinControl* Child : FTabList) Child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  DestroyHandle();
  // CreateWnd also brings back the children's windows that DestroyHandle took down.
  HandleNeeded();
}

std::string TWinControl::GetText() const { return FHandle ? FHandle->Text() : FText; }

void TWinControl::ApplyText(const std::string& Value) {
  FText = Value;
  if (FHandle) FHandle->SetText(Value);
}

void TWinControl::TextChanged() {
  UpdateAccessibleName();
  if (Parent()) Parent()->UpdateAccessibleNameAfter(this);
}

std::string TWinControl::AccessibleName() const { return TrimBlanks(Caption()); }

void TWinControl::UpdateAccessibleName() {
  if (!FHandle) return;
  std::string Name = AccessibleName();
  if (Name == FAccessibleName) return;
  FAccessibleName = std::move(Name);
  FHandle->SetAccessibleName(FAccessibleName);
}

void TWinControl::UpdateAccessibleNameAfter(TControl* Control) {
  const auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end() || It + 1 == FControls.end()) return;
  if (auto* Next = dynamic_cast<TWinControl*>(*(It + 1))) Next->UpdateAccessibleName();
}

// Sent as a message, so that derived classes can react by overriding CMFontChanged.
void TWinControl::FontChanged() { Perform(CM_FONTCHANGED); }

void TWinControl::CMFontChanged(TMessage&) {
  if (FHandle) FHandle->SetFont(Font());
  // Runs down the tree: the font assigned to a child triggers that child's own CM_FONTCHANGED,
  // which reaches its children in turn. A child with its own font stops the descent.
  for (TControl* Child : FControls)
    if (Child->ParentFont()) Child->ParentFontChanged();
}

void TWinControl::BoundsChanged() {
  if (FHandle) FHandle->SetBounds({Left(), Top(), Left() + Width(), Top() + Height()});
  for (TControl* Child : FControls) Child->RealignToParent();
}

void TWinControl::EnabledChanged() {
  if (FHandle) FHandle->SetEnabled(Enabled());
}

void TWinControl::VisibleChanged() {
  if (FHandle) FHandle->SetVisible(Visible());
}

// Windows that take no part in the tab order (labels) are skipped when counting positions.
int TWinControl::TabOrder() const {
  if (!Parent() || !InTabOrder()) return -1;
  int Index = 0;
  for (const TWinControl* Child : Parent()->FTabList) {
    if (Child == this) return Index;
    if (Child->InTabOrder()) ++Index;
  }
  return -1;
}

// Moves the control to position Value among the siblings that take part in the tab order. With
// label, A, B, C in the list, giving C the value 1 removes C, skips the label, counts A as 0 and
// inserts before B: label, A, C, B. A negative or too large Value matches no position and puts the
// control last.
void TWinControl::SetTabOrder(int Value) {
  if (!Parent() || !InTabOrder()) return;
  auto& List = Parent()->FTabList;
  std::erase(List, this);
  auto It = List.begin();
  for (int Index = 0; It != List.end(); ++It) {
    if (!(*It)->InTabOrder()) continue;
    if (Index == Value) break;
    ++Index;
  }
  List.insert(It, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* Child : FTabList) {
    List.push_back(Child);
    Child->GetTabOrderList(List);
  }
}

void TWinControl::SelectNextChild(TWinControl* Current, bool GoForward) {
  if (TWinControl* Next = FindNextIn(FTabList, Current, GoForward, false)) Next->SetFocus();
}

TWinControl* TWinControl::FindNextIn(const std::vector<TWinControl*>& List,
                                     const TWinControl* Current, bool GoForward,
                                     bool TabStopsOnly) {
  const int Count = static_cast<int>(List.size());
  if (Count == 0) return nullptr;
  int Start = static_cast<int>(std::find(List.begin(), List.end(), Current) - List.begin());
  // Chosen so that the first step lands on the right end: with three controls, going forward
  // starts at 2 and tries 0 first, going back starts at 0 and tries 2 first.
  if (Start == Count) Start = GoForward ? Count - 1 : 0;
  int I = Start;
  do {
    I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TWinControl* Candidate = List[I];
    if (Candidate->CanFocus() && (!TabStopsOnly || Candidate->TabStop())) return Candidate;
  } while (I != Start);
  return nullptr;
}

bool TWinControl::CanFocus() const {
  for (const TWinControl* Control = this; Control; Control = Control->Parent())
    if (!Control->Visible() || !Control->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return Application->FocusedControl() == this; }

void TWinControl::SetFocus() {
  if (!CanFocus()) return;
  SetNativeFocus();
}

// A native window gets the focus from the system, and Application hears of it through WMSetFocus
// and WMKillFocus; without a window Application has to move the focus itself.
void TWinControl::SetNativeFocus() {
  if (FHandle)
    FHandle->SetFocus();
  else
    Application->MoveFocus(this);
}

TForm* TWinControl::ParentForm() {
  TWinControl* Control = this;
  while (Control->Parent()) Control = Control->Parent();
  // Null when the topmost control is not a form, so callers have to check.
  return dynamic_cast<TForm*>(Control);
}

TMsgResult TWinControl::Perform(unsigned Msg, TMsgParam WParam, std::intptr_t LParam) {
  TMessage Message{Msg, WParam, LParam, 0};
  WndProc(Message);
  return Message.Result;
}

void TWinControl::PostMsg(unsigned Msg, TMsgParam WParam, std::intptr_t LParam) {
  std::weak_ptr<int> Alive = FAlive;
  Application->Post([this, Alive, Msg, WParam, LParam] {
    // FAlive dies with the control and the weak copy then expires, so this is checked before
    // anything is reached through the captured pointer.
    if (!Alive.expired()) Perform(Msg, WParam, LParam);
  });
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETFOCUS: WMSetFocus(Message); break;
  case WM_KILLFOCUS: WMKillFocus(Message); break;
  case WM_PASTE: WMPaste(Message); break;
  case WM_SIZE: WMSize(Message); break;
  case CM_FONTCHANGED: CMFontChanged(Message); break;
  default: DefaultHandler(Message); break;
  }
}

void TWinControl::DefaultHandler(TMessage& Message) {
  // Messages from CM_BASE up are the library's own and stay away from the native window. Without a
  // window the Result stays as the handlers left it.
  if (FHandle && Message.Msg < CM_BASE) FHandle->DefaultHandler(Message);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::WMSetFocus(TMessage& Message) {
  Application->FocusArrived(this);
  DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) {
  Application->FocusLeft(this);
  DefaultHandler(Message);
}

void TWinControl::NativeMessage(TMessage& Message) { WndProc(Message); }

bool TWinControl::NativeKeyDown(Word& Key, TShiftState Shift) {
  KeyDown(Key, Shift);
  // A handler uses up the key by setting it to 0, and the backend learns this from the false
  // result.
  return Key != 0;
}

char TWinControl::NativeKeyPress(char Key) {
  KeyPress(Key);
  return Key;
}

void TWinControl::NativeChange() { NativeTextChanged(); }

bool TWinControl::IsDialogKey(Word Key) {
  switch (Key) {
  case VK_TAB:
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
  case VK_RETURN:
  case VK_ESCAPE: return true;
  default: return false;
  }
}

bool TWinControl::NativeDialogKey(Word Key, TShiftState Shift) {
  // WantsKey is asked first, so a control that needs, say, the arrows itself keeps them from the
  // form.
  if (!IsDialogKey(Key) || WantsKey(Key)) return false;
  TWinControl* Form = ParentForm();
  return Form && Form->DialogKey(Key, Shift);
}

bool TWinControl::DialogKey(Word Key, TShiftState Shift) {
  // Offered in tab order; the first child that uses the key ends the search.
  for (TWinControl* Child : FTabList)
    if (Child->DialogKey(Key, Shift)) return true;
  return false;
}

void TWinControl::NativeClick() { Click(); }

// Calls the hooks directly, because the stored bounds and font are unchanged and SetBounds would
// return early on equal values.
void TWinControl::NativeScaleChanged() {
  // The bounds first: a native edit lays out its margins for a new font by its size.
  BoundsChanged();
  FontChanged();
}
