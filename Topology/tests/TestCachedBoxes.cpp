// The body keeps the box it computed until an upward box-reset scan climbs
// to it from below.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "ZYLCXScanner.h"
#include "ZYLMathBox.h"

namespace {

using T = ZYLCXTopology;

// The objects an upward box-reset scan from `from` enters, in order.
std::vector<ZYLCXTopology*> ResetClimb(ZYLCXTopology* from) {
  int count = 0;
  ZYLCXTopology** objects = nullptr;
  const auto statistics = ZYLCXMakeScanner<ZYLCXScanStatistics>(&count, &objects);
  from->Up(T::ScanResetBox, T::ActionStatistics, statistics.get(), nullptr);
  std::unique_ptr<ZYLCXTopology*[]> owned(objects);
  return std::vector<ZYLCXTopology*>(owned.get(), owned.get() + count);
}

bool Holds(const std::vector<ZYLCXTopology*>& objects, const ZYLCXTopology* object) {
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

TEST_F(CubeTest, BodyBoxKeptUntilAResetClimbsToIt) {
  ZYLCXBody* body = cube->body;
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  ZYLMathBox box;
  body->GetBoundingBox(box);
  double lowHigh[6] = {};
  box.GetExtremities(lowHigh);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lowHigh[i], 0.0, 1e-6);
    EXPECT_NEAR(lowHigh[3 + i], 1.0, 1e-6);
  }
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);
  body->GetBoundingBox(box);  // read again: still the one computed
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);

  // From any cell below, the climb resets the boxes on its way and the
  // body's last.
  const struct {
    const char* from;
    ZYLCXTopology* cell;
  } rows[] = {{"vertex", cube->vertices[0]}, {"edge", cube->edges[5]}, {"face", cube->faces[2]}, {"volume", cube->volume}};
  for (const auto& row : rows) {
    body->GetBoundingBox(box);
    ASSERT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxComputed) << row.from;
    const std::vector<ZYLCXTopology*> climbed = ResetClimb(row.cell);
    EXPECT_TRUE(Holds(climbed, body)) << row.from;
    EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset) << row.from;
    EXPECT_EQ(cube->shell->GetCachedBoxStatus(), ZYLCXNoCachedBox) << row.from;
  }
  // A second climb finds the body already reset and stops there: the
  // body stays reset and the next read builds the box again.
  const std::vector<ZYLCXTopology*> again = ResetClimb(cube->vertices[0]);
  EXPECT_TRUE(Holds(again, body));
  EXPECT_EQ(body->NeedToResetCachedBox(), 0);
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  body->GetBoundingBox(box);
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);
  ZYLCXBody::CheckActivation();
}

// Linking a cell under a domain of the body resets the body's box through
// the same climb.
TEST_F(CubeTest, BodyBoxResetByALinkBelow) {
  ZYLCXBody* body = cube->body;
  ZYLMathBox box;
  body->GetBoundingBox(box);
  ASSERT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);
  ZYLCXLoop* inner = body->CreateLoopInContainer(-1);
  cube->faces[0]->AddDomainImpl(inner);
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  cube->faces[0]->RemoveDomainImpl(inner);
  ZYLCXBody::CheckActivation();
}

}  // namespace
