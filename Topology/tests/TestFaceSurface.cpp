#include <gtest/gtest.h>

#include <memory>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST_F(TriangleTest, EachFaceOwnsItsFaceSurfaceAndItsLoopsNameIt) {
  ZYLSubdFaceSurface* surface = face->GetSubdFace();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetClass(), face);
  EXPECT_EQ(surface->IsModifiable(), ZYLSubdTrue);
  EXPECT_EQ(surface->GetDomains().GetOwner(), face);
  EXPECT_EQ(loop->RetrieveFace(), surface);
  // A face of its own for each face.
  ZYLCXFace* second = body->CreateFaceInContainer();
  ASSERT_NE(second->GetSubdFace(), nullptr);
  EXPECT_NE(second->GetSubdFace(), surface);
  EXPECT_EQ(body->CreateWireInContainer()->RetrieveFace(), nullptr);
}

// A loop names the face that owns it: in two faces of its body neither is
// kept, and the loop finds the first owning face; taken out of one it
// names the other, taken out of both none.
TEST_F(TriangleTest, ALoopNamesTheFaceItLiesIn) {
  ZYLCXFace* second = body->CreateFaceInContainer();
  second->AddDomainImpl(loop);
  EXPECT_EQ(loop->RetrieveFace(), face->GetSubdFace());
  second->RemoveDomainImpl(loop);
  EXPECT_EQ(loop->RetrieveFace(), face->GetSubdFace());
  second->AddDomainImpl(loop);
  face->RemoveDomainImpl(loop);
  EXPECT_EQ(loop->RetrieveFace(), second->GetSubdFace());
  second->RemoveDomainImpl(loop);
  EXPECT_EQ(loop->RetrieveFace(), nullptr);
  ZYLCXBody::CheckActivation();
}

// LinkOccurence puts a new face surface in place (the former one is
// deleted; the loop follows); RemoveOccurence hands it back classless.
TEST_F(TriangleTest, LinkAndRemoveTheFaceSurface) {
  auto* replacement = new ZYLSubdFaceSurface();
  face->LinkOccurence(replacement);
  EXPECT_EQ(face->GetSubdFace(), replacement);
  EXPECT_EQ(replacement->GetClass(), face);
  EXPECT_EQ(loop->RetrieveFace(), replacement);
  face->LinkOccurence(replacement);  // the same again: no change
  EXPECT_EQ(face->GetSubdFace(), replacement);

  // Another face's is refused; both faces keep theirs.
  ZYLCXFace* second = body->CreateFaceInContainer();
  ZYLSubdFaceSurface* other = second->GetSubdFace();
  EXPECT_EQ(RaisedId([&] { face->LinkOccurence(other); }), ZYLSubdErrAbort);
  EXPECT_EQ(face->GetSubdFace(), replacement);
  EXPECT_EQ(second->GetSubdFace(), other);
  EXPECT_EQ(other->GetClass(), second);

  ZYLSubdBoundingVertex vertex;
  EXPECT_EQ(RaisedId([&] { face->LinkOccurence(nullptr); }), ZYLTopErrMissingObject);
  EXPECT_EQ(RaisedId([&] { face->LinkOccurence(&vertex); }), ZYLTopErrWrongCellKind);
  EXPECT_EQ(face->GetSubdFace(), replacement);

  ZYLSubdFaceSurface stranger;
  stranger.SetClass(face);
  EXPECT_EQ(RaisedId([&] { face->RemoveOccurence(&stranger, 1); }), ZYLSubdErrOccurenceNotInClass);
  EXPECT_EQ(RaisedId([&] { face->RemoveOccurence(nullptr, 1); }), ZYLTopErrMissingObject);
  std::unique_ptr<ZYLSubdFaceSurface> back(face->GetSubdFace());
  EXPECT_EQ(face->RemoveOccurence(back.get(), 1), 2);
  EXPECT_EQ(face->GetSubdFace(), nullptr);
  EXPECT_EQ(back->GetClass(), nullptr);
  EXPECT_EQ(loop->RetrieveFace(), nullptr);
  face->LinkOccurence(back.release());  // the face owns one again for its teardown
  EXPECT_EQ(loop->RetrieveFace(), face->GetSubdFace());  // found through the owning face
}

}  // namespace
