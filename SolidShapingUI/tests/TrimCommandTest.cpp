// The trim and remove-lump commands driven through the frame: creation at
// once with two top-level bodies, the face picks classified on the union
// of two overlapping boxes (as they are, split with a neighbour, merged or
// without ancestor refused, a re-pick withdrawing), the red marking, the
// edition after an operand edit, the remove lump's refusals; and the
// reference surfaces' history the picks read.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BodyCommandFixture.h"
#include "PrtBooleanNames.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfPropagation.h"
#include "ZYLMuiFaceColor.h"
#include "ZYLPrtCreateTrimCom.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtTrimEdit.h"
#include "ZYLUndoDocument.h"

namespace {

// The volume of the piece of the shape that Open CASCADE's splitter cuts by
// the tool and whose box holds the abscissa.
double SplitterPieceVolume(const TopoDS_Shape& iShape, const TopoDS_Shape& iTool, double iX) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(iShape);
  tools.Append(iTool);
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  EXPECT_TRUE(splitter.IsDone());
  for (TopExp_Explorer solids(splitter.Shape(), TopAbs_SOLID); solids.More(); solids.Next()) {
    Bnd_Box box;
    BRepBndLib::Add(solids.Current(), box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    if (x0 < iX && iX < x1) return PeerVolume(solids.Current());
  }
  return -1;
}

class TrimCommandTest : public BoolCommandTest {
 protected:
  void SetUp() override {
    BoolCommandTest::SetUp();
    for (const char* catalog : {"ZYLPrtCreateTrimCom", "ZYLPrtCreateRemLumpCom"}) {
      std::ofstream out(std::filesystem::path(std::getenv("ZYLMsgCatalogPath")) / (std::string(catalog) + ".ZYLMsg"));
      out << "WarningTitle = \"Warning\";\nWarningMessage = \" cannot be trimmed\";\n"
             "ImposibleAfter = \" cannot go after \";\n";
    }
    {
      std::ofstream out(std::filesystem::path(std::getenv("ZYLMsgCatalogPath")) / "ZYLPrtErrorMsg.ZYLMsg",
                        std::ios::app);
      for (int n = 1; n <= 4; ++n) out << "PrtTrimInp" << n << " = \"PrtTrimInp" << n << "\";\n";
    }
    ZYLMsgCatalog::ResetCatalogs();
    ZYLMake<ZYLCommandHeader>("Trim", "SolidFeaturesUI", "ZYLPrtCreateTrimCom");
    ZYLMake<ZYLCommandHeader>("RemoveLump", "SolidFeaturesUI", "ZYLPrtCreateRemLumpCom");
    ZYLMuiResetForcedColors();
  }
  ZYLPrtTrimFamilyCom* Creation() { return dynamic_cast<ZYLPrtTrimFamilyCom*>(ZYLFrameDriver::CurrentCommand()); }
  ZYLPrtModifyTrimCom* TrimModify() {
    ZYLStateCommand* command = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyTrimCom*>(command ? command->GetActiveLeaf() : nullptr);
  }
  // The trim command on the other box: made at once.
  ZYLISpecObject_var StartTrim() {
    ZYLFrameDriver::StartCommand("Trim");
    ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
    return TrimModify() ? TrimModify()->GiveMyFeature() : ZYLISpecObject_var();
  }
  ZYLISpecObject_var UnionOf(const ZYLISpecObject_var& iTrim) {
    ZYLISpecObject_var result;
    ZYLIShapeInOutAccess_var(iTrim.Get())->GetResultOUT(result);
    return result;
  }
  // The first face of a body whose inner point satisfies the test.
  template <class Test>
  static ZYLCell* FaceWhere(ZYLBody* iBody, Test iTest) {
    ZYLListPtrZYLCell faces;
    iBody->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      ZYLMathPoint inside;
      ZYLMfTopoServices::GetPointInside(faces[i], inside);
      if (iTest(inside)) return faces[i];
    }
    return nullptr;
  }
  static bool Near(double iA, double iB) { return std::abs(iA - iB) < 1e-6; }
  ZYLHandler<ZYLPathElement> PickOn(ZYLCell* iFace, const ZYLISpecObject_var& iScope) {
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(MainBody().Get());
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{iFace}, iScope);
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return path;
  }
  // A click on a face list of the trim panel, then a face pick.
  void PickFace(bool iRemove, ZYLCell* iFace) {
    ZYLPrtModifyTrimCom* modify = TrimModify();
    ASSERT_NE(modify, nullptr);
    ZYLPrtCreateTrimPanel* panel = modify->GetPanel();
    if (iRemove)
      panel->SendNotification(modify, new ZYLPrtReference1Notification);
    else
      panel->SendNotification(modify, new ZYLPrtReference2Notification);
    ZYLFrameDriver::Pick(PickOn(iFace, UnionOf(modify->GiveMyFeature())).Get());
  }
  static int ListSize(const ZYLISpecObject_var& iTrim, ZYLISpecAttrKey* (*iKey)(ZYLISpecAttrAccess*)) {
    ZYLISpecAttrAccess_var access(iTrim.Get());
    return access->GetListSize(iKey(access.Get()));
  }
  static std::string Line(ZYLPrtSelectObject* iList) {
    if (iList->GetEditor()->GetLineCount() == 0) return "";
    ZYLString line;
    iList->GetEditor()->GetLine(line, 0);
    return line.CastToCharPtr();
  }
  ZYLBody* UnionBody(const ZYLISpecObject_var& iTrim) { return Result(iTrim.Get()); }
  // The size of a list of accesses, which it frees.
  static int Count(ZYLListPtrZYLIBRepAccess* iList) {
    std::unique_ptr<ZYLListPtrZYLIBRepAccess> list(iList);
    for (int i = 1; i <= list->Size(); ++i) (*list)[i]->Release();
    return list->Size();
  }
};

// The reference surfaces' history on the union of two overlapping boxes:
// a face of an operand lies on it, a cut face has its one ancestor and one
// piece, a face no operand made has no ancestor.
TEST_F(TrimCommandTest, TheUnionsFacesKnowTheirAncestorsAndPieces) {
  TwoBoxes();
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLBody* onUnion = UnionBody(trim);
  ASSERT_NE(onUnion, nullptr);
  const ZYLISpecObject_var result = UnionOf(trim);
  struct Row {
    const char* name;
    double x, y, z;
    int onFirst, onSecond, ancestorsFirst, ancestorsSecond;
  };
  // Box A [0,10]^3, box B [5,15]^3: A's x = 0 side is untouched, A's top
  // z = 10 loses the corner inside B (one L-shaped piece).
  for (const Row& row : {Row{"A's untouched side", 0, 0, 0, 1, 0, 1, 0}, Row{"B's untouched side", 15, 10, 10, 0, 1, 0, 1}}) {
    SCOPED_TRACE(row.name);
    ZYLCell* face = FaceWhere(onUnion, [&](const ZYLMathPoint& p) { return row.x ? Near(p.GetX(), row.x) : Near(p.GetY(), row.y); });
    ASSERT_NE(face, nullptr);
    ZYLIRSur_var surface(static_cast<ZYLBaseUnknown*>(ZYLBRepDecodeInScope(nullptr, face, result)));
    ASSERT_TRUE(surface);
    surface->Release();
    EXPECT_EQ(surface->IsOnResultOf(mainBox), row.onFirst);
    EXPECT_EQ(surface->IsOnResultOf(other), row.onSecond);
    EXPECT_EQ(Count(surface->GetAncestors(mainBox)), row.ancestorsFirst);
    EXPECT_EQ(Count(surface->GetAncestors(other)), row.ancestorsSecond);
    EXPECT_EQ(Count(surface->GetDescendants(result)), 1);
    EXPECT_EQ(Count(surface->GetSeenAs()), 1);
  }
  // A's top, cut by B: a face of the union only, with one ancestor in A,
  // whose one piece on the union it is.
  // (Inner points are the middles of the faces' boxes: A's top's is (5, 5, 10).)
  ZYLCell* top = FaceWhere(
      onUnion, [&](const ZYLMathPoint& p) { return Near(p.GetZ(), 10) && Near(p.GetX(), 5) && Near(p.GetY(), 5); });
  ASSERT_NE(top, nullptr);
  ZYLIRSur_var cut(static_cast<ZYLBaseUnknown*>(ZYLBRepDecodeInScope(nullptr, top, result)));
  cut->Release();
  EXPECT_EQ(cut->IsOnResultOf(mainBox), 0);
  std::unique_ptr<ZYLListPtrZYLIBRepAccess> ancestors(cut->GetAncestors(mainBox));
  ASSERT_EQ(ancestors->Size(), 1);
  ZYLIRSur_var ancestor(static_cast<ZYLBaseUnknown*>((*ancestors)[1]));
  (*ancestors)[1]->Release();
  EXPECT_EQ(ancestor->IsOnResultOf(mainBox), 1);
  EXPECT_EQ(Count(cut->GetAncestors(other)), 0);
  std::unique_ptr<ZYLListPtrZYLIBRepAccess> pieces(ancestor->GetDescendants(result));
  ASSERT_EQ(pieces->Size(), 1);
  EXPECT_EQ((*pieces)[1]->IsSame(cut.Get()), 1);
  (*pieces)[1]->Release();
  // Nothing comes after the union: no ancestor on a later feature, no
  // piece on an earlier one.
  EXPECT_EQ(Count(ancestor->GetDescendants(mainBox)), 1);
  EXPECT_EQ(Count(cut->GetDescendants(mainBox)), 0);
}

// Picks on the union of the two boxes: an untouched face is stored as it
// is and journaled; picked again it is withdrawn; a cut face of one piece
// is stored relative to its operand; colours follow the lists.
TEST_F(TrimCommandTest, FacesPickedOnTheUnionAreStoredAgainstTheirOperand) {
  TwoBoxes();
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"put_InWorkObject", "AddNewTrim"}));
  std::vector<ZYLSpecObject*> features = MainFeatures();
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[1], ZYLPrtFFeature(trim));
  EXPECT_EQ(Current(), features[1]);
  ZYLPrtModifyTrimCom* modify = TrimModify();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->GetPanel()->GetKind(), 0);
  ZYLBody* onUnion = UnionBody(trim);
  ASSERT_NE(onUnion, nullptr);
  ZYLCell* side = FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetX(), 15); });  // B's untouched side
  ASSERT_NE(side, nullptr);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  PickFace(true, side);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 1);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddFaceToRemove"}));
  int rgb[3] = {0, 0, 0};
  ASSERT_EQ(ZYLMuiForcedColor(side, rgb), 1);
  EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{255, 0, 255}));
  EXPECT_EQ(Line(modify->GetPanel()->GetRemoveList()), "1 Face");
  // Picked again on the keep side: withdrawn, added nowhere.
  PickFace(false, side);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 0);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList), 0);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddFaceToRemove", "WithdrawFaceToRemove"}));
  EXPECT_EQ(Line(modify->GetPanel()->GetRemoveList()), "No Selection");
  EXPECT_EQ(ZYLMuiForcedColor(side, rgb), 0);
  // A's top, cut by B into one piece: its ancestor is stored.
  ZYLCell* top = nullptr;
  {
    ZYLListPtrZYLCell faces;
    onUnion->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size() && !top; ++i) {
      ZYLIRSur_var s(static_cast<ZYLBaseUnknown*>(ZYLBRepDecodeInScope(nullptr, faces[i], UnionOf(trim))));
      s->Release();
      if (!s->IsOnResultOf(mainBox) && !s->IsOnResultOf(other)) {
        ZYLMathPoint middle;
        ZYLMfTopoServices::GetPointInside(faces[i], middle);
        if (std::abs(middle.GetZ() - 10) < 1e-6) top = faces[i];
      }
    }
  }
  ASSERT_NE(top, nullptr);
  PickFace(false, top);
  ASSERT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList), 1);
  ZYLISpecAttrAccess_var access(trim.Get());
  ZYLIMfBRep_var stored(access->GetSpecObject(ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList(access.Get()), 1).Get());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->IsResolvedOn(mainBox), 1);
  EXPECT_EQ(stored->IsResolvedOn(other), 0);
  EXPECT_TRUE(Messages().empty());
  // OK: the lists are inputs again, the trim keeps the box's piece side.
  ZYLExecLogJournal::Reset();
  modify->GetPanel()->PressOK();
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(ZYLMuiForcedColorCount(), 0);
}

// The slab through the box cuts the box's top into two pieces: a pick of
// one is stored with the slab's face that borders it only
// ("AddFaceToRemove2", two references), and the trimmed solid is the
// union less that piece's side, as Open CASCADE's splitter's pieces give.
TEST_F(TrimCommandTest, ASplitFaceIsStoredWithItsNeighbourAndTrimsLikeTheSplitter) {
  mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
  other = NewBody("Other");
  otherBox = Solid(PeerBox(4, -5, -5, 2, 20, 20), "Slab", other);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLBody* onUnion = UnionBody(trim);
  ASSERT_NE(onUnion, nullptr);
  ZYLCell* left = FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetZ(), 10) && p.GetX() < 4; });  // the box top's strip x in [0, 4]
  ASSERT_NE(left, nullptr);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  PickFace(true, left);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveByAdjacentFacesList), 1);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimAdjacentForRemoveFacesList), 1);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddFaceToRemove2"}));
  ASSERT_EQ(ZYLExecLogJournal::GetRecords().size(), 1u);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[0]->GetArgumentCount(), 2);
  int rgb[3] = {0, 0, 0};
  ASSERT_EQ(ZYLMuiForcedColor(left, rgb), 1);
  EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{255, 0, 225}));
  TrimModify()->GetPanel()->PressOK();
  ZYLFrameDriver::Pump();
  // The left piece of the box goes: against the splitter's pieces.
  const TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10));
  const TopoDS_Shape slab = BuildPeerShape(PeerBox(4, -5, -5, 2, 20, 20));
  const double expected = PeerVolume(PeerBoolean(PeerOperation::Union, box, slab)) - SplitterPieceVolume(box, slab, 2);
  ASSERT_NE(Result(trim.Get()), nullptr);
  EXPECT_NEAR(Volume(Result(trim.Get())), expected, 1e-6 * expected);
}

// A face made of both operands is refused ("PrtTrimInp3") and red while
// editing; a face neither operand made ("PrtTrimInp2"). The lists and the
// journal stay.
TEST_F(TrimCommandTest, MergedAndOrphanFacesAreRefused) {
  // Two boxes side by side whose tops are one plane: the union's top is
  // made of both.
  mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
  other = NewBody("Other");
  otherBox = Solid(PeerBox(5, 2, 0, 10, 6, 10), "OtherBox", other);
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLBody* onUnion = UnionBody(trim);
  ASSERT_NE(onUnion, nullptr);
  ZYLCell* merged = nullptr;
  ZYLListPtrZYLCell faces;
  onUnion->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size() && !merged; ++i) {
    ZYLIRSur_var s(static_cast<ZYLBaseUnknown*>(ZYLBRepDecodeInScope(nullptr, faces[i], UnionOf(trim))));
    s->Release();
    std::unique_ptr<ZYLListPtrZYLIBRepAccess> a1(s->GetAncestors(mainBox)), a2(s->GetAncestors(other));
    if (a1->Size() > 0 && a2->Size() > 0) merged = faces[i];
    for (auto* list : {a1.get(), a2.get()})
      for (int k = 1; k <= list->Size(); ++k) (*list)[k]->Release();
  }
  if (!merged) GTEST_SKIP() << "the union keeps the coplanar tops apart";
  int rgb[3] = {0, 0, 0};
  ASSERT_EQ(ZYLMuiForcedColor(merged, rgb), 1);
  EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{255, 0, 0}));
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  PickFace(true, merged);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PrtTrimInp3"}));
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 0);
  EXPECT_TRUE(Methods().empty());
}

// Editing after an operand edit withdraws the lost faces and says so once.
TEST_F(TrimCommandTest, EditionWithdrawsLostFacesWithOneMessage) {
  TwoBoxes();
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLBody* onUnion = UnionBody(trim);
  PickFace(true, FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetX(), 15); }));
  PickFace(false, FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetY(), 15); }));
  ASSERT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 1);
  ASSERT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList), 1);
  TrimModify()->GetPanel()->PressOK();
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  // The other body's solid made again as a cylinder: the box's faces it
  // named are gone.
  Solid(PeerCylinder(10, 10, 5, 3, 10), "OtherBox", other);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(trim.Get()).Get());
  ASSERT_NE(TrimModify(), nullptr);
  EXPECT_EQ(TrimModify()->GetComType(), 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PrtTrimInp1"}));
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 0);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList), 0);
  TrimModify()->GetPanel()->PressCancel();
  ZYLFrameDriver::Pump();
}

// The trim's refusals: the main body, an empty body, a body of another
// part; each names the body, the command waits for another body, and
// nothing is made.
TEST_F(TrimCommandTest, RefusedBodiesWarnWithTheirNames) {
  TwoBoxes();
  ZYLISpecObject_var empty = NewBody("Empty");
  ZYLISpecObject_var foreign = BodyOfAnotherPart();
  ASSERT_TRUE(foreign);
  struct Case {
    ZYLISpecObject_var body;
    std::string text;
  };
  for (const Case& c : {Case{MainBody(), Name(MainBody()) + " cannot be trimmed"},
                        Case{empty, "Empty cannot be trimmed"}, Case{foreign, "Foreign cannot be trimmed"}}) {
    SCOPED_TRACE(c.text);
    ZYLDlgNotify::Reset();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("Trim");
    KeepNextBoxUp();
    ZYLFrameDriver::Pick(PathTo(c.body.Get()).Get());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], c.text);
    ASSERT_NE(Creation(), nullptr);
    EXPECT_STREQ(Creation()->GetCurrentStateName(), "InitialState");
    EXPECT_EQ(Creation()->GetWarningPanel()->PressOK(), 1);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(MainFeatures().size(), 1u);
    EXPECT_TRUE(Methods().empty());
  }
}

// Remove lump: one lump warns; two lumps make a trim of the body alone
// (the remove-lump form); a face of the far lump to remove leaves the
// main box's solid. Cancel after a pick takes the trim away and the
// colours off.
TEST_F(TrimCommandTest, RemoveLumpNeedsTwoLumpsAndKeepsThePickedOnes) {
  TwoBoxes();
  ZYLFrameDriver::StartCommand("RemoveLump");
  KeepNextBoxUp();
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Other cannot be trimmed");
  ASSERT_NE(Creation(), nullptr);
  EXPECT_EQ(Creation()->GetWarningPanel()->PressOK(), 1);
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(MainFeatures().size(), 1u);
  // A disjoint box added into the main body: two lumps.
  ZYLISpecObject_var far = NewBody("Far");
  Solid(PeerBox(30, 0, 0, 5, 5, 5), "FarBox", far);
  ZYLIPrtBooleanFactory_var booleans(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  ZYLISpecObject_var add = booleans->CreateAdd(mainBox, far);
  ASSERT_TRUE(add);
  add->Update();
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    ZYLDlgNotify::Reset();
    ZYLMuiResetForcedColors();
    const size_t before = MainFeatures().size();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("RemoveLump");
    ZYLFrameDriver::Pick(PathTo(MainBody().Get()).Get());
    ASSERT_NE(TrimModify(), nullptr);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"AddNewTrim"}));
    EXPECT_EQ(TrimModify()->GetType(), 1);
    EXPECT_EQ(TrimModify()->GetPanel()->GetBody2(), nullptr);
    ZYLISpecObject_var trim = TrimModify()->GiveMyFeature();
    ASSERT_EQ(MainFeatures().size(), before + 1);
    EXPECT_FALSE(ZYLIPrtBooleanOperation_var(trim.Get())->GetSpecSecondOperand());
    ZYLCell* farSide = FaceWhere(UnionBody(trim), [](const ZYLMathPoint& p) { return Near(p.GetX(), 35); });
    ASSERT_NE(farSide, nullptr);
    PickFace(true, farSide);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 1);
    EXPECT_GT(ZYLMuiForcedColorCount(), 0);
    if (!confirm) {
      TrimModify()->GetPanel()->PressCancel();
      ZYLFrameDriver::Pump();
      EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
      EXPECT_EQ(ZYLMuiForcedColorCount(), 0);
      EXPECT_EQ(MainFeatures().size(), before);
      continue;
    }
    TrimModify()->GetPanel()->PressOK();
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    ASSERT_NE(Result(trim.Get()), nullptr);
    EXPECT_NEAR(Volume(Result(trim.Get())), 1000, 1e-6);
  }
}

// A face with no history on the part's reports has no ancestor
// ("PrtTrimInp2"); the lists, the highlighted set and the journal stay.
TEST_F(TrimCommandTest, AFaceWithoutAncestorIsRefused) {
  TwoBoxes();
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLBody* stray = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(50, 0, 0, 2, 2, 2));
  ZYLListPtrZYLCell faces;
  stray->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  ZYLDlgNotify::Reset();
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  const int highlighted = TrimModify()->GetHSO()->GetSize();
  PickFace(false, faces[1]);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PrtTrimInp2"}));
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList), 0);
  EXPECT_EQ(TrimModify()->GetHSO()->GetSize(), highlighted);
  EXPECT_TRUE(Methods().empty());
  EXPECT_STREQ(TrimModify()->GetCurrentStateName(), "IntermediateState");
}

// Three top-level bodies: the panel shows with OK and Apply insensitive
// while the target is picked; the body to trim as its own target is
// refused with its name on both sides; another target makes the trim
// after that body's last feature.
TEST_F(TrimCommandTest, WithThreeBodiesTheTargetIsPicked) {
  TwoBoxes();
  ZYLISpecObject_var third = NewBody("Third");
  ZYLISpecObject_var thirdBox = Solid(PeerBox(8, 8, 8, 10, 10, 10), "ThirdBox", third);
  ZYLFrameDriver::StartCommand("Trim");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  auto* command = dynamic_cast<ZYLPrtCreateTrimCom*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->GetPanel(), nullptr);
  EXPECT_EQ(command->GetPanel()->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(command->GetPanel()->GetOKSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(command->GetPanel()->GetApplySensitivity(), ZYLDlgInsensitive);
  EXPECT_STREQ(command->GetCurrentStateName(), "StateLoc");
  KeepNextBoxUp();
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Other cannot go after Other");
  EXPECT_TRUE(MainFeatures().size() == 1u && ZYLIMechanicalTool_var(third.Get())->GetFeatures().size() == 1u);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(PathTo(third.Get()).Get());
  ASSERT_NE(TrimModify(), nullptr);
  const std::vector<ZYLSpecObject*>& features = ZYLIMechanicalTool_var(third.Get())->GetFeatures();
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[1], ZYLPrtFFeature(TrimModify()->GiveMyFeature()));
  TrimModify()->GetPanel()->PressCancel();
  ZYLFrameDriver::Pump();
}

// No part in the editor's active path: "PrtInt3" shown, the command ends
// cancelled and nothing is made.
TEST_F(TrimCommandTest, NoActivePartEndsBothCommandsCancelled) {
  TwoBoxes();
  ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement());
  for (const char* header : {"Trim", "RemoveLump"}) {
    SCOPED_TRACE(header);
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::StartCommand(header);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"PrtInt3"}));
    EXPECT_EQ(MainFeatures().size(), 1u);
  }
}

// A refused body leaves the command waiting for a body: the next pick is
// the body to trim (Other, then the main body as its target), never a
// target for the refused one.
TEST_F(TrimCommandTest, ARefusedBodyIsNotTrimmedByTheNextPick) {
  TwoBoxes();
  ZYLISpecObject_var empty = NewBody("Empty");
  for (const ZYLISpecObject_var& refused : {MainBody(), empty}) {
    SCOPED_TRACE(Name(refused));
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::StartCommand("Trim");
    KeepNextBoxUp();
    ZYLFrameDriver::Pick(PathTo(refused.Get()).Get());
    ASSERT_EQ(Shown().size(), 1u);
    ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
    ASSERT_NE(Creation(), nullptr);
    ASSERT_STREQ(Creation()->GetCurrentStateName(), "StateLoc");
    ZYLFrameDriver::Pick(PathTo(MainBody().Get()).Get());
    EXPECT_EQ(ZYLIMechanicalTool_var(other.Get())->GetFeatures().size(), 1u);
    EXPECT_EQ(ZYLIMechanicalTool_var(empty.Get())->GetFeatures().size(), 0u);
    ASSERT_NE(TrimModify(), nullptr);
    EXPECT_EQ(MainFeatures().size(), 2u);
    EXPECT_EQ(ZYLPrtFFeature(TrimModify()->GiveMyFeature()), MainFeatures().back());
    TrimModify()->GetPanel()->PressCancel();
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(MainFeatures().size(), 1u);
  }
}

// Three top-level bodies, the current feature the other box: every end
// without a trim (a refused target's acknowledged warning, the panel's
// Cancel, a trim cancelled in its panel, an interruption) leaves the
// current feature, the features and the journal as they were.
TEST_F(TrimCommandTest, ThreeBodiesEndingWithoutATrimSetTheCurrentFeatureBack) {
  TwoBoxes();
  ZYLISpecObject_var third = NewBody("Third");
  ZYLISpecObject_var thirdBox = Solid(PeerBox(8, 8, 8, 10, 10, 10), "ThirdBox", third);
  enum class End { Warning, PanelCancel, TrimCancelled, Interruption };
  struct Row {
    const char* name;
    End end;
  };
  // The interruption leaves another command running: last.
  for (const Row& row : {Row{"warning", End::Warning}, Row{"panel's Cancel", End::PanelCancel},
                         Row{"trim cancelled", End::TrimCancelled}, Row{"interruption", End::Interruption}}) {
    SCOPED_TRACE(row.name);
    part->GetPrtPart()->SetCurrentFeature(ZYLPrtFFeature(otherBox));
    ZYLDlgNotify::Reset();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("Trim");
    ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
    auto* command = dynamic_cast<ZYLPrtCreateTrimCom*>(ZYLFrameDriver::CurrentCommand());
    ASSERT_NE(command, nullptr);
    ASSERT_STREQ(command->GetCurrentStateName(), "StateLoc");
    EXPECT_NE(Current(), ZYLPrtFFeature(otherBox));  // moved while the target is picked
    switch (row.end) {
      case End::Warning:
        KeepNextBoxUp();
        ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
        ASSERT_EQ(Shown(), (std::vector<std::string>{"Other cannot go after Other"}));
        EXPECT_EQ(command->GetWarningPanel()->PressOK(), 1);
        break;
      case End::PanelCancel:
        command->GetPanel()->PressCancel();
        ZYLFrameDriver::Pump();
        break;
      case End::TrimCancelled:
        ZYLFrameDriver::Pick(PathTo(third.Get()).Get());
        ASSERT_NE(TrimModify(), nullptr);
        EXPECT_EQ(ZYLIMechanicalTool_var(third.Get())->GetFeatures().size(), 2u);
        TrimModify()->GetPanel()->PressCancel();
        ZYLFrameDriver::Pump();
        break;
      case End::Interruption:
        ZYLFrameDriver::StartCommand("Pad");  // exclusive: the trim command is cancelled
        break;
    }
    if (row.end != End::Interruption) {
      EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    }
    EXPECT_EQ(Current(), ZYLPrtFFeature(otherBox));
    EXPECT_EQ(MainFeatures().size(), 1u);
    EXPECT_EQ(ZYLIMechanicalTool_var(other.Get())->GetFeatures().size(), 1u);
    EXPECT_EQ(ZYLIMechanicalTool_var(third.Get())->GetFeatures().size(), 1u);
    if (row.end != End::TrimCancelled) {
      EXPECT_TRUE(Methods().empty());
    }
  }
}

// Two bodies: the trim made at once and cancelled in its panel, or undone
// after OK, leaves the current feature and the features as they were.
TEST_F(TrimCommandTest, TwoBodiesCancelOrUndoAfterOKGiveThePartBack) {
  TwoBoxes();
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  ZYLSpecObject* before = Current();
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "undo after OK" : "Cancel");
    const int32_t mark = undo->NewTransaction();
    ASSERT_TRUE(StartTrim());
    EXPECT_NE(Current(), before);
    if (confirm) {
      TrimModify()->GetPanel()->PressOK();
      ZYLFrameDriver::Pump();
      ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
      ASSERT_EQ(MainFeatures().size(), 2u);
      undo->AbortTransaction(mark);
    } else {
      TrimModify()->GetPanel()->PressCancel();
      ZYLFrameDriver::Pump();
      ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
      undo->CommitTransaction(mark);
    }
    EXPECT_EQ(MainFeatures().size(), 1u);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(ZYLIMechanicalTool_var(other.Get())->GetFeatures().size(), 1u);
    EXPECT_NEAR(Volume(Result(mainBox.Get())), 1000, 1e-6);
  }
}

// One click on a list, then picks: each face goes to that list (a face
// picked again is withdrawn); a click on the other list sends the next
// pick there.
TEST_F(TrimCommandTest, AListStaysActiveForTheNextPicks) {
  TwoBoxes();
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLBody* onUnion = UnionBody(trim);
  ZYLCell* sideX = FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetX(), 15); });
  ZYLCell* sideY = FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetY(), 15); });
  ZYLCell* sideZ = FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetZ(), 15); });
  ASSERT_TRUE(sideX && sideY && sideZ);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  PickFace(true, sideX);
  const ZYLISpecObject_var scope = UnionOf(trim);
  ZYLFrameDriver::Pick(PickOn(sideY, scope).Get());
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 2);
  ZYLFrameDriver::Pick(PickOn(sideX, scope).Get());
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 1);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddFaceToRemove", "AddFaceToRemove", "WithdrawFaceToRemove"}));
  EXPECT_STREQ(TrimModify()->GetCurrentStateName(), "SecondState");
  PickFace(false, sideZ);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList), 1);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 1);
  ZYLFrameDriver::Pick(PickOn(sideX, scope).Get());
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList), 2);
  EXPECT_STREQ(TrimModify()->GetCurrentStateName(), "ThirdState");
  TrimModify()->GetPanel()->PressCancel();
  ZYLFrameDriver::Pump();
}

// A rod across the box's top cuts it into strips, but no face of the rod
// borders one strip alone: "PrtTrimInp4", and the strip is stored as a
// whole face; the trim then keeps the rod alone.
TEST_F(TrimCommandTest, AStripWithoutANeighbourOfItsOwnIsStoredWhole) {
  mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
  other = NewBody("Other");
  otherBox = Solid(PeerCylinderAlong(5, -5, 10, ZYLMathVector(0, 1, 0), 1, 20), "Rod", other);
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLBody* onUnion = UnionBody(trim);
  ASSERT_NE(onUnion, nullptr);
  ZYLCell* strip = FaceWhere(onUnion, [](const ZYLMathPoint& p) { return Near(p.GetZ(), 10) && p.GetX() < 4; });
  ASSERT_NE(strip, nullptr);
  ZYLDlgNotify::Reset();
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  PickFace(true, strip);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PrtTrimInp4"}));
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 1);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveByAdjacentFacesList), 0);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddFaceToRemove"}));
  TrimModify()->GetPanel()->PressOK();
  ZYLFrameDriver::Pump();
  ASSERT_NE(Result(trim.Get()), nullptr);
  EXPECT_NEAR(Volume(Result(trim.Get())), 20 * M_PI, 1e-3);
}

// Remove lump on a consumed body: the body it went into is taken. Edited
// afterwards, the trim shows the remove-lump form.
TEST_F(TrimCommandTest, RemoveLumpOnAConsumedBodyTakesItsBodyAndIsEditedAsARemoveLump) {
  TwoBoxes();
  ZYLISpecObject_var far = NewBody("Far");
  Solid(PeerBox(30, 0, 0, 5, 5, 5), "FarBox", far);
  ZYLIPrtBooleanFactory_var booleans(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  ZYLISpecObject_var add = booleans->CreateAdd(mainBox, far);
  ASSERT_TRUE(add);
  add->Update();
  const size_t before = MainFeatures().size();
  ZYLFrameDriver::StartCommand("RemoveLump");
  ZYLFrameDriver::Pick(PathTo(far.Get()).Get());
  ASSERT_NE(TrimModify(), nullptr);
  EXPECT_EQ(TrimModify()->GetType(), 1);
  ZYLISpecObject_var trim = TrimModify()->GiveMyFeature();
  ASSERT_EQ(MainFeatures().size(), before + 1);
  EXPECT_EQ(MainFeatures().back(), ZYLPrtFFeature(trim));
  EXPECT_EQ(ZYLIMechanicalTool_var(far.Get())->GetFeatures().size(), 1u);
  PickFace(true, FaceWhere(UnionBody(trim), [](const ZYLMathPoint& p) { return Near(p.GetX(), 35); }));
  TrimModify()->GetPanel()->PressOK();
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(trim.Get()).Get());
  ASSERT_NE(TrimModify(), nullptr);
  EXPECT_EQ(TrimModify()->GetComType(), 0);
  EXPECT_EQ(TrimModify()->GetType(), 2);
  EXPECT_EQ(TrimModify()->GetPanel()->GetBody2(), nullptr);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList), 1);
  TrimModify()->GetPanel()->PressCancel();
  ZYLFrameDriver::Pump();
  EXPECT_NEAR(Volume(Result(trim.Get())), 1000, 1e-6);
}

// A face stored with its neighbour is lost when the other operand, made
// again, no longer cuts it: the edition withdraws it with "PrtTrimInp1".
TEST_F(TrimCommandTest, AFaceStoredWithItsNeighbourIsLostWhenTheNeighbourGoes) {
  mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
  other = NewBody("Other");
  otherBox = Solid(PeerBox(4, -5, -5, 2, 20, 20), "Slab", other);
  ZYLISpecObject_var trim = StartTrim();
  ASSERT_TRUE(trim);
  ZYLCell* left = FaceWhere(UnionBody(trim), [](const ZYLMathPoint& p) { return Near(p.GetZ(), 10) && p.GetX() < 4; });
  ASSERT_NE(left, nullptr);
  PickFace(true, left);
  ASSERT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveByAdjacentFacesList), 1);
  TrimModify()->GetPanel()->PressOK();
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  // The slab made again away from the box.
  Solid(PeerBox(40, 0, 0, 2, 2, 2), "Slab", other);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(trim.Get()).Get());
  ASSERT_NE(TrimModify(), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PrtTrimInp1"}));
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimRemoveByAdjacentFacesList), 0);
  EXPECT_EQ(ListSize(trim, &ZYLKeySetSolidShaping::GetKeyTrimAdjacentForRemoveFacesList), 0);
  TrimModify()->GetPanel()->PressCancel();
  ZYLFrameDriver::Pump();
}

}  // namespace
