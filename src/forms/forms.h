#pragma once

#include "forms/controls.h"

#include <deque>
#include <functional>
#include <string>

// A top-level window. Its controls are created with the form as owner and parent.
class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // Appearance; set before the window is created.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  const std::string& Icon() const { return FIcon; }
  void SetIcon(const std::string& Value) { FIcon = Value; }
  // The client area; for a form Width and Height are the client size too.
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int Value) { SetWidth(Value); }
  void SetClientHeight(int Value) { SetHeight(Value); }

  // Focus: the control that has or last had the focus inside this form.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  // The next (or previous) tab stop after Current that can take the focus, wrapping round;
  // null when there is none.
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward) const;
  void SelectNext(TWinControl* Current, bool GoForward);

  // Shows the form: OnShow first, then the window appears and the first tab stop takes the
  // focus. Close hides it; closing the main form ends the application.
  void SetVisible(bool Value) override;
  void Close();

  // Fires OnCreate; TApplication::CreateForm calls it once the form is built.
  void DoCreate();

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;

protected:
  void CreateParams(forms::TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  bool DialogKey(Word Key, TShiftState Shift) override;
  int ClientWidthForAlign() const override { return Width(); }
  int ClientHeightForAlign() const override { return Height(); }

private:
  friend class TApplication;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons = kDefaultBorderIcons;
  TPosition FPosition = poDesigned;
  std::string FIcon;
  TWinControl* FActiveControl = nullptr;
};

// The program: its forms, the message loop, the focus and the default error report.
class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize() {}
  // Creates a form owned by the application; the first becomes the main form.
  template <class T> void CreateForm(T*& Reference) {
    Reference = new T(this);
    if (!FMainForm) FMainForm = Reference;
    Reference->DoCreate();
  }
  TForm* MainForm() const { return FMainForm; }
  // Shows the main form and runs the message loop until it closes.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  void ProcessMessages();
  // Runs Task later from the message loop; in its turn its errors go to the error report.
  void Post(std::function<void()> Task);
  // Destroys every form, for instance before the window system goes away, and forgets that
  // the application was terminated.
  void DestroyForms();

  // The default error report: an error box with the exception's text. OnException replaces it.
  void ShowException(const std::exception& E);
  TExceptionEvent OnException;
  // Runs Action; an exception from it goes to OnException or ShowException. Each entry of a
  // backend into the form library runs inside one (see forms/native.h).
  template <class F> void Guarded(TObject* Sender, F&& Action) noexcept {
    try {
      Action();
    } catch (const std::exception& E) {
      HandleException(Sender, E);
    } catch (...) {
      HandleUnknownException(Sender);
    }
  }

  // Caption of the error box.
  std::string Title;

  // The control with the keyboard focus, if any.
  TWinControl* FocusedControl() const { return FFocused; }
  // Moves the focus between windowless controls as Windows moves it between windows.
  void MoveFocus(TWinControl* Target);

private:
  friend class TWinControl;
  void HandleException(TObject* Sender, const std::exception& E) noexcept;
  void HandleUnknownException(TObject* Sender) noexcept;
  void FocusArrived(TWinControl* Control);
  void FocusLeft(TWinControl* Control);
  void ControlDestroyed(TWinControl* Control);

  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  TWinControl* FFocused = nullptr;
  std::deque<std::function<void()>> FPosted; // windowless message queue
};

// The one application object.
extern TApplication* const Application;
