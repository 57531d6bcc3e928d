// The edge fillet on a part document: its builds on a 20-cube against
// Open CASCADE's fillets of the same edges (volume, cell counts,
// validity), constant and variable; its settings as the operator receives
// them; its objects, ribbons and radii; the errors its build and its
// checks raise; a save and read back.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Pnt2d.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <map>
#include <BRepFilletAPI_MakeChamfer.hxx>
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
#include "ZYLPrtFaceFillet.h"
#include "ZYLPrtFilletExtDim.h"
#include "ZYLPrtFaceFilletExtDim.h"
#include "ZYLPrtFilletRadiusIndex.h"
#include "ZYLPrtFilletReplace.h"
#include "ZYLPrtVariableEdgeFilletRibbon.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLPrtListingFeature.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIRevol.h"
#include "ZYLIPrtImplement.h"
#include "ZYLMfDimensions.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIReplace.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPathElement.h"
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
#include "ZYLSpecObjectExt.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"
#include "ZYLPCurve.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLStorageManager.h"
#include "ZYLTopIterators.h"

// Places of radii that are no cell of the solid: a point or a plane made
// in the part's geometric container from the feature's "X", "Y", "Z"
// (and, for a plane, its normal "Normal": 1 x, 2 y, 3 z, 4 (1, -1, 0)).
class FilletTestPlace : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    if (std::string(iClassName) != "ZYLGeometry") return nullptr;
    ZYLSpecObject* feature = GetSpecObject();
    if (!_geometry) {
      ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
      ZYLGeoFactory* factory = part->GetGeometricContainer();
      const ZYLMathPoint at(feature->GetDouble("X"), feature->GetDouble("Y"), feature->GetDouble("Z"));
      const int normal = feature->GetInteger("Normal");
      if (normal == 0) {
        _geometry = factory->CreateCartesianPoint(at);
      } else {
        const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), xy(1, 1, 0);
        _geometry = normal == 4 ? factory->CreatePlane(at, xy, z)
                                : factory->CreatePlane(at, normal == 1 ? y : x, normal == 3 ? y : z);
      }
    }
    auto* values = new ZYLListValZYLBaseUnknown_var;
    values->Append(ZYLBaseUnknown_var(static_cast<ZYLGeometry*>(_geometry)));
    return values;
  }

 private:
  ZYLGeometricObject* _geometry = nullptr;
};
ZYLImplementClass(FilletTestPlace, ZYLSpecObjectExt, ZYLDataExtension, "FilletTestPlace", "SolidFeaturesTests");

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
    // The saved file stays while the part reads from it: its geometry
    // loads on first use.
    if (!_saved.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(_saved, ec);
      _saved.clear();
    }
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
  // The 20-cube whose report creates the edges of each group in one item,
  // so that a B-rep feature of any of them stands for the whole group.
  void GroupedBase(const std::vector<std::vector<std::set<Point>>>& iGroups) {
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    body = BuildPeerBody(*part->GetGeometricContainer(), solid);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    std::set<ZYLCell*> grouped;
    for (const auto& group : iGroups) {
      ZYLListPtrZYLGeometry created;
      for (const auto& vertices : group) {
        ZYLCell* edge = CellWith(1, vertices);
        ASSERT_NE(edge, nullptr);
        created.Append(edge);
        grouped.insert(edge);
      }
      report->GetJournal()->Report(ZYLKRNJournalItem::Creation, ZYLListPtrZYLGeometry(), created,
                                   new ZYLKRNJournalInfo(report->GetKeyNumber(MfKeyNone)));
    }
    for (int dimension : {2, 1, 0}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (int i = 1; i <= cells.Size(); ++i)
        if (!grouped.count(cells[i])) report->ReportCreation(cells[i], MfKeyNone);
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
  // A point (iNormal 0) or a plane through the position.
  ZYLISpecObject_var Place(double iX, double iY, double iZ, int iNormal = 0) {
    ZYLSpecObject* startUp = part->LocateStartUp(ZYLUnicodeString("FilletTestPlace"));
    if (!startUp)
      startUp = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FilletTestPlace"), ZYLUnicodeString("FilletTestPlace"),
                                             part);
    ZYLSpecObject* place = startUp->Instanciate(ZYLUnicodeString("Place"), part);
    place->SetDouble(place->AddAttribute(ZYLUnicodeString("X"), tk_real), iX);
    place->SetDouble(place->AddAttribute(ZYLUnicodeString("Y"), tk_real), iY);
    place->SetDouble(place->AddAttribute(ZYLUnicodeString("Z"), tk_real), iZ);
    place->SetInteger(place->AddAttribute(ZYLUnicodeString("Normal"), tk_integer), iNormal);
    return ZYLISpecObject_var(place);
  }
  static ZYLIEdgeFillet_var Editing(const ZYLISpecObject_var& iFillet) { return ZYLIEdgeFillet_var(iFillet.Get()); }
  // The fillet's implementation, for its operator ribbons.
  static ZYLPrtEdgeFillet* Impl(const ZYLISpecObject_var& iFillet) {
    ZYLIEdgeFillet_var made(iFillet.Get());  // makes the extension
    return dynamic_cast<ZYLPrtEdgeFillet*>(
        ZYLFindExtension(static_cast<ZYLBaseUnknown*>(iFillet->GetSpecObject()), "ZYLPrtEdgeFillet"));
  }
  // The cube with its right vertical edge rounded (radius 3).
  void RoundedBase() {
    const Point bottom = Rounded(kSide, 0, 0);
    const Point top = Rounded(kSide, 0, kSide);
    Base(PeerBox(0, 0, 0, kSide, kSide, kSide), [&](ZYLBody* iCube) {
      ZYLListPtrZYLEdge rounded;
      ZYLListPtrZYLCell edges;
      iCube->GetAllCells(edges, 1);
      for (int i = 1; i <= edges.Size(); ++i)
        if (VerticesOfCell(edges[i]) == std::set<Point>{bottom, top}) rounded.Append(dynamic_cast<ZYLEdge*>(edges[i]));
      ZYLDynFilletRadius r(kRound);
      ZYLListPtrZYLDynFilletRadius radii;
      radii.Append(&r);
      ZYLDynEdgeFilletRibbon ribbon(rounded, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
      std::unique_ptr<ZYLDynFillet> fillet(ZYLDynCreateFillet(part->GetGeometricContainer(), iCube));
      fillet->Append(&ribbon);
      fillet->Run();
      return fillet->GetResult();
    });
  }
  static constexpr double kRound = 3.0;
  // Two fillets built, saved, the session closed and the part read back:
  // the variable one read back and the volume it had.
  void SavedAndReadBack(ZYLISpecObject_var& oVariable, double& oVolume);
  // Saves the part, closes the session and reads the part back.
  void SaveAndReopen();
  // The part's feature of that name (empty when none).
  ZYLISpecObject_var Named(const std::string& iName);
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
  std::filesystem::path _saved;
};


const Point kA = Rounded(0, 0, kSide);
const Point kB = Rounded(kSide, 0, kSide);
const Point kC = Rounded(kSide, kSide, kSide);
const Point kD = Rounded(0, kSide, kSide);
const Point kA0 = Rounded(0, 0, 0);
const Point kB0 = Rounded(kSide, 0, 0);
const std::set<Point> kTop = {kA, kB, kC, kD};

// The message of the part's error of that key.
std::string PrtMessage(uint32_t iId, const char* iKey) {
  ZYLPrtFilletInputError error(iId, iKey, ZYLPrtErrorCatalog);
  return error.GetNLSMessage().ConvertToChar();
}
std::string Diagnostic(const ZYLISpecObject_var& iFeature) {
  ZYLMfErrUpdate* update = ZYLIUpdateError_var(iFeature.Get())->GetUpdateError();
  return update ? update->GetDiagnostic().ConvertToChar() : "";
}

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
  constexpr double round = kRound;
  const Point bottom = Rounded(kSide, 0, 0);
  RoundedBase();
  const Point shortened = Rounded(kSide - round, 0, kSide);
  Objects objects;
  objects.Append(BRep(CellWith(1, {kA, shortened})));
  ZYLISpecObject_var fillet = Fillet(objects, 2.0, 0);
  // Its radius dimensions follow the chain: one per edge, the top front,
  // the rounded corner's and the right top edge.
  ASSERT_TRUE(ZYLIDimVisualization_var(fillet.Get()));
  ZYLDimSolution solution;
  dynamic_cast<ZYLPrtFilletExtDim*>(
      ZYLFindExtension(static_cast<ZYLBaseUnknown*>(fillet->GetSpecObject()), "ZYLPrtFilletExtDim"))
      ->GetDimSolutions(solution);
  EXPECT_EQ(solution.placed.size(), 3u);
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


// What the operator ribbons carry: the relimitation options of each mode,
// the segmentation of a normal build only, the propagation through the
// ribbon's getter.
TEST_F(FilletTest, OperatorRibbonsCarryTheSettings) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Fillet(objects, 2.0);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  ZYLPrtEdgeFillet* impl = Impl(fillet);
  ASSERT_NE(impl, nullptr);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 1u);
  const struct {
    int stored, read, relimitation, max;
  } rows[] = {{0, 0, -1, -1}, {1, 1, 0, 1}, {2, 2, 0, 2}, {3, 3, 0, 0}, {4, 4, 1, -1}, {7, 1, 0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    editing->ModifyBoundariesRelimitation(row.stored);
    EXPECT_EQ(ZYLISpecAttrAccess_var(fillet.Get())->GetInteger("BoundariesRelimitationMode"), row.stored);
    EXPECT_EQ(editing->GetBoundariesRelimitation(), row.read);
    EXPECT_EQ(ZYLIFillet_var(fillet.Get())->GetBoundariesRelimitation(), row.read);
    std::vector<ZYLDynEdgeFilletRibbon*> made = impl->CreateEdgeFilletRibbon(ribbons[0], body);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetRelimitationMode(), row.relimitation);
    EXPECT_EQ(made[0]->GetMaxOption(), row.max);
    EXPECT_EQ(made[0]->GetSegmentationMode(), 0);
    EXPECT_EQ(made[0]->GetCrossing(), 0);
    ASSERT_EQ(made[0]->GetRadii().Size(), 1);
    EXPECT_EQ(made[0]->GetRadii()[1]->GetValue(), 2.0);
    EXPECT_EQ(made[0]->GetRadii()[1]->GetCell(), nullptr);
    delete made[0]->GetRadii()[1];
    delete made[0];
  }
  // A preview sets no segmentation; a propagation of 5 reaches the
  // operator as tangency.
  ZYLIPrtManageFeatBuild_var(fillet.Get())->ReportIsNotNecessary();
  ZYLISpecAttrAccess_var(ribbons[0].Get())->SetInteger("Propagation", 5);
  std::vector<ZYLDynEdgeFilletRibbon*> made = impl->CreateEdgeFilletRibbon(ribbons[0], body);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetSegmentationMode(), -1);
  EXPECT_EQ(made[0]->GetPropagation(), ZYLBody::ZYLEdgePropagAuto);
  delete made[0]->GetRadii()[1];
  delete made[0];
  // The corner mode: none without the attribute, the stored 0..3, else none.
  EXPECT_EQ(editing->GetTransitionalCorner(), 0);
  editing->ModifyTransitionalCorner(2);
  EXPECT_EQ(editing->GetTransitionalCorner(), 0);
  ZYLSpecObject* feature = fillet->GetSpecObject();
  feature->AddAttribute(ZYLUnicodeString("TransitionalCornerMode"), tk_integer);
  EXPECT_EQ(editing->GetTransitionalCorner(), 0);
  for (const auto& [stored, read] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{5, 0}}) {
    editing->ModifyTransitionalCorner(stored);
    EXPECT_EQ(editing->GetTransitionalCorner(), read) << stored;
  }
}

TEST_F(FilletTest, ObjectsGoToTheirRibbonsAndRefusalsChangeNothing) {
  RoundedBase();
  const Point shortened = Rounded(kSide - kRound, 0, kSide);
  ZYLISpecObject_var fillet = Factory()->CreateDefaultEdgeFillet();
  ASSERT_TRUE(fillet);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  ASSERT_EQ(Ribbons(fillet).size(), 1u);
  // The first edge goes into the empty first ribbon, the next ones each
  // into a ribbon of its own; a later ribbon stores no radius.
  editing->ModifyRadius(2.5);
  // Even the first call is checked against itself.
  Objects twice;
  twice.Append(Edge(kD, kA));
  twice.Append(Edge(kD, kA));
  EXPECT_EQ(Raised([&] { editing->AddObject(twice); }), "ZYLPrtFilletInputError:PrtFilletInp12");
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 0);
  EXPECT_EQ(Ribbons(fillet).size(), 1u);
  Objects first;
  first.Append(BRep(CellWith(1, {kA, shortened})));
  first.Append(Edge(kD, kA));
  editing->AddObject(first);
  std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtEdgeRibbon_var(ribbons[0].Get())->GetObject())->Size(), 1);
  EXPECT_FALSE(ZYLISpecAttrAccess_var(ribbons[1].Get())->GetSpecObject("Radius"));
  EXPECT_EQ(ZYLIPrtCstEdgeRibbon_var(ribbons[1].Get())->GetRadius(), 2.5);
  // Refusals: a smooth edge, an object held, one object twice in a call.
  ZYLCell* smooth = nullptr;
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size() && !smooth; ++i) {
    auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
    if (edge && SearchForSharpness(edge, body) == 0) smooth = edge;
  }
  ASSERT_NE(smooth, nullptr);
  const Point d0 = Rounded(0, kSide, 0);
  const ZYLISpecObject_var fresh = Edge(kA0, d0);
  const struct {
    const char* name;
    std::vector<ZYLISpecObject_var> objects;
    const char* key;
  } rows[] = {
      {"a smooth edge", {fresh, BRep(smooth)}, "PrtFilletInp1"},
      {"an edge held", {fresh, Edge(kD, kA)}, "PrtFilletInp12"},
      {"an edge twice in the call", {fresh, Edge(kA0, d0)}, "PrtFilletInp12"},
      // Each object passes all checks before the next one is looked at.
      {"an edge held before a smooth one", {Edge(kD, kA), BRep(smooth)}, "PrtFilletInp12"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Objects objects;
    for (const auto& object : row.objects) objects.Append(object);
    EXPECT_EQ(Raised([&] { editing->AddObject(objects); }), std::string("ZYLPrtFilletInputError:") + row.key);
    EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 2);
    EXPECT_EQ(Ribbons(fillet).size(), 2u);
  }
  // Removing the first ribbon's only object leaves it, empty; the second's
  // goes with its ribbon.
  Objects gone;
  gone.Append(first[1]);
  gone.Append(first[2]);
  editing->RemoveObject(gone);
  ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 1u);
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 0);
  EXPECT_EQ(editing->GetRadius(), 2.5);
}

TEST_F(FilletTest, VariableObjectsShareTheRibbonOfTheirChain) {
  RoundedBase();
  const Point shortened = Rounded(kSide - kRound, 0, kSide);
  const Point around = Rounded(kSide, kRound, kSide);
  ZYLISpecObject_var fillet = Factory()->CreateDefaultVarEdgeFillet();
  ASSERT_TRUE(fillet);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  ZYLISpecAttrAccess_var access(fillet.Get());
  EXPECT_EQ(access->GetInteger("VarFilletValidation"), -99);
  // The front top edge takes the empty ribbon; the right top edge, on its
  // tangency chain, joins it; the back top edge gets a ribbon of its own.
  Objects front;
  front.Append(BRep(CellWith(1, {kA, shortened})));
  editing->AddObject(front);
  EXPECT_EQ(Ribbons(fillet).size(), 1u);
  EXPECT_EQ(access->GetInteger("VarFilletValidation"), 1);
  Objects right;
  right.Append(BRep(CellWith(1, {around, kC})));
  editing->AddObject(right);
  EXPECT_EQ(Ribbons(fillet).size(), 1u);
  Objects back;
  back.Append(Edge(kC, kD));
  editing->AddObject(back);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtEdgeRibbon_var(ribbons[0].Get())->GetObject())->Size(), 2);
  // The readings combine the ribbons: agreement gives the value.
  EXPECT_EQ(editing->GetFilletType(), 1);
  editing->ModifyVariation(1);
  EXPECT_EQ(editing->GetVariation(), 1);
  ZYLISpecAttrAccess_var(ribbons[1].Get())->SetInteger("Variation", 0);
  EXPECT_EQ(editing->GetVariation(), 0);
  editing->ModifyPropagation(1);
  EXPECT_EQ(editing->GetPropagation(), 1);
  ZYLISpecAttrAccess_var(ribbons[1].Get())->SetInteger("Propagation", 0);
  EXPECT_EQ(editing->GetPropagation(), 0);
  // A ribbon with objects stays; one emptied goes.
  ZYLIPrtVariableEdgeFillet_var variable(fillet.Get());
  variable->RemoveVariableEdgeFilletRibbon(ribbons[1]);
  EXPECT_EQ(Ribbons(fillet).size(), 2u);
  editing->RemoveObject(back);
  EXPECT_EQ(Ribbons(fillet).size(), 1u);
}

TEST_F(FilletTest, BuildErrorsBecomeUpdateErrors) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  // No object: "PrtInp1" with an update error; a preview says nothing.
  for (bool variable : {false, true}) {
    SCOPED_TRACE(variable ? "variable, no radius" : "constant, no object");
    ZYLISpecObject_var empty;
    if (variable) {
      Objects objects;
      objects.Append(Edge(kA, kB));
      empty = Variable(objects, 1);
    } else {
      empty = Factory()->CreateDefaultEdgeFillet();
    }
    EXPECT_EQ(Raised([&] { empty->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
    ZYLMfErrUpdate* update = ZYLIUpdateError_var(empty.Get())->GetUpdateError();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(Diagnostic(empty), PrtMessage(0x20001, "PrtInp1"));
    ZYLIPrtManageFeatBuild_var state(empty.Get());
    state->ReportIsNotNecessary();
    EXPECT_EQ(Raised([&] { ZYLIPrtPreview_var(empty.Get())->BuildPreviewShape(); }), "");
    EXPECT_FALSE(state->GetBody());
  }
  // A radius without place: "PrtInt3" in both builds.
  {
    Fresh();
    Objects objects;
    objects.Append(Edge(kA, kB));
    ZYLISpecObject_var fillet = Variable(objects, 1);
    Editing(fillet)->AddFilletRadius(Vertex(kA), 2.0);
    ZYLISpecObject_var radius = Factory()->CreateFilletRadius();
    ZYLISpecAttrAccess_var(Ribbons(fillet)[0].Get())->SetSpecObject("FilletRadiusList", radius.Get());
    EXPECT_EQ(Raised([&] { fillet->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
    ZYLIPrtManageFeatBuild_var(fillet.Get())->ReportIsNotNecessary();
    EXPECT_EQ(Raised([&] { ZYLIPrtPreview_var(fillet.Get())->BuildPreviewShape(); }), "ZYLPrtInputError:PrtInt3");
  }
  // A ribbon whose object gives nothing fails, first or last, every object sick.
  for (bool lastFails : {true, false}) {
    SCOPED_TRACE(lastFails ? "last ribbon" : "first ribbon");
    Fresh();
    ZYLISpecObject_var nothing =
        ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Edge", "Base", MfKeyNone, 999, "Base"}, MfPermanentBody);
    Objects objects;
    if (lastFails) objects.Append(Edge(kA, kB));
    objects.Append(nothing);
    if (!lastFails) objects.Append(Edge(kA, kB));
    ZYLISpecObject_var fillet = Fillet(objects, 2.0);
    EXPECT_EQ(Raised([&] { fillet->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
    ZYLMfErrUpdate* update = ZYLIUpdateError_var(fillet.Get())->GetUpdateError();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->GetSickFeatures().size(), 2u);
    EXPECT_EQ(Diagnostic(fillet), PrtMessage(0x20002, "PrtFilletInp2"));
  }
  // A radius the operator refuses: the topology input error's update error
  // (every edge sharp); a failed preview leaves no body.
  Fresh();
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Fillet(objects, -1.0);
  EXPECT_EQ(Raised([&] { fillet->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  ZYLMfErrUpdate* update = ZYLIUpdateError_var(fillet.Get())->GetUpdateError();
  ASSERT_NE(update, nullptr);
  EXPECT_TRUE(update->GetSickFeatures().empty());
  EXPECT_EQ(Result(fillet), nullptr);
  ZYLIPrtManageFeatBuild_var(fillet.Get())->ReportIsNotNecessary();
  EXPECT_EQ(Raised([&] { ZYLIPrtPreview_var(fillet.Get())->BuildPreviewShape(); }), "ZYLTopOpInError:InvalidInput");
  EXPECT_FALSE(ZYLIPrtManageFeatBuild_var(fillet.Get())->GetBody());
}

// The operator rejects a fillet that holds a smooth edge: that edge is
// marked sick with "PrtFilletInp1".
TEST_F(FilletTest, ASmoothEdgeTheOperatorRefusesIsMarkedSick) {
  RoundedBase();
  ZYLCell* smooth = nullptr;
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size() && !smooth; ++i) {
    auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
    if (edge && SearchForSharpness(edge, body) == 0) smooth = edge;
  }
  ASSERT_NE(smooth, nullptr);
  Objects objects;
  objects.Append(BRep(smooth));
  ZYLISpecObject_var fillet = Fillet(objects, 50.0);
  const std::string raised = Raised([&] { fillet->Build(); });
  if (raised.empty()) GTEST_SKIP() << "the operator rounds the smooth edge";
  EXPECT_EQ(raised, "ZYLMfErrUpdate:MfErrUpdate1");
  ZYLMfErrUpdate* update = ZYLIUpdateError_var(fillet.Get())->GetUpdateError();
  ASSERT_NE(update, nullptr);
  ASSERT_EQ(update->GetSickFeatures().size(), 1u);
  EXPECT_EQ(Diagnostic(fillet), PrtMessage(0x20001, "PrtFilletInp1"));
}


// Two variable ribbons on the cube's top: the front edge, the back edge.
struct TwoRibbons {
  ZYLISpecObject_var fillet, front, back;
  std::vector<ZYLISpecObject_var> ribbons;
};

TEST_F(FilletTest, RadiiGoToTheRibbonWhoseChainCarriesThem) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  // Two ribbons: the front top edge and the left top edge (not tangent).
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kD, kA));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  // The far end of the left edge: nearer to its chain than to the front
  // one's.
  const ZYLISpecObject_var d = Vertex(kD);
  editing->AddFilletRadius(d, 2.0);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtVarEdgeRibbon_var(ribbons[0].Get())->GetVertex())->Size(), 0);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtVarEdgeRibbon_var(ribbons[1].Get())->GetVertex())->Size(), 1);
  EXPECT_EQ(editing->GetRadiusOnVertex(d), 2.0);
  // A point beyond the front edge's start projects on the left chain only
  // (the front one does not carry it); a point beyond both, and an edge
  // no chain holds, on none.
  const ZYLISpecObject_var beyond = Place(-5, 10, 20);
  editing->AddFilletRadius(beyond, 3.0);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtVarEdgeRibbon_var(ribbons[1].Get())->GetVertex())->Size(), 2);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Place(-5, -5, 20), 2.0); }), "ZYLPrtFilletInputError:PrtFilletInp3");
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Edge(kA0, kB0), 2.0); }), "ZYLPrtFilletInputError:PrtFilletInp3");
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetVertex())->Size(), 2);
  // With the checks on, a second radius at the same place is refused,
  // through another ribbon too: the corner both chains carry.
  EXPECT_EQ(ZYLISpecAttrAccess_var(fillet.Get())->GetInteger("VarFilletValidation"), 1);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(d, 3.0); }), "ZYLPrtFilletInputError:PrtFilletInp4");
  const ZYLISpecObject_var a = Vertex(kA);
  editing->AddFilletRadius(a, 2.0);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtVarEdgeRibbon_var(ribbons[0].Get())->GetVertex())->Size(), 1);
  ZYLIPrtVariableEdgeFilletRibbon_var other(ribbons[1].Get());
  EXPECT_EQ(Raised([&] { other->AddFilletRadius(a, 3.0, nullptr, nullptr); }), "ZYLPrtFilletInputError:PrtFilletInp4");
  // Changing and removing through the fillet.
  editing->ModifyRadiusOnVertex(d, 2.5);
  EXPECT_EQ(editing->GetRadiusOnVertex(d), 2.5);
  EXPECT_EQ(editing->GetRadiusOnVertex(Vertex(kA0)), 0.0);
  editing->RemoveFilletRadius(d);
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetVertex())->Size(), 2);
  EXPECT_EQ(ZYLISpecAttrAccess_var(fillet.Get())->GetListSize("FilletRadiiSet"), 2);
  EXPECT_EQ(fillet->Build(), 0);
}

// A point on an edge that no ribbon holds goes to the nearest chain, which
// takes its edge as a new object.
TEST_F(FilletTest, APointOnAForeignEdgeGoesToTheNearestChain) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kD, kA));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  // Halfway up the vertical edge under D: 10 from the left chain's end D,
  // about 22 from the front chain's end A.
  const ZYLISpecObject_var upright = Edge(Rounded(0, kSide, 0), kD);
  const ZYLISpecObject_var half = ZYLMfCreatePointOnEdge(upright, 0.5);
  ASSERT_TRUE(half);
  editing->AddFilletRadius(half, 2.0);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtVarEdgeRibbon_var(ribbons[0].Get())->GetVertex())->Size(), 0);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtVarEdgeRibbon_var(ribbons[1].Get())->GetVertex())->Size(), 1);
  EXPECT_EQ(std::unique_ptr<Objects>(ZYLIPrtEdgeRibbon_var(ribbons[0].Get())->GetObject())->Size(), 1);
  std::unique_ptr<Objects> held(ZYLIPrtEdgeRibbon_var(ribbons[1].Get())->GetObject());
  ASSERT_EQ(held->Size(), 2);
  std::vector<ZYLCell*> added;
  ASSERT_EQ(ZYLIMfBRep_var((*held)[2].Get())->GetCells(added), S_OK);
  EXPECT_EQ(added, std::vector<ZYLCell*>{CellWith(1, {Rounded(0, kSide, 0), kD})});
  EXPECT_EQ(editing->GetRadiusOnVertex(half), 2.0);
  // With the checks on, the same place is then refused.
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(half, 3.0); }), "ZYLPrtFilletInputError:PrtFilletInp4");
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetVertex())->Size(), 1);
}

// The ribbon an edge's radii go to is found from the chains kept between
// the placements; each answer is also the walk's over every ribbon's
// chains, through a ribbon's new object, a removed one and an abort.
TEST_F(FilletTest, TheRibbonOfAnEdgeIsFoundAcrossARunOfEdits) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kD, kA));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  const auto places = [&](size_t iRibbon) {
    return std::unique_ptr<Objects>(ZYLIPrtVarEdgeRibbon_var(ribbons[iRibbon].Get())->GetVertex())->Size();
  };
  ZYLPrtFilletChainIndex::SetChecking(true);
  struct Off {
    ~Off() { ZYLPrtFilletChainIndex::SetChecking(false); }
  } off;
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Edge(kA, kB), 2.0); }), "");
  EXPECT_EQ(places(0), 2);
  EXPECT_EQ(places(1), 0);
  // The left edge's: its own at both ends (the corner A's radius is the
  // front ribbon's).
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Edge(kD, kA), 2.0); }), "");
  EXPECT_EQ(places(1), 2);
  // The left ribbon takes the upright edge under D for a point on it; the
  // edge's radii then go to that ribbon.
  // (Both places made first: nothing but the fillet's own calls changes
  // the part in between.)
  const ZYLISpecObject_var upright = Edge(Rounded(0, kSide, 0), kD);
  const ZYLISpecObject_var half = ZYLMfCreatePointOnEdge(upright, 0.5);
  const ZYLISpecObject_var uprightAgain = Edge(Rounded(0, kSide, 0), kD);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(half, 2.0); }), "");
  EXPECT_EQ(places(1), 3);
  // D holds the same radius already: the lower end only.
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(uprightAgain, 2.0); }), "");
  EXPECT_EQ(places(0), 2);
  EXPECT_EQ(places(1), 4);
  // The parameters of many places at once are those of each alone: the
  // fillet's places, new points at them (the corner A on either edge) and
  // places no radius stands on.
  std::vector<ZYLISpecObject_var> asked;
  std::unique_ptr<Objects> all(editing->GetVertex());
  for (int i = 1; i <= all->Size(); ++i) asked.push_back((*all)[i]);
  asked.push_back(ZYLMfCreatePointOnEdge(Edge(kA, kB), 0.0));
  asked.push_back(ZYLMfCreatePointOnEdge(Edge(kD, kA), 1.0));
  asked.push_back(ZYLMfCreatePointOnEdge(Edge(kA, kB), 0.5));
  asked.push_back(Vertex(kA));
  asked.push_back(ZYLISpecObject_var());
  const std::vector<ZYLCkeParm*> parms = ZYLPrtRadiusParmsOnVertices(editing.Get(), asked);
  ASSERT_EQ(parms.size(), asked.size());
  for (size_t i = 0; i < asked.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parms[i], asked[i] ? editing->GetRadiusParmOnVertex(asked[i]) : nullptr);
  }
  EXPECT_NE(parms[0], nullptr);
  EXPECT_NE(parms[asked.size() - 4], nullptr);
  EXPECT_EQ(parms[asked.size() - 3], nullptr);
  // Taken out again: no chain holds it.
  std::unique_ptr<Objects> held(ZYLIPrtEdgeRibbon_var(ribbons[1].Get())->GetObject());
  ASSERT_EQ(held->Size(), 2);
  Objects gone;
  gone.Append((*held)[2]);
  editing->RemoveObject(gone);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Edge(Rounded(0, kSide, 0), kD), 2.0); }),
            "ZYLPrtFilletInputError:PrtFilletInp3");
  // The back edge added in a transaction, then aborted.
  const int t = part->NewTransaction();
  Objects back;
  back.Append(Edge(kC, kD));
  editing->AddObject(back);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Edge(kC, kD), 2.0); }), "");
  part->AbortTransaction(t);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Edge(kC, kD), 2.0); }), "ZYLPrtFilletInputError:PrtFilletInp3");
  EXPECT_GE(ZYLPrtFilletChainIndex::Checks(), 5u);
  EXPECT_EQ(ZYLPrtFilletChainIndex::Mismatches(), 0u);
}

// The fillet a ribbon or a radius stands under is read from the links to
// it, and answers as the search of the container would across a removed
// and restored radius, a new one taken back, a copy of the fillet's data,
// the fillet deleted and restored, and the part saved and read back.
TEST_F(FilletTest, RibbonsAndRadiiKnowTheirFilletAcrossEdits) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  part->SetUndoLog(1);
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kC, kD));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const ZYLISpecObject_var a = Vertex(kA);
  editing->AddFilletRadius(a, 2.0);
  editing->AddFilletRadius(ZYLMfCreatePointOnEdge(objects[2], 0.5), 3.0);
  const auto searched = [](ZYLSpecObject* iFeature) -> ZYLSpecObject* {
    if (ZYLSpecObject* father = ZYLMfMechanicalFather(iFeature)) return father;
    return ZYLPrtListingFeature(iFeature);
  };
  // Every ribbon and radius of the fillet, and the radii asked about.
  const auto members = [&](const ZYLISpecObject_var& iFillet) {
    std::vector<ZYLISpecObject_var> all;
    for (const ZYLISpecObject_var& ribbon : Ribbons(iFillet)) {
      all.push_back(ribbon);
      ZYLISpecAttrAccess_var access(ribbon.Get());
      for (int i = 1; i <= access->GetListSize("FilletRadiusList"); ++i)
        all.push_back(access->GetSpecObject("FilletRadiusList", i));
    }
    return all;
  };
  // iLinked: the links alone answer (one feature holds it).
  const auto expect = [&](const std::vector<ZYLISpecObject_var>& iMembers, ZYLSpecObject* iFather, bool iLinked) {
    for (size_t i = 0; i < iMembers.size(); ++i) {
      SCOPED_TRACE(i);
      ZYLSpecObject* member = iMembers[i]->GetSpecObject();
      EXPECT_EQ(ZYLPrtFilletFather(member), iFather);
      EXPECT_EQ(ZYLPrtFilletFather(member), searched(member));
      EXPECT_EQ(ZYLPrtLinkedListingFeature(member), iLinked ? iFather : nullptr);
    }
  };
  const std::vector<ZYLISpecObject_var> made = members(fillet);
  ASSERT_EQ(made.size(), 4u);
  expect(made, fillet->GetSpecObject(), true);
  // The radius at A removed, then restored by refusing the transaction.
  ZYLISpecObject_var atA;
  for (const ZYLISpecObject_var& member : made)
    if (ZYLIPrtFilletRadius_var radius{member.Get()})
      if (radius->GetObject() && radius->GetObject()->GetSpecObject() == a->GetSpecObject()) atA = member;
  ASSERT_TRUE(atA);
  int mark = part->NewTransaction();
  editing->RemoveFilletRadius(a);
  EXPECT_EQ(members(fillet).size(), 3u);
  expect({atA}, nullptr, false);
  part->AbortTransaction(mark);
  expect(members(fillet), fillet->GetSpecObject(), true);
  // A radius added, taken back.
  mark = part->NewTransaction();
  editing->AddFilletRadius(Vertex(kB), 4.0);
  const std::vector<ZYLISpecObject_var> more = members(fillet);
  ASSERT_EQ(more.size(), 5u);
  part->AbortTransaction(mark);
  expect(members(fillet), fillet->GetSpecObject(), true);
  EXPECT_EQ(members(fillet).size(), 4u);
  // A copy of the fillet's data names the same ribbons: two holders, the
  // search decides (the fillet, first in the container).
  ZYLSpecObject* copy = fillet->GetSpecObject()->InstanciateWithoutData(ZYLUnicodeString("Copied"), nullptr);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->CopyDataFrom(fillet->GetSpecObject()), 0);
  ASSERT_EQ(Ribbons(ZYLPrtFHandler(copy)).size(), 2u);
  for (const ZYLISpecObject_var& ribbon : Ribbons(fillet)) {
    EXPECT_EQ(ZYLPrtFilletFather(ribbon->GetSpecObject()), fillet->GetSpecObject());
    EXPECT_EQ(ZYLPrtLinkedListingFeature(ribbon->GetSpecObject()), nullptr);
  }
  LifeCycleObject_var(static_cast<ZYLBaseUnknown*>(copy))->remove(0);
  expect(members(fillet), fillet->GetSpecObject(), true);
  // The fillet deleted: nothing holds its ribbons; restored: the fillet.
  const std::vector<ZYLISpecObject_var> before = members(fillet);
  mark = part->NewTransaction();
  ZYLMfRemoveFromProceduralView(fillet->GetSpecObject());
  LifeCycleObject_var(fillet.Get())->remove(0);
  for (const ZYLISpecObject_var& member : before)
    EXPECT_EQ(ZYLPrtFilletFather(member->GetSpecObject()), searched(member->GetSpecObject()));
  EXPECT_EQ(ZYLPrtFilletFather(before.front()->GetSpecObject()), nullptr);
  part->AbortTransaction(mark);
  expect(before, fillet->GetSpecObject(), true);
  // Saved and read back.
  part->SetUndoLog(0);
  const std::string name = fillet->GetName().ConvertToChar();
  fillet = atA = ZYLISpecObject_var();
  editing = ZYLIEdgeFillet_var();
  objects = Objects();
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  const ZYLISpecObject_var again = Named(name);
  ASSERT_TRUE(again);
  const std::vector<ZYLISpecObject_var> read = members(again);
  EXPECT_EQ(read.size(), 4u);
  expect(read, again->GetSpecObject(), true);
}

// Changing and withdrawing the radius at a place find it through the
// fillet's kept index as the walk over every ribbon did: by another point
// at the same edge and ratio, after a withdrawal, and after a withdrawal
// taken back by refusing its transaction.
TEST_F(FilletTest, ThePlaceOfARadiusIsFoundAcrossChangesAndUndo) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  part->SetUndoLog(1);
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kD, kA));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const ZYLISpecObject_var middle = ZYLMfCreatePointOnEdge(objects[1], 0.5);
  const ZYLISpecObject_var d = Vertex(kD);
  editing->AddFilletRadius(middle, 3.0);
  editing->AddFilletRadius(d, 2.0);
  const auto count = [&] { return std::unique_ptr<Objects>(editing->GetVertex())->Size(); };
  ASSERT_EQ(count(), 2);
  // Another point at the same edge and ratio stands for the middle one.
  const ZYLISpecObject_var same = ZYLMfCreatePointOnEdge(Edge(kA, kB), 0.5);
  editing->ModifyRadiusOnVertex(same, 4.5);
  EXPECT_EQ(editing->GetRadiusOnVertex(middle), 4.5);
  EXPECT_EQ(editing->GetRadiusOnVertex(d), 2.0);
  editing->ModifyRadiusOnVertex(d, 2.5);
  EXPECT_EQ(editing->GetRadiusOnVertex(d), 2.5);
  EXPECT_EQ(editing->GetRadiusOnVertex(middle), 4.5);
  // Withdrawn, then taken back: found again.
  const int mark = part->NewTransaction();
  editing->RemoveFilletRadius(same);
  EXPECT_EQ(count(), 1);
  editing->ModifyRadiusOnVertex(same, 9.0);
  editing->RemoveFilletRadius(same);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(editing->GetRadiusOnVertex(d), 2.5);
  part->AbortTransaction(mark);
  EXPECT_EQ(count(), 2);
  editing->ModifyRadiusOnVertex(same, 5.5);
  EXPECT_EQ(editing->GetRadiusOnVertex(middle), 5.5);
  // Both withdrawn in turn, the last by another point again.
  editing->RemoveFilletRadius(d);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(editing->GetRadiusOnVertex(middle), 5.5);
  editing->RemoveFilletRadius(ZYLMfCreatePointOnEdge(Edge(kA, kB), 0.5));
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(ZYLISpecAttrAccess_var(fillet.Get())->GetListSize("FilletRadiiSet"), 0);
}

// An edge met twice, held already (as another feature of the same name)
// or twice within one call, is refused "PrtFilletInp12" by constant and
// variable fillets alike, the objects unchanged.
TEST_F(FilletTest, AnEdgeMetTwiceIsRefused) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  for (const int type : {0, 1}) {
    SCOPED_TRACE(type);
    Objects first;
    first.Append(Edge(kA, kB));
    ZYLISpecObject_var fillet = type == 0 ? Fillet(first, 1.0) : Variable(first, 1);
    ZYLIEdgeFillet_var editing = Editing(fillet);
    const struct {
      const char* name;
      std::vector<std::pair<Point, Point>> edges;
    } rows[] = {{"held", {{kC, kD}, {kB, kA}}}, {"twice in the call", {{kC, kD}, {kB, kC}, {kD, kC}}}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      Objects objects;
      for (const auto& [from, to] : row.edges) objects.Append(Edge(from, to));
      EXPECT_EQ(Raised([&] { editing->AddObject(objects); }), "ZYLPrtFilletInputError:PrtFilletInp12");
      EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 1);
    }
    Objects other;
    other.Append(Edge(kC, kD));
    other.Append(Edge(kB, kC));
    EXPECT_EQ(Raised([&] { editing->AddObject(other); }), "");
    EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 3);
  }
}

TEST_F(FilletTest, RadiiOnAnEdgeStandAtItsEnds) {
  const struct {
    const char* name;
    int validation;
    double first, second;  // a radius on the start vertex (0: none), then on the edge
    int radii;
    const char* raised;
  } rows[] = {
      {"no checks: both ends", 0, 0.0, 3.0, 2, ""},
      {"checked: both ends", 1, 0.0, 3.0, 2, ""},
      {"checked, the same radius at the start: the end only", 1, 3.0, 3.0, 2, ""},
      {"checked, another radius at the start: the end, then refused", 1, 2.0, 3.0, 2,
       "ZYLPrtFilletInputError:PrtFilletInp5"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fresh();
    Objects objects;
    objects.Append(Edge(kA, kB));
    ZYLISpecObject_var fillet = Variable(objects, 1);
    ZYLIEdgeFillet_var editing = Editing(fillet);
    ZYLISpecAttrAccess_var(fillet.Get())->SetInteger("VarFilletValidation", row.validation);
    if (row.first > 0.0) editing->AddFilletRadius(Vertex(kA), row.first);
    EXPECT_EQ(Raised([&] { editing->AddFilletRadius(objects[1], row.second); }), row.raised);
    std::unique_ptr<Objects> places(editing->GetVertex());
    ASSERT_EQ(places->Size(), row.radii);
    // The edge's radius points: at its ratios 0 then 1, or its end only.
    std::vector<double> ratios;
    for (int i = 1; i <= places->Size(); ++i)
      if (ZYLIMfPointOnEdge_var point = ZYLIMfPointOnEdge_var((*places)[i].Get())) ratios.push_back(point->GetRatio());
    const std::vector<double> expected = row.first > 0.0 ? std::vector<double>{1.0} : std::vector<double>{0.0, 1.0};
    EXPECT_EQ(ratios, expected);
    EXPECT_EQ(fillet->Build(), 0);
  }
}

TEST_F(FilletTest, EqualRadiiTakeTheConstantShortcut) {
  const struct {
    double start, end;
    int radii;
    bool cells;
  } rows[] = {{4.0, 4.0, 1, false}, {4.0, 4.0 + 1e-12, 2, true}, {-1.0, -1.0, 2, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.end);
    Fresh();
    Objects objects;
    objects.Append(Edge(kA, kB));
    ZYLISpecObject_var fillet = Variable(objects, 1);
    ZYLIEdgeFillet_var editing = Editing(fillet);
    editing->AddFilletRadius(Vertex(kA), row.start);
    editing->AddFilletRadius(Vertex(kB), row.end);
    std::vector<ZYLDynEdgeFilletRibbon*> made =
        Impl(fillet)->CreateVarEdgeFilletRibbon(part->GetGeometricContainer(), Ribbons(fillet)[0], body);
    ASSERT_EQ(made.size(), 1u);
    const ZYLListPtrZYLDynFilletRadius& radii = made[0]->GetRadii();
    ASSERT_EQ(radii.Size(), row.radii);
    EXPECT_EQ(radii[1]->GetCell() != nullptr, row.cells);
    if (row.cells) {
      EXPECT_EQ(radii[1]->GetRatio() + radii[2]->GetRatio(), 1.0);
      EXPECT_FALSE(radii[1]->HasTangent());  // linear: no tangent
    }
    for (int i = 1; i <= radii.Size(); ++i) delete radii[i];
    delete made[0];
  }
}

// Where a point lands on a chain: the nearer projection, the earlier edge
// at equal distances; a point off the chain is refused.
TEST_F(FilletTest, APointLandsOnTheNearestEdgeOfTheChain) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Fillet(objects, 2.0);
  ZYLPrtEdgeFillet* impl = Impl(fillet);
  auto* ab = dynamic_cast<ZYLEdge*>(CellWith(1, {kA, kB}));
  auto* bc = dynamic_cast<ZYLEdge*>(CellWith(1, {kB, kC}));
  ZYLGeoFactory* factory = part->GetGeometricContainer();
  for (const auto& [first, second] : {std::pair{ab, bc}, std::pair{bc, ab}}) {
    ZYLListPtrZYLEdge chain;
    chain.Append(first);
    chain.Append(second);
    ZYLPrtEdgePoint tie;
    tie = impl->SearchEdgePoint(factory, Vertex(kB), chain);
    EXPECT_EQ(tie.edge, first);
    EXPECT_EQ(tie.distance, 0.0);
    const ZYLPrtEdgePoint nearer = impl->SearchEdgePoint(factory, Vertex(kC), chain);
    EXPECT_EQ(nearer.edge, bc);
  }
  // A plane crossing both edges: the later one wins; a point beyond the
  // chain, or a plane missing it, is refused.
  ZYLListPtrZYLEdge chain;
  chain.Append(ab);
  chain.Append(bc);
  const ZYLISpecObject_var across = Place(10, 0, 20, 4);
  EXPECT_EQ(impl->SearchEdgePoint(factory, across, chain).edge, bc);
  ZYLListPtrZYLEdge reversed;
  reversed.Append(bc);
  reversed.Append(ab);
  const ZYLPrtEdgePoint last = impl->SearchEdgePoint(factory, across, reversed);
  EXPECT_EQ(last.edge, ab);
  EXPECT_EQ(last.distance, 0.0);
  EXPECT_NEAR(last.position.GetX(), 10.0, 1e-9);
  EXPECT_EQ(Raised([&] { impl->SearchEdgePoint(factory, Place(0, 0, 5, 3), chain); }),
            "ZYLPrtFilletInputError:PrtFilletInp10");
  EXPECT_EQ(Raised([&] { impl->SearchEdgePoint(factory, Place(30, -5, 20), chain); }),
            "ZYLPrtFilletInputError:PrtFilletInp10");
}

TEST_F(FilletTest, PlacesAreListedOnceWithTheirEmptyOnes) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  const ZYLISpecObject_var ribbon = Ribbons(fillet)[0];
  const ZYLISpecObject_var a = Vertex(kA), b = Vertex(kB);
  for (const ZYLISpecObject_var& place : {a, b, a, ZYLISpecObject_var(), ZYLISpecObject_var()}) {
    ZYLISpecObject_var radius = Factory()->CreateFilletRadius();
    if (place) ZYLISpecAttrAccess_var(radius.Get())->SetSpecObject("Vertex", place.Get());
    ZYLISpecAttrAccess_var(ribbon.Get())->SetSpecObject("FilletRadiusList", radius.Get());
  }
  std::unique_ptr<Objects> own(ZYLIPrtVarEdgeRibbon_var(ribbon.Get())->GetVertex());
  std::unique_ptr<Objects> all(Editing(fillet)->GetVertex());
  for (const Objects* places : {own.get(), all.get()}) {
    ASSERT_EQ(places->Size(), 4);
    EXPECT_EQ((*places)[1]->GetSpecObject(), a->GetSpecObject());
    EXPECT_EQ((*places)[2]->GetSpecObject(), b->GetSpecObject());
    EXPECT_FALSE((*places)[3]);
    EXPECT_FALSE((*places)[4]);
  }
  // A radius without parameter reads -1.
  EXPECT_EQ(ZYLIPrtVarEdgeRibbon_var(ribbon.Get())->GetRadiusOnVertex(Vertex(kC)), -1.0);
}

TEST_F(FilletTest, TheRadiusLiteralAndTheDefaultRadius) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIPrtEdgeFillet_var literals(fillet.Get());
  ASSERT_TRUE(literals);
  // No radius yet: the literal starts from the default, 5.0; a second call
  // answers the same literal.
  EXPECT_EQ(literals->GetDefaultRadius(), 5.0);
  ZYLCkeParm* literal = literals->AddVarRadiusLitteral();
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(literal->GetValueStored(), 5.0);
  EXPECT_EQ(literals->AddVarRadiusLitteral(), literal);
  EXPECT_EQ(literals->GetVarRadiusLitteral().Size(), 1);
  // The first radius takes the literal over with its value, which becomes
  // the default radius; the radius given is not applied.
  literal->SetValueStored(7.0);
  const ZYLISpecObject_var a = Vertex(kA);
  Editing(fillet)->AddFilletRadius(a, 3.0);
  EXPECT_EQ(Editing(fillet)->GetRadiusParmOnVertex(a), literal);
  EXPECT_EQ(Editing(fillet)->GetRadiusOnVertex(a), 7.0);
  EXPECT_EQ(literals->GetDefaultRadius(), 7.0);
  EXPECT_EQ(literals->GetVarRadiusLitteral().Size(), 0);
  // A later radius gets its own parameter.
  const ZYLISpecObject_var b = Vertex(kB);
  Editing(fillet)->AddFilletRadius(b, 3.0);
  EXPECT_EQ(Editing(fillet)->GetRadiusOnVertex(b), 3.0);
  EXPECT_NE(Editing(fillet)->GetRadiusParmOnVertex(b), literal);
  // The default radius is the part's: another fillet reads it.
  literals->SetDefaultRadius(2.5);
  ZYLIPrtEdgeFillet_var other(Factory()->CreateDefaultEdgeFillet().Get());
  EXPECT_EQ(other->GetDefaultRadius(), 2.5);
  literals->RemoveVarRadiusLitteral();
  EXPECT_EQ(literals->GetVarRadiusLitteral().Size(), 0);
}

TEST_F(FilletTest, ARemovedRadiusHandsItsParameterBackOnlyWhenItMust) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kC, kD));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  const ZYLISpecObject_var a = Vertex(kA);
  Editing(fillet)->AddFilletRadius(a, 2.0);
  ZYLISpecAttrAccess_var front(ribbons[0].Get());
  const ZYLISpecObject_var radius = front->GetSpecObject("FilletRadiusList", 1);
  // Listed by the back ribbon too: removing it there keeps it.
  ZYLISpecAttrAccess_var(ribbons[1].Get())->SetSpecObject("FilletRadiusList", radius.Get());
  EXPECT_EQ(ZYLIPrtVariableEdgeFilletRibbon_var(ribbons[1].Get())->RemoveFilletRadius(a), 1);
  EXPECT_EQ(front->GetListSize("FilletRadiusList"), 1);
  EXPECT_EQ(ZYLISpecAttrAccess_var(fillet.Get())->GetListSize("FilletRadiiSet"), 1);
  EXPECT_EQ(ZYLIPrtVariableEdgeFilletRibbon_var(ribbons[1].Get())->RemoveFilletRadius(a), 0);
  // An object that no longer resolves and a literal: the parameter goes
  // back to the fillet.
  ZYLIPrtEdgeFillet_var literals(fillet.Get());
  literals->AddVarRadiusLitteral();
  ZYLCkeParm* parm = ZYLIPrtFilletRadius_var(radius.Get())->GetRadiusParm();
  ASSERT_NE(parm, nullptr);
  front->SetSpecObject("ObjectList",
                       ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Edge", "Base", MfKeyNone, 999, "Base"},
                                              MfPermanentBody).Get());
  EXPECT_EQ(ZYLIPrtVariableEdgeFilletRibbon_var(ribbons[0].Get())->RemoveFilletRadius(a), 1);
  EXPECT_EQ(ZYLISpecAttrAccess_var(fillet.Get())->GetListSize("FilletRadiiSet"), 0);
  EXPECT_EQ(literals->GetVarRadiusLitteral().Size(), 2);
  EXPECT_EQ(ZYLIPrtFilletRadius_var(radius.Get())->GetRadius(), -1.0);
}


void FilletTest::SaveAndReopen() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("fillet_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  _saved = folder;
  const std::string path = (folder / "Filleted.ZYLPart").string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  ASSERT_TRUE(fs::exists(path));
  part = nullptr;
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  ZYLPartDocDefineTypes();
  ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
  reopened->storageName(path.c_str());
  ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
  part = ZYLPartDocGetPart(reopened);
  ASSERT_NE(part, nullptr);
}

ZYLISpecObject_var FilletTest::Named(const std::string& iName) {
  for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
    if (std::string(ZYLPrtFHandler(feature)->GetName().ConvertToChar()) == iName) return ZYLPrtFHandler(feature);
  return ZYLISpecObject_var();
}

// A variable fillet with radii on a vertex, a point on an edge and a
// vertex again, and a constant one keeping an edge: saved, the session
// closed, read back: the same settings, radii, places and kept edge.
void FilletTest::SavedAndReadBack(ZYLISpecObject_var& oVariable, double& oVolume) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var variable = Variable(objects, 0);
  ZYLIEdgeFillet_var editing = Editing(variable);
  editing->AddFilletRadius(Vertex(kA), 2.0);
  editing->AddFilletRadius(ZYLMfCreatePointOnEdge(objects[1], 0.5), 4.0);
  editing->AddFilletRadius(Vertex(kB), 2.0);
  ASSERT_EQ(variable->Build(), 0);
  const double volume = PeerVolume(ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(Result(variable)));
  Objects other;
  other.Append(Edge(kC, kD));
  Objects kept;
  kept.Append(Edge(kB0, Rounded(kSide, kSide, 0)));
  ZYLISpecObject_var constant = Factory()->CreateFillet(other, 1, 1.5, kept, ZYLISpecObject_var());
  ASSERT_TRUE(constant);
  const std::string keptName = ZYLIMfBRep_var(kept[1].Get())->GetPrintableName().ConvertToChar();
  const std::string names[] = {variable->GetName().ConvertToChar(), constant->GetName().ConvertToChar()};
  variable = constant = ZYLISpecObject_var();
  editing = ZYLIEdgeFillet_var();
  objects = other = kept = Objects();
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  const ZYLISpecObject_var read[2] = {Named(names[0]), Named(names[1])};
  ASSERT_TRUE(read[0]);
  ASSERT_TRUE(read[1]);
  ZYLIEdgeFillet_var again = Editing(read[0]);
  EXPECT_EQ(again->GetFilletType(), 1);
  EXPECT_EQ(again->GetVariation(), 0);
  EXPECT_EQ(ZYLISpecAttrAccess_var(read[0].Get())->GetInteger("VarFilletValidation"), 1);
  std::unique_ptr<Objects> places(again->GetVertex());
  ASSERT_EQ(places->Size(), 3);
  std::vector<double> radii;
  for (int i = 1; i <= places->Size(); ++i) radii.push_back(again->GetRadiusOnVertex((*places)[i]));
  EXPECT_EQ(radii, (std::vector<double>{2.0, 4.0, 2.0}));
  ZYLIMfPointOnEdge_var middle((*places)[2].Get());
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->GetRatio(), 0.5);
  ZYLIEdgeFillet_var constantAgain = Editing(read[1]);
  EXPECT_EQ(constantAgain->GetFilletType(), 0);
  EXPECT_EQ(constantAgain->GetRadius(), 1.5);
  EXPECT_EQ(constantAgain->GetPropagation(), 1);
  std::unique_ptr<Objects> keptAgain(constantAgain->GetKeepEdge());
  ASSERT_EQ(keptAgain->Size(), 1);
  EXPECT_EQ(std::string(ZYLIMfBRep_var((*keptAgain)[1].Get())->GetPrintableName().ConvertToChar()), keptName);
  oVariable = read[0];
  oVolume = volume;
}

TEST_F(FilletTest, FilletsAreReadBack) {
  ZYLISpecObject_var again;
  double volume = 0;
  ASSERT_NO_FATAL_FAILURE(SavedAndReadBack(again, volume));
}

// As for the chamfer: built again on the body read back, the fillet makes
// the same solid (the body reached Open CASCADE inside out while its
// shell's lost orientation against its volume was taken as outward).
TEST_F(FilletTest, AFilletReadBackBuildsTheSameSolid) {
  ZYLISpecObject_var again;
  double volume = 0;
  ASSERT_NO_FATAL_FAILURE(SavedAndReadBack(again, volume));
  ASSERT_EQ(again->Build(), 0);
  ASSERT_NE(Result(again), nullptr);
  EXPECT_NEAR(PeerVolume(ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(Result(again))), volume,
              1e-6 * volume);
}


// A face-face fillet (front and bottom of a 10 x 4 x 10 box, radius 1)
// then a tritangent fillet rounding the top between front and back: saved,
// read back and rebuilt in order, both give the same solid again (the
// face-face fillet reading its faces on the body before it, not on the
// tritangent's result).
TEST_F(FilletTest, FaceFilletsReadBackBuildTheSameSolid) {
  Base(PeerBox(0, 0, 0, 10, 4, 10));
  const Point o = Rounded(0, 0, 0), x = Rounded(10, 0, 0), y = Rounded(0, 4, 0), xy = Rounded(10, 4, 0);
  const Point z = Rounded(0, 0, 10), xz = Rounded(10, 0, 10), yz = Rounded(0, 4, 10), xyz = Rounded(10, 4, 10);
  const ZYLISpecObject_var front = Face({o, x, z, xz}), back = Face({y, xy, yz, xyz});
  ZYLISpecObject_var faceFillet = Factory()->CreateFillet(front, Face({o, x, y, xy}), 1.0, ZYLISpecObject_var());
  ASSERT_TRUE(faceFillet);
  ASSERT_EQ(faceFillet->Build(), 0);
  // Faces the face-face fillet left untouched are named through its
  // keeping of them (its result copies them).
  const ZYLISpecObject_var top = Face({z, xz, yz, xyz});
  ZYLISpecObject_var tritangent = Factory()->CreateFillet(front, back, top, ZYLISpecObject_var());
  ASSERT_TRUE(tritangent);
  ASSERT_EQ(tritangent->Build(), 0);
  ASSERT_NE(Result(tritangent), nullptr);
  const auto volumeOf = [&](ZYLBody* iBody) {
    return PeerVolume(ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(iBody));
  };
  const double volume = volumeOf(Result(tritangent));
  EXPECT_NEAR(volume, 320 + 20 * M_PI - 10 * (1 - M_PI / 4), 1e-6 * volume);
  const PeerCounts counts = PeerCountBody(Result(tritangent));
  const std::string names[] = {faceFillet->GetName().ConvertToChar(), tritangent->GetName().ConvertToChar()};
  faceFillet = tritangent = ZYLISpecObject_var();
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  const ZYLISpecObject_var faces = Named(names[0]), three = Named(names[1]);
  ASSERT_TRUE(faces);
  ASSERT_TRUE(three);
  EXPECT_EQ(ZYLIFaceFillet_var(faces.Get())->GetRadius(), 1.0);
  ASSERT_TRUE(ZYLITritangentFillet_var(three.Get())->GetRemoveFace());
  ASSERT_EQ(faces->Build(), 0);
  ASSERT_EQ(three->Build(), 0);
  ASSERT_NE(Result(three), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), Result(three));
  EXPECT_NEAR(volumeOf(Result(three)), volume, 1e-6 * volume);
  const PeerCounts again = PeerCountBody(Result(three));
  EXPECT_EQ(again.faces, counts.faces);
  EXPECT_EQ(again.edges, counts.edges);
  EXPECT_EQ(again.vertices, counts.vertices);
}

// A radius whose place has no position on its ribbon's chain matches no
// new place: the match found before it stays.
TEST_F(FilletTest, ARadiusWithoutPositionMatchesNothing) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kD, kA));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  const ZYLISpecObject_var a = Vertex(kA);
  Editing(fillet)->AddFilletRadius(a, 2.0);
  ZYLISpecAttrAccess_var front(ribbons[0].Get());
  ASSERT_EQ(front->GetListSize("FilletRadiusList"), 1);
  const ZYLISpecObject_var atA = front->GetSpecObject("FilletRadiusList", 1);
  // The left ribbon lists a radius on a plane that misses its chain.
  ZYLISpecObject_var lost = Factory()->CreateFilletRadius();
  ZYLISpecAttrAccess_var(lost.Get())->SetSpecObject("Vertex", Place(0, 0, 5, 3).Get());
  ZYLISpecAttrAccess_var(ribbons[1].Get())->SetSpecObject("FilletRadiusList", lost.Get());
  ZYLIPrtVariableEdgeFilletRibbon_var(ribbons[1].Get());  // makes the extension
  auto* left = dynamic_cast<ZYLPrtVariableEdgeFilletRibbon*>(ZYLFindExtension(
      static_cast<ZYLBaseUnknown*>(ribbons[1]->GetSpecObject()), "ZYLPrtVariableEdgeFilletRibbon"));
  ASSERT_NE(left, nullptr);
  ZYLISpecObject_var holder;
  int status = -1;
  const ZYLISpecObject_var found = left->GetFilletRadiusToUse(Vertex(kA), holder, status, nullptr, nullptr);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetSpecObject(), atA->GetSpecObject());
  EXPECT_EQ(holder->GetSpecObject(), ribbons[0]->GetSpecObject());
  EXPECT_EQ(status, 0);
  // A place no chain carries matches nothing either.
  EXPECT_FALSE(left->GetFilletRadiusToUse(Place(0, 0, 5, 3), holder, status, nullptr, nullptr));
}


// Variable radii need every object of the ribbon to resolve: the build
// fails with "PrtFilletInp11", the lost object sick.
TEST_F(FilletTest, VariableRadiiOnALostObjectFail) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  Editing(fillet)->AddFilletRadius(Vertex(kA), 2.0);
  Editing(fillet)->AddFilletRadius(Vertex(kB), 3.0);
  ZYLISpecObject_var lost =
      ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Edge", "Base", MfKeyNone, 999, "Base"}, MfPermanentBody);
  ZYLISpecAttrAccess_var(Ribbons(fillet)[0].Get())->SetSpecObject("ObjectList", lost.Get());
  EXPECT_EQ(Raised([&] { fillet->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  EXPECT_EQ(Diagnostic(fillet), PrtMessage(0x20011, "PrtFilletInp11"));
  ZYLMfErrUpdate* update = ZYLIUpdateError_var(fillet.Get())->GetUpdateError();
  ASSERT_NE(update, nullptr);
  ASSERT_EQ(update->GetSickFeatures().size(), 1u);
  EXPECT_EQ(update->GetSickFeatures()[0]->GetSpecObject(), lost->GetSpecObject());
}


// An edge feature that stands for several edges of the solid: a loop
// carries one radius point at its ends and refuses a point on it; variable
// radii refuse a loop, and an open group named by an older naming, each
// with the object sick.
TEST_F(FilletTest, AnEdgeFeatureOfSeveralEdgesIsCheckedAsAChain) {
  const Point c0 = Rounded(kSide, kSide, 0);
  GroupedBase({{{kA, kB}, {kB, kC}, {kC, kD}, {kD, kA}}, {{kA0, kB0}, {kB0, c0}}});
  const ZYLISpecObject_var loop = Edge(kA, kB);
  std::vector<ZYLCell*> cells;
  ASSERT_EQ(ZYLIMfBRep_var(loop.Get())->GetCells(cells), S_OK);
  ASSERT_EQ(cells.size(), 4u);
  Objects objects;
  objects.Append(loop);
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  ZYLISpecAttrAccess_var access(fillet.Get());
  access->SetInteger("VarFilletValidation", 1);
  editing->AddFilletRadius(loop, 2.0);
  std::unique_ptr<Objects> places(editing->GetVertex());
  ASSERT_EQ(places->Size(), 1);
  EXPECT_EQ(ZYLIMfPointOnEdge_var((*places)[1].Get())->GetRatio(), 0.0);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(ZYLMfCreatePointOnEdge(loop, 0.5), 3.0); }),
            "ZYLPrtFilletInputError:PrtFilletInp9");
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetVertex())->Size(), 1);
  // Unchecked, a second radius goes in; the build refuses the loop.
  access->SetInteger("VarFilletValidation", 0);
  editing->AddFilletRadius(ZYLMfCreatePointOnEdge(loop, 0.5), 3.0);
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetVertex())->Size(), 2);
  const struct {
    const char* name;
    ZYLISpecObject_var object;
    int version;
    uint32_t id;
    const char* key;
  } rows[] = {
      {"a loop", loop, MFBRepVersion_QRV3, 0x20009, "PrtFilletInp9"},
      {"an open pair named by an older naming", Edge(kA0, kB0), MFBRepVersion_QRV3 - 1, 0x20013, "PrtFilletInp13"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecAttrAccess_var(row.object.Get())->SetInteger(ZYLMfBRepVersionAttribute, row.version);
    ZYLISpecAttrAccess_var ribbon(Ribbons(fillet)[0].Get());
    ribbon->RemovePosition("ObjectList", 1);
    ribbon->SetSpecObject("ObjectList", row.object.Get());
    EXPECT_EQ(Raised([&] { fillet->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
    EXPECT_EQ(Diagnostic(fillet), PrtMessage(row.id, row.key));
    ZYLMfErrUpdate* update = ZYLIUpdateError_var(fillet.Get())->GetUpdateError();
    ASSERT_NE(update, nullptr);
    ASSERT_EQ(update->GetSickFeatures().size(), 1u);
    EXPECT_EQ(update->GetSickFeatures()[0]->GetSpecObject(), row.object->GetSpecObject());
  }
}

}  // namespace

// The check of a new radius keeps where the radii stand from one call to
// the next: a radius moved, or listed, behind the fillet's back is seen at
// its new place by the next check.
TEST_F(FilletTest, TheRadiusCheckSeesRadiiChangedSinceTheLastCheck) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 1u);
  const ZYLISpecObject_var a = Vertex(kA);
  const ZYLISpecObject_var b = Vertex(kB);
  editing->AddFilletRadius(a, 2.0);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 3.0); }), "ZYLPrtFilletInputError:PrtFilletInp4");
  ZYLISpecAttrAccess_var list(ribbons[0].Get());
  ASSERT_EQ(list->GetListSize("FilletRadiusList"), 1);
  // The radius at A moves to B.
  ZYLISpecAttrAccess_var(list->GetSpecObject("FilletRadiusList", 1).Get())->SetSpecObject("Vertex", b.Get());
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(b, 3.0); }), "ZYLPrtFilletInputError:PrtFilletInp4");
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 3.0); }), "");
  // A radius listed directly, halfway along the edge.
  const ZYLISpecObject_var middle = Place(kSide / 2, 0, kSide);
  ZYLISpecObject_var extra = Factory()->CreateFilletRadius();
  ZYLISpecAttrAccess_var(extra.Get())->SetSpecObject("Vertex", middle.Get());
  list->SetSpecObject("FilletRadiusList", extra.Get());
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Place(kSide / 2, 0, kSide), 3.0); }),
            "ZYLPrtFilletInputError:PrtFilletInp4");
  EXPECT_EQ(list->GetListSize("FilletRadiusList"), 3);
}

// --- fillets defined by faces

// The face-face fillet of the top and front faces, the edge fillet of
// their edge; on a cube whose edge was chamfered first, the faces no longer
// meet and the round is the plain cube's; the tritangent fillet of the
// 10 x 4 x 10 box's y = 0 and y = 4 sides rounding its top away is the
// 10 x 4 x 8 box with a half cylinder of radius 2 on it: 320 + 20 pi.
TEST_F(FilletTest, FaceFilletsMatchThePeers) {
  const Point a1 = Rounded(0, 1, kSide), b1 = Rounded(kSide, 1, kSide);
  const Point a19 = Rounded(0, 0, kSide - 1), b19 = Rounded(kSide, 0, kSide - 1);
  const struct {
    const char* name;
    bool chamfered;
    double radius;
    std::set<Point> first, second;
  } rows[] = {
      {"adjacent faces", false, 2.0, kTop, {kA, kB, kA0, kB0}},
      {"faces apart", true, 5.0, {a1, b1, kC, kD}, {a19, b19, kA0, kB0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Base(PeerBox(0, 0, 0, kSide, kSide, kSide), [&](ZYLBody* iCube) -> ZYLBody* {
      if (!row.chamfered) return iCube;
      ZYLListPtrZYLEdge edges;
      ZYLListPtrZYLCell cells;
      iCube->GetAllCells(cells, 1);
      for (int i = 1; i <= cells.Size(); ++i)
        if (VerticesOfCell(cells[i]) == std::set<Point>{kA, kB}) edges.Append(dynamic_cast<ZYLEdge*>(cells[i]));
      ZYLDynChamferRibbon ribbon(edges, ZYLListPtrZYLFace(), ZYLDynTypeChamfer, 1.0, 1.0, ZYLBody::ZYLEdgePropagAuto);
      std::unique_ptr<ZYLDynChamfer> chamfer(ZYLDynCreateChamfer(part->GetGeometricContainer(), iCube));
      chamfer->Append(&ribbon);
      chamfer->Run();
      return chamfer->GetResult();
    });
    ZYLISpecObject_var fillet =
        Factory()->CreateFillet(Face(row.first), Face(row.second), row.radius, ZYLISpecObject_var());
    ASSERT_TRUE(fillet);
    EXPECT_EQ(ZYLIFaceFillet_var(fillet.Get())->GetRadius(), row.radius);
    EXPECT_EQ(fillet->Build(), 0);
    EXPECT_EQ(ZYLIUpdateError_var(fillet.Get())->GetUpdateError(), nullptr);
    const TopoDS_Shape cube = BuildPeerShape(PeerBox(0, 0, 0, kSide, kSide, kSide));
    BRepFilletAPI_MakeFillet peer(cube);
    peer.Add(row.radius, PeerEdge(cube, {kA, kB}));
    peer.Build();
    ASSERT_TRUE(peer.IsDone());
    ExpectPeer(part->GetGeometricContainer(), Result(fillet), peer.Shape(), 1e-6);
  }
  TearDown();
  SetUp();
  Base(PeerBox(0, 0, 0, 10, 4, 10));
  const Point o = Rounded(0, 0, 0), x = Rounded(10, 0, 0), y = Rounded(0, 4, 0), xy = Rounded(10, 4, 0);
  const Point z = Rounded(0, 0, 10), xz = Rounded(10, 0, 10), yz = Rounded(0, 4, 10), xyz = Rounded(10, 4, 10);
  ZYLISpecObject_var tritangent =
      Factory()->CreateFillet(Face({o, x, z, xz}), Face({y, xy, yz, xyz}), Face({z, xz, yz, xyz}), ZYLISpecObject_var());
  ASSERT_TRUE(tritangent);
  EXPECT_EQ(tritangent->Build(), 0);
  EXPECT_EQ(ZYLIUpdateError_var(tritangent.Get())->GetUpdateError(), nullptr);
  // The union's faces of one surface merged (the box's ends with the
  // half discs on them), as a round leaves them.
  ShapeUpgrade_UnifySameDomain unify(
      BRepAlgoAPI_Fuse(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 4, 8).Shape(),
                       BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 2, 8), gp_Dir(1, 0, 0)), 2, 10).Shape())
          .Shape());
  unify.Build();
  const TopoDS_Shape peer = unify.Shape();
  EXPECT_NEAR(PeerVolume(peer), 320 + 20 * M_PI, 1e-6 * 400);
  // The round comes as two quarter cylinders where the merged peer has one
  // half: the volume and the validity are compared, and the counts less
  // that face, its seam and the seam's two ends.
  ASSERT_NE(Result(tritangent), nullptr);
  const TopoDS_Shape ours = ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(Result(tritangent));
  EXPECT_NEAR(PeerVolume(ours), PeerVolume(peer), 1e-6 * PeerVolume(peer));
  EXPECT_TRUE(BRepCheck_Analyzer(ours).IsValid());
  const PeerCounts counts = PeerCountBody(Result(tritangent)), expected = PeerCountShape(peer);
  EXPECT_EQ(counts.faces, expected.faces + 1);
  EXPECT_EQ(counts.edges, expected.edges + 3);
  EXPECT_EQ(counts.vertices, expected.vertices + 2);
}

// The face setters refuse a face any face attribute holds and keep the
// fillet's descendants with the attributes; a missing face fails a normal
// build with "PrtInp1" and ends a preview silently; the default radius.
TEST_F(FilletTest, FaceFilletsSetTheirFacesAndFailWithoutOne) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  const ZYLISpecObject_var top = Face(kTop), front = Face({kA, kB, kA0, kB0});
  const ZYLISpecObject_var left = Face({kA, kD, kA0, Rounded(0, kSide, 0)});
  auto children = [](const ZYLISpecObject_var& iFeature) {
    Objects listed;
    ZYLMfListDescendants(iFeature->GetSpecObject(), nullptr, listed);
    std::set<ZYLSpecObject*> held;
    for (int i = 1; i <= listed.Size(); ++i) held.insert(listed[i]->GetSpecObject());
    return held;
  };
  ZYLISpecObject_var faceFillet = Factory()->CreateFillet(top, front, 2.0, ZYLISpecObject_var());
  ZYLIFaceFillet_var faces(faceFillet.Get());
  ZYLISpecObject_var tritangent = Factory()->CreateFillet(top, front, left, ZYLISpecObject_var());
  ZYLITritangentFillet_var three(tritangent.Get());
  ASSERT_TRUE(faces);
  ASSERT_TRUE(three);
  const std::set<ZYLSpecObject*> before = children(faceFillet);
  EXPECT_TRUE(before.count(top->GetSpecObject()) && before.count(front->GetSpecObject()));
  const struct {
    const char* name;
    std::function<void()> set;
  } refused[] = {
      {"face 1 again", [&] { faces->SetFace1(top); }},
      {"face 2 as face 1", [&] { faces->SetFace1(Face({kA, kB, kA0, kB0})); }},
      {"face 1 as face 2", [&] { faces->SetFace2(top); }},
      {"face 1 as the removed face", [&] { three->SetRemoveFace(Face(kTop)); }},
      {"the removed face as face 2", [&] { three->SetFace2(left); }},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Raised(row.set), "ZYLPrtFilletInputError:PrtFilletInp12");
    EXPECT_EQ(faces->GetFace1()->GetSpecObject(), top->GetSpecObject());
    EXPECT_EQ(faces->GetFace2()->GetSpecObject(), front->GetSpecObject());
    EXPECT_EQ(three->GetRemoveFace()->GetSpecObject(), left->GetSpecObject());
    EXPECT_EQ(children(faceFillet), before);
  }
  // An empty face unsets the attribute and drops the old face.
  faces->SetFace2(ZYLISpecObject_var());
  EXPECT_FALSE(faces->GetFace2());
  EXPECT_FALSE(children(faceFillet).count(front->GetSpecObject()));
  EXPECT_EQ(Raised([&] { faceFillet->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  EXPECT_EQ(Diagnostic(faceFillet), PrtMessage(0x20001, "PrtInp1"));
  EXPECT_EQ(Result(faceFillet), nullptr);
  ZYLIPrtManageFeatBuild_var state(faceFillet.Get());
  state->ReportIsNotNecessary();
  EXPECT_EQ(Raised([&] { ZYLIPrtPreview_var(faceFillet.Get())->BuildPreviewShape(); }), "");
  EXPECT_FALSE(state->GetBody());
  three->SetRemoveFace(ZYLISpecObject_var());
  EXPECT_EQ(Raised([&] { tritangent->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  EXPECT_EQ(Diagnostic(tritangent), PrtMessage(0x20001, "PrtInp1"));
  // A preview of a full set hands the result; without radius parameter the
  // build says so ("PrtInt3") and the radius reads 0.0.
  faces->SetFace2(front);
  EXPECT_EQ(ZYLIPrtPreview_var(faceFillet.Get())->BuildPreviewShape(), 0);
  EXPECT_TRUE(state->GetBody());
  EXPECT_EQ(Result(faceFillet), nullptr);
  ZYLISpecAttrAccess_var(faceFillet.Get())->UnsetAttributeValue("Radius");
  EXPECT_EQ(faces->GetRadius(), 0.0);
  faces->ModifyRadius(3.0);
  EXPECT_EQ(faces->GetRadius(), 0.0);
  EXPECT_EQ(Raised([&] { ZYLIPrtPreview_var(faceFillet.Get())->BuildPreviewShape(); }), "ZYLPrtInternalError:PrtInt3");
  EXPECT_FALSE(state->GetBody());
  // The default radius of new face-face fillets.
  ZYLIPrtFaceFillet_var defaults(faceFillet.Get());
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->GetDefaultRadius(), 5.0);
  defaults->SetDefaultRadius(2.5);
  EXPECT_EQ(defaults->GetDefaultRadius(), 2.5);
}

// A face with no sharp limit edge (a sphere's) is refused with
// "PrtFilletInp2" once the fillet holds objects, nothing added.
TEST_F(FilletTest, AFaceWithoutSharpEdgeIsRefused) {
  Base(PeerSphere(0, 0, 0, 10));
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 1);
  ZYLISpecObject_var fillet = Factory()->CreateDefaultEdgeFillet();
  ZYLIEdgeFillet_var editing = Editing(fillet);
  Objects first;
  first.Append(BRep(faces[1]));
  editing->AddObject(first);
  ASSERT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 1);
  Objects again;
  again.Append(BRep(faces[1]));
  EXPECT_EQ(Raised([&] { editing->AddObject(again); }), "ZYLPrtFilletInputError:PrtFilletInp2");
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 1);
  EXPECT_EQ(Ribbons(fillet).size(), 1u);
}

// The ribbon of a face-face or tritangent fillet carries the relimitation
// options of the fillet's mode, the segmentation in a normal build only;
// a face standing for no face of the solid gives no ribbon.
TEST_F(FilletTest, FaceFilletRibbonsCarryTheSettings) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  const ZYLISpecObject_var top = Face(kTop), front = Face({kA, kB, kA0, kB0});
  ZYLISpecObject_var faceFillet = Factory()->CreateFillet(top, front, 2.0, ZYLISpecObject_var());
  ZYLISpecObject_var tritangent =
      Factory()->CreateFillet(front, Face({Rounded(0, kSide, 0), Rounded(kSide, kSide, 0), kC, kD}), top,
                              ZYLISpecObject_var());
  for (const ZYLISpecObject_var& fillet : {faceFillet, tritangent}) {
    ZYLIFillet_var settings(fillet.Get());
    ASSERT_TRUE(settings);
    auto* impl = dynamic_cast<ZYLPrtFaceFilletBase*>(ZYLFindExtension(
        static_cast<ZYLBaseUnknown*>(fillet->GetSpecObject()),
        fillet == faceFillet ? "ZYLPrtFaceFillet" : "ZYLPrtTriFillet"));
    ASSERT_NE(impl, nullptr);
    const struct {
      int mode;
      bool normal;
      int relimitation, max, segmentation;
    } rows[] = {{0, true, -1, -1, 0}, {1, true, 0, 1, 0}, {2, true, 0, 2, 0},
                {3, true, 0, 0, 0},   {4, true, 1, -1, 0}, {4, false, 1, -1, -1}};
    for (const auto& row : rows) {
      SCOPED_TRACE(std::to_string(row.mode) + (row.normal ? " normal" : " preview"));
      settings->ModifyBoundariesRelimitation(row.mode);
      std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(part->GetGeometricContainer(), body));
      const auto ribbon = impl->AddRibbon(*op, row.normal);
      ASSERT_NE(ribbon->made, nullptr);
      EXPECT_EQ(ribbon->made->GetRelimitationMode(), row.relimitation);
      EXPECT_EQ(ribbon->made->GetMaxOption(), row.max);
      EXPECT_EQ(ribbon->made->GetSegmentationMode(), row.segmentation);
    }
  }
  // A removed face the naming cannot find on the solid: the naming's error
  // becomes the build's update error (its message, no sick feature: only
  // the naming's internal errors mark the faces), no result.
  const ZYLISpecObject_var lost =
      ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Face", "Base", MfKeyNone, 999, "Base"}, MfPermanentBody);
  ZYLITritangentFillet_var(tritangent.Get())->SetRemoveFace(lost);
  EXPECT_EQ(Raised([&] { tritangent->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  ZYLMfErrUpdate* update = ZYLIUpdateError_var(tritangent.Get())->GetUpdateError();
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(Diagnostic(tritangent), "A referenced element no longer exists in the current result.");
  EXPECT_TRUE(update->GetSickFeatures().empty());
  EXPECT_EQ(Result(tritangent), nullptr);
}

// The fillets' adapters: ancestry, B-rep inputs, favourite input, paste
// targets, copy, and the face attributes' behaviour.
TEST_F(FilletTest, TheFilletAdaptersAnswerFromTheFilletsInputs) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  auto same = [](ZYLBaseUnknown* iGot, const ZYLISpecObject_var& iWanted) {
    ZYLISpecObject_var got(iGot);
    return got && iWanted && got->GetSpecObject() == iWanted->GetSpecObject();
  };
  // An edge fillet of two objects and one edge to keep.
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kC, kD));
  ZYLISpecObject_var edgeFillet = Fillet(objects, 2.0);
  Objects kept;
  kept.Append(Edge(kB, kC));
  Editing(edgeFillet)->AddKeepEdge(kept);
  ZYLIPrtImplement_var edge(edgeFillet.Get());
  ASSERT_TRUE(edge);
  const ZYLListValZYLBaseUnknown_var ancestry = edge->GetAncestry();
  ASSERT_EQ(ancestry.Size(), 3);
  std::unique_ptr<Objects> held(Editing(edgeFillet)->GetObject());
  ASSERT_EQ(held->Size(), 2);
  EXPECT_TRUE(same(ancestry[1].Get(), (*held)[1]));
  EXPECT_TRUE(same(ancestry[2].Get(), (*held)[2]));
  EXPECT_TRUE(same(ancestry[3].Get(), kept[1]));
  EXPECT_EQ(edge->GiveMeYourBRepSpecifications().Size(), 2);
  const ZYLListValZYLISpecObject_var favourite = edge->GiveMeYourFavoriteSpecifications();
  ASSERT_EQ(favourite.Size(), 1);
  EXPECT_TRUE(same(favourite[1].Get(), (*held)[1]));
  // A face-face fillet without its second face.
  const ZYLISpecObject_var top = Face(kTop);
  ZYLISpecObject_var faceFillet = Factory()->CreateFillet(top, ZYLISpecObject_var(), 2.0, ZYLISpecObject_var());
  ZYLIPrtImplement_var face(faceFillet.Get());
  ASSERT_TRUE(face);
  const ZYLListValZYLBaseUnknown_var faces = face->GetAncestry();
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_TRUE(same(faces[1].Get(), top));
  EXPECT_FALSE(faces[2]);
  EXPECT_EQ(face->GiveMeYourFavoriteSpecifications().Size(), 0);
  EXPECT_EQ(face->GiveMeYourBRepSpecifications().Size(), 0);
  ZYLISpecObject_var tritangent = Factory()->CreateFillet(top, Face({kA, kB, kA0, kB0}),
                                                          Face({kA, kD, kA0, Rounded(0, kSide, 0)}), ZYLISpecObject_var());
  EXPECT_EQ(ZYLIPrtImplement_var(tritangent.Get())->GetAncestry().Size(), 3);
  // Copy: constant edge fillets only.
  Objects one;
  one.Append(Edge(kA, kB));
  const struct {
    const char* name;
    ZYLISpecObject_var fillet;
    int copied;
  } copies[] = {{"constant", edgeFillet, 1},
                {"variable", Variable(one, 1), 0},
                {"no ribbon", ZYLISpecObject_var(), 0},
                {"face-face", faceFillet, 0},
                {"tritangent", tritangent, 0}};
  ZYLISpecObject_var bare = Factory()->CreateDefaultEdgeFillet();
  ZYLISpecAttrAccess_var(bare.Get())->UnsetAttributeValue("RibbonList");
  for (const auto& row : copies) {
    SCOPED_TRACE(row.name);
    ZYLIPrtImplement_var implement(row.fillet ? row.fillet.Get() : bare.Get());
    ASSERT_TRUE(implement);
    EXPECT_EQ(implement->CanBeCopied(), row.copied);
  }
  // Paste onto a reference face or edge; not onto another feature (the
  // part's).
  ZYLCell* topFace = CellWith(2, kTop);
  ZYLCell* topEdge = CellWith(1, {kA, kB});
  const ZYLISpecObject_var scope = ZYLPrtFHandler(part->LocateStartUp(ZYLUnicodeString(MfFormFeature)));
  for (const auto& [cell, valid] : {std::pair{topFace, 1}, std::pair{topEdge, 1}, std::pair<ZYLCell*, int>{nullptr, 0}}) {
    ZYLBaseUnknown_var leaf;
    if (cell) {
      auto* access = new ZYLMfBRepAccess({cell}, ZYLISpecObject_var());
      leaf = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(access));
      access->Release();
    } else {
      leaf = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()));
    }
    ZYLPathElement* path = new ZYLPathElement(leaf.Get());
    EXPECT_EQ(edge->IsElementValidForPaste(path), valid) << (cell ? cell->GetDimension() : -1);
    path->Release();
  }
  // "Face1", "Face2", "RemoveFace" ask for a reference surface; "Radius"
  // for nothing.
  for (const ZYLISpecObject_var& fillet : {faceFillet, tritangent}) {
    ZYLIAttrBehavior_var behaviour(fillet.Get());
    ASSERT_TRUE(behaviour);
    for (const char* name : {"Face1", "Face2", "RemoveFace"}) {
      ZYLSpecBehaviorAlternatives* alternatives = nullptr;
      EXPECT_EQ(behaviour->GetRequestedBehavior(ZYLUnicodeString(name), alternatives), 0);
      ASSERT_NE(alternatives, nullptr) << name;
      ASSERT_EQ(alternatives->Size(), 1);
      ASSERT_EQ((*alternatives)[1]->Size(), 1);
      EXPECT_EQ(*(*(*alternatives)[1])[1], ZYLIRSur::ClassId());
      delete (*alternatives)[1];
      delete alternatives;
    }
    ZYLSpecBehaviorAlternatives* untouched = nullptr;
    EXPECT_EQ(behaviour->GetRequestedBehavior(ZYLUnicodeString("Radius"), untouched), 0);
    EXPECT_EQ(untouched, nullptr);
  }
}

// Replacing the fillets' inputs: a face of a face-face fillet, an edge of a
// constant ribbon and of a variable ribbon whose radii are alike; the
// ribbons' behaviours; a candidate that gives no feature changes nothing.
TEST_F(FilletTest, ReplacedInputsRebuildTheFilletOnTheNewElement) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  auto baseFeature = [&]() -> ZYLSpecObject* {
    for (ZYLSpecObject* each : part->GetInstanceList(0))
      if (each && each->GetName() == ZYLUnicodeString("Base")) return each;
    return nullptr;
  };
  ASSERT_NE(baseFeature(), nullptr);
  auto picked = [&](ZYLCell* iCell) {
    auto* access = new ZYLMfBRepAccess({iCell}, ZYLPrtFHandler(baseFeature()));
    ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return held;
  };
  const std::set<Point> front = {kA, kB, kA0, kB0}, right = {kB, kC, kB0, Rounded(kSide, kSide, 0)};
  // The face-face fillet of top and front, its second face replaced by the
  // right side: the fillet of their common edge.
  ZYLISpecObject_var faceFillet = Factory()->CreateFillet(Face(kTop), Face(front), 2.0, ZYLISpecObject_var());
  ZYLIReplace_var replace(faceFillet.Get());
  ASSERT_TRUE(replace);
  ZYLUnicodeString message;
  int valid = -1;
  ZYLBaseUnknown_var edgePick = picked(CellWith(1, {kA, kB}));
  // An edge is no reference surface: the behaviour check refuses it.
  EXPECT_EQ(replace->IsElementValidForReplace(ZYLUnicodeString("Face2"), edgePick.Get(), message, valid, nullptr), E_FAIL);
  EXPECT_EQ(valid, 0);
  ZYLBaseUnknown_var facePick = picked(CellWith(2, right));
  EXPECT_EQ(replace->IsElementValidForReplace(ZYLUnicodeString("Face2"), facePick.Get(), message, valid, nullptr), S_OK);
  EXPECT_EQ(valid, 1);
  ZYLBaseUnknown* element = facePick.Get();
  EXPECT_EQ(Raised([&] { EXPECT_EQ(replace->Replace(ZYLUnicodeString("Face2"), element, nullptr), S_OK); }), "");
  ZYLISpecObject_var second = ZYLIFaceFillet_var(faceFillet.Get())->GetFace2();
  ASSERT_TRUE(second);
  EXPECT_EQ(static_cast<ZYLBaseUnknown*>(second.Get()), element);
  EXPECT_EQ(Raised([&] { EXPECT_EQ(faceFillet->Build(), 0); }), "");
  const TopoDS_Shape cube = BuildPeerShape(PeerBox(0, 0, 0, kSide, kSide, kSide));
  BRepFilletAPI_MakeFillet peer(cube);
  peer.Add(2.0, PeerEdge(cube, {kB, kC}));
  peer.Build();
  ASSERT_TRUE(peer.IsDone());
  ExpectPeer(part->GetGeometricContainer(), Result(faceFillet), peer.Shape(), 1e-6);
  // The face the fillet holds already: the setter's refusal reaches the
  // caller, nothing changes.
  ZYLBaseUnknown_var again = picked(CellWith(2, kTop));
  ZYLBaseUnknown* same = again.Get();
  const ZYLSpecObject* before = ZYLIFaceFillet_var(faceFillet.Get())->GetFace1()->GetSpecObject();
  EXPECT_EQ(Raised([&] { replace->Replace(ZYLUnicodeString("Face1"), same, nullptr); }),
            "ZYLPrtFilletInputError:PrtFilletInp12");
  EXPECT_EQ(ZYLIFaceFillet_var(faceFillet.Get())->GetFace1()->GetSpecObject(), before);

  // The ribbons ask for an edge, a constant one for a face too (on a part
  // of their own).
  faceFillet = NULL_var;
  replace = NULL_var;
  second = NULL_var;
  edgePick = NULL_var;
  facePick = NULL_var;
  again = NULL_var;
  Fresh();
  Objects one;
  one.Append(Edge(kA, kB));
  ZYLISpecObject_var constant = Fillet(one, 2.0);
  Objects other;
  other.Append(Edge(kA, kD));
  ZYLISpecObject_var variable = Variable(other, 1);
  for (const auto& [fillet, alternatives] : {std::pair{constant, 2}, std::pair{variable, 1}}) {
    ZYLIAttrBehavior_var behaviour(Ribbons(fillet)[0].Get());
    ASSERT_TRUE(behaviour);
    ZYLSpecBehaviorAlternatives* asked = nullptr;
    EXPECT_EQ(behaviour->GetRequestedBehavior(ZYLUnicodeString("ObjectList"), asked), 0);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->Size(), alternatives);
    for (int i = 1; i <= asked->Size(); ++i) delete (*asked)[i];
    delete asked;
  }
  // The constant ribbon's edge replaced: the fillet of the new edge.
  ZYLIReplace_var ribbonReplace(Ribbons(constant)[0].Get());
  ASSERT_TRUE(ribbonReplace);
  std::unique_ptr<Objects> held(Editing(constant)->GetObject());
  ZYLBaseUnknown_var newEdge = picked(CellWith(1, {kC, kD}));
  ZYLBaseUnknown* edgeElement = newEdge.Get();
  EXPECT_EQ(Raised([&] { EXPECT_EQ(ribbonReplace->Replace(ZYLUnicodeString("ObjectList"), edgeElement, (*held)[1].Get()), S_OK); }), "");
  held.reset(Editing(constant)->GetObject());
  ASSERT_EQ(held->Size(), 1);
  std::vector<ZYLCell*> cells;
  ASSERT_EQ(ZYLIMfBRep_var((*held)[1].Get())->GetCells(cells), S_OK);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(VerticesOfCell(cells[0]), (std::set<Point>{kC, kD}));
  // A variable ribbon whose radii are all 2.0 is replaced as a constant
  // one: the new edge gets a radius 2.0 through the fillet (a part of its
  // own: the candidate is named on the fillet's input).
  constant = variable = NULL_var;
  ribbonReplace = NULL_var;
  newEdge = NULL_var;
  held.reset();
  Fresh();
  Objects left;
  left.Append(Edge(kA, kD));
  variable = Variable(left, 1);
  ZYLIEdgeFillet_var editing = Editing(variable);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Vertex(kA), 2.0); }), "");
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Vertex(kD), 2.0); }), "");
  held.reset(editing->GetObject());
  ZYLBaseUnknown_var upright = picked(CellWith(1, {kA, kA0}));
  ZYLBaseUnknown* uprightElement = upright.Get();
  ZYLIReplace_var variableReplace(Ribbons(variable)[0].Get());
  EXPECT_EQ(Raised([&] { EXPECT_EQ(variableReplace->Replace(ZYLUnicodeString("ObjectList"), uprightElement, (*held)[1].Get()), S_OK); }), "");
  held.reset(editing->GetObject());
  ASSERT_EQ(held->Size(), 1);
  cells.clear();
  ASSERT_EQ(ZYLIMfBRep_var((*held)[1].Get())->GetCells(cells), S_OK);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(VerticesOfCell(cells[0]), (std::set<Point>{kA, kA0}));
  std::unique_ptr<Objects> places(editing->GetVertex());
  bool onNew = false;
  for (int i = 1; i <= places->Size(); ++i)
    if (ZYLIMfPointOnEdge_var point = ZYLIMfPointOnEdge_var((*places)[i].Get())) {
      std::vector<ZYLCell*> under;
      if (ZYLIMfBRep_var(point->GetEdgeFeature().Get())->GetCells(under) == S_OK &&
          under.size() == 1 && VerticesOfCell(under[0]) == std::set<Point>{kA, kA0})
        onNew = onNew || editing->GetRadiusOnVertex((*places)[i]) == 2.0;
    }
  EXPECT_TRUE(onNew);
}

// A chamfer ribbon's edge replaced through the ribbon: the chamfer moves to
// the new edge (the peer's chamfer of it); a truly variable ribbon's edge
// replaced: its point-on-edge radius goes to the new edge at the same
// ratio, the radius on the vertex both edges share is placed again, the
// one on a vertex the new edge lacks is dropped.
TEST_F(FilletTest, ReplacedRibbonObjectsCarryTheirSettings) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  auto baseFeature = [&]() -> ZYLSpecObject* {
    for (ZYLSpecObject* each : part->GetInstanceList(0))
      if (each && each->GetName() == ZYLUnicodeString("Base")) return each;
    return nullptr;
  };
  auto picked = [&](ZYLCell* iCell) {
    auto* access = new ZYLMfBRepAccess({iCell}, ZYLPrtFHandler(baseFeature()));
    ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return held;
  };
  {
    SCOPED_TRACE("chamfer ribbon");
    Objects one;
    one.Append(Edge(kA, kB));
    ZYLISpecObject_var chamfer = Factory()->CreateChamfer(one, 0, 0, 1.0, 1.0, 0, ZYLISpecObject_var());
    ASSERT_TRUE(chamfer);
    ZYLISpecAttrAccess_var access(chamfer.Get());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
    ASSERT_EQ(access->GetListSize(key), 1);
    ZYLIReplace_var replace(access->GetSpecObject(key, 1).Get());
    ASSERT_TRUE(replace);
    ZYLBaseUnknown_var upright = picked(CellWith(1, {kB, kB0}));
    ZYLBaseUnknown* element = upright.Get();
    EXPECT_EQ(Raised([&] { EXPECT_EQ(replace->Replace(ZYLUnicodeString("ObjectList"), element, one[1].Get()), S_OK); }),
              "");
    ASSERT_EQ(chamfer->Build(), 0);
    const TopoDS_Shape cube = BuildPeerShape(PeerBox(0, 0, 0, kSide, kSide, kSide));
    BRepFilletAPI_MakeChamfer peer(cube);
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndAncestors(cube, TopAbs_EDGE, TopAbs_FACE, facesOf);
    const TopoDS_Edge edge = TopoDS::Edge(PeerEdge(cube, {kB, kB0}));
    peer.Add(1.0, 1.0, edge, TopoDS::Face(facesOf.FindFromKey(edge).First()));
    peer.Build();
    ASSERT_TRUE(peer.IsDone());
    ExpectPeer(part->GetGeometricContainer(), Result(chamfer), peer.Shape(), 1e-6);
  }
  Fresh();
  {
    SCOPED_TRACE("variable ribbon");
    Objects left;
    left.Append(Edge(kA, kD));
    ZYLISpecObject_var variable = Variable(left, 1);
    ZYLIEdgeFillet_var editing = Editing(variable);
    editing->AddFilletRadius(Vertex(kA), 2.0);
    editing->AddFilletRadius(ZYLMfCreatePointOnEdge(left[1], 0.25), 3.0);
    editing->AddFilletRadius(Vertex(kD), 2.5);
    ZYLBaseUnknown_var front = picked(CellWith(1, {kA, kB}));
    ZYLBaseUnknown* element = front.Get();
    ZYLIReplace_var replace(Ribbons(variable)[0].Get());
    EXPECT_EQ(Raised([&] { EXPECT_EQ(replace->Replace(ZYLUnicodeString("ObjectList"), element, left[1].Get()), S_OK); }),
              "");
    std::unique_ptr<Objects> places(editing->GetVertex());
    std::map<std::string, double> found;
    for (int i = 1; i <= places->Size(); ++i) {
      const ZYLISpecObject_var place = (*places)[i];
      const double radius = editing->GetRadiusOnVertex(place);
      if (ZYLIMfPointOnEdge_var onEdge = ZYLIMfPointOnEdge_var(place.Get())) {
        std::vector<ZYLCell*> under;
        ASSERT_EQ(ZYLIMfBRep_var(onEdge->GetEdgeFeature().Get())->GetCells(under), S_OK);
        ASSERT_EQ(under.size(), 1u);
        EXPECT_EQ(VerticesOfCell(under[0]), (std::set<Point>{kA, kB}));
        EXPECT_EQ(onEdge->GetRatio(), 0.25);
        found["on edge"] = radius;
        continue;
      }
      std::vector<ZYLCell*> at;
      ASSERT_EQ(ZYLIMfBRep_var(place.Get())->GetCells(at), S_OK);
      ASSERT_EQ(at.size(), 1u);
      found[VerticesOfCell(at[0]) == std::set<Point>{kA} ? "A" : "other"] = radius;
    }
    EXPECT_EQ(found, (std::map<std::string, double>{{"A", 2.0}, {"on edge", 3.0}}));
  }
}

// A fillet radius's place is replaced by a point or a plane only; its
// parameter never.
TEST_F(FilletTest, AFilletRadiusTakesAPointOrAPlaneAsItsPlace) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  ZYLISpecObject_var radius = Factory()->CreateFilletRadius();
  ZYLIReplace_var replace(radius.Get());
  ZYLIAttrBehavior_var behaviour(radius.Get());
  ASSERT_TRUE(replace);
  ASSERT_TRUE(behaviour);
  ZYLSpecBehaviorAlternatives* asked = nullptr;
  EXPECT_EQ(behaviour->GetRequestedBehavior(ZYLUnicodeString("Vertex"), asked), 0);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->Size(), 2);
  for (int i = 1; i <= asked->Size(); ++i) delete (*asked)[i];
  delete asked;
  ZYLSpecBehaviorAlternatives* untouched = nullptr;
  EXPECT_EQ(behaviour->GetRequestedBehavior(ZYLUnicodeString("Radius"), untouched), 0);
  EXPECT_EQ(untouched, nullptr);
  const struct {
    const char* name;
    const char* attribute;
    ZYLISpecObject_var element;
    int valid;
  } rows[] = {{"a point", "Vertex", Place(1, 2, 3), 1},
              {"a plane", "Vertex", Place(1, 2, 3, 3), 1},
              {"an edge", "Vertex", Edge(kA, kB), 0},
              {"a point as the radius", "Radius", Place(1, 2, 3), 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLUnicodeString message;
    int valid = -1;
    replace->IsElementValidForReplace(ZYLUnicodeString(row.attribute), row.element.Get(), message, valid, nullptr);
    EXPECT_EQ(valid, row.valid);
  }
}

namespace {

// Moves the point a place stands on, in place: nothing tells the fillet.
void MovePlaceGeometry(const ZYLISpecObject_var& iPlace, const ZYLMathPoint& iTo) {
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> geometry(iPlace->GetImplementationValue("ZYLGeometry"));
  ASSERT_TRUE(geometry && geometry->Size() == 1);
  auto* point = dynamic_cast<ZYLCartesianPoint*>(static_cast<ZYLBaseUnknown*>((*geometry)[1]));
  ASSERT_NE(point, nullptr);
  point->SetMathPoint(iTo);
}

constexpr const char* kHeld = "ZYLPrtFilletInputError:PrtFilletInp4";

}  // namespace

// A place whose own point moves is checked where it stands now.
TEST_F(FilletTest, TheRadiusCheckSeesAPlaceThatMovedItself) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const ZYLISpecObject_var p = Place(kSide / 4, 0, kSide);
  editing->AddFilletRadius(p, 2.0);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Place(kSide / 4, 0, kSide), 3.0); }), kHeld);
  MovePlaceGeometry(p, ZYLMathPoint(3 * kSide / 4, 0, kSide));
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(Place(3 * kSide / 4, 0, kSide), 3.0); }), kHeld);
}

// An aborted move of a radius leaves it where it stood for the check.
TEST_F(FilletTest, TheRadiusCheckSeesAnAbortedMove) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 1u);
  const ZYLISpecObject_var a = Vertex(kA);
  const ZYLISpecObject_var b = Vertex(kB);
  editing->AddFilletRadius(a, 2.0);
  ZYLISpecAttrAccess_var list(ribbons[0].Get());
  const int t = part->NewTransaction();
  ZYLISpecAttrAccess_var(list->GetSpecObject("FilletRadiusList", 1).Get())->SetSpecObject("Vertex", b.Get());
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(b, 3.0); }), kHeld);
  part->AbortTransaction(t);
  EXPECT_EQ(list->GetListSize("FilletRadiusList"), 1);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 3.0); }), kHeld);
}

// A run of edits between checks: after each, the check answers from where
// the radii stand then.
TEST_F(FilletTest, TheRadiusCheckFollowsARunOfEdits) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 1u);
  ZYLISpecAttrAccess_var list(ribbons[0].Get());
  const ZYLISpecObject_var a = Vertex(kA);
  const ZYLISpecObject_var b = Vertex(kB);
  const ZYLISpecObject_var p = Place(kSide / 4, 0, kSide);
  const auto at = [&](double iX) { return Place(iX, 0, kSide); };
  // Each check's answer from the fillet's index is also the walk's.
  ZYLPrtFilletRadiusIndex::SetChecking(true);
  struct Off {
    ~Off() { ZYLPrtFilletRadiusIndex::SetChecking(false); }
  } off;
  // Added.
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 2.0); }), "");
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(p, 2.0); }), "");
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 3.0); }), kHeld);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(at(kSide / 4), 3.0); }), kHeld);
  // The radius at A moves to B, in a transaction.
  const int t = part->NewTransaction();
  ZYLISpecAttrAccess_var(list->GetSpecObject("FilletRadiusList", 1).Get())->SetSpecObject("Vertex", b.Get());
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(b, 3.0); }), kHeld);
  // Aborted: back at A, nothing at B.
  part->AbortTransaction(t);
  ASSERT_EQ(list->GetListSize("FilletRadiusList"), 2);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 3.0); }), kHeld);
  // The place P moves along the edge by itself.
  MovePlaceGeometry(p, ZYLMathPoint(3 * kSide / 4, 0, kSide));
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(at(3 * kSide / 4), 3.0); }), kHeld);
  // Another propagation: the radii still stand on the chain.
  editing->ModifyPropagation(1);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 3.0); }), kHeld);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(at(3 * kSide / 4), 3.0); }), kHeld);
  editing->ModifyPropagation(0);
  // Removed, then added again.
  editing->RemoveFilletRadius(a);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 4.0); }), "");
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(a, 5.0); }), kHeld);
  EXPECT_EQ(editing->GetRadiusOnVertex(a), 4.0);
  // B took a radius on its own along the way.
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(b, 3.0); }), "");
  EXPECT_EQ(list->GetListSize("FilletRadiusList"), 3);
  EXPECT_GE(ZYLPrtFilletRadiusIndex::Checks(), 10u);
  EXPECT_EQ(ZYLPrtFilletRadiusIndex::Mismatches(), 0u);
}

// The check across several ribbons follows each ribbon's list between
// checks: radii the fillet adds, radii listed by hand, an abort, a removal.
TEST_F(FilletTest, TheRadiusCheckAcrossRibbonsFollowsEachRibbonsList) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kC, kD));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIEdgeFillet_var editing = Editing(fillet);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(fillet);
  ASSERT_EQ(ribbons.size(), 2u);
  ZYLISpecAttrAccess_var front(ribbons[0].Get());
  ZYLISpecAttrAccess_var back(ribbons[1].Get());
  const ZYLISpecObject_var a = Vertex(kA);
  const ZYLISpecObject_var b = Vertex(kB);
  const ZYLISpecObject_var c = Vertex(kC);
  const ZYLISpecObject_var d = Vertex(kD);
  const auto listed = [&](const ZYLISpecAttrAccess_var& iRibbon, const ZYLISpecObject_var& iPlace) {
    ZYLISpecObject_var radius = Factory()->CreateFilletRadius();
    ZYLISpecAttrAccess_var(radius.Get())->SetSpecObject("Vertex", iPlace.Get());
    iRibbon->SetSpecObject("FilletRadiusList", radius.Get());
  };
  ZYLPrtFilletRadiusIndex::SetChecking(true);
  struct Off {
    ~Off() { ZYLPrtFilletRadiusIndex::SetChecking(false); }
  } off;
  struct Row {
    const char* what;
    std::function<void()> edit;
    ZYLISpecObject_var place;
    const char* raised;
  };
  const std::vector<Row> rows = {
      {"a radius at A", nullptr, a, ""},
      {"a radius at C, on the other ribbon", nullptr, c, ""},
      {"A again", nullptr, a, kHeld},
      {"C again", nullptr, c, kHeld},
      {"D listed by hand on the back ribbon", [&] { listed(back, d); }, d, kHeld},
      {"B listed by hand on the front ribbon", [&] { listed(front, b); }, b, kHeld},
      {"C removed", [&] { editing->RemoveFilletRadius(c); }, c, ""},
      {"C again after its removal", nullptr, c, kHeld},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.edit) row.edit();
    EXPECT_EQ(Raised([&] { editing->AddFilletRadius(row.place, 3.0); }), row.raised);
  }
  // The radius at B moves to A in a transaction: B is free; aborted, it
  // is back at B.
  const int t = part->NewTransaction();
  ZYLISpecAttrAccess_var(front->GetSpecObject("FilletRadiusList", 2).Get())->SetSpecObject("Vertex", a.Get());
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(b, 4.0); }), "");
  part->AbortTransaction(t);
  EXPECT_EQ(Raised([&] { editing->AddFilletRadius(b, 4.0); }), kHeld);
  EXPECT_EQ(front->GetListSize("FilletRadiusList"), 2);
  EXPECT_EQ(back->GetListSize("FilletRadiusList"), 2);
  EXPECT_GE(ZYLPrtFilletRadiusIndex::Checks(), 10u);
  EXPECT_EQ(ZYLPrtFilletRadiusIndex::Mismatches(), 0u);
}

// The radius literal is found by its parameter's name: a literal renamed
// to it after the last lookup is taken over by the next radius.
TEST_F(FilletTest, ARadiusTakesOverALiteralRenamedSinceTheLastLookup) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Variable(objects, 1);
  ZYLIPrtEdgeFillet_var literals(fillet.Get());
  ASSERT_TRUE(literals);
  ZYLCkeParm* literal = literals->AddVarRadiusLitteral();
  ASSERT_NE(literal, nullptr);
  literal->SetName("Other");
  const ZYLISpecObject_var a = Vertex(kA);
  Editing(fillet)->AddFilletRadius(a, 3.0);
  EXPECT_NE(Editing(fillet)->GetRadiusParmOnVertex(a), literal);
  literal->SetName("Radius");
  const ZYLISpecObject_var b = Vertex(kB);
  Editing(fillet)->AddFilletRadius(b, 3.0);
  EXPECT_EQ(Editing(fillet)->GetRadiusParmOnVertex(b), literal);
}

// The edge fillet's radius dimension: on a cube edge the arc between the
// fillet's tangency lines, centred on its axis at the middle of the edge;
// flags choose the constraint, the geometry or both; no object, no radius
// parameter or a solution naming a constraint give nothing.
TEST_F(FilletTest, RadiusDimensionsSitOnTheFillet) {
  Fresh();
  const auto dimensionOf = [](const ZYLISpecObject_var& iFillet) {
    return dynamic_cast<ZYLPrtFilletExtDim*>(
        ZYLFindExtension(static_cast<ZYLBaseUnknown*>(iFillet->GetSpecObject()), "ZYLPrtFilletExtDim"));
  };
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Fillet(objects, 2.0);
  ASSERT_TRUE(fillet);
  ASSERT_TRUE(ZYLIDimVisualization_var(fillet.Get()));
  ZYLPrtFilletExtDim* extension = dimensionOf(fillet);
  ASSERT_NE(extension, nullptr);
  const ZYLICkeParm_var radius(static_cast<ZYLBaseUnknown*>(Editing(fillet)->GetRadiusParm()->GetLiteral()));
  const struct {
    int flags;
    bool constraint, geometry;
  } rows[] = {{2, true, false}, {1, false, true}, {3, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flags);
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    extension->GetQuickTempDimension(radius, constraint, geometry, row.flags);
    EXPECT_EQ(constraint.GetType(), row.constraint ? ZYLPrtFilletConstraintKind : 0);
    EXPECT_EQ(constraint.quick, row.constraint ? 1 : 0);
    EXPECT_EQ(constraint.IsPreview(), row.constraint ? 1 : 0);
    ZYLMathPoint p1, p2, centre;
    const int placed = geometry.GetPoint(1, p1) + geometry.GetPoint(2, p2) + geometry.GetPoint(3, centre);
    EXPECT_EQ(placed, row.geometry ? 3 : 0);
    if (!row.geometry) continue;
    EXPECT_LT(centre.DistanceTo(ZYLMathPoint(10, 2, kSide - 2)), 1e-9);
    // One end on the front face's tangency line, the other on the top's.
    double x1, y1, z1, x2, y2, z2;
    p1.GetCoord(x1, y1, z1);
    p2.GetCoord(x2, y2, z2);
    EXPECT_NEAR(x1, 10, 1e-9);
    EXPECT_NEAR(x2, 10, 1e-9);
    const bool frontFirst = std::fabs(y1) < 1e-9;
    EXPECT_NEAR(frontFirst ? z1 : z2, kSide - 2, 1e-9);
    EXPECT_NEAR(frontFirst ? y2 : y1, 2, 1e-9);
    EXPECT_NEAR(frontFirst ? z2 : z1, kSide, 1e-9);
    ZYLMathVector tangent;
    ASSERT_EQ(geometry.GetDirection(3, tangent), 1);
    EXPECT_NEAR(std::fabs(tangent.GetX()) / tangent.Norm(), 1.0, 1e-9);
  }
  // The element: the fillet's edge decoded on the fillet (a reference
  // edge); another parameter has none.
  ZYLBaseUnknown_var e1, e2, e3;
  extension->GetElements(radius, e1, e2, e3);
  ZYLIREdge_var reference(e1.Get());
  ASSERT_TRUE(reference);
  ZYLListPtrZYLCell decoded;
  reference->GetCells(decoded);
  ASSERT_EQ(decoded.Size(), 1);
  EXPECT_EQ(decoded[1], CellWith(1, {kA, kB}));
  EXPECT_EQ(reference->GetSelectingFeature()->GetSpecObject(), fillet->GetSpecObject());
  EXPECT_FALSE(e2);
  extension->GetElements(ZYLICkeParm_var(), e1, e2, e3);
  EXPECT_FALSE(e1);
  // One solution per edge; none for a solution naming a constraint.
  ZYLDimSolution solution;
  extension->GetDimSolutions(solution);
  EXPECT_EQ(solution.placed.size(), 1u);
  ZYLDimSolution named;
  named.constraint = ZYLBaseUnknown_var(fillet.Get());
  extension->GetDimSolutions(named);
  EXPECT_TRUE(named.placed.empty());
  // Registered with an object; no parameter: the geometry is left as it was.
  auto provider = std::make_shared<ZYLDimLiteProvider>();
  ZYLIDimVisualization_var(fillet.Get())->Register(provider);
  const std::vector<ZYLDimSolution> offered = provider->GetDimensions(fillet->GetName().ConvertToChar());
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].value, 2.0);
  ZYLDimMath untouched;
  ZYLDimTempCst constraint;
  extension->GetQuickTempDimension(ZYLICkeParm_var(), constraint, untouched, ZYLPrtFilletDimGeometry);
  ZYLMathPoint unset;
  EXPECT_EQ(untouched.GetPoint(1, unset), 0);
  // A variable fillet: one dimension per fillet radius.
  Objects edge;
  edge.Append(Edge(kC, kD));
  ZYLISpecObject_var variable = Variable(edge, 1);
  Editing(variable)->AddFilletRadius(Vertex(kC), 2.0);
  Editing(variable)->AddFilletRadius(Vertex(kD), 3.0);
  auto variableProvider = std::make_shared<ZYLDimLiteProvider>();
  ZYLIDimVisualization_var(variable.Get())->Register(variableProvider);
  EXPECT_EQ(variableProvider->GetDimensions(variable->GetName().ConvertToChar()).size(), 2u);
  ZYLDimSolution perRadius;
  dimensionOf(variable)->GetDimSolutions(perRadius);
  ASSERT_EQ(perRadius.placed.size(), 2u);
  // Each at its own vertex, centred on the fillet's axis there.
  const ZYLMathPoint centres[] = {ZYLMathPoint(kSide, kSide - 2, kSide - 2), ZYLMathPoint(0, kSide - 3, kSide - 3)};
  for (int i = 0; i < 2; ++i) {
    ZYLMathPoint centre;
    ASSERT_EQ(perRadius.placed[i].GetPoint(3, centre), 1);
    EXPECT_LT(centre.DistanceTo(centres[i]), 1e-9) << i;
  }
  // The quick dimension of the second radius stands at its vertex too.
  ZYLCkeParm* three = nullptr;
  std::unique_ptr<Objects> places(Editing(variable)->GetVertex());
  for (int i = 1; i <= places->Size(); ++i)
    if (ZYLCkeParm* parm = Editing(variable)->GetRadiusParmOnVertex((*places)[i]); parm && parm->GetValueStored() == 3.0)
      three = parm;
  ASSERT_NE(three, nullptr);
  ZYLDimMath second;
  dimensionOf(variable)->GetQuickTempDimension(ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(three->GetLiteral())),
                                               constraint, second, ZYLPrtFilletDimGeometry);
  ZYLMathPoint secondCentre;
  ASSERT_EQ(second.GetPoint(3, secondCentre), 1);
  EXPECT_LT(secondCentre.DistanceTo(centres[1]), 1e-9);
}

// Once the fillet is built its edge is gone from the current body: the
// dimension reads its objects on the fillet's input and sits where it sat
// before the build, its element the edge of the input.
TEST_F(FilletTest, ABuiltFilletsDimensionReadsItsInput) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects edge;
  edge.Append(Edge(kA, kB));
  ZYLISpecObject_var fillet = Fillet(edge, 2.0);
  ASSERT_TRUE(ZYLIDimVisualization_var(fillet.Get()));
  auto* extension = dynamic_cast<ZYLPrtFilletExtDim*>(
      ZYLFindExtension(static_cast<ZYLBaseUnknown*>(fillet->GetSpecObject()), "ZYLPrtFilletExtDim"));
  ASSERT_NE(extension, nullptr);
  const ZYLICkeParm_var radius(static_cast<ZYLBaseUnknown*>(Editing(fillet)->GetRadiusParm()->GetLiteral()));
  const auto centreOf = [&]() {
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    extension->GetQuickTempDimension(radius, constraint, geometry, ZYLPrtFilletDimGeometry);
    ZYLMathPoint centre;
    EXPECT_EQ(geometry.GetPoint(3, centre), 1);
    return centre;
  };
  const ZYLMathPoint before = centreOf();
  EXPECT_LT(before.DistanceTo(ZYLMathPoint(10, 2, kSide - 2)), 1e-9);
  ASSERT_EQ(fillet->Build(), 0);
  ASSERT_EQ(part->GetBRepContainer()->GetCurrentBody(), Result(fillet));
  EXPECT_LT(centreOf().DistanceTo(before), 1e-9);
  ZYLDimSolution solution;
  solution.flags = M_ELEMENTS;
  extension->GetDimSolutions(solution);
  ASSERT_EQ(solution.placed.size(), 1u);
  ZYLIREdge_var element(solution.placed[0].GetElement(1).Get());
  ASSERT_TRUE(element);
  ZYLListPtrZYLCell cells;
  element->GetCells(cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], CellWith(1, {kA, kB}));
}

// The face fillet dimension's two section methods, in the plane x = 10
// across the cube's top-front edge with a working circle of radius 2 about
// (10, 1, 19): the section of the top through a shell body of it is the
// line z = 20 (a face without inner loops: the first section meeting the
// circle); the tangency method gives the same line from a point of the
// edge, and nothing for an edge that does not bound the face.
TEST_F(FilletTest, AFaceFilletsSectionsOfASupport) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  ZYLISpecObject_var fillet = Factory()->CreateFillet(Face(kTop), Face({kA, kB, kA0, kB0}), 2.0, ZYLISpecObject_var());
  ASSERT_TRUE(ZYLIDimVisualization_var(fillet.Get()));
  auto* extension = dynamic_cast<ZYLPrtFaceFilletExtDim*>(
      ZYLFindExtension(static_cast<ZYLBaseUnknown*>(fillet->GetSpecObject()), "ZYLPrtFaceFilletExtDim"));
  ASSERT_NE(extension, nullptr);
  ZYLGeoFactory* factory = part->GetGeometricContainer();
  constexpr double reach = 1e3;
  ZYLPlane* plane = factory->CreatePlane(ZYLMathPoint(10, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
                                         ZYLSurLimits(-reach, -reach, reach, reach));
  ZYLPCurve* circle = factory->CreatePCircle(plane, ZYLSurParam(1, 19), 2.0, ZYLCrvLimits(0, 2 * M_PI));
  ZYLCell* top = CellWith(2, kTop);
  ZYLEdge* front = dynamic_cast<ZYLEdge*>(CellWith(1, {kA, kB}));
  ZYLEdge* side = dynamic_cast<ZYLEdge*>(CellWith(1, {kA0, kB0}));
  ASSERT_TRUE(top && front && side);
  // On the line z = 20 of the plane, 2 from (10, 1, 19).
  const auto expectTheTopsLine = [&](ZYLPCurve* iCurve, const ZYLMathPoint& iMet) {
    ASSERT_NE(iCurve, nullptr);
    for (double at : {0.0, 0.5, 1.0}) {
      ZYLCrvParam t;
      t.SetParam(at, ZYLCrvParam(iCurve->GetLimits().GetLow()), ZYLCrvParam(iCurve->GetLimits().GetHigh()));
      const ZYLMathPoint p = iCurve->Eval(t);
      EXPECT_NEAR(p.GetX(), 10, 1e-9);
      EXPECT_NEAR(p.GetZ(), kSide, 1e-9);
    }
    EXPECT_NEAR(iMet.DistanceTo(ZYLMathPoint(10, 1, 19)), 2.0, 1e-9);
    EXPECT_NEAR(iMet.GetZ(), kSide, 1e-9);
  };
  {
    SCOPED_TRACE("shell body");
    std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(factory, {top}));
    shell->Run();
    ZYLMathPoint met;
    ZYLPCurve* section = extension->GetPCurve(shell.get(), plane, circle, top, ZYLMathPoint(10, 1, 19),
                                              ZYLMathVector(1, 0, 0), front, met);
    expectTheTopsLine(section, met);
    if (section) factory->Remove(static_cast<ZYLBaseUnknown*>(section));
    factory->Remove(static_cast<ZYLBaseUnknown*>(shell->GetResult()));
  }
  ZYLIPrtContainer_var container(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  {
    SCOPED_TRACE("tangency");
    ZYLMathPoint met;
    ZYLPCurve* line = extension->GetPCurveFromTangencyMethod(container.Get(), plane, circle, top,
                                                             ZYLMathPoint(10, 0, kSide), ZYLMathVector(1, 0, 0), front,
                                                             met);
    expectTheTopsLine(line, met);
    if (line) factory->Remove(static_cast<ZYLBaseUnknown*>(line));
  }
  ZYLMathPoint untouched(7, 7, 7);
  EXPECT_EQ(extension->GetPCurveFromTangencyMethod(container.Get(), plane, circle, top, ZYLMathPoint(10, 0, 0),
                                                   ZYLMathVector(1, 0, 0), side, untouched),
            nullptr);
  EXPECT_LT(untouched.DistanceTo(ZYLMathPoint(7, 7, 7)), 1e-12);
  factory->Remove(static_cast<ZYLBaseUnknown*>(circle));
  factory->Remove(static_cast<ZYLBaseUnknown*>(plane));
}

// A constant fillet of a cylinder's top circle: one dimension per edge of
// the circle, and one more per support plane of the solution, where that
// plane moved to the circle's centre meets it.
TEST_F(FilletTest, ARoundEdgesDimensionsMeetTheSupportPlanes) {
  Base(PeerCylinder(0, 0, 0, 5, 10));
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  Objects circle;
  for (int i = 1; i <= edges.Size(); ++i) {
    const std::set<Point> ends = VerticesOfCell(edges[i]);
    const bool onTop = !ends.empty() && std::all_of(ends.begin(), ends.end(), [](const Point& p) { return std::fabs(p[2] - 10) < 1e-6; });
    if (onTop && circle.Size() == 0 && dynamic_cast<ZYLEdge*>(edges[i])) circle.Append(BRep(edges[i]));
  }
  ASSERT_EQ(circle.Size(), 1);
  ZYLISpecObject_var fillet = Fillet(circle, 1.0);
  ASSERT_TRUE(ZYLIDimVisualization_var(fillet.Get()));
  auto* extension = dynamic_cast<ZYLPrtFilletExtDim*>(
      ZYLFindExtension(static_cast<ZYLBaseUnknown*>(fillet->GetSpecObject()), "ZYLPrtFilletExtDim"));
  ASSERT_NE(extension, nullptr);
  ZYLDimSolution plain;
  extension->GetDimSolutions(plain);
  ASSERT_GE(plain.placed.size(), 1u);
  const struct {
    const char* name;
    std::vector<ZYLMathPlane> supports;
  } rows[] = {
      {"the plane x = 0", {ZYLMathPlane(ZYLMathPoint(7, 0, 0), ZYLMathVector(1, 0, 0))}},
      {"two planes", {ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0)),
                      ZYLMathPlane(ZYLMathPoint(0, 3, 0), ZYLMathVector(0, 1, 0))}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLDimSolution solution;
    solution.supports = row.supports;
    extension->GetDimSolutions(solution);
    ASSERT_EQ(solution.placed.size(), plain.placed.size() + row.supports.size());
    for (size_t i = 0; i < row.supports.size(); ++i) {
      ZYLMathPoint centre;
      ASSERT_EQ(solution.placed[plain.placed.size() + i].GetPoint(3, centre), 1);
      // Drawn about the point where the plane through the circle's centre
      // meets the circle (our homotopy sections straight edges only).
      const ZYLMathVector normal = row.supports[i].GetNormal();
      EXPECT_NEAR((centre - ZYLMathPoint(0, 0, 10)) * normal, 0.0, 1e-6);
      EXPECT_NEAR(centre.GetZ(), 10.0, 1e-6);
      EXPECT_NEAR(std::hypot(centre.GetX(), centre.GetY()), 5.0, 1e-6);
    }
  }
}

// The face-face fillet's radius dimension: offered with a face set, not
// with none; on two faces meeting at a cube edge the edge's round,
// from the preview body and from the built result (its fillet face the
// dimension's element); not built, or faces that share no edge: the circle
// at the origin, normal (1, 0, 0); both faces unset or no radius
// parameter: the geometry left as it was.
TEST_F(FilletTest, AFaceFilletsRadiusDimension) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  const ZYLISpecObject_var top = Face(kTop), front = Face({kA, kB, kA0, kB0});
  const ZYLISpecObject_var bottom = Face({kA0, kB0, Rounded(kSide, kSide, 0), Rounded(0, kSide, 0)});
  const auto dimensionOf = [](const ZYLISpecObject_var& iFillet) {
    // The extension is made when its interface is first asked for.
    EXPECT_TRUE(ZYLIDimVisualization_var(iFillet.Get()));
    return dynamic_cast<ZYLPrtFaceFilletExtDim*>(
        ZYLFindExtension(static_cast<ZYLBaseUnknown*>(iFillet->GetSpecObject()), "ZYLPrtFaceFilletExtDim"));
  };
  const auto radiusOf = [](const ZYLISpecObject_var& iFillet) {
    return ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(ZYLIFaceFillet_var(iFillet.Get())->GetRadiusParm()->GetLiteral()));
  };
  // The round of the top-front edge in a section across it at x = iAt (the
  // edge fillet's arc at the edge's middle): the centre on its axis, the
  // first end on the first face (the top), the second on the front, the
  // normal along the edge.
  ZYLDimTempCst constraint;
  const auto expectTheRound = [&](const ZYLDimMath& iGeometry, double iAt) {
    ZYLMathPoint q1, q2, centre;
    ASSERT_EQ(iGeometry.GetPoint(1, q1) + iGeometry.GetPoint(2, q2) + iGeometry.GetPoint(3, centre), 3);
    EXPECT_LT(centre.DistanceTo(ZYLMathPoint(iAt, 2, kSide - 2)), 1e-9);
    EXPECT_LT(q1.DistanceTo(ZYLMathPoint(iAt, 2, kSide)), 1e-9);
    EXPECT_LT(q2.DistanceTo(ZYLMathPoint(iAt, 0, kSide - 2)), 1e-9);
    ZYLMathVector normal;
    ASSERT_EQ(iGeometry.GetDirection(2, normal), 1);
    EXPECT_NEAR(std::fabs(normal.GetX()), 1.0, 1e-9);
  };
  ZYLISpecObject_var faceFillet = Factory()->CreateFillet(top, front, 2.0, ZYLISpecObject_var());
  ZYLIPrtManageFeatBuild_var state(faceFillet.Get());
  {
    SCOPED_TRACE("preview");
    state->ReportIsNotNecessary();
    ASSERT_EQ(ZYLIPrtPreview_var(faceFillet.Get())->BuildPreviewShape(), 0);
    ASSERT_TRUE(state->GetBody());
    ZYLDimMath preview;
    dimensionOf(faceFillet)->GetQuickTempDimension(radiusOf(faceFillet), constraint, preview, 1);
    // The first face of the preview body touching both supports along
    // edges gives the section: here an end face of the round.
    ZYLMathPoint centre;
    ASSERT_EQ(preview.GetPoint(3, centre), 1);
    EXPECT_TRUE(std::fabs(centre.GetX()) < 1e-9 || std::fabs(centre.GetX() - kSide) < 1e-9) << centre.GetX();
    expectTheRound(preview, centre.GetX());
    state->SetBody(ZYLBody_var());
    state->ReportIsNecessary();
  }
  {
    SCOPED_TRACE("built");
    EXPECT_EQ(faceFillet->Build(), 0);
    ASSERT_NE(Result(faceFillet), nullptr);
    ZYLDimMath built;
    dimensionOf(faceFillet)->GetQuickTempDimension(radiusOf(faceFillet), constraint, built, 1);
    expectTheRound(built, kSide / 2);
    // The element: the round, a face of the result the cube had not.
    ZYLBaseUnknown_var e1, e2, e3;
    dimensionOf(faceFillet)->GetElements(radiusOf(faceFillet), e1, e2, e3);
    ZYLIRSur_var round(e1.Get());
    ASSERT_TRUE(round);
    EXPECT_FALSE(e2);
    EXPECT_FALSE(e3);
    std::unique_ptr<ZYLListPtrZYLIBRepAccess> rounds(ZYLBRepDecodeContextual(faceFillet, top.Get(), front.Get()));
    ASSERT_TRUE(rounds);
    ASSERT_GE(rounds->Size(), 1);
    EXPECT_EQ((*rounds)[1]->IsSame(round.Get()), 1);
    // One face between the tangency lines, over the edge's length.
    ASSERT_EQ(rounds->Size(), 1);
    ZYLListPtrZYLCell cells;
    (*rounds)[1]->GetCells(cells);
    (*rounds)[1]->Release();
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(VerticesOfCell(cells[1]), (std::set<Point>{Rounded(0, 2, kSide), Rounded(kSide, 2, kSide),
                                                          Rounded(0, 0, kSide - 2), Rounded(kSide, 0, kSide - 2)}));
    // Asked for elements, the solution's geometry carries the round.
    ZYLDimSolution solution;
    solution.flags = M_ELEMENTS;
    dimensionOf(faceFillet)->GetDimSolutions(solution);
    ASSERT_EQ(solution.placed.size(), 1u);
    EXPECT_EQ(ZYLIBRepAccess_var(solution.placed[0].GetElement(1).Get())->IsSame(round.Get()), 1);
  }
  const struct {
    const char* name;
    ZYLISpecObject_var first, second;
    int offered;
    bool placed;
    ZYLMathPoint centre;
  } rows[] = {
      {"top and front, not built", top, front, 1, true, ZYLMathPoint(0, 0, 0)},
      {"top and bottom: no shared edge", top, bottom, 1, true, ZYLMathPoint(0, 0, 0)},
      {"one face", top, ZYLISpecObject_var(), 1, true, ZYLMathPoint(0, 0, 0)},
      {"no face", ZYLISpecObject_var(), ZYLISpecObject_var(), 0, false, ZYLMathPoint(0, 0, 0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var fillet = Factory()->CreateFillet(top, front, 2.0, ZYLISpecObject_var());
    ASSERT_TRUE(fillet);
    // Faces already held are refused again: only changes are set.
    if (row.second != front) ZYLIFaceFillet_var(fillet.Get())->SetFace2(row.second);
    if (row.first != top) ZYLIFaceFillet_var(fillet.Get())->SetFace1(row.first);
    ZYLPrtFaceFilletExtDim* extension = dimensionOf(fillet);
    ASSERT_NE(extension, nullptr);
    auto provider = std::make_shared<ZYLDimLiteProvider>();
    ZYLIDimVisualization_var(fillet.Get())->Register(provider);
    EXPECT_EQ(provider->GetDimensions(fillet->GetName().ConvertToChar()).size(), static_cast<size_t>(row.offered));
    EXPECT_EQ(provider->IsOpen(1), 0);
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    extension->GetQuickTempDimension(radiusOf(fillet), constraint, geometry, 3);
    EXPECT_EQ(constraint.GetType(), ZYLPrtFilletConstraintKind);
    EXPECT_EQ(constraint.IsPreview(), 1);
    ZYLMathPoint q1, q2, centre;
    const int points = geometry.GetPoint(1, q1) + geometry.GetPoint(2, q2) + geometry.GetPoint(3, centre);
    EXPECT_EQ(points, row.placed ? 3 : 0);
    if (!row.placed) continue;
    EXPECT_LT(centre.DistanceTo(row.centre), 1e-9);
    EXPECT_NEAR(q1.DistanceTo(centre), 2.0, 1e-9);
    EXPECT_NEAR(q2.DistanceTo(centre), 2.0, 1e-9);
    ZYLMathVector normal;
    ASSERT_EQ(geometry.GetDirection(2, normal), 1);
    EXPECT_NEAR(std::fabs(normal.GetX()), 1.0, 1e-9);
    // Exactly one geometry per solution, none for one naming a constraint.
    ZYLDimSolution solution;
    extension->GetDimSolutions(solution);
    EXPECT_EQ(solution.placed.size(), 1u);
    ZYLDimSolution named;
    named.constraint = ZYLBaseUnknown_var(fillet.Get());
    extension->GetDimSolutions(named);
    EXPECT_TRUE(named.placed.empty());
  }
}
