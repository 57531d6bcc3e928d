// The part workbench on a part shown in the frame: the configuration opens
// the part's catalog, every header starts its command, and entering the
// workbench gives the part its in-work object.
#include "BodyCommandFixture.h"
#include "PrtCfg.h"
#include "PrtCfgInit.h"
#include "ZYLApplicationFrame.h"
#include "ZYLExecLog.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIMMUICmdHeaderManager.h"
#include "ZYLIPrtWksConfiguration.h"
#include "ZYLIWorkbench.h"
#include "ZYLMOScripting.h"
#include "ZYLPrtNames.h"
#include "ZYLStateEngine.h"

namespace {

const void* Same(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl : iObject;
}

bool Answers(ZYLBaseUnknown* iObject, const char* iInterface) {
  void* answer = nullptr;
  if (!iObject || !SUCCEEDED(iObject->QueryInterface(iInterface, &answer)) || !answer) return false;
  static_cast<ZYLBaseUnknown*>(answer)->Release();
  return true;
}

class WorkbenchPartTest : public BoolCommandTest {
 protected:
  void SetUp() override {
    BoolCommandTest::SetUp();
    unsetenv("OPENFEATURE_QRV3");
    ZYLCommandHeader::ResetList();
  }
  ZYLMMUICmdHeaderManager* Headers() { return ZYLMMUICmdHeaderManager::Of(ZYLFrameDriver::Editor()); }
  void MakeCurrent(const ZYLISpecObject_var& iFeature) {
    ZYLIPrtManagement_var(PartFeature())->SetCurrentFeature(iFeature);
  }
  // Enters the workbench through the frame, a macro being recorded.
  void Enter() {
    ZYLExecLogJournal::StartRecording();
    _refreshedBefore = Headers()->GetRefreshedParts().size();
    ASSERT_EQ(ZYLApplicationFrame::GetFrame()->GetWorkshops()->EnterWorkbench(
                  ZYLUnicodeString("PrtCfg"), ZYLIPrtWksConfiguration::ClassName()),
              1);
    ZYLExecLogJournal::StopRecording();
  }
  size_t Refreshed() { return Headers()->GetRefreshedParts().size() - _refreshedBefore; }
  size_t _refreshedBefore = 0;
};


// Made while the editor shows a part whose catalog is not open yet: the
// configuration opens it; with no part in the path it is made all the same.
TEST_F(WorkbenchPartTest, TheConfigurationOpensTheEditedPartsCatalog) {
  ZYLDocument* second = nullptr;
  ZYLPrtCont* fresh = ZYLPartDocCreate(second);
  ASSERT_NE(fresh, nullptr);
  ZYLSpecObject* holder = fresh->GetPrtPart()->GetDefaultValueHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetAttrKeyPtr(strCreationRelease), nullptr);
  ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement(static_cast<ZYLBaseUnknown*>(fresh->GetPart())));
  {
    auto configuration = ZYLMake<PrtCfg>();
    EXPECT_NE(holder->GetAttrKeyPtr(strCreationRelease), nullptr);
  }
  ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement());
  auto withoutPart = ZYLMake<PrtCfg>();
  EXPECT_NE(withoutPart.Get(), nullptr);
}

// Every header of the workbench, started through the frame, makes the
// command of its class.
TEST_F(WorkbenchPartTest, EveryHeaderStartsItsCommand) {
  PrtCfg().BuildCommandHeaders();
  const std::vector<ZYLString> ids = ZYLCommandHeader::GetHeaderIds();
  ASSERT_EQ(ids.size(), 31u);
  for (const ZYLString& id : ids) {
    ZYLCommandHeader* header = ZYLCommandHeader::GetHeaderFromList(id);
    ASSERT_NE(header, nullptr);
    ZYLCommand* command = header->StartCommand();
    ASSERT_NE(command, nullptr) << id.CastToCharPtr();
    EXPECT_STREQ(command->IsA(), header->GetClass().CastToCharPtr()) << id.CastToCharPtr();
    EXPECT_EQ(header->IsAvailable(), 1) << id.CastToCharPtr();
    header->StopCommand();
    ZYLFrameDriver::Pump();
    ZYLDlgNotify::Reset();
  }
}

// Entering the workbench: which feature becomes the in-work object.
TEST_F(WorkbenchPartTest, AnEmptyMainBodyBecomesTheInWorkObjectAndIsJournalled) {
  MakeCurrent(ZYLISpecObject_var());
  Enter();
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Same(static_cast<ZYLBaseUnknown*>(Current())), Same(MainBody().Get()));
  const auto& records = ZYLExecLogJournal::GetRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->GetMethodName(), "put_InWorkObject");
  EXPECT_EQ(records[0]->GetCount(), 0);
  EXPECT_EQ(records[0]->GetInterfaceName(), "ZYLMOPart");
  // The records name the scripting objects a replay calls: the part's own
  // ZYLMOPart and the body's ZYLMOBase, not thin stand-ins.
  ZYLBaseUnknown* called = records[0]->GetObject();
  ASSERT_NE(called, nullptr);
  EXPECT_EQ(dynamic_cast<ZYLMODispatch*>(called), nullptr);
  EXPECT_TRUE(Answers(called, "ZYLMOPart"));
  EXPECT_EQ(Same(called), Same(PartFeature()));
  ASSERT_EQ(records[0]->GetArgumentCount(), 1);
  const ZYLCallArgument* argument = records[0]->GetArgument(1);
  ZYLBaseUnknown* inWork = argument->_object.Get();
  ASSERT_NE(inWork, nullptr);
  EXPECT_EQ(dynamic_cast<ZYLMODispatch*>(inWork), nullptr);
  EXPECT_TRUE(Answers(inWork, "ZYLMOBase"));
  EXPECT_EQ(Same(inWork), Same(MainBody().Get()));
  EXPECT_EQ(argument->_direction, 1);
  EXPECT_EQ(argument->_position, 1);
  ASSERT_EQ(Refreshed(), 1u);
  EXPECT_EQ(Headers()->GetRefreshedParts().back(), Same(PartFeature()));
}

TEST_F(WorkbenchPartTest, WithoutMacroRecordingTheInWorkObjectIsStillSet) {
  MakeCurrent(ZYLISpecObject_var());
  const size_t before = Headers()->GetRefreshedParts().size();
  ZYLInitializeWorkbench("PrtCfg");
  EXPECT_EQ(Same(static_cast<ZYLBaseUnknown*>(Current())), Same(MainBody().Get()));
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
  EXPECT_EQ(Headers()->GetRefreshedParts().size(), before + 1);
}

// The descent through booleans, as a table: what the main body ends with
// and the feature that becomes current.
TEST_F(WorkbenchPartTest, TheDescentThroughBooleansFindsTheDeepestLastFeature) {
  ZYLIPrtBooleanFactory_var booleans(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  ASSERT_TRUE(booleans);
  // Main body: its box, then an add of Other (its box, then an add of
  // Third, which holds a box), then an add of the featureless Empty.
  mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
  other = NewBody("Other");
  otherBox = Solid(PeerBox(5, 5, 5, 10, 10, 10), "OtherBox", other);
  ZYLISpecObject_var third = NewBody("Third");
  ZYLISpecObject_var thirdBox = Solid(PeerBox(-5, -5, -5, 8, 8, 8), "ThirdBox", third);
  ZYLISpecObject_var intoOther = booleans->CreateAdd(other, third);
  ASSERT_TRUE(intoOther);
  ZYLISpecObject_var intoMain = booleans->CreateAdd(MainBody(), other);
  ASSERT_TRUE(intoMain);
  ZYLIMechanicalTool_var main(MainBody().Get());
  // Main -> Other -> Third: Third's box.
  EXPECT_EQ(Same(PrtCfgInit::ChooseInWorkObject(main.Get()).Get()), Same(thirdBox.Get()));
  MakeCurrent(ZYLISpecObject_var());
  Enter();
  EXPECT_EQ(Same(static_cast<ZYLBaseUnknown*>(Current())), Same(thirdBox.Get()));
  ASSERT_EQ(ZYLExecLogJournal::GetRecords().size(), 1u);
  ZYLExecLogJournal::Reset();
  // A boolean bringing in a featureless body stays the in-work object.
  ZYLISpecObject_var empty = NewBody("Empty");
  ZYLISpecObject_var ofEmpty = booleans->CreateAdd(MainBody(), empty);
  ASSERT_TRUE(ofEmpty);
  EXPECT_EQ(Same(PrtCfgInit::ChooseInWorkObject(main.Get()).Get()), Same(ofEmpty.Get()));
}

// A chain of booleans that comes back to a body already descended into
// ends there instead of going round for ever.
TEST_F(WorkbenchPartTest, ACyclicBooleanChainEnds) {
  ZYLIPrtBooleanFactory_var booleans(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
  other = NewBody("Other");
  otherBox = Solid(PeerBox(5, 5, 5, 10, 10, 10), "OtherBox", other);
  ZYLISpecObject_var intoMain = booleans->CreateAdd(MainBody(), other);
  ASSERT_TRUE(intoMain);
  ZYLISpecObject_var back = booleans->CreateAdd(other, MainBody());
  ASSERT_TRUE(back);
  ZYLIMechanicalTool_var otherTool(other.Get());
  ASSERT_EQ(Same(static_cast<ZYLBaseUnknown*>(otherTool->GetLastFeature())), Same(back.Get()));
  ASSERT_EQ(Same(ZYLIPrtBooleanOperation_var(back.Get())->GetTool().Get()), Same(MainBody().Get()));
  ZYLIMechanicalTool_var main(MainBody().Get());
  ASSERT_EQ(Same(static_cast<ZYLBaseUnknown*>(main->GetLastFeature())), Same(intoMain.Get()));
  // Main -> Other -> Main again: the descent stops at Other's last feature.
  EXPECT_EQ(Same(PrtCfgInit::ChooseInWorkObject(main.Get()).Get()), Same(back.Get()));
}

// States in which the part has a working in-work object: nothing changes,
// nothing is journalled, the headers are not refreshed.
TEST_F(WorkbenchPartTest, AWorkingInWorkObjectIsLeftAlone) {
  mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
  other = NewBody("Other");
  const struct {
    const char* _case;
    ZYLISpecObject_var _current;
  } cases[] = {{"a shape feature of a body", mainBox}, {"a body", other}};
  for (const auto& c : cases) {
    MakeCurrent(c._current);
    Enter();
    EXPECT_EQ(Same(static_cast<ZYLBaseUnknown*>(Current())), Same(c._current.Get())) << c._case;
    EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty()) << c._case;
    EXPECT_EQ(Refreshed(), 0u) << c._case;
    ZYLApplicationFrame::GetFrame()->GetWorkshops()->Leave();
    ZYLExecLogJournal::Reset();
  }
}

// With "OPENFEATURE_QRV3" defined at its first reading (a process of its
// own), entering changes nothing.
TEST_F(WorkbenchPartTest, TheOpenFeatureVariableTurnsTheInitialisationOff) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto check = [this] {
    setenv("OPENFEATURE_QRV3", "", 1);
    MakeCurrent(ZYLISpecObject_var());
    const size_t before = Headers()->GetRefreshedParts().size();
    ZYLInitializeWorkbench("PrtCfg");
    std::exit(Current() == nullptr && Headers()->GetRefreshedParts().size() == before ? 0 : 1);
  };
  EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
  // The same without it: the main body.
  MakeCurrent(ZYLISpecObject_var());
  ZYLInitializeWorkbench("PrtCfg");
  EXPECT_EQ(Same(static_cast<ZYLBaseUnknown*>(Current())), Same(MainBody().Get()));
}

}  // namespace
