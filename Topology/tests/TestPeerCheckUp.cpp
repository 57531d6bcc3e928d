// The check-up against Open CASCADE's BRepCheck_Analyzer on broken boxes:
// each row builds the unit box in both kernels from one description
// (TestPeerSolids.h), breaks it the same way in each, and asks that where
// the analyzer reports a fault the check-up reports the named offence. The
// sound box is clean in both.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepCheck_Status.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "TestCheckUpFixture.h"
#include "TestCheckUpHoles.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLLists.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"

namespace {

// Our box and its cells, with the shell a mutation adds outside the volume.
struct OurBox {
  // Owns the body, and AddSquareLoop is handed it again to add loops, so it must outlive the box.
  ZYLGeoFactoryKRN* factory = nullptr;
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLCXVolume* volume = nullptr;
  // The first shell PeerShells gives for the body; the rows break this one in place.
  ZYLCXShell* shell = nullptr;
  std::vector<ZYLCXFace*> faces;
  // Null unless a row makes a shell of its own; when set, CheckOurBox checks it in a second pass.
  ZYLCXShell* extra = nullptr;
};

// Builds the body, then reaches through its interfaces to the implementation objects the mutations
// act on. The cell lists count from 1, the shell's array of faces from 0.
OurBox BuildOurBox(ZYLGeoFactoryKRN& factory, const PeerSolid& solid) {
  OurBox box;
  ZYLBody* body = BuildPeerBody(factory, solid);
  box.factory = &factory;
  box.bodyItf = body;
  box.body = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  ZYLListPtrZYLCell edges, volumes;
  body->GetAllCells(edges, 1);
  std::vector<ZYLCXEdge*> impls;
  for (int i = 1; i <= edges.Size(); ++i) impls.push_back(dynamic_cast<ZYLCXEdge*>(edges[i]->GetImpl()));
  // The builder leaves only the corner point in a vertex's macro point, while the body check
  // expects the edges' end points there as well. Without this step the sound box could not serve
  // as a clean starting point.
  KeepEdgeEndsInMacroPoints(impls);
  body->GetAllCells(volumes, 3);
  box.volume = dynamic_cast<ZYLCXVolume*>(volumes[1]->GetImpl());
  box.shell = PeerShells(body).front();
  // Kept in the shell's order, so faces[i] is also the shell's use i; OneFaceReversed relies on
  // this kind of index when it turns use 2.
  for (int32_t f = 0; f < box.shell->GetNbFaces(); ++f)
    box.faces.push_back(dynamic_cast<ZYLCXFace*>(box.shell->GetFaces()[f]->GetClass()));
  return box;
}

// Open CASCADE's box taken apart: its faces in order.
std::vector<TopoDS_Face> FacesOf(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> faces;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) faces.push_back(TopoDS::Face(it.Current()));
  return faces;
}

// Puts the faces in one shell and the shell in one solid. Nothing is sewn or tested: faces are
// joined only by the edges they already share, which is what lets a row build an unsound solid.
TopoDS_Shape SolidOfFaces(const std::vector<TopoDS_Shape>& faces) {
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (const TopoDS_Shape& face : faces) builder.Add(shell, face);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

// The face with its first wire's first edge copied (new vertices).
TopoDS_Shape FaceWithAnEdgeApart(const TopoDS_Face& face) {
  BRep_Builder builder;
  // EmptyCopied keeps the face's surface and orientation but none of its wires, so each wire has
  // to be added again below.
  TopoDS_Face rebuilt = TopoDS::Face(face.EmptyCopied());
  for (TopoDS_Iterator w(face); w.More(); w.Next()) {
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    // Set anew for each wire, so a face with holes would get one copied edge per wire; a box's
    // face has a single wire.
    bool first = true;
    for (TopoDS_Iterator e(w.Value()); e.More(); e.Next()) {
      if (first) {
        // The copy has vertices of its own at the same places as the old ones. The wire still
        // closes in space, but its neighbours no longer share a vertex with this edge.
        BRepBuilderAPI_Copy copy(e.Value());
        builder.Add(wire, copy.Shape());
        first = false;
      } else {
        builder.Add(wire, e.Value());
      }
    }
    builder.Add(rebuilt, wire.Oriented(w.Value().Orientation()));
  }
  return rebuilt;
}

// The face with its wire turned over.
TopoDS_Shape FaceTurningClockwise(const TopoDS_Face& face) {
  BRep_Builder builder;
  TopoDS_Face rebuilt = TopoDS::Face(face.EmptyCopied());
  // Reversed gives a turned handle on the same wire, so the edges stay shared with the
  // neighbouring faces and the turn is the only thing broken.
  for (TopoDS_Iterator w(face); w.More(); w.Next()) builder.Add(rebuilt, w.Value().Reversed());
  return rebuilt;
}

// Open CASCADE's box with square holes of side size at the given corners
// in its bottom face (z = 0).
TopoDS_Shape BoxWithHoles(const TopoDS_Shape& box, std::initializer_list<gp_Pnt> corners, double size) {
  const std::vector<TopoDS_Face> all = FacesOf(box);
  std::vector<TopoDS_Shape> faces(all.begin(), all.end());
  // Finds the face whose vertices all have z exactly 0. The exact comparison suits a box whose low
  // corner is at z = 0; if no face passed, face 0 would be taken.
  size_t bottom = 0;
  for (size_t f = 0; f < all.size(); ++f) {
    TopExp_Explorer vertex(all[f], TopAbs_VERTEX);
    bool flat = true;
    for (; vertex.More(); vertex.Next()) flat = flat && BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())).Z() == 0;
    if (flat) bottom = f;
  }
  BRepBuilderAPI_MakeFace holed(all[bottom]);
  for (const gp_Pnt& p : corners) {
    // Four corners and a closing side: from (2, 2) with size 0.5 they are (2, 2), (2.5, 2), (2.5,
    // 2.5), (2, 2.5), anticlockwise seen from +z. The wire is reversed before it is added as a
    // hole.
    BRepBuilderAPI_MakePolygon square(p, gp_Pnt(p.X() + size, p.Y(), 0), gp_Pnt(p.X() + size, p.Y() + size, 0),
                                      gp_Pnt(p.X(), p.Y() + size, 0), true);
    holed.Add(TopoDS::Wire(square.Wire().Reversed()));
  }
  faces[bottom] = holed.Face();
  return SolidOfFaces(faces);
}

// Every status the analyzer gives any subshape, alone or in its context.
std::set<BRepCheck_Status> AnalyzerStatuses(const TopoDS_Shape& shape) {
  std::set<BRepCheck_Status> statuses;
  BRepCheck_Analyzer analyzer(shape);
  const auto note = [&](const BRepCheck_ListOfStatus& list) {
    for (BRepCheck_ListOfStatus::Iterator it(list); it.More(); it.Next())
      if (it.Value() != BRepCheck_NoError) statuses.insert(it.Value());
  };
  const auto visit = [&](const TopoDS_Shape& sub) {
    // The analyzer may hold no result for a subshape, hence the null test.
    const Handle(BRepCheck_Result)& result = analyzer.Result(sub);
    if (result.IsNull()) return;
    note(result->Status());
    // Some faults are recorded only for a subshape as used in a larger one, such as an edge in a
    // face; the status of the subshape alone would miss them.
    for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
      note(result->StatusOnShape());
  };
  // A solid is met again by the loop below, and a shared edge once per face; the set absorbs the
  // repeats.
  visit(shape);
  for (TopAbs_ShapeEnum type : {TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX})
    for (TopExp_Explorer it(shape, type); it.More(); it.Next()) visit(it.Current());
  // Makes sure that an invalid shape never comes back with an empty set, even when no single
  // status explains it.
  if (!analyzer.IsValid() && statuses.empty()) statuses.insert(BRepCheck_CheckFail);
  return statuses;
}

// One fault made twice: ours changes the box in place, theirs returns a broken shape made from the
// sound one. Both are plain function pointers, so the lambdas in the table cannot capture
// anything.
struct PeerBreak {
  const char* name;
  void (*ours)(OurBox&);
  TopoDS_Shape (*theirs)(const TopoDS_Shape&);
  BRepCheck_Status status;  // what the analyzer reports
  // Subject and keyword must both equal those of one finding, letter for letter.
  const char* subject;
  const char* keyword;
};

// A face index counts in each kernel's own order, so the same number need not mean the same side
// of the box in both.
const PeerBreak kPeerBreaks[] = {
    {"FaceMissingFromTheShell", [](OurBox& b) { b.shell->RemoveCellImpl(b.faces[1]); },
     [](const TopoDS_Shape& s) {
       // Five faces remain, and the four edges around the gap are left with one face each.
       const std::vector<TopoDS_Face> all = FacesOf(s);
       std::vector<TopoDS_Shape> faces(all.begin(), all.end());
       faces.erase(faces.begin() + 1);
       return SolidOfFaces(faces);
     },
     BRepCheck_NotClosed, "EulerOnAdjacentLoop", "NoAdjacence"},
    {"OneFaceReversed",
     [](OurBox& b) {
       // The face's use turned against the others'.
       const ZYLSubdBoolean stored = b.shell->GetOriFacesVsShell()[2];
       // Flips whatever is stored instead of setting a fixed value, since the use may start out
       // either way.
       b.shell->SetStoredOrientation(2, stored == ZYLSubdTrue ? ZYLSubdFalse : ZYLSubdTrue);
     },
     [](const TopoDS_Shape& s) {
       const std::vector<TopoDS_Face> all = FacesOf(s);
       std::vector<TopoDS_Shape> faces(all.begin(), all.end());
       faces[2].Reverse();
       return SolidOfFaces(faces);
     },
     BRepCheck_BadOrientationOfSubshape, "EulerOnAdjacentLoop", "Disoriented"},
    {"AFaceListedTwice",
     [](OurBox& b) { b.shell->LinkFace(b.faces[3]->GetSubdFace(), ZYLSubdTrue, b.shell->GetNbFaces()); },
     [](const TopoDS_Shape& s) {
       const std::vector<TopoDS_Face> all = FacesOf(s);
       std::vector<TopoDS_Shape> faces(all.begin(), all.end());
       faces.push_back(all[3]);
       return SolidOfFaces(faces);
     },
     // One might expect RedundantFace; the analyzer finds the shell badly
     // nested instead.
     BRepCheck_InvalidImbricationOfShells, "Face", "Twice"},
    {"AShellOfTwoDisjointFaces",
     [](OurBox& b) {
       // The shell is made in the body's container and reuses two faces of the box. Faces 0 and 1
       // must be opposite sides: two adjacent ones share an edge and would be connected.
       b.extra = b.body->CreateShellInContainer(1);
       b.extra->AddCellImpl(b.faces[0], 1);
       b.extra->AddCellImpl(b.faces[1], 1);
     },
     [](const TopoDS_Shape& s) {
       const std::vector<TopoDS_Face> all = FacesOf(s);
       BRep_Builder builder;
       TopoDS_Shell shell;
       builder.MakeShell(shell);
       builder.Add(shell, all[0]);
       builder.Add(shell, all[1]);
       return TopoDS_Shape(shell);
     },
     BRepCheck_NotConnected, "IsAConnexDomain", "denied"},
    {"ALoopWhoseEdgesDoNotShareVertices",
     [](OurBox& b) {
       ZYLSubdBoundingEdge* use = b.faces[0]->GetSubdFace()->GetFirstLoop()->GetFirstEdge();
       auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
       // The new vertex takes the old end's point, so the edge keeps its geometry and only the
       // sharing of the vertex with the next edge is lost.
       ZYLCXVertex* loose = b.body->CreateVertexInContainer();
       ZYLCXVertex* end = nullptr;
       edge->GetVerticesImpl(nullptr, &end);
       loose->SetPoint(end->GetPoint(), 1);
       edge->SetEndVertex(loose);
     },
     [](const TopoDS_Shape& s) {
       const std::vector<TopoDS_Face> all = FacesOf(s);
       std::vector<TopoDS_Shape> faces(all.begin(), all.end());
       faces[0] = FaceWithAnEdgeApart(all[0]);
       return SolidOfFaces(faces);
     },
     BRepCheck_NotClosed, "AdjacentEdges", "DisjointVertices"},
    {"AnOuterLoopTurningClockwise", [](OurBox& b) { b.faces[0]->GetSubdFace()->GetFirstLoop()->SetOriVsFace(-1); },
     [](const TopoDS_Shape& s) {
       const std::vector<TopoDS_Face> all = FacesOf(s);
       std::vector<TopoDS_Shape> faces(all.begin(), all.end());
       faces[0] = FaceTurningClockwise(all[0]);
       return SolidOfFaces(faces);
     },
     BRepCheck_BadOrientationOfSubshape, "GeometryMatterSide", "failed"},
    {"AnInnerLoopOutsideTheOuter",
     [](OurBox& b) { AddSquareLoop(*b.factory, b.bodyItf, b.faces[0], 2, 2, 0.5); },
     [](const TopoDS_Shape& s) { return BoxWithHoles(s, {gp_Pnt(2, 2, 0)}, 0.5); },
     BRepCheck_InvalidImbricationOfWires, "InternalLoop", "Outer"},
    {"TwoOverlappingInnerLoops",
     [](OurBox& b) {
       // In BoxWithHoles the same numbers give squares from 0.1 to 0.6 and from 0.3 to 0.8, both
       // inside the unit face and overlapping from 0.3 to 0.6 each way.
       AddSquareLoop(*b.factory, b.bodyItf, b.faces[0], 0.1, 0.1, 0.5);
       AddSquareLoop(*b.factory, b.bodyItf, b.faces[0], 0.3, 0.3, 0.5);
     },
     [](const TopoDS_Shape& s) { return BoxWithHoles(s, {gp_Pnt(0.1, 0.1, 0), gp_Pnt(0.3, 0.3, 0)}, 0.5); },
     BRepCheck_IntersectingWires, "InternalLoop", "InInternal"},
    {"AnEmptyShell", [](OurBox& b) { b.extra = b.body->CreateShellInContainer(1); },
     [](const TopoDS_Shape&) {
       BRep_Builder builder;
       TopoDS_Shell shell;
       builder.MakeShell(shell);
       return TopoDS_Shape(shell);
     },
     BRepCheck_EmptyShell, "Face", "Empty"},
};

// Counts findings of any kind, so the row test asks separately for a repressive error.
int CountPeerFindings(const ZYLCX_CHECKUP& reporter, const char* subject, const char* keyword) {
  return static_cast<int>(std::count_if(
      reporter.GetFindings().begin(), reporter.GetFindings().end(),
      [&](const ZYLCX_CHECKUP::Finding& f) { return f.subject == subject && f.keyword == keyword; }));
}

// Text for a failed expectation; findings that only report a rule respected are left out.
std::string DescribePeerFindings(const ZYLCX_CHECKUP& reporter) {
  std::string text;
  for (const ZYLCX_CHECKUP::Finding& f : reporter.GetFindings())
    if (f.kind != ZYLCX_CHECKUP::KindRespect) text += f.subject + "/" + f.keyword + " ";
  return text;
}

// Our check-up of the box: the body, then a shell added outside its
// volume as the body's check-up would meet it inside one.
void CheckOurBox(ZYLCX_CHECKUP& reporter, OurBox& box) {
  reporter.Generate(box.body);
  if (!box.extra) return;
  // A named local, so that it lives until the extra shell has been checked.
  const CheckUpInsideVolume inside(box.body, box.volume, box.extra);
  reporter.Generate(box.extra);
}

class PeerCheckUp : public ::testing::Test {
 protected:
  // The call returns the former setting, which TearDown puts back so that other tests in the same
  // run are not affected.
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }
  // Each test gets a new fixture and so a new factory; no row sees a box another row has broken.
  ZYLGeoFactoryKRN factory;
  // The rows count on this size and place: the bottom lies at z = 0, and a hole at (2, 2) falls
  // outside a side of 1.
  const PeerSolid unit = PeerBox(0, 0, 0, 1, 1, 1);

 private:
  int _previousCheck = 0;
};

// The control for the rows: it shows that what they find comes from the mutation and not from the
// builders.
TEST_F(PeerCheckUp, TheSoundBoxIsCleanInBoth) {
  OurBox box = BuildOurBox(factory, unit);
  ZYLCX_CHECKUP reporter("sound", 0);
  CheckOurBox(reporter, box);
  EXPECT_EQ(reporter.NumberOfErrors(), 0) << DescribePeerFindings(reporter);
  EXPECT_TRUE(BRepCheck_Analyzer(BuildPeerShape(unit)).IsValid());
}

// PeerCheckUp already derives from Test, so only the parameter interface is added here.
class PeerCheckUpRows : public PeerCheckUp, public ::testing::WithParamInterface<PeerBreak> {};

TEST_P(PeerCheckUpRows, WhereTheAnalyzerFindsAFaultTheCheckUpReportsIt) {
  const PeerBreak& row = GetParam();
  // The analyzer's side comes first: a row whose shape shows no fault stops at the assertion,
  // which also makes reading the first status below possible. Further statuses beside the expected
  // one are allowed.
  const std::set<BRepCheck_Status> statuses = AnalyzerStatuses(row.theirs(BuildPeerShape(unit)));
  ASSERT_FALSE(statuses.empty());
  EXPECT_TRUE(statuses.count(row.status)) << "first status " << static_cast<int>(*statuses.begin());
  OurBox box = BuildOurBox(factory, unit);
  row.ours(box);
  ZYLCX_CHECKUP reporter(row.name, 0);
  CheckOurBox(reporter, box);
  EXPECT_GT(CountPeerFindings(reporter, row.subject, row.keyword), 0) << DescribePeerFindings(reporter);
  EXPECT_GT(reporter.NumberOfRepressiveErrors(), 0);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(UnitBox, PeerCheckUpRows, ::testing::ValuesIn(kPeerBreaks),
                         [](const ::testing::TestParamInfo<PeerBreak>& info) { return std::string(info.param.name); });

}  // namespace
