// The feature: a typed object made from a startup (the prototype of its
// type), living in a feature container, with attributes whose values are
// stored per owner level and inherited from its reference.
//
// Chains: a startup is its own startup and may derive from a supertype
// startup; an instance has a reference (the feature it was instantiated
// from) and shares its startup and late type. Reads of a value go from the
// feature up its reference chain (then the supertypes); a write first gives
// the feature its own copy of the value (registering an undo record), then
// stamps the value and propagates the impact.
//
// Reference counting: the container holds every feature; features do not
// count the startup, reference or father they point to.
#ifndef ZYLSpecObject_h
#define ZYLSpecObject_h

#include "ZYLLists.h"
#include "ZYLPrefetch.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecNamed.h"
#include "ZYLSpecValRoot.h"
#include "ZYLUuid.h"

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class ZYLFeatContainer;
class ZYLEarlyAttribute;
class ZYLEarlyData;
class ZYLDocument;
class ZYLISpecAttrKey;
class ZYLMetaClass;
class ZYLSpecTransaction;
class ZYLITechnoLinkable;
class ZYLSpecTechnical;
class ZYLSpecValListObject;
class CORBAAny;
struct Property;
using ZYLListPtrZYLSpecObject = ZYLListPtr<ZYLSpecObject>;
using ZYLListPtrZYLSpecAttribute = ZYLListPtr<ZYLSpecAttribute>;

class ZYLSpecObject : public ZYLSpecNamed {
 public:
  // Memory: features of this class itself come from a pool of their own
  // (ZYLSpecPool), derived classes of another size from the standard
  // allocator. A feature made when no memory is left raises std::bad_alloc.
  static void* operator new(size_t iSize);
  static void operator delete(void* iObject, size_t iSize) noexcept;

  static ZYLMetaClass* MetaObject();
  static const char* ClassName() { return "ZYLSpecObject"; }
  static const CLSID& ClassId();
  static ZYLBaseUnknown* CreateItself() { return nullptr; }
  // The late metaclass: a startup's own type, shared by its instances.
  ZYLMetaClass* GetMetaObject() const override;

  // Creates a startup of a type in a container (its type name must be new
  // there, and not the name of a compiled class a feature may not take
  // (MayTypeAStartUp): ZYLSpecInputError TypeMismatch otherwise). The
  // container holds it. Unless iNoCopy is set, the supertype's components
  // and relative references are copied into it.
  // Whether a startup's features may take that existing class, as a startup
  // typed after its name does: a feature class; an extension of features
  // (a kind of ZYLSpecObjectExt) or of nothing but ZYLBaseUnknown, so that
  // a feature taking it is a kind of no object class it is not; a type made
  // at run time above one of those; a class only named so far.
  static bool MayTypeAStartUp(const ZYLMetaClass* iClass);
  static ZYLSpecObject* CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                      ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType = nullptr,
                                      int iNoCopy = 0);
  // A new instance of this feature, in the given container (null: this
  // feature's). An empty name gives the reference's name and a number.
  // The public components of this feature are instantiated for it.
  // iDocToSave: the document-to-save flag of the instance (InitInstance).
  virtual ZYLSpecObject* Instanciate(const ZYLUnicodeString& iName = ZYLUnicodeString(),
                                     ZYLFeatContainer* iContainer = nullptr, int iDocToSave = 0);

  // The second half of an instantiation of this feature: the creation
  // record, the copy of the components (unless light) and the creation
  // notification to this feature's subscribers.
  void InitInstance(ZYLSpecObject* iInstance, ZYLFeatContainer* iContainer, int iDocToSave = 0, int iLight = 0);
  // A new instance that copies nothing (no component, no value): the first
  // step of a copy, CopyDataFrom being the second. When both lists are
  // given, the new feature is appended to oNewObjects and this feature to
  // oSources, so that each copy is paired with its source.
  ZYLSpecObject* InstanciateWithoutData(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                        int iDocToSave = 0, ZYLListPtrZYLSpecObject* oNewObjects = nullptr,
                                        ZYLListPtrZYLSpecObject* oSources = nullptr);
  // Replaces this feature's own values by copies of iSource's. iMode 0:
  // only attributes this feature knows; 1: the others are declared too; 2:
  // every attribute is declared again. iNoInheritance: only iSource's own
  // values (else what this feature inherits where iSource has none).
  // iCopyComponents: components are copied (instantiated without data from
  // their reference and filled from them), else left empty. 0 on success, 1
  // when a component could not be instantiated, 2 when iSource is null.
  int CopyDataFrom(ZYLSpecObject* iSource, int iNoInheritance = 0, int iCopyComponents = 1, int iMode = 0,
                   ZYLFeatContainer* iContainer = nullptr, ZYLListPtrZYLSpecObject* oNewObjects = nullptr,
                   ZYLListPtrZYLSpecObject* oSources = nullptr);
  // Makes this empty feature (made by the loaded-flag constructor: no
  // startup, no reference) an instance of iReference: its startup and late
  // type, its name (automatic numbering aside), the counted reference link,
  // the creation record in this feature's transaction and the creation
  // notification to iReference's subscribers. The container's instance
  // table is not touched. E_INVALIDARG for a null reference or this
  // feature itself, E_UNEXPECTED when this feature is not empty; nothing
  // changes then.
  HRESULT PlugInstanceToReference(ZYLSpecObject* iReference);
  // Reset; 0.
  int ResetFromRef();
  // False when an attribute this feature declares is older than its
  // counterpart on the reference and was not changed here since.
  int IsSynchronized() const;
  // The instances of this feature in its container, in creation order.
  void GetInstances(ZYLListPtrZYLSpecObject& oInstances) const;
  // The instances of this feature in every feature container of its
  // document (its own container first, then the document's root and
  // applicative containers), refilled at each call into a list the feature
  // keeps until the next call or its end; null when none was ever made.
  ZYLListPtrZYLSpecObject* GetInstancesImpl();
  // The startups deriving directly from this startup, in creation order.
  void GetSubStartUps(ZYLListPtrZYLSpecObject& oSubTypes) const;
  // Moves the feature to another startup of the same container (its late
  // type follows).
  void SetStartUpAfterLoad(ZYLSpecObject* iStartUp);
  // Reading a container back (ZYLSpecObjectLoad.cpp): a bare feature made
  // by CreateForLoad is completed by SetSpecDatas, SetQueryDatas, the
  // *AfterLoad setters and the values read; none of them records, stamps or
  // notifies. CreateForLoad: a feature numbered iNumber in the container
  // (whose table holds that slot); the container holds it.
  static ZYLSpecObject* CreateForLoad(ZYLFeatContainer* iContainer, int32_t iNumber);
  void SetSpecDatas(const ZYLUnicodeString& iName, const ZYLUnicodeString& iUserId, int32_t iUpdateStamp,
                    int32_t iTimeStamp, int iRebuild, int32_t iIndexedName, const ZYLUuid& iUuid);
  // A startup (iStartUp is this feature) takes iLateType as its type name,
  // its late type under its supertype's (iLateMeta, checked by the caller:
  // a kind of ZYLSpecObject) and its entry in the container's startups; an
  // instance takes its startup's late type.
  void SetQueryDatas(ZYLSpecObject* iStartUp, const ZYLUnicodeString& iLateType, ZYLSpecObject* iSuperType,
                     ZYLMetaClass* iLateMeta);
  // The automatic-naming owner (and, through SetAggrFatherAfterLoad, the
  // father): each name table keeps the largest indexed name seen for the
  // feature's name.
  void SetOwnerTableAfterLoad(ZYLSpecObject* iOwner);
  // Declares an attribute read: no value made.
  ZYLSpecAttribute* DeclareAttributeAfterLoad(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                              const ZYLUnicodeString& iTypeName, int iQuality, int iAccess);
  // The class the feature answers, as the reader rebuilt it (its local
  // type hierarchy).
  void SetLateTypeAfterLoad(ZYLMetaClass* iMeta) { _metaclass = iMeta; }
  // The attribute that lists the classes of a local copy's type, from its
  // own class up.
  static constexpr const char* _LocalTypesAttr = "_LocalTypes";
  // Takes iValue (owned from now on) as the own value of iKey, deleting the
  // one there; 0 when the key gives no slot (the caller keeps iValue).
  int SetValueAfterLoad(ZYLSpecAttribute* iKey, ZYLSpecValRoot* iValue);
  // Once every feature is read: the links of every own value (inverse
  // links, fathers of components).
  void LinkValuesAfterLoad();
  // The father's name table keeps the feature's indexed name (features
  // without automatic-naming owner).
  void KeepIndexedNameInFather(ZYLSpecObject* iFather);

  // Structure of derived features: nothing at this level.
  virtual void SynchronizeStructure() {}
  virtual int IsStructureSynchronized() { return 1; }
  virtual void ChildrenAreDissynchronized(int) {}
  void Dissynchronize() { ChildrenAreDissynchronized(7); }
  void InstantiateComponents() { SynchronizeStructure(); }
  void SwitchFromPubToPri() {}
  void SwitchFromPriToPub() {}
  // Components are values of component attributes: these only warn.
  ZYLSpecObject* AddComponent(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType);
  ZYLSpecObject* AddComponent(ZYLSpecObject* iComponent, int iQuality);
  ZYLSpecObject* GetComponent(const ZYLUnicodeString& iName);
  void PutComponent(ZYLSpecObject* iComponent);
  // Clears the father of a component of this feature.
  void RemoveComponent(ZYLSpecObject* iComponent);
  // Compact attributes held by the feature itself (owned, with their data):
  // by iKindFlags 0x400 an update attribute, 0x1000 an application-info one,
  // 0x800 an info one, otherwise a plain one; named as the compact feature
  // names its slots (raises 0x20006 as it does).
  void AddEarlyAttribute(ZYLEarlyData* iData, const char* iName, unsigned long iKindFlags, int iQuality,
                         int iSecond);
  // The data of the first compact attribute named iName; raises 0x20006
  // when there is none.
  ZYLEarlyData* GetEarlyAttribute(const char* iName) const;
  // The plug of the container.
  ZYLFeatContainer* GetFeatPlug() const { return _container; }
  // The attributes of other features that point to this one, filtered by
  // the interface their owner answers or by their name (both empty: none).
  ZYLListPtrZYLSpecAttribute* InverseAttrLink(const char* iInterfaceName, const ZYLUnicodeString& iAttrName) const;
  // Memory held by the feature (its own blocks counted as RealMemCost).
  int GetSizeInBytes() const;
  // The time stamp put back by undo.
  void RestoreTimeStamp(int32_t iStamp) { _timeStamp = iStamp; }
  // Sets the time stamp (recorded: ZYLSpecChangeObject kind 1).
  void SetTimeStamp(int32_t iStamp);
  // Replaces the reference (recorded: ZYLSpecChangeObject kind 7); the
  // second argument is not used. The instances of a feature are those whose
  // reference it is, so the feature moves between instance lists with it.
  void SetReferenceImpl(ZYLSpecObject* iReference, int iUnused = 0);
  // Moves this component from attribute iOldName of its father to
  // attribute iNewName of iNewFather. Nothing without father or new
  // father. 0.
  int ChangeFather(const char* iOldName, ZYLSpecObject* iNewFather, const char* iNewName);
  // The father of this feature becomes iFather (recorded: ZYLSpecChangeObject
  // kind 4). Without owner table the feature is numbered in its father's
  // name table; with iKeepNumbering it keeps the index it had there when
  // that index is the next one (the undo of a move). 0.
  int SetFather(ZYLSpecNamed* iFather, int iKeepNumbering = 0) override;

  // Light instances copy their reference's components on the first read of
  // a component value instead of at their instantiation. Every instance is
  // light while "SPECLIGHT" is defined or while the process-wide
  // light-instantiation switch is on (InstanciateLight).
  int IsLightInstance() const { return _light; }
  static void SetLightInstantiation(int iOn);
  // Copies into this light instance, as light instances, the components of
  // the inherited value of iKey (an undoable change): answers the new own
  // value, or null when this is no light instance or there is nothing to copy.
  ZYLSpecValRoot* CopyComponentsLight(ZYLSpecAttribute* iKey);
  // A user feature carries attribute definitions of its own (its
  // parameters, see ZYLSpecUFExt): the mark the feature stream records.
  int IsUserFeature() const { return _userFeature; }
  void SetUserFeature(int iOn) { _userFeature = iOn ? 1 : 0; }

  // Chains.
  ZYLSpecObject* GetStartUpPtr() const { return _startup; }
  ZYLSpecObject* GetReferencePtr() const { return _reference; }
  ZYLSpecObject* GetSuperTypePtr() const { return _supertype; }
  int IsAStartUp() const { return _startup == this; }
  // Asks the processor for what a walk over features reads of each first
  // (its head, and the span of its startup, reference and own attributes;
  // the supertype, which only a startup holds, lies apart), so that a walk
  // over many features scattered in memory fetches a few of them ahead
  // instead of waiting on each in turn.
  void PrefetchChains() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&_startup);
    __builtin_prefetch(&_container);
  }
  // Asks for every line of the feature object: a walk that reads of each
  // feature its name, father, chains, keys, value arrays and late type
  // (lines apart, the late type beyond the first four) fetches a feature a
  // few steps ahead whole.
  void PrefetchObject() const {
    ZYLPrefetchLines(this, sizeof(*this));
  }
  // Asks for one block on the way to this feature's own value of iKey, the
  // blocks before it read (and so best come already): iStep 1 the value
  // arrays, 2 the key's slot in its level's array, 3 the value, 4 the
  // value's contents (ZYLSpecValRoot::PrefetchContents). A walk over many
  // features asks for the steps of each feature in turn as it comes nearer
  // (the feature's own lines first, PrefetchObject), so that the four
  // dependent blocks of a value read are on their way together for
  // different features rather than waited for one after the other. Nothing
  // for a null key, another step, or a feature without such a value.
  void PrefetchOwnValue(const ZYLSpecAttribute* iKey, int iStep) const;
  // The type name (the startup's).
  const ZYLUnicodeString& GetTypeName() const;
  // The startup of that type in this feature's container, or null.
  ZYLSpecObject* find(const ZYLUnicodeString& iType) const;
  ZYLFeatContainer* GetFeatContainer() const { return _container; }
  ZYLSpecTransaction* GetCurrentTransaction() const override;
  int32_t GetInstanceNumber() const { return _instanceNumber; }
  // For a reader that restores a feature's number before adding it.
  void SetInstanceNumber(int32_t iNumber) { _instanceNumber = iNumber; }
  // Links standing for the reference or startup (ZYLSpecObjectLinks.cpp).
  // The reference and startup, a link among them resolved first (with the
  // feature's bind flavour) and replaced by what it resolved to; null when
  // it cannot be resolved (the link stays).
  ZYLSpecObject* GetReference();
  ZYLSpecObject* GetStartUp();
  // Installs a reference read or resolved after load: a link held before is
  // given back (its index, unless iIndex is given, is the one the count
  // moves from); a link given is held. A loaded reference is counted (mode
  // 3, previous index iIndex).
  void SetReferenceAfterLoad(ZYLSpecObject* iReference, int iIndex = 0);
  enum ZYLParentKind { ParentReference = 0, ParentStartUp = 1, ParentFather = 2 };
  // The loaded flag of the reference, startup or father (0 when none).
  int SymbolIsLoaded(int iKind) const;
  // 1 when that parent is a link, or lies in another document.
  int SymbolIsExternal(int iKind) const;
  // 0 without reference; a link's complete name and its answer; a loaded
  // reference's identifier (its UUID's bytes) and 1.
  int GetSequenceReference(_SEQUENCE_octet& oName) const;
  // True when the reference is loaded, or its document's file is there.
  int CanGetReference() const;
  // A startup going away becomes a link for its instances in other
  // documents; instances in its own document lose it (iDocument null: the
  // entry on the startup itself).
  void UnloadStartup(ZYLSpecObject* iLink, ZYLDocument* iDocument);
  // The link counting of the reference, startup and supertype (iDirection 1
  // counts them, -1 gives them back): creation, removal and its undo.
  void CountChainLinks(int iDirection);
  // The same for one reference: counted (1) or given back (-1).
  void CountReferenceLink(ZYLSpecObject* iReference, int iDirection);
  // The father read after load (a link held, an old link let go); a loaded
  // father's name table keeps the feature's indexed name.
  void SetAggrFatherAfterLoad(ZYLSpecNamed* iFather);
  // The startup given when the feature is untied from its model: the values
  // of the old startup's level move to iStartUp's; the type stays.
  void SetStartUpAfterUntie(ZYLSpecObject* iStartUp);
  // Before an unload: to be rebuilt, and no attribute up to date.
  void PrepareForUnload();
  // Basic properties (ZYLSpecObjectProperties.cpp): the feature's own
  // records of a name and a value, and the list of their names in order,
  // made on first access by InitForProperties: false when there are none
  // while a feature document is being saved (ZYLSpecStreamState 1): nothing
  // is made then;
  // otherwise both lists exist, filled by InitProperties when they were
  // missing ("OwnerName", "CreationDate", "Identifier").
  int InitForProperties();
  // A copy of the first record's value of that name; empty when none (as
  // while a document is being saved before any record was made).
  CORBAAny GetBasicProperty(const ZYLUnicodeString& iName);
  // The names in order; null while a document is being saved before any
  // record was made.
  const ZYLListVal<ZYLUnicodeString>* GetBasicPropertyNames();
  // Every record of that name takes iValue, each change recorded
  // (ZYLSpecDefineProperty) in the current transaction; a name that is not
  // there is not added.
  void SetBasicProperty(const ZYLUnicodeString& iName, const CORBAAny& iValue);
  // The same names as a sequence, for the property interface of the
  // feature's implementation: valid until the next call; null when
  // GetBasicPropertyNames is.
  const ZYLSequence<ZYLUnicodeString>* GetBasicPropertyNameSequence();
  // Reading back: the record list is made for iSize records (nothing is in
  // it yet), then each record read is appended with its name. The feature
  // takes iProperty (null: nothing).
  void SetPropertySize(int iSize);
  void SetPropertyAfterLoad(Property* iProperty);
  // The attributes of the values this feature holds on loaded levels (of a
  // quality when iQuality >= 0).
  void ListAttrKeysModified(ZYLListPtrZYLSpecAttribute& oKeys, int iQuality = -1);

  // Names. A name given explicitly has no number; an instance named after
  // its reference is numbered in its father's (or owner table's) name table.
  // Records the change (ZYLSpecChangeObject kind 3) in a transaction.
  void SetName(const ZYLUnicodeString& iName) override;
  // The feature type the startup was declared from.
  void SetTemplate(ZYLSpecType* iType) override {
    if (iType || _seldom) SeldomData()._template = iType;
  }
  ZYLSpecType* GetTemplate() const override { return _seldom ? _seldom->_template : nullptr; }
  ZYLUnicodeString GetDisplayName();
  // Stores the text shown for the feature (until its name, owner table or
  // father changes) and tells the subscribers.
  void SetDisplayName(const ZYLUnicodeString& iName);
  // The user identifier: empty when none; setting it is recorded
  // (ZYLSpecChangeObject kind 2) and told to the subscribers.
  ZYLUnicodeString GetUserId() const {
    return _seldom && _seldom->_userId ? *_seldom->_userId : ZYLUnicodeString();
  }
  void SetUserId(const ZYLUnicodeString& iId);
  // Used by undo: the name or user id put back without a record.
  void RestoreName(const ZYLUnicodeString& iName);
  void RestoreUserId(const ZYLUnicodeString& iId);
  // The universal identifier given at creation.
  const ZYLUuid* GetUUID() const { return &_uuid; }
  void SetUUID(const ZYLUuid& iUuid);
  // A new identifier; S_OK.
  HRESULT RegenerateUuid();
  int32_t GetIndexedName() const { return _indexedName; }
  int32_t ComputeIndexedName();
  void SetOwnerTable(ZYLSpecObject* iOwner);
  ZYLSpecObject* GetOwnerTable() const { return _seldom ? _seldom->_ownerTable : nullptr; }

  // Father: set when the feature becomes a component of another one.
  ZYLSpecObject* GetFatherObject() const;
  // The name key of the father's component attribute that holds this
  // feature and its position there (0 for a single component).
  int SeekAttrName(uint32_t& oKey, int& oPosition) const override;

  // Removal. remove cuts the feature out of its model (iClosing: its
  // document closes, nothing is recorded; iNotify: impact, undo record and
  // delete notification): the values of other features lose their pointers
  // to it, its own values are dropped, its instances lose their reference
  // (a startup's instances keep it), it leaves its container's tables and is
  // marked removed. A feature with a father is not removed (its father's
  // attribute must let it go first). The container keeps removed features
  // until it goes, so pointers to them stay valid; with the undo log on the
  // removal is undone by refusing its transaction.
  virtual void remove(int iClosing = 0, int iNotify = 1);
  // Frees the values of a removed feature and renames it "IsRemoved_<name>".
  virtual void PhysicalRemove(int iFlag = 0);
  // Brings a removed feature back (undo); iOrphans regain it as reference
  // (instances) or supertype (sub-startups).
  void Unremove(const ZYLListPtrZYLSpecObject* iOrphans);

  // Attribute declaration.
  ZYLSpecAttribute* AddAttribute(const ZYLUnicodeString& iName, int iKind, int iListKind = tk_list,
                                 const ZYLUnicodeString& iTypeName = ZYLUnicodeString(), int iQuality = sp_NEUTRAL,
                                 int iAccess = sp_PUBLIC);
  // Declarations from a feature type (ZYLSpecObjectTypes.cpp): of the
  // type's own kind, or of iKind with the type's name as type name (a list
  // of iKind 25 then holds features); the attribute keeps the type as its
  // template. Null when the type gives no kind or no name; a null type
  // raises ZYLSpecInputError TypeMismatch.
  ZYLSpecAttribute* AddAttribute(const ZYLUnicodeString& iName, ZYLSpecType* iType, int iQuality = sp_NEUTRAL);
  ZYLSpecAttribute* AddAttribute(const ZYLUnicodeString& iName, int iKind, ZYLSpecType* iType,
                                 int iQuality = sp_NEUTRAL);
  // Removes an attribute this feature declares (another feature's attribute
  // is left alone). With iNoPropagation 0: the values this feature and the
  // features made from it (in its container) hold for it are dropped, each
  // drop undoable, values of other features that refer to them are unset,
  // subscribers get a ZYLAttrStructNotification and, under a transaction,
  // the removal is recorded (ZYLSpecRemoveAttr) and undone with it; without
  // a transaction the feature lets the attribute go. With iNoPropagation 1
  // the attribute only leaves the feature's list (undo and redo use it).
  // The index of a removed attribute is never given to another one.
  void RemoveAttribute(ZYLSpecAttribute* iAttribute, int iNoPropagation = 0);
  // Takes an attribute object back into this feature's list (it must be
  // declared by this feature and not listed already): the undo of a removal.
  ZYLSpecAttribute* AddAttribute(ZYLSpecAttribute* iAttribute);
  // Declaration by copy of iModel: the attribute of its name this feature
  // declares itself, else iModel itself (iCopy 0) or a new attribute of
  // this feature made from it (iCopy set). No event, stamp or undo record.
  ZYLSpecAttribute* AddAttribute(ZYLSpecAttribute* iModel, int iCopy);
  // The attribute object this feature uses for a name key: its own, else
  // the level above's (reference, supertype, else startup), which the
  // feature adopts (a copy of its own, see AddAttribute) when it is public,
  // a component, or when the feature has no reference; a private attribute
  // of the reference is answered shared. Null when no level knows the key.
  ZYLSpecAttribute* GetAttribute(uint32_t iNameKey);
  ZYLSpecAttribute* GetAttribute(const ZYLUnicodeString& iName, uint32_t& oNameKey);
  // The attributes (GetAttribute of every key, inherited keys first) of a
  // quality; of a user access sharing a bit with iMask (keys from the last);
  // all of them (null when none).
  void ListAttributes(ZYLListPtrZYLSpecAttribute& oList, int iQuality);
  void ListAttributesByAccess(ZYLListPtrZYLSpecAttribute& oList, unsigned long iMask);
  ZYLListPtrZYLSpecAttribute* ListAttributes();
  // The attribute of that name on this feature or the levels above, or null.
  ZYLSpecAttribute* GetAttrKeyPtr(const ZYLUnicodeString& iName) const;
  ZYLSpecAttribute* GetAttrKeyPtr(uint32_t iNameKey) const;
  // The key of that name as a new reference to its ZYLISpecAttrKey, or null.
  ZYLISpecAttrKey* GetAttrKey(const char* iName) const;
  // Every key this feature can use, inherited ones first; iQuality < 0: any.
  void ListAttrKeys(ZYLListPtrZYLSpecAttribute& oKeys, int iQuality = -1) const;
  const ZYLListPtrZYLSpecAttribute& GetOwnAttributes() const { return _attributes; }

  // Value lookup: own value, else the levels above.
  ZYLSpecValRoot* GetValRoot(const ZYLSpecAttribute* iKey, ZYLSpecObject** oOwner = nullptr) const;
  // The own value of the feature (null when it has none).
  ZYLSpecValRoot* GetOwnValRoot(const ZYLSpecAttribute* iKey) const;
  // The own value, copied from the level above when absent (copy on write);
  // null when nothing is inherited either.
  ZYLSpecValRoot* GetOwnValRootCopied(ZYLSpecAttribute* iKey);

  // Attribute access by key (name forms take the name). A null key or an
  // unknown name reads as empty and writes nothing; so does, with
  // "SPECRIGHTS" defined, a value whose write right is cleared. A write of
  // a kind the attribute does not hold raises ZYLSpecInputError TypeMismatch.
  int TestAttributeValue(const ZYLSpecAttribute* iKey) const;
  // Components held are removed from the model (on close with iFlag),
  // unless iRemoveComponents is 0 (they only lose this feature as father).
  void UnsetAttributeValue(ZYLSpecAttribute* iKey, int iFlag = 0, int iRemoveComponents = 1);
  void SetDouble(ZYLSpecAttribute* iKey, double iValue, int iPosition = 0);
  double GetDouble(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  void SetInteger(ZYLSpecAttribute* iKey, int iValue, int iPosition = 0);
  int GetInteger(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  void SetBoolean(ZYLSpecAttribute* iKey, unsigned char iValue, int iPosition = 0);
  unsigned char GetBoolean(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  // Octets: an octet or integer attribute, stored as the low byte.
  void SetOctet(ZYLSpecAttribute* iKey, unsigned char iValue, int iPosition = 0);
  unsigned char GetOctet(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  void SetString(ZYLSpecAttribute* iKey, const ZYLUnicodeString& iValue, int iPosition = 0);
  ZYLUnicodeString GetString(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  // Feature and component values; a component gets this feature as father
  // (ZYLSpecInputError MultiFatherForbiden when it has one, or is this
  // feature's root father). With iRelative (feature values only) the value
  // holds a relative reference: the way from this feature to iObject through
  // fathers and component attributes, walked again from each feature that
  // reads the value (an instance reads the corresponding object of its own
  // tree) and following moves of the object within its list.
  void SetSpecObject(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int iPosition = 0, int iRelative = 0,
                     int iDocToSave = 0);
  ZYLSpecObject* GetSpecObject(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  // A value referring to attribute iAttribute of feature iObject.
  // A null key, object or attribute is refused with a line on "SpecError".
  void SetSpecAttribute(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute,
                        int iPosition = 0);
  ZYLSpecAttribute* GetSpecAttribute(const ZYLSpecAttribute* iKey, ZYLSpecObject** oObject) const;
  // External values (tk_external): the object the value points to, counted.
  // The pointing document's link manager names the object; without one a
  // name alone is not resolved (see ZYLSpecExternal). A null object or an
  // empty name writes nothing.
  // A list of externals takes the object or name at iPosition (0 appends).
  // iDocToSave (its two low bits are kept, see GetLastDocToSave): while link
  // counting is off, the document of a pointed feature is saved with this
  // feature's. Only the object's write is recorded for undo.
  void SetExternalObject(ZYLSpecAttribute* iKey, ZYLBaseUnknown* iObject, int iPosition = 0, int iDocToSave = 0);
  void SetExternalObjectName(ZYLSpecAttribute* iKey, const _SEQUENCE_octet& iName, int iPosition = 0);
  ZYLBaseUnknown_var GetExternalObject(const ZYLSpecAttribute* iKey, int iFlavour = 0, int iPosition = 0) const;
  _SEQUENCE_octet GetExternalObjectName(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  // The two low bits of the last document-to-save argument given.
  int GetLastDocToSave() const { return _docToSave; }
  // Forgets the resolved object of the own value's external at iPosition
  // (0: a single external; 1..size: an entry of a list of externals); its
  // name stays. ZYLSpecInputError TypeMismatch for a value of another kind.
  void ResetExternal(ZYLSpecAttribute* iKey, int iPosition = 0);
  // Error values (tk_error, private by default): the error, held by the
  // value; a null error unsets it.
  void SetError(ZYLSpecAttribute* iKey, ZYLError* iError);
  ZYLError* GetError(const ZYLSpecAttribute* iKey) const;
  // Technical objects: objects that are not features, designated by a
  // techno-link path name (see ZYLSpecTechObject.h), in a feature or
  // component value, single or list. The first technical write turns the
  // feature's own value into a technical-object value (its header kept);
  // every write is an undoable change. Statuses: E_FAIL for a key that holds
  // no features or a value that refuses writes, otherwise the value's (a
  // single value takes position 0; a list appends at 0 and reads 1..size).
  // A null context resolves names from the feature that wrote them.
  HRESULT SetTechnicalObject(ZYLSpecAttribute* iKey, ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                             const ZYLListPtr<ZYLBaseUnknown>* iPath = nullptr, int iPosition = 0);
  HRESULT SetTechnicalObjectName(ZYLSpecAttribute* iKey, const ZYLUnicodeString& iName, int iPosition = 0);
  HRESULT GetTechnicalObject(const ZYLSpecAttribute* iKey, ZYLBaseUnknown_var& oObject, int iPosition = 0,
                             ZYLBaseUnknown* iContext = nullptr) const;
  HRESULT GetTechnicalObjectName(const ZYLSpecAttribute* iKey, ZYLUnicodeString& oName, int iPosition = 0) const;
  // The path of objects stored with the technical object (E_UNEXPECTED when
  // the value holds none, as for the two reads above).
  HRESULT GetTechnicalObjectPath(const ZYLSpecAttribute* iKey, ZYLListPtrZYLBaseUnknown& ioPath, int iPosition = 0,
                                 ZYLBaseUnknown* iContext = nullptr) const;
  // The feature's own value (the slot a write uses) holds a technical object.
  int IsTechnoAttr(ZYLSpecAttribute* iKey);
  // The memory size of the feature's own value (0 without one).
  int GetAttrSizeInBytes(ZYLSpecAttribute* iKey);
  // The time stamp of the attribute object the feature uses for the key's
  // name (0 when none).
  int32_t GetTimeStamp(const ZYLSpecAttribute* iKey);
  // The literal of a key (ZYLSpecNewLitt: this feature and the key), made on
  // first demand and kept while the feature lives, as its interface of that
  // identifier (a new reference; null when it answers none or the key is
  // null).
  ZYLBaseUnknown* GetLiteral(const ZYLSpecAttribute* iKey, const IID& iIID);
  // The attribute that the entry at iPosition refers to, with its feature.
  ZYLSpecAttribute* GetSpecAttributeAt(const ZYLSpecAttribute* iKey, int iPosition, ZYLSpecObject** oObject) const;
  // The last attribute of a chain of references from iKey and its feature
  // (iKey and this feature when it refers to none); whether it is set.
  ZYLSpecAttribute* GetFinalSpecAttribute(const ZYLSpecAttribute* iKey, ZYLSpecObject** oObject) const;
  int TestFinalAttributeValue(const ZYLSpecAttribute* iKey) const;
  // The held feature, without resolving a relative.
  ZYLSpecObject* GetSpecObjectPtr(const ZYLSpecAttribute* iKey, int iPosition = 0) const;
  // Appends every held feature (relatives resolved from this feature).
  void ListSpecObjectsPtr(ZYLListPtrZYLSpecObject& oList, const ZYLSpecAttribute* iKey) const;
  // Empties the own list (each entry let go); a list of components held
  // only by the level above is left alone.
  void RemoveAll(ZYLSpecAttribute* iKey);
  // Takes iObject out of the own list; a component is removed with it when
  // iRemoveComponents, else it only loses its father.
  void RemoveSpecObject(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int iRemoveComponents = 1);
  // The slot a write of iKey uses (null when the value refuses writes).
  ZYLSpecValRoot** GetValRootRef(ZYLSpecAttribute* iKey) { return WriteSlot(iKey); }
  // This feature's own slot for iKey, or for the key that a level gives for
  // its name; oFound tells whether a value was found there.
  ZYLSpecValRoot** SearchLocallyWithAnyKey(const ZYLSpecAttribute* iKey, int& oFound) const;
  // The index the next attribute declared on this feature gets.
  int GetNextIndex() const;
  // The own value of iKey whose header a property change writes: copied
  // from the level above, else made unset. Null when none can be made.
  ZYLSpecValRoot* GetOwnValRootForHeader(ZYLSpecAttribute* iKey);
  // The rank (1-based) of the value array of owner iOwner; 0 when none.
  int GetRank(const ZYLSpecObject* iOwner) const;
  // The attribute this feature declares with index iIndex (null when none).
  ZYLSpecAttribute* GetNameFromIdx(int iIndex, ZYLUnicodeString* oName = nullptr) const;
  // Lists of scalars: the whole list replaced by a copy of the collection
  // (only when the value is a list of that element kind), or read as a new
  // collection the caller deletes (null when the value is no such list).
  // SetListInteger changes the list without stamp, impact or notification.
  void SetListInteger(ZYLSpecAttribute* iKey, const ZYLList<int>& iValues);
  void SetListDouble(ZYLSpecAttribute* iKey, const ZYLList<double>& iValues);
  void SetListString(ZYLSpecAttribute* iKey, const ZYLList<ZYLUnicodeString>& iValues);
  void SetListOctet(ZYLSpecAttribute* iKey, const _SEQUENCE_octet& iValues);
  _SEQUENCE_octet* GetListOctet(const ZYLSpecAttribute* iKey) const;
  ZYLList<int>* GetListInteger(const ZYLSpecAttribute* iKey) const;
  ZYLList<double>* GetListDouble(const ZYLSpecAttribute* iKey) const;
  ZYLList<ZYLUnicodeString>* GetListString(const ZYLSpecAttribute* iKey) const;
  // Keys: whether a level knows the name, or finds a value (set or not)
  // for the key; the names of every key, inherited ones first.
  int TestAttrName(const char* iName) const;
  int TestAttrKey(const ZYLSpecAttribute* iKey) const;
  void ListAttrNames(ZYLList<ZYLUnicodeString>& oNames) const;
  ZYLUnicodeString IsOfType(const ZYLSpecAttribute* iKey) const;
  // Rights of the looked-up value (true when there is none); setting them
  // changes only a value the feature holds itself, without undo record.
  int GetReadAccess(const ZYLSpecAttribute* iKey) const;
  int GetWriteAccess(const ZYLSpecAttribute* iKey) const;
  void SetReadAccess(ZYLSpecAttribute* iKey, int iOn);
  void SetWriteAccess(ZYLSpecAttribute* iKey, int iOn);
  // The list cursor: a current position, 0 before the first entry, size + 1
  // after the last; 0 given to a read of a list means that position.
  // Without a list value of the feature's own they write their message on
  // "SpecError" and answer 0.
  void Beginning(ZYLSpecAttribute* iKey);
  void End(ZYLSpecAttribute* iKey);
  int Next(ZYLSpecAttribute* iKey);
  int Previous(ZYLSpecAttribute* iKey);
  void SetCurrentPosition(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject);
  // Insert at the current position (which then designates the object), or
  // after it (it keeps designating the same entry): 1 when inserted.
  int InsertBeforeCurrent(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject);
  int InsertAfterCurrent(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject);
  void RemoveCurrent(ZYLSpecAttribute* iKey);
  // The held features answering the interface of that name (counted): a
  // new list, null when none. Components held only by the level above give
  // null (a light instance copies them first).
  ZYLListValZYLBaseUnknown_var* ListSpecObjects(const ZYLSpecAttribute* iKey, const char* iInterfaceName) const;
  int GetListSize(const ZYLSpecAttribute* iKey) const;
  int GetListType(const ZYLSpecAttribute* iKey) const;
  int GetPosition(const ZYLSpecAttribute* iKey, const ZYLSpecObject* iObject) const;
  void RemovePosition(ZYLSpecAttribute* iKey, int iPosition);
  // Reorders the feature's own list only: 1 when moved.
  int ChangePosition(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int iNewPosition);
  // The features pointing to this one (its inverse links), or to its value
  // of iValueKey, that answer the interface (all when null), keeping only
  // those through iFilter's name when given: a new list, null when there is
  // no entry.
  ZYLListValZYLBaseUnknown_var* ListPointingObjects(const char* iInterfaceName,
                                                    const ZYLSpecAttribute* iFilter = nullptr,
                                                    const ZYLSpecAttribute* iValueKey = nullptr) const;
  int GetAccess(const ZYLSpecAttribute* iKey) const;
  void SetAccess(ZYLSpecAttribute* iKey, int iAccess);
  int GetQuality(const ZYLSpecAttribute* iKey) const;
  void SetQuality(ZYLSpecAttribute* iKey, int iQuality);
  ZYLUnicodeString DumpValue(const ZYLSpecAttribute* iKey) const;

  // Name forms: the attribute of that name (GetAttrKeyPtr), then the key
  // form. An unknown name reads as empty and writes nothing.
  int TestAttributeValue(const char* iName) const { return TestAttributeValue(Key(iName)); }
  void UnsetAttributeValue(const char* iName) { UnsetAttributeValue(Key(iName)); }
  void SetDouble(const char* iName, double iValue, int iPosition = 0) { SetDouble(Key(iName), iValue, iPosition); }
  double GetDouble(const char* iName, int iPosition = 0) const { return GetDouble(Key(iName), iPosition); }
  void SetInteger(const char* iName, int iValue, int iPosition = 0) { SetInteger(Key(iName), iValue, iPosition); }
  int GetInteger(const char* iName, int iPosition = 0) const { return GetInteger(Key(iName), iPosition); }
  void SetBoolean(const char* iName, unsigned char iValue, int iPosition = 0) {
    SetBoolean(Key(iName), iValue, iPosition);
  }
  unsigned char GetBoolean(const char* iName, int iPosition = 0) const { return GetBoolean(Key(iName), iPosition); }
  void SetOctet(const char* iName, unsigned char iValue, int iPosition = 0) {
    SetOctet(Key(iName), iValue, iPosition);
  }
  unsigned char GetOctet(const char* iName, int iPosition = 0) const { return GetOctet(Key(iName), iPosition); }
  void SetString(const char* iName, const ZYLUnicodeString& iValue, int iPosition = 0) {
    SetString(Key(iName), iValue, iPosition);
  }
  ZYLUnicodeString GetString(const char* iName, int iPosition = 0) const { return GetString(Key(iName), iPosition); }
  void SetSpecObject(const char* iName, ZYLSpecObject* iObject, int iPosition = 0, int iRelative = 0) {
    SetSpecObject(Key(iName), iObject, iPosition, iRelative);
  }
  ZYLSpecObject* GetSpecObject(const char* iName, int iPosition = 0) const {
    return GetSpecObject(Key(iName), iPosition);
  }
  int GetListSize(const char* iName) const { return GetListSize(Key(iName)); }

  // Components and synchronisation with the reference.
  // The components held by the feature's set component values.
  void ListComponents(ZYLListPtrZYLSpecObject& oComponents) const;
  // Synchronize(nullptr, 1).
  void Synchronize() { Synchronize(nullptr, 1); }
  // Brings the feature's components and copied values in line with its
  // reference (SynchroCompo without removal), then tells the subscribers.
  void Synchronize(const ZYLListPtrZYLSpecAttribute* iKeys, int iRecursive);
  // For the attributes of iKeys (null: all): the reference's public
  // components that have no instance here are instantiated at their
  // reference's position; the feature's components are synchronised
  // (iRecursive) or, when their reference is gone, removed (iRemove); their
  // order follows the reference's. Values still copied from the reference
  // take its current value; values the feature wrote stay.
  void SynchroCompo(const ZYLListPtrZYLSpecAttribute* iKeys, int iRecursive, int iRemove);
  // Synchronises every instance, depth first, each before its own
  // instances; appends them to oInstances when given.
  void SynchronizeAllInstances(const ZYLListPtrZYLSpecAttribute* iKeys, ZYLListPtrZYLSpecObject* oInstances);
  // Gives this feature a copy of iSource's value of iAttribute (components
  // instantiated here), declaring the attribute when it has none.
  void CopyValue(ZYLSpecObject* iSource, ZYLSpecAttribute* iAttribute);
  // Re-basing past an owner level (ZYLSpecChangeReference.cpp). The
  // attribute of iModel's name on this feature's own list (a copy of iModel
  // when there is none) stands for what iModel stands for: an attribute
  // iModel's feature declares itself becomes one this feature declares, with
  // an index of its own. An attribute of that name this feature declared
  // otherwise is kept as it is. Null without iModel.
  ZYLSpecAttribute* DeclareFromLevel(ZYLSpecAttribute* iModel);
  // The values this feature holds at the owner level iLevel move to the
  // attributes of the same names it declares itself, the links of their
  // entries with them; the level goes once empty (a value whose name has no
  // such attribute stays). A value already there wins over the one moved.
  void MoveLevelValues(ZYLSpecObject* iLevel);
  // Transposes the reference's relations to features of its own structure
  // onto the corresponding features of this feature's structure (then the
  // same on each component).
  void CopyRelative();
  // Components are plugged into their container when made: nothing to do.
  void PlugGhost() {}
  // Drops every own value that is not a component: the feature reads its
  // reference again.
  void Reset();

  // Called by the undo records: exchanges the own value of a key with ioValue.
  void ExchangeValue(ZYLSpecAttribute* iKey, ZYLSpecValRoot*& ioValue);
  // Called by the record of an append (ZYLSpecAppendEntry), recording
  // nothing: the last entry naming iObject leaves the own list of iKey, or
  // iObject comes back at its end, with its link; the list's stamp and
  // ioStamp are exchanged.
  void TakeBackAppended(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int32_t& ioStamp);
  void PutBackAppended(ZYLSpecAttribute* iKey, ZYLSpecObject* iObject, int32_t& ioStamp);
  // Called by the container when it goes: forgets the other features.
  void DropLinks();
  // Called by the container when it goes while the feature is still held
  // elsewhere: the feature belongs to no container any more.
  void ForgetContainer() { _container = nullptr; }

  // Update state.
  // The flavour with which the feature's links are resolved (3 bits).
  int GetBindFlavour() const { return _bindFlavour; }
  void SetBindFlavour(int iFlavour) { _bindFlavour = static_cast<int8_t>(iFlavour & 7); }
  int MustBeRebuilt() const { return _rebuild; }
  // Recorded in a transaction (ZYLSpecChangeObject kind 8); a state 2 is
  // first cleared to 0.
  void MarkForRebuild(int iFlag);
  void SetRebuildState(int iState) { _rebuild = static_cast<int8_t>(iState); }
  int IsUpdateRunning() const { return _updateRunning; }
  void SetUpdateRunning(int iOn) { _updateRunning = iOn ? 1 : 0; }
  // 1: rebuild state 0 and a new update stamp; 0: marked for rebuild, the
  // impact told when the feature was up to date.
  void SetUpToDate(int iUpToDate);
  // The feature's implementation says it is inactive.
  int IsInactive();
  // Impact of a change: of the feature, or of one of its values (walked
  // without nesting a call per dependent feature).
  // The subscribers told receive iNotification (may be null) under iEvent.
  void NotifyImpact(const char* iEvent = nullptr, ZYLNotification* iNotification = nullptr);
  void NotifyImpact(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, const char* iEvent = nullptr,
                    ZYLNotification* iNotification = nullptr);
  // Callbacks of subscriptions to other objects' events: each passes the
  // notification on to this feature's subscribers under its own event of
  // the same kind (CBCreation under GetCreationNotification, ...).
#define ZYLSpecEventCallback(Name)                                                                  \
  void CB##Name(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData, \
                ZYLCallback iCallbackId);
  ZYLSpecEventNames(ZYLSpecEventCallback)
#undef ZYLSpecEventCallback
  // Writes the feature's name, properties and own attributes on "SpecError".
  virtual void Dump();
  // The callback of a subscription to another object's update event (see
  // ZYLSpecAddINObject): the impact of this feature.
  void PropUpdateEvent(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                       ZYLCallback iCallbackId);
  // Value update and test (the update of sp_IN values); the domain goes on
  // unchanged to the update and test of every element.
  int Update(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, ZYLBaseUnknown* iDomain = nullptr);
  unsigned char IsUpToDate(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, ZYLBaseUnknown* iDomain = nullptr);
  // The time of the last change of the feature.
  int32_t GetTimeStamp() const { return _timeStamp; }
  // The clock of update stamps and time stamps.
  static int32_t NextClock();
  // The next tick of the clock that is also later than iStamp (a stamp given by another counter).
  static int32_t NextClockAfter(int32_t iStamp);
  // Marks a change: kChronoStamp, while the container logs undo, gives the
  // feature a new update stamp past the clock and its own stamp (and, unless
  // kChronoNoImpact, impacts an active feature); kChronoTime gives it a new
  // time stamp. 0 means both.
  enum { kChronoTime = 1, kChronoStamp = 2, kChronoNoImpact = 8 };
  void ChronoTop(int iFlags);

  // The replacement of a broken feature (InstanciateBroken): this new feature
  // takes over iBroken's attribute declarations (owned here from now on) and
  // its value arrays (those owned by iBroken owned by this one), which
  // iBroken no longer holds.
  void TakeOverBrokenData(ZYLSpecObject* iBroken);

  // The number of external values owned by feature extensions that point to
  // this feature (8 bits, kept by ZYLSpecExternal; never below 0).
  int GetExtendedCount() const { return _extended; }
  void ChangeExtendedCount(int iDelta);
  // When the feature is untied from an object of another document: the
  // entry of iKey at iPosition (a single value, or a list entry with
  // iPosition above 0) that holds a loaded feature is replaced by a link
  // named through this feature's link table, waiting to be bound again when
  // that document is loaded (its session count given back meanwhile).
  // Nothing without value or when the table names nothing; TypeMismatch for
  // an attribute that holds no features.
  void ResetSpecObject(ZYLSpecAttribute* iKey, int iPosition);

 protected:
  ZYLSpecObject(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType, ZYLFeatContainer* iContainer,
                ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp, ZYLSpecObject* iReference);
  // For features that give themselves their late type and startup chain
  // (literals): the feature part alone (name, chains as given, a time
  // stamp), no metaclass, no startup table entry, no number in the
  // container until PlugFeature.
  struct BareFeature {};
  ZYLSpecObject(BareFeature, const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType,
                ZYLSpecObject* iStartUp, ZYLSpecObject* iReference);
  void PlugFeature() { Plug(); }
  void SetLateMetaObject(ZYLMetaClass* iMeta) { _metaclass = iMeta; }
  ZYLMetaClass* GetLateMetaObject() const { return _metaclass; }
  void SetChains(ZYLSpecObject* iStartUp, ZYLSpecObject* iSuperType, ZYLSpecObject* iReference) {
    _startup = iStartUp;
    _supertype = iSuperType;
    _reference = iReference;
  }
  void SetTypeNameField(const ZYLUnicodeString& iType) { SeldomData()._typeName = iType; }
  void SetIndexedNameField(int32_t iIndexed) { _indexedName = iIndexed; }
  // For compact features (AC0EARLY): the feature part alone, in a container
  // or in none (no time stamp, no metaclass, no number until PlugFeature);
  // the container can be given later (SetContainerField, before plugging).
  struct CompactFeature {};
  ZYLSpecObject(CompactFeature, const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer);

  // An empty feature whose loaded flag is iLoaded (a link when 0): the
  // feature class's own metaclass, no container, no chains, rebuild state 1,
  // bind flavour 3. It is not numbered in any container.
  explicit ZYLSpecObject(int iLoaded);
  // The container field alone (a link standing for a startup), not numbered.
  void SetContainerField(ZYLFeatContainer* iContainer) { _container = iContainer; }
  ~ZYLSpecObject() override;
  ZYLSpecObject(const ZYLSpecObject&) = delete;
  ZYLSpecObject& operator=(const ZYLSpecObject&) = delete;

 private:
  ZYLSpecAttribute* Key(const char* iName) const { return iName ? GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr; }
  // The level above: the reference, else the supertype.
  ZYLSpecObject* LevelAbove() const { return _reference ? _reference : _supertype; }
  ZYLSpecValRoot** SearchLocally(const ZYLSpecAttribute* iKey) const;
  // SearchLocallyWithAnyKey, giving back the key that found the value.
  ZYLSpecValRoot** SearchAnyKey(const ZYLSpecAttribute*& ioKey, int& oFound) const;
  ZYLSpecValRoot** CreateValRoot(const ZYLSpecAttribute* iKey);
  // The slot a write uses (CreateValRoot), or null when the value there
  // refuses writes ("SPECRIGHTS" and its write right cleared).
  ZYLSpecValRoot** WriteSlot(const ZYLSpecAttribute* iKey);
  // The write protocol: own slot, undo record, value created (cloned from
  // the level above, else made by iMake) when the attribute's kind passes
  // iAccepts; TypeMismatch otherwise.
  template <class Accepts, class Make>
  ZYLSpecValRoot* PrepareWrite(ZYLSpecAttribute* iKey, Accepts iAccepts, Make iMake, bool iRecord = true);
  // A write of a scalar family: iSet changes the value made ready.
  // The own technical-object value of iKey made ready for a write, or null.
  ZYLSpecTechnical* PrepareTechnicalWrite(ZYLSpecAttribute* iKey);
  // The own list of objects of iKey for a cursor operation (iCopy: copied
  // from the level above first when absent), or null after iMessage.
  ZYLSpecValListObject* CursorList(ZYLSpecAttribute* iKey, bool iCopy, const char* iMessage);
  // The own list of element kind iElement a whole-list write uses.
  ZYLSpecValRoot* PrepareListWrite(ZYLSpecAttribute* iKey, int iElement);
  // The own list a list change uses (slot, undo record, inherited list
  // copied unless it holds components and !iCopyComponents); null when the
  // feature has no list of its own.
  ZYLSpecValRoot* OwnListForChange(ZYLSpecAttribute* iKey, bool iCopyComponents);
  // The own external value a write uses (see SetExternalObject).
  ZYLSpecValRoot* PrepareExternalWrite(ZYLSpecAttribute* iKey, const char* iWhat, bool iRecord);
  // The document-to-save step of the writes of pointed objects.
  void SaveWithDocumentOf(ZYLSpecObject* iObject, int iDocToSave);
  void SaveWithDocumentOf(ZYLBaseUnknown* iObject, int iDocToSave);
  template <class Set>
  void WriteValue(ZYLSpecAttribute* iKey, bool (*iAccepts)(int), int iAttributeQuality, Set iSet, bool iRecord = true);
  // The own value whose header a write changes (copied from the level
  // above when absent); null when there is nothing to change or the inherited
  // value already has iUnlessQuality.
  ZYLSpecValRoot* PrepareHeaderChange(ZYLSpecAttribute* iKey, int iUnlessQuality);
  void RegisterChange(ZYLSpecAttribute* iKey, const ZYLSpecValRoot* iOld);
  // The impact walk from iFeature, or from its value iValue of iKey.
  static void RunImpact(ZYLSpecObject* iFeature, ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey,
                        const char* iEvent, ZYLNotification* iNotification);
  // The events of a change: stamps, impact, and an attribute-value
  // notification to the subscribers (about iPointed when given).
  void ValueModified(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, ZYLSpecObject* iPointed = nullptr);
  // A new value of kind any learns the feature and attribute it belongs to.
  void BindToAttribute(ZYLSpecValRoot* iValue, const ZYLSpecAttribute* iKey);
  // Links of a value's entries (inverse links, pointing entries, fathers).
  void LinkValue(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey);
  void UnlinkValue(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey);
  // iMode: how the inverse links count (ZYLSpecNamed::AddInverseAttrImpl).
  void SetValueLinks(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, bool iLink, int iMode = ValueLinkMode);
  // Undoes the links of the one entry at iPosition of a value.
  // Answers the component it let go (its father cleared), null otherwise;
  // an entry holding iComing stays linked.
  ZYLSpecObject* UnlinkEntry(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, int iPosition,
                             ZYLSpecObject* iComing = nullptr);
  // A component let go leaves the model (through the feature's Remove, or
  // removed on close with iOnClose).
  void RemoveDroppedComponent(ZYLSpecObject* iComponent, int iOnClose);
  // The internal unset of a value: its entries let go (components removed
  // unless iRemoveComponents is 0), then the value unset.
  void UnsetValue(ZYLSpecValRoot* iValue, ZYLSpecAttribute* iKey, int iFlag, int iRemoveComponents);
  // The removal itself; iToContainer: the container holds the removed
  // feature (no record does).
  void Cut(int iClosing, int iNotify, ZYLListPtrZYLSpecObject* oOrphans, bool iToContainer);
  // Unsets the values of other features that refer to iValue.
  void UnsetPointingValues(const ZYLSpecValRoot* iValue);
  // Drops the own value of iKey (recorded when iRecord), after unsetting the
  // values that refer to it; with iRemoveComponents, the components it held
  // are then removed (iClosing passed on).
  void DropOwnValue(ZYLSpecAttribute* iKey, bool iRecord, bool iRemoveComponents = false, int iClosing = 0);
  ZYLSpecAttribute* KeyOfIndex(const ZYLSpecObject* iOwner, int iIndex) const;
  void CopyComponents();
  // CopyComponents and CopyRelative over keys listed once (ListAttrKeys of
  // this feature): what a new feature takes from its reference.
  void CopyFromReference();
  void CopyComponents(const ZYLListPtrZYLSpecAttribute& iKeys);
  void CopyRelative(const ZYLListPtrZYLSpecAttribute& iKeys);
  void ListComponents(const ZYLListPtrZYLSpecAttribute& iKeys, ZYLListPtrZYLSpecObject& oComponents) const;
  // Copies the components of the reference's value of iKey into a new own
  // value; null when there is nothing to copy.
  ZYLSpecValRoot* CopyComponentsOf(ZYLSpecAttribute* iKey);
  // The component value of iKey to read: the own one, made by a light copy
  // when this is a light instance that still inherits it.
  ZYLSpecValRoot* ComponentValueToRead(const ZYLSpecAttribute* iKey) const;
  void ChronoTop();
  // A ZYLCompoValNotification about the feature, to its subscribers.
  void TellValueChange();
  void Plug();

  // The name table of a numbering feature (null when it has none) and the
  // greatest value index given to an attribute.
  using NameTable = std::unordered_map<uint32_t, int32_t>;
  NameTable* GetNameTable() const { return _seldom ? _seldom->_nameTable.get() : nullptr; }
  NameTable& MadeNameTable();
  int32_t GetLastIndex() const { return _seldom ? _seldom->_lastIndex : 0; }
  void SetLastIndex(int32_t iIndex) {
    if (iIndex || _seldom) SeldomData()._lastIndex = iIndex;
  }

  // The fields are laid out without holes: the bytes first (they fill the
  // end of the named object's last word), the identifier (bytes) after the
  // 32-bit fields; what few features hold (startups, numbering fathers,
  // features that declare attributes or carry a user identifier) lies out
  // of line (Seldom). A feature then takes 304 bytes: with the two words
  // of its pool slot before it, it fills five cache lines.
  int8_t _rebuild = 1;
  int8_t _bindFlavour = 3;
  uint8_t _updateRunning = 0;
  uint8_t _light = 0;
  uint8_t _docToSave = 0;  // two low bits of the last document-to-save argument
  uint8_t _userFeature = 0;
  uint8_t _extended = 0;
  ZYLSpecObject* _startup = nullptr;
  int32_t _instanceNumber = 0;
  // Features whose reference this one became (never below the number that
  // still have it): none means no instance to look for. Beside the
  // reference: an instantiation and a change of reference read the one and
  // count the other.
  int32_t _referrers = 0;
  ZYLSpecObject* _reference = nullptr;
  // Beside the chain above, what a read of a value or of the late type
  // takes: a walk over features that lists their keys (startup, reference,
  // own attributes), finds their values (one array per owner level) or
  // their type reads one span of the object (two cache lines from the
  // reference on), not three lines apart.
  ZYLListPtrZYLSpecAttribute _attributes;  // counted
  // Own values, one array per owner level.
  std::vector<ZYLSpecValArray, ZYLSpecPoolAllocator<ZYLSpecValArray>> _arrays;
  ZYLMetaClass* _metaclass = nullptr;
  ZYLFeatContainer* _container = nullptr;  // not counted
  ZYLUnicodeString* _displayName = nullptr;
  ZYLSpecObject* _supertype = nullptr;  // read where there is no reference (a startup's type above)
  int32_t _indexedName = -1;
  int32_t _timeStamp = 0;
  ZYLUuid _uuid;  // drawn at creation, held in place
  struct Literal {
    const ZYLSpecAttribute* _attribute;
    ZYLBaseUnknown* _key;      // the key's ZYLISpecAttrKey, counted
    ZYLBaseUnknown* _literal;  // counted
  };
  struct PropertyRecords {
    void operator()(ZYLListPtr<Property>* iList) const;
  };
  // What few features hold, out of line and made on first use, so that the
  // many features that hold none of it (links above all) stay small.
  struct Seldom {
    ZYLUnicodeString _typeName;  // a startup's
    std::unique_ptr<ZYLUnicodeString> _userId;
    ZYLSpecObject* _ownerTable = nullptr;  // counted
    std::unique_ptr<NameTable> _nameTable;
    ZYLSpecType* _template = nullptr;  // not counted
    int32_t _lastIndex = 0;
    std::vector<std::unique_ptr<ZYLEarlyAttribute>> _earlyAttributes;
    std::unique_ptr<ZYLListPtrZYLSpecObject> _instancesImpl;  // GetInstancesImpl's list
    std::vector<Literal> _literals;
    // Basic property records (owned) and their names, made on first use.
    std::unique_ptr<ZYLListPtr<Property>, PropertyRecords> _properties;
    std::unique_ptr<ZYLListVal<ZYLUnicodeString>> _propertyNames;
    std::unique_ptr<ZYLSequence<ZYLUnicodeString>> _propertyNameSequence;  // copy of _propertyNames
  };
  Seldom& SeldomData();  // made on first use
  std::unique_ptr<Seldom> _seldom;
};

// dynamic_cast<To*>(iObject), To a feature or one of its bases (const for
// a const object): a plain feature, the object met most often, is known
// from its class alone, without a search of the bases.
template <class To, class From>
To* ZYLSpecCastFeature(From* iObject) {
  static_assert(std::is_base_of_v<std::remove_const_t<To>, ZYLSpecObject>, "a feature or one of its bases");
  using Feature = std::conditional_t<std::is_const_v<From>, const ZYLSpecObject, ZYLSpecObject>;
  if (iObject && typeid(*iObject) == typeid(ZYLSpecObject)) return static_cast<Feature*>(iObject);
  return dynamic_cast<To*>(iObject);
}

#endif
