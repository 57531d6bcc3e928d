// Path agents driven through the frame: element types by interface, the
// selection made before the start (filtered), multi-acquisition sets, and
// contextual menus closed by ZYLEndContext.
#include "ZYLFrameDriver.h"
#include "ZYLGeometry.h"
#include "ZYLGraphicElementIntersection.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMfGeom.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElementAgent.h"
#include "ZYLStateEngine.h"

#include <gtest/gtest.h>

// Model objects: a body, and a face answering graphic properties.
class TestAgentBody : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
class TestAgentFace : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // SelectCommand::AcceptFace reads this; 0 makes the filter refuse the face.
  int _accepted = 1;
};
// Attached to TestAgentFace as a data extension, so the face answers ZYLIGraphicProperties without
// deriving from it.
class TestAgentFaceGraphics : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;
};
// A plane feature and its bare plane: the feature's geometry is the plane.
class TestAgentPlane : public ZYLGeometry {
  ZYLDeclareClass;
};
class TestAgentDatum : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // A raw pointer, not a counted one: whoever sets it keeps the plane alive while it is set.
  TestAgentPlane* _plane = nullptr;
};
class TestAgentDatumGeom : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // GetImpl(0) leads from the extension to the datum it extends. Without a plane the call fails,
  // and the path agent then takes the bare geometry itself as the value.
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    auto* datum = dynamic_cast<TestAgentDatum*>(GetImpl(0));
    if (!datum || !datum->_plane) return E_FAIL;
    oGeometry.push_back(datum->_plane);
    return S_OK;
  }
};
ZYLImplementClass(TestAgentPlane, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MechSelectionAgentsTests");
ZYLImplementClass(TestAgentDatum, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MechSelectionAgentsTests");
ZYLImplementClass(TestAgentDatumGeom, ZYLBaseUnknown, ZYLDataExtension, "TestAgentDatum", "MechSelectionAgentsTests");
// Through this binding the agent gets a ZYLIMfGeom from a datum, which it needs to find that a
// plane is the datum's own.
ZYLBindInterface(ZYLIMfGeom, TestAgentDatumGeom);
ZYLImplementClass(TestAgentBody, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MechSelectionAgentsTests");
ZYLImplementClass(TestAgentFace, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MechSelectionAgentsTests");
ZYLImplementClass(TestAgentFaceGraphics, ZYLExtIGraphicProperties, ZYLDataExtension, "TestAgentFace",
                  "MechSelectionAgentsTests");

namespace {

// One state "Select" with the agent under test; a transition on its output
// ends the command (repeat 0), another on ZYLEndContext logs the menu end.
class SelectCommand : public ZYLStateCommand {
 public:
  // The agent under test is kept as a bare pointer, so the test's own handle must outlast its use
  // here; the menu-end agent belongs to the command and is released in the destructor.
  explicit SelectCommand(ZYLPathElementAgent* iAgent) : ZYLStateCommand("Select"), _agent(iAgent) {
    SetRepeatMode(0);
    _endMenu = new ZYLDialogAgent("EndMenu");
    _endMenu->AcceptOnNotify(nullptr, "ZYLEndContext");
  }
  ~SelectCommand() override { _endMenu->Release(); }
  void BuildGraph() override {
    ZYLDialogState* select = GetInitialState("Select");
    select->AddDialogAgent(_agent);
    select->AddDialogAgent(_endMenu);
    ZYLDialogState* menu = AddDialogState("Menu");
    menu->AddDialogAgent(_endMenu);
    // A contextual-menu agent leads to Menu, where the menu end finishes the command. Any other
    // agent's output ends the command at once, the null target being the end.
    if (_agent->GetBehavior() & ZYLDlgEngContextualMenu)
      AddTransition(select, menu, IsOutputSetCondition(_agent));
    else
      AddTransition(select, nullptr, IsOutputSetCondition(_agent));
    AddTransition(menu, nullptr, IsOutputSetCondition(_endMenu));
  }
  // Runs while OfferObject tests a candidate. The leaf itself must be the face, so a path ending
  // at the body is refused.
  ZYLBoolean AcceptFace(ZYLDialogAgent* iAgent, void*) {
    auto* path = static_cast<ZYLPathElementAgent*>(iAgent)->GetValue();  // the candidate
    auto* face = path ? dynamic_cast<TestAgentFace*>(path->GetLeaf()) : nullptr;
    return face && face->_accepted;
  }
  ZYLPathElementAgent* _agent;
  ZYLDialogAgent* _endMenu;
};

class PathAgents : public ::testing::Test {
 protected:
  void SetUp() override {
    // _body and _face exist already, since member initialisers run before SetUp. The face path is
    // body then face; the body path has one element.
    ZYLFrameDriver::OpenWindow(ZYLMake<ZYLBaseUnknown>());
    _facePath = ZYLMake<ZYLPathElement>(_body.Get());
    _facePath->AddChildElement(_face);
    _bodyPath = ZYLMake<ZYLPathElement>(_body.Get());
  }
  void TearDown() override { ZYLFrameDriver::Teardown(); }
  ZYLHandler<SelectCommand> Start(ZYLPathElementAgent* iAgent, bool iCsoClient = false, bool iFilter = false) {
    auto* command = new SelectCommand(iAgent);
    ZYLHandler<SelectCommand> held(command);
    // Both settings go in before StartCommand, because a selection made earlier can value the
    // agent, and end the command, during the start.
    if (iCsoClient) command->AddCSOClient(iAgent);
    if (iFilter) iAgent->SetFilter(command->Filter(&SelectCommand::AcceptFace));
    ZYLStateEngine::StartCommand(command);
    return held;
  }
  ZYLHandler<TestAgentBody> _body = ZYLMake<TestAgentBody>();
  ZYLHandler<TestAgentFace> _face = ZYLMake<TestAgentFace>();
  ZYLHandler<ZYLPathElement> _facePath;
  ZYLHandler<ZYLPathElement> _bodyPath;
};

}  // namespace

TEST_F(PathAgents, ElementTypesByInterfaceOrClass) {
  struct Case {
    const char* _type;
    bool _onFace;
    int _taken;
    bool _elementIsFace;
  };
  // On the face path the walk starts at the face: TestAgentBody fails there and matches one step
  // up, so the body is the value. With no type the leaf is taken, here the body of the one-element
  // path.
  for (const Case& k : {Case{"ZYLIGraphicProperties", true, 1, true}, Case{"ZYLIGraphicProperties", false, 0, false},
                        Case{"TestAgentBody", true, 1, false}, Case{nullptr, false, 1, false}}) {
    auto agent = ZYLMake<ZYLPathElementAgent>("Face", k._type);
    auto command = Start(agent);
    EXPECT_EQ(ZYLFrameDriver::Pick(k._onFace ? _facePath : _bodyPath), k._taken) << (k._type ? k._type : "any");
    if (k._taken) {
      EXPECT_EQ(command->GetEndType(), ZYLStateEndOK);
      EXPECT_EQ(agent->GetElementValue(), k._elementIsFace ? static_cast<ZYLBaseUnknown*>(_face.Get()) : _body.Get());
      EXPECT_EQ(ZYLFrameDriver::Editor()->GetHSO()->GetSize(), 1);
    }
    // Each case needs an idle engine and an empty highlighted set, or the size check of 1 would
    // depend on the case before.
    ZYLStateEngine::Reset();
    ZYLFrameDriver::Editor()->GetHSO()->Empty();
  }
}

// A bare geometry answering the type under the feature whose geometry it
// is gives that feature; under anything else it is the value itself.
TEST_F(PathAgents, AFeatureStandsBeforeItsOwnGeometry) {
  auto plane = ZYLMake<TestAgentPlane>();
  auto datum = ZYLMake<TestAgentDatum>();
  auto other = ZYLMake<TestAgentDatum>();
  datum->_plane = plane;
  struct Row {
    const char* name;
    std::vector<ZYLBaseUnknown*> path;
    ZYLBaseUnknown* value;
  };
  // In the first row the plane at position 3 answers the type and the datum at 2 lists it, so the
  // datum is the value. The body offers no geometry and the other datum's GetGeometry fails, so
  // those rows keep the plane. A datum alone does not match TestAgentPlane, which leaves null.
  const Row rows[] = {{"under its feature", {_body, datum, plane}, datum},
                      {"alone under the body", {_body, plane}, plane},
                      {"under a feature holding another", {_body, other, plane}, plane},
                      {"the feature alone", {_body, datum}, nullptr}};
  auto agent = ZYLMake<ZYLPathElementAgent>("Plane", "TestAgentPlane");
  for (const Row& row : rows) {
    auto path = ZYLMake<ZYLPathElement>(row.path.front());
    for (size_t i = 1; i < row.path.size(); ++i) path->AddChildElement(row.path[i]);
    EXPECT_EQ(agent->GetElementValue(path), row.value) << row.name;
  }
  // Where the pick met the plane: the plane's feature still, the place
  // itself only when nothing above it answers.
  auto clicked = ZYLMake<ZYLGraphicElementIntersection>(ZYLMathPoint(1, 2, 3));
  agent->AddElementType("ZYLGraphicElementIntersection");
  // In the first click the intersection at position 4 is only remembered, and the plane at 3 then
  // gives the datum. In the second nothing above answers, so the remembered intersection is
  // returned.
  const Row clicks[] = {{"clicked on the feature", {_body, datum, plane, clicked}, datum},
                        {"clicked on the body", {_body, clicked}, clicked}};
  for (const Row& row : clicks) {
    auto path = ZYLMake<ZYLPathElement>(row.path.front());
    for (size_t i = 1; i < row.path.size(); ++i) path->AddChildElement(row.path[i]);
    EXPECT_EQ(agent->GetElementValue(path), row.value) << row.name;
  }
  // Picked: the agent is valued, its element the feature.
  auto command = Start(agent);
  auto picked = ZYLMake<ZYLPathElement>(_body.Get());
  picked->AddChildElement(datum);
  picked->AddChildElement(plane);
  ASSERT_EQ(ZYLFrameDriver::Pick(picked), 1);
  EXPECT_EQ(agent->GetElementValue(), datum.Get());
  datum->_plane = nullptr;
}

TEST_F(PathAgents, ASelectionMadeBeforeTheStartPassesTheFilterOrNot) {
  for (int accepted : {1, 0}) {
    _face->_accepted = accepted;
    // The selection has to be in place before Start, when the agent is offered it as a client of
    // that set.
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({_facePath.Get()});
    auto agent = ZYLMake<ZYLPathElementAgent>("Face", "TestAgentFace");
    auto command = Start(agent, true, true);
    // When the filter refuses, the agent has no output, so no transition fires and the end type
    // still reads -1.
    EXPECT_EQ(command->GetEndType(), accepted ? ZYLStateEndOK : -1) << accepted;
    EXPECT_EQ(agent->IsOutputSet(), accepted);
    ZYLStateEngine::Reset();
  }
}

TEST_F(PathAgents, MultiAcquisitionGathersThePreselectedAndThePicked) {
  auto other = ZYLMake<TestAgentFace>();
  auto otherPath = ZYLMake<ZYLPathElement>(_body.Get());
  otherPath->AddChildElement(other);
  auto agent = ZYLMake<ZYLPathElementAgent>("Faces", "TestAgentFace", ZYLDlgEngMultiAcquisition);
  auto command = Start(agent);
  // OfferObject refuses a preselection, yet on the later pick it reads the preselected set, so
  // this path joins the picked one: 1 + 1 = 2.
  ZYLFrameDriver::Preselect(otherPath);
  EXPECT_EQ(agent->IsOutputSet(), 0);  // a preselection values nothing
  ASSERT_EQ(ZYLFrameDriver::Pick(_facePath), 1);
  ASSERT_NE(agent->GetListOfValues(), nullptr);
  EXPECT_EQ(agent->GetListOfValues()->GetSize(), 2);
  EXPECT_EQ(agent->GetListOfValues()->IsPresent(otherPath), 1);
  EXPECT_STREQ(agent->GetValueType(), "ZYLSO");
}

TEST_F(PathAgents, AContextMenuAgentIgnoresPicksAndWaitsForTheMenuEnd) {
  auto agent = ZYLMake<ZYLPathElementAgent>("CtxMenuAgent", "TestAgentFace", ZYLDlgEngContextualMenu);
  auto command = Start(agent);
  // A plain pick is refused because its kind is not the contextual menu. The menu request values
  // the agent and moves to Menu, where the end notification values the other agent and ends the
  // command.
  EXPECT_EQ(ZYLFrameDriver::Pick(_facePath), 0);
  EXPECT_EQ(ZYLFrameDriver::ContextMenu(_facePath), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Menu");
  EXPECT_EQ(ZYLFrameDriver::EndContext(), 1);
  EXPECT_EQ(command->GetEndType(), ZYLStateEndOK);
}
