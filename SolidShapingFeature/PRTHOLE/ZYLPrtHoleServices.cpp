#include "ZYLPrtHoleServices.h"

#include "ZYLEnv.h"
#include "ZYLSpecObject.h"

namespace {
constexpr int HoleTraceMode = 0;
constexpr int HoleTraceBufferSize = 1024;
const bool holeThreadOn = ZYLGetEnvValue("HOLE_THREAD", nullptr) == 0;
}  // namespace

ZYLTrace& ZYLPrtHoleTrace() {
  static ZYLTrace trace("PRTHOLE", "Part PRTHOLE", HoleTraceMode, "STDERR", HoleTraceBufferSize);
  return trace;
}

void ZYLPrtHoleTraceLine(const char* iLine) { ZYLPrtHoleTrace().TraPutLN(iLine); }

bool ZYLPrtHoleThreadOn() { return holeThreadOn; }

ZYLSpecObject* ZYLPrtHoleSpec(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0)) : nullptr;
}

ZYLISpecObject_var ZYLPrtHoleFeature(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  if (!key || !iFeature->TestAttributeValue(key)) return ZYLISpecObject_var();
  return ZYLISpecObject_var(iFeature->GetSpecObject(key));
}

int ZYLPrtHoleInteger(ZYLSpecObject* iFeature, const char* iName, int iDefault) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  if (!key || !iFeature->TestAttributeValue(key)) return iDefault;
  return iFeature->GetInteger(key);
}

bool ZYLPrtHoleValued(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  return key && iFeature->TestAttributeValue(key);
}

double ZYLPrtHoleStored(const ZYLICkeParm_var& iParm, double iDefault) {
  ZYLIParmAsStored_var stored = iParm ? ZYLIParmAsStored_var(iParm.Get()) : ZYLIParmAsStored_var();
  return stored ? stored->GetValueStored() : iDefault;
}

void ZYLPrtHoleStore(const ZYLICkeParm_var& iParm, double iValue) {
  if (ZYLIParmAsStored_var stored = iParm ? ZYLIParmAsStored_var(iParm.Get()) : ZYLIParmAsStored_var())
    stored->SetValueStored(iValue);
}
