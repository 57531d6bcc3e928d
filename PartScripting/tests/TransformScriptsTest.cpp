// Transformations made through their commands as a user does, then
// reached by script: a scaling's journal replayed as a recorded macro runs
// once the commanded scaling is removed (a scaling of its own, with the
// same reference, ratio and solid), and a pattern whose scripting object
// a script holds across the pattern's removal.
#include <memory>
#include <string>
#include <vector>

#include "DraftCommandFixture.h"
#include "ScriptReplay.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLIPrtPattern.h"
#include "ZYLMODressUpShapes.h"
#include "ZYLMathPlane.h"
#include "ZYLPartAutomation.h"
#include "ZYLPrtModifyRectangularPatternCommand.h"
#include "ZYLPrtModifyScalingCommand.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtSelector.h"

namespace {

class TransformScripts : public DraftCommandTest {
 protected:
  void SetUp() override {
    DraftCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("RectPattern", "SolidFeaturesUI", "ZYLPrtCreateRectangularPatternCommand");
    ZYLMake<ZYLCommandHeader>("Scaling", "SolidFeaturesUI", "ZYLPrtCreateScalingCom");
  }
  template <class C>
  static C* Leaf() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<C*>(running ? running->GetActiveLeaf() : nullptr);
  }
  // A plane feature x = iX.
  ZYLISpecObject_var PlaneX(double iX) {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(iX, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)),
                               ZYLUnicodeString(""));
  }
  // The journal replayed once the commanded feature is gone: the feature
  // the first record made again (empty when the replay failed).
  ZYLISpecObject_var ReplayWithout(const ZYLISpecObject_var& iMade, const std::vector<ZYLICallTrac2_var>& iRecords) {
    ScriptReplay replay;
    replay.Trace(iRecords);
    ZYLScriptRemoveFeature(iMade);
    const HRESULT hr = replay.Run(iRecords);
    EXPECT_EQ(hr, S_OK);
    if (hr != S_OK || iRecords.empty()) return ZYLISpecObject_var();
    ZYLISpecObject_var again(replay.Resolve(iRecords[0]->GetResult()._object.Get()));
    EXPECT_NE(again.Get(), iMade.Get()) << "a feature of its own";
    return again;
  }
  static ZYLPrtModifyRectangularPatternCommand* RectModify() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyRectangularPatternCommand*>(running ? running->GetActiveLeaf() : nullptr);
  }
  // Both directions on the XY plane, picked in the first direction's field.
  void PickPlane() {
    auto* field = dynamic_cast<ZYLPrtSelector*>(ZYLFrameDriver::Find("FraRefDir1"));
    ASSERT_NE(field, nullptr);
    field->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var plane = planes->CreatePlane(
        ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString(""));
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> geometry(plane->GetImplementationValue("ZYLGeometry"));
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(plane.Get());
    if (geometry && geometry->Size() > 0) path->AddChildElement((*geometry)[1].Get());
    ZYLFrameDriver::Pick(path.Get());
  }
  static ZYLPrtSingleSite* SiteAt(int iI, int iJ) {
    for (ZYLPrtSingleSite* site : RectModify()->GetSites())
      if (site->GetI() == iI && site->GetJ() == iJ) return site;
    return nullptr;
  }
  // The 3 x 2 pattern of the box, 30 apart, made through the command with
  // its site (2, 1) clicked off; the journal of it all.
  ZYLISpecObject_var MakeThroughTheCommand(std::vector<ZYLICallTrac2_var>& oRecords) {
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({BodyPathTo(box.Get()).Get()});
    ZYLFrameDriver::StartCommand("RectPattern");
    if (!RectModify()) {
      ADD_FAILURE() << "no pattern command";
      return ZYLISpecObject_var();
    }
    PickPlane();
    for (const auto& [which, value] : {std::pair{"FirstNumber", 3.0}, std::pair{"SecondNumber", 2.0},
                                       std::pair{"FirstSpacing", 30.0}, std::pair{"SecondSpacing", 30.0}})
      EXPECT_TRUE(ZYLFrameDriver::Spin((std::string(which) + "Spinner").c_str(), value)) << which;
    ZYLFrameDriver::Pump();
    ZYLPrtSingleSite* off = SiteAt(2, 1);
    EXPECT_NE(off, nullptr);
    if (off) off->Click();
    ZYLFrameDriver::Pump();
    const ZYLISpecObject_var made = RectModify()->GiveMyFeature();
    EXPECT_EQ(ZYLFrameDriver::PressOK(" Rectangular Pattern"), 1);
    oRecords = ZYLExecLogJournal::GetRecords();
    ZYLExecLogJournal::StopRecording();
    return made;
  }
  double Volume(const ZYLISpecObject_var& iFeature) {
    iFeature->Update();
    ZYLBody* body = Result(iFeature.Get());
    if (!body) return -1;
    const PeerConversion ours = PeerShapeOfBody(body);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    return PeerVolume(ours.shape);
  }
};

}  // namespace

// A script that holds a pattern's object across the pattern's removal (an
// undoable one) and still tries to switch a position off: refused, and the
// document then closes cleanly (the removal's record no longer completes
// the removal against features already gone).
TEST_F(TransformScripts, APatternHeldAcrossItsRemovalLetsItsDocumentClose) {
  std::vector<ZYLICallTrac2_var> records;
  const ZYLISpecObject_var made = MakeThroughTheCommand(records);
  ASSERT_TRUE(made);
  records.clear();
  ZYLMOPattern_var held(made.Get());
  ASSERT_TRUE(held);
  ZYLScriptRemoveFeature(made);
  EXPECT_EQ(held->DesactivatePosition(0, 0), E_FAIL);
}

// A scaling about the plane x = 0 made through its command while
// recording, at its first ratio or at a ratio typed in its panel (each
// change of the ratio journaled on the ratio itself), and replayed: the
// same reference, ratio and solid.
TEST_F(TransformScripts, AScalingReplaysToTheSameReferenceRatioAndSolid) {
  const ZYLISpecObject_var plane = PlaneX(0);
  const struct {
    double typed;  // 0: none
    std::vector<std::string> methods;
  } rows[] = {{0, {"AddNewScaling"}}, {2.5, {"AddNewScaling", "put_Value"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
    ZYLFrameDriver::StartCommand("Scaling");
    auto* modify = Leaf<ZYLPrtModifyScalingCommand>();
    ASSERT_NE(modify, nullptr);
    const ZYLISpecObject_var made = modify->GiveMyFeature();
    ASSERT_TRUE(made);
    if (row.typed != 0) {
      EXPECT_TRUE(ZYLFrameDriver::Spin("Spinner", row.typed));
      ZYLFrameDriver::Pump();
    }
    ASSERT_EQ(ZYLFrameDriver::PressOK("ScalingPanel"), 1);
    const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
    ZYLExecLogJournal::StopRecording();
    ASSERT_EQ(Methods(), row.methods);
    const double ratio = ZYLIScaling_var(made.Get())->GetScalingFactor();
    EXPECT_DOUBLE_EQ(ratio, row.typed != 0 ? row.typed : 1.0);
    const double commanded = Volume(made);
    if (row.typed == 0) {
      EXPECT_NEAR(commanded, 8000.0, 8000e-6);
    }
    const ZYLISpecObject_var again = ReplayWithout(made, records);
    ASSERT_TRUE(again);
    ZYLIScaling_var scaling(again.Get());
    ASSERT_TRUE(scaling);
    EXPECT_DOUBLE_EQ(scaling->GetScalingFactor(), ratio);
    EXPECT_EQ(scaling->GetSupport().Get(), plane.Get());
    EXPECT_NEAR(Volume(again), commanded, 1e-6 * commanded);
    ZYLScriptRemoveFeature(again);
  }
}
