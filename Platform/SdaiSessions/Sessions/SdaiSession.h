// The SDAI session of the process, its data repositories, models and
// application instances.
//
// Session: at most one; CurrentSession is null until OpenSession.
// Repositories opened through it are its known servers, in opening order,
// and while open its active servers; the dictionary repository is neither.
// A closed repository stays known, with TestModels false and no model.
//
// Models: a model belongs to its repository and dies with DeleteModel or the
// repository's Close, which first send EvtClose to the repository's
// callbacks (element: the model). Its Uuid is 16 bytes from getuuid, held in
// its inner record ZYLSdaiModel beside one untyped slot for the object
// modeler (OMptr, not owned).
//
// Instances: made in a model through their entity; each gets a name id
// unique in the model and never reused, found again in O(1) by
// RetrieveInstance. A plain instance (its entity has no instance factory)
// lives with its attribute values in one place of the model's blocks
// (SdaiInstanceBlocks.h); an instance of a typed class is made by the
// factory and holds its values apart. The model's instance set and every
// extent list them in creation order (an extent holds the subtypes'
// instances too). Attribute values are checked against the attribute's
// domain; an aggregate value belongs to its instance. Delete sends
// EvtDelete, then unsets every
// attribute that refers to the instance and drops it from every aggregate
// holding it, so nothing reaches a deleted instance.
// Inverse attributes are read from the references made to the instance.
//
// Failures raise an SDAI error (SdaiObject.h) and return the empty result;
// nothing throws.
#ifndef SdaiSession_h
#define SdaiSession_h

#include "SdaiAggr.h"
#include "SdaiDictionary.h"
#include "SdaiInstanceBlocks.h"
#include "SdaiObject.h"
#include "SdaiPrimitive.h"
#include "SdaiSets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SdaiModel;
class SdaiRepo;

class SdaiAppInstance : public SdaiEntityInstance {
 public:
  SdaiAppInstance() = default;
  ~SdaiAppInstance() override;

  // The entity chain's names, "AppInstance" and "EntityInstance".
  bool IsKindOf(const char* iName) const override;
  bool IsKindOf(const SdaiEntity* iEntity) const;
  const char* GetTypeName() const override;
  bool IsInstanceOf(const char* iName) const override;
  bool IsInstanceOf(const SdaiEntity* iEntity) const;
  const SdaiEntity* GetInstanceType() const { return _entity; }
  // sdaiLTRUE for the same instance, else sdaiLFALSE.
  SdaiLogical IsSame(const SdaiEntityInstance* iOther) const;
  SdaiModel* FindEntityInstanceModel() const override { return _model; }
  int32_t GetInstanceNameId() const override { return _nameId; }

  // Explicit attributes by definition or name; inverse attributes read
  // (a bag of the referring instances, kept by this instance until the next
  // read). An unknown attribute raises an error and gives the unset value.
  SdaiPrimitiveH GetAttr(const SdaiAttr* iAttr);
  SdaiPrimitiveH GetAttr(const char* iName);
  bool TestAttr(const SdaiAttr* iAttr) const;
  bool TestAttr(const char* iName) const;
  // The value must fit the domain: its type code, the entity of a
  // reference, an aggregate's members (copied into a new aggregate of the
  // attribute's type). False (and an error) otherwise, nothing changed.
  bool PutAttr(const SdaiAttr* iAttr, const SdaiPrimitiveH& iValue);
  bool PutAttr(const char* iName, const SdaiPrimitiveH& iValue);
  bool UnsetAttr(const SdaiAttr* iAttr);
  bool UnsetAttr(const char* iName);
  // A new empty aggregate as the attribute's value (EvtCreateAggrAttribute).
  SdaiAggrInstance* CreateAggrInstance(const SdaiAttr* iAttr);
  SdaiAggrInstance* CreateAggrInstance(const char* iName);
  // Deletes the instance (see the top of this file). The pointer is
  // dangling afterwards.
  void Delete();

  // The object modeler's slot (not owned).
  void* OMptr() const { return _omPtr; }
  void OMptr(void* iPointer) { _omPtr = iPointer; }
  // Told, with the slot and the instance, when an instance whose slot is
  // set is destroyed, however that happens (Delete, its model's deletion,
  // events or not), before its memory goes: the holder of the slot lets go
  // of the instance. One per process; null removes it.
  using SlotRelease = void (*)(void* iSlot, SdaiAppInstance* iInstance);
  static void SetOMRelease(SlotRelease iRelease);

  // Run-time use.
  void ClearReferenceSlot(int32_t iSlot) override;
  void ReleaseOwnedAggregate(int32_t iSlot) override;
  const char* SlotName(int32_t iSlot) const override;
  const SdaiPrimitiveH& SlotValue(int32_t iSlot) const { return _values[iSlot]; }
  // Puts a value into a slot, checked as PutAttr does, without events.
  bool LoadSlot(int32_t iSlot, const SdaiPrimitiveH& iValue);

 private:
  friend class SdaiModel;
  friend class SdaiModelContents;
  const SdaiAttr* Resolve(const char* iName) const;
  int32_t SlotFor(const SdaiAttr* iAttr) const;
  bool CheckValue(const SdaiAttr* iAttr, const SdaiPrimitiveH& iValue) const;
  void SetSlot(int32_t iSlot, const SdaiPrimitiveH& iValue);
  void ClearSlot(int32_t iSlot);
  SdaiAggrInstance* ReadInverse(const SdaiAttr* iAttr);
  void Notify(SdaiEventType iType, const SdaiAttr* iAttr);

  const SdaiEntity* _entity = nullptr;
  SdaiModel* _model = nullptr;
  int32_t _nameId = 0;
  void* _omPtr = nullptr;
  bool _deleting = false;
  // The attribute values, one per slot of the entity: right after the
  // instance in its place when the model's blocks hold it (_inPlace), else
  // in _ownValues.
  bool _inPlace = false;
  int32_t _valueCount = 0;
  SdaiPrimitiveH* _values = nullptr;
  std::unique_ptr<SdaiPrimitiveH[]> _ownValues;
  // The bags handed out by inverse attribute reads (made on the first).
  std::unique_ptr<std::unordered_map<const SdaiAttr*, std::unique_ptr<SdaiAggrInstance>>> _inverses;
};

class SdaiModelContents;

// The inner record of a model: its identifier and the object modeler's slot.
class ZYLSdaiModel {
 public:
  explicit ZYLSdaiModel(SdaiModelContents* iContents);
  // The instance of that name id in the model, or null.
  SdaiAppInstance* RetrieveInstance(int32_t iNameId) const;
  const uint8_t* Uuid() const { return _uuid; }
  void SetUuid(const uint8_t* iBytes);
  void* OMptr() const { return _omPtr; }
  void OMptr(void* iPointer) { _omPtr = iPointer; }

 private:
  static constexpr int kUuidSize = 16;
  uint8_t _uuid[kUuidSize];
  void* _omPtr = nullptr;
  SdaiModelContents* _contents;
};

class SdaiModelContents {
 public:
  // Every instance, in creation order (read-only set).
  SdaiAggrInstance* Instances() { return &_instances; }
  // The instances of the entity and its subtypes, in creation order
  // (read-only set, made on first request and kept up to date).
  SdaiAggrInstance* GetEntityExtent(const SdaiEntity* iEntity);
  SdaiAggrInstance* GetEntityExtent(const char* iEntityName);
  SdaiAppInstance* RetrieveInstance(int32_t iNameId) const;
  // Every instance by increasing name id, into oInstances (emptied first).
  // While the instance set is kept by name id that is its own order, read
  // without visiting the instances; else they are sorted once by their ids.
  void InstancesByNameId(std::vector<SdaiAppInstance*>& oInstances) const;
  ZYLSdaiModel* InnerRecord() { return &_inner; }

 private:
  friend class SdaiModel;
  explicit SdaiModelContents(SdaiModel* iModel);
  // The instances by name id: a table indexed by the id while the ids stay
  // dense (they grow one by one as instances are made), else a hash table;
  // never a table larger than the instances it holds warrant.
  void Own(int32_t iNameId, SdaiAppInstance* iInstance);
  void Disown(int32_t iNameId);
  // Destroys every instance and empties the tables.
  void DestroyAll();
  // Makes and destroys instances in the blocks (plain ones) or through the
  // entity's instance factory.
  SdaiAppInstance* Make(const SdaiEntity* iEntity);
  // iReuse false: the instance's place is not taken again (all go).
  void Destroy(SdaiAppInstance* iInstance, bool iReuse = true);
  static size_t PlaceBytes(int32_t iValueCount);

  SdaiModel* _model;
  // Declared before the tables of instances, so that it goes after them.
  SdaiInstanceBlocks _blocks;
  SdaiSetClassOfSdaiAppInstanceH _instances;
  std::unordered_map<const SdaiEntity*, std::unique_ptr<SdaiAggrInstance>> _extents;
  std::vector<SdaiAppInstance*> _dense;
  // The entity of each instance of the dense table, beside it: an extent is
  // made from these tables without reading the instances themselves.
  std::vector<const SdaiEntity*> _denseEntity;
  std::unordered_map<int32_t, SdaiAppInstance*> _sparse;
  int32_t _owned = 0;
  ZYLSdaiModel _inner;
};

class SdaiModel : public SdaiObject {
 public:
  ~SdaiModel() override;
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "Model"; }
  const char* Name() const { return _name.c_str(); }
  // False (and an error) when the name is empty or another model of the
  // repository has it.
  bool RenameModel(const char* iName);
  const uint8_t* Uuid() const { return _contents._inner.Uuid(); }
  ZYLSdaiModel* InnerRecord() { return &_contents._inner; }
  const SdaiSchema* Underlying_schema() const { return _schema; }
  SdaiRepo* Repo() const { return _repo; }
  SdaiModelContents* Contents() { return &_contents; }
  const SdaiEntity* GetEntityDefinition(const char* iName) const;
  SdaiAppInstance* RetrieveInstance(int32_t iNameId) const { return _contents.RetrieveInstance(iNameId); }
  int32_t InstanceCount() const { return _contents._instances.GetMemberCount(); }
  // The next name id a new instance takes.
  int32_t NextNameId() const { return _nextNameId; }

  // Run-time use: a new instance of the entity (checked by the caller);
  // iNameId 0 takes the next name id; a taken one gives null.
  SdaiAppInstance* NewInstance(const SdaiEntity* iEntity, int32_t iNameId = 0);
  void SetNextNameId(int32_t iNext);

 private:
  friend class SdaiRepo;
  friend class SdaiAppInstance;
  SdaiModel(SdaiRepo* iRepo, std::string iName, const SdaiSchema* iSchema);
  void Forget(SdaiAppInstance* iInstance);
  void DeleteAllInstances();

  SdaiRepo* _repo;
  std::string _name;
  const SdaiSchema* _schema;
  SdaiModelContents _contents;
  int32_t _nextNameId = 1;
  bool _dying = false;
};

class SdaiRepoContents {
 public:
  bool TestModels() const;
  const SdaiObjectSet<SdaiModel>& Models() const;

 private:
  friend class SdaiRepo;
  explicit SdaiRepoContents(const SdaiRepo* iRepo) : _repo(iRepo) {}
  const SdaiRepo* _repo;
};

class SdaiRepo : public SdaiObject {
 public:
  ~SdaiRepo() override;
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "Repository"; }
  const char* Repo_name() const { return _name.c_str(); }
  bool IsOpen() const { return _open; }
  // Volatile repositories keep their models in memory only.
  bool IsVolatile() const { return _volatile; }
  // False once closed.
  bool TestModels() const { return _open; }
  const SdaiObjectSet<SdaiModel>& Models() const { return _models; }
  SdaiRepoContents* Contents() { return &_contents; }
  // The schemas of its models, each once.
  SdaiObjectSet<const SdaiSchema> Schemata() const;
  // A new model; null (and an error) when the repository is closed, the
  // name is empty or taken, or the schema is unknown.
  SdaiModel* CreateModel(const char* iModelName, const char* iSchemaName);
  SdaiModel* FindModel(const char* iName) const;
  // Sends EvtClose, then deletes the model and its instances.
  bool DeleteModel(SdaiModel* iModel);
  // Deletes every model (EvtClose each); the repository stays known.
  void Close();

 protected:
  SdaiRepo(std::string iName, bool iVolatile);

 private:
  friend class SdaiSession;
  friend class SdaiModel;
  std::string _name;
  bool _volatile;
  bool _open = true;
  SdaiObjectSet<SdaiModel> _models;
  std::unordered_map<std::string, std::unique_ptr<SdaiModel>> _byName;
  SdaiRepoContents _contents;
};

class SdaiVolatileModelRepo : public SdaiRepo {
 public:
  bool IsKindOf(const char* iName) const override;

 private:
  friend class SdaiSession;
  explicit SdaiVolatileModelRepo(std::string iName) : SdaiRepo(std::move(iName), true) {}
};

class SdaiSession : public SdaiObject {
 public:
  ~SdaiSession() override;
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "Session"; }

  // The running session, or null.
  static SdaiSession* CurrentSession();
  // The running session, made when there is none.
  static SdaiSession* OpenSession();
  // Fixture reset (ours): ends the session with its data repositories,
  // event logging and error state; the dictionary stays.
  static void ResetForTests();

  // Opens the volatile repository of that name, or joins it when it is
  // known (a closed one opens again, empty).
  SdaiVolatileModelRepo* OpenVolatileModelRepo(const char* iName);
  // A new volatile repository with a name of its own ("VOLATILE_<n>").
  SdaiVolatileModelRepo* OpenNewVolatileModelRepo();
  void StartEventLogging();
  void StopEventLogging();
  SdaiDictionaryRepo* Dictionary_rep() const { return SdaiDictionaryRepo::TheOne(); }
  bool TestKnown_servers() const { return _known.GetMemberCount() > 0; }
  const SdaiObjectSet<SdaiRepo>& Known_servers() const { return _known; }
  bool TestActive_servers() const { return Active_servers().GetMemberCount() > 0; }
  // The known repositories that are open, in opening order.
  const SdaiObjectSet<SdaiRepo>& Active_servers() const;
  SdaiRepo* FindRepo(const char* iName) const;
  // Closes a repository (its models deleted); it stays known.
  void CloseRepo(SdaiRepo* iRepo);
  // The last error recorded by the default handler, then clears it.
  static int32_t ErrorQuery() { return SdaiErrorEvent::ErrorQuery(); }

 private:
  SdaiSession() = default;
  std::vector<std::unique_ptr<SdaiRepo>> _repos;
  SdaiObjectSet<SdaiRepo> _known;
  mutable SdaiObjectSet<SdaiRepo> _active;
  int32_t _volatileCounter = 0;
};

#endif
