// A part whose sketches lie in the plane z = 5 (H along x, V along y), for
// the tests of the sections, axes and centre curves: sketches drawn by a
// function, startups of the inputs made as the part factory makes them.
#ifndef SketchFixture_h
#define SketchFixture_h

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLPrtCont.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

// Draws with the sketch's factory; the second argument is the part's
// resolution.
using SketchDrawing = std::function<void(ZYLI2DWFFactory&, double)>;

inline void SketchPolygon(ZYLI2DWFFactory& f, const std::vector<std::pair<double, double>>& iCorners,
                          bool iClosed = true) {
  std::vector<ZYLI2DPoint*> points;
  for (const auto& [h, v] : iCorners) points.push_back(f.CreatePoint(h, v));
  for (size_t i = 0; i + 1 < points.size(); ++i) f.CreateLine(points[i], points[i + 1]);
  if (iClosed) f.CreateLine(points.back(), points.front());
}

inline void SketchSquare(ZYLI2DWFFactory& f, double) { SketchPolygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }

class SketchPartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    part = ZYLPrtCont::Create();
  }
  void TearDown() override {
    part->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  double Resolution() { return part->GetGeometricContainer()->GetResolution(); }
  // A part's sketch with that drawing, updated.
  ZYLISpecObject_var Sketch(const SketchDrawing& iDraw) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    if (iDraw) iDraw(*ZYLISketch_var(sketch)->GetFactory(), Resolution());
    sketch->Update();
    return sketch;
  }
  // A startup of that type with those attributes ({name, kind}), lists of
  // that kind when iList is set.
  ZYLSpecObject* StartUp(const char* iType, const std::vector<std::pair<const char*, int>>& iAttributes,
                         bool iList = false) {
    const ZYLUnicodeString type(iType);
    if (ZYLSpecObject* found = part->LocateStartUp(type)) return found;
    ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(type, type, part);
    for (const auto& [name, kind] : iAttributes)
      iList ? startup->AddAttribute(ZYLUnicodeString(name), tk_list, kind)
            : startup->AddAttribute(ZYLUnicodeString(name), kind);
    return startup;
  }
  size_t Objects() { return part->GetGeometricContainer()->GetContainer()->GetObjectCount(); }

  ZYLPrtCont* part = nullptr;

 private:
  int _previousCheck = 0;
};

#endif
