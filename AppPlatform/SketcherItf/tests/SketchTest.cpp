#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <memory>
#include <tuple>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLPoint.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLPlane.h"
#include "ZYLShellFromWireOperator.h"
#include "ZYLError.h"
#include "ZYLSketch.h"
#include "ZYLIMfBrepContainer.h"

namespace {

struct Shape {
  int wires = 0, closed = 0, alone = 0;
};

Shape Describe(ZYLBody* result) {
  Shape shape;
  auto* body = dynamic_cast<ZYLCXBody*>(result->GetImpl());
  for (int32_t d = 1; d <= body->GetNbDomains(); ++d) {
    ZYLCXDomain* domain = body->GetDomainImpl(d);
    if (auto* wire = dynamic_cast<ZYLCXEdgeDomain*>(domain); wire && wire->IsWire()) {
      ++shape.wires;
      shape.closed += wire->IsClosed();
    } else if (dynamic_cast<ZYLCXVertexInVolume*>(domain)) {
      ++shape.alone;
    }
  }
  return shape;
}

// The faces' areas and each face's loop areas (signed: outer loops
// anticlockwise about the sketch's normal, holes clockwise).
std::vector<std::vector<double>> Loops(ZYLBody* result) {
  std::vector<std::vector<double>> faces;
  auto* body = dynamic_cast<ZYLCXBody*>(result->GetImpl());
  for (int32_t d = 1; d <= body->GetNbDomains(); ++d)
    if (auto* shell = dynamic_cast<ZYLCXShell*>(body->GetDomainImpl(d)))
      for (int32_t k = 1; k <= shell->GetNbCellUses(); ++k) {
        auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(k));
        std::vector<double> loops{face->CalcArea()};
        const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
        for (int32_t i = 0; i < domains.Size(); ++i)
          loops.push_back(dynamic_cast<ZYLCXEdgeDomain*>(domains[i])->CalcArea());
        faces.push_back(loops);
      }
  return faces;
}

class SketchTest : public ::testing::Test {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }
  ZYLGeoFactoryKRN factory;

 private:
  int _previousCheck = 0;
};

using Draw = std::function<void(ZYLI2DWFFactory&)>;

void Polygon(ZYLI2DWFFactory& f, const std::vector<std::pair<double, double>>& corners) {
  std::vector<ZYLI2DPoint*> points;
  for (const auto& [h, v] : corners) points.push_back(f.CreatePoint(h, v));
  for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
}

// Sketches on a tilted plane (its normal along (0, -1, 1)), each drawn in
// its own axes: the wire body, then the faces its closed wires fill.
TEST_F(SketchTest, SketchesToWireBodiesAndFaces) {
  const double r = 2;
  const struct {
    const char* name;
    Draw draw;
    Shape shape;
    std::vector<double> loops;  // of the one face: its area, then its loops; empty: no face
    int crossing;
  } rows[] = {
      {"square", [](ZYLI2DWFFactory& f) { Polygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }, {1, 1, 0},
       {100, 100}, 0},
      {"square with a hole",
       [r](ZYLI2DWFFactory& f) {
         Polygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         f.CreateCircle(f.CreatePoint(5, 5), r);
       },
       {2, 2, 0}, {100 - M_PI * r * r, 100, -M_PI * r * r}, 0},
      {"polygon and arc",
       [](ZYLI2DWFFactory& f) {
         ZYLI2DPoint* a = f.CreatePoint(0, 0);
         ZYLI2DPoint* b = f.CreatePoint(10, 0);
         ZYLI2DPoint* c = f.CreatePoint(10, 10);
         ZYLI2DPoint* d = f.CreatePoint(0, 10);
         f.CreateLine(a, b);
         f.CreateLine(b, c);
         f.CreateArc(c, f.CreatePoint(5, 15), d);
         f.CreateLine(d, a);
       },
       {1, 1, 0}, {100 + M_PI * 12.5, 100 + M_PI * 12.5}, 0},
      {"open polyline",
       [](ZYLI2DWFFactory& f) {
         ZYLI2DPoint* a = f.CreatePoint(0, 0);
         ZYLI2DPoint* b = f.CreatePoint(10, 0);
         ZYLI2DPoint* c = f.CreatePoint(10, 10);
         f.CreateLine(a, b);
         f.CreateLine(b, c);
       },
       {1, 0, 0}, {}, 0},
      {"a construction line across the square",
       [](ZYLI2DWFFactory& f) {
         Polygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         f.CreateLine(f.CreatePoint(-5, 5), f.CreatePoint(15, 5))->SetConstruction(1);
       },
       {1, 1, 0}, {100, 100}, 0},
      {"an isolated point and a construction point",
       [](ZYLI2DWFFactory& f) {
         Polygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         f.CreatePoint(20, 20);
         f.CreatePoint(30, 30)->SetConstruction(1);
       },
       {1, 1, 1}, {100, 100}, 0},
      {"bowtie", [](ZYLI2DWFFactory& f) { Polygon(f, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}); }, {1, 1, 0}, {}, 1},
  };
  const ZYLMathVector h(1, 0, 0), v(0, M_SQRT1_2, M_SQRT1_2);
  for (const auto& row : rows) {
    ZYLSketch sketch(&factory, ZYLMathPoint(1, 2, 3), h, v);
    sketch.OpenEdition();
    row.draw(*sketch.GetFactory());
    sketch.CloseEdition();
    ASSERT_NE(sketch.GetBody(), nullptr) << row.name;
    const Shape shape = Describe(sketch.GetBody());
    EXPECT_EQ(shape.wires, row.shape.wires) << row.name;
    EXPECT_EQ(shape.closed, row.shape.closed) << row.name;
    EXPECT_EQ(shape.alone, row.shape.alone) << row.name;
    if (shape.closed != shape.wires) continue;
    const size_t before = factory.GetContainer()->GetObjectCount();
    std::unique_ptr<ZYLShellFromWireOperator> fill(
        CreateShellFromClosedWire(&factory, sketch.GetBody(), sketch.GetPlane()));
    EXPECT_EQ(fill->CheckAutoCrossing(), row.crossing) << row.name;
    if (row.crossing) {
      factory.Remove(static_cast<ZYLBaseUnknown*>(fill->GetResult()));
      EXPECT_EQ(factory.GetContainer()->GetObjectCount(), before) << row.name;
      continue;
    }
    const auto faces = Loops(fill->GetResult());
    ASSERT_EQ(faces.size(), 1u) << row.name;
    ASSERT_EQ(faces[0].size(), row.loops.size()) << row.name;
    for (size_t i = 0; i < row.loops.size(); ++i) EXPECT_NEAR(faces[0][i], row.loops[i], 1e-9) << row.name;
  }
}

TEST_F(SketchTest, UpdateReplacesTheBodyAndRecordsConstraints) {
  const size_t empty = factory.GetContainer()->GetObjectCount();
  {
    ZYLSketch sketch(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLI2DWFFactory& f = *sketch.GetFactory();
    ZYLI2DPoint* a = f.CreatePoint(0, 0);
    ZYLI2DPoint* b = f.CreatePoint(10, 0);
    ZYLI2DElement* line = f.CreateLine(a, b);
    f.CreateConstraint(1, {line}, {0, 1});
    ASSERT_EQ(sketch.GetConstraints().size(), 1u);
    EXPECT_EQ(sketch.GetConstraints()[0].elements[0], line);
    ZYLBody* first = sketch.Update();
    const size_t once = factory.GetContainer()->GetObjectCount();
    ZYLBody* second = sketch.Update();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(factory.GetContainer()->GetObjectCount(), once);  // the first body went with all it held
    (void)first;
    double oh = 0, ov = 0;
    a->GetCoordinates(oh, ov);
    EXPECT_EQ(oh, 0.0);
    // Bad input.
    EXPECT_THROW(f.CreateLine(a, f.CreatePoint(0, 0.0001)), ZYLErrorException);
    EXPECT_THROW(f.CreateArc(a, f.CreatePoint(5, 0), b), ZYLErrorException);
    EXPECT_THROW(f.CreateCircle(a, 0.0), ZYLErrorException);
    ZYLSketch other(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    EXPECT_THROW(other.GetFactory()->CreateLine(a, b), ZYLErrorException);
  }
  // The sketches' planes stay; their bodies are gone.
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), empty + 2);
  EXPECT_THROW(ZYLSketch(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(1, 1, 0)),
               ZYLErrorException);
}

// A sketch redrawn in place: points moved, curves removed with the points
// only they used, the sketch moved to another axis (its plane replaced,
// the former one removed; the same axis changes nothing).
// Each drawn curve answers the edge of the last body drawn from it, in
// whatever order the chains took them; construction curves, the axis and
// curves before an update answer none.
TEST_F(SketchTest, CurvesAnswerTheirEdgesOfTheLastBody) {
  ZYLSketch sketch(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLI2DWFFactory& f = *sketch.GetFactory();
  ZYLI2DPoint* a = f.CreatePoint(0, 0);
  ZYLI2DPoint* b = f.CreatePoint(10, 0);
  ZYLI2DPoint* c = f.CreatePoint(10, 5);
  auto* second = static_cast<ZYLI2DCurve*>(f.CreateLine(b, c));
  auto* first = static_cast<ZYLI2DCurve*>(f.CreateLine(a, b));
  auto* aside = static_cast<ZYLI2DCurve*>(f.CreateLine(f.CreatePoint(0, 9), f.CreatePoint(5, 9)));
  aside->SetConstruction(1);
  EXPECT_EQ(sketch.GetEdgeOf(first), nullptr);
  ZYLBody* body = sketch.Update();
  ASSERT_NE(body, nullptr);
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 2);
  // The edge of each line runs between that line's ends.
  const auto ends = [](ZYLCell* edge) {
    ZYLListPtrZYLCell vertices;
    edge->GetBoundingCells(vertices, 0);
    std::vector<double> xs;
    for (int v = 1; v <= vertices.Size(); ++v)
      xs.push_back(static_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint().GetY());
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  ASSERT_NE(sketch.GetEdgeOf(first), nullptr);
  ASSERT_NE(sketch.GetEdgeOf(second), nullptr);
  EXPECT_EQ(ends(sketch.GetEdgeOf(first)), (std::vector<double>{0, 0}));
  EXPECT_EQ(ends(sketch.GetEdgeOf(second)), (std::vector<double>{0, 5}));
  EXPECT_EQ(sketch.GetEdgeOf(aside), nullptr);
  // A new body: the edges are its own.
  sketch.Update();
  ZYLListPtrZYLCell again;
  sketch.GetBody()->GetAllCells(again, 1);
  bool inNew = false;
  for (int e = 1; e <= again.Size(); ++e) inNew = inNew || again[e] == sketch.GetEdgeOf(first);
  EXPECT_TRUE(inNew);
}

TEST_F(SketchTest, PointsMoveCurvesGoAndTheSketchMoves) {
  ZYLSketch sketch(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLI2DWFFactory& f = *sketch.GetFactory();
  ZYLI2DPoint* a = f.CreatePoint(0, 0);
  ZYLI2DPoint* b = f.CreatePoint(10, 0);
  ZYLI2DPoint* c = f.CreatePoint(10, 5);
  f.CreateLine(a, b);
  auto* second = static_cast<ZYLI2DCurve*>(f.CreateLine(b, c));
  f.CreateConstraint(1, {c}, {0});
  ASSERT_EQ(sketch.GetCurves().size(), 2u);
  EXPECT_EQ(sketch.GetPoints(), (std::vector<ZYLI2DPoint*>{a, b, c}));
  sketch.MovePoint(c, 10, 7);
  double h = 0, v = 0;
  c->GetCoordinates(h, v);
  EXPECT_EQ(v, 7.0);
  // The second line goes with c (only it used c) and c's constraint; b stays.
  sketch.RemoveCurve(second);
  EXPECT_EQ(sketch.GetCurves().size(), 1u);
  EXPECT_EQ(sketch.GetPoints(), (std::vector<ZYLI2DPoint*>{a, b}));
  EXPECT_TRUE(sketch.GetConstraints().empty());
  EXPECT_THROW(sketch.RemoveCurve(second), ZYLErrorException);
  ZYLSketch other(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  EXPECT_THROW(other.MovePoint(a, 1, 1), ZYLErrorException);
  // Moving: a new plane in place of the old one, nothing for the same axis.
  const size_t objects = factory.GetContainer()->GetObjectCount();
  ZYLPlane* before = sketch.GetPlane();
  EXPECT_EQ(sketch.MoveToAxisData(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 0);
  EXPECT_EQ(sketch.GetPlane(), before);
  EXPECT_EQ(sketch.MoveToAxisData(ZYLMathPoint(0, 0, 5), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)), 1);
  EXPECT_NE(sketch.GetPlane(), before);
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), objects);
  ZYLMathPoint origin;
  ZYLMathVector hAxis, vAxis;
  sketch.GetAbsoluteAxisData(origin, hAxis, vAxis);
  EXPECT_EQ(origin.GetZ(), 5.0);
  EXPECT_THROW(sketch.MoveToAxisData(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(1, 1, 0)),
               ZYLErrorException);
}

}  // namespace

#include "ZYL3DWFFactory.h"
#include "ZYLIMfGeom.h"
#include "ZYLMathPlane.h"
#include "ZYLPrtCont.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

namespace {

// A sketch made by its part's container is a feature: it answers the sketch
// and geometry interfaces, its update (the feature's) builds the wire body
// in the part's geometric container, and the part may go first.
TEST_F(SketchTest, SketchFeatureOfAPart) {
  ZYLPrtCont* part = ZYLPrtCont::Create();
  ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ASSERT_TRUE(factory);
  ZYLISpecObject_var feature =
      factory->CreateSketch(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ASSERT_TRUE(feature);
  EXPECT_TRUE(feature->IsSubTypeOf(ZYLSketchType));
  // Instances are named apart from their startup, each its own name.
  EXPECT_EQ(std::string(feature->GetName().ConvertToChar()), "Sketch.1");
  ZYLISpecObject_var second =
      factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  EXPECT_EQ(std::string(second->GetName().ConvertToChar()), "Sketch.2");
  EXPECT_EQ(std::string(part->LocateStartUp(ZYLUnicodeString(ZYLSketchType))->GetName().ConvertToChar()), "Sketch");
  EXPECT_EQ(part->FindInstanceByName(ZYLUnicodeString("Sketch.1")), feature->GetSpecObject());
  // A number taken by another feature is passed over, and a number given
  // is not given again once its sketch is gone.
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Other"), ZYLUnicodeString("Other"), part)
      ->Instanciate(ZYLUnicodeString("Sketch.7"), part);
  ZYLISpecObject_var eighth =
      factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  EXPECT_EQ(eighth->GetName().Std(), "Sketch.8");
  eighth->Remove(eighth.Get());
  eighth = NULL_var;
  EXPECT_EQ(factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0))
                ->GetName()
                .Std(),
            "Sketch.9");
  second = NULL_var;
  ZYLISketch_var sketch(feature);
  ZYLIMfGeom_var geometry(feature);
  ASSERT_TRUE(sketch && geometry);
  std::vector<ZYLGeometry*> support;
  ASSERT_EQ(geometry->GetGeometry(support), S_OK);
  EXPECT_EQ(support, std::vector<ZYLGeometry*>{sketch->GetSupport()});
  ZYLMathPoint origin;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(origin, h, v);
  EXPECT_EQ(origin.GetZ(), 5.0);

  Polygon(*sketch->GetFactory(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_EQ(feature->Update(), 0);
  ZYLBody* body = sketch->GetBody();
  ASSERT_NE(body, nullptr);
  const Shape shape = Describe(body);
  EXPECT_EQ(shape.wires, 1);
  EXPECT_EQ(shape.closed, 1);
  sketch = NULL_var;
  geometry = NULL_var;
  feature = NULL_var;
  factory = NULL_var;
  part->Release();  // the sketch's body goes before its container
}

using NamingReport = std::vector<std::pair<std::string, ZYLCell*>>;
// A sketch feature's naming report, as its ZYLIMfLabelledCells answers it.
NamingReport ZYLSketchNamingReportOf(const ZYLISpecObject_var& iFeature) {
  NamingReport report;
  ZYLIMfLabelledCells_var labelled(iFeature.Get());
  if (labelled)
    for (const ZYLMfBRepNode& node : labelled->GetLabelledCells()) report.emplace_back(node.label, node.cell);
  return report;
}

// A sketch's naming report as label -> where its cell lies (a vertex's
// point; an edge's ends and length).
std::map<std::string, std::vector<double>> Signatures(const std::vector<std::pair<std::string, ZYLCell*>>& iReport) {
  std::map<std::string, std::vector<double>> signatures;
  for (const auto& [label, cell] : iReport) {
    std::vector<double>& at = signatures[label];
    if (auto* vertex = dynamic_cast<ZYLVertex*>(cell)) {
      const ZYLMathPoint p = vertex->GetPoint()->GetMathPoint();
      at = {p.GetX(), p.GetY(), p.GetZ()};
    } else if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) {
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      edge->GetVertices(&start, &end);
      for (ZYLVertex* v : {start, end}) {
        const ZYLMathPoint p = v->GetPoint()->GetMathPoint();
        at.insert(at.end(), {p.GetX(), p.GetY(), p.GetZ()});
      }
      at.push_back(edge->CalcLength());
    }
  }
  return signatures;
}

void ExpectSameSignatures(const std::map<std::string, std::vector<double>>& iA,
                          const std::map<std::string, std::vector<double>>& iB) {
  ASSERT_EQ(iA.size(), iB.size());
  for (auto a = iA.begin(), b = iB.begin(); a != iA.end(); ++a, ++b) {
    ASSERT_EQ(a->first, b->first);
    ASSERT_EQ(a->second.size(), b->second.size()) << a->first;
    for (size_t i = 0; i < a->second.size(); ++i) EXPECT_NEAR(a->second[i], b->second[i], 1e-9) << a->first;
  }
}

// A copy of an updated sketch feature (an instance of it, as a pattern's
// built copy makes) reads its original's geometry but builds a body of its
// own: it takes not the original's saved body, which its update would
// remove from under the original.
TEST_F(SketchTest, ACopyOfASketchBuildsABodyOfItsOwn) {
  ZYLPrtCont* part = ZYLPrtCont::Create();
  {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var feature =
        factory->CreateSketch(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLISketch_var sketch(feature);
    Polygon(*sketch->GetFactory(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_EQ(feature->Update(), 0);
    ZYLBody* body = sketch->GetBody();
    ASSERT_NE(body, nullptr);
    const auto named = Signatures(ZYLSketchNamingReportOf(feature));
    ZYLISpecObject_var copy(
        static_cast<ZYLBaseUnknown*>(feature->GetSpecObject()->Instanciate(ZYLUnicodeString(""), part)));
    ZYLISketch_var copied(copy);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetBody(), nullptr);
    ASSERT_NE(copied->Update(), nullptr);
    EXPECT_NE(copied->GetBody(), body);
    // The original's body is whole and still its own; the copy's cells sit
    // where the original's do, under the same labels.
    EXPECT_EQ(sketch->GetBody(), body);
    EXPECT_EQ(Describe(body).closed, 1);
    ExpectSameSignatures(Signatures(ZYLSketchNamingReportOf(feature)), named);
    ExpectSameSignatures(Signatures(ZYLSketchNamingReportOf(copy)), named);
  }
  part->Release();
}

// A sketch given a plane feature parallel to it as its support goes onto
// that plane along the normal, its axes kept; a support across it, or the
// plane it already lies on, leaves it where it is.
TEST_F(SketchTest, ASketchLiesOnItsPlaneSupport) {
  ZYLPrtCont* part = ZYLPrtCont::Create();
  {
    ZYLBaseUnknown* container = static_cast<ZYLFeatContainer*>(part);
    ZYLISketchFactory_var factory(container);
    ZYLI3DWFFactory_var planes(container);
    ASSERT_TRUE(factory && planes);
    const struct {
      const char* name;
      ZYLMathPlane support;
      ZYLMathPoint origin;
    } rows[] = {{"parallel above", ZYLMathPlane(ZYLMathPoint(3, 4, 25), ZYLMathVector(0, 0, 1)), ZYLMathPoint(1, 2, 25)},
                {"parallel, reversed", ZYLMathPlane(ZYLMathPoint(0, 0, -7), ZYLMathVector(0, 0, -1)), ZYLMathPoint(1, 2, -7)},
                {"through the origin", ZYLMathPlane(ZYLMathPoint(9, 9, 0), ZYLMathVector(0, 0, 1)), ZYLMathPoint(1, 2, 0)},
                {"across", ZYLMathPlane(ZYLMathPoint(0, 0, 25), ZYLMathVector(1, 0, 0)), ZYLMathPoint(1, 2, 0)}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ZYLISketch_var sketch(
          factory->CreateSketch(ZYLMathPoint(1, 2, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
      ASSERT_TRUE(sketch);
      sketch->SetSupportFeature(planes->CreatePlane(row.support, ZYLUnicodeString()));
      ZYLMathPoint origin;
      ZYLMathVector h, v;
      sketch->GetAbsoluteAxisData(origin, h, v);
      EXPECT_NEAR((origin - row.origin).Norm(), 0.0, 1e-12);
      EXPECT_NEAR((h - ZYLMathVector(1, 0, 0)).Norm(), 0.0, 1e-12);
      EXPECT_NEAR((v - ZYLMathVector(0, 1, 0)).Norm(), 0.0, 1e-12);
    }
  }
  part->Release();
}

// A bad axis leaves no sketch feature; a plain feature container makes none.
TEST_F(SketchTest, SketchFactoryRefusals) {
  ZYLPrtCont* part = ZYLPrtCont::Create();
  ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  EXPECT_THROW(factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(1, 0, 0)),
               ZYLErrorException);
  ZYLSpecObject* startUp = part->LocateStartUp(ZYLUnicodeString(ZYLSketchType));
  ASSERT_NE(startUp, nullptr);
  EXPECT_EQ(part->FindInstanceByName(ZYLUnicodeString("Sketch.1")), nullptr);
  factory = NULL_var;
  part->Release();

  auto* plain = new ZYLFeatContainer;
  EXPECT_THROW(ZYLISketchFactory_var(static_cast<ZYLBaseUnknown*>(plain))
                   ->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
               ZYLErrorException);
  plain->Release();
}


// A sketch made on a plane feature takes the plane's axis and lies on it:
// the points drawn in it are on the plane, and the plane is the feature it
// is drawn on. A missing plane or a feature without plane makes nothing.
TEST_F(SketchTest, ASketchOnAPlaneFeatureTakesItsAxis) {
  ZYLPrtCont* part = ZYLPrtCont::Create();
  {
    ZYLBaseUnknown* container = static_cast<ZYLFeatContainer*>(part);
    ZYLISketchFactory_var factory(container);
    ZYLI3DWFFactory_var planes(container);
    ASSERT_TRUE(factory && planes);
    const struct {
      const char* name;
      ZYLMathPlane plane;
    } rows[] = {{"the xy plane", ZYLMathPlane()},
                {"tilted and away", ZYLMathPlane(ZYLMathPoint(5, -2, 7), ZYLMathVector(0, 0.6, 0.8),
                                                 ZYLMathVector(1, 0, 0))},
                {"facing down", ZYLMathPlane(ZYLMathPoint(0, 0, -3), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0))}};
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      ZYLISpecObject_var plane = planes->CreatePlane(row.plane, ZYLUnicodeString("RefPlane"));
      ZYLISketch_var sketch(factory->CreateSketch(plane, 0));
      ASSERT_TRUE(sketch);
      EXPECT_EQ(sketch->GetSupportFeature().Get(), plane.Get());
      ZYLMathPoint origin;
      ZYLMathVector h, v;
      sketch->GetAbsoluteAxisData(origin, h, v);
      EXPECT_NEAR((origin - row.plane.GetOrigin()).Norm(), 0.0, 1e-12);
      EXPECT_NEAR((h - row.plane.GetFirstDirection()).Norm(), 0.0, 1e-12);
      EXPECT_NEAR((v - row.plane.GetSecondDirection()).Norm(), 0.0, 1e-12);
      sketch->OpenEdition();
      Polygon(*sketch->GetFactory(), {{0, 0}, {10, 0}, {10, 5}, {0, 5}});
      sketch->CloseEdition();
      ZYLBody* body = sketch->GetBody();
      ASSERT_NE(body, nullptr);
      const ZYLMathVector normal = row.plane.GetFirstDirection() ^ row.plane.GetSecondDirection();
      ZYLListPtrZYLCell vertices;
      body->GetAllCells(vertices, 0);
      ASSERT_EQ(vertices.Size(), 4);
      double far = 0;
      for (ZYLCell* vertex : vertices) {
        const ZYLMathPoint at = static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint();
        far = std::max(far, std::fabs((at - row.plane.GetOrigin()) * normal));
      }
      EXPECT_LT(far, 1e-9);
    }
    EXPECT_THROW(factory->CreateSketch(ZYLISpecObject_var(), 0), ZYLErrorException);
    EXPECT_THROW(factory->CreateSketch(ZYLISpecObject_var(part->GetPart()), 0), ZYLErrorException);
  }
  part->Release();
}
}  // namespace

#include "ZYLDocument.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLPartDocument.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

namespace {

// The part of a document makes sketches as well (its container answers
// through its document container's type).
TEST_F(SketchTest, SketchOfAPartDocument) {
  ZYLMOExtTestPlugIn plugIn;
  constexpr const char* kSession = "sketch document session";
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  {
    ZYLDocument* document = nullptr;
    ZYLPrtCont* part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ASSERT_TRUE(factory);
    ZYLISketch_var sketch(
        factory->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
    ASSERT_TRUE(sketch);
    Polygon(*sketch->GetFactory(), {{0, 0}, {4, 0}, {4, 4}});
    ASSERT_NE(sketch->Update(), nullptr);
    EXPECT_EQ(Describe(sketch->GetBody()).closed, 1);
  }
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
}

}  // namespace

#include <filesystem>
#include <string>
#include <tuple>
#include <unistd.h>

#include "ZYL3DWFFactory.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMfGeom.h"
#include "ZYLPlane.h"
#include "ZYLKRNObject.h"
#include "ZYLPrtCont.h"

namespace {

// Every kind of element, construction geometry, an isolated point and a
// constraint: a square with a round hole, a clockwise arc through three
// points closed by a line, an arc about a centre.
void EveryKind(ZYLI2DWFFactory& f) {
  Polygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ZYLI2DPoint* centre = f.CreatePoint(5, 5);
  ZYLI2DElement* hole = f.CreateCircle(centre, 2);
  f.CreateLine(f.CreatePoint(-5, -5), f.CreatePoint(-1, -5))->SetConstruction(1);
  f.CreatePoint(20, 20);
  ZYLI2DPoint* s = f.CreatePoint(30, 0);
  ZYLI2DPoint* e = f.CreatePoint(34, 0);
  f.CreateArc(s, f.CreatePoint(32, 2), e);
  f.CreateLine(e, s);
  ZYLI2DPoint* c = f.CreatePoint(50, 0);
  f.CreateArcAbout(c, f.CreatePoint(53, 0), f.CreatePoint(50, 3));
  f.CreateConstraint(7, {centre, hole}, {1, -2});
}

// The naming report labels each edge and vertex of the body once, by the
// element or point it comes from (a circle's seam by its circle), none of
// construction geometry; a replay of the record labels the cells at the
// same places alike, so the two pair by label; a new body keeps the labels.
TEST_F(SketchTest, TheNamingReportLabelsEachCellOfTheBodyOnce) {
  ZYLSketch first(&factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  EveryKind(*first.GetFactory());
  EXPECT_TRUE(first.GetNamingReport().empty());
  ASSERT_NE(first.Update(), nullptr);
  const auto report = first.GetNamingReport();
  std::vector<std::string> labels;
  for (const auto& [label, cell] : report) labels.push_back(label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Edge.1", "Edge.2", "Edge.3", "Edge.4", "Edge.5", "Edge.7", "Edge.8",
                                              "Edge.9", "Vertex.1", "Vertex.2", "Vertex.3", "Vertex.4", "Vertex.8",
                                              "Vertex.9", "Vertex.10", "Vertex.13", "Vertex.14", "Edge.5.Start"}));
  // Every cell of the body, each once.
  ZYLListPtrZYLCell edges, vertices;
  first.GetBody()->GetAllCells(edges, 1);
  first.GetBody()->GetAllCells(vertices, 0);
  std::vector<ZYLCell*> named, all;
  for (const auto& [label, cell] : report) named.push_back(cell);
  for (ZYLCell* cell : edges) all.push_back(cell);
  for (ZYLCell* cell : vertices) all.push_back(cell);
  std::sort(named.begin(), named.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(named, all);

  ZYLSketch second(&factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  second.LoadRecord(first.SaveRecord());
  ASSERT_NE(second.Update(), nullptr);
  ExpectSameSignatures(Signatures(second.GetNamingReport()), Signatures(report));
  ZYLMfBRepScope firstScope, secondScope;
  for (const auto& [label, cell] : report) firstScope.push_back({label, cell});
  for (const auto& [label, cell] : second.GetNamingReport()) secondScope.push_back({label, cell});
  const auto pairs = ZYLMfPairScopes(firstScope, secondScope);
  ASSERT_EQ(pairs.size(), report.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].first, report[i].second);
    EXPECT_EQ(Signatures({{"x", pairs[i].first}}), Signatures({{"x", pairs[i].second}}));
  }

  const auto before = Signatures(report);
  ASSERT_NE(first.Update(), nullptr);
  const auto again = first.GetNamingReport();
  ExpectSameSignatures(Signatures(again), before);
}


// The record replays into a sketch that saves the same record and builds
// the same wires, faces and loops.
TEST_F(SketchTest, TheRecordReplaysTheSameSketch) {
  ZYLSketch first(&factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  EveryKind(*first.GetFactory());
  const std::vector<double> record = first.SaveRecord();
  ZYLSketch second(&factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  second.LoadRecord(record);
  EXPECT_EQ(second.SaveRecord(), record);
  ASSERT_EQ(second.GetConstraints().size(), 1u);
  EXPECT_EQ(second.GetConstraints()[0].values, (std::vector<int>{1, -2}));
  EXPECT_EQ(second.GetConstraints()[0].elements.size(), 2u);
  const Shape a = Describe(first.Update()), b = Describe(second.Update());
  EXPECT_EQ(std::make_tuple(b.wires, b.closed, b.alone), std::make_tuple(a.wires, a.closed, a.alone));
  EXPECT_EQ(std::make_tuple(b.wires, b.closed, b.alone), std::make_tuple(4, 3, 1));
  const auto la = Loops(first.GetBody()), lb = Loops(second.GetBody());
  ASSERT_EQ(la.size(), lb.size());
  for (size_t i = 0; i < la.size(); ++i) {
    ASSERT_EQ(la[i].size(), lb[i].size());
    for (size_t j = 0; j < la[i].size(); ++j) EXPECT_NEAR(la[i][j], lb[i][j], 1e-9);
  }
}

// The axis: one per sketch, never in the wire body, kept by the record;
// connections only in edition.
TEST_F(SketchTest, AxisAndConnections) {
  ZYLSketch first(&factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLI2DWFFactory& f = *first.GetFactory();
  EXPECT_EQ(first.GetAxis(), nullptr);
  Polygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  ZYLI2DCurve* axis = f.CreateAxis(f.CreatePoint(-5, 5), f.CreatePoint(15, 5));
  EXPECT_EQ(first.GetAxis(), axis);
  const Shape shape = Describe(first.Update());
  EXPECT_EQ(std::make_tuple(shape.wires, shape.closed, shape.alone), std::make_tuple(1, 1, 0));
  EXPECT_THROW(f.CreateAxis(f.CreatePoint(0, 20), f.CreatePoint(5, 20)), ZYLErrorException);
  EXPECT_EQ(first.GetAxis(), axis);

  ZYLSketch second(&factory, ZYLMathPoint(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  second.LoadRecord(first.SaveRecord());
  ASSERT_NE(second.GetAxis(), nullptr);
  ZYLI2DPoint* start = nullptr;
  ZYLI2DPoint* end = nullptr;
  second.GetAxis()->GetEndPoints(start, end);
  double h1 = 0, v1 = 0, h2 = 0, v2 = 0;
  start->GetCoordinates(h1, v1);
  end->GetCoordinates(h2, v2);
  EXPECT_EQ(std::make_tuple(h1, v1, h2, v2), std::make_tuple(-5.0, 5.0, 15.0, 5.0));

  ZYLBaseUnknown_var connected;
  EXPECT_THROW(f.Connect(connected, ZYLBaseUnknown_var(), 255, 1), ZYLErrorException);
  first.OpenEdition();
  f.Connect(connected, ZYLBaseUnknown_var(), 255, 1);
  first.CloseEdition();
  ASSERT_EQ(first.GetConnections().size(), 1u);
  EXPECT_EQ(std::make_pair(first.GetConnections()[0].filter, first.GetConnections()[0].flag), std::make_pair(255, 1));
}

// Damaged records are refused and leave the sketch without geometry; a
// record is replayed only into a sketch without geometry.
TEST_F(SketchTest, DamagedRecordsAreRefused) {
  ZYLSketch source(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  EveryKind(*source.GetFactory());
  const std::vector<double> good = source.SaveRecord();
  const auto changed = [&](size_t at, double value) {
    std::vector<double> record = good;
    record[at] = value;
    return record;
  };
  // Layout: version, P = 14 then 14 x 4 reals, C at 58, the first line's
  // kind at 59, its start and end at 61 and 62; R and K after the curves.
  ASSERT_EQ(good[1], 14.0);
  ASSERT_EQ(good[58], 9.0);
  // The tail: R, K = 1, kind 7, E = 2, the centre (point 5), the circle, V = 2, 1, -2.
  const size_t references = good.size() - 9, firstElement = good.size() - 5;
  ASSERT_EQ(good[references], 0.0);
  ASSERT_EQ(good[firstElement], 5.0);
  const struct {
    const char* what;
    std::vector<double> record;
  } rows[] = {
      {"empty", {}},
      {"another version", changed(0, 3)},
      {"truncated", std::vector<double>(good.begin(), good.end() - 1)},
      {"trailing values", [&] { auto r = good; r.push_back(0); return r; }()},
      {"a point count past the end", changed(1, 1e6)},
      {"a count not integral", changed(1, 13.5)},
      {"a coordinate not finite", changed(2, std::nan(""))},
      {"an unknown element kind", changed(59, 9)},
      {"a point number past the points", changed(61, 15)},
      {"a point number zero", changed(61, 0)},
      {"a line of coincident points", changed(62, good[61])},
      {"a constraint on an outside element not counted", changed(firstElement, 15)},
  };
  for (const auto& row : rows) {
    ZYLSketch sketch(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    EXPECT_THROW(sketch.LoadRecord(row.record), ZYLErrorException) << row.what;
    EXPECT_EQ(sketch.SaveRecord(), (std::vector<double>{2, 0, 0, 0, 0})) << row.what;
  }
  EXPECT_THROW(source.LoadRecord(good), ZYLErrorException);
  EXPECT_EQ(source.SaveRecord(), good);
}

// A record written before symbols and outside elements reads as one with
// neither; a constraint takes only elements of its own sketch.
TEST_F(SketchTest, FirstRecordsAndForeignElements) {
  ZYLSketch sketch(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  sketch.LoadRecord({1, 2, 3, 4, 0, 5, 6, 1, 0, 1, 7, 2, 1, 2, 0});
  EXPECT_EQ(sketch.SaveRecord(), (std::vector<double>{2, 2, 3, 4, 0, 0, 5, 6, 1, 0, 0, 0, 1, 7, 2, 1, 2, 0}));
  ZYLSketch other(&factory, ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLI2DPoint* foreign = other.GetFactory()->CreatePoint(1, 1);
  EXPECT_THROW(sketch.GetFactory()->CreateConstraint(1, {foreign}, {}), ZYLErrorException);
  EXPECT_THROW(sketch.GetFactory()->CreateReference(ZYLBaseUnknown_var()), ZYLErrorException);
  EXPECT_EQ(sketch.GetConstraints().size(), 1u);
}

// The planes of a part's geometric container.
size_t Planes(ZYLPrtCont* iPart) {
  std::vector<ZYLKRNObject*> objects;
  static_cast<ZYLGeoFactoryKRN*>(iPart->GetGeometricContainer())->GetContainer()->ListObjects(objects);
  size_t planes = 0;
  for (ZYLKRNObject* object : objects)
    planes += !object->IsDeleted() && dynamic_cast<ZYLPlane*>(object->GetInterface()) ? 1 : 0;
  return planes;
}

// A sketch of a saved part reopens in a fresh session with its geometry and
// its body: the same body, and an update rebuilds it from the same geometry.
TEST_F(SketchTest, ASketchOfASavedPartRebuildsTheSameBody) {
  ZYLMOExtTestPlugIn plugIn;
  constexpr const char* kSession = "sketch reopening session";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sketchreopen_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "Sketched.ZYLPart").string();
  const auto closeSession = [&] {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  };
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  std::vector<double> record;
  std::vector<std::vector<double>> loops;
  uint32_t tag = 0, supportTag = 0;
  size_t planes = 0;
  std::string name, planeName;
  std::map<std::string, std::vector<double>> named;
  {
    ZYLDocument* document = nullptr;
    ZYLPrtCont* part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    ZYLISpecObject_var feature = ZYLISketchFactory_var(static_cast<ZYLBaseUnknown*>(
                                                           static_cast<ZYLFeatContainer*>(part)))
                                     ->CreateSketch(ZYLMathPoint(0, 0, 2), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
    ZYLISketch_var sketch(feature);
    // A plane feature outside the sketch, named by a constraint and
    // recorded as the sketch's support; a point drawn with a symbol.
    ZYLISpecObject_var plane =
        ZYLI3DWFFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))
            ->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, 2), ZYLMathVector(1, 0, 0)), ZYLUnicodeString("Outside"));
    ASSERT_TRUE(plane);
    planeName = plane->GetName().Std();
    sketch->SetSupportFeature(plane);
    sketch->OpenEdition();
    EveryKind(*sketch->GetFactory());
    ZYLI2DWFFactory& f = *sketch->GetFactory();
    ZYLI2DPoint* marked = f.CreatePoint(60, 60);
    marked->SetSymbol(7);
    ZYLI2DReference* outside = f.CreateReference(ZYLBaseUnknown_var(plane.Get()));
    EXPECT_EQ(f.CreateReference(ZYLBaseUnknown_var(plane.Get())), outside);  // one per element
    f.CreateConstraint(7, {outside, marked}, {0, 1});
    sketch->CloseEdition();
    ASSERT_NE(sketch->GetBody(), nullptr);
    loops = Loops(sketch->GetBody());
    tag = ZYLKRNObject::FromInterface(sketch->GetBody())->GetPersistentTag();
    supportTag = ZYLKRNObject::FromInterface(sketch->GetSupport())->GetPersistentTag();
    planes = Planes(part);
    name = feature->GetName().ConvertToChar();
    named = Signatures(sketch->GetBody() ? ZYLSketchNamingReportOf(feature) : NamingReport());
    EXPECT_EQ(named.size(), 19u);  // EveryKind's 18 cells and the marked point
    document->storageName(path.c_str());
    ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  }
  closeSession();
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  {
    ZYLPartDocDefineTypes();
    ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
    reopened->storageName(path.c_str());
    ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
    ZYLPrtCont* back = ZYLPartDocGetPart(reopened);
    ASSERT_NE(back, nullptr);
    ZYLSpecObject* featureBack = nullptr;
    for (ZYLSpecObject* f : back->GetInstanceList(1))
      if (f && !f->IsAStartUp() && f->GetName().Std() == name) featureBack = f;
    ASSERT_NE(featureBack, nullptr);
    ZYLISketch_var sketch(featureBack);
    ASSERT_TRUE(sketch);
    ZYLBody* saved = sketch->GetBody();
    ASSERT_NE(saved, nullptr);
    // Its saved body's cells, found again under their labels, through the
    // part's graph too; its curves answer their edges of that body.
    ExpectSameSignatures(Signatures(ZYLSketchNamingReportOf(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(featureBack)))),
                         named);
    const ZYLISpecObject_var backFeature(static_cast<ZYLBaseUnknown*>(featureBack));
    ASSERT_NE(ZYLMfBRepGraphOf(backFeature), nullptr);
    EXPECT_EQ(ZYLMfBRepGraphOf(backFeature)->GetScope(ZYLMfGetDiezele(backFeature)).size(), named.size());
    ZYLListPtrZYLCell savedEdges;
    saved->GetAllCells(savedEdges, 1);
    ZYLCell* firstEdge = sketch->GetEdgeOf(sketch->GetCurves()[0]);
    EXPECT_NE(std::find(savedEdges.begin(), savedEdges.end(), firstEdge), savedEdges.end());
    EXPECT_EQ(ZYLKRNObject::FromInterface(saved)->GetPersistentTag(), tag);
    // Its saved support plane, no new one.
    EXPECT_EQ(ZYLKRNObject::FromInterface(sketch->GetSupport())->GetPersistentTag(), supportTag);
    EXPECT_EQ(Planes(back), planes);
    // The outside element and the symbol come back with the constraint.
    ASSERT_EQ(sketch->GetConstraints().size(), 2u);
    const ZYLSketchConstraint& tie = sketch->GetConstraints()[1];
    ASSERT_EQ(tie.elements.size(), 2u);
    auto* outside = dynamic_cast<ZYLI2DReference*>(tie.elements[0]);
    ASSERT_NE(outside, nullptr);
    ZYLISpecObject_var outsideFeature(outside->GetElement().Get());
    ASSERT_TRUE(outsideFeature);
    EXPECT_EQ(outsideFeature->GetName().Std(), planeName);
    auto* marked = dynamic_cast<ZYLI2DPoint*>(tie.elements[1]);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->GetSymbol(), 7);
    ASSERT_TRUE(sketch->GetSupportFeature());
    EXPECT_EQ(sketch->GetSupportFeature()->GetName().Std(), planeName);
    std::vector<ZYLGeometry*> planeGeometry;
    ASSERT_EQ(ZYLIMfGeom_var(outsideFeature)->GetGeometry(planeGeometry), S_OK);
    auto* outsidePlane = dynamic_cast<ZYLPlane*>(planeGeometry.at(0));
    ASSERT_NE(outsidePlane, nullptr);
    EXPECT_NEAR((outsidePlane->GetFirstDirection() ^ outsidePlane->GetSecondDirection()).GetX(), 1.0, 1e-12);
    EXPECT_NEAR(outsidePlane->GetOrigin().GetZ(), 2.0, 1e-12);
    ZYLMathPoint origin;
    ZYLMathVector h, v;
    sketch->GetAbsoluteAxisData(origin, h, v);
    EXPECT_EQ(origin.GetZ(), 2.0);
    ASSERT_NE(sketch->Update(), nullptr);
    // The saved body made way for the new one.
    EXPECT_NE(ZYLKRNObject::FromInterface(sketch->GetBody())->GetPersistentTag(), tag);
    const ZYLKRNObject* left = back->GetGeometricContainer()->FindObjectFromTag(tag);
    EXPECT_TRUE(!left || left->IsDeleted());
    const Shape shape = Describe(sketch->GetBody());
    EXPECT_EQ(std::make_tuple(shape.wires, shape.closed, shape.alone), std::make_tuple(4, 3, 2));
    const auto rebuilt = Loops(sketch->GetBody());
    ASSERT_EQ(rebuilt.size(), loops.size());
    for (size_t i = 0; i < loops.size(); ++i)
      for (size_t j = 0; j < loops[i].size() && j < rebuilt[i].size(); ++j)
        EXPECT_NEAR(rebuilt[i][j], loops[i][j], 1e-9);
  }
  closeSession();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
