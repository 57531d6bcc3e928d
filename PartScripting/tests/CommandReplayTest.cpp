// The journal the pad command writes as a user makes a pad, replayed as a
// recorded macro runs: its records name the scripting objects themselves,
// so the replay reaches the shape factory through them and makes the same
// solid again.
#include "PrismCommandFixture.h"
#include "ScriptReplay.h"
#include "TestPeerSolids.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLUndoDocument.h"

namespace {

class CommandReplay : public PrismCommandTest {
 protected:
  // The volume of a feature's solid once built; -1 when it has none.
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

TEST_F(CommandReplay, APadCommandsJournalReplaysThroughTheScriptingObjects) {
  ZYLISpecObject_var sketch = Sketch();
  ZYLExecLogJournal::StartRecording();
  StartAndPick("Pad", sketch);
  ASSERT_NE(Modify(), nullptr);
  ASSERT_EQ(ZYLFrameDriver::PressOK("PrismPanel"), 1);
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewPad"});
  std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  const std::vector<ZYLSpecObject*> made = Prisms();
  ASSERT_EQ(made.size(), 1u);
  const ZYLCallArgument& output = records[0]->GetResult();
  ASSERT_TRUE(output._object);
  // The objects named are the part's factory, the sketch's and the pad's
  // own scripting objects, no thin stand-ins.
  EXPECT_EQ(dynamic_cast<ZYLMODispatch*>(records[0]->GetObject()), nullptr);
  EXPECT_EQ(records[0]->GetObject(), ZYLMOShapeFactory_var(PartFeature()).Get());
  EXPECT_EQ(dynamic_cast<ZYLMODispatch*>(output._object.Get()), nullptr);
  EXPECT_EQ(output._object->GetImpl(0), static_cast<ZYLBaseUnknown*>(made[0]));
  const double commanded = Volume(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(made[0])));

  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var again(replay.Resolve(output._object.Get()));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->IsSubTypeOf("Pad"));
  EXPECT_NE(again.Get(), ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(made[0])).Get()) << "a pad of its own";
  ASSERT_EQ(Prisms().size(), 2u);
  EXPECT_DOUBLE_EQ(ZYLIPrism_var(again.Get())->GetEndOffset(), 20.0);
  EXPECT_NEAR(Volume(again), commanded, 1e-6 * commanded);
  EXPECT_NEAR(commanded, 2000.0, 1e-6);
}

// A pad and a pocket through its top made through the commands, undone,
// then replayed from their journal: the part gets the same solid back.
TEST_F(CommandReplay, APadAndAPocketUndoneComeBackFromTheirJournal) {
  ZYLISpecObject_var bottom = Sketch();
  ZYLISpecObject_var top = Sketch({{2, 2}, {6, 2}, {6, 6}, {2, 6}}, true, 25);
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  const int32_t mark = undo->NewTransaction();
  ZYLExecLogJournal::StartRecording();
  StartAndPick("Pad", bottom);
  ASSERT_EQ(ZYLFrameDriver::PressOK("PrismPanel"), 1);
  StartAndPick("Pocket", top);
  ASSERT_EQ(ZYLFrameDriver::PressOK("PrismPanel"), 1);
  ASSERT_EQ(Methods(), (std::vector<std::string>{"AddNewPad", "AddNewPocket"}));
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  ASSERT_EQ(Prisms().size(), 2u);
  const double volume = Volume(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(Prisms()[1])));
  EXPECT_GT(volume, 0.0);
  EXPECT_LT(volume, 2000.0 - 1.0) << "the pocket cuts the pad";

  undo->AbortTransaction(mark);
  ASSERT_TRUE(Prisms().empty());
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var pocket(replay.Resolve(records[1]->GetResult()._object.Get()));
  ASSERT_TRUE(pocket);
  EXPECT_TRUE(pocket->IsSubTypeOf("Pocket"));
  ASSERT_EQ(Prisms().size(), 2u);
  EXPECT_NEAR(Volume(pocket), volume, 1e-6 * volume);
}

// What a journal names: the scripting object itself where the object
// answers the interface (a part's feature container stands for its part),
// else the thin dispatch object of the object under that name.
TEST_F(CommandReplay, AJournalNamesTheScriptingObjectItselfWhereThereIsOne) {
  ZYLBaseUnknown* container = static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part));
  EXPECT_EQ(ZYLMOJournalObject(container, ZYLMOShapeFactoryName).Get(), ZYLMOShapeFactory_var(PartFeature()).Get());
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch());
  ASSERT_TRUE(pad);
  ZYLBaseUnknown_var real = ZYLMOJournalObject(pad.Get(), ZYLMOPadName);
  ASSERT_TRUE(real);
  EXPECT_EQ(dynamic_cast<ZYLMODispatch*>(real.Get()), nullptr);
  EXPECT_EQ(real->GetImpl(0), pad->GetImpl(0));
  EXPECT_EQ(real.Get(), ZYLMOJournalObject(pad.Get(), ZYLMOPadName).Get()) << "the same object each time";
  // A name the pad does not answer: the thin object of that name.
  ZYLBaseUnknown_var thin = ZYLMOJournalObject(pad.Get(), ZYLMODraftName);
  auto* dispatch = dynamic_cast<ZYLMODispatch*>(thin.Get());
  ASSERT_NE(dispatch, nullptr);
  EXPECT_EQ(dispatch->GetInterfaceName(), ZYLMODraftName);
  EXPECT_EQ(dispatch->GetObject(), pad.Get());
  EXPECT_FALSE(ZYLMOJournalObject(nullptr, ZYLMOPadName));
  // A draft is its own single domain: the domain records name the draft's
  // own ZYLMODraftDomain, the draft records its ZYLMODraft.
  ZYLISpecObject_var draft = Factory()->CreateDraft();
  ASSERT_TRUE(draft);
  for (const char* name : {ZYLMODraftName, ZYLMODraftDomainName}) {
    SCOPED_TRACE(name);
    ZYLBaseUnknown_var named = ZYLMOJournalObject(draft.Get(), name);
    ASSERT_TRUE(named);
    EXPECT_EQ(dynamic_cast<ZYLMODispatch*>(named.Get()), nullptr);
    EXPECT_EQ(named->GetImpl(0), draft->GetImpl(0));
    void* answer = nullptr;
    EXPECT_TRUE(SUCCEEDED(named->QueryInterface(name, &answer)) && answer);
    if (answer) static_cast<ZYLBaseUnknown*>(answer)->Release();
  }
}
