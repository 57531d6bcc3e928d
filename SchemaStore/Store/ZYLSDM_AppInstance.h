// Adapter of one SDAI application instance (SDM_AppInstance,
// LifeCycleObject, ZYLIDataEvents), whose class is built at run time from
// the instance's entity: an instance of entity E answers E to IsA and is a
// kind of E, of E's first supertypes up the chain, of "AppInstance",
// "ZYLSDM_AppInstance" and "ZYLSDM_Adapter", so that extensions can be bound
// to entity types.
//
// Lifetime: one adapter per instance at a time, found again through the
// instance's object-modeler slot while it lives; it lives while someone
// holds a reference (Create's result is counted for the caller). Once the
// instance is deleted, through remove or by the run time (its model's
// deletion included, event logging on or off), the adapter is deleted and
// answers as empty; its destruction then leaves the instance alone. It
// owns its inverse-link list and the extra information put into it (freed
// with operator delete) and holds its direct link.
// Events: the instance's SDAI events reach the subscribers only once the
// callback manager has been asked for (ActivateEvents).
// Failures: none thrown; a null instance gives an empty adapter (traced).
#ifndef ZYLSDM_AppInstance_h
#define ZYLSDM_AppInstance_h

#include "ZYLFreeList.h"
#include "ZYLSDM_Adapter.h"

#include <iosfwd>
#include <memory>

class SdaiAggrInstance;
class SdaiEntity;
class SdaiEventDesc;
class ZYLMetaClass;

class ZYLSDM_AppInstance : public ZYLSDM_Adapter {
  ZYLDeclareLateTypedClass;

 public:
  ~ZYLSDM_AppInstance() override;

  // Null for null; the instance's adapter when it has one; else a new one
  // (counted for the caller).
  static ZYLSDM_AppInstance* Create(SdaiAppInstance* iInstance);
  // One per bound instance: blocks of slabs (ZYLFreeList.h).
  static void* operator new(size_t iSize) { return ZYLSlabList<ZYLSDM_AppInstance>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLSlabList<ZYLSDM_AppInstance>::Give(iBlock, iSize);
  }
  // The adapter stored in the instance's slot, or null.
  static ZYLSDM_AppInstance* Find(SdaiAppInstance* iInstance);
  // The classes of instances, each set up once.
  static ZYLMetaClass* InitStaticMeta();
  static ZYLMetaClass* InitAppInstanceMeta();
  static ZYLMetaClass* InitSdaiMetaObject(const SdaiEntity* iEntity);

  ZYLMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  // LifeCycleObject: deletes the SDAI instance and marks the adapter deleted.
  void remove(int iFlag) override;
  // Nothing written for a sequence value or without instance.
  virtual void PutAttr(SDM_Attr* iAttr, const CORBAAny& iValue);
  virtual void PutAttr(const char* iName, const CORBAAny& iValue);
  virtual void UnsetAttr(SDM_Attr* iAttr);
  virtual void UnsetAttr(const char* iName);
  // The new aggregate value's SDM_AggrInstance (counted), or null.
  virtual ZYLBaseUnknown* CreateAggrInstance(SDM_Attr* iAttr);
  virtual ZYLBaseUnknown* CreateAggrInstance(const char* iName);
  // The instance's model bound to the interface (counted), or null.
  virtual ZYLBaseUnknown* FindEntityInstanceModel(const char* iInterfaceName);

  void ActivateEvents() override;
  void DesactivateEvents() override;

  void AddInverseLink(const ZYLBaseUnknown_var& iPointing) override;
  void RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) override;
  ZYLListValZYLBaseUnknown_var GetInverseLinks() override;

  // The SDAI instance (null once deleted).
  SdaiAppInstance* GetAppInstance() const { return LiveInstance(); }
  // The entity named by the instance's type name in its own model, or null.
  const SdaiEntity* GetEntity() const;
  // Free information of the store's users, owned by the adapter.
  void PutExtraInfo(void* iInfo);
  void* GetExtraInfo() const { return _extraInfo.get(); }
  // The linkable object this instance points at (an external location):
  // the former one's symbolic link forgets the instance, the new one's
  // records it.
  void ChangeDirectLink(const ZYLBaseUnknown_var& iObject);
  ZYLBaseUnknown_var GetDirectLink() const { return _directLink; }

  // SDAI callbacks.
  static void WhenAppInstanceErased(SdaiObject* iInstance, void* iReceiver, const SdaiEventDesc* iDesc);
  // The instance in whose slot the adapter is goes, events or not: the
  // adapter answers as deleted from now on and never reaches it again.
  static void WhenAppInstanceDestroyed(void* iSlot, SdaiAppInstance* iInstance);
  static void WhenAppInstanceModified(SdaiObject* iInstance, void* iReceiver, const SdaiEventDesc* iDesc);
  static void WhenAppInstanceAggrAttrModified(SdaiObject* iAggregate, void* iReceiver, const SdaiEventDesc* iDesc);
  static void WhenAppInstanceAggrAttrDeleted(SdaiObject* iAggregate, void* iReceiver, const SdaiEventDesc* iDesc);

 private:
  explicit ZYLSDM_AppInstance(SdaiAppInstance* iInstance);
  // Dispatches "EvtDataModified" when someone asked for the manager.
  void NotifyModified();

  // Frees the extra information with operator delete, as its users expect.
  struct ExtraInfoDelete {
    void operator()(void* iInfo) const { ::operator delete(iInfo); }
  };

  std::unique_ptr<ZYLListValZYLBaseUnknown_var> _inverseLinks;
  ZYLMetaClass* _meta = nullptr;
  ZYLBaseUnknown_var _directLink;
  std::unique_ptr<void, ExtraInfoDelete> _extraInfo;
};

// "Adapter on AppInstance :" and the instance.
std::ostream& operator<<(std::ostream& oStream, const ZYLSDM_AppInstance& iAdapter);

#endif
