/*
 * Checks ownership and parenthood of components without showing a window. Owners delete what they
 * own, a component deleted by hand withdraws from its owner or parent first, and children take
 * font and width from their parent. Objects on the stack are detached from their parent before the
 * test ends.
 */
#include "forms/controls.h"
#include "forms/std_ctrls.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

// Records its destruction in a shared log.
class TLogged : public TComponent {
public:
  TLogged(TComponent* AOwner, std::string Tag, std::vector<std::string>& Log)
      : TComponent(AOwner), FTag(std::move(Tag)), FLog(Log) {}
  ~TLogged() override { FLog.push_back(FTag); }

private:
  std::string FTag;
  // A reference, so the log must outlive each component that writes to it.
  std::vector<std::string>& FLog;
};

TEST(Components, OwnerDestroysItsComponentsLastCreatedFirst) {
  std::vector<std::string> Log;
  {
    TComponent Owner(nullptr);
    new TLogged(&Owner, "a", Log);
    auto* B = new TLogged(&Owner, "b", Log);
    new TLogged(B, "b1", Log);
    new TLogged(&Owner, "c", Log);
    // Counts direct components: b1 belongs to b and is not included.
    EXPECT_EQ(Owner.ComponentCount(), 3);
  }
  // b1 goes with b, after b's own destructor body.
  EXPECT_THAT(Log, testing::ElementsAre("c", "b", "b1", "a"));
}

TEST(Components, ComponentDestroyedDirectlyLeavesItsOwner) {
  std::vector<std::string> Log;
  // Declared after Log, so it is destroyed first and can still record "b" there.
  TComponent Owner(nullptr);
  auto* A = new TLogged(&Owner, "a", Log);
  new TLogged(&Owner, "b", Log);
  delete A;
  ASSERT_EQ(Owner.ComponentCount(), 1);
  EXPECT_THAT(Log, testing::ElementsAre("a"));
}

TEST(Controls, DestroyedChildLeavesParentAndTabOrder) {
  TWinControl Parent(nullptr);
  auto* First = new TEdit(&Parent);
  auto* Second = new TEdit(&Parent);
  First->SetParent(&Parent);
  Second->SetParent(&Parent);
  delete First;
  ASSERT_EQ(Parent.ControlCount(), 1);
  // Second moves up from 1 to 0, as the tab order closes the gap.
  EXPECT_EQ(Second->TabOrder(), 0);
  std::vector<TWinControl*> List;
  Parent.GetTabOrderList(List);
  EXPECT_THAT(List, testing::ElementsAre(Second));
}

TEST(Controls, ParentFontFollowsParentUntilOwnFontIsSet) {
  TWinControl Parent(nullptr);
  TEdit Child(nullptr);
  Child.SetParent(&Parent);
  Parent.Font().SetHeight(-21);
  EXPECT_EQ(Child.Font().Height(), -21);
  EXPECT_TRUE(Child.ParentFont());

  // Setting one property detaches the whole font: the height stays at -21 although only the colour
  // was set here.
  Child.Font().SetColor(clRed);
  EXPECT_FALSE(Child.ParentFont());
  Parent.Font().SetHeight(-30);
  EXPECT_EQ(Child.Font().Height(), -21);
  EXPECT_EQ(Child.Font().Color(), clRed);
  Child.SetParent(nullptr);
}

TEST(Controls, TopAlignedChildSpansParentWidth) {
  TWinControl Parent(nullptr);
  Parent.SetBounds(0, 0, 326, 236);
  TWinControl Banner(nullptr);
  Banner.SetBounds(5, 7, 10, 29);
  Banner.SetParent(&Parent);
  // Aligning drops the child's own position and width, 5, 7 and 10, but keeps its height of 29.
  // The later SetWidth shows that a resized parent aligns its children again.
  Banner.SetAlign(alTop);
  EXPECT_EQ(Banner.Left(), 0);
  EXPECT_EQ(Banner.Top(), 0);
  EXPECT_EQ(Banner.Width(), 326);
  EXPECT_EQ(Banner.Height(), 29);
  Parent.SetWidth(400);
  EXPECT_EQ(Banner.Width(), 400);
  Banner.SetParent(nullptr);
}

} // namespace
