// A geometric container: owns its objects, gives each a persistent tag
// (from 1, never reused in the container), removes them, and writes or
// reads all of them as one stream.
//
// Removal (Remove): the object is marked deleted and leaves the tag table;
// it clears itself (ZYLKRNObject::Clear: it unlinks from what it uses);
// the references it still holds are dropped - with ZYLRemoveDependancies by
// RemoveReference (implicit objects left unused are removed in turn), with
// ZYLKeepDependancies by ReleaseReference (they stay). The object is freed
// when its use count is 0 and nothing keeps it (ZYLKRNObject::Keep), else
// when its last use is released and its last keep dropped, else with the
// container. Whatever a container frees (Clear, its destruction,
// DiscardNewerThan) first tells the object's keepers.
//
// Stream layout (all fields little-endian, see ZYLKRNStream):
//   "ZKRN" magic (uint32 0x4E524B5A), version index (int32), next tag
//   (uint32), object count (uint32), then per object: type (int32), tag
//   (uint32), flags (uint32), record length (uint32) and the record. When
//   the flags carry the bit 0x80000000, the object's stream attributes
//   follow (ZYLKRNStreamAttribute): block length (uint32), count (uint32),
//   then per attribute its definition's name and application (each a
//   uint32 length and UTF-8 bytes), data length (uint32) and data.
// Reading creates every object first (so that records may refer to objects
// stored after them) and then reads each record within its own bounds.
// A malformed stream raises ZYLKRNError BadStream or UnknownType and leaves
// the container empty.
#ifndef ZYLKRNContainer_h
#define ZYLKRNContainer_h

#include <cstdint>
#include <map>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLKRNCallbackList.h"
#include "ZYLKRNObject.h"

class ZYLKRNStream;
class ZYLKRNVersionDefinition;

// Told of each object a container removes (Remove and its cascade, and
// CleanNewerUnused), while the object is marked deleted and still whole.
// Implicit objects are told only while implicit events are on
// (ZYLKRNDebug::ActivateImplicitEvents or the environment switch).
class ZYLKRNDeletionCallback {
 public:
  virtual ~ZYLKRNDeletionCallback() = default;
  virtual void ObjectDeleted(ZYLKRNObject* object) = 0;
};

// Told of each notification a container sends for one of its objects
// (SendNotification; notification 0 is the creation of the object).
class ZYLKRNNotificationCallback {
 public:
  virtual ~ZYLKRNNotificationCallback() = default;
  virtual void ObjectNotified(int notification, ZYLBaseUnknown* object) = 0;
};

class ZYLIKRNContainer {
 public:
  enum ZYLRemovingDependancies : int32_t { ZYLKeepDependancies = 0, ZYLRemoveDependancies = 1 };
};

class ZYLKRNContainer : public ZYLIKRNContainer {
 public:
  ZYLKRNContainer();
  virtual ~ZYLKRNContainer();
  ZYLKRNContainer(const ZYLKRNContainer&) = delete;
  ZYLKRNContainer& operator=(const ZYLKRNContainer&) = delete;

  // Adopts object and gives it the next tag; answers the tag. The
  // notification argument is kept for callers (0: no creation notice).
  uint32_t Add(ZYLKRNObject* object, int notify = 1);
  // Removes object (see above). A null or foreign object raises
  // InvalidInput, one marked not removable raises NotRemovable; an object
  // already removed is left alone.
  void Remove(ZYLKRNObject* object, int removingDependancies = ZYLRemoveDependancies);
  // Nonzero while a removal runs on this thread.
  static int RemovingStatus();

  // Removes every implicit, removable object of the container that is newer
  // than object (a greater tag) and unused (use count 0), with the removal
  // cascade; object null cleans the whole container. Answers the number of
  // objects removed. Mode is kept for callers (0). ZYLKRNCleanNewerUnused()
  // answers nonzero while it runs on this thread.
  int CleanNewerUnused(const ZYLKRNObject* object, int mode = 0);

  // Deletion callbacks (not owned). They are called in the order they were
  // added; one removed during a call is not called any more; one added
  // during a call waits for the next removal. Adding one twice keeps one;
  // RemoveDeletionCallback answers 1 when it was there.
  void AddDeletionCallback(ZYLKRNDeletionCallback* callback);
  int RemoveDeletionCallback(ZYLKRNDeletionCallback* callback);

  // Notification callbacks (not owned), with the same rules as the
  // deletion callbacks. SendNotification tells each of them, in order.
  void AddNotificationCallback(ZYLKRNNotificationCallback* callback);
  int RemoveNotificationCallback(ZYLKRNNotificationCallback* callback);
  void SendNotification(int notification, ZYLBaseUnknown* object);

  ZYLKRNObject* FindObjectFromTag(uint32_t tag) const;
  // The live objects, in tag order.
  void ListObjects(std::vector<ZYLKRNObject*>& objects) const;
  size_t GetObjectCount() const { return _byTag.size(); }
  uint32_t GetNextTag() const { return _nextTag; }

  // The version definition the container is written in (the current one
  // unless SetVersion chose another) and the one it was read from.
  void SetVersion(ZYLKRNVersionDefinition* version) { _version = version; }
  ZYLKRNVersionDefinition* GetVersion() const;

  // Writes every live object to stream.
  void Save(ZYLKRNStream& stream);
  // Reads a stream written by Save into this container, which must be
  // empty (else InvalidInput).
  void Load(ZYLKRNStream& stream);

  // Frees every object (no removal cascade); each live object first
  // releases what it alone holds (ZYLKRNObject::ReleaseBeforeFree), then
  // keepers are told.
  void Clear();
  // Frees every object whose tag is greater than tag, as Clear does (the
  // undoing of a copy that failed half-way): each releases first what it
  // alone holds (ReleaseBeforeFree, all of them held whole meanwhile), then
  // the references they hold on the older objects are released, and the
  // older objects' references on them are forgotten (the referrer's links
  // drop them); the next tag stays.
  void DiscardNewerThan(uint32_t tag);

 private:
  friend class ZYLKRNObject;
  uint32_t AddWithTag(ZYLKRNObject* object, uint32_t tag);
  void FreeRemoved(ZYLKRNObject* object);
  void FireDeleted(ZYLKRNObject* object);
  // The list of removed objects still in use: KeepRemoved appends one;
  // ForgetRemoved takes one out in constant time (a null stays in its
  // slot until the list is compacted) and answers false when it was not
  // there.
  void KeepRemoved(ZYLKRNObject* object);
  bool ForgetRemoved(ZYLKRNObject* object);

  std::map<uint32_t, ZYLKRNObject*> _byTag;  // live objects
  std::vector<ZYLKRNObject*> _removed;       // removed, still in use, in removal order (nulls: gone)
  ZYLAddressIndex _removedAt;                // removed object -> its slot in _removed
  size_t _removedHoles = 0;                  // nulls in _removed
  uint32_t _nextTag = 1;
  ZYLKRNVersionDefinition* _version = nullptr;
  ZYLKRNCallbackList<ZYLKRNDeletionCallback> _deletionCallbacks;
  ZYLKRNCallbackList<ZYLKRNNotificationCallback> _notificationCallbacks;
};

// Nonzero while a container cleans unused newer objects on this thread.
int ZYLKRNCleanNewerUnused();

#endif
