#include "ZYLSpecObject.h"

#include "ZYLSpecClock.h"
#include "ZYLSpecAttrPool.h"

#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLSpecDebugPointer.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecNotifications.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"
#include "ZYLTrace.h"
#include "ZYLSpecValues.h"
#include "ZYLSpecExternal.h"
#include "ZYLEarlyAppInfoAttribute.h"
#include "ZYLEarlyInfoAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlyUpdateAttribute.h"

#include "ZYLSpecPool.h"
#include "ZYLSpecNameWatch.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {
int g_lightInstantiation = 0;

// Features per chunk of their pool: a chunk is some 20 KB.
using SpecObjectPool = ZYLSpecPool<ZYLSpecObject, 64>;

// A walk over features (a copy above all) reads nearly every field of each:
// a feature and the two words before it in its pool slot fit five cache
// lines.
constexpr size_t kSpecObjectSlotLines = 5;
constexpr size_t kSpecObjectSlotHeaderBytes = 16;
static_assert(sizeof(ZYLSpecObject) + kSpecObjectSlotHeaderBytes <= kSpecObjectSlotLines * 64,
              "a feature's pool slot fits five cache lines");

// Turns the light-instantiation switch on for one scope.
class LightScope {
 public:
  LightScope() : _was(g_lightInstantiation) { g_lightInstantiation = 1; }
  ~LightScope() { g_lightInstantiation = _was; }
  LightScope(const LightScope&) = delete;
  LightScope& operator=(const LightScope&) = delete;

 private:
  int _was;
};
}  // namespace

void* ZYLSpecObject::operator new(size_t iSize) { return SpecObjectPool::New(iSize, "ZYLSpecObject"); }

void ZYLSpecObject::operator delete(void* iObject, size_t iSize) noexcept { SpecObjectPool::Delete(iObject, iSize); }

ZYLMetaClass* ZYLSpecObject::MetaObject() {
  static ZYLMetaClass* const meta =
      fct_RetrieveMetaObject("ZYLSpecObject", ZYLImplementation, ZYLSpecNamed::MetaObject(), "ZYLNull",
                             "FeatureModeler");
  return meta;
}
const CLSID& ZYLSpecObject::ClassId() { return *MetaObject()->GetClassId(); }
[[maybe_unused]] static ZYLMetaClass* const zylMetaAtLoad_ZYLSpecObject = ZYLSpecObject::MetaObject();

ZYLMetaClass* ZYLSpecObject::GetMetaObject() const { return _metaclass ? _metaclass : MetaObject(); }

namespace {
int32_t& Clock() {
  static int32_t clock = 0;
  return clock;
}
}  // namespace

int32_t ZYLSpecClockNow() { return Clock(); }

int32_t ZYLSpecObject::NextClock() { return ++Clock(); }

int32_t ZYLSpecObject::NextClockAfter(int32_t iStamp) {
  Clock() = std::max(Clock(), iStamp) + 1;
  return Clock();
}

void ZYLSpecObject::ChronoTop(int iFlags) {
  const int flags = iFlags ? iFlags : kChronoTime | kChronoStamp;
  if ((flags & kChronoStamp) && _container && _container->IsUndoLogOn()) {
    SetUpdateStamp(NextClockAfter(GetUpdateStamp()));
    if (ActiveUpdate() && !(flags & kChronoNoImpact)) NotifyImpact(UpdateEvent());
  }
  if (flags & kChronoTime) ChronoTop();
}

// ---------------------------------------------------------------------------
// Construction.
// ---------------------------------------------------------------------------

ZYLSpecObject::ZYLSpecObject(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                             ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp,
                             ZYLSpecObject* iReference)
    : ZYLSpecNamed(1), _startup(iStartUp), _reference(iReference), _container(iContainer), _supertype(iSuperType) {
  if (!_container) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::NullParameter));
  if (!_reference) {
    // A startup: the late type of the features of its type, which may not
    // be a compiled class a feature may not take (it would not read back).
    if (!MayTypeAStartUp(QueryMetaObject(iType.ConvertToChar())))
      ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
    SeldomData()._typeName = iType;
    _metaclass = fct_RetrieveMetaObject(iType.ConvertToChar(), ZYLImplementation,
                                        _supertype ? _supertype->GetMetaObject() : MetaObject(),
                                        iType.ConvertToChar(), "FeatureModeler");
    _startup = this;
    _container->InsertStartUp(iType, this);
  } else {
    _metaclass = _reference->_metaclass;
    ++_reference->_referrers;
  }
  ZYLSpecNamed::SetName(iName);
  Plug();
  ChronoTop();
}

ZYLSpecObject::ZYLSpecObject(BareFeature, const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                             ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp, ZYLSpecObject* iReference)
    : ZYLSpecNamed(1), _startup(iStartUp), _reference(iReference), _container(iContainer), _supertype(iSuperType) {
  if (!_container) ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::NullParameter));
  ZYLSpecNamed::SetName(iName);
  ChronoTop();
}

ZYLSpecObject::ZYLSpecObject(CompactFeature, const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer)
    : ZYLSpecNamed(1), _container(iContainer) {
  ZYLSpecNamed::SetName(iName);
}

ZYLSpecObject::ZYLSpecObject(int iLoaded) : ZYLSpecNamed(iLoaded) {
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, " !! ZYLSpecObject::ctor2  = %p Loaded = %d \n", static_cast<void*>(this), iLoaded);
}

namespace {
// The features that name indexes read and the changes of their names.
// Never destroyed: features may go after the statics.
std::unordered_set<const ZYLSpecObject*>& SpecWatchedNames() {
  static auto* watched = new std::unordered_set<const ZYLSpecObject*>;
  return *watched;
}
uint64_t gSpecWatchedNameChanges = 0;

void SpecNameChanged(const ZYLSpecObject* iFeature) {
  const auto& watched = SpecWatchedNames();
  if (!watched.empty() && watched.count(iFeature)) ++gSpecWatchedNameChanges;
}
}  // namespace

void ZYLSpecWatchName(const ZYLSpecObject* iFeature) {
  if (iFeature) SpecWatchedNames().insert(iFeature);
}

uint64_t ZYLSpecWatchedNameChanges() { return gSpecWatchedNameChanges; }

ZYLSpecObject::~ZYLSpecObject() {
  if (auto& watched = SpecWatchedNames(); !watched.empty()) watched.erase(this);
  ZYLSpecRelative::ForgetObject(this);
  ZYLSpecForgetInSpecAttrPool(this);
  for (ZYLSpecValArray& a : _arrays)
    for (int i = 1; i <= a.Size(); ++i) delete *a.Slot(i);
  if (_seldom)
    for (Literal& l : _seldom->_literals) {
      l._literal->Release();
      if (l._key) l._key->Release();
    }
  for (ZYLSpecAttribute* a : _attributes) a->Release();
  if (ZYLSpecObject* owner = GetOwnerTable()) owner->Release();
  delete _displayName;
}

ZYLSpecObject::Seldom& ZYLSpecObject::SeldomData() {
  if (!_seldom) _seldom = std::make_unique<Seldom>();
  return *_seldom;
}

ZYLSpecObject::NameTable& ZYLSpecObject::MadeNameTable() {
  Seldom& seldom = SeldomData();
  if (!seldom._nameTable) seldom._nameTable = std::make_unique<NameTable>();
  return *seldom._nameTable;
}

void ZYLSpecObject::Plug() {
  _instanceNumber = _container->AddInstance(this);
}

void ZYLSpecObject::DropLinks() {
  // An external value holding an object of this document stands in that
  // object's inverse links, which hold this feature: the object is let go
  // (nothing was counted for it) so that neither keeps the other alive.
  // Then no external counts anything any more: the feature may outlive its
  // container and its document.
  auto letGo = [](ZYLSpecExternal* iExternal) {
    _SEQUENCE_octet name;
    if (iExternal && iExternal->GetSaveNameAndIndex(name) < 1) iExternal->ResetLink();
  };
  for (ZYLSpecValArray& a : _arrays)
    for (int i = 1; i <= a.Size(); ++i) {
      ZYLSpecValRoot* value = *a.Slot(i);
      if (auto* single = dynamic_cast<ZYLSpecValExternal*>(value)) {
        letGo(single->GetExternal());
        single->SetOwner(nullptr);
      } else if (auto* list = dynamic_cast<ZYLSpecValListExternal*>(value)) {
        for (int p = 1; p <= list->GetListSize(); ++p) letGo(list->GetExternal(p));
        list->SetOwner(nullptr);
      }
    }
  // A link named by a value holds its pointing feature, this one maybe: the
  // value lets it go, so that neither keeps the other alive.
  for (ZYLSpecValArray& a : _arrays)
    for (int i = 1; i <= a.Size(); ++i) {
      ZYLSpecValRoot* value = *a.Slot(i);
      if (!value || !value->RefersToFeatures()) continue;
      for (int p = 1; p <= value->GetElementCount(); ++p)
        if (ZYLSpecLink::IsALiveLink(value->GetSpecObject(p))) {
          value->UnsetAttributeValue();
          break;
        }
    }
  if (auto* compact = IsEarly() ? dynamic_cast<ZYLEarlySpecAttr*>(this) : nullptr) compact->DropEarlyLinks();
  if (_seldom && _seldom->_ownerTable) {
    _seldom->_ownerTable->Release();
    _seldom->_ownerTable = nullptr;
  }
  // The links held in place of features of documents not loaded (loaded
  // features of other containers may be gone: not read).
  if (_startup != this && ZYLSpecLink::IsALiveLink(_startup)) _startup->Release();
  if (ZYLSpecLink::IsALiveLink(_reference)) _reference->Release();
  if (ZYLSpecNamed* father = GetFatherPtr(); ZYLSpecLink::IsALiveLink(father)) father->Release();
  _startup = _supertype = _reference = nullptr;
  SetFatherField(nullptr);
}

bool ZYLSpecObject::MayTypeAStartUp(const ZYLMetaClass* iClass) {
  if (!iClass || iClass->GetTypeOfClass() == ZYLKindUnknown) return true;
  constexpr int kMostDepth = 10000;
  int depth = 0;
  for (const ZYLMetaClass* m = iClass; m && depth < kMostDepth; m = m->GetMetaObjectOfBaseClass(), ++depth) {
    const int kind = m->GetTypeOfClass();
    const bool ownLateType = m->GetLateType() && std::strcmp(m->GetLateType(), m->IsA()) == 0;
    if (kind == ZYLImplementation) {
      if (m->IsAKindOf(ClassName())) return true;
      // A type made at run time above a class of its own.
      if (!ownLateType) return false;
      continue;
    }
    if (kind != ZYLDataExtension && kind != ZYLCodeExtension) return false;
    // An extension of features, or one of nothing but itself (a container
    // or any other object class an extension may derive from is refused).
    const ZYLMetaClass* base = m->GetMetaObjectOfBaseClass();
    return m->IsAKindOf("ZYLSpecObjectExt") || base == ZYLBaseUnknown::MetaObject();
  }
  return false;
}

ZYLSpecObject* ZYLSpecObject::CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                            ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType, int iNoCopy) {
  auto* startup = new ZYLSpecObject(iName, iType, iContainer, iSuperType, nullptr, nullptr);
  startup->Release();  // the container holds it
  startup->CountChainLinks(1);
  if (!iName.IsEmpty()) startup->SetName(iName);
  if (!iNoCopy) startup->CopyFromReference();
  if (ZYLSpecTransaction* t = startup->GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(startup));
    t->AppendCreatedObject(startup);
  }
  ZYLSpecAddPointerForDebug(startup, 0);
  return startup;
}

ZYLSpecObject* ZYLSpecObject::Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                          int iDocToSave) {
  ZYLFeatContainer* container = iContainer ? iContainer : _container;
  auto* instance = new ZYLSpecObject(GetName(), ZYLUnicodeString(), container, nullptr, _startup, this);
  instance->Release();  // the container holds it
  instance->_light = ZYLSpecSwitch(ZYLSpecSwitchId::SpecLight) || g_lightInstantiation ? 1 : 0;
  if (!iName.IsEmpty()) {
    instance->ZYLSpecNamed::SetName(iName);
    instance->_indexedName = 0;
  }
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, "** Instanciate of %p name = %s %s %s\n", static_cast<void*>(this), GetName().ConvertToChar(),
                  instance->GetDisplayName().ConvertToChar(), instance->_light ? " (light mode)" : "");
  InitInstance(instance, iContainer, iDocToSave, instance->_light);
  return instance;
}

void ZYLSpecObject::InitInstance(ZYLSpecObject* iInstance, ZYLFeatContainer* iContainer, int iDocToSave,
                                 int iLight) {
  if (!iInstance) return;
  // The instance holds the flag, so that its reference link is given back
  // with the flag it was counted with; with flag 1 and a container given,
  // an instance in another document keeps this feature's document to save
  // (while links are not counted).
  iInstance->_docToSave = static_cast<uint8_t>(iDocToSave & 3);
  if (iContainer && iDocToSave == 1) iInstance->SaveWithDocumentOf(this, iDocToSave);
  iInstance->CountChainLinks(1);
  if (ZYLSpecTransaction* t = iInstance->GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(iInstance));
    t->AppendCreatedObject(iInstance);
  }
  if (!iLight) iInstance->CopyFromReference();
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    ZYLSpecTrace(ZYLSpecChannel::Life)
        .TraPrint(1, "\n >>>ZYLSpecObject::Instanciate()\n ^ ref name  = %s\n ^ inst name = %s\n ^     plug = %p\n ^<<<<<<<<<<<<<<<<<< \n",
                  GetDisplayName().ConvertToChar(), iInstance->GetDisplayName().ConvertToChar(),
                  static_cast<void*>(iInstance->_container));
  if (HasSubscribers()) {
    auto* notification = new ZYLCreationNotification(iInstance->GetNotificationHandler());
    Propagate(nullptr, notification);
    notification->Release();
  }
}

const ZYLUnicodeString& ZYLSpecObject::GetTypeName() const {
  static const ZYLUnicodeString none;
  if (_startup && _startup != this) return _startup->GetTypeName();
  return _seldom ? _seldom->_typeName : none;
}

ZYLSpecObject* ZYLSpecObject::find(const ZYLUnicodeString& iType) const {
  return _container ? _container->LocateStartUp(iType) : nullptr;
}

ZYLSpecTransaction* ZYLSpecObject::GetCurrentTransaction() const {
  return _container ? _container->GetRecordingTransaction() : nullptr;
}

void ZYLSpecObject::ChronoTop() { _timeStamp = NextClock(); }

// ---------------------------------------------------------------------------
// Names.
// ---------------------------------------------------------------------------


void ZYLSpecObject::SetName(const ZYLUnicodeString& iName) {
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeObject(this, ZYLSpecChangeObject::Name, GetName(), iName));
  SpecNameChanged(this);
  _indexedName = 0;
  ZYLSpecNamed::SetName(iName);
  TellValueChange();
  ChronoTop();
  delete _displayName;
  _displayName = nullptr;
}

void ZYLSpecObject::RestoreName(const ZYLUnicodeString& iName) {
  SpecNameChanged(this);
  ZYLSpecNamed::SetName(iName);
  delete _displayName;
  _displayName = nullptr;
}

void ZYLSpecObject::TellValueChange() {
  if (!HasSubscribers()) return;
  auto* notification = new ZYLCompoValNotification(GetNotificationHandler());
  Propagate(nullptr, notification);
  notification->Release();
}

void ZYLSpecObject::SetDisplayName(const ZYLUnicodeString& iName) {
  delete _displayName;
  _displayName = new ZYLUnicodeString(iName);
  TellValueChange();
}

void ZYLSpecObject::SetUserId(const ZYLUnicodeString& iId) {
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeObject(this, ZYLSpecChangeObject::UserId, GetUserId(), iId));
  RestoreUserId(iId);
  ChronoTop();
  TellValueChange();
}

void ZYLSpecObject::RestoreUserId(const ZYLUnicodeString& iId) {
  std::unique_ptr<ZYLUnicodeString>& userId = SeldomData()._userId;
  if (!userId)
    userId = std::make_unique<ZYLUnicodeString>(iId);
  else
    *userId = iId;
}

void ZYLSpecObject::SetUUID(const ZYLUuid& iUuid) { _uuid.SetBytes(iUuid.GetBytes()); }

HRESULT ZYLSpecObject::RegenerateUuid() {
  _uuid = ZYLUuid();
  ChronoTop();
  return S_OK;
}

ZYLSpecObject* ZYLSpecObject::GetFatherObject() const { return static_cast<ZYLSpecObject*>(GetFather()); }

int32_t ZYLSpecObject::ComputeIndexedName() {
  if (_indexedName == 0) return -1;
  if (_indexedName != -1) return _indexedName;
  ZYLSpecObject* owner = GetOwnerTable();
  ZYLSpecObject* numbering = owner ? owner : GetFatherObject();
  if (const NameTable* table = numbering ? numbering->GetNameTable() : nullptr) {
    auto it = table->find(GetNameKey());
    int32_t count = it == table->end() ? 0 : it->second;
    if (count > 0) {
      _indexedName = count;
      return count;
    }
  }
  return -1;
}

void ZYLSpecObject::MarkForRebuild(int iFlag) {
  if (_rebuild == 2) _rebuild = 0;
  const int32_t wanted = iFlag ? 1 : 0;
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeObject(this, ZYLSpecChangeObject::RebuildMark, _rebuild, wanted));
  _rebuild = static_cast<int8_t>(wanted);
}

ZYLUnicodeString ZYLSpecObject::GetDisplayName() {
  if (_displayName && _indexedName != -1) return *_displayName;
  ZYLUnicodeString name = GetName();
  int32_t n = ComputeIndexedName();
  // A startup shown under another text lends it to its features.
  if (_startup && _startup != this && _startup->IsLoaded()) {
    const ZYLUnicodeString shown = _startup->GetDisplayName();
    if (!(shown == _startup->GetName()) && (n > 0 || (n == -1 && GetName() == _startup->GetName()))) name = shown;
  }
  if (n > 0) {
    ZYLUnicodeString number;
    number.BuildFromNum(static_cast<int>(n));
    name = name + ZYLUnicodeString(".") + number;
  }
  delete _displayName;
  _displayName = new ZYLUnicodeString(name);
  return name;
}

namespace {
// Lowers the count of a name in a name table when the feature held the top
// index there.
void LowerCount(std::unordered_map<uint32_t, int32_t>* ioTable, uint32_t iKey, int32_t iIndex) {
  if (!ioTable) return;
  auto it = ioTable->find(iKey);
  if (it == ioTable->end() || it->second != iIndex) return;
  if (--it->second < 2) ioTable->erase(it);
}
}  // namespace

void ZYLSpecObject::SetOwnerTable(ZYLSpecObject* iOwner) {
  ZYLSpecObject* owner = GetOwnerTable();
  ZYLSpecObject* numbering = owner ? owner : GetFatherObject();
  if (iOwner == numbering) return;
  if (numbering) LowerCount(numbering->GetNameTable(), GetNameKey(), _indexedName);
  if (iOwner) {
    iOwner->AddRef();
    if (owner) owner->Release();
    SeldomData()._ownerTable = owner = iOwner;
  }
  numbering = owner ? owner : GetFatherObject();
  if (!numbering) return;
  int32_t count = ++numbering->MadeNameTable()[GetNameKey()];
  if (_indexedName != 0) _indexedName = count;
  delete _displayName;
  _displayName = nullptr;
}

int ZYLSpecObject::SetFather(ZYLSpecNamed* iFather, int iKeepNumbering) {
  ZYLSpecObject* old = GetFatherObject();
  if (old == iFather) return 0;
  if (ZYLSpecTransaction* t = GetCurrentTransaction())
    t->Register(new ZYLSpecChangeObject(this, ZYLSpecChangeObject::Father, old, iFather));
  const bool numberedByFather = !GetOwnerTable();
  if (numberedByFather && old) LowerCount(old->GetNameTable(), GetNameKey(), _indexedName);
  SetFatherField(iFather);
  auto* father = dynamic_cast<ZYLSpecObject*>(iFather);
  if (numberedByFather && father) {
    int32_t& count = father->MadeNameTable()[GetNameKey()];
    // Kept: the index it had under this father stays when it is the next.
    if (!iKeepNumbering || _indexedName == count + 1) {
      ++count;
      if (_indexedName != 0) _indexedName = count;
    }
  }
  delete _displayName;
  _displayName = nullptr;
  return ZYLSpecNamed::SetFather(iFather, iKeepNumbering);
}

int ZYLSpecObject::SeekAttrName(uint32_t& oKey, int& oPosition) const {
  oKey = 0;
  oPosition = 0;
  ZYLSpecObject* father = GetFatherObject();
  if (!father) return 0;
  // The links are a copy that dies with the loop: keep the attribute (the
  // father's), not the link.
  const ZYLSpecAttribute* single = nullptr;
  for (const InverseLink& link : GetInverseLinks()) {
    if (link._feature != father || !link._attribute || !link._attribute->IsComponent()) continue;
    if (link._attribute->GetType() == tk_list) {
      oKey = link._attribute->GetNameKey();
      oPosition = father->GetPosition(link._attribute, this);
      return 1;
    }
    if (!single) single = link._attribute;
  }
  if (!single) return 0;
  oKey = single->GetNameKey();
  return 1;
}

// ---------------------------------------------------------------------------
// Components and synchronisation.
// ---------------------------------------------------------------------------

void ZYLSpecObject::CopyComponents() {
  if (!_reference) return;
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  CopyComponents(keys);
}

void ZYLSpecObject::CopyComponents(const ZYLListPtrZYLSpecAttribute& iKeys) {
  if (!_reference) return;
  for (ZYLSpecAttribute* key : iKeys)
    if (key->IsComponent() && !GetOwnValRoot(key)) CopyComponentsOf(key);
}

void ZYLSpecObject::CopyFromReference() {
  if (!LevelAbove()) return;
  // Copying components and relations adds no key: one listing serves both.
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  CopyComponents(keys);
  CopyRelative(keys);
}

ZYLSpecValRoot* ZYLSpecObject::CopyComponentsOf(ZYLSpecAttribute* iKey) {
  ZYLSpecValRoot* source = _reference ? _reference->GetValRoot(iKey) : nullptr;
  if (!source || !source->TestAttributeValue() || source->GetAccess() == sp_PRIVATE) return nullptr;
  ZYLSpecValRoot* copy = ZYLSpecCreateEmptyValue(iKey->GetType(), iKey->GetListType());
  copy->TakeHeader(*source);
  copy->SetUpToDateBit(0);
  copy->SetActiveBit(0);
  // Room for every copied component at once: a list of thousands grown by
  // doubling would move them all again and again.
  if (auto* list = dynamic_cast<ZYLSpecValListObject*>(copy)) list->Reserve(source->GetListSize());
  for (int i = 1; i <= source->GetListSize(); ++i) {
    ZYLSpecObject* component = source->GetSpecObject(i);
    if (!component) continue;
    ZYLSpecObject* instance = component->Instanciate(ZYLUnicodeString(), _container);
    copy->SetSpecObject(instance, nullptr, iKey->GetType() == tk_list ? 0 : 1);
  }
  ZYLSpecValRoot** slot = CreateValRoot(iKey);
  *slot = copy;
  LinkValue(copy, iKey);
  return copy;
}


void ZYLSpecObject::SetLightInstantiation(int iOn) { g_lightInstantiation = iOn ? 1 : 0; }

ZYLSpecValRoot* ZYLSpecObject::CopyComponentsLight(ZYLSpecAttribute* iKey) {
  if (!_light || !iKey || !iKey->IsComponent() || GetOwnValRoot(iKey)) return nullptr;
  ZYLSpecValRoot* source = _reference ? _reference->GetValRoot(iKey) : nullptr;
  if (!source || !source->TestAttributeValue() || source->GetAccess() == sp_PRIVATE) return nullptr;
  ZYLSpecTrace(ZYLSpecChannel::Archi)
      .TraPrint(1, "--SPEC : Copy light : obj %s,attr. %s ; val %p \n", GetName().ConvertToChar(),
                iKey->GetName().ConvertToChar(), static_cast<void*>(source));
  RegisterChange(iKey, nullptr);
  LightScope light;
  return CopyComponentsOf(iKey);
}

ZYLSpecValRoot* ZYLSpecObject::ComponentValueToRead(const ZYLSpecAttribute* iKey) const {
  ZYLSpecObject* owner = nullptr;
  ZYLSpecValRoot* value = GetValRoot(iKey, &owner);
  if (!value || owner == this || !value->IsComponent()) return value;
  if (_light)
    if (ZYLSpecValRoot* own =
            const_cast<ZYLSpecObject*>(this)->CopyComponentsLight(const_cast<ZYLSpecAttribute*>(iKey)))
      return own;
  // The components of another level are not this feature's: they read as
  // none until they are copied here.
  if (value->TestAttributeValue() && value->GetAccess() != sp_PRIVATE)
    ZYLSpecTrace(ZYLSpecChannel::Error)
        .TraPrint(1, " GetSpecObject : Synchro may be necessary for tk_component in %s / %s [%d] size = %d\n",
                  const_cast<ZYLSpecObject*>(this)->GetDisplayName().ConvertToChar(), iKey->GetName().ConvertToChar(),
                  0, value->GetListSize());
  return nullptr;
}

void ZYLSpecObject::ListComponents(ZYLListPtrZYLSpecObject& oComponents) const {
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  ListComponents(keys, oComponents);
}

void ZYLSpecObject::ListComponents(const ZYLListPtrZYLSpecAttribute& iKeys,
                                   ZYLListPtrZYLSpecObject& oComponents) const {
  for (ZYLSpecAttribute* key : iKeys) {
    if (!key->IsComponent()) continue;
    ZYLSpecValRoot* v = ComponentValueToRead(key);
    if (!v || !v->TestAttributeValue()) continue;
    // Room for a list of thousands at once rather than a block per doubling.
    if (oComponents.Size() == 0) oComponents.Reserve(v->GetListSize());
    for (int i = 1; i <= v->GetListSize(); ++i)
      if (ZYLSpecObject* c = v->GetSpecObject(i)) oComponents.Append(c);
  }
}

void ZYLSpecObject::Reset() {
  if (!_reference) return;
  ZYLListPtrZYLSpecAttribute keys;
  ListAttrKeys(keys);
  bool dropped = false;
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecValRoot* own = GetOwnValRoot(key);
    if (!own || own->IsComponent()) continue;
    RegisterChange(key, own);
    ZYLSpecValRoot* none = nullptr;
    ExchangeValue(key, none);
    delete none;
    dropped = true;
  }
  if (dropped) {
    ChronoTop();
    SetUpToDate(0);
  }
  // Attributes the reference does not know go; components follow the
  // reference's again, those it no longer has being removed.
  for (int i = _attributes.Size(); i >= 1; --i)
    if (!_reference->GetAttrKeyPtr(_attributes[i]->GetNameKey())) RemoveAttribute(_attributes[i], 0);
  SynchroCompo(nullptr, 1, 1);
}

// ---------------------------------------------------------------------------
// Removal.
// ---------------------------------------------------------------------------

ZYLSpecAttribute* ZYLSpecObject::KeyOfIndex(const ZYLSpecObject* iOwner, int iIndex) const {
  if (!iOwner) return nullptr;
  for (ZYLSpecAttribute* a : iOwner->_attributes)
    if (a->GetIndex() == iIndex) return a;
  return nullptr;
}

void ZYLSpecObject::remove(int iClosing, int iNotify) {
  ZYLTrace& life = ZYLSpecTrace(ZYLSpecChannel::Life);
  ZYLTrace& error = ZYLSpecTrace(ZYLSpecChannel::Error);
  life.TraPrint(1, " >>>ZYLSpecObject::remove()\n ^ object =  %s\n", GetDisplayName().ConvertToChar());
  if (IsNull()) {
    if (ZYLDevelopmentStage())
      error.TraPrint(1, " >>>ZYLSpecObject::remove()\n ^ object =  %s\n ********** Already Removed  ***********\n",
                     GetDisplayName().ConvertToChar());
    return;
  }
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life))
    error.TraPrint(1, " ^ this = %p --- plug = %p \n", static_cast<void*>(this), static_cast<void*>(_container));
  if (HasAFather()) {
    error.TraPrint(1, " >>>ZYLSpecObject::remove()\n ^ object =  %s\n ^  object with father : remove cancelled \n"
                      " <<<<<<<<<<< \n",
                   GetName().ConvertToChar());
    return;
  }
  if (iNotify) NotifyImpact(UpdateEvent());
  // The undoable form: the record holds the feature from now on and is
  // registered once the feature is out.
  ZYLSpecTransaction* t = iNotify && !iClosing ? GetCurrentTransaction() : nullptr;
  ZYLSpecRemoveInstance* record = t ? new ZYLSpecRemoveInstance(this) : nullptr;
  ZYLListPtrZYLSpecObject orphans;
  Cut(iClosing, iNotify, &orphans, record == nullptr);
  if (record) {
    record->SetOrphans(orphans);
    t->Register(record);
    t->AppendDeletedObject(this);
  }
  life.TraPut(1, " <<<<<<<<<<<ZYLSpecObject::remove()\n\n");
}

void ZYLSpecObject::Cut(int iClosing, int iNotify, ZYLListPtrZYLSpecObject* oOrphans, bool iToContainer) {
  // Who holds the feature from now on: its removal record, else the
  // container (see AddRemovedObject). The container also keeps a startup,
  // which its instances go on naming.
  if (iToContainer || IsAStartUp()) _container->AddRemovedObject(this);
  // Sub-startups lose their supertype.
  if (IsAStartUp()) {
    for (int32_t n = 1; n <= _container->GetInstanceTableSize(); ++n) {
      ZYLSpecObject* f = _container->RetrieveInstanceFromNumber(n);
      if (!f || f == this || !f->IsAStartUp() || f->_supertype != this) continue;
      f->_supertype = nullptr;
      f->Dissynchronize();
      oOrphans->Append(f);
    }
  }
  // Instances lose their reference; a startup's instances keep theirs.
  if (!IsAStartUp() && _referrers > 0) {
    for (int32_t n = 1; n <= _container->GetInstanceTableSize(); ++n) {
      ZYLSpecObject* f = _container->RetrieveInstanceFromNumber(n);
      if (!f || f == this || f->_reference != this) continue;
      f->_reference = nullptr;
      --_referrers;
      f->Dissynchronize();
      oOrphans->Append(f);
    }
  }
  // Values of other features that point to this one let it go.
  if (iNotify) {
    const std::vector<InverseLink> links = GetInverseLinks();
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
      ZYLSpecObject* p = it->_feature;
      ZYLSpecAttribute* key = it->_attribute;
      ZYLSpecValRoot* v = p && key && !p->IsNull() ? p->GetOwnValRoot(key) : nullptr;
      if (!v) continue;
      if (v->GetType() == tk_list) {
        if (int position = v->GetPosition(this)) p->RemovePosition(key, position);
      } else if (v->GetSpecObject(1) == this) {
        p->UnsetAttributeValue(key);
      }
    }
  }
  // Own values: recorded, dropped; values of other features that refer to
  // them are unset.
  const bool record = !iClosing && GetCurrentTransaction();
  for (size_t a = 0; a < _arrays.size(); ++a) {
    for (int i = 1; i <= _arrays[a].Size(); ++i) {
      ZYLSpecValRoot* v = *_arrays[a].Slot(i);
      if (!v) continue;
      ZYLSpecAttribute* key = KeyOfIndex(_arrays[a].GetOwner(), i);
      if (key) {
        // As when the value is unset: the components it held leave the
        // model with it (the father gone, they would stay in the container,
        // fatherless, and be saved with it).
        DropOwnValue(key, record, true, iClosing);
      } else {
        UnsetPointingValues(v);
        *_arrays[a].Slot(i) = nullptr;
        delete v;
      }
    }
  }
  // The links of its chains are given back.
  CountChainLinks(-1);
  // Out of the container's tables.
  _container->RemoveInstance(this);
  if (IsAStartUp()) _container->RemoveStartUp(this);
  if (ZYLSpecObject* numbering = GetOwnerTable()) LowerCount(numbering->GetNameTable(), GetNameKey(), _indexedName);
  if (iNotify && HasSubscribers()) {
    auto* notification = new ZYLDeleteNotification(GetNotificationHandler());
    Propagate(nullptr, notification);
    notification->Release();
  }
  SetRemoved(1);
}

void ZYLSpecObject::UnsetPointingValues(const ZYLSpecValRoot* iValue) {
  const std::vector<ZYLSpecValRoot::Pointing> pointing = iValue->GetPointing();
  for (auto it = pointing.rbegin(); it != pointing.rend(); ++it)
    if (it->_feature && it->_feature != this && it->_feature->GetOwnValRoot(it->_attribute))
      it->_feature->UnsetAttributeValue(it->_attribute);
}

void ZYLSpecObject::DropOwnValue(ZYLSpecAttribute* iKey, bool iRecord, bool iRemoveComponents, int iClosing) {
  ZYLSpecValRoot* value = GetOwnValRoot(iKey);
  if (!value) return;
  UnsetPointingValues(value);
  if (iRecord) RegisterChange(iKey, value);
  ZYLSpecValRoot* dropped = nullptr;
  ExchangeValue(iKey, dropped);
  // The components the value let go (fatherless now) go, in its order.
  if (dropped && iRemoveComponents && dropped->IsComponent() && dropped->RefersToFeatures())
    for (int i = 1; i <= dropped->GetElementCount(); ++i) {
      ZYLSpecAttribute* attribute = nullptr;
      ZYLSpecObject* component = dropped->GetSpecObject(i, &attribute);
      if (component && !attribute && !component->IsNull() && component->IsLoaded() && !component->HasAFather())
        component->remove(iClosing);
    }
  delete dropped;
}

void ZYLSpecObject::Unremove(const ZYLListPtrZYLSpecObject* iOrphans) {
  if (!IsNull()) return;
  _container->ReplugInstance(this);
  SetRemoved(0);
  CountChainLinks(1);
  if (iOrphans)
    for (ZYLSpecObject* f : *iOrphans) {
      if (!f) continue;
      if (f->IsAStartUp()) {
        if (!f->_supertype) f->_supertype = this;
        f->Dissynchronize();
      } else if (!f->_reference) {
        f->_reference = this;
        ++_referrers;
      }
    }
  // The count of the name comes back up to the feature's index. The removal
  // drops a count that falls below 2, so a count absent now may stand for
  // the 1 that the removal left: any count below the index is raised, or
  // the next feature of that name would take an index already shown.
  if (ZYLSpecObject* owner = GetOwnerTable(); owner && _indexedName > 0) {
    int32_t& count = owner->MadeNameTable()[GetNameKey()];
    if (count < _indexedName) count = _indexedName;
  }
  // The table holds it again.
  _container->RemoveRemovedObject(this);
}

void ZYLSpecObject::PhysicalRemove(int) {
  static const ZYLUnicodeString prefix("IsRemoved_");
  ZYLTrace& life = ZYLSpecTrace(ZYLSpecChannel::Life);
  if (GetName().Std().rfind(prefix.Std(), 0) == 0) {
    life.TraPut(3, "ZYLSpecNamed::PhysicalRemove already done on this feature ");
    return;
  }
  life.TraPrint(3, "ZYLSpecNamed::PhysicalRemove de %s", GetName().ConvertToChar());
  for (size_t a = 0; a < _arrays.size(); ++a)
    for (int i = 1; i <= _arrays[a].Size(); ++i) {
      ZYLSpecValRoot*& slot = *_arrays[a].Slot(i);
      if (!slot) continue;
      UnlinkValue(slot, KeyOfIndex(_arrays[a].GetOwner(), i));
      delete slot;
      slot = nullptr;
    }
  ZYLSpecNamed::SetName(prefix + GetName());
  EndPhysicalRemove();
}

// ---------------------------------------------------------------------------
// Compact attributes of the feature itself.
// ---------------------------------------------------------------------------

void ZYLSpecObject::AddEarlyAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iKindFlags,
                                      int iQuality, int iSecond) {
  std::vector<std::unique_ptr<ZYLEarlyAttribute>>& early = SeldomData()._earlyAttributes;
  const char* name = ZYLEarlySpecAttr::SlotNameFor(early.empty() ? nullptr : early.front()->GetName(),
                                                   static_cast<int>(early.size()), iName);
  std::unique_ptr<ZYLEarlyAttribute> made;
  if (iKindFlags & ZYLEarlySpecAttr::kUpdateSlot)
    made = std::make_unique<ZYLEarlyUpdateAttribute>(name, iData, nullptr, iQuality);
  else if (iKindFlags & ZYLEarlySpecAttr::kAppInfoSlot)
    made = std::make_unique<ZYLEarlyAppInfoAttribute>(name, iData, nullptr, iSecond, iQuality);
  else if (iKindFlags & ZYLEarlySpecAttr::kValueInfoSlot)
    made = std::make_unique<ZYLEarlyInfoAttribute>(name, iData, nullptr, iSecond, iQuality);
  else
    made = std::make_unique<ZYLEarlyAttribute>(name, iData, nullptr);
  early.push_back(std::move(made));
}

ZYLEarlyData* ZYLSpecObject::GetEarlyAttribute(const char* iName) const {
  if (_seldom)
    for (const std::unique_ptr<ZYLEarlyAttribute>& a : _seldom->_earlyAttributes)
      if (iName && std::strcmp(a->GetName(), iName) == 0) return a->GetData();
  ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
}
