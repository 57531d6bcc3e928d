// The subdivision volume on small fixtures: the confusion link and the
// isolation that checks it, the refusals of a volume without shells or
// composite, the separation by a skin, the manifold already gathered, a
// skin with free edges inside the volume, and the operations that switch
// the active body (the self-intersection check, the duplication into
// another body), which put it back when they fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

class SubdVolumeOpsTest : public CubeTest {
 protected:
  // The subdivision volume of a new volume without shells.
  ZYLSubdVolume* BareVolume() {
    auto* volume = dynamic_cast<ZYLCXVolume*>(cube->bodyItf->CreateVolume()->GetImpl());
    return volume->GetSubdVolume();
  }
  // The cube's shell gets a composite shell in a composite volume, made
  // by hand; TearDownComposite takes them back.
  ZYLSubdCompositeVolume* GiveComposite() {
    composite = new ZYLSubdCompositeShell();
    compositeVolume = new ZYLSubdCompositeVolume();
    cube->shell->SetComposite(composite);
    composite->SetShell(cube->shell);
    composite->SetCompositeFederator(compositeVolume);
    return compositeVolume;
  }
  void TearDownComposite() {
    cube->shell->SetComposite(nullptr);
    composite->SetShell(nullptr);
    composite->SetCompositeFederator(nullptr);
    delete composite;
    delete compositeVolume;
  }

  ZYLSubdParametersScope run{&factory};
  ZYLSubdCompositeShell* composite = nullptr;
  ZYLSubdCompositeVolume* compositeVolume = nullptr;
};

TEST_F(SubdVolumeOpsTest, ConfusionLinkAndIsolation) {
  ZYLSubdVolume* a = BareVolume();
  ZYLSubdVolume* b = BareVolume();
  EXPECT_EQ(RaisedId([&] { a->RetrieveConfusionRelativeOri(); }), ZYLSubdErrLinkBroken);
  a->LinkConfusedVolume(b);
  ASSERT_EQ(b->GetConfusedVolume(), a);
  EXPECT_EQ(a->RetrieveConfusionRelativeOri(), ZYLSubdTrue);
  // A link that does not point back is broken: the isolation refuses it.
  b->SetConfusedVolume(nullptr);
  EXPECT_EQ(RaisedId([&] { a->Isolate(); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(a->GetConfusedVolume(), b);
  // Both sides are cleared by the isolation of either.
  b->SetConfusedVolume(a);
  b->Isolate();
  EXPECT_EQ(a->GetConfusedVolume(), nullptr);
  EXPECT_EQ(b->GetConfusedVolume(), nullptr);
}

TEST_F(SubdVolumeOpsTest, RefusalsWithoutShellsOrComposite) {
  ZYLSubdVolume* bare = BareVolume();
  ZYLSubdVolume* other = BareVolume();
  ZYLSubdArrayOccurenceP pieces(2);
  ZYLSubdArrayOccurenceP volumes(2);
  volumes.Add(bare);
  volumes.Add(other);
  ZYLMathPoint point(0.5, 0.5, 0.5);
  const struct {
    const char* name;
    std::function<void()> call;
    uint32_t id;
  } rows[] = {
      {"position of a point", [&] { bare->CalculatePosition(point); }, ZYLSubdErrAbort},
      {"destroy", [&] { bare->Destroy(&pieces); }, ZYLSubdErrAbort},
      {"flatten", [&] { bare->Flatten(); }, ZYLSubdErrAbort},
      {"box", [&] { bare->CalculateBoxOnSupport(); }, ZYLSubdErrAbort},
      {"composite volume", [&] { bare->RetrieveCompositeVolume(); }, ZYLSubdErrAbort},
      {"selection", [&] { bare->ToggleSelection(); }, ZYLSubdErrAbort},
      {"point on the boundary", [&] { bare->EvaluateXYZPointOnBoundary(point); }, ZYLSubdErrAbort},
      {"future confused volume", [&] { bare->FindFutureConfusedVolume(); }, ZYLSubdErrLinkBroken},
      {"confused volume of a volume without shells", [&] { bare->IdentifyConfusedVolume(); }, ZYLSubdErrAbort},
      // Every volume updates its links before the keep value is refused.
      {"keep value 2", [&] { bare->CleanCompatibleResults(&volumes, ZYLSubdUnset); }, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.id) << row.name;
  // Nothing inside and no shell: untouched.
  EXPECT_EQ(bare->IsTouched(), ZYLSubdFalse);
  EXPECT_EQ(bare->RetrievePositionVs3DDisconnector(), ZYLSubdPosUnknown);
}

// The accurate position of a face looks for points beside the edges of its
// loops: a face whose only domain holds an isolated vertex has none.
TEST_F(SubdVolumeOpsTest, AccuratePositionOfAFaceWithoutLoopsRaisesAbort) {
  ZYLFace* face = cube->bodyItf->CreateFace();
  ZYLVertexInFace* inFace = cube->bodyItf->CreateVertexInFace();
  inFace->SetLocation(2);
  face->AddBoundingCell(cube->bodyItf->CreateVertex(), 0, inFace);
  auto* subd = dynamic_cast<ZYLSubdBoundingFace*>(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace());
  ASSERT_NE(subd, nullptr);
  ASSERT_EQ(subd->GetDomains().Size(), 1);
  EXPECT_EQ(RaisedId([&] { cube->volume->GetSubdVolume()->AccurateCalculatePosition(subd); }), ZYLSubdErrAbort);
}

TEST_F(SubdVolumeOpsTest, ASkinIsNeverTheSeparatingOperand) {
  ZYLSubdVolume* volume = BareVolume();
  ZYLSubdArrayOccurenceP pieces(2);
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { volume->IsSeparatedBySkin(nullptr, &pieces); }, &kind), ZYLSubdErrCopyOrEqualOpIllegal);
  EXPECT_STREQ(kind, "ZYLSubdVolumeSeparatedBySkinIntError");
}

TEST_F(SubdVolumeOpsTest, AManifoldIsGatheredOnce) {
  ZYLSubdVolume* volume = cube->volume->GetSubdVolume();
  GiveComposite();
  compositeVolume->SetManifold(cube->lump);
  // The same lump again: nothing happens; another one is refused.
  volume->PropagateManifolds(cube->lump, nullptr);
  volume->PropagateManifolds(nullptr, nullptr);
  auto* other = dynamic_cast<ZYLCXLump*>(cube->bodyItf->CreateLump()->GetImpl());
  EXPECT_EQ(RaisedId([&] { volume->PropagateManifolds(other, nullptr); }), ZYLSubdErrAbort);
  EXPECT_EQ(compositeVolume->GetManifold(), cube->lump);
  EXPECT_EQ(cube->lump->GetNbCellUses(), 1);
  TearDownComposite();
}

// A skin with free edges cannot cut the volume: the topology's input
// error "TopObInIncompleteSplit", before any 3D graph object of it.
TEST_F(SubdVolumeOpsTest, ASkinWithFreeEdgesCannotCut) {
  ZYLSubdVolume* volume = BareVolume();
  auto* skin = new ZYLSubdIntersectionSkin();
  skin->SetHasFreeEdges(ZYLSubdTrue);
  volume->LinkLowerDimContent(skin);
  ZYLSubdArray3DConnectorP connectors(2);
  uint32_t id = 0;
  std::string key, catalog, kind;
  try {
    volume->Create3DGraphObjects(&connectors, nullptr);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    id = error->GetId();
    key = error->GetMsgId();
    catalog = error->GetMsgCatalog();
    kind = error->IsA();
  }
  EXPECT_EQ(id, 16u);
  EXPECT_EQ(key, "TopObInIncompleteSplit");
  EXPECT_EQ(catalog, "BrepTopology");
  EXPECT_EQ(kind, "ZYLTopObInError");
  EXPECT_EQ(connectors.GetCount(), 0);
  EXPECT_EQ(volume->IsTouched(), ZYLSubdTrue);
  volume->UnlinkLowerDimContent(skin);
  delete skin;
}

// The active body is the same after a check that fails as before: here the
// engine has no current factory, so the first pair of faces tested fails.
// The scratch body is gone as well, and the first error goes through.
TEST_F(SubdVolumeOpsTest, AFailedSelfIntersectionCheckPutsTheActiveBodyBack) {
  ZYLSubdFactoryScope noFactory(nullptr);
  const struct {
    const char* name;
    ZYLCXBody* active;
  } rows[] = {{"none active", nullptr}, {"the cube's body active", cube->body}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    GetParameters()->SetActiveBody(row.active);
    const size_t objects = factory.GetContainer()->GetObjectCount();
    EXPECT_EQ(RaisedId([&] { cube->volume->GetSubdVolume()->CheckSelfIntersection(nullptr, 1); }), ZYLSubdErrAbort);
    EXPECT_EQ(GetParameters()->GetActiveBody(), row.active);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
    EXPECT_EQ(factory.GetContainer()->GetObjectCount(), objects);
    // The concrete volume's check is the same one.
    EXPECT_EQ(RaisedId([&] { cube->volume->CheckSelfIntersection(nullptr, 0); }), ZYLSubdErrAbort);
    EXPECT_EQ(GetParameters()->GetActiveBody(), row.active);
  }
}

TEST_F(SubdVolumeOpsTest, AFailedDuplicationPutsTheActiveBodyBack) {
  ZYLSubdVolume* volume = cube->volume->GetSubdVolume();
  EXPECT_EQ(RaisedId([&] { volume->DuplicateInBody(cube->body); }), ZYLSubdErrAbort);  // no composite
  GiveComposite();
  GetParameters()->SetActiveBody(nullptr);
  auto* target = dynamic_cast<ZYLCXBody*>(factory.CreateBody()->GetImpl());
  EXPECT_NE(RaisedId([&] { volume->DuplicateInBody(target); }), 0u);
  EXPECT_EQ(GetParameters()->GetActiveBody(), nullptr);
  TearDownComposite();
}

}  // namespace
