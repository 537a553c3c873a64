#pragma once

#include "controls/va_edit.h"
#include "forms/clipbrd.h"
#include "forms/dialogs.h"
#include "forms/ext_ctrls.h"
#include "forms/forms.h"
#include "forms/std_ctrls.h"
#include "input_driver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A dialog laid out as the clock-offset window: two offset fields and a button in a frame, the
// fields' Up, Down and Return moving the focus. Beeps, message boxes and error reports are
// recorded, never shown, so nothing modal can block a test.
class OffsetDialog : public testing::Test {
protected:
  OffsetDialog();
  ~OffsetDialog() override;

  // The events recorded since the last call, then forgotten.
  std::vector<std::string> TakeEvents();
  std::string Name(TObject* Sender) const;

  std::unique_ptr<InputDriver> Driver = CreateInputDriver();
  std::unique_ptr<TForm> Form;
  TGroupBox* Frame = nullptr;
  TVaIEdit* Milli = nullptr;
  TVaIEdit* Sec = nullptr;
  TButton* Button = nullptr;
  std::vector<std::string> Events;
  int Beeps = 0;
  int Clicks = 0;

private:
  forms::TMessageBeepHook FPreviousBeep;
  forms::TMessageDlgHook FPreviousDlg;
};
