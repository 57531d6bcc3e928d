#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>

#include <memory>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLDynEdgeLength.h"
#include "ZYLCylinder.h"
#include "ZYLDynSectionOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLOffsetSurface.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"

namespace {

class SectionTest : public ExtrusionTest {
 public:
  double Length(const ZYLDynSectionOperator& op) {
    double length = 0;
    for (int i = 1; i <= op.GetNumberOfEdges(); ++i)
      length += std::unique_ptr<ZYLDynMassProperties1DOnEdge>(ZYLDynCreateMassProperties1DOnEdge(&factory, op.GetEdge(i)))
                    ->GetLength();
    return length;
  }
};

// A box and a cylinder cut by a plane across them, and two boxes crossing:
// the sections' lengths; a plane that misses gives none.
TEST_F(SectionTest, SectionsByPlanesAndSkins) {
  ZYLPlane* middle = factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const struct {
    const char* name;
    PeerSolid solid;
    double length;
  } rows[] = {{"box", PeerBox(0, 0, 0, 10, 10, 10), 40}, {"cylinder", PeerCylinder(0, 0, 0, 2, 8), 4 * ZYLPI}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLDynSectionOperator> op(
        ZYLDynCreateIntersectionSurBody(&factory, middle, BuildPeerBody(factory, row.solid)));
    ASSERT_EQ(RaisedId<ZYLError>([&] { op->Run(); }), 0u);
    ASSERT_NE(op->GetResult(), nullptr);
    EXPECT_NEAR(Length(*op), row.length, 1e-6);
  }
  ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  // Two boxes crossing at a corner: a closed wire of six edges of 1.
  std::unique_ptr<ZYLDynSectionOperator> hybrid(
      CreateHybIntersect(&factory, BuildPeerBody(factory, PeerBox(9, 9, 9, 5, 5, 5)), box));
  ASSERT_EQ(RaisedId<ZYLError>([&] { hybrid->Run(); }), 0u);
  EXPECT_EQ(hybrid->GetNumberOfEdges(), 6);
  EXPECT_NEAR(Length(*hybrid), 6, 1e-6);
  // A skin across the box's corner: two sides of 5.
  ZYLSkinOperator skin(&factory, middle, ZYLSurLimits(5, 5, 20, 20));
  skin.Run();
  std::unique_ptr<ZYLDynSectionOperator> open(CreateHybIntersect(&factory, skin.GetResult(), box));
  ASSERT_EQ(RaisedId<ZYLError>([&] { open->Run(); }), 0u);
  EXPECT_NEAR(Length(*open), 10, 1e-6);
  ZYLPlane* above = factory.CreatePlane(ZYLMathPoint(0, 0, 50), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::unique_ptr<ZYLDynSectionOperator> none(ZYLDynCreateIntersectionSurBody(&factory, above, box));
  ASSERT_EQ(RaisedId<ZYLError>([&] { none->Run(); }), 0u);
  EXPECT_EQ(none->GetNumberOfEdges(), 0);
}

// A box cut by a cylinder about (-1, -2) of radius 7 given as a surface
// limited away from the box, and by the offset by 1 of one of radius 6:
// the section's length as Open CASCADE's section of the box by the whole
// cylinder.
TEST_F(SectionTest, ASectionByACurvedSurfaceCrossesTheWholeBody) {
  const auto cylinder = [&](double radius) {
    return factory.CreateCylinder(ZYLMathPoint(-1, -2, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), radius,
                                  ZYLSurLimits(0, 0, ZYLPIBY2, 1));
  };
  const TopoDS_Shape peer = BRepAlgoAPI_Section(
      BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10)),
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-1, -2, -5), gp_Dir(0, 0, 1)), 7, 20).Shape()).Shape();
  GProp_GProps properties;
  BRepGProp::LinearProperties(peer, properties);
  ZYLSurface* const surfaces[] = {cylinder(7), factory.CreateOffsetSurface(1, cylinder(6))};
  for (ZYLSurface* surface : surfaces) {
    ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
    std::unique_ptr<ZYLDynSectionOperator> op(ZYLDynCreateIntersectionSurBody(&factory, surface, box));
    ASSERT_EQ(RaisedId<ZYLError>([&] { op->Run(); }), 0u);
    ASSERT_NE(op->GetResult(), nullptr);
    EXPECT_NEAR(Length(*op), properties.Mass(), 1e-6 * properties.Mass());
    // Two arcs and two sides of 10.
    EXPECT_EQ(op->GetNumberOfEdges(), 4);
  }
}

// Bodies of several shells: a box with a cubic void, cut by a plane
// through the void (given as a surface and as a skin), by a box crossing
// the outer shell only and by one crossing both shells, the void's box
// itself: every shell of each against every shell of the other, the wires
// in one body, as long and of as many edges as Open CASCADE's section of
// the same shapes; a body without shell is refused, the factory kept.
TEST_F(SectionTest, BodiesOfSeveralShellsMeetShellByShell) {
  const PeerSolid outer = PeerBox(0, 0, 0, 10, 10, 10), inner = PeerBox(4, 4, 4, 2, 2, 2);
  const TopoDS_Shape hollow = BRepAlgoAPI_Cut(BuildPeerShape(outer), BuildPeerShape(inner)).Shape();
  const PeerSolid otherOuter = PeerBox(5, 5, -1, 10, 10, 12), otherInner = PeerBox(8, 8, 2, 3, 3, 3);
  ZYLPlane* middle = factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSkinOperator skin(&factory, middle, ZYLSurLimits(-5, -5, 15, 15));
  skin.Run();
  const TopoDS_Shape square = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1)), -5, 15, -5, 15).Shape();
  const struct {
    const char* name;
    ZYLBody* body;  // or the plane
    TopoDS_Shape peer;
  } rows[] = {
      {"a plane through the void", nullptr, square},
      {"a skin through the void", skin.GetResult(), square},
      {"a box crossing the outer shell", BuildPeerBody(factory, PeerBox(8, 8, 8, 4, 4, 4)),
       BuildPeerShape(PeerBox(8, 8, 8, 4, 4, 4))},
      {"a box crossing both shells", BuildPeerBody(factory, PeerBox(5, 5, 5, 10, 10, 10)),
       BuildPeerShape(PeerBox(5, 5, 5, 10, 10, 10))},
      {"a box with a void of its own", BuildPeerBodyWithVoid(factory, otherOuter, otherInner),
       BRepAlgoAPI_Cut(BuildPeerShape(otherOuter), BuildPeerShape(otherInner)).Shape()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* body = BuildPeerBodyWithVoid(factory, outer, inner);
    const size_t before = Objects();
    std::unique_ptr<ZYLDynSectionOperator> op(row.body ? CreateHybIntersect(&factory, row.body, body)
                                                       : ZYLDynCreateIntersectionSurBody(&factory, middle, body));
    ASSERT_EQ(RaisedId<ZYLError>([&] { op->Run(); }), 0u);
    ASSERT_NE(op->GetResult(), nullptr);
    const TopoDS_Shape peer = BRepAlgoAPI_Section(hollow, row.peer).Shape();
    GProp_GProps properties;
    BRepGProp::LinearProperties(peer, properties);
    EXPECT_NEAR(Length(*op), properties.Mass(), 1e-6 * properties.Mass());
    EXPECT_EQ(op->GetNumberOfEdges(), OccCount(peer).edges);
    EXPECT_EQ(PeerCountBody(op->GetResult()).edges, OccCount(peer).edges);
    // Removed, the wires leave nothing of the run behind.
    factory.Remove(dynamic_cast<ZYLKRNObject*>(op->GetResult()->GetImpl()));
    EXPECT_EQ(Objects(), before);
  }
  // A wire body has no shell to meet.
  ZYLBody* box = BuildPeerBody(factory, outer);
  std::unique_ptr<ZYLDynSectionOperator> section(ZYLDynCreateIntersectionSurBody(&factory, middle, box));
  section->Run();
  ZYLBody* wires = section->GetResult();
  const size_t before = Objects();
  std::unique_ptr<ZYLDynSectionOperator> refused(CreateHybIntersect(&factory, wires, box));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { refused->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(refused->GetResult(), nullptr);
  EXPECT_EQ(Objects(), before);
}

}  // namespace
