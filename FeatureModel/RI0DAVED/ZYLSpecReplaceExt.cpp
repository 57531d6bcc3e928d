/*
 * Replaces the value of a feature attribute by another element, after checking that the element
 * answers the required interfaces. Replace first calls IsElementValidForReplace, which asks the
 * feature's ZYLIAttrBehavior for alternatives and has TestBehavior try them. A validity of 0 stops
 * Replace at that stage; a failed status alone does not. The new feature is then written into a
 * single value, or into the position the old one holds in a list.
 */
#include "ZYLSpecReplaceExt.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

#include <memory>

ZYLImplementClass(ZYLSpecReplaceExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecObject", "FeatureModeler");

namespace {
ZYLSpecObject* SpecReplaceExtFeatureOf(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecObject*>(iObject->GetImpl(0)) : nullptr;
}

// Deletes both levels of a list of alternatives.
struct AlternativesDeleter {
  void operator()(ZYLSpecBehaviorAlternatives* iList) const {
    // Positions count from 1. The unique_ptr that uses this does not call it for a null list.
    for (int i = 1; i <= iList->Size(); ++i) delete (*iList)[i];
    delete iList;
  }
};
}  // namespace

ZYLSpecReplaceExt::ZYLSpecReplaceExt() = default;
ZYLSpecReplaceExt::~ZYLSpecReplaceExt() = default;

ZYLSpecObject* ZYLSpecReplaceExt::GetSpecObject() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

// One alternative is enough, but it must be met in full: with {I1, I2} and {I3}, an element
// answering I3 alone passes and one answering I1 alone fails. Null interface entries are ignored,
// so an alternative without entries passes, while an empty outer list gives 0.
int ZYLSpecReplaceExt::TestBehavior(ZYLBaseUnknown* iElement, const ZYLSpecBehaviorAlternatives* iAlternatives) {
  if (!iAlternatives || !iElement) return 0;
  ZYLBaseUnknown* impl = iElement->GetImpl(0);
  for (int i = iAlternatives->Size(); i >= 1; --i) {
    const ZYLSpecBehaviors* alternative = (*iAlternatives)[i];
    if (!alternative) continue;
    bool all = true;
    for (int j = alternative->Size(); j >= 1 && all; --j) {
      const IID* iid = (*alternative)[j];
      if (!iid) continue;
      void* out = nullptr;
      // Only the answer matters, so the reference gained by the query is released at once.
      if (impl && SUCCEEDED(impl->QueryInterface(*iid, &out)) && out)
        static_cast<ZYLBaseUnknown*>(out)->Release();
      else
        all = false;
    }
    if (all) return 1;
  }
  return 0;
}

// Validity 1 with a failed status means that nothing could be checked: a missing ZYLIAttrBehavior
// gives E_NOTIMPL, a failed request its own code. Validity 0 with E_FAIL is a real refusal.
HRESULT ZYLSpecReplaceExt::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                    ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown*) {
  HRESULT status = S_OK;
  ZYLIAttrBehavior_var behavior(GetImpl(0));
  if (!behavior) {
    status = E_NOTIMPL;
    oMessage = ZYLUnicodeString("No adhesion to ZYLIAttrBehavior");
    oValidity = 1;
  } else {
    ZYLSpecBehaviorAlternatives* raw = nullptr;
    status = behavior->GetRequestedBehavior(iName, raw);
    // Ownership is taken before the status is looked at, so the lists are freed on either path.
    std::unique_ptr<ZYLSpecBehaviorAlternatives, AlternativesDeleter> alternatives(raw);
    if (FAILED(status)) {
      oMessage = ZYLUnicodeString("Get Requested behavior failed");
      oValidity = 1;
    } else {
      oValidity = TestBehavior(iElement, alternatives.get());
      status = oValidity ? S_OK : E_FAIL;
      if (!oValidity) oMessage = ZYLUnicodeString("Element is invalid");
    }
  }
  if (FAILED(status) && ZYLDevelopmentStage())
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "#ZYLSpecReplaceExt::IsElementValidForReplace# on attr %s : Error is <%s> \n",
                  iName.ConvertToChar(), oMessage.ConvertToChar());
  return status;
}

HRESULT ZYLSpecReplaceExt::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                   ZYLBaseUnknown* iOldElement) {
  ZYLUnicodeString message;
  int validity = 1;
  const HRESULT check = IsElementValidForReplace(iName, ioNewElement, message, validity, iOldElement);
  // An element that could not be checked has validity 1 and goes on in spite of the failed status.
  if (!validity) return check;

  HRESULT status = E_FAIL;
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(iName) : nullptr;
  ZYLUnicodeString reason;
  if (!key) {
    reason = ZYLUnicodeString(" could not be found");
  } else if (key->GetType() == tk_specobject) {
    if (ZYLSpecObject* element = SpecReplaceExtFeatureOf(ioNewElement)) {
      // Position 0 addresses a single value; iOldElement plays no part in this case.
      feature->SetSpecObject(key, element, 0);
      status = S_OK;
    } else {
      reason = ZYLUnicodeString(" new_value is not a feature");
    }
  } else if (key->GetType() == tk_list && key->GetListType() == tk_specobject) {
    ZYLSpecObject* old = SpecReplaceExtFeatureOf(iOldElement);
    // List positions start at 1, so 0 stands for not found. An old element at position 3 has the
    // new one written at 3.
    const int position = old ? feature->GetPosition(key, old) : 0;
    ZYLSpecObject* element = SpecReplaceExtFeatureOf(ioNewElement);
    if (!old) {
      reason = ZYLUnicodeString(" : old_value is not a feature");
    } else if (!position) {
      reason = ZYLUnicodeString(" : old_value could not be located");
    } else if (!element) {
      reason = ZYLUnicodeString(" new_value is not a feature");
    } else {
      feature->SetSpecObject(key, element, position);
      status = S_OK;
    }
  } else {
    reason = ZYLUnicodeString(" type mismatched");
  }
  if (FAILED(status) && ZYLDevelopmentStage()) {
    // Each reason begins with a space and completes the sentence, as in "Attribute X could not be
    // found".
    const ZYLUnicodeString text = ZYLUnicodeString("Attribute ") + (key ? key->GetName() : iName) + reason;
    const ZYLUnicodeString who = feature ? feature->GetDisplayName() : ZYLUnicodeString();
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "#ZYLSpecReplaceExt::Replace# on %s : Error is <%s>\n", who.ConvertToChar(), text.ConvertToChar());
  }
  return status;
}
