/*
 * Finds, makes and lists the standards of one feature container. FindOrCreateFrom answers a
 * feature of this container directly; for a foreign one it searches Members for a copy that is
 * still current and creates a new copy only when the search fails. ListReferences filters the same
 * Members by what IsLocal answers, so both depend on its values 1, 0 and failure. FindReferenceOf
 * needs no container and asks the object's own standard for its origin.
 */
#include "ZYLEStandardFactoryContainer.h"

#include "ZYLDocument.h"
#include "ZYLEStandardSpecObject.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecLocalCopies.h"
#include "ZYLSpecObject.h"

#include <memory>

ZYLImplementClass(ZYLEStandardFactoryContainer, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont",
                  "VuzuzeDadarOrurivi");
ZYLDefineInterface(ZYLIFactoryOfStandards,
                   {0x0a15f0e1, 0x0017, 0x4c17, {0x8f, 0x17, 0x00, 0x00, 0x00, 0x00, 0x17, 0x05}});
ZYLBindInterface(ZYLIFactoryOfStandards, ZYLEStandardFactoryContainer);

namespace {

// Hands a standard out with one reference for the caller.
HRESULT HandOut(const ZYLIStandard_var& iStandard, ZYLIStandard** oStandard) {
  if (!iStandard) return E_NOINTERFACE;
  // The handler gives up its own reference when it goes out of scope, so the raw pointer needs
  // this one to stay valid for the caller.
  iStandard->AddRef();
  *oStandard = iStandard.Get();
  return S_OK;
}

// Releases the features of a list that ZYLSpecCreateLocalReference answered.
void ReleaseAll(ZYLListPtrZYLISpecObject* iList) {
  // The loop gives back the reference held on each entry, then the unique_ptr frees the list
  // itself. A null list and null entries are accepted.
  std::unique_ptr<ZYLListPtrZYLISpecObject> list(iList);
  if (list)
    for (ZYLISpecObject* feature : *list)
      if (feature) feature->Release();
}

}  // namespace

ZYLEStandardFactoryContainer::ZYLEStandardFactoryContainer() = default;
ZYLEStandardFactoryContainer::~ZYLEStandardFactoryContainer() = default;

ZYLFeatContainer* ZYLEStandardFactoryContainer::Features() const { return ZYLSpecFeatContainerOf(GetImpl(0)); }

std::vector<ZYLIStandard_var> ZYLEStandardFactoryContainer::Members() const {
  std::vector<ZYLIStandard_var> members;
  ZYLFeatContainer* features = Features();
  // Without a feature container the result is empty, so loops over Members do nothing.
  if (!features) return members;
  _SEQUENCE_ZYLBaseUnknown_ptr listed;
  features->ListInstances("ZYLIStandard", listed);
  for (uint32_t i = 0; i < listed.length(); ++i)
    members.emplace_back(listed[i], ZYLAdopt);  // the listed reference passes to the handler
  return members;
}

HRESULT ZYLEStandardFactoryContainer::FindOrCreateFrom(ZYLBaseUnknown* iObject, ZYLIStandard** oStandard) {
  if (!iObject || !oStandard) return E_UNEXPECTED;
  *oStandard = nullptr;
  void* found = nullptr;
  const HRESULT queried = iObject->QueryInterface(IID_ZYLISpecObject, &found);
  // Adopting the pointer before the status is tested means that its reference is released on each
  // return below.
  const ZYLISpecObject_var object(static_cast<ZYLISpecObject*>(found), ZYLAdopt);
  // A failed query keeps its own status; one that succeeds with a null pointer becomes
  // E_NOINTERFACE.
  if (FAILED(queried) || !object) return FAILED(queried) ? queried : E_NOINTERFACE;
  ZYLSpecObject* feature = object->GetSpecObject();
  ZYLFeatContainer* features = Features();
  if (!feature || !features) return E_FAIL;

  if (feature->GetFeatContainer() == features) {
    const ZYLIStandard_var standard(object.Get());
    // E_UNEXPECTED is how ZYLEStandardSpecObject reports a feature that is not a standard yet, so
    // only such a feature is marked. Other answers leave the feature unchanged.
    if (standard && standard->IsLocal() == E_UNEXPECTED) feature->SetStandard(1);
    return HandOut(standard, oStandard);
  }

  if (!feature->IsEarly()) {
    ZYLTime created, modified;
    ZYLEStandardSpecObject::GetTimeStamps(feature, created, modified);
    ZYLDocument* document = ZYLSpecDocumentOf(feature);
    const ZYLUnicodeString context = document ? document->StorageName() : ZYLUnicodeString();
    for (const ZYLIStandard_var& member : Members()) {
      // Only copied standards, which answer 0, can stand for a foreign feature; local ones answer
      // 1 and failures are not 0 either.
      if (!member || member->IsLocal() != 0) continue;
      ZYLUnicodeString origin;
      // The document is compared first, so origins are resolved only for copies that come from the
      // same document.
      if (FAILED(member->GetOriginContext(origin)) || !(origin == context)) continue;
      void* originStandard = nullptr;
      member->GetOrigin(IID_ZYLIStandard, &originStandard);
      const ZYLIStandard_var originOf(static_cast<ZYLIStandard*>(originStandard), ZYLAdopt);
      if (!originOf || !originOf->IsEqual(iObject)) continue;
      ZYLTime copyCreated;
      // The copy must be at least as recent as the last change. With modified at 100, a copy made
      // at 100 or 120 is reused, and one made at 99 is skipped as out of date.
      if (FAILED(member->GetCreationTime(copyCreated)) || copyCreated < modified) continue;
      return HandOut(member, oStandard);
    }
  }

  ZYLISpecObject* copy = nullptr;
  ZYLListPtrZYLISpecObject* olds = nullptr;
  ZYLListPtrZYLISpecObject* copies = nullptr;
  const ZYLIContainer_var target(GetImpl(0));
  const HRESULT made = ZYLSpecCreateLocalReference(target.Get(), object.Get(), &copy, &olds, &copies, 0);
  // Both lists are released before the status is tested, so a failed copy does not leak them.
  ReleaseAll(olds);
  ReleaseAll(copies);
  const ZYLISpecObject_var copied(copy, ZYLAdopt);
  if (FAILED(made) || !copied || !copied->GetSpecObject()) return FAILED(made) ? made : E_FAIL;
  // The local copy of another document's feature is a copied standard.
  copied->GetSpecObject()->SetStandard(1);
  return HandOut(ZYLIStandard_var(copied.Get()), oStandard);
}

HRESULT ZYLEStandardFactoryContainer::ListReferences(int iWithLocal, ZYLListValZYLIStandard_var** oList) {
  if (!oList) return E_UNEXPECTED;
  *oList = nullptr;
  std::unique_ptr<ZYLListValZYLIStandard_var> list;
  for (const ZYLIStandard_var& member : Members()) {
    const HRESULT local = member ? member->IsLocal() : E_UNEXPECTED;
    // For members answering 1, 0 and E_UNEXPECTED, only the second is listed when iWithLocal is 0,
    // and the first two when it is set. A null member counts as E_UNEXPECTED.
    if ((local != 0 && local != 1) || (local == 1 && !iWithLocal)) continue;
    // Made on the first match, so a null list after the loop means that nothing matched. On
    // success the caller owns the list.
    if (!list) list = std::make_unique<ZYLListValZYLIStandard_var>();
    list->Append(member);
  }
  if (!list) return E_FAIL;
  *oList = list.release();
  return S_OK;
}

HRESULT ZYLEStandardFactoryContainer::FindReferenceOf(ZYLBaseUnknown* iObject, ZYLIStandard** oStandard) {
  if (!iObject || !oStandard) return E_UNEXPECTED;
  *oStandard = nullptr;
  const ZYLIStandard_var standard(iObject);
  if (!standard) return E_NOINTERFACE;
  void* origin = nullptr;
  // The reference obtained by the query goes straight to the caller, so no AddRef is needed. A
  // local standard is its own origin and answers itself.
  const HRESULT status = standard->GetOrigin(IID_ZYLIStandard, &origin);
  *oStandard = static_cast<ZYLIStandard*>(origin);
  return status;
}
