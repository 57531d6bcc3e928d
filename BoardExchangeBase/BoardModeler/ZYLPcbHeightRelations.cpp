#include "ZYLPcbHeightRelations.h"

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLError.h"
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

void Trace(const char* iFamily, const std::string& iLine) {
  if (iFamily) ZYLPcbTraceLineOf(iFamily, 0, iLine);
  else ZYLPcbTraceLine(0, iLine);
}

// iOutput follows iInput ("a1"): made inactive, given the set-up level,
// activated; null (traced) when the factory gives none or it cannot drive.
ZYLCkeRelation* Tie(ZYLCkeParmFactory& iFactory, const char* iName, ZYLCkeParm* iOutput, ZYLCkeParm* iInput,
                    int iSetUpLevel, const char* iFamily) {
  ZYLCkeRelation* relation = nullptr;
  ZYLTry {
    ZYLCkeRelation* made = iFactory.CreateFormula(iName, "", "", iOutput, {iInput}, "a1", nullptr, false);
    if (made && iSetUpLevel) made->SetLevel(iSetUpLevel);
    if (made) made->Activate();
    relation = made;
  }
  ZYLCatch(ZYLError, e) {
    Trace(iFamily, std::string(iName) + ": " + e->GetNLSMessage().Std());
    e->Flush();
  }
  ZYLEndTry;
  if (!relation) Trace(iFamily, std::string(iName) + " KO");
  return relation;
}

}  // namespace

HRESULT ZYLPcbTieZoneHeights(ZYLBaseUnknown* iZone, ZYLBaseUnknown* iPad, ZYLPcbHeightRelations& oRelations,
                             int iSetUpLevel, const char* iTraceFamily) {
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
  if (!heights[0] || !heights[1] || !offsets[0] || !offsets[1]) {
    Trace(iTraceFamily, "heights not tied: no pad limits or heights");
    return E_FAIL;
  }
  // An offset that an active relation drives already keeps it; nothing is
  // made.
  bool free = true;
  for (ZYLCkeParm* offset : offsets)
    if (const ZYLCkeRelation* driver = offset->GetDriver(); driver && driver->IsActive()) {
      Trace(iTraceFamily, "Relation :" + driver->GetName());
      free = false;
    }
  if (!free) return S_OK;
  // The relations start from the pad as it stands.
  heights[0]->Valuate(offsets[0]->Value());
  heights[1]->Valuate(offsets[1]->Value());
  if (!factory) {
    // The heights still tell the pad as it stands; nothing ties them.
    Trace(iTraceFamily, "rel1 KO");
    Trace(iTraceFamily, "rel2 KO");
    return E_FAIL;
  }
  oRelations.end = Tie(*factory, "rel1", offsets[0], heights[0], iSetUpLevel, iTraceFamily);
  oRelations.start = Tie(*factory, "rel2", offsets[1], heights[1], iSetUpLevel, iTraceFamily);
  return S_OK;
}
