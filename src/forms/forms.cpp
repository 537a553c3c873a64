/*
 * Runs forms and the application around them, with or without a window system. Run shows the main
 * form, whose SetVisible fires OnShow, makes the window and places the focus; closing that form
 * hides it and calls Terminate, which quits the backend's loop. FFocused is the application's one
 * focus holder, while each form keeps its own FActiveControl, which stays when the focus leaves.
 * Posted tasks go to the backend or, windowless, into FPosted, which ProcessMessages drains.
 */
#include "forms/forms.h"

#include "forms/dialogs.h"
#include "rtl/errors.h"
#include "rtl/text.h"

#include <cstdio>

namespace {
TApplication TheApplication(nullptr);
} // namespace

TApplication* const Application = &TheApplication;

// TForm

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) { FVisible = false; }

TForm::~TForm() {
  DestroyComponents();
  FActiveControl = nullptr;
}

void TForm::CreateParams(forms::TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Kind = forms::TWindowKind::Form;
  Params.Style &= ~WS_CHILD;
  Params.BorderStyle = FBorderStyle;
  Params.BorderIcons = FBorderIcons;
  Params.Position = FPosition;
  Params.Icon = FIcon;
}

// While the form is hidden the control is only remembered; SetVisible focuses it once the window
// exists.
void TForm::SetActiveControl(TWinControl* Control) {
  FActiveControl = Control;
  if (Control && Visible()) Control->SetFocus();
}

TWinControl* TForm::FindNextControl(TWinControl* Current, bool GoForward) const {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  return FindNextIn(List, Current, GoForward, true);
}

void TForm::SelectNext(TWinControl* Current, bool GoForward) {
  if (TWinControl* Next = FindNextControl(Current, GoForward)) Next->SetFocus();
}

void TForm::SetVisible(bool Value) {
  if (Value == Visible()) return;
  // Visible() is still false during OnShow, so a handler that calls SetActiveControl just picks
  // the control that gets the focus below.
  if (Value && OnShow) OnShow(this);
  TWinControl::SetVisible(Value);
  if (!Value) return;
  HandleNeeded();
  if (FActiveControl)
    FActiveControl->SetFocus();
  else
    SelectNext(nullptr, true);
}

bool TForm::DialogKey(Word Key, TShiftState Shift) {
  if (Shift.Contains(ssAlt)) return false;
  switch (Key) {
  case VK_TAB:
    if (Shift.Contains(ssCtrl)) break;
    SelectNext(FActiveControl, !Shift.Contains(ssShift));
    return true;
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
    // Arrows move among the active control's siblings.
    if (FActiveControl && FActiveControl->Parent())
      FActiveControl->Parent()->SelectNextChild(FActiveControl, Key == VK_RIGHT || Key == VK_DOWN);
    return true;
  default: break;
  }
  return TWinControl::DialogKey(Key, Shift);
}

void TForm::Close() {
  Hide();
  if (Application->MainForm() == this) Application->Terminate();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_NEXTDLGCTL:
    // A non-zero LParam names a window handle, which the form library does not use.
    if (Message.LParam == 0) SelectNext(FActiveControl, Message.WParam == 0);
    break;
  // The base class does not see WM_CLOSE: closing only hides the form, and the object stays with
  // its owner.
  case WM_CLOSE: Close(); break;
  default: TWinControl::WndProc(Message); break;
  }
}

// TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), Title("clockshift") {}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::DestroyForms() {
  // Both are reset so that the next CreateForm picks a new main form and Run can enter the loop
  // again.
  FMainForm = nullptr;
  FTerminated = false;
  DestroyComponents();
}

void TApplication::Run() {
  if (!FMainForm) return;
  FMainForm->Show();
  if (auto* Backend = forms::CurrentBackend()) {
    // An OnShow handler may have called Terminate already; the loop is then not entered.
    if (!FTerminated) Backend->RunLoop();
  } else {
    ProcessMessages();
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  if (auto* Backend = forms::CurrentBackend()) Backend->QuitLoop();
}

void TApplication::Post(std::function<void()> Task) {
  if (auto* Backend = forms::CurrentBackend())
    Backend->Post(std::move(Task));
  else
    FPosted.push_back(std::move(Task));
}

void TApplication::ProcessMessages() {
  if (auto* Backend = forms::CurrentBackend()) {
    Backend->ProcessMessages();
    return;
  }
  while (!FPosted.empty()) {
    // The task leaves the queue before it runs, so it may post more or call ProcessMessages
    // itself; tasks it posts run in this same loop.
    auto Task = std::move(FPosted.front());
    FPosted.pop_front();
    // Without a window system this is the message loop, and so the error boundary.
    Guarded(this, Task);
  }
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) noexcept {
  // An exception leaving a noexcept function ends the program, so one thrown by OnException or the
  // error box stops here.
  try {
    if (OnException)
      OnException(Sender, E);
    else
      ShowException(E);
  } catch (...) {
    std::fputs("clockshift: error while reporting an error\n", stderr);
  }
}

void TApplication::HandleUnknownException(TObject* Sender) noexcept {
  // Something thrown that is no exception class carries no text of its own.
  HandleException(Sender, Exception(Sjis(u8"不明なエラーが発生しました。")));
}

void TApplication::ShowException(const std::exception& E) {
  if (auto* Backend = forms::CurrentBackend())
    Backend->ShowMessageBox(E.what(), Title, mtError, 1u << mbOK);
  else
    std::fprintf(stderr, "%s: %s\n", Title.c_str(), E.what());
}

void TApplication::MoveFocus(TWinControl* Target) {
  if (FFocused == Target) return;
  TWinControl* Previous = FFocused;
  // Set before WM_KILLFOCUS so that a handler can take the focus back: on a move from an edit to a
  // button, the edit's handler calls MoveFocus on the edit, FFocused is the edit again, and the
  // button gets no WM_SETFOCUS.
  FFocused = Target;
  if (Previous) Previous->Perform(WM_KILLFOCUS);
  // The old control may have taken the focus back.
  if (FFocused == Target) Target->Perform(WM_SETFOCUS);
}

void TApplication::FocusArrived(TWinControl* Control) {
  FFocused = Control;
  if (TForm* Form = Control->ParentForm(); Form && Form != Control) Form->FActiveControl = Control;
}

void TApplication::FocusLeft(TWinControl* Control) {
  // MoveFocus names the new holder before the old one hears of the loss, so only a control that
  // still holds the focus clears it.
  if (FFocused == Control) FFocused = nullptr;
}

void TApplication::ControlDestroyed(TWinControl* Control) {
  if (FFocused == Control) FFocused = nullptr;
  if (TForm* Form = Control->ParentForm(); Form && Form->FActiveControl == Control)
    Form->FActiveControl = nullptr;
}
