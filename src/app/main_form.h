#pragma once

#include "controls/va_edit.h"
#include "forms/ext_ctrls.h"
#include "forms/forms.h"
#include "forms/std_ctrls.h"

// The clock-offset window: two offset fields, the Set button, the times before and after the
// last shift, and the banner shown when the process may not set the clock.
class TForm1 : public TForm {
public:
  explicit TForm1(TComponent* AOwner);

  // Controls, bound by the form description
  TPanel* MsgPnl = nullptr;
  TLabel* Lb_OrgTime = nullptr;
  TLabel* Lb_DstTime = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TLabel* Label2 = nullptr;
  TVaIEdit* Ky_Milli = nullptr;
  TLabel* Label1 = nullptr;
  TVaIEdit* Ky_Sec = nullptr;
  TButton* GoBtn = nullptr;

  // Handlers, bound by the form description
  void GoBtnClick(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormCreate(TObject* Sender);
  void Ky_SecChange(TObject* Sender);
  void Ky_SecKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void Ky_SecKeyPress(TObject* Sender, char& Key);

  // Whether FormShow found the right to set the clock; a window closed without it was a start
  // the program refused.
  bool IsAdmin() const { return FIsAdmin; }

private:
  // Creates the controls and assigns their stored settings, in the stored order.
  void ApplyFormDescription();

  bool FIsAdmin = false; // set once FormShow has found the right to set the clock
};

// The one window of the program.
extern TForm1* Form1;
