// Questions about features that change nothing: the features pointing at a
// feature, the features of a container by name or alias, the first object
// of a container answering an interface, the closest common owner of two
// features or attributes, and whether two attributes hold the same value.
// Also the base of a visitor over features (ZYLSpecScan) and the
// array-behaviour flag of a list of features.
//
// Containers are any object answering ZYLIFeatPlug (the feature container).
// Lists handed out are new and belong to the caller; interfaces are new
// references. Failures: null results; AttributesHaveSameValue raises the
// attribute's type-mismatch error (ZYLSpecInputError TypeMismatch) for
// attributes of different kinds; ZYLClosestCommonOwner writes a warning on
// "SpecError" for objects that are not features.
#ifndef ZYLSpecQueries_h
#define ZYLSpecQueries_h

#include "ZYLISpecAttrKey.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"

using ZYLSpecScanCode = int;

// A visitor over features; nothing in the feature modeler drives it.
class ZYLSpecScan {
 public:
  virtual ~ZYLSpecScan() = default;
  virtual ZYLSpecScanCode StopOnObject(const ZYLISpecObject_var&) { return 0; }
  virtual ZYLSpecScanCode StopOnAttribute(const ZYLISpecAttribute_var&) { return 0; }
};

using ZYLListValZYLISpecObject_var = ZYLListVal<ZYLISpecObject_var>;

// The owners of the attributes of the container (all containers when it does
// not answer ZYLIFeatPlug) that point at the feature, each once, in link
// order; only attributes of that name when iAttrName is not empty. Null when
// no attribute links to the feature; an empty list when none of them point.
ZYLListValZYLISpecObject_var* FindPointingSpecObjects(const ZYLISpecObject_var& iFeature, ZYLBaseUnknown* iContainer,
                                                      const ZYLUnicodeString& iAttrName);
// The container's features of that name (alias), in table order; null when none.
ZYLListValZYLISpecObject_var* InstanceByName(const ZYLUnicodeString& iName, ZYLBaseUnknown* iContainer);
ZYLListValZYLISpecObject_var* InstanceByAlias(const ZYLUnicodeString& iAlias, ZYLBaseUnknown* iContainer);
// The first feature of the container answering the interface (a new
// reference), or null.
ZYLBaseUnknown* ZYLSpecGetFirstObject(ZYLBaseUnknown* iContainer, const IID& iIID);
// The closest feature owning both objects (an attribute counts as its owner
// feature), a new reference, or null.
ZYLISpecObject* ZYLClosestCommonOwner(const ZYLBaseUnknown* iFirst, const ZYLBaseUnknown* iSecond);
// 1 when both attributes hold the same value (lists: position by position).
int AttributesHaveSameValue(ZYLISpecAttribute_var& iFirst, ZYLISpecAttribute_var& iSecond);
// The array-behaviour flag of the feature's value of the key, when that
// value is a list of features (23). iFeature is any interface of the
// feature. E_UNEXPECTED for a null feature, key or output, or an object
// that is no feature; E_FAIL when there is no such list. The flag is
// written only into a list the feature holds itself (a list inherited from
// its reference gives E_FAIL) and read wherever the feature finds it.
// The name of the feature held by iKey at iPosition (0 for a single value)
// without resolving it: a loaded feature's identifier, an unresolved link's
// complete name. E_FAIL without feature or without object there.
HRESULT GetSpecObjectName(_SEQUENCE_octet& oName, ZYLBaseUnknown* iFeature, ZYLISpecAttrKey* iKey, int iPosition);
HRESULT SetArrayBehaviour(ZYLBaseUnknown* iFeature, ZYLISpecAttrKey* iKey, unsigned char iBehaviour);
HRESULT GetArrayBehaviour(ZYLBaseUnknown* iFeature, ZYLISpecAttrKey* iKey, unsigned char* oBehaviour);

#endif
