/*
 * Checks how a form's border style and icon set turn into the features its window frame offers,
 * first as a plain function and then on the way to the backend. The table cases need no form. The
 * last test creates a form's handle on a FakeBackend and reads back the creation parameters it was
 * given.
 */
#include "forms/forms.h"
#include "forms/frame_hints.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

namespace {

using forms::FrameHints;
using forms::TFrameHints;

// An icon set holds one bit per icon, at the position of its enumerator. The shift binds tighter
// than the |, so the sets below need no parentheses.
constexpr TBorderIcons kMenu = 1u << biSystemMenu;
constexpr TBorderIcons kAll = kDefaultBorderIcons | 1u << biHelp;

struct FrameCase {
  TFormBorderStyle Style;
  TBorderIcons Icons;
  TFrameHints Want; // caption, menu, minimize, maximize, resizable
};

TEST(FrameHints, FollowTheBorderStyleAndIcons) {
  const FrameCase Cases[] = {
      {bsSizeable, kDefaultBorderIcons, {true, true, true, true, true}},
      {bsSingle, kDefaultBorderIcons, {true, true, true, true, false}},
      {bsSingle, kMenu | 1u << biMinimize, {true, true, true, false, false}},
      {bsSizeable, kMenu | 1u << biMaximize, {true, true, false, true, true}},
      // A fixed-size dialog and a tool window never offer the boxes, whatever the icons say.
      {bsDialog, kAll, {true, true, false, false, false}},
      {bsDialog, kDefaultBorderIcons, {true, true, false, false, false}},
      {bsToolWindow, kAll, {true, true, false, false, false}},
      // Without the window menu there is neither a close button nor a box.
      {bsSizeable, 1u << biMinimize | 1u << biMaximize, {true, false, false, false, true}},
      {bsDialog, 0, {true, false, false, false, false}},
      {bsNone, kAll, {false, false, false, false, false}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FrameHints(C.Style, C.Icons), C.Want)
        << "style " << int(C.Style) << ", icons " << C.Icons;
}

TEST(FrameHints, AMessageBoxIsAFixedDialogWithItsCloseButtonOnly) {
  EXPECT_EQ(forms::MessageBoxFrameHints(), (TFrameHints{true, true, false, false, false}));
}

TEST(FrameHints, TheFormHandsItsStyleAndIconsToTheBackend) {
  FakeBackend Backend;
  TForm Form(nullptr);
  Form.SetBorderStyle(bsDialog);
  Form.SetBorderIcons(kMenu);
  // The style and icons must be set before this, since the parameters checked below are those the
  // handle is created with.
  Form.HandleNeeded();
  const forms::TCreateParams& Params = FakeBackend::Of(Form)->Params;
  EXPECT_EQ(Params.BorderStyle, bsDialog);
  EXPECT_EQ(Params.BorderIcons, kMenu);
  // A form left alone has the default icons, so the kMenu above can only come from the setter.
  EXPECT_EQ(TForm(nullptr).BorderIcons(), kDefaultBorderIcons);
}

} // namespace
