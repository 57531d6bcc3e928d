// The chamfer on a part document: its build on a 20-cube against Open
// CASCADE's chamfer of the same edges (volume, cell counts, vertices,
// validity), its editing rules over the ribbons, and the errors its build
// and its object checks raise.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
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
#include "ZYLIChamfer.h"
#include "ZYLIPrtImplement.h"
#include "ZYLPrtChamferImpl.h"
#include "ZYLPrtChamferObjectIndex.h"
#include "ZYLPrtChamferExtDim.h"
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
#include "ZYLTopologicalOperator.h"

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
  if (iCell->GetDimension() == 1) {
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

class ChamferTest : public ::testing::Test {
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
    for (int dimension : {2, 1}) {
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
  ZYLISpecObject_var Chamfer(const Objects& iObjects, int iMode, double iFirst, double iSecond, int iReference) {
    return Factory()->CreateChamfer(iObjects, 0, iMode, iFirst, iSecond, iReference, ZYLISpecObject_var());
  }
  void SavedAndReadBack(ZYLISpecObject_var& oAgain, double& oVolume);
  void TangentChain(ZYLBody*& oOurs, TopoDS_Shape& oConverted, TopoDS_Shape& oPeer);
  // The chamfer's dimension extension.
  static ZYLPrtChamferExtDim* DimensionOf(const ZYLISpecObject_var& iChamfer) {
    ZYLIDimVisualization_var made(iChamfer.Get());  // makes the extension
    ZYLBaseUnknown* extension =
        ZYLFindExtension(static_cast<ZYLBaseUnknown*>(iChamfer->GetSpecObject()), "ZYLPrtChamferExtDim");
    return dynamic_cast<ZYLPrtChamferExtDim*>(extension);
  }
  static ZYLIChamfer_var Editing(const ZYLISpecObject_var& iChamfer) { return ZYLIChamfer_var(iChamfer.Get()); }
  static std::vector<ZYLISpecObject_var> Ribbons(const ZYLISpecObject_var& iChamfer) {
    ZYLISpecAttrAccess_var access(iChamfer.Get());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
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

  static constexpr const char* kSession = "chamfer session";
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
const std::set<Point> kFront = {kA, kB, kA0, kB0};

// The peer's chamfer of the edges (as vertex pairs), each against its
// reference face (as vertex sets).
TopoDS_Shape PeerChamfer(const TopoDS_Shape& iBox, int iMode, double iFirst, double iSecond,
                         const std::vector<std::pair<std::set<Point>, std::set<Point>>>& iEdges) {
  BRepFilletAPI_MakeChamfer chamfer(iBox);
  for (const auto& [edge, face] : iEdges) {
    const TopoDS_Edge e = TopoDS::Edge(PeerSub(iBox, TopAbs_EDGE, edge));
    const TopoDS_Face f = TopoDS::Face(PeerSub(iBox, TopAbs_FACE, face));
    if (iMode == 0) {
      chamfer.Add(iFirst, iSecond, e, f);
    } else {
      chamfer.AddDA(iFirst, iSecond * M_PI / 180, e, f);
    }
  }
  chamfer.Build();
  return chamfer.IsDone() ? chamfer.Shape() : TopoDS_Shape();
}

// A face of the edge on our body, side 1 or 2, as its vertices.
std::set<Point> SideFace(ZYLCell* iEdge, ZYLBody* iBody, int iSide) {
  std::unique_ptr<ZYLBoundedCellsIterator> it(iEdge->CreateBoundedCellsIterator(iBody));
  ZYLCell* face = nullptr;
  for (int i = 0; i < iSide; ++i) face = it->Next();
  return face ? VerticesOfCell(face) : std::set<Point>();
}

// The first edge a ribbon's first object names.
ZYLCell* FirstEdgeCell(const ZYLISpecObject_var& iRibbon) {
  std::unique_ptr<Objects> objects(ZYLIPrtChamferRibbon_var(iRibbon.Get())->GetObject());
  if (objects->Size() == 0) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells((*objects)[1]->GetImplementationValue("ZYLEdge"));
  return cells && cells->Size() > 0 ? dynamic_cast<ZYLCell*>((*cells)[1].Get()) : nullptr;
}

TEST_F(ChamferTest, ResultsMatchThePeersChamfer) {
  const std::set<Point> frontTop = {kA, kB};
  const struct {
    const char* name;
    bool face;  // the object is the top face, else the front top edge
    int mode;
    double first, second;
    int reference;
  } rows[] = {
      {"edge, two lengths", false, 0, 2, 3, 0},
      {"edge, two lengths, reversed", false, 0, 2, 3, 1},
      {"edge, length and angle", false, 1, 2, 30, 0},
      {"edge, length and angle, reversed", false, 1, 2, 30, 1},
      {"face, its sharp edges against it", true, 0, 2, 3, 0},
      {"face, its limits against the neighbours", true, 0, 2, 3, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
    Objects objects;
    objects.Append(row.face ? Face(kTop) : Edge(kA, kB));
    ASSERT_TRUE(objects[1]);
    ZYLISpecObject_var chamfer = Chamfer(objects, row.mode, row.first, row.second, row.reference);
    ASSERT_TRUE(chamfer);
    EXPECT_EQ(Editing(chamfer)->GetLength1(), row.first);
    EXPECT_EQ(Editing(chamfer)->GetLength2(), row.second);
    // The peer's edges and reference faces.
    std::vector<std::pair<std::set<Point>, std::set<Point>>> peerEdges;
    if (!row.face) {
      peerEdges.push_back({frontTop, SideFace(CellWith(1, frontTop), body, row.reference + 1)});
    } else {
      const Point corners[] = {kA, kB, kC, kD};
      for (int i = 0; i < 4; ++i) {
        const std::set<Point> edge = {corners[i], corners[(i + 1) % 4]};
        std::set<Point> reference = kTop;
        if (row.reference == 1) {
          const std::set<Point> first = SideFace(CellWith(1, edge), body, 1);
          reference = first == kTop ? SideFace(CellWith(1, edge), body, 2) : first;
        }
        peerEdges.push_back({edge, reference});
      }
    }
    ZYLISpecObject_var(chamfer)->Build();
    ZYLBody* ours = Result(chamfer);
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), ours);
    // The operator wrote the chamfer's report's journal.
    ZYLKRNJournalList* journal = part->GetBRepContainer()->Find(chamfer->GetName().ConvertToChar())->GetJournal();
    ASSERT_NE(journal, nullptr);
    EXPECT_GT(journal->GetNumberOfEntries(), 0);
    const TopoDS_Shape peer = PeerChamfer(BuildPeerShape(solid), row.mode, row.first, row.second, peerEdges);
    ASSERT_FALSE(peer.IsNull());
    ZYLOccShapeConverter converter(part->GetGeometricContainer());
    const TopoDS_Shape converted = converter.ToShape(ours);
    ASSERT_FALSE(converted.IsNull());
    const double expected = PeerVolume(peer);
    EXPECT_NEAR(PeerVolume(converted), expected, 1e-6 * expected);
    EXPECT_EQ(PeerCountBody(ours), PeerCountShape(peer));
    EXPECT_TRUE(BRepCheck_Analyzer(converted).IsValid());
    // The sides too: the same corners.
    EXPECT_EQ(VerticesOfShape(converted), VerticesOfShape(peer));
    EXPECT_EQ(ZYLIUpdateError_var(chamfer.Get())->GetUpdateError(), nullptr);
  }
}

TEST_F(ChamferTest, APreviewShowsTheChamferWithoutReport) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var chamfer = Chamfer(objects, 0, 2, 3, 0);
  ZYLIPrtManageFeatBuild_var state(chamfer.Get());
  state->ReportIsNotNecessary();
  EXPECT_EQ(ZYLIPrtPreview_var(chamfer.Get())->BuildPreviewShape(), 0);
  ASSERT_TRUE(state->GetBody());
  EXPECT_NE(state->GetBody().Get(), body);
  EXPECT_EQ(PeerCountBody(state->GetBody().Get()).faces, 7);
  EXPECT_EQ(Result(chamfer), nullptr);
  // The preview command lets the body go when it is done.
  state->SetBody(ZYLBody_var());
}

TEST_F(ChamferTest, BuildErrorsBecomeUpdateErrors) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  // No object: "PrtInp1" with an update error; a preview says nothing and sets no body.
  ZYLISpecObject_var empty = Factory()->CreateChamfer();
  ASSERT_TRUE(empty);
  EXPECT_EQ(Raised([&] { empty->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  ZYLMfErrUpdate* update = ZYLIUpdateError_var(empty.Get())->GetUpdateError();
  ASSERT_NE(update, nullptr);
  EXPECT_TRUE(update->GetSickFeatures().empty());
  ZYLIPrtManageFeatBuild_var state(empty.Get());
  state->ReportIsNotNecessary();
  EXPECT_EQ(Raised([&] { ZYLIPrtPreview_var(empty.Get())->BuildPreviewShape(); }), "");
  EXPECT_FALSE(state->GetBody());

  // Lengths the operator refuses: the topology input error's update error,
  // every edge being sharp; a preview ends with no body.
  Fresh();
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var chamfer = Chamfer(objects, 0, -1, 3, 0);
  EXPECT_EQ(Raised([&] { chamfer->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  update = ZYLIUpdateError_var(chamfer.Get())->GetUpdateError();
  ASSERT_NE(update, nullptr);
  EXPECT_TRUE(update->GetSickFeatures().empty());
  EXPECT_EQ(Result(chamfer), nullptr);
  ZYLIPrtManageFeatBuild_var(chamfer.Get())->ReportIsNotNecessary();
  EXPECT_EQ(Raised([&] { ZYLIPrtPreview_var(chamfer.Get())->BuildPreviewShape(); }), "ZYLTopOpInError:InvalidInput");
  EXPECT_FALSE(ZYLIPrtManageFeatBuild_var(chamfer.Get())->GetBody());
}

TEST_F(ChamferTest, ARibbonWhoseObjectsGiveNothingFailsWhereverItStands) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  // The top face with reference 0 gives its edges; a second ribbon with an
  // object that is neither edge nor face gives nothing, and so would a
  // first one.
  for (bool lastFails : {true, false}) {
    SCOPED_TRACE(lastFails ? "last ribbon" : "first ribbon");
    Fresh();
    // An edge name whose cell no report made: no cell at all.
    ZYLISpecObject_var nothing =
        ZYLMfCreateBRepFeature(part, ZYLMfBRepName{"Edge", "Base", MfKeyNone, 999, "Base"}, MfPermanentBody);
    Objects objects;
    if (lastFails) objects.Append(Edge(kA, kB));
    objects.Append(nothing);
    if (!lastFails) objects.Append(Edge(kA, kB));
    ZYLISpecObject_var chamfer = Chamfer(objects, 0, 2, 3, 0);
    EXPECT_EQ(Raised([&] { chamfer->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
    ZYLMfErrUpdate* update = ZYLIUpdateError_var(chamfer.Get())->GetUpdateError();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->GetSickFeatures().size(), 2u);
  }
  // A first ribbon emptied by RemoveObject is skipped.
  Fresh();
  Objects two;
  two.Append(Edge(kA, kB));
  two.Append(Edge(kC, kD));
  ZYLISpecObject_var chamfer = Chamfer(two, 0, 2, 3, 0);
  Objects first;
  first.Append(two[1]);
  Editing(chamfer)->RemoveObject(first);
  ASSERT_EQ(Ribbons(chamfer).size(), 2u);
  EXPECT_EQ(chamfer->Build(), 0);
  ASSERT_NE(Result(chamfer), nullptr);
  EXPECT_EQ(PeerCountBody(Result(chamfer)).faces, 7);
}

// The seam of a cylinder joins its side to itself: no sharp edge.
TEST_F(ChamferTest, ANonSharpEdgeIsRefusedAndMarkedSick) {
  const PeerSolid cylinder = PeerCylinder(0, 0, 0, 5, 10);
  // The seam (two vertices) and a circle (one) of the cylinder's body.
  auto edgeOf = [&](bool iSeam) {
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i)
      if ((VerticesOfCell(edges[i]).size() == 2) == iSeam) return BRep(edges[i]);
    return ZYLISpecObject_var();
  };
  // Added to a chamfer that holds an object: refused, nothing added.
  Fresh(cylinder);
  Objects first;
  first.Append(edgeOf(false));
  ZYLISpecObject_var chamfer = Chamfer(first, 0, 1, 1, 0);
  Objects smooth;
  smooth.Append(edgeOf(true));
  ASSERT_TRUE(first[1] && smooth[1]);
  EXPECT_EQ(Raised([&] { Editing(chamfer)->AddObject(smooth); }), "ZYLPrtFilletInputError:PrtFilletInp1");
  EXPECT_EQ(std::unique_ptr<Objects>(Editing(chamfer)->GetObject())->Size(), 1);
  // Objects are checked in order: a held one before a smooth one is refused
  // as held.
  Objects heldFirst;
  heldFirst.Append(edgeOf(false));
  heldFirst.Append(edgeOf(true));
  EXPECT_EQ(Raised([&] { Editing(chamfer)->AddObject(heldFirst); }), "ZYLPrtFilletInputError:PrtFilletInp12");
  // Held alone (accepted on an empty chamfer): the operator refuses it and
  // the edge is the sick feature.
  Fresh(cylinder);
  Objects alone;
  alone.Append(edgeOf(true));
  ZYLISpecObject_var lone = Chamfer(alone, 0, 1, 1, 0);
  EXPECT_EQ(Raised([&] { lone->Build(); }), "ZYLMfErrUpdate:MfErrUpdate1");
  ZYLMfErrUpdate* update = ZYLIUpdateError_var(lone.Get())->GetUpdateError();
  ASSERT_NE(update, nullptr);
  ASSERT_EQ(update->GetSickFeatures().size(), 1u);
  EXPECT_EQ(update->GetSickFeatures()[0]->GetSpecObject(), alone[1]->GetSpecObject());
}

TEST_F(ChamferTest, EditingKeepsARibbonPerObjectAndTheSizesOnTheFirst) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  ZYLISpecObject_var chamfer = Factory()->CreateChamfer();
  ZYLIChamfer_var editing = Editing(chamfer);
  editing->ModifyMode(0);
  editing->ModifyLength1(2.0);
  editing->ModifyLength2(3.0);
  ASSERT_EQ(Ribbons(chamfer).size(), 1u);
  // One edge twice in the first call is refused too, and nothing is added.
  Objects twice;
  twice.Append(Edge(kA, kB));
  twice.Append(Edge(kA, kB));
  EXPECT_EQ(Raised([&] { editing->AddObject(twice); }), "ZYLPrtFilletInputError:PrtFilletInp12");
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 0);
  // Two edges on the empty chamfer: the first ribbon is reused, one more made.
  Objects two;
  two.Append(Edge(kA, kB));
  two.Append(Edge(kB, kC));
  editing->AddObject(two);
  std::vector<ZYLISpecObject_var> ribbons = Ribbons(chamfer);
  ASSERT_EQ(ribbons.size(), 2u);
  ZYLIPrtChamferRibbon_var second(ribbons[1].Get());
  EXPECT_EQ(ZYLISpecAttrAccess_var(ribbons[1].Get())->GetSpecObject("Length1"), nullptr);
  EXPECT_EQ(second->GetLength1(), 2.0);
  EXPECT_EQ(second->GetLength2(), 3.0);
  EXPECT_EQ(Stored(ribbons[1], "Mode"), 0);
  // A later ribbon's sizes change nothing; the chamfer's reach the first.
  second->ModifyLength1(7.0);
  EXPECT_EQ(editing->GetLength1(), 2.0);
  std::unique_ptr<Objects> held(editing->GetObject());
  ASSERT_EQ(held->Size(), 2);

  // Refusals leave the chamfer unchanged.
  const struct {
    const char* name;
    std::function<Objects()> objects;
    const char* key;
  } refusals[] = {
      {"held already", [&] { Objects o; o.Append(Edge(kA, kB)); return o; }, "ZYLPrtFilletInputError:PrtFilletInp12"},
      {"twice in the call", [&] { Objects o; o.Append(Edge(kC, kD)); o.Append(Edge(kC, kD)); return o; },
       "ZYLPrtFilletInputError:PrtFilletInp12"},
  };
  for (const auto& row : refusals) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Raised([&] { editing->AddObject(row.objects()); }), row.key);
    EXPECT_EQ(Ribbons(chamfer).size(), 2u);
  }
  // Removing: a later ribbon's only object takes the ribbon; the first stays empty.
  Objects removed;
  removed.Append(Edge(kB, kC));
  editing->RemoveObject(removed);
  EXPECT_EQ(Ribbons(chamfer).size(), 1u);
  Objects firstOne;
  firstOne.Append(Edge(kA, kB));
  editing->RemoveObject(firstOne);
  ribbons = Ribbons(chamfer);
  ASSERT_EQ(ribbons.size(), 1u);
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 0);
  EXPECT_EQ(editing->GetLength1(), 2.0);
}

TEST_F(ChamferTest, ModesPropagationsAndSidesAreCommonToTheRibbons) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  // e1, e2 and e3 along the top: e2 meets e1, e3 meets e2.
  Objects edges;
  edges.Append(Edge(kA, kB));
  edges.Append(Edge(kB, kC));
  edges.Append(Edge(kC, kD));
  ZYLISpecObject_var chamfer = Chamfer(edges, 0, 2, 3, 0);
  ZYLIChamfer_var editing = Editing(chamfer);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(chamfer);
  ASSERT_EQ(ribbons.size(), 3u);
  // The sides the neighbours give: the first as asked, the next kept or
  // reversed by how their faces meet.
  editing->ModifyReferenceFace(1);
  std::vector<int> sides;
  for (const ZYLISpecObject_var& ribbon : ribbons) sides.push_back(Stored(ribbon, "ReferenceFace"));
  EXPECT_EQ(sides[0], 1);
  for (size_t i = 1; i < ribbons.size(); ++i) {
    // The stored side keeps the top face (or the side face) as reference all along.
    ZYLCell* previous = FirstEdgeCell(ribbons[i - 1]);
    ZYLCell* current = FirstEdgeCell(ribbons[i]);
    EXPECT_EQ(SideFace(previous, body, sides[i - 1] + 1) == kTop, SideFace(current, body, sides[i] + 1) == kTop) << i;
  }
  EXPECT_EQ(editing->GetReferenceFace(), 1);

  // The common mode and propagation over the stored values.
  const struct {
    std::array<int, 3> stored;
    int mode;
    int propagation;
  } rows[] = {{{1, 0, 0}, 0, 0}, {{0, 0, 1}, 1, 0}, {{1, 1, 1}, 1, 1}, {{5, 5, 5}, 1, 0}};
  for (const auto& row : rows) {
    for (size_t i = 0; i < ribbons.size(); ++i) {
      ZYLISpecAttrAccess_var(ribbons[i].Get())->SetInteger("Mode", row.stored[i]);
      ZYLISpecAttrAccess_var(ribbons[i].Get())->SetInteger("Propagation", row.stored[i]);
    }
    EXPECT_EQ(editing->GetMode(), row.mode);
    EXPECT_EQ(editing->GetPropagation(), row.propagation);
  }
  // ModifyMode writes every ribbon and swaps the editing modes of the sizes.
  editing->ModifyMode(1);
  for (const ZYLISpecObject_var& ribbon : ribbons) EXPECT_EQ(Stored(ribbon, "Mode"), 1);
  EXPECT_EQ(editing->GetAngleParm()->GetMode(), 3);
  EXPECT_EQ(editing->GetLength2Parm()->GetMode(), 1);
  editing->ModifyMode(0);
  EXPECT_EQ(editing->GetAngleParm()->GetMode(), 1);
  EXPECT_EQ(editing->GetLength2Parm()->GetMode(), 3);
  EXPECT_EQ(editing->GetLength2(), 3.0);
  editing->ModifyMode(1);
  EXPECT_EQ(editing->GetLength2(), 45.0);
}

// Every AddObject's answers from the chamfer's index of held objects (held
// count, objects held already, common values, the neighbour's side) are
// also the walk's, through a run of edits: adds, a refusal, a removal and
// an add in a transaction that is aborted, sides changed, a build that
// moves the history, faces.
TEST_F(ChamferTest, TheHeldObjectsIndexFollowsARunOfEdits) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  ZYLISpecObject_var chamfer = Factory()->CreateChamfer();
  ZYLIChamfer_var editing = Editing(chamfer);
  editing->ModifyMode(0);
  editing->ModifyLength1(1.0);
  editing->ModifyLength2(1.0);
  ZYLPrtChamferObjectIndex::Check().Set(true);
  struct Off {
    ~Off() { ZYLPrtChamferObjectIndex::Check().Set(false); }
  } off;
  const char* const held = "ZYLPrtFilletInputError:PrtFilletInp12";
  const auto add = [&](const ZYLISpecObject_var& iObject) {
    Objects one;
    one.Append(iObject);
    return Raised([&] { editing->AddObject(one); });
  };
  const auto sides = [&] {
    std::vector<int> stored;
    for (const ZYLISpecObject_var& ribbon : Ribbons(chamfer)) stored.push_back(Stored(ribbon, "ReferenceFace"));
    return stored;
  };
  EXPECT_EQ(add(Edge(kA, kB)), "");
  EXPECT_EQ(add(Edge(kB, kC)), "");
  // Another feature of the same edge.
  EXPECT_EQ(add(Edge(kA, kB)), held);
  // In a transaction: BC removed, CD added; aborted, BC is held again and CD not.
  const int t = part->NewTransaction();
  Objects bc;
  bc.Append(Edge(kB, kC));
  editing->RemoveObject(bc);
  EXPECT_EQ(add(Edge(kC, kD)), "");
  EXPECT_EQ(add(Edge(kB, kC)), "");
  part->AbortTransaction(t);
  ASSERT_EQ(Ribbons(chamfer).size(), 2u);
  EXPECT_EQ(add(Edge(kB, kC)), held);
  EXPECT_EQ(add(Edge(kC, kD)), "");
  // Every side reversed: the next neighbour follows the stored ones.
  editing->ModifyReferenceFace(1);
  const std::vector<int> before = sides();
  EXPECT_EQ(add(Edge(kD, kA)), "");
  EXPECT_EQ(sides().size(), before.size() + 1);
  // A face, by its sharp limit edges.
  EXPECT_EQ(add(Face(kFront)), "");
  EXPECT_EQ(add(Face(kFront)), held);
  // Built: the names decode on the chamfer's result.
  ASSERT_EQ(Raised([&] { chamfer->Build(); }), "");
  EXPECT_EQ(add(Edge(kA0, kB0)), "");
  EXPECT_EQ(add(Edge(kA0, kB0)), held);
  EXPECT_EQ(std::unique_ptr<Objects>(editing->GetObject())->Size(), 6);
  EXPECT_GE(ZYLPrtChamferObjectIndex::Check().Checks(), 30u);
  EXPECT_EQ(ZYLPrtChamferObjectIndex::Check().Mismatches(), 0u);
}

// Defaults are the part's, read back as stored; ancestry, B-rep
// inputs and the favourite follow the ribbons.
TEST_F(ChamferTest, DefaultsAndAdaptersReadTheRibbons) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects three;
  three.Append(Edge(kA, kB));
  three.Append(Edge(kB, kC));
  three.Append(Edge(kC, kD));
  ZYLISpecObject_var chamfer = Chamfer(three, 0, 2, 3, 0);
  ZYLISpecObject_var other = Factory()->CreateChamfer();
  ZYLIPrtChamfer_var defaults(chamfer.Get());
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->GetDefaultMode(), 1);
  EXPECT_EQ(defaults->GetDefaultLength1(), 1.0);
  EXPECT_EQ(defaults->GetDefaultLength2(), 1.0);
  EXPECT_EQ(defaults->GetDefaultAngle(), 45.0);
  defaults->SetDefaultAngle(30.0);
  defaults->SetDefaultMode(7);
  EXPECT_EQ(ZYLIPrtChamfer_var(other.Get())->GetDefaultAngle(), 30.0);
  EXPECT_EQ(ZYLIPrtChamfer_var(other.Get())->GetDefaultMode(), 7);

  ZYLIPrtImplement_var implement(chamfer.Get());
  ASSERT_TRUE(implement);
  EXPECT_EQ(implement->IsAContextualFeature(), 1);
  const ZYLListValZYLBaseUnknown_var ancestry = implement->GetAncestry();
  const ZYLListValZYLISpecObject_var specifications = implement->GiveMeYourBRepSpecifications();
  ASSERT_EQ(ancestry.Size(), 3);
  ASSERT_EQ(specifications.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ZYLISpecObject_var(ancestry[i].Get())->GetSpecObject(), three[i]->GetSpecObject());
    EXPECT_EQ(specifications[i]->GetSpecObject(), three[i]->GetSpecObject());
  }
  ZYLListValZYLISpecObject_var favourite = implement->GiveMeYourFavoriteSpecifications();
  ASSERT_EQ(favourite.Size(), 1);
  EXPECT_EQ(favourite[1]->GetSpecObject(), three[1]->GetSpecObject());
  // The first ribbon emptied: no favourite, though later ribbons hold objects.
  Objects first;
  first.Append(three[1]);
  Editing(chamfer)->RemoveObject(first);
  EXPECT_EQ(implement->GiveMeYourFavoriteSpecifications().Size(), 0);
}

// The first length's dimension: offered alone; its constraint and its
// geometry across the chamfer at the middle of the first edge.
TEST_F(ChamferTest, TheDimensionSpansTheFirstLengthAcrossTheChamfer) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  const ZYLMathPoint middle(kSide / 2, 0, kSide);
  const struct {
    const char* name;
    int mode;
    double second;
    int reference;
    double first, other;  // distances of P1 and P2 from the edge
  } rows[] = {
      {"length and angle on the reversed side, faces at 90 deg", 1, 45.0, 1, 2.0, 2.0},
      {"two lengths", 0, 3.0, 0, 2.0, 3.0},
      {"two lengths on the reversed side", 0, 3.0, 1, 3.0, 2.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Objects objects;
    objects.Append(Edge(kA, kB));
    ZYLISpecObject_var chamfer = Chamfer(objects, row.mode, 2.0, row.second, row.reference);
    ZYLIDimVisualization_var visualization(chamfer.Get());
    ASSERT_TRUE(visualization);
    ZYLPrtChamferExtDim* extension = nullptr;
    ASSERT_NO_FATAL_FAILURE(extension = DimensionOf(chamfer));
    ASSERT_NE(extension, nullptr);
    const ZYLICkeParm_var length(static_cast<ZYLBaseUnknown*>(Editing(chamfer)->GetLength1Parm()->GetLiteral()));
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    extension->GetQuickTempDimension(length, constraint, geometry, ZYLPrtDimGeometry);
    EXPECT_EQ(constraint.GetType(), 0);
    ZYLMathPoint p1, p2, centre;
    ASSERT_TRUE(geometry.GetPoint(1, p1) && geometry.GetPoint(2, p2) && geometry.GetPoint(3, centre));
    EXPECT_LT(centre.DistanceTo(middle), 1e-9);
    EXPECT_NEAR(p1.DistanceTo(middle), row.first, 1e-9);
    EXPECT_NEAR(p2.DistanceTo(middle), row.other, 1e-9);
    // Each on one of the edge's faces (the top z = 20, the front y = 0).
    double x1, y1, z1, x2, y2, z2;
    p1.GetCoord(x1, y1, z1);
    p2.GetCoord(x2, y2, z2);
    EXPECT_TRUE((std::fabs(z1 - kSide) < 1e-9 && std::fabs(y2) < 1e-9) ||
                (std::fabs(y1) < 1e-9 && std::fabs(z2 - kSide) < 1e-9));
  }
  // The constraint alone: kind 16 on the first length, carrying the angle.
  Objects objects;
  objects.Append(Edge(kC, kD));
  ZYLISpecObject_var chamfer = Chamfer(objects, 1, 2.0, 45.0, 0);
  ZYLPrtChamferExtDim* extension = DimensionOf(chamfer);
  ASSERT_NE(extension, nullptr);
  const ZYLICkeParm_var length(static_cast<ZYLBaseUnknown*>(Editing(chamfer)->GetLength1Parm()->GetLiteral()));
  ZYLDimTempCst constraint;
  ZYLDimMath geometry;
  extension->GetQuickTempDimension(length, constraint, geometry, ZYLPrtDimConstraint);
  EXPECT_EQ(constraint.GetType(), ZYLPrtChamferConstraintKind);
  EXPECT_EQ(constraint.GetFirstFlag(), 1);
  EXPECT_EQ(constraint.GetSecondFlag(), 1);
  ASSERT_TRUE(constraint.GetParameterHandle());
  EXPECT_EQ(constraint.GetParameterHandle()->GetParm(), Editing(chamfer)->GetAngleParm());
  ZYLMathPoint unset;
  EXPECT_EQ(geometry.GetPoint(1, unset), 0);
  // Only the first length is offered.
  auto provider = std::make_shared<ZYLDimLiteProvider>();
  ZYLIDimVisualization_var(chamfer.Get())->Register(provider);
  const std::vector<ZYLDimSolution> offered = provider->GetDimensions(chamfer->GetName().ConvertToChar());
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].parameter, Editing(chamfer)->GetLength1Parm()->GetName());
  // Without object the geometry is left as it was.
  ZYLISpecObject_var empty = Factory()->CreateChamfer();
  ZYLDimMath untouched;
  DimensionOf(empty)->GetQuickTempDimension(
      ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(Editing(empty)->GetLength1Parm()->GetLiteral())), constraint,
      untouched, ZYLPrtDimGeometry);
  EXPECT_EQ(untouched.GetPoint(1, unset), 0);
  // A section the homotopy cannot make (a circular edge): left as it was.
  Fresh(PeerCylinder(0, 0, 0, 5, 10));
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  Objects circle;
  for (int i = 1; i <= edges.Size() && circle.Size() == 0; ++i)
    if (VerticesOfCell(edges[i]).size() == 1) circle.Append(BRep(edges[i]));
  ASSERT_EQ(circle.Size(), 1);
  ZYLISpecObject_var round = Chamfer(circle, 0, 1, 1, 0);
  ZYLDimMath notDrawn;
  DimensionOf(round)->GetQuickTempDimension(
      ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(Editing(round)->GetLength1Parm()->GetLiteral())), constraint,
      notDrawn, ZYLPrtDimGeometry);
  EXPECT_EQ(notDrawn.GetPoint(1, unset), 0);
  // Length and angle on the reversed side of that circle, between the
  // cylinder's side and its cap at 90 deg: M on the circle, one leg along
  // the side, the other into the cap, each 1 from M.
  ZYLISpecObject_var angled = Chamfer(circle, 1, 1, 45, 1);
  ZYLDimMath across;
  // (Where the operators refuse a skin's section, the point lies along the
  // face's tangent; nothing is left in the factory either way.)
  const size_t objectsBefore = part->GetGeometricContainer()->GetContainer()->GetObjectCount();
  DimensionOf(angled)->GetQuickTempDimension(
      ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(Editing(angled)->GetLength1Parm()->GetLiteral())), constraint,
      across, ZYLPrtDimGeometry);
  EXPECT_EQ(part->GetGeometricContainer()->GetContainer()->GetObjectCount(), objectsBefore);
  ZYLMathPoint p1, p2, centre;
  ASSERT_TRUE(across.GetPoint(1, p1) && across.GetPoint(2, p2) && across.GetPoint(3, centre));
  double cx, cy, cz;
  centre.GetCoord(cx, cy, cz);
  EXPECT_NEAR(std::hypot(cx, cy), 5, 1e-6);
  EXPECT_TRUE(std::fabs(cz) < 1e-9 || std::fabs(cz - 10) < 1e-9);
  const ZYLMathVector radial = ZYLMathVector(cx, cy, 0) / 5.0;
  const ZYLMathVector down(0, 0, cz < 5 ? 1 : -1);
  const ZYLMathVector leg1 = p1 - centre, leg2 = p2 - centre;
  EXPECT_NEAR(leg1.Norm(), 1, 1e-6);
  EXPECT_NEAR(leg2.Norm(), 1, 1e-6);
  EXPECT_TRUE((std::fabs(leg1 * down - 1) < 1e-6 && std::fabs(leg2 * radial + 1) < 1e-6) ||
              (std::fabs(leg2 * down - 1) < 1e-6 && std::fabs(leg1 * radial + 1) < 1e-6));
}

// The chamfer (2, 2, tangency) of the front top edge of the 20-cube whose
// front right vertical edge is rounded (radius 3), ours and the peer's.
void ChamferTest::TangentChain(ZYLBody*& oOurs, TopoDS_Shape& oConverted, TopoDS_Shape& oPeer) {
  const Point bottom = Rounded(kSide, 0, 0);
  const Point top = kB;
  constexpr double radius = 3.0;
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide), [&](ZYLBody* iCube) {
    ZYLListPtrZYLEdge rounded;
    ZYLListPtrZYLCell edges;
    iCube->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i)
      if (VerticesOfCell(edges[i]) == std::set<Point>{bottom, top}) rounded.Append(dynamic_cast<ZYLEdge*>(edges[i]));
    ZYLDynFilletRadius r(radius);
    ZYLListPtrZYLDynFilletRadius radii;
    radii.Append(&r);
    ZYLDynEdgeFilletRibbon ribbon(rounded, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
    std::unique_ptr<ZYLDynFillet> fillet(ZYLDynCreateFillet(part->GetGeometricContainer(), iCube));
    fillet->Append(&ribbon);
    fillet->Run();
    return fillet->GetResult();
  });
  // The front top edge, shortened by the round: from (0, 0, 20) to (17, 0, 20).
  const Point shortened = Rounded(kSide - radius, 0, kSide);
  ZYLCell* front = CellWith(1, {kA, shortened});
  ASSERT_NE(front, nullptr);
  Objects objects;
  objects.Append(BRep(front));
  ZYLISpecObject_var chamfer = Chamfer(objects, 0, 2, 2, 0);
  EXPECT_EQ(chamfer->Build(), 0);
  ZYLBody* ours = Result(chamfer);
  ASSERT_NE(ours, nullptr);
  // The peer: the same round, then the chamfer of the front top edge.
  const TopoDS_Shape cube = BuildPeerShape(solid);
  BRepFilletAPI_MakeFillet round(cube);
  round.Add(radius, TopoDS::Edge(PeerSub(cube, TopAbs_EDGE, {bottom, top})));
  const TopoDS_Shape rounded = round.Shape();
  BRepFilletAPI_MakeChamfer peerChamfer(rounded);
  const TopoDS_Edge peerEdge = TopoDS::Edge(PeerSub(rounded, TopAbs_EDGE, {kA, shortened}));
  ASSERT_FALSE(peerEdge.IsNull());
  TopTools_IndexedDataMapOfShapeListOfShape facesOf;
  TopExp::MapShapesAndAncestors(rounded, TopAbs_EDGE, TopAbs_FACE, facesOf);
  peerChamfer.Add(2, 2, peerEdge, TopoDS::Face(facesOf.FindFromKey(peerEdge).First()));
  const TopoDS_Shape peer = peerChamfer.Shape();
  ZYLOccShapeConverter converter(part->GetGeometricContainer());
  const TopoDS_Shape converted = converter.ToShape(ours);
  oOurs = ours;
  oConverted = converted;
  oPeer = peer;
}

// Tangency propagation carries the chamfer of a top edge along the chain
// the rounded vertical edge makes with the next top edge, as the peer's
// chamfer (which follows tangent chains) does: the same cells, valid.
TEST_F(ChamferTest, PropagationFollowsATangentChain) {
  ZYLBody* ours = nullptr;
  TopoDS_Shape converted, peer;
  ASSERT_NO_FATAL_FAILURE(TangentChain(ours, converted, peer));
  EXPECT_EQ(PeerCountBody(ours), PeerCountShape(peer));
  EXPECT_TRUE(BRepCheck_Analyzer(converted).IsValid());
  // More than the one edge was chamfered: the chain went round.
  EXPECT_LT(PeerVolume(converted), PeerVolume(BuildPeerShape(solid)) - 2.0 * kSide);
}

// Along the chain the chamfer removes what the peer's does: the rounded
// cube's straight edges reach the operator as lines (as B-splines they
// made it take about 2 too little, 7888.02 against 7886.04).
TEST_F(ChamferTest, PropagatedChamferHasThePeersVolume) {
  ZYLBody* ours = nullptr;
  TopoDS_Shape converted, peer;
  ASSERT_NO_FATAL_FAILURE(TangentChain(ours, converted, peer));
  const double expected = PeerVolume(peer);
  EXPECT_NEAR(PeerVolume(converted), expected, 1e-6 * expected);
}

// A chamfer of two edges, built, saved, the session closed and the part
// read back: its ribbons, sizes, modes and objects are the same.
void ChamferTest::SavedAndReadBack(ZYLISpecObject_var& oAgain, double& oVolume) {
  namespace fs = std::filesystem;
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  objects.Append(Edge(kA0, kB0));
  ZYLISpecObject_var chamfer = Chamfer(objects, 0, 2, 3, 1);
  ASSERT_EQ(chamfer->Build(), 0);
  const double volume = PeerVolume(ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(Result(chamfer)));
  const std::string name = chamfer->GetName().ConvertToChar();
  std::vector<std::string> names;
  for (int i = 1; i <= objects.Size(); ++i) names.push_back(ZYLIMfBRep_var(objects[i].Get())->GetPrintableName().ConvertToChar());
  chamfer = ZYLISpecObject_var();
  objects = Objects();
  const fs::path folder = fs::temp_directory_path() / ("chamfer_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  _saved = folder;
  const std::string path = (folder / "Chamfered.ZYLPart").string();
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
  ZYLSpecObject* read = nullptr;
  for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
    if (std::string(ZYLPrtFHandler(feature)->GetName().ConvertToChar()) == name) read = feature;
  ASSERT_NE(read, nullptr);
  ZYLISpecObject_var again = ZYLPrtFHandler(read);
  ZYLIChamfer_var editing = Editing(again);
  ASSERT_TRUE(editing);
  const std::vector<ZYLISpecObject_var> ribbons = Ribbons(again);
  ASSERT_EQ(ribbons.size(), 2u);
  EXPECT_EQ(editing->GetMode(), 0);
  EXPECT_EQ(editing->GetLength1(), 2.0);
  EXPECT_EQ(editing->GetLength2(), 3.0);
  EXPECT_EQ(editing->GetReferenceFace(), 1);
  std::unique_ptr<Objects> held(editing->GetObject());
  ASSERT_EQ(held->Size(), 2);
  for (int i = 1; i <= held->Size(); ++i)
    EXPECT_EQ(std::string(ZYLIMfBRep_var((*held)[i].Get())->GetPrintableName().ConvertToChar()), names[i - 1]);
  oAgain = again;
  oVolume = volume;
}

TEST_F(ChamferTest, AChamferIsReadBack) {
  ZYLISpecObject_var again;
  double volume = 0;
  ASSERT_NO_FATAL_FAILURE(SavedAndReadBack(again, volume));
}

// Built again on the body read back, the chamfer makes the same solid: its
// objects name cells of that body, and the body's shell, which keeps no
// orientation against its volume once read, reaches Open CASCADE with its
// matter inside (it came inside out, and the chamfer was invalid).
TEST_F(ChamferTest, AChamferReadBackBuildsTheSameSolid) {
  ZYLISpecObject_var again;
  double volume = 0;
  ASSERT_NO_FATAL_FAILURE(SavedAndReadBack(again, volume));
  ASSERT_EQ(again->Build(), 0);
  ZYLBody* rebuilt = Result(again);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NEAR(PeerVolume(ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(rebuilt)), volume, 1e-6 * volume);
}

}  // namespace

// The length and angle dimension on the reversed side of a straight edge
// between a plane and a cylinder: a cylinder of radius 10 (axis z, height
// 20) with a flat x = 6 cut off, its edges x = 6, y = +-8. The first
// length ends where the chamfer leaves its first face, the cylinder: on
// its arc at chord 2 from M (not 2 along its tangent); no temporary stays
// in the factory.
TEST_F(ChamferTest, TheDimensionEndsOnTheCurvedFaceItself) {
  constexpr double radius = 10.0, flat = 6.0, length = 2.0;
  const double half = std::sqrt(radius * radius - flat * flat);
  Base(PeerCylinder(0, 0, 0, radius, kSide), [&](ZYLBody* iCylinder) {
    ZYLTopBooleanOperator op(part->GetGeometricContainer(), nullptr, nullptr);
    return PeerRunOurs(op, PeerOperation::Diff, iCylinder,
                       BuildPeerBody(*part->GetGeometricContainer(), PeerBox(flat, -20, -1, 20, 40, kSide + 2)));
  });
  for (double side : {half, -half}) {
    SCOPED_TRACE(side);
    ZYLCell* edge = CellWith(1, {Rounded(flat, side, 0), Rounded(flat, side, kSide)});
    ASSERT_NE(edge, nullptr);
    Objects objects;
    objects.Append(BRep(edge));
    ZYLISpecObject_var chamfer = Chamfer(objects, 1, length, 45.0, 1);
    ZYLPrtChamferExtDim* extension = DimensionOf(chamfer);
    ASSERT_NE(extension, nullptr);
    const ZYLICkeParm_var first(static_cast<ZYLBaseUnknown*>(Editing(chamfer)->GetLength1Parm()->GetLiteral()));
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    const size_t before = part->GetGeometricContainer()->GetContainer()->GetObjectCount();
    extension->GetQuickTempDimension(first, constraint, geometry, ZYLPrtDimGeometry);
    EXPECT_EQ(part->GetGeometricContainer()->GetContainer()->GetObjectCount(), before);
    ZYLMathPoint p1, p2, centre;
    ASSERT_TRUE(geometry.GetPoint(1, p1) && geometry.GetPoint(2, p2) && geometry.GetPoint(3, centre));
    const ZYLMathPoint m(flat, side, kSide / 2);
    EXPECT_LT(centre.DistanceTo(m), 1e-9);
    // On the arc: the angle of M less the angle a chord of 2 spans, away from the flat.
    const double at = std::atan2(side, flat), chord = 2 * std::asin(length / (2 * radius));
    const double away = at + (side > 0 ? chord : -chord);
    const ZYLMathPoint onArc(radius * std::cos(away), radius * std::sin(away), kSide / 2);
    EXPECT_LT(p1.DistanceTo(onArc), 1e-6);
    // The second leg lies in the flat.
    double x, y, z;
    p2.GetCoord(x, y, z);
    EXPECT_NEAR(x, flat, 1e-9);
  }
}

// A face added to a chamfer after its build is read on the solid the
// chamfer's body holds then (the chamfer's own result), and the chamfer
// builds again with it.
TEST_F(ChamferTest, AFaceAddedAfterABuildIsReadOnTheCurrentSolid) {
  Base(PeerBox(0, 0, 0, kSide, kSide, kSide));
  Objects objects;
  objects.Append(Edge(kA, kB));
  ZYLISpecObject_var chamfer = Chamfer(objects, 0, 2, 2, 0);
  ASSERT_EQ(chamfer->Build(), 0);
  const std::set<Point> back = {kC, kD, Rounded(kSide, kSide, 0), Rounded(0, kSide, 0)};
  Objects faces;
  faces.Append(Face(back));
  EXPECT_EQ(Raised([&] { Editing(chamfer)->AddObject(faces); }), "");
  std::unique_ptr<Objects> held(Editing(chamfer)->GetObject());
  EXPECT_EQ(held->Size(), 2);
  EXPECT_EQ(Raised([&] { Editing(chamfer)->AddObject(faces); }), "ZYLPrtFilletInputError:PrtFilletInp12");
  ASSERT_EQ(chamfer->Build(), 0);
  const PeerCounts counts = PeerCountBody(Result(chamfer));
  const double volume = PeerVolume(ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(Result(chamfer)));
  // The same as a chamfer given both objects before its first build.
  Fresh();
  Objects both;
  both.Append(Edge(kA, kB));
  both.Append(Face(back));
  ZYLISpecObject_var again = Chamfer(both, 0, 2, 2, 0);
  ASSERT_EQ(again->Build(), 0);
  EXPECT_EQ(PeerCountBody(Result(again)), counts);
  EXPECT_NEAR(PeerVolume(ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(Result(again))), volume,
              1e-6 * volume);
  EXPECT_GT(counts.faces, 7);
}
