#include <gtest/gtest.h>

#include <memory>

#include "ExtrusionFixture.h"
#include "ZYLDynEdgeLength.h"
#include "ZYLLayDownOperator.h"
#include "ZYLMathConstants.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"

namespace {

class LayDownTest : public ExtrusionTest {};

// A wire drawn above a plane (a slot of lines and arcs, an open chain)
// lands on it with the same lengths; a curved support is not solved.
TEST_F(LayDownTest, WiresLandOnAPlanarSupport) {
  ZYLPlane* below = factory.CreatePlane(ZYLMathPoint(0, 0, -3), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSkinOperator support(&factory, below, ZYLSurLimits(-20, -20, 20, 20));
  support.Run();
  ZYLBody* slot = CurvedProfile({{LineTo(10, 0), ArcTo(10, 4, 10, 2, true), LineTo(0, 4), ArcTo(0, 0, 0, 2, true)}});
  NewBody();
  ZYLCXVertex* a = Vertex(0, 0, 2);
  ZYLCXVertex* b = Vertex(5, 0, 2);
  ZYLCXVertex* c = Vertex(5, 5, 2);
  Wire({Line(a, b), Line(b, c)});
  const struct {
    const char* name;
    ZYLBody* wire;
    double length;
  } rows[] = {{"slot", slot, 20 + 4 * ZYLPI}, {"open chain", bodyItf, 10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLLayDownOperator op(&factory, row.wire, support.GetResult());
    op.Run();
    ZYLListPtrZYLIKRNObject links;
    dynamic_cast<ZYLCXBody*>(op.GetResult()->GetImpl())->GetAllLinks(links);
    double length = 0;
    for (ZYLKRNObject* link : links)
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(link)) {
        std::unique_ptr<ZYLDynMassProperties1DOnEdge> measure(
            ZYLDynCreateMassProperties1DOnEdge(&factory, dynamic_cast<ZYLEdge*>(edge->GetCellInterface())));
        length += measure->GetLength();
        EXPECT_NEAR(edge->GetStartVertex()->GetPoint()->GetMathPoint().GetZ(), -3, 1e-9);
      }
    EXPECT_NEAR(length, row.length, 1e-6);
  }
  ZYLBody* ball = BuildPeerBody(factory, PeerSphere(0, 0, 0, 1));
  ZYLLayDownOperator curved(&factory, slot, ball);
  EXPECT_NE(RaisedId<ZYLError>([&] { curved.Run(); }), 0u);
}

}  // namespace
