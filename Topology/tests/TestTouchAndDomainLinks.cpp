// Touching for a change under way, the face's touched state read from its
// subdivision face, the lying-on queries through the interfaces, and the
// links of loops and shells made by subdivision faces and volumes.
#include <gtest/gtest.h>

#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

using TouchAndDomainLinksTest = CubeTest;

TEST_F(TouchAndDomainLinksTest, TouchClimbsThroughTheBody) {
  ZYLCXEdge* edge = cube->edges[0];
  // The body passed in bounds the climb: from the edge to its two faces, then the shell, volume
  // and lump. Marks go upwards and not sideways, so the other eleven edges stay untouched.
  edge->GetCellInterface()->Touch(cube->bodyItf);
  // The qualified call reads the base class's own mark and bypasses any override that might work
  // the state out from elsewhere.
  EXPECT_EQ(edge->ZYLKRNObject::IsTouched(), 1);
  EXPECT_EQ(cube->shell->ZYLKRNObject::IsTouched(), 1);
  EXPECT_EQ(cube->volume->ZYLKRNObject::IsTouched(), 1);
  EXPECT_EQ(cube->lump->ZYLKRNObject::IsTouched(), 1);
  int faces = 0, edges = 0;
  for (ZYLCXFace* f : cube->faces) faces += f->ZYLKRNObject::IsTouched();
  for (ZYLCXEdge* e : cube->edges) edges += e->ZYLKRNObject::IsTouched();
  EXPECT_EQ(faces, 2);  // the two faces of the edge
  EXPECT_EQ(edges, 1);
  EXPECT_EQ(edge->GetCellInterface()->IsTouched(), 1);
  // The body is required; null raises an error and does not mean a touch without climbing.
  EXPECT_EQ(RaisedId([&] { edge->GetCellInterface()->Touch(nullptr); }), ZYLTopErrMissingObject);
  ZYLCXBody::CheckActivation();
}

TEST_F(TouchAndDomainLinksTest, FaceIsTouchedThroughItsSubdivisionFace) {
  ZYLCXFace* face = cube->faces[2];
  EXPECT_EQ(face->ZYLCXTopology::IsTouched(), 0);
  // Declared before the vertex, so it is still in force when the vertex is destroyed.
  ZYLSubdParametersScope run(&factory);
  ZYLSubdIntersectionVertex inside;
  face->GetSubdFace()->LinkLower2DimContent(&inside);
  // Must be checked before the query through the interface. Linking a content leaves the stored
  // mark at 0; it is IsTouched that notices the content and sets the mark, as the next two checks
  // show.
  EXPECT_EQ(face->ZYLKRNObject::IsTouched(), 0);
  EXPECT_EQ(face->GetCellInterface()->IsTouched(), 1);
  EXPECT_EQ(face->ZYLKRNObject::IsTouched(), 1);  // now marked
  // The vertex is a local object, so it is taken out of the face before it goes out of scope.
  face->GetSubdFace()->UnlinkLower2DimContent(&inside);
  EXPECT_EQ(inside.GetContainer(), nullptr);
  // Clears the stored mark. With the content gone too, the query has no reason to set it again.
  face->SetTouched(0);
  EXPECT_EQ(face->ZYLCXTopology::IsTouched(), 0);
  // A touched loop touches the face too.
  cube->loops[2]->SetTouched(1);
  EXPECT_EQ(face->ZYLCXTopology::IsTouched(), 1);
}

// Departures from a face's vertex list keep the order of those that stay,
// take one place per unlink (the first), and a content linked again after
// leaving comes back at the end; a content deleted after leaving is never
// read again.
TEST_F(TouchAndDomainLinksTest, FaceVertexListKeepsOrderThroughDepartures) {
  ZYLSubdParametersScope run(&factory);
  ZYLSubdFace* face = cube->faces[3]->GetSubdFace();
  ZYLSubdIntersectionVertex a, b, c;
  // Copies the current list in order; a face may give no list at all, which counts as empty.
  const auto listed = [face] {
    std::vector<ZYLSubdOccurence*> out;
    const ZYLSubdArrayOccurenceP* list = face->GetLower2DimContents();
    for (int32_t i = 0; list && i < list->GetCount(); ++i) out.push_back((*list)[i]);
    return out;
  };
  // Links a, b, c, a: the same vertex may stand in the list twice.
  for (ZYLSubdOccurence* v : {static_cast<ZYLSubdOccurence*>(&a), static_cast<ZYLSubdOccurence*>(&b),
                              static_cast<ZYLSubdOccurence*>(&c), static_cast<ZYLSubdOccurence*>(&a)})
    face->LinkLower2DimContent(v);
  // On the heap, so that it can be deleted while the list lives on and is read again.
  auto* gone = new ZYLSubdIntersectionVertex;
  face->LinkLower2DimContent(gone);
  face->UnlinkLower2DimContent(gone);
  delete gone;
  // Takes out the first a, leaving b, c, a; taking out c then leaves b, a.
  face->UnlinkLower2DimContent(&a);
  face->UnlinkLower2DimContent(&c);
  EXPECT_EQ(face->GetLower2DimContentsCount(), 2);
  EXPECT_EQ(listed(), (std::vector<ZYLSubdOccurence*>{&b, &a}));
  face->UnlinkLower2DimContent(&b);
  // From b, a the departure of b leaves a, and linking it again puts it last: a, b.
  face->LinkLower2DimContent(&b);
  face->UnlinkLower2DimContent(&c);  // no longer there: nothing goes
  EXPECT_EQ(listed(), (std::vector<ZYLSubdOccurence*>{&a, &b}));
  // Empties the list before the local vertices are destroyed.
  face->UnlinkLower2DimContent(&a);
  face->UnlinkLower2DimContent(&b);
  EXPECT_EQ(face->GetLower2DimContentsCount(), 0);
}

TEST_F(TouchAndDomainLinksTest, CellsLieOnNothingByDefault) {
  ZYLCell* face = cube->faces[0]->GetCellInterface();
  ZYLCell* edge = cube->edges[0]->GetCellInterface();
  ZYLListPtrZYLCell cells;
  // Both queries get the same list, so a size of 0 shows that neither added anything.
  face->GetLyingOn(cells, nullptr);
  edge->GetLyingOn(cells, nullptr);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(face->IsLyingOn(edge), 0);
  EXPECT_EQ(face->GetLyingGeometryOn(edge), nullptr);
  face->SetLyingOn(edge, nullptr);  // does nothing
  EXPECT_EQ(edge->IsLyingOn(face), 0);
  // Unlike the silent SetLyingOn above, unsetting on a vertex raises an error.
  EXPECT_EQ(RaisedId([&] { cube->vertices[0]->GetCellInterface()->UnsetLyingOn(edge); }), ZYLTopErrUnavailable);
}

TEST_F(TouchAndDomainLinksTest, SubdivisionFaceRelinksItsLoop) {
  ZYLCXFace* face = cube->faces[1];
  ZYLCXLoop* loop = cube->loops[1];
  ZYLSubdFace* subd = face->GetSubdFace();
  subd->UnlinkExternalLoop(loop);
  // The index operator gives a negative rank for a domain that is not in the list.
  EXPECT_LT(face->GetDomainsOrNone()[loop], 0);
  // Linking as internal with false must show in three places: location -1 in the face's list,
  // location -1 on the loop and orientation -1 against the face.
  subd->LinkInternalLoop(loop, ZYLSubdFalse);
  short location = 0;
  EXPECT_GE(face->GetDomainsOrNone().Locate(loop, location), 0);
  EXPECT_EQ(location, -1);
  EXPECT_EQ(loop->GetLocation(), -1);
  EXPECT_EQ(loop->GetOriVsFace(), -1);
  EXPECT_EQ(loop->RetrieveFace(), subd);
  // An unlink has to match the kind of link in force, internal here. The external link is then
  // restored, so the cube is whole again for the final check.
  subd->UnlinkInternalLoop(loop);
  subd->LinkExternalLoop(loop, ZYLSubdTrue);
  EXPECT_GE(face->GetDomainsOrNone().Locate(loop, location), 0);
  EXPECT_EQ(location, 1);
  EXPECT_EQ(loop->GetOriVsFace(), 1);
  EXPECT_EQ(RaisedId([&] { subd->LinkExternalLoop(nullptr, ZYLSubdTrue); }), ZYLSubdErrAbort);
  ZYLCXBody::CheckActivation();
}

TEST_F(TouchAndDomainLinksTest, SubdivisionVolumeRelinksItsShell) {
  ZYLSubdVolume* subd = cube->volume->GetSubdVolume();
  ZYLCXShell* shell = cube->shell;
  // Same cycle as for the loop: out as external, in as internal, and back. The shell keeps its
  // orientation as a ZYLSubdBoolean, where the loop gives -1 or 1.
  subd->UnlinkExternalShell(shell);
  EXPECT_LT(cube->volume->GetDomainsOrNone()[shell], 0);
  subd->LinkInternalShell(shell, ZYLSubdFalse);
  short location = 0;
  EXPECT_GE(cube->volume->GetDomainsOrNone().Locate(shell, location), 0);
  EXPECT_EQ(location, -1);
  EXPECT_EQ(shell->GetOriVsFederator(), ZYLSubdFalse);
  subd->UnlinkInternalShell(shell);
  subd->LinkExternalShell(shell, ZYLSubdTrue);
  EXPECT_GE(cube->volume->GetDomainsOrNone().Locate(shell, location), 0);
  EXPECT_EQ(location, 1);
  EXPECT_EQ(RaisedId([&] { subd->UnlinkInternalShell(nullptr); }), ZYLSubdErrAbort);
  ZYLCXBody::CheckActivation();
}

TEST_F(TouchAndDomainLinksTest, ShellsOfTheSidesOfAFaceAndOfAnEdge) {
  auto* subd = static_cast<ZYLSubdBoundingFace*>(cube->faces[0]->GetSubdFace());
  ZYLCXShell* first = nullptr;
  ZYLCXShell* second = nullptr;
  // Fills both pointers, one for each side of the face. Which side has the cube's shell is left
  // open, so either one will do.
  subd->RetrieveShells(first, second);
  EXPECT_TRUE(first == cube->shell || second == cube->shell);
  ZYLSubdParametersScope run(&factory);
  ZYLEdgeCurve* curve = cube->edges[0]->GetCurve(nullptr);
  ZYLSubdIntersectionEdge free(curve, nullptr, nullptr);
  // Both are preset to a real shell, so that finding null proves the call wrote to each of them:
  // an edge built with just a curve has no shells.
  first = second = cube->shell;
  free.RetrieveShells(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

}  // namespace
