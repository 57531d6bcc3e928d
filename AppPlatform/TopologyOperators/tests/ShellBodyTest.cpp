#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <memory>
#include <utility>
#include <vector>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLDynEdgeLength.h"
#include "ZYLDynSectionOperator.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLDynOffsetOperators.h"
#include "ZYLDynSplitOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLEllipse.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPrism.h"

namespace {

class ShellBodyTest : public ExtrusionTest {
 public:
  // The faces of the body's first volume's shells.
  static std::vector<ZYLCell*> FacesOf(ZYLBody* body) {
    std::vector<ZYLCell*> faces;
    for (ZYLCXShell* shell : PeerShells(body))
      for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k) faces.push_back(shell->GetCell(k)->GetCellInterface());
    return faces;
  }
  // Faces on the plane z = 0, one a loop of (edge, side) uses, in one new
  // shell of the body drawn.
  std::vector<ZYLCell*> PlanarFaces(const std::vector<std::vector<std::pair<ZYLCXEdge*, short>>>& iLoops) {
    ZYLShell* shell = bodyItf->CreateShell(1);
    std::vector<ZYLCell*> faces;
    for (const auto& loop : iLoops) {
      ZYLFace* face = bodyItf->CreateFace();
      dynamic_cast<ZYLCXFace*>(face->GetImpl())->SetSurface(plane, 1);
      ZYLLoop* bounds = bodyItf->CreateLoop(1);
      for (const auto& [edge, side] : loop) face->AddBoundingCell(edge->GetCellInterface(), side, bounds);
      dynamic_cast<ZYLCXLoop*>(bounds->GetImpl())->Done();
      dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
      faces.push_back(face);
    }
    bodyItf->AddDomain(shell);
    return faces;
  }
};

// Faces copied into one open shell keep their shared edges shared; a round
// hole stays; each face is journaled from its source.
TEST_F(ShellBodyTest, FacesAreCopiedIntoOneOpenShell) {
  std::unique_ptr<ZYLTopPrism> prism(ZYLTopCreatePrism(
      &factory, CurvedProfile({{LineTo(10, 0), LineTo(10, 10), LineTo(0, 10), LineTo(0, 0)}, {ArcTo(7, 5, 5, 5, false)}}),
      ZYLMathVector(0, 0, 1), 0, 4));
  prism->Run();
  const std::vector<ZYLCell*> faces = FacesOf(prism->GetResult());
  // The two end faces, and one side face beside them.
  std::vector<ZYLCell*> chosen;
  for (ZYLCell* face : faces)
    if (dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetDomainsOrNone().Size() == 2) chosen.push_back(face);
  ASSERT_EQ(chosen.size(), 2u);
  for (ZYLCell* face : faces)
    if (std::find(chosen.begin(), chosen.end(), face) == chosen.end() &&
        dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSurface(nullptr))) {
      chosen.push_back(face);
      break;
    }
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLDynShellBodyOperator> op(ZYLDynCreateShellBody(&factory, chosen, &journal));
  op->Run();
  auto* body = dynamic_cast<ZYLCXBody*>(op->GetResult()->GetImpl());
  ASSERT_EQ(body->GetNbDomains(), 1);
  auto* shell = dynamic_cast<ZYLCXShell*>(body->GetDomainImpl(1));
  ASSERT_NE(shell, nullptr);
  ASSERT_EQ(shell->GetNbCellUses(), 3);
  double area = 0;
  for (int32_t k = 1; k <= 3; ++k) area += std::fabs(dynamic_cast<ZYLCXFace*>(shell->GetCell(k))->CalcArea());
  EXPECT_NEAR(area, 2 * (100 - 4 * ZYLPI) + 40, 1e-6);
  // Two ends, each sharing one edge with the side: 8 + 2 + 4 - 2 edges.
  EXPECT_EQ(PeerCountBody(op->GetResult()).edges, 12);
  EXPECT_EQ(journal.GetNumberOfEntries(), 3);
}

// A one-face shell body cuts like a skin; no face is refused.
TEST_F(ShellBodyTest, AShellBodySplitsABody) {
  ZYLBody* cutter = BuildPeerBody(factory, PeerBox(-5, -5, 5, 20, 20, 3));
  ZYLCell* bottom = nullptr;
  for (ZYLCell* face : FacesOf(cutter)) {
    auto* plane = dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSurface(nullptr));
    const ZYLMathVector n = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    if (std::fabs(n.GetZ()) > 0.5 && std::fabs(plane->EvalPoint(ZYLSurParam(0, 0)).GetZ() - 5) < 1e-9) bottom = face;
  }
  ASSERT_NE(bottom, nullptr);
  std::unique_ptr<ZYLDynShellBodyOperator> skin(ZYLDynCreateShellBody(&factory, {bottom}));
  skin->Run();
  ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 20));
  double volumes[2] = {0, 0};
  for (const int type : {1, 2}) {
    std::unique_ptr<ZYLDynSplitOperator> split(ZYLDynCreateSplit(&factory, box, type));
    split->SetCuttingElement(skin->GetResult());
    split->Run();
    const PeerConversion converted = PeerShapeOfBody(split->GetResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    volumes[type - 1] = PeerVolume(converted.shape);
  }
  EXPECT_NEAR(std::min(volumes[0], volumes[1]), 500, 1e-6);
  EXPECT_NEAR(std::max(volumes[0], volumes[1]), 1500, 1e-6);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { delete ZYLDynCreateShellBody(&factory, {}); }), ZYLTopOpInError::InvalidInput);
}

}  // namespace

namespace {

// Faces on curved surfaces: the round face of a cylinder with its top
// copied into one open shell on their own surfaces, the seam kept, the
// circle between them shared; valid in Open CASCADE with the faces' area.
// The round face alone cut by a plane across the axis gives the circle of
// the radius.
TEST_F(ShellBodyTest, FacesOnCurvedSurfacesAreCopiedOntoTheirSurfaces) {
  ZYLBody* cylinder = BuildPeerBody(factory, PeerCylinder(10, -1, -2, 4, 14));
  std::vector<ZYLCell*> chosen, round;
  for (ZYLCell* face : FacesOf(cylinder)) {
    auto* plane = dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSurface(nullptr));
    if (!plane) round.push_back(face);
    if (!plane || plane->EvalPoint(ZYLSurParam(0, 0)).GetZ() > 0) chosen.push_back(face);
  }
  ASSERT_EQ(chosen.size(), 2u);
  ASSERT_EQ(round.size(), 1u);
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLDynShellBodyOperator> op(ZYLDynCreateShellBody(&factory, chosen, &journal));
  op->Run();
  ZYLOccShapeConverter converter(&factory);
  const TopoDS_Shape skin = converter.ToShape(op->GetResult());
  EXPECT_NEAR(OccArea(skin), 2 * ZYLPI * 4 * 14 + ZYLPI * 16, 1e-6 * 400);
  EXPECT_TRUE(OccValid(skin));
  // The round face's seam and two circles, the top's circle shared.
  EXPECT_EQ(PeerCountBody(op->GetResult()), (PeerCounts{2, 3, 2}));
  EXPECT_EQ(journal.GetNumberOfEntries(), 2);

  std::unique_ptr<ZYLDynShellBodyOperator> side(ZYLDynCreateShellBody(&factory, round));
  side->Run();
  ZYLPlane* across = factory.CreatePlane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::unique_ptr<ZYLDynSectionOperator> section(ZYLDynCreateIntersectionSurBody(&factory, across, side->GetResult()));
  section->Run();
  double length = 0;
  for (int i = 1; i <= section->GetNumberOfEdges(); ++i) {
    std::unique_ptr<ZYLDynMassProperties1DOnEdge> measure(ZYLDynCreateMassProperties1DOnEdge(&factory, section->GetEdge(i)));
    length += measure->GetLength();
  }
  EXPECT_NEAR(length, 2 * ZYLPI * 4, 1e-6 * 25);
}

// Planar faces whose edges carry lines and arcs only (no p-curve on their
// plane) copied beside a curved face: their copies take p-lines and
// p-circles of their planes, the skin Open CASCADE's area and valid.
TEST_F(ShellBodyTest, PlanarFacesWithoutPCurvesAreCopiedBesideCurvedOnes) {
  // A disk of radius 2 less its half below y = 0, edges on a line and an
  // arc of its circle; a whole disk of radius 1 about (5, 0), on one
  // closed arc.
  NewBody();
  ZYLCXVertex* left = Vertex(-2, 0);
  ZYLCXVertex* right = Vertex(2, 0);
  ZYLCXVertex* east = Vertex(6, 0);
  std::vector<ZYLCell*> chosen = PlanarFaces({{{Line(left, right), 1}, {Arc(0, 0, 2, 0, ZYLPI, right, left), 1}},
                                              {{Arc(5, 0, 1, 0, ZYL2PI, east, east), 1}}});
  ZYLBody* cylinder = BuildPeerBody(factory, PeerCylinder(10, -1, -2, 4, 14));
  for (ZYLCell* face : FacesOf(cylinder))
    if (!dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSurface(nullptr))) chosen.push_back(face);
  ASSERT_EQ(chosen.size(), 3u);
  std::unique_ptr<ZYLDynShellBodyOperator> op(ZYLDynCreateShellBody(&factory, chosen));
  op->Run();
  ZYLOccShapeConverter converter(&factory);
  const TopoDS_Shape skin = converter.ToShape(op->GetResult());
  EXPECT_NEAR(OccArea(skin), 2 * ZYLPI + ZYLPI + 2 * ZYLPI * 4 * 14, 1e-6 * 400);
  // Each face valid with its edges' p-curves (faces apart make no valid
  // shell for Open CASCADE).
  for (TopExp_Explorer face(skin, TopAbs_FACE); face.More(); face.Next()) EXPECT_TRUE(OccValid(face.Current()));
  EXPECT_EQ(PeerCountBody(op->GetResult()), (PeerCounts{3, 6, 5}));
}

}  // namespace

namespace {

// Shell bodies holding a whole round face, its seam inside the body split,
// cut the box beside Open CASCADE's box cut by, or in common with, the
// cylinder the faces bound: a peer cylinder's one face; our own prism's two
// half faces; both with their source and the skin frozen (a feature's
// stored results); a cup of the round face and its top ending inside.
TEST_F(ShellBodyTest, ARoundFaceWithItsSeamSplitsABody) {
  const struct {
    const char* name;
    bool ours;    // the cylinder made by our prism of a circle, else the peer's
    bool frozen;  // the source and the skin frozen
    bool cup;     // the top face too
    PeerSolid bounded;
  } rows[] = {
      {"one round face", false, false, false, PeerCylinder(5, 5, -2, 3, 24)},
      {"one round face, frozen", false, true, false, PeerCylinder(5, 5, -2, 3, 24)},
      {"two half faces", true, false, false, PeerCylinder(5, 5, -2, 3, 24)},
      {"two half faces, frozen", true, true, false, PeerCylinder(5, 5, -2, 3, 24)},
      {"a cup", false, true, true, PeerCylinder(5, 5, -2, 3, 14)},
  };
  const TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 20));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* cylinder = nullptr;
    if (row.ours) {
      std::unique_ptr<ZYLTopPrism> prism(ZYLTopCreatePrism(
          &factory, CurvedProfile({{ArcTo(2, 5, 5, 5, true), ArcTo(8, 5, 5, 5, true)}}), ZYLMathVector(0, 0, 1), 2, 22));
      prism->Run();
      cylinder = prism->GetResult();
    } else {
      cylinder = BuildPeerBody(factory, row.bounded);
    }
    if (row.frozen) cylinder->Freeze();
    std::vector<ZYLCell*> chosen;
    for (ZYLCell* face : FacesOf(cylinder)) {
      auto* plane = dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSurface(nullptr));
      if (!plane || (row.cup && plane->EvalPoint(ZYLSurParam(0, 0)).GetZ() > 5)) chosen.push_back(face);
    }
    ASSERT_EQ(chosen.size(), row.ours || row.cup ? 2u : 1u);
    std::unique_ptr<ZYLDynShellBodyOperator> skin(ZYLDynCreateShellBody(&factory, chosen));
    skin->Run();
    if (row.frozen) skin->GetResult()->Freeze();
    ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 20));
    for (const int type : {1, 2}) {
      SCOPED_TRACE(type == 1 ? "outside" : "inside");
      std::unique_ptr<ZYLDynSplitOperator> split(ZYLDynCreateSplit(&factory, body, type));
      split->SetCuttingElement(skin->GetResult());
      split->Run();
      const TopoDS_Shape peer =
          PeerBoolean(type == 1 ? PeerOperation::Diff : PeerOperation::Inter, box, BuildPeerShape(row.bounded));
      if (!row.ours) {
        ExpectLikePeer(split->GetResult(), peer, PeerVolume(peer));
        continue;
      }
      // Two half faces split the box's wall along the second seam too: one
      // face, three edges (the seam and its two arcs' halves), two vertices
      // more than the peer's one round face.
      ASSERT_NE(split->GetResult(), nullptr);
      const PeerConversion converted = PeerShapeOfBody(split->GetResult());
      ASSERT_TRUE(converted.failure.empty()) << converted.failure;
      EXPECT_NEAR(PeerVolume(converted.shape), PeerVolume(peer), 1e-6 * PeerVolume(peer));
      EXPECT_TRUE(PeerValid(converted.shape));
      const PeerCounts counts = PeerCountShape(peer);
      EXPECT_EQ(PeerCountBody(split->GetResult()), (PeerCounts{counts.faces + 1, counts.edges + 3, counts.vertices + 2}));
    }
  }
}

}  // namespace

namespace {

// The round face of a cylinder of radius 5 as a skin, thickened from -3
// to 2 along its normal: the tube between radii 2 and 7, valid and
// counted as the peer's.
TEST_F(ShellBodyTest, TheRoundFaceThickensIntoTheTube) {
  ZYLBody* cylinder = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 5, 10));
  std::vector<ZYLCell*> round;
  for (ZYLCell* face : FacesOf(cylinder))
    if (!dynamic_cast<ZYLPlane*>(dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSurface(nullptr))) round.push_back(face);
  ASSERT_EQ(round.size(), 1u);
  std::unique_ptr<ZYLDynShellBodyOperator> skin(ZYLDynCreateShellBody(&factory, round));
  skin->Run();
  ZYLKRNJournalList journal;
  ZYLThickenOp op(&factory, skin->GetResult(), -3, 2, &journal);
  op.Run();
  const TopoDS_Shape tube = PeerBoolean(PeerOperation::Diff, BuildPeerShape(PeerCylinder(0, 0, 0, 7, 10)),
                                        BuildPeerShape(PeerCylinder(0, 0, 0, 2, 10)));
  ExpectLikePeer(op.GetResult(), tube, ZYLPI * (49 - 4) * 10);
  // The journal names only cells of the result: the ends made again, not
  // the ones the thickening cut.
  ZYLListPtrZYLCell cells;
  for (int dimension = 0; dimension <= 2; ++dimension) {
    ZYLListPtrZYLCell ofDimension;
    op.GetResult()->GetAllCells(ofDimension, dimension);
    for (int i = 1; i <= ofDimension.Size(); ++i) cells.Append(ofDimension[i]);
  }
  int named = 0;
  for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    if (ZYLKRNJournalItem* item = entry->CastToReportItem()) {
      for (int i = 1; i <= item->GetNewObjects().Size(); ++i, ++named) {
        EXPECT_TRUE(cells.Locate(dynamic_cast<ZYLCell*>(item->GetNewObjects()[i])) > 0);
      }
    }
  EXPECT_GT(named, 0);
}

}  // namespace

namespace {

// Planar faces bounded by a free curve and its chord, their edges without
// p-curve (half an ellipse of semi-axes 3 and 2 over its major axis, a
// cubic Bezier arch over [0, 4] whose area is 6.3): copied onto their own
// planes with the curve's exact p-NURBS, each face alone and both in one
// shell, valid in Open CASCADE with the faces' area (integrated
// adaptively: its fixed rule reads the rational half ellipse 8.5e-6 low).
TEST_F(ShellBodyTest, PlanarFacesWithFreeEdgesAreCopied) {
  NewBody();
  ZYLCXVertex* west = Vertex(-3, 0);
  ZYLCXVertex* east = Vertex(3, 0);
  ZYLEllipse* ellipse = factory.CreateEllipse(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 3,
                                              2, ZYLCrvLimits(0, ZYLPI));
  ZYLCXVertex* left = Vertex(10, 0);
  ZYLCXVertex* right = Vertex(14, 0);
  ZYLNurbsCurve* arch = factory.CreateNurbsCurve(
      ZYLKnotVector(3, {0, 1}, {4, 4}),
      {ZYLMathPoint(10, 0, 0), ZYLMathPoint(11, 3, 0), ZYLMathPoint(13, 3, 0), ZYLMathPoint(14, 0, 0)}, {});
  const std::vector<ZYLCell*> faces = PlanarFaces({{{Edge(ellipse, east, west, 0, ZYLPI), 1}, {Line(west, east), 1}},
                                                   {{Line(left, right), 1}, {Edge(arch, right, left, 1, 0), 1}}});
  const double areas[] = {ZYLPI * 3, 6.3};
  const struct {
    const char* name;
    std::vector<ZYLCell*> chosen;
    double area;
    PeerCounts counts;
  } rows[] = {
      {"half ellipse", {faces[0]}, areas[0], {1, 2, 2}},
      {"arch", {faces[1]}, areas[1], {1, 2, 2}},
      {"both", faces, areas[0] + areas[1], {2, 4, 4}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLDynShellBodyOperator> op(ZYLDynCreateShellBody(&factory, row.chosen, &journal));
    op->Run();
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape skin = converter.ToShape(op->GetResult());
    GProp_GProps area;
    BRepGProp::SurfaceProperties(skin, area, 1e-9);
    EXPECT_NEAR(area.Mass(), row.area, 1e-6 * row.area);
    for (TopExp_Explorer face(skin, TopAbs_FACE); face.More(); face.Next()) EXPECT_TRUE(OccValid(face.Current()));
    EXPECT_EQ(PeerCountBody(op->GetResult()), row.counts);
    EXPECT_EQ(journal.GetNumberOfEntries(), static_cast<int>(row.chosen.size()));
  }
}

}  // namespace
