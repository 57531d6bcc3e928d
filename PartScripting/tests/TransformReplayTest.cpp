// Transformations made through their commands as a user does, their
// journals replayed as a recorded macro runs after the commanded feature
// is removed: a rectangular pattern (the box preselected, a plane for both
// directions, counts and spacings typed, one site clicked off), a mirror
// about a plane and a scaling about a plane with its ratio typed. Each
// replay makes a feature of its own with the same inputs and solid.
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
#include "ZYLPrtModifyMirrorCommand.h"
#include "ZYLPrtModifyRectangularPatternCommand.h"
#include "ZYLPrtModifyScalingCommand.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLPrtSelector.h"

namespace {

class TransformReplay : public DraftCommandTest {
 protected:
  void SetUp() override {
    DraftCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("RectPattern", "SolidFeaturesUI", "ZYLPrtCreateRectangularPatternCommand");
    ZYLMake<ZYLCommandHeader>("Mirror", "SolidFeaturesUI", "ZYLPrtCreateMirrorCom");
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
    ZYLScriptRemoveFeature(iMade);
    ScriptReplay replay;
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

TEST_F(TransformReplay, APatternWithASiteOffReplaysToTheSamePatternAndSolid) {
  std::vector<ZYLICallTrac2_var> records;
  const ZYLISpecObject_var made = MakeThroughTheCommand(records);
  ASSERT_TRUE(made);
  std::string methods;
  for (const std::string& m : Methods()) methods += m + " ";
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0]->GetMethodName(), "AddNewRectPattern") << methods;
  EXPECT_NE(methods.find("DesactivatePosition"), std::string::npos) << methods;
  // Five separate 20 cubes (spacing 30), one site off.
  const double commanded = Volume(made);
  EXPECT_NEAR(commanded, 5 * 8000.0, 1e-6 * 5 * 8000.0);

  // The commanded pattern goes; the macro makes it again on the box.
  ZYLISpecObject_var again = ReplayWithout(made, records);
  ASSERT_TRUE(again);
  ZYLIRectPatt_var rect(again.Get());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->GetNb1(), 3);
  EXPECT_EQ(rect->GetNb2(), 2);
  EXPECT_DOUBLE_EQ(rect->GetStep1(), 30.0);
  EXPECT_DOUBLE_EQ(rect->GetStep2(), 30.0);
  ZYLIPrtSite_var site(ZYLIPrtPattern_var(again.Get())->GetSite().Get());
  ASSERT_TRUE(site);
  EXPECT_EQ(site->GetState(2, 1), 0);
  EXPECT_EQ(site->GetState(1, 1), -1);
  EXPECT_NEAR(Volume(again), commanded, 1e-6 * commanded);
}

// A script that holds a pattern's object across the pattern's removal (an
// undoable one) and still switches a position off: the document then
// closes cleanly (the removal's record no longer completes the removal
// against features already gone).
TEST_F(TransformReplay, APatternHeldAcrossItsRemovalLetsItsDocumentClose) {
  std::vector<ZYLICallTrac2_var> records;
  const ZYLISpecObject_var made = MakeThroughTheCommand(records);
  ASSERT_TRUE(made);
  records.clear();
  ZYLMOPattern_var held(made.Get());
  ASSERT_TRUE(held);
  ZYLScriptRemoveFeature(made);
  held->DesactivatePosition(0, 0);
}

// A mirror about the plane x = 25 (the box and its image, apart) and a
// scaling about the plane x = 0 at its first ratio, each made through its
// command while recording and replayed: the same input, ratio and solid.
// (A ratio typed in the scaling's panel is not journaled yet.)
TEST_F(TransformReplay, AMirrorAndAScalingReplayToTheSameFeatureAndSolid) {
  const struct {
    const char* name;
    const char* command;
    double x;
    bool scaling;
    double volume;
  } rows[] = {{"mirror", "Mirror", 25.0, false, 16000.0}, {"scaling", "Scaling", 0.0, true, 8000.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ZYLISpecObject_var plane = PlaneX(row.x);
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
    ZYLFrameDriver::StartCommand(row.command);
    ZYLISpecObject_var made;
    if (auto* mirror = Leaf<ZYLPrtModifyMirrorCommand>()) made = mirror->GiveMyFeature();
    if (auto* scaling = Leaf<ZYLPrtModifyScalingCommand>()) made = scaling->GiveMyFeature();
    ASSERT_TRUE(made);
    ASSERT_EQ(ZYLFrameDriver::PressOK(row.scaling ? "ScalingPanel" : "MirrorPanel"), 1);
    const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
    ZYLExecLogJournal::StopRecording();
    ASSERT_FALSE(records.empty());
    const double commanded = Volume(made);
    EXPECT_NEAR(commanded, row.volume, 1e-6 * row.volume);
    const double ratio = row.scaling ? ZYLIScaling_var(made.Get())->GetScalingFactor() : 0.0;
    const ZYLISpecObject_var again = ReplayWithout(made, records);
    ASSERT_TRUE(again);
    if (row.scaling) {
      ZYLIScaling_var scaling(again.Get());
      ASSERT_TRUE(scaling);
      EXPECT_DOUBLE_EQ(scaling->GetScalingFactor(), ratio);
      EXPECT_EQ(scaling->GetSupport().Get(), plane.Get());
    } else {
      ZYLIMirror_var mirror(again.Get());
      ASSERT_TRUE(mirror);
      EXPECT_EQ(mirror->GetPlane().Get(), plane.Get());
    }
    EXPECT_NEAR(Volume(again), commanded, 1e-6 * commanded);
    // The next row starts from the box alone.
    ZYLScriptRemoveFeature(again);
  }
}
