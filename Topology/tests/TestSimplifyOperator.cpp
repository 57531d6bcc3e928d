// The simplification of bodies and the merge of a class into one cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestGridBoxBuilder.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLCylinder.h"
#include "ZYLMergeClass.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologicalOperator.h"

namespace {

// The faces of a shell, in its order.
std::vector<ZYLCXFace*> FacesOf(ZYLCXShell* shell) {
  std::vector<ZYLCXFace*> faces;
  for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) faces.push_back(shell->GetFaceImpl(rank));
  return faces;
}

// The loops of a face with the number of their edges and their locations.
struct LoopShape {
  int edges;
  short location;
};
std::vector<LoopShape> LoopsOf(ZYLCXFace* face) {
  std::vector<LoopShape> loops;
  for (int32_t rank = 1; rank <= face->GetNbDomains(); ++rank) {
    ZYLDomain* loop = face->GetDomain(rank);
    loops.push_back({loop->GetNbCellUses(), loop->GetLocation()});
  }
  return loops;
}

// Faces on surfaces bounded by edges, as one shell of a new body. An edge
// runs from vertex a to vertex b; with runs, its curve is made of p-lines
// (one per run, the first carrying the edge curve's parameter) and each use
// in a face takes the p-line of its run; without runs it is a line of space
// and the faces get no p-curves.
struct Sheet {
  explicit Sheet(ZYLGeoFactoryKRN& f) : factory(f) {
    bodyItf = factory.CreateBody();
    body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
    shell = dynamic_cast<ZYLCXShell*>(bodyItf->CreateShell(3)->GetImpl());
  }
  struct Run {
    ZYLSurface* surface;
    ZYLSurParam from, to;
  };
  struct Use {
    int edge;
    short side;
    int run = 0;  // the p-line the use takes; -1: none
  };
  int Vertex(const ZYLMathPoint& p) {
    auto* vertex = dynamic_cast<ZYLCXVertex*>(bodyItf->CreateVertex()->GetImpl());
    vertex->SetPoint(factory.CreateCartesianPoint(p), 1);
    points.push_back(p);
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size()) - 1;
  }
  int Edge(int a, int b, const std::vector<Run>& runs = {}) {
    std::vector<ZYLPCurve*> lines;
    for (const Run& run : runs) lines.push_back(factory.CreatePLine(run.surface, run.from, run.to));
    double length = 0;
    ZYLEdgeCurve* curve = nullptr;
    if (lines.empty()) {
      length = std::sqrt((points[b] - points[a]) * (points[b] - points[a]));
      curve = factory.CreateSimCurve(factory.CreateLine(points[a], points[b]));
    } else {
      length = lines[0]->GetLimits().GetHigh();
      curve = lines.size() == 1 ? static_cast<ZYLEdgeCurve*>(factory.CreateSimCurve(lines[0]))
                                : factory.CreateMergedCurve(lines[0], ZYLCrvParam(0), ZYLCrvParam(length), lines[1],
                                                            ZYLCrvParam(0), ZYLCrvParam(lines[1]->GetLimits().GetHigh()),
                                                            factory.GetResolution());
    }
    return Edge(a, b, curve, ZYLCrvParam(0), ZYLCrvParam(length), lines);
  }
  // An edge on a given curve between two of its parameters.
  int Edge(int a, int b, ZYLEdgeCurve* curve, const ZYLCrvParam& from, const ZYLCrvParam& to,
           const std::vector<ZYLPCurve*>& lines = {}) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(bodyItf->CreateEdge()->GetImpl());
    edge->SetStartVertex(vertices[a]);
    edge->SetEndVertex(vertices[b]);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, from),
                                       factory.CreatePointOnEdgeCurve(curve, to));
    edges.push_back(edge);
    pcurves.push_back(lines);
    return static_cast<int>(edges.size()) - 1;
  }
  // A face whose first loop is outer, the others inner.
  int Face(ZYLSurface* surface, const std::vector<std::vector<Use>>& rings) {
    ZYLFace* face = bodyItf->CreateFace();
    face->SetSurface(surface, 1);
    auto* cx = dynamic_cast<ZYLCXFace*>(face->GetImpl());
    for (size_t r = 0; r < rings.size(); ++r) {
      ZYLLoop* loop = bodyItf->CreateLoop(r == 0 ? 1 : -1);
      loops.push_back(dynamic_cast<ZYLCXLoop*>(loop->GetImpl()));
      for (const Use& use : rings[r]) {
        face->AddBoundingCell(edges[use.edge]->GetCellInterface(), use.side, loop);
        if (!pcurves[use.edge].empty() && use.run >= 0) pending.push_back({use, cx});
      }
    }
    shell->AddCellImpl(cx, 1);
    faces.push_back(cx);
    return static_cast<int>(faces.size()) - 1;
  }
  // The shell joins the body; every use takes its p-line, every loop is
  // completed.
  void Finish() {
    for (const auto& [use, face] : pending) {
      ZYLCXEdge* edge = edges[use.edge];
      edge->SetGeometryOnFace(face, use.side, pcurves[use.edge][use.run], edge->GetStartPointOnEdgeCurve(),
                              edge->GetEndPointOnEdgeCurve());
    }
    bool withPCurves = !pending.empty();
    if (withPCurves)
      for (ZYLCXLoop* loop : loops) loop->Done();
    bodyItf->AddDomain(shell->GetDomainInterface());
  }
  int FaceCount() const { return shell->GetNbFaces(); }

  ZYLGeoFactoryKRN& factory;
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLCXShell* shell = nullptr;
  std::vector<ZYLMathPoint> points;
  std::vector<ZYLCXVertex*> vertices;
  std::vector<ZYLCXEdge*> edges;
  std::vector<std::vector<ZYLPCurve*>> pcurves;
  std::vector<ZYLCXFace*> faces;
  std::vector<ZYLCXLoop*> loops;
  std::vector<std::pair<Use, ZYLCXFace*>> pending;
};

// A grid of nx x ny unit squares on the plane z = 0, all on one plane
// object, with the squares at the given cells left out (holes).
struct PlanarGrid {
  PlanarGrid(ZYLGeoFactoryKRN& factory, int nx, int ny, const std::vector<std::pair<int, int>>& holes = {})
      : sheet(factory) {
    plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    auto hole = [&](int i, int j) { return std::find(holes.begin(), holes.end(), std::make_pair(i, j)) != holes.end(); };
    auto cellUsed = [&](int i, int j) { return i >= 0 && j >= 0 && i < nx && j < ny && !hole(i, j); };
    std::vector<int> vertex((nx + 1) * (ny + 1), -1);
    auto v = [&](int i, int j) -> int {
      int& at = vertex[j * (nx + 1) + i];
      if (at < 0) at = sheet.Vertex(ZYLMathPoint(i, j, 0));
      return at;
    };
    std::map<std::pair<int, int>, int> horizontal, vertical;  // by their low end
    auto run = [&](int i0, int j0, int i1, int j1) {
      return Sheet::Run{plane, ZYLSurParam(i0, j0), ZYLSurParam(i1, j1)};
    };
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        if (i < nx && (cellUsed(i, j) || cellUsed(i, j - 1)))
          horizontal[{i, j}] = sheet.Edge(v(i, j), v(i + 1, j), {run(i, j, i + 1, j)});
        if (j < ny && (cellUsed(i, j) || cellUsed(i - 1, j)))
          vertical[{i, j}] = sheet.Edge(v(i, j), v(i, j + 1), {run(i, j, i, j + 1)});
      }
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        if (cellUsed(i, j))
          sheet.Face(plane, {{{horizontal[{i, j}], 1}, {vertical[{i + 1, j}], 1}, {horizontal[{i, j + 1}], -1},
                              {vertical[{i, j}], -1}}});
  }
  Sheet sheet;
  ZYLPlane* plane = nullptr;
};

class SimplifyTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override {
    ZYLGetSimplifySwitches() = _switches;
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  ZYLKRNJournalList journal;

 private:
  int _previousCheck = 0;
  ZYLSimplifySwitches _switches = ZYLGetSimplifySwitches();
};

// A box whose top is split in two along x = 0.5, both halves on one plane.
GridBox SplitBox(ZYLGeoFactoryKRN& factory) {
  return GridBox(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), 2, 1, true);
}

TEST_F(SimplifyTest, BoxFaceSplitInTwoBecomesOneFace) {
  GridBox box = SplitBox(factory);
  ASSERT_EQ(box.shell->GetNbFaces(), 7);
  ZYLCXFace* halves[2] = {box.faces[GridBox::kGridFirst], box.faces[GridBox::kGridFirst + 1]};
  // The edge the two halves share.
  ZYLCell* shared = nullptr;
  for (ZYLCXEdge* edge : box.edges)
    if (edge->GetCellInterface()->GetNbBoundedCells(box.bodyItf) == 2) {
      std::vector<ZYLCell*> faces;
      std::unique_ptr<ZYLBoundedCellsIterator> it(edge->GetCellInterface()->CreateBoundedCellsIterator(box.bodyItf));
      while (ZYLCell* face = it->Next()) faces.push_back(face);
      if (faces.size() == 2 && ((faces[0] == halves[0]->GetCellInterface() && faces[1] == halves[1]->GetCellInterface()) ||
                                (faces[1] == halves[0]->GetCellInterface() && faces[0] == halves[1]->GetCellInterface())))
        shared = edge->GetCellInterface();
    }
  ASSERT_NE(shared, nullptr);
  const uint32_t sharedTag = shared->GetPersistentTag();
  const uint32_t halfTags[2] = {halves[0]->GetPersistentTag(), halves[1]->GetPersistentTag()};

  ZYLSimplifyOperator simplifier(&factory, &journal);
  simplifier.SetBody(box.bodyItf, nullptr);
  simplifier.Run();

  ASSERT_EQ(box.shell->GetNbFaces(), 6);
  ZYLCXFace* merged = FacesOf(box.shell).back();
  const std::vector<LoopShape> loops = LoopsOf(merged);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].edges, 6);
  EXPECT_EQ(loops[0].location, 1);
  EXPECT_EQ(factory.FindObjectFromTag(sharedTag), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(halfTags[0]), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(halfTags[1]), nullptr);
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 25);
  ASSERT_EQ(item->GetOldObjects().Size(), 2);
  ASSERT_EQ(item->GetNewObjects().Size(), 1);
  EXPECT_EQ(item->GetNewObjects()[1], static_cast<ZYLGeometry*>(merged->GetCellInterface()));
}

// The state of a body after a simplification: faces of its shell, the
// error raised (0 when none).
struct Outcome {
  int faces;
  uint32_t raised;
};

Outcome SimplifySheet(ZYLGeoFactoryKRN& factory, Sheet& sheet) {
  ErrorOutput quiet;
  const uint32_t raised = RaisedId([&] { Simplify(&factory, sheet.bodyItf); });
  return {sheet.FaceCount(), raised};
}

// A ring of n faces around a cylinder (u in [0, 2 pi]), the edge at u = 0
// on the seam with one p-line on each side.
void CylinderRing(Sheet& sheet, ZYLCylinder* cylinder, int n) {
  const double period = 2 * std::acos(-1.0);
  std::vector<int> bottom, top, generators, low, high;
  auto u = [&](int k) { return period * k / n; };
  for (int k = 0; k < n; ++k) {
    bottom.push_back(sheet.Vertex(ZYLMathPoint(std::cos(u(k)), std::sin(u(k)), 0)));
    top.push_back(sheet.Vertex(ZYLMathPoint(std::cos(u(k)), std::sin(u(k)), 1)));
  }
  for (int k = 0; k < n; ++k) {
    std::vector<Sheet::Run> runs{{cylinder, ZYLSurParam(u(k), 0), ZYLSurParam(u(k), 1)}};
    if (k == 0) runs.push_back({cylinder, ZYLSurParam(period, 0), ZYLSurParam(period, 1)});
    generators.push_back(sheet.Edge(bottom[k], top[k], runs));
  }
  for (int k = 0; k < n; ++k) {
    low.push_back(sheet.Edge(bottom[k], bottom[(k + 1) % n], {{cylinder, ZYLSurParam(u(k), 0), ZYLSurParam(u(k + 1), 0)}}));
    high.push_back(sheet.Edge(top[k], top[(k + 1) % n], {{cylinder, ZYLSurParam(u(k), 1), ZYLSurParam(u(k + 1), 1)}}));
  }
  for (int k = 0; k < n; ++k)
    sheet.Face(cylinder, {{{low[k], 1}, {generators[(k + 1) % n], 1, k + 1 == n ? 1 : 0}, {high[k], -1}, {generators[k], -1}}});
}

ZYLCylinder* UnitCylinder(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& origin, const ZYLMathVector& axis) {
  return factory.CreateCylinder(origin, axis, ZYLMathVector(1, 0, 0), 1,
                                ZYLSurLimits(0, 0, 2 * std::acos(-1.0), 1));
}

// Two faces on two cylinders sharing a generator; the second cylinder's
// axis runs the other way when opposite is set (the same surface).
void TwoCylinderFaces(ZYLGeoFactoryKRN& factory, Sheet& sheet, bool opposite) {
  ZYLCylinder* first = UnitCylinder(factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1));
  ZYLCylinder* second = opposite ? UnitCylinder(factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(0, 0, -1))
                                 : UnitCylinder(factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1));
  const double angles[3] = {0, std::acos(-1.0) / 2, std::acos(-1.0)};
  int bottom[3], top[3];
  for (int k = 0; k < 3; ++k) {
    bottom[k] = sheet.Vertex(ZYLMathPoint(std::cos(angles[k]), std::sin(angles[k]), 0));
    top[k] = sheet.Vertex(ZYLMathPoint(std::cos(angles[k]), std::sin(angles[k]), 1));
  }
  int generators[3], low[2], high[2];
  for (int k = 0; k < 3; ++k) generators[k] = sheet.Edge(bottom[k], top[k]);
  for (int k = 0; k < 2; ++k) low[k] = sheet.Edge(bottom[k], bottom[k + 1]), high[k] = sheet.Edge(top[k], top[k + 1]);
  ZYLCylinder* surfaces[2] = {first, second};
  for (int k = 0; k < 2; ++k)
    sheet.Face(surfaces[k], {{{low[k], 1}, {generators[k + 1], 1}, {high[k], -1}, {generators[k], -1}}});
}

// Each row: a body and whether the separator test must keep it unmerged;
// its control (flip) must be taken for a merge (merged, or the merge of
// cells without p-curves failing with 0x2000d).
struct NegativeRow {
  const char* name;
  // Builds the body; flip builds the control.
  std::function<void(ZYLGeoFactoryKRN&, Sheet&, bool flip)> build;
  int faces;  // faces of the body before, kept when unmerged
};

TEST_F(SimplifyTest, SeparatorsThatMustStay) {
  const NegativeRow rows[] = {
      {"edge bounding three faces",
       [](ZYLGeoFactoryKRN& f, Sheet& sheet, bool flip) {
         ZYLPlane* plane = f.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
         int v[6];
         for (int k = 0; k < 6; ++k) v[k] = sheet.Vertex(ZYLMathPoint(k % 3, k / 3, 0));
         auto run = [&](int a, int b) {
           return std::vector<Sheet::Run>{{plane, ZYLSurParam(a % 3, a / 3), ZYLSurParam(b % 3, b / 3)}};
         };
         const int e01 = sheet.Edge(v[0], v[1], run(0, 1)), e12 = sheet.Edge(v[1], v[2], run(1, 2));
         const int e34 = sheet.Edge(v[3], v[4], run(3, 4)), e45 = sheet.Edge(v[4], v[5], run(4, 5));
         const int e03 = sheet.Edge(v[0], v[3], run(0, 3)), e14 = sheet.Edge(v[1], v[4], run(1, 4));
         const int e25 = sheet.Edge(v[2], v[5], run(2, 5));
         sheet.Face(plane, {{{e01, 1}, {e14, 1}, {e34, -1}, {e03, -1}}});
         sheet.Face(plane, {{{e12, 1}, {e25, 1}, {e45, -1}, {e14, -1}}});
         if (flip) return;
         // A fin on the plane x = 1 along the shared edge.
         ZYLPlane* fin = f.CreatePlane(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
         const int w0 = sheet.Vertex(ZYLMathPoint(1, 0, 1)), w1 = sheet.Vertex(ZYLMathPoint(1, 1, 1));
         const int up0 = sheet.Edge(v[1], w0), up1 = sheet.Edge(v[4], w1), over = sheet.Edge(w0, w1);
         sheet.Face(fin, {{{e14, 1, -1}, {up1, 1}, {over, -1}, {up0, -1}}});
       },
       3},
      {"identical cylinders with opposite axes",
       [](ZYLGeoFactoryKRN& f, Sheet& sheet, bool flip) { TwoCylinderFaces(f, sheet, !flip); }, 2},
  };
  for (const NegativeRow& row : rows)
    for (const bool flip : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (flip ? " (control)" : ""));
      ZYLGeoFactoryKRN f;
      ZYLSubdParametersScope scope{&f};
      Sheet sheet(f);
      row.build(f, sheet, flip);
      sheet.Finish();
      const int before = sheet.FaceCount();
      const Outcome outcome = SimplifySheet(f, sheet);
      if (!flip) {
        EXPECT_EQ(before, row.faces);
        EXPECT_EQ(outcome.raised, 0u);
        EXPECT_EQ(outcome.faces, before);
      } else {
        EXPECT_TRUE(outcome.raised == 0x2000du || outcome.faces < before) << outcome.faces << " " << outcome.raised;
      }
    }
}

// The seam test takes its tolerance from the body's factory, whether the
// engine has a current factory or not.
TEST_F(SimplifyTest, SeamEdgeStays) {
  for (const bool engineFactory : {true, false}) {
    SCOPED_TRACE(engineFactory);
    ZYLGeoFactoryKRN f;
    ZYLSubdParametersScope scope{&f};
    ZYLSubdFactoryScope current(engineFactory ? &f : nullptr);
    Sheet sheet(f);
    ZYLCylinder* cylinder = UnitCylinder(f, ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1));
    CylinderRing(sheet, cylinder, 2);
    sheet.Finish();
    const uint32_t seam = sheet.edges[0]->GetPersistentTag();
    const Outcome outcome = SimplifySheet(f, sheet);
    EXPECT_EQ(outcome.raised, 0u);
    EXPECT_EQ(outcome.faces, 2);
    EXPECT_NE(f.FindObjectFromTag(seam), nullptr);
  }
}

TEST_F(SimplifyTest, FullPeriodRingDropsTheLowestFaceFirst) {
  Sheet sheet(factory);
  ZYLCylinder* cylinder = UnitCylinder(factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1));
  CylinderRing(sheet, cylinder, 3);
  sheet.Finish();
  const uint32_t first = sheet.faces[0]->GetPersistentTag();
  const uint32_t others[2] = {sheet.faces[1]->GetPersistentTag(), sheet.faces[2]->GetPersistentTag()};
  const Outcome outcome = SimplifySheet(factory, sheet);
  EXPECT_EQ(outcome.raised, 0u);
  ASSERT_EQ(outcome.faces, 2);
  EXPECT_EQ(sheet.shell->GetFaceImpl(1)->GetPersistentTag(), first);
  EXPECT_EQ(factory.FindObjectFromTag(others[0]), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(others[1]), nullptr);
  const std::vector<LoopShape> loops = LoopsOf(sheet.shell->GetFaceImpl(2));
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].edges, 6);
}

// A wire of two edges from (0,0,0) through (1,0,0) to (2,0,0), on one
// curve or on a line each.
struct TwoEdgeWire {
  TwoEdgeWire(ZYLGeoFactoryKRN& factory, bool oneCurve) : sheet(factory) {
    for (int k = 0; k < 3; ++k) sheet.Vertex(ZYLMathPoint(k, 0, 0));
    if (oneCurve) {
      ZYLEdgeCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 0, 0)));
      sheet.Edge(0, 1, curve, ZYLCrvParam(0), ZYLCrvParam(1));
      sheet.Edge(1, 2, curve, ZYLCrvParam(1), ZYLCrvParam(2));
    } else {
      sheet.Edge(0, 1);
      sheet.Edge(1, 2);
    }
    wire = sheet.bodyItf->CreateWire();
    for (ZYLCXEdge* edge : sheet.edges) wire->AddCell(edge->GetCellInterface(), 1);
    sheet.bodyItf->AddDomain(wire);
  }
  Sheet sheet;
  ZYLWire* wire = nullptr;
};

TEST_F(SimplifyTest, EdgesOnOneCurveMergeInTheirWire) {
  TwoEdgeWire chain(factory, true);
  const uint32_t tags[2] = {chain.sheet.edges[0]->GetPersistentTag(), chain.sheet.edges[1]->GetPersistentTag()};
  Simplify(&factory, chain.sheet.bodyItf);
  ASSERT_EQ(chain.wire->GetNbCellUses(), 1);
  auto* merged = dynamic_cast<ZYLCXEdge*>(chain.wire->GetCell(1, nullptr)->GetImpl());
  EXPECT_EQ(merged->GetStartVertex(), chain.sheet.vertices[0]);
  EXPECT_EQ(merged->GetEndVertex(), chain.sheet.vertices[2]);
  // The middle vertex bounds no edge any more.
  EXPECT_EQ(chain.sheet.vertices[1]->GetNumberOfUpwardLinks(), 0);
  EXPECT_EQ(factory.FindObjectFromTag(tags[0]), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(tags[1]), nullptr);
}

TEST_F(SimplifyTest, EdgesOnDifferentCurvesNeedTheSwitch) {
  for (const int curves : {0, 1}) {
    SCOPED_TRACE(curves);
    ZYLGeoFactoryKRN f;
    ZYLSubdParametersScope scope{&f};
    ZYLGetSimplifySwitches().curves = curves;
    TwoEdgeWire chain(f, false);
    ErrorOutput quiet;
    const uint32_t raised = RaisedId([&] { Simplify(&f, chain.sheet.bodyItf); });
    if (!curves) {
      EXPECT_EQ(raised, 0u);
      EXPECT_EQ(chain.wire->GetNbCellUses(), 2);
    } else {
      EXPECT_TRUE(raised == 0x2000du || chain.wire->GetNbCellUses() == 1);
    }
  }
}

TEST_F(SimplifyTest, OneFailingClassLetsTheOthersMergeThenRaises) {
  PlanarGrid grid(factory, 2, 1);
  Sheet& sheet = grid.sheet;
  // Two squares without p-curves: their merge cannot give the new face
  // its p-curves.
  int v[6];
  for (int k = 0; k < 6; ++k) v[k] = sheet.Vertex(ZYLMathPoint(5 + k % 3, k / 3, 0));
  const int e01 = sheet.Edge(v[0], v[1]), e12 = sheet.Edge(v[1], v[2]), e34 = sheet.Edge(v[3], v[4]);
  const int e45 = sheet.Edge(v[4], v[5]), e03 = sheet.Edge(v[0], v[3]), e14 = sheet.Edge(v[1], v[4]);
  const int e25 = sheet.Edge(v[2], v[5]);
  sheet.Face(grid.plane, {{{e01, 1}, {e14, 1}, {e34, -1}, {e03, -1}}});
  sheet.Face(grid.plane, {{{e12, 1}, {e25, 1}, {e45, -1}, {e14, -1}}});
  sheet.Finish();
  const uint32_t good[2] = {sheet.faces[0]->GetPersistentTag(), sheet.faces[1]->GetPersistentTag()};
  const uint32_t failing[2] = {sheet.faces[2]->GetPersistentTag(), sheet.faces[3]->GetPersistentTag()};
  ErrorOutput errors;
  // The operator gives the parameters back their journal and session value
  // when the error passes.
  const ZYLSubdBoolean session = run.Get().GetSubdSession();
  ZYLSimplifyOperator simplifier(&factory, &journal);
  simplifier.SetBody(sheet.bodyItf, nullptr);
  EXPECT_EQ(RaisedId([&] { simplifier.Run(); }), 0x2000du);
  EXPECT_EQ(run.Get().GetJournal(), nullptr);
  EXPECT_EQ(run.Get().GetSubdSession(), session);
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);  // the merge that went through
  EXPECT_EQ(sheet.FaceCount(), 3);
  EXPECT_EQ(factory.FindObjectFromTag(good[0]), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(good[1]), nullptr);
  EXPECT_NE(factory.FindObjectFromTag(failing[0]), nullptr);
  EXPECT_NE(factory.FindObjectFromTag(failing[1]), nullptr);
  EXPECT_NE(errors.text.str().find("An error has occured during simplification of"), std::string::npos);
}

TEST_F(SimplifyTest, FacesAroundAHoleGiveOuterAndInnerLoops) {
  PlanarGrid grid(factory, 3, 3, {{1, 1}});
  grid.sheet.Finish();
  ASSERT_EQ(grid.sheet.FaceCount(), 8);
  Simplify(&factory, grid.sheet.bodyItf);
  ASSERT_EQ(grid.sheet.FaceCount(), 1);
  const std::vector<LoopShape> loops = LoopsOf(grid.sheet.shell->GetFaceImpl(1));
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0].edges, 12);
  EXPECT_EQ(loops[0].location, 1);
  EXPECT_EQ(loops[1].edges, 4);
  EXPECT_EQ(loops[1].location, -1);
}

TEST_F(SimplifyTest, NonModifiableFaceLeavesItsShellButStays) {
  PlanarGrid grid(factory, 2, 1);
  grid.sheet.Finish();
  ZYLCXFace* frozen = grid.sheet.faces[1];
  const uint32_t tags[2] = {grid.sheet.faces[0]->GetPersistentTag(), frozen->GetPersistentTag()};
  frozen->SetFrozen(1);
  Simplify(&factory, grid.sheet.bodyItf);
  ASSERT_EQ(grid.sheet.FaceCount(), 1);
  EXPECT_NE(grid.sheet.shell->GetFaceImpl(1)->GetPersistentTag(), tags[1]);
  EXPECT_EQ(factory.FindObjectFromTag(tags[0]), nullptr);
  EXPECT_NE(factory.FindObjectFromTag(tags[1]), nullptr);
  frozen->SetFrozen(0);
}

TEST_F(SimplifyTest, AttributeOnTwoFacesIsCopiedOnce) {
  PlanarGrid grid(factory, 2, 1);
  grid.sheet.Finish();
  const int shared = ZYLGiveUniqueAttributeKey(), second = ZYLGiveUniqueAttributeKey();
  grid.sheet.faces[0]->PutAttribute(shared, reinterpret_cast<void*>(intptr_t{11}), 4, 0);
  grid.sheet.faces[1]->PutAttribute(shared, reinterpret_cast<void*>(intptr_t{22}), 4, 0);
  grid.sheet.faces[1]->PutAttribute(second, reinterpret_cast<void*>(intptr_t{33}), 4, 0);
  run.Get().SetJournal(&journal);
  Simplify(&factory, grid.sheet.bodyItf);
  run.Get().SetJournal(nullptr);
  ASSERT_EQ(grid.sheet.FaceCount(), 1);
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  ZYLCell* firstOld = dynamic_cast<ZYLCell*>(item->GetOldObjects()[1]);
  ASSERT_NE(firstOld, nullptr);
  int size = 0;
  const intptr_t expected = reinterpret_cast<intptr_t>(firstOld->GetAttribute(shared, size));
  ZYLCXFace* merged = grid.sheet.shell->GetFaceImpl(1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(merged->GetAttribute(shared, size)), expected);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(reinterpret_cast<intptr_t>(merged->GetAttribute(second, size)), 33);
}

TEST_F(SimplifyTest, EdgesOnOneCurveMergeInTheirFaceLoop) {
  Sheet sheet(factory);
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const double corners[5][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
  for (const auto& c : corners) sheet.Vertex(ZYLMathPoint(c[0], c[1], 0));
  // The bottom side is two edges on one p-line of the plane.
  ZYLPCurve* bottom = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(2, 0));
  ZYLEdgeCurve* curve = factory.CreateSimCurve(bottom);
  const int e0 = sheet.Edge(0, 1, curve, ZYLCrvParam(0), ZYLCrvParam(1), {bottom});
  const int e1 = sheet.Edge(1, 2, curve, ZYLCrvParam(1), ZYLCrvParam(2), {bottom});
  const int right = sheet.Edge(2, 3, {{plane, ZYLSurParam(2, 0), ZYLSurParam(2, 1)}});
  const int top = sheet.Edge(4, 3, {{plane, ZYLSurParam(0, 1), ZYLSurParam(2, 1)}});
  const int left = sheet.Edge(0, 4, {{plane, ZYLSurParam(0, 0), ZYLSurParam(0, 1)}});
  sheet.Face(plane, {{{e0, 1}, {e1, 1}, {right, 1}, {top, -1}, {left, -1}}});
  sheet.Finish();
  const uint32_t tags[2] = {sheet.edges[e0]->GetPersistentTag(), sheet.edges[e1]->GetPersistentTag()};
  Simplify(&factory, sheet.bodyItf);
  ASSERT_EQ(sheet.FaceCount(), 1);
  ZYLDomain* loop = sheet.faces[0]->GetDomain(1);
  ASSERT_EQ(loop->GetNbCellUses(), 4);
  EXPECT_EQ(factory.FindObjectFromTag(tags[0]), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(tags[1]), nullptr);
  EXPECT_EQ(sheet.vertices[1]->GetNumberOfUpwardLinks(), 0);
  // The new edge runs from the first corner to the third with the bottom's
  // p-line on the face.
  ZYLCXEdge* merged = nullptr;
  for (int rank = 1; rank <= 4; ++rank) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(loop->GetCell(rank, nullptr)->GetImpl());
    if (edge->GetCurve(nullptr) == curve) merged = edge;
  }
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetStartVertex(), sheet.vertices[0]);
  EXPECT_EQ(merged->GetEndVertex(), sheet.vertices[2]);
  EXPECT_EQ(merged->GetGeometryOnFace(sheet.faces[0], 1, nullptr, nullptr, nullptr), bottom);
}

// A circle of three edges that close on the first vertex, the middle edge
// on a curve of its own (the same circle) when apart, bounding a disk or
// listed in a closed wire from the first or the middle edge: the chain
// becomes one closed edge on that vertex, on the curve (and p-circle) of
// its ends, where the points of the vertex lie, in the loop or wire that
// held the chain alone.
TEST_F(SimplifyTest, ClosedChainBecomesOneClosedEdge) {
  struct Row {
    const char* name;
    bool apart;
    int from;
    bool wire;
  };
  for (const Row row : {Row{"one curve", false, 0, false}, Row{"one curve, loop from the middle", false, 1, false},
                        Row{"middle apart", true, 0, false}, Row{"middle apart, loop from the middle", true, 1, false},
                        Row{"middle apart, wire from the middle", true, 1, true}}) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN f;
    ZYLSubdParametersScope scope{&f};
    ZYLGetSimplifySwitches().curves = 1;
    Sheet sheet(f);
    ZYLPlane* plane = f.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLPCurve* circles[2] = {f.CreatePCircle(plane, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYL2PI)),
                             f.CreatePCircle(plane, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYL2PI))};
    ZYLEdgeCurve* curves[2] = {f.CreateSimCurve(circles[0]), f.CreateSimCurve(circles[1])};
    const double third = ZYL2PI / 3;
    for (int k = 0; k < 3; ++k) sheet.Vertex(ZYLMathPoint(std::cos(k * third), std::sin(k * third), 0));
    for (int k = 0; k < 3; ++k) {
      const int c = row.apart && k == 1 ? 1 : 0;
      sheet.Edge(k, (k + 1) % 3, curves[c], ZYLCrvParam(k * third), ZYLCrvParam((k + 1) * third), {circles[c]});
    }
    ZYLDomain* domain = nullptr;
    if (row.wire) {
      domain = sheet.bodyItf->CreateWire();
      for (int k = 0; k < 3; ++k) domain->AddCell(sheet.edges[(row.from + k) % 3]->GetCellInterface(), 1);
      sheet.bodyItf->AddDomain(domain);
    } else {
      std::vector<Sheet::Use> ring;
      for (int k = 0; k < 3; ++k) ring.push_back({(row.from + k) % 3, 1});
      sheet.Face(plane, {ring});
      sheet.Finish();
      domain = sheet.faces[0]->GetDomain(1);
    }
    const uint32_t raised = RaisedId([&] { Simplify(&f, sheet.bodyItf); });
    ASSERT_EQ(raised, 0u);
    ASSERT_EQ(domain->GetNbCellUses(), 1);
    short orientation = 0;
    auto* merged = dynamic_cast<ZYLCXEdge*>(domain->GetCell(1, &orientation)->GetImpl());
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(merged->GetStartVertex(), sheet.vertices[0]);
    EXPECT_EQ(merged->GetEndVertex(), sheet.vertices[0]);
    EXPECT_EQ(merged->GetCurve(nullptr), curves[0]);
    if (!row.wire) {
      EXPECT_EQ(sheet.FaceCount(), 1);
      EXPECT_EQ(merged->GetGeometryOnFace(sheet.faces[0], 1, nullptr, nullptr, nullptr), circles[0]);
    }
    ASSERT_NE(merged->GetStartPointOnEdgeCurve(), nullptr);
    ASSERT_NE(merged->GetEndPointOnEdgeCurve(), nullptr);
    EXPECT_NEAR(merged->GetStartPointOnEdgeCurve()->GetParam().GetParam(), 0, 1e-12);
    EXPECT_NEAR(merged->GetEndPointOnEdgeCurve()->GetParam().GetParam(), ZYL2PI, 1e-12);
    EXPECT_EQ(sheet.vertices[1]->GetNumberOfUpwardLinks(), 0);
    EXPECT_EQ(sheet.vertices[2]->GetNumberOfUpwardLinks(), 0);
  }
}

// Each entry point of the operator merges the split box's top.
TEST_F(SimplifyTest, EntryPointsMergeTheSplitTop) {
  enum Entry { WholeBody, BySeparators, ByCells };
  for (const Entry entry : {WholeBody, BySeparators, ByCells}) {
    SCOPED_TRACE(entry);
    ZYLGeoFactoryKRN f;
    ZYLSubdParametersScope scope{&f};
    GridBox box = SplitBox(f);
    ZYLCell* halves[2] = {box.faces[GridBox::kGridFirst]->GetCellInterface(),
                          box.faces[GridBox::kGridFirst + 1]->GetCellInterface()};
    ZYLCellHashTable table(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 4);
    if (entry == ByCells) {
      table.Insert(halves[0]);
      table.Insert(halves[1]);
    } else if (entry == BySeparators) {
      ZYLListPtrZYLCell first, second;
      halves[0]->GetBoundingCells(first, 1);
      halves[1]->GetBoundingCells(second, 1);
      for (int i = 1; i <= first.Size(); ++i)
        for (int j = 1; j <= second.Size(); ++j)
          if (first[i] == second[j]) table.Insert(first[i]);
      ASSERT_EQ(table.Size(), 1);
    }
    ZYLCellHashTable output(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 4);
    ZYLSimplifyOperator simplifier(&f, nullptr);
    simplifier.SetBody(box.bodyItf, box.shell->GetDomainInterface());
    if (entry == ByCells) simplifier.SimplifyCells(&table);
    if (entry == BySeparators) simplifier.SimplifyByCells(&table);
    simplifier.RegisterOutputCellsInTable(&output);
    simplifier.Run();
    EXPECT_EQ(box.shell->GetNbFaces(), 6);
    EXPECT_EQ(output.Size(), 0);  // separators of dimension 1 fill no output
  }
}

// A top split in four along x, each quarter on a plane of its own: the
// separators between the first two and between the last two make two
// classes, each unified on one plane first. The second unification rebuilds
// the shell with the face the first merge made: the vertices freed next are
// those of the rebuilt face, all in the body.
TEST_F(SimplifyTest, AFaceRebuiltByALaterUnificationFreesItsOwnVertices) {
  GridBox box(factory, ZYLMathPoint(0, 0, 0), ZYLMathPoint(4, 1, 1), 4, 1, false);
  ASSERT_EQ(box.shell->GetNbFaces(), 9);
  ZYLCellHashTable separators(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 4);
  for (const int first : {0, 2}) {
    ZYLListPtrZYLCell left, right;
    box.faces[box.GridFace(first, 0)]->GetCellInterface()->GetBoundingCells(left, 1);
    box.faces[box.GridFace(first + 1, 0)]->GetCellInterface()->GetBoundingCells(right, 1);
    for (int i = 1; i <= left.Size(); ++i)
      for (int j = 1; j <= right.Size(); ++j)
        if (left[i] == right[j]) separators.Insert(left[i]);
  }
  ASSERT_EQ(separators.Size(), 2);
  ZYLSimplifyOperator simplifier(&factory, nullptr);
  simplifier.SetBody(box.bodyItf, box.shell->GetDomainInterface());
  simplifier.SimplifyByCells(&separators);
  ASSERT_EQ(RaisedId([&] { simplifier.Run(); }), 0u);
  ZYLListPtrZYLCell faces, vertices;
  box.bodyItf->GetAllCells(faces, 2);
  box.bodyItf->GetAllCells(vertices, 0);
  EXPECT_EQ(faces.Size(), 7);
  for (int i = 1; i <= vertices.Size(); ++i)
    EXPECT_EQ(dynamic_cast<ZYLCXCell*>(vertices[i]->GetImpl())->GetActiveBody(), box.body) << i;
}

// A merge that fails once the class edges are locked leaves them unlocked:
// a wire listing a chain of three edges out of order (middle, first, last)
// gives the new edge no place next to the first edge it meets.
TEST_F(SimplifyTest, FailedEdgeMergeUnlocksTheClassEdges) {
  Sheet sheet(factory);
  for (int k = 0; k < 4; ++k) sheet.Vertex(ZYLMathPoint(k, 0, 0));
  ZYLEdgeCurve* curve = factory.CreateSimCurve(factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(3, 0, 0)));
  for (int k = 0; k < 3; ++k) sheet.Edge(k, k + 1, curve, ZYLCrvParam(k), ZYLCrvParam(k + 1));
  ZYLWire* wire = sheet.bodyItf->CreateWire();
  for (const int k : {1, 0, 2}) wire->AddCell(sheet.edges[k]->GetCellInterface(), 1);
  sheet.bodyItf->AddDomain(wire);
  ErrorOutput quiet;
  EXPECT_EQ(RaisedId([&] { Simplify(&factory, sheet.bodyItf); }), 0x2000du);
  // The wire had let the edges go when the merge failed; a lock left on an
  // edge would still hold it.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(sheet.edges[k]->IsModifiable());
    EXPECT_EQ(sheet.edges[k]->GetUseCount(), 0u);
  }
}

// The composite shell's simplification removes the table's separators from
// the active body within its shell.
TEST_F(SimplifyTest, CompositeShellSimplifiesItsTable) {
  GridBox box = SplitBox(factory);
  ZYLCell* halves[2] = {box.faces[GridBox::kGridFirst]->GetCellInterface(),
                        box.faces[GridBox::kGridFirst + 1]->GetCellInterface()};
  ZYLListPtrZYLCell first, second;
  halves[0]->GetBoundingCells(first, 1);
  halves[1]->GetBoundingCells(second, 1);
  ZYLCellHashTable table(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 4);
  for (int i = 1; i <= first.Size(); ++i)
    for (int j = 1; j <= second.Size(); ++j)
      if (first[i] == second[j]) table.Insert(first[i]);
  ASSERT_EQ(table.Size(), 1);
  ZYLSubdCompositeShell composite;
  composite.LinkShell(box.shell);
  run.Get().SetActiveBody(box.body);
  run.Get().SetJournal(&journal);
  const uint32_t raised = RaisedId([&] { composite.Simplify(&table); });
  run.Get().SetJournal(nullptr);
  run.Get().SetActiveBody(nullptr);
  composite.UnlinkShell(box.shell);
  EXPECT_EQ(raised, 0u);
  EXPECT_EQ(box.shell->GetNbFaces(), 6);
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
}

// The operator simplifies a body into its own journal: the split top of a
// box on one plane object, or on two identical ones (unified first).
TEST_F(SimplifyTest, OperatorMergesTheSplitTopWithOneMergeItem) {
  for (const bool sharedPlane : {true, false}) {
    SCOPED_TRACE(sharedPlane);
    ZYLGeoFactoryKRN f;
    ZYLSubdParametersScope scope{&f};
    ZYLKRNJournalList own;
    GridBox box(f, ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), 2, 1, sharedPlane);
    ZYLSurface* planes[2] = {box.faces[GridBox::kGridFirst]->GetSurface(nullptr),
                             box.faces[GridBox::kGridFirst + 1]->GetSurface(nullptr)};
    ASSERT_EQ(planes[0] == planes[1], sharedPlane);
    {
      ZYLTopologicalOperator op(&f, &own, nullptr);
      op.Simplify(box.bodyItf);
    }
    EXPECT_EQ(scope.Get().GetJournal(), nullptr);
    ASSERT_EQ(box.shell->GetNbFaces(), 6);
    ZYLCXFace* merged = FacesOf(box.shell).back();
    EXPECT_TRUE(merged->GetSurface(nullptr) == planes[0] || merged->GetSurface(nullptr) == planes[1])
        << merged->GetSurface(nullptr) << " " << planes[0] << " " << planes[1];
    const std::vector<LoopShape> loops = LoopsOf(merged);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].edges, 6);
    // Unifying the planes moves the second half onto the first's plane in
    // place: no cell is replaced, and the merge is the one item.
    std::vector<ZYLKRNJournalItem*> merges;
    for (int i = 0; i < own.GetNumberOfEntries(); ++i) {
      ZYLKRNJournalItem* item = own.GetEntry(i)->CastToReportItem();
      ASSERT_NE(item, nullptr);
      if (item->GetType() == 25) merges.push_back(item);
      else EXPECT_EQ(item->GetType(), 23);
    }
    EXPECT_EQ(own.GetNumberOfEntries(), 1);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0]->GetOldObjects().Size(), 2);
    ASSERT_EQ(merges[0]->GetNewObjects().Size(), 1);
    EXPECT_EQ(merges[0]->GetNewObjects()[1], static_cast<ZYLGeometry*>(merged->GetCellInterface()));
  }
}

// Two squares side by side whose bottom and top sides are each two edges
// on one curve: removing the edge between the squares frees the middle
// vertices, and the edges on each side merge next.
TEST_F(SimplifyTest, VerticesFreedByAFaceMergeAreRemovedNext) {
  Sheet sheet(factory);
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  for (int k = 0; k < 6; ++k) sheet.Vertex(ZYLMathPoint(k % 3, k / 3, 0));
  int bottom[2], top[2];
  for (int row = 0; row < 2; ++row) {
    ZYLPCurve* line = factory.CreatePLine(plane, ZYLSurParam(0, row), ZYLSurParam(2, row));
    ZYLEdgeCurve* curve = factory.CreateSimCurve(line);
    int* side = row == 0 ? bottom : top;
    for (int k = 0; k < 2; ++k)
      side[k] = sheet.Edge(3 * row + k, 3 * row + k + 1, curve, ZYLCrvParam(k), ZYLCrvParam(k + 1), {line});
  }
  auto upright = [&](int x) { return sheet.Edge(x, x + 3, {{plane, ZYLSurParam(x, 0), ZYLSurParam(x, 1)}}); };
  const int left = upright(0), middle = upright(1), right = upright(2);
  sheet.Face(plane, {{{bottom[0], 1}, {middle, 1}, {top[0], -1}, {left, -1}}});
  sheet.Face(plane, {{{bottom[1], 1}, {right, 1}, {top[1], -1}, {middle, -1}}});
  sheet.Finish();
  ZYLCellHashTable separators(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 4);
  separators.Insert(sheet.edges[middle]->GetCellInterface());
  ZYLSimplifyOperator simplifier(&factory, nullptr);
  simplifier.SetBody(sheet.bodyItf, sheet.shell->GetDomainInterface());
  simplifier.SimplifyByCells(&separators);
  simplifier.Run();
  ASSERT_EQ(sheet.FaceCount(), 1);
  const std::vector<LoopShape> loops = LoopsOf(sheet.shell->GetFaceImpl(1));
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].edges, 4);
  EXPECT_EQ(sheet.vertices[1]->GetNumberOfUpwardLinks(), 0);
  EXPECT_EQ(sheet.vertices[4]->GetNumberOfUpwardLinks(), 0);
}

// An open wire of three edges, two of them on one line: the new edge takes
// the chain's place, and the wire still runs from its first vertex.
TEST_F(SimplifyTest, OpenWireKeepsTheMergedChainInPlace) {
  struct Row {
    const char* name;
    int chainAt;  // the first of the two edges on one line
  };
  for (const Row row : {Row{"head", 0}, Row{"tail", 1}}) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN f;
    ZYLSubdParametersScope scope{&f};
    Sheet sheet(f);
    // A path of three unit steps; the chain's two steps run along x.
    const ZYLMathPoint corners[2][4] = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}},
                                        {{0, -1, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    for (const ZYLMathPoint& p : corners[row.chainAt]) sheet.Vertex(p);
    ZYLEdgeCurve* line = f.CreateSimCurve(f.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 0, 0)));
    for (int k = 0; k < 3; ++k)
      if (k == row.chainAt || k == row.chainAt + 1)
        sheet.Edge(k, k + 1, line, ZYLCrvParam(k - row.chainAt), ZYLCrvParam(k - row.chainAt + 1));
      else
        sheet.Edge(k, k + 1);
    ZYLWire* wire = sheet.bodyItf->CreateWire();
    for (ZYLCXEdge* edge : sheet.edges) wire->AddCell(edge->GetCellInterface(), 1);
    sheet.bodyItf->AddDomain(wire);
    Simplify(&f, sheet.bodyItf);
    ASSERT_EQ(wire->GetNbCellUses(), 2);
    auto* first = dynamic_cast<ZYLCXEdge*>(wire->GetCell(1, nullptr)->GetImpl());
    auto* second = dynamic_cast<ZYLCXEdge*>(wire->GetCell(2, nullptr)->GetImpl());
    EXPECT_EQ(first->GetStartVertex(), sheet.vertices[0]);
    EXPECT_EQ(first->GetEndVertex(), second->GetStartVertex());
    EXPECT_EQ(second->GetEndVertex(), sheet.vertices[3]);
  }
}

// Without a factory nothing can be created or removed: a clear error, the
// body as it was (faces across a split top, edges on one curve).
TEST_F(SimplifyTest, NoFactoryRaisesAndChangesNothing) {
  GridBox box = SplitBox(factory);
  TwoEdgeWire chain(factory, true);
  EXPECT_EQ(RaisedId([&] { Simplify(nullptr, box.bodyItf); }), 0x2000du);
  EXPECT_EQ(box.shell->GetNbFaces(), 7);
  EXPECT_EQ(RaisedId([&] { Simplify(nullptr, chain.sheet.bodyItf); }), 0x2000du);
  EXPECT_EQ(chain.wire->GetNbCellUses(), 2);
  ZYLTopologicalOperator op(nullptr, &journal, nullptr);
  EXPECT_EQ(RaisedId([&] { op.Simplify(box.bodyItf); }), 0x2000du);
  EXPECT_EQ(box.shell->GetNbFaces(), 7);
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
}

}  // namespace
