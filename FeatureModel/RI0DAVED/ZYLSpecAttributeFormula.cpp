// Formulas held by attributes.
#include "ZYLSpecAttribute.h"

#include "ZYLSpecErrors.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

#include <memory>

namespace {
// The literal held by the owner's value, or null.
ZYLSpecObject* LiteralValue(ZYLSpecObject* iOwner, ZYLSpecAttribute* iAttribute) {
  ZYLSpecObject* value = iOwner ? iOwner->GetSpecObject(iAttribute) : nullptr;
  return value && value->IsAKindOf(ZYLSpecLiteral::ClassName()) ? value : nullptr;
}

[[noreturn]] void RaiseMismatch() { ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch)); }
}  // namespace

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
  const int kind = _kind == tk_list ? _listKind : _kind;
  if (iFormula->GetType() != kind && !(kind == tk_component && iFormula->GetType() == tk_specobject)) RaiseMismatch();
  if (_kind == tk_list || iPosition != 0) RaiseMismatch();
  if (kind == tk_specobject || kind == tk_component) {
    ZYLSpecObject* literal = LiteralValue(_owner, this);
    if (literal) {
      iFormula->SetLiteral(literal, this);
      // The component attribute that holds the literal is valued alike.
      if (kind == tk_specobject) ForwardFormulaToComponent(literal, iFormula);
    } else if (kind == tk_component) {
      RaiseMismatch();
    }
  }
  if (_reference && OwnsReference() && _reference->IsLoaded()) _reference->Release();
  _isFormula = 1;
  _reference = iFormula;
  iFormula->PutDependencies(ZYLISpecAttribute_var(this));
  Top(nullptr);
}

unsigned char ZYLSpecAttribute::ForwardFormulaToComponent(ZYLSpecObject* iComponent, ZYLSpecFormula* iFormula) {
  auto* father = iComponent ? dynamic_cast<ZYLSpecObject*>(iComponent->GetFatherPtr()) : nullptr;
  if (!father) return 0;
  const std::unique_ptr<ZYLListPtrZYLSpecAttribute> attributes(father->ListAttributes());
  if (!attributes || attributes->Size() == 0) return 0;
  for (ZYLSpecAttribute* attribute : *attributes) {
    if (!attribute || !father->TestAttributeValue(attribute)) continue;
    const int kind = attribute->GetType();
    if (kind == tk_list && attribute->GetListType() == tk_component) {
      if (father->GetPosition(attribute, iComponent) > 0) break;  // lists keep no formula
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
