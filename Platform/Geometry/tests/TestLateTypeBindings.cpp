// Extensions bound to a kind's late type reach its objects (here through
// the domain binder interface).
#include <gtest/gtest.h>

#include <cstring>

#include "ZYLCircle.h"
#include "ZYLDictionary.h"
#include "ZYLGeoFactory.h"
#include "ZYLIKRNDomainBinder.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"

// A data extension of the circles, naming their domain.
class TestCircleDomainExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  const char* GetDomainName() { return "ZYLCircleKRN"; }
};

ZYLImplementClass(TestCircleDomainExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLCircleKRN", "GeometryTests");
ZYLBindInterface(ZYLIKRNDomainBinder, TestCircleDomainExt);

namespace {

TEST(LateTypeBindings, AnExtensionOfTheCircleKindAnswersOnCirclesOnly) {
  ZYLGeoFactoryKRN f;
  ZYLCircle* circle =
      f.CreateCircle(ZYLMathPoint(), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2, ZYLCrvLimits(0, 1));
  ZYLLine* line = f.CreateLine(ZYLMathPoint(), ZYLMathPoint(1, 0, 0));
  ZYLIKRNDomainBinder_var binder(circle);
  ASSERT_NE(binder.Get(), nullptr);
  EXPECT_STREQ(binder->GetDomainName(), "ZYLCircleKRN");
  EXPECT_EQ(ZYLIKRNDomainBinder_var(line).Get(), nullptr);
}

}  // namespace
