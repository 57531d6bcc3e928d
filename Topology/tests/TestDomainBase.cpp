/*
 * Checks which cells a domain holds, which cells hold it, and how a wire or loop changes its
 * location. Each test starts from a fresh fixture, alters its body or loop where needed, and ends
 * with the activation check. Expected refusals go through RaisedId, whose result is compared with
 * the error identifier.
 */
#include <gtest/gtest.h>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST_F(TriangleTest, RanksAndOwnershipOfUses) {
  // The loop uses e0 a second time, reversed.
  loop->AddCellImpl(edges[0], -1);
  short orientation = 0;
  // Ranks count from 1 and the first use wins: e0 now stands at 1 and at the end, so this gives
  // rank 1 with orientation 1, not -1.
  EXPECT_EQ(loop->GetCellRank(edges[0]->GetCellInterface(), &orientation), 1);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(loop->GetCellRank(edges[2]->GetCellInterface()), 3);
  // A null cell simply has rank 0 here, whereas Owns raises an error for it.
  EXPECT_EQ(loop->GetCellRank(nullptr), 0);
  EXPECT_EQ(loop->Owns(edges[0]->GetCellInterface(), &orientation), 1);
  EXPECT_EQ(orientation, 2);  // used twice
  EXPECT_EQ(loop->Owns(edges[1]->GetCellInterface(), &orientation), 1);
  EXPECT_EQ(orientation, 1);
  ZYLCXEdge* unused = body->CreateEdgeInContainer();
  EXPECT_EQ(loop->Owns(unused->GetCellInterface(), &orientation), 0);
  // An edge the loop does not hold also gives 2, so the orientation means "used twice" only when
  // Owns returned 1.
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(loop->GetCellRank(unused->GetCellInterface()), 0);
  EXPECT_EQ(RaisedId([&] { loop->Owns(nullptr); }), ZYLTopErrMissingObject);
  EXPECT_EQ(RaisedId([&] { loop->AddCell(nullptr, 1); }), ZYLTopErrMissingObject);
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, OwningCellOfADomain) {
  EXPECT_EQ(loop->GetExclusiveOwningCell(), face);
  EXPECT_EQ(loop->GetOwningCell(body->GetBodyInterface()), face->GetCellInterface());
  EXPECT_EQ(shell->GetExclusiveOwningCell(), nullptr);  // held by the body only
  EXPECT_EQ(RaisedId([&] { loop->GetOwningCell(nullptr); }), ZYLTopErrMissingObject);
  EXPECT_EQ(loop->CastToLoop(), loop);
  EXPECT_EQ(shell->CastToLoop(), nullptr);
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, SetRefusesAnUnknownLocationBeforeAnyChange) {
  ZYLCXWire* wire = body->CreateWireInContainer();
  const short before = wire->GetLocation();
  for (short location : {short{0}, short{5}, short{-2}}) {
    EXPECT_EQ(RaisedId([&] { wire->Set(body, location); }), ZYLTopErrImpossible) << location;
    EXPECT_EQ(wire->GetLocation(), before);
  }
  ZYLCXBody::CheckActivation();
}

TEST_F(TriangleTest, SetLocationOfALoopInTwoFaces) {
  ZYLCXFace* second = body->CreateFaceInContainer();
  second->AddDomainImpl(loop);
  // One call on the loop must update its entry in both faces.
  loop->SetLocation(-1);
  for (ZYLCXFace* owner : {face, second}) {
    short location = 0;
    ASSERT_GE(owner->GetDomains()->Locate(loop, location), 0);
    EXPECT_EQ(location, -1);
    EXPECT_EQ(owner->GetNbInternalDomains(), 1);
  }
  EXPECT_EQ(loop->GetOwningCells().Size(), 2);
  ZYLCXBody::CheckActivation();
  // Back to outer: the loop leads the faces' domains again.
  loop->SetLocation(1);
  EXPECT_EQ(face->GetDomain(1), loop->GetDomainInterface());
  EXPECT_EQ(second->GetNbInternalDomains(), 0);
  ZYLCXBody::CheckActivation();
}

}  // namespace
