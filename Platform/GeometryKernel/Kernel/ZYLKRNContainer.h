// A geometric container: owns its objects, gives each a persistent tag
// (from 1, never reused in the container), removes them, and writes or
// reads all of them as one stream.
//
// Removal (Remove): the object is marked deleted and leaves the tag table;
// the references it holds are dropped - with ZYLRemoveDependancies by
// RemoveReference (implicit objects left unused are removed in turn), with
// ZYLKeepDependancies by ReleaseReference (they stay). The object is freed
// when its use count is 0, else when its last use is released, else with
// the container.
//
// Stream layout (all fields little-endian, see ZYLKRNStream):
//   "ZKRN" magic (uint32 0x4E524B5A), version index (int32), next tag
//   (uint32), object count (uint32), then per object: type (int32), tag
//   (uint32), flags (uint32), record length (uint32) and the record.
// Reading creates every object first (so that records may refer to objects
// stored after them) and then reads each record within its own bounds.
// A malformed stream raises ZYLKRNError BadStream or UnknownType and leaves
// the container empty.
#ifndef ZYLKRNContainer_h
#define ZYLKRNContainer_h

#include <cstdint>
#include <map>
#include <vector>

#include "ZYLKRNObject.h"

class ZYLKRNStream;
class ZYLKRNVersionDefinition;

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

  // Frees every object (no removal cascade).
  void Clear();

 private:
  friend class ZYLKRNObject;
  uint32_t AddWithTag(ZYLKRNObject* object, uint32_t tag);
  void FreeRemoved(ZYLKRNObject* object);

  std::map<uint32_t, ZYLKRNObject*> _byTag;  // live objects
  std::vector<ZYLKRNObject*> _removed;       // removed, still in use
  uint32_t _nextTag = 1;
  ZYLKRNVersionDefinition* _version = nullptr;
};

// Nonzero while a container cleans unused newer objects (never in this
// kernel: there is no such cleaning).
int ZYLKRNCleanNewerUnused();

#endif
