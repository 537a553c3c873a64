// The Qt backend's hold on input, which the program keeps while it waits for polkit or the time
// service: the window still paints, but no key, click or close reaches it until the hold ends.
#include "form1_fixture.h"
#include "forms/qt/qt_input_hold.h"
#include "forms/qt/qt_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

using QtInputHold = OffsetDialog;

QWidget& WidgetOf(TWinControl& Control) {
  return *static_cast<forms::qt::TQtWindow*>(Control.Handle())->Widget();
}

TEST_F(QtInputHold, KeysClicksAndTheCloseBoxWaitForTheHoldToEnd) {
  std::optional<forms::qt::TInputHold> Hold(std::in_place);
  Driver->TypeText("5");
  Driver->Click(*Button);
  QCloseEvent Close;
  QCoreApplication::sendEvent(&WidgetOf(*Form), &Close);
  Driver->Process();
  EXPECT_TRUE(Events.empty()) << Events.front();
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(Close.isAccepted()) << "a close box clicked meanwhile leaves the window open";
  EXPECT_TRUE(WidgetOf(*Form).isVisible());

  Hold.reset();
  Driver->TypeText("5");
  Driver->Process();
  EXPECT_EQ(Sec->Text(), "5") << "the field takes keys again once the hold ends";
}

} // namespace
