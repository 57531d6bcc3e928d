#include "ZYLPcbHeightRelations.h"

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLICkeParm.h"
#include "ZYLIElecBehaviour.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPcbTrace.h"

#include <string>

namespace {

ZYLICkeParm_var Height(ZYLBaseUnknown* iZone, const char* iName) {
  ZYLIPcbObject_var object(iZone);
  ZYLICkeParm_var parameter;
  if (!object || FAILED(object->GetAttribute(ZYLUnicodeString(iName), parameter))) return ZYLICkeParm_var();
  return parameter;
}

// A limit's offset parameter; empty when the limit has none.
ZYLICkeParm_var Offset(const ZYLISpecObject_var& iLimit) {
  ZYLIPrismLimit_var limit(iLimit);
  return limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
}

// iOutput follows iInput ("a1"), active; null (traced) when the factory
// gives none: it keeps one relation per output, and the pad's own
// symmetry relation, inactive, holds its start length.
ZYLCkeRelation* Tie(ZYLCkeParmFactory& iFactory, const char* iName, ZYLCkeParm* iOutput, ZYLCkeParm* iInput) {
  ZYLCkeRelation* relation =
      iOutput->GetDriver() ? nullptr : iFactory.CreateFormula(iName, "", "", iOutput, {iInput}, "a1", nullptr, false);
  if (!relation) {
    ZYLPcbTraceLine(0, std::string(iName) + " KO");
    return nullptr;
  }
  relation->Activate();
  return relation;
}

}  // namespace

HRESULT ZYLPcbTieZoneHeights(ZYLBaseUnknown* iZone, ZYLBaseUnknown* iPad, ZYLPcbHeightRelations& oRelations) {
  oRelations = ZYLPcbHeightRelations();
  ZYLIPrism_var prism(iPad);
  const ZYLICkeParm_var high = Height(iZone, "ElecHeightMax"), low = Height(iZone, "ElecHeightMin");
  ZYLIElecInternalServ_var services(iZone);
  ZYLIContainer_var container;
  if (services) services->GetElecContainer(container);
  ZYLICkeParmFactory_var factories(container);
  ZYLCkeParmFactory* factory = factories ? factories->GetFactory() : nullptr;
  const ZYLICkeParm_var end = prism ? Offset(prism->GetEndLimit()) : ZYLICkeParm_var();
  const ZYLICkeParm_var start = prism ? Offset(prism->GetStartLimit()) : ZYLICkeParm_var();
  ZYLCkeParm* heights[2] = {high ? high->GetParm() : nullptr, low ? low->GetParm() : nullptr};
  ZYLCkeParm* offsets[2] = {end ? end->GetParm() : nullptr, start ? start->GetParm() : nullptr};
  if (!factory || !heights[0] || !heights[1] || !offsets[0] || !offsets[1]) {
    ZYLPcbTraceLine(0, "heights not tied: no pad limits, heights or parameter factory");
    return E_FAIL;
  }
  // An offset that a relation drives already keeps it; nothing is made.
  bool free = true;
  for (ZYLCkeParm* offset : offsets)
    if (offset->GetUserAccess() == ZYLCkeDriven) {
      ZYLPcbTraceLine(0, "Relation :" + offset->GetDriver()->GetName());
      free = false;
    }
  if (!free) return S_OK;
  // The relations start from the pad as it stands.
  heights[0]->Valuate(offsets[0]->Value());
  heights[1]->Valuate(offsets[1]->Value());
  oRelations.end = Tie(*factory, "rel1", offsets[0], heights[0]);
  oRelations.start = Tie(*factory, "rel2", offsets[1], heights[1]);
  return S_OK;
}
