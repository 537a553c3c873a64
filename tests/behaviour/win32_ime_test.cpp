// The offset fields hold no input context while they have the focus, so that no input method
// can compose text into them; a field gets back the context it had when the focus leaves.
#include "form1_fixture.h"
#include "win32_input.h"

#include <gtest/gtest.h>
#include <windows.h>
// imm.h needs windows.h before it.
#include <imm.h>

namespace {

using win32_input::WindowOf;

// The context associated with the window, without taking it.
HIMC ContextOf(HWND Window) {
  const HIMC Context = ImmGetContext(Window);
  if (Context) ImmReleaseContext(Window, Context);
  return Context;
}

using Win32Ime = Form1Fixture;

TEST_F(Win32Ime, FocusedFieldHoldsNoInputContextAndGetsItsOwnBackOnExit) {
  Show();
  ASSERT_TRUE(Driver->WaitActive(*Form1));
  const HWND Milli = WindowOf(*Form1->Ky_Milli);
  // A context of the field's own, as an input method would have given it.
  const HIMC Own = ImmCreateContext();
  // Wine's null graphics driver brings no input method, and without one there are no contexts.
  if (!Own) GTEST_SKIP() << "no input method on this system";
  ImmAssociateContext(Milli, Own);
  ASSERT_EQ(ContextOf(Milli), Own);
  ASSERT_TRUE(Form1->Ky_Sec->Focused());
  EXPECT_EQ(ContextOf(WindowOf(*Form1->Ky_Sec)), nullptr);
  Driver->PressKey(VK_DOWN);
  ASSERT_TRUE(Form1->Ky_Milli->Focused());
  EXPECT_EQ(ContextOf(Milli), nullptr);
  Driver->PressKey(VK_UP);
  ASSERT_TRUE(Form1->Ky_Sec->Focused());
  EXPECT_EQ(ContextOf(Milli), Own) << "the context comes back on exit";
  ImmAssociateContext(Milli, nullptr);
  ImmDestroyContext(Own);
}

} // namespace
