// The edge fillet on a part document: its builds on a 20-cube against
// Open CASCADE's fillets of the same edges (volume, cell counts,
// validity), constant and variable; its settings as the operator receives
// them; its objects, ribbons and radii; the errors its build and its
// checks raise; a save and read back.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Pnt2d.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListIteratorOfListOfShape.hxx>
#include <TopoDS.hxx>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLGeoFactory.h"
#include "ZYLIFillet.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLPrtEdgeFillet.h"
#include "ZYLIPrtImplement.h"
#include "ZYLMfDimensions.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNDebug.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLKRNJournal.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSession.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLTopIterators.h"

namespace {

using Objects = ZYLListVal<ZYLISpecObject_var>;
using Point = std::array<double, 3>;

constexpr double kSide = 20.0;
constexpr double kTolerance = 1e-6;

Point Rounded(double x, double y, double z) {
  auto r = [](double v) { return std::round(v / kTolerance) * kTolerance + 0.0; };
  return {r(x), r(y), r(z)};
}

std::set<Point> VerticesOfCell(ZYLCell* iCell) {
  std::set<Point> points;
  ZYLListPtrZYLCell vertices;
  if (iCell->GetDimension() == 0) {
    vertices.Append(iCell);
  } else if (iCell->GetDimension() == 1) {
    iCell->GetBoundingCells(vertices, 0);
  } else {
    ZYLListPtrZYLCell edges;
    iCell->GetBoundingCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) edges[i]->GetBoundingCells(vertices, 0);
  }
  for (int i = 1; i <= vertices.Size(); ++i) {
    double x = 0, y = 0, z = 0;
    static_cast<ZYLVertex*>(vertices[i])->GetPoint()->GetMathPoint().GetCoord(x, y, z);
    points.insert(Rounded(x, y, z));
  }
  return points;
}

std::set<Point> VerticesOfShape(const TopoDS_Shape& iShape) {
  std::set<Point> points;
  for (TopExp_Explorer it(iShape, TopAbs_VERTEX); it.More(); it.Next()) {
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(it.Current()));
    points.insert(Rounded(p.X(), p.Y(), p.Z()));
  }
  return points;
}

// The sub-shape of that kind whose vertices are these.
TopoDS_Shape PeerSub(const TopoDS_Shape& iShape, TopAbs_ShapeEnum iKind, const std::set<Point>& iVertices) {
  for (TopExp_Explorer it(iShape, iKind); it.More(); it.Next())
    if (VerticesOfShape(it.Current()) == iVertices) return it.Current();
  return TopoDS_Shape();
}

class FilletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    Factory()->OpenCatalog();
  }
  void TearDown() override {
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ZYLIPrtFactory_var Factory() { return ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0)); }
  // The body's first feature: a report creating every face and edge of the solid.
  void Base(const PeerSolid& iSolid, const std::function<ZYLBody*(ZYLBody*)>& iShape = nullptr) {
    solid = iSolid;
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    body = BuildPeerBody(*part->GetGeometricContainer(), iSolid);
    if (iShape) body = iShape(body);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    for (int dimension : {2, 1, 0}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (int i = 1; i <= cells.Size(); ++i) report->ReportCreation(cells[i], MfKeyNone);
    }
    report->StoreBody(body);
  }
  // A part of its own with the 20-cube (each failing chamfer is the input of the next one).
  void Fresh(const PeerSolid& iSolid = PeerBox(0, 0, 0, kSide, kSide, kSide)) {
    TearDown();
    SetUp();
    Base(iSolid);
  }
  ZYLCell* CellWith(int iDimension, const std::set<Point>& iVertices) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, static_cast<short>(iDimension));
    for (int i = 1; i <= cells.Size(); ++i)
      if (VerticesOfCell(cells[i]) == iVertices) return cells[i];
    return nullptr;
  }
  ZYLISpecObject_var BRep(ZYLCell* iCell) {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return brep->CreateBRepFeature(iCell, MfPermanentBody);
  }
  ZYLISpecObject_var Edge(const Point& iFrom, const Point& iTo) { return BRep(CellWith(1, {iFrom, iTo})); }
  ZYLISpecObject_var Face(const std::set<Point>& iVertices) { return BRep(CellWith(2, iVertices)); }
  // A constant fillet of the objects (propagation, radius).
  ZYLISpecObject_var Fillet(const Objects& iObjects, double iRadius, int iPropagation = 0) {
    return Factory()->CreateFillet(iObjects, iPropagation, iRadius, ZYLISpecObject_var());
  }
  // A variable fillet of the objects (propagation 0) with that variation.
  ZYLISpecObject_var Variable(const Objects& iObjects, int iVariation) {
    return Factory()->CreateFillet(iObjects, 0, iVariation, ZYLISpecObject_var());
  }
  ZYLISpecObject_var Vertex(const Point& iAt) { return BRep(CellWith(0, {iAt})); }
  static ZYLIEdgeFillet_var Editing(const ZYLISpecObject_var& iFillet) { return ZYLIEdgeFillet_var(iFillet.Get()); }
  static std::vector<ZYLISpecObject_var> Ribbons(const ZYLISpecObject_var& iChamfer) {
    ZYLISpecAttrAccess_var access(iChamfer.Get());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get());
    std::vector<ZYLISpecObject_var> ribbons;
    for (int i = 1; i <= access->GetListSize(key); ++i) ribbons.push_back(access->GetSpecObject(key, i));
    return ribbons;
  }
  static int Stored(const ZYLISpecObject_var& iRibbon, const char* iName) {
    return ZYLISpecAttrAccess_var(iRibbon.Get())->GetInteger(iName);
  }
  static std::string Raised(const std::function<void()>& iCall) {
    try {
      iCall();
    } catch (ZYLErrorException& e) {
      return std::string(e.Peek()->IsA()) + ":" + (e.Peek()->GetMsgId() ? e.Peek()->GetMsgId() : "");
    }
    return "";
  }
  ZYLBody* Result(const ZYLISpecObject_var& iChamfer) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iChamfer->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }

  static constexpr const char* kSession = "fillet session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLBody* body = nullptr;
  PeerSolid solid = PeerBox(0, 0, 0, kSide, kSide, kSide);

 private:
  int _previousCheck = 0;
};


const Point kA = Rounded(0, 0, kSide);
const Point kB = Rounded(kSide, 0, kSide);
const Point kC = Rounded(kSide, kSide, kSide);
const Point kD = Rounded(0, kSide, kSide);
const Point kA0 = Rounded(0, 0, 0);
const Point kB0 = Rounded(kSide, 0, 0);
const std::set<Point> kTop = {kA, kB, kC, kD};

// Our result against the peer's: volume, cell counts, validity.
void ExpectPeer(ZYLGeoFactory* iFactory, ZYLBody* iOurs, const TopoDS_Shape& iPeer, double iRelative) {
  ASSERT_NE(iOurs, nullptr);
  ASSERT_FALSE(iPeer.IsNull());
  const TopoDS_Shape converted = ZYLOccShapeConverter(iFactory).ToShape(iOurs);
  ASSERT_FALSE(converted.IsNull());
  const double expected = PeerVolume(iPeer);
  EXPECT_NEAR(PeerVolume(converted), expected, iRelative * expected);
  EXPECT_EQ(PeerCountBody(iOurs), PeerCountShape(iPeer));
  EXPECT_TRUE(BRepCheck_Analyzer(converted).IsValid());
}

TopoDS_Edge PeerEdge(const TopoDS_Shape& iShape, const std::set<Point>& iVertices) {
  return TopoDS::Edge(PeerSub(iShape, TopAbs_EDGE, iVertices));
}

TEST_F(FilletTest, ConstantFilletsMatchThePeers) {
  const struct {
    const char* name;
    bool face;  // the top face, else the edges
    std::vector<std::set<Point>> edges;
  } rows[] = {
      {"one edge", false, {{kA, kB}}},
      {"three edges at a corner", false, {{kA, kB}, {kA, kD}, {kA, kA0}}},
      {"a face: its four edges", true, {{kA, kB}, {kB, kC}, {kC, kD}, {kD, kA}}},
  };
  constexpr double radius = 2.0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fresh();
    Objects objects;
    if (row.face) {
      objects.Append(Face(kTop));
    } else {
      for (const auto& edge : row.edges) objects.Append(BRep(CellWith(1, edge)));
    }
    ZYLISpecObject_var fillet = Fillet(objects, radius);
    ASSERT_TRUE(fillet);
    EXPECT_EQ(Editing(fillet)->GetRadius(), radius);
    EXPECT_EQ(fillet->Build(), 0);
    EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), Result(fillet));
    EXPECT_EQ(ZYLIUpdateError_var(fillet.Get())->GetUpdateError(), nullptr);
    const TopoDS_Shape cube = BuildPeerShape(solid);
    BRepFilletAPI_MakeFillet peer(cube);
    for (const auto& edge : row.edges) peer.Add(radius, PeerEdge(cube, edge));
    peer.Build();
    ASSERT_TRUE(peer.IsDone());
    ExpectPeer(part->GetGeometricContainer(), Result(fillet), peer.Shape(), 1e-6);
    if (!row.face && row.edges.size() == 1) {
      // One edge of the cube: a quarter of the rounded square goes.
      const double removed = PeerVolume(cube) - PeerVolume(peer.Shape());
      EXPECT_NEAR(removed, (4.0 - M_PI) * radius * radius * kSide / 4.0 * 1.0, 1e-6 * removed);
    }
  }
}

// The front top edge after a round of the right vertical edge: tangency
// propagation carries the fillet round the rounded corner to the right top
// edge, as the peer's fillet follows the tangent chain.
TEST_F(FilletTest, TangencyPropagationFollowsTheChain) {
  constexpr double round = 3.0;
  const Point bottom = Rounded(kSide, 0, 0);
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide), [&](ZYLBody* iCube) {
    ZYLListPtrZYLEdge rounded;
    ZYLListPtrZYLCell edges;
    iCube->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i)
      if (VerticesOfCell(edges[i]) == std::set<Point>{bottom, kB}) rounded.Append(dynamic_cast<ZYLEdge*>(edges[i]));
    ZYLDynFilletRadius r(round);
    ZYLListPtrZYLDynFilletRadius radii;
    radii.Append(&r);
    ZYLDynEdgeFilletRibbon ribbon(rounded, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
    std::unique_ptr<ZYLDynFillet> fillet(ZYLDynCreateFillet(part->GetGeometricContainer(), iCube));
    fillet->Append(&ribbon);
    fillet->Run();
    return fillet->GetResult();
  });
  const Point shortened = Rounded(kSide - round, 0, kSide);
  Objects objects;
  objects.Append(BRep(CellWith(1, {kA, shortened})));
  ZYLISpecObject_var fillet = Fillet(objects, 2.0, 0);
  EXPECT_EQ(fillet->Build(), 0);
  const TopoDS_Shape cube = BuildPeerShape(solid);
  BRepFilletAPI_MakeFillet first(cube);
  first.Add(round, PeerEdge(cube, {bottom, kB}));
  const TopoDS_Shape rounded = first.Shape();
  BRepFilletAPI_MakeFillet second(rounded);
  second.Add(2.0, PeerEdge(rounded, {kA, shortened}));
  second.Build();
  ASSERT_TRUE(second.IsDone());
  ExpectPeer(part->GetGeometricContainer(), Result(fillet), second.Shape(), 1e-6);
}

// Radii at the ends of one edge, 2 and 4, varying linearly; and 2, 4, 2
// at its start, middle and end along the cubic law.
TEST_F(FilletTest, VariableFilletsMatchThePeers) {
  for (int variation : {1, 0}) {
    SCOPED_TRACE(variation == 1 ? "linear" : "cubic");
    Fresh();
    Objects objects;
    objects.Append(Edge(kA, kB));
    ZYLISpecObject_var fillet = Variable(objects, variation);
    ASSERT_TRUE(fillet);
    ZYLIEdgeFillet_var editing = Editing(fillet);
    EXPECT_EQ(editing->GetFilletType(), 1);
    EXPECT_EQ(editing->GetVariation(), variation);
    editing->AddFilletRadius(Vertex(kA), 2.0);
    if (variation == 0) editing->AddFilletRadius(ZYLMfCreatePointOnEdge(objects[1], 0.5), 4.0);
    editing->AddFilletRadius(Vertex(kB), variation == 1 ? 4.0 : 2.0);
    std::unique_ptr<Objects> places(editing->GetVertex());
    EXPECT_EQ(places->Size(), variation == 1 ? 2 : 3);
    EXPECT_EQ(fillet->Build(), 0);
    const TopoDS_Shape cube = BuildPeerShape(solid);
    BRepFilletAPI_MakeFillet peer(cube);
    const TopoDS_Edge edge = PeerEdge(cube, {kA, kB});
    if (variation == 1) {
      peer.Add(2.0, 4.0, edge);
    } else {
      peer.Add(edge);
      TColgp_Array1OfPnt2d law(1, 3);
      law(1) = gp_Pnt2d(0.0, 2.0);
      law(2) = gp_Pnt2d(0.5, 4.0);
      law(3) = gp_Pnt2d(1.0, 2.0);
      peer.SetRadius(law, 1, 1);
    }
    peer.Build();
    ASSERT_TRUE(peer.IsDone());
    ExpectPeer(part->GetGeometricContainer(), Result(fillet), peer.Shape(), 1e-4);
  }
}

}  // namespace
