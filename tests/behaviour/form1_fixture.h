#pragma once

#include "app/app_context.h"
#include "app/main_form.h"
#include "forms/dialogs.h"
#include "input_driver.h"
#include "rtl/fpu.h"

#include <gtest/gtest.h>
#include <memory>

// Form1 on a real backend with a clock that never changes; message boxes are answered at once.
class Form1Fixture : public testing::Test {
protected:
  class FixedClock : public platform::SystemServices {
  public:
    bool Admin = true;
    SYSTEMTIME GetLocalTime() override { return {2024, 12, 2, 31, 23, 59, 59, 500}; }
    void SetLocalTime(const platform::TClockChange&) override {}
    bool IsUserAnAdmin() override { return Admin; }
    void MessageBeep(unsigned) override {}
    TFormatSettings ReadFormatSettings() override { return {}; }
  };

  void SetUp() override {
    InitFloatingPoint();
    app::InstallServices(&Services);
    app::ReadFormatSettings();
    // Without rights the window warns in a modal box; it must not block.
    PreviousDlg =
        forms::SetMessageDlgHook([](const std::string&, TMsgDlgType, unsigned) { return mrOk; });
  }
  void TearDown() override {
    Application->DestroyForms();
    Driver->Process();
    forms::SetMessageDlgHook(PreviousDlg);
    app::InstallServices(nullptr);
  }
  void Show() {
    Application->CreateForm(Form1);
    Form1->Show();
    Driver->Process();
  }

  std::unique_ptr<InputDriver> Driver = CreateInputDriver();
  FixedClock Services;
  forms::TMessageDlgHook PreviousDlg;
};
