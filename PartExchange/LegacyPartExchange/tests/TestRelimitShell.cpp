// The shell relimitation: bad input refused with 0x20001; faces whose
// support is a surface of two C2 pieces (a B-spline patch creased along
// x = 10) cut out of the support's shell by loops across both (the inside
// kept, a hole left out, against the peer), and a loop too short for a
// contour leaving nothing behind.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLBody.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLPartImportedFace.h"
#include "ZYLPartRelimitShell.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpMoreErrors.h"

namespace {

class RelimitShellTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // A degree-1 curve through the points (C0 at each inner point).
  ZYLLegacyElement_var Polyline(const std::vector<ZYLLegacyPoint3>& iPoints) {
    std::vector<double> knots{0};
    for (size_t i = 0; i < iPoints.size(); ++i) knots.push_back(static_cast<double>(i));
    knots.push_back(static_cast<double>(iPoints.size() - 1));
    return kit.BSplineCurve(1, iPoints, knots, std::vector<double>(iPoints.size(), 1.0));
  }
  // The patch: x in [0, 20] (creased at 10, z = 2 there), y in [0, 10].
  ZYLLegacyElement_var Patch() {
    std::vector<double> values;
    const double poles[2][3][3] = {{{0, 0, 0}, {10, 0, 2}, {20, 0, 0}}, {{0, 10, 0}, {10, 10, 2}, {20, 10, 0}}};
    for (const auto& row : poles)
      for (const auto& p : row) values.insert(values.end(), {p[0], p[1], p[2]});
    values.insert(values.end(), {0, 0, 1, 2, 2, 0, 0, 10, 10, 1, 1, 1, 1, 1, 1});
    return kit.Add(ZYLLegacyKind::BSplineSurface, "patch", {1, 1, 3, 2, 0}, values);
  }
  // A rectangle [x0, x1] x [y0, y1] of the patch across its crease, as a
  // loop of four edges (the long sides through the crease), turning
  // counterclockwise, or clockwise for a hole.
  ZYLLegacyElement_var Rectangle(double x0, double x1, double y0, double y1, int outer) {
    const auto z = [](double x) { return x <= 10 ? x / 5 : (20 - x) / 5; };
    std::vector<ZYLLegacyPoint3> p{{x0, y0, z(x0)}, {x1, y0, z(x1)}, {x1, y1, z(x1)}, {x0, y1, z(x0)}};
    if (!outer) std::reverse(p.begin(), p.end());
    std::vector<ZYLLegacyElement_var> v;
    for (const auto& point : p) v.push_back(kit.Vertex(point));
    std::vector<ZYLLegacyElement_var> uses;
    for (size_t k = 0; k < 4; ++k) {
      const ZYLLegacyPoint3 &from = p[k], &to = p[(k + 1) % 4];
      ZYLLegacyElement_var curve = from[1] == to[1] ? Polyline({from, {10, from[1], 2}, to}) : kit.Line(from, to);
      uses.push_back(kit.EdgeUse(kit.Edge(curve, v[k], v[(k + 1) % 4]), 0));
    }
    return kit.Loop(uses, outer);
  }
  // The bodies of the output container.
  size_t BodyCount() {
    std::vector<ZYLKRNObject*> objects;
    Factory(out)->GetContainer()->ListObjects(objects);
    return static_cast<size_t>(std::count_if(objects.begin(), objects.end(), [](ZYLKRNObject* o) {
      return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr;
    }));
  }
  ZYLIExchangeInterface_var out;
  ZYLLegacyModelBuilder kit;
};

TEST_F(RelimitShellTest, BadInputIsRefused) {
  int counts[1] = {1};
  try {
    CreatePartRelimitShell(Factory(out), nullptr, nullptr, 1, counts, 1, nullptr, nullptr, 1);
    ADD_FAILURE() << "no error";
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    EXPECT_TRUE(error->IsAKindOf("ZYLHybInputError"));
    EXPECT_EQ(0x20001u, error->GetId());
    error->Flush();
  }
}

// The support creased along x = 10 (z = x / 5, then (20 - x) / 5) is two
// plane pieces; a rectangle [x0, x1] x [y0, y1] across the crease cuts out
// the two quadrilaterals inside it, which the peer makes as two planar
// faces sewn along the crease: same area and counts, valid, every corner
// on the rectangle.
TEST_F(RelimitShellTest, ALoopAcrossTwoPiecesKeepsTheInside) {
  const struct {
    double x0, x1, y0, y1;
  } rows[] = {{5, 15, 2, 8}, {2, 12, 1, 9}};
  const auto z = [](double x) { return x <= 10 ? x / 5 : (20 - x) / 5; };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.x0);
    ZYLLegacyElement_var surface = Patch();
    ASSERT_TRUE(surface);
    ZYLLegacyElement_var face = kit.Face(surface, {Rectangle(row.x0, row.x1, row.y0, row.y1, 1)});
    const size_t before = BodyCount();
    ZYLPartImportedFace imported;
    ZYLBaseUnknown_var element(face.Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(imported.CreateInSolidShaping(element, Impl(out)));
    ASSERT_TRUE(list);
    // The result is the one body left: the support's and the splits' went.
    EXPECT_EQ(before + 1, BodyCount());
    auto* body = dynamic_cast<ZYLBody*>((*list)[1].Get());
    ASSERT_TRUE(body);
    ASSERT_EQ(1, body->GetNbDomains());
    EXPECT_EQ(2, body->GetDomain(1)->GetNbCellUses());
    EXPECT_EQ(0, body->Check());

    const gp_Pnt pa(row.x0, row.y0, z(row.x0)), pb(row.x1, row.y0, z(row.x1)), pc(row.x1, row.y1, z(row.x1)),
        pd(row.x0, row.y1, z(row.x0)), m0(10, row.y0, 2), m1(10, row.y1, 2);
    BRepBuilderAPI_Sewing sew;
    sew.Add(BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakePolygon(pa, m0, m1, pd, true).Wire(), true).Face());
    sew.Add(BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakePolygon(m0, pb, pc, m1, true).Wire(), true).Face());
    sew.Perform();
    const TopoDS_Shape peer = sew.SewedShape();
    ZYLOccShapeConverter converter(Factory(out));
    const TopoDS_Shape ours = converter.ToShape(body);
    EXPECT_TRUE(BRepCheck_Analyzer(ours).IsValid());
    GProp_GProps peerProps, ourProps;
    BRepGProp::SurfaceProperties(peer, peerProps);
    BRepGProp::SurfaceProperties(ours, ourProps);
    EXPECT_NEAR(peerProps.Mass(), ourProps.Mass(), 1e-6 * peerProps.Mass());
    for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
      TopTools_IndexedMapOfShape p, o;
      TopExp::MapShapes(peer, kind, p);
      TopExp::MapShapes(ours, kind, o);
      EXPECT_EQ(p.Extent(), o.Extent()) << kind;
    }
    // Every corner of our faces on the rectangle: the inside, not the rest.
    for (TopExp_Explorer it(ours, TopAbs_VERTEX); it.More(); it.Next()) {
      const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(it.Current()));
      EXPECT_TRUE(p.X() > row.x0 - 1e-3 && p.X() < row.x1 + 1e-3 && p.Y() > row.y0 - 1e-3 && p.Y() < row.y1 + 1e-3)
          << p.X() << " " << p.Y();
    }
    list->RemoveAll(1);
  }
}

// A hole across the crease inside the outer rectangle: the two faces keep
// the ring between them, the area of the outer rectangle's less the hole's.
TEST_F(RelimitShellTest, AHoleAcrossBothPiecesIsLeftOut) {
  ZYLLegacyElement_var surface = Patch();
  ASSERT_TRUE(surface);
  ZYLLegacyElement_var face = kit.Face(surface, {Rectangle(2, 18, 1, 9, 1), Rectangle(6, 14, 3, 7, 0)});
  ZYLPartImportedFace imported;
  ZYLBaseUnknown_var element(face.Get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(imported.CreateInSolidShaping(element, Impl(out)));
  ASSERT_TRUE(list);
  auto* body = dynamic_cast<ZYLBody*>((*list)[1].Get());
  ASSERT_TRUE(body);
  ASSERT_EQ(1, body->GetNbDomains());
  EXPECT_EQ(2, body->GetDomain(1)->GetNbCellUses());
  EXPECT_EQ(0, body->Check());
  ZYLOccShapeConverter converter(Factory(out));
  const TopoDS_Shape ours = converter.ToShape(body);
  EXPECT_TRUE(BRepCheck_Analyzer(ours).IsValid());
  GProp_GProps props;
  BRepGProp::SurfaceProperties(ours, props);
  // Both pieces slope by 1 in 5: a region's area is its plan's times sqrt(1.04).
  EXPECT_NEAR((16 * 8 - 8 * 4) * std::sqrt(1.04), props.Mass(), 1e-6 * props.Mass());
  list->RemoveAll(1);
}

// A circle inside one piece gives one p-curve whose edge is kept whole:
// a loop of fewer than two edges makes no contour.
TEST_F(RelimitShellTest, ALoopOfOneEdgeInsideOnePiece) {
  ZYLLegacyElement_var surface = Patch();
  ASSERT_TRUE(surface);
  const double n = std::sqrt(26.0);
  const ZYLLegacyPoint3 center{5, 5, 1}, normal{-1 / n, 0, 5 / n}, x{5 / n, 0, 1 / n};
  const ZYLLegacyPoint3 start{5 + 2 * x[0], 5, 1 + 2 * x[2]};
  ZYLLegacyElement_var v = kit.Vertex(start);
  ZYLLegacyElement_var loop =
      kit.Loop({kit.EdgeUse(kit.Edge(kit.Circle(center, normal, x, 2, 0, 2 * M_PI), v, v), 0)}, 1);
  ZYLLegacyElement_var face = kit.Face(surface, {loop});
  const size_t before = BodyCount();
  ZYLPartImportedFace imported;
  ZYLBaseUnknown_var element(face.Get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(imported.CreateInSolidShaping(element, Impl(out)));
  // No contour: no result, and no body the face made is left behind.
  EXPECT_FALSE(list);
  EXPECT_EQ(before, BodyCount());
}

}  // namespace
