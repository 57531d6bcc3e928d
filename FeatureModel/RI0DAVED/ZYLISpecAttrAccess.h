// Access to a feature's attribute values by key (ZYLISpecAttrKey, as
// ZYLSpecObject::GetAttrKey or a catalog key cache gives it), for the
// frameworks that reach features through interfaces only. Answered by every
// feature (bound to ZYLSpecObjectExt); each operation is the feature's own
// access by key (ZYLSpecObject), with its rules for inherited values.
//
// Lifetime: GetExternalObject and GetSpecObject answer handlers or counted
// pointers as stated; GetListOctet answers a new list the caller deletes.
//
// Failures: a null key reads as empty and writes nothing; a write of a kind
// the attribute does not hold raises the feature modeler's TypeMismatch.
#ifndef ZYLISpecAttrAccess_h
#define ZYLISpecAttrAccess_h

#include "ZYLDictionary.h"
#include "ZYLILinkableObject.h"
#include "ZYLSequence.h"

class ZYLISpecAttrKey;
class ZYLISpecObject;
class ZYLSpecObject;

class ZYLISpecAttrAccess : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecAttrAccess);

 public:
  // 1 when the attribute has a value (own or inherited).
  virtual unsigned char TestAttributeValue(ZYLISpecAttrKey* iKey) = 0;
  virtual void UnsetAttributeValue(ZYLISpecAttrKey* iKey) = 0;
  // The object an external value links to (as ZYLILinkableObject), or null.
  virtual ZYLILinkableObject_var GetExternalObject(ZYLISpecAttrKey* iKey, int iFlavour = 0,
                                                   int iPosition = 0) = 0;
  virtual void SetExternalObject(ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iObject, int iPosition = 0,
                                 int iDocToSave = 0) = 0;
  // The feature of a feature value (one reference for the caller), or null.
  virtual ZYLISpecObject* GetSpecObject(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual void SetSpecObject(ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iFeature, int iPosition = 0,
                             int iRelative = 0, int iDocToSave = 0) = 0;
  // A copy of an octet list value (the caller deletes it), or null.
  virtual _SEQUENCE_octet* GetListOctet(ZYLISpecAttrKey* iKey) = 0;
  virtual void SetListOctet(ZYLISpecAttrKey* iKey, const _SEQUENCE_octet& iValues) = 0;
};
ZYLDeclareHandler(ZYLISpecAttrAccess);

// The operations on the feature's data, shared by every binding.
unsigned char ZYLSpecAccessTestValue(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey);
void ZYLSpecAccessUnsetValue(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey);
ZYLILinkableObject_var ZYLSpecAccessGetExternal(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, int iFlavour,
                                                int iPosition);
void ZYLSpecAccessSetExternal(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iObject,
                              int iPosition, int iDocToSave);
ZYLISpecObject* ZYLSpecAccessGetFeature(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, int iPosition);
void ZYLSpecAccessSetFeature(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iValue,
                             int iPosition, int iRelative, int iDocToSave);
_SEQUENCE_octet* ZYLSpecAccessGetListOctet(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey);
void ZYLSpecAccessSetListOctet(ZYLSpecObject* iFeature, ZYLISpecAttrKey* iKey, const _SEQUENCE_octet& iValues);

template <class T>
class TIEZYLISpecAttrAccess : public ZYLTie<ZYLISpecAttrAccess, T> {
 public:
  using ZYLTie<ZYLISpecAttrAccess, T>::ZYLTie;
  unsigned char TestAttributeValue(ZYLISpecAttrKey* iKey) override {
    return ZYLSpecAccessTestValue(this->Target()->GetSpecObject(), iKey);
  }
  void UnsetAttributeValue(ZYLISpecAttrKey* iKey) override {
    ZYLSpecAccessUnsetValue(this->Target()->GetSpecObject(), iKey);
  }
  ZYLILinkableObject_var GetExternalObject(ZYLISpecAttrKey* iKey, int iFlavour, int iPosition) override {
    return ZYLSpecAccessGetExternal(this->Target()->GetSpecObject(), iKey, iFlavour, iPosition);
  }
  void SetExternalObject(ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iObject, int iPosition,
                         int iDocToSave) override {
    ZYLSpecAccessSetExternal(this->Target()->GetSpecObject(), iKey, iObject, iPosition, iDocToSave);
  }
  ZYLISpecObject* GetSpecObject(ZYLISpecAttrKey* iKey, int iPosition) override {
    return ZYLSpecAccessGetFeature(this->Target()->GetSpecObject(), iKey, iPosition);
  }
  void SetSpecObject(ZYLISpecAttrKey* iKey, const ZYLBaseUnknown_var& iFeature, int iPosition, int iRelative,
                     int iDocToSave) override {
    ZYLSpecAccessSetFeature(this->Target()->GetSpecObject(), iKey, iFeature, iPosition, iRelative, iDocToSave);
  }
  _SEQUENCE_octet* GetListOctet(ZYLISpecAttrKey* iKey) override {
    return ZYLSpecAccessGetListOctet(this->Target()->GetSpecObject(), iKey);
  }
  void SetListOctet(ZYLISpecAttrKey* iKey, const _SEQUENCE_octet& iValues) override {
    ZYLSpecAccessSetListOctet(this->Target()->GetSpecObject(), iKey, iValues);
  }
};

#endif
