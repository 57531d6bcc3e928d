/*
 * Runs the component command from start to end in the headless frame and reads back what it made,
 * showed and announced. Each test shows a document, sets the active path or a selection, and
 * starts the command. A null current command then means it has ended by itself; otherwise kind 1
 * waits for a pad pick and kind 2 for the dialog's OK. The documents, the root, instance and part
 * handles and the list of announced context values are the fixture's shared state, so the document
 * must be shown before a pad is drawn or the context watched.
 */
#include "BoardCommandFixture.h"

#include "ZYLBoardServices.h"
#include "ZYLPCBCreateComponent.h"

namespace {

class CreateComponentTest : public BoardCommandTest {
 protected:
  static constexpr const char* kComponentCommand = "ZYLPCBCreateComponent";
  // Makes the product a component through the board factory.
  void MakeComponent(const ZYLIProduct_var& iProduct) {
    // The factory gets the reference product, which is also the object TypeOf reads.
    ZYLIProduct_var given = ZYLPcbReferenceOf(iProduct);
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(ZYLIPcbFactory_var(_root)->AddComponent("C", given), S_OK);
    ASSERT_EQ(TypeOf(iProduct), "ElecComponent");
  }
  // Null when no command runs and also when the running one is of another class, so the tests read
  // CurrentCommand itself to see that the command has ended.
  static ZYLPCBCreateComponent* Command() {
    return dynamic_cast<ZYLPCBCreateComponent*>(ZYLFrameDriver::CurrentCommand());
  }
  // The box names in the order shown; entry i belongs to the same box as entry i of Shown().
  static std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (const auto& box : ZYLDlgNotify::GetShownMessages()) boxes.push_back(box._box);
    return boxes;
  }
};

TEST_F(CreateComponentTest, AComponentWithItsPadHasNothingToDo) {
  ShowProduct("Comp");
  MakeComponent(_instance);
  const ZYLMOPad_var pad = DrawPad(_part);
  // With the pad linked beforehand, neither the component nor its shape is left to make.
  ZYLIPcbRepresentation_var(ZYLPcbReferenceOf(_instance))->AddRepresentationCmp(pad);
  // Watching starts after the setup, so the list compared below holds only what the command
  // announces.
  WatchContext();
  Start(kComponentCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_OUV3/Warning1.title"}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Erreur4"}));
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._style, 135266304u);
  EXPECT_EQ(_announced, (std::vector<int>{1}));
}

TEST_F(CreateComponentTest, NoProductNorPartHasNothingToDo) {
  ShowPart("Part1");
  // An empty path takes away the active object that ShowPart set. The document still has its root
  // product, and the last check shows that it is not taken as a substitute.
  ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement());
  Start(kComponentCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_OUV3/Warning1.title"}));
  EXPECT_NE(TypeOf(_root), "ElecComponent");
}

// A product element in a document without root product: the dialog's OK
// makes no component, and the command closes with the nothing-to-do box.
TEST_F(CreateComponentTest, AProductWithoutRootProductMakesNothing) {
  // The document gets a feature container as in ShowProduct, but no root product is created in it.
  _document = ZYLDocument::Create(ZYLProductDocumentType, "");
  ZYLMOPlug* container = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  _document->AddContainerToDocument(container);
  ZYLDocument* part = nullptr;
  // This product belongs to a part document of its own and is never added under the shown one;
  // only the active path leads to it.
  const ZYLIProduct_var elsewhere = NewPartDocument("Comp", part);
  ASSERT_TRUE(elsewhere);
  ZYLFrameDriver::OpenWindow(_document);
  ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement(elsewhere.Get()));
  Start(kComponentCommand);
  ASSERT_NE(Command(), nullptr);
  // The missing root does not stop the start: the dialog opens as usual, and the refusal comes
  // only after OK.
  EXPECT_EQ(Command()->GetKind(), 2);
  ZYLFrameDriver::Type("labelpackage", "SO8");
  ZYLFrameDriver::Type("partnumberdlg", "PN-42");
  ASSERT_EQ(ZYLFrameDriver::PressOK("ZYLPackagedlg"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_OUV3/Warning1.title"}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Erreur4"}));
  EXPECT_NE(TypeOf(elsewhere), "ElecComponent");
}

TEST_F(CreateComponentTest, APreselectedPadIsAnnouncedThenLinked) {
  ShowProduct("Comp");
  MakeComponent(_instance);
  const ZYLMOPad_var pad = DrawPad(_part);
  // Picked while no command runs, the pad is already selected when the command starts, so no pick
  // state is needed and the command ends within Start.
  ZYLFrameDriver::Pick(PadPath(_instance, pad).Get());
  Start(kComponentCommand);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_PAD1/Info.title"}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Erreur1"}));
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._style, 0u);
  // The handle is tested first because the comparison below dereferences it.
  ASSERT_TRUE(LinkedPad(_instance));
  // The two handles are compared by implementation and not by interface pointer.
  EXPECT_EQ(static_cast<ZYLBaseUnknown*>(LinkedPad(_instance).Get())->GetImpl(0),
            static_cast<ZYLBaseUnknown*>(pad.Get())->GetImpl(0));
}

TEST_F(CreateComponentTest, APadToPickIsAnnouncedAndAPickElsewhereRefused) {
  ShowProduct("Comp");
  // A second instance under the same root gives a real pad that can be picked but belongs to the
  // wrong product.
  const ZYLIProduct_var other = AddComponent("Other");
  MakeComponent(_instance);
  const ZYLMOPad_var foreign = DrawPad(PartOf(other));
  const ZYLMOPad_var own = DrawPad(_part);
  Start(kComponentCommand);
  ASSERT_NE(Command(), nullptr);
  // The instance is a component without a linked pad, which gives kind 1 with pad state 0; a
  // product still to be made a component gives kind 2.
  EXPECT_EQ(Command()->GetKind(), 1);
  EXPECT_EQ(Command()->GetPadState(), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_PAD2/Info.title"}));
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), BuildName("PadSelect").CastToCharPtr());
  // The refused pick returns 1 just like the accepted one below, so the refusal shows only in the
  // box, the running command and the missing link.
  EXPECT_EQ(ZYLFrameDriver::Pick(PadPath(other, foreign).Get()), 1);
  // The last entry is read because the list still holds the information box from the start.
  EXPECT_EQ(Shown().back(), "ERR_1001/NoAdhesion");
  EXPECT_EQ(Boxes().back(), "Erreur3");
  EXPECT_EQ(ZYLDlgNotify::GetShownMessages().back()._style, 135266304u);
  EXPECT_NE(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_FALSE(LinkedPad(_instance));
  // The same command takes the second pick without a restart, links the pad and ends.
  EXPECT_EQ(ZYLFrameDriver::Pick(PadPath(_instance, own).Get()), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(LinkedPad(_instance));
}

TEST_F(CreateComponentTest, ANewComponentWithoutPadIsMadeFromTheDialog) {
  ShowPart("Part1");
  WatchContext();
  // Copied before the start because OK overwrites the part number; the dialog has to open with the
  // old one.
  const std::string oldNumber = _root->GetPartNumber().Std();
  Start(kComponentCommand);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetKind(), 2);
  EXPECT_EQ(Command()->GetPadState(), -1);
  ZYLPackagedlg* dialog = Command()->GetPackageDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(dialog->GetStyle(), 0x40c01u);
  EXPECT_STREQ(dialog->GetPartNumberEditor()->GetText().CastToCharPtr(), oldNumber.c_str());
  EXPECT_EQ(dialog->GetLabelEditor()->GetVisibleTextWidth(), 15);
  const ZYLPackagedlg::GridPlace place = dialog->GetGridPlace(dialog->GetPartNumberEditor());
  // Row and column are folded into one number: row 1 and column 1 give 100 + 10 = 110.
  EXPECT_EQ(place._row * 100 + place._column * 10, 110);
  EXPECT_EQ(place._flags, 30);
  ZYLFrameDriver::Type("labelpackage", "SO8");
  ZYLFrameDriver::Type("partnumberdlg", "PN-42");
  ASSERT_EQ(ZYLFrameDriver::PressOK("ZYLPackagedlg"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(TypeOf(_root), "ElecComponent");
  EXPECT_EQ(TextParameter(_root, "ElecStatus"), "UNPLACED");
  EXPECT_EQ(TextParameter(_root, "ElecPackageNumber"), "SO8");
  EXPECT_EQ(_root->GetPartNumber().Std(), "PN-42");
  // This warning comes with a success: the type, the status and both numbers have been set
  // although no pad was there to link.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_PAD0/Warning1.title"}));
  // Only the last announced value is checked, so the number of announcements is left open.
  EXPECT_EQ(_announced.back(), 1);
}

// A label or part number that is empty or blank is refused with ERR_OUV1;
// the box's OK goes back to the dialog, where a good pair is taken.
TEST_F(CreateComponentTest, BlankLabelsAreRefused) {
  ShowProduct("Comp");
  Start(kComponentCommand);
  ASSERT_NE(Command(), nullptr);
  struct Case {
    const char* label;
    const char* number;
  };
  // Two cases spoil the label and two the number, the last with a tab between blanks. One command
  // serves all rounds, so each round has to lead back to the dialog's state before the next can
  // type.
  for (const Case& c : {Case{"", "PN"}, Case{"   ", "PN"}, Case{"SO8", ""}, Case{"SO8", " \t "}}) {
    SCOPED_TRACE(std::string("[") + c.label + "][" + c.number + "]");
    // Clears the boxes of the round before, so that exactly one is expected each time.
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::Type("labelpackage", c.label);
    ZYLFrameDriver::Type("partnumberdlg", c.number);
    ASSERT_EQ(ZYLFrameDriver::PressOK("ZYLPackagedlg"), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ERR_OUV1/Warning1.title"}));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Err0"}));
    // The style is the 135266304 of the nothing-to-do box plus 512.
    EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._style, 135266816u);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "Error");
    ZYLDlgNotify* box = Command()->GetErrorBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->PressOK(), 1);
    // Events still waiting are run before the box's visibility and the command's state are read.
    ZYLFrameDriver::Pump();
    EXPECT_EQ(box->GetVisibility(), ZYLDlgHide);
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "etatyy");
    EXPECT_NE(TypeOf(_instance), "ElecComponent");
  }
  ZYLDlgNotify::Reset();
  // One visible character is enough, and the blanks around it are kept: the stored package number
  // is again "  A ".
  ZYLFrameDriver::Type("labelpackage", "  A ");
  ZYLFrameDriver::Type("partnumberdlg", "PN");
  ZYLFrameDriver::PressOK("ZYLPackagedlg");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(TypeOf(_instance), "ElecComponent");
  EXPECT_EQ(TextParameter(_instance, "ElecPackageNumber"), "  A ");
  EXPECT_EQ(ZYLPcbReferenceOf(_instance)->GetPartNumber().Std(), "PN");
}

// CANCEL and the close hide the dialog, make nothing and set the context.
TEST_F(CreateComponentTest, EveryEndSetsTheContext) {
  ShowProduct("Comp");
  WatchContext();
  // Neither end makes a component, so the second round starts from the same instance in the same
  // condition.
  for (const char* end : {"cancel", "close"}) {
    SCOPED_TRACE(end);
    // The context is watched once for both rounds; without clearing, the second would find two
    // values instead of one.
    _announced.clear();
    Start(kComponentCommand);
    ZYLPackagedlg* dialog = Command() ? Command()->GetPackageDialog() : nullptr;
    ASSERT_NE(dialog, nullptr);
    // Holds a reference to the dialog, so its visibility can still be read after the command has
    // gone.
    const ZYLBaseUnknown_var keep(dialog);
    ASSERT_EQ(std::string(end) == "cancel" ? ZYLFrameDriver::PressCancel("ZYLPackagedlg")
                                           : ZYLFrameDriver::Close("ZYLPackagedlg"),
              1);
    EXPECT_EQ(dialog->GetVisibility(), ZYLDlgHide);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(_announced, (std::vector<int>{1}));
    EXPECT_NE(TypeOf(_instance), "ElecComponent");
  }
}

}  // namespace
