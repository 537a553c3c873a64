/*
 * Routes message boxes into Boxes and reported errors into Errors, and gives Form1 a recording set
 * of services. SetUp creates the form and ShowReady shows it, so a test can change Services in
 * between. TearDown destroys the form and delivers what is waiting while the hooks and services
 * are still installed, then removes them.
 */
#pragma once

// The clock-offset window Form1 on a real backend, with a recording clock, the message boxes and
// the error reports it shows, and a driver for real input.

#include "app/app_context.h"
#include "app/main_form.h"
#include "forms/dialogs.h"
#include "input_driver.h"
#include "rtl/fpu.h"
#include "rtl/text.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class MainWindow : public testing::Test {
protected:
  void SetUp() override {
    InitFloatingPoint();
    app::InstallServices(&Services);
    app::ReadFormatSettings();
    PreviousDlg = forms::SetMessageDlgHook([this](const std::string& Msg, TMsgDlgType, unsigned) {
      // The window's state is recorded with the message: with GoBtn disabled and MsgPnl visible
      // the entry ends in " banner".
      Boxes.push_back(SjisToUtf8(Msg) + (Form1->GoBtn->Enabled() ? " button" : "") +
                      (Form1->MsgPnl->Visible() ? " banner" : ""));
      return mrOk;
    });
    Application->OnException = [this](TObject*, const std::exception& E) {
      Errors.push_back(SjisToUtf8(E.what()));
    };
    Application->CreateForm(Form1);
  }
  void TearDown() override {
    Application->DestroyForms();
    Driver->Process();
    Application->OnException = nullptr;
    forms::SetMessageDlgHook(PreviousDlg);
    app::InstallServices(nullptr);
  }

  void ShowReady() {
    Form1->Show();
    // A failed ASSERT_TRUE leaves ShowReady only; the calling test goes on.
    ASSERT_TRUE(Driver->WaitActive(*Form1));
    Driver->Process();
  }

  std::unique_ptr<InputDriver> Driver = CreateInputDriver();
  RecordingServices Services;
  forms::TMessageDlgHook PreviousDlg;
  std::vector<std::string> Boxes;
  std::vector<std::string> Errors;
};
