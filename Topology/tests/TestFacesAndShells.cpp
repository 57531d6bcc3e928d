/*
 * Checks on the unit cube how faces and shells keep their orientations consistent, when a shell
 * counts as closed, and what the boundary, bounded-cell and radial iterators return. An
 * orientation is set on a face or given to a shell, then read back by several routes that have to
 * agree. The tests change the fixture's cube directly, by inverting its shell, removing a face or
 * adding a hole, and most of them end with ZYLCXBody::CheckActivation. Refused calls are caught
 * through RaisedId, which gives the error id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXIterators.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopIterators.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// The orientation read back depends only on the one given: 1 and -1 return unchanged and 2 returns
// as 1, whatever the face's own orientation or the shell's orientation against its federator. For
// example, a face of orientation -1 added with -1 to a shell set to ZYLSubdFalse still reads -1.
TEST_F(CubeTest, ShellGivesBackTheOrientationGiven) {
  ZYLCXBody* body = cube->body;
  const struct {
    short faceOrientation;
    ZYLSubdBoolean oriVsFederator;
    short given;
    short expected;
  } rows[] = {{1, ZYLSubdUnset, 1, 1},   {1, ZYLSubdUnset, -1, -1}, {1, ZYLSubdUnset, 2, 1},
              {-1, ZYLSubdUnset, 1, 1},  {-1, ZYLSubdUnset, -1, -1}, {1, ZYLSubdFalse, 1, 1},
              {1, ZYLSubdFalse, -1, -1}, {-1, ZYLSubdFalse, -1, -1}, {-1, ZYLSubdTrue, 2, 1}};
  for (const auto& row : rows) {
    // Each row has its own face and shell, so no earlier use of a face can affect the result.
    ZYLCXFace* face = body->CreateFaceInContainer();
    face->SetGeometryOrientation(row.faceOrientation);
    ZYLCXShell* shell = body->CreateShellInContainer(3);
    shell->SetOriVsFederator(row.oriVsFederator);
    shell->AddCellImpl(face, row.given);
    short o = 0;
    EXPECT_EQ(shell->GetCellImpl(1, &o), face);
    EXPECT_EQ(o, row.expected) << row.faceOrientation << " " << row.oriVsFederator << " " << row.given;
    ZYLCXShellBrdrIter iterator;
    iterator.SetElement(shell);
    // Cleared so that the value left by GetCellImpl cannot pass for the iterator's answer.
    o = 0;
    EXPECT_EQ(iterator.Next(&o), face->GetCellInterface());
    EXPECT_EQ(o, row.expected);
    EXPECT_EQ(shell->Owns(face->GetCellInterface(), &o), 1);
    EXPECT_EQ(o, row.expected);
  }
  // Refusals: a cell of another dimension, an orientation out of range.
  ZYLCXShell* shell = body->CreateShellInContainer(3);
  EXPECT_EQ(RaisedId([&] { shell->AddCellImpl(cube->edges[0], 1); }), ZYLTopErrWrongCellKind);
  EXPECT_EQ(RaisedId([&] { shell->AddCellImpl(cube->faces[0], 0); }), ZYLTopErrBadOrientation);
  // Indices start at 1, so even the first one is out of range in an empty shell.
  EXPECT_EQ(RaisedId([&] { shell->GetFaceImpl(1); }), ZYLTopErrOutOfRange);
  // The refused additions left no face behind.
  EXPECT_EQ(shell->GetNbFaces(), 0);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, InvertTwiceRestoresTheShell) {
  ZYLCXShell* shell = cube->shell;
  std::vector<ZYLSubdBoolean> stored;
  // The values are copied before the inversion, since the shell's own array is read again
  // afterwards for comparison.
  for (int32_t i = 0; i < shell->GetNbFaces(); ++i) stored.push_back(shell->GetOriFacesVsShell()[i]);
  for (ZYLCXFace* face : cube->faces) {
    EXPECT_EQ(face->GetLeftShell(), shell);
    EXPECT_EQ(face->GetRightShell(), nullptr);
  }
  shell->Invert();
  for (int32_t i = 0; i < shell->GetNbFaces(); ++i) {
    // Inverting negates each stored use and moves the shell from the left side of its faces to the
    // right, so both records have to change together.
    EXPECT_EQ(shell->GetOriFacesVsShell()[i], -stored[i]);
    EXPECT_EQ(cube->faces[i]->GetRightShell(), shell);
    EXPECT_EQ(cube->faces[i]->GetLeftShell(), nullptr);
    short o = 0;
    EXPECT_EQ(shell->Owns(cube->faces[i]->GetCellInterface(), &o), 1);
    EXPECT_EQ(o, -1);
  }
  ZYLCXBody::CheckActivation();
  shell->Invert();
  for (int32_t i = 0; i < shell->GetNbFaces(); ++i) {
    EXPECT_EQ(shell->GetOriFacesVsShell()[i], stored[i]);
    EXPECT_EQ(cube->faces[i]->GetLeftShell(), shell);
    EXPECT_EQ(cube->faces[i]->GetRightShell(), nullptr);
  }
  EXPECT_TRUE(cube->shell->IsClosed());
  ZYLCXBody::CheckActivation();
}

// Turning a face must carry through to its loop, its shell sides and the shell's stored use, while
// the orientation the shell reports stays as it was given.
TEST_F(CubeTest, FaceOrientationInvertsLoopsAndShellUsesOnce) {
  ZYLCXFace* face = cube->faces[0];
  ZYLCXLoop* loop = cube->loops[0];
  face->SetGeometryOrientation(-1);
  EXPECT_EQ(loop->GetOriVsFace(), -1);
  EXPECT_EQ(face->GetRightShell(), cube->shell);
  EXPECT_EQ(face->GetLeftShell(), nullptr);
  EXPECT_EQ(face->GetShell(1), cube->shell);  // side 1 of an inverted face: its right shell
  EXPECT_EQ(cube->shell->GetOriFacesVsShell()[0], ZYLSubdFalse);  // turned once
  short reported = 0;
  cube->shell->GetCellImpl(1, &reported);
  EXPECT_EQ(reported, 1);  // as given
  // Setting -1 again changes nothing.
  face->SetGeometryOrientation(-1);
  // The setter compares with the current value rather than toggling: a second turn would bring the
  // loop back to 1 and the shell back to the left side.
  EXPECT_EQ(loop->GetOriVsFace(), -1);
  EXPECT_EQ(face->GetRightShell(), cube->shell);
  // The value 2 is accepted when a face is added to a shell, but not as a face's own orientation.
  EXPECT_EQ(RaisedId([&] { face->SetGeometryOrientation(2); }), ZYLTopErrBadOrientation);
  EXPECT_EQ(RaisedId([&] { face->GetShell(2); }), ZYLTopErrInvalid);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, Closedness) {
  ZYLCXBody* body = cube->body;
  EXPECT_EQ(cube->shell->IsClosed(), 1);
  ZYLCXShell* one = body->CreateShellInContainer(3);
  one->AddCellImpl(cube->faces[0], 1);
  EXPECT_EQ(one->IsClosed(), 0);
  ZYLCXShell* empty = body->CreateShellInContainer(3);
  // An empty shell has no open edge, yet it does not count as closed.
  EXPECT_EQ(empty->IsClosed(), 0);
  // No counter stays on the cells.
  for (ZYLCXEdge* edge : cube->edges) {
    int size = 0;
    EXPECT_EQ(edge->GetAttribute(1, size), nullptr);
  }
  // Removing a face opens the shell.
  EXPECT_EQ(cube->shell->RemoveCellImpl(cube->faces[5]), 1);
  // The shell answered 1 before the removal, so that earlier answer must not survive the change.
  EXPECT_EQ(cube->shell->IsClosed(), 0);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, FaceBoundaryIterator) {
  std::unique_ptr<ZYLBoundaryIterator> iterator(cube->faces[0]->CreateBoundaryIterator());
  short o = 0, newDomain = 0;
  ZYLDomain* domain = nullptr;
  std::vector<ZYLCell*> cells;
  std::vector<short> newDomains;
  while (ZYLCell* cell = iterator->Next(&o, &domain, &newDomain)) {
    cells.push_back(cell);
    newDomains.push_back(newDomain);
    EXPECT_EQ(domain, cube->loops[0]->GetDomainInterface());
  }
  ASSERT_EQ(cells.size(), 4u);
  // newDomain is 1 only on the first cell of a domain; the single loop therefore gives one 1 and
  // three 0s.
  EXPECT_EQ(newDomains, (std::vector<short>{1, 0, 0, 0}));
  // The last call, which returns null, leaves the orientation at 2.
  EXPECT_EQ(o, 2);
  // The edges come in the order of the face's corners: edge k joins corners k and k + 1, and for k
  // = 3 the modulo wraps back to corner 0.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(cells[k], cube->Edge(Cube::Faces[0][k], Cube::Faces[0][(k + 1) % 4]).first->GetCellInterface());
  // A volume refuses the p-curve form.
  std::unique_ptr<ZYLBoundaryIterator> volumeIterator(cube->volume->CreateBoundaryIterator());
  ZYLPCurve* pcurve = nullptr;
  EXPECT_EQ(RaisedId([&] { volumeIterator->Next(&o, &domain, &newDomain, &pcurve, &o, nullptr, nullptr); }),
            ZYLTopErrInvalid);
  // Null p-curve arguments are refused too, so it is the form of the call that is refused.
  EXPECT_EQ(RaisedId([&] { volumeIterator->Next(&o, &domain, &newDomain, nullptr, nullptr, nullptr, nullptr); }),
            ZYLTopErrInvalid);
  int count = 0;
  while (volumeIterator->Next(&o)) ++count;
  // All six faces are still counted, so the refused calls did not advance the iterator.
  EXPECT_EQ(count, 6);
}

TEST_F(CubeTest, BoundedCellsAndRadialIterators) {
  ZYLBody* body = cube->bodyItf;
  // The faces an edge bounds: two, each on its side.
  std::unique_ptr<ZYLBoundedCellsIterator> faces(cube->edges[0]->CreateBoundedCellsIterator(body));
  short side = 0;
  int count = 0;
  while (ZYLCell* face = faces->Next(&side)) {
    EXPECT_EQ(face->GetDimension(), 2);
    EXPECT_TRUE(side == 1 || side == -1);
    ++count;
  }
  EXPECT_EQ(count, 2);
  // The volume beside a face: on the shell's side.
  std::unique_ptr<ZYLBoundedCellsIterator> volumes(cube->faces[0]->CreateBoundedCellsIterator(body));
  ZYLDomain* domain = nullptr;
  EXPECT_EQ(volumes->Next(&side, &domain), cube->volume->GetCellInterface());
  EXPECT_EQ(side, 1);
  EXPECT_EQ(domain, cube->shell->GetDomainInterface());
  // Only one volume lies beside the face; the exhausted iterator returns null and sets the side to
  // 2.
  EXPECT_EQ(volumes->Next(&side, &domain), nullptr);
  EXPECT_EQ(side, 2);
  // The edges a vertex bounds.
  std::unique_ptr<ZYLBoundedCellsIterator> edges(cube->vertices[0]->CreateBoundedCellsIterator(body));
  count = 0;
  while (edges->Next(&side)) {
    EXPECT_EQ(side, 1);  // vertex 0 starts its three edges
    ++count;
  }
  EXPECT_EQ(count, 3);
  // Around a vertex: edge, face, edge, face, edge, face, all in the shell.
  std::unique_ptr<ZYLVertexIterator> radial(
      static_cast<ZYLVertex*>(cube->vertices[7]->GetCellInterface())->CreateRadialIterator(body));
  // The concrete iterator type is needed for the form of Next that also returns the domain.
  auto* around = dynamic_cast<ZYLCXVertexIter*>(radial.get());
  ASSERT_NE(around, nullptr);
  std::vector<short> dimensions;
  while (ZYLCell* cell = around->Next(&side, &domain)) {
    dimensions.push_back(cell->GetDimension());
    EXPECT_EQ(domain, cube->shell->GetDomainInterface());
  }
  EXPECT_EQ(dimensions, (std::vector<short>{1, 2, 1, 2, 1, 2}));
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, FaceQueries) {
  ZYLCXFace* bottom = cube->faces[0];
  ZYLListPtrZYLCell cells;
  bottom->GetBoundingCells(cells, -1);
  // With -1 no dimension is singled out, and the result is the four edges; their corner vertices
  // are not included.
  EXPECT_EQ(cells.Size(), 4);
  EXPECT_EQ(bottom->IsConnectedTo(cube->faces[2]), 1);  // a common edge
  EXPECT_EQ(bottom->IsConnectedTo(cube->faces[1]), 0);  // the opposite face
  ZYLMathBox box;
  bottom->GetBoundingBox(box);
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_EQ(RaisedId([&] { bottom->Merge(cube->faces[1]); }), ZYLTopErrWrongCellKind);
  // The subdivision face checks its boundary: without located domains it
  // raises; the engine's current factory is the saved one again, or none.
  ZYLGeoFactoryKRN saved;
  SetFactory(&saved);
  EXPECT_EQ(RaisedId([&] { bottom->CheckBoundarySelfIntersection(); }), ZYLSubdErrAbort);
  EXPECT_EQ(IsFactorySet(), 1);
  EXPECT_EQ(GetFactory(), static_cast<ZYLGeoFactory*>(&saved));
  // The saved factory is a local object, so the engine must stop pointing to it before the test
  // ends.
  SetFactory(nullptr);
  EXPECT_EQ(RaisedId([&] { bottom->CheckBoundarySelfIntersection(); }), ZYLSubdErrAbort);
  EXPECT_EQ(IsFactorySet(), 0);
  ZYLCXBody::CheckActivation();
}

}  // namespace

namespace {

// The bottom face with a triangular hole, an empty loop and a vertex in
// face: the boundary gives the four outer edges, the three inner ones and
// the vertex, each domain's first cell with newDomain 1, the empty loop
// skipped.
TEST_F(CubeTest, FaceWithAHoleBoundary) {
  ZYLBody* body = cube->bodyItf;
  ZYLFace* bottom = static_cast<ZYLFace*>(cube->faces[0]->GetCellInterface());
  ZYLCell* corners[3];
  // Taken by reference so that the new vertices are stored in the array.
  for (auto*& corner : corners) corner = body->CreateVertex();
  ZYLLoop* hole = body->CreateLoop(-1);
  for (int i = 0; i < 3; ++i) {
    ZYLEdge* edge = body->CreateEdge();
    edge->AddBoundingCell(corners[i], 1, nullptr);
    // Edge i starts at corner i and ends at the next one; for i = 2 the modulo gives corner 0,
    // which closes the triangle.
    edge->AddBoundingCell(corners[(i + 1) % 3], -1, nullptr);
    CubeOf<ZYLCXEdge>(edge)->SetGeometryOrientation(1);
    bottom->AddBoundingCell(edge, -1, hole);
  }
  bottom->AddDomain(body->CreateLoop(-1));  // empty
  ZYLCell* alone = body->CreateVertex();
  ZYLVertexInFace* inFace = body->CreateVertexInFace();
  inFace->SetLocation(2);
  bottom->AddBoundingCell(alone, 0, inFace);
  // The outer loop, the hole, the empty loop and the vertex in face: the empty loop counts as a
  // domain although the iterator passes over it.
  EXPECT_EQ(cube->faces[0]->GetNbDomains(), 4);
  std::unique_ptr<ZYLBoundaryIterator> iterator(bottom->CreateBoundaryIterator());
  std::vector<short> newDomains, orientations;
  short o = 0, newDomain = 0;
  ZYLDomain* domain = nullptr;
  std::vector<ZYLCell*> cells;
  while (ZYLCell* cell = iterator->Next(&o, &domain, &newDomain)) {
    cells.push_back(cell);
    newDomains.push_back(newDomain);
    orientations.push_back(o);
  }
  ASSERT_EQ(cells.size(), 8u);
  // The domains start at positions 0, 4 and 7, after four outer edges and three hole edges.
  EXPECT_EQ(newDomains, (std::vector<short>{1, 0, 0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(orientations[4], -1);
  EXPECT_EQ(orientations[7], 2);  // a vertex use has none
  EXPECT_EQ(cells[7], alone);
  // By dimension: the seven edges, the vertex.
  ZYLListPtrZYLCell edges, vertices;
  bottom->GetBoundingCells(edges, 1);
  bottom->GetBoundingCells(vertices, 0);
  // Four outer edges plus three of the hole; the corners of those edges are not counted among the
  // vertices below.
  EXPECT_EQ(edges.Size(), 7);
  EXPECT_EQ(vertices.Size(), 1);
  // The face still closes the cube; the hole's edges are met once.
  cube->shell->SetClosedCache(-1);
  // Each of the hole's three edges bounds only this face, so the shell answers 0.
  EXPECT_EQ(cube->shell->IsClosed(), 0);
  ZYLCXBody::CheckActivation();
}

}  // namespace
