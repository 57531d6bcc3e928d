/*
 * Links copies in a target container to the source elements they come from, and refreshes, adds or
 * removes copies to match. The free functions do the work on a KVQ_Synchro instance, whose
 * attributes are the state they share; the extension class at the end forwards to them.
 * UpdateExternal must have recorded the sources and the format before a run can find anything. A
 * run then goes from Update to CeciNEstPasLaVraieSynchroUpdate, which extracts into temporary
 * models, pairs elements with known copies in SDMPreAssociation, lets the target create and
 * update, and ends in UpdateInternal, which drops stale copies and rewrites ToInternal.
 */
#include "ZYLDynamicDataSynchro.h"

#include "KVQ_SynchronizableEntity.h"
#include "SDMCCPServices.h"
#include "SDMReference.h"
#include "SdaiSession.h"
#include "ZYLBindParameters.h"
#include "ZYLFormat.h"
#include "ZYLHashTable.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSDMLinks.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

ZYLImplementClass(ZYLDynamicDataSynchro, ZYLExtensionAdapter, ZYLDataExtension, "KVQ_Synchro", "ObjectModelerSDM");
ZYLBindInterface(ZYLILinkDataCache, ZYLDynamicDataSynchro);
ZYLBindInterface(ZYLIAssociate, ZYLDynamicDataSynchro);

namespace {

// A run refuses to start unless this format is registered, although the operations themselves are
// given the format named by FromFormat.
constexpr const char* ZYLDynamicDataSynchroLink = "ZYLLink";
constexpr const char* ZYLDynamicDataSynchroBinding = "ZYLImplementationSDM";
// The one value DynamicDataSynchro_UpdateMode accepts; it is stored as Automatic = false.
constexpr int ZYLDynamicDataSynchroManual = 0;

SdaiAppInstance* ZYLDynamicDataSynchroRef(SdaiAppInstance* iInstance, const char* iAttr) {
  // Null is accepted and gives null, so calls can be nested: the LinkTo of an unset reference is
  // simply null. The cast also turns a value that is no application instance into null.
  if (!iInstance || !iInstance->TestAttr(iAttr)) return nullptr;
  return dynamic_cast<SdaiAppInstance*>(iInstance->GetAttr(iAttr).GetInstance());
}

// The aggregate an attribute holds, or null.
SdaiAggrInstance* ZYLDynamicDataSynchroAggr(SdaiAppInstance* iInstance, const char* iAttr) {
  // Reads without creating, unlike ZYLDynamicDataSynchroList, and needs a non-null instance.
  // ZYLDynamicDataSynchroMembers takes the null of an unset attribute as an empty list.
  return iInstance->TestAttr(iAttr) ? iInstance->GetAttr(iAttr).GetAggr() : nullptr;
}

// The synchro instance behind an object, or null.
SdaiAppInstance* ZYLDynamicDataSynchroOf(ZYLBaseUnknown* iObject) {
  // The entry check of the functions below: an object with no application instance, or with one of
  // another entity, gives null, which they answer with 0 or null.
  SdaiAppInstance* instance = SDMAppInstanceOf(iObject);
  return instance && instance->IsKindOf("KVQ_Synchro") ? instance : nullptr;
}

ZYLBaseUnknown_var ZYLDynamicDataSynchroBind(SdaiAppInstance* iInstance) {
  // SDMBindTypedInterface hands over a counted reference; ZYLAdopt takes it as it is, so the count
  // is released once, by the handler.
  return ZYLBaseUnknown_var(SDMBindTypedInterface(iInstance, ZYLDynamicDataSynchroBinding), ZYLAdopt);
}

// Default bind parameters on which no document is loaded.
ZYLIBindParameters_var ZYLDynamicDataSynchroNoLoad() {
  ZYLIBindParameters_var parameters(ZYLBindParameters::Default(), ZYLAdopt);
  if (parameters) parameters->Set(NoLoad, 1);
  return parameters;
}

// The list attribute's aggregate, made when unset.
SdaiAggrInstance* ZYLDynamicDataSynchroList(SdaiAppInstance* iSynchro, const char* iAttr) {
  if (!iSynchro->TestAttr(iAttr)) return iSynchro->CreateAggrInstance(iAttr);
  return iSynchro->GetAttr(iAttr).GetAggr();
}

// Returns a snapshot in the aggregate's order, leaving out values that are no application
// instances. Callers rely on the copy: they delete members or empty the aggregate while they walk
// it.
std::vector<SdaiAppInstance*> ZYLDynamicDataSynchroMembers(const SdaiAggrInstance* iAggr) {
  std::vector<SdaiAppInstance*> members;
  if (!iAggr) return members;
  for (const SdaiPrimitiveH& value : iAggr->Members())
    if (auto* instance = dynamic_cast<SdaiAppInstance*>(value.GetInstance())) members.push_back(instance);
  return members;
}

// Deletes a proxy with its location.
void ZYLDynamicDataSynchroDeleteProxy(SdaiAppInstance* iProxy) {
  // Read before the proxy is deleted, since LinkTo is the only way from the proxy to its location.
  // The location has to go explicitly as well, or it would stay behind in the model.
  SdaiAppInstance* location = ZYLDynamicDataSynchroRef(iProxy, "LinkTo");
  iProxy->Delete();
  if (location) location->Delete();
}

// A reference attribute set to a new proxy: the proxy it held goes.
void ZYLDynamicDataSynchroReplaceRef(SdaiAppInstance* iSynchro, const char* iAttr, SdaiAppInstance* iRef) {
  // The old reference is fetched first and deleted last, so the attribute never points to a
  // deleted proxy. IsInstanceOf limits the deletion to true proxies: a reference to an element of
  // the synchroniser's own model is the element itself and must survive.
  SdaiAppInstance* old = ZYLDynamicDataSynchroRef(iSynchro, iAttr);
  iSynchro->PutAttr(iAttr, SDMInstanceValue(iRef));
  if (old && old != iRef && old->IsInstanceOf("KVQ_ProxyEntity")) ZYLDynamicDataSynchroDeleteProxy(old);
}

std::string ZYLDynamicDataSynchroFormatName(SdaiAppInstance* iSynchro) {
  return iSynchro->TestAttr("FromFormat") ? iSynchro->GetAttr("FromFormat").GetStdString() : std::string();
}

void ZYLDynamicDataSynchroDump(const std::vector<SdaiAppInstance*>& iSet) {
  // Leaves before any member is examined, so the dump costs nothing when the trace is off.
  if (!TraceOMSdm || !TraceOMSdm->IsActive()) return;
  SDMCCPTrace("\n dump set");
  for (SdaiAppInstance* member : iSet) {
    SDMCCPTrace("\n SDM Object ");
    if (member->IsInstanceOf("KVQ_ProxyEntity")) {
      SDMCCPTrace("\n 'KVQ_ProxyEntity' ");
      if (member->TestAttr("LinkTo")) SDMCCPTrace("\n  With Associated KVQ_ExternalLocation");
    }
    if (member->IsInstanceOf("KVQ_ExternalLocation")) SDMCCPTrace("\n  'KVQ_ExternalLocation' ");
    if (member->IsInstanceOf("KVQ_Synchro")) SDMCCPTrace("\n  'KVQ_Synchro' ");
    if (member->IsKindOf("KVQ_Entity") && member->TestAttr("DeriveFrom"))
      SDMCCPTrace("\n  Derived From an existing KVQ_Entity ");
  }
}

// A container of the synchroniser: what the attribute points to, or the
// synchroniser's own model when it is unset.
ZYLBaseUnknown_var ZYLDynamicDataSynchroContainer(SdaiAppInstance* iSynchro, const char* iAttr) {
  if (!iSynchro->TestAttr(iAttr))
    return ZYLBaseUnknown_var(SDMBindTypedInterface(iSynchro->FindEntityInstanceModel(), "ZYLIContainer"), ZYLAdopt);
  // Two hops, from the attribute to its proxy and from there to the proxy's location; either one
  // missing gives null. An attribute that is set but leads nowhere therefore does not fall back to
  // the synchroniser's own model. Binding uses the no-load parameters, so a container in a
  // document that is not loaded is not brought in here.
  SdaiAppInstance* location = ZYLDynamicDataSynchroRef(ZYLDynamicDataSynchroRef(iSynchro, iAttr), "LinkTo");
  if (!location) return NULL_var;
  ZYLIBindParameters_var parameters = ZYLDynamicDataSynchroNoLoad();
  return ZYLBaseUnknown_var(SDMExternalBindInterface(location, "ZYLILinkableObject", parameters), ZYLAdopt);
}

// A copy recorded in ToInternal as the target sees it: the entry itself
// when it lies in the target's model, else the element it refers to.
SdaiAppInstance* ZYLDynamicDataSynchroCopyOf(SdaiAppInstance* iEntry, SdaiModel* iTargetModel,
                                             ZYLIBindParameters* iParameters) {
  // The model decides: a target in the synchroniser's own model has its copies listed directly,
  // while copies in another model are listed as proxies that must be followed.
  if (iEntry->FindEntityInstanceModel() == iTargetModel) return iEntry;
  return SDMDereferenceElement(iEntry, iParameters);
}

// The location bytes of the proxy an instance was derived from, or null.
const SdaiAppInstance* ZYLDynamicDataSynchroDerivedLocation(SdaiAppInstance* iInstance) {
  // Walks from the instance through its DeriveFrom proxy to the KVQ_ExternalLocation and returns
  // that location, not the bytes. A break anywhere on the way, or an unset location attribute,
  // gives null, and the element then takes no part in the matching.
  if (!iInstance || !iInstance->IsKindOf("KVQ_Entity")) return nullptr;
  SdaiAppInstance* proxy = ZYLDynamicDataSynchroRef(iInstance, "DeriveFrom");
  if (!proxy || !proxy->IsKindOf("KVQ_ProxyEntity")) return nullptr;
  SdaiAppInstance* location = ZYLDynamicDataSynchroRef(proxy, "LinkTo");
  return location && location->TestAttr("location") ? location : nullptr;
}

// The location bytes read where the location holds them (no copy): valid
// while the location lives with that value.
std::string_view ZYLDynamicDataSynchroBytes(const SdaiAppInstance* iLocation) {
  const SdaiEntity* entity = iLocation->GetInstanceType();
  const SdaiAttr* attr = entity ? entity->AttrDefinition("location") : nullptr;
  // Only an explicit attribute has a stored slot to look into; otherwise the view is empty.
  const int32_t slot = attr && attr->Kind() == SdaiExplicitAttr ? entity->SlotOf(attr) : -1;
  if (slot < 0) return {};
  // Must stay a reference: the returned view points into this vector, so a local copy would leave
  // it dangling on return.
  const std::vector<uint8_t>& bytes = iLocation->SlotValue(slot).GetBytes();
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A copy of ToInternal with the address it was derived from. The copies
// are looked up by address in a flat table (ZYLHashTable) that keeps each
// record's hash beside it: a lookup reads no node of its own and compares
// bytes only where the hashes are equal.
struct ZYLDynamicDataSynchroAddressed {
  std::string_view _bytes;
  SdaiAppInstance* _entry;
};

unsigned int ZYLDynamicDataSynchroAddressHash(void* iRecord) {
  const std::string_view bytes = static_cast<const ZYLDynamicDataSynchroAddressed*>(iRecord)->_bytes;
  // Narrowing the hash to unsigned int can only make more hashes coincide; the comparison of the
  // bytes still decides whether two addresses are equal.
  return static_cast<unsigned int>(std::hash<std::string_view>{}(bytes));
}

int ZYLDynamicDataSynchroAddressCompare(void* iFirst, void* iSecond) {
  // 0 means equal and 1 different; the result gives no order, so it cannot serve for sorting.
  return static_cast<const ZYLDynamicDataSynchroAddressed*>(iFirst)->_bytes ==
                 static_cast<const ZYLDynamicDataSynchroAddressed*>(iSecond)->_bytes
             ? 0
             : 1;
}

// The temporary models of one run, deleted when the run ends on any path.
class ZYLDynamicDataSynchroScratch {
 public:
  ZYLDynamicDataSynchroScratch() = default;
  // A copy would hold the same models and delete them a second time.
  ZYLDynamicDataSynchroScratch(const ZYLDynamicDataSynchroScratch&) = delete;
  ZYLDynamicDataSynchroScratch& operator=(const ZYLDynamicDataSynchroScratch&) = delete;
  ~ZYLDynamicDataSynchroScratch() {
    // A model that no longer has a repository is skipped.
    for (SdaiModel* model : _models)
      if (SdaiRepo* repo = model->Repo()) repo->DeleteModel(model);
  }
  void Keep(SdaiModel* iModel) {
    // Null is ignored, so the result of a failed creation or conversion can be passed without a
    // test.
    if (iModel) _models.push_back(iModel);
  }

 private:
  std::vector<SdaiModel*> _models;
};

}  // namespace

// ------------------------------------------------------------- functions

ZYLBaseUnknown* CreateDynamicDataSynchro(ZYLBaseUnknown* iContainer) {
  SdaiObject* view = SDMSdaiViewOf(iContainer);
  auto* model = view && view->IsKindOf("Model") ? dynamic_cast<SdaiModel*>(view) : nullptr;
  // The schema must be ready before KVQ_Synchro is looked up. A model whose schema does not
  // declare that entity also ends in null, with nothing created.
  if (!model || !KVQ_SynchronizableEntityReady()) return nullptr;
  const SdaiEntity* entity = model->GetEntityDefinition("KVQ_Synchro");
  SdaiAppInstance* synchro = entity ? entity->CreateEntityInstance(model) : nullptr;
  return synchro ? SDMBindTypedInterface(synchro, ZYLDynamicDataSynchroBinding) : nullptr;
}

ZYLBaseUnknown* CreateDynamicDataSynchroContainer(ZYLBaseUnknown* iContainer) {
  SdaiObject* view = iContainer ? SDMSdaiViewOf(iContainer) : nullptr;
  auto* model = view && view->IsKindOf("Model") ? dynamic_cast<SdaiModel*>(view) : nullptr;
  // Remembers who owns the model: when the binding below fails, only a model made here is deleted,
  // never the one behind the caller's container.
  const bool made = !model;
  if (made && KVQ_SynchronizableEntityReady()) model = NewSdmContainer(KVQ_SchemaName);
  if (!model) return nullptr;
  ZYLBaseUnknown* container = SDMBindTypedInterface(model, "ZYLIContainer");
  if (!container && made) {
    if (SdaiRepo* repo = model->Repo()) repo->DeleteModel(model);
  }
  return container;
}

int DynamicDataSynchro_UpdateMode(ZYLBaseUnknown* iSynchro, int iMode) {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(iSynchro);
  if (!synchro || iMode != ZYLDynamicDataSynchroManual) return 0;
  return synchro->PutAttr("Automatic", SdaiPrimitiveH(sdaiFALSE)) ? 1 : 0;
}

int DynamicDataSynchro_UpdateExternal(ZYLBaseUnknown* iSynchro, ZYLBaseUnknown* iSource, const ZYLFormat* iFormat) {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(iSynchro);
  if (!synchro) return 0;
  SdaiModel* model = synchro->FindEntityInstanceModel();
  SdaiAggrInstance* from = ZYLDynamicDataSynchroList(synchro, "FromExternal");
  if (!from) return 0;
  // The old references go before the source is examined, so a call with a null source is a pure
  // clean-up; ReleaseDynamicDataSynchro uses it that way. Entries that are elements of the model
  // itself are not deleted.
  for (SdaiAppInstance* entry : ZYLDynamicDataSynchroMembers(from))
    if (entry->IsKindOf("KVQ_ProxyEntity")) ZYLDynamicDataSynchroDeleteProxy(entry);
  if (SdaiAppInstance* container = ZYLDynamicDataSynchroRef(synchro, "FromContainer")) {
    if (container->IsKindOf("KVQ_ProxyEntity")) {
      ZYLDynamicDataSynchroDeleteProxy(container);
      // The attribute is unset along with its proxy, because a source without entities returns
      // before a new container is recorded.
      synchro->UnsetAttr("FromContainer");
    }
  }
  SdaiObject* view = SDMSdaiViewOf(iSource);
  auto* source = view && view->IsKindOf("Model") ? dynamic_cast<SdaiModel*>(view) : nullptr;
  if (!source) return 0;
  synchro->PutAttr("FromFormat", SdaiPrimitiveH(iFormat ? ZYLFormatName(iFormat) : ""));
  // The definition is checked first, so a model whose schema has no KVQ_Entity gives a null extent
  // and thus an empty list.
  SdaiAggrInstance* extent = source->GetEntityDefinition("KVQ_Entity")
                                 ? source->Contents()->GetEntityExtent("KVQ_Entity")
                                 : nullptr;
  const std::vector<SdaiAppInstance*> entities = ZYLDynamicDataSynchroMembers(extent);
  if (entities.empty()) return 0;
  ZYLIBindParameters_var parameters = ZYLDynamicDataSynchroNoLoad();
  // Position matters: the first entity of the locator set stands for the source container, the
  // others for source elements. With an extent of c, a, b, FromContainer refers to c, and a and b
  // are the candidates for FromExternal.
  SdaiAppInstance* container = SDMReferenceElement(model, ZYLDynamicDataSynchroBind(entities.front()));
  if (container && container->IsKindOf("KVQ_Entity"))
    synchro->PutAttr("FromContainer", SDMInstanceValue(container));
  std::vector<SdaiAppInstance*> recorded;
  for (size_t i = 1; i < entities.size(); ++i) {
    SdaiAppInstance* reached = SDMDereferenceElement(entities[i], parameters);
    SdaiAppInstance* entry = nullptr;
    // An element that lies in the synchroniser's own model is recorded directly, with no proxy.
    // For any other, the locator's proxy is copied with its address, so the entry does not depend
    // on the locator set staying alive. An entity that is neither is left out.
    if (reached && reached->FindEntityInstanceModel() == model) {
      if (reached->IsKindOf("KVQ_Entity")) entry = reached;
    } else if (entities[i]->IsKindOf("KVQ_ProxyEntity")) {
      entry = SDMReferenceCopyProxy(model, entities[i]);
    }
    if (entry && from->AddMember(SDMInstanceValue(entry))) recorded.push_back(entry);
  }
  ZYLDynamicDataSynchroDump(recorded);
  return 1;
}

int DynamicDataSynchro_UpdateInternal(ZYLBaseUnknown* iSynchro, ZYLBaseUnknown* iTarget,
                                      ZYLBaseUnknown_Associations* iTable) {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(iSynchro);
  ZYLICutAndPastable_var target(iTarget);
  if (!synchro || !target) return 0;
  const std::string formatName = ZYLDynamicDataSynchroFormatName(synchro);
  ZYLFormat* format = ZYLFormat::GetRegisteredFormat(formatName.c_str());
  // Without a registered format there is nothing to remove or record with, which counts as
  // success.
  if (!format) return 1;
  SdaiModel* model = synchro->FindEntityInstanceModel();
  SdaiAggrInstance* copies = ZYLDynamicDataSynchroList(synchro, "ToInternal");
  if (!copies) return 0;
  SdaiModel* targetModel = SdaiContainerConvert(nullptr, ZYLBaseUnknown_var(iTarget));
  // A target in the synchroniser's own model gets no reference, since an unset ToContainer already
  // means that model.
  if (targetModel != model) {
    SdaiAppInstance* container = SDMReferenceElement(model, iTarget);
    if (container && container->IsKindOf("KVQ_Entity")) ZYLDynamicDataSynchroReplaceRef(synchro, "ToContainer", container);
  }
  // With a null table only the container reference is brought up to date; an empty table is
  // different and makes every recorded copy stale.
  if (!iTable) return 1;
  ZYLListValZYLBaseUnknown_var fresh = iTable->GetIsAssociatedTo();
  std::unique_ptr<SDMInstanceSet> freshSet = SdaiBoundaryConvert(formatName.c_str(), &fresh);
  ZYLIBindParameters_var parameters = ZYLDynamicDataSynchroNoLoad();
  // With A, B, C recorded and a table that leads to B and D, A and C are stale and handed to the
  // removal, and ToInternal ends up as B, D.
  const std::vector<SdaiAppInstance*> old = ZYLDynamicDataSynchroMembers(copies);
  ZYLListValZYLBaseUnknown_var stale;
  for (SdaiAppInstance* entry : old) {
    SdaiAppInstance* copy = ZYLDynamicDataSynchroCopyOf(entry, targetModel, parameters);
    // Membership is tested on the copy itself, not on the entry, because the fresh set holds
    // target elements while the entry may be a proxy. Without a fresh set every entry is stale.
    if (copy && freshSet && freshSet->IsMember(SDMInstanceValue(copy))) continue;
    if (ZYLBaseUnknown_var object = ZYLDynamicDataSynchroBind(copy ? copy : entry)) stale.Append(object);
  }
  ZYLListValZYLBaseUnknown_var removal;
  // A refusal returns before ToInternal is touched, so the list still names the old copies. The
  // boundary step turns the stale objects into the list that Remove takes.
  if (!target->BoundaryRemove(removal, &stale, format)) return 0;
  target->Remove(removal, format);
  // References of another model are proxies made for this list only: the
  // old ones go once the new list is made. A target in the synchroniser's
  // own model has none, and its list is not walked for them.
  std::vector<SdaiAppInstance*> oldProxies;
  // The list is read again instead of reusing the earlier snapshot, whose pointers date from
  // before the removal.
  if (targetModel != model)
    for (SdaiAppInstance* entry : ZYLDynamicDataSynchroMembers(copies))
      if (entry->FindEntityInstanceModel() == model && entry->IsInstanceOf("KVQ_ProxyEntity"))
        oldProxies.push_back(entry);
  copies->Empty();
  std::vector<SdaiAppInstance*> recorded;
  // These lists count from 1 to Size() inclusive.
  for (int i = 1; i <= fresh.Size(); ++i) {
    SdaiAppInstance* reference = SDMReferenceElement(model, fresh[i]);
    if (reference && reference->IsKindOf("KVQ_Entity")) {
      copies->AddMember(SDMInstanceValue(reference));
      recorded.push_back(reference);
    }
  }
  for (SdaiAppInstance* proxy : oldProxies) ZYLDynamicDataSynchroDeleteProxy(proxy);
  ZYLDynamicDataSynchroDump(recorded);
  return 1;
}

int SDMPreAssociation(ZYLBaseUnknown_Associations& ioTable, SdaiAggrInstance* iCopies) {
  if (!iCopies) return 0;
  // The first copy derived from each address, found in one probe; the
  // addresses stay in their locations, which this run leaves as they are.
  const std::vector<SdaiAppInstance*> copies = ZYLDynamicDataSynchroMembers(iCopies);
  std::vector<ZYLDynamicDataSynchroAddressed> addressed;
  // Reserving for every copy keeps the records from moving while they are added; the table is
  // filled with pointers to them afterwards.
  addressed.reserve(copies.size());
  for (SdaiAppInstance* entry : copies)
    if (const SdaiAppInstance* location = ZYLDynamicDataSynchroDerivedLocation(entry))
      addressed.push_back({ZYLDynamicDataSynchroBytes(location), entry});
  // Filled once the records stand still: the table keeps their addresses.
  ZYLHashTable byAddress(1, &ZYLDynamicDataSynchroAddressHash, &ZYLDynamicDataSynchroAddressCompare);
  // Nothing may be added to the vector from here on, as a reallocation would invalidate the
  // pointers held by the table.
  for (ZYLDynamicDataSynchroAddressed& record : addressed) byAddress.Insert(&record);
  int matches = 0;
  for (int i = 1; i <= ioTable.Size(); ++i) {
    ZYLBaseUnknown_var sourceObject = ioTable.WasAssociatedTo(i);
    SdaiAppInstance* source = SDMAppInstanceOf(sourceObject);
    const SdaiAppInstance* location = ZYLDynamicDataSynchroDerivedLocation(source);
    if (!location) continue;
    // A probe record: hash and comparison read only the bytes, so its entry can stay null.
    ZYLDynamicDataSynchroAddressed wanted{ZYLDynamicDataSynchroBytes(location), nullptr};
    const auto* found = static_cast<const ZYLDynamicDataSynchroAddressed*>(byAddress.Locate(&wanted));
    // Not a failure: the element keeps no known copy in the table, and the target's Create deals
    // with it as a new one.
    if (!found) {
      SDMCCPTrace("\n WARNING>>> Matching Location Failed. ");
      continue;
    }
    ++matches;
    SDMCCPTrace("\n  Matching Location succeed. ");
    SdaiAppInstance* entry = found->_entry;
    SdaiAppInstance* sourceProxy = ZYLDynamicDataSynchroRef(source, "DeriveFrom");
    SdaiAppInstance* entryProxy = ZYLDynamicDataSynchroRef(entry, "DeriveFrom");
    // Three pairs are recorded for a match: the element, its DeriveFrom proxy and that proxy's
    // location, each with its counterpart on the copy's side. Pairing the element alone would
    // leave the two helper instances without a known copy.
    ioTable.AddAssociation(sourceObject, ZYLDynamicDataSynchroBind(entry));
    ioTable.AddAssociation(ZYLDynamicDataSynchroBind(sourceProxy), ZYLDynamicDataSynchroBind(entryProxy));
    ioTable.AddAssociation(ZYLDynamicDataSynchroBind(ZYLDynamicDataSynchroRef(sourceProxy, "LinkTo")),
                           ZYLDynamicDataSynchroBind(ZYLDynamicDataSynchroRef(entryProxy, "LinkTo")));
  }
  return matches;
}

int CeciNEstPasLaVraieSynchroUpdate(ZYLBaseUnknown* iSynchro, ZYLBaseUnknown* iSource, ZYLBaseUnknown* iTarget) {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(iSynchro);
  if (!synchro || !iSource || !iTarget) return 0;
  ZYLFormat* format = ZYLFormat::GetRegisteredFormat(ZYLDynamicDataSynchroFormatName(synchro).c_str());
  // Both formats are checked before any temporary model exists, so this failure leaves nothing to
  // undo.
  if (!format || !ZYLFormat::GetRegisteredFormat(ZYLDynamicDataSynchroLink)) return 0;
  // Declared first: the run's models go after every handler on them.
  ZYLDynamicDataSynchroScratch scratchModels;
  SdaiModel* scratch = NewSdmContainer(KVQ_SchemaName);
  // Handed over at once, so each later return deletes the model.
  scratchModels.Keep(scratch);
  ZYLBaseUnknown_var scratchContainer(SDMBindTypedInterface(scratch, "ZYLIContainer"), ZYLAdopt);
  if (!scratchContainer) return 0;
  SdaiKVQ_SynchronizableEntityKVQ_Synchro* copy = SdaiKVQ_SynchronizableEntityKVQ_Synchro::CreateInstance(scratch);
  if (!copy) return 0;
  copy->FromFormat(SdaiString(ZYLDynamicDataSynchroFormatName(synchro)));
  SdaiAggrInstance* scratchFrom = copy->CreateAggrFromExternal();
  for (SdaiAppInstance* entry : ZYLDynamicDataSynchroMembers(ZYLDynamicDataSynchroAggr(synchro, "FromExternal"))) {
    // The scratch list refers to the synchroniser's entries, which can be proxies themselves. An
    // element of another document is then reached in two hops: scratch proxy, FromExternal proxy,
    // element.
    SdaiAppInstance* reference = SDMReferenceElement(scratch, ZYLDynamicDataSynchroBind(entry));
    if (reference && scratchFrom) scratchFrom->AddMember(SDMInstanceValue(reference));
  }
  ZYLICutAndPastable_var source(iSource);
  ZYLICutAndPastable_var target(iTarget);
  if (!source || !target) return 0;
  // Plain defaults here, without the NoLoad setting the other functions use when they follow
  // references.
  ZYLIBindParameters_var defaults(ZYLBindParameters::Default(), ZYLAdopt);
  ZYLListValZYLBaseUnknown_var elements;
  for (SdaiAppInstance* entry : ZYLDynamicDataSynchroMembers(scratchFrom)) {
    SdaiAppInstance* reached = SDMDereferenceElement(entry, defaults);
    if (ZYLBaseUnknown_var object = ZYLDynamicDataSynchroBind(reached)) elements.Append(object);
  }
  ZYLListValZYLBaseUnknown_var boundary;
  if (!source->BoundaryExtract(boundary, &elements, format)) return 0;
  ZYLBaseUnknown_var extract = source->Extract(boundary, format);
  // The extract has a model of its own, which must also end with the run. It is registered before
  // the next step that can return.
  scratchModels.Keep(SdaiContainerConvert(nullptr, extract));
  ZYLIContainer_var extractContainer(extract);
  ZYLICutAndPastable_var extractCcp(extract);
  // No extract (no source element left): every copy is stale.
  ZYLListValZYLBaseUnknown_var extracted;
  if (extractContainer && extractCcp && !extractCcp->BoundaryExtract(extracted, nullptr, format)) return 1;
  ZYLBaseUnknown_Associations table(extracted);
  // Must come before Create: the pairs entered here tell the target which elements already have a
  // copy, so that these are refreshed rather than made again.
  SDMPreAssociation(table, ZYLDynamicDataSynchroAggr(synchro, "ToInternal"));
  target->Create(table, format);
  target->Update(table, format, nullptr);
  // The table now leads to the copies of this run, and whatever ToInternal names beyond them is
  // removed. It has to happen before the return, while the temporary models the table refers to
  // still exist.
  DynamicDataSynchro_UpdateInternal(iSynchro, iTarget, &table);
  return 1;
}

int DynamicDataSynchro_Update(ZYLBaseUnknown* iSynchro) {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(iSynchro);
  if (!synchro) return 0;
  // Both containers come from the recorded references, and an unset one means the synchroniser's
  // own model. With both unset, the run has the same container as source and target.
  ZYLBaseUnknown_var source = ZYLDynamicDataSynchroContainer(synchro, "FromContainer");
  ZYLBaseUnknown_var target = ZYLDynamicDataSynchroContainer(synchro, "ToContainer");
  if (!source || !target) return 0;
  return CeciNEstPasLaVraieSynchroUpdate(iSynchro, source, target);
}

int ReleaseDynamicDataSynchro(ZYLBaseUnknown* iSynchro, int iKeepCopies) {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(iSynchro);
  if (!synchro) return 0;
  if (!iKeepCopies) {
    if (ZYLBaseUnknown_var target = ZYLDynamicDataSynchroContainer(synchro, "ToContainer")) {
      // An empty table makes each recorded copy stale, so all of them are passed to the target's
      // removal. ToContainer is needed to find the target, which is why its proxy is deleted only
      // further down.
      ZYLBaseUnknown_Associations empty;
      DynamicDataSynchro_UpdateInternal(iSynchro, target, &empty);
    }
  }
  // The null source asks for the clean-up alone; the 0 it returns is expected and not tested.
  DynamicDataSynchro_UpdateExternal(iSynchro, nullptr, nullptr);
  if (SdaiAppInstance* container = ZYLDynamicDataSynchroRef(synchro, "ToContainer"))
    if (container->IsInstanceOf("KVQ_ProxyEntity")) ZYLDynamicDataSynchroDeleteProxy(container);
  // Last, because every step above reads its attributes.
  synchro->Delete();
  return 1;
}

// -------------------------------------------------------------- extension

ZYLDynamicDataSynchro::ZYLDynamicDataSynchro() = default;
ZYLDynamicDataSynchro::~ZYLDynamicDataSynchro() = default;

// The extension holds no state, so its methods pass this handler to the free functions, which find
// the KVQ_Synchro instance behind it.
ZYLBaseUnknown_var ZYLDynamicDataSynchro::Self() { return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(this)); }

ZYLBaseUnknown_var ZYLDynamicDataSynchro::SetCache(ZYLBaseUnknown* iSource, int iMode, const ZYLFormat* iFormat,
                                                   ZYLBaseUnknown* iTarget) {
  ZYLBaseUnknown_var self = Self();
  if (!ZYLDynamicDataSynchroOf(self) || !iSource) return NULL_var;
  ZYLIContainer_var container(iSource);
  if (!container || !SDMSdaiViewOf(container)) return NULL_var;
  // The order counts: this call records the format and the source container, which the internal
  // update and the run then read back from the instance.
  if (DynamicDataSynchro_UpdateExternal(self, container, iFormat) != 1) return NULL_var;
  ZYLBaseUnknown_Associations empty;
  // With an empty table this removes the copies left from an earlier source and records the new
  // target's container before the first run.
  if (DynamicDataSynchro_UpdateInternal(self, iTarget, &empty) != 1) return NULL_var;
  // The results of this call and of Update are not examined: a non-null answer means the
  // references were recorded, not that the mode was accepted or the run succeeded.
  SetUpdateMode(iMode);
  Update();
  return self;
}

int ZYLDynamicDataSynchro::SetUpdateMode(int iMode) { return DynamicDataSynchro_UpdateMode(Self(), iMode); }
ZYLBaseUnknown_var ZYLDynamicDataSynchro::FromObject() { return NULL_var; }

int ZYLDynamicDataSynchro::UpdateMode() {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(Self());
  // An unset Automatic reads as manual, the same as false.
  return synchro && synchro->TestAttr("Automatic") && synchro->GetAttr("Automatic").GetBoolean() == sdaiTRUE ? 1 : 0;
}

const ZYLFormat* ZYLDynamicDataSynchro::FromFormat() {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(Self());
  return synchro ? ZYLFormat::GetRegisteredFormat(ZYLDynamicDataSynchroFormatName(synchro).c_str()) : nullptr;
}

ZYLBaseUnknown_var ZYLDynamicDataSynchro::Cache() { return NULL_var; }
// No change tracking is kept, so a run is reported as due at any time.
int ZYLDynamicDataSynchro::NeedUpdate() { return 1; }
int ZYLDynamicDataSynchro::CanUpdate() { return 1; }
int ZYLDynamicDataSynchro::Update() { return DynamicDataSynchro_Update(Self()); }

int ZYLDynamicDataSynchro::MaintainAssociations(ZYLBaseUnknown_Associations& ioTable) {
  SdaiAppInstance* synchro = ZYLDynamicDataSynchroOf(Self());
  if (!synchro) return 0;
  // Lets an operation that has built its own association table have its copies recorded without a
  // full run. The answer is 0 on every path and says nothing about success.
  if (ZYLBaseUnknown_var target = ZYLDynamicDataSynchroContainer(synchro, "ToContainer"))
    DynamicDataSynchro_UpdateInternal(Self(), target, &ioTable);
  return 0;
}

std::unique_ptr<ZYLBaseUnknown_Associations> ZYLDynamicDataSynchro::MaintenedAssociations() {
  // A new, empty table that belongs to the caller; filling it does not change the synchroniser.
  return std::make_unique<ZYLBaseUnknown_Associations>();
}
