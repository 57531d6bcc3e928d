// The journal the mirror command writes as a user mirrors the box about a
// plane beside it, replayed as a recorded macro runs once the mirror is
// removed: the shape factory makes the same mirror again, about the same
// plane, with the same solid (Open CASCADE's mirrored copy fused with the
// box).
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <string>
#include <vector>

#include "DraftCommandFixture.h"
#include "ScriptReplay.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMathPlane.h"
#include "ZYLMfProcReport.h"
#include "ZYLPartAutomation.h"
#include "ZYLPrtCreateMirrorCom.h"

namespace {

class TransformReplay : public DraftCommandTest {
 protected:
  void SetUp() override {
    DraftCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("Mirror", "SolidFeaturesUI", "ZYLPrtCreateMirrorCom");
  }
  std::vector<ZYLISpecObject_var> Mirrors() {
    std::vector<ZYLISpecObject_var> found;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLIMirror_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(f)));
    return found;
  }
  // The current solid's volume and lumps (volume -1 when it cannot be
  // converted).
  std::pair<double, int> Current() {
    ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
    if (!body) return {-1, 0};
    const PeerConversion shape = PeerShapeOfBody(body);
    EXPECT_TRUE(shape.failure.empty()) << shape.failure;
    if (!shape.failure.empty()) return {-1, 0};
    int lumps = 0;
    for (TopExp_Explorer e(shape.shape, TopAbs_SOLID); e.More(); e.Next()) ++lumps;
    return {PeerVolume(shape.shape), lumps};
  }
};

}  // namespace

TEST_F(TransformReplay, AMirrorCommandsJournalReplaysToTheSameMirror) {
  ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  const ZYLISpecObject_var plane = planes->CreatePlane(
      ZYLMathPlane(ZYLMathPoint(25, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)), ZYLUnicodeString("Beside"));
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
  ZYLFrameDriver::StartCommand("Mirror");
  ASSERT_EQ(ZYLFrameDriver::PressOK("MirrorPanel"), 1);
  ZYLFrameDriver::Pump();
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewMirror"});
  ASSERT_EQ(Mirrors().size(), 1u);
  gp_Trsf reflection;
  reflection.SetMirror(gp_Ax2(gp_Pnt(25, 0, 0), gp_Dir(1, 0, 0)));
  const TopoDS_Shape block = BRepPrimAPI_MakeBox(20, 20, 20).Shape();
  const double peer = PeerVolume(BRepAlgoAPI_Fuse(block, BRepBuilderAPI_Transform(block, reflection, true).Shape()).Shape());
  EXPECT_NEAR(peer, 16000.0, 16e-3);
  EXPECT_NEAR(Current().first, peer, 1e-6 * peer);

  ScriptRemoveWithReport(part->GetBRepContainer(), Mirrors()[0]);
  ASSERT_TRUE(Mirrors().empty());
  EXPECT_NEAR(Current().first, 8000.0, 8e-3);
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again);
  ASSERT_EQ(Mirrors().size(), 1u);
  EXPECT_EQ(Mirrors()[0].Get(), again.Get());
  ZYLIMirror_var mirror(again.Get());
  ASSERT_TRUE(mirror);
  ASSERT_TRUE(mirror->GetPlane());
  EXPECT_EQ(mirror->GetPlane()->GetSpecObject(), plane->GetSpecObject());
  again->Update();
  const auto [volume, lumps] = Current();
  EXPECT_NEAR(volume, peer, 1e-6 * peer);
  EXPECT_EQ(lumps, 2);
}
