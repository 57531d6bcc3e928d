/*
 * Presents a cloud of points as a polyline in two steps: GetPolyLineInfo gives the count by which
 * the caller sizes its array, then GetPolyLineData copies the coordinates as consecutive triples.
 */
#include "ZYLPartExportedCloudOfPoints.h"

#include "ZYLCloudOfPoints.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

#include <algorithm>

ZYLImplementClass(ZYLPartExportedCloudOfPoints, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCloudOfPointsKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangePolyLine, ZYLPartExportedCloudOfPoints);

namespace {
constexpr const char* kCloudOfPointsClass = "ZYLPartExportedCloudOfPoints";
}  // namespace

ZYLPartExportedCloudOfPoints::ZYLPartExportedCloudOfPoints() {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedCloudOfPoints");
}

HRESULT ZYLPartExportedCloudOfPoints::GetPolyLineInfo(int& oCount, short& oFirst, short& oSecond,
                                                      double oDirection[3]) {
  return ZYLPartExportedRun("GetPolyLineInfo", kCloudOfPointsClass, 0, [&]() -> HRESULT {
    // The outputs are cleared before the cast, so an object that is not a cloud reads as an empty
    // polyline, still with S_OK.
    oCount = 0;
    oFirst = oSecond = 0;
    oDirection[0] = oDirection[1] = oDirection[2] = 0.0;
    if (auto* cloud = dynamic_cast<ZYLCloudOfPoints*>(GetImpl(0))) oCount = cloud->GetNumberOfPoints();
    return S_OK;
  });
}

HRESULT ZYLPartExportedCloudOfPoints::GetPolyLineData(int iCount, double* oPoints) {
  return ZYLPartExportedRun("GetPolyLineData", kCloudOfPointsClass, 0, [&]() -> HRESULT {
    auto* cloud = dynamic_cast<ZYLCloudOfPoints*>(GetImpl(0));
    if (!cloud || !oPoints) return S_OK;
    // Never past the cloud's own points, whatever the caller asks.
    const int count = std::min(iCount, static_cast<int>(cloud->GetNumberOfPoints()));
    // If 10 points are asked of a cloud of 4, the first 12 values are written and the rest of the
    // array stays as it was. The caller is not told, so it should go by the count from
    // GetPolyLineInfo. A negative count copies nothing.
    for (int i = 0; i < count; ++i) {
      const ZYLMathPoint p = cloud->GetPoint(i);
      oPoints[3 * i] = p.GetX(), oPoints[3 * i + 1] = p.GetY(), oPoints[3 * i + 2] = p.GetZ();
    }
    return S_OK;
  });
}
