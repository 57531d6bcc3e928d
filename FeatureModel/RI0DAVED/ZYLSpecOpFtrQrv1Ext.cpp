/*
 * Lets a feature act as an operation whose inputs and outputs are attributes told apart by their
 * quality, sp_IN or sp_OUT, and whose sub-operations sit in one list attribute. The Add methods
 * end in Declare, which creates the attribute. List gathers the feature's own attributes and then
 * those of its sub-operations, and the search by name is built on it, so removal, lookup and the
 * Prereq forms that take a name reach into sub-operations too. The lists answered are allocated
 * with new, belong to the caller and are null instead of empty.
 */
#include "ZYLSpecOpFtrQrv1Ext.h"

#include "ZYLError.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecOperation.h"

#include <memory>

ZYLImplementClass(ZYLSpecOpFtrQrv1Ext, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecOpDummy", "FeatureModeler");
ZYLBindInterface(ZYLISpecOperation, ZYLSpecOpFtrQrv1Ext);

// The key is computed from _attrName. Members are initialised in the order of their declaration,
// so _attrName must stay declared before _attrKey.
ZYLSpecOpFtrQrv1Ext::ZYLSpecOpFtrQrv1Ext()
    : _attrName("SubOperations"), _attrKey(ZYLSpecNamed::NameKey(_attrName)) {}
ZYLSpecOpFtrQrv1Ext::~ZYLSpecOpFtrQrv1Ext() = default;

ZYLSpecObject* ZYLSpecOpFtrQrv1Ext::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

HRESULT ZYLSpecOpFtrQrv1Ext::Declare(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                     const ZYLUnicodeString& iTypeName, int iQuality) {
  ZYLSpecObject* feature = Feature();
  // A name may occur once on the feature, whatever its quality: an output cannot take the name of
  // an input. Sub-operations are not searched, so one of them may hold the same name.
  if (!feature || feature->GetAttrKeyPtr(iName)) return E_FAIL;
  try {
    return feature->AddAttribute(iName, iKind, iListKind, iTypeName, iQuality) ? S_OK : E_FAIL;
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
}

// The list form: iListKind must be tk_list, and the element kind goes in Declare's list kind.
// AddInput("Parts", tk_list, tk_component) thus declares kind tk_list with list kind tk_component.
// Unusable arguments give E_UNEXPECTED, a refused declaration E_FAIL.
HRESULT ZYLSpecOpFtrQrv1Ext::AddInput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) {
  if (iName.IsEmpty() || iListKind != tk_list) return E_UNEXPECTED;
  return Declare(iName, tk_list, iElementKind, ZYLUnicodeString(), sp_IN);
}

HRESULT ZYLSpecOpFtrQrv1Ext::AddInput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  int kind = 0, listKind = 0;
  // KindsOfForm turns the caller's kind and type name into the pair that Declare needs; when it
  // refuses the combination, nothing is declared.
  if (!ZYLSpecOperation::KindsOfForm(iKind, iTypeName, kind, listKind)) return E_FAIL;
  return Declare(iName, kind, listKind, iTypeName, sp_IN);
}

HRESULT ZYLSpecOpFtrQrv1Ext::AddInput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty() || iTypeName.IsEmpty()) return E_UNEXPECTED;
  return Declare(iName, tk_specobject, tk_list, iTypeName, sp_IN);
}

// The three output forms follow the input forms and differ in the quality alone, which is what
// List later selects by. A change to one side normally belongs in the other.
HRESULT ZYLSpecOpFtrQrv1Ext::AddOutput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) {
  if (iName.IsEmpty() || iListKind != tk_list) return E_UNEXPECTED;
  return Declare(iName, tk_list, iElementKind, ZYLUnicodeString(), sp_OUT);
}

HRESULT ZYLSpecOpFtrQrv1Ext::AddOutput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  int kind = 0, listKind = 0;
  if (!ZYLSpecOperation::KindsOfForm(iKind, iTypeName, kind, listKind)) return E_FAIL;
  return Declare(iName, kind, listKind, iTypeName, sp_OUT);
}

HRESULT ZYLSpecOpFtrQrv1Ext::AddOutput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty() || iTypeName.IsEmpty()) return E_UNEXPECTED;
  return Declare(iName, tk_specobject, tk_list, iTypeName, sp_OUT);
}

// Inputs are asked for with 1, as 0 would hide those that already have a value. The first match
// wins, and List puts the feature's own attributes first, so they take precedence over a
// sub-operation's attribute of the same name.
ZYLSpecAttribute* ZYLSpecOpFtrQrv1Ext::Named(const ZYLUnicodeString& iName, bool iInput) {
  std::unique_ptr<ZYLListValZYLISpecAttribute_var> list(iInput ? ListInputs(1) : ListOutputs());
  if (!list) return nullptr;
  for (const ZYLISpecAttribute_var& attribute : *list)
    if (attribute && attribute->GetName().Std() == iName.Std())
      return dynamic_cast<ZYLSpecAttribute*>(attribute->GetImpl(0));
  return nullptr;
}

HRESULT ZYLSpecOpFtrQrv1Ext::Remove(const ZYLUnicodeString& iName, bool iInput) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  ZYLSpecAttribute* attribute = Named(iName, iInput);
  // The attribute may have been found in a sub-operation, so it is removed from its own owner and
  // not from this feature.
  ZYLSpecObject* owner = attribute ? attribute->GetOwner() : nullptr;
  if (!owner) return E_FAIL;
  owner->RemoveAttribute(attribute);
  return S_OK;
}

HRESULT ZYLSpecOpFtrQrv1Ext::RemoveInput(const ZYLUnicodeString& iName) { return Remove(iName, true); }
HRESULT ZYLSpecOpFtrQrv1Ext::RemoveOutput(const ZYLUnicodeString& iName) { return Remove(iName, false); }

HRESULT ZYLSpecOpFtrQrv1Ext::AddSubOperation(const ZYLISpecOperation_var& iOperation) {
  ZYLSpecObject* feature = Feature();
  auto* operation = iOperation ? dynamic_cast<ZYLSpecObject*>(iOperation->GetImpl(0)) : nullptr;
  if (!feature || !operation) return E_FAIL;
  try {
    ZYLSpecAttribute* key = feature->GetAttrKeyPtr(_attrKey);
    // The list attribute is made with the first sub-operation. Its neutral quality keeps it out of
    // the input and output lists.
    if (!key) key = feature->AddAttribute(_attrName, tk_list, tk_component, ZYLUnicodeString(), sp_NEUTRAL);
    feature->SetSpecObject(key, operation, 0);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

// Fails when the feature has no list attribute or the handler is empty. S_OK does not tell whether
// the operation was in the list, as that is not checked here.
HRESULT ZYLSpecOpFtrQrv1Ext::RemoveSubOperation(const ZYLISpecOperation_var& iOperation) {
  ZYLSpecObject* feature = Feature();
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(_attrKey) : nullptr;
  auto* operation = iOperation ? dynamic_cast<ZYLSpecObject*>(iOperation->GetImpl(0)) : nullptr;
  if (!key || !operation) return E_FAIL;
  feature->RemoveSpecObject(key, operation);
  return S_OK;
}

HRESULT ZYLSpecOpFtrQrv1Ext::SwapSubOperation(const ZYLISpecOperation_var& iFirst,
                                              const ZYLISpecOperation_var& iSecond) {
  ZYLSpecObject* feature = Feature();
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(_attrKey) : nullptr;
  if (!key) return E_FAIL;
  auto* first = iFirst ? dynamic_cast<ZYLSpecObject*>(iFirst->GetImpl(0)) : nullptr;
  auto* second = iSecond ? dynamic_cast<ZYLSpecObject*>(iSecond->GetImpl(0)) : nullptr;
  // Both positions are read before anything moves, because the first move can shift the second
  // operation. In A B C D, swapping A and C gives p = 1 and q = 3: moving A to 3 makes B C A D,
  // and moving C to 1 makes C B A D.
  const int p = first ? feature->GetPosition(key, first) : 0;
  const int q = second ? feature->GetPosition(key, second) : 0;
  // Positions count from 1, and 0 stands for an operation that was not given or not found. In that
  // case, or when both are the same, nothing moves and the answer is still S_OK.
  if (p > 0 && q > 0 && p != q) {
    feature->ChangePosition(key, first, q);
    feature->ChangePosition(key, second, p);
  }
  return S_OK;
}

HRESULT ZYLSpecOpFtrQrv1Ext::Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecFormula_var& iFormula) {
  if (iInputName.IsEmpty()) return E_UNEXPECTED;
  ZYLSpecAttribute* input = Named(iInputName, true);
  if (!input) return E_FAIL;
  try {
    // An empty formula handler is accepted and passed on as a null formula; only a missing input
    // is refused.
    input->SetFormula(iFormula ? dynamic_cast<ZYLSpecFormula*>(iFormula->GetImpl(0)) : nullptr);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

// Unlike the formula form, this one needs a target: an empty attribute handler gives E_FAIL and
// leaves the input untouched.
HRESULT ZYLSpecOpFtrQrv1Ext::Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecAttribute_var& iAttribute) {
  if (iInputName.IsEmpty()) return E_UNEXPECTED;
  ZYLSpecAttribute* input = Named(iInputName, true);
  auto* target = iAttribute ? dynamic_cast<ZYLSpecAttribute*>(iAttribute->GetImpl(0)) : nullptr;
  if (!input || !target) return E_FAIL;
  input->SetSpecAttribute(target);
  return S_OK;
}

HRESULT ZYLSpecOpFtrQrv1Ext::Prereq(const ZYLISpecAttribute_var& iInput, const ZYLISpecAttribute_var& iAttribute) {
  if (!iInput) return E_UNEXPECTED;
  auto* input = dynamic_cast<ZYLSpecAttribute*>(iInput->GetImpl(0));
  auto* target = iAttribute ? dynamic_cast<ZYLSpecAttribute*>(iAttribute->GetImpl(0)) : nullptr;
  // The input must belong to this very feature and be of input quality, so an input of a
  // sub-operation is not accepted here, though the forms by name reach it. An input that does not
  // fit is left alone and the answer stays S_OK.
  if (input && target && input->GetOwner() == Feature() && input->GetQuality() == sp_IN)
    input->SetSpecAttribute(target);
  return S_OK;
}

HRESULT ZYLSpecOpFtrQrv1Ext::Eval() {
  ZYLISpecObject_var feature(Feature());
  if (!feature) return E_FAIL;
  // Build answers zero on success, hence the reversed choice.
  return feature->Build() ? E_FAIL : S_OK;
}

// With iAll at 0 only attributes without a value are taken. If the feature has inputs A (set) and
// B (unset) and its sub-operation has C (unset), the result is B, C; with iAll at 1 it is A, B, C.
ZYLListValZYLISpecAttribute_var* ZYLSpecOpFtrQrv1Ext::List(int iQuality, unsigned char iAll) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return nullptr;
  ZYLListValZYLISpecAttribute_var* result = nullptr;
  auto append = [&](const ZYLISpecAttribute_var& iAttribute) {
    // The list is made with the first attribute, which is why a search that finds nothing answers
    // null.
    if (!result) result = new ZYLListValZYLISpecAttribute_var;
    result->Append(iAttribute);
  };
  ZYLListPtrZYLSpecAttribute attributes;
  feature->ListAttributes(attributes, iQuality);
  for (ZYLSpecAttribute* attribute : attributes)
    if (iAll || !feature->TestAttributeValue(attribute))
      if (ZYLISpecAttribute_var handler{attribute}) append(handler);
  if (std::unique_ptr<ZYLListValZYLISpecOperation_var> subs{ListSubOperations()})
    for (const ZYLISpecOperation_var& sub : *subs) {
      // Asked through the interface, so each sub-operation applies its own way of listing. Its
      // list is only a carrier: the handlers are appended to the result and the list is deleted at
      // the end of the turn.
      std::unique_ptr<ZYLListValZYLISpecAttribute_var> more(iQuality == sp_IN ? sub->ListInputs(iAll)
                                                                              : sub->ListOutputs());
      if (more)
        for (const ZYLISpecAttribute_var& attribute : *more) append(attribute);
    }
  return result;
}

ZYLListValZYLISpecAttribute_var* ZYLSpecOpFtrQrv1Ext::ListInputs(unsigned char iAll) { return List(sp_IN, iAll); }
ZYLListValZYLISpecAttribute_var* ZYLSpecOpFtrQrv1Ext::ListOutputs() { return List(sp_OUT, 1); }

// Null for an empty name as well as for one that is not found; the caller cannot tell the two
// apart.
ZYLISpecAttribute* ZYLSpecOpFtrQrv1Ext::GetInput(const ZYLUnicodeString& iName) {
  return iName.IsEmpty() ? nullptr : ZYLSpecOperation::ToInterface(Named(iName, true));
}

ZYLISpecAttribute* ZYLSpecOpFtrQrv1Ext::GetOutput(const ZYLUnicodeString& iName) {
  return iName.IsEmpty() ? nullptr : ZYLSpecOperation::ToInterface(Named(iName, false));
}

// Keeps the order of the list attribute and leaves out features that do not answer
// ZYLISpecOperation, so the result can be shorter than the attribute's list.
ZYLListValZYLISpecOperation_var* ZYLSpecOpFtrQrv1Ext::ListSubOperations() {
  ZYLSpecObject* feature = Feature();
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(_attrKey) : nullptr;
  if (!key) return nullptr;
  ZYLListPtrZYLSpecObject subs;
  feature->ListSpecObjectsPtr(subs, key);
  ZYLListValZYLISpecOperation_var* result = nullptr;
  for (ZYLSpecObject* sub : subs)
    if (ZYLISpecOperation_var handler{sub}) {
      if (!result) result = new ZYLListValZYLISpecOperation_var;
      result->Append(handler);
    }
  return result;
}
