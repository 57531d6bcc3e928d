#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ExtrusionFixture.h"
#include "FreeProfileFixture.h"
#include "ZYLCircle.h"
#include "ZYLFilletTools.h"
#include "ZYLLine.h"
#include "ZYLMathConstants.h"
#include "ZYLRibbonHomotopy.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPrism.h"

namespace {

class RibbonHomotopyTest : public FreeExtrusionTest {
 public:
  // The body's straight edge between the two points (either way): its
  // middle the chord's.
  static ZYLEdge* EdgeBetween(ZYLBody* body, const ZYLMathPoint& p, const ZYLMathPoint& q) {
    ZYLListPtrZYLIKRNObject links;
    dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetAllLinks(links);
    for (ZYLKRNObject* link : links)
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(link)) {
        const ZYLMathPoint a = edge->GetStartVertex()->GetPoint()->GetMathPoint();
        const ZYLMathPoint b = edge->GetEndVertex()->GetPoint()->GetMathPoint();
        if ((a.DistanceTo(p) >= 1e-9 || b.DistanceTo(q) >= 1e-9) && (a.DistanceTo(q) >= 1e-9 || b.DistanceTo(p) >= 1e-9))
          continue;
        ZYLCrvParam t0, t1;
        edge->GetVerticesParamsOnEdgeCurve(&t0, &t1);
        const ZYLMathPoint middle = edge->GetCurve(nullptr)->Eval(ZYLCrvParam((t0.GetParam() + t1.GetParam()) / 2));
        if (middle.DistanceTo(ZYLMathPoint((a.GetVector() + b.GetVector()) * 0.5)) < 1e-9)
          return dynamic_cast<ZYLEdge*>(edge->GetCellInterface());
      }
    return nullptr;
  }
  // The edge of the 10 x 10 x 10 box along z at x = 10, y = 0.
  static ZYLEdge* SideEdge(ZYLBody* box) { return EdgeBetween(box, ZYLMathPoint(10, 0, 0), ZYLMathPoint(10, 0, 10)); }
  // The profile's prism along z by iLength.
  ZYLBody* Prism(ZYLBody* iProfile, double iLength) {
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, iProfile, ZYLMathVector(0, 0, 1), 0, iLength));
    op->SetWireProfile();
    op->Run();
    return op->GetResult();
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

// Straight edges of prisms whose caps hold edges neither straight nor
// circular (half an ellipse, a cubic, closed by a segment along x): the
// fillet's quarter arc at the segment's top and bottom edges, tangent to
// the cap and to the flat side face, and a chamfer's line of two lengths
// from the edge into each.
TEST_F(RibbonHomotopyTest, FacesBoundedByFreeCurvesGiveTheirSections) {
  const struct {
    const char* name;
    FreeContour profile;
  } profiles[] = {
      {"half an ellipse", {FreeLine(10, 0), FreeEllipse(5, 0, 5, 3, 0, ZYLPI)}},
      {"a cubic", {FreeLine(10, 0), FreeNurbs(FreePiece::Nurbs, {{10, 0}, {10, 5}, {0, 5}, {0, 0}})}},
  };
  const ZYLConstantFilletTool fillet(&factory, 1);
  const ZYLChamferTool chamfer(1, 2, 0);
  for (const auto& profile : profiles) {
    for (const double z : {0.0, 4.0}) {
      SCOPED_TRACE(testing::Message() << profile.name << " at z = " << z);
      ZYLBody* prism = Prism(FreeProfile({profile.profile}), 4);
      ASSERT_NE(prism, nullptr);
      ZYLEdge* edge = EdgeBetween(prism, ZYLMathPoint(0, 0, z), ZYLMathPoint(10, 0, z));
      ASSERT_NE(edge, nullptr);
      // Into the cap along y, into the side face along z away from the cap.
      const double inward = z > 0 ? -1 : 1;
      ZYLRibbonHomotopy round(prism, edge, ZYLMathPoint(5, 0, z), &factory, &fillet);
      round.Run();
      ASSERT_EQ(round.GetDiagnostic(), 1);
      auto* arc = dynamic_cast<ZYLCircle*>(round.GetCurve());
      ASSERT_NE(arc, nullptr);
      EXPECT_LT((arc->GetCenter() - ZYLMathPoint(5, 1, z + inward)).Norm(), 1e-9);
      EXPECT_NEAR(arc->GetRadius(), 1, 1e-12);
      EXPECT_NEAR(arc->GetLimits().GetHigh() - arc->GetLimits().GetLow(), ZYLPI / 2, 1e-9);
      ZYLRibbonHomotopy cut(prism, edge, ZYLMathPoint(5, 0, z), &factory, &chamfer);
      cut.Run();
      ASSERT_EQ(cut.GetDiagnostic(), 1);
      ZYLCurve* line = cut.GetCurve();
      const ZYLMathPoint ends[2] = {line->Eval(ZYLCrvParam(line->GetLimits().GetLow())),
                                    line->Eval(ZYLCrvParam(line->GetLimits().GetHigh()))};
      // One length along each face, whichever face the body lists first.
      const ZYLMathPoint onCap(5, 1, z), onCapFar(5, 2, z), onSide(5, 0, z + inward), onSideFar(5, 0, z + 2 * inward);
      const bool capFirst = ends[0].DistanceTo(onCap) < 1e-9;
      EXPECT_LT(ends[0].DistanceTo(capFirst ? onCap : onSide), 1e-9);
      EXPECT_LT(ends[1].DistanceTo(capFirst ? onSideFar : onCapFar), 1e-9);
    }
  }
}

// Faces on their loops' sides of the edge: the L's top cap lies below its
// inner step's edge (y < 1 there) though most of its corners lie beyond
// that edge's line; a holed square's top cap lies outside its hole's edge
// (y < 3), though most of its outer corners lie inside. The fillet's arc
// and the chamfer's line lie on the faces' sides.
TEST_F(RibbonHomotopyTest, FacesLieOnTheirLoopsSideOfTheEdge) {
  const struct {
    const char* name;
    std::vector<Polygon2D> profile;
    double x0, x1, y;  // the edge on the top cap, along x
  } rows[] = {
      {"an L's inner step", {{{0, 0}, {10, 0}, {10, 1}, {1, 1}, {1, 10}, {0, 10}}}, 10, 1, 1},
      {"a hole's edge", {Square(0, 0, 10), Square(3, 3, 4)}, 3, 7, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* prism = Prism(WireProfile(row.profile), 4);
    ASSERT_NE(prism, nullptr);
    ZYLEdge* edge = EdgeBetween(prism, ZYLMathPoint(row.x0, row.y, 4), ZYLMathPoint(row.x1, row.y, 4));
    ASSERT_NE(edge, nullptr);
    const ZYLMathPoint at(5, row.y, 4);
    const ZYLConstantFilletTool fillet(&factory, 0.5);
    ZYLRibbonHomotopy round(prism, edge, at, &factory, &fillet);
    round.Run();
    ASSERT_EQ(round.GetDiagnostic(), 1);
    auto* arc = dynamic_cast<ZYLCircle*>(round.GetCurve());
    ASSERT_NE(arc, nullptr);
    EXPECT_LT((arc->GetCenter() - ZYLMathPoint(5, row.y - 0.5, 3.5)).Norm(), 1e-9);
    const ZYLChamferTool chamfer(0.5, 0.5, 0);
    ZYLRibbonHomotopy cut(prism, edge, at, &factory, &chamfer);
    cut.Run();
    ASSERT_EQ(cut.GetDiagnostic(), 1);
    ZYLCurve* line = cut.GetCurve();
    const ZYLMathPoint middle =
        line->Eval(ZYLCrvParam((line->GetLimits().GetLow() + line->GetLimits().GetHigh()) / 2));
    EXPECT_LT(middle.DistanceTo(ZYLMathPoint(5, row.y - 0.25, 3.75)), 1e-9);
  }
}

}  // namespace
