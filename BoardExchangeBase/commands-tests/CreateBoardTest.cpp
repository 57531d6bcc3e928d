/*
 * Runs the board command in the headless frame and checks the type, name, pad link and colour it
 * leaves behind. The command turns the active product or part into a board first and deals with
 * the pad after that: it ends at once when the part has no pad, links a preselected pad, or waits
 * in PadSelect for a pick. Refusals are read from the shown boxes, and the pad links from the
 * reference product. Names and callbacks that serve as a baseline have to be taken before Start,
 * since the command may finish inside it.
 */
#include "BoardCommandFixture.h"

#include "ZYLIGraphicProperties.h"
#include "ZYLIModelEvents.h"
#include "ZYLModelNotifications.h"
#include "ZYLPCBCreateBoardCmd.h"
#include "ZYLPCBPadLink.h"
#include "ZYLTrace.h"

namespace {

using CreateBoardTest = BoardCommandTest;

constexpr const char* kBoardCommand = "ZYLPCBCreateBoardCmd";

// Packs the colour into decimal digits: red 0, green 128 and blue 0 give 128000. A pad without
// mesh graphics keeps the starting ones and gives 1001001, which cannot be mistaken for the
// board's colour.
unsigned Colour(const ZYLMOPad_var& iPad) {
  unsigned r = 1, g = 1, b = 1;
  if (ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(iPad.Get())); mesh) mesh->GetColor(r, g, b);
  return r * 1000000 + g * 1000 + b;
}

TEST_F(CreateBoardTest, TheCreationFunctionIsInTheDictionary) {
  // Looks the creator up by class name and calls it directly, without a frame command or a
  // document.
  ZYLClassCreator create = ZYLFindClassCreator(kBoardCommand);
  ASSERT_NE(create, nullptr);
  ZYLBaseUnknown* made = create();
  auto* command = dynamic_cast<ZYLPCBCreateBoardCmd*>(made);
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command->GetResourceFilename(0), kBoardCommand);
  // The qualified call goes past the override, so index 1 has to give the base class's own first
  // file.
  EXPECT_STREQ(command->GetResourceFilename(1), command->ZYLStateCommand::GetResourceFilename(0));
  EXPECT_EQ(command->GetCommandMode(), ZYLCommandModeExclusive);
  made->Release();
}

TEST_F(CreateBoardTest, APartWithoutPadsBecomesABoardAtOnce) {
  ShowPart("Part1");
  // Read before the start, because the command renames the part feature: Part1 becomes
  // Part1_BOARD.
  const std::string name = NameOf(PartFeature(_root).Get());
  WatchContext();
  Start(kBoardCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(TypeOf(_root), ZYLPCBBoardType);
  EXPECT_EQ(NameOf(ZYLPcbPartFeature(_part).Get()), name + "_BOARD");
  EXPECT_EQ(name, "Part1");
  EXPECT_TRUE(Shown().empty());
  // Set by the creation, then again as the command goes.
  ASSERT_FALSE(_announced.empty());
  // The first value shows what the creation announced; the next check reads the context as the
  // command left it.
  EXPECT_EQ(_announced.front(), 1);
  EXPECT_EQ(_context->GetContext(), 1);
}

// A document without root product makes no board, yet the creation sets
// its context before the command goes and sets it again.
TEST_F(CreateBoardTest, ADocumentWithoutRootProductStillSetsItsContext) {
  // Only a feature container is added, so the command finds no root product to work on.
  _document = ZYLDocument::Create(ZYLProductDocumentType, "");
  ZYLMOPlug* container = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  _document->AddContainerToDocument(container);
  ZYLFrameDriver::OpenWindow(_document);
  WatchContext();
  Start(kBoardCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(_announced, (std::vector<int>{1, 1}));
}

TEST_F(CreateBoardTest, AnInstanceOfAProductDocumentIsNamedBoard) {
  ShowProduct("Comp");
  // A second instance that is not active, to show that type and name change on the active one
  // alone.
  const ZYLIProduct_var other = AddComponent("Other");
  Start(kBoardCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(TypeOf(_instance), ZYLPCBBoardType);
  EXPECT_NE(TypeOf(other), ZYLPCBBoardType);
  // In a product document the name is replaced as a whole, with no suffix added to the old one,
  // and the alias follows it.
  EXPECT_EQ(NameOf(_instance.Get()), "BOARD");
  EXPECT_EQ(AliasOf(_instance.Get()), "BOARD");
  EXPECT_NE(NameOf(other.Get()), "BOARD");
}

// A target that is a board or zone already is refused, by the command or
// by the factory's error; no second behaviour is made and the chart ends.
TEST_F(CreateBoardTest, ABoardObjectIsRefused) {
  struct Case {
    const char* label;
    bool product;
    const char* existing;
  };
  for (const Case& c : {Case{"part board", false, "ElecBoard"}, Case{"part zone", false, "ElecZone"},
                        Case{"product board", true, "ElecBoard"}, Case{"product zone", true, "ElecZone"}}) {
    SCOPED_TRACE(c.label);
    // SetUp runs once for the whole test, so each case renews the frame and empties the box list
    // itself. Otherwise the later cases would also count the earlier refusals.
    ZYLFrameDriver::Teardown();
    ZYLFrameDriver::Setup();
    ZYLDlgNotify::Reset();
    if (c.product)
      ShowProduct("Comp");
    else
      ShowPart("Part1");
    // The target is the object on the active path: the instance in a product document, the root
    // product in a part document.
    const ZYLIProduct_var target = c.product ? _instance : _root;
    ZYLIProduct_var given = ZYLPcbReferenceOf(target);
    ZYLIPcbFactory_var factory(_root);
    ASSERT_EQ(std::string(c.existing) == "ElecBoard" ? factory->AddBoard("First", given) : factory->AddZone("First", given),
              S_OK);
    // Read after the factory has made the first behaviour, so the comparison at the end shows only
    // what the refused command did to the name.
    const std::string name = NameOf(c.product ? static_cast<ZYLBaseUnknown*>(target.Get()) : PartFeature(_root).Get());
    Start(kBoardCommand);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_1001/ERR_0001"}));
    EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._box, "__");
    EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._style, ZYLPCBRefusalStyle);
    EXPECT_EQ(TypeOf(target), c.existing);
    EXPECT_EQ(NameOf(c.product ? static_cast<ZYLBaseUnknown*>(target.Get()) : PartFeature(_root).Get()), name);
  }
}

// The factory's refusal of a second behaviour is caught, traced with its
// identifier and shown as the refusal; the command still ends.
TEST_F(CreateBoardTest, TheFactorysErrorIsTracedAndShown) {
  ShowProduct("Comp");
  ZYLIProduct_var given = ZYLPcbReferenceOf(_instance);
  // The zone takes the place of the behaviour, so the command's own attempt to add a board makes
  // the factory fail.
  ASSERT_EQ(ZYLIPcbFactory_var(_root)->AddZone("First", given), S_OK);
  ::setenv("ZYLTRACE", "BOARDEXCHANGE2", 1);
  // The switches are read from the environment here, so this has to follow the setting of the
  // variable and come before the command runs.
  ZYLTrace::ReadSwitches();
  ::testing::internal::CaptureStderr();
  Start(kBoardCommand);
  const std::string traced = ::testing::internal::GetCapturedStderr();
  ::unsetenv("ZYLTRACE");
  // Read again after the variable is gone, so that tracing does not stay on for later tests in the
  // same process.
  ZYLTrace::ReadSwitches();
  EXPECT_NE(traced.find("ZYLPCBCreateBoardCmd:: CreateBoard() ***ERROR***"), std::string::npos) << traced;
  // The trace keeps the factory's identifier ERR_1000, while the box below shows the general
  // refusal ERR_1001.
  EXPECT_NE(traced.find("MsgId = ERR_1000"), std::string::npos) << traced;
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_1001/ERR_0001"}));
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(TypeOf(_instance), ZYLPCBZoneType);
}

TEST_F(CreateBoardTest, APreselectedPadBecomesTheBoardShape) {
  ShowProduct("Comp");
  const ZYLMOPad_var pad = DrawPad(_part);
  ASSERT_TRUE(pad);
  ZYLFrameDriver::Pick(PadPath(_instance, pad).Get());
  // Makes sure the pick went into the selection, since the command is to find the pad there.
  ASSERT_EQ(ZYLFrameDriver::Editor()->GetCSO()->GetSize(), 1);
  int modified = 0;
  ZYLIModelEvents_var events(static_cast<ZYLBaseUnknown*>(pad.Get()));
  ASSERT_TRUE(events);
  ZYLModelDispatcher* dispatcher = events->GetDispatcher();
  ZYLCallbackManager* manager = dispatcher->GetCallbackManager();
  // Listens on the pad's own dispatcher and counts only changes of attribute kind 0 of the mesh
  // graphics; other notifications fail the cast or the comparison and are passed over.
  const ZYLCallback cookie = manager->AddCallback(
      dispatcher->GetConnexion(), [&modified](const char*, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
        auto* changed = dynamic_cast<ZYLModifyAttribut*>(iNotification);
        if (changed && changed->GetInterface() == IID_ZYLIMeshGraphicProperties && changed->GetAttributeKind() == 0)
          ++modified;
      });
  Start(kBoardCommand);
  // Removed before the test ends, because the callback holds a reference to the local counter.
  manager->RemoveCallback(cookie);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(TypeOf(_instance), ZYLPCBBoardType);
  const ZYLMOPad_var linked = LinkedPad(_instance);
  ASSERT_TRUE(linked);
  EXPECT_EQ(static_cast<ZYLBaseUnknown*>(linked.Get())->GetImpl(0), static_cast<ZYLBaseUnknown*>(pad.Get())->GetImpl(0));
  EXPECT_EQ(Colour(pad), 128000u);
  // Colouring the pad has to be notified exactly once.
  EXPECT_EQ(modified, 1);
}

// The board's holes and pockets made before the link get their board
// extension with it.
TEST_F(CreateBoardTest, TheLinkGivesHolesAndPocketsTheirExtension) {
  ShowProduct("Comp");
  const ZYLMOPad_var pad = DrawPad(_part);
  ZYLMOHole_var hole;
  // Drawn after the pad, because the pocket starts from the pad's top at z = 1.6.
  const ZYLMOPocket_var pocket = DrawPocket(_part, 3, hole);
  ASSERT_TRUE(pad && pocket && hole);
  // The types before the link are checked first; without them the last two checks could not show
  // that the link made the change.
  EXPECT_EQ(ZYLPCBClassType(static_cast<ZYLBaseUnknown*>(pocket.Get())), "Pocket");
  EXPECT_NE(ZYLPCBClassType(static_cast<ZYLBaseUnknown*>(hole.Get())), "ElecHole");
  ZYLFrameDriver::Pick(PadPath(_instance, pad).Get());
  Start(kBoardCommand);
  ASSERT_TRUE(LinkedPad(_instance));
  EXPECT_EQ(ZYLPCBClassType(static_cast<ZYLBaseUnknown*>(pocket.Get())), "ElecPocket");
  EXPECT_EQ(ZYLPCBClassType(static_cast<ZYLBaseUnknown*>(hole.Get())), "ElecHole");
}

TEST_F(CreateBoardTest, APickedPadOfAnotherProductIsRefusedAndPickedAgain) {
  ShowProduct("Comp");
  const ZYLIProduct_var other = AddComponent("Other");
  const ZYLMOPad_var foreign = DrawPad(PartOf(other));
  const ZYLMOPad_var own = DrawPad(_part);
  ASSERT_TRUE(foreign && own);
  Start(kBoardCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadSelect");
  // The product is already a board while the command still waits for its pad.
  EXPECT_EQ(TypeOf(_instance), ZYLPCBBoardType);
  EXPECT_EQ(ZYLFrameDriver::Pick(PadPath(other, foreign).Get()), 1);
  // The full list is compared: the start itself shows no box, so the refusal is the only one.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_1001/NoAdhesion"}));
  // The refusal leads back to the pick state, and the next pick goes to the same command.
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadSelect");
  EXPECT_FALSE(LinkedPad(_instance));
  EXPECT_EQ(ZYLFrameDriver::Pick(PadPath(_instance, own).Get()), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(LinkedPad(_instance));
  EXPECT_FALSE(LinkedPad(other));
}

TEST_F(CreateBoardTest, APartDocumentLinksThePickedPadToItsRootProduct) {
  ShowPart("Part1");
  const ZYLMOPad_var pad = DrawPad(_part);
  ASSERT_TRUE(pad);
  Start(kBoardCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadSelect");
  // With an empty product the path starts at the part feature, as a part document has no instance
  // to go through.
  EXPECT_EQ(ZYLFrameDriver::Pick(PadPath(ZYLIProduct_var(), pad).Get()), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(LinkedPad(_root));
  EXPECT_EQ(Colour(pad), 128000u);
}

// A board that has its pad already keeps it: the second link is skipped.
TEST_F(CreateBoardTest, ASecondPadIsNotLinked) {
  ShowProduct("Comp");
  const ZYLMOPad_var first = DrawPad(_part);
  // Drawn in the same part with side 5 instead of 10, so the refusal to link it cannot come from a
  // wrong product.
  const ZYLMOPad_var second = DrawPad(_part, 5);
  ASSERT_TRUE(first && second);
  Start(kBoardCommand);
  // This pick links the first pad and ends the command.
  ZYLFrameDriver::Pick(PadPath(_instance, first).Get());
  ASSERT_TRUE(LinkedPad(_instance));
  // The link is called directly, because the command refuses a product that is already a board and
  // would not get this far.
  ZYLPCBAssoPadAndBehaviour(ZYLISpecObject_var(_instance), second, ZYLPCBPadDress::Board);
  EXPECT_EQ(static_cast<ZYLBaseUnknown*>(LinkedPad(_instance).Get())->GetImpl(0),
            static_cast<ZYLBaseUnknown*>(first.Get())->GetImpl(0));
  // The skipped link leaves the colour alone too, so the second pad does not look like the board's
  // shape.
  EXPECT_NE(Colour(second), 128000u);
}

}  // namespace
