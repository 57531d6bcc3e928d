// The behaviour of the plugs of container entities (late type
// "ZYLContainer"): their members, the creation of sub-containers, their
// stream, their universal identifier and the lookup of a member by
// identifier. A base class too: derived containers override the virtual
// operations, and the interface bindings, registered for this class, call
// them.
//
// Layout: the cached universal identifier (owned; null until first asked).
//
// Lifetime: a data extension of the plug; the identifier is freed by remove
// or the destructor.
//
// Failures: a container whose plug has no entity answers an empty sequence,
// 0, null or E_FAIL; nothing throws here (errors raised by members' plugs
// while they are made pass through).
#ifndef ZYLContainerAdhesion_h
#define ZYLContainerAdhesion_h

#include "ZYLElementAdhesion.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLUuid.h"

#include <memory>

class ZYLStreamArea;
class ZYLIUuidTable;

class ZYLContainerAdhesion : public ZYLElementAdhesion {
  ZYLDeclareClass;

 public:
  ZYLContainerAdhesion();
  ~ZYLContainerAdhesion() override;

  // A new sub-container queried for the named interface (counted), or null.
  virtual ZYLBaseUnknown* CreateContainer(const char* iType, const char* iInterfaceName, const char* iSuperType);
  // The members that answer the interface (null name: "LifeCycleObject"),
  // each counted; a new sequence.
  virtual _SEQUENCE_ZYLBaseUnknown_ptr* ListMembers(const char* iInterfaceName);
  // The same into the caller's sequence from its first position; the count.
  virtual HRESULT ListMembersHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oMembers);
  // Nothing of its own to stream: a null area and 0.
  virtual HRESULT Stream(ZYLStreamArea*& oArea);
  virtual ZYLStreamArea* Stream();
  virtual void Unstream(ZYLStreamArea* iArea);
  virtual HRESULT UnStream(ZYLStreamArea* iArea);
  // The identifier (owned by the container), or null without entity.
  virtual const ZYLUuid* GetUuid();
  // A new identifier for the entity and the cache; 0 or E_FAIL.
  virtual HRESULT RegenerateUuid();
  // That identifier for the entity and the cache (a container whose
  // identity is fixed by its owner, as a catalog's); 0 or E_FAIL.
  HRESULT SetUuid(const ZYLUuid& iUuid);
  virtual HRESULT RegenerateAndPublishUuids(ZYLIUuidTable* iTable);
  virtual HRESULT ChangeLinks(ZYLIUuidTable* iTable);
  // The member's implementation whose identifier is iUuid (not counted), or
  // null; the flag is not used.
  virtual ZYLBaseUnknown* FindObject(const ZYLUuid& iUuid, int iFlag);

  void remove(int iForce) override;
  void remove() { remove(0); }

 protected:
  ZYLContainerAdhesion(const ZYLContainerAdhesion&) = delete;
  ZYLContainerAdhesion& operator=(const ZYLContainerAdhesion&) = delete;

 private:
  // Appends the members that answer the interface; returns the count put.
  uint32_t FillMembers(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& ioMembers);
  // Under partial load, loads the container before a listing that is not of
  // its sub-containers; failures are only traced.
  void LoadBeforeListing(const char* iInterfaceName, const char* iTrace);

  std::unique_ptr<ZYLUuid> _uuid;
};

// Room of a new member sequence (it grows as members come).
inline constexpr uint32_t ZYLMOMembersRoom = 10;

#endif
