#include "ImplementationCCP_SDM.h"

#include "SDMCCPServices.h"
#include "KVQ_SynchronizableEntity.h"
#include "SDMReference.h"
#include "ZYLDynamicDataSynchro.h"
#include "SdaiSession.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDM_AppInstance.h"
#include "ZYLSDM_Model.h"

#include "ZYLAddressIndex.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

ZYLImplementClass(ImplementationCCP_SDM, ZYLExtensionAdapter, ZYLDataExtension, "ZYLSDM_Model", "ObjectModelerSDM");
ZYLBindInterface(ZYLICutAndPastable, ImplementationCCP_SDM);

namespace {

constexpr const char* ImplementationCCP_SDMLinkFormat = "ZYLLink";
constexpr const char* ImplementationCCP_SDMBinding = "ZYLImplementationSDM";
// The run time's aggregate kind whose members keep their places (arrays).
constexpr int32_t ImplementationCCP_SDMArrayKind = SdaiAggrArray;

// The object of an instance (counted by the handler), or null.
ZYLBaseUnknown_var ImplementationCCP_SDMBind(SdaiAppInstance* iInstance) {
  return ZYLBaseUnknown_var(SDMBindTypedInterface(iInstance, ImplementationCCP_SDMBinding), ZYLAdopt);
}

// The copy the table holds for the instance (respectively the source of a
// copy), or null. The table knows objects by implementation, which for an
// instance is the adapter in its slot: read there, without binding the
// instance (an instance without adapter has no object in the table).
SdaiAppInstance* ImplementationCCP_SDMCopyOf(const ZYLBaseUnknown_Associations& iTable, SdaiAppInstance* iInstance) {
  ZYLSDM_AppInstance* adapter = ZYLSDM_AppInstance::Find(iInstance);
  return adapter ? SDMAppInstanceOf(iTable.TargetOfImpl(adapter)) : nullptr;
}

SdaiAppInstance* ImplementationCCP_SDMSourceOf(const ZYLBaseUnknown_Associations& iTable, SdaiAppInstance* iCopy) {
  ZYLSDM_AppInstance* adapter = ZYLSDM_AppInstance::Find(iCopy);
  return adapter ? SDMAppInstanceOf(iTable.SourceOfImpl(adapter)) : nullptr;
}

SdaiAppInstance* ImplementationCCP_SDMMember(const SdaiIterator& iIt) {
  return dynamic_cast<SdaiAppInstance*>(iIt.GetCurrentMember());
}

// How many places ahead of a walk over a set of instances a member's slot
// in the table is asked for: nearer than the iterator asks for the instance
// itself (kSdaiPrefetchAhead), so that the instance read for it is on its
// way already.
constexpr size_t ImplementationCCP_SDMSlotAhead = kSdaiPrefetchAhead / 2;

// Asks, some places ahead of a walk over a set, for the slot of the table
// that the walk will read for that member's adapter, looked up as a source
// (TargetOfImpl) or as a target (SourceOfImpl): the adapters of a large
// model lie far apart in the table's index, and a slot asked for only when
// it is read is waited for. A hint only: no result depends on it.
class ImplementationCCP_SDMSlotsAhead {
 public:
  enum class Side { kSource, kTarget };
  ImplementationCCP_SDMSlotsAhead(const SDMInstanceSet& iSet, const ZYLBaseUnknown_Associations& iTable, Side iSide)
      : _places(iSet.Places()), _table(iTable), _side(iSide) {}

  // The walk reached its next member.
  void Step() {
    const size_t ahead = _reached++ + ImplementationCCP_SDMSlotAhead;
    if (ahead >= _places.size()) return;
    ZYLSDM_AppInstance* adapter =
        ZYLSDM_AppInstance::Find(dynamic_cast<SdaiAppInstance*>(_places[ahead].GetInstance()));
    if (!adapter) return;
    if (_side == Side::kSource)
      _table.PrefetchTargetOfImpl(adapter);
    else
      _table.PrefetchSourceOfImpl(adapter);
  }

 private:
  const std::vector<SdaiPrimitiveH>& _places;
  const ZYLBaseUnknown_Associations& _table;
  Side _side;
  size_t _reached = 0;
};

const SdaiType* ImplementationCCP_SDMUnderlying(const SdaiType* iType) {
  while (auto* defined = dynamic_cast<const SdaiDefinedType*>(iType)) iType = defined->Domain();
  return iType;
}

// The entity a domain's values are instances of, or null.
const SdaiEntity* ImplementationCCP_SDMBaseEntity(const SdaiType* iDomain) {
  if (auto* entity = dynamic_cast<const SdaiEntity*>(iDomain)) return entity;
  if (dynamic_cast<const SdaiDefinedType*>(iDomain)) {
    SDMCCPTrace("\n Entity_SDM_basetype: defined type not managed");
    return nullptr;
  }
  if (auto* aggr = dynamic_cast<const SdaiAggrType*>(iDomain)) return ImplementationCCP_SDMBaseEntity(aggr->Element_type());
  return nullptr;
}

bool ImplementationCCP_SDMIsAggregate(const SdaiAttr* iAttr) {
  return dynamic_cast<const SdaiAggrType*>(ImplementationCCP_SDMUnderlying(iAttr->Domain())) != nullptr;
}


// Whether the format is one of the list (ZYLFormat_LocateMatching).
bool ImplementationCCP_SDMListed(const ZYLListPtrZYLFormat& iList, const ZYLFormat* iFormat) {
  return ZYLFormat_LocateMatching(iList, const_cast<ZYLFormat*>(iFormat)) != 0;
}

// The objects already in a boundary, by implementation (a flat table: no
// node per object). The objects to come are either known to be distinct
// (iDistinct: each member of a set is a distinct instance, bound in the
// store's own binding to its own adapter), and then only those of the
// boundary are recorded and looked up, or recorded as they come, with room
// for iComing of them from the start.
class ImplementationCCP_SDMSeen {
 public:
  ImplementationCCP_SDMSeen(const ZYLListValZYLBaseUnknown_var& iList, int32_t iComing, bool iDistinct)
      : _distinct(iDistinct) {
    const size_t coming = iDistinct || iComing < 0 ? 0 : static_cast<size_t>(iComing);
    _impls.Reserve(static_cast<size_t>(iList.Size()) + coming);
    for (int i = 1; i <= iList.Size(); ++i)
      if (iList[i]) _impls.Insert(iList[i]->GetImpl());
  }
  // True when the object was not there (it is now).
  bool Insert(const ZYLBaseUnknown_var& iObject) {
    return _distinct ? !_impls.Contains(iObject->GetImpl()) : _impls.Insert(iObject->GetImpl());
  }

 private:
  ZYLAddressSet _impls;
  bool _distinct;
};

}  // namespace

// The shape of every attribute of an entity, read from the dictionary once
// per entity and operation rather than once per instance: whether it holds
// an aggregate, and whether its values are instances (its domain read as
// is, and through defined types). Entities and attributes outlive the
// operation; the table goes with it.
class ImplementationCCP_SDM::AttrShapes {
 public:
  struct Shape {
    const SdaiAttr* _attr;
    bool _aggregate;
    bool _instances;        // the domain, through defined types
    bool _directInstances;  // the domain as declared
  };

  const std::vector<Shape>& Of(const SdaiEntity* iEntity) {
    auto [found, fresh] = _byEntity.try_emplace(iEntity);
    if (fresh) {
      std::vector<Shape>& shapes = found->second;
      for (const SdaiAttr* attr : iEntity->All_attributes())
        shapes.push_back({attr, ImplementationCCP_SDMIsAggregate(attr),
                          ImplementationCCP_SDMBaseEntity(ImplementationCCP_SDMUnderlying(attr->Domain())) != nullptr,
                          ImplementationCCP_SDMBaseEntity(attr->Domain()) != nullptr});
    }
    return found->second;
  }

 private:
  std::unordered_map<const SdaiEntity*, std::vector<Shape>> _byEntity;
};

ImplementationCCP_SDM::ImplementationCCP_SDM() = default;
ImplementationCCP_SDM::~ImplementationCCP_SDM() = default;

SdaiModel* ImplementationCCP_SDM::GetModel() const {
  auto* adapter = dynamic_cast<ZYLSDM_Model*>(const_cast<ImplementationCCP_SDM*>(this)->GetImpl(0));
  return adapter ? adapter->GetModel() : nullptr;
}

void ImplementationCCP_SDM::Exclude(const void* iDefinition) {
  if (!iDefinition) return;
  if (!_excluded) _excluded = std::make_unique<ZYLRawCollPV>();
  _excluded->Append(const_cast<void*>(iDefinition));
}

void ImplementationCCP_SDM::ExcludeAttribute(const SdaiAttr* iAttr) { Exclude(iAttr); }
void ImplementationCCP_SDM::ExcludeEntity(const SdaiEntity* iEntity) { Exclude(iEntity); }

bool ImplementationCCP_SDM::IsExcluded(const void* iDefinition) const {
  return _excluded && iDefinition && _excluded->Locate(const_cast<void*>(iDefinition)) != 0;
}

void ImplementationCCP_SDM::AddDependants(SdaiAppInstance* iInstance, SdaiAggrInstance& ioSet) const {
  AttrShapes shapes;
  AddDependants(iInstance, ioSet, shapes);
}

void ImplementationCCP_SDM::AddDependants(SdaiAppInstance* iInstance, SdaiAggrInstance& ioSet,
                                          AttrShapes& ioShapes) const {
  if (!iInstance->IsInstanceOf("KVQ_ProxyEntity")) {
    for (const AttrShapes::Shape& shape : ioShapes.Of(iInstance->GetInstanceType())) {
      const SdaiAttr* attr = shape._attr;
      if (IsExcluded(attr) || attr->Kind() == SdaiDerivedAttr || !iInstance->TestAttr(attr)) continue;
      if (shape._aggregate) continue;
      if (attr->Kind() == SdaiExplicitAttr && attr->Optional_flag()) continue;
      if (attr->Kind() == SdaiInverseAttr && attr->Inverted_attr()) continue;
      if (!shape._directInstances) continue;
      const SdaiPrimitiveH value = iInstance->GetAttr(attr);
      if (value.GetInstance()) ioSet.AddMember(value);
    }
  } else if (iInstance->TestAttr("LinkTo")) {
    ioSet.AddMember(iInstance->GetAttr("LinkTo"));
  }
  if (iInstance->IsKindOf("KVQ_Entity") && iInstance->TestAttr("DeriveFrom"))
    ioSet.AddMember(iInstance->GetAttr("DeriveFrom"));
}

// ------------------------------------------------------------------ copy

ZYLListPtrZYLFormat ImplementationCCP_SDM::ListExtractFormats() {
  ZYLListPtrZYLFormat formats;
  if (ZYLFormat* link = ZYLFormat::GetRegisteredFormat(ImplementationCCP_SDMLinkFormat)) formats.Append(link);
  if (ZYLFormat* native = SDMRegisteredNativeFormat(GetModel())) formats.Append(native);
  return formats;
}

int ImplementationCCP_SDM::BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                           const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat) {
  const bool linkMode = ZYLFormatMatches(iFormat, ImplementationCCP_SDMLinkFormat) != 0;
  if (!linkMode && !ImplementationCCP_SDMListed(ListExtractFormats(), iFormat)) return 0;
  SdaiModel* model = GetModel();
  if (!model) return 0;
  std::unique_ptr<SDMInstanceSet> set = SdaiBoundaryConvert(model, iObjects);
  SDMCCPTrace("\n nb_object_to_process. ");
  int counter = 1;
  if (!set) return counter;
  ImplementationCCP_SDMSeen seen(ioBoundary, set->GetMemberCount(), !linkMode);
  AttrShapes shapes;
  SdaiIterator it(set.get());
  while (it.Next()) {
    SdaiAppInstance* member = ImplementationCCP_SDMMember(it);
    if (!member) continue;
    if (member->FindEntityInstanceModel() != model) {
      SDMCCPTrace("\n  one referenced element in copy is not in the  boundary model. ");
      continue;
    }
    if (IsExcluded(member->GetInstanceType())) continue;
    ZYLBaseUnknown_var object = ImplementationCCP_SDMBind(member);
    if (!object) SDMCCPTrace("\n ***BoundaryExtract_SDM, unable to match one sdai interface!!! ");
    if (object && linkMode) object = ZYLBaseUnknown_var(SDMBindTypedInterface(member, "ZYLILinkableObject"), ZYLAdopt);
    if (!object || !seen.Insert(object)) continue;
    ioBoundary.Append(object);
    ++counter;
    if (!linkMode) AddDependants(member, *set, shapes);
  }
  SDMCCPTrace("\n BoundaryExtract_SDM-> %d ", set->GetMemberCount());
  // The walk ends past the last member, so the result never depends on
  // whether the trace is on.
  if (it.TestPosition()) {
    SDMCCPTrace("\n ***BoundaryExtract_SDM-> some remaining object not proceeded. ");
    return 0;
  }
  return counter;
}

ZYLBaseUnknown_var ImplementationCCP_SDM::Extract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLFormat* iFormat) {
  SdaiModel* model = GetModel();
  if (!model) return NULL_var;
  if (ZYLFormatMatches(iFormat, ImplementationCCP_SDMLinkFormat)) return ExtractLinks(ioBoundary, iFormat);
  SdaiModel* tempo = NewSdmContainer(model->Underlying_schema()->Name());
  if (!tempo) return NULL_var;
  ZYLBaseUnknown_var container(SDMBindTypedInterface(tempo, "ZYLIContainer"), ZYLAdopt);
  ZYLICutAndPastable_var ccp(container);
  ZYLListValZYLBaseUnknown_var pasted;
  if (ccp) pasted = ccp->Paste(ioBoundary, nullptr, iFormat);
  if (pasted.Size() > 0) return container;
  if (SdaiRepo* repo = tempo->Repo()) repo->DeleteModel(tempo);
  return NULL_var;
}

// ----------------------------------------------------------------- paste

ZYLListPtrZYLFormat ImplementationCCP_SDM::ListPasteFormats() {
  ZYLListPtrZYLFormat formats;
  if (ZYLFormat* native = SDMRegisteredNativeFormat(GetModel())) formats.Append(native);
  return formats;
}

ZYLListValZYLBaseUnknown_var ImplementationCCP_SDM::Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                                          ZYLListValZYLBaseUnknown_var* iTargets,
                                                          const ZYLFormat* iFormat) {
  if (!ImplementationCCP_SDMListed(ListPasteFormats(), iFormat)) return {};
  ZYLBaseUnknown_Associations table(iObjects);
  if (!Create(table, iFormat)) return {};
  Update(table, iFormat, iTargets);
  return table.TakeIsAssociatedTo();
}

int ImplementationCCP_SDM::Create(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat) {
  SdaiModel* model = GetModel();
  if (!model) return 0;
  const char* schemaName = model->Underlying_schema()->Name();
  if (iFormat && !ZYLFormatMatches(iFormat, schemaName)) {
    SDMCCPTrace("\n *** cannot create outside of native sdm format!!! ");
    return 0;
  }
  // The sources still without a copy, read in the table in one pass.
  std::unique_ptr<SDMInstanceSet> set = SdaiBoundaryConvertUnpaired(schemaName, ioTable);
  SDMCCPTrace("\n  Create_SDM: = %d ", set->GetMemberCount());
  int result = 1;
  ImplementationCCP_SDMSlotsAhead ahead(*set, ioTable, ImplementationCCP_SDMSlotsAhead::Side::kSource);
  SdaiIterator it(set.get());
  while (it.Next()) {
    ahead.Step();
    SdaiAppInstance* member = ImplementationCCP_SDMMember(it);
    if (!member || IsExcluded(member->GetInstanceType())) continue;
    ZYLBaseUnknown_var source = ImplementationCCP_SDMBind(member);
    if (!source) continue;
    // Read in the source's slot of the table, as IsAssociatedTo would tell.
    if (ioTable.TargetOfImpl(source->GetImpl())) {
      SDMCCPTrace("\n Create_SDM: have find an already associated object, no creation need. ");
      continue;
    }
    SdaiAppInstance* copy = member->GetInstanceType()->CreateEntityInstance(model);
    if (!copy) {
      result = 0;
      continue;
    }
    ioTable.AddAssociation(source, ImplementationCCP_SDMBind(copy));
    if (member->IsKindOf("KVQ_Entity") && member->TestAttr("DeriveFrom")) continue;
    if (copy->IsKindOf("KVQ_Entity")) {
      if (SdaiAppInstance* origin = SDMReferenceElement(model, source))
        copy->PutAttr("DeriveFrom", SDMInstanceValue(origin));
    }
  }
  if (!result) return 0;
  if (it.TestPosition()) {
    SDMCCPTrace("\n Not All Element processed ");
    return 0;
  }
  return 1;
}

namespace {

// Refills the copy's aggregate from the source's, instances replaced by
// their copies (members without a copy dropped); an array keeps each member
// at its index.
void ImplementationCCP_SDMCopyAggregate(SdaiAggrInstance& ioCopy, const SdaiAggrInstance& iSource,
                                        const ZYLBaseUnknown_Associations& iTable) {
  ioCopy.Empty();
  const bool instances = iSource.GetAggrElementsType() == SdaiTypeInstance;
  const bool array = ioCopy.GetAggrType() == ImplementationCCP_SDMArrayKind;
  // The source's places read where they are (no copy of its members): an
  // ordered aggregate's places are its members; the unset places of a bag
  // or a set are skipped below as unset members are, and only an array
  // uses the index.
  int32_t index = iSource.IndexBase();
  for (const SdaiPrimitiveH& member : iSource.Places()) {
    SdaiPrimitiveH replaced;
    if (instances && member.exists()) {
      auto* instance = dynamic_cast<SdaiAppInstance*>(member.GetInstance());
      SdaiAppInstance* copy = instance ? ImplementationCCP_SDMCopyOf(iTable, instance) : nullptr;
      if (!copy) {
        ++index;
        continue;
      }
      replaced = SDMInstanceValue(copy);
    }
    const SdaiPrimitiveH& value = replaced.exists() ? replaced : member;
    if (array) {
      // An unset member leaves its place unset.
      if (value.exists()) ioCopy.IndexedPut(index, value);
    } else if (value.exists()) {
      ioCopy.AddMember(value);
    }
    ++index;
  }
}

}  // namespace

int ImplementationCCP_SDM::Update(ZYLBaseUnknown_Associations& ioTable, const ZYLFormat* iFormat,
                                  ZYLListValZYLBaseUnknown_var*) {
  SdaiModel* model = GetModel();
  if (!model) return 0;
  if (iFormat && !ZYLFormatMatches(iFormat, model->Underlying_schema()->Name())) {
    SDMCCPTrace("\n *** cannot update outside of native sdm format!!!");
    return 0;
  }
  // The copies in the order of their positions, read in the table in one
  // pass: every used position has a source, so the sources themselves are
  // not read here.
  std::unique_ptr<SDMInstanceSet> set = SdaiBoundaryConvertTargets(model, ioTable);
  AttrShapes shapes;
  ImplementationCCP_SDMSlotsAhead ahead(*set, ioTable, ImplementationCCP_SDMSlotsAhead::Side::kTarget);
  SdaiIterator it(set.get());
  while (it.Next()) {
    ahead.Step();
    SdaiAppInstance* copy = ImplementationCCP_SDMMember(it);
    if (!copy || IsExcluded(copy->GetInstanceType())) continue;
    SdaiAppInstance* source = ImplementationCCP_SDMSourceOf(ioTable, copy);
    if (!source) {
      SDMCCPTrace("\n ***Update_SDM: cannot retreive one associated old app_instance ");
      continue;
    }
    const SdaiEntity* type = copy->GetInstanceType();
    const bool sameType = type == source->GetInstanceType();
    const bool copyIsEntity = copy->IsKindOf("KVQ_Entity");
    for (const AttrShapes::Shape& shape : shapes.Of(type)) {
      const SdaiAttr* attr = shape._attr;
      if (IsExcluded(attr) || attr->Kind() != SdaiExplicitAttr) continue;
      const SdaiAttr* sourceAttr = sameType ? attr : source->GetInstanceType()->AttrDefinition(attr->Name());
      if (!sourceAttr) continue;
      if (!source->TestAttr(sourceAttr)) {
        if (copy->TestAttr(attr) && !(copyIsEntity && std::strcmp(attr->Name(), "DeriveFrom") == 0))
          copy->UnsetAttr(attr);
        continue;
      }
      const SdaiPrimitiveH value = source->GetAttr(sourceAttr);
      if (shape._aggregate) {
        if (!copy->TestAttr(attr)) copy->CreateAggrInstance(attr->Name());
        SdaiAggrInstance* target = copy->GetAttr(attr).GetAggr();
        const SdaiAggrInstance* from = value.GetAggr();
        if (target && from) ImplementationCCP_SDMCopyAggregate(*target, *from, ioTable);
      } else if (shape._instances) {
        auto* referred = dynamic_cast<SdaiAppInstance*>(value.GetInstance());
        if (!referred) {
          SDMCCPTrace("\n *** pb to retreive old ref");
          continue;
        }
        SdaiAppInstance* referredCopy = ImplementationCCP_SDMCopyOf(ioTable, referred);
        if (referredCopy) copy->PutAttr(attr, SDMInstanceValue(referredCopy));
      } else if (!copy->TestAttr(attr) || copy->GetAttr(attr) != value) {
        copy->PutAttr(attr, value);
      }
    }
  }
  SDMCCPTrace("\n Update_SDM-> %d .", set->GetMemberCount());
  return 1;
}

// ------------------------------------------------------------------ link

ZYLListPtrZYLFormat ImplementationCCP_SDM::ListLinkFormats() { return {}; }

ZYLListValZYLBaseUnknown_var ImplementationCCP_SDM::Link(ZYLListValZYLBaseUnknown_var& iObjects,
                                                         ZYLListValZYLBaseUnknown_var*, const ZYLFormat* iFormat) {
  if (!ImplementationCCP_SDMListed(ListLinkFormats(), iFormat) || iObjects.Size() == 0) return {};
  ZYLILocatorSet_var set(iObjects[1]);
  if (!set) {
    SDMCCPTrace("\n ERROR>>> Link_SDM, can only link for ZYLILocatorSet interface");
    return {};
  }
  SdaiModel* model = GetModel();
  const SdaiSchema* schema = model ? model->Underlying_schema() : nullptr;
  if (!schema) return {};
  bool interoperable = false;
  SdaiSession* session = SdaiSession::CurrentSession();
  for (const std::string& name : schema->InteroperableSchemas()) {
    const SdaiSchema* other = session ? session->Dictionary_rep()->FindSchema(name.c_str()) : nullptr;
    if (other && std::strcmp(other->Name(), KVQ_SchemaName) == 0) interoperable = true;
  }
  if (!interoperable) return {};
  ZYLBaseUnknown_var container(SDMBindTypedInterface(model, "ZYLIContainer"), ZYLAdopt);
  ZYLBaseUnknown_var synchro(CreateDynamicDataSynchro(container), ZYLAdopt);
  ZYLILinkDataCache_var cache(synchro);
  ZYLListValZYLBaseUnknown_var result;
  if (cache && cache->SetCache(set, 0, iFormat, container)) {
    result.Append(ZYLBaseUnknown_var(cache));
  } else {
    SDMCCPTrace("\n ***cannot cache in requested format");
    if (synchro) ReleaseDynamicDataSynchro(synchro, 1);
  }
  return result;
}

// ---------------------------------------------------------------- remove

ZYLListPtrZYLFormat ImplementationCCP_SDM::ListRemoveFormats() {
  ZYLListPtrZYLFormat formats;
  if (ZYLFormat* native = SDMRegisteredNativeFormat(GetModel())) formats.Append(native);
  return formats;
}

int ImplementationCCP_SDM::BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary,
                                          const ZYLListValZYLBaseUnknown_var* iObjects, const ZYLFormat* iFormat) {
  if (!ImplementationCCP_SDMListed(ListRemoveFormats(), iFormat)) return 0;
  SdaiModel* model = GetModel();
  std::unique_ptr<SDMInstanceSet> removal = SdaiBoundaryConvert(model, iObjects);
  if (!removal) return 0;
  SDMCCPTrace("\n BoundaryRemove_SDM: nb object avant: %d .", removal->GetMemberCount());
  // The instances that would be left holding a required reference.
  std::unique_ptr<SDMInstanceSet> holders = SDMNewInstanceSet();
  ImplementationCCP_SDMSeen seen(ioBoundary, removal->GetMemberCount(), true);
  SdaiIterator it(removal.get());
  while (it.Next()) {
    SdaiAppInstance* member = ImplementationCCP_SDMMember(it);
    if (!member) continue;
    if (member->FindEntityInstanceModel() != model) {
      SDMCCPTrace("\n *** one referenced element in copy is not in the  boundary model ");
      continue;
    }
    if (IsExcluded(member->GetInstanceType())) continue;
    ZYLBaseUnknown_var object = ImplementationCCP_SDMBind(member);
    if (!object) SDMCCPTrace("\n ***BoundaryRemove_SDM, unable to match one sdai interface!!!");
    if (!object || !seen.Insert(object)) {
      SDMCCPTrace("\n BoundaryRemove_SDM, one element yet in boundary!!!");
      continue;
    }
    ioBoundary.Append(object);
    if (member->IsKindOf("KVQ_Entity") && member->TestAttr("DeriveFrom")) {
      const SdaiPrimitiveH derived = member->GetAttr("DeriveFrom");
      auto* origin = dynamic_cast<SdaiAppInstance*>(derived.GetInstance());
      if (origin && origin->IsKindOf("KVQ_ProxyLocation")) removal->AddMember(derived);
    }
    if (!member->IsKindOf("KVQ_ProxyEntity")) {
      for (const SdaiAttr* attr : member->GetInstanceType()->All_attributes()) {
        if (attr->Kind() != SdaiInverseAttr || IsExcluded(attr) || !member->TestAttr(attr)) continue;
        const SdaiAttr* inverted = attr->Inverted_attr();
        if (!inverted || ImplementationCCP_SDMIsAggregate(inverted) || inverted->Optional_flag()) continue;
        const SdaiPrimitiveH referring = member->GetAttr(attr);
        if (const SdaiAggrInstance* bag = referring.GetAggr())
          for (const SdaiPrimitiveH& holder : bag->Members()) holders->AddMember(holder);
      }
    } else if (member->TestAttr("LinkTo")) {
      removal->AddMember(member->GetAttr("LinkTo"));
    }
  }
  if (it.TestPosition()) {
    SDMCCPTrace("\n ***BoundaryRemove_SDM-> some remaining object not proceeded ");
    return 0;
  }
  for (const SdaiPrimitiveH& member : removal->Members()) holders->RemoveMember(member);
  SDMCCPTrace("\n BoundaryRemove_SDM-> %d . ", removal->GetMemberCount());
  if (holders->GetMemberCount() > 0) {
    SDMCCPTrace("\n ***BoundaryRemove_SDM: one element to remove remains mandatory ");
    return 0;
  }
  return 1;
}

int ImplementationCCP_SDM::Remove(ZYLListValZYLBaseUnknown_var& ioObjects, const ZYLFormat* iFormat) {
  if (!ImplementationCCP_SDMListed(ListRemoveFormats(), iFormat)) return 0;
  std::unique_ptr<SDMInstanceSet> set = SdaiBoundaryConvert(GetModel(), &ioObjects);
  if (!set) return 0;
  SDMCCPTrace("\n Remove_SDM<- %d .", set->GetMemberCount());
  SdaiIterator it(set.get());
  while (it.Next()) {
    SdaiAppInstance* member = ImplementationCCP_SDMMember(it);
    if (!member) continue;
    ZYLBaseUnknown_var object = ImplementationCCP_SDMBind(member);
    if (!object) SDMCCPTrace("\n ***BoundaryRemove_SDM, unable to match one sdai interface!!! ");
    const int position = object ? ZYLBaseUnknown_Locate(ioObjects, object) : 0;
    if (!position) {
      SDMCCPTrace("\n BoundaryRemove_SDM, one element yet in boundary!!!");
      continue;
    }
    ioObjects.RemovePosition(position);
    it.RemoveCurrentMember();
    member->Delete();
  }
  SDMCCPTrace("\n Remove_SDM-> %d ", set->GetMemberCount());
  return 1;
}
