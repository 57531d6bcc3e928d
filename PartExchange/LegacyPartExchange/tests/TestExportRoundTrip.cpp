// A container exported and imported again: every point, line, circle and
// ellipse of the source has its counterpart in the copy, matching at 100
// samples within 10 x resolution, and the source file stays as it was.
#include "PartExchangeTestSupport.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "ZYLCircle.h"
#include "ZYLCurve.h"
#include "ZYLEdgeCurve.h"
#include "ZYLEllipse.h"
#include "ZYLKnotVector.h"
#include "ZYLLine.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPoint.h"

namespace {

constexpr double kRoundTripPi = 3.14159265358979323846;

std::string RoundTripBytes(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The largest distance from the source curve's samples to the other curve.
double RoundTripDistance(const ZYLCurve* iSource, const ZYLCurve* iOther, double iTolerance) {
  double worst = 0.0;
  const ZYLCrvLimits& s = iSource->GetLimits();
  const ZYLCrvLimits& o = iOther->GetLimits();
  for (int i = 0; i <= 100; ++i) {
    const double r = i / 100.0;
    const ZYLMathPoint p = iSource->Eval(ZYLCrvParam(s.GetLow() + (s.GetHigh() - s.GetLow()) * r));
    // The nearest of a coarse scan, refined.
    double best = 1e300, at = o.GetLow();
    for (int j = 0; j <= 200; ++j) {
      const double t = o.GetLow() + (o.GetHigh() - o.GetLow()) * j / 200.0;
      const double d = iOther->Eval(ZYLCrvParam(t)).DistanceTo(p);
      if (d < best) best = d, at = t;
    }
    double t = at;
    if (iOther->LocateParam(p, at, iTolerance, t) && o.IsInside(ZYLCrvParam(t), iTolerance))
      best = std::min(best, iOther->Eval(ZYLCrvParam(t)).DistanceTo(p));
    worst = std::max(worst, best);
  }
  return worst;
}

class ExportRoundTripTest : public PartExchangeTest {
 protected:
  ZYLIExchangeInterface_var Input(const std::string& iName) {
    ZYLIExchangeInterface_var in(new ZYLNKRNInterface, ZYLAdopt);
    EXPECT_EQ(S_OK, in->InitializeAsInput(ZYLUnicodeString((scratch / iName).c_str())));
    return in;
  }
};

TEST_F(ExportRoundTripTest, NKRNToNKRNKeepsEveryPointAndCanonicalCurve) {
  const ZYLMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  {
    ZYLIExchangeInterface_var source = Output("source");
    ZYLGeoFactory* f = Factory(source);
    f->CreateCartesianPoint(ZYLMathPoint(1.5, -2, 0));
    f->CreateCartesianPoint(ZYLMathPoint(100, 200, -300));
    f->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(10, 5, 1));
    f->CreateLine(ZYLMathPoint(-20, 3, 3), ZYLMathVector(0, 0, 1), ZYLCrvLimits(-4, 9));
    f->CreateCircle(ZYLMathPoint(1, 2, 3), X, Y, 10.0, ZYLCrvLimits(0.0, 2 * kRoundTripPi));
    f->CreateCircle(ZYLMathPoint(0, 0, 50), Y, Z, 4.0, ZYLCrvLimits(0.5, 2.5));
    f->CreateEllipse(ZYLMathPoint(5, 5, 5), X, Z, 8.0, 3.0, ZYLCrvLimits(0.0, 2 * kRoundTripPi));
    f->CreateEllipse(ZYLMathPoint(-5, 0, 0), Y, X * -1.0, 6.0, 2.0, ZYLCrvLimits(1.0, 4.0));
    ASSERT_EQ(S_OK, source->Close());
    source->Clean();
  }
  const std::string before = RoundTripBytes(scratch / "source.NKRN");
  ZYLIExchangeInterface_var in = Input("source");
  ZYLIExchangeInterface_var copy = Output("copy");
  const double tolerance = 10.0 * Factory(in)->GetResolution();
  std::vector<ZYLKRNObject*> sources;
  {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(in->GetListOfElements());
    ASSERT_TRUE(list);
    for (int i = 1; i <= list->Size(); ++i) {
      ZYLBaseUnknown_var element = (*list)[i];
      sources.push_back(ZYLKRNObject::FromInterface(element.Get()));
      EXPECT_FALSE(Import(element, copy)) << element->IsA();
    }
  }
  ASSERT_EQ(sources.size(), 8u);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> made(copy->GetListOfElements());
  std::vector<ZYLBaseUnknown*> copies;
  for (int i = 1; i <= made->Size(); ++i) copies.push_back((*made)[i].Get());

  for (ZYLKRNObject* object : sources) {
    bool found = false;
    if (auto* point = dynamic_cast<ZYLPoint*>(object)) {
      for (ZYLBaseUnknown* c : copies)
        if (auto* p = dynamic_cast<ZYLPoint*>(c); p && p->GetMathPoint().DistanceTo(point->GetMathPoint()) <= tolerance)
          found = true;
    } else if (auto* curve = dynamic_cast<ZYLCurve*>(object)) {
      for (ZYLBaseUnknown* c : copies) {
        auto* other = dynamic_cast<ZYLCurve*>(c);
        if (!other || dynamic_cast<ZYLEdgeCurve*>(other) || std::string(other->IsA()) != curve->IsA()) continue;
        found = found || (RoundTripDistance(curve, other, tolerance) <= tolerance && RoundTripDistance(other, curve, tolerance) <= tolerance);
      }
    }
    EXPECT_TRUE(found) << object->GetType();
  }
  EXPECT_EQ(S_OK, in->Close());
  EXPECT_EQ(before, RoundTripBytes(scratch / "source.NKRN"));
  // The run's results hold the source's objects: let them go before the
  // source container does.
  StaticMapping().Clear();
}

}  // namespace
