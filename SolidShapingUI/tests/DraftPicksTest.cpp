// What the draft modify command makes of a picked line or plane: the
// feature that stands for it, the B-rep feature of the edge or face it
// carries, or a datum of its copy; never the sketch, set or body that only
// holds i
#include "DraftCommandFixture.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLGraphicElementIntersection.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLLine.h"
#include "ZYLMfBRep.h"
#include "ZYLPlane.h"
#include "ZYLPrtAxis1.h"
#include "ZYLPrtDraft.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLSketchFeature.h"
#include "ZYLSurface.h"

#include <cmath>
#include <string>

namespace {

// Drives the interactive draft command through simulated picks and checks which element the draft
// ends up holding. SetUp adds a second sketch beside what the base fixture provides, and the
// helpers find geometry in it, wrap geometry in datum features and count the datums in the part. A
// test builds a path from the part feature down to the picked geometry, starts the command, opens
// a panel field, picks the path, then reads the draft and presses Cancel or OK. The field has to
// be opened before the pick, since the command's state decides what the pick fills.
class DraftPicksTest : public DraftCommandTest {
 protected:
  void SetUp() override {
    DraftCommandTest::SetUp();
    // A sketch standing in the plane y = -5: first along x, then along z.
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    sketch = factory->CreateSketch(ZYLMathPoint(0, -5, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    std::vector<ZYLI2DPoint*> points;
    for (const auto& [h, v] : kBoxSquare) points.push_back(f.CreatePoint(h, v));
    // Neighbouring lines share their point objects, and the modulo joins the last point back to
    // the first, so the profile closes.
    for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
    sketch->Update();
  }
  void TearDown() override {
    // The fixture's own reference is dropped before the base class tears down what the sketch
    // belongs to.
    sketch = ZYLISpecObject_var();
    DraftCommandTest::TearDown();
  }
  // The line of the sketch's edge along a direction.
  ZYLLine* SketchLine(const ZYLMathVector& iAlong) {
    ZYLBody* body = ZYLISketch_var(sketch)->GetBody();
    ZYLListPtrZYLCell edges;
    if (body) body->GetAllCells(edges, 1);
    for (ZYLCell* cell : edges) {
      ZYLEdgeCurve* curve = static_cast<ZYLEdge*>(cell)->GetCurve(nullptr);
      // An edge curve may carry several curves, numbered from 1, and the line can be any of them.
      for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i)
        if (auto* line = dynamic_cast<ZYLLine*>(curve->GetCurve(i)))
          if (std::abs(std::abs(line->GetDirection() * iAlong) - 1.0) < 1e-9) return line;
      // The edge curve can also be a line itself rather than carry one. A null curve passes
      // through both casts as null and is skipped.
      if (auto* line = dynamic_cast<ZYLLine*>(static_cast<ZYLGeometry*>(curve)))
        if (std::abs(std::abs(line->GetDirection() * iAlong) - 1.0) < 1e-9) return line;
    }
    return nullptr;
  }
  ZYLISpecObject_var Datum(ZYLGeometry* iGeometry) {
    ZYLListValZYLBaseUnknown_var geometry;
    geometry.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(iGeometry)));
    return part->CreateDatum(&geometry, ZYLUnicodeString("Datum.1"));
  }
  // Counts the datums among the part's descendants. The tests compare counts taken before and
  // after a pick, so datums they made themselves do not disturb the result.
  int DatumCount() {
    ZYLListVal<ZYLISpecObject_var> children;
    ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(part->GetPart()))->ListChildren(nullptr, children);
    int count = 0;
    for (int i = 1; i <= children.Size(); ++i)
      if (children[i] && children[i]->IsSubTypeOf("MfDatum")) ++count;
    return count;
  }
  // Pumping lets the command react to the selected field before the caller reads the state or
  // picks.
  void OpenField(ZYLPrtSelectObject* iField) {
    iField->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
  }
  // True for the same or the opposite direction. Only iFirst is normalised, so iSecond must be a
  // unit vector: (0, 3, 4) against (0, 0.6, 0.8) gives 5 / 5 = 1. A zero iFirst returns false
  // before the division.
  static bool Parallel(const ZYLMathVector& iFirst, const ZYLMathVector& iSecond) {
    return iFirst.Norm() > 0 && std::abs(std::abs(iFirst * iSecond) / iFirst.Norm() - 1.0) < 1e-9;
  }
  ZYLISpecObject_var sketch;
};

// The outcomes expected of a pick: the holding feature itself is used, a B-rep feature stands for
// the picked geometry, or a datum is added to the part.
enum class Made { Itself, BRep, NewDatum };

struct PickRow {
  const char* name;
  // The path picked and the feature of it that only holds (or stands for)
  // the geometry.
  std::function<ZYLHandler<ZYLPathElement>(ZYLISpecObject_var&)> path;
  // Unit vector expected of the draft, compared without regard to sign.
  ZYLMathVector direction;
  Made made;
};

// Each row is run through a whole command, from start to cancel. The path is built by a function
// so that its geometry and any datum come into being only when the row's turn comes.
TEST_F(DraftPicksTest, APickedLineOrPlaneGivesTheElementThatStandsForIt) {
  const ZYLMathVector alongZ(0, 0, 1);
  const PickRow rows[] = {
      {"a datum's line",
       [this](ZYLISpecObject_var& oHolder) {
         // An oblique line: (0, 3, 4) has length 5, hence the expected (0, 0.6, 0.8), which no
         // coordinate axis could match by chance.
         ZYLLine* line = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 3, 4));
         oHolder = Datum(line);
         auto path = ZYLMake<ZYLPathElement>(PartFeature());
         path->AddChildElement(oHolder.Get());
         path->AddChildElement(line);
         return path;
       },
       ZYLMathVector(0, 0.6, 0.8), Made::Itself},
      {"a sketch's line",
       [this](ZYLISpecObject_var& oHolder) {
         oHolder = sketch;
         auto path = ZYLMake<ZYLPathElement>(PartFeature());
         path->AddChildElement(sketch.Get());
         path->AddChildElement(SketchLine(ZYLMathVector(0, 0, 1)));
         return path;
       },
       // A sketch's edges are named by no report: a datum keeps the line.
       alongZ, Made::NewDatum},
      {"a sketch's plane",
       [this](ZYLISpecObject_var& oHolder) {
         oHolder = sketch;
         auto path = ZYLMake<ZYLPathElement>(PartFeature());
         path->AddChildElement(sketch.Get());
         // The sketch's axes are x and z, whose cross product is (0, -1, 0); the row's (0, 1, 0)
         // still matches because sign is ignored.
         path->AddChildElement(ZYLISketch_var(sketch)->GetSupport());
         return path;
       },
       ZYLMathVector(0, 1, 0), Made::NewDatum},
      {"the plane of the box's top",
       [this](ZYLISpecObject_var& oHolder) {
         oHolder = box;
         auto* top = static_cast<ZYLFace*>(FaceOf(Result(box.Get()), AtZ(20)));
         auto path = ZYLMake<ZYLPathElement>(PartFeature());
         path->AddChildElement(box.Get());
         // The path ends in the face's surface, not the face, so the command has to get back from
         // the geometry to the face that carries it.
         path->AddChildElement(top->GetSurface(nullptr));
         return path;
       },
       alongZ, Made::BRep},
      {"a line of no feature",
       [this](ZYLISpecObject_var& oHolder) {
         // A null holder marks geometry with no feature above it and skips the final comparison
         // with the holder.
         oHolder = ZYLISpecObject_var();
         ZYLLine* line = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(1, 1, 1), ZYLMathPoint(1, 1, 9));
         auto path = ZYLMake<ZYLPathElement>(PartFeature());
         path->AddChildElement(line);
         return path;
       },
       alongZ, Made::NewDatum},
  };
  for (const PickRow& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var holder;
    ZYLHandler<ZYLPathElement> path = row.path(holder);
    // Counted after the path is built, because the first row creates a datum of its own that must
    // not be taken for one made by the pick.
    const int datums = DatumCount();
    ZYLFrameDriver::StartCommand("DraftStandard");
    ASSERT_NE(DraftModify(), nullptr);
    OpenField(DraftModify()->GetPanel()->GetPullingDirList());
    ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "PullingDirection");
    ZYLFrameDriver::Pick(path.Get());
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PanelOption");
    ZYLISpecObject_var element = Draft()->GetPullingDirectionObject();
    ASSERT_TRUE(element);
    EXPECT_TRUE(Parallel(Draft()->GetPullingDirection(), row.direction));
    // What the draft reads of the element when it is buil
    ZYLMathVector read;
    ASSERT_TRUE(ZYLPrtElementDirection(element, read));
    EXPECT_TRUE(Parallel(read, row.direction));
    switch (row.made) {
      case Made::Itself:
        // Compares the objects behind the two handles, as different interface handles can stand
        // for one feature.
        EXPECT_EQ(element->GetImpl(0), holder->GetImpl(0));
        EXPECT_EQ(DatumCount(), datums);
        break;
      case Made::BRep:
        EXPECT_TRUE(ZYLIMfBRep_var(element.Get()));
        EXPECT_EQ(DatumCount(), datums);
        break;
      case Made::NewDatum:
        EXPECT_TRUE(element->IsSubTypeOf("MfDatum"));
        EXPECT_EQ(DatumCount(), datums + 1);
        break;
    }
    // Outside the first case the holder must not be what the draft refers to, even though it lies
    // on the picked path.
    if (holder && row.made != Made::Itself) {
      EXPECT_NE(element->GetImpl(0), holder->GetImpl(0));
    }
    ZYLFrameDriver::PressCancel("DraftPanel");
    EXPECT_TRUE(Drafts().empty());
    // The cancelled creation takes its datum back.
    EXPECT_EQ(DatumCount(), datums);
  }
}

// An edge or a line picked for the pulling direction at a point: the axis
// stands at that point; an edge's feature is journalled, a datum is not.
TEST_F(DraftPicksTest, AnEdgeOrLinePickedForThePullingDirectionPlacesTheAxisAtThePick) {
  ZYLCell* edge = nullptr;
  ZYLListPtrZYLCell edges;
  Result(box.Get())->GetAllCells(edges, 1);
  for (ZYLCell* cell : edges) {
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    static_cast<ZYLEdge*>(cell)->GetVertices(&start, &end);
    const ZYLMathPoint a = start->GetPoint()->GetMathPoint(), b = end->GetPoint()->GetMathPoint();
    // Both ends must lie at x = 20 and y = 20, which leaves only the vertical edge at that corner;
    // the other edges there have one end elsewhere.
    if (AtX(20)(a) && AtY(20)(a) && AtX(20)(b) && AtY(20)(b)) edge = cell;
  }
  ASSERT_NE(edge, nullptr);
  ZYLLine* line = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(5, 5, 0), ZYLMathPoint(5, 5, 30));
  ZYLISpecObject_var datum = Datum(line);
  const struct {
    const char* name;
    std::function<ZYLHandler<ZYLPathElement>()> path;
    ZYLMathPoint at;
    // Journal entries expected from the pick alone, in order.
    std::vector<std::string> records;
  } rows[] = {
      {"an edge of the box",
       [&] {
         auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({edge}, box), ZYLAdopt);
         return BodyPathTo(access.Get());
       },
       ZYLMathPoint(20, 20, 7), {"SetPullingDirection", "put_PullingDirectionElement"}},
      {"a datum's line",
       [&] {
         auto path = ZYLMake<ZYLPathElement>(PartFeature());
         path->AddChildElement(datum.Get());
         path->AddChildElement(line);
         return path;
       },
       ZYLMathPoint(5, 5, 12), {"SetPullingDirection"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLHandler<ZYLPathElement> path = row.path();
    auto point = ZYLMake<ZYLGraphicElementIntersection>(row.at);
    // The picked point goes last in the path, below the geometry it was picked on.
    path->AddChildElement(point.Get());
    ZYLFrameDriver::StartCommand("DraftStandard");
    ASSERT_NE(DraftModify(), nullptr);
    OpenField(DraftModify()->GetPanel()->GetPullingDirList());
    // Recording starts once the field is open, so that only what the pick itself journals is
    // compared.
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::Pick(path.Get());
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PanelOption");
    EXPECT_TRUE(Parallel(Draft()->GetPullingDirection(), ZYLMathVector(0, 0, 1)));
    EXPECT_TRUE(Draft()->GetPullingDirectionObject());
    EXPECT_EQ(Methods(), row.records);
    const ZYLMathPoint origin = DraftModify()->GetAxis()->GetOrigin();
    // The picked heights are neither ends nor midpoints: 7 on an edge from 0 to 20, and 12 on a
    // line from 0 to 30. An axis placed at one of those would fail here.
    EXPECT_NEAR((origin - row.at).Norm(), 0.0, 1e-12);
    ZYLExecLogJournal::Reset();
    ZYLFrameDriver::PressCancel("DraftPanel");
  }
}

// Drafted along a sketch's second line: the built draft keeps that line's
// direction, not the sketch's first line's.
TEST_F(DraftPicksTest, ADraftPulledAlongASketchLineIsBuiltAlongThatLine) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  SidesOnBottom();
  OpenField(DraftModify()->GetPanel()->GetPullingDirList());
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  path->AddChildElement(sketch.Get());
  path->AddChildElement(SketchLine(ZYLMathVector(0, 0, 1)));
  ZYLFrameDriver::Pick(path.Get());
  // Held before OK is pressed, because the command is gone afterwards and the built feature is
  // read through this handle.
  ZYLISpecObject_var draft(Draft().Get());
  ASSERT_TRUE(draft);
  ZYLFrameDriver::PressOK("DraftPanel");
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(Drafts().size(), 1u);
  // Read from the feature after the build. The sketch's first line runs along x, which would give
  // a dot product of 0 with z.
  const ZYLMathVector built = ZYLIDraft_var(draft.Get())->GetPullingDirection();
  EXPECT_TRUE(Parallel(built, ZYLMathVector(0, 0, 1))) << built.GetX() << " " << built.GetY() << " " << built.GetZ();
  EXPECT_NE(Result(draft.Get()), nullptr);
}

// The four sides hinged on the plane of a sketch at mid-height: the draft
// is built on a datum of that plane (the sketch itself offers none).
TEST_F(DraftPicksTest, ADraftHingedOnASketchsPlaneIsBuilt) {
  // A square of the box's own outline at z = 10, halfway up the 20 high box, so the sides have
  // material both above and below the hinge.
  ZYLISpecObject_var level = Sketch(kBoxSquare, true, 10);
  ZYLFrameDriver::StartCommand("DraftStandard");
  for (const PointTest& side : {AtX(0), AtX(20), AtY(0), AtY(20)}) PickFace(side);
  OpenField(DraftModify()->GetPanel()->GetNeutralList());
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  path->AddChildElement(level.Get());
  path->AddChildElement(ZYLISketch_var(level)->GetSupport());
  ZYLFrameDriver::Pick(path.Get());
  ZYLISpecObject_var draft(Draft().Get());
  ASSERT_TRUE(draft);
  // Only the neutral field was filled here, yet the pulling direction must be z, the normal of the
  // picked plane.
  EXPECT_TRUE(Parallel(Draft()->GetPullingDirection(), ZYLMathVector(0, 0, 1)));
  ZYLFrameDriver::PressOK("DraftPanel");
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(Drafts().size(), 1u);
  ZYLBody* drafted = Result(draft.Get());
  ASSERT_NE(drafted, nullptr);
  // Hinged at z = 10: the bottom and the top are no longer the box's.
  EXPECT_EQ(FaceOf(drafted, AtZ(0)) != nullptr, true);
  ZYLListPtrZYLCell vertices;
  drafted->GetAllCells(vertices, 0);
  int outside = 0;
  for (ZYLCell* vertex : vertices) {
    const ZYLMathPoint p = static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint();
    // Hinged at mid-height, the sides lean outwards at one end of the box and inwards at the
    // other. The wider end has two corners below x = 0 and two beyond x = 20, which makes four;
    // corners on the hinge stay within the tolerance.
    if (p.GetX() < -1e-6 || p.GetX() > 20 + 1e-6) ++outside;
  }
  EXPECT_EQ(outside, 4);
}

// The neutral and the parting element picked as planes.
TEST_F(DraftPicksTest, APlanePickedAsNeutralOrPartingIsThePlaneNotItsSketch) {
  ZYLPlane* plane = ZYLISketch_var(sketch)->GetSupport();
  ZYLPlane* datumPlane =
      part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, 10), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLISpecObject_var datum = Datum(datumPlane);
  const struct {
    const char* name;
    ZYLBaseUnknown* holder;
    ZYLPlane* picked;
    // Whether the pick must add a datum or reuse the one that already holds the plane.
    bool newDatum;
  } rows[] = {{"a sketch's plane", sketch.Get(), plane, true}, {"a datum's plane", datum.Get(), datumPlane, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    path->AddChildElement(row.holder);
    path->AddChildElement(row.picked);
    ZYLFrameDriver::StartCommand("DraftStandard");
    ASSERT_NE(DraftModify(), nullptr);
    OpenField(DraftModify()->GetPanel()->GetNeutralList());
    ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "NeutralElement");
    ZYLFrameDriver::Pick(path.Get());
    ZYLISpecObject_var neutral = Draft()->GetNeutral();
    ASSERT_TRUE(neutral);
    // True only for a datum other than the one made above. For the datum's own plane the second
    // half fails, so the whole must be false.
    EXPECT_EQ(neutral->IsSubTypeOf("MfDatum") && neutral->GetImpl(0) != datum->GetImpl(0), row.newDatum);
    EXPECT_NE(neutral->GetImpl(0), sketch->GetImpl(0));
    EXPECT_STREQ(ZYLPrtDraftFieldLabel(neutral), "Plane");
    auto* read = dynamic_cast<ZYLPlane*>(ZYLPrtGeometryOf(neutral));
    ASSERT_NE(read, nullptr);
    // The normals are compared through the cross product of the in-plane axes, so a copy may turn
    // those axes within the plane.
    EXPECT_TRUE(Parallel(read->GetFirstDirection() ^ read->GetSecondDirection(),
                         row.picked->GetFirstDirection() ^ row.picked->GetSecondDirection()));
    // The parting element: "with parting" ticked, then the plane.
    ZYLFrameDriver::Click("PartingOption");
    // Ticking the option moves the command to the parting element by itself, so no field is opened
    // before the second pick.
    ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "PartingElement");
    ZYLFrameDriver::Pick(path.Get());
    ZYLISpecObject_var parting = Draft()->GetParting();
    ASSERT_TRUE(parting);
    EXPECT_NE(parting->GetImpl(0), sketch->GetImpl(0));
    EXPECT_STREQ(ZYLPrtDraftFieldLabel(parting), "Plane");
    ZYLFrameDriver::PressCancel("DraftPanel");
  }
}

}  // namespace
