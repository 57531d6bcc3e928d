/*
 * Keeps the list of composites a feature belongs to and hands out counted references to them.
 * RegisterFather takes one reference per entry, and UnregisterFather or the destructor gives it
 * back. The list is made at the first registration and may be empty again later, so the queries go
 * through GetNumberOfFathers, which covers both a missing and an empty list.
 */
#include "ZYLESpecComponent.h"

#include "ZYLCompositeProperties.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecNamed.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

ZYLImplementClass(ZYLESpecComponent, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecNamed", "FeatureModeler");
ZYLBindInterface(ZYLIComponent, ZYLESpecComponent);

namespace {
std::string NameOf(ZYLBaseUnknown* iObject) {
  auto* named = iObject ? dynamic_cast<ZYLSpecNamed*>(iObject->GetImpl(0)) : nullptr;
  return named ? named->GetName().Std() : std::string();
}
}  // namespace

ZYLESpecComponent::ZYLESpecComponent() = default;

ZYLESpecComponent::~ZYLESpecComponent() {
  if (_fathers)
    for (int i = 1; i <= _fathers->Size(); ++i) (*_fathers)[i]->Release();
}

int ZYLESpecComponent::GetNumberOfFathers() { return _fathers ? _fathers->Size() : 0; }

HRESULT ZYLESpecComponent::GetExclusiveFather(ZYLIComposite** oFather) {
  if (!oFather) return E_FAIL;
  *oFather = nullptr;
  if (GetNumberOfFathers() == 0) return E_FAIL;
  // Only the first father is examined; the list counts from 1.
  ZYLIComposite* first = (*_fathers)[1];
  ZYLCompositeProperties* properties = first->GetCompositeProperties();
  if (!properties || !properties->IsExclusive()) return E_UNEXPECTED;
  first->AddRef();
  *oFather = first;
  return S_OK;
}

HRESULT ZYLESpecComponent::GetAllFathers(ZYLListPtrZYLIComposite** oFathers) {
  if (!oFathers) return E_FAIL;
  *oFathers = nullptr;
  if (GetNumberOfFathers() == 0) return E_FAIL;
  // The caller gets its own list, so later registrations do not disturb it. It has to release each
  // entry and delete the list.
  auto* copy = new ZYLListPtrZYLIComposite(*_fathers);
  for (int i = 1; i <= copy->Size(); ++i) (*copy)[i]->AddRef();
  *oFathers = copy;
  return S_OK;
}

HRESULT ZYLESpecComponent::RegisterFather(ZYLIComposite* iFather) {
  if (!iFather) return E_FAIL;
  if (!_fathers) _fathers = std::make_unique<ZYLListPtrZYLIComposite>();
  if (ZYLDevelopmentStage() && _fathers->Locate(iFather)) {
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, "#ZYLESpecComponent::RegisterFather#WARNING : the composite %s is already father for the component %s\n",
                  NameOf(iFather).c_str(), NameOf(GetImpl(0)).c_str());
    return E_FAIL;
  }
  iFather->AddRef();
  _fathers->Append(iFather);
  return S_OK;
}

HRESULT ZYLESpecComponent::UnregisterFather(ZYLIComposite* iFather) {
  if (!iFather || !_fathers) return E_FAIL;
  const int position = _fathers->Locate(iFather);
  if (!position) return E_UNEXPECTED;
  // The entry goes before the reference, because Release may destroy the father and the list must
  // not hold a dead pointer.
  _fathers->RemovePosition(position);
  iFather->Release();
  return S_OK;
}
