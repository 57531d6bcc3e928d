/*
 * Tests a command that does its work as it goes away, so making it, releasing it and pumping is
 * the whole run. Beforehand, Edit makes an object the UI-active one, and DrawPad draws a pad in
 * that object's part and selects it. Afterwards the tests look at whether the pad became the
 * object's shape, at its colour, at the relations between its limits and the zone's height
 * parameters, and at the board context. The last test makes a pad limit raise during the run and
 * checks that the error does not get out.
 */
#include "BoardCommandFrame.h"
#include "BoardShapeFixture.h"
#include "ZYL3DWFFactory.h"
#include "ZYLBoardServices.h"
#include "ZYLCkeParm.h"
#include "ZYLDlgNotify.h"
#include "ZYLFrameDriver.h"
#include "ZYLICkeParm.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPCBErrors.h"
#include "ZYLPCBPrismCmd.h"
#include "ZYLPCBProductExt.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLScriptDispatch.h"
#include "ZYLSketchFeature.h"
#include "ZYLTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The lines of "BOARDEXCHANGE2" written while the action runs.
std::string ErrorTraceOf(const std::function<void()>& iRun) {
  ::setenv("ZYLTRACE", "BOARDEXCHANGE2", 1);
  // The switches are taken from the environment when this is called, so the variable is set first.
  // The second call, after the variable is removed, turns the trace off again for the tests that
  // follow.
  ZYLTrace::ReadSwitches();
  ::testing::internal::CaptureStderr();
  iRun();
  // Holds whatever went to stderr meanwhile, so callers search it for a phrase and do not compare
  // it whole.
  const std::string text = ::testing::internal::GetCapturedStderr();
  ::unsetenv("ZYLTRACE");
  ZYLTrace::ReadSwitches();
  return text;
}

// A product document whose root holds a board or a zone with its part,
// edited in a window: the UI-active path runs from the root to the object's
// instance. A pad drawn in the object's part, not yet its shape, is the
// current selection; the prism command goes at once, as when it ends.
class PrismCommand : public BoardShapeTest {
 protected:
  void SetUp() override {
    BoardShapeTest::SetUp();
    BoardCommandFrameUp();
    ZYLFrameDriver::OpenWindow(_document);
  }
  void TearDown() override {
    // Comes first, so that an exit left by a test that stopped early does not raise during the
    // rest of the tear-down.
    ZYLSetCallExits(nullptr, nullptr);
    _object = NULL_var;
    BoardCommandFrameDown();
    BoardShapeTest::TearDown();
  }
  // The object of that type (a zone of that sub type), edited.
  void Edit(const char* iType, const char* iSubType = nullptr) {
    // The running number gives each object of a test its own name, "Object1", "Object2" and so on,
    // so Edit can be called in a loop on one document.
    _object = AddObject(("Object" + std::to_string(++_made)).c_str(), iType);
    // Set before the command runs, since the sub type decides the pad's colour and whether its
    // limits are tied to the heights.
    if (iSubType) Parameter("ElecSubType")->Valuate(std::string(iSubType));
    ZYLPathElement active(_root.Get());
    active.AddChildElement(Instance(_object).Get());
    ZYLFrameDriver::Editor()->SetUIActiveObject(active);
    // Drops a pad selected in an earlier pass, which the command might otherwise take for this
    // object's.
    ZYLFrameDriver::Editor()->GetCSO()->Empty();
  }
  // Reads from the object edited last and gives null when it has no attribute of that name.
  ZYLCkeParm* Parameter(const char* iName) {
    ZYLICkeParm_var parameter;
    ZYLIPcbObject_var(_object)->GetAttribute(ZYLUnicodeString(iName), parameter);
    return parameter ? parameter->GetParm() : nullptr;
  }
  // A pad of that length drawn in the object's part on the plane z = 0,
  // selected through the object's instance (or that of iThrough).
  ZYLMOPad_var DrawPad(double iLength, const ZYLIProduct_var& iThrough = ZYLIProduct_var()) {
    ZYLBaseUnknown_var shape;
    ZYLPcbDefaultShape(_object, shape);
    const ZYLMOPart_var part(shape);
    const ZYLBaseUnknown_var container = ZYLPcbPartContainer(part);
    ZYLISpecObject_var support =
        ZYLI3DWFFactory_var(container)->CreatePlane(ZYLMathPlane(), ZYLUnicodeString(ZYL3DWFPlaneType));
    ZYLISpecObject_var sketch = ZYLISketchFactory_var(container)->CreateSketch(support, 0);
    ZYLRawColldouble outline = BoardOutline({{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}, {0, 0, 0}});
    ZYLPcbDrawOutline(sketch, &outline, 0.0);
    ZYLMOPad_var pad;
    // The pad goes straight into the part and not through the object's shape, so PadOf finds
    // nothing until the command has made the association.
    EXPECT_EQ(ZYLMOShapeFactory_var(ZYLPcbPartFeature(part))->AddNewPad(ZYLMOSketch_var(sketch.Get()), iLength,
                                                                         pad.Out()),
              S_OK);
    ZYLPcbUpdatePart(part);
    ZYLPathElement* selected = new ZYLPathElement(_root.Get());
    // The middle element says through which product the pad is seen. With iThrough the pad still
    // lies in the edited object's part but is selected by way of another instance.
    selected->AddChildElement(Instance(iThrough ? iThrough : _object).Get());
    selected->AddChildElement(pad.Get());
    ZYLFrameDriver::Editor()->GetCSO()->AddElement(selected);
    selected->Release();
    return pad;
  }
  static void RunCommand() {
    ZYLBaseUnknown* made = fctCreateZYLPCBPrismCmd();
    ASSERT_NE(made, nullptr);
    // Gives up the only reference held here. The work is in the destructor, as the text expected
    // by the error test shows, and Pump runs anything left pending.
    made->Release();
    ZYLFrameDriver::Pump();
  }
  static unsigned Colour(const ZYLMOPad_var& iPad) {
    // Starts from 1 so that a call leaving the three untouched gives 1001001, which matches none
    // of the expected colours.
    unsigned r = 1, g = 1, b = 1;
    ZYLIMeshGraphicProperties_var(static_cast<ZYLBaseUnknown*>(iPad.Get()))->GetColor(r, g, b);
    // Three decimal digits for each part: 0, 128, 0 gives 128000, and 73, 182, 179 gives 73182179.
    // The largest value, 255255255, fits in 32 bits.
    return r * 1000000 + g * 1000 + b;
  }
  static int ContextSet() {
    ZYLPCBContext* context = ZYLPCBProductExt::GetCurrentContextPtr();
    // With no context at all the result is -1, which cannot be taken for the 1 that the tests
    // expect.
    return context ? context->GetContext() : -1;
  }
  ZYLIProduct_var _object;
  int _made = 0;
};

TEST_F(PrismCommand, TheSelectedPadBecomesTheBoardsShapeInGreen) {
  Edit("ElecBoard");
  const ZYLMOPad_var pad = DrawPad(1.6);
  RunCommand();
  ASSERT_TRUE(PadOf(_object));
  // Compares the objects behind the two handles, to show that the board uses the drawn pad itself
  // and not a copy.
  EXPECT_EQ(PadOf(_object)->GetImpl(0), pad->GetImpl(0));
  EXPECT_EQ(Colour(pad), 128000u);
  EXPECT_EQ(ContextSet(), 1);
  // A second run changes nothing but the context.
  ZYLPCBProductExt::GetCurrentContextPtr()->UnsetContext();
  const ZYLMOPad_var other = DrawPad(2.0);
  // DrawPad only adds to the selection. Emptying it and putting back the new pad alone makes sure
  // the second run is offered that pad and still leaves the board's shape as it was.
  ZYLFrameDriver::Editor()->GetCSO()->Empty();
  ZYLPathElement* selected = new ZYLPathElement(_root.Get());
  selected->AddChildElement(Instance(_object).Get());
  selected->AddChildElement(other.Get());
  ZYLFrameDriver::Editor()->GetCSO()->AddElement(selected);
  selected->Release();
  RunCommand();
  EXPECT_EQ(PadOf(_object)->GetImpl(0), pad->GetImpl(0));
  // The pad that was turned down keeps its colour, so colouring goes together with becoming the
  // shape.
  EXPECT_NE(Colour(other), 128000u);
  EXPECT_EQ(ContextSet(), 1);
}

TEST_F(PrismCommand, AZonesPadTakesItsTypesColourAndTheKeepoutsTheirHeights) {
  struct Case {
    const char* type;
    unsigned colour;
    bool tied;
  };
  for (const Case& c : {Case{"VIA_KEEPOUT", 255128000u, false}, Case{"PLACE_KEEPOUT", 255000000u, true},
                        Case{"OTHER_OUTLINE", 255000255u, true}, Case{"PLACE_REGION", 73182179u, false}}) {
    SCOPED_TRACE(c.type);
    Edit("ElecZone", c.type);
    const ZYLMOPad_var pad = DrawPad(5.0);
    RunCommand();
    ASSERT_TRUE(PadOf(_object));
    EXPECT_EQ(Colour(pad), c.colour);
    ZYLIPrism_var prism(static_cast<ZYLBaseUnknown*>(pad.Get()));
    ZYLCkeParm* end = ZYLIPrismLimit_var(prism->GetEndLimit())->GetOffsetParm()->GetParm();
    ZYLCkeParm* start = ZYLIPrismLimit_var(prism->GetStartLimit())->GetOffsetParm()->GetParm();
    ZYLCkeParm* hMax = Parameter("ElecHeightMax");
    ZYLCkeParm* hMin = Parameter("ElecHeightMin");
    ASSERT_TRUE(end && start && hMax && hMin);
    // Sub types without tied heights leave both limits free for the user, and there is no relation
    // to look at.
    if (!c.tied) {
      EXPECT_EQ(end->GetUserAccess(), ZYLCkeEditable);
      EXPECT_EQ(start->GetUserAccess(), ZYLCkeEditable);
      continue;
    }
    // "rel1" and "rel2", active, each given the set-up level 2; the start
    // length keeps the pad's own symmetry relation beside "rel2", inactive.
    ASSERT_EQ(end->GetDrivers().size(), 1u);
    ASSERT_EQ(start->GetDrivers().size(), 2u);
    const ZYLCkeRelation* symmetry = start->GetDrivers()[0];
    EXPECT_EQ(symmetry->GetName(), "SymRel");
    EXPECT_EQ(symmetry->IsActive(), 0);
    const struct {
      const ZYLCkeRelation* relation;
      const char* name;
      ZYLCkeParm* input;
    } ties[] = {{end->GetDrivers()[0], "rel1", hMax}, {start->GetDrivers()[1], "rel2", hMin}};
    for (const auto& tie : ties) {
      EXPECT_EQ(tie.relation->GetName(), tie.name);
      EXPECT_EQ(tie.relation->GetInputs(), std::vector<ZYLCkeParm*>{tie.input});
      // The text is just the first input, so a limit takes its height's value unchanged.
      EXPECT_EQ(tie.relation->GetText(), "a1");
      EXPECT_EQ(tie.relation->GetLevel(), 2);
      EXPECT_EQ(tie.relation->IsActive(), 1);
    }
    EXPECT_EQ(end->GetUserAccess(), ZYLCkeDriven);
    EXPECT_EQ(start->GetUserAccess(), ZYLCkeDriven);
    // The first limit's 5 mm (0.005 m), kept in the heights' millimetres:
    // the pad keeps its length.
    EXPECT_NEAR(hMax->Value(), 5.0, 1e-12);
    EXPECT_NEAR(end->Value(), 5.0, 1e-12);
    EXPECT_NEAR(hMin->Value(), start->Value(), 1e-12);
    // The heights move the pad's limits.
    hMin->Valuate(1.5);
    hMax->Valuate(6.0);
    EXPECT_NEAR(start->Value(), 1.5, 1e-12);
    EXPECT_NEAR(end->Value(), 6.0, 1e-12);
  }
}

TEST_F(PrismCommand, ASecondLimitWithoutLengthGivesTheDistanceToTheBottomFace) {
  Edit("ElecZone", "PLACE_KEEPOUT");
  const ZYLMOPad_var pad = DrawPad(5.0);
  // The start goes up to a plane 2 mm below the sketch.
  ZYLBaseUnknown_var shape;
  ZYLPcbDefaultShape(_object, shape);
  const ZYLMOPart_var part(shape);
  ZYLISpecObject_var below = ZYLI3DWFFactory_var(ZYLPcbPartContainer(part))
                                 ->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, -2), ZYLMathVector(1, 0, 0),
                                                            ZYLMathVector(0, 1, 0)),
                                               ZYLUnicodeString(ZYL3DWFPlaneType));
  ZYLIPad_var feature(static_cast<ZYLBaseUnknown*>(pad.Get()));
  // From here the start is set by a plane and not by a length, so the lower height has to come
  // from the geometry.
  feature->ModifyStartType(3);
  feature->ModifyStartInit(below);
  // The pad is rebuilt down to the new plane before the command measures its bottom face.
  ZYLPcbUpdatePart(part);
  RunCommand();
  ASSERT_TRUE(PadOf(_object));
  EXPECT_NEAR(Parameter("ElecHeightMax")->Value(), 5.0, 1e-12);
  // The sketch lies at z = 0 and the plane at z = -2, which gives 2. The tolerance is wider than
  // for the upper height because this value is measured and not read from a parameter.
  EXPECT_NEAR(Parameter("ElecHeightMin")->Value(), 2.0, 1e-9);
}

TEST_F(PrismCommand, DrivenOffsetsGetNoRelation) {
  Edit("ElecZone", "PLACE_KEEPOUT");
  const ZYLMOPad_var pad = DrawPad(5.0);
  ZYLIPrism_var prism(static_cast<ZYLBaseUnknown*>(pad.Get()));
  ZYLCkeParm* end = ZYLIPrismLimit_var(prism->GetEndLimit())->GetOffsetParm()->GetParm();
  ZYLIContainer_var container;
  ZYLIElecInternalServ_var(_object)->GetElecContainer(container);
  ZYLCkeParmFactory* factory = ZYLICkeParmFactory_var(container)->GetFactory();
  // 7 differs from the drawn 5, so the height read at the end tells which of the two lengths was
  // used.
  ZYLCkeParm* driver = factory->CreateDimension(end->GetMagnitude(), "driver", 7.0);
  ASSERT_NE(factory->CreateFormula("mine", "", "", end, {driver}, "a1"), nullptr);
  RunCommand();
  // Neither limit gets a relation: the start keeps its symmetry alone.
  ASSERT_EQ(end->GetDrivers().size(), 1u);
  EXPECT_EQ(end->GetDriver()->GetName(), "mine");
  ZYLCkeParm* start = ZYLIPrismLimit_var(prism->GetStartLimit())->GetOffsetParm()->GetParm();
  ASSERT_EQ(start->GetDrivers().size(), 1u);
  EXPECT_EQ(start->GetDriver()->GetName(), "SymRel");
  // One driven limit is enough to hold back both relations: the start had no formula of its own,
  // yet it stays free.
  EXPECT_EQ(start->GetUserAccess(), ZYLCkeEditable);
  // The first limit's length is the driven 7 mm.
  EXPECT_NEAR(Parameter("ElecHeightMax")->Value(), 7.0, 1e-12);
}

TEST_F(PrismCommand, NothingButTheContextForOtherObjectsOrSelections) {
  struct Case {
    const char* name;
    const char* type;
    int selection;  // 0 none, 1 the object's pad, 2 a pad through another product
  };
  for (const Case& c : {Case{"component", "ElecComponent", 1}, Case{"no pad selected", "ElecBoard", 0},
                        Case{"pad of another product", "ElecBoard", 2}}) {
    SCOPED_TRACE(c.name);
    // Made before Edit, so that the board is the object edited last while the selection runs
    // through the zone. In the other cases the handle is null and DrawPad falls back on the edited
    // object.
    const ZYLIProduct_var other = c.selection == 2 ? AddObject(c.name, "ElecZone") : ZYLIProduct_var();
    Edit(c.type);
    if (c.selection) DrawPad(1.0, other);
    // Without this, the 1 left by the pass before would satisfy the check even if this run set
    // nothing. On the first pass there may be no context yet.
    if (ZYLPCBContext* context = ZYLPCBProductExt::GetCurrentContextPtr()) context->UnsetContext();
    RunCommand();
    EXPECT_FALSE(PadOf(_object));
    EXPECT_EQ(ContextSet(), 1);
  }
}

TEST_F(PrismCommand, AnErrorInTheAssociationIsTracedAndShownAndTheProcessGoesOn) {
  Edit("ElecZone", "PLACE_KEEPOUT");
  struct Case {
    const char* name;
    bool platform;
  };
  for (const Case& c : {Case{"platform error", true}, Case{"other error", false}}) {
    SCOPED_TRACE(c.name);
    ZYLDlgNotify::Reset();
    // Each pass works on a zone of its own, so what the failed association left in the first
    // cannot affect the second.
    _object = AddObject(c.platform ? "First" : "Second", "ElecZone");
    Parameter("ElecSubType")->Valuate(std::string("PLACE_KEEPOUT"));
    ZYLPathElement active(_root.Get());
    active.AddChildElement(Instance(_object).Get());
    ZYLFrameDriver::Editor()->SetUIActiveObject(active);
    ZYLFrameDriver::Editor()->GetCSO()->Empty();
    DrawPad(5.0);
    // The exit is a lambda without captures and cannot see the loop's case, but it can read a
    // static. The assignment below is needed because the initial value is given only once.
    static bool platform = true;
    platform = c.platform;
    // The pad's first limit raises.
    ZYLSetCallExits(
        [](ZYLBaseUnknown*, int iExit, void**, void* const*, size_t) {
          // Calls with any other number pass through untouched, so the error strikes at the limit
          // and not earlier in the run.
          if (iExit != 7) return;
          if (platform) ZYLRaise(new ZYLPCBInternalError(5, "NoPad", ZYLPCBErrorCatalog), __FILE__, __LINE__);
          throw std::runtime_error("limit");
        },
        nullptr);
    if (ZYLPCBContext* context = ZYLPCBProductExt::GetCurrentContextPtr()) context->UnsetContext();
    const std::string trace = ErrorTraceOf([] { RunCommand(); });
    // Taken away at once, so that neither the checks below nor the next pass's set-up can raise.
    ZYLSetCallExits(nullptr, nullptr);
    EXPECT_NE(trace.find("ZYLPCBPrismCmd::~ZYLPCBPrismCmd ***ERROR***"), std::string::npos);
    // The context is set even though the association broke off.
    EXPECT_EQ(ContextSet(), 1);
    const auto& shown = ZYLDlgNotify::GetShownMessages();
    // Both kinds of error are traced, but only the platform's own brings up a box, with its text
    // and title built from the error catalog.
    if (c.platform) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]._message, BuildMessZYLUni("NoPad", ZYLPCBErrorCatalog).Std());
      EXPECT_EQ(shown[0]._title, BuildMessZYLUni("ERR_0001", ZYLPCBErrorCatalog).Std());
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

}  // namespace
