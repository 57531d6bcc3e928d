// The object-centric extension and the current-selection viewer, on a frame
// with a window and small webs of related objects.
#include "ZYLDMUCurrentSelection.h"
#include "ZYLDMUObjectCentric.h"
#include "ZYLFrameDriver.h"
#include "ZYLGraphDriver.h"
#include "ZYLIDMURelatedObjects.h"
#include "ZYLMetaClass.h"
#include "ZYLMockupBase.h"
#include "ZYLNavigBox.h"
#include "ZYLNavigController.h"
#include "ZYLSettingRepository.h"
#include "ZYLTestScratch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An object of the viewer with an alias and, when given, related objects.
class CurSelObject : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  CurSelObject() = default;
  void SetAlias(const ZYLUnicodeString& iAlias) { _alias = iAlias; }
  ZYLUnicodeString GetAlias() { return _alias; }
  // A null list and an empty list are different answers here: _noRoots gives null, while an empty
  // _roots gives a list of size 0. ListRoots is tested with both.
  ZYLListValZYLBaseUnknown_var* GetRoots() { return Copy(_roots, _noRoots); }
  ZYLListValZYLBaseUnknown_var* GetLeaves() { return Copy(_leaves, false); }
  std::vector<ZYLBaseUnknown_var> _roots, _leaves;
  bool _noRoots = false;  // the roots list is none

 private:
  // Builds a new list on each call and keeps no pointer to it, so whoever receives the result has
  // to delete it. Changing the returned list does not touch the vectors.
  static ZYLListValZYLBaseUnknown_var* Copy(const std::vector<ZYLBaseUnknown_var>& iFrom, bool iNone) {
    if (iNone) return nullptr;
    auto* list = new ZYLListValZYLBaseUnknown_var();
    for (const auto& o : iFrom) list->Append(o);
    return list;
  }
  ZYLUnicodeString _alias;
};

// The same, answering its related objects.
class CurSelRelated : public CurSelObject {
  ZYLDeclareClass;
};

ZYLImplementClass(CurSelObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MockupCommandsTests");
ZYLImplementClass(CurSelRelated, CurSelObject, ZYLImplementation, "ZYLNull", "MockupCommandsTests");
// The alias is bound on the base class and so also serves CurSelRelated, but the related-objects
// interface is bound on the derived class alone. A plain CurSelObject therefore has no relations
// to offer, even if its vectors are filled.
ZYLBindInterface(ZYLIAlias, CurSelObject);
ZYLBindInterface(ZYLIDMURelatedObjects, CurSelRelated);

namespace {

ZYLHandler<CurSelObject> CurSelMake(const char* iAlias, bool iRelated = false) {
  // Both arms of the conditional need the same handler type, so the derived object is wrapped
  // again from its raw pointer. The temporary handler lives until the end of the full expression,
  // so the object still exists when the second one is built.
  ZYLHandler<CurSelObject> object = iRelated ? ZYLHandler<CurSelObject>(ZYLMake<CurSelRelated>().Get())
                                             : ZYLMake<CurSelObject>();
  object->SetAlias(ZYLUnicodeString(iAlias));
  return object;
}

// The list is handed over to the caller; the tests pass it straight to CurSelTexts, which deletes
// it.
ZYLListValZYLBaseUnknown_var* CurSelList(ZYLBaseUnknown* iObject) {
  auto* list = new ZYLListValZYLBaseUnknown_var();
  list->Append(ZYLBaseUnknown_var(iObject));
  return list;
}

// Takes ownership of iList and turns it into comparable text. A null list reads "(none)", so it
// cannot be confused with an empty one, which gives an empty vector. An object without the
// object-centric extension, or without identifiers, reads "?".
std::vector<std::string> CurSelTexts(ZYLListValZYLBaseUnknown_var* iList) {
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(iList);
  std::vector<std::string> texts;
  if (!list) return {"(none)"};
  for (const ZYLBaseUnknown_var& o : *list) {
    ZYLIDMUObjectCentric_var centric(o.Get());
    std::unique_ptr<ZYLListValZYLUnicodeString> ids(centric ? centric->GetIdentificators() : nullptr);
    // These lists count from 1, so index 1 is the first identifier; the size test has to come
    // first.
    texts.push_back(ids && ids->Size() ? (*ids)[1].Std() : "?");
  }
  return texts;
}

TEST(ObjectCentric, ChildrenDependOnTheCentre) {
  // O relates roots R1, R2 and leaves L1, L2; R2 is already claimed by C.
  auto o = CurSelMake("O", true), r1 = CurSelMake("R1"), r2 = CurSelMake("R2"), c = CurSelMake("C");
  auto l1 = CurSelMake("L1", true), l2 = CurSelMake("L2");
  o->_roots = {r1, r2};
  o->_leaves = {l1, l2};
  // This closes a ring: O holds L1 as a leaf and L1 holds O. Both vectors hold counted references,
  // so the ring has to be opened again at the end of the test.
  l1->_leaves = {o};
  ZYLIDMUObjectCentric_var centre(o.Get()), claimed(r2.Get()), other(c.Get()), leaf(l1.Get());
  ASSERT_TRUE(centre && leaf);
  EXPECT_EQ(centre->GetChildren(), nullptr) << "no centre yet";
  // R2 must get C as its centre before O lists its children. That earlier claim is what keeps R2
  // out of the list expected below.
  claimed->SetObjectCentric(other);
  // An object becomes the middle of the web by being its own centre.
  centre->SetObjectCentric(centre);
  // Roots come before leaves: R1 and R2, then L1 and L2, less the claimed R2, leaves R1, L1, L2.
  EXPECT_EQ(CurSelTexts(centre->GetChildren()), (std::vector<std::string>{"R1", "L1", "L2"}));
  // The test never set a centre on R1, so listing the children is what claimed it. GetChildren
  // thus changes the objects it returns, and the order of the calls matters.
  EXPECT_TRUE(ZYLIDMUObjectCentric_var(r1.Get())->GetObjectCentric()->IsEqual(o.Get())) << "R1 claimed for O";
  // A leaf shown for the centre lists only the centre among its own leaves.
  leaf->SetObjectCentric(centre);
  EXPECT_EQ(CurSelTexts(leaf->GetChildren()), (std::vector<std::string>{"O"}));
  // An object without related objects has an empty child list once centred.
  EXPECT_EQ(CurSelTexts(other->GetChildren()), (std::vector<std::string>{"(none)"}));
  other->SetObjectCentric(other);
  EXPECT_EQ(CurSelTexts(other->GetChildren()), (std::vector<std::string>{}));
  // Centres are counted references: let the web go.
  for (ZYLBaseUnknown* x : {o.Get(), r1.Get(), r2.Get(), c.Get(), l1.Get(), l2.Get()})
    ZYLIDMUObjectCentric_var(x)->SetObjectCentric(ZYLIDMUObjectCentric_var());
  l1->_leaves.clear();
}

TEST(ObjectCentric, IdentifiersListRootsAndCondition) {
  auto named = CurSelMake("Bracket"), unnamed = CurSelMake("");
  // The first identifier is the alias when there is one; the unnamed object below has an empty
  // alias and falls back to its class name.
  EXPECT_EQ(CurSelTexts(CurSelList(named.Get())),
            (std::vector<std::string>{"Bracket"}));
  EXPECT_EQ(CurSelTexts(CurSelList(unnamed.Get())),
            (std::vector<std::string>{"CurSelObject"}))
      << "no alias: the class name";
  // ListRoots: no related objects or no roots list -> none; empty roots ->
  // none; roots that are not object-centric still make a list.
  auto plain = CurSelMake("P"), none = CurSelMake("N", true), empty = CurSelMake("E", true),
       full = CurSelMake("F", true);
  // Three ways to have no roots: plain lacks the interface, none returns a null list, and empty
  // returns a list of size 0. ListRoots answers null to each, so a caller needs one check.
  none->_noRoots = true;
  full->_roots = {named};
  EXPECT_EQ(ZYLIDMUObjectCentric_var(plain.Get())->ListRoots(), nullptr);
  EXPECT_EQ(ZYLIDMUObjectCentric_var(none.Get())->ListRoots(), nullptr);
  EXPECT_EQ(ZYLIDMUObjectCentric_var(empty.Get())->ListRoots(), nullptr);
  // The returned list belongs to the caller, hence the unique_ptr.
  std::unique_ptr<ZYLListValZYLIDMUObjectCentric_var> roots(ZYLIDMUObjectCentric_var(full.Get())->ListRoots());
  ASSERT_NE(roots, nullptr);
  EXPECT_EQ(roots->Size(), 1);
  // The precondition accepts a null object and answers 0. It also answers 0 for an object without
  // related objects, and 1 for one that has a root.
  EXPECT_EQ(ZYLDMUObjectCentric_PreCond(nullptr), 0);
  EXPECT_EQ(ZYLDMUObjectCentric_PreCond(plain.Get()), 0);
  EXPECT_EQ(ZYLDMUObjectCentric_PreCond(full.Get()), 1);
}

struct CurrentSelection : testing::Test {
  void SetUp() override {
    // The settings path has to point at the scratch folder before the repositories are reset, so
    // that what they read and write afterwards belongs to this test.
    settings = std::make_unique<ScopedEnv>("ZYLSettingPath", scratch.Path().c_str());
    ZYLSettingRepository::ResetRepositories();
    // The tests compare recorded call counts with absolute numbers such as 1 and 2, so the counts
    // must start afresh each time.
    ZYLMockupBaseReset();
    ZYLFrameDriver::Setup();
    document = ZYLMake<ZYLBaseUnknown>();
    ZYLFrameDriver::OpenWindow(document, "Main");
    plainHeader = ZYLMake<ZYLCommandHeader>(ZYLString("CurSel"), ZYLString("MockupCommands"),
                                            ZYLString("ZYLDMUCurrentSelection"));
    // Both headers start the same command class and differ only in this argument, which turns the
    // link option on. The const_cast is there because the header takes a plain char*; the literal
    // behind it must not be written to.
    relatedHeader = ZYLMake<ZYLCommandHeader>(ZYLString("CurSelRelated"), ZYLString("MockupCommands"),
                                              ZYLString("ZYLDMUCurrentSelection"),
                                              const_cast<char*>(kRelatedArgument));
    // O with roots R1, R2 and leaves L1, L2; A and B plain objects.
    o = CurSelMake("O", true);
    // These four objects are held only by the vectors of O, which is why TearDown reaches them
    // through it.
    o->_roots = {CurSelMake("R1"), CurSelMake("R2")};
    o->_leaves = {CurSelMake("L1"), CurSelMake("L2")};
  }
  void TearDown() override {
    // The command has to leave while the frame still exists. Command() is null when a test has
    // already closed the panel, and then there is nothing to leave.
    if (auto* command = Command()) command->exit(nullptr, nullptr, nullptr);
    ZYLFrameDriver::Pump();
    ZYLFrameDriver::Teardown();
    // Showing O makes related objects refer to it as their centre by a counted reference, while O
    // holds them in its vectors. Clearing the centres opens that ring so the objects can go.
    for (auto* objects : {&o->_roots, &o->_leaves})
      for (auto& x : *objects)
        if (ZYLIDMUObjectCentric_var c(x.Get()); c) c->SetObjectCentric(ZYLIDMUObjectCentric_var());
    ZYLSettingRepository::ResetRepositories();
  }
  // Finds the running command through its panel: the dialog is looked up by name and its father is
  // the command. With no such dialog the casts pass the null on, so the result also tells whether
  // the viewer is open.
  static ZYLDMUCurrentSelection* Command() {
    auto* panel = dynamic_cast<ZYLDMUCurrentSelectionView*>(ZYLDialog::FindDialog("ObjectCentricView"));
    return panel ? dynamic_cast<ZYLDMUCurrentSelection*>(panel->GetFather()) : nullptr;
  }
  static ZYLDMUCurrentSelectionView* Panel() { return Command() ? Command()->GetPanel() : nullptr; }
  // Needs an open panel, since Panel() is used without a check. The tests assert on Panel() or
  // start the command first.
  static ZYLGraphContainer* Tree() { return Panel()->GetGraphViewer()->GetGraphContainer(); }
  static std::vector<std::string> RootTexts() {
    std::vector<std::string> texts;
    for (ZYLGraphNode* node : Tree()->Roots()) texts.push_back(ZYLGraphDriver::Text(node));
    return texts;
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (ZYLBaseUnknown* object : Panel()->Get3DViewer()->GetShownObjects()) {
      ZYLIAlias_var alias(object);
      texts.push_back(alias ? alias->GetAlias().Std() : "?");
    }
    return texts;
  }
  // Replaces the selection with one path element per object and lets the frame react. The editor
  // gets raw pointers, so held keeps the elements alive until the pump has run.
  static void Select(std::initializer_list<ZYLBaseUnknown*> iObjects) {
    std::vector<ZYLBaseUnknown*> paths;
    std::vector<ZYLHandler<ZYLPathElement>> held;
    for (ZYLBaseUnknown* object : iObjects) {
      held.push_back(ZYLMake<ZYLPathElement>(object));
      paths.push_back(held.back().Get());
    }
    ZYLFrameDriver::Editor()->GetCSO()->SetElements(paths);
    ZYLFrameDriver::Pump();
  }
  static int Depth() { return Panel()->GetGraphViewer()->GetController()->GetDepth(); }
  static constexpr const char* kRelatedArgument = "RELATED";
  ScratchFolder scratch;
  std::unique_ptr<ScopedEnv> settings;
  ZYLBaseUnknown_var document;
  ZYLHandler<ZYLCommandHeader> plainHeader, relatedHeader;
  ZYLHandler<CurSelObject> o;
};

TEST_F(CurrentSelection, NothingSelectedEmptiesTheViews) {
  ZYLFrameDriver::StartCommand("CurSel");
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(RootTexts().empty());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Depth(), 1);
  // With nothing selected the link box can still be used, though it starts at 0 because this
  // header has no argument.
  EXPECT_EQ(Panel()->GetDlgLink()->GetSensitivity(), ZYLDlgSensitive);
  EXPECT_EQ(Panel()->GetLink(), 0);
  EXPECT_EQ(Panel()->Get3DViewer()->GetShowCount(), 1);
}

TEST_F(CurrentSelection, OneRelatedObjectIsShownCentredAndHighlighted) {
  ZYLFrameDriver::StartCommand("CurSelRelated");
  ASSERT_NE(Panel(), nullptr);
  // Same command class as in the test before; only the header's argument makes the link start at
  // 1.
  EXPECT_EQ(Panel()->GetLink(), 1);
  Select({o.Get()});
  EXPECT_EQ(Depth(), 3);
  // The two views show different parts of the web: the tree starts from the roots R1 and R2, while
  // the 3D view shows O itself with its leaves L1 and L2.
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"O", "L1", "L2"}));
  ZYLHSO* hso = ZYLFrameDriver::Editor()->GetHSO();
  ASSERT_EQ(hso->GetSize(), 1);
  // What gets highlighted is a path, so the object is compared through the leaf of that path.
  EXPECT_EQ(static_cast<ZYLPathElement*>(hso->GetElement(1))->GetLeaf(), o.Get());
  EXPECT_EQ(Tree()->GetViewer()->GetReframeCount(), 2);
  // Without roots the object itself is the tree's root.
  auto lone = CurSelMake("Lone", true);
  lone->_leaves = {CurSelMake("Leaf")};
  Select({lone.Get()});
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"Lone"}));
  EXPECT_EQ(ZYLGraphDriver::ChildTexts(Tree()->Roots()[0]), (std::vector<std::string>{"Leaf"}));
}

TEST_F(CurrentSelection, ObjectsWithoutRelationsAndTwoObjectsShowAliases) {
  ZYLFrameDriver::StartCommand("CurSelRelated");
  auto a = CurSelMake("A"), b = CurSelMake("B");
  Select({a.Get()});
  // The link is on, but A has no relations to follow, so it stands for itself in both views.
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A"}));
  Select({a.Get(), o.Get()});
  // Relations are followed for a single object only. With two selected the link box is disabled,
  // the depth falls back from 3 to 1, and O appears under its own alias instead of through R1 and
  // R2.
  EXPECT_EQ(Panel()->GetDlgLink()->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(Depth(), 1);
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"A", "O"}));
  // An element that stands for nothing with an alias is skipped.
  auto bare = ZYLMake<ZYLBaseUnknown>();
  Select({bare.Get(), b.Get()});
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"B"}));
}

TEST_F(CurrentSelection, FreezeKeepsTheContentAndReframeFollows) {
  ZYLFrameDriver::StartCommand("CurSel");
  auto a = CurSelMake("A"), b = CurSelMake("B");
  Select({a.Get()});
  ZYLFrameDriver::Click("Freeze");
  // B is selected while the content is frozen, so the tree must still show A.
  Select({b.Get()});
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"A"}));
  ZYLFrameDriver::Click("Freeze");
  // No new selection is made here: releasing the freeze alone brings the view up to the current
  // selection, B.
  EXPECT_EQ(RootTexts(), (std::vector<std::string>{"B"}));
  ZYLFrameDriver::Click("Reframe");
  EXPECT_EQ(ZYLMockupBaseRecorded()._reframeAllCSO, 1);
  // Reframe stays switched on after its click. The click itself reframes once, and this selection
  // makes it twice.
  Select({a.Get()});
  EXPECT_EQ(ZYLMockupBaseRecorded()._reframeAllCSO, 2);
}

TEST_F(CurrentSelection, OnePanelAndItsRememberedRectangle) {
  ZYLFrameDriver::StartCommand("CurSel");
  ZYLDMUCurrentSelectionView* first = Panel();
  ZYLFrameDriver::StartCommand("CurSel");
  ZYLFrameDriver::Pump();
  // Starting the command again while it runs neither replaces the panel nor adds a second one; the
  // pointer is still the first.
  EXPECT_EQ(Panel(), first);
  EXPECT_EQ(ZYLDMUCurrentSelection::IsRunning(), 1);
  first->SetRectangle(10, 20, 300, 200);
  // Closing the panel stores its rectangle and the next start reads it, so 10, 20, 300, 200 must
  // come back unchanged.
  ZYLFrameDriver::Close("ObjectCentricView");
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(ZYLDMUCurrentSelection::IsRunning(), 0);
  ZYLFrameDriver::StartCommand("CurSel");
  int x, y, w, h;
  Panel()->GetRectangle(x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({10, 20, 300, 200}));
  // A stored width of -1 (or 0) with a valid position is not applied.
  Panel()->SetRectangle(10, 20, -1, 200);
  ZYLFrameDriver::Close("ObjectCentricView");
  for (int width : {-1, 0}) {
    // The width is written while no panel is open: closing stores a rectangle of its own, and
    // starting reads the stored one, so the write has to fall between the two.
    ZYLSettingRepository::GetRepository("HYXNavigator")->WriteSetting("CurSelPosDX", &width);
    ZYLFrameDriver::StartCommand("CurSel");
    Panel()->GetRectangle(x, y, w, h);
    // With a width of -1 or 0 the stored position is dropped as well, so x stays at its unplaced
    // value rather than 10.
    EXPECT_EQ(x, ZYLDMUCurrentSelectionView::kUnplaced) << width;
    ZYLFrameDriver::Close("ObjectCentricView");
  }
}

}  // namespace
