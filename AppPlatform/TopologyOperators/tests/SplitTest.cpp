#include <gtest/gtest.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLCXBody.h"
#include "ZYLCylinder.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLSkinOperator.h"
#include "ZYLElementarySurface.h"
#include "ZYLOffsetSurface.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLKnotVector.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsSurface.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLTabulatedCylinder.h"
#include "ZYLTopOpErrors.h"

namespace {

class SplitTest : public ExtrusionTest {};

struct SplitRow {
  const char* name;
  PeerSolid solid;
  int type;
  PeerSolid kept;  // Open CASCADE's solid of the part kept
  double volume;
};

// The part of each solid on one side of the plane z = 5 (normal up) beside
// Open CASCADE's solid of that part; the body split stays whole.
TEST_F(SplitTest, SplitByAPlaneKeepsTheSideItsTypeNames) {
  const std::vector<SplitRow> rows = {
      {"box, the normal's side", PeerBox(0, 0, 0, 10, 10, 20), 1, PeerBox(0, 0, 5, 10, 10, 15), 1500},
      {"box, the other side", PeerBox(0, 0, 0, 10, 10, 20), 2, PeerBox(0, 0, 0, 10, 10, 5), 500},
      {"cylinder, the normal's side", PeerCylinder(1, 1, 0, 2, 8), 1, PeerCylinder(1, 1, 5, 2, 3), 12 * ZYLPI},
  };
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  for (const SplitRow& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* body = BuildPeerBody(factory, row.solid);
    std::unique_ptr<ZYLDynSplitOperator> op(ZYLDynCreateSplit(&factory, body, row.type));
    op->SetCuttingElement(plane);
    op->Run();
    ExpectLikePeer(op->GetResult(), BuildPeerShape(row.kept), row.volume);
    const PeerConversion whole = PeerShapeOfBody(body);
    ASSERT_TRUE(whole.failure.empty()) << whole.failure;
    EXPECT_NEAR(PeerVolume(whole.shape), PeerVolume(BuildPeerShape(row.solid)), 1e-9 * row.volume);
  }
}

// The part of a box on each side of a curved cutting element beside Open
// CASCADE's part (the box cut by, or in common with, the solid the element
// bounds): a cylinder, a cone or a sphere given as a surface limited away
// from the box (its whole closed skin), a cylindrical patch given as a
// skin, offsets of those surfaces and of a plane. Type 1 keeps the side
// the element's normal points to: outside (above the plane).
TEST_F(SplitTest, SplitByACurvedElementKeepsTheSideItsTypeNames) {
  // A face's surface may be limited to the face: the split reaches past.
  ZYLSurface* cylinder = factory.CreateCylinder(ZYLMathPoint(-1, -2, 3), ZYLMathVector(0, 0, 1),
                                                ZYLMathVector(1, 0, 0), 7, ZYLSurLimits(0, 0, ZYLPIBY2, 1));
  ZYLSurface* wider = factory.CreateCylinder(ZYLMathPoint(-1, -2, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 7,
                                             ZYLSurLimits(-0.2, -5, 1.9, 13));
  ZYLSurface* sphere = factory.CreateSphere(ZYLMathPoint(12, 5, 12), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                            ZYLMathVector(0, 1, 0), 5, ZYLSurLimits(0, 0, 1, 1));
  // A part of the cylinder reaching past the box.
  ZYLSkinOperator patch(&factory, wider, ZYLSurLimits(-0.2, -5, 1.9, 13));
  patch.Run();
  // A cone about the cylinder's axis, 7 wide at z = 3, opening upwards.
  const double slope = std::tan(0.1);
  const auto cone = [&](double radius) {
    return factory.CreateCone(ZYLMathPoint(-1, -2, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                              ZYLMathVector(0, 1, 0), radius, 0.1, ZYLSurLimits(0, 0, ZYLPIBY2, 1));
  };
  // Offsets: outwards (along Du ^ Dv) by 1 from a cylinder of radius 6, a
  // sphere of radius 4, a cone 1 / cos(0.1) narrower; twice by 0.5 from
  // the plane z = 4 (its normal up).
  ZYLSurface* offsetCylinder = factory.CreateOffsetSurface(
      1, factory.CreateCylinder(ZYLMathPoint(-1, -2, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 6,
                                ZYLSurLimits(0, 0, ZYLPIBY2, 1)));
  ZYLSurface* offsetSphere = factory.CreateOffsetSurface(
      1, factory.CreateSphere(ZYLMathPoint(12, 5, 12), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                              ZYLMathVector(0, 1, 0), 4, ZYLSurLimits(0, 0, 1, 1)));
  ZYLSurface* offsetCone = factory.CreateOffsetSurface(1, cone(7 - 1 / std::cos(0.1)));
  ZYLSurface* offsetPlane = factory.CreateOffsetSurface(
      0.5, factory.CreateOffsetSurface(0.5, factory.CreatePlane(ZYLMathPoint(0, 0, 4), ZYLMathVector(1, 0, 0),
                                                                ZYLMathVector(0, 1, 0))));
  const PeerSolid frustum = PeerCone(-1, -2, -1, 7 - 4 * slope, 7 + 8 * slope, 12);
  const TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10));
  const struct {
    const char* name;
    ZYLSurface* surface;  // or
    ZYLBody* skin;
    PeerSolid bounded;  // the solid the element bounds
  } rows[] = {
      {"a cylinder", cylinder, nullptr, PeerCylinder(-1, -2, -1, 7, 12)},
      {"a sphere", sphere, nullptr, PeerSphere(12, 5, 12, 5)},
      {"a cylindrical patch", nullptr, patch.GetResult(), PeerCylinder(-1, -2, -1, 7, 12)},
      {"a cone", cone(7), nullptr, frustum},
      {"an offset of a cylinder", offsetCylinder, nullptr, PeerCylinder(-1, -2, -1, 7, 12)},
      {"an offset of a sphere", offsetSphere, nullptr, PeerSphere(12, 5, 12, 5)},
      {"an offset of a cone", offsetCone, nullptr, frustum},
      {"an offset of an offset of a plane", offsetPlane, nullptr, PeerBox(-1, -1, -1, 12, 12, 6)},
  };
  for (const auto& row : rows) {
    for (const int type : {1, 2}) {
      SCOPED_TRACE(std::string(row.name) + (type == 1 ? ", outside" : ", inside"));
      ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
      std::unique_ptr<ZYLDynSplitOperator> op(ZYLDynCreateSplit(&factory, body, type));
      if (row.surface)
        op->SetCuttingElement(row.surface);
      else
        op->SetCuttingElement(row.skin);
      op->Run();
      const TopoDS_Shape peer =
          PeerBoolean(type == 1 ? PeerOperation::Diff : PeerOperation::Inter, box, BuildPeerShape(row.bounded));
      ExpectLikePeer(op->GetResult(), peer, PeerVolume(peer));
    }
  }
}

// A cone's nappe whose apex lies inside the box (about x = y = 5, 3 wide
// at z = 8, opening upwards), beside Open CASCADE's box less, or in common
// with, the cone from its apex up past the box. Volumes and validity are
// the peer's. The nappe turns a whole period inside the box, where the
// closed skin's two half turns meet: the simplification merges no faces
// spanning a whole period, so ours keeps the cone in two faces (one face,
// two edges and one vertex more than the peer).
TEST_F(SplitTest, SplitByAConeWithItsApexInsideKeepsTheSideItsTypeNames) {
  const double steep = std::tan(0.4), apex = 8 - 3 / steep;
  ZYLSurface* cone = factory.CreateCone(ZYLMathPoint(5, 5, 8), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                        ZYLMathVector(0, 1, 0), 3, 0.4, ZYLSurLimits(0, 0, ZYLPIBY2, 1));
  const TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10));
  const TopoDS_Shape nappe = BuildPeerShape(PeerCone(5, 5, apex, 0, (12 - apex) * steep, 12 - apex));
  for (const int type : {1, 2}) {
    SCOPED_TRACE(type == 1 ? "outside" : "inside");
    std::unique_ptr<ZYLDynSplitOperator> op(
        ZYLDynCreateSplit(&factory, BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10)), type));
    op->SetCuttingElement(cone);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const TopoDS_Shape peer = PeerBoolean(type == 1 ? PeerOperation::Diff : PeerOperation::Inter, box, nappe);
    const PeerConversion ours = PeerShapeOfBody(op->GetResult());
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_NEAR(PeerVolume(ours.shape), PeerVolume(peer), 1e-6 * PeerVolume(peer));
    EXPECT_TRUE(PeerValid(ours.shape));
    const PeerCounts counts = PeerCountShape(peer);
    EXPECT_EQ(PeerCountBody(op->GetResult()), (PeerCounts{counts.faces + 1, counts.edges + 2, counts.vertices + 1}));
  }
}

// The part of a box above and below a NURBS surface reaching past it (a
// parabolic trough along y, level or rising along y) and the offset by 1
// of the level one, beside Open CASCADE's part: the box in common with, or
// less, the surface's face extruded up. Type 1 keeps the side of Du ^ Dv:
// up.
TEST_F(SplitTest, SplitByANurbsSurfaceOrItsOffsetKeepsTheSideItsTypeNames) {
  const TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10));
  const auto trough = [&](double rise) {
    // Rows of poles along x (u, degree 2), each across y (v, degree 1).
    std::vector<ZYLMathPoint> poles;
    for (const auto& [x, z] : {std::pair{-2.0, 4.0}, {5.0, 8.0}, {12.0, 4.0}})
      for (const double y : {-2.0, 12.0}) poles.emplace_back(x, y, z + (y > 0 ? rise : 0));
    return factory.CreateNurbsSurface(ZYLKnotVector(2, {0, 1}, {3, 3}), ZYLKnotVector(1, {0, 1}, {2, 2}), poles, {});
  };
  const struct {
    const char* name;
    ZYLSurface* surface;
  } rows[] = {{"level", trough(0)}, {"rising", trough(1)}, {"offset", factory.CreateOffsetSurface(1, trough(0))}};
  for (const auto& row : rows) {
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape above =
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(converter.ToSurface(row.surface), 1e-7).Shape(), gp_Vec(0, 0, 20))
            .Shape();
    for (const int type : {1, 2}) {
      SCOPED_TRACE(std::string(row.name) + (type == 1 ? ", above" : ", below"));
      ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
      std::unique_ptr<ZYLDynSplitOperator> op(ZYLDynCreateSplit(&factory, body, type));
      op->SetCuttingElement(row.surface);
      op->Run();
      ASSERT_NE(op->GetResult(), nullptr);
      const TopoDS_Shape peer =
          type == 1 ? BRepAlgoAPI_Common(box, above).Shape() : BRepAlgoAPI_Cut(box, above).Shape();
      const TopoDS_Shape ours = converter.ToShape(op->GetResult());
      EXPECT_NEAR(OccVolume(ours), OccVolume(peer), 1e-6 * OccVolume(peer));
      EXPECT_EQ(OccCount(ours), OccCount(peer));
      EXPECT_TRUE(OccValid(ours));
      EXPECT_EQ(OccEuler(ours), OccEuler(peer));
    }
  }
}

// A split type other than 1 and 2 has no side: refused when the operator
// is made. No cutting element, an offset that folds a cylinder through
// its axis and a surface without bounds are refused when run.
TEST_F(SplitTest, UndefinedTypesAndCuttersAreRefused) {
  ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 20));
  for (const int type : {0, 3, -1}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { delete ZYLDynCreateSplit(&factory, body, type); }),
              ZYLTopOpInError::InvalidInput);
  }
  std::unique_ptr<ZYLDynSplitOperator> op(ZYLDynCreateSplit(&factory, body, 1));
  const size_t before = Objects();
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  ZYLSurface* offset = factory.CreateOffsetSurface(
      -7, factory.CreateCylinder(ZYLMathPoint(5, 5, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 7,
                                 ZYLSurLimits(0, 0, ZYLPIBY2, 1)));
  // A tabulated cylinder over an endless line has no bounds.
  ZYLSurface* endless = factory.CreateTabulatedCylinder(
      factory.CreateLine(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLCrvLimits(-ZYLGeoInfinite, ZYLGeoInfinite)),
      ZYLMathVector(0, 1, 0), -20, 20);
  for (ZYLSurface* surface : {offset, endless}) {
    SCOPED_TRACE(surface == offset ? "folded" : "endless");
    op->SetCuttingElement(surface);
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
    EXPECT_EQ(op->GetResult(), nullptr);
  }
  EXPECT_EQ(Objects(), before + 4);
}

// The result keeps the surfaces and p-lines it took from the split's copy
// and square skin: written with its factory's container, it reads back
// whole, with as many objects and the same volume; removed, it leaves the
// factory as it was before the split.
TEST_F(SplitTest, TheResultSavesAndReadsBackWithWhatItTookFromTheCopyAndTheSkin) {
  ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const size_t before = Objects();
  std::unique_ptr<ZYLDynSplitOperator> op(ZYLDynCreateSplit(&factory, body, 1));
  op->SetCuttingElement(plane);
  op->Run();
  ASSERT_NE(op->GetResult(), nullptr);
  ZYLKRNStream written;
  ASSERT_EQ(ZYLSaveKRNContainer(&factory, written), S_OK);
  ZYLKRNStream reading(written.GetData(), written.GetSize());
  ZYLGeoFactoryKRN* read = nullptr;
  ASSERT_EQ(ZYLLoadKRNContainer(reading, read), S_OK);
  std::unique_ptr<ZYLGeoFactoryKRN> owned(read);
  EXPECT_EQ(read->GetContainer()->GetObjectCount(), Objects());
  auto* readResult = dynamic_cast<ZYLCXBody*>(read->GetContainer()->FindObjectFromTag(
      dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl())->GetPersistentTag()));
  ASSERT_NE(readResult, nullptr);
  const PeerConversion half = PeerShapeOfBody(readResult->GetBodyInterface());
  ASSERT_TRUE(half.failure.empty()) << half.failure;
  EXPECT_NEAR(PeerVolume(half.shape), 500, 1e-6 * 500);
  factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
  EXPECT_EQ(Objects(), before);
}

}  // namespace
