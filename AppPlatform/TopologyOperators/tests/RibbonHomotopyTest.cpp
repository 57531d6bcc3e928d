#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ExtrusionFixture.h"
#include "ZYLCircle.h"
#include "ZYLFilletTools.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLRibbonHomotopy.h"
#include "ZYLTopOpErrors.h"

namespace {

class RibbonHomotopyTest : public ExtrusionTest {
 public:
  // The edge of the box along z at x = 10, y = 0.
  ZYLEdge* SideEdge(ZYLBody* box) {
    ZYLListPtrZYLIKRNObject links;
    dynamic_cast<ZYLCXBody*>(box->GetImpl())->GetAllLinks(links);
    for (ZYLKRNObject* link : links)
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(link)) {
        const ZYLMathPoint a = edge->GetStartVertex()->GetPoint()->GetMathPoint();
        const ZYLMathPoint b = edge->GetEndVertex()->GetPoint()->GetMathPoint();
        if (std::fabs(a.GetX() - 10) + std::fabs(b.GetX() - 10) + std::fabs(a.GetY()) + std::fabs(b.GetY()) < 1e-9)
          return dynamic_cast<ZYLEdge*>(edge->GetCellInterface());
      }
    return nullptr;
  }
};

// At the middle of a box's vertical edge: the fillet's quarter arc tangent
// to both faces, and chamfers by two lengths and by a length and an angle.
TEST_F(RibbonHomotopyTest, SectionsOfFilletsAndChamfersAcrossAnEdge) {
  ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  ZYLEdge* edge = SideEdge(box);
  ASSERT_NE(edge, nullptr);
  const ZYLMathPoint at(10, 0, 4);
  const ZYLConstantFilletTool fillet(&factory, 2);
  ZYLRibbonHomotopy round(box, edge, at, &factory, &fillet);
  round.Run();
  ASSERT_EQ(round.GetDiagnostic(), 1);
  auto* arc = dynamic_cast<ZYLCircle*>(round.GetCurve());
  ASSERT_NE(arc, nullptr);
  EXPECT_LT((arc->GetCenter() - ZYLMathPoint(8, 2, 4)).Norm(), 1e-9);
  EXPECT_NEAR(arc->GetLimits().GetHigh() - arc->GetLimits().GetLow(), ZYLPI / 2, 1e-9);
  const struct {
    const char* name;
    double first, second;
    int type;
    double length;  // of the chamfer's line
  } rows[] = {{"two lengths", 2, 3, 0, std::sqrt(13.0)}, {"length and degrees", 2, 45, 2, 2 * std::sqrt(2.0)},
              {"length and radians", 2, ZYLPI / 3, 4, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ZYLChamferTool tool(row.first, row.second, row.type);
    ZYLRibbonHomotopy chamfer(box, edge, at, &factory, &tool);
    chamfer.Run();
    ASSERT_EQ(chamfer.GetDiagnostic(), 1);
    ZYLCurve* line = chamfer.GetCurve();
    const ZYLMathPoint p = line->Eval(ZYLCrvParam(line->GetLimits().GetLow()));
    const ZYLMathPoint q = line->Eval(ZYLCrvParam(line->GetLimits().GetHigh()));
    EXPECT_NEAR((q - p).Norm(), row.length, 1e-9);
  }
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { ZYLRibbonHomotopy none(box, nullptr, at, &factory, &fillet); }),
            ZYLTopOpInError::InvalidInput);
  // An edge of another body bounds none of this body's faces.
  ZYLBody* other = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  ZYLRibbonHomotopy foreign(box, SideEdge(other), at, &factory, &fillet);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { foreign.Run(); }), ZYLTopOpInError::InvalidInput);
}

}  // namespace
