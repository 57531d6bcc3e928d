#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLCylinder.h"
#include "ZYLElementarySurface.h"
#include "ZYLKRNJournal.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsSurface.h"
#include "ZYLMathConstants.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPrism.h"
#include "ZYLWireOperator.h"

namespace {

class WireAndSkinTest : public ExtrusionTest {
 public:
  ZYLCurve* Segment(double x0, double y0, double x1, double y1) {
    return factory.CreateLine(ZYLMathPoint(x0, y0, 0), ZYLMathPoint(x1, y1, 0));
  }
  static bool IsClosedWire(ZYLBody* body) {
    auto* wire = dynamic_cast<ZYLCXEdgeDomain*>(dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetDomainImpl(1));
    return wire && wire->IsWire() && wire->IsClosed();
  }
};

// Lines end to end, one of them drawn backwards, make a closed wire whose
// prism is the square's; each edge is journaled from its line.
TEST_F(WireAndSkinTest, WireOperatorLaysCurvesEndToEnd) {
  ZYLKRNJournalList journal;
  ZYLWireOperator op(&factory, {Segment(0, 0, 10, 0), Segment(10, 10, 10, 0), Segment(10, 10, 0, 10), Segment(0, 10, 0, 0)},
                     &journal);
  op.SetForceClosure(1);
  op.Run();
  ASSERT_NE(op.GetResult(), nullptr);
  EXPECT_TRUE(IsClosedWire(op.GetResult()));
  EXPECT_EQ(journal.GetNumberOfEntries(), 4);
  std::unique_ptr<ZYLTopPrism> prism(ZYLTopCreatePrism(&factory, op.GetResult(), ZYLMathVector(0, 0, 1), 0, 2));
  prism->Run();
  const PeerConversion converted = PeerShapeOfBody(prism->GetResult());
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  EXPECT_NEAR(PeerVolume(converted.shape), 200, 1e-9);
  // Open unless forced; a forced closure or a chain with a gap is refused.
  ZYLWireOperator open(&factory, {Segment(0, 0, 1, 0), Segment(1, 0, 1, 1)});
  open.Run();
  EXPECT_FALSE(IsClosedWire(open.GetResult()));
  const size_t before = Objects();
  open.SetForceClosure(1);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { open.Run(); }), ZYLTopOpInError::InvalidInput);
  ZYLWireOperator gap(&factory, {Segment(0, 0, 1, 0), Segment(2, 0, 2, 1)});
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { gap.Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(Objects(), before + 2);
}

// A plane over a rectangle of its parameters gives one face of that area
// in one open shell; unbounded limits and a rectangle without area are
// refused.
TEST_F(WireAndSkinTest, SkinOperatorBoundsAPlane) {
  ZYLSkinOperator op(&factory, plane, ZYLSurLimits(-1, -2, 3, 4));
  op.Run();
  auto* body = dynamic_cast<ZYLCXBody*>(op.GetResult()->GetImpl());
  auto* shell = dynamic_cast<ZYLCXShell*>(body->GetDomainImpl(1));
  ASSERT_NE(shell, nullptr);
  ASSERT_EQ(shell->GetNbCellUses(), 1);
  EXPECT_NEAR(std::fabs(dynamic_cast<ZYLCXFace*>(shell->GetCell(1))->CalcArea()), 24, 1e-9);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { ZYLSkinOperator endless(&factory, plane); }), ZYLTopOpInError::InvalidInput);
  // A surface shrunk to a point bounds no area: refused, nothing left.
  const ZYLKnotVector linear(1, {0, 1}, {2, 2});
  ZYLSurface* point = factory.CreateNurbsSurface(linear, linear, std::vector<ZYLMathPoint>(4, ZYLMathPoint(1, 2, 3)), {});
  const size_t before = Objects();
  ZYLSkinOperator none(&factory, point, ZYLSurLimits(0, 0, 1, 1));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { none.Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(none.GetResult(), nullptr);
  EXPECT_EQ(Objects(), before);
}

// Curved surfaces over a rectangle of their parameters: one face of the
// patch's area, valid in Open CASCADE. A rectangle reaching a sphere's pole
// or a cone's apex loses the side there; one closing round a cylinder, a
// cone, a sphere or a torus is a closed skin (of two half turns unless
// poles close it both ways) whose meeting sides are one edge.
TEST_F(WireAndSkinTest, SkinOperatorBoundsCurvedSurfaces) {
  const ZYLMathPoint o(0, 0, 0);
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  ZYLSurface* cylinder = factory.CreateCylinder(o, z, x, 2, ZYLSurLimits(0, 0, ZYL2PI, 5));
  ZYLSurface* sphere = factory.CreateSphere(o, z, x, y, 3, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2));
  ZYLSurface* torus = factory.CreateTorus(o, z, x, y, 5, 1, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI));
  // Radius 2 at z = 0, its apex at z = -4 (slant sqrt(20)).
  ZYLSurface* cone = factory.CreateCone(o, z, x, y, 2, std::atan(0.5), ZYLSurLimits(0, -4, ZYL2PI, 0));
  const double slant = std::sqrt(20.0);
  const struct {
    const char* name;
    ZYLSurface* surface;
    ZYLSurLimits limits;
    double area;
    PeerCounts counts;
  } rows[] = {
      {"a quarter of a cylinder", cylinder, ZYLSurLimits(0, 1, ZYLPIBY2, 4), 2 * ZYLPIBY2 * 3, {1, 4, 4}},
      {"a band of a sphere", sphere, ZYLSurLimits(0, -0.5, 2, 0.5), 9 * 2 * (std::sin(0.5) - std::sin(-0.5)), {1, 4, 4}},
      {"a sphere to its pole", sphere, ZYLSurLimits(0, 0, 1, ZYLPIBY2), 9 * 1 * 1, {1, 3, 3}},
      {"a cylinder all round", cylinder, ZYLSurLimits(0, 0, ZYL2PI, 1), 2 * ZYL2PI, {2, 6, 4}},
      {"a whole sphere", sphere, ZYLSurLimits(0, -ZYLPIBY2, ZYL2PI, ZYLPIBY2), 4 * ZYLPI * 9, {1, 1, 2}},
      {"a sphere's cap all round", sphere, ZYLSurLimits(0, 0.5, ZYL2PI, ZYLPIBY2), 9 * ZYL2PI * (1 - std::sin(0.5)), {2, 4, 3}},
      {"a whole torus", torus, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI), 4 * ZYLPI * ZYLPI * 5, {2, 4, 2}},
      {"a quarter of a cone to its apex", cone, ZYLSurLimits(0, -4, ZYLPIBY2, 0), ZYLPI * 2 * slant / 4, {1, 3, 3}},
      {"a cone all round to its apex", cone, ZYLSurLimits(0, -4, ZYL2PI, 0), ZYLPI * 2 * slant, {2, 4, 3}},
      {"a cone's frustum all round", cone, ZYLSurLimits(0, -2, ZYL2PI, 0), ZYLPI * (1 + 2) * slant / 2, {2, 6, 4}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSkinOperator op(&factory, row.surface, row.limits);
    op.Run();
    ASSERT_NE(op.GetResult(), nullptr);
    auto* body = dynamic_cast<ZYLCXBody*>(op.GetResult()->GetImpl());
    auto* shell = dynamic_cast<ZYLCXShell*>(body->GetDomainImpl(1));
    ASSERT_NE(shell, nullptr);
    ASSERT_EQ(shell->GetNbCellUses(), row.counts.faces);
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape converted = converter.ToShape(op.GetResult());
    EXPECT_NEAR(OccArea(converted), row.area, 1e-6 * row.area);
    EXPECT_TRUE(OccValid(converted));
    EXPECT_EQ(PeerCountBody(op.GetResult()), row.counts);
  }
}

}  // namespace
