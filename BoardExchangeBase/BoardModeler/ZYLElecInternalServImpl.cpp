/*
 * Finds, creates and deletes the behaviour attached to a product, pocket or hole. The link is
 * stored on the behaviour and points at its owner, so a lookup reads the relation backwards from
 * the owner. Behaviours live in a dedicated feature container of the document, which is made when
 * the first one is needed. If the first lookup finds nothing, that container's relations are
 * solved once, a flag on the container records it, and the lookup is repeated. The precondition
 * function at the end offers the board representation only to products that have a behaviour.
 */
#include "ZYLElecInternalServImpl.h"

#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLICatalogManager.h"
#include "ZYLILinkableObject.h"
#include "ZYLIProduct.h"
#include "ZYLISpecAttribute.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLPCBErrors.h"
#include "ZYLPcbTrace.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"

#include <cstring>
#include <memory>
#include <string>

ZYLImplementClass(ZYLElecInternalServImpl, ZYLBaseUnknown, ZYLDataExtension, "ASMPRODUCT", "BoardExchangeBase");
ZYLBindInterface(ZYLIElecInternalServ, ZYLElecInternalServImpl);

// Whether a feature container's board relations were all read once (a
// container read from a file holds them unread until then; relations made
// since are read as they are made). Kept with the container, gone with it.
class ZYLIElecContainerState : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIElecContainerState);

 public:
  virtual int IsSolved() = 0;
  virtual void SetSolved() = 0;
};
ZYLDeclareHandler(ZYLIElecContainerState);

// Forwards the interface calls to the extension object that holds the flag for the container.
template <class T>
class TIEZYLIElecContainerState : public ZYLTie<ZYLIElecContainerState, T> {
 public:
  using ZYLTie<ZYLIElecContainerState, T>::ZYLTie;
  int IsSolved() override { return this->Target()->IsSolved(); }
  void SetSolved() override { this->Target()->SetSolved(); }
};

class ZYLElecContainerStateExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int IsSolved() { return _solved; }
  void SetSolved() { _solved = 1; }

 private:
  // Goes from 0 to 1 and is not set back by this class, so one container's relations are solved in
  // full once.
  int _solved = 0;
};

ZYLDefineInterface(ZYLIElecContainerState, {0x4e27b90c, 0x6d15, 0x4a3f, {0x8c, 0x61, 0x0b, 0xd4, 0x72, 0xe9, 0x35, 0xa8}});
ZYLImplementClass(ZYLElecContainerStateExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLFeatCont", "BoardExchangeBase");
ZYLBindInterface(ZYLIElecContainerState, ZYLElecContainerStateExt);

namespace {

// The class macro names only ASMPRODUCT, so pockets and holes are added here to answer the same
// interface.
bool ExtendTheBoardFeatures() {
  ZYLElecInternalServImpl::MetaObject()->SetExtensionOf("Pocket");
  ZYLElecInternalServImpl::MetaObject()->SetExtensionOf("Hole");
  return true;
}
// The constant exists for its initializer, which makes the registration during static
// initialization; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool zylBoardFeaturesExtended = ExtendTheBoardFeatures();

// Null when the extended object is not linkable; callers test the pointer before using it.
ZYLDocument* DocumentOf(const ZYLBaseUnknown* iExtension) {
  ZYLILinkableObject_var linkable(iExtension->GetImpl(0));
  return linkable ? linkable->GetDocument() : nullptr;
}

ZYLBaseUnknown_var CompoundOf(const ZYLBaseUnknown* iExtension) {
  ZYLDocument* document = DocumentOf(iExtension);
  return document ? document->GetCompoundContainer() : ZYLBaseUnknown_var();
}

// Gives a new behaviour the parameters its type lists (ZYLElecParameterList).
void MakeTheListedParameters(const ZYLISpecObject_var& iBehaviour) {
  ZYLISpecAttribute_var list(ZYLBaseUnknown_var(iBehaviour->GetAttribute(ZYLElecParameterList), ZYLAdopt));
  ZYLIElecProperty_var properties(iBehaviour);
  // A type without a parameter list is a normal case and simply gets no parameters.
  if (!list || !properties) return;
  const std::unique_ptr<ZYLList<ZYLUnicodeString>> names(list->GetListString());
  if (!names) return;
  for (int i = 1; i <= names->Size(); ++i) {
    const std::string entry = (*names)[i].ConvertToChar();
    const size_t colon = entry.find(':');
    // An entry without a colon makes a string parameter. Otherwise the first colon splits name and
    // magnitude: in "Gap:LENGTH" it is at index 3, so the name is "Gap" and the magnitude is the
    // text from index 4, "LENGTH". The statuses are not checked, so an entry that fails does not
    // stop the following ones.
    if (colon == std::string::npos)
      properties->CreateStringProperty(ZYLUnicodeString(entry.c_str()));
    else
      properties->CreateDimensionProperty(ZYLUnicodeString(entry.substr(0, colon).c_str()),
                                          ZYLUnicodeString(entry.substr(colon + 1).c_str()));
  }
}

}  // namespace

// Does not look for an existing container, so call GetElecContainer first, as CreateComportment
// does, or the document gets a second one.
HRESULT ZYLElecInternalServImpl::CreateElecContainer(ZYLIContainer_var& oContainer) {
  return ZYLPcbRun("ZYLElecInternalServImpl::CreateElecContainer", [&]() -> HRESULT {
    oContainer = ZYLIContainer_var();
    ZYLIFactoryOfContainers_var factory(CompoundOf(this));
    if (!factory) {
      ZYLPcbTraceLine(2, "ZYLElecInternalServImpl::CreateElecContainer, GetCompoundContainer failed");
      return E_FAIL;
    }
    oContainer = ZYLIContainer_var(
        ZYLBaseUnknown_var(factory->CreateContainer(ZYLElecContainerType, "ZYLIContainer", "ZYLFeatCont"), ZYLAdopt));
    if (!oContainer) return E_FAIL;
    if (ZYLIUserId_var id(oContainer); id) id->SetUserId(ZYLUnicodeString(ZYLElecContainerId));
    return S_OK;
  });
}

// A document without the container is not a failure: the answer is S_OK with a null oContainer.
// E_FAIL means that the compound container could not be reached.
HRESULT ZYLElecInternalServImpl::GetElecContainer(ZYLIContainer_var& oContainer) {
  return ZYLPcbRun("ZYLElecInternalServImpl::GetElecContainer", [&]() -> HRESULT {
    oContainer = ZYLIContainer_var();
    ZYLIContainer_var compound(CompoundOf(this));
    if (!compound) {
      ZYLPcbTraceLine(2, "ZYLElecInternalServImpl::GetElecContainer ***ERROR***, GetCompoundContainer failed");
      return E_FAIL;
    }
    const ZYLMembersHolder members(compound->ListMembers("ZYLIContainer"));
    // The search stops at the first match. Member indexes start at 0 here, unlike the positions of
    // the lists.
    for (uint32_t i = 0; members && i < members->length() && !oContainer; ++i) {
      ZYLBaseUnknown* member = (*members)[i];
      ZYLBaseUnknown* implementation = member ? member->GetImpl(0) : nullptr;
      if (implementation && implementation->IsAKindOf(ZYLElecContainerType)) oContainer = ZYLIContainer_var(member);
    }
    if (!oContainer) ZYLPcbTraceLine(2, "ZYLElecInternalServImpl::GetElecContainer Container NOT FOUND");
    return S_OK;
  });
}

// Answers S_OK with a null oBehaviour when the object has none, so callers test both. The cheap
// reverse lookup comes first and the container is searched only when it finds nothing.
HRESULT ZYLElecInternalServImpl::GetComportment(ZYLISpecObject_var& oBehaviour) {
  return ZYLPcbRun("ZYLElecInternalServImpl::GetComportment", [&]() -> HRESULT {
    oBehaviour = ZYLISpecObject_var();
    const ZYLISpecObject_var owner(GetImpl(0));
    oBehaviour = ZYLISpecObject_var(PCBReadInverseRelation(owner, ZYLElecExtensionRelation));
    if (oBehaviour) return S_OK;
    ZYLIContainer_var container;
    const HRESULT status = GetElecContainer(container);
    // The container's relations are read once: a search for an object
    // without behaviour reads no relation again.
    ZYLIElecContainerState_var state(container);
    // A container that does not answer the state interface is solved again at each unsuccessful
    // lookup, which costs time but gives the same result.
    if (container && !(state && state->IsSolved())) {
      PCBSolveRelation(container, ZYLElecExtensionRelation);
      // Marked only after the solve returns, so an error raised by it leaves the flag at 0 and the
      // next lookup tries again.
      if (state) state->SetSolved();
      oBehaviour = ZYLISpecObject_var(PCBReadInverseRelation(owner, ZYLElecExtensionRelation));
    }
    return status;
  });
}

// An object carries at most one behaviour: a second creation raises ERR_1000 instead of replacing
// the first. A missing dictionary raises too, while an unknown type returns E_FAIL.
HRESULT ZYLElecInternalServImpl::CreateComportment(ZYLUnicodeString iType, ZYLISpecObject_var& oBehaviour) {
  return ZYLPcbRun("ZYLElecInternalServImpl::CreateComportment", [&]() -> HRESULT {
    oBehaviour = ZYLISpecObject_var();
    ZYLISpecObject_var existing;
    HRESULT status = GetComportment(existing);
    if (FAILED(status)) return status;
    if (existing) ZYLRaise(new ZYLPCBInternalError(3, "ERR_1000", ZYLPCBErrorCatalog), __FILE__, __LINE__);

    ZYLDocument* document = DocumentOf(this);
    ZYLBaseUnknown_var root(document ? document->GetRootContainer("ZYLIContainer") : nullptr, ZYLAdopt);
    ZYLICatalogManager_var catalogs(root);
    ZYLBaseUnknown_var catalog(
        catalogs ? catalogs->OpenCatalog(ZYLUnicodeString(ZYLElecDictionary), "ZYLIContainer") : nullptr, ZYLAdopt);
    // Checked before the container is made, so a session without the dictionary leaves the
    // document unchanged.
    if (!catalog) ZYLRaise(new ZYLPCBInternalError(1, "NoDictionary", ZYLPCBErrorCatalog), __FILE__, __LINE__);
    ZYLFeatContainer* features = ZYLSpecFeatContainerOf(root.Get());
    ZYLISpecObject_var startup(
        ZYLBaseUnknown_var(features ? FindStartUp("ZYLISpecObject", iType, iType, features) : nullptr, ZYLAdopt));

    ZYLIContainer_var container;
    status = GetElecContainer(container);
    // GetElecContainer can answer S_OK without a container, so the handle decides here and the
    // status of the creation replaces the earlier one.
    if (!container) status = CreateElecContainer(container);
    if (status != S_OK) return status;
    if (!startup) return E_FAIL;
    oBehaviour = ZYLISpecObject_var(startup->Instanciate(ZYLUnicodeString(), container, 0), ZYLAdopt);
    if (!oBehaviour) return E_FAIL;
    MakeTheListedParameters(oBehaviour);
    ZYLIElectricalBase_var base(oBehaviour);
    // Writes the link from the behaviour to its owner, the same relation that GetComportment and
    // ZYLElecProdPreCond read backwards.
    status = base ? base->CreateRelation(ZYLUnicodeString(ZYLElecExtensionRelation), ZYLBaseUnknown_var(GetImpl(0)))
                  : E_FAIL;
    // The owner publishes the behaviour only once the link is in place.
    if (status == S_OK)
      if (ZYLIParmPublisher_var publisher(GetImpl(0)); publisher) publisher->Append(oBehaviour);
    return status;
  });
}

// Having no behaviour to delete counts as success. The behaviour leaves the owner's published list
// before the feature is removed, so the list does not keep an entry for a deleted object.
HRESULT ZYLElecInternalServImpl::DeleteComportment() {
  return ZYLPcbRun("ZYLElecInternalServImpl::DeleteComportment", [&]() -> HRESULT {
    ZYLISpecObject_var behaviour;
    const HRESULT status = GetComportment(behaviour);
    if (FAILED(status)) return status;
    if (!behaviour) {
      ZYLPcbTraceLine(2, "ZYLElecInternalServImpl::DeleteComportment Comportment NOT FOUND");
      return S_OK;
    }
    if (ZYLIParmPublisher_var publisher(GetImpl(0)); publisher) publisher->RemoveChild(behaviour);
    ZYLSpecObject* feature = behaviour->GetSpecObject();
    // The handle is emptied first so that this method holds no counted reference while the feature
    // is being removed.
    behaviour = ZYLISpecObject_var();
    if (feature) feature->remove(0);
    return S_OK;
  });
}

// Answers 1 only for a product that is also a feature with a behaviour, and only for
// ZYLIPcbRepresentation; each refusal traces its reason and answers 0.
int ZYLElecProdPreCond(ZYLBaseUnknown* iObject, const GUID& iInterface) {
  auto refused = [](const char* iWhy) {
    ZYLPcbTraceLine(2, std::string("ZYLElecProdPreCond: ") + iWhy);
    return 0;
  };
  if (!iObject || !ZYLIProduct_var(iObject)) return refused("not a product");
  if (std::memcmp(&iInterface, &IID_ZYLIPcbRepresentation, sizeof(GUID)) != 0)
    return refused("not ZYLIPcbRepresentation");
  const ZYLISpecObject_var feature(iObject);
  if (!feature) return refused("not a feature");
  // Uses the reverse lookup alone and never solves the container, so a check made here stays cheap
  // and does not change the container's state.
  const ZYLISpecObject_var behaviour(PCBReadInverseRelation(feature, ZYLElecExtensionRelation));
  if (!behaviour) return refused("no behaviour");
  ZYLPcbTraceLine(2, "ZYLElecProdPreCond: behaviour " + behaviour->GetType().Std());
  return 1;
}
