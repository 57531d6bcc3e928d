// Changes of a feature's time stamp, reference and father, each recorded
// in the current transaction (ZYLSpecChangeObject) before it is made.
#include "ZYLSpecModification.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTransaction.h"

void ZYLSpecObject::SetTimeStamp(int32_t iStamp) {
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeObject(this, ZYLSpecChangeObject::TimeStamp, GetTimeStamp(), iStamp));
  RestoreTimeStamp(iStamp);
}

void ZYLSpecObject::SetReferenceImpl(ZYLSpecObject* iReference, int) {
  if (iReference == _reference) return;
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeObject(this, ZYLSpecChangeObject::Reference, _reference, iReference));
  ZYLSpecObject* old = _reference;
  if (old && old->IsLoaded() && old->_referrers > 0) --old->_referrers;
  _reference = iReference;
  if (_reference && _reference->IsLoaded()) ++_reference->_referrers;
  // A link held as reference is counted; the link counting moves to the
  // new reference (the old link's index read before it is let go).
  if (_reference && !_reference->IsLoaded()) _reference->AddRef();
  CountReferenceLink(_reference, 1);
  CountReferenceLink(old, -1);
  if (old && !old->IsLoaded()) old->Release();
}

int ZYLSpecObject::ChangeFather(const char* iOldName, ZYLSpecObject* iNewFather, const char* iNewName) {
  ZYLSpecObject* old = GetFatherObject();
  if (!old || !iNewFather) return 0;
  // Out of the old father's attribute: this feature only loses its father.
  if (ZYLSpecAttribute* key = old->GetAttrKeyPtr(ZYLUnicodeString(iOldName ? iOldName : ""))) {
    if (key->GetType() == tk_list)
      old->RemoveSpecObject(key, this, 0);
    else if (old->GetSpecObjectPtr(key, 0) == this)
      old->UnsetAttributeValue(key, 0, 0);
  }
  iNewFather->SetSpecObject(iNewFather->GetAttrKeyPtr(ZYLUnicodeString(iNewName ? iNewName : "")), this, 0, 0, 0);
  return 0;
}
