// Aggregates of the SDAI run time (arrays, bags, lists, sets), their
// iterators, and the base of entity instances as members of aggregates.
//
// Kinds: GetAggrType answers 1 array, 2 bag, 3 list, 4 set. Lists count from
// 1; an array counts from its lower bound (1 when it has none) and is made
// with its members unset when it is bounded. A set refuses a member it holds
// (the call answers false); a list declared unique does too. Only an array
// declared with optional members takes an unset member.
//
// Failures: a bad index, a member of the wrong element type, an unset member
// where none is allowed, a member beyond the upper bound or a change of a
// read-only aggregate raises an SDAI error (SdaiErrorEvent) and changes
// nothing; the call answers false or an unset value.
//
// Lifetime: an aggregate that is an attribute value belongs to its instance
// and dies with it or with DeleteAggr; one made by a caller with new belongs
// to the caller, who deletes it or calls DeleteAggr. An instance member is
// not owned: when the instance is deleted it leaves every aggregate holding
// it. An iterator never reaches a deleted aggregate: it is emptied.
//
// A set or bag walk visits the members added during it (they go to the end);
// a member removed during a walk is skipped.
#ifndef SdaiAggr_h
#define SdaiAggr_h

#include "SdaiInlineList.h"
#include "SdaiObject.h"
#include "SdaiPrimitive.h"
#include "ZYLAddressIndex.h"
#include "ZYLPrefetch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SdaiAggrInstance;
class SdaiIterator;
class SdaiModel;

enum SdaiAggrKind : int32_t { SdaiAggrArray = 1, SdaiAggrBag = 2, SdaiAggrList = 3, SdaiAggrSet = 4 };

// Base of application instances: what aggregates and referring attributes
// need of them. The run time's instances (SdaiSessions) derive from it.
class SdaiEntityInstance : public SdaiObject {
 public:
  // One place that refers to this instance: an attribute slot of an owner
  // instance (aggr null) or an aggregate.
  struct Referrer {
    SdaiEntityInstance* owner;
    SdaiAggrInstance* aggr;
    int32_t slot;
    friend bool operator==(const Referrer& a, const Referrer& b) {
      return a.owner == b.owner && a.aggr == b.aggr && a.slot == b.slot;
    }
  };
  struct ReferrerHash {
    size_t operator()(const Referrer& r) const {
      return std::hash<const void*>()(r.aggr ? static_cast<const void*>(r.aggr) : r.owner) ^
             (static_cast<size_t>(r.slot) * 0x9e3779b97f4a7c15ull);
    }
  };
  // A place and how many times it holds the instance (a bag or a list may
  // hold it more than once).
  struct ReferrerCount {
    Referrer place;
    uint32_t count;
  };
  // Each place once, in no particular order. Most instances are referred to
  // from one or two places (an attribute, a work set): those sit in the
  // instance itself, more go to a block of their own.
  static constexpr uint32_t kReferrersInPlace = 2;
  using ReferrerList = SdaiInlineList<ReferrerCount, kReferrersInPlace>;

  virtual SdaiModel* FindEntityInstanceModel() const = 0;
  virtual int32_t GetInstanceNameId() const = 0;
  virtual bool IsInstanceOf(const char* iName) const = 0;

  void AddReferrer(const Referrer& iReferrer);
  // One occurrence of the place goes.
  void RemoveReferrer(const Referrer& iReferrer);
  // Every occurrence of the place goes.
  void ForgetReferrer(const Referrer& iReferrer);
  const ReferrerList& Referrers() const { return _referrers; }

  // Called when the instance held in the slot iSlot of this instance is
  // deleted: the slot becomes unset.
  virtual void ClearReferenceSlot(int32_t iSlot) = 0;
  // Called by DeleteAggr of an aggregate this instance owns in iSlot: the
  // slot becomes unset and the aggregate is destroyed.
  virtual void ReleaseOwnedAggregate(int32_t iSlot) = 0;
  // The name of the attribute in the slot ("" when none).
  virtual const char* SlotName(int32_t iSlot) const = 0;

 protected:
  ReferrerList _referrers;

 private:
  // Most instances are referred to from a few places, which a scan of the
  // list finds; past kReferrersScanned places an index finds them.
  static constexpr size_t kReferrersScanned = 8;
  int64_t FindReferrer(const Referrer& iReferrer) const;
  void EraseReferrerAt(size_t iPos);
  std::unique_ptr<std::unordered_map<Referrer, size_t, ReferrerHash>> _referrerIndex;
};

// Asks for the first bytes of an instance's object (the run time's
// instances and their attribute values take about that much), one cache
// line at a time, so that a walk over many instances finds the next ones on
// their way. A hint only: it never faults, and null asks for nothing.
inline void SdaiPrefetchInstance(const SdaiEntityInstance* iInstance) {
  constexpr size_t kPrefetchBytes = 256;
  ZYLPrefetchLines(iInstance, kPrefetchBytes);
}
// How many members ahead of the one it reads a walk over instances asks
// for (SdaiPrefetchInstance).
constexpr size_t kSdaiPrefetchAhead = 8;

class SdaiAggrInstance : public SdaiObject {
 public:
  // iElementType: SdaiTypeCode of the members; iElementEntity: for instance
  // members, the entity name each member must be a kind of (null: any).
  // Bounds below 0 mean none.
  SdaiAggrInstance(SdaiAggrKind iKind, int32_t iElementType, int32_t iLower = -1, int32_t iUpper = -1,
                   bool iUnique = false, bool iOptional = false, const char* iElementEntity = nullptr);
  ~SdaiAggrInstance() override;

  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override;

  int32_t GetAggrType() const { return _kind; }
  // "ARRAY", "BAG", "LIST" or "SET".
  const char* GetAggrTypeName() const;
  int32_t GetAggrElementsType() const { return _elementType; }
  // "INTEGER", "REAL", "BOOLEAN", "LOGICAL", "STRING", "BINARY", or the
  // member entity name ("AppInstance" when any).
  const char* GetAggrElementsTypeName() const;
  int32_t GetLowerBound() const { return _lower; }
  int32_t GetUpperBound() const { return _upper; }
  bool IsUnique() const { return _unique; }
  bool IsOptional() const { return _optional; }
  // Index of the first member (lists 1, arrays their lower bound).
  int32_t IndexBase() const;

  int32_t GetMemberCount() const { return _live; }
  // Unordered kinds add; ordered ones append (an array fills its first
  // unset member when bounded).
  bool AddMember(const SdaiPrimitiveH& iValue);
  // Removes the first member equal to the value; false when none.
  bool RemoveMember(const SdaiPrimitiveH& iValue);
  bool IsMember(const SdaiPrimitiveH& iValue) const;
  // Bags and sets only; lists and arrays answer false and do not change.
  bool Add(const SdaiPrimitiveH& iValue);
  bool Remove(const SdaiPrimitiveH& iValue);
  // Arrays and lists only.
  SdaiPrimitiveH IndexedGet(int32_t iIndex) const;
  bool IndexedPut(int32_t iIndex, const SdaiPrimitiveH& iValue);
  // Lists remove the member; arrays unset it (optional arrays only).
  bool IndexedRemove(int32_t iIndex);
  // Lists only.
  bool Prepend(const SdaiPrimitiveH& iValue);
  bool Append(const SdaiPrimitiveH& iValue);
  // Removes every member (a bounded array keeps its unset places).
  void Empty();
  // Sends EvtDelete, then destroys the aggregate (through its owner when it
  // is an attribute value). The pointer is dangling afterwards.
  void DeleteAggr();

  // The members in order (bags and sets: live ones only).
  std::vector<SdaiPrimitiveH> Members() const;

  // A token that expires when the aggregate is destroyed, however that
  // happens (DeleteAggr, its owner's deletion, a new attribute value), for
  // holders that outlive it; made on the first request.
  std::weak_ptr<const void> Liveness() const { return _liveness.Token(); }

  // Ownership by an instance attribute (set by the run time).
  void SetOwner(SdaiEntityInstance* iOwner, int32_t iSlot);
  SdaiEntityInstance* Owner() const { return _owner; }
  int32_t OwnerSlot() const { return _ownerSlot; }
  // A read-only aggregate (a model's instance set, an extent) raises an
  // error on every change through this interface.
  void SetReadOnly(bool iReadOnly) { _readOnly = iReadOnly; }
  bool IsReadOnly() const { return _readOnly; }
  // Does the referrer bookkeeping of its instance members (on by default;
  // the run time's own sets turn it off and keep themselves up to date).
  void SetTracksReferences(bool iOn) { _tracks = iOn; }
  // Run-time use, for a caller's work set of instances: the aggregate stops
  // recording itself with each instance member (nothing is written into
  // the members when they are added, nor when the aggregate goes: a set of
  // many instances costs no walk over them at its end) and is listed once
  // with the run time instead. A deleted instance leaves every listed
  // aggregate holding it, as it leaves those that record themselves.
  void SetListedForDeletions(bool iOn);
  bool IsListedForDeletions() const { return _listed; }
  // Drops the instance from every listed aggregate holding it (called by
  // the run time when the instance is deleted).
  static void DropFromListed(SdaiEntityInstance* iInstance);
  // A set of instances added by increasing name id (the run time's own
  // sets) finds its members by a binary search instead of a hash index;
  // a member added out of that order turns the hash index on again.
  void SetOrderedByNameId(bool iOn) { _byNameId = iOn; }

  // Run-time use: room for iCount members without moving them again (and,
  // in a set of instances, without growing its index).
  void Reserve(int32_t iCount);
  // Run-time use: adds or removes without the read-only check. A caller
  // that knows the instance member's name id passes it (iNameId > 0), so a
  // set ordered by name id does not read the instance again for it.
  bool InsertInternal(const SdaiPrimitiveH& iValue, int32_t iNameId = 0);
  // Run-time use, for a new empty set of the run time's own (kept by name
  // id, no referrer tracking, no bound, no iterator, no callback): takes the
  // instances, whose name ids iNameIds rise strictly, as its members in one
  // go, as that many InsertInternal calls would. False, nothing taken, when
  // the set or the lists are not such.
  bool AdoptByNameIdInternal(std::vector<SdaiPrimitiveH>&& iMembers, std::vector<int32_t>&& iNameIds);
  // Run-time use: the places in order, holes (unset) included, and, for a
  // set still ordered by name id, the name id of each place (else empty).
  const std::vector<SdaiPrimitiveH>& Places() const { return _members; }
  const std::vector<int32_t>& PlaceNameIds() const { return _keys; }
  bool RemoveInstanceInternal(SdaiEntityInstance* iInstance);
  // Drops every occurrence of a deleted instance (EvtRemoveMember each).
  void DropInstance(SdaiEntityInstance* iInstance);

 private:
  friend class SdaiIterator;
  bool Ordered() const { return _kind == SdaiAggrArray || _kind == SdaiAggrList; }
  bool CheckWritable() const;
  bool CheckValue(const SdaiPrimitiveH& iValue, bool iAllowUnset) const;
  int64_t Position(int32_t iIndex) const;
  bool CheckPosition(int64_t iPos) const;
  int64_t Find(const SdaiPrimitiveH& iValue) const;
  void Track(const SdaiPrimitiveH& iValue, bool iAdd);
  // Records iPos as the place of the member in the set's index.
  void IndexAt(const SdaiEntityInstance* iInstance, size_t iPos);
  bool InsertAt(size_t iPos, const SdaiPrimitiveH& iValue, int32_t iNameId = 0);
  void EraseAt(size_t iPos);
  void PutAt(size_t iPos, const SdaiPrimitiveH& iValue);
  void Compact();
  void Notify(SdaiEventType iType);

  int32_t _kind;
  int32_t _elementType;
  int32_t _lower;
  int32_t _upper;
  bool _unique;
  bool _optional;
  bool _readOnly = false;
  SdaiLiveness _liveness;
  bool _tracks = true;
  bool _listed = false;
  bool _byNameId = false;
  std::string _elementEntity;
  std::vector<SdaiPrimitiveH> _members;
  int32_t _live = 0;
  int32_t _holes = 0;
  // Position of each instance member of a set (a flat table: no node per
  // member).
  ZYLAddressIndex _index;
  // Name id of each place of a set ordered by name id (holes included).
  std::vector<int32_t> _keys;
  std::vector<SdaiIterator*> _iterators;
  SdaiEntityInstance* _owner = nullptr;
  int32_t _ownerSlot = -1;
};

// A position in an aggregate: before the first member at start.
class SdaiIterator {
 public:
  explicit SdaiIterator(SdaiAggrInstance* iAggr);
  ~SdaiIterator();
  SdaiIterator(const SdaiIterator&) = delete;
  SdaiIterator& operator=(const SdaiIterator&) = delete;

  void Beginning();
  void End();
  // Moves to the next (previous) member; false when there is none.
  bool Next();
  bool Previous();
  // True when the iterator stands on a member.
  bool TestPosition() const;
  SdaiPrimitiveH GetCurrentValue() const;
  // The current member when it is an instance, else null.
  SdaiEntityInstance* GetCurrentMember() const;
  // Removes the current member; the iterator then stands before the member
  // that followed it.
  bool RemoveCurrentMember();
  SdaiAggrInstance* Aggregate() const { return _aggr; }

 private:
  friend class SdaiAggrInstance;
  SdaiAggrInstance* _aggr;
  int64_t _pos = -1;
};

// The typed forms callers name. Aggregates of instances made for a set or a
// list attribute are of these classes; the other typed names are the
// aggregate itself, whose operations take and give primitive values.
class SdaiSetClassOfSdaiAppInstanceH : public SdaiAggrInstance {
 public:
  SdaiSetClassOfSdaiAppInstanceH(int32_t iLower = 0, int32_t iUpper = -1, const char* iElementEntity = nullptr)
      : SdaiAggrInstance(SdaiAggrSet, SdaiTypeInstance, iLower, iUpper, true, false, iElementEntity) {}
};
class SdaiListClassOfSdaiAppInstanceH : public SdaiAggrInstance {
 public:
  SdaiListClassOfSdaiAppInstanceH(int32_t iLower = 0, int32_t iUpper = -1, bool iUnique = false,
                                  const char* iElementEntity = nullptr)
      : SdaiAggrInstance(SdaiAggrList, SdaiTypeInstance, iLower, iUpper, iUnique, false, iElementEntity) {}
};
#define ZYL_SDAI_TYPED_AGGREGATES(Element)                      \
  using SdaiAggrClassOfSdai##Element = SdaiAggrInstance;                \
  using SdaiUnorderedCollectionClassOfSdai##Element = SdaiAggrInstance; \
  using SdaiOrderedCollectionClassOfSdai##Element = SdaiAggrInstance;   \
  using SdaiArrayClassOfSdai##Element = SdaiAggrInstance;               \
  using SdaiBagClassOfSdai##Element = SdaiAggrInstance;
ZYL_SDAI_TYPED_AGGREGATES(Integer)
ZYL_SDAI_TYPED_AGGREGATES(Real)
ZYL_SDAI_TYPED_AGGREGATES(String)
ZYL_SDAI_TYPED_AGGREGATES(Binary)
ZYL_SDAI_TYPED_AGGREGATES(AppInstanceH)
#undef ZYL_SDAI_TYPED_AGGREGATES
using SdaiListClassOfSdaiInteger = SdaiAggrInstance;
using SdaiListClassOfSdaiReal = SdaiAggrInstance;
using SdaiListClassOfSdaiString = SdaiAggrInstance;
using SdaiListClassOfSdaiBinary = SdaiAggrInstance;
using SdaiSetClassOfSdaiInteger = SdaiAggrInstance;
using SdaiSetClassOfSdaiReal = SdaiAggrInstance;
using SdaiSetClassOfSdaiString = SdaiAggrInstance;
using SdaiSetClassOfSdaiBinary = SdaiAggrInstance;
using SdaiIterator_Of_SdaiAppInstanceH = SdaiIterator;

#endif
