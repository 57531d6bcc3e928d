#include "ZYLPartTopologyTools.h"

#include "ZYLCurve.h"
#include "ZYLDXDumpFace.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIExchangeModel.h"
#include "ZYLPCurve.h"

#include <memory>

double ZYLPartLength(ZYLGeoFactory* iFactory, ZYLCurve* iCurve) {
  if (!iCurve || iCurve->GetLimits().IsEmpty()) return 0.0;
  std::unique_ptr<ZYLMassProperties1D> mass(ZYLDynCreateMassProperties1D(iFactory, iCurve));
  return mass->GetLength();
}

void ZYLPartRemove(ZYLGeoFactory* iFactory, ZYLKRNObject* iObject) {
  if (!iFactory || !iObject) return;
  try {
    iFactory->Remove(iObject, 0);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
  }
}

ZYLSurParam ZYLPartUVAt(const ZYLPCurve* iPCurve, double iParam) {
  ZYLSurParam p;
  iPCurve->EvalParam(ZYLCrvParam(iParam), p);
  return p;
}

ZYLDXDumpFace* ZYLPartDumpFace() { return DXDumpGetLevel() != 0 ? DXDumpGetFace() : nullptr; }

void ZYLPartEdgeCause(int iCode) {
  if (ZYLDXDumpFace* face = ZYLPartDumpFace()) face->AddEdgeCause(iCode);
}

std::string ZYLPartNameOf(const ZYLBaseUnknown_var& iElement) {
  ZYLIExchangeProperty_var property(iElement.Get());
  if (!property) return {};
  std::unique_ptr<char[]> name(property->GetName());
  if (!name) name.reset(property->GetLabel());
  return name ? std::string(name.get()) : std::string();
}

int64_t ZYLPartIdOf(const ZYLBaseUnknown_var& iElement) {
  int tag = 0;
  ZYLIExchangeProperty_var property(iElement.Get());
  if (property) property->GetTag(tag);
  return tag;
}

void ZYLPartFreeList(ZYLListValZYLBaseUnknown_var* iList) {
  if (!iList) return;
  iList->RemoveAll(1);
  delete iList;
}
