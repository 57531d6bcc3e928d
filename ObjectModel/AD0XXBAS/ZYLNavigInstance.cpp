#include "ZYLNavigInstance.h"

#include <memory>
#include <utility>

ZYLNavigInstance::ZYLNavigInstance(const ZYLBaseUnknown_var& iObject, ZYLNavigInstance* iFather)
    : _Reference(iObject), _Father(iFather) {}

ZYLNavigInstance::ZYLNavigInstance(ZYLBaseUnknown_var&& iObject, ZYLNavigInstance* iFather)
    : _Reference(std::move(iObject)), _Father(iFather) {}

ZYLNavigInstance::~ZYLNavigInstance() { _Father = nullptr; }

ZYLINavigateObject_var ZYLNavigInstance::NavigateObject(const ZYLBaseUnknown_var& iObject, const IID* iIID) {
  if (!iObject) return NULL_var;
  if (iIID) {
    void* asked = nullptr;
    if (SUCCEEDED(iObject->QueryInterface(*iIID, &asked)) && asked) {
      ZYLINavigateObject_var navigate(static_cast<ZYLBaseUnknown*>(asked), ZYLAdopt);
      if (navigate) return navigate;
    }
  }
  return ZYLINavigateObject_var(iObject.Get());
}

ZYLListValZYLUnicodeString* ZYLNavigInstance::GetInformation(const IID* iIID) {
  ZYLINavigateObject_var navigate = NavigateObject(_Reference, iIID);
  return navigate ? navigate->GetIdentificators() : nullptr;
}

ZYLListPtrZYLNavigInstance* ZYLNavigInstance::Dereference(const IID* iIID) {
  ZYLINavigateObject_var navigate = NavigateObject(_Reference, iIID);
  if (!navigate) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate->GetChildren());
  if (!children || children->Size() == 0) return nullptr;
  auto result = std::make_unique<ZYLListPtrZYLNavigInstance>();
  // Each child's reference passes to its instance: the children of a
  // product of thousands are not counted once more and then let go again
  // with the list, two more reads of each of them.
  result->Reserve(children->Size());
  for (ZYLBaseUnknown_var& child : *children) result->Append(new ZYLNavigInstance(std::move(child), this));
  return result.release();
}
