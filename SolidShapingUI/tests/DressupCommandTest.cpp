// Edge fillets and chamfers created and edited as a user does, on a
// 20 x 20 x 20 box: the creation with the stored defaults and its journal,
// picks that add, withdraw or refuse, propagation and boundary codes, the
// edges to keep, OK storing the next defaults, Cancel leaving nothing, the
// reference-face arrow, the repair of lost elements on reopening; solids
// against Open CASCADE.
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <functional>
#include <memory>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIChamfer.h"
#include "ZYLIFillet.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPoint.h"
#include "ZYLPrtChamferEdit.h"
#include "ZYLPrtChamferImpl.h"
#include "ZYLPrtCreateChamferCommand.h"
#include "ZYLPrtCreateFilletCommand.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLStateEngine.h"
#include "ZYLUndoDocument.h"

namespace {

using Point = ZYLMathPoint;

class DressupCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    AddFilletMessages();
    _shape = ZYLString("SHAPE");
    ZYLMake<ZYLCommandHeader>("Fillet", "SolidFeaturesUI", "ZYLPrtCreateFilletCommand");
    ZYLMake<ZYLCommandHeader>("ShapeFillet", "SolidFeaturesUI", "ZYLPrtCreateFilletCommand", &_shape);
    ZYLMake<ZYLCommandHeader>("Chamfer", "SolidFeaturesUI", "ZYLPrtCreateChamferCommand");
  }
  // The fillet errors' messages, each its key.
  void AddFilletMessages() {
    const char* path = getenv("ZYLMsgCatalogPath");
    ASSERT_NE(path, nullptr);
    std::ofstream out(std::string(path) + "/ZYLPrtErrorMsg.ZYLMsg", std::ios::app);
    for (int n = 1; n <= 16; ++n)
      out << "PrtFilletInp" << n << " = \"PrtFilletInp" << n << (n == 8 ? " /p1 /p2" : "") << "\";\n";
    out.close();
    ZYLMsgCatalog::ResetCatalogs();
  }
  // The 20 x 20 x 20 box: a pad of the square at z = 0.
  void Box() {
    const Corners square{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    _pad = Factory()->CreatePad(Sketch(square, true, 0), 20, 0, 0, 0, 1);
    ASSERT_TRUE(_pad);
    _pad->Update();
    ASSERT_NE(Result(_pad.Get()), nullptr);
  }
  ZYLBody* Current() { return part->GetBRepContainer()->GetCurrentBody(); }
  static Point PointOf(ZYLVertex* iVertex) { return iVertex->GetPoint()->GetMathPoint(); }
  // The edge of the body joining the two points.
  static ZYLCell* EdgeOf(ZYLBody* iBody, const Point& iA, const Point& iB) {
    ZYLListPtrZYLCell edges;
    if (iBody) iBody->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
      ZYLVertex* s = nullptr;
      ZYLVertex* e = nullptr;
      if (edge) edge->GetVertices(&s, &e);
      if (!s || !e) continue;
      const Point a = PointOf(s), b = PointOf(e);
      if (((a - iA).Norm() < 1e-6 && (b - iB).Norm() < 1e-6) || ((a - iB).Norm() < 1e-6 && (b - iA).Norm() < 1e-6))
        return edges[i];
    }
    return nullptr;
  }
  // The face of the body whose centre is the point.
  static ZYLCell* FaceAt(ZYLBody* iBody, const Point& iCenter) {
    ZYLListPtrZYLCell faces;
    if (iBody) iBody->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      Point c(0, 0, 0);
      faces[i]->EstimateCenter(c);
      if ((c - iCenter).Norm() < 1e-6) return faces[i];
    }
    return nullptr;
  }
  // The path a user picks: the part, its body, the element on the result.
  ZYLHandler<ZYLPathElement> Picked(ZYLCell* iCell, ZYLISpecObject_var iScope = ZYLISpecObject_var()) {
    if (!iScope && _pad) ZYLIShapeInOutAccess_var(_pad.Get())->GetResultOUT(iScope);
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      path->AddChildElement(static_cast<ZYLBaseUnknown*>(tool->GetFeature()));
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{iCell}, iScope);
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return path;
  }
  // The feature's result, the scope of an element picked on it.
  static ZYLISpecObject_var ResultOf(const ZYLISpecObject_var& iFeature) {
    ZYLISpecObject_var result;
    if (ZYLIShapeInOutAccess_var access{iFeature.Get()}) access->GetResultOUT(result);
    return result;
  }
  ZYLCell* BoxEdge(int iIndex) {
    static const Point ends[][2] = {{{0, 0, 20}, {20, 0, 20}}, {{20, 0, 20}, {20, 20, 20}}, {{0, 0, 0}, {0, 0, 20}}};
    return EdgeOf(Current(), ends[iIndex][0], ends[iIndex][1]);
  }
  ZYLPrtModifyFilletCommand* FilletModify() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyFilletCommand*>(current ? current->GetActiveLeaf() : nullptr);
  }
  ZYLPrtModifyChamferCommand* ChamferModify() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyChamferCommand*>(current ? current->GetActiveLeaf() : nullptr);
  }
  ZYLIEdgeFillet_var Fillet() {
    return FilletModify() ? ZYLIEdgeFillet_var(FilletModify()->GiveMyFeature().Get()) : ZYLIEdgeFillet_var();
  }
  ZYLIChamfer_var Chamfer() {
    return ChamferModify() ? ZYLIChamfer_var(ChamferModify()->GiveMyFeature().Get()) : ZYLIChamfer_var();
  }
  static int ObjectCount(ZYLListVal<ZYLISpecObject_var>* iList) {
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> owned(iList);
    return owned ? owned->Size() : 0;
  }
  // The dress-up features of the part's body, by late type.
  int FeaturesOfType(const char* iType) {
    int n = 0;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures()) n += ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(f))->GetType() == iType;
    return n;
  }
  double CurrentVolume() {
    ZYLBody* body = Current();
    if (!body) return -1;
    const PeerConversion shape = PeerShapeOfBody(body);
    return shape.failure.empty() ? PeerVolume(shape.shape) : -2;
  }
  static const ZYLICallTrac2* Last(const std::string& iMethod) {
    const ZYLICallTrac2* found = nullptr;
    for (const auto& record : ZYLExecLogJournal::GetRecords())
      if (record->GetMethodName() == iMethod) found = record.Get();
    return found;
  }
  static int Count(const std::string& iMethod) {
    int n = 0;
    for (const std::string& m : Methods()) n += m == iMethod;
    return n;
  }
  // A good reference of the box's first edge and one whose name no longer
  // finds its edge.
  std::pair<ZYLISpecObject_var, ZYLISpecObject_var> GoodAndLost() {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var good = brep->CreateBRepFeature(BoxEdge(0), MfPermanentBody);
    ZYLISpecObject_var lost = brep->CreateBRepFeature(
        ZYLUnicodeString("Edge:(Brp:(Pad.1;MfKeyExtrudedFrom:(99));Pad.1)"), MfPermanentBody);
    EXPECT_EQ(ZYLPrtReferenceResolves(good), 1);
    EXPECT_EQ(ZYLPrtReferenceResolves(lost), 0);
    return {good, lost};
  }
  static std::vector<std::string> Lines(ZYLPrtSelectObject* iList) {
    std::vector<std::string> lines;
    ZYLDlgSelectorList* editor = iList->GetEditor();
    for (int row = 0; row < editor->GetLineCount(); ++row) {
      ZYLString text;
      editor->GetLine(text, row);
      lines.emplace_back(text.CastToCharPtr());
    }
    return lines;
  }
  // The box with its front right vertical edge rounded in the sketch (radius
  // 3): the pad's edges at x = 17 on the front and y = 3 on the right are
  // smooth.
  void RoundedBox() {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    ZYLI2DPoint* p0 = f.CreatePoint(0, 0);
    ZYLI2DPoint* p1 = f.CreatePoint(17, 0);
    ZYLI2DPoint* p2 = f.CreatePoint(20, 3);
    ZYLI2DPoint* p3 = f.CreatePoint(20, 20);
    ZYLI2DPoint* p4 = f.CreatePoint(0, 20);
    f.CreateLine(p0, p1);
    f.CreateArcAbout(f.CreatePoint(17, 3), p1, p2);
    f.CreateLine(p2, p3);
    f.CreateLine(p3, p4);
    f.CreateLine(p4, p0);
    sketch->Update();
    _pad = Factory()->CreatePad(sketch, 20, 0, 0, 0, 1);
    ASSERT_TRUE(_pad);
    _pad->Update();
  }
  ZYLCell* SmoothEdge() { return EdgeOf(Current(), Point(17, 0, 0), Point(17, 0, 20)); }
  ZYLString _shape;
  ZYLISpecObject_var _pad;
};

// The peer's box filleted or chamfered on the same edges.
double PeerFilleted(double iRadius, std::initializer_list<std::pair<Point, Point>> iEdges) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(20, 20, 20).Shape();
  BRepFilletAPI_MakeFillet fillet(box);
  for (const auto& [a, b] : iEdges) fillet.Add(iRadius, PeerEdgeOfShape(box, a, b));
  fillet.Build();
  return fillet.IsDone() ? PeerVolume(fillet.Shape()) : -1;
}

TEST_F(DressupCommandTest, APartFilletStartsAtTheDefaultRadiusAndStoresTheConfirmedOne) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Fillet");
  ASSERT_TRUE(Fillet());
  EXPECT_DOUBLE_EQ(Fillet()->GetRadius(), 5.0);
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 0);
  const ZYLICallTrac2* created = Last("AddNewEdgeFilletWithConstantRadius");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetCount(), 4);
  ASSERT_EQ(created->GetArgumentCount(), 3);
  auto* none = dynamic_cast<ZYLMOReference*>(created->GetArgument(1)->_object.Get());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetElement(), nullptr);
  EXPECT_EQ(created->GetArgument(2)->_integer, 1);
  EXPECT_DOUBLE_EQ(created->GetArgument(3)->_real, 5.0);
  ASSERT_TRUE(created->HasResult());
  // No object yet: OK is insensitive.
  EXPECT_EQ(FilletModify()->GetPanel()->GetOKSensitivity(), ZYLDlgInsensitive);
  for (int e = 0; e < 3; ++e) ZYLFrameDriver::Pick(Picked(BoxEdge(e)).Get());
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 3);
  EXPECT_EQ(Count("AddObjectToFillet"), 3);
  EXPECT_EQ(FilletModify()->GetPanel()->GetOKSensitivity(), ZYLDlgSensitive);
  EXPECT_EQ(Messages().size(), 0u);
  // Confirmed at 7: the next fillet starts at 7.
  Fillet()->ModifyRadius(7);
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(FeaturesOfType("EdgeFillet"), 1);
  const double expected = PeerFilleted(7, {{{0, 0, 20}, {20, 0, 20}}, {{20, 0, 20}, {20, 20, 20}}, {{0, 0, 0}, {0, 0, 20}}});
  EXPECT_NEAR(CurrentVolume(), expected, 1e-6 * expected);
  ZYLFrameDriver::StartCommand("Fillet");
  ASSERT_TRUE(Fillet());
  EXPECT_DOUBLE_EQ(Fillet()->GetRadius(), 7.0);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

TEST_F(DressupCommandTest, ACancelledFilletLeavesTheBoxAsItWas) {
  Box();
  ZYLFrameDriver::StartCommand("Fillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 1);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(FeaturesOfType("EdgeFillet"), 0);
  EXPECT_NEAR(CurrentVolume(), 8000, 1e-6);
}

// A pick toggles the element; the propagation and boundary combos give
// the scripting codes (propagation inverted, boundary 3 and 4 exchanged).
TEST_F(DressupCommandTest, PicksToggleAndCombosJournalTheirCodes) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Fillet");
  ASSERT_TRUE(Fillet());
  ZYLPrtCreateFilletPanel* panel = FilletModify()->GetPanel();
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 1);
  ZYLString line;
  panel->GetObjectList()->GetEditor()->GetLine(line, 0);
  EXPECT_NE(std::string(line.CastToCharPtr()).find("1"), std::string::npos) << line.CastToCharPtr();
  // The record names the object added, with no returned value.
  {
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(Fillet()->GetObject());
    const ZYLICallTrac2* added = Last("AddObjectToFillet");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetCount(), 0);
    EXPECT_EQ(added->HasResult(), 0);
    ASSERT_EQ(added->GetArgumentCount(), 1);
    auto* reference = dynamic_cast<ZYLMOReference*>(added->GetArgument(1)->_object.Get());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetElement(), static_cast<ZYLBaseUnknown*>((*objects)[1].Get()));
  }
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 0);
  EXPECT_EQ(Count("WithdrawObjectToFillet"), 1);
  {
    const ZYLICallTrac2* withdrawn = Last("WithdrawObjectToFillet");
    EXPECT_EQ(withdrawn->GetCount(), 0);
    ASSERT_EQ(withdrawn->GetArgumentCount(), 1);
    auto* reference = dynamic_cast<ZYLMOReference*>(withdrawn->GetArgument(1)->_object.Get());
    ASSERT_NE(reference, nullptr);
    EXPECT_NE(reference->GetElement(), nullptr);
  }
  EXPECT_EQ(panel->GetOKSensitivity(), ZYLDlgInsensitive);
  const struct {
    int line;
    int propagation;
    int code;
  } rows[] = {{1, 1, 0}, {0, 0, 1}};
  for (const auto& row : rows) {
    panel->GetPropagationCombo()->UserSelect(row.line);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(Fillet()->GetPropagation(), row.propagation);
    const ZYLICallTrac2* put = Last("put_EdgePropagation");
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->GetArgument(1)->_integer, row.code);
  }
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// Undone after OK, the fillet goes and the box is whole again.
TEST_F(DressupCommandTest, UndoAfterOKTakesTheFilletAway) {
  Box();
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  const int32_t mark = undo->NewTransaction();
  ZYLFrameDriver::StartCommand("Fillet");
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  ASSERT_EQ(FeaturesOfType("EdgeFillet"), 1);
  EXPECT_LT(CurrentVolume(), 8000 - 1);
  undo->AbortTransaction(mark);
  EXPECT_EQ(FeaturesOfType("EdgeFillet"), 0);
  ZYLBody* body = Result(_pad.Get());
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_NEAR(PeerVolume(ours.shape), 8000.0, 1e-6);
}

TEST_F(DressupCommandTest, TheEdgesToKeepToggleInTheirOwnState) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Fillet");
  ASSERT_TRUE(Fillet());
  ZYLPrtCreateFilletPanel* panel = FilletModify()->GetPanel();
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  panel->GetKeepEdgeList()->GetEditor()->UserSelect(0);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(FilletModify()->GetCurrentStateName(), std::string("KeepEdgeState"));
  ZYLFrameDriver::Pick(Picked(BoxEdge(1)).Get());
  EXPECT_EQ(ObjectCount(Fillet()->GetKeepEdge()), 1);
  EXPECT_EQ(Count("AddEdgeToKeep"), 1);
  // Propagating again shows the kept edge as often as before.
  const int shown = FilletModify()->GetCellBagCount();
  EXPECT_GT(shown, 0);
  for (int line : {1, 0}) {
    panel->GetPropagationCombo()->UserSelect(line);
    ZYLFrameDriver::Pump();
  }
  EXPECT_EQ(FilletModify()->GetCellBagCount(), shown);
  ZYLFrameDriver::Pick(Picked(BoxEdge(1)).Get());
  EXPECT_EQ(ObjectCount(Fillet()->GetKeepEdge()), 0);
  EXPECT_EQ(Count("WithdrawEdgeToKeep"), 1);
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 1);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// Shape mode: the fillet is made on the feature of the picked element,
// relimited by connection; an element no feature produced makes nothing
// and another pick is awaited.
TEST_F(DressupCommandTest, AShapeFilletIsMadeOnThePickedElementsFeature) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ShapeFillet");
  auto* creation = dynamic_cast<ZYLPrtCreateFilletCommand*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(creation, nullptr);
  EXPECT_EQ(creation->GetKind(), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelEdgeFace");
  // An element with no producing feature: nothing is made.
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  auto* orphan = new ZYLMfBRepAccess(std::vector<ZYLCell*>{}, ZYLISpecObject_var());
  path->AddChildElement(static_cast<ZYLBaseUnknown*>(orphan));
  orphan->Release();
  ZYLFrameDriver::Pick(path.Get());
  EXPECT_FALSE(creation->GetFillet());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelEdgeFace");
  EXPECT_EQ(Count("AddNewEdgeFilletWithConstantRadius"), 0);
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  ASSERT_TRUE(creation->GetFillet());
  ASSERT_TRUE(Fillet());
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 1);
  EXPECT_EQ(Fillet()->GetBoundariesRelimitation(), 2);
  const ZYLICallTrac2* put = Last("put_FilletBoundaryRelimitation");
  ASSERT_NE(put, nullptr);
  EXPECT_EQ(put->GetArgument(1)->_integer, 2);
  EXPECT_EQ(ZYLPrtInputShapeOf(creation->GetFillet()).Get(), _pad.Get());
  // The boundary combo's lines give the fillet's modes and the codes.
  const struct {
    int line, mode, code;
  } rows[] = {{0, 2, 2}, {1, 1, 1}, {2, 3, 4}, {3, 4, 3}};
  for (const auto& row : rows) {
    FilletModify()->GetPanel()->GetBoundaryCombo()->UserSelect(row.line);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(Fillet()->GetBoundariesRelimitation(), row.mode) << row.line;
    EXPECT_EQ(Last("put_FilletBoundaryRelimitation")->GetArgument(1)->_integer, row.code) << row.line;
  }
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

TEST_F(DressupCommandTest, TheFilletInputErrorsCountInHexadecimalDigits) {
  const struct {
    int number;
    unsigned id;
  } rows[] = {{1, 0x20001}, {8, 0x20008}, {9, 0x20009}, {10, 0x20010}, {16, 0x20016}};
  for (const auto& row : rows) {
    EXPECT_EQ(ZYLPrtFilletInputId(row.number), row.id);
    try {
      ZYLPrtRaiseFilletInput(row.number);
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      ASSERT_TRUE(error->IsAKindOf(ZYLPrtFilletInputError::ClassName()));
      EXPECT_EQ(error->GetId(), row.id);
      EXPECT_STREQ(error->GetMsgCatalog(), "ZYLPrtErrorMsg");
      EXPECT_EQ(std::string(error->GetNLSMessage().ConvertToChar()).rfind("PrtFilletInp" + std::to_string(row.number), 0),
                0u);
      error->Release();
    }
  }
}

TEST_F(DressupCommandTest, AChamferStartsAtItsDefaultsAndJournalsItsCreation) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Chamfer");
  ASSERT_TRUE(Chamfer());
  EXPECT_EQ(Chamfer()->GetMode(), 1);
  EXPECT_DOUBLE_EQ(Chamfer()->GetLength1(), 1.0);
  EXPECT_DOUBLE_EQ(Chamfer()->GetLength2(), 45.0);
  const ZYLICallTrac2* created = Last("AddNewChamfer");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetArgument(3)->_integer, 1);
  EXPECT_DOUBLE_EQ(created->GetArgument(5)->_real, 1.0);
  EXPECT_DOUBLE_EQ(created->GetArgument(6)->_real, 45.0);
  // A length 2 / angle 45 chamfer of the top front edge, confirmed.
  Chamfer()->ModifyLength1(2);
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 1);
  EXPECT_EQ(Count("AddElementToChamfer"), 1);
  EXPECT_EQ(Count("put_Mode"), 1);
  EXPECT_EQ(Count("put_Propagation"), 1);
  EXPECT_EQ(Count("put_Orientation"), 1);
  ZYLFrameDriver::PressOK("ChamferPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(20, 20, 20).Shape();
  BRepFilletAPI_MakeChamfer peer(box);
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(box, TopAbs_EDGE, TopAbs_FACE, faces);
  const TopoDS_Edge edge = PeerEdgeOfShape(box, Point(0, 0, 20), Point(20, 0, 20));
  peer.Add(2, 2, edge, TopoDS::Face(faces.FindFromKey(edge).First()));
  peer.Build();
  ASSERT_TRUE(peer.IsDone());
  EXPECT_NEAR(CurrentVolume(), PeerVolume(peer.Shape()), 1e-6 * 8000);
  // The next chamfer starts at the confirmed values.
  ZYLFrameDriver::StartCommand("Chamfer");
  ASSERT_TRUE(Chamfer());
  EXPECT_DOUBLE_EQ(Chamfer()->GetLength1(), 2.0);
  ZYLFrameDriver::PressCancel("ChamferPanel");
}

TEST_F(DressupCommandTest, AStoredTwoLengthModeGivesATwoLengthChamfer) {
  Box();
  ZYLISpecObject_var first = Factory()->CreateChamfer();
  ZYLIPrtChamfer_var(first.Get())->SetDefaultMode(0);
  ZYLIPrtChamfer_var(first.Get())->SetDefaultLength2(3.0);
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Chamfer");
  ASSERT_TRUE(Chamfer());
  EXPECT_EQ(Chamfer()->GetMode(), 0);
  EXPECT_DOUBLE_EQ(Chamfer()->GetLength2(), 3.0);
  EXPECT_EQ(Last("AddNewChamfer")->GetArgument(3)->_integer, 0);
  // The panel shows the second-length pair, line 1 selected.
  ZYLPrtCreateChamferPanel* panel = ChamferModify()->GetPanel();
  EXPECT_EQ(panel->GetModeCombo()->GetSelect(), 1);
  EXPECT_EQ(panel->GetCurrentMode(), 0);
  EXPECT_EQ(panel->GetLength2Editor()->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(panel->GetAngleEditor()->GetVisibility(), ZYLDlgHide);
  ZYLFrameDriver::PressCancel("ChamferPanel");
}

// A refused element aborts its whole pass: nothing of it is added, the
// list is rebuilt, the next pick is taken.
TEST_F(DressupCommandTest, ARefusedChamferPickAbortsItsPassAndTheNextIsTaken) {
  Box();
  ZYLFrameDriver::StartCommand("Chamfer");
  ASSERT_TRUE(Chamfer());
  // An element of another body: refused as not on the current body.
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  ZYLISpecObject_var result;
  ZYLIShapeInOutAccess_var(_pad.Get())->GetResultOUT(result);
  auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{BoxEdge(0)}, result);
  path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
  access->Release();
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(path.Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp6"});
  EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 0);
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 1);
  ZYLFrameDriver::PressCancel("ChamferPanel");
}

TEST_F(DressupCommandTest, TheArrowPointsIntoTheReferenceFaceAndAClickFlipsIt) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Chamfer");
  ASSERT_TRUE(Chamfer());
  ZYLPrtChamferAxis* arrow = ChamferModify()->GetArrow();
  EXPECT_EQ(arrow->IsShown(), 0);
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  ASSERT_EQ(arrow->IsShown(), 1);
  const ZYLMathPoint origin = arrow->GetOrigin();
  const ZYLMathDirection before = arrow->GetFirstAxis();
  EXPECT_NEAR(origin.GetY(), 0, 1e-9);
  EXPECT_NEAR(origin.GetZ(), 20, 1e-9);
  const int side = Chamfer()->GetReferenceFace();
  arrow->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Chamfer()->GetReferenceFace(), 1 - side);
  EXPECT_EQ(ChamferModify()->GetPanel()->GetCurrentReferenceFace(), 1 - side);
  EXPECT_EQ(Last("put_Orientation")->GetArgument(1)->_integer, 1 - side);
  const ZYLMathDirection after = arrow->GetFirstAxis();
  // From the edge into the other face: the two axes are perpendicular.
  EXPECT_NEAR(before * after, 0, 1e-9);
  EXPECT_NEAR((arrow->GetOrigin() - origin).Norm(), 0, 1e-9);
  ZYLFrameDriver::PressCancel("ChamferPanel");
}

// A smooth edge is refused: its message shown, the pick out of the
// highlighted set, the fillet unchanged; in shape mode the fillet made for
// it is removed again and another pick awaited.
TEST_F(DressupCommandTest, ASmoothEdgeIsRefused) {
  RoundedBox();
  ASSERT_NE(SmoothEdge(), nullptr);
  ZYLFrameDriver::StartCommand("Fillet");
  ASSERT_TRUE(Fillet());
  ZYLDlgNotify::Reset();
  auto smooth = Picked(SmoothEdge());
  ASSERT_EQ(ZYLPrtPickedEdge(smooth.Get())->GetEdgeType(), ZYLMfEdgeSmooth);
  ZYLFrameDriver::Pick(smooth.Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp1"});
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 0);
  EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(smooth.Get()));
  // The next pick is taken.
  ZYLFrameDriver::Pick(Picked(EdgeOf(Current(), Point(20, 20, 0), Point(20, 20, 20))).Get());
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 1);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  ASSERT_EQ(FeaturesOfType("EdgeFillet"), 0);

  ZYLFrameDriver::StartCommand("ShapeFillet");
  auto* creation = dynamic_cast<ZYLPrtCreateFilletCommand*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(creation, nullptr);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(Picked(SmoothEdge()).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp1"});
  EXPECT_FALSE(creation->GetFillet());
  EXPECT_EQ(FeaturesOfType("EdgeFillet"), 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelEdgeFace");
  ZYLFrameDriver::EndContext();
}

// The mode combo keeps the chamfer's second value as the chamfer reports
// it after the change, and journals one put_Mode; OK in mode 1 stores the
// angle, the second length left as it was.
TEST_F(DressupCommandTest, TheChamferModeComboSwapsTheSecondValue) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Chamfer");
  ASSERT_TRUE(Chamfer());
  ZYLPrtCreateChamferPanel* panel = ChamferModify()->GetPanel();
  panel->GetModeCombo()->UserSelect(1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Chamfer()->GetMode(), 0);
  EXPECT_EQ(Count("put_Mode"), 1);
  EXPECT_EQ(Last("put_Mode")->GetArgument(1)->_integer, 0);
  EXPECT_EQ(panel->GetLength2Editor()->GetVisibility(), ZYLDlgShow);
  const int changes = panel->GetRowChanges();
  panel->SetMode(0);
  EXPECT_EQ(panel->GetRowChanges(), changes);
  panel->GetModeCombo()->UserSelect(0);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Chamfer()->GetMode(), 1);
  EXPECT_DOUBLE_EQ(Chamfer()->GetLength2(), panel->GetCurrentValue3());
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  Chamfer()->ModifyLength2(30);
  ZYLISpecObject_var chamfer(Chamfer().Get());
  ZYLFrameDriver::PressOK("ChamferPanel");
  ZYLFrameDriver::Pump();
  ZYLIPrtChamfer_var defaults(chamfer.Get());
  EXPECT_EQ(defaults->GetDefaultMode(), 1);
  EXPECT_DOUBLE_EQ(defaults->GetDefaultAngle(), 30);
  EXPECT_DOUBLE_EQ(defaults->GetDefaultLength2(), 1.0);
}

// Reopened in edition (mode 0), a fillet whose edge no longer resolves
// loses it: shown, the other listed, "PrtFilletInp8" with 1 edge, 0 faces.
TEST_F(DressupCommandTest, AReopenedFilletLosesTheEdgeThatNoLongerResolves) {
  Box();
  auto [good, lost] = GoodAndLost();
  ZYLPrtFeatureList objects;
  objects.Append(good);
  objects.Append(lost);
  ZYLISpecObject_var fillet = Factory()->CreateFillet(objects, 0, 2.0, ZYLISpecObject_var());
  ASSERT_TRUE(fillet);
  ZYLDlgNotify::Reset();
  auto* modify = new ZYLPrtModifyFilletCommand(0, nullptr);
  modify->SetFillet(fillet);
  ZYLStateEngine::StartCommand(modify);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp8 1 0"});
  EXPECT_EQ(ObjectCount(ZYLIEdgeFillet_var(fillet.Get())->GetObject()), 1);
  EXPECT_EQ(modify->GetDisplayerCount(), 1);
  EXPECT_EQ(Lines(modify->GetPanel()->GetObjectList()).size(), 1u);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// A chamfer edited with one lost and one remaining edge, with and without
// the lost one named sick in its update error: one line left.
class EditedChamferTest : public DressupCommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EditedChamferTest, ListsTheEdgeThatRemains) {
  Box();
  {
    const bool sick = GetParam();
    auto [good, lost] = GoodAndLost();
    ZYLPrtFeatureList objects;
    objects.Append(good);
    objects.Append(lost);
    ZYLISpecObject_var chamfer = Factory()->CreateChamfer(objects, 0, 0, 2.0, 2.0, 0, ZYLISpecObject_var());
    ASSERT_TRUE(chamfer);
    if (sick) {
      auto* error = new ZYLMfErrUpdate;
      error->AddSickFeature(lost);
      ZYLIUpdateError_var(chamfer.Get())->SetUpdateError(error);
      error->Release();
    }
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::DoubleClick(PathTo(chamfer.Get()).Get());
    ZYLFrameDriver::Pump();
    ZYLPrtModifyChamferCommand* modify = ChamferModify();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->GetMode(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp8 1 0"});
    EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 1);
    EXPECT_EQ(Lines(modify->GetPanel()->GetObjectList()).size(), 1u);
    EXPECT_EQ(modify->GetDisplayerCount(), 1);
    if (sick) {
      EXPECT_TRUE(ZYLIUpdateError_var(chamfer.Get())->GetUpdateError()->GetSickFeatures().empty());
    }
    ZYLFrameDriver::PressCancel("ChamferPanel");
    ZYLFrameDriver::Pump();
  }
}
INSTANTIATE_TEST_SUITE_P(WithAndWithoutSickFeatures, EditedChamferTest, ::testing::Bool());

// Without resource texts the object list still counts by kind and
// withdraws: a kind reads as its key ("Edge", "Edges").
TEST_F(DressupCommandTest, TheObjectListCountsKindsWithoutResourceTexts) {
  auto frame = ZYLMake<ZYLDlgFrame>(nullptr, "Frame");
  ZYLHandler<ZYLPrtSelectObject> list(new ZYLPrtSelectObject(frame.Get(), "Kinds", 0, 0), ZYLAdopt);
  const std::vector<std::string> empty = Lines(list.Get());
  const struct {
    bool add;
    const char* kind;
    std::vector<std::string> lines;
  } steps[] = {{true, "Edge", {"1 Edge"}},
               {true, "Edge", {"2 Edges"}},
               {true, "Face", {"2 Edges", "1 Face"}},
               {false, "Edge", {"1 Edge", "1 Face"}},
               {false, "Face", {"1 Edge"}},
               {false, "Edge", empty}};
  for (const auto& step : steps) {
    step.add ? list->SetObjectList(step.kind) : list->DelElemObjectList(step.kind);
    EXPECT_EQ(Lines(list.Get()), step.lines) << step.kind;
  }
}

// A fillet confirmed with OK, reopened in edition: an edge picked on its
// result is added to it, named on the pad as the first one, and the
// fillet is then made on both edges.
TEST_F(DressupCommandTest, AConfirmedFilletReopenedTakesAnEdgeOfItsResult) {
  Box();
  ZYLFrameDriver::StartCommand("Fillet");
  ASSERT_TRUE(Fillet());
  ZYLISpecObject_var fillet(Fillet().Get());
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  ASSERT_EQ(FeaturesOfType("EdgeFillet"), 1);
  ZYLDlgNotify::Reset();
  ZYLExecLogJournal::StartRecording();
  auto* modify = new ZYLPrtModifyFilletCommand(0, nullptr);
  modify->SetFillet(fillet);
  ZYLStateEngine::StartCommand(modify);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Messages().size(), 0u);
  ZYLCell* far = EdgeOf(Current(), Point(20, 20, 0), Point(20, 20, 20));
  ASSERT_NE(far, nullptr);
  ZYLFrameDriver::Pick(Picked(far, ResultOf(fillet)).Get());
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(ObjectCount(ZYLIEdgeFillet_var(fillet.Get())->GetObject()), 2);
  EXPECT_EQ(Count("AddObjectToFillet"), 1);
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  const double expected = PeerFilleted(5, {{{0, 0, 20}, {20, 0, 20}}, {{20, 20, 0}, {20, 20, 20}}});
  EXPECT_NEAR(CurrentVolume(), expected, 1e-6 * expected);
  // Reopened again, both edges are still found: nothing to repair.
  ZYLDlgNotify::Reset();
  auto* again = new ZYLPrtModifyFilletCommand(0, nullptr);
  again->SetFillet(fillet);
  ZYLStateEngine::StartCommand(again);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(ObjectCount(ZYLIEdgeFillet_var(fillet.Get())->GetObject()), 2);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// A chamfer confirmed with OK and reopened by a double-click: its arrow
// is read on the body it chamfers (shown, from the edge), a flip changes
// the side without an error, an edge the chamfer made is refused as not
// being one of its input's, and an edge of its result is added; OK makes
// the chamfer of both edges.
TEST_F(DressupCommandTest, ABuiltChamferReopenedShowsItsArrowAndTakesAnEdgeOfItsResult) {
  Box();
  ZYLFrameDriver::StartCommand("Chamfer");
  ASSERT_TRUE(Chamfer());
  ZYLISpecObject_var chamfer(Chamfer().Get());
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  ZYLFrameDriver::PressOK("ChamferPanel");
  ZYLFrameDriver::Pump();
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(chamfer.Get()).Get());
  ZYLFrameDriver::Pump();
  ZYLPrtModifyChamferCommand* modify = ChamferModify();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_GT(ZYLFrameDriver::Editor()->GetHSO()->GetSize(), 0);
  ZYLPrtChamferAxis* arrow = modify->GetArrow();
  ASSERT_EQ(arrow->IsShown(), 1);
  EXPECT_NEAR(arrow->GetOrigin().GetY(), 0, 1e-9);
  EXPECT_NEAR(arrow->GetOrigin().GetZ(), 20, 1e-9);
  const ZYLMathDirection before = arrow->GetFirstAxis();
  const int side = Chamfer()->GetReferenceFace();
  arrow->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Messages().size(), 0u);
  ASSERT_EQ(ChamferModify(), modify);
  EXPECT_EQ(Chamfer()->GetReferenceFace(), 1 - side);
  ASSERT_EQ(arrow->IsShown(), 1);
  EXPECT_NEAR(before * arrow->GetFirstAxis(), 0, 1e-9);
  // An edge between the chamfer's face and the top: made by the chamfer.
  ZYLCell* made = EdgeOf(Current(), Point(0, 1, 20), Point(20, 1, 20));
  if (!made) made = EdgeOf(Current(), Point(0, 0, 19), Point(20, 0, 19));
  ASSERT_NE(made, nullptr);
  auto own = Picked(made, ResultOf(chamfer));
  ZYLFrameDriver::Pick(own.Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp1"});
  EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(own.Get()));
  EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 1);
  ZYLDlgNotify::Reset();
  ZYLCell* far = EdgeOf(Current(), Point(20, 20, 0), Point(20, 20, 20));
  ASSERT_NE(far, nullptr);
  ZYLFrameDriver::Pick(Picked(far, ResultOf(chamfer)).Get());
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 2);
  ZYLFrameDriver::PressOK("ChamferPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(20, 20, 20).Shape();
  BRepFilletAPI_MakeChamfer peer(box);
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndAncestors(box, TopAbs_EDGE, TopAbs_FACE, faces);
  for (const auto& [a, b] : {std::pair{Point(0, 0, 20), Point(20, 0, 20)}, std::pair{Point(20, 20, 0), Point(20, 20, 20)}}) {
    const TopoDS_Edge edge = PeerEdgeOfShape(box, a, b);
    peer.Add(1, 1, edge, TopoDS::Face(faces.FindFromKey(edge).First()));
  }
  peer.Build();
  ASSERT_TRUE(peer.IsDone());
  EXPECT_NEAR(CurrentVolume(), PeerVolume(peer.Shape()), 1e-6 * 8000);
  // Reopened again, both edges are still found: nothing to repair.
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(chamfer.Get()).Get());
  ZYLFrameDriver::Pump();
  ASSERT_NE(ChamferModify(), nullptr);
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 2);
  EXPECT_EQ(ChamferModify()->GetArrow()->IsShown(), 1);
  ZYLFrameDriver::PressCancel("ChamferPanel");
}

// Shape mode with an edge selected before the command: the fillet is made
// on it and keeps it.
TEST_F(DressupCommandTest, AShapeFilletKeepsThePreselectedEdge) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
  ZYLFrameDriver::StartCommand("ShapeFillet");
  ZYLFrameDriver::Pump();
  ASSERT_TRUE(Fillet());
  EXPECT_EQ(ObjectCount(Fillet()->GetObject()), 1);
  EXPECT_EQ(Count("AddNewEdgeFilletWithConstantRadius"), 1);
  EXPECT_EQ(Count("WithdrawObjectToFillet"), 0);
  EXPECT_EQ(FilletModify()->GetPanel()->GetOKSensitivity(), ZYLDlgSensitive);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}


// The arrow on the first element, for both reference-face flags: on a
// face it starts on the face's last bounding edge and points into the face
// (flag 0) or into the face across its chosen sharp limit (flag 1); on a
// curved edge it starts on the edge itself, and into a lateral face it
// points along the pad.
enum ArrowShape { BoxTop, ArcEdge, CircleEdge };
class ChamferArrowTest : public DressupCommandTest, public ::testing::WithParamInterface<ArrowShape> {};

TEST_P(ChamferArrowTest, StartsOnTheEdgeItReadsForBothFlags) {
  using Shape = ArrowShape;
  const struct {
    Shape shape;
    Point centre;      // the origin lies at `distance` from it, at z = 20
    double distance;
    bool exact;        // the origin is the centre itself
    bool checkAxis;
    ZYLMathVector axis;
  } rows[][2] = {
      {{BoxTop, Point(0, 10, 20), 0, true, true, ZYLMathVector(1, 0, 0)},
       {BoxTop, Point(0, 10, 20), 0, true, true, ZYLMathVector(0, 0, -1)}},
      {{ArcEdge, Point(17, 3, 20), 3, false, true, ZYLMathVector(0, 0, -1)},
       {ArcEdge, Point(17, 3, 20), 3, false, false, ZYLMathVector()}},
      {{CircleEdge, Point(10, 10, 20), 5, false, true, ZYLMathVector(0, 0, -1)},
       {CircleEdge, Point(10, 10, 20), 5, false, false, ZYLMathVector()}},
  };
  {
    const auto& flags = rows[GetParam()];
    if (flags[0].shape == BoxTop) Box();
    if (flags[0].shape == ArcEdge) RoundedBox();
    if (flags[0].shape == CircleEdge) {
      ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
      ZYLISpecObject_var sketch =
          factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
      ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
      f.CreateCircle(f.CreatePoint(10, 10), 5);
      sketch->Update();
      _pad = Factory()->CreatePad(sketch, 20, 0, 0, 0, 1);
      ASSERT_TRUE(_pad);
      _pad->Update();
    }
    // The element: the top face, the top arc edge, the top circle.
    ZYLCell* element = flags[0].shape == BoxTop ? FaceAt(Current(), Point(10, 10, 20)) : nullptr;
    ZYLListPtrZYLCell edges;
    if (!element) Current()->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      Point c(0, 0, 0);
      edges[i]->EstimateCenter(c);
      const bool arc = flags[0].shape == ArcEdge && c.GetX() > 17 && c.GetY() < 3;
      if (c.GetZ() > 20 - 1e-6 && (flags[0].shape == CircleEdge || arc)) element = edges[i];
    }
    ASSERT_NE(element, nullptr);
    ZYLFrameDriver::StartCommand("Chamfer");
    ASSERT_TRUE(Chamfer());
    ZYLFrameDriver::Pick(Picked(element).Get());
    ASSERT_EQ(ObjectCount(Chamfer()->GetObject()), 1);
    ZYLPrtChamferAxis* arrow = ChamferModify()->GetArrow();
    for (int flag = 0; flag < 2; ++flag) {
      const auto& row = flags[flag];
      ASSERT_EQ(Chamfer()->GetReferenceFace(), flag);
      ASSERT_EQ(arrow->IsShown(), 1) << flag;
      const Point origin = arrow->GetOrigin();
      EXPECT_NEAR(origin.GetZ(), 20, 1e-6) << flag;
      const ZYLMathVector off = origin - row.centre;
      if (row.exact) {
        EXPECT_NEAR(off.Norm(), 0, 1e-6) << flag;
      } else {
        EXPECT_NEAR(std::hypot(off.GetX(), off.GetY()), row.distance, 1e-6) << flag;
      }
      if (row.checkAxis) {
        const ZYLMathDirection axis = arrow->GetFirstAxis();
        EXPECT_NEAR((ZYLMathVector(axis.GetX(), axis.GetY(), axis.GetZ()) - row.axis).Norm(), 0, 1e-6) << flag;
      }
      arrow->ActivateMan(nullptr, nullptr, nullptr);
      ZYLFrameDriver::Pump();
    }
    ZYLFrameDriver::PressCancel("ChamferPanel");
    ZYLFrameDriver::Pump();
  }
}
INSTANTIATE_TEST_SUITE_P(Shapes, ChamferArrowTest, ::testing::Values(BoxTop, ArcEdge, CircleEdge));

// A shape fillet is a constant-radius fillet: confirmed, it rounds the
// picked edge at the default radius and the body it filleted is no longer
// shown; a cancelled one leaves it shown.
TEST_F(DressupCommandTest, AConfirmedShapeFilletRoundsTheEdgeAndHidesItsInput) {
  Box();
  ZYLIGraphicProperties_var shown(_pad.Get());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->GetShowAttr(), ZYLShowStateShown);
  for (const bool ok : {false, true}) {
    ZYLFrameDriver::StartCommand("ShapeFillet");
    ZYLFrameDriver::Pick(Picked(BoxEdge(0)).Get());
    ASSERT_TRUE(Fillet());
    EXPECT_NE(Fillet()->GetFilletType(), 1);
    ZYLDlgNotify::Reset();
    ok ? ZYLFrameDriver::PressOK("EdgeFilletPanel") : ZYLFrameDriver::PressCancel("EdgeFilletPanel");
    ZYLFrameDriver::Pump();
    EXPECT_EQ(Messages().size(), 0u);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(shown->GetShowAttr(), ok ? ZYLShowStateHidden : ZYLShowStateShown) << ok;
  }
  ASSERT_EQ(FeaturesOfType("EdgeFillet"), 1);
  const double expected = PeerFilleted(5, {{{0, 0, 20}, {20, 0, 20}}});
  EXPECT_NEAR(CurrentVolume(), expected, 1e-6 * expected);
}

// Shape mode refuses an element of a feature that lies inside a body (its
// father a mechanical tool): an edge "PrtFilletInp6", a face
// "PrtFilletInp7"; the pick leaves the highlighted set and nothing is made.
// The pad is put under the part's body for the test (the features of a
// part's body have no father here otherwise).
TEST_F(DressupCommandTest, AShapeFilletRefusesAnElementOfAFeatureInsideABody) {
  Box();
  ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
  ASSERT_TRUE(tool);
  ZYLSpecObject* pad = _pad->GetSpecObject();
  pad->SetFather(tool->GetFeature(), 1);
  const struct {
    bool edge;
    const char* message;
  } rows[] = {{true, "PrtFilletInp6"}, {false, "PrtFilletInp7"}};
  for (const auto& row : rows) {
    ZYLFrameDriver::StartCommand("ShapeFillet");
    auto* creation = dynamic_cast<ZYLPrtCreateFilletCommand*>(ZYLFrameDriver::CurrentCommand());
    ASSERT_NE(creation, nullptr);
    ZYLDlgNotify::Reset();
    auto picked = Picked(row.edge ? BoxEdge(0) : FaceAt(Current(), Point(10, 10, 20)));
    ZYLFrameDriver::Pick(picked.Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
    EXPECT_FALSE(creation->GetFillet());
    EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(picked.Get()));
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelEdgeFace");
    EXPECT_EQ(FeaturesOfType("EdgeFillet"), 0);
    ZYLFrameDriver::EndContext();
  }
  pad->SetFather(nullptr, 1);
}

// A chamfer whose second edge lies on neither the body it chamfers nor the
// current one (the first pad's top edge, merged away by a second pad):
// its actions fail, each shows its error and the command keeps running.
TEST_F(DressupCommandTest, AChamferWhoseActionsFailShowsTheirErrorsAndKeepsRunning) {
  Box();
  ZYLISpecObject_var first = _pad;
  ZYLBody* firstResult = Result(first.Get());
  ZYLCell* merged = EdgeOf(firstResult, Point(0, 0, 20), Point(20, 0, 20));
  ASSERT_NE(merged, nullptr);
  const Corners square{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  _pad = Factory()->CreatePad(Sketch(square, true, 20), 5, 0, 0, 0, 1);
  ASSERT_TRUE(_pad);
  _pad->Update();
  ASSERT_EQ(EdgeOf(Current(), Point(0, 0, 20), Point(20, 0, 20)), nullptr);
  ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLPrtFeatureList objects;
  objects.Append(brep->CreateBRepFeature(EdgeOf(Current(), Point(0, 0, 25), Point(20, 0, 25)), _pad, MfTemporaryBody));
  objects.Append(brep->CreateBRepFeature(merged, first, MfTemporaryBody));
  ZYLISpecObject_var chamfer = Factory()->CreateChamfer(objects, 0, 0, 1.0, 1.0, 0, ZYLISpecObject_var());
  ASSERT_TRUE(chamfer);
  ZYLFrameDriver::DoubleClick(PathTo(chamfer.Get()).Get());
  ZYLFrameDriver::Pump();
  ZYLPrtModifyChamferCommand* modify = ChamferModify();
  ASSERT_NE(modify, nullptr);
  // The arrow's click (the flip), the mode and the propagation.
  ZYLPrtCreateChamferPanel* panel = modify->GetPanel();
  const std::function<void()> actions[] = {
      [&] { modify->GetArrow()->ActivateMan(nullptr, nullptr, nullptr); },
      [&] { panel->GetModeCombo()->UserSelect(1); },
      [&] { panel->GetPropagationCombo()->UserSelect(1); },
  };
  for (size_t a = 0; a < std::size(actions); ++a) {
    ZYLDlgNotify::Reset();
    actions[a]();
    ZYLFrameDriver::Pump();
    EXPECT_GE(Messages().size(), 1u) << a;
    EXPECT_EQ(ChamferModify(), modify) << a;
  }
  ZYLFrameDriver::PressCancel("ChamferPanel");
}

// A chamfer started on a selection of a sharp and a smooth edge: the
// smooth one refuses the whole pass, nothing is added and the list shows
// no element.
TEST_F(DressupCommandTest, AChamferSelectionWithASmoothEdgeAddsNothing) {
  RoundedBox();
  ASSERT_NE(SmoothEdge(), nullptr);
  ZYLCSO* cso = ZYLFrameDriver::Editor()->GetCSO();
  ASSERT_NE(cso, nullptr);
  auto sharp = Picked(EdgeOf(Current(), Point(20, 20, 0), Point(20, 20, 20)));
  auto smooth = Picked(SmoothEdge());
  cso->AddElement(sharp.Get());
  cso->AddElement(smooth.Get());
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::StartCommand("Chamfer");
  ZYLFrameDriver::Pump();
  ASSERT_TRUE(Chamfer());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp1"});
  EXPECT_EQ(ObjectCount(Chamfer()->GetObject()), 0);
  const std::vector<std::string> lines = Lines(ChamferModify()->GetPanel()->GetObjectList());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "No Selection");
  EXPECT_EQ(cso->GetSize(), 0);
  ZYLFrameDriver::PressCancel("ChamferPanel");
}

// A face with sharp limits is one "Face" object, in part and in shape
// mode (on the face's feature); the fillet blends its four edges (the peer
// fillets the top's four edges).
class FaceFilletTest : public DressupCommandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FaceFilletTest, AFaceWithSharpEdgesIsOneObject) {
  Box();
  const bool shape = std::string(GetParam()) == "ShapeFillet";
  ZYLFrameDriver::StartCommand(GetParam());
  ZYLCell* top = FaceAt(Current(), Point(10, 10, 20));
  ASSERT_NE(top, nullptr);
  ZYLFrameDriver::Pick(Picked(top).Get());
  ASSERT_TRUE(Fillet());
  EXPECT_EQ(Messages().size(), 0u);
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(Fillet()->GetObject());
  ASSERT_EQ(objects->Size(), 1);
  EXPECT_STREQ(ZYLPrtReferenceKind((*objects)[1]), "Face");
  EXPECT_EQ(Lines(FilletModify()->GetPanel()->GetObjectList()).size(), 1u);
  if (shape) {
    EXPECT_EQ(ZYLPrtInputShapeOf(ZYLISpecObject_var(Fillet().Get())).Get(), _pad.Get());
  }
  Fillet()->ModifyRadius(2);
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Messages().size(), 0u);
  const double expected = PeerFilleted(2, {{{0, 0, 20}, {20, 0, 20}},
                                           {{20, 0, 20}, {20, 20, 20}},
                                           {{20, 20, 20}, {0, 20, 20}},
                                           {{0, 20, 20}, {0, 0, 20}}});
  EXPECT_NEAR(CurrentVolume(), expected, 1e-6 * expected);
}
INSTANTIATE_TEST_SUITE_P(PartAndShape, FaceFilletTest, ::testing::Values("Fillet", "ShapeFillet"));

}  // namespace

