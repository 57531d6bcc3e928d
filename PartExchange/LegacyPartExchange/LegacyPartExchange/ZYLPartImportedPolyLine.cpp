/*
 * Makes an exchange polyline either as separate lines or as one cloud of points, depending on the
 * curve type the element reports. The coordinates are read in one block and checked before the
 * container is asked for. An element with no polyline data or no point gives null, while bad
 * coordinates or a failed creation raise an error. The lines go back in the returned list alone;
 * the cloud is also recorded in the mapping.
 */
#include "ZYLPartImportedPolyLine.h"

#include "ZYLCloudOfPoints.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

#include <cmath>
#include <vector>

ZYLImplementClass(ZYLPartImportedPolyLine, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
constexpr const char* kPolyLineError = "ZYLPartImportedPolyLine.Error.PolyLine";
// The most points a polyline may announce (the array is sized from it).
constexpr int kMaxPolyLinePoints = 1 << 24;
}  // namespace

ZYLPartImportedPolyLine::ZYLPartImportedPolyLine() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedPolyLine");
}

ZYLPartImportedPolyLine::~ZYLPartImportedPolyLine() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedPolyLine");
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedPolyLine::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                            ZYLPartInterface* iPart) {
  try {
    ZYLIExchangePolyLine_var polyline(iElement.Get());
    if (!polyline) return nullptr;
    int count = 0;
    short first = 0, second = 0;
    double direction[3] = {0, 0, 0};
    if (polyline->GetPolyLineInfo(count, first, second, direction) != S_OK) return nullptr;
    // A count below 1 has no point to read.
    if (count < 1) return nullptr;
    if (count > kMaxPolyLinePoints) ZYLPartRefuse(iElement, kPolyLineError);
    std::vector<double> points(3 * static_cast<size_t>(count));
    if (polyline->GetPolyLineData(count, points.data()) != S_OK) ZYLPartRefuse(iElement, kPolyLineError);
    // One NaN or infinite coordinate refuses the whole polyline, before any geometry exists.
    for (double v : points)
      if (!std::isfinite(v)) ZYLPartRefuse(iElement, kPolyLineError);
    ZYLPartTracePrint(2, "Create Polyline in Part : \n");
    ZYLPartTraceName(iElement, 4, "Polyline to create in Part : %s \n");
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    const double tolerance = factory->GetResolution();
    ZYLPartCreationFrame frame(factory);
    ZYLIExchangeCurve_var curve(iElement.Get());
    IID type{};
    // An element with no curve interface, or whose type can't be read, takes the cloud road as
    // well.
    const bool lines = curve && curve->GetCurveType(type) == S_OK && type == IID_ZYLIExchangePolyLine;
    // Point i, counted from 0, starts at index 3 * i: point 2 is read from entries 6, 7 and 8.
    const auto at = [&](int i) {
      return ZYLMathPoint(points[3 * static_cast<size_t>(i)], points[3 * static_cast<size_t>(i) + 1],
                          points[3 * static_cast<size_t>(i) + 2]);
    };
    if (lines) {
      ZYLPartTracePrint(1, "PolyLine IGES --> Ensemble de ZYLLines.");
      ZYLPartTracePrint(6, "Nb of Line from PolyLine to create in Part : %d \n", count - 1);
      // A count of n gives at most n - 1 lines: 4 points of which the second and third coincide
      // give 2. A single point gives no segment, and the frame is released without a line. A
      // segment exactly as long as the tolerance is still made.
      for (int i = 0; i + 1 < count; ++i) {
        const ZYLMathPoint a = at(i), b = at(i + 1);
        if (a.DistanceTo(b) < tolerance) {
          ZYLPartTracePrint(6, "Line is too small to be created ... Degenerate \n");
          continue;
        }
        ZYLLine* line = factory->CreateLine(a, b);
        // The error leaves while the frame still holds the earlier lines, so they are removed with
        // it.
        if (!line) ZYLPartRefuse(iElement, kPolyLineError);
        frame.Append(line);
      }
      return frame.Release();
    }
    ZYLPartTracePrint(1, "PolyLine IGES --> ZYLCloudOfPoints.");
    std::vector<ZYLMathPoint> cloudPoints;
    cloudPoints.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) cloudPoints.push_back(at(i));
    ZYLCloudOfPoints* cloud = factory->CreateCloudOfPoints(cloudPoints, tolerance);
    if (!cloud) ZYLPartRefuse(iElement, kPolyLineError);
    frame.Append(cloud);
    StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(cloud), ZYLPartStatusCreated);
    return frame.Release();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedPolyLine::CreateInSolidShaping !!!\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
