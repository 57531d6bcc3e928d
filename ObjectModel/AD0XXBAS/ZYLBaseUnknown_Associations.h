// A table that associates each object of a group with another object and
// answers in both directions, and the lookup of an object in a list.
//
// Layout: an array of (source, target) positions, 1-based in the interface;
// Size gives its capacity, the associations made so far occupy the first
// positions. Two indexes map the implementation of a source, respectively of
// a target, to its position, so two interface pointers of one object count
// as the same object. The array and the index slots of a large table lie in
// large-array storage (whole huge pages, kept for the next table of the
// size): a lookup of a cold object then costs no page-table walk.
// Lifetime: the table holds a reference on every object it stores until it
// is destroyed. It owns its array and indexes and cannot be copied.
// Failures: lookups outside the positions or of unknown objects give null.
#ifndef ZYLBaseUnknown_Associations_h
#define ZYLBaseUnknown_Associations_h

#include "ZYLBaseUnknown.h"
#include "ZYLLargeArray.h"

#include <memory>
#include <vector>

class ZYLBaseUnknown_Associations {
 public:
  explicit ZYLBaseUnknown_Associations(int iCapacity = 0);
  // One association (source, no target) per element, position i holding the
  // i-th element.
  explicit ZYLBaseUnknown_Associations(const ZYLListValZYLBaseUnknown_var& iSources);
  ~ZYLBaseUnknown_Associations();
  ZYLBaseUnknown_Associations(const ZYLBaseUnknown_Associations&) = delete;
  ZYLBaseUnknown_Associations& operator=(const ZYLBaseUnknown_Associations&) = delete;

  void AddAssociation(ZYLBaseUnknown_var iSource, ZYLBaseUnknown_var iTarget);
  // The number of positions (capacity).
  int Size() const;
  ZYLBaseUnknown_var IsAssociatedTo(int iPosition) const;
  ZYLBaseUnknown_var IsAssociatedTo(ZYLBaseUnknown_var iSource) const;
  ZYLBaseUnknown_var WasAssociatedTo(int iPosition) const;
  ZYLBaseUnknown_var WasAssociatedTo(ZYLBaseUnknown_var iTarget) const;
  // The implementation of the target (respectively source) associated with
  // the object whose implementation is iImpl, or null; no reference is
  // taken: a lookup that needs neither a handle nor an interface of the
  // objects, and reads none of them.
  ZYLBaseUnknown* TargetOfImpl(const ZYLBaseUnknown* iImpl) const;
  ZYLBaseUnknown* SourceOfImpl(const ZYLBaseUnknown* iImpl) const;
  // Asks the memory for the index slot that TargetOfImpl (respectively
  // SourceOfImpl) of iImpl reads first, for a walk that knows its keys a
  // few steps ahead: a large table's slots lie far apart. Changes nothing.
  void PrefetchTargetOfImpl(const ZYLBaseUnknown* iImpl) const;
  void PrefetchSourceOfImpl(const ZYLBaseUnknown* iImpl) const;
  // The non-null targets (respectively sources) of the used positions, in order.
  ZYLListValZYLBaseUnknown_var GetIsAssociatedTo() const;
  ZYLListValZYLBaseUnknown_var GetWasAssociatedTo() const;
  // The non-null targets of the used positions, in order, moved out with
  // their references: the table keeps no target afterwards (its positions
  // answer null, and so do lookups of targets); for a caller done with it.
  ZYLListValZYLBaseUnknown_var TakeIsAssociatedTo();
  // Calls iVisit(source, target) for each used position in order, with the
  // stored objects (either may be null; no reference taken): a walk over
  // the table that needs no list of its own.
  template <class Visit>
  void ForEachUsed(Visit iVisit) const {
    for (int32_t i = 0; i < _count && i < _size; ++i) {
      const Pair& pair = _tb[static_cast<size_t>(i)];
      iVisit(static_cast<ZYLBaseUnknown*>(pair._source), static_cast<ZYLBaseUnknown*>(pair._target));
    }
  }
  // The same walk handing out the implementations of the stored objects (an
  // object without one stands for itself), read when they were stored.
  template <class Visit>
  void ForEachUsedImpl(Visit iVisit) const {
    for (int32_t i = 0; i < _count && i < _size; ++i) {
      const Pair& pair = _tb[static_cast<size_t>(i)];
      iVisit(pair._sourceImpl, pair._targetImpl);
    }
  }

 private:
  // The objects of a position and their implementations (null with their
  // object), kept beside them so that lookups need not read the objects.
  struct Pair {
    ZYLBaseUnknown_var _source;
    ZYLBaseUnknown_var _target;
    ZYLBaseUnknown* _sourceImpl = nullptr;
    ZYLBaseUnknown* _targetImpl = nullptr;
  };
  class Index;

  std::vector<Pair, ZYLLargeArrayAllocator<Pair>> _tb;
  std::unique_ptr<Index> _sourceIndex;
  std::unique_ptr<Index> _targetIndex;
  int32_t _size = 0;
  int32_t _count = 0;
};

// The 1-based position of the last occurrence of the object's
// implementation in the list; 0 when absent or when the object is null.
int ZYLBaseUnknown_Locate(const ZYLListValZYLBaseUnknown_var& iList, ZYLBaseUnknown_var iObject);

#endif
