#include <gtest/gtest.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax2.hxx>

#include <memory>

#include "ExtrusionFixture.h"
#include "ZYLDynEdgeLength.h"
#include "ZYLCylinder.h"
#include "ZYLDynSectionOperator.h"
#include "ZYLMathConstants.h"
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
// limited away from the box: the section's length as Open CASCADE's
// section of the box by the whole cylinder.
TEST_F(SectionTest, ASectionByACurvedSurfaceCrossesTheWholeBody) {
  ZYLSurface* cylinder = factory.CreateCylinder(ZYLMathPoint(-1, -2, 3), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                7, ZYLSurLimits(0, 0, ZYLPIBY2, 1));
  ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  std::unique_ptr<ZYLDynSectionOperator> op(ZYLDynCreateIntersectionSurBody(&factory, cylinder, box));
  ASSERT_EQ(RaisedId<ZYLError>([&] { op->Run(); }), 0u);
  ASSERT_NE(op->GetResult(), nullptr);
  const TopoDS_Shape peer = BRepAlgoAPI_Section(
      BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10)),
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-1, -2, -5), gp_Dir(0, 0, 1)), 7, 20).Shape()).Shape();
  GProp_GProps properties;
  BRepGProp::LinearProperties(peer, properties);
  EXPECT_NEAR(Length(*op), properties.Mass(), 1e-6 * properties.Mass());
  // Two arcs and two sides of 10.
  EXPECT_EQ(op->GetNumberOfEdges(), 4);
}

}  // namespace
