// The names that assistive technology reads: captions without blanks, and an edit named after
// the label made directly before it, which on Windows follows from the window order.
#include "forms/ext_ctrls.h"
#include "forms/forms.h"
#include "forms/std_ctrls.h"
#include "rtl/text.h"
#include "support/fake_backend.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Two fields in a group box, made as the clock-offset window makes them: each label directly
// before its edit, the tab order the other way round.
struct Named : testing::Test {
  Named() {
    Form.SetCaption(Sjis(u8"システム時刻設定"));
    Group = Make<TGroupBox>(&Form, Sjis(u8" 現在時刻へ加算(－指定可) "));
    Milli = Make<TLabel>(Group, Sjis(u8"ミリ秒"));
    MilliEdit = Make<TEdit>(Group, "000");
    Sec = Make<TLabel>(Group, Sjis(u8"　　秒"));
    SecEdit = Make<TEdit>(Group, "00");
    SecEdit->SetTabOrder(0);
    Button = Make<TButton>(Group, Sjis(u8"設定"));
    AfterButton = Make<TEdit>(Group, "1");
  }

  template <class T> T* Make(TWinControl* Parent, const std::string& Caption) {
    auto* Control = new T(&Form);
    Control->SetParent(Parent);
    Control->SetCaption(Caption);
    return Control;
  }
  static const std::vector<std::string>& Names(TWinControl& Control) {
    return FakeBackend::Of(Control)->AccessibleNames;
  }

  FakeBackend Backend;
  TForm Form{nullptr};
  TGroupBox* Group;
  TLabel* Milli;
  TEdit* MilliEdit;
  TLabel* Sec;
  TEdit* SecEdit;
  TButton* Button;
  TEdit* AfterButton;
};

TEST_F(Named, EachControlNamesItselfWithoutAWindow) {
  EXPECT_FALSE(SecEdit->HandleAllocated());
  EXPECT_EQ(SecEdit->AccessibleName(), Sjis(u8"秒"));
  EXPECT_EQ(MilliEdit->AccessibleName(), Sjis(u8"ミリ秒"));
  EXPECT_EQ(Button->AccessibleName(), Sjis(u8"設定"));
  EXPECT_EQ(Sec->AccessibleName(), Sjis(u8"秒"));
  EXPECT_EQ(Group->AccessibleName(), Sjis(u8"現在時刻へ加算(－指定可)"));
  EXPECT_EQ(Form.AccessibleName(), Sjis(u8"システム時刻設定"));
  // An edit after anything but a label, or first in its parent, has no name.
  EXPECT_EQ(AfterButton->AccessibleName(), "");
  auto* Lone = Make<TEdit>(&Form, "5");
  EXPECT_EQ(Lone->AccessibleName(), "");
  auto* Orphan = new TEdit(&Form);
  EXPECT_EQ(Orphan->AccessibleName(), "");
}

TEST_F(Named, WindowsGetTheirNamesWhenMadeInCreationOrder) {
  Form.Show();
  EXPECT_THAT(Names(*SecEdit), ElementsAre(Sjis(u8"秒")));
  EXPECT_THAT(Names(*MilliEdit), ElementsAre(Sjis(u8"ミリ秒")));
  EXPECT_THAT(Names(*Button), ElementsAre(Sjis(u8"設定")));
  EXPECT_THAT(Names(*Milli), ElementsAre(Sjis(u8"ミリ秒")));
  EXPECT_THAT(Names(*AfterButton), ElementsAre(""));
  // The tab order puts the seconds first; the windows still follow the creation order.
  std::vector<int> Serials;
  for (TWinControl* Control :
       std::initializer_list<TWinControl*>{Milli, MilliEdit, Sec, SecEdit, Button, AfterButton})
    Serials.push_back(FakeBackend::Of(*Control)->Serial);
  EXPECT_TRUE(std::is_sorted(Serials.begin(), Serials.end()));
  EXPECT_EQ(FakeBackend::Of(*Group)->Serial + 1, Serials.front());
}

TEST_F(Named, ALabelsNewCaptionRenamesItAndTheEditAfterItOnce) {
  Form.Show();
  Sec->SetCaption(Sjis(u8" 分 "));
  Sec->SetCaption(Sjis(u8"分")); // the same name again
  SecEdit->SetText("12");
  EXPECT_THAT(Names(*Sec), ElementsAre(Sjis(u8"秒"), Sjis(u8"分")));
  EXPECT_THAT(Names(*SecEdit), ElementsAre(Sjis(u8"秒"), Sjis(u8"分")));
  EXPECT_THAT(Names(*MilliEdit), ElementsAre(Sjis(u8"ミリ秒")));
  Button->SetCaption(Sjis(u8"実行"));
  EXPECT_THAT(Names(*Button), ElementsAre(Sjis(u8"設定"), Sjis(u8"実行")));
  EXPECT_THAT(Names(*AfterButton), ElementsAre(""));
}

TEST_F(Named, AnEditWhoseLabelGoesFollowsTheControlBeforeIt) {
  Form.Show();
  delete Sec;
  EXPECT_THAT(Names(*SecEdit), ElementsAre(Sjis(u8"秒"), ""));
  delete MilliEdit;
  EXPECT_THAT(Names(*SecEdit), ElementsAre(Sjis(u8"秒"), "", Sjis(u8"ミリ秒")));
}

TEST_F(Named, ARecreatedWindowGetsTheNameAgain) {
  Form.Show();
  SecEdit->RecreateWnd();
  EXPECT_THAT(Names(*SecEdit), ElementsAre(Sjis(u8"秒")));
}

} // namespace
