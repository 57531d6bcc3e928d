// Variable-radius edge fillets created and edited as a user does, on a
// 10 x 10 x 10 box: the creation in both modes and its journal, edge picks
// that toggle with their radius points, radii imposed at points, the radius
// points a click withdraws, the codes of the combos, the edit entry of the
// edge fillets, the defaults stored on OK only, the faults of the landed
// creation; solids against Open CASCADE.
#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIDatumFactory.h"
#include "ZYLSketchFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLGeoFactory.h"
#include "ZYLIFVertex.h"
#include "ZYLPlane.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPoint.h"
#include "ZYLPrtCreateVarFilletCommand.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFilletCreation.h"
#include "ZYLPrtFilletEdit.h"
#include "ZYLMfDimensions.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLPrtModifyFilletCommand.h"
#include "ZYLPrtVarFilletCommon.h"
#include "ZYLStateEngine.h"

// A dimension constraint of a test type showing the parameter kept for
// its name.
inline std::map<std::string, ZYLICkeParm_var> varFilletShownParameters;
class VarFilletTestDimConstraint : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int GetCstType() { return 1; }
  void GetDimMath(ZYLDimMath&) {}
  void GetElements(ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) {
    oFirst = oSecond = oThird = ZYLBaseUnknown_var();
  }
  ZYLICkeParm_var GetParameter() {
    const auto shown = varFilletShownParameters.find(ZYLISpecObject_var(GetImpl())->GetName().ConvertToChar());
    return shown == varFilletShownParameters.end() ? ZYLICkeParm_var() : shown->second;
  }
};
ZYLImplementClass(VarFilletTestDimConstraint, ZYLBaseUnknown, ZYLDataExtension, "VarFilletTestDimCst", "SolidShapingUITests");
ZYLBindInterface(ZYLIDimCst, VarFilletTestDimConstraint);

namespace {

using Point = ZYLMathPoint;
using Objects = ZYLListVal<ZYLISpecObject_var>;

int Size(ZYLListVal<ZYLISpecObject_var>* iList) {
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> owned(iList);
  return owned ? owned->Size() : 0;
}

class VarFilletCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    const char* path = getenv("ZYLMsgCatalogPath");
    ASSERT_NE(path, nullptr);
    std::ofstream out(std::string(path) + "/ZYLPrtErrorMsg.ZYLMsg", std::ios::app);
    for (int n = 1; n <= 16; ++n)
      out << "PrtFilletInp" << n << " = \"PrtFilletInp" << n << (n == 16 ? " /p1 /p2" : "") << "\";\n";
    out.close();
    ZYLMsgCatalog::ResetCatalogs();
    _shape = ZYLString("SHAPE");
    _part = ZYLString("PART");
    _other = ZYLString("x");
    ZYLMake<ZYLCommandHeader>("VarFillet", "SolidFeaturesUI", "ZYLPrtCreateVarFilletCommand", &_part);
    ZYLMake<ZYLCommandHeader>("VarFilletNone", "SolidFeaturesUI", "ZYLPrtCreateVarFilletCommand");
    ZYLMake<ZYLCommandHeader>("VarFilletOther", "SolidFeaturesUI", "ZYLPrtCreateVarFilletCommand", &_other);
    ZYLMake<ZYLCommandHeader>("ShapeVarFillet", "SolidFeaturesUI", "ZYLPrtCreateVarFilletCommand", &_shape);
  }
  // The 10 x 10 x 10 box: a pad of the square at z = 0.
  void Box() {
    const Corners square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    _pad = Factory()->CreatePad(Sketch(square, true, 0), 10, 0, 0, 0, 1);
    ASSERT_TRUE(_pad);
    _pad->Update();
    ASSERT_NE(Result(_pad.Get()), nullptr);
  }
  ZYLBody* Current() { return part->GetBRepContainer()->GetCurrentBody(); }
  static Point PointOf(ZYLVertex* iVertex) { return iVertex->GetPoint()->GetMathPoint(); }
  ZYLCell* EdgeOf(const Point& iA, const Point& iB) {
    ZYLListPtrZYLCell edges;
    if (ZYLBody* body = Current()) body->GetAllCells(edges, 1);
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
  ZYLCell* VertexAt(const Point& iAt) {
    ZYLListPtrZYLCell vertices;
    if (ZYLBody* body = Current()) body->GetAllCells(vertices, 0);
    for (int i = 1; i <= vertices.Size(); ++i)
      if ((PointOf(dynamic_cast<ZYLVertex*>(vertices[i])) - iAt).Norm() < 1e-6) return vertices[i];
    return nullptr;
  }
  // The path a user picks: the part, its body, the element on the result
  // (and where the pick met it).
  ZYLHandler<ZYLPathElement> Picked(ZYLCell* iCell, const Point* iAt = nullptr) {
    ZYLISpecObject_var scope;
    if (_pad) ZYLIShapeInOutAccess_var(_pad.Get())->GetResultOUT(scope);
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      path->AddChildElement(static_cast<ZYLBaseUnknown*>(tool->GetFeature()));
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{iCell}, scope);
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    if (iAt) {
      auto* where = new ZYLGraphicElementIntersection(*iAt);
      path->AddChildElement(where);
      where->Release();
    }
    return path;
  }
  // The vertical edge at x = y = 0 and the top front edge.
  ZYLCell* Vertical() { return EdgeOf(Point(0, 0, 0), Point(0, 0, 10)); }
  ZYLCell* TopFront() { return EdgeOf(Point(0, 0, 10), Point(10, 0, 10)); }
  ZYLCell* Far() { return EdgeOf(Point(10, 10, 0), Point(10, 10, 10)); }
  ZYLPrtModifyVarFilletCommand* Modify() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyVarFilletCommand*>(current ? current->GetActiveLeaf() : nullptr);
  }
  ZYLIEdgeFillet_var Fillet() {
    return Modify() ? ZYLIEdgeFillet_var(Modify()->GiveMyFeature().Get()) : ZYLIEdgeFillet_var();
  }
  int FeaturesOfType(const char* iType) {
    int n = 0;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        n += ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(f))->GetType() == iType;
    return n;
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
  static int Lines(ZYLPrtSelectObject* iList, const char* iWord = nullptr) {
    ZYLDlgSelectorList* editor = iList->GetEditor();
    int total = 0;
    for (int row = 0; row < editor->GetLineCount(); ++row) {
      ZYLString text;
      editor->GetLine(text, row);
      const std::string line = text.CastToCharPtr();
      if (iWord && line.find(iWord) == std::string::npos) continue;
      total += std::atoi(line.c_str());
    }
    return total;
  }
  void ToPointList() {
    Modify()->GetPanel()->GetPointList()->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    ASSERT_EQ(Modify()->GetCurrentStateName(), std::string("SelVertexPoint"));
  }
  void ToEdgeList() {
    Modify()->GetPanel()->GetObjectList()->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    ASSERT_EQ(Modify()->GetCurrentStateName(), std::string("SelEdge"));
  }
  double CurrentVolume() {
    PeerConversion shape = PeerShapeOfBody(Current());
    // The variable ribbons' surfaces go through the operators' converter.
    if (!shape.failure.empty()) shape.shape = ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(Current());
    if (shape.shape.IsNull()) return -2;
    EXPECT_TRUE(BRepCheck_Analyzer(shape.shape).IsValid());
    return PeerVolume(shape.shape);
  }
  // A datum point or plane feature of the part.
  ZYLISpecObject_var Datum(ZYLGeometry* iGeometry) {
    ZYLIDatumFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLListValZYLBaseUnknown_var geometry;
    geometry.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(iGeometry)));
    return factory->CreateDatum(&geometry);
  }
  // The box with its front right vertical edge rounded in the sketch
  // (radius 3): its edges at x = 7 on the front are smooth.
  void RoundedBox() {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    ZYLI2DPoint* p0 = f.CreatePoint(0, 0);
    ZYLI2DPoint* p1 = f.CreatePoint(7, 0);
    ZYLI2DPoint* p2 = f.CreatePoint(10, 3);
    ZYLI2DPoint* p3 = f.CreatePoint(10, 10);
    ZYLI2DPoint* p4 = f.CreatePoint(0, 10);
    f.CreateLine(p0, p1);
    f.CreateArcAbout(f.CreatePoint(7, 3), p1, p2);
    f.CreateLine(p2, p3);
    f.CreateLine(p3, p4);
    f.CreateLine(p4, p0);
    sketch->Update();
    _pad = Factory()->CreatePad(sketch, 10, 0, 0, 0, 1);
    ASSERT_TRUE(_pad);
    _pad->Update();
  }
  ZYLString _shape, _part, _other;
  ZYLISpecObject_var _pad;
};

// "PART", none or any other argument: an empty fillet at once, journaled
// only while recording; "SHAPE" with a preselected edge: that edge with
// the stored default radius imposed, relimited by connection.
TEST_F(VarFilletCommandTest, TheCreationInBothModes) {
  Box();
  for (const char* header : {"VarFillet", "VarFilletNone", "VarFilletOther"}) {
    SCOPED_TRACE(header);
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand(header);
    ASSERT_TRUE(Fillet());
    EXPECT_EQ(Fillet()->GetFilletType(), 1);
    EXPECT_EQ(Size(Fillet()->GetObject()), 0);
    EXPECT_EQ(Modify()->GetContextKind(), 0);
    const ZYLICallTrac2* created = Last("AddNewEdgeFilletWithVaryingRadius");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetCount(), 5);
    ASSERT_EQ(created->GetArgumentCount(), 4);
    auto* none = dynamic_cast<ZYLMOReference*>(created->GetArgument(1)->_object.Get());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetElement(), nullptr);
    EXPECT_EQ(created->GetArgument(2)->_integer, 1);
    EXPECT_EQ(created->GetArgument(3)->_integer, 1);
    EXPECT_DOUBLE_EQ(created->GetArgument(4)->_real, 5.0);
    EXPECT_TRUE(created->HasResult());
    EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(), ZYLDlgInsensitive);
    ZYLFrameDriver::PressCancel("EdgeFilletPanel");
    ZYLFrameDriver::Pump();
    ZYLExecLogJournal::StopRecording();
  }
  ZYLExecLogJournal::Reset();
  ZYLFrameDriver::StartCommand("VarFillet");
  EXPECT_EQ(Count("AddNewEdgeFilletWithVaryingRadius"), 0);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
  ZYLFrameDriver::Pump();

  ZYLISpecObject_var first = Factory()->CreateDefaultVarEdgeFillet();
  ZYLIPrtEdgeFillet_var(first.Get())->SetDefaultRadius(2.5);
  ZYLFrameDriver::Editor()->GetCSO()->AddElement(Picked(Vertical()).Get());
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ShapeVarFillet");
  ASSERT_TRUE(Fillet());
  EXPECT_EQ(Size(Fillet()->GetObject()), 1);
  EXPECT_EQ(Fillet()->GetBoundariesRelimitation(), 2);
  std::unique_ptr<Objects> vertices(Fillet()->GetVertex());
  ASSERT_EQ(vertices->Size(), 2);
  EXPECT_DOUBLE_EQ(Fillet()->GetRadiusOnVertex((*vertices)[1]), 2.5);
  const ZYLICallTrac2* created = Last("AddNewEdgeFilletWithVaryingRadius");
  ASSERT_NE(created, nullptr);
  EXPECT_NE(dynamic_cast<ZYLMOReference*>(created->GetArgument(1)->_object.Get())->GetElement(), nullptr);
  EXPECT_DOUBLE_EQ(created->GetArgument(4)->_real, 2.5);
  ASSERT_NE(Last("put_FilletBoundaryRelimitation"), nullptr);
  EXPECT_EQ(Last("put_FilletBoundaryRelimitation")->GetArgument(1)->_integer, 2);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
}

// Shape-mode refusals: an edge without producing feature, one that cannot
// be referenced, one of a body's feature: the message once, nothing made
// or journaled, the pick out of the highlighted set, back in "SelEdge".
TEST_F(VarFilletCommandTest, AShapeModePickThatFailsMakesNothing) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ShapeVarFillet");
  auto* creation = dynamic_cast<ZYLPrtCreateVarFilletCommand*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(creation, nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelEdge");
  auto orphan = ZYLMake<ZYLPathElement>(PartFeature());
  auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{Vertical()}, ZYLISpecObject_var());
  orphan->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
  access->Release();
  const int before = FeaturesOfType("EdgeFillet");
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(orphan.Get());
  ZYLFrameDriver::Pump();
  if (ZYLIREdge_var(access)->GetFeature()) {
    GTEST_SKIP() << "the orphan edge found a producing feature";
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp1"});
  EXPECT_FALSE(creation->GetFillet());
  EXPECT_EQ(FeaturesOfType("EdgeFillet"), before);
  EXPECT_EQ(Count("AddNewEdgeFilletWithVaryingRadius"), 0);
  EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(orphan.Get()));
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelEdge");
  ZYLFrameDriver::EndContext();
}

// Edge picks toggle: an added edge brings its two end radii (two "Vertex"
// entries, one "AddEdgeToFillet"); picked again it goes with them.
TEST_F(VarFilletCommandTest, AnEdgePickedTwiceIsWithdrawnWithItsRadiusPoints) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLPrtCreateVarFilletPanel* panel = Modify()->GetPanel();
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(Size(Fillet()->GetObject()), 1);
  EXPECT_EQ(Size(Fillet()->GetVertex()), 2);
  EXPECT_EQ(Modify()->GetRadiusPoints().size(), 2u);
  EXPECT_EQ(Lines(panel->GetPointList(), "Vertex"), 2);
  EXPECT_EQ(Lines(panel->GetObjectList(), "Edge"), 1);
  EXPECT_EQ(Count("AddEdgeToFillet"), 1);
  EXPECT_DOUBLE_EQ(Last("AddEdgeToFillet")->GetArgument(2)->_real, 5.0);
  EXPECT_EQ(panel->GetOKSensitivity(), ZYLDlgSensitive);
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  EXPECT_EQ(Size(Fillet()->GetObject()), 0);
  EXPECT_EQ(Size(Fillet()->GetVertex()), 0);
  EXPECT_EQ(Modify()->GetRadiusPoints().size(), 0u);
  EXPECT_EQ(Count("WithdrawEdgeToFillet"), 1);
  EXPECT_EQ(panel->GetOKSensitivity(), ZYLDlgInsensitive);
  // Again: added back at the panel's current radius.
  ZYLIParmAsStored_var(panel->GetParm().Get())->SetValueStored(3.0);
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  EXPECT_EQ(Size(Fillet()->GetObject()), 1);
  EXPECT_DOUBLE_EQ(Last("AddEdgeToFillet")->GetArgument(2)->_real, 3.0);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// Radius points are active after the point list only; a click then
// withdraws that vertex alone; the last withdrawn leaves OK insensitive
// and the editor on the radius literal.
TEST_F(VarFilletCommandTest, ARadiusPointClickWithdrawsItsVertexOnlyAfterThePointList) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  ASSERT_EQ(Modify()->GetRadiusPoints().size(), 2u);
  ZYLPrtVarFilletPoint* first = Modify()->GetRadiusPoints()[0];
  first->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Size(Fillet()->GetVertex()), 2);
  EXPECT_EQ(Count("WithdrawImposedVertex"), 0);
  ToPointList();
  Modify()->GetRadiusPoints()[0]->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Size(Fillet()->GetVertex()), 1);
  EXPECT_EQ(Count("WithdrawImposedVertex"), 1);
  EXPECT_EQ(Lines(Modify()->GetPanel()->GetPointList(), "Vertex"), 1);
  EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(), ZYLDlgSensitive);
  Modify()->GetRadiusPoints()[0]->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Size(Fillet()->GetVertex()), 0);
  EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(), ZYLDlgInsensitive);
  ZYLIPrtEdgeFillet_var defaults(Fillet().Get());
  EXPECT_EQ(Modify()->GetPanel()->GetParm().Get(), ZYLPrtParmHandle(defaults->AddVarRadiusLitteral()).Get());
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// Points imposed in "SelVertexPoint": a vertex at an end of a fillet edge
// goes exactly to ratio 0 or 1; a vertex on no fillet edge with none of
// its edges preselected is refused; a preselected edge of it is brought
// in; a plane that is no feature is refused; each error leaves the fillet
// as it was and the agent armed.
TEST_F(VarFilletCommandTest, PointsImposedAtVerticesAndTheirRefusals) {
  Box();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  // Withdraw the end radii the edge brought.
  ToPointList();
  while (!Modify()->GetRadiusPoints().empty()) Modify()->GetRadiusPoints()[0]->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(Size(Fillet()->GetVertex()), 0);
  const struct {
    Point at;
    double ratio;
  } ends[] = {{Point(0, 0, 0), 0.0}, {Point(0, 0, 10), 1.0}};
  for (const auto& end : ends) {
    ZYLCell* vertex = VertexAt(end.at);
    ASSERT_NE(vertex, nullptr);
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::Pick(Picked(vertex).Get());
    EXPECT_EQ(Messages().size(), 0u);
    std::unique_ptr<Objects> places(Fillet()->GetVertex());
    ASSERT_GE(places->Size(), 1);
    ZYLIMfPointOnEdge_var onEdge((*places)[places->Size()].Get());
    ASSERT_TRUE(onEdge);
    ZYLEdge* support = nullptr;
    double local = -1;
    onEdge->GetSupportEdge(support, local);
    ZYLVertex* s = nullptr;
    ZYLVertex* e = nullptr;
    support->GetVertices(&s, &e);
    EXPECT_DOUBLE_EQ(onEdge->GetRatio(), static_cast<ZYLCell*>(s) == vertex ? 0.0 : 1.0);
    EXPECT_TRUE(Modify()->GetVertexAgent()->IsOutputSet() == 0);
  }
  EXPECT_EQ(Size(Fillet()->GetVertex()), 2);
  // A vertex on no fillet edge, none of its edges preselected.
  const int places = Size(Fillet()->GetVertex());
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Editor()->GetPSO()->Empty();
  ZYLFrameDriver::Pick(Picked(VertexAt(Point(10, 10, 10))).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp3"});
  EXPECT_EQ(Size(Fillet()->GetVertex()), places);
  EXPECT_EQ(Modify()->GetVertexAgent()->IsOutputSet(), 0);
  // With one of its edges preselected, that edge is brought in.
  ZYLFrameDriver::Editor()->GetPSO()->AddElement(
      static_cast<ZYLBaseUnknown*>(EdgeOf(Point(10, 10, 0), Point(10, 10, 10))));
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(Picked(VertexAt(Point(10, 10, 10))).Get());
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(Size(Fillet()->GetVertex()), places + 1);
  EXPECT_EQ(Size(Fillet()->GetObject()), 2);
  EXPECT_EQ(Lines(Modify()->GetPanel()->GetObjectList(), "Edge"), 2);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// A point feature and a plane feature take a radius ("Point", "Plane": the
// plane in the highlighted set); picked again, withdrawn.
TEST_F(VarFilletCommandTest, PointAndPlaneFeaturesToggleTheirRadius) {
  Box();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  ToPointList();
  ZYLGeoFactory* geometry = part->GetGeometricContainer();
  ZYLISpecObject_var plane = Datum(geometry->CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0),
                                                         ZYLMathVector(0, 1, 0)));
  ASSERT_TRUE(plane);
  const int before = Size(Fillet()->GetVertex());
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(Size(Fillet()->GetVertex()), before + 1);
  EXPECT_EQ(Lines(Modify()->GetPanel()->GetPointList(), "Plane"), 1);
  ZYLPrtVarFilletPoint* point = Modify()->GetRadiusPoints().back();
  ASSERT_NE(point->GetPointPathElement(), nullptr);
  EXPECT_TRUE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(point->GetPointPathElement()));
  // Picked again: withdrawn.
  ZYLHandler<ZYLPathElement> shown(point->GetPointPathElement());
  ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
  EXPECT_EQ(Size(Fillet()->GetVertex()), before);
  EXPECT_EQ(Lines(Modify()->GetPanel()->GetPointList(), "Plane"), 0);
  EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(shown.Get()));
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// The combos' lines give the fillet's modes and the scripting codes
// (propagation and variation inverted, boundary 3 and 4 exchanged).
TEST_F(VarFilletCommandTest, TheCombosJournalTheirCodes) {
  Box();
  ZYLFrameDriver::Editor()->GetCSO()->AddElement(Picked(Vertical()).Get());
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ShapeVarFillet");
  ASSERT_TRUE(Fillet());
  ZYLPrtCreateVarFilletPanel* panel = Modify()->GetPanel();
  const struct {
    ZYLDlgCombo* combo;
    const char* method;
    int line, value, code;
  } rows[] = {{panel->GetPropagationCombo(), "put_EdgePropagation", 1, 1, 0},
              {panel->GetPropagationCombo(), "put_EdgePropagation", 0, 0, 1},
              {panel->GetVariationCombo(), "put_FilletVariation", 1, 1, 0},
              {panel->GetVariationCombo(), "put_FilletVariation", 0, 0, 1},
              {panel->GetBoundaryCombo(), "put_FilletBoundaryRelimitation", 0, 2, 2},
              {panel->GetBoundaryCombo(), "put_FilletBoundaryRelimitation", 1, 1, 1},
              {panel->GetBoundaryCombo(), "put_FilletBoundaryRelimitation", 2, 3, 4},
              {panel->GetBoundaryCombo(), "put_FilletBoundaryRelimitation", 3, 4, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.method) + " " + std::to_string(row.line));
    row.combo->UserSelect(row.line);
    ZYLFrameDriver::Pump();
    const int value = row.combo == panel->GetPropagationCombo() ? Fillet()->GetPropagation()
                      : row.combo == panel->GetVariationCombo() ? Fillet()->GetVariation()
                                                                : Fillet()->GetBoundariesRelimitation();
    EXPECT_EQ(value, row.value);
    ASSERT_NE(Last(row.method), nullptr);
    EXPECT_EQ(Last(row.method)->GetArgument(1)->_integer, row.code);
  }
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// The peer's 10 box with the same edge rounded from radius 1 to 3 by the
// same law.
double PeerVolumeOf(int iVariation) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  BRepFilletAPI_MakeFillet fillet(box);
  const TopoDS_Edge edge = PeerEdgeOfShape(box, Point(0, 0, 0), Point(0, 0, 10));
  if (iVariation == 1) {
    fillet.Add(1.0, 3.0, edge);
  } else {
    fillet.Add(edge);
    TColgp_Array1OfPnt2d law(1, 2);
    law(1) = gp_Pnt2d(0.0, 1.0);
    law(2) = gp_Pnt2d(1.0, 3.0);
    fillet.SetRadius(law, 1, 1);
  }
  fillet.Build();
  if (!fillet.IsDone()) return -1;
  EXPECT_TRUE(BRepCheck_Analyzer(fillet.Shape()).IsValid());
  return PeerVolume(fillet.Shape());
}

// OK on one edge with radii 1 and 3 at its ends, linear and cubic: the
// solid as the peer's; the radius confirmed becomes the next default.
class VarFilletSolidTest : public VarFilletCommandTest, public ::testing::WithParamInterface<int> {};

TEST_P(VarFilletSolidTest, MatchesThePeer) {
  const int variation = GetParam();
  Box();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  Modify()->GetPanel()->GetVariationCombo()->UserSelect(variation);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Fillet()->GetVariation(), variation);
  std::unique_ptr<Objects> places(Fillet()->GetVertex());
  ASSERT_EQ(places->Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    ZYLMathPoint at;
    ZYLIMfPointOnEdge_var((*places)[i].Get())->GetPoint(at);
    Fillet()->ModifyRadiusOnVertex((*places)[i], at.GetZ() < 5 ? 1.0 : 3.0);
  }
  ZYLISpecObject_var fillet(Fillet().Get());
  // The editor shows the last imposed radius: confirmed, it is the next
  // default.
  const double shown = Modify()->GetPanel()->GetCurrentValue();
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  const double expected = PeerVolumeOf(variation);
  ASSERT_GT(expected, 0);
  EXPECT_NEAR(CurrentVolume(), expected, 1e-6 * expected);
  EXPECT_DOUBLE_EQ(ZYLIPrtEdgeFillet_var(fillet.Get())->GetDefaultRadius(), shown);
}
INSTANTIATE_TEST_SUITE_P(LinearAndCubic, VarFilletSolidTest, ::testing::Values(1, 0));

// OK with 4 stores 4; 6 typed then Cancel leaves 4 and the box whole; the
// next shape-mode fillet imposes 4.
TEST_F(VarFilletCommandTest, OnlyOKStoresTheDefaultRadius) {
  Box();
  ZYLFrameDriver::StartCommand("VarFillet");
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  ZYLISpecObject_var first(Fillet().Get());
  ZYLIParmAsStored_var(Modify()->GetPanel()->GetParm().Get())->SetValueStored(4.0);
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  ASSERT_DOUBLE_EQ(ZYLIPrtEdgeFillet_var(first.Get())->GetDefaultRadius(), 4.0);
  ZYLFrameDriver::StartCommand("VarFillet");
  ZYLFrameDriver::Pick(Picked(Far()).Get());
  ZYLIParmAsStored_var(Modify()->GetPanel()->GetParm().Get())->SetValueStored(6.0);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_DOUBLE_EQ(ZYLIPrtEdgeFillet_var(first.Get())->GetDefaultRadius(), 4.0);
  EXPECT_EQ(FeaturesOfType("EdgeFillet"), 1);
  // The next fillet's radius literal starts at 4.
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  EXPECT_DOUBLE_EQ(Modify()->GetPanel()->GetCurrentValue(), 4.0);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// Editing: type 0 the constant command, 1 the variable one; another type
// none (the edit ends at once); a fillet inside a body changes no display.
TEST_F(VarFilletCommandTest, TheEditOpensTheCommandOfTheFilletsType) {
  Box();
  Objects edges;
  ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  edges.Append(brep->CreateBRepFeature(Vertical(), MfPermanentBody));
  ZYLISpecObject_var constant = Factory()->CreateFillet(edges, 0, 2.0, ZYLISpecObject_var());
  ZYLISpecObject_var variable = Factory()->CreateFillet(edges, 0, 0, ZYLISpecObject_var());
  ASSERT_TRUE(constant && variable);
  EXPECT_EQ(ZYLIEdgeFillet_var(variable.Get())->GetFilletType(), 1);
  {
    ZYLHandler<ZYLPrtEditFilletCommand> edit(new ZYLPrtEditFilletCommand(constant), ZYLAdopt);
    EXPECT_NE(dynamic_cast<ZYLPrtModifyFilletCommand*>(edit->GetModifyCommand()), nullptr);
  }
  {
    ZYLHandler<ZYLPrtEditFilletCommand> edit(new ZYLPrtEditFilletCommand(variable), ZYLAdopt);
    EXPECT_NE(dynamic_cast<ZYLPrtModifyVarFilletCommand*>(edit->GetModifyCommand()), nullptr);
  }
  {
    ZYLHandler<ZYLPrtEditFilletCommand> edit(new ZYLPrtEditFilletCommand(_pad), ZYLAdopt);
    EXPECT_EQ(edit->GetModifyCommand(), nullptr);
  }
  // A fillet made in the part: edited on "PART", its display untouched.
  for (ZYLISpecObject_var made : {constant, variable})
    if (LifeCycleObject_var life{made.Get()}) life->remove(0);
  ZYLFrameDriver::StartCommand("VarFillet");
  ZYLFrameDriver::Pick(Picked(TopFront()).Get());
  ZYLISpecObject_var made(Fillet().Get());
  ZYLFrameDriver::PressOK("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::DoubleClick(PathTo(made.Get()).Get());
  ZYLFrameDriver::Pump();
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(Modify()->GetDressupMode(), 0);
  EXPECT_EQ(Modify()->GetContextKind(), 0);
  EXPECT_EQ(Size(Fillet()->GetObject()), 1);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
  ZYLFrameDriver::Pump();
}

// Reopened with one lost edge and one lost vertex: both removed,
// "PrtFilletInp16" with 1 and 1, the command usable.
TEST_F(VarFilletCommandTest, AReopenedFilletLosesItsLostEdgeAndVertex) {
  Box();
  ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var good = brep->CreateBRepFeature(Vertical(), MfPermanentBody);
  ZYLISpecObject_var lost =
      brep->CreateBRepFeature(ZYLUnicodeString("Edge:(Brp:(Pad.1;MfKeyExtrudedFrom:(99));Pad.1)"), MfPermanentBody);
  ASSERT_EQ(ZYLPrtReferenceResolves(lost), 0);
  ZYLISpecObject_var fillet = Factory()->CreateDefaultVarEdgeFillet();
  ZYLIEdgeFillet_var editing(fillet.Get());
  Objects objects;
  objects.Append(good);
  editing->AddObject(objects);
  editing->AddFilletRadius(good, 2.0);
  Objects more;
  more.Append(lost);
  editing->AddObject(more);
  // A radius whose place is gone.
  ZYLISpecObject_var gone = ZYLMfCreatePointOnEdge(good, 0.5);
  editing->AddFilletRadius(gone, 2.0);
  LifeCycleObject_var(gone.Get())->remove(0);
  const int places = Size(editing->GetVertex());
  ZYLDlgNotify::Reset();
  auto* modify = new ZYLPrtModifyVarFilletCommand(0, nullptr);
  modify->SetFillet(fillet);
  ZYLStateEngine::StartCommand(modify);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp16 1 1"});
  EXPECT_EQ(Size(editing->GetObject()), 1);
  EXPECT_EQ(Size(editing->GetVertex()), places - 1);
  EXPECT_EQ(modify->GetDisplayerCount(), 1);
  // Still usable: the other edge is taken.
  ZYLFrameDriver::Pick(Picked(TopFront()).Get());
  EXPECT_EQ(Size(editing->GetObject()), 2);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}


// A refused edge in a pass of several picks (a smooth edge after a sharp
// one) drops the whole pass: "PrtFilletInp1", nothing added, and the
// reference made for the sharp edge does not stay in the part.
TEST_F(VarFilletCommandTest, ARefusedPassLeavesNoReferenceBehind) {
  RoundedBox();
  ZYLCell* smooth = EdgeOf(Point(7, 0, 0), Point(7, 0, 10));
  ASSERT_NE(smooth, nullptr);
  auto breps = [&] {
    int n = 0;
    for (ZYLSpecObject* object : static_cast<ZYLFeatContainer*>(part)->GetInstanceList(0))
      n += object && ZYLIMfBRep_var(static_cast<ZYLBaseUnknown*>(object)) ? 1 : 0;
    return n;
  };
  ZYLSO* cso = ZYLFrameDriver::Editor()->GetCSO();
  cso->AddElement(Picked(Vertical()).Get());
  cso->AddElement(Picked(smooth).Get());
  const int before = breps();
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp1"});
  EXPECT_EQ(Size(Fillet()->GetObject()), 0);
  EXPECT_EQ(Lines(Modify()->GetPanel()->GetObjectList(), "Edge"), 0);
  EXPECT_EQ(breps(), before);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// The keep-edge list leads to its own state; a radius point clicked after the edge list changes nothing; a
// plane that is no feature is refused with "PrtFilletInp15".
TEST_F(VarFilletCommandTest, KeepEdgesInactivePointsAndPlainPlanes) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  // The keep-edge list leads to the keep-edge state (the variable
  // fillet feature keeps no edges to keep: nothing is checked there).
  Modify()->GetPanel()->GetKeepEdgeList()->GetEditor()->UserSelect(0);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(Modify()->GetCurrentStateName(), std::string("KeepEdgeState"));
  // Point list, then edge list: the points are inactive again.
  ToPointList();
  ToEdgeList();
  Modify()->GetRadiusPoints()[0]->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Size(Fillet()->GetVertex()), 2);
  EXPECT_EQ(Count("WithdrawImposedVertex"), 0);
  // A plain plane.
  ToPointList();
  ZYLPlane* plane = part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0),
                                                               ZYLMathVector(0, 1, 0));
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  path->AddChildElement(static_cast<ZYLBaseUnknown*>(plane));
  ZYLDlgNotify::Reset();
  EXPECT_EQ(ZYLFrameDriver::Pick(path.Get()), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp15"});
  EXPECT_EQ(Size(Fillet()->GetVertex()), 2);
  EXPECT_EQ(Modify()->GetVertexAgent()->IsOutputSet(), 0);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}


// Shape mode: an edge that cannot be referenced (smooth) is refused with
// "PrtFilletInp1" once: no fillet left, nothing journaled, the pick out of
// the highlighted set, another pick awaited in "SelEdge".
TEST_F(VarFilletCommandTest, AShapeModeSmoothEdgeIsRefused) {
  RoundedBox();
  ZYLCell* smooth = EdgeOf(Point(7, 0, 0), Point(7, 0, 10));
  ASSERT_NE(smooth, nullptr);
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ShapeVarFillet");
  auto* creation = dynamic_cast<ZYLPrtCreateVarFilletCommand*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(creation, nullptr);
  const int before = FeaturesOfType("EdgeFillet");
  ZYLDlgNotify::Reset();
  auto pick = Picked(smooth);
  ZYLFrameDriver::Pick(pick.Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp1"});
  EXPECT_FALSE(creation->GetFillet());
  EXPECT_EQ(FeaturesOfType("EdgeFillet"), before);
  EXPECT_EQ(Count("AddNewEdgeFilletWithVaryingRadius"), 0);
  EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(pick.Get()));
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelEdge");
  // The next pick is taken.
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  EXPECT_TRUE(creation->GetFillet());
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}
// Part mode: an edge or a vertex whose producing feature makes no body is
// refused with "PrtFilletInp14": nothing imposed, the agent re-armed.
TEST_F(VarFilletCommandTest, APartModePickWithoutProducingBodyIsRefused) {
  Box();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  ToPointList();
  const Point middle(0, 0, 5);
  const struct {
    const char* name;
    ZYLCell* cell;
    const Point* at;
  } rows[] = {{"edge", Vertical(), &middle}, {"vertex", VertexAt(Point(0, 0, 10)), nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.cell, nullptr);
    // No scope: the access finds no producing feature.
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{row.cell}, ZYLISpecObject_var());
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    if (row.at) {
      auto* where = new ZYLGraphicElementIntersection(*row.at);
      path->AddChildElement(where);
      where->Release();
    }
    const int before = Size(Fillet()->GetVertex());
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::Pick(path.Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp14"});
    EXPECT_EQ(Size(Fillet()->GetVertex()), before);
    EXPECT_EQ(Modify()->GetVertexAgent()->IsOutputSet(), 0);
    EXPECT_EQ(Modify()->GetCurrentStateName(), std::string("SelVertexPoint"));
  }
  // The same edge picked through its body is taken.
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(Picked(Vertical(), &middle).Get());
  EXPECT_EQ(Messages().size(), 0u);
  EXPECT_EQ(Size(Fillet()->GetVertex()), 3);
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
}

// A radius's dimension picked in any state puts that radius in the panel's
// editor and highlights that dimension; the agent takes the next pick.
TEST_F(VarFilletCommandTest, APickedDimensionEditsItsRadius) {
  Box();
  ZYLFrameDriver::StartCommand("VarFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(Picked(Vertical()).Get());
  std::unique_ptr<Objects> places(Fillet()->GetVertex());
  ASSERT_EQ(places->Size(), 2);
  Fillet()->ModifyRadiusOnVertex((*places)[1], 7.0);
  Fillet()->ModifyRadiusOnVertex((*places)[2], 3.0);
  ZYLISpecObject_var feature(Fillet().Get());
  // Each radius's dimension constraint on the fillet.
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("VarFilletTestDimCst"),
                                                     ZYLUnicodeString("VarFilletTestDimCst"), part, nullptr);
  ASSERT_NE(type, nullptr);
  for (int at : {1, 2}) {
    const std::string name = "Radius dimension " + std::to_string(at);
    varFilletShownParameters[name] = ZYLPrtParmHandle(Fillet()->GetRadiusParmOnVertex((*places)[at]));
    ZYLISpecObject_var made(static_cast<ZYLBaseUnknown*>(type->Instanciate(ZYLUnicodeString(name.c_str()), part)));
    ZYLMfInsertDescendant(feature->GetSpecObject(), made, 0);
  }
  for (int at : {1, 2, 1}) {
    SCOPED_TRACE(at);
    ZYLICkeParm_var parm = ZYLPrtParmHandle(Fillet()->GetRadiusParmOnVertex((*places)[at]));
    ZYLIDimCst_var constraint = ZYLMfDimConstraintOf(feature->GetSpecObject(), parm);
    ASSERT_TRUE(constraint);
    ZYLFrameDriver::Pick(PathTo(constraint.Get()).Get());
    EXPECT_DOUBLE_EQ(Modify()->GetPanel()->GetCurrentValue(), at == 1 ? 7.0 : 3.0);
    ASSERT_NE(Modify()->GetHighlightedDimension(), nullptr);
    EXPECT_TRUE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(Modify()->GetHighlightedDimension()));
    EXPECT_EQ(ZYLIDimCst_var(Modify()->GetHighlightedDimension()->GetElement(Modify()->GetHighlightedDimension()->GetSize())).Get(),
              constraint.Get());
    EXPECT_EQ(Modify()->GetDimensionAgent()->IsOutputSet(), 0);
    if (at == 2) ToPointList();
  }
  ZYLFrameDriver::PressCancel("EdgeFilletPanel");
  varFilletShownParameters.clear();
}

// A fillet made on a shape hides its input at OK only. Outside a body,
// while edited it is hidden and its input shown,
// and after OK or Cancel the input is hidden and the fillet shown again.
TEST_F(VarFilletCommandTest, AShapeFilletsEditSwapsItsDisplay) {
  Box();
  const auto shown = [](const ZYLISpecObject_var& iFeature) {
    ZYLIGraphicProperties_var graphic(iFeature.Get());
    return graphic ? graphic->GetShowAttr() : -1;
  };
  // Made on the pad's shape: Cancel leaves the pad shown, OK hides it.
  ZYLISpecObject_var made;
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "created, OK" : "created, Cancel");
    ZYLIGraphicProperties_var(_pad.Get())->SetShowAttr(1);
    ZYLFrameDriver::Editor()->GetCSO()->AddElement(Picked(Vertical()).Get());
    ZYLFrameDriver::StartCommand("ShapeVarFillet");
    ASSERT_TRUE(Fillet());
    made = ZYLISpecObject_var(Fillet().Get());
    if (ok)
      ZYLFrameDriver::PressOK("EdgeFilletPanel");
    else
      ZYLFrameDriver::PressCancel("EdgeFilletPanel");
    ZYLFrameDriver::Pump();
    EXPECT_EQ(shown(_pad), ok ? 0 : 1);
  }
  // Made on the pad, the fillet is listed by the main body: taken out of
  // it, it stands on the pad's shape alone.
  const ZYLISpecObject_var input = ZYLPrtInputShapeOf(made);
  ASSERT_EQ(ZYLMfRemoveFromProceduralView(made->GetSpecObject()), S_OK);
  ASSERT_FALSE(ZYLPrtInABody(made));
  ASSERT_EQ(ZYLPrtInputShapeOf(made).Get(), input.Get());
  ASSERT_TRUE(input);
  EXPECT_EQ(input->GetSpecObject(), _pad->GetSpecObject());
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ZYLFrameDriver::DoubleClick(PathTo(made.Get()).Get());
    ZYLFrameDriver::Pump();
    ASSERT_NE(Modify(), nullptr);
    EXPECT_EQ(Modify()->GetContextKind(), 1);
    EXPECT_EQ(shown(made), 0);
    EXPECT_EQ(shown(input), 1);
    if (ok)
      ZYLFrameDriver::PressOK("EdgeFilletPanel");
    else
      ZYLFrameDriver::PressCancel("EdgeFilletPanel");
    ZYLFrameDriver::Pump();
    EXPECT_EQ(Modify(), nullptr);
    EXPECT_EQ(shown(made), 1);
    EXPECT_EQ(shown(input), 0);
  }
}
// Another radius in the panel's editor: a new editor takes the old one's
// columns and row; the radius label keeps its column and row.
TEST_F(VarFilletCommandTest, AnotherRadiusInTheEditorKeepsTheLayout) {
  Box();
  for (const char* header : {"VarFillet", "ShapeVarFillet"}) {
    SCOPED_TRACE(header);
    const bool shape = std::string(header) == "ShapeVarFillet";
    if (shape) ZYLFrameDriver::Editor()->GetCSO()->AddElement(Picked(Vertical()).Get());
    ZYLFrameDriver::StartCommand(header);
    ASSERT_TRUE(Fillet());
    if (!shape) ZYLFrameDriver::Pick(Picked(Vertical()).Get());
    ZYLPrtCreateVarFilletPanel* panel = Modify()->GetPanel();
    ZYLDlgFrame* frame = panel->GetMainFrame();
    const int row = shape ? 2 : 0;
    const std::vector<ZYLDialog*> labels = frame->GetAttached(false, 0);
    const std::vector<ZYLDialog*> before = frame->GetAttached(true, row);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[1], panel->GetRadiusEditor());
    const size_t editors = frame->GetAttached(false, 1).size();
    std::unique_ptr<Objects> places(Fillet()->GetVertex());
    ASSERT_GE(places->Size(), 1);
    const ZYLICkeParm_var parm = ZYLPrtParmHandle(Fillet()->GetRadiusParmOnVertex((*places)[1]));
    panel->ModifyParm(parm);
    ZYLDialog* made = panel->GetRadiusEditor();
    EXPECT_EQ(frame->GetAttached(false, 0), labels);
    EXPECT_EQ(frame->GetAttached(true, row), (std::vector<ZYLDialog*>{before[0], made}));
    for (int column : {1, 2}) {
      const std::vector<ZYLDialog*> attached = frame->GetAttached(false, column);
      EXPECT_EQ(attached.size(), editors) << column;
      EXPECT_EQ(std::count(attached.begin(), attached.end(), made), 1) << column;
    }
    ZYLFrameDriver::PressCancel("EdgeFilletPanel");
    ZYLFrameDriver::Pump();
  }
}
}  // namespace
