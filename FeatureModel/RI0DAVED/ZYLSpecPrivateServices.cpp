#include "ZYLSpecPrivateServices.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLILinkTables.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValRoot.h"
#include "ZYLTime.h"

#include <string>
#include <vector>

namespace {
constexpr uint32_t kSpecPrivateServicesRegularFile = 0x8000;
constexpr int kUnicodeBlock = 132;
const char* const kReserved[] = {"OwnerName", "CreationDate", "Identifier"};
}  // namespace

bool IsReservedPropertyName(const ZYLUnicodeString& iName) {
  for (const char* reserved : kReserved)
    if (iName == ZYLUnicodeString(reserved)) return true;
  return false;
}

ZYLUnicodeString GetExtensionAfterSeparator(const ZYLUnicodeString& iText, const ZYLUnicodeString& iSeparator) {
  const std::string text = iText.ConvertToChar();
  const std::string separator = iSeparator.ConvertToChar();
  if (separator.empty()) return ZYLUnicodeString();
  // Tokens: the non-empty pieces between separators.
  std::vector<std::string> tokens;
  for (size_t start = 0;;) {
    const size_t at = text.find(separator, start);
    const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!piece.empty()) tokens.push_back(piece);
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return tokens.size() >= 2 ? ZYLUnicodeString(tokens.back().c_str()) : ZYLUnicodeString();
}

int IsDocAlreadyCreated(const ZYLUnicodeString& iPath) {
  const std::string path = iPath.ConvertToChar();
  if (path.find("ISTO:") != std::string::npos) return 1;
  ZYLFileInfo info{};
  return ZYLGetFileInfo(path.c_str(), &info) == 0 && (info._Mode & kSpecPrivateServicesRegularFile) ? 1 : 0;
}

ZYLSpecObject* RetrieveObjectFromFullName(const ZYLUnicodeString& iFullName, ZYLFeatContainer* iContainer) {
  if (!iContainer) return nullptr;
  const std::string full = iFullName.ConvertToChar();
  const size_t slash = full.rfind('/');
  const ZYLUnicodeString shortName(slash == std::string::npos ? full.c_str() : full.substr(slash + 1).c_str());
  std::vector<ZYLSpecObject*> named;
  for (ZYLSpecObject* feature : iContainer->GetInstanceList(1))
    if (feature && !feature->IsNull() && feature->GetName() == shortName) named.push_back(feature);
  if (named.empty()) return nullptr;
  if (named.size() == 1) return named.front();
  for (ZYLSpecObject* feature : named) {
    ZYLUnicodeString name;
    GetFullName(name, ZYLISpecObject_var(feature));
    if (name == iFullName) return feature;
  }
  return nullptr;
}

namespace {
template <class T>
int ListSize(const ZYLListPtr<T>* iList, int iDeep) {
  if (!iList) return 0;
  int size = RealMemCost(4 * iList->Size()) + RealMemCost(static_cast<int>(sizeof(*iList)));
  if (iDeep)
    for (T* element : *iList)
      if (element) size += element->GetSizeInBytes();
  return size;
}
}  // namespace

int ZYLSpecGetListRootSizeInBytes(const ZYLListPtr<ZYLSpecObject>* iList, int iDeep) { return ListSize(iList, iDeep); }

int ZYLSpecGetListAttrSizeInBytes(const ZYLListPtr<ZYLSpecAttribute>* iList, int iDeep) {
  return ListSize(iList, iDeep);
}

int ZYLSpecGetUnicodeSizeInBytes(const ZYLUnicodeString* iText) {
  if (!iText) return 0;
  return RealMemCost(static_cast<int>(sizeof(ZYLUnicodeString))) + (iText->IsEmpty() ? 0 : RealMemCost(kUnicodeBlock));
}

// ---------------------------------------------------------------------------
// Broken features.
// ---------------------------------------------------------------------------

namespace {
bool IsBroken(const ZYLSpecObject* iFeature) { return iFeature && iFeature->IsAKindOf("ZYLSpecObject_Broken"); }

// A startup that gives a real type: loaded and not broken.
ZYLSpecObject* Loadable(ZYLSpecObject* iStartUp) {
  return iStartUp && iStartUp->IsLoaded() && !IsBroken(iStartUp) ? iStartUp : nullptr;
}

// The index through which iFeature holds iHeld when that is a link; 0
// otherwise.
int LinkIndexOf(ZYLSpecObject* iHeld, const ZYLSpecObject* iFeature) {
  auto* link = iHeld && !iHeld->IsLoaded() ? dynamic_cast<ZYLSpecLink*>(iHeld) : nullptr;
  return link ? link->GetIndex(iFeature) : 0;
}
}  // namespace

ZYLSpecObject* InstanciateBroken(ZYLSpecObject* iBroken) {
  if (!iBroken || !iBroken->IsLoaded() || iBroken->IsNull()) return nullptr;
  ZYLTrace& errors = ZYLSpecTrace(ZYLSpecChannel::Error);
  ZYLFeatContainer* container = iBroken->GetFeatContainer();
  int referenceIndex = LinkIndexOf(iBroken->GetReferencePtr(), iBroken);
  // The type: the feature's startup, else its reference's, once loadable.
  ZYLSpecObject* startup = Loadable(iBroken->GetStartUp());
  ZYLSpecObject* reference = iBroken->GetReference();
  if (!startup && reference && reference->IsLoaded()) startup = Loadable(reference->GetStartUp());
  if (!startup) {
    errors.TraPut(1, " Warning in InstanciateBroken : no startup retrieved !");
    return nullptr;
  }
  // Both checked before anything changes: without a reference the broken
  // feature stays in its container as it was.
  if (!reference || !reference->IsLoaded() || !container) {
    errors.TraPut(1, " ERROR in InstanciateBroken : no reference found !");
    return nullptr;
  }
  // The broken feature's reference link is counted already (saved with its
  // document): the replacement's is the same link when the index agrees.
  if (referenceIndex == 0)
    if (ZYLDocument* document = container->GetDocument()) {
      ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(document));
      referenceIndex = GetIndexOnObject(manager.Get(), reference, iBroken);
    }
  iBroken->SetStartUpAfterLoad(startup);
  // The container keeps the broken feature until it goes (others may still
  // hold it); its number goes to the replacement.
  container->AddRemovedObject(iBroken);
  const int32_t number = iBroken->GetInstanceNumber();
  container->RemoveInstance(iBroken);
  ZYLSpecObject* made = ZYLSpecObject::CreateForLoad(container, number);
  ZYLUuid uuid;
  if (const ZYLUuid* own = iBroken->GetUUID()) uuid = *own;
  made->SetSpecDatas(iBroken->GetName(), iBroken->GetUserId(), iBroken->ZYLSpecNamed::GetUpdateStamp(),
                     iBroken->GetTimeStamp(), iBroken->MustBeRebuilt(), iBroken->GetIndexedName(), uuid);
  made->SetQueryDatas(startup, ZYLUnicodeString(), nullptr, nullptr);
  // Counted as the reference's instance: a session link when the index it
  // was saved with is the same.
  made->SetReferenceAfterLoad(reference, referenceIndex);
  made->TakeOverBrokenData(iBroken);
  // The objects its values point to (components among them) know the
  // replacement in its place: the same entries of the same document, so
  // the link counters do not change.
  ZYLListPtrZYLSpecAttribute valueKeys;
  made->ListAttrKeys(valueKeys);
  for (ZYLSpecAttribute* key : valueKeys) {
    ZYLSpecValRoot* value = key ? made->GetOwnValRoot(key) : nullptr;
    for (int i = 1; value && value->RefersToFeatures() && i <= value->GetElementCount(); ++i) {
      ZYLSpecAttribute* designated = nullptr;
      ZYLSpecObject* pointed = value->GetSpecObject(i, &designated);
      if (!pointed || designated) continue;
      pointed->RemoveInverseAttrImpl(iBroken, key);
      pointed->AddInverseAttrImpl(made, key);
    }
  }
  // Its components: their father moves to the replacement.
  ZYLListPtrZYLSpecObject components;
  made->ListComponents(components);
  for (ZYLSpecObject* component : components)
    if (component && component->GetFatherObject() == iBroken) component->SetAggrFatherAfterLoad(made);
  // The instances of the broken feature.
  ZYLListPtrZYLSpecObject instances;
  iBroken->GetInstances(instances);
  for (int i = instances.Size(); i >= 1; --i) {
    if (!instances[i] || instances[i] == made) continue;
    instances[i]->SetReferenceImpl(made, 0);
    instances[i]->Dissynchronize();
  }
  // The values that pointed at it.
  const std::vector<ZYLSpecNamed::InverseLink> pointing = iBroken->GetInverseLinks();
  if (!pointing.empty()) iBroken->SetRemoved(1);
  for (auto it = pointing.rbegin(); it != pointing.rend(); ++it) {
    ZYLSpecObject* holder = it->_feature;
    ZYLSpecAttribute* key = it->_attribute;
    if (!holder || !key) continue;
    const bool list = key->GetType() == tk_list;
    const int size = list ? holder->GetListSize(key) : 1;
    for (int position = list ? 1 : 0; position <= size; ++position)
      if (holder->GetSpecObjectPtr(key, position) == iBroken) holder->SetSpecObject(key, made, position);
  }
  iBroken->PhysicalRemove(1);
  return made;
}

void InstanciateBrokens_rec(ZYLSpecObject* iFeature, ZYLListPtr<ZYLSpecObject>* oResult) {
  if (!iFeature || !iFeature->IsLoaded()) return;
  // Taken before the replacement, which takes them over.
  ZYLListPtrZYLSpecObject components;
  iFeature->ListComponents(components);
  ZYLSpecObject* current = iFeature;
  if (!iFeature->IsAStartUp() && IsBroken(iFeature)) {
    if (ZYLSpecObject* made = InstanciateBroken(iFeature)) {
      if (oResult) oResult->Append(made);
      current = made;
    }
  }
  ZYLListPtrZYLSpecObject instances;
  current->GetInstances(instances);
  for (ZYLSpecObject* instance : instances) InstanciateBrokens_rec(instance, oResult);
  for (ZYLSpecObject* component : components) InstanciateBrokens_rec(component, oResult);
}
