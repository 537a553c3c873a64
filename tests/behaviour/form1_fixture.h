#pragma once

// The clock-offset window Form1 on a real backend, built from its own form description, with a
// recording clock and a driver for real input. What the window does is recorded, never shown:
// its beeps, message boxes and error reports, and the fields' and the button's events, each
// recorded before Form1's own handler runs.

#include "app/main_form.h"
#include "forms/clipbrd.h"
#include "input_driver.h"
#include "support/app_scope.h"
#include "support/recording_backend.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Form1 made, not yet shown.
class Form1Fixture : public testing::Test {
protected:
  Form1Fixture();
  ~Form1Fixture() override;

  // Shows Form1 and lets the window system deliver what that brings, without waiting.
  void Show();
  // Shows Form1 and waits until it is active with the keyboard focus.
  void ShowReady();
  // From now on message boxes show for real, to be answered through the driver.
  void ShowRealMessageBoxes() { FBackend.RealBoxes = true; }

  // The events recorded since the last call, then forgotten.
  std::vector<std::string> TakeEvents();
  // "sec", "milli", "button" or "?".
  std::string Name(TObject* Sender) const;

  std::unique_ptr<InputDriver> Driver = CreateInputDriver();
  RecordingServices Services;

  // Form1 and its controls under short names.
  TForm1* Form = nullptr;
  TGroupBox* Frame = nullptr;
  TVaIEdit* Sec = nullptr;
  TVaIEdit* Milli = nullptr;
  TButton* Button = nullptr;

  // "change sec 12", "press milli '5'", "dialog <text>", "error sec <text>" (texts Shift-JIS).
  std::vector<std::string> Events;
  // Each box's text in UTF-8, then " button" and " banner" when those showed meanwhile.
  std::vector<std::string> Boxes;
  // The text of each error report, UTF-8.
  std::vector<std::string> Errors;
  int Beeps = 0;
  int Clicks = 0;

private:
  RecordingBackend FBackend{*forms::CurrentBackend()};
  AppScope FScope;
};

// Form1 shown and active, the focus in Ky_Sec, nothing recorded yet; so already in the
// constructor of a fixture made from this one.
class OffsetDialog : public Form1Fixture {
protected:
  OffsetDialog() {
    ShowReady();
    Events.clear();
  }
};
