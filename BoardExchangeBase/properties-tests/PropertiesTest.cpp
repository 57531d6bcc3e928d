// The property editors of board objects: the editors the root properties
// name, their factories, what each editor picks out of a selection, and the
// area, board, hole and component pages built and applied on a small
// assembly (a board, zones and components with their pads).
#include "BoardShapeFixture.h"

#include "GDPropEditors.h"
#include "ZYLAsmConstraints.h"
#include "ZYLCkeErrors.h"
#include "ZYLCkeParamFrame.h"
#include "ZYLEventSubscriber.h"
#include "ZYLIBloc.h"
#include "ZYLICBDRootProperties.h"
#include "ZYLICst.h"
#include "ZYLILinkableObject.h"
#include "ZYLSpecLiteral.h"
#include "ZYLIEditProperties.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMOFixTogethers.h"
#include "ZYLMPMGetCont.h"
#include "ZYLPathElement.h"
#include "ZYLPropEditArea.h"
#include "ZYLPropEditBoard.h"
#include "ZYLPropEditComponent.h"
#include "ZYLPropertyEditors.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order matters: the root properties' list is compared with this one position by position, and
// the factory test runs through each pair of names.
const std::vector<std::string> kEditors = {"GDPropEditArea", "GDPropEditBoard", "GDPropEditComponent",
                                           "GDPropEditHole"};

// A selection element: the path through the objects, the last the leaf.
ZYLBaseUnknown_var PathTo(std::initializer_list<ZYLBaseUnknown*> iObjects) {
  // The path is handed over with ZYLAdopt, so the returned handle owns it. An empty list gives a
  // path without a leaf, which the extraction test uses as an element to be passed over.
  auto* path = new ZYLPathElement();
  for (ZYLBaseUnknown* object : iObjects) path->AddChildElement(object);
  return ZYLBaseUnknown_var(path, ZYLAdopt);
}

// Gives null when the attribute is not found, but the tests dereference the result at once, so a
// wrong name crashes instead of failing a check. The pointer is not owned by the caller.
ZYLCkeParm* Parm(const ZYLIProduct_var& iProduct, const char* iName) {
  ZYLICkeParm_var parm;
  ZYLIPcbObject_var(iProduct)->GetAttribute(ZYLUnicodeString(iName), parm);
  return parm ? parm->GetParm() : nullptr;
}

// A made editor of that name, through its factory.
ZYLHandler<ZYLIEditProperties> MakeEditor(const std::string& iName) {
  // An unknown name gives a null handle. The made object is adopted by a local handle, and the
  // returned handle is built without ZYLAdopt so that it holds a reference of its own when the
  // local one goes.
  ZYLHandler<ZYLIGenericFactory> factory = ZYLPropertyEditors::FindFactory(iName);
  if (!factory) return ZYLHandler<ZYLIEditProperties>();
  ZYLHandler<ZYLBaseUnknown> made(factory->Create(ZYLUnicodeString("ZYLIEditProperties")), ZYLAdopt);
  return ZYLHandler<ZYLIEditProperties>(dynamic_cast<ZYLIEditProperties*>(made.Get()));
}

// Goes from the interface to the implementation object behind it, where GetPage and GetHeldObject
// can be reached. The handle must not be null; an implementation of another class gives a null
// pointer.
GDPropEditor* Editor(const ZYLHandler<ZYLIEditProperties>& iEditor) {
  return dynamic_cast<GDPropEditor*>(static_cast<ZYLBaseUnknown*>(iEditor->GetImpl(0)));
}

// Raises a platform error when the parameter's value changes while armed.
class ZYLRaiseOnChange : public ZYLEventSubscriber {
 public:
  // Throws out of the notification, so the error travels back through whatever wrote the value.
  // While not armed it does nothing, which lets a test subscribe first and still set values and
  // build pages.
  void OnChange(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
    if (armed) ZYLCkeRaise(ZYLCkeInputError::BadExpression, "raised on purpose", "", __FILE__, __LINE__);
  }
  bool armed = false;
};

// Adds the dialog, the message catalog path and the selection, group and constraint helpers to the
// board fixture. Two table tests call TearDown and SetUp themselves between rows, so both must be
// repeatable within one test.
class BoardProperties : public BoardShapeTest {
 protected:
  void SetUp() override {
    BoardShapeTest::SetUp();
    ::setenv("ZYLMsgCatalogPath", ZYL_PCB_MSG_DIR, 1);
    // Made after the catalog path is set, and dropped in TearDown before the base fixture is taken
    // down. It is the parent of the frames and pages built below.
    _dialog = ZYLMake<ZYLDlgDialog>(nullptr, ZYLString("Properties"));
  }
  void TearDown() override {
    _dialog = ZYLHandler<ZYLDlgDialog>();
    ::unsetenv("ZYLMsgCatalogPath");
    BoardShapeTest::TearDown();
  }
  // An object with a pad of a 10 x 10 square on z = 0, 1.6 thick.
  ZYLIProduct_var Padded(const char* iName, const char* iType) {
    ZYLIProduct_var product = AddObject(iName, iType);
    // The outline is closed by repeating its first point, so the square takes five points.
    ZYLRawColldouble outline = BoardOutline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    double thickness = 1.6;
    EXPECT_EQ(Shape(product)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathDirection(0, 0, 1), &thickness),
              S_OK);
    return product;
  }
  ZYLIProduct_var Zone(const char* iSubType, double iMin, double iMax) {
    // The name is fixed, so two zones made in one test would share it. The values are written
    // straight to the parameters, before a page exists.
    ZYLIProduct_var zone = Padded("Z1", "ElecZone");
    Parm(zone, "ElecSubType")->Valuate(std::string(iSubType));
    Parm(zone, "ElecHeightMin")->Valuate(iMin);
    Parm(zone, "ElecHeightMax")->Valuate(iMax);
    return zone;
  }
  // The editor of that name after its extraction from the selection.
  ZYLHandler<ZYLIEditProperties> Extracted(const std::string& iName, std::vector<ZYLBaseUnknown_var> iSelection,
                                           ZYLListValZYLBaseUnknown_var& oOutput) {
    // A missing factory is reported here but still returns a null handle, which callers must not
    // dereference. The output is filled by the editor; the selection is passed in the order given,
    // null elements included.
    ZYLListValZYLBaseUnknown_var selection;
    for (const auto& element : iSelection) selection.Append(element);
    ZYLHandler<ZYLIEditProperties> editor = MakeEditor(iName);
    EXPECT_TRUE(editor) << iName;
    if (editor) editor->ExtractFromSelection(&oOutput, &selection);
    return editor;
  }
  // A page built by the editor of that name for the instance picked.
  template <class Page>
  Page* Built(ZYLHandler<ZYLIEditProperties>& oEditor, const std::string& iName, const ZYLIProduct_var& iInstance) {
    // Picks the instance through a path from the root, expects exactly one object extracted, then
    // builds the page in a new frame. The page comes back as a bare pointer obtained from the
    // editor, so oEditor has to stay alive while the page is used; a page of another class gives
    // null.
    ZYLListValZYLBaseUnknown_var output;
    oEditor = Extracted(iName, {PathTo({_root, iInstance})}, output);
    EXPECT_EQ(output.Size(), 1) << iName;
    auto frame = ZYLMake<ZYLDlgFrame>(_dialog.Get(), ZYLString(iName.c_str()));
    // The fixture keeps the frame, as the local handle ends with this call while the page built in
    // it is still in use.
    _frames.push_back(frame);
    oEditor->BuildPage(frame.Get());
    return dynamic_cast<Page*>(Editor(oEditor)->GetPage());
  }
  ZYLIBloc_var NewGroup(std::initializer_list<ZYLIProduct_var> iMembers) {
    // The members are added before the group is connected to the assembly's geometry under its own
    // name. The order of calls to this helper decides which group is the last one, which is what
    // the status tests depend on.
    ZYLIBloc_var group(ZYLIBlocFactory_var(ZYLMPMGetCont(_root, "ZYLIBlocFactory", 1), ZYLAdopt)->CreateBloc(),
                       ZYLAdopt);
    for (const auto& member : iMembers) group->AddProduct(member);
    ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(_root, ASMGEOMETRY, 1), ZYLAdopt);
    ZYLBaseUnknown_var(ZYLIPrdDiscipline_var(geometry)->Connect(group, _root, ZYLISpecObject_var(group)->GetName()),
                       ZYLAdopt);
    return group;
  }
  // A constrained coincidence between the board's top face and the
  // component's bottom face.
  void Constrain(const ZYLIProduct_var& iBoard, const ZYLIProduct_var& iComponent) {
    // Works from faces to connectors to a constraint: the two faces are fetched, each is turned
    // into a connector in the context of its instance, and the pair is tested for a coincidence
    // before one is created.
    ZYLISpecObject_var top, bottom;
    Shape(iBoard)->GetFsur("Top", top);
    Shape(iComponent)->GetFsur("Bottom", bottom);
    ZYLBaseUnknown_var first(GetKTBConnector(ZYLILinkableObject_var(top), Instance(iBoard), _root, 0), ZYLAdopt);
    ZYLBaseUnknown_var second(GetKTBConnector(ZYLILinkableObject_var(bottom), Instance(iComponent), _root, 0),
                              ZYLAdopt);
    ZYLBaseUnknown_var container(GetAsmStartupFactory(_root), ZYLAdopt);
    const auto possible = TestConstraintsType(container, first, second, ZYLBaseUnknown_var(), {AsmCoincidence});
    // A fatal check in a helper ends the helper and not the test that called it, so after a
    // failure here the test goes on without the constraint.
    ASSERT_EQ(possible.size(), 1u);
    ZYLICst_var(ZYLICstFactory_var(container)->CreateConstraint(possible[0], ZYLCstVal_Mode_Constrained), ZYLAdopt);
  }
  int ExternalConstraintCount(const ZYLIProduct_var& iComponent) {
    // The list is owned here and freed on return. A null list gives -1, which keeps it apart from
    // a component that has a list with no constraint in it.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(GetComponentExternalCsts(_root, Instance(iComponent)));
    return list ? list->Size() : -1;
  }
  std::vector<ZYLISpecObject_var> Holes(const ZYLIProduct_var& iBoard) {
    std::vector<ZYLISpecObject_var> found;
    ZYLIMechanicalTool_var tool = PartOf(iBoard)->GetPrtPart()->GetMainTool();
    // A part without a main tool gives an empty vector and so no holes. The vector is a temporary
    // that lives as long as the loop does.
    for (ZYLSpecObject* feature : tool ? tool->GetFeatures() : std::vector<ZYLSpecObject*>{})
      if (ZYLISpecObject_var(feature)->IsSubTypeOf("Hole")) found.emplace_back(feature);
    return found;
  }
  std::vector<std::string> Offered(ZYLCkeParm* iParm) {
    // A parameter without a manipulator of this kind gives an empty list, the same result as one
    // whose manipulator authorizes no value.
    auto* manipulator = dynamic_cast<ZYLCkeParmManipulator*>(iParm->GetManipulator());
    return manipulator ? manipulator->GetAuthorizedValues() : std::vector<std::string>();
  }

  ZYLHandler<ZYLDlgDialog> _dialog;
  // Grows by one frame for each page built, in build order; the test with two pages alive relies
  // on the first entry belonging to the first page.
  std::vector<ZYLHandler<ZYLDlgFrame>> _frames;
};

// ---------------------------------------------------------------------------
// Root properties, factories and extraction.

TEST_F(BoardProperties, EveryBoardObjectNamesTheFourEditorsInOrder) {
  ZYLIProduct_var board = Padded("B1", "ElecBoard");
  ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(5, 5, 0), 2.0), S_OK);
  const std::vector<ZYLISpecObject_var> holes = Holes(board);
  ASSERT_EQ(holes.size(), 1u);
  const ZYLIProduct_var zone = AddObject("Z1", "ElecZone");
  const ZYLIProduct_var component = AddObject("U1", "ElecComponent");
  // The board is asked twice, as its instance and as its product, and the hole stands for a
  // feature inside a part, so the same list is expected from an assembly node down to a feature.
  for (ZYLBaseUnknown* object : {static_cast<ZYLBaseUnknown*>(Instance(board).Get()),
                                 static_cast<ZYLBaseUnknown*>(board.Get()), static_cast<ZYLBaseUnknown*>(zone.Get()),
                                 static_cast<ZYLBaseUnknown*>(component.Get()),
                                 static_cast<ZYLBaseUnknown*>(holes[0].Get())}) {
    ZYLICBDRootProperties_var root(object);
    ASSERT_TRUE(root);
    const ZYLListValZYLString names = root->GetListOfEditors();
    ASSERT_EQ(names.Size(), 4);
    // The platform list counts from 1 and the vector from 0, hence the shift: names[1] is compared
    // with kEditors[0].
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(std::string(names[i].CastToCharPtr()), kEditors[i - 1]);
    root->EndEdition();
    EXPECT_TRUE(ZYLIRootProperties_var(object));
  }
}

TEST_F(BoardProperties, EachFactorySupportsOnlyItsEditorsName) {
  for (const std::string& owner : kEditors) {
    ZYLHandler<ZYLIGenericFactory> factory = ZYLPropertyEditors::FindFactory(owner);
    ASSERT_TRUE(factory) << owner;
    // Support is compared with a bool turned into a number, so it has to give exactly 1 for its
    // own name and 0 for the others: of the 16 pairs, 4 give 1.
    for (const std::string& name : kEditors) EXPECT_EQ(factory->Support(name.c_str()), name == owner) << owner << name;
    // An empty name, the right letters in the wrong case and a bare prefix are refused, so the
    // match is on the whole name and heeds case.
    for (const char* other : {"", "gdpropeditboard", "GDPropEdit"}) EXPECT_EQ(factory->Support(other), 0) << other;
    ZYLHandler<ZYLBaseUnknown> editor(factory->Create("ZYLIEditProperties"), ZYLAdopt);
    EXPECT_TRUE(dynamic_cast<ZYLIEditProperties*>(editor.Get())) << owner;
    EXPECT_EQ(factory->Create("NoSuchInterface"), nullptr);
    EXPECT_EQ(std::string(dynamic_cast<ZYLIEditProperties*>(editor.Get())->GetPageTitle().ConvertToChar()), "Board");
  }
}

TEST_F(BoardProperties, EachEditorPicksItsOwnObjectsAndHoldsTheLast) {
  const ZYLIProduct_var u1 = AddObject("U1", "ElecComponent");
  const ZYLIProduct_var u2 = AddObject("U2", "ElecComponent");
  const ZYLIProduct_var zone = AddObject("Z1", "ElecZone");
  // Positions 0, 2 and 3 hold real objects, position 1 a null element and position 4 a path
  // without a leaf. The last two must be skipped without upsetting the extraction.
  const std::vector<ZYLBaseUnknown_var> selection = {PathTo({_root, Instance(u1)}), ZYLBaseUnknown_var(),
                                                     PathTo({_root, Instance(zone)}), PathTo({_root, Instance(u2)}),
                                                     PathTo({})};
  struct Row {
    const char* editor;
    std::vector<int> picked;  // positions in the selection
    ZYLBaseUnknown* held;
  };
  // The component editor picks positions 0 and 3 and holds U2, the later one. The board and hole
  // editors find nothing of theirs, so their output is empty and their held object null.
  for (const Row& row : {Row{"GDPropEditComponent", {0, 3}, Instance(u2).Get()},
                         Row{"GDPropEditArea", {2}, ZYLIPcbObject_var(zone).Get()},
                         Row{"GDPropEditBoard", {}, nullptr}, Row{"GDPropEditHole", {}, nullptr}}) {
    ZYLListValZYLBaseUnknown_var output;
    output.Append(ZYLBaseUnknown_var(_root));  // emptied first
    ZYLHandler<ZYLIEditProperties> editor = Extracted(row.editor, selection, output);
    // The output is compared by pointer with the selection, so the editor has to hand back the
    // very path elements it was given and not their leaves. It counts from 1, the positions from
    // 0.
    ASSERT_EQ(output.Size(), static_cast<int>(row.picked.size())) << row.editor;
    for (size_t i = 0; i < row.picked.size(); ++i)
      EXPECT_EQ(output[static_cast<int>(i) + 1].Get(), selection[static_cast<size_t>(row.picked[i])].Get());
    EXPECT_EQ(Editor(editor)->GetHeldObject().Get(), row.held) << row.editor;
  }
  ZYLListValZYLBaseUnknown_var output;
  ZYLHandler<ZYLIEditProperties> area = Extracted("GDPropEditArea", selection, output);
  // The area editor holds the zone's board object, yet still has to know the instance it was
  // picked through; that is what GetProduct is compared with.
  EXPECT_TRUE(dynamic_cast<GDPropEditArea*>(Editor(area))->GetProduct()->IsEqual(Instance(zone)));
}

TEST_F(BoardProperties, APlainHoleOfABoardsPartGetsItsExtensionOnExtraction) {
  ZYLIProduct_var board = Padded("B1", "ElecBoard");
  ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(5, 5, 0), 2.0), S_OK);
  const ZYLISpecObject_var hole = Holes(board).at(0);
  // AddHole leaves the hole with its extension, so it is removed to get a plain hole. The type
  // check that follows makes sure of this; without it the test could pass with nothing having been
  // added by the extraction.
  ASSERT_EQ(ZYLIPcbObject_var(hole)->DeleteExtension(), S_OK);
  ZYLUnicodeString type;
  ZYLIPcbObject_var(hole)->GetClassType(type);
  ASSERT_NE(type.Std(), "ElecHole");
  ZYLListValZYLBaseUnknown_var output;
  ZYLHandler<ZYLIEditProperties> editor =
      Extracted("GDPropEditHole", {PathTo({Instance(board), hole}), PathTo({_root, Instance(board)})}, output);
  // The second path ends at the board and not at a hole, so of the two elements one is picked.
  ASSERT_EQ(output.Size(), 1);
  // Here the output element itself must be the hole, and not the path that led to it as with the
  // component and area editors.
  EXPECT_TRUE(dynamic_cast<ZYLIPcbHole*>(output[1].Get()));
  ZYLIPcbObject_var(hole)->GetClassType(type);
  EXPECT_EQ(type.Std(), "ElecHole");
  // Its page shows the extension's attributes; each frame has its apply.
  auto frame = ZYLMake<ZYLDlgFrame>(_dialog.Get(), ZYLString("hole"));
  editor->BuildPage(frame.Get());
  auto* page = dynamic_cast<ZYLPropEditHole*>(Editor(editor)->GetPage());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetFrameCount(), 2);
  EXPECT_EQ(std::string(page->GetFrame(1)->GetLabelName().CastToCharPtr()), "Owner");
  EXPECT_NE(page->GetFrame(2)->GetApplyButton(), nullptr);
  ZYLDlgCombo* plating = page->GetFrame(2)->GetCombo();
  ASSERT_NE(plating, nullptr);
  // The line is searched by its text, so the test does not depend on the order of the values; -1
  // remains when "PTH" is not offered, and the check below stops the test.
  int pth = -1;
  ZYLString line;
  for (int i = 0; i < plating->GetLineCount(); ++i)
    if (plating->GetLine(line, i) && std::string(line.CastToCharPtr()) == "PTH") pth = i;
  ASSERT_GE(pth, 0);
  plating->UserSelect(pth);
  ZYLICkeParm_var subType;
  ZYLIPcbObject_var(hole)->GetAttribute("ElecSubType", subType);
  EXPECT_EQ(subType->Show(), "NPTH");  // waits for the apply
  editor->CommitModification(&output);
  EXPECT_EQ(subType->Show(), "PTH");
}

TEST_F(BoardProperties, TheWalkBuildsAPageForEachEditorThatPickedSomething) {
  const ZYLIProduct_var board = Padded("B1", "ElecBoard");
  const ZYLIProduct_var u1 = AddObject("U1", "ElecComponent");
  ZYLListValZYLBaseUnknown_var selection;
  selection.Append(PathTo({_root, Instance(board)}));
  selection.Append(PathTo({_root, Instance(u1)}));
  ZYLPropertyEditors walk(_dialog.Get());
  // The board and the component each match one editor, so two pages are opened. The area and hole
  // editors pick nothing and take no number, which makes the component's editor the second and not
  // the third.
  ASSERT_EQ(walk.Open(Instance(board).Get(), &selection), 2);
  EXPECT_EQ(walk.GetEditorName(1), "GDPropEditBoard");
  EXPECT_EQ(walk.GetEditorName(2), "GDPropEditComponent");
  auto* boardPage = dynamic_cast<ZYLPropEditBoard*>(Editor(ZYLHandler<ZYLIEditProperties>(walk.GetEditor(1)))->GetPage());
  ASSERT_NE(boardPage, nullptr);
  ASSERT_EQ(boardPage->GetFrameCount(), 1);
  EXPECT_EQ(std::string(boardPage->GetFrame(1)->GetLabel()->GetTitle().CastToCharPtr()), "Layer");
  walk.Commit();
  walk.End();
}

TEST_F(BoardProperties, AnObjectWithoutAttributesGivesAnEmptyPage) {
  struct Row {
    const char* page;
    bool traced;
  };
  // Both pages are made on a null object and must stay without frames through an apply. They
  // differ in the trace: the board page reports the missing attributes and the hole page stays
  // silent.
  for (const Row& row : {Row{"board", true}, Row{"hole", false}}) {
    SCOPED_TRACE(row.page);
    ZYLHandler<ZYLPropEditAttributes> page;
    // The newline put in front lets the search below ask for a whole line, with a newline on both
    // sides, even when the message is the first one traced.
    const std::string trace = "\n" + BoardTraceOf("BOARDPROPERTIES1", [&] {
      if (row.traced) page = ZYLMake<ZYLPropEditBoard>(_dialog.Get(), ZYLString("BoardExchange"), NULL_var);
      else page = ZYLMake<ZYLPropEditHole>(_dialog.Get(), ZYLString("BoardExchange"), NULL_var);
      page->DoApply();
    });
    EXPECT_EQ(page->GetFrameCount(), 0);
    EXPECT_EQ(trace.find("\nPas d'attribut pour l'objet\n") != std::string::npos, row.traced) << trace;
  }
}

// ---------------------------------------------------------------------------
// The area page.

TEST_F(BoardProperties, AreaFramesFollowTheSubTypeAndThePadsLimitTypes) {
  struct Row {
    const char* subType;
    int endType, startType;
    // Per slot (sub type, minimum, maximum): 0 no frame, else the access.
    std::vector<int> frames;
    int applyCount;
  };
  // A limit type of 3 at the end of the pad turns the maximum's access from 3 to 1, and one at the
  // start does the same to the minimum. The sub type decides which frames exist: "OTHER_OUTLINE"
  // has no minimum, and "ROUTE_KEEPOUT" has neither height and a single apply.
  for (const Row& row : {Row{"PLACE_KEEPOUT", 0, 0, {1, 3, 3}, 3}, Row{"PLACE_KEEPOUT", 3, 0, {1, 3, 1}, 3},
                         Row{"PLACE_KEEPOUT", 0, 3, {1, 1, 3}, 3}, Row{"OTHER_OUTLINE", 0, 0, {1, 0, 3}, 3},
                         Row{"ROUTE_KEEPOUT", 0, 0, {1, 0, 0}, 1}}) {
    SCOPED_TRACE(std::string(row.subType) + " " + std::to_string(row.endType) + std::to_string(row.startType));
    const ZYLIProduct_var zone = Zone(row.subType, 0, 2);
    ZYLIPrism_var prism(static_cast<ZYLBaseUnknown*>(PadOf(zone).Get()));
    // A 0 in the row means the type is left as the pad was made with, not that 0 is written.
    if (row.endType) prism->ModifyEndType(row.endType);
    if (row.startType) prism->ModifyStartType(row.startType);
    ZYLHandler<ZYLIEditProperties> editor;
    auto* page = Built<ZYLPropEditArea>(editor, "GDPropEditArea", Instance(zone));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetVisibility(), ZYLDlgShow);
    EXPECT_EQ(page->GetApplyCount(), row.applyCount);
    // The count is that of the slots and stays 3 even for "ROUTE_KEEPOUT", where two of them are
    // null; each slot therefore has to be checked before use.
    ASSERT_EQ(page->GetFrameCount(), 3);
    const char* names[] = {"ElecSubType", "ElecHeightMin", "ElecHeightMax"};
    for (int slot = 1; slot <= 3; ++slot) {
      ZYLCkeParamFrame* frame = page->GetFrame(slot);
      const int access = row.frames[static_cast<size_t>(slot - 1)];
      ASSERT_EQ(frame != nullptr, access != 0) << slot;
      if (!frame) continue;
      EXPECT_EQ(std::string(frame->GetName()), names[slot - 1]);
      EXPECT_EQ(frame->GetStyle(), ZYLCkeNoRename | ZYLCkeWithSpinner | ZYLCkeLabel);
      EXPECT_EQ(frame->GetVisibleTextWidth(), 15);
      EXPECT_EQ(frame->GetParameter()->GetUserAccess(), access) << slot;
      EXPECT_EQ(frame->GetSensitivity(), access == 3 ? ZYLDlgSensitive : ZYLDlgInsensitive) << slot;
    }
    EXPECT_EQ(std::string(page->GetFrame(1)->GetLabelName().CastToCharPtr()), "Type");
    // The frames, the editor and the instances are let go before the fixture they belong to is
    // taken down. The page pointer of this row is not to be used from here on.
    _frames.clear();
    editor = ZYLHandler<ZYLIEditProperties>();
    _instances.clear();
    TearDown();
    // The next row gets a new assembly, in which the name "Z1" is free again. After the last row
    // this also leaves a set-up fixture for the TearDown the test framework runs.
    SetUp();
  }
}

TEST_F(BoardProperties, AnEditedHeightIsWrittenOnlyOnApply) {
  const ZYLIProduct_var zone = Zone("PLACE_KEEPOUT", 0, 2);
  ZYLHandler<ZYLIEditProperties> editor;
  auto* page = Built<ZYLPropEditArea>(editor, "GDPropEditArea", Instance(zone));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetFrame(3)->GetSpinner()->Spin(5.0), 1);
  EXPECT_EQ(Parm(zone, "ElecHeightMax")->Value(), 2.0);
  ZYLListValZYLBaseUnknown_var objects;
  // The list passed is empty, so the value written comes from the page the editor has already
  // built: the maximum is still 2 before this call and 5 after it.
  editor->CommitModification(&objects);
  EXPECT_EQ(Parm(zone, "ElecHeightMax")->Value(), 5.0);
}

// The relations that tie the heights to the pad, as the prism command makes
// them: each height drives one output.
struct HeightRelations {
  explicit HeightRelations(ZYLCkeParm* iMax, ZYLCkeParm* iMin) {
    // The factory is reached through the container that holds the maximum, so the maximum must
    // already have its literal there.
    ZYLCkeParmFactory* factory =
        ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(iMax->GetLiteral()->GetFeatContainer()))->GetFactory();
    first = factory->CreateLength("p1", 0.0);
    second = factory->CreateLength("p2", 0.0);
    // The formula's body is its single argument, so rel1 makes the first output equal to the
    // maximum and rel2 makes the second equal to the minimum. Both start to act with Activate.
    rel1 = factory->CreateFormula("rel1", "", "", first, {iMax}, "a1", nullptr, false);
    rel2 = factory->CreateFormula("rel2", "", "", second, {iMin}, "a1", nullptr, false);
    rel1->Activate();
    rel2->Activate();
  }
  // These are bare pointers to what the factory made; the struct frees nothing, so destroying it
  // leaves the relations in place.
  ZYLCkeParm* first;
  ZYLCkeParm* second;
  ZYLCkeRelation* rel1;
  ZYLCkeRelation* rel2;
};

TEST_F(BoardProperties, HeightsAddingUpToZeroLiftTheMaximumForTheRebuildOnly) {
  const ZYLIProduct_var zone = Zone("PLACE_KEEPOUT", -2, 2);
  ZYLCkeParm* max = Parm(zone, "ElecHeightMax");
  ZYLCkeParm* min = Parm(zone, "ElecHeightMin");
  HeightRelations relations(max, min);
  ZYLHandler<ZYLIEditProperties> editor;
  auto* page = Built<ZYLPropEditArea>(editor, "GDPropEditArea", Instance(zone));
  ASSERT_NE(page, nullptr);
  // The sum is -2 + 2 = 0, so the maximum is raised to 2.001 for the rebuild, and rel1 carries
  // that to the first output. The relations are off by the time the maximum is 2 again, which is
  // why the output stays at 2.001.
  page->DoApply();
  EXPECT_EQ(max->Value(), 2.0);
  EXPECT_EQ(min->Value(), -2.0);
  EXPECT_DOUBLE_EQ(relations.first->Value(), 2.001);  // the rebuild saw the lifted maximum
  EXPECT_EQ(relations.rel1->IsActive(), 0);
  EXPECT_EQ(relations.rel2->IsActive(), 0);
  // The normal case switches the relations back on.
  max->Valuate(0.004);
  // The sum is now 0.004, small but not zero, so the apply takes the normal way: the relations are
  // on afterwards and the first output follows the maximum down to 0.004.
  min->Valuate(0.0);
  page->DoApply();
  EXPECT_EQ(relations.rel1->IsActive(), 1);
  EXPECT_EQ(relations.rel2->IsActive(), 1);
  EXPECT_DOUBLE_EQ(relations.first->Value(), 0.004);
}

// Heights stored apart that the user's edit makes add up to zero are
// rebuilt lifted, as the zero case.
TEST_F(BoardProperties, AnEditMakingTheHeightsAddUpToZeroLiftsTheMaximum) {
  const ZYLIProduct_var zone = Zone("PLACE_KEEPOUT", -2, 3);
  ZYLCkeParm* max = Parm(zone, "ElecHeightMax");
  ZYLCkeParm* min = Parm(zone, "ElecHeightMin");
  HeightRelations relations(max, min);
  ZYLHandler<ZYLIEditProperties> editor;
  auto* page = Built<ZYLPropEditArea>(editor, "GDPropEditArea", Instance(zone));
  ASSERT_NE(page, nullptr);
  // The stored sum is -2 + 3 = 1 and becomes 0 only once this edit is written by the apply. A
  // decision made on the stored values alone would miss it.
  ASSERT_EQ(page->GetFrame(3)->GetSpinner()->Spin(2.0), 1);
  page->DoApply();
  EXPECT_EQ(max->Value(), 2.0);
  EXPECT_EQ(min->Value(), -2.0);
  EXPECT_DOUBLE_EQ(relations.first->Value(), 2.001);
  EXPECT_EQ(relations.rel1->IsActive(), 0);
  EXPECT_EQ(relations.rel2->IsActive(), 0);
}

TEST_F(BoardProperties, TheLiftedMaximumIsPutBackWhenTheApplyRaises) {
  const ZYLIProduct_var zone = Zone("PLACE_KEEPOUT", -2, 2);
  ZYLCkeParm* max = Parm(zone, "ElecHeightMax");
  ZYLCkeParm* min = Parm(zone, "ElecHeightMin");
  HeightRelations relations(max, min);
  // Subscribed to the minimum while still unarmed, so building the page cannot raise; it is armed
  // just before the two passes.
  auto raiser = ZYLMake<ZYLRaiseOnChange>();
  raiser->AddCallback(min->GetLiteral(), ZYLCkeParmValueChangedEvent, ZYLMethod(&ZYLRaiseOnChange::OnChange),
                      nullptr);
  ZYLHandler<ZYLIEditProperties> editor;
  auto* page = Built<ZYLPropEditArea>(editor, "GDPropEditArea", Instance(zone));
  ASSERT_NE(page, nullptr);
  raiser->armed = true;
  // The minimum's frame writes during the apply, and that raises: through
  // the page, then through the editor, which traces and drops it.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    // The values are -3 and then -4, both different from the stored -2, so the minimum's frame has
    // a change to write in each pass and the event is fired.
    ASSERT_EQ(page->GetFrame(2)->GetSpinner()->Spin(-3.0 - pass), 1);
    // The first pass leaves the relation off, so it is switched on again; otherwise finding it
    // inactive after the second pass would show nothing.
    relations.rel1->Activate();
    if (pass == 0) {
      EXPECT_THROW(page->DoApply(), ZYLErrorException);
    } else {
      ZYLListValZYLBaseUnknown_var objects;
      EXPECT_NO_THROW(editor->CommitModification(&objects));
    }
    EXPECT_EQ(max->Value(), 2.0);
    EXPECT_EQ(relations.rel1->IsActive(), 0);
    EXPECT_EQ(relations.rel2->IsActive(), 0);
    // With the minimum back at -2 the stored sum is 0 again for the next pass. Writing the literal
    // directly avoids the armed subscriber, which would raise here in the test.
    min->GetLiteral()->SetDouble(-2.0);  // as it was, without event
  }
  raiser->armed = false;
  // Taken off while the literal and the subscriber both still exist, so no callback is left
  // pointing at a subscriber that has ended.
  raiser->RemoveSubscriberCallbacks(min->GetLiteral());
}

// A "PLACE_KEEPOUT" zone whose heights, -2 and 2, add up to zero, with the
// relations on its heights, and its page.
class BoardPropertiesZeroSum : public BoardProperties {
 protected:
  // The relations are made before the page, so the page is built on heights that are already tied.
  // A fatal failure here keeps the test body from running with a null page.
  void SetUp() override {
    BoardProperties::SetUp();
    _zone = Zone("PLACE_KEEPOUT", -2, 2);
    _max = Parm(_zone, "ElecHeightMax");
    _min = Parm(_zone, "ElecHeightMin");
    _relations = std::make_unique<HeightRelations>(_max, _min);
    _page = Built<ZYLPropEditArea>(_editor, "GDPropEditArea", Instance(_zone));
    ASSERT_NE(_page, nullptr);
  }
  void TearDown() override {
    // The frames and the editor go before the base TearDown drops the dialog they were built
    // under.
    _frames.clear();
    _editor = ZYLHandler<ZYLIEditProperties>();
    BoardProperties::TearDown();
  }
  ZYLIProduct_var _zone;
  ZYLCkeParm* _max = nullptr;
  ZYLCkeParm* _min = nullptr;
  std::unique_ptr<HeightRelations> _relations;
  ZYLHandler<ZYLIEditProperties> _editor;
  ZYLPropEditArea* _page = nullptr;
};

TEST_F(BoardPropertiesZeroSum, AMaximumEditedInItsFrameKeepsTheEdit) {
  // The stored sum is 0, but the edited heights give -2 + 5 = 3. Putting back the lifted maximum
  // must not overwrite the new 5 with the old 2, and the relations are still expected to end up
  // off.
  ASSERT_EQ(_page->GetFrame(3)->GetSpinner()->Spin(5.0), 1);
  ZYLListValZYLBaseUnknown_var objects;
  _editor->CommitModification(&objects);
  EXPECT_EQ(_max->Value(), 5.0);
  EXPECT_EQ(_min->Value(), -2.0);
  EXPECT_EQ(_relations->rel1->IsActive(), 0);
  EXPECT_EQ(_relations->rel2->IsActive(), 0);
}

TEST_F(BoardPropertiesZeroSum, TheLiftedMaximumIsPutBackWhenTheRebuildRaises) {
  // The pad's length following the lifted maximum raises.
  auto raiser = ZYLMake<ZYLRaiseOnChange>();
  // This is the output of rel1, which changes when the lifted maximum of 2.001 reaches it. The
  // error therefore comes from the middle of the rebuild, and not from a frame's write as in the
  // earlier test.
  ZYLSpecLiteral* length = _relations->first->GetLiteral();
  raiser->AddCallback(length, ZYLCkeParmValueChangedEvent, ZYLMethod(&ZYLRaiseOnChange::OnChange), nullptr);
  raiser->armed = true;
  // The maximum has already been lifted when this throws, so finding 2.0 afterwards shows that it
  // is put back on the way out of the error as well.
  EXPECT_THROW(_page->DoApply(), ZYLErrorException);
  raiser->armed = false;
  EXPECT_EQ(_max->Value(), 2.0);
  EXPECT_EQ(_relations->rel1->IsActive(), 0);
  EXPECT_EQ(_relations->rel2->IsActive(), 0);
  raiser->RemoveSubscriberCallbacks(length);
}

TEST_F(BoardProperties, TwoAreaPagesAliveAtOnceKeepTheirOwnFrames) {
  const ZYLIProduct_var zone = Zone("PLACE_KEEPOUT", 0, 2);
  ZYLHandler<ZYLIEditProperties> first, second;
  auto* old = Built<ZYLPropEditArea>(first, "GDPropEditArea", Instance(zone));
  auto* rebuilt = Built<ZYLPropEditArea>(second, "GDPropEditArea", Instance(zone));
  ASSERT_TRUE(old && rebuilt);
  // Kept as a bare pointer to compare after the first page is gone: the second page must still
  // hold this same frame, and an edit in it must still reach the zone.
  ZYLCkeParamFrame* kept = rebuilt->GetFrame(3);
  EXPECT_NE(kept, old->GetFrame(3));
  first = ZYLHandler<ZYLIEditProperties>();  // the old page goes first
  // The first entry is the frame of the first page, since Built adds them in order; the second
  // page's frame stays in the list.
  _frames.erase(_frames.begin());
  ASSERT_EQ(rebuilt->GetFrame(3), kept);
  ASSERT_EQ(kept->GetSpinner()->Spin(3.0), 1);
  rebuilt->DoApply();
  EXPECT_EQ(Parm(zone, "ElecHeightMax")->Value(), 3.0);
  // The same for two board pages.
  const ZYLIProduct_var board = Padded("B1", "ElecBoard");
  ZYLHandler<ZYLIEditProperties> b1, b2;
  auto* p1 = Built<ZYLPropEditBoard>(b1, "GDPropEditBoard", Instance(board));
  auto* p2 = Built<ZYLPropEditBoard>(b2, "GDPropEditBoard", Instance(board));
  ASSERT_TRUE(p1 && p2);
  // This time the newer page goes and the older one has to keep working, so both orders of
  // destruction are covered. Its dialog frame remains in the fixture's list.
  b2 = ZYLHandler<ZYLIEditProperties>();
  ASSERT_EQ(p1->GetFrameCount(), 1);
  ASSERT_NE(p1->GetFrame(1)->GetCombo(), nullptr);
  p1->GetFrame(1)->GetCombo()->UserSelect(1);
  p1->DoApply();
  EXPECT_EQ(Parm(board, "ElecTopLayer")->Show(), "BOTTOM");
}

// ---------------------------------------------------------------------------
// The component page.

TEST_F(BoardProperties, TheComponentPageCorrectsTheStatusFromTheAssembly) {
  struct Row {
    const char* name;
    bool grouped, constrained, notes;
    const char* stored;
    const char* shown;
    std::vector<std::string> offered;
    int access;
    bool combo;
    int constraintsAfter;
    // Has a default so that just the last row needs to give it; the other rows leave it out.
    bool olderGroupOnly = false;
  };
  // A last group holding both board and component makes the status "FIXED", and this wins over a
  // constraint, which alone makes it "PLACED". When the status shown is no longer "UNPLACED", that
  // value is dropped from the offer and the side is shown as a field instead of a combo.
  for (const Row& row :
       {Row{"nothing", false, false, false, "UNPLACED", "UNPLACED", {"UNPLACED", "PLACED", "FIXED"}, 3, true, 0},
        Row{"last group", true, false, false, "UNPLACED", "FIXED", {"PLACED", "FIXED"}, 1, false, 0},
        Row{"constrained", false, true, false, "UNPLACED", "PLACED", {"PLACED", "FIXED"}, 3, false, 1},
        Row{"both", true, true, false, "UNPLACED", "FIXED", {"PLACED", "FIXED"}, 1, false, 0},
        Row{"notes", false, false, true, "PLACED", "PLACED", {"PLACED", "FIXED"}, 3, false, 0},
        Row{"older group", false, false, false, "UNPLACED", "UNPLACED", {"UNPLACED", "PLACED", "FIXED"}, 3, true, 0,
            true}}) {
    SCOPED_TRACE(row.name);
    const ZYLIProduct_var board = Padded("B1", "ElecBoard");
    const ZYLIProduct_var component = Padded("U1", "ElecComponent");
    Parm(component, "ElecStatus")->Valuate(std::string(row.stored));
    if (row.notes) Parm(component, "ElecPackageNumber")->Valuate(std::string("NOTES"));
    if (row.grouped) {
      NewGroup({Instance(component)});  // an older group without it
      // Made second, so it is the last group; with the board in it too, the component counts as
      // fixed.
      NewGroup({Instance(board), Instance(component)});
    }
    if (row.olderGroupOnly) {
      // The component is in the earlier group only and the last one holds just the board, so the
      // status must stay "UNPLACED": being in some group is not enough.
      NewGroup({Instance(component)});
      NewGroup({Instance(board)});
    }
    if (row.constrained) Constrain(board, component);
    ZYLHandler<ZYLIEditProperties> editor;
    // Building the page is what corrects the stored status, so the checks below read the parameter
    // with no apply in between.
    auto* page = Built<ZYLPropEditComponent>(editor, "GDPropEditComponent", Instance(component));
    ASSERT_NE(page, nullptr);
    ZYLCkeParm* status = Parm(component, "ElecStatus");
    EXPECT_EQ(status->Show(), row.shown);
    EXPECT_EQ(std::string(page->GetSavedStatus().ConvertToChar()), row.shown);
    EXPECT_EQ(Offered(status), row.offered);
    EXPECT_EQ(status->GetUserAccess(), row.access);
    EXPECT_EQ(Parm(component, "ElecPackageNumber")->GetUserAccess(), ZYLCkeDriven);
    EXPECT_EQ(page->GetBoardFound(), 1);
    EXPECT_EQ(page->GetSideCombo() != nullptr, row.combo);
    EXPECT_EQ(page->GetLocationField() != nullptr, !row.combo);
    EXPECT_EQ(std::string(page->GetLocation().ConvertToChar()), "Top");
    if (row.combo) {
      EXPECT_EQ(page->GetSideCombo()->GetSelect(), 0);
    } else {
      EXPECT_EQ(std::string(page->GetLocationField()->GetText().CastToCharPtr()), "Top");
    }
    // In the row "both" the constraint made above is gone once the page is built, because the
    // component is fixed by its group; in the row "constrained" it stays.
    EXPECT_EQ(ExternalConstraintCount(component), row.constraintsAfter);
    ASSERT_EQ(page->GetFrameCount(), 4);
    EXPECT_EQ(page->GetFrame(1)->GetVisibleTextWidth(), 15);
    // Same order as for the area page: frames, editor and instances go first, then the fixture is
    // renewed, so "B1", "U1" and the groups of one row do not reach the next.
    _frames.clear();
    editor = ZYLHandler<ZYLIEditProperties>();
    _instances.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(BoardProperties, AComponentWithoutBoardShowsTheStatusReadOnly) {
  const ZYLIProduct_var component = Padded("U1", "ElecComponent");
  ZYLHandler<ZYLIEditProperties> editor;
  auto* page = Built<ZYLPropEditComponent>(editor, "GDPropEditComponent", Instance(component));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetBoardFound(), 0);
  EXPECT_EQ(Parm(component, "ElecStatus")->GetUserAccess(), ZYLCkeDriven);
  ASSERT_NE(page->GetSideCombo(), nullptr);
  // Without a board there is no side to show, so the combo exists but has no line selected.
  EXPECT_EQ(page->GetSideCombo()->GetSelect(), -1);
  // Applied to "PLACED" without board: only the frames and the saved status.
  Parm(component, "ElecStatus")->SetUserAccess(ZYLCkeEditable);
  Parm(component, "ElecStatus")->Valuate(std::string("PLACED"));
  // There is nothing to place the component on, so the apply records the new status and the
  // constraint list below stays empty.
  page->DoApply();
  EXPECT_EQ(std::string(page->GetSavedStatus().ConvertToChar()), "PLACED");
  ZYLBaseUnknown_var container(GetAsmStartupFactory(_root), ZYLAdopt);
  EXPECT_EQ(ZYLICstFactory_var(container)->ListConstraints().Size(), 0);
}

TEST_F(BoardProperties, PlacingOnTheBottomPublishesBothFacesAndMakesOneCoincidence) {
  const ZYLIProduct_var board = Padded("B1", "ElecBoard");
  const ZYLIProduct_var component = Padded("U1", "ElecComponent");
  ZYLHandler<ZYLIEditProperties> editor;
  auto* page = Built<ZYLPropEditComponent>(editor, "GDPropEditComponent", Instance(component));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetSideCombo(), nullptr);
  page->GetSideCombo()->UserSelect(1);
  ZYLDlgCombo* status = page->GetFrame(2)->GetCombo();
  ASSERT_NE(status, nullptr);
  ASSERT_EQ(status->UserSelect(1), 1);  // "PLACED"
  ZYLListValZYLBaseUnknown_var objects;
  const std::string trace =
      "\n" + BoardTraceOf("BOARDEXCHANGE1,BOARDEXCHANGE2", [&] { editor->CommitModification(&objects); });
  EXPECT_NE(trace.find("\nPublication Board OK\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("\nPublication Composant  OK \n"), std::string::npos) << trace;
  EXPECT_EQ(Parm(component, "ElecStatus")->Show(), "PLACED");
  EXPECT_EQ(std::string(page->GetSavedStatus().ConvertToChar()), "PLACED");
  // The board's face is published with "Board" added to its name and the component's without, so
  // the two publications can be told apart. GetPublished gives a reference that the handle adopts.
  ZYLBaseUnknown_var boardFace(ZYLIPrdObjectPublisher_var(Instance(board))->GetPublished("BottomBoard"), ZYLAdopt);
  ZYLBaseUnknown_var componentFace(ZYLIPrdObjectPublisher_var(Instance(component))->GetPublished("Bottom"),
                                   ZYLAdopt);
  EXPECT_TRUE(boardFace && componentFace);
  // Just the side chosen is published on the board; the top face must be left alone.
  EXPECT_EQ(ZYLIPrdObjectPublisher_var(Instance(board))->GetPublished("TopBoard"), nullptr);
  ZYLBaseUnknown_var container(GetAsmStartupFactory(_root), ZYLAdopt);
  const ZYLListValZYLBaseUnknown_var made = ZYLICstFactory_var(container)->ListConstraints();
  ASSERT_EQ(made.Size(), 1);
  ZYLICst_var constraint(made[1]);
  EXPECT_EQ(constraint->GetCstType(), AsmCoincidence);
  EXPECT_EQ(std::string(constraint->GetCstMode().ConvertToChar()), "CstAttr_Mode_Constrained");
  const ZYLListValZYLBaseUnknown_var connectors = ZYLAsmCstConnectors(made[1]);
  ASSERT_EQ(connectors.Size(), 2);
  // The constraint has to rest on the published faces themselves, compared by pointer, with the
  // board's first and the component's second.
  EXPECT_EQ(connectors[1].Get(), boardFace.Get());
  EXPECT_EQ(connectors[2].Get(), componentFace.Get());
  // A second apply without change does nothing more.
  editor->CommitModification(&objects);
  EXPECT_EQ(ZYLICstFactory_var(container)->ListConstraints().Size(), 1);
}

TEST_F(BoardProperties, APageBuiltWithoutComboPlacesOnTheSideItShows) {
  const ZYLIProduct_var board = Padded("B1", "ElecBoard");
  const ZYLIProduct_var component = Padded("U1", "ElecComponent");
  // With the board in the same group the component counts as fixed, which is what makes the page
  // show its side as a field and leaves no combo to read on apply.
  NewGroup({Instance(board), Instance(component)});
  ZYLHandler<ZYLIEditProperties> editor;
  auto* page = Built<ZYLPropEditComponent>(editor, "GDPropEditComponent", Instance(component));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetSideCombo(), nullptr);
  ZYLCkeParm* status = Parm(component, "ElecStatus");
  ASSERT_EQ(status->Show(), "FIXED");
  // The page has closed the status to editing, so it is opened again before a value is written
  // past the page.
  status->SetUserAccess(ZYLCkeEditable);
  status->Valuate(std::string("PLACED"));
  // With no combo to ask, the side has to come from the location the page shows, "Top", so the
  // board's top face is published and its bottom face is not.
  page->DoApply();
  EXPECT_NE(ZYLBaseUnknown_var(ZYLIPrdObjectPublisher_var(Instance(board))->GetPublished("TopBoard"), ZYLAdopt),
            NULL_var);
  EXPECT_EQ(ZYLIPrdObjectPublisher_var(Instance(board))->GetPublished("BottomBoard"), nullptr);
}

TEST_F(BoardProperties, FixingAComponentJoinsTheLastGroupOrMakesOne) {
  const ZYLIProduct_var board = Padded("B1", "ElecBoard");
  const ZYLIProduct_var u1 = Padded("U1", "ElecComponent");
  const ZYLIProduct_var u2 = Padded("U2", "ElecComponent");
  // Only U1 starts with a constraint, so the first round also has to remove one, while the second
  // begins with none.
  Constrain(board, u1);
  for (const ZYLIProduct_var& component : {u1, u2}) {
    SCOPED_TRACE(ZYLISpecObject_var(Instance(component))->GetName().Std());
    ZYLHandler<ZYLIEditProperties> editor;
    auto* page = Built<ZYLPropEditComponent>(editor, "GDPropEditComponent", Instance(component));
    ASSERT_NE(page, nullptr);
    ZYLDlgCombo* status = page->GetFrame(2)->GetCombo();
    ASSERT_NE(status, nullptr);
    ZYLString line;
    // The last line is taken because the offers differ in length: U1, already placed, has "PLACED"
    // and "FIXED", so the line is 1; U2 has "UNPLACED" as well, so it is 2.
    status->GetLine(line, status->GetLineCount() - 1);
    ASSERT_EQ(std::string(line.CastToCharPtr()), "FIXED");
    status->UserSelect(status->GetLineCount() - 1);
    page->DoCommit();
    EXPECT_EQ(Parm(component, "ElecStatus")->Show(), "FIXED");
    // Fixing replaces placing by a constraint: the one between the board and U1 is gone after the
    // commit.
    EXPECT_EQ(ExternalConstraintCount(component), 0);
  }
  ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(_root, ASMGEOMETRY, 0), ZYLAdopt);
  const ZYLListValZYLBaseUnknown_var groups = ZYLIPrdDiscipline_var(geometry)->ListConnected();
  // The first round finds no group and makes one with the board and U1; the second joins U2 to it.
  // Two groups here would mean that the second round had not found the first one's group.
  ASSERT_EQ(groups.Size(), 1);
  ZYLIBloc_var group(groups[1]);
  ASSERT_EQ(group->GetProductCount(), 3);
  const char* members[] = {"B1", "U1", "U2"};
  // The members are compared in the order they joined, board first, and count from 1.
  for (int i = 1; i <= 3; ++i) {
    ZYLIProduct_var member(group->GetProduct(i), ZYLAdopt);
    EXPECT_TRUE(member->IsEqual(Instance(i == 1 ? board : i == 2 ? u1 : u2))) << members[i - 1];
  }
}

}  // namespace
