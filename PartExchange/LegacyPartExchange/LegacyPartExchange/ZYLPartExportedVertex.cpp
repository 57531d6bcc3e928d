/*
 * Gives the exchange side the position of a modeler vertex and its properties. GetPoint goes from
 * the extended object to its cell interface and from there to the point, while the property
 * answers are generated by a macro around the _property member, which is set up with the kind
 * record below.
 */
#include "ZYLPartExportedVertex.h"

#include "ZYLCell.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"

ZYLImplementClass(ZYLPartExportedVertex, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXVertex", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeVertex, ZYLPartExportedVertex);
ZYLBindInterface(ZYLIExchangeProperty, ZYLPartExportedVertex);

namespace {
constexpr const char* kVertexClass = "ZYLPartExportedVertex";
const ZYLPartExportedKind kVertexKind{kVertexClass, "ZYLVertex", 0, 0, 0};
}  // namespace

ZYLPartExportedVertex::ZYLPartExportedVertex() : _property(kVertexKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedVertex");
}

ZYLPartDefinePropertyAnswers(ZYLPartExportedVertex)

HRESULT ZYLPartExportedVertex::GetPoint(double oPoint[3]) {
  return ZYLPartExportedRun("GetPoint", kVertexClass, 0, [&]() -> HRESULT {
    ZYLVertex* vertex = ZYLPartCellOf<ZYLVertex>(GetImpl(0));
    if (!vertex) return S_OK;
    // A vertex without a point is treated like an object that is no vertex: the coordinates stay
    // as they were.
    if (ZYLPoint* point = vertex->GetPoint()) {
      const ZYLMathPoint p = point->GetMathPoint();
      oPoint[0] = p.GetX(), oPoint[1] = p.GetY(), oPoint[2] = p.GetZ();
    }
    return S_OK;
  });
}
