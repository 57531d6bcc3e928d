// Base of every object of a geometric container.
//
// Ownership: a container owns its objects. An object is removed through its
// container (ZYLKRNContainer::Remove); it is freed at once when nothing uses
// or keeps it, else it stays, marked deleted, until its last use is released
// and its last keep dropped.
//
// Use count: the number of holds on the object, i.e. KRNAddRef holds plus
// references. A reference is taken by a referrer (another object of the
// container, or none) with AddReference and dropped either by
// ReleaseReference (the object stays) or by RemoveReference (an implicit
// object left unused is then removed from its container).
//
// Keeps: the holds of those that only name the object (journals). A keep is
// not a use: the use count, removals, their cascades and the cleaning of
// unused objects ignore keeps. But a removed object stays whole - marked
// deleted, out of its container's tag table, with its tag - while it is
// kept, so that its keepers may still compare it and read it. When the
// object is freed all the same (its container cleared, destroyed, or
// discarding newer objects), each keeper is told first (ZYLKRNKeeper), the
// object still whole, and its keeps end there.
//
// Interface object: callers may hold another object (a ZYLBaseUnknown) that
// stands for this one; SetInterface links both ways, so that GetImpl on the
// interface object gives back this object's ZYLBaseUnknown side when it has
// one. FromInterface finds the modeler object behind any interface object.
//
// Flag bits (GetFlags): see the enumeration below. Frozen is either of the
// two frozen bits; a frozen object refuses the changes that the base and the
// geometric classes check, through ZYLCX_FREEZE::Error.
//
// Threads: objects are not locked, except that while worker threads run
// (ZYLKRNThreadManager's multi-thread mode is on) the references between
// objects and the containers' tag tables change under one process-wide
// recursive lock (ZYLKRNSharedLock): workers may then create and remove
// objects of one container, referring to objects they share, at the same
// time. Everything else an object holds is the caller's to guard.
//
// Type codes are hierarchical: the low hexadecimal digit of a code is its
// depth d, and the code names the class made of its d leading hexadecimal
// digits. IsATypeOf(code) answers 1 when the object's own code has the same
// d leading digits.
#ifndef ZYLKRNObject_h
#define ZYLKRNObject_h

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLKRNAttribute.h"
#include "ZYLLists.h"
#include "ZYLString.h"

// Holds the kernel's process-wide lock for its scope while the
// multi-thread mode is on (nothing otherwise); recursive, so that a removal
// may cascade.
class ZYLKRNSharedLock {
 public:
  ZYLKRNSharedLock();
  ~ZYLKRNSharedLock();
  ZYLKRNSharedLock(const ZYLKRNSharedLock&) = delete;
  ZYLKRNSharedLock& operator=(const ZYLKRNSharedLock&) = delete;

 private:
  bool _locked;
};

class ZYLBaseUnknown;
class ZYLCX_CHECKUP;
class ZYLCloneManager;
class ZYLKRNAttribute;
class ZYLKRNObject;
class ZYLKRNContainer;
class ZYLKRNOutput;
class ZYLKRNStream;
class ZYLTransfoManager;

// What GetLinksKRN lists: the objects below (0), also the owner (1).
enum ZYLKRNLinkType : int { ZYLKRNLinkDown = 0, ZYLKRNLinkWithOwner = 1 };

// One that keeps objects (ZYLKRNObject::Keep).
class ZYLKRNKeeper {
 public:
  virtual ~ZYLKRNKeeper() = default;
  // object is about to be freed although this keeper keeps it; it is still
  // whole. Every keep of this keeper on it ends with the call: the keeper
  // forgets it and does not Unkeep it. An object its owner deletes outside
  // any container tells its keepers from its own destructor, when only its
  // address may be used.
  virtual void KeptObjectFreed(ZYLKRNObject* object) = 0;
};

class ZYLKRNObject {
 public:
  enum : uint32_t {
    FlagExplicit = 0x01,         // explicit mode (else implicit)
    FlagCompleted = 0x02,        // Completed was called
    FlagTouched = 0x04,          // touched
    FlagFrozen = 0x08,           // frozen (can be lifted)
    FlagPermanentFrozen = 0x10,  // frozen for good
    FlagDeleted = 0x20,          // removed from its container
    FlagCheckMark = 0x40,        // traversal mark (streams, check-up)
    FlagRead = 0x80,             // own record read from the stream being read
    FlagInfinite = 0x100,        // infinite object
    FlagNotRemovable = 0x200,    // SetRemovable(0)
    FlagModified = 0x400,        // changed since made or read (IsModified)
    FlagNotPickable = 0x800      // NoPick: the display lets it not be picked
  };
  // Flags that a container stream keeps.
  static constexpr uint32_t StreamedFlags =
      FlagExplicit | FlagCompleted | FlagTouched | FlagFrozen | FlagPermanentFrozen | FlagInfinite | FlagNotRemovable;

  ZYLKRNObject();
  virtual ~ZYLKRNObject();
  ZYLKRNObject(const ZYLKRNObject&) = delete;
  ZYLKRNObject& operator=(const ZYLKRNObject&) = delete;

  // --- container and identity
  ZYLKRNContainer* GetContainer() const { return _container; }
  uint32_t GetPersistentTag() const { return _tag; }
  // Type number under which the class registers its constructor and
  // streaming routines (0: not streamable).
  virtual int32_t GetType() const { return 0; }
  // Hierarchical geometric type code of the class (0: none).
  virtual uint32_t GetTypeCode() const { return 0; }
  virtual int IsATypeOf(uint32_t code) const { return TypeCodeMatches(GetTypeCode(), code); }
  static int TypeCodeMatches(uint32_t ownCode, uint32_t code);

  // --- interface object
  void SetInterface(ZYLBaseUnknown* interfaceObject);
  ZYLBaseUnknown* GetInterface() const { return _interface; }
  // The modeler object behind an interface object (or behind a modeler
  // object's own ZYLBaseUnknown side); null when there is none.
  static ZYLKRNObject* FromInterface(const ZYLBaseUnknown* interfaceObject);

  // --- use count and references (each answers the new use count)
  uint32_t KRNAddRef(uint32_t n = 1);
  uint32_t KRNRelease(uint32_t n = 1);
  uint32_t GetUseCount() const { return _useCount; }
  uint32_t AddReference(ZYLKRNObject* referrer);
  uint32_t AddReference(const ZYLBaseUnknown* referrer) { return AddReference(FromInterface(referrer)); }
  uint32_t ReleaseReference(ZYLKRNObject* referrer);
  uint32_t ReleaseReference(const ZYLBaseUnknown* referrer) { return ReleaseReference(FromInterface(referrer)); }
  uint32_t RemoveReference(ZYLKRNObject* referrer);
  uint32_t RemoveReference(const ZYLBaseUnknown* referrer) { return RemoveReference(FromInterface(referrer)); }
  // Objects that are both modeler and interface objects count as modeler
  // objects.
  template <class T>
    requires(std::is_convertible_v<T*, ZYLKRNObject*>)
  uint32_t AddReference(T* referrer) {
    return AddReference(static_cast<ZYLKRNObject*>(referrer));
  }
  template <class T>
    requires(std::is_convertible_v<T*, ZYLKRNObject*>)
  uint32_t ReleaseReference(T* referrer) {
    return ReleaseReference(static_cast<ZYLKRNObject*>(referrer));
  }
  template <class T>
    requires(std::is_convertible_v<T*, ZYLKRNObject*>)
  uint32_t RemoveReference(T* referrer) {
    return RemoveReference(static_cast<ZYLKRNObject*>(referrer));
  }
  // --- keeps (see above). Keep takes one more keep for keeper (a null
  // keeper raises InvalidInput); a removed object may be kept. Unkeep drops
  // one keep of keeper and answers 1, or 0 when keeper keeps nothing here;
  // the last keep of a removed, unused object frees it.
  void Keep(ZYLKRNKeeper* keeper);
  int Unkeep(ZYLKRNKeeper* keeper);
  uint32_t GetKeepCount() const { return static_cast<uint32_t>(_keepers.size()); }

  // The referrers, one entry per reference (null for referrer-less ones).
  // While few, they stay in the order of their references; once many, a
  // release moves the last entry into the released one's place, so that
  // releasing n references costs O(n) whatever their order.
  const std::vector<ZYLKRNObject*>& GetReferrers() const { return _referrers; }
  // The objects this one references, one entry per reference, in the order
  // of their references. Releasing a reference takes out the oldest entry
  // of its target; once there are many, the first release indexes each
  // target's entries and a release leaves a hole that later releases and
  // this call close, so that releasing n references costs O(n) whatever
  // their order.
  const std::vector<ZYLKRNObject*>& GetLinks() const {
    CloseLinkHoles();
    return _links;
  }

  // --- mode and states
  void SetMode(int explicitMode);  // 1 explicit, 0 implicit; refused when frozen
  void SetExplicit() { SetMode(1); }
  int IsExplicit() const { return (_flags & FlagExplicit) ? 1 : 0; }
  void SetTouched(short touched);
  int IsTouched() const { return (_flags & FlagTouched) ? 1 : 0; }
  void SetFrozen(int frozen);        // the liftable frozen state
  virtual void PermanentFrozen();    // frozen for good
  int IsFrozen() const { return (_flags & (FlagFrozen | FlagPermanentFrozen)) ? 1 : 0; }
  int IsPermanentFrozen() const { return (_flags & FlagPermanentFrozen) ? 1 : 0; }
  // 1 when the object may change (neither frozen nor deleted), else 0.
  int IsModifiable() const { return (IsFrozen() || IsDeleted()) ? 0 : 1; }
  int IsDeleted() const { return (_flags & FlagDeleted) ? 1 : 0; }
  void SetCheckMark(int on) { SetFlag(FlagCheckMark, on); }
  int GetCheckMark() const { return (_flags & FlagCheckMark) ? 1 : 0; }
  void SetRead(int on) { SetFlag(FlagRead, on); }
  int IsRead() const { return (_flags & FlagRead) ? 1 : 0; }
  void SetInfinite(unsigned char infinite);  // refused when frozen
  unsigned char GetInfinite() const { return (_flags & FlagInfinite) ? 1 : 0; }
  void SetRemovable(int removable) { SetFlag(FlagNotRemovable, !removable); }
  // The pick mark of the display (not streamed): NoPick refuses picking,
  // Pick allows it again.
  void NoPick() { SetFlag(FlagNotPickable, 1); }
  void Pick() { SetFlag(FlagNotPickable, 0); }
  int IsPickable() const { return (_flags & FlagNotPickable) ? 0 : 1; }
  int IsRemovable() const { return (_flags & FlagNotRemovable) ? 0 : 1; }
  uint32_t GetFlags() const { return _flags; }
  // Marks the object changed (a copy, a move); WasModified tells it.
  void IsModified() { SetFlag(FlagModified, 1); }
  int WasModified() const { return (_flags & FlagModified) ? 1 : 0; }
  // Marks the object completed and keeps name; status 1 also freezes it for
  // good.
  virtual void Completed(unsigned char status, const char* name);
  const std::string& GetCompletionName() const { return _completionName; }

  // Removes the implicit objects of the container newer than this one that
  // nothing uses (ZYLKRNContainer::CleanNewerUnused); answers their number.
  int CleanNewerUnused(int mode = 0);

  // Raises ZYLCX_FREEZE::Error (operation, mode) when the object is frozen,
  // and ZYLKRNError DeletedObject when it is deleted.
  void CheckModifiable(const char* operation, int mode = 0) const;

  // Unlinks the object from what it uses before its container removes it
  // (ZYLKRNContainer::Remove calls it, the object marked deleted); the
  // base has nothing to unlink.
  virtual void Clear() {}

  // Frees, before its container frees every object (ZYLKRNContainer::Clear,
  // so its destruction and a refused load too), what the object alone holds
  // outside the container's objects, every object still whole. The
  // container calls each live object once per round, round 0 to
  // kReleaseRounds - 1 (objects owned through others release in the last
  // one); an error raised is dropped, the object freed all the same. The
  // base holds nothing.
  static constexpr int kReleaseRounds = 2;
  virtual void ReleaseBeforeFree(int /*round*/) {}

  // --- streaming: the object's record (reference part, then data part).
  // The base writes an empty reference part and no data.
  virtual void Stream(ZYLKRNStream& stream) const;
  virtual void UnStream(ZYLKRNStream& stream);
  // Called on every object once a container is read whole (every record,
  // frozen state and attribute), for what an object derives from others;
  // an error raised fails the load. The base derives nothing.
  virtual void Loaded() {}
  // Called on every object before a container is written; the base sets
  // the traversal mark.
  virtual void ComputePersistentLinksForStream();

  // --- check-up: tests the object's own rules and sends what it finds to
  // reporter (ZYLCX_CHECKUP::Generate calls it). The base checks nothing.
  virtual void CheckUp(ZYLCX_CHECKUP* reporter);

  // --- copies: the copy of this object made for the clone manager (in the
  // manager's target container, through its transformation). The base
  // cannot be copied and answers null.
  virtual ZYLKRNObject* Clone(ZYLCloneManager& manager) const;
  // The transformed copy of this object for manager (see ZYLTransfoManager);
  // the base answers null: the manager then takes Clone, whose copies take
  // its transformation.
  virtual ZYLKRNObject* CloneAndMove3D(ZYLTransfoManager& manager);
  // Moves the object in place through manager (the images of what it
  // references). Only classes that answer IsMovedInPlace 1 move; the base
  // does nothing, and a manager moving in place copies such objects.
  virtual void Move3D(ZYLTransfoManager& manager);
  virtual int IsMovedInPlace() const { return 0; }

  // --- description: the objects this one points to, one kind (0 here) and
  // one name for each (kinds and names may be null); the base points to
  // nothing and empties the lists. The memory the object occupies, in
  // bytes. A readable description on output (the base writes nothing).
  virtual void GetLinksKRN(ZYLListPtr<ZYLKRNObject>& links, ZYLKRNLinkType type, ZYLRawCollint* kinds,
                           ZYLListValZYLString* names);
  virtual long GetSize() const { return static_cast<long>(sizeof(ZYLKRNObject)); }
  virtual void Dump(ZYLKRNOutput& output);

  // --- keyed attributes. A value of up to a pointer's size (a 4-byte
  // address included) is kept whole as a pointer-sized word and GetAttribute
  // answers it; a larger one is copied from the size bytes at value and
  // GetAttribute answers the copy. Option nonzero replaces an existing value
  // under the key; with 0 an existing key is left alone and 0 is answered.
  // Answers 1 when stored.
  int PutAttribute(int key, void* value, int size, int option);
  void* GetAttribute(int key, int& size) const;
  int DeleteAttribute(int key);  // 1 when there was one
  void DeleteAllAttribute();
  // The keys under which the object carries a value, ascending (keys is
  // emptied first).
  void GetAttributeKeys(std::vector<int>& keys) const;

  // --- attribute objects (one reference held on each; one per identifier)
  void PutAttribute(ZYLKRNAttribute* attribute);  // replaces one of the same identifier
  ZYLKRNAttribute* GetAttribute(int attributeId) const;
  // Takes the attribute off, giving its reference back (deleted when it
  // was the last).
  void ReleaseAttribute(ZYLKRNAttribute* attribute);
  void GetListAttribute(std::vector<ZYLKRNAttribute*>& list) const;
  // The attribute after previous in the object's list (null: the first).
  ZYLKRNAttribute* GetNextAttribute(const ZYLKRNAttribute* previous) const;

 private:
  friend class ZYLKRNContainer;
  friend class ZYLCX_CHECKUP;
  void SetFlag(uint32_t bit, int on) {
    if (on)
      _flags |= bit;
    else
      _flags &= ~bit;
  }
  uint32_t DropReference(ZYLKRNObject* referrer, bool removeUnused);
  // Takes one entry of referrer out of _referrers; false when it has none.
  bool EraseReferrer(ZYLKRNObject* referrer);
  // Appends target to _links; takes out its oldest entry (false when it has
  // none); takes out every entry of target.
  void AppendLink(ZYLKRNObject* target);
  bool EraseLink(ZYLKRNObject* target);
  void EraseEveryLink(ZYLKRNObject* target);
  // Makes the index of the places (none when memory runs out); drops it,
  // closing the holes.
  void IndexLinks();
  void DropLinkIndex();
  // Closes the holes erased entries left in _links, keeping the order.
  void CloseLinkHoles() const;
  // Chains place into its target's places as the newest.
  void IndexLinkPlace(size_t place) const;
  void FreeIfUnused();
  // Tells each keeper, once, that the object is about to be freed; the
  // keeps end.
  void TellKeepers();

  struct Keyed {
    void* word = nullptr;
    std::vector<uint8_t> bytes;
    bool isWord = true;
    int size = 0;
  };

  ZYLKRNContainer* _container = nullptr;
  ZYLBaseUnknown* _interface = nullptr;
  uint32_t _tag = 0;
  uint32_t _flags = 0;
  uint32_t _useCount = 0;
  // The serial of the last check-up reporter that visited the object (0:
  // none); see ZYLCX_CHECKUP::Visit.
  uint32_t _checkUpSerial = 0;
  std::vector<ZYLKRNObject*> _referrers;
  // Beside many referrers: each referrer's places in _referrers, chained
  // both ways from the referrer's latest place.
  struct ReferrerPlaces {
    ZYLAddressIndex latest;     // referrer (or the anonymous key) -> place
    std::vector<size_t> older;  // per place: the referrer's next older place
    std::vector<size_t> newer;  // per place: the referrer's next newer place
  };
  // Links place into its referrer's chain as the latest.
  void IndexPlace(size_t place);
  std::unique_ptr<ReferrerPlaces> _referrerPlaces;
  // Beside many links once one of them was released: _links may hold holes
  // (null entries, never the last one), and each target's live places are
  // chained from its oldest to its newest. Closing the holes renumbers the
  // places, hence mutable: a const reader sees the list without holes.
  struct LinkPlaces {
    ZYLAddressIndex oldest;      // target -> its oldest place
    std::vector<size_t> newer;   // per place: the target's next newer place
    std::vector<size_t> newest;  // per oldest place: the target's newest place
    size_t holes = 0;            // null entries in _links
  };
  mutable std::unique_ptr<LinkPlaces> _linkPlaces;
  mutable std::vector<ZYLKRNObject*> _links;
  std::vector<ZYLKRNKeeper*> _keepers;  // one entry per keep
  std::map<int, Keyed> _keyed;
  std::vector<ZYLKRNAttributeRef> _attributes;  // one reference each
  std::string _completionName;
};

// The interface of a modeler object as streams and lists name it.
using ZYLIKRNObject = ZYLKRNObject;
using ZYLListPtrZYLIKRNObject = ZYLListPtr<ZYLKRNObject>;

// The live model object of object: the object itself while it is not
// removed from its container, else null (also for null).
ZYLKRNObject* ZYLKRN_WeakAddRef_To_ModelReference(ZYLKRNObject* object);

#endif
