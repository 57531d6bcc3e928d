// A skin without scar (the whole shell of a box that meets nothing)
// positioned against the other operand's multi-volume: no volume holds a
// 3D disconnector of it, so each volume places the skin by its rays. The
// position found becomes the skin's own; a skin inside is answered IN and
// becomes a content of the volume that holds it, any other keeps the
// answer the volumes' disconnectors gave (unknown).
#include <gtest/gtest.h>

#include <memory>

#include "TestBorrowingMultiVolume.h"
#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXShell.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"

namespace {

struct SkinPositionRow {
  const char* name;
  ZYLMathPoint low;  // of the unit box whose faces make the skin
  ZYLSubdPosition answer;
  ZYLSubdPosition stored;  // the skin's own position afterwards
  bool contained;  // the skin becomes a content of the big box's volume
};

TEST(SkinPositionByMultiVolume, AWholeShellTakesThePositionItsVolumeFinds) {
  const SkinPositionRow rows[] = {
      {"box inside", ZYLMathPoint(1, 1, 1), ZYLSubdPosIn, ZYLSubdPosIn, true},
      {"box apart", ZYLMathPoint(5, 0, 0), ZYLSubdPosUnknown, ZYLSubdPosOut, false},
  };
  for (const SkinPositionRow& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    ZYLSubdParametersScope run(&factory);
    Cube big(factory, ZYLMathPoint(0, 0, 0), 3, true);
    Cube small(factory, row.low, 1, true);
    run.Get().SetActiveBody(big.body);
    run.Get().SetSubdSession(ZYLSubdTrue);
    BorrowingMultiVolume multi(new ZYLSubdMultiVolume());
    big.body->Activate();
    big.shell->SetOriVsFederator(ZYLSubdTrue);
    multi->FillWithBody(big.body);
    ASSERT_EQ(multi->GetVolumes().GetCount(), 1);
    auto* volume = dynamic_cast<ZYLSubdVolume*>(multi->GetVolumes()[0]);
    ASSERT_NE(volume, nullptr);

    small.body->Activate();
    struct SkinDeleter {
      void operator()(ZYLSubdIntersectionSkin* skin) const {
        skin->Isolate();
        delete skin;
      }
    };
    std::unique_ptr<ZYLSubdIntersectionSkin, SkinDeleter> skin(new ZYLSubdIntersectionSkin());
    const ZYLSubdArrayBoundingFaceP& faces = small.shell->GetFaces();
    for (int32_t f = 0; f < faces.GetCount(); ++f)
      skin->LinkSharedFace(faces[f], small.shell->GetOriFacesVsShell()[f]);

    ZYLSubdPosition position = ZYLSubdPosUnset;
    ASSERT_EQ(RaisedId([&] { position = skin->IsPositionnedByMultiVolume(multi.get()); }), 0u);
    EXPECT_EQ(position, row.answer);
    EXPECT_EQ(skin->GetPropagatedPositionVs3DDisconnector(), row.stored);
    EXPECT_EQ(skin->GetContainer(), row.contained ? static_cast<ZYLSubdOccurence*>(volume) : nullptr);
  }
}

}  // namespace
