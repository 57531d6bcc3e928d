// Moves, transformed copies, links, sizes and dumps of the topology
// objects, on the unit cube.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCloneManager.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathLine.h"
#include "ZYLString.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

// The matrix is diagonal with determinant 1 * 1 * -1 = -1, so it reverses handedness. The mirror
// tests rely on that sign to see orientations flip.
const double MirrorZ[12] = {1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0};  // z -> -z

// Needs a vertex that already has a point, which a newly created vertex lacks.
ZYLMathPoint PointOf(const ZYLCXVertex* vertex) { return vertex->GetPoint()->GetMathPoint(); }

// Compares by distance, since moved coordinates may differ by rounding. The check does not stop
// the test, and a failure is reported at this line rather than at the caller's.
void ExpectSamePoint(const ZYLMathPoint& a, const ZYLMathPoint& b) { EXPECT_LT(a.DistanceTo(b), 1e-12); }

// The cube's faces with their orientations in the shell, by rank.
std::vector<short> ShellOrientations(const ZYLCXShell* shell) {
  std::vector<short> out;
  for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
    // Set to 0 anew for each rank, so an orientation that was not written shows as 0 and not as
    // the previous face's value.
    short o = 0;
    shell->GetCellImpl(rank, &o);
    out.push_back(o);
  }
  return out;
}

// Reports that a line's parameter runs the other way on its image (the
// image itself is the usual one).
class ReversingManager : public ZYLTransfoManager {
 public:
  ReversingManager(ZYLGeoFactory* target, const ZYLMathTransformation& t, int inPlace)
      : ZYLTransfoManager(target, t, inPlace) {}
  // The base class does the real work; only the parameter map is exchanged, and only where the
  // base gave one. The pointer handed out leads into this manager, which must therefore outlive
  // its use.
  void ComputeW(const ZYLCurve* curve, ZYLCurve*& image, const ZYLMathTransformation1D*& parameters) override {
    ZYLTransfoManager::ComputeW(curve, image, parameters);
    if (parameters) parameters = &_reversed;
  }

 private:
  // Factor -1 and shift 1 take t to 1 - t: 0 becomes 1, 1 becomes 0 and 0.25 becomes 0.75, so the
  // range 0 to 1 is kept but run backwards.
  ZYLMathTransformation1D _reversed{-1.0, 1.0};
};

TEST_F(CubeTest, TranslationMovesInPlaceAndResetsBoxes) {
  const std::vector<short> orientations = ShellOrientations(cube->shell);
  // Kept only to compare addresses later: the vertex must end up with another point object, while
  // the vertex itself stays the same.
  ZYLPoint* oldPoint = cube->vertices[7]->GetPoint();
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(ZYLMathVector(1, 2, 3)), 1);
  // With the in-place flag at 1 the image of the body is the body itself, so the cube's own
  // pointers remain valid for the checks below.
  EXPECT_EQ(manager.ReadImage(cube->body), static_cast<ZYLKRNObject*>(cube->body));
  EXPECT_EQ(ZYLCXBody::_CloneBody, nullptr);
  // The same topology, moved geometry.
  EXPECT_EQ(cube->body->GetDomainImpl(1), static_cast<ZYLCXDomain*>(cube->lump));
  EXPECT_EQ(cube->body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  EXPECT_EQ(cube->body->WasModified(), 1);
  EXPECT_NE(cube->vertices[7]->GetPoint(), oldPoint);
  for (int i = 0; i < 8; ++i)
    ExpectSamePoint(PointOf(cube->vertices[i]), Cube::Corner(i) + ZYLMathVector(1, 2, 3));
  // The faces' boxes are made again where the faces are now.
  ZYLMathBox box;
  cube->faces[1]->GetBoundingBox(box);
  // The top face lies at z = 1 from (0,0,1) to (1,1,1). Adding (1,2,3) gives (1,2,4) to (2,3,4), a
  // box that is flat in z.
  ExpectSamePoint(box.GetLow(), ZYLMathPoint(1, 2, 4));
  ExpectSamePoint(box.GetHigh(), ZYLMathPoint(2, 3, 4));
  for (int e = 0; e < 12; ++e) {
    ZYLMathPoint center;
    cube->edges[e]->EstimateCenter(center);
    const auto [a, b] = cube->ends[e];
    // The centre of a straight edge is the mean of its end points, read here after the move, so
    // curve and vertices must have moved together.
    ExpectSamePoint(center, ZYLMathPoint(0.5 * (PointOf(cube->vertices[a]).GetVector() +
                                                PointOf(cube->vertices[b]).GetVector())));
    EXPECT_EQ(cube->edges[e]->GetGeometryOrientation(), 1);
  }
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(cube->faces[f]->GetGeometryOrientation(), 1);
    ZYLSurface* surface = cube->faces[f]->GetSurface(nullptr);
    // Each face's plane has its parameter origin at the face's first corner, so evaluating at
    // (0,0) shows whether the surface moved along with the vertices.
    ExpectSamePoint(surface->EvalPoint(ZYLSurParam(0, 0)), Cube::Corner(Cube::Faces[f][0]) + ZYLMathVector(1, 2, 3));
  }
  EXPECT_EQ(ShellOrientations(cube->shell), orientations);
  EXPECT_EQ(cube->shell->IsClosed(), 1);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, ReversedCurveParametersNegateTheEdgesAndSetTheirPoints) {
  ZYLCXEdge* edge = cube->edges[0];
  ZYLPointOnEdgeCurve* start = edge->GetStartPointOnEdgeCurve();
  // A plain translation leaves an edge's orientation at 1, as the test above shows, so the -1
  // expected below can come only from the reversed parameters.
  ReversingManager manager(&factory, ZYLMathTransformation(ZYLMathVector(0, 0, 1)), 1);
  manager.ReadImage(edge);
  EXPECT_EQ(edge->GetGeometryOrientation(), -1);
  ASSERT_NE(edge->GetStartPointOnEdgeCurve(), nullptr);
  EXPECT_NE(edge->GetStartPointOnEdgeCurve(), start);
  // Both end points must refer to the edge's new curve. Points left on the old curve would no
  // longer match the edge they bound.
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve()->GetEdgeCurve(), edge->GetCurve(nullptr));
  EXPECT_EQ(edge->GetEndPointOnEdgeCurve()->GetEdgeCurve(), edge->GetCurve(nullptr));
}

// A loop whose edges have new images is made again on its face; when the
// face refuses, the edges it held for the time are let go again.
TEST_F(CubeTest, RefusedLoopMoveLetsItsEdgesGo) {
  std::vector<uint32_t> uses;
  std::vector<ZYLCXEdge*> edges;
  for (int32_t k = 1; k <= 4; ++k) {
    edges.push_back(dynamic_cast<ZYLCXEdge*>(cube->loops[0]->GetCellImpl(k)));
    // Counts are taken before the move as the reference: a higher count afterwards means a hold
    // that was not released, a lower one a release too many.
    uses.push_back(edges.back()->GetUseCount());
  }
  // Freezing the face is what makes it refuse the new loop. It is unfrozen again once the error
  // has been caught.
  cube->faces[0]->SetFrozen(1);
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(ZYLMathVector(0, 0, 1)), 0);  // copies
  EXPECT_NE(RaisedId([&] { cube->loops[0]->Move3D(manager); }), 0u);
  cube->faces[0]->SetFrozen(0);
  for (size_t k = 0; k < edges.size(); ++k) EXPECT_EQ(edges[k]->GetUseCount(), uses[k]) << k;
}

TEST_F(CubeTest, MirroredCopyFlipsFaceOrientations) {
  ZYLGeoFactoryKRN target;
  ZYLTransfoManager manager(&target, ZYLMathTransformation(MirrorZ));
  auto* copy = dynamic_cast<ZYLCXBody*>(manager.ReadImage(cube->body));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->WasModified(), 1);
  auto* lump = dynamic_cast<ZYLCXLump*>(copy->GetDomainImpl(1));
  ASSERT_NE(lump, nullptr);
  auto* volume = dynamic_cast<ZYLCXVolume*>(lump->GetCellImpl(1));
  auto* shell = dynamic_cast<ZYLCXShell*>(volume->GetDomain(1)->GetImpl());
  ASSERT_NE(shell, nullptr);
  // A mirror must change one sign to keep the sides of the solid right. It is the face against its
  // surface that changes, while the face's orientation in the shell stays as it was.
  EXPECT_EQ(ShellOrientations(shell), ShellOrientations(cube->shell));
  for (int32_t rank = 1; rank <= 6; ++rank) {
    auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCellImpl(rank));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetGeometryOrientation(), -cube->shell->GetFaceImpl(rank)->GetGeometryOrientation());
    EXPECT_EQ(face->GetNbDomains(), 1);
    // The copied faces must live in the target factory's container, not in that of the source
    // cube.
    EXPECT_EQ(face->GetContainer(), target.GetContainer());
  }
  EXPECT_EQ(shell->IsClosed(), 1);
  ZYLMathBox box;
  // Rank 2 is the face at z = 1, which the mirror takes to z = -1; x and y keep their range from 0
  // to 1.
  shell->GetFaceImpl(2)->GetBoundingBox(box);
  ExpectSamePoint(box.GetLow(), ZYLMathPoint(0, 0, -1));
  ExpectSamePoint(box.GetHigh(), ZYLMathPoint(1, 1, -1));
  // The source is untouched.
  for (int f = 0; f < 6; ++f) EXPECT_EQ(cube->faces[f]->GetGeometryOrientation(), 1);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, MirrorInPlaceTurnsFacesAndKeepsTheShell) {
  // Read before the move, because in place there is no untouched source to compare with
  // afterwards.
  const std::vector<short> orientations = ShellOrientations(cube->shell);
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(MirrorZ), 1);
  manager.ReadImage(cube->body);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(cube->faces[f]->GetGeometryOrientation(), -1);
  EXPECT_EQ(ShellOrientations(cube->shell), orientations);
  EXPECT_EQ(cube->shell->IsClosed(), 1);
  ExpectSamePoint(PointOf(cube->vertices[7]), ZYLMathPoint(1, 1, -1));
  ZYLCXBody::CheckActivation();
}

// --- links

struct Links {
  // Three parallel lists: an entry's link, kind and name share one position. The lists count from
  // 1, but the vector made by Names() counts from 0.
  ZYLListPtrZYLIKRNObject links;
  ZYLRawCollint kinds;
  ZYLListValZYLString names;
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const ZYLString& name : names) out.emplace_back(name.CastToCharPtr());
    return out;
  }
};

Links LinksOf(ZYLKRNObject* object, ZYLKRNLinkType type = ZYLKRNLinkDown) {
  Links l;
  // Lists given with content are emptied first.
  l.links.Append(nullptr);
  // If all three stale entries survived, the sizes would still agree; the 7 then fails the check
  // below that every kind is 0.
  l.kinds.Append(7);
  l.names.Append(ZYLString("stale"));
  object->GetLinksKRN(l.links, type, &l.kinds, &l.names);
  EXPECT_EQ(l.links.Size(), l.kinds.Size());
  EXPECT_EQ(l.links.Size(), l.names.Size());
  for (int k : l.kinds) EXPECT_EQ(k, 0);
  return l;
}

TEST_F(CubeTest, LinksOfEachClass) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(LinksOf(cube->body).Names(), Names{"Domain #1"});
  EXPECT_EQ(LinksOf(cube->lump).Names(), Names{"Vol. 1"});
  EXPECT_EQ(LinksOf(cube->volume).Names(), Names{"Domain #1"});
  EXPECT_EQ(LinksOf(cube->shell).links.Size(), 6);
  EXPECT_EQ(LinksOf(cube->shell).Names()[5], "Face 6");
  EXPECT_EQ(LinksOf(cube->shell, ZYLKRNLinkWithOwner).Names().back(), "Owning Volume");
  // The owner follows the cells: six faces take positions 1 to 6, so the volume is at 7.
  EXPECT_EQ(LinksOf(cube->shell, ZYLKRNLinkWithOwner).links[7], static_cast<ZYLKRNObject*>(cube->volume));
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments;
  // the lists with a single name do not need them.
  EXPECT_EQ(LinksOf(cube->faces[0]).Names(), (Names{"Surface", "Domain #1"}));
  EXPECT_EQ(LinksOf(cube->edges[0]).Names(), (Names{"Support", "Start", "End", "StartPOEC", "EndPOEC"}));
  EXPECT_EQ(LinksOf(cube->vertices[0]).Names(), Names{"Point"});
  EXPECT_EQ(LinksOf(cube->loops[0]).Names(), (Names{"Edge 1", "Edge 2", "Edge 3", "Edge 4"}));
  const Links withOwner = LinksOf(cube->loops[0], ZYLKRNLinkWithOwner);
  EXPECT_EQ(withOwner.Names().back(), "Owning Face");
  EXPECT_EQ(withOwner.links[withOwner.links.Size()], static_cast<ZYLKRNObject*>(cube->faces[0]));
}

TEST_F(CubeTest, LinksOfEmptyObjectsAreEmpty) {
  auto* vertex = CubeOf<ZYLCXVertex>(cube->bodyItf->CreateVertex());
  auto* inVolume = CubeOf<ZYLCXVertexInVolume>(cube->bodyItf->CreateVertexInVolume());
  auto* wire = CubeOf<ZYLCXWire>(cube->bodyItf->CreateWire());
  // The casts give the three pointers one common type, without which the list in braces could not
  // be deduced.
  for (ZYLKRNObject* object : {static_cast<ZYLKRNObject*>(vertex), static_cast<ZYLKRNObject*>(inVolume),
                               static_cast<ZYLKRNObject*>(wire)})
    EXPECT_EQ(LinksOf(object).links.Size(), 0);
  // The lists may be left out.
  ZYLListPtrZYLIKRNObject links;
  cube->edges[3]->GetLinksKRN(links, ZYLKRNLinkDown, nullptr, nullptr);
  // Five links as in the named list of an edge: support, two vertices and two points on the curve.
  EXPECT_EQ(links.Size(), 5);
  inVolume->AddCellImpl(vertex, 1);
  EXPECT_EQ(LinksOf(inVolume).Names(), std::vector<std::string>{"Vertex"});
}

TEST_F(CubeTest, SizesGrowWithTheContents) {
  const long lump = cube->lump->GetSize();
  auto* other = CubeOf<ZYLCXLump>(cube->bodyItf->CreateLump());
  // The cube's lump holds one volume and the new one none, so their sizes differ by exactly one
  // pointer.
  EXPECT_EQ(other->GetSize() + static_cast<long>(sizeof(void*)), lump);
  EXPECT_GE(cube->body->GetSize(), static_cast<long>(sizeof(ZYLCXBody)));
  for (int f = 0; f < 6; ++f) EXPECT_EQ(cube->faces[f]->GetSize(), static_cast<long>(sizeof(ZYLCXFace)));
}

// --- dumps (the test-output switch leaves out what depends on the run)

class OdtSwitch {
 public:
  // Setting the variable is not enough: the switches are read from the environment only on
  // request, so both constructor and destructor read them again. The destructor also runs when a
  // test leaves early.
  OdtSwitch() {
    setenv("ZYLKRNOdtStream", "1", 1);
    ZYLKRNDebug::ReadSwitches();
  }
  ~OdtSwitch() {
    unsetenv("ZYLKRNOdtStream");
    ZYLKRNDebug::ReadSwitches();
  }
  // A copy's destructor would turn the switch off while the first object still relies on it.
  OdtSwitch(const OdtSwitch&) = delete;
  OdtSwitch& operator=(const OdtSwitch&) = delete;
};

std::string DumpOf(ZYLKRNObject* object) {
  std::ostringstream text;
  // The output writes into the stream declared before it, which is therefore destroyed after it.
  ZYLKRNOutput output(&text);
  object->Dump(output);
  return text.str();
}

TEST_F(CubeTest, Dumps) {
  // Must come before the first dump, since the exact texts below hold only while run-dependent
  // lines are left out.
  OdtSwitch odt;
  // Tags are read from the objects and not written as constants, so the expected text does not
  // depend on how many objects were made before.
  const std::string tag = std::to_string(cube->lump->GetPersistentTag());
  EXPECT_EQ(DumpOf(cube->body), " 1 Domains  : \n  1 - CXLump " + tag + "\n");
  EXPECT_EQ(DumpOf(cube->lump), "  Number of volumes  : 1\n    Volume #1 : " +
                                    std::to_string(cube->volume->GetPersistentTag()) + "\n");
  const std::string shell = DumpOf(cube->shell);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
  // lines of the faces that follow are checked apart.
  EXPECT_EQ(shell.rfind(" Domain Location : Location Outer  \n Number of Faces : 6\n", 0), 0u) << shell;
  EXPECT_NE(shell.find(" Face #1 : " + std::to_string(cube->faces[0]->GetPersistentTag()) + " Left\n"),
            std::string::npos)
      << shell;
  const std::string face = DumpOf(cube->faces[0]);
  EXPECT_NE(face.find(" Orientation : Positive Orientation\n  Number of domains  : 1\n    [1]  : ZYLCXLoop "),
            std::string::npos)
      << face;
  EXPECT_NE(DumpOf(cube->edges[0]).find(" Orientation/Curve  : Positive Orientation\n"), std::string::npos);
  EXPECT_NE(DumpOf(cube->loops[0]).find(" Trigonometric Sense\n - Edge : "), std::string::npos);
  auto* wire = CubeOf<ZYLCXWire>(cube->bodyItf->CreateWire());
  EXPECT_EQ(DumpOf(wire), "\n Liste des edges\n ---------------\n No Edges \n");
}

TEST_F(CubeTest, DumpsWithTheRunState) {
  // No switch object here, so the dumps include the lines on links and boxes. Only fixed parts of
  // them are searched for.
  const std::string body = DumpOf(cube->body);
  EXPECT_NE(body.find(" Body with active backward links\n"), std::string::npos) << body;
  EXPECT_NE(DumpOf(cube->shell).find(" Downside : Upward Links computed in context Of Body "), std::string::npos);
  EXPECT_NE(DumpOf(cube->faces[0]).find(" Box UV : "), std::string::npos);
}

}  // namespace
