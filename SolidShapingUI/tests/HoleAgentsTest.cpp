// The hole edition's agents on a hole of the part factory: the outline, the
// depth drag, the journal of its changes, the type editors, the drag of its
// position.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DYS_SnapPoint.h"
#include "PrismCommandFixture.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLDlgWidgets.h"
#include "ZYLError.h"
#include "ZYLEventSubscriber.h"
#include "ZYLIHoleGUI.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLPrtHoleAxisAgents.h"
#include "ZYLPrtHoleGUIExt.h"
#include "ZYLPrtHoleJournalingAgent.h"
#include "ZYLPrtHolePreviewAgent.h"
#include "ZYLPrtHoleUIServices.h"
#include "ZYLPrtModifyHolePanel.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtThreadHolePanel.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtUITrace.h"
#include "ZYLViewer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

ZYLPrtHoleDimensions Simple(double iDiameter, double iDepth) {
  ZYLPrtHoleDimensions d;
  d._diameter = iDiameter;
  d._depth = iDepth;
  return d;
}

double Distance(const ZYLMathPoint& a, const ZYLMathPoint& b) { return (a - b).Norm(); }

}  // namespace

// ---------------------------------------------------------------------------
// Pure rules.
// ---------------------------------------------------------------------------

TEST(HoleOutline, ASimpleBlindHoleIsTwoCirclesTwentyApartJoinedByTwoLines) {
  const ZYLMathPoint O(1, 2, 3);
  const ZYLPrtHoleOutline outline = ZYLPrtHoleOutlineOf(Simple(10, 20), O, ZYLMathVector(0, 0, -1), 0);
  ASSERT_EQ(outline._circles.size(), 2u);
  EXPECT_EQ(Distance(outline._circles[0]._center, ZYLMathPoint(1, 2, -17)), 0.0);  // the bottom first
  EXPECT_EQ(Distance(outline._circles[1]._center, O), 0.0);
  for (const auto& circle : outline._circles) {
    EXPECT_EQ(circle._radius, 5.0);
    EXPECT_EQ(circle._set, 1);
  }
  ASSERT_EQ(outline._lines.size(), 1u);  // one primitive, two segments
  const auto& lines = outline._lines[0];
  EXPECT_NEAR((lines._points[1] - lines._points[0]).Norm(), 20.0, 1e-12);
  EXPECT_NEAR(Distance(lines._points[0], lines._points[2]), 10.0, 1e-12);
  EXPECT_EQ(lines._set, 1);
  EXPECT_EQ(Distance(outline._anchor, O), 0.0);
  EXPECT_NEAR(outline._normal.Norm(), 1.0, 1e-12);
  EXPECT_NEAR(outline._normal * outline._direction, 0.0, 1e-12);
}

// Rows: what changes with the limit, the bottom, the type and anchor, and a
// direction along (1, 1, 1).
TEST(HoleOutline, TheBottomTheTypeAndTheAnchorShapeTheOutline) {
  const ZYLMathPoint O(0, 0, 0);
  const ZYLMathVector down(0, 0, -1);
  {  // up to the next face: the bottom circle and the bore lines in the second set
    const ZYLPrtHoleOutline next = ZYLPrtHoleOutlineOf(Simple(10, 20), O, down, 1);
    EXPECT_EQ(next._circles[0]._set, 2);
    EXPECT_EQ(next._circles[1]._set, 1);
    EXPECT_EQ(next._lines[0]._set, 2);
  }
  {  // V-bottom of 90 degrees: the apex 5 beyond the bottom centre
    ZYLPrtHoleDimensions v = Simple(10, 20);
    v._bottom = 1;
    v._bottomAngle = kPi / 2;
    const ZYLPrtHoleOutline outline = ZYLPrtHoleOutlineOf(v, O, down, 0);
    ASSERT_EQ(outline._lines.size(), 2u);
    EXPECT_NEAR(Distance(outline._lines[0]._points[1], ZYLMathPoint(0, 0, -25)), 0.0, 1e-12);
    EXPECT_NEAR(Distance(outline._lines[0]._points[3], ZYLMathPoint(0, 0, -25)), 0.0, 1e-12);
    // Not blind: no V drawn.
    EXPECT_EQ(ZYLPrtHoleOutlineOf(v, O, down, 2)._lines.size(), 1u);
  }
  {  // counterbored anchored in the middle: the head above the origin, "o" at the origin
    ZYLPrtHoleDimensions cb = Simple(10, 25);
    cb._type = 2;
    cb._anchor = 1;
    cb._headDiameter = 16;
    cb._headDepth = 5;
    const ZYLPrtHoleOutline outline = ZYLPrtHoleOutlineOf(cb, O, down, 0);
    EXPECT_EQ(Distance(outline._origin, ZYLMathPoint(0, 0, 5)), 0.0);
    EXPECT_EQ(Distance(outline._anchor, O), 0.0);
    ASSERT_EQ(outline._circles.size(), 4u);
    EXPECT_EQ(outline._circles[1]._radius, 8.0);  // the head's top
    EXPECT_EQ(Distance(outline._circles[2]._center, O), 0.0);
    EXPECT_EQ(Distance(outline._circles[0]._center, ZYLMathPoint(0, 0, -20)), 0.0);
    EXPECT_EQ(outline._lines.size(), 3u);
  }
  {  // a tapered hole widens at the top by depth x tan(angle / 2)
    ZYLPrtHoleDimensions tapered = Simple(10, 20);
    tapered._type = 1;
    tapered._angle = kPi / 2;
    EXPECT_NEAR(ZYLPrtHoleOutlineOf(tapered, O, down, 0)._circles[1]._radius, 25.0, 1e-9);
  }
  {  // along (1, 1, 1): n from d x (1, 0, 0), finite and normal to d
    const ZYLPrtHoleOutline outline = ZYLPrtHoleOutlineOf(Simple(10, 20), O, ZYLMathVector(1, 1, 1), 0);
    EXPECT_TRUE(std::isfinite(outline._normal.GetX()));
    EXPECT_NEAR(outline._normal.Norm(), 1.0, 1e-12);
    EXPECT_NEAR(outline._normal * outline._direction, 0.0, 1e-12);
  }
}

TEST(HoleDepthStep, WholeStepsAreAppliedAndTheRestDropped) {
  const struct {
    std::vector<double> moves;
    double step;
    std::vector<double> applied;
  } rows[] = {
      {{12.7}, 5.0, {10.0}},            // the 2.7 left is dropped
      {{12.7, 2.0}, 5.0, {10.0, 0.0}},  // and the next move starts from 0
      {{-12.7}, 5.0, {-10.0}},          // against the direction: shallower
      {{2.0, 3.5}, 5.0, {0.0, 5.0}},    // below a step it waits
      {{12.7}, 0.0, {0.0}},             // no step: nothing
      {{NAN}, 5.0, {0.0}},
  };
  for (const auto& row : rows) {
    double delta = 0.0;
    for (size_t i = 0; i < row.moves.size(); ++i) {
      EXPECT_DOUBLE_EQ(ZYLPrtHoleDepthStep(row.moves[i], row.step, delta), row.applied[i]) << i;
      if (row.applied[i] != 0.0) {
        EXPECT_EQ(delta, 0.0);
      }
    }
  }
}

TEST(HoleSnap, APointIsProjectedIntoTheSketchPlane) {
  // Covered on a real sketch below; a null sketch is refused.
  ZYLMathPoint2D point(7, 7);
  EXPECT_EQ(DYS_SnapPoint(nullptr, ZYLMathPoint(1, 2, 3), point), E_FAIL);
  EXPECT_EQ(point.GetX(), 7.0);
}

// ---------------------------------------------------------------------------
// On a hole.
// ---------------------------------------------------------------------------

class HoleAgentsTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    // The positioning sketch: one point at (3, 4) of the plane z = 5.
    _sketch = Sketch({{3, 4}}, false);
    ZYLISpecObject_var hole = Factory()->CreateHole(ZYLISpecObject_var(), _sketch, ZYLISpecObject_var());
    ASSERT_TRUE(hole);
    _hole = ZYLINewHole_var(hole.Get());
    ASSERT_TRUE(_hole);
    _limit = ZYLPrtHoleLimit(_hole.Get());
    ASSERT_TRUE(_limit);
  }
  void TearDown() override {
    ZYLExecLogJournal::Reset();
    _limit = NULL_var;
    _hole = NULL_var;
    _sketch = NULL_var;
    PrismCommandTest::TearDown();
  }
  static std::string Show(const ZYLCallArgument& iArgument) {
    switch (iArgument._kind) {
      case ZYLCallArgument::Integer:
        return std::to_string(iArgument._integer);
      case ZYLCallArgument::Real:
        return std::to_string(iArgument._real);
      case ZYLCallArgument::Boolean:
        return iArgument._boolean ? "true" : "false";
      default:
        return iArgument._object ? "object" : "null";
    }
  }
  struct Call {
    std::string method;
    std::string interfaceName;
    std::vector<std::string> arguments;
    bool operator==(const Call&) const = default;
  };
  static std::vector<Call> Calls() {
    std::vector<Call> calls;
    for (const auto& record : ZYLExecLogJournal::GetRecords()) {
      Call call{record->GetMethodName(), record->GetInterfaceName(), {}};
      for (int i = 1; i <= record->GetArgumentCount(); ++i) call.arguments.push_back(Show(*record->GetArgument(i)));
      calls.push_back(call);
    }
    return calls;
  }
  ZYLISpecObject_var _sketch;
  ZYLINewHole_var _hole;
  ZYLIHoleLimit_var _limit;
};

// Each change of the hole or its limit is one call while a macro is
// recorded, none otherwise; the threading mode is 0 for a threaded hole.
TEST_F(HoleAgentsTest, TheJournalRecordsEachChangeOfTheHole) {
  ZYLPrtHoleJournalingAgent journal;
  journal.SetHole(_hole.Get());
  _hole->SetType(2);
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());

  ZYLExecLogJournal::StartRecording();
  _hole->SetType(3);
  _hole->SetAnchorType(1);
  _hole->SetBottomType(1);
  _hole->SetThreadType(1);
  _hole->SetThreadType(0);
  _hole->ReverseDirection();
  _hole->SetDirection(ZYLISpecObject_var());
  _limit->SetExtentType(2);
  ZYLIPrtHole_var(_hole.Get())->SetOrigin2D(6, 8);
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);

  std::vector<std::string> methods;
  for (const Call& call : Calls()) methods.push_back(call.method);
  // The type change dropped the limiting element: no "put_LimitingElement"
  // (a call without its argument would not replay).
  EXPECT_EQ(methods, (std::vector<std::string>{"put_Type", "put_AnchorMode", "put_BottomType", "put_ThreadingMode",
                                               "put_ThreadingMode", "Reverse", "SetDirection", "put_LimitMode",
                                               "SetOrigin"}));
  const std::vector<Call> calls = Calls();
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"3"});
  EXPECT_EQ(calls[3].arguments, std::vector<std::string>{"0"});  // threaded
  EXPECT_EQ(calls[4].arguments, std::vector<std::string>{"1"});
  EXPECT_EQ(calls[0].interfaceName, "ZYLMOHole");
  EXPECT_EQ(calls[7].interfaceName, "ZYLMOLimit");
  EXPECT_EQ(calls[7].arguments, std::vector<std::string>{"2"});
  EXPECT_EQ(calls[6].arguments, std::vector<std::string>{"object"});  // the null reference
  ASSERT_EQ(calls[8].arguments.size(), 3u);
  EXPECT_DOUBLE_EQ(std::stod(calls[8].arguments[0]), origin.GetX());

  // Let go, nothing more is journaled.
  journal.SetHole(nullptr);
  _hole->SetType(0);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().size(), 9u);
}

// A blind hole deepens by whole steps of its depth parameter; the end of the
// drag dispatches the manipulation event (the journal saves the depth once);
// a hole that is not blind does not move.
TEST_F(HoleAgentsTest, TheBottomHandleDragsTheDepthByWholeSteps) {
  ZYLPrtHoleBottomAgent bottom;
  bottom.SetHole(_hole.Get());
  ZYLPrtHoleJournalingAgent journal;
  journal.SetHole(_hole.Get());
  ZYLICkeParm_var depthParm = _limit->GetOffsetParm();
  ASSERT_TRUE(depthParm);
  auto steps = std::make_shared<ZYLCkeParmManipulator>();
  steps->SetStep(5.0);
  depthParm->SetManipulator(steps);
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  const double depth = _limit->GetOffset();
  EXPECT_NEAR(Distance(bottom.BottomPoint(), origin + direction * depth), 0.0, 1e-9);

  ZYLExecLogJournal::StartRecording();
  bottom.BeginManipulate(nullptr, nullptr, nullptr);
  ASSERT_EQ(bottom.IsManipulable(), 1);
  bottom.MoveAlong(direction * 12.7);
  EXPECT_DOUBLE_EQ(_limit->GetOffset(), depth + 10.0);
  bottom.MoveAlong(direction * 2.0);
  EXPECT_DOUBLE_EQ(_limit->GetOffset(), depth + 10.0);
  bottom.EndManipulate(nullptr, nullptr, nullptr);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().size(), 1u);

  _limit->SetExtentType(1);
  const size_t journaled = ZYLExecLogJournal::GetRecords().size();
  bottom.BeginManipulate(nullptr, nullptr, nullptr);
  EXPECT_EQ(bottom.IsManipulable(), 0);
  bottom.MoveAlong(direction * 12.7);
  bottom.EndManipulate(nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(_limit->GetOffset(), depth + 10.0);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().size(), journaled);
}

// The type editors follow the type in any order: each change removes what
// the last build made (and its subscriptions) and builds the new type's.
class TstTypePanel : public ZYLEventSubscriber {
 public:
  void Changed(const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++_changes; }
  int _changes = 0;
};

TEST_F(HoleAgentsTest, TheTypeEditorsFollowTheTypeInAnyOrder) {
  ZYLIHoleGUI_var gui(_hole.Get());
  ASSERT_TRUE(gui);
  auto* extension = dynamic_cast<ZYLPrtHoleGUIExt*>(ZYLFindExtension(_hole.Get(), "ZYLPrtHoleGUIExt"));
  ASSERT_NE(extension, nullptr);
  ZYLHandler<ZYLDlgFrame> frame(new ZYLDlgFrame(nullptr, "FrmTyp", 0), ZYLAdopt);
  ZYLHandler<TstTypePanel> panel(new TstTypePanel, ZYLAdopt);
  const struct {
    int type;
    std::vector<std::string> names;
  } rows[] = {{2, {"LabDiam", "Diameter", "LabDepth", "Depth"}},
              {3, {"LabDepth", "Depth", "LabAngle", "Angle"}},
              {0, {}},
              {4, {"LabDiam", "Diameter", "LabDepth", "Depth", "LabAngle", "Angle"}},
              {1, {"LabAngle", "Angle"}},
              {2, {"LabDiam", "Diameter", "LabDepth", "Depth"}}};
  for (const auto& row : rows) {
    // The type changes before the old editors go: they are removed all the same.
    _hole->SetType(row.type);
    gui->UnsubscribeTypeParms(panel.Get());
    gui->RemoveTypeFrame();
    EXPECT_EQ(frame->GetAttachmentCount(), 0) << row.type;
    gui->BuildTypeFrame(frame.Get(), nullptr);
    gui->SubscribeTypeParms(panel.Get(), ZYLMethod(&TstTypePanel::Changed));
    EXPECT_EQ(extension->GetBuiltNames(), row.names) << row.type;
  }
  // The head diameter's change reaches the panel once.
  ZYLICounterBoredHole_var counterbored(_hole.Get());
  ASSERT_TRUE(counterbored);
  counterbored->SetCBDiameter(18.0);
  EXPECT_EQ(panel->_changes, 1);
  gui->UnsubscribeTypeParms(panel.Get());
  counterbored->SetCBDiameter(19.0);
  EXPECT_EQ(panel->_changes, 1);
  gui->RemoveTypeFrame();
  EXPECT_EQ(frame->GetAttachmentCount(), 0);
}

// Dragging the outline moves the hole's positioning point to the drop place
// projected into its sketch; the preview draws the hole's outline.
TEST_F(HoleAgentsTest, ThePreviewAgentMovesTheHoleInItsSketch) {
  ZYLPrtHolePreviewAgent preview;
  preview.SetHole(_hole.Get());
  preview.SetVisibility(1);
  ZYLHandler<ZYL3DRep> rep(preview.BuildSpec3DRep(), ZYLAdopt);
  ASSERT_TRUE(rep);
  EXPECT_FALSE(preview.GetOutline()._circles.empty());

  ZYL3DManipulator* manipulator = preview.GetManipulator();
  ASSERT_NE(manipulator, nullptr);
  ZYLMathAxis position = manipulator->GetPosition();
  position.SetOrigin(ZYLMathPoint(7, 9, 11));  // above the plane z = 5
  manipulator->SetPosition(position);
  preview.BeginManipulate(nullptr, nullptr, nullptr);
  preview.Manipulate(nullptr, nullptr, nullptr);
  preview.EndManipulate(nullptr, nullptr, nullptr);
  ZYLMathPoint origin;
  ZYLMathVector direction;
  ZYLPrtHoleOriginAndDirection(_hole.Get(), origin, direction);
  EXPECT_NEAR(origin.GetX(), 7.0, 1e-9);
  EXPECT_NEAR(origin.GetY(), 9.0, 1e-9);
  EXPECT_NEAR(origin.GetZ(), 5.0, 1e-9);

  // The menu's current type has no callback; another type is set.
  preview.ChangeType(3);
  EXPECT_EQ(_hole->GetType(), 3);
  preview.ChangeThreading(1);
  EXPECT_NE(_hole->GetThreadType(), 0);
  preview.SetVisibility(0);
  preview.SetHole(nullptr);
}

// The axis arrow turns round when the hole reports its reversal.
TEST_F(HoleAgentsTest, TheAxisArrowFollowsTheHolesReversal) {
  ZYLPrtHoleAxisAgent axis;
  axis.SetHole(_hole.Get());
  axis.SetVisibility(1);
  const ZYLMathDirection before = axis.GetFirstAxis();
  axis.ActivateMan(nullptr, nullptr, nullptr);
  EXPECT_NEAR((axis.GetFirstAxis() + before).Norm(), 0.0, 1e-9);
  axis.SetVisibility(0);
  axis.SetHole(nullptr);
}

// The thread panel: the sense opens as the hole holds it and writes it
// back; the major diameter and pitch editors exist only with their
// attributes; OK and Cancel only hide the panel.
TEST_F(HoleAgentsTest, TheThreadPanelShowsAndWritesTheSense) {
  ZYLIPrtHole_var threads(_hole.Get());
  ASSERT_TRUE(threads);
  {
    ZYLHandler<ZYLPrtThreadHolePanel> bare(new ZYLPrtThreadHolePanel("ThreadPanel"), ZYLAdopt);
    bare->SetFeature(_hole.Get());
    bare->BuildLayout();
    EXPECT_NE(bare->GetEditor("Diameter"), nullptr);
    EXPECT_NE(bare->GetEditor("Depth"), nullptr);
    ZYLICkeParm_var major;
    threads->GetThreadDiameter(major);
    EXPECT_EQ(bare->GetEditor("FondFilet") != nullptr, bool(major));
  }
  threads->AddThreadAttribute();
  threads->SetThreadSense(1);
  ZYLHandler<ZYLPrtThreadHolePanel> panel(new ZYLPrtThreadHolePanel("ThreadPanel"), ZYLAdopt);
  panel->SetFeature(_hole.Get());
  panel->BuildLayout();
  EXPECT_NE(panel->GetEditor("FondFilet"), nullptr);
  EXPECT_NE(panel->GetEditor("Pas"), nullptr);
  EXPECT_EQ(panel->GetLeftButton()->GetState(), ZYLDlgCheck);
  EXPECT_EQ(panel->GetRightButton()->GetState(), ZYLDlgUncheck);
  panel->GetRightButton()->SetState(ZYLDlgCheck, 0);
  panel->GetLeftButton()->SetState(ZYLDlgUncheck, 0);
  panel->ModifySens(nullptr, nullptr, nullptr);
  EXPECT_EQ(threads->GetThreadSense(), 0);
  panel->SetVisibility(ZYLDlgShow);
  panel->PushCancel(nullptr, nullptr, nullptr);
  EXPECT_EQ(panel->GetVisibility(), ZYLDlgHide);
}

// The snap projects along the sketch plane's normal into the sketch's own
// coordinates.
TEST_F(HoleAgentsTest, TheSnapProjectsIntoTheSketchsCoordinates) {
  ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  const double r = std::sqrt(0.5);
  const struct {
    ZYLMathPoint origin;
    ZYLMathVector h, v;
    ZYLMathPoint point;
    double u, w;
  } rows[] = {{ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathPoint(7, 9, 11), 7, 9},
              {ZYLMathPoint(1, 1, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(0, 1, 0), ZYLMathPoint(4, 3, 6), 6, 2},
              {ZYLMathPoint(0, 0, 0), ZYLMathVector(r, r, 0), ZYLMathVector(0, 0, 1), ZYLMathPoint(1, 1, 5),
               std::sqrt(2.0), 5}};
  for (const auto& row : rows) {
    ZYLISketch_var sketch(factory->CreateSketch(row.origin, row.h, row.v).Get());
    ASSERT_TRUE(sketch);
    ZYLMathPoint2D snapped;
    ASSERT_EQ(DYS_SnapPoint(sketch.Get(), row.point, snapped), S_OK);
    EXPECT_NEAR(snapped.GetX(), row.u, 1e-12);
    EXPECT_NEAR(snapped.GetY(), row.w, 1e-12);
  }
}

// ---------------------------------------------------------------------------
// The hole panel.
// ---------------------------------------------------------------------------

// The command the panel reports to: the events by class, the errors they
// carry by message key (the catcher frees them, as the command would).
class TstHoleCommand : public ZYLCommand {
 public:
  int AnalyseNotification(ZYLCommand*, ZYLNotification* iNotification) override {
    _events.push_back(iNotification->IsA());
    if (auto* carrier = dynamic_cast<ZYLPrtErrorNotification*>(iNotification)) {
      ZYLError* error = nullptr;
      carrier->GetError(error);
      if (error) {
        _errors.push_back(error->GetMsgId());
        error->Release();
      }
    }
    return 1;
  }
  std::vector<std::string> _events;
  std::vector<std::string> _errors;
};

class HolePanelTest : public HoleAgentsTest {
 protected:
  void SetUp() override {
    HoleAgentsTest::SetUp();
    if (HasFatalFailure()) return;
    _command = ZYLHandler<TstHoleCommand>(new TstHoleCommand, ZYLAdopt);
    _panel = ZYLHandler<ZYLPrtModifyHolePanel>(new ZYLPrtModifyHolePanel("HoleSettings"), ZYLAdopt);
    _panel->SetFatherCommand(_command.Get());
  }
  void TearDown() override {
    if (_panel) _panel->SetFeature(nullptr);
    _panel = NULL_var;
    _command = NULL_var;
    HoleAgentsTest::TearDown();
  }
  ZYLDlgCombo* Combo(const char* iName) { return dynamic_cast<ZYLDlgCombo*>(_panel->Widget(iName)); }
  ZYLHandler<TstHoleCommand> _command;
  ZYLHandler<ZYLPrtModifyHolePanel> _panel;
};

TEST(HoleIconName, FiveDigitsOfTypeLimitBottomAnchorAndThread) {
  const struct {
    int type, limit, bottom, anchor, threaded;
    const char* name;
  } rows[] = {{1, 0, 0, 0, 0, "F_Hole10000"}, {2, 0, 0, 1, 0, "F_Hole20010"}, {0, 5, 1, 1, 1, "F_Hole01001"},
              {3, 4, 1, 1, 0, "F_Hole33000"}, {4, 0, 1, 1, 1, "F_Hole40111"}};
  for (const auto& row : rows)
    EXPECT_EQ(ZYLPrtHoleIconName(row.type, row.limit, row.bottom, row.anchor, row.threaded), row.name);
}

// The extent tab follows the hole: up to the next face shows as index 1; a
// blind flat hole has its angle disabled until the hole reports a V-bottom.
TEST_F(HolePanelTest, TheExtentTabShowsTheHolesLimitAndBottom) {
  _panel->SetFeature(_hole.Get());
  EXPECT_EQ(Combo("ComboExt")->GetSelect(), 0);
  EXPECT_EQ(_panel->Widget("Angle")->GetSensitivity(), ZYLDlgInsensitive);
  _hole->SetBottomType(1);
  EXPECT_EQ(_panel->Widget("Angle")->GetSensitivity(), ZYLDlgSensitive);
  _limit->SetExtentType(5);
  EXPECT_EQ(Combo("ComboExt")->GetSelect(), 1);
  EXPECT_EQ(_panel->Widget("Depth")->GetSensitivity(), ZYLDlgInsensitive);
  // Choosing "Up To Plane" asks the command and enables the limit field.
  Combo("ComboExt")->SetSelect(3, 1);
  EXPECT_EQ(_command->_events.back(), "ZYLPrtEndSurfNotification");
  EXPECT_EQ(_panel->Widget("Limit")->GetSensitivity(), ZYLDlgSensitive);
}

// Type changes in any order rebuild the type tab: the editors of the type
// are those of the new type (the old ones removed before their frame went),
// and the icon follows.
TEST_F(HolePanelTest, TheTypeTabIsRebuiltOnEachTypeChange) {
  _panel->SetFeature(_hole.Get());
  const struct {
    int type;
    size_t editors;
  } rows[] = {{2, 4}, {3, 4}, {0, 0}, {4, 6}, {1, 2}, {2, 4}};
  for (const auto& row : rows) {
    Combo("ComboTyp")->SetSelect(row.type, 1);
    EXPECT_EQ(_hole->GetType(), row.type);
    ASSERT_NE(_panel->Widget("FrmTyp"), nullptr);
    EXPECT_EQ(Combo("ComboTyp")->GetSelect(), row.type);
    if (row.type != 0) {
      auto* extension = dynamic_cast<ZYLPrtHoleGUIExt*>(ZYLFindExtension(_hole.Get(), "ZYLPrtHoleGUIExt"));
      ASSERT_NE(extension, nullptr);
      EXPECT_EQ(extension->GetBuiltNames().size(), row.editors) << row.type;
    }
  }
  EXPECT_EQ(_hole->GetType(), 2);
  dynamic_cast<ZYLDlgRadioButton*>(_panel->Widget("RadMid"))->SetState(ZYLDlgCheck, 1);
  EXPECT_EQ(_hole->GetAnchorType(), 1);
  EXPECT_EQ(_panel->GetTypeIcon(), "F_Hole20010Typ");
  EXPECT_NE(std::find(_command->_events.begin(), _command->_events.end(), "ZYLPrtGdimTypeNotification"),
            _command->_events.end());
}

// A thread typed deeper than the hole is set back to the depth and reported
// "PrtHoleInp1"; a hole made shallower than its thread corrects it silently.
TEST_F(HolePanelTest, AThreadDeeperThanTheHoleIsSetBack) {
  _hole->SetThreadType(1);
  _panel->SetFeature(_hole.Get());
  ZYLICkeParm_var threadDepth;
  ZYLIPrtHole_var(_hole.Get())->GetThreadDepth(threadDepth);
  ZYLICkeParm_var depth = _limit->GetOffsetParm();
  ASSERT_TRUE(threadDepth && depth);
  const double holeDepth = depth->Value();
  threadDepth->Valuate(holeDepth + 5.0);
  EXPECT_DOUBLE_EQ(threadDepth->Value(), holeDepth);
  EXPECT_EQ(_command->_errors, std::vector<std::string>{"PrtHoleInp1"});
  // A thread within the hole stands.
  threadDepth->Valuate(holeDepth - 2.0);
  EXPECT_DOUBLE_EQ(threadDepth->Value(), holeDepth - 2.0);
  EXPECT_EQ(_command->_errors.size(), 1u);
  threadDepth->Valuate(holeDepth);
  _command->_events.clear();
  depth->Valuate(holeDepth - 4.0);
  EXPECT_DOUBLE_EQ(threadDepth->Value(), holeDepth - 4.0);
  EXPECT_EQ(_command->_errors.size(), 1u);
  EXPECT_EQ(_command->_events, std::vector<std::string>{"ZYLPrtPreviewNotification"});
}

// With the thread switch on, a thread diameter typed below the hole's is
// set back to 1.1 times the diameter and reported "PrtHoleInp7".
TEST_F(HolePanelTest, AThreadNarrowerThanTheHoleIsSetBackWithTheThreadSwitch) {
  setenv("HOLE_THREAD", "", 1);
  ZYLPrtUIReadSwitches();
  _hole->SetThreadType(1);
  _panel->SetFeature(_hole.Get());
  ZYLICkeParm_var threadDiameter;
  ZYLIPrtHole_var(_hole.Get())->GetThreadDiameter(threadDiameter);
  ASSERT_TRUE(threadDiameter);
  double diameter = 0.0;
  _hole->GetDiameter(diameter);
  ASSERT_DOUBLE_EQ(diameter, 10.0);
  threadDiameter->Valuate(9.0);
  EXPECT_DOUBLE_EQ(threadDiameter->Value(), 11.0);
  EXPECT_EQ(_command->_errors, std::vector<std::string>{"PrtHoleInp7"});
  // A thread wider than the hole stands.
  _command->_errors.clear();
  threadDiameter->Valuate(12.0);
  EXPECT_DOUBLE_EQ(threadDiameter->Value(), 12.0);
  EXPECT_TRUE(_command->_errors.empty());
  _panel->SetFeature(nullptr);
  unsetenv("HOLE_THREAD");
  ZYLPrtUIReadSwitches();
}
