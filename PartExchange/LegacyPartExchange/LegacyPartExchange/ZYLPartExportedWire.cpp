/*
 * Presents a modeler wire as a composite curve made of the 3D curves of its edges, and answers for
 * its properties. GetListOfElements does the real work and also feeds _property on the way, so the
 * properties taken from the edges depend on that call having been made. The remaining curve
 * methods just trace a warning and return.
 */
#include "ZYLPartExportedWire.h"

#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLMetaClass.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedTools.h"
#include "ZYLPartTrace.h"

#include <memory>

ZYLImplementClass(ZYLPartExportedWire, ZYLExtensionAdapter, ZYLDataExtension, "ZYLCXWire", "LegacyDocExchange");
ZYLBindInterface(ZYLIExchangeCompositeCurve, ZYLPartExportedWire);
ZYLBindInterface(ZYLIExchangeCurve, ZYLPartExportedWire);
ZYLBindInterface(ZYLIExchangeProperty, ZYLPartExportedWire);

namespace {
constexpr const char* kWireClass = "ZYLPartExportedWire";
const ZYLPartExportedKind kWireKind{kWireClass, "ZYLWire", 1, 0, 0};
}  // namespace

ZYLPartExportedWire::ZYLPartExportedWire() : _property(kWireKind) {
  ZYLPartTracePrint(1, "TracePart : CONSTRUCTOR ZYLPartExportedWire");
}

ZYLPartDefinePropertyAnswers(ZYLPartExportedWire)

ZYLListValZYLIExchangeCurve_var* ZYLPartExportedWire::GetListOfElements() {
  auto result = std::make_unique<ZYLListValZYLIExchangeCurve_var>();
  ZYLPartExportedRun("GetListOfElements", kWireClass, 0, [&]() -> HRESULT {
    ZYLWire* wire = ZYLPartDomainOf<ZYLWire>(GetImpl(0));
    if (!wire) return S_OK;
    const int n = wire->GetNbCellUses();
    ZYLPartTracePrint(1, " Nb Cells of the Wire : %d", n);
    for (int i = 1; i <= n; ++i) {
      // Cell uses count from 1, and a cell that is no edge is skipped, so positions in the result
      // need not match positions in the wire.
      auto* edge = dynamic_cast<ZYLEdge*>(wire->GetCell(i, nullptr));
      if (!edge) continue;
      // Reported before the curve is converted, so an edge whose curve is then left out still
      // contributes its properties.
      _property.ReportProperties(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(edge)),
                                 ZYLBaseUnknown_var(GetImpl(0)));
      // Two things can drop the edge here: no 3D curve could be made, or the curve offers no
      // exchange interface.
      if (ZYLCurve* curve = GlobalCreate3DCurve(edge->GetCurve(nullptr)))
        if (ZYLIExchangeCurve_var exchange(static_cast<ZYLBaseUnknown*>(curve)); exchange) result->Append(exchange);
    }
    return S_OK;
  });
  return result.release();
}

HRESULT ZYLPartExportedWire::GetEndPoints(double*, double*) {
  ZYLPartTracePrint(4, "WARNING : Methode GetEndPoints de ZYLPartExportedWire non implementee\n");
  return E_NOINTERFACE;
}

HRESULT ZYLPartExportedWire::GetParamExtents(double&, double&) {
  ZYLPartTracePrint(4, "WARNING : Methode GetParamExtents de ZYLPartExportedWire non implementee\n");
  return E_NOINTERFACE;
}

HRESULT ZYLPartExportedWire::GetParamAtPoint(int, const double*, double*) {
  ZYLPartTracePrint(4, "WARNING : Methode GetParamAtPoint de ZYLPartExportedWire non implementee\n");
  return E_NOINTERFACE;
}

// Answers 0 where the three methods above answer E_NOINTERFACE, and leaves the type as the caller
// had it.
HRESULT ZYLPartExportedWire::GetCurveType(IID&) {
  ZYLPartTracePrint(4, "WARNING : Methode GetCurveType de ZYLPartExportedWire non implementee\n");
  return 0;
}
