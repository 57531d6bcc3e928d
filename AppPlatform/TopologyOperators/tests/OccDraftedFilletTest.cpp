// A fillet whose ends land on drafted faces: the fillet's edges on the
// tilted planes carry p-curves Open CASCADE fits only within the edge's
// tolerance, and its result comes back to our body as Open CASCADE's
// fillet of the same drafted solid.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OccPeerMeasures.h"
#include "TestPeerBodies.h"
#include "WireBodyFixture.h"
#include "ZYLDynDraftOperator.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLOccShapeConverter.h"

namespace {

class OccDraftedFilletTest : public WireBodyTest {
 public:
  static std::vector<ZYLCell*> Cells(ZYLBody* b, int dimension) {
    ZYLListPtrZYLCell list;
    b->GetAllCells(list, dimension);
    std::vector<ZYLCell*> out;
    for (int i = 1; i <= list.Size(); ++i) out.push_back(list[i]);
    return out;
  }
  // The cell of ours of a dimension whose Open CASCADE image has its
  // centre of gravity at the point.
  ZYLCell* CellAt(ZYLBody* b, int dimension, const gp_Pnt& at) {
    ZYLOccShapeConverter finder(&factory);
    finder.ToShape(b);
    for (ZYLCell* cell : Cells(b, dimension)) {
      GProp_GProps props;
      if (dimension == 2) {
        BRepGProp::SurfaceProperties(finder.ShapeOf(cell), props);
      } else {
        BRepGProp::LinearProperties(finder.ShapeOf(cell), props);
      }
      if (props.CentreOfMass().Distance(at) < 1e-9) return cell;
    }
    return nullptr;
  }
  // The 20 x 10 x 10 box drafted by 5 degrees about its bottom, pulled
  // along +z, on the sides whose centres are given.
  ZYLBody* Drafted(const std::vector<gp_Pnt>& sideCentres) {
    ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 20, 10, 10));
    ZYLListPtrZYLFace sides;
    for (const gp_Pnt& at : sideCentres) sides.Append(dynamic_cast<ZYLFace*>(CellAt(box, 2, at)));
    ZYLDynDraftAngle angle(sides, 5);
    ZYLListPtrZYLDynDraftAngle angles;
    angles.Append(&angle);
    ZYLDynDraftRibbon ribbon(angles);
    ZYLListPtrZYLDynDraftRibbon ribbons;
    ribbons.Append(&ribbon);
    ZYLPlane* bottom = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLDynDraftDomain domain(ZYLMathVector(0, 0, 1), ribbons, 3, bottom);
    std::unique_ptr<ZYLDynDraft> op(ZYLDynCreateDraft(&factory, box, 0));
    op->Add(&domain);
    op->Run();
    return op->GetResult();
  }
};

// The bottom front edge filleted by 2 after a draft of the four sides, and
// of the two ends only: both ends of the fillet meet tilted planes.
TEST_F(OccDraftedFilletTest, AFilletEndingOnDraftedFacesAsOpenCascade) {
  const struct {
    const char* name;
    std::vector<gp_Pnt> sides;
  } rows[] = {
      {"four sides drafted", {gp_Pnt(0, 5, 5), gp_Pnt(20, 5, 5), gp_Pnt(10, 0, 5), gp_Pnt(10, 10, 5)}},
      {"two ends drafted", {gp_Pnt(0, 5, 5), gp_Pnt(20, 5, 5)}},
  };
  constexpr double radius = 2;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* drafted = Drafted(row.sides);
    ASSERT_NE(drafted, nullptr);
    // The bottom front edge stays on y = 0, z = 0 from x = 0 to 20 (the
    // bottom is the neutral plane).
    ZYLEdge* edge = dynamic_cast<ZYLEdge*>(CellAt(drafted, 1, gp_Pnt(10, 0, 0)));
    ASSERT_NE(edge, nullptr);
    ZYLOccShapeConverter finder(&factory);
    const TopoDS_Shape theirInput = finder.ToShape(drafted);
    const TopoDS_Edge theirEdge = TopoDS::Edge(finder.ShapeOf(edge));
    BRepFilletAPI_MakeFillet theirs(theirInput);
    theirs.Add(radius, theirEdge);
    theirs.Build();
    ASSERT_TRUE(theirs.IsDone());

    ZYLListPtrZYLEdge edges;
    edges.Append(edge);
    ZYLDynFilletRadius r(radius);
    ZYLListPtrZYLDynFilletRadius radii;
    radii.Append(&r);
    ZYLDynEdgeFilletRibbon ribbon(edges, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
    std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, drafted));
    op->Append(&ribbon);
    ZYLBody* result = nullptr;
    try {
      op->Run();
      result = op->GetResult();
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      ADD_FAILURE() << error->GetNLSMessage().ConvertToChar();
      error->Flush();
    }
    ASSERT_NE(result, nullptr);
    ZYLOccShapeConverter back(&factory);
    const TopoDS_Shape ours = back.ToShape(result);
    EXPECT_TRUE(OccValid(ours));
    const double expected = OccVolume(theirs.Shape());
    EXPECT_NEAR(OccVolume(ours), expected, 1e-6 * expected);
    EXPECT_EQ(OccCount(ours), OccCount(theirs.Shape()));
    EXPECT_LT(expected, OccVolume(theirInput) - 1);
  }
}

}  // namespace
