// The shell relimitation: bad input refused with 0x20001, and a face
// whose support is a surface of two C2 pieces (a B-spline patch creased
// along x = 10) cut out of its support's shell by a loop across both.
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
    const ZYLLegacyPoint3 a{row.x0, row.y0, z(row.x0)}, b{row.x1, row.y0, z(row.x1)}, c{row.x1, row.y1, z(row.x1)},
        d{row.x0, row.y1, z(row.x0)};
    ZYLLegacyElement_var va = kit.Vertex(a), vb = kit.Vertex(b), vc = kit.Vertex(c), vd = kit.Vertex(d);
    std::vector<ZYLLegacyElement_var> uses{
        kit.EdgeUse(kit.Edge(Polyline({a, {10, row.y0, 2}, b}), va, vb), 0),
        kit.EdgeUse(kit.Edge(kit.Line(b, c), vb, vc), 0),
        kit.EdgeUse(kit.Edge(Polyline({c, {10, row.y1, 2}, d}), vc, vd), 0),
        kit.EdgeUse(kit.Edge(kit.Line(d, a), vd, va), 0),
    };
    ZYLLegacyElement_var face = kit.Face(surface, {kit.Loop(uses, 1)});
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
