// The selection services of fillets and drafts on a box and on a cylinder
// whose side is split into faces: the result lookups (after a failed build
// too), the edges of edge and face specifications and what propagation
// adds, the tangency chain against Open CASCADE's fillet contour on the
// same solid, the draft propagations, a face's neighbours, the located
// selections and the orientations.
#include <gtest/gtest.h>

#include <BRepFilletAPI_MakeFillet.hxx>
#include <TopoDS_Edge.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestPeerBodies.h"
#include "TestPeerSolids.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLIMove.h"
#include "ZYLIOrientation.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIMfFedge.h"
#include "ZYLKRNDebug.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

// A feature type answering ZYLIOrientation: its "Answer" integer, or a
// raised internal error when it is 0.
class SelectionTestOriented : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // The argument is ignored. The value comes from the object's own attribute, so one class serves
  // both the object that answers -1 and the one that fails.
  int GetOrientation(const ZYLBaseUnknown_var&) {
    const int answer = GetSpecObject()->GetInteger("Answer");
    // An error is raised for 0 instead of returning it, so the orientation test shows that the
    // service turns a raised error into its own 0 answer.
    if (!answer) ZYLThrow(new ZYLInternalError(0x20001, "Unread", "SolidShapingFeat"));
    return answer;
  }
};
// The last type name given here is the one the orientation test passes to CreateStartUp. The two
// must stay equal for its instances to reach this class.
ZYLImplementClass(SelectionTestOriented, ZYLSpecObjectExt, ZYLDataExtension, "SelectionTestOriented",
                  "SolidFeaturesTests");
ZYLBindInterface(ZYLIOrientation, SelectionTestOriented);

// Named: the helpers share a unity unit with other tests.
namespace selectionservicestest {

constexpr double kSize = 10.0;
constexpr double kRadius = 5.0;
constexpr double kHeight = 4.0;
// Each of the 8 steps covers 45 degrees and yields one top arc, one bottom arc and one side face.
// The expected counts below are all derived from this value.
constexpr int kSides = 8;

// The cells of a list.
std::vector<ZYLCell*> Cells(const ZYLListPtrZYLCell* iList) {
  std::vector<ZYLCell*> cells;
  // A null list gives an empty vector. Order and duplicates are kept, so comparing two of these
  // vectors also compares the order of the answers.
  if (iList)
    for (ZYLCell* cell : *iList) cells.push_back(cell);
  return cells;
}
// Order and duplicates are lost here, so a test that needs each cell once must check the size of
// the list as well.
std::set<ZYLCell*> AsSet(const std::vector<ZYLCell*>& iCells) { return {iCells.begin(), iCells.end()}; }

// The cells of each access of a list.
std::vector<ZYLCell*> AccessedCells(const ZYLListPtrZYLIBRepAccess* iAccesses) {
  std::vector<ZYLCell*> cells;
  if (iAccesses)
    for (ZYLIBRepAccess* access : *iAccesses) {
      // A fresh list for each access keeps the cells of an earlier access from being gathered
      // twice.
      ZYLListPtrZYLCell list;
      access->GetCells(list);
      for (ZYLCell* cell : list) cells.push_back(cell);
    }
  return cells;
}

// Owns a list of accesses the services answered.
struct Accesses {
  explicit Accesses(ZYLListPtrZYLIBRepAccess* iList = nullptr) : list(iList) {}
  // A copy would release the same list a second time when it is destroyed.
  Accesses(const Accesses&) = delete;
  Accesses& operator=(const Accesses&) = delete;
  // Runs on an early return from a failed ASSERT too. The references of the listed accesses go
  // with the list, so a test that appends an access it also holds in a handle adds a reference
  // first.
  ~Accesses() { ZYLPrtReleaseAccesses(list); }
  ZYLListPtrZYLIBRepAccess* list;
};

// The number of edges of the contour Open CASCADE's fillet makes from the edge.
int PeerContourEdges(const TopoDS_Shape& iShape, const TopoDS_Edge& iEdge) {
  BRepFilletAPI_MakeFillet fillet(iShape);
  // Adding the edge is enough to form the contour, because Open CASCADE extends it over tangent
  // edges at that point. The radius of 1.0 has no effect on the count, and the fillet itself is
  // not built.
  fillet.Add(1.0, iEdge);
  // Contours are numbered from 1. Anything but a single contour answers 0, which no row expects,
  // so a refused edge fails the comparison.
  return fillet.NbContours() == 1 ? fillet.NbEdges(1) : 0;
}

ZYLMathPoint OnCircle(double iAngle, double iZ) {
  return ZYLMathPoint(kRadius * std::cos(iAngle), kRadius * std::sin(iAngle), iZ);
}
// The angle is i times 45 degrees: i = 2 gives pi/2 and so the point (0, 5, 4), up to rounding.
// The index is not wrapped here; TopArc does that.
ZYLMathPoint TopArcStart(int i) { return OnCircle(2 * ZYLPI * i / kSides, kHeight); }

// A part whose feature "Pad.1", the current one, made a solid: every face
// and edge created by its report under MfKeyNone.
class SelectionServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setting is global to the process, so the earlier value is kept and put back in TearDown
    // for the tests that follow.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    NewPart();
  }
  void TearDown() override {
    // The handle refers to the same part, so it is dropped before the reference held through the
    // raw pointer is released.
    container = NULL_var;
    if (part) part->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // A new empty part in place of the one there is.
  void NewPart() {
    // Tests that loop over rows call this to start each row without the features and reports of
    // the one before. The handle goes before the part, as in TearDown.
    container = NULL_var;
    if (part) part->Release();
    part = ZYLPrtCont::Create();
    // The cast passes through ZYLFeatContainer to fix the path by which the ZYLBaseUnknown base is
    // reached. Feature() takes the same path.
    container = ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    // Both pointers referred to objects of the part just released; they stay null until MakeSolid
    // sets them.
    body = nullptr;
    pad = nullptr;
  }
  void MakeSolid(const PeerSolid& iSolid) {
    body = BuildPeerBody(*part->GetGeometricContainer(), iSolid);
    // The report is filed under the feature's name, so this text and the name given to MakeShape
    // below must be the same for the feature to find its body.
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone});
    // Dimension 1 is the edges and 2 the faces, the two kinds of cell the tests turn into
    // specifications. Vertices are not reported.
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    pad = MakeShape("Pad.1");
    // The lookups that receive only the container start from the current feature. Without this
    // line they would take the fallback that the first test checks separately.
    part->GetPrtPart()->SetCurrentFeature(pad);
  }
  void MakeBox() { MakeSolid(PeerBox(0, 0, 0, kSize, kSize, kSize)); }
  void MakeSplitCylinder() { MakeSolid(PeerSplitCylinder(0, 0, 0, kRadius, kHeight, kSides)); }
  // With iInTool false the feature exists in the part but is not in the main tool's sequence, so
  // it can be reached only as another feature's input. No report is made here, so a shape from
  // this method alone has no body.
  ZYLSpecObject* MakeShape(const char* iName, bool iInTool = true) {
    ZYLSpecObject* shape = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    if (iInTool) part->GetPrtPart()->GetMainTool()->AppendFeature(shape);
    return shape;
  }
  // Reads the result straight from the feature's in/out interface, which gives the lookups a
  // reference value that does not pass through the services under test.
  ZYLISpecObject_var ResultOf(ZYLSpecObject* iFeature) {
    ZYLISpecObject_var result;
    ZYLIShapeInOutAccess_var(iFeature)->GetResultOUT(result);
    return result;
  }
  // Turns a cell into the specification object a user's selection would give. Each call asks the
  // factory again, so tests compare what lies behind the object and not the handles.
  ZYLISpecObject_var Feature(ZYLCell* iCell) {
    return ZYLIMfBRepFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))
        ->CreateBRepFeature(iCell, MfPermanentBody);
  }
  // An access of the cells picked on Pad.1's result (one reference held).
  ZYLIBRepAccess_var Access(std::vector<ZYLCell*> iCells) {
    auto* access = new ZYLMfBRepAccess(std::move(iCells), ResultOf(pad));
    ZYLIBRepAccess_var held(static_cast<ZYLBaseUnknown*>(access));
    // The handle has taken its own reference, so the one from the construction is given back and
    // the handle alone keeps the access alive.
    access->Release();
    return held;
  }
  // The face of the body lying on the plane z = iZ (null when none), or
  // the side face of a split cylinder from angle step iSide.
  ZYLCell* FaceWithEdges(const std::vector<ZYLCell*>& iEdges) {
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLListPtrZYLCell edges;
      face->GetBoundingCells(edges, 1);
      // Locate answers a position from 1, or 0 when the edge is absent. The first face bounded by
      // all the given edges wins. A single edge bounds two faces and would give whichever comes
      // first, so callers pass at least two edges that only one face shares.
      if (std::all_of(iEdges.begin(), iEdges.end(), [&](ZYLCell* e) { return edges.Locate(e) != 0; })) return face;
    }
    return nullptr;
  }
  ZYLCell* BoxEdge(int iFrom, int iTo) {
    // The corner number is read as bits: bit 0 is x, bit 1 is y and bit 2 is z. Corner 5 is binary
    // 101 and gives (10, 0, 10), so BoxEdge(4, 5) runs along x from (0, 0, 10).
    const auto corner = [](int i) { return ZYLMathPoint(kSize * (i & 1), kSize * ((i >> 1) & 1), kSize * ((i >> 2) & 1)); };
    return PeerEdgeOfBody(body, corner(iFrom), corner(iTo));
  }
  // The box's top face (z = size) and its four edges.
  std::vector<ZYLCell*> BoxTopEdges() { return {BoxEdge(4, 5), BoxEdge(5, 7), BoxEdge(7, 6), BoxEdge(6, 4)}; }
  // The last arc wraps round: for i = 7 the end is (7 + 1) % 8 = 0, the start of the first arc.
  ZYLCell* TopArc(int i) { return PeerEdgeOfBody(body, TopArcStart(i), TopArcStart((i + 1) % kSides)); }
  ZYLCell* BottomArc(int i) {
    // The end is not wrapped. For i = 7 it lies at the angle 2 pi, which meets the start of arc 0
    // only up to the rounding of sine and cosine.
    return PeerEdgeOfBody(body, OnCircle(2 * ZYLPI * i / kSides, 0), OnCircle(2 * ZYLPI * (i + 1) / kSides, 0));
  }
  std::vector<ZYLCell*> TopArcs() {
    std::vector<ZYLCell*> arcs;
    for (int i = 0; i < kSides; ++i) arcs.push_back(TopArc(i));
    return arcs;
  }
  // The top arc alone also bounds the top face and the bottom arc the bottom face; only the side
  // face has both.
  ZYLCell* SideFace(int i) { return FaceWithEdges({TopArc(i), BottomArc(i)}); }

  // Holds the reference taken at creation, which NewPart and TearDown release.
  ZYLPrtCont* part = nullptr;
  ZYLIPrtContainer_var container;
  // Set by MakeSolid and null before it, so the edge and face helpers may be called only after a
  // solid is made.
  ZYLBody* body = nullptr;
  ZYLSpecObject* pad = nullptr;

 private:
  int _previousCheck = 0;
};

TEST_F(SelectionServicesTest, ResultLookupsFollowTheLastFeatureHoldingABody) {
  MakeBox();
  EXPECT_EQ(GetFeatureResultOut(ZYLISpecObject_var(pad)), ResultOf(pad));
  EXPECT_EQ(GetPartResultOut(container), ResultOf(pad));
  EXPECT_EQ(static_cast<ZYLBody*>(GetSolid(container)), body);
  // A failed build: the later feature has no body; its result is Pad.1's.
  ZYLSpecObject* failed = MakeShape("Pad.2");
  // Pad.2 was made without a report, which is the state a failed build leaves, so the lookup has
  // to go back to Pad.1.
  EXPECT_EQ(GetFeatureResultOut(ZYLISpecObject_var(failed)), ResultOf(pad));
  part->GetPrtPart()->SetCurrentFeature(failed);
  EXPECT_EQ(static_cast<ZYLBody*>(GetSolid(container)), body);
  // No feature answers: a part without current feature falls back on its body's last feature.
  part->GetPrtPart()->SetCurrentFeature(nullptr);
  // The last feature of the body is still Pad.2, which has no body, so the fallback must go on
  // back to Pad.1 from there.
  EXPECT_EQ(GetPartResultOut(container), ResultOf(pad));
  // Not a shape feature: no result.
  EXPECT_FALSE(GetFeatureResultOut(Feature(BoxEdge(4, 5))));
  // A null feature gives a null result and no error.
  EXPECT_FALSE(GetFeatureResultOut(ZYLISpecObject_var()));
}

TEST_F(SelectionServicesTest, WithNoBodyInTheChainTheFirstShapesInputAnswers) {
  // Kept out of the tool, so the walk back through the shapes cannot meet it. It can come only
  // from the input link set below.
  ZYLSpecObject* input = MakeShape("Sketch.1", false);
  ZYLSpecObject* first = MakeShape("Pad.1");
  ZYLSpecObject* second = MakeShape("Pad.2");
  // The walk starts at Pad.2, goes back to the first shape without meeting a body, and then
  // answers that shape's input. Only the first shape is given one.
  ZYLIShapeInOutAccess_var(first)->SetInputFeature(ZYLISpecObject_var(input));
  EXPECT_EQ(GetFeatureResultOut(ZYLISpecObject_var(second)), ZYLISpecObject_var(input));
  part->GetPrtPart()->SetCurrentFeature(second);
  // The lookup does end on a feature, but that feature has no body, so there is no solid to
  // answer.
  EXPECT_FALSE(GetSolid(container));
}

TEST_F(SelectionServicesTest, SpecificationsGiveTheirEdgesAndPropagationAddsTheRest) {
  const struct {
    const char* name;
    bool cylinder;
    bool face;
    // What the specification gives by itself. A side face gives its two arcs but not the two
    // straight edges shared with its neighbours: both sides of those lie on one cylinder, so there
    // is no corner to fillet.
    int keptCount;
    // What tangency brings in on top. One arc draws in the rest of its circle, 8 - 1 = 7. A side
    // face starts from one arc on each of two circles, so 2 * 8 - 2 = 14. Box edges meet at right
    // angles and add none.
    int addedCount;
  } rows[] = {
      {"box edge", false, false, 1, 0},
      {"box top face", false, true, 4, 0},
      {"cylinder top arc", true, false, 1, kSides - 1},
      {"cylinder side face", true, true, 2, 2 * kSides - 2},
  };
  for (const auto& row : rows) {
    // The solid differs from row to row, and the container must lead to this row's solid only.
    NewPart();
    row.cylinder ? MakeSplitCylinder() : MakeBox();
    std::vector<ZYLCell*> expectedKept;
    ZYLISpecObject_var spec;
    if (row.face) {
      ZYLCell* face = row.cylinder ? SideFace(0) : FaceWithEdges(BoxTopEdges());
      ASSERT_TRUE(face) << row.name;
      spec = Feature(face);
      expectedKept = row.cylinder ? std::vector<ZYLCell*>{TopArc(0), BottomArc(0)} : BoxTopEdges();
    } else {
      ZYLCell* edge = row.cylinder ? TopArc(0) : BoxEdge(4, 5);
      spec = Feature(edge);
      expectedKept = {edge};
    }
    ZYLListValZYLISpecObject_var specs;
    specs.Append(spec);
    ZYLListPtrZYLCell added;
    // The returned list belongs to the caller, while the added edges are written to a list the
    // caller supplies.
    std::unique_ptr<ZYLListPtrZYLCell> kept(
        PropagateSpecs(&specs, ZYLPrtFilletTangency, container, &added, ZYLISpecObject_var()));
    // The set comparison hides duplicates, so the size is checked next to it. Together they show
    // each expected edge is present exactly once.
    EXPECT_EQ(AsSet(Cells(kept.get())), AsSet(expectedKept)) << row.name;
    EXPECT_EQ(kept->Size(), row.keptCount) << row.name;
    EXPECT_EQ(added.Size(), row.addedCount) << row.name;
    EXPECT_EQ(AsSet(Cells(&added)).size(), static_cast<size_t>(row.addedCount)) << row.name << ": each once";
    // An edge the user selected must not be reported as added as well; the two lists do not
    // overlap.
    for (ZYLCell* edge : added) EXPECT_FALSE(AsSet(expectedKept).count(edge)) << row.name;
  }
}

// Minimal propagation answers what the body gives for a manual propagation.
TEST_F(SelectionServicesTest, MinimalPropagationIsTheBodysManualOne) {
  MakeSplitCylinder();
  ZYLListPtrZYLEdge initial;
  initial.Append(dynamic_cast<ZYLEdge*>(TopArc(3)));
  // The body's own answer is the reference. The service has to find the same body through the
  // container and start from the same edge.
  const ZYLListPtrZYLCell manual = body->ZYLEdgePropagate(&initial, ZYLBody::ZYLEdgePropagManual, nullptr);
  std::unique_ptr<ZYLListPtrZYLEdge> minimal(GetPropagation(container, Feature(TopArc(3)), ZYLPrtFilletMinimal, nullptr));
  std::vector<ZYLCell*> answered(minimal->begin(), minimal->end());
  // Vectors are compared here and not sets, so the order of the edges must agree too.
  EXPECT_EQ(answered, Cells(&manual));
  // Two empty lists would also compare equal, so at least one edge is required.
  EXPECT_GE(minimal->Size(), 1);
}

// A feature under edition after a failed one: its input body and the result
// of the shape before it answer as the part's solid does.
TEST_F(SelectionServicesTest, UnderEditionTheInputBodyAndThePreviousResultServe) {
  MakeSplitCylinder();
  ZYLSpecObject* failed = MakeShape("Pad.2");
  // MakeShape does not change the current feature, so the part's own solid is still Pad.1's. The
  // edited feature comes after a shape without a body, which the lookup has to pass over.
  ZYLSpecObject* edited = MakeShape("Fillet.1");
  ZYLIShapeInOutAccess_var(failed)->SetInputFeature(ZYLISpecObject_var(pad));
  ZYLIShapeInOutAccess_var(edited)->SetInputFeature(ZYLISpecObject_var(pad));
  ZYLListValZYLISpecObject_var specs;
  specs.Append(Feature(SideFace(0)));
  ZYLListPtrZYLCell addedByPart, addedInEdition;
  std::unique_ptr<ZYLListPtrZYLCell> byPart(
      PropagateSpecs(&specs, ZYLPrtFilletTangency, container, &addedByPart, ZYLISpecObject_var()));
  std::unique_ptr<ZYLListPtrZYLCell> inEdition(
      PropagateSpecs(&specs, ZYLPrtFilletTangency, container, &addedInEdition, ZYLISpecObject_var(edited)));
  // Both calls must give the same edges in the same order, which holds only if both work on the
  // same body.
  EXPECT_EQ(Cells(inEdition.get()), Cells(byPart.get()));
  EXPECT_EQ(Cells(&addedInEdition), Cells(&addedByPart));
  // Guards against two equal but empty answers: 14 arcs are expected, as for the side face in the
  // specification test.
  EXPECT_EQ(addedInEdition.Size(), 2 * kSides - 2);
}

TEST_F(SelectionServicesTest, PropagatingNothingAnswersAnEmptyList) {
  MakeBox();
  ZYLListPtrZYLCell added;
  // A null list of specifications still answers a real list that the caller owns, so callers can
  // read its size without a null check.
  std::unique_ptr<ZYLListPtrZYLCell> none(PropagateSpecs(nullptr, ZYLPrtFilletTangency, container, &added, nullptr));
  EXPECT_EQ(none->Size(), 0);
  std::unique_ptr<ZYLListPtrZYLIBRepAccess> inits(PropagateInits(nullptr, ZYLBody::ZYLEdgePropagAuto, container));
  EXPECT_EQ(inits->Size(), 0);
}

// The tangency chain of an edge is the contour Open CASCADE's fillet makes
// from the same edge of the same solid (converted from ours).
TEST_F(SelectionServicesTest, TheTangencyChainIsOpenCascadesFilletContour) {
  const struct {
    const char* name;
    bool cylinder;
    // Points are stored and not cells, because each row's solid is made only inside the loop. The
    // same two points also find the matching edge in the converted Open CASCADE shape.
    ZYLMathPoint from, to;
    int chain;  // the edges of the circle or the edge alone
  } rows[] = {
      {"box top edge", false, ZYLMathPoint(0, 0, kSize), ZYLMathPoint(kSize, 0, kSize), 1},
      {"cylinder top arc", true, TopArcStart(2), TopArcStart(3), kSides},
      {"cylinder bottom arc", true, OnCircle(0, 0), OnCircle(2 * ZYLPI / kSides, 0), kSides},
  };
  for (const auto& row : rows) {
    NewPart();
    row.cylinder ? MakeSplitCylinder() : MakeBox();
    ZYLCell* edge = PeerEdgeOfBody(body, row.from, row.to);
    ASSERT_TRUE(edge) << row.name;
    const PeerConversion peer = PeerShapeOfBody(body);
    ASSERT_FALSE(peer.shape.IsNull()) << row.name << ": " << peer.failure;
    const TopoDS_Edge peerEdge = PeerEdgeOfShape(peer.shape, row.from, row.to);
    ASSERT_FALSE(peerEdge.IsNull()) << row.name;
    const int contour = PeerContourEdges(peer.shape, peerEdge);
    // Open CASCADE's count is first checked against the expected one, so that a contour of 0 edges
    // cannot agree with an empty chain of ours.
    EXPECT_EQ(contour, row.chain) << row.name;
    std::unique_ptr<ZYLListPtrZYLEdge> chain(GetPropagation(container, Feature(edge), ZYLPrtFilletTangency, nullptr));
    EXPECT_EQ(chain->Size(), contour) << row.name;
    // The size alone would accept one edge listed twice in place of another.
    EXPECT_EQ(std::set<ZYLEdge*>(chain->begin(), chain->end()).size(), static_cast<size_t>(chain->Size())) << row.name;
    // The selection of accesses: the same chain, the selected edge not added.
    Accesses selected(new ZYLListPtrZYLIBRepAccess);
    ZYLIBRepAccess_var access = Access({edge});
    // The handle gives back one reference and the list's owner another, so the list needs one of
    // its own.
    access->AddRef();
    selected.list->Append(access);
    Accesses added(new ZYLListPtrZYLIBRepAccess);
    Accesses reached(GetPropagation(container, selected.list, ZYLPrtFilletTangency, added.list));
    EXPECT_EQ(reached.list->Size(), contour) << row.name;
    // The answer includes the selected edge and the added list leaves it out: 8 and 7 on the
    // cylinder, 1 and 0 on the box.
    EXPECT_EQ(added.list->Size(), contour - 1) << row.name;
    EXPECT_FALSE(AsSet(AccessedCells(added.list)).count(edge)) << row.name;
    for (ZYLIBRepAccess* each : *reached.list) EXPECT_TRUE(ZYLIREdge_var(each)) << row.name;
  }
}

TEST_F(SelectionServicesTest, DraftPropagationInBothModes) {
  MakeSplitCylinder();
  // The eight side faces lie on one cylinder and join smoothly, so starting from face 0 a smooth
  // propagation reaches the other seven.
  std::vector<ZYLCell*> otherSides;
  for (int i = 1; i < kSides; ++i) otherSides.push_back(SideFace(i));
  const struct {
    const char* name;
    // These cells all go into a single access, as one selection holding several faces.
    std::vector<ZYLCell*> selected;
    ZYLPrtDraftPropagation mode;
    std::vector<ZYLCell*> all;     // GetPropagation, as a set
    std::vector<ZYLCell*> only;    // GetOnlyPropagation, as a set
  } rows[] = {
      {"one face, none", {SideFace(0)}, ZYLPrtDraftNone, {SideFace(0)}, {}},
      {"two faces in one surface, none", {SideFace(0), SideFace(1)}, ZYLPrtDraftNone, {SideFace(0), SideFace(1)}, {}},
      {"one face, smooth", {SideFace(0)}, ZYLPrtDraftSmooth, {}, otherSides},
  };
  for (const auto& row : rows) {
    Accesses selected(new ZYLListPtrZYLIBRepAccess);
    ZYLIBRepAccess_var access = Access(row.selected);
    access->AddRef();
    selected.list->Append(access);
    std::unique_ptr<ZYLListPtrZYLCell> all(GetPropagation(container, selected.list, row.mode, nullptr));
    std::unique_ptr<ZYLListPtrZYLCell> only(GetOnlyPropagation(container, selected.list, row.mode, nullptr));
    std::vector<ZYLCell*> expectedAll = row.all;
    if (row.mode == ZYLPrtDraftSmooth) {
      // The smooth row leaves its full list empty in the table, and it is derived here: the seven
      // propagated faces followed by the selected one, eight in all.
      expectedAll = row.only;
      expectedAll.insert(expectedAll.end(), row.selected.begin(), row.selected.end());
      // The propagated faces first, then the selected ones.
      EXPECT_EQ(Cells(all.get()).back(), row.selected.back()) << row.name;
    }
    EXPECT_EQ(AsSet(Cells(all.get())), AsSet(expectedAll)) << row.name;
    EXPECT_EQ(all->Size(), static_cast<int>(expectedAll.size())) << row.name << ": each face once";
    EXPECT_EQ(AsSet(Cells(only.get())), AsSet(row.only)) << row.name;
    // Without propagation the services differ most: the full answer is the selection itself, and
    // this one is empty.
    EXPECT_EQ(only->Size(), static_cast<int>(row.only.size())) << row.name;
  }
}

TEST_F(SelectionServicesTest, ABoxFaceHasItsFourSidesForNeighbours) {
  MakeBox();
  ZYLCell* top = FaceWithEdges(BoxTopEdges());
  std::vector<ZYLCell*> sides;
  for (ZYLCell* edge : BoxTopEdges()) {
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLListPtrZYLCell edges;
      face->GetBoundingCells(edges, 1);
      // The expected sides come from the topology alone: for each top edge, the other face it
      // bounds. The top face bounds all four edges and is left out.
      if (face != top && edges.Locate(edge)) sides.push_back(face);
    }
  }
  ZYLListPtrZYLIRSur surfaces;
  ZYLIRSur_var surface(Access({top}));
  ASSERT_TRUE(surface);
  // The list is given no reference of its own; the handle above keeps the surface alive during the
  // call.
  surfaces.Append(surface);
  std::unique_ptr<ZYLListPtrZYLIRSur> neighbours(GetRSurNeighbours(container, &surfaces, ZYLISpecObject_var(pad)));
  std::vector<ZYLCell*> found;
  for (ZYLIRSur* neighbour : *neighbours) {
    ZYLListPtrZYLCell cells;
    neighbour->GetCells(cells);
    for (ZYLCell* cell : cells) found.push_back(cell);
    // Each neighbour comes with a reference for the caller. Deleting the list would not release
    // it.
    neighbour->Release();
  }
  // The count is taken before the sets are compared, since a side answered twice would vanish in
  // the set.
  EXPECT_EQ(found.size(), 4u);
  EXPECT_EQ(AsSet(found), AsSet(sides));
  EXPECT_FALSE(AsSet(found).count(top));
}

TEST_F(SelectionServicesTest, SmoothPropagationOfAPickedFaceAddsItsSmoothNeighbours) {
  MakeSplitCylinder();
  ZYLIBRepAccess_var picked = Access({SideFace(0)});
  ZYLPathElement* path = new ZYLPathElement(picked);
  ZYLListPtrZYLPathElement paths;
  // The path is appended without a further reference, so it is released by hand only after its
  // last use.
  paths.Append(path);
  Accesses inits(PropagateInits(&paths, ZYLBody::ZYLEdgePropagAuto, container));
  std::vector<ZYLCell*> others;
  for (int i = 1; i < kSides; ++i) others.push_back(SideFace(i));
  EXPECT_EQ(AsSet(AccessedCells(inits.list)), AsSet(others));
  // Seven accesses for the seven other sides: the picked face is not in the answer.
  EXPECT_EQ(inits.list->Size(), kSides - 1);
  path->Release();
}

TEST_F(SelectionServicesTest, APickedFaceOrEdgeIsLocatedAmongSelectionsAndSpecifications) {
  MakeBox();
  const std::vector<ZYLCell*> edges = BoxTopEdges();
  ZYLCell* top = FaceWithEdges(edges);
  // The edges (4, 5) and (0, 1) both lie in the plane y = 0, so only the front face has them both.
  // It shares edges[0] with the top face.
  ZYLCell* front = FaceWithEdges({edges[0], BoxEdge(0, 1)});
  ASSERT_TRUE(top && front && top != front);
  // Gives each path an owner that releases it and does not delete it, since paths are reference
  // counted.
  const auto pathOf = [](ZYLBaseUnknown* iLeaf) { return std::unique_ptr<ZYLPathElement, void (*)(ZYLPathElement*)>(
                                                    new ZYLPathElement(iLeaf), [](ZYLPathElement* p) { p->Release(); }); };
  // Two separate accesses are made for the top face, so a match shows that the geometry is
  // compared and not the access pointer.
  ZYLIBRepAccess_var pickedTop = Access({top}), otherTop = Access({top}), pickedFront = Access({front});
  ZYLIBRepAccess_var pickedEdge = Access({edges[0]});
  auto picked = pathOf(pickedTop), first = pathOf(pickedFront), second = pathOf(otherTop);
  auto edgePath = pathOf(pickedEdge);
  auto asFeature = pathOf(Feature(top));
  ZYLListPtrZYLPathElement selections;
  selections.Append(first.get());
  selections.Append(second.get());
  // Positions count from 1 and 0 means not found. The front face comes first and does not match,
  // so the answer is 2.
  EXPECT_EQ(LocatePath(picked.get(), &selections), 2);
  ZYLListPtrZYLPathElement byFeature;
  byFeature.Append(first.get());
  byFeature.Append(asFeature.get());
  // The picked access and the listed B-rep feature are different kinds of object for one face, and
  // they still match.
  EXPECT_EQ(LocatePath(picked.get(), &byFeature), 2);
  EXPECT_EQ(LocatePath(edgePath.get(), &selections), 0) << "an edge is no surface";
  EXPECT_EQ(LocatePath(nullptr, &selections), 0);

  ZYLListValZYLISpecObject_var specs;
  specs.Append(Feature(front));
  // A different top edge comes before the right one, so a search that accepted just any edge would
  // answer 2 and not 3.
  specs.Append(Feature(edges[1]));
  specs.Append(Feature(edges[0]));
  specs.Append(Feature(top));
  EXPECT_EQ(LocatePath(picked.get(), &specs), 4);
  EXPECT_EQ(LocatePath(edgePath.get(), &specs), 3);
  // A shape feature is neither a face nor an edge of the solid, so it has no place among the
  // specifications.
  auto nothing = pathOf(ZYLISpecObject_var(pad));
  EXPECT_EQ(LocatePath(nothing.get(), &specs), 0);
}

TEST_F(SelectionServicesTest, OrientationsAnswerZeroOnFailure) {
  MakeBox();
  ZYLCell* edge = BoxEdge(4, 5);
  ZYLSpecObject* startUp = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("SelectionTestOriented"),
                                                        ZYLUnicodeString("SelectionTestOriented"), part);
  // The attribute is declared on the start-up before the instances are made, so both can be given
  // a value.
  startUp->AddAttribute("Answer", tk_integer);
  ZYLSpecObject* reversed = startUp->Instanciate(ZYLUnicodeString("Reversed"));
  reversed->SetInteger("Answer", -1);
  ZYLSpecObject* failing = startUp->Instanciate(ZYLUnicodeString("Failing"));
  failing->SetInteger("Answer", 0);
  const struct {
    const char* name;
    // Both services share this signature, which lets one table drive them. Each reports every kind
    // of failure as 0: a wrong element, none at all, no orientation interface, or a raised error.
    int (*service)(const ZYLISpecObject_var&);
    ZYLISpecObject_var element;
    int expected;
  } rows[] = {
      {"edge element", &GetFEdgeOrientation, Feature(edge), dynamic_cast<ZYLEdge*>(edge)->GetGeometryOrientation()},
      {"face element as edge", &GetFEdgeOrientation, Feature(FaceWithEdges(BoxTopEdges())), 0},
      {"no element", &GetFEdgeOrientation, ZYLISpecObject_var(), 0},
      {"oriented surface", &GetFSurOrientation, ZYLISpecObject_var(reversed), -1},
      {"failing orientation", &GetFSurOrientation, ZYLISpecObject_var(failing), 0},
      {"surface without orientation", &GetFSurOrientation, Feature(FaceWithEdges(BoxTopEdges())), 0},
  };
  for (const auto& row : rows) EXPECT_EQ(row.service(row.element), row.expected) << row.name;
}

// An axis on an edge or a face of the solid takes its direction from the
// cell's line or plane (with the element's orientation), and its element
// is what moves.
TEST_F(SelectionServicesTest, AnAxisOnAnEdgeOrAFaceFollowsItsGeometry) {
  MakeBox();
  ZYLSpecObject* startUp = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Axis1"), ZYLUnicodeString("Axis1"), part);
  // The axis keeps its data in these attributes. They are declared on the start-up so that each
  // instance made in the loop has them.
  for (const char* name : {"OX", "OY", "OZ"}) startUp->AddAttribute(ZYLUnicodeString(name), tk_real);
  startUp->AddAttribute(ZYLUnicodeString("Direction"), tk_specobject);
  startUp->AddAttribute(ZYLUnicodeString("Rev"), tk_integer);
  const struct {
    const char* name;
    ZYLCell* cell;
    ZYLMathVector line;  // the direction up to its sign
  } rows[] = {
      {"edge", BoxEdge(4, 5), ZYLMathVector(1, 0, 0)},
      {"top face", FaceWithEdges(BoxTopEdges()), ZYLMathVector(0, 0, 1)},
  };
  for (const auto& row : rows) {
    ZYLISpecObject_var feature(startUp->Instanciate());
    ZYLIPrtAxis1_var axis(feature.Get());
    const ZYLISpecObject_var element = Feature(row.cell);
    ASSERT_TRUE(axis && element) << row.name;
    axis->SetDirection(element);
    const ZYLMathVector direction = axis->GetDirection();
    EXPECT_NEAR(direction.Norm(), 1.0, 1e-9) << row.name;
    // With both vectors of unit length, a dot product of 1 or -1 means they are parallel. The sign
    // is left open here, since it depends on the cell's orientation.
    EXPECT_NEAR(std::fabs(direction * row.line), 1.0, 1e-9) << row.name;
    if (auto* asEdge = dynamic_cast<ZYLEdge*>(row.cell)) {
      // The edge's own direction: its curve's turned by its orientation.
      ZYLCrvParam start, end;
      asEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
      ZYLMathVector tangent;
      // The edge is straight, so its tangent at the start holds for its whole length. This
      // comparison also fixes the sign that the check above leaves open.
      asEdge->EvalTangent(start, tangent, 1);
      EXPECT_NEAR((direction - tangent).Norm(), 0.0, 1e-9) << row.name;
    }
    axis->ReverseDirection();
    // The direction was copied before the reversal, so opposite vectors add up to zero.
    EXPECT_NEAR((axis->GetDirection() + direction).Norm(), 0.0, 1e-9) << row.name;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> movable(ZYLIMove_var(feature.Get())->GetMovable());
    // Must stop the test on failure, as the next line reads element 1.
    ASSERT_EQ(movable->Size(), 1) << row.name;
    // The objects behind the handles are compared: what moves is the element the axis lies on, not
    // the axis.
    EXPECT_EQ(ZYLISpecObject_var((*movable)[1].Get())->GetSpecObject(), element->GetSpecObject()) << row.name;
  }
}

}  // namespace selectionservicestest
