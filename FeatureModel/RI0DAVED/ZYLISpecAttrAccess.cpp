/*
 * Reads and writes a feature's attribute values for callers that hold only a key interface. Each
 * access function first turns the key into its ZYLSpecAttribute, then calls the matching
 * ZYLSpecObject method if both feature and attribute are there. Otherwise a read gives 0, null or
 * an empty handler, and a write does nothing. The tie in the header passes in the feature its
 * target supplies, and no state is kept here between calls.
 */
#include "ZYLISpecAttrAccess.h"

#include "ZYLISpecAttrKey.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

ZYLDefineInterface(ZYLISpecAttrAccess,
                   {0x5a0c71e2, 0x4b21, 0x4f0e, {0x9a, 0x11, 0x2c, 0x63, 0x70, 0x01, 0xa4, 0x0a}});
ZYLBindInterface(ZYLISpecAttrAccess, ZYLSpecObjectExt);

namespace {
// GetSpecAttribute may itself give null, so callers test this result and not iKey: one test then
// covers both a null key and a key without an attribute.
ZYLSpecAttribute* ZYLISpecAttrAccessAttribute(ZYLISpecAttrKey* iKey) {
  return iKey ? iKey->GetSpecAttribute() : nullptr;
}
}  // namespace

unsigned char ZYLSpecAccessTestValue(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  return iFeature && key && iFeature->TestAttributeValue(key) ? 1 : 0;
}

void ZYLSpecAccessUnsetValue(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  if (iFeature && key) iFeature->UnsetAttributeValue(key);
}

ZYLILinkableObject_var ZYLSpecAccessGetExternal(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFlavour,
                                                int iPosition) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  if (!iFeature || !key) return ZYLILinkableObject_var();
  // The handler holds the object while the second handler is built from it; on return it lets go,
  // and the result keeps the object through its own reference.
  ZYLBaseUnknown_var object = iFeature->GetExternalObject(key, iFlavour, iPosition);
  return ZYLILinkableObject_var(object.Get());
}

void ZYLSpecAccessSetExternal(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iObject,
                              int iPosition, int iDocToSave) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  if (iFeature && key) iFeature->SetExternalObject(key, iObject.Get(), iPosition, iDocToSave);
}

ZYLISpecObject* ZYLSpecAccessGetFeature(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, int iPosition) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  ZYLSpecObject* value = iFeature && key ? iFeature->GetSpecObject(key, iPosition) : nullptr;
  if (!value) return nullptr;
  // The value from GetSpecObject is not released here, so it is treated as borrowed. The local
  // handler drops its reference at the end of the function; the AddRef below is the one the caller
  // receives, and without it the returned pointer could outlive its object.
  ZYLISpecObject_var feature(value);
  ZYLISpecObject* result = feature.Get();
  if (result) result->AddRef();
  return result;
}

void ZYLSpecAccessSetFeature(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iValue,
                             int iPosition, int iRelative, int iDocToSave) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  // Only the feature and the key are tested: a null value is still converted and passed on to
  // SetSpecObject.
  if (iFeature && key) iFeature->SetSpecObject(key, ZYLSpecObjectOf(iValue.Get()), iPosition, iRelative, iDocToSave);
}

_SEQUENCE_octet* ZYLSpecAccessGetListOctet(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  // The list pointer goes out exactly as GetListOctet gives it, with no copy made here.
  return iFeature && key ? iFeature->GetListOctet(key) : nullptr;
}

void ZYLSpecAccessSetListOctet(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const _SEQUENCE_octet& iValues) {
  ZYLSpecAttribute* key = ZYLISpecAttrAccessAttribute(iKey);
  if (iFeature && key) iFeature->SetListOctet(key, iValues);
}
