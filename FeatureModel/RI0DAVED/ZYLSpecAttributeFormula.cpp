// Formulas held by attributes.
#include "ZYLSpecAttribute.h"

#include "ZYLSpecErrors.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecList.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// The literal held by the owner's value at a position (0: a single value),
// or null.
ZYLSpecObject* LiteralValue(ZYLSpecObject* iOwner, ZYLSpecAttribute* iAttribute, int iPosition = 0) {
  // A null owner, an empty position and a value that is no literal all give null, so callers
  // cannot tell these cases apart.
  ZYLSpecObject* value = iOwner ? iOwner->GetSpecObject(iAttribute, iPosition) : nullptr;
  return value && value->IsAKindOf(ZYLSpecLiteral::ClassName()) ? value : nullptr;
}

[[noreturn]] void RaiseMismatch() { ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch)); }
}  // namespace

// Both branches end alike: the formula records its dependencies, then Top announces the change.
// The kind check comes before the branches, so a formula refused there has replaced neither the
// reference nor a list place.
void ZYLSpecAttribute::SetFormula(ZYLSpecFormula* iFormula, int iPosition) {
  if (!iFormula) {
    Top(nullptr);
    return;
  }
  if (_isFormula)
    if (auto* previous = dynamic_cast<ZYLSpecFormula*>(_reference)) {
      previous->RemoveAllCallbacks(this);
      _kind = previous->GetType();
    }
  // A list is checked by its element kind: a list of integers takes an integer formula, not a list
  // formula. The one tolerance goes one way, a component attribute accepting a feature formula.
  const int kind = _kind == tk_list ? _listKind : _kind;
  if (iFormula->GetType() != kind && !(kind == tk_component && iFormula->GetType() == tk_specobject)) RaiseMismatch();
  if (_kind == tk_list) {
    SetListFormula(iFormula, iPosition, kind);
  } else {
    if (iPosition != 0) RaiseMismatch();
    TakeFormulaOnLiteral(iFormula, kind, 0);
    // Only a reference the attribute owns is released, and this must happen before _reference is
    // overwritten below. A pointed object or a former formula is not counted here, so releasing it
    // would take away someone else's count.
    if (_reference && OwnsReference() && _reference->IsLoaded()) _reference->Release();
    _isFormula = 1;
    _reference = iFormula;
  }
  iFormula->PutDependencies(ZYLISpecAttribute_var(this));
  Top(nullptr);
}

void ZYLSpecAttribute::SetFormulaOf(ZYLISpecFormula* iFormula, int iPosition) {
  if (!iFormula) {
    SetFormula(nullptr, iPosition);
    return;
  }
  // The cast accepts just this implementation of the interface, since SetFormula works on the
  // class itself.
  auto* formula = dynamic_cast<ZYLSpecFormula*>(iFormula->GetImpl(0));
  if (!formula) RaiseMismatch();
  SetFormula(formula, iPosition);
}

// Values of other kinds have no literal to bind and return at once. A feature attribute without a
// literal is accepted as it is. Forwarding happens for the feature kind alone: it calls SetFormula
// on a component attribute, which comes back here with the component kind and forwards no further.
void ZYLSpecAttribute::TakeFormulaOnLiteral(ZYLSpecFormula* iFormula, int iKind, int iPosition) {
  if (iKind != tk_specobject && iKind != tk_component) return;
  ZYLSpecObject* literal = LiteralValue(_owner, this, iPosition);
  if (literal) {
    iFormula->SetLiteral(literal, this);
    // The component attribute that holds the literal is valued alike.
    if (iKind == tk_specobject) ForwardFormulaToComponent(literal, iFormula);
  } else if (iKind == tk_component) {
    RaiseMismatch();
  }
}

ZYLSpecList* ZYLSpecAttribute::ListDefinition(int iCreate) {
  if (_kind != tk_list || _isAlias || _isFormula) return nullptr;
  if (auto* list = dynamic_cast<ZYLSpecList*>(_reference)) return list;
  // A reference that is not a list is left alone and answers null, even with iCreate, rather than
  // being replaced.
  if (_reference || !iCreate) return nullptr;
  auto* list = new ZYLSpecList(_listKind, _owner);  // owned by the attribute
  _reference = list;
  return list;
}

// Positions count from 1. A position outside the list and an empty place both answer null.
ZYLSpecFormula* ZYLSpecAttribute::GetListFormula(int iPosition) const {
  auto* list = _kind == tk_list && !_isAlias ? dynamic_cast<ZYLSpecList*>(_reference) : nullptr;
  if (!list || iPosition < 1 || iPosition > list->Size()) return nullptr;
  return dynamic_cast<ZYLSpecFormula*>((*list->GetList())[iPosition]);
}

void ZYLSpecAttribute::SetListFormula(ZYLSpecFormula* iFormula, int iPosition, int iKind) {
  if (iPosition < 0) RaiseMismatch();
  ZYLSpecList* list = ListDefinition(1);
  if (!list) RaiseMismatch();  // an alias keeps no formula of its own
  // The definition has a place for every value, empty where no formula
  // values it.
  const int size = GetListSize();
  while (list->Size() < size) list->Append(nullptr);
  // With three values and one formula held, the definition is first padded to three places.
  // Position 2 then fills an empty place, while 0 or 5 appends the formula as the fourth. The
  // append road binds no literal.
  if (iPosition == 0 || iPosition > list->Size()) {
    list->Append(iFormula);
    return;
  }
  // This can raise a mismatch, so it runs before any formula is taken out of the list.
  TakeFormulaOnLiteral(iFormula, iKind, iPosition);
  // Putting a formula back at its own position would otherwise risk losing its last count when
  // RemovePosition drops it.
  const ZYLBaseUnknown_var hold(static_cast<ZYLBaseUnknown*>(iFormula));
  ZYLSpecFormula* replaced = GetListFormula(iPosition);
  if (replaced) replaced->AddRef();
  list->RemovePosition(iPosition, 0);
  // The removal shortens the list. Replacing position 3 of three leaves two places, so the formula
  // is appended; replacing position 2 still finds a place there and goes in front of it.
  if (iPosition <= list->Size())
    list->PutObjectAt(iFormula, iPosition, 1);
  else
    list->Append(iFormula);
  // A formula the list no longer holds stops listening for it.
  if (replaced) {
    // The same formula may value several positions, so it forgets the attribute only when no place
    // holds it any more. The extra count taken above keeps it alive for this call.
    if (replaced != iFormula && !list->GetPosition(replaced)) replaced->ForgetAttribute(this);
    replaced->Release();
  }
}

void ZYLSpecAttribute::ForEachListFormula(ZYLSpecRoot* iReference, const std::function<void(ZYLSpecFormula*)>& iDo) {
  auto* list = _kind == tk_list && !_isAlias ? dynamic_cast<ZYLSpecList*>(iReference) : nullptr;
  if (!list || !list->GetList()) return;
  // The formulas are gathered before iDo runs, so iDo may change the list without disturbing the
  // loop. A formula at positions 1 and 3 is visited once, and empty places are skipped.
  std::vector<ZYLSpecFormula*> formulas;
  for (ZYLSpecRoot* member : *list->GetList())
    if (auto* formula = dynamic_cast<ZYLSpecFormula*>(member);
        formula && std::find(formulas.begin(), formulas.end(), formula) == formulas.end())
      formulas.push_back(formula);
  for (ZYLSpecFormula* formula : formulas) iDo(formula);
}

unsigned char ZYLSpecAttribute::ForwardFormulaToComponent(ZYLSpecObject* iComponent, ZYLSpecFormula* iFormula) {
  auto* father = iComponent ? dynamic_cast<ZYLSpecObject*>(iComponent->GetFatherPtr()) : nullptr;
  if (!father) return 0;
  const std::unique_ptr<ZYLListPtrZYLSpecAttribute> attributes(father->ListAttributes());
  if (!attributes || attributes->Size() == 0) return 0;
  for (ZYLSpecAttribute* attribute : *attributes) {
    // Attributes without a value cannot hold the component and are passed over before their kind
    // is looked at.
    if (!attribute || !father->TestAttributeValue(attribute)) continue;
    const int kind = attribute->GetType();
    if (kind == tk_list && attribute->GetListType() == tk_component) {
      if (const int position = father->GetPosition(attribute, iComponent); position > 0) {
        // The position found in the father's list is also the formula's position in that
        // attribute's definition, which keeps values and formulas aligned.
        attribute->SetFormula(iFormula, position);
        break;
      }
    } else if (kind == tk_component && father->GetSpecObjectPtr(attribute, 0) == iComponent) {
      attribute->SetFormula(iFormula, 0);
      break;
    }
  }
  return 1;
}

ZYLISpecFormula* ZYLSpecAttribute::GetFormula(int iFlag) const {
  if (iFlag || !_isFormula || !_reference) return nullptr;
  void* out = nullptr;
  _reference->QueryInterface(IID_ZYLISpecFormula, &out);
  return static_cast<ZYLISpecFormula*>(out);
}

ZYLSpecFormula* ZYLSpecAttribute::ValuingFormula() const {
  return _isFormula ? dynamic_cast<ZYLSpecFormula*>(_reference) : nullptr;
}
