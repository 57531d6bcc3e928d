// A skin holding a whole round face with its seam (a peer cylinder's side,
// as a shell body) sewn into the box it crosses from bottom to top, each
// side, open and frozen. The sewing stops today (0x2000d: the one
// intersection skin of the round face has no scar, no volume takes it);
// a sewing that stops leaves nothing of its run behind (the pool listener
// fails the test on a skin left alive) and the box measures as built; one
// that runs gives a valid solid, the box outside or inside the cylinder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLTopologicalOperator.h"

namespace {

class SewRoundSkinTest : public ExtrusionTest {};

TEST_F(SewRoundSkinTest, AStoppedSewingLeavesNothingBehind) {
  const PeerSolid boxSolid = PeerBox(0, 0, 0, 10, 10, 20), cylinderSolid = PeerCylinder(5, 5, -2, 3, 24);
  const TopoDS_Shape box = BuildPeerShape(boxSolid), cylinder = BuildPeerShape(cylinderSolid);
  const double outside = PeerVolume(PeerBoolean(PeerOperation::Diff, box, cylinder));
  const double inside = PeerVolume(PeerBoolean(PeerOperation::Inter, box, cylinder));
  for (const bool frozen : {false, true})
    for (const int side : {1, -1}) {
      SCOPED_TRACE(testing::Message() << (frozen ? "frozen" : "open") << ", side " << side);
      ZYLBody* round = BuildPeerBody(factory, cylinderSolid);
      std::vector<ZYLCell*> chosen;
      for (ZYLCXShell* shell : PeerShells(round))
        for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k)
          if (!dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(shell->GetCell(k))->GetSurface(nullptr)))
            chosen.push_back(shell->GetCell(k)->GetCellInterface());
      ASSERT_EQ(chosen.size(), 1u);
      std::unique_ptr<ZYLDynShellBodyOperator> skin(ZYLDynCreateShellBody(&factory, chosen));
      skin->Run();
      ZYLBody* body = BuildPeerBody(factory, boxSolid);
      if (frozen) {
        skin->GetResult()->Freeze();
        body->Freeze();
      }
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      ZYLBody* sewn = nullptr;
      const uint32_t raised = RaisedId<ZYLError>([&] { sewn = op.SewSkin(body, skin->GetResult(), side); });
      if (raised) {
        EXPECT_EQ(sewn, nullptr);
        const PeerConversion converted = PeerShapeOfBody(body);
        ASSERT_TRUE(converted.failure.empty()) << converted.failure;
        EXPECT_NEAR(PeerVolume(converted.shape), 2000, 1e-6 * 2000);
        continue;
      }
      ASSERT_NE(sewn, nullptr);
      const PeerConversion converted = PeerShapeOfBody(sewn);
      ASSERT_TRUE(converted.failure.empty()) << converted.failure;
      EXPECT_TRUE(PeerValid(converted.shape));
      const double volume = PeerVolume(converted.shape);
      EXPECT_TRUE(std::abs(volume - outside) <= 1e-6 * outside || std::abs(volume - inside) <= 1e-6 * inside)
          << volume << " where the box outside the cylinder measures " << outside << ", inside " << inside;
    }
}

}  // namespace
