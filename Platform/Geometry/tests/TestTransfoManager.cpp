// The transformation manager: images, parameter transformations measured
// on the images, their signs, and moves in place.
#include <gtest/gtest.h>

#include "GeometryTestSupport.h"
#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLLine.h"
#include "ZYLMathLine.h"
#include "ZYLPlane.h"
#include "ZYLCircle.h"
#include "ZYLPoint.h"

namespace {

// A manager whose copies of lines and planes are parametrised otherwise
// than the transformed sources (the same points in space).
class ReparametrisingManager : public ZYLTransfoManager {
 public:
  // Reversed, Slower and Curved act on lines and Swapped acts on planes. An object the kind does
  // not concern gets the base class image.
  enum Kind { Reversed, Slower, Swapped, Curved };
  ReparametrisingManager(ZYLGeoFactory* target, Kind kind)
      : ZYLTransfoManager(target, ZYLMathTransformation(ZYLMathVector(1, 2, 3))), _kind(kind) {}

 protected:
  // Overrides the step that builds an image, so that the manager has to measure the parameter map
  // between a source and an image it did not make itself.
  ZYLKRNObject* MakeImage(const ZYLKRNObject* object) override {
    ZYLGeoFactory* f = GetTargetFactory();
    if (const auto* line = dynamic_cast<const ZYLLine*>(object)) {
      const ZYLMathPoint o = Apply(line->GetOrigin());
      const ZYLMathVector d = Apply(line->GetDirection());
      switch (_kind) {
        // The origin moves to the far end and the direction turns round: o + t*d equals (o + d) +
        // (1 - t)*(-d), so source parameter t lies at 1 - t on the image.
        case Reversed: return f->CreateLine(o + d, -d, ZYLCrvLimits(0, 1));
        // Half the direction needs twice the parameter, so t lies at 2t, and the limits grow to
        // 0..2 to cover the same segment.
        case Slower: return f->CreateLine(o, d * 0.5, ZYLCrvLimits(0, 2));
        // An arc of radius 5 in place of a straight segment: no a*t + b can carry the line's
        // points onto it.
        case Curved: return f->CreateCircle(o, d, ZYLMathVector(0, 0, 1) ^ d, 5.0, ZYLCrvLimits(0, 1));
        default: break;
      }
    }
    // The two directions trade places, so the point at (u, v) on the source is at (v, u) on the
    // image.
    if (const auto* plane = dynamic_cast<const ZYLPlane*>(object); plane && _kind == Swapped)
      return f->CreatePlane(Apply(plane->GetOrigin()), Apply(plane->GetSecondDirection()), Apply(plane->GetFirstDirection()));
    return ZYLTransfoManager::MakeImage(object);
  }

 private:
  Kind _kind;
};

class TransfoManagerTest : public ::testing::Test {
 protected:
  ZYLGeoFactoryKRN factory;
  ZYLLine* line = factory.CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(2, 0, 0), ZYLCrvLimits(0, 1));
  ZYLPlane* plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
};

TEST_F(TransfoManagerTest, SimilaritiesKeepTheParameters) {
  // Nine matrix coefficients, then the translation: z becomes 10 - z. This reverses orientation in
  // space, yet the signs expected below stay 1, because they belong to the parameter maps and not
  // to the transformation.
  double mirror[12] = {1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 10};
  const ZYLMathTransformation transformations[] = {
      ZYLMathTransformation(ZYLMathVector(5, 0, 0)),
      ZYLMathTransformation(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), ZYLPIBY2),
      ZYLMathTransformation(mirror)};
  for (const ZYLMathTransformation& t : transformations) {
    ZYLTransfoManager manager(&factory, t);
    ZYLCurve* curve = nullptr;
    const ZYLMathTransformation1D* w = nullptr;
    manager.ComputeW(line, curve, w);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsIdentity());
    EXPECT_EQ(ZYLTransfoManager::GetSign(*w), 1);
    ZYLSurface* surface = nullptr;
    const ZYLMathTransformation2D* uv = nullptr;
    manager.ComputeUV(plane, surface, uv);
    ASSERT_NE(uv, nullptr);
    EXPECT_TRUE(uv->IsIdentity());
    EXPECT_NE(surface, plane);
    // The same answers again, from the manager's memory.
    const ZYLMathTransformation1D* again = nullptr;
    // ComputeW has to come first. The test compares addresses, so an equal map built afresh would
    // not pass.
    manager.RetrieveTransfoW(line, again);
    EXPECT_EQ(again, w);
  }
}

TEST_F(TransfoManagerTest, ReparametrisedImagesGiveTheirMaps) {
  struct Case {
    // Each case expects image parameter = a * source parameter + b, and the sign of a.
    ReparametrisingManager::Kind kind;
    double a, b;
    int sign;
  } cases[] = {{ReparametrisingManager::Reversed, -1, 1, -1}, {ReparametrisingManager::Slower, 2, 0, 1}};
  for (const Case& c : cases) {
    ReparametrisingManager manager(&factory, c.kind);
    ZYLCurve* image = nullptr;
    const ZYLMathTransformation1D* w = nullptr;
    manager.ComputeW(line, image, w);
    ASSERT_NE(w, nullptr);
    double a = 0, b = 0;
    w->GetCoef(a, b);
    EXPECT_NEAR(a, c.a, 1e-12);
    EXPECT_NEAR(b, c.b, 1e-12);
    EXPECT_EQ(ZYLTransfoManager::GetSign(*w), c.sign);
    // Checks the direction of the map, from source to image. At 0.3, Reversed gives 0.7 and Slower
    // gives 0.6; the inverse map would give 0.15 for Slower and land on another point.
    ExpectNear(image->Eval(ZYLCrvParam(a * 0.3 + b)), manager.Apply(line->Eval(ZYLCrvParam(0.3))), 1e-9);
  }
  ReparametrisingManager swapped(&factory, ReparametrisingManager::Swapped);
  ZYLSurface* image = nullptr;
  const ZYLMathTransformation2D* uv = nullptr;
  swapped.ComputeUV(plane, image, uv);
  ASSERT_NE(uv, nullptr);
  // Swapping u and v has determinant 0*0 - 1*1 = -1.
  EXPECT_EQ(ZYLTransfoManager::GetSign(*uv), -1);
}

// A missing map does not mean a missing image: the curve is still returned, and callers must test
// w separately.
TEST_F(TransfoManagerTest, NoMapWhenTheImageIsNotAffine) {
  ReparametrisingManager manager(&factory, ReparametrisingManager::Curved);
  ZYLCurve* image = nullptr;
  const ZYLMathTransformation1D* w = nullptr;
  manager.ComputeW(line, image, w);
  EXPECT_NE(image, nullptr);
  EXPECT_EQ(w, nullptr);
  // Null in, null out.
  manager.ComputeW(nullptr, image, w);
  // The image still held the arc of the previous call, so this shows that a null source overwrites
  // the output instead of leaving it alone.
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(w, nullptr);
}

TEST_F(TransfoManagerTest, ComputeAndImagesInPlace) {
  ZYLCartesianPoint* point = factory.CreateCartesianPoint(ZYLMathPoint(1, 1, 1));
  // The trailing 1 asks for a move in place, which IsInPlace reports back.
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(ZYLMathVector(0, 0, 4)), 1);
  EXPECT_EQ(manager.IsInPlace(), 1);
  ZYLKRNObject* image = nullptr;
  manager.Compute(point, image);
  auto* moved = dynamic_cast<ZYLPoint*>(image);
  ASSERT_NE(moved, nullptr);
  // Geometry is copied; a copy made by the move is its own image.
  EXPECT_NE(moved, static_cast<ZYLPoint*>(point));
  ExpectNear(moved->GetMathPoint(), ZYLMathPoint(1, 1, 5));
  ZYLKRNObject* again = nullptr;
  manager.Compute(moved, again);
  // Were the copy transformed again, it would end at z = 9 as a different object.
  EXPECT_EQ(again, image);
}

// The report: one item per added object, in the order added, old -> image;
// flag 1 leaves out an object that is its own image; no journal, nothing.
TEST_F(TransfoManagerTest, WriteReport) {
  ZYLCartesianPoint* first = factory.CreateCartesianPoint(ZYLMathPoint(1, 1, 1));
  ZYLCartesianPoint* second = factory.CreateCartesianPoint(ZYLMathPoint(2, 2, 2));
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(ZYLMathVector(0, 0, 4)));
  // Added in the opposite order to their creation, so that the report's order can only match if it
  // follows the calls to Add.
  manager.Add(second);
  manager.Add(first);
  manager.Run();
  manager.WriteReport(nullptr, 23, 1);
  ZYLKRNJournalList journal;
  manager.WriteReport(&journal, 23, 1);
  ASSERT_EQ(journal.GetNumberOfEntries(), 2);
  const ZYLCartesianPoint* sources[2] = {second, first};
  for (int i = 0; i < 2; ++i) {
    ZYLKRNJournalItem* item = journal.GetEntry(i)->CastToReportItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), 23);
    ASSERT_EQ(item->GetOldObjects().Size(), 1);
    ASSERT_EQ(item->GetNewObjects().Size(), 1);
    // These lists count from 1, so index 1 is their sole element.
    EXPECT_EQ(item->GetOldObjects()[1], static_cast<const ZYLGeometry*>(sources[i]));
    // Both sides are brought to ZYLKRNObject, the type ReadImage returns, before the pointers are
    // compared.
    EXPECT_EQ(static_cast<ZYLKRNObject*>(dynamic_cast<ZYLCartesianPoint*>(item->GetNewObjects()[1])),
              manager.ReadImage(sources[i]));
  }
  // Moved in place, a copy made by the move is reported; an object that is
  // its own image is not with flag 1, and is with flag 0.
  ZYLTransfoManager inPlace(&factory, ZYLMathTransformation(ZYLMathVector(0, 0, 4)), 1);
  inPlace.Add(first);
  inPlace.Run();
  ZYLKRNObject* moved = inPlace.ReadImage(first);
  // The copy becomes an added object too, next to the point it was made from, which gives the
  // manager one object of each sort.
  inPlace.Add(moved);
  ZYLKRNJournalList kept;
  inPlace.WriteReport(&kept, 24, 1);
  EXPECT_EQ(kept.GetNumberOfEntries(), 1);
  inPlace.WriteReport(&kept, 24, 0);
  // The second report is appended to the same journal: one item from the call with flag 1, plus
  // two from the call with flag 0.
  EXPECT_EQ(kept.GetNumberOfEntries(), 3);
}

}  // namespace
