// The invariant of features: definition and attribute owner tests, and the
// size a feature takes in the container stream.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecInvariant.h"

namespace {

class InvariantTest : public FeatureTest {};

TEST_F(InvariantTest, StartUpsAndInstancesAreSound) {
  ZYLSpecObject* pad = StartUp("InvPad");
  pad->AddAttribute(ZYLUnicodeString("Length"), tk_real);
  ZYLSpecObject* first = pad->Instanciate(ZYLUnicodeString("Pad.1"));
  ZYLSpecObject* second = first->Instanciate(ZYLUnicodeString("Pad.2"));
  EXPECT_EQ(ZYLSpecInvariant::CheckInstance(pad), ZYLCheckSound);
  EXPECT_EQ(ZYLSpecInvariant::CheckInstance(first), ZYLCheckSound);
  EXPECT_EQ(ZYLSpecInvariant::CheckInstance(second), ZYLCheckSound);
  EXPECT_EQ(ZYLSpecInvariant::CheckInstance(nullptr), ZYLCheckError);
  // Through the interface every feature answers.
  ZYLIInvariant_var invariant{static_cast<ZYLBaseUnknown*>(first)};
  ASSERT_TRUE(invariant);
  EXPECT_EQ(invariant->CheckInstance(), ZYLCheckSound);
  EXPECT_EQ(invariant->GetSize(), ZYLSpecInvariant::GetSize(first));
}

TEST_F(InvariantTest, APublicAttributeOfTheReferenceInTheOwnCacheFailsAndDumps) {
  ZYLSpecObject* pad = StartUp("InvPad2");
  ZYLSpecAttribute* open = pad->AddAttribute(ZYLUnicodeString("Open"), tk_real);
  ZYLSpecObject* first = pad->Instanciate(ZYLUnicodeString("Pad.1"));
  // A foreign public attribute slipped into the instance's own list.
  const_cast<ZYLListPtrZYLSpecAttribute&>(first->GetOwnAttributes()).Append(open);
  TraceCapture trace;
  EXPECT_EQ(ZYLSpecInvariant::CheckInstance(first), ZYLCheckError);
  EXPECT_NE(trace.Text().find("Feature Pad.1"), std::string::npos) << trace.Text();
  const_cast<ZYLListPtrZYLSpecAttribute&>(first->GetOwnAttributes()).RemoveValue(open);
  EXPECT_EQ(ZYLSpecInvariant::CheckInstance(first), ZYLCheckSound);
}

TEST_F(InvariantTest, SizeOfABareStartUpAndOfAttributes) {
  ZYLSpecObject* bare = StartUp("InvBare");
  const std::string name = Str(bare->GetName());
  const std::string type = bare->IsA();
  // name + 2, reference, startup and father 1 each, user id, class name,
  // instance name identifier + 1, the two empty caches, then the reserved
  // properties its property interface makes: name + 1, value, 1 each
  // ("OwnerName" empty, "CreationDate" a long, "Identifier" the display name).
  const int reserved =
      (9 + 1 + 0 + 1) + (12 + 1 + 1 + 1) + (10 + 1 + static_cast<int>(Str(bare->GetDisplayName()).size()) + 1);
  const int expected = static_cast<int>(name.size()) + 1 + 2 + 1 + 1 + 1 + 1 + static_cast<int>(type.size()) + 1 +
                       (4 + 1) + 1 + 1 + 1 + reserved;
  EXPECT_EQ(ZYLSpecInvariant::GetSize(bare), expected);
  // A real counts 9 set or not; an integer 1.
  bare->AddAttribute(ZYLUnicodeString("R"), tk_real);
  const int withReal = ZYLSpecInvariant::GetSize(bare);
  EXPECT_GT(withReal, expected);
  ZYLSpecAttribute* r = bare->GetAttrKeyPtr(ZYLUnicodeString("R"));
  ASSERT_TRUE(r);
  bare->SetDouble(r, 3.0);
  EXPECT_EQ(ZYLSpecInvariant::GetSize(bare), withReal);
}

}  // namespace
