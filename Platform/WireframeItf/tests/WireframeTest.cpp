/*
 * Checks the wireframe factory on a real geometric factory: one plane from directions neither unit
 * nor orthogonal, three refused pairs of directions, and a loft that gives back what was put in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZYLGeoFactory.h"
#include "ZYLPlane.h"
#include "ZYLWFSFactory.h"

namespace {

TEST(WireframeTest, PlanesAreOrthonormalAndLoftsRecorded) {
  ZYLGeoFactoryKRN geometry;
  ZYLWFSFactory factory(&geometry);
  // The directions reduce to (1,0,0) and (0,1,0), hence the normal (0,0,1).
  ZYLIWFSPlane* plane = factory.CreatePlane(ZYLMathPoint(1, 2, 3), ZYLMathVector(2, 0, 0), ZYLMathVector(1, 1, 0));
  EXPECT_EQ(plane->GetType(), "RefPlane");
  EXPECT_LT((plane->GetNormal() - ZYLMathVector(0, 0, 1)).Norm(), 1e-15);
  EXPECT_LT((plane->GetPlane()->GetSecondDirection() - ZYLMathVector(0, 1, 0)).Norm(), 1e-15);
  EXPECT_LT((plane->GetPlane()->EvalPoint(ZYLSurParam(0, 0)) - ZYLMathPoint(1, 2, 3)).Norm(), 1e-15);
  // A null first direction, two parallel ones of opposite sense, and one that is not a number.
  const struct {
    ZYLMathVector first, second;
  } bad[] = {{ZYLMathVector(0, 0, 0), ZYLMathVector(0, 1, 0)},
             {ZYLMathVector(1, 0, 0), ZYLMathVector(-2, 0, 0)},
             {ZYLMathVector(NAN, 0, 0), ZYLMathVector(0, 1, 0)}};
  for (const auto& row : bad)
    EXPECT_THROW(factory.CreatePlane(ZYLMathPoint(0, 0, 0), row.first, row.second), ZYLErrorException);
  ZYLIWFSLoft* loft = factory.CreateLoft(2);
  loft->AddSection(plane);
  // A loft stores untyped addresses, so any object can serve as a guide here.
  loft->AddGuide(&geometry);
  EXPECT_EQ(loft->GetKind(), 2);
  EXPECT_EQ(loft->GetSections().size(), 1u);
  EXPECT_EQ(loft->GetGuides().front(), &geometry);
  EXPECT_THROW(factory.CreateLoft(4), ZYLErrorException);
}

}  // namespace
