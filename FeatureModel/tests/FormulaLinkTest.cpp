// A formula that designates a feature of another document: the feature it
// computed records the attribute's owner as pointing to it, and the link
// between the documents is counted until the formula's input changes.
#include "LinkFixture.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecFormula.h"

namespace {

// Designates a fixed feature.
class PointingFormula : public ZYLSpecFormula {
 public:
  explicit PointingFormula(ZYLSpecObject* iPointed) : ZYLSpecFormula(tk_specobject), _pointed(iPointed) {}
  ZYLIAny_var ComputeAny(const ZYLISpecAttribute_var&) override { return ZYLIAny_var(_pointed); }
  ZYLSpecObject* _pointed;
};

bool Points(ZYLSpecObject* iPointed, ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute) {
  for (const ZYLSpecNamed::InverseLink& link : iPointed->GetInverseLinks())
    if (link._feature == iFeature && link._attribute == iAttribute) return true;
  return false;
}

}  // namespace

TEST_F(LinkTest, AFormulaCountsTheLinkToTheFeatureItDesignates) {
  ZYLSpecObject* target = Target("Pad.1");
  const int index = IndexOfB(ZYLILinkableObject_var(target).Get());
  ZYLSpecObject* holder = ZYLSpecObject::CreateStartUp("Holder", "FmlHolder", _containerA);
  ZYLSpecAttribute* designated = holder->AddAttribute("Designated", tk_specobject);
  auto* formula = new PointingFormula(target);
  const ZYLISpecAttribute_var attribute(designated);

  ZYLISpecObject* found = formula->GetSpecObject(attribute);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetImpl(0), target);
  found->Release();
  EXPECT_TRUE(Points(target, holder, designated));
  EXPECT_EQ(Session(index), 1);
  EXPECT_EQ(Persist(index), 1);
  // Read again from the cache: nothing more is counted.
  formula->GetSpecObject(attribute)->Release();
  EXPECT_EQ(Persist(index), 1);

  // The input changed: the pointing entry and its link are given back.
  formula->IsModified(nullptr, nullptr, nullptr, designated, 0);
  EXPECT_FALSE(Points(target, holder, designated));
  EXPECT_EQ(Session(index), 0);
  EXPECT_EQ(Persist(index), 0);
  formula->Release();
}
