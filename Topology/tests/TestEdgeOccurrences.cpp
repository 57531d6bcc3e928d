#include <gtest/gtest.h>

#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCloneManager.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLTopologyErrors.h"

namespace {

// A face whose loop uses edge once on each side (a seam): the use along
// the edge, then the one against it.
struct Seam {
  ZYLCXFace* face;
  ZYLCXLoop* ring;
  ZYLSubdEdgeCurve* along;
  ZYLSubdEdgeCurve* against;
};
Seam MakeSeam(ZYLCXBody* body, ZYLCXEdge* edge) {
  edge->SetGeometryOrientation(1);
  Seam seam{body->CreateFaceInContainer(), body->CreateLoopInContainer(1), nullptr, nullptr};
  seam.face->AddDomainImpl(seam.ring);
  seam.along = seam.ring->InsertEdgeImpl(edge, 0, 1, 1);
  seam.against = seam.ring->InsertEdgeImpl(edge, 0, -1, 1);
  return seam;
}

TEST_F(TriangleTest, UsesOfAnEdgeInAFace) {
  const auto [seamFace, ring, along, against] = MakeSeam(body, edges[0]);
  EXPECT_EQ(edges[0]->GetSubdEdge(seamFace, 1), along);
  EXPECT_EQ(edges[0]->GetSubdEdge(seamFace, -1), against);
  EXPECT_EQ(RaisedId([&, seamCell = seamFace] { edges[0]->GetSubdEdge(seamCell, 2); }), ZYLTopErrInvalid);
  // The triangle's loop uses e0 once, on side 1.
  ZYLSubdBoundingEdge* inTriangle = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(inTriangle, nullptr);
  EXPECT_EQ(inTriangle->RetrieveEdgeDomain(), loop);
  EXPECT_EQ(edges[0]->GetSideOnFace(face), 1);
  EXPECT_EQ(RaisedId([&] { edges[0]->GetSideOnFace(body->CreateFaceInContainer()); }), ZYLTopErrWrongCell);
  // On the border twice: side 2, no domain.
  short side = 0;
  ZYLDomain* domain = loop->GetDomainInterface();
  EXPECT_EQ(edges[0]->IsOnBorder(seamFace->GetCellInterface(), &side, &domain), 1);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(domain, nullptr);
  EXPECT_EQ(edges[0]->GetMatterSide(seamFace->GetCellInterface()), 2);
  // A closed edge used twice in one face is counted once.
  EXPECT_EQ(edges[0]->GetNbBoundedCells(body->GetBodyInterface()), 2u);
  EXPECT_EQ(edges[0]->GetSubdEdgesCount(), 3);
  std::vector<ZYLSubdOccurence*> copy;
  edges[0]->GetCopySubdEdges(copy);
  EXPECT_EQ(copy, (std::vector<ZYLSubdOccurence*>{inTriangle, along, against}));
  ZYLCXBody::CheckActivation();
}

// The use of an edge in a face by side, its loop's sense read when asked:
// among the edge's own uses while they are linked for the face's body the
// one on the side asked, else the last one in the face; otherwise the
// face's loops walked, where only the side asked answers. A null face is
// refused.
TEST_F(TriangleTest, UseOnASideFollowsItsLoop) {
  ZYLSubdBoundingEdge* inTriangle = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(inTriangle, nullptr);
  EXPECT_EQ(edges[0]->GetSubdEdge(face, 1), inTriangle);
  EXPECT_EQ(edges[0]->GetSubdEdge(face, -1), inTriangle);  // the last one in the face
  EXPECT_EQ(RaisedId([&] { edges[0]->GetSubdEdge(nullptr, 1); }), ZYLTopErrWrongCell);
  // A seam: its two uses change sides with their loop's sense.
  const auto [seamFace, ring, along, against] = MakeSeam(body, edges[0]);
  ring->Invert();
  EXPECT_EQ(edges[0]->GetSubdEdge(seamFace, 1), against);
  EXPECT_EQ(edges[0]->GetSubdEdge(seamFace, -1), along);
  EXPECT_EQ(along->GetSide(nullptr, 0), -1);
  // Links computed for another body: the face's loops are walked.
  ZYLCXBody* const active = edges[0]->GetActiveBody();
  ZYLCXBody* other = Of<ZYLCXBody>(factory.CreateBody());
  edges[0]->SetUpwardLinksComputedForBody(other);
  EXPECT_EQ(edges[0]->GetSubdEdge(face, 2), inTriangle);
  EXPECT_EQ(edges[0]->GetSubdEdge(face, 1), inTriangle);
  EXPECT_EQ(edges[0]->GetSubdEdge(face, -1), nullptr);
  EXPECT_EQ(edges[0]->GetSubdEdge(seamFace, 1), against);
  EXPECT_EQ(RaisedId([&, seamCell = seamFace] { edges[0]->GetSubdEdge(seamCell, 2); }), ZYLTopErrInvalid);
  edges[0]->SetUpwardLinksComputedForBody(active);
  ring->Invert();
  EXPECT_EQ(edges[0]->GetSubdEdge(seamFace, 1), along);
}

// The side given to a use turns its orientation against its loop: read
// back as given, whatever the loop's sense; 2 is refused unchanged.
TEST_F(TriangleTest, SideGivenToAUseIsReadBack) {
  ZYLSubdBoundingEdge* use = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(use, nullptr);
  for (short sense : {short{1}, short{-1}})
    for (short side : {short{-1}, short{1}}) {
      loop->SetOriVsFace(sense);
      edges[0]->SetSideOnFace(face, side);
      EXPECT_EQ(use->GetSide(nullptr, 0), side) << sense;
      EXPECT_EQ(edges[0]->GetSideOnFace(face), side) << sense;
    }
  const short orientation = use->GetOriVsEdgeDomain();
  EXPECT_EQ(RaisedId([&] { use->SetSide(2); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(use->GetOriVsEdgeDomain(), orientation);
  loop->SetOriVsFace(1);
  edges[0]->SetSideOnFace(face, 1);
}

// A skin's scar edge on a seam whose loop was turned is replaced, in a
// copy of the body, by the copy's use on the side the scar edge has now.
TEST_F(TriangleTest, ScarEdgeReplacedByTheCopysUseOnItsSide) {
  const auto [seamFace, ring, along, against] = MakeSeam(body, edges[0]);
  shell->AddCellImpl(seamFace, 1);
  ring->Invert();
  ASSERT_EQ(against->GetSide(nullptr, 0), 1);
  ZYLSubdIntersectionSkin skin;
  skin.GetScar().Add(against);
  ZYLGeoFactoryKRN target;
  ZYLCloneManager manager(&target);
  ASSERT_NE(manager.ReadImage(body), nullptr);
  auto* edgeImage = dynamic_cast<ZYLCXEdge*>(manager.ReadImage(edges[0]));
  auto* faceImage = dynamic_cast<ZYLCXFace*>(manager.ReadImage(seamFace));
  ASSERT_TRUE(edgeImage && faceImage);
  skin.ReplaceScarEdges(manager);
  ZYLSubdEdgeCurve* replacement = skin.GetScar()[0];
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(replacement->GetClass(), edgeImage);
  EXPECT_EQ(replacement->RetrieveFace()->GetClass(), faceImage);
  EXPECT_EQ(replacement->GetSide(nullptr, 0), 1);
  // The copy of the use run against the edge: its place in the ring.
  ZYLCXEdgeDomain* copyRing = replacement->RetrieveEdgeDomain();
  EXPECT_EQ(copyRing->GetPosition(replacement), ring->GetPosition(against));
  EXPECT_NE(copyRing->GetPosition(replacement), ring->GetPosition(along));
  skin.GetScar().RemoveAllFrom(0);
}

TEST_F(TriangleTest, RemovingOccurrences) {
  ZYLCXEdge* edge = body->CreateEdgeInContainer();
  ZYLSubdEdgeCurve first, second, stranger;
  first.SetClass(edge);
  second.SetClass(edge);
  const struct {
    const char* name;
    ZYLSubdOccurence* occurrence;
    int mustBePresent;
    uint32_t error;
    int status;
  } rows[] = {
      {"one left", &first, 1, 0, 1},
      {"absent, may be", &stranger, 0, 0, 1},
      {"absent, must be", &stranger, 1, ZYLSubdErrAbort, 0},
      {"last one", &second, 1, 0, 2},
      {"null", nullptr, 0, ZYLTopErrMissingObject, 0},
  };
  for (const auto& row : rows) {
    int status = 0;
    EXPECT_EQ(RaisedId([&] { status = edge->RemoveOccurence(row.occurrence, row.mustBePresent); }), row.error)
        << row.name;
    EXPECT_EQ(status, row.status) << row.name;
  }
  EXPECT_EQ(edge->GetNbOccurences(), 0);
  // The occurrences still name their class: relink before they go.
  edge->LinkOccurence(&first);
  edge->LinkOccurence(&second);
  EXPECT_EQ(edge->GetNbOccurences(), 2);
}

}  // namespace
