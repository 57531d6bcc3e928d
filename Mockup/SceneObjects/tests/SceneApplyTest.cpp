// Comparing a scene with the document: the apply command's list, title and
// OK / Cancel / close, and the check of positions.
#include "ProductScenesFixture.h"
#include "ZYLIAsmGraphicProperties.h"
#include "ZYLIModelEvents.h"
#include "ZYLIMovable.h"
#include "ZYLModelNotifications.h"
#include "ZYLPathElement.h"
#include "ZYLProduct.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLStateEngine.h"
#include "ZYLWorkSceneApplyCmd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
using product_scenes_test::ProductScenes;

// Edits products in a scene that was copied from the document's Root, runs the apply or the
// check-position command in the headless frame, and reads back what the command lists, selects or
// writes. An edit touches only the scene's copy; the document's products take it over when the
// dialog's OK is pressed. The apply command takes its scene from the editor's selection, while the
// position check takes the document's current scene. The scene handle, the notification log and
// that selection are shared by the helpers. Scene edits therefore come first, then the start of
// counting, then the command, and the document is read last.
ZYLMathTransformation SceneApplyTestShift(double iX) {
  const double coefficients[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, iX, 0, 0};
  return ZYLMathTransformation(coefficients);
}

// Adds to the product document one scene made from Root. Tests that need more products in the
// copied structure add them to the document and then assign a newly made scene to _scene, because
// a scene copies its source as it stands at creation.
class SceneApply : public ProductScenes {
 protected:
  void SetUp() override {
    ProductScenes::SetUp();
    _scene = Create(ZYLBaseUnknown_var(_root.Get()));
    ASSERT_TRUE(_scene);
    // Replaces the generated name Scene1, so the expected title "Apply S1 to Root" can only come
    // from the scene's present name.
    _scene->SetName(ZYLUnicodeString("S1"));
  }
  // The order matters: the scene handle is let go and the commands are reset first, then the pump
  // gives delayed work its turn, and only then does the base class drop the products and the
  // frame.
  void TearDown() override {
    _scene = NULL_var;
    ZYLStateEngine::Reset();
    ZYLFrameDriver::Pump();
    ProductScenes::TearDown();
  }
  // The scene root's descendant of that name.
  ZYLIProduct_var SceneProduct(const char* iName) const {
    // Searches the copy held by the scene, not the document. The argument 1 makes the list reach
    // below the direct children, which is how Deep under Sub is found. The list belongs to the
    // caller, hence the unique_ptr. The first product of the name wins, so tests with two products
    // of one name walk the list themselves.
    ZYLIProduct_var root(_scene->GetSceneRoot().Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(root->GetChildren("ZYLIProduct", 1));
    for (const ZYLBaseUnknown_var& product : *all)
      if (FeatureName(product.Get()) == iName) return ZYLIProduct_var(product.Get());
    // No product of that name gives a null handle.
    return ZYLIProduct_var();
  }
  // Writes the placement against a null movable, and Position reads against a null one too, so a
  // value written here can be compared directly with one read there.
  static void Place(ZYLBaseUnknown* iProduct, double iX) {
    ZYLIMovable_var(iProduct)->SetPosition(SceneApplyTestShift(iX), ZYLIMovable_var());
  }
  static ZYLMathTransformation Position(ZYLBaseUnknown* iProduct) {
    return ZYLIMovable_var(iProduct)->GetPosition(ZYLIMovable_var());
  }
  static ZYLIAsmGraphicProperties_var Graphics(ZYLBaseUnknown* iProduct) {
    return ZYLIAsmGraphicProperties_var(iProduct);
  }
  // Starts the apply command with the scene picked before.
  ZYLWorkSceneApplyCmd* StartApply() {
    // The path holds the scene alone. It must be in the selection before the command starts, since
    // the command then finds its scene already picked and has its dialog ready when StartCommand
    // returns.
    ZYLHandler<ZYLPathElement> path = ZYLMake<ZYLPathElement>(_scene->GetImpl(0));
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({path.Get()});
    auto* command = static_cast<ZYLWorkSceneApplyCmd*>(fctCreateZYLWorkSceneApplyCmd());
    ZYLStateEngine::StartCommand(command);
    // Callers use this pointer only until the dialog is answered, because the answer ends the
    // command.
    return command;
  }
  // To be called after the scene edits and right before StartApply: clearing the log drops what
  // was recorded up to then, so Modifies counts only what the command itself causes.
  void CountModifies() {
    RecordModel(_root.Get());
    _log.clear();
  }
  // Counts the exact entry ZYLModify; other notifications in the log don't matter.
  int Modifies() const { return static_cast<int>(std::count(_log.begin(), _log.end(), "ZYLModify")); }
  // Gives each row as name|text, for example "Sub|Position ". The blank at the end belongs to the
  // difference text and is kept, so expected values must carry it.
  static std::vector<std::string> Lines(ZYLWorkSceneApplyDialog* iDialog) {
    std::vector<std::string> lines;
    for (int row = 0; row < iDialog->GetLineCount(); ++row) {
      ZYLString name, text;
      iDialog->GetList()->GetColumnItem(0, name, row);
      iDialog->GetList()->GetColumnItem(1, text, row);
      lines.push_back(std::string(name.CastToCharPtr()) + "|" + text.CastToCharPtr());
    }
    return lines;
  }
  // The scene under comparison, which StartApply selects and SceneProduct searches.
  ZYLIWorkScene_var _scene;
};

// Position is bit 1, show state bit 2, graphics bit 4. Code 3 is 1 + 2 and so joins the first two
// names, and code 7 joins all three. Each name brings its own trailing blank, and code 0 gives an
// empty text.
TEST(SceneApplyCodes, TheTextJoinsTheNamesOfTheBitsInOrder) {
  const struct {
    int _code;
    const char* _text;
  } cases[] = {{0, ""},
               {1, "Position "},
               {2, "Show / No Show "},
               {3, "Position Show / No Show "},
               {4, "Graphical "},
               {7, "Position Show / No Show Graphical "}};
  for (const auto& c : cases)
    EXPECT_STREQ(ZYLWorkSceneDifferenceText(c._code).CastToCharPtr(), c._text) << c._code;
}

// Moving sets bit 1 and hiding sets bit 2, so Part1 has code 3 and both names stand in its single
// line.
TEST_F(SceneApply, AMovedAndHiddenProductIsListedAndOKAppliesBothWithOneModify) {
  ZYLIProduct_var part1 = SceneProduct("Part1");
  ASSERT_TRUE(part1);
  Place(part1.Get(), 5.0);
  Graphics(part1.Get())->SetShowAttr(ZYLShowStateHidden);
  CountModifies();
  ZYLWorkSceneApplyCmd* command = StartApply();
  ZYLWorkSceneApplyDialog* dialog = command->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetVisibility(), ZYLDlgShow);
  EXPECT_STREQ(dialog->GetTitle().CastToCharPtr(), "Apply S1 to Root");
  EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"Part1|Position Show / No Show "}));
  // The compared lists give a dialog the same line; an entry that is no
  // feature gets none.
  {
    // The extra null product and its code 1 are appended at the same index in both lists, so the
    // lists stay parallel. The code alone would ask for a Position line; none appears because the
    // entry has no feature.
    ZYLListValZYLBaseUnknown_var documentProducts = command->GetDocumentProducts();
    documentProducts.Append(ZYLBaseUnknown_var());
    ZYLRawCollint codes = command->GetCodes();
    codes.Append(1);
    auto* other = new ZYLWorkSceneApplyDialog(command);
    // The list of scene products is passed empty, which shows that the names come from the
    // document's products.
    other->FillList(documentProducts, ZYLListValZYLBaseUnknown_var(), codes);
    EXPECT_EQ(Lines(other), (std::vector<std::string>{"Part1|Position Show / No Show "}));
    // The second dialog is not deleted directly: it asks for its delayed destruction, and the pump
    // that follows lets that happen before the test goes on.
    other->RequestDelayedDestruction();
    ZYLFrameDriver::Pump();
  }
  // Selecting every line changes nothing of what OK applies.
  ASSERT_EQ(ZYLFrameDriver::Push("LabelName"), 1);
  // One line is listed, so selecting everything selects one.
  EXPECT_EQ(dialog->GetList()->GetSelectCount(), 1);

  ASSERT_EQ(dialog->PressOK(), 1);
  // Read from the document's part, whose placement was never set by the test itself.
  EXPECT_EQ(Position(_part1.Get()), SceneApplyTestShift(5.0));
  EXPECT_EQ(Graphics(_part1.Get())->GetShowAttr(), ZYLShowStateHidden);
  // Two differences on one product still give a single notification.
  EXPECT_EQ(Modifies(), 1);
  // The command has ended: it does not wait for another scene.
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

// Covers codes 1, 4 and 6 side by side: Sub is only moved, Part1 differs only in graphics, and
// Part2 in graphics and show state (4 + 2).
TEST_F(SceneApply, GraphicChangesAreCopiedKeepingOrTakingTheShowState) {
  ZYLIProduct_var part1 = SceneProduct("Part1");
  ZYLIProduct_var part2 = SceneProduct("Part2");
  ZYLIProduct_var sub = SceneProduct("Sub");
  Place(sub.Get(), 2.0);                               // code 1
  Graphics(part1.Get())->SetColor(10, 20, 30);         // code 4
  Graphics(part2.Get())->SetThickness(3);              // code 6
  Graphics(part2.Get())->SetShowAttr(ZYLShowStateHidden);
  // This change is made on the document's side. Part1 already differs by its colour, and a further
  // graphic difference leaves its code at 4 and its line single.
  Graphics(_part1.Get())->SetLineType(1);
  CountModifies();
  ZYLWorkSceneApplyCmd* command = StartApply();
  ASSERT_NE(command->GetDialog(), nullptr);
  EXPECT_EQ(Lines(command->GetDialog()),
            (std::vector<std::string>{"Part1|Graphical ", "Part2|Show / No Show Graphical ", "Sub|Position "}));
  ASSERT_EQ(command->GetDialog()->PressOK(), 1);

  unsigned int r = 0, g = 0, b = 0;
  Graphics(_part1.Get())->GetColor(r, g, b);
  EXPECT_EQ((std::vector<unsigned int>{r, g, b}), (std::vector<unsigned int>{10, 20, 30}));
  // Code 4 lacks the show bit, so the document's part stays shown while it takes the new colour;
  // Part2 with code 6 takes the hidden state as well.
  EXPECT_EQ(Graphics(_part1.Get())->GetShowAttr(), ZYLShowStateShown);
  EXPECT_EQ(Graphics(_part2.Get())->GetThickness(), 3);
  EXPECT_EQ(Graphics(_part2.Get())->GetShowAttr(), ZYLShowStateHidden);
  EXPECT_EQ(Position(_sub.Get()), SceneApplyTestShift(2.0));
  // Codes 4 and 6 notify; the position-only change does not.
  EXPECT_EQ(Modifies(), 2);
}

// A product's counterpart is reached by its chain of names: the scene's
// Sub/Deep is the document's Sub/Deep, not the Deep right under the root.
TEST_F(SceneApply, ACounterpartIsFoundByTheWholeChainOfNames) {
  // Both products have to exist before the scene is made again below, so that its copy contains
  // both.
  ZYLIProduct_var deepUnderSub(ZYLPrdAddProduct(_sub, "Deep"), ZYLAdopt);
  ZYLIProduct_var deepUnderRoot(ZYLPrdAddProduct(_root, "Deep"), ZYLAdopt);
  ASSERT_TRUE(deepUnderSub && deepUnderRoot);
  _scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(_scene);
  ZYLIProduct_var sceneRoot(_scene->GetSceneRoot().Get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(sceneRoot->GetChildren("ZYLIProduct", 1));
  ZYLIProduct_var moved;
  for (const ZYLBaseUnknown_var& product : *all) {
    ZYLIProduct_var candidate(product.Get());
    // The name alone can't tell the two Deep products apart, so the father's name decides which
    // one is moved. The father is handed over with its reference, hence ZYLAdopt.
    ZYLIProduct_var father(candidate->GetFatherProduct(), ZYLAdopt);
    if (FeatureName(product.Get()) == "Deep" && FeatureName(father.Get()) == "Sub") moved = candidate;
  }
  ASSERT_TRUE(moved);
  Place(moved.Get(), 3.0);
  ZYLWorkSceneApplyCmd* command = StartApply();
  ASSERT_NE(command->GetDialog(), nullptr);
  // The line shows the bare name, not the chain, so only the positions read after OK tell which
  // Deep was matched.
  EXPECT_EQ(Lines(command->GetDialog()), (std::vector<std::string>{"Deep|Position "}));
  ASSERT_EQ(command->GetDialog()->PressOK(), 1);
  EXPECT_EQ(Position(deepUnderSub.Get()), SceneApplyTestShift(3.0));
  // The Deep right under the root keeps the identity; a match by the last name alone could have
  // moved it.
  EXPECT_EQ(Position(deepUnderRoot.Get()), ZYLMathTransformation());
}

// The comparison lists a product before its children and these before its
// next sibling; of two children of one name the first is the counterpart of
// both (as the instance search finds it).
TEST_F(SceneApply, ProductsAreListedDepthFirstAndTwinsMatchTheFirstOfTheirName) {
  // The children of Root become Part1, Part2, Sub with Deep below it, then the two Twins. The
  // expected list follows that walk, with unmoved products left out.
  ZYLIProduct_var deep(ZYLPrdAddProduct(_sub, "Deep"), ZYLAdopt);
  ZYLIProduct_var firstTwin(ZYLPrdAddProduct(_root, "Twin"), ZYLAdopt);
  ZYLIProduct_var secondTwin(ZYLPrdAddProduct(_root, "Twin"), ZYLAdopt);
  ASSERT_TRUE(deep && firstTwin && secondTwin);
  _scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(_scene);
  ZYLIProduct_var sceneRoot(_scene->GetSceneRoot().Get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(sceneRoot->GetChildren("ZYLIProduct", 1));
  std::vector<ZYLIProduct_var> twins;
  for (const ZYLBaseUnknown_var& product : *all)
    if (FeatureName(product.Get()) == "Twin") twins.emplace_back(product.Get());
  ASSERT_EQ(twins.size(), 2u);
  // Only the second twin is moved. Both scene twins are compared with the document's first one:
  // the first shows no difference, the second differs by 6, which gives one Twin line and moves
  // the document's first twin.
  Place(twins[1].Get(), 6.0);
  // Deep is placed before Part2, yet is listed after it: the order comes from the structure and
  // not from the edits.
  Place(SceneProduct("Deep").Get(), 2.0);
  Place(SceneProduct("Part2").Get(), 1.0);
  ZYLWorkSceneApplyCmd* command = StartApply();
  ASSERT_NE(command->GetDialog(), nullptr);
  EXPECT_EQ(Lines(command->GetDialog()),
            (std::vector<std::string>{"Part2|Position ", "Deep|Position ", "Twin|Position "}));
  ASSERT_EQ(command->GetDialog()->PressOK(), 1);
  EXPECT_EQ(Position(_part2.Get()), SceneApplyTestShift(1.0));
  EXPECT_EQ(Position(deep.Get()), SceneApplyTestShift(2.0));
  EXPECT_EQ(Position(firstTwin.Get()), SceneApplyTestShift(6.0));
  EXPECT_EQ(Position(secondTwin.Get()), ZYLMathTransformation());
}

// Products listed in another order in the scene than in the document still
// find their counterparts by name.
TEST_F(SceneApply, ProductsInAnotherOrderMatchTheirCounterpartsByName) {
  // The document gets Y before X, and the scene further down gets X before Y. The scene's products
  // are added straight to its root, without making a new scene, so that the orders can differ.
  ZYLIProduct_var docY(ZYLPrdAddProduct(_root, "Y"), ZYLAdopt);
  ZYLIProduct_var docX(ZYLPrdAddProduct(_root, "X"), ZYLAdopt);
  ZYLIProduct_var sceneRoot(_scene->GetSceneRoot().Get());
  ASSERT_TRUE(docY && docX && sceneRoot);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> before(sceneRoot->GetChildren("ZYLIProduct"));
  // An absent list counts as no children.
  const int listed = before ? before->Size() : 0;
  ZYLIProduct_var sceneX(ZYLPrdAddProduct(sceneRoot, "X"), ZYLAdopt);
  ZYLIProduct_var sceneY(ZYLPrdAddProduct(sceneRoot, "Y"), ZYLAdopt);
  ASSERT_TRUE(sceneX && sceneY);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> after(sceneRoot->GetChildren("ZYLIProduct"));
  ASSERT_TRUE(after);
  ASSERT_EQ(after->Size(), listed + 2);
  // The list counts from 1, so the two new children stand at listed + 1 and listed + 2. Checking
  // their names secures the premise: were X and Y in the document's order, the rest would prove
  // nothing about matching by name.
  ASSERT_EQ(FeatureName((*after)[listed + 1].Get()), "X");
  ASSERT_EQ(FeatureName((*after)[listed + 2].Get()), "Y");
  Place(sceneX.Get(), 3.0);
  Place(sceneY.Get(), 4.0);
  // Part2 stands in the same order on both sides, so a match in sequence comes before the two out
  // of sequence.
  Place(SceneProduct("Part2").Get(), 1.0);
  ZYLWorkSceneApplyCmd* command = StartApply();
  ASSERT_NE(command->GetDialog(), nullptr);
  // X comes before Y as in the scene, although the document has them the other way round.
  EXPECT_EQ(Lines(command->GetDialog()),
            (std::vector<std::string>{"Part2|Position ", "X|Position ", "Y|Position "}));
  ASSERT_EQ(command->GetDialog()->PressOK(), 1);
  EXPECT_EQ(Position(_part2.Get()), SceneApplyTestShift(1.0));
  EXPECT_EQ(Position(docX.Get()), SceneApplyTestShift(3.0));
  EXPECT_EQ(Position(docY.Get()), SceneApplyTestShift(4.0));
}

// Many products listed in the reverse order in the scene: none lies where
// the one matched before leads, so each is found among its father's
// counterparts by its name alone, and each takes its own placement.
TEST_F(SceneApply, ManyProductsInReverseOrderEachTakeTheirOwnCounterpartsPlacement) {
  // The document lists Q0 to Q299 and the scene Q299 to Q0.
  constexpr int kParts = 300;
  ZYLIProduct_var sceneRoot(_scene->GetSceneRoot().Get());
  ASSERT_TRUE(sceneRoot);
  std::vector<ZYLIProduct_var> documentParts;
  for (int i = 0; i < kParts; ++i)
    documentParts.emplace_back(ZYLPrdAddProduct(_root, ("Q" + std::to_string(i)).c_str()), ZYLAdopt);
  for (int i = kParts - 1; i >= 0; --i) {
    ZYLIProduct_var part(ZYLPrdAddProduct(sceneRoot, ("Q" + std::to_string(i)).c_str()), ZYLAdopt);
    ASSERT_TRUE(part);
    // Each placement is different and none is the identity: Q0 goes to 10 and Q299 to 309. Every
    // part is therefore a difference, and any mix-up between two parts shows in the final
    // positions.
    Place(part.Get(), 10.0 + i);
  }
  ZYLWorkSceneApplyCmd* command = StartApply();
  ASSERT_NE(command->GetDialog(), nullptr);
  // Exactly one code for each added part; the products copied from Root were not changed and add
  // none.
  EXPECT_EQ(command->GetCodes().Size(), kParts);
  ASSERT_EQ(command->GetDialog()->PressOK(), 1);
  for (int i = 0; i < kParts; ++i) EXPECT_EQ(Position(documentParts[i].Get()), SceneApplyTestShift(10.0 + i)) << i;
}

// Two names of one key (a collision of the name hash), listed by the scene
// in the reverse of the document's order: the child after the last one
// matched bears the key but not the name, and each product still takes its
// own counterpart.
TEST_F(SceneApply, ProductsWhoseNamesShareAKeyEachTakeTheirOwnCounterpart) {
  const char* const first = "Q1149599";
  const char* const second = "Q1312382";
  // Secures the premise: if the key were computed in another way and the two names no longer
  // collided, the test would stop here instead of passing without a collision.
  ASSERT_EQ(ZYLSpecObject::NameKey(ZYLUnicodeString(first)), ZYLSpecObject::NameKey(ZYLUnicodeString(second)));
  ZYLIProduct_var docFirst(ZYLPrdAddProduct(_root, first), ZYLAdopt);
  ZYLIProduct_var docSecond(ZYLPrdAddProduct(_root, second), ZYLAdopt);
  ZYLIProduct_var sceneRoot(_scene->GetSceneRoot().Get());
  ASSERT_TRUE(docFirst && docSecond && sceneRoot);
  ZYLIProduct_var sceneSecond(ZYLPrdAddProduct(sceneRoot, second), ZYLAdopt);
  ZYLIProduct_var sceneFirst(ZYLPrdAddProduct(sceneRoot, first), ZYLAdopt);
  ASSERT_TRUE(sceneSecond && sceneFirst);
  // The two placements differ, so a match by key without comparing the names would show as 1 and 2
  // swapped.
  Place(sceneFirst.Get(), 1.0);
  Place(sceneSecond.Get(), 2.0);
  ZYLWorkSceneApplyCmd* command = StartApply();
  ASSERT_NE(command->GetDialog(), nullptr);
  // The second name is listed first, in the scene's order.
  EXPECT_EQ(Lines(command->GetDialog()),
            (std::vector<std::string>{std::string(second) + "|Position ", std::string(first) + "|Position "}));
  ASSERT_EQ(command->GetDialog()->PressOK(), 1);
  EXPECT_EQ(Position(docFirst.Get()), SceneApplyTestShift(1.0));
  EXPECT_EQ(Position(docSecond.Get()), SceneApplyTestShift(2.0));
}

TEST_F(SceneApply, CancelAndCloseApplyNothingAndEndTheCommand) {
  // The first round presses Cancel and the second closes the dialog. Part1 of the scene still
  // stands at 7 in the second round, and since the document was left at the identity, there is
  // again a difference to list.
  for (const bool cancel : {true, false}) {
    ZYLIProduct_var part1 = SceneProduct("Part1");
    Place(part1.Get(), 7.0);
    ZYLWorkSceneApplyCmd* command = StartApply();
    ZYLWorkSceneApplyDialog* dialog = command->GetDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(cancel ? dialog->PressCancel() : dialog->Close(), 1);
    // The dialog is read here before the pump runs; it is already hidden at this point.
    EXPECT_EQ(dialog->GetVisibility(), ZYLDlgHide);
    EXPECT_EQ(Position(_part1.Get()), ZYLMathTransformation()) << cancel;
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr) << cancel;
    // Lets pending work of this round run before the next command starts.
    ZYLFrameDriver::Pump();
  }
}

TEST_F(SceneApply, CheckPositionSelectsOnlyTheMovedSceneProducts) {
  ZYLFrameDriver::Editor()->GetCSO()->Empty();
  // Without a current scene the selection is left alone.
  ZYLHandler<ZYLPathElement> kept = ZYLMake<ZYLPathElement>(_root->GetImpl(0));
  // A selection of one element that the check must leave as it is, so its size can be compared
  // afterwards.
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({kept.Get()});
  ZYLStateEngine::StartCommand(fctCreateZYLWorkSceneCheckPosition());
  EXPECT_EQ(ZYLFrameDriver::Editor()->GetCSO()->GetSize(), 1);

  // From here on the check has a scene to compare, and its result replaces the selection, even
  // when that result is empty.
  Scenes()->SetCurrentScene(_scene);
  ZYLStateEngine::StartCommand(fctCreateZYLWorkSceneCheckPosition());
  EXPECT_EQ(ZYLFrameDriver::Editor()->GetCSO()->GetSize(), 0) << "nothing moved: an empty selection";

  ZYLIProduct_var sub = SceneProduct("Sub");
  Place(sub.Get(), 4.0);
  // Hiding Part1 is a difference for the apply command but not for this check, so Sub must remain
  // the only element selected.
  Graphics(SceneProduct("Part1").Get())->SetShowAttr(ZYLShowStateHidden);
  ZYLStateEngine::StartCommand(fctCreateZYLWorkSceneCheckPosition());
  ZYLCSO* cso = ZYLFrameDriver::Editor()->GetCSO();
  ASSERT_EQ(cso->GetSize(), 1);
  auto* path = dynamic_cast<ZYLPathElement*>(cso->GetElement(1));
  ASSERT_NE(path, nullptr);
  // The search starts from the end of the path, so it meets Sub before the products above it.
  path->InitToLeafElement();
  ZYLBaseUnknown_var leaf(path->SearchObject("ZYLIProduct"), ZYLAdopt);
  EXPECT_EQ(FeatureName(leaf.Get()), "Sub");
  // The check ends by itself, without a dialog to answer.
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

}  // namespace

// A component of a product that is no product (another feature type in its
// children) is neither compared nor taken as a counterpart, even when it
// comes first under the name of a product; the check's path of a deep
// product lists every product above it.
TEST_F(SceneApply, AComponentThatIsNoProductIsSkippedAndPathsListEveryProductAbove) {
  ZYLSpecObject* rootFeature = Feature(_root.Get());
  ASSERT_NE(rootFeature, nullptr);
  ZYLFeatContainer* container = rootFeature->GetFeatContainer();
  // Makes a feature type of its own in the root's container and an instance of it named Bolt, like
  // the product added later.
  ZYLISpecObject_var startup(CreateStartUp(ZYLUnicodeString("SceneApplyTestBolt"),
                                           ZYLUnicodeString("SceneApplyTestBolt"), "ZYLISpecObject", container),
                             ZYLAdopt);
  ASSERT_TRUE(startup);
  ZYLSpecObject* notProduct = startup->GetSpecObject()->Instanciate(ZYLUnicodeString("Bolt"), container);
  ASSERT_NE(notProduct, nullptr);
  // Secures the premise that the instance does not answer as a product.
  ASSERT_FALSE(ZYLIProduct_var(notProduct));
  // Put among the root's children before the product Bolt is added, so a search by name alone
  // would meet this one first.
  rootFeature->SetSpecObject(rootFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLProduct::ChildrenAttribute)), notProduct);
  ZYLIProduct_var bolt(ZYLPrdAddProduct(_root, "Bolt"), ZYLAdopt);
  ZYLIProduct_var deep(ZYLPrdAddProduct(_sub, "Deep"), ZYLAdopt);
  ASSERT_TRUE(bolt && deep);
  _scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ASSERT_TRUE(_scene);
  // SceneProduct lists products only, so this moves the product Bolt and not the other component.
  Place(SceneProduct("Bolt").Get(), 5.0);
  Place(SceneProduct("Deep").Get(), 6.0);

  Scenes()->SetCurrentScene(_scene);
  ZYLStateEngine::StartCommand(fctCreateZYLWorkSceneCheckPosition());
  ZYLCSO* cso = ZYLFrameDriver::Editor()->GetCSO();
  std::vector<std::vector<std::string>> paths;
  for (int i = 1; i <= cso->GetSize(); ++i) {
    auto* path = dynamic_cast<ZYLPathElement*>(cso->GetElement(i));
    ASSERT_NE(path, nullptr);
    // The scene itself heads each path, so the product names start at element 2; path elements
    // count from 1.
    ASSERT_EQ(path->GetElement(1), _scene->GetImpl(0));
    std::vector<std::string> names;
    for (int k = 2; k <= path->GetSize(); ++k) names.push_back(FeatureName(path->GetElement(k)));
    paths.push_back(names);
  }
  // Sub was not moved and gets no path of its own, but it appears in Deep's path as the product
  // above it. Deep precedes Bolt because Sub's children are visited before Sub's next siblings.
  EXPECT_EQ(paths, (std::vector<std::vector<std::string>>{{"Root", "Sub", "Deep"}, {"Root", "Bolt"}}));

  ZYLWorkSceneApplyCmd* command = StartApply();
  ASSERT_NE(command->GetDialog(), nullptr);
  EXPECT_EQ(Lines(command->GetDialog()), (std::vector<std::string>{"Deep|Position ", "Bolt|Position "}));
  ASSERT_EQ(command->GetDialog()->PressOK(), 1);
  // The document's product Bolt received the placement, although the other Bolt stands before it.
  EXPECT_EQ(Position(bolt.Get()), SceneApplyTestShift(5.0));
  EXPECT_EQ(Position(deep.Get()), SceneApplyTestShift(6.0));
}
