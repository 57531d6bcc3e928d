/*
 * Answers the exchange line interface for a modeler line by copying its origin and direction into
 * the caller's arrays. The B-spline interface bound here is served by the base class, which
 * receives the class name from the constructor.
 */
#include "ZYLPartExportedLine.h"

#include "ZYLIExchangeCurves.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartExportedLine, ZYLPartExportedCanonicalCurve, ZYLDataExtension, "ZYLLineKRN",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeLine, ZYLPartExportedLine);
ZYLBindInterface(ZYLIExchangeBSplineCurve, ZYLPartExportedLine);

namespace {
constexpr const char* kLineClass = "ZYLPartExportedLine";
}  // namespace

ZYLPartExportedLine::ZYLPartExportedLine() : ZYLPartExportedCanonicalCurve(kLineClass) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedLine");
}

HRESULT ZYLPartExportedLine::GetLineData(double oOrigin[3], double oDirection[3]) {
  return ZYLPartExportedRun("GetLineData", kLineClass, 0, [&]() -> HRESULT {
    auto* line = dynamic_cast<ZYLLine*>(GetImpl(0));
    // An object that is no line leaves both arrays as the caller passed them, and the body still
    // answers S_OK.
    if (!line) return S_OK;
    const ZYLMathPoint& o = line->GetOrigin();
    const ZYLMathVector& d = line->GetDirection();
    oOrigin[0] = o.GetX(), oOrigin[1] = o.GetY(), oOrigin[2] = o.GetZ();
    oDirection[0] = d.GetX(), oDirection[1] = d.GetY(), oDirection[2] = d.GetZ();
    return S_OK;
  });
}
