#include <gtest/gtest.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Ax2.hxx>
#include <gp_GTrsf.hxx>

#include <memory>
#include <vector>

#include "FreeProfileFixture.h"
#include "ZYLCloseOperator.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLMathPlane.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPlanarSolid.h"
#include "ZYLTopPrism.h"

namespace {

class PlanarSolidTest : public FreeExtrusionTest {
 public:
  // The profile's prism along z by iLength.
  ZYLBody* Prism(const std::vector<FreeContour>& iProfile, double iLength) {
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, FreeProfile(iProfile), ZYLMathVector(0, 0, 1), 0, iLength));
    op->SetWireProfile();
    op->Run();
    return op->GetResult();
  }
  // Open CASCADE's prism of the same profile.
  static TopoDS_Shape PeerPrism(const std::vector<FreeContour>& iProfile, double iLength) {
    return BRepPrimAPI_MakePrism(PeerFreeFace(iProfile), gp_Vec(0, 0, iLength)).Shape();
  }
};

// Half an ellipse and a cubic closed by a segment, inside a 10 x 10 square.
const FreeContour InnerHalfEllipse = {FreeLine(8, 2), FreeEllipse(5, 2, 3, 2, 0, ZYLPI)};
const FreeContour InnerCubic = {FreeLine(8, 2), FreeNurbs(FreePiece::Nurbs, {{8, 2}, {8, 7}, {2, 7}, {2, 2}})};

// Bodies with edges neither straight nor circular are curved for the
// rebuild from planar faces: no polyhedron, and the rebuild itself an
// input error that leaves the factory as it was.
TEST_F(PlanarSolidTest, EdgesNeitherStraightNorCircularAreCurved) {
  for (const FreeContour& contour : {InnerHalfEllipse, InnerCubic}) {
    ZYLBody* prism = Prism({contour}, 4);
    ASSERT_NE(prism, nullptr);
    ZYLTopPlanarSolid solid(&factory, "PlanarSolidTest");
    EXPECT_FALSE(solid.IsPolyhedron(prism));
    const size_t before = Objects();
    EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { solid.Build(prism, [](const ZYLMathPoint& p) { return p; }); }),
              ZYLTopOpInError::InvalidInput);
    EXPECT_EQ(Objects(), before);
  }
}

// A closed skin of planes whose top and bottom are split by such a curve
// (Open CASCADE's union of a box with a prism of the profile flush with
// both, brought over) is filled as the peer's solid, face for face; a
// prism of the profile scaled relative to the plane x = 12 by 2 measures
// as Open CASCADE's affinity of its prism.
TEST_F(PlanarSolidTest, SkinsAndScalingsOfBodiesWithSuchEdges) {
  const struct {
    const char* name;
    FreeContour profile;
    size_t faces;  // of the box split at its top and bottom
  } rows[] = {{"half an ellipse", InnerHalfEllipse, 8}, {"a cubic", InnerCubic, 8}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10));
    const TopoDS_Shape peer = BRepAlgoAPI_Fuse(box, PeerPrism({row.profile}, 10)).Shape();
    ASSERT_TRUE(OccValid(peer));
    ZYLOccShapeConverter converter(&factory);
    ZYLBody* skin = converter.ToBody(peer);
    ZYLListPtrZYLCell faces;
    skin->GetAllCells(faces, 2);
    EXPECT_EQ(static_cast<size_t>(faces.Size()), row.faces);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLCloseOperator> close(new ZYLCloseOperator(&factory, skin, &journal));
    close->Run();
    ASSERT_NE(close->GetResult(), nullptr);
    const TopoDS_Shape filled = ZYLOccShapeConverter(&factory).ToShape(close->GetResult());
    EXPECT_NEAR(RectangleVolume(filled), 1000, 1e-6 * 1000);
    EXPECT_EQ(OccCount(filled), OccCount(peer));
    EXPECT_EQ(OccEuler(filled), OccEuler(peer));
    EXPECT_TRUE(OccValid(filled));
    EXPECT_EQ(static_cast<size_t>(journal.GetNumberOfEntries()), row.faces);

    ZYLBody* prism = Prism({row.profile}, 4);
    ASSERT_NE(prism, nullptr);
    std::unique_ptr<ZYLDynTransformationOperator> scale(ZYLDynCreateTransformation(&factory, prism));
    scale->SetTransformation(ZYLMathPlane(ZYLMathPoint(12, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)), 2.0);
    scale->Run();
    gp_GTrsf stretch;
    stretch.SetAffinity(gp_Ax2(gp_Pnt(12, 0, 0), gp_Dir(1, 0, 0)), 2.0);
    const TopoDS_Shape theirs = BRepBuilderAPI_GTransform(PeerPrism({row.profile}, 4), stretch, true).Shape();
    const double volume = 2 * AreaAt(PeerPrism({row.profile}, 4), 0) * 4;
    ExpectLikeTheirs(scale->GetResult(), theirs, volume, 0, 4);
  }
}

}  // namespace
