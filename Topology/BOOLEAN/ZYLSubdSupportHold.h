// ZYLSubdSupportHold: what a lying subdivision occurrence (an intersection
// vertex, an intersection edge, a confused face) holds of the concrete
// object it lies on, its support (a confused edge also holds its streamed
// edge domain here).
//
// Layout: the occurrence that holds (not owned) and the support (kept, not
// owned).
//
// Lifetime: the support is kept through the geometric container's keeps
// (ZYLKRNObject::Keep): a keep does not count as a use, so removing the
// support, its cascades and the cleaning of unused implicit objects go as
// they would without the hold; but a removed support stays whole, marked
// deleted, while it is held, so that the occurrence can still read it and
// tell that it was removed. An edge domain's uses go with its removal all
// the same, so the container of an occurrence whose support was removed
// (ZYLCXSupportRemoved) is not read. Dropping the last hold of a removed
// support frees it, and with it its own subdivision objects, among them
// the occurrence's container: when the support was removed, Drop makes the
// occurrence forget its container first. A support freed all the same (its
// container cleared or destroyed) tells the hold, which forgets it and makes
// the occurrence forget its container, which goes with it. The destructor
// drops the hold without touching the occurrence. A hold made without an
// occurrence (null holder) only keeps: neither Drop nor a freed support
// makes anything forget a container.
//
// Failures: none; Hold of a null support drops the hold.
#ifndef ZYLSubdSupportHold_h
#define ZYLSubdSupportHold_h

#include "ZYLKRNObject.h"

class ZYLCXTopology;
class ZYLSubdOccurence;

class ZYLSubdSupportHold final : public ZYLKRNKeeper {
 public:
  explicit ZYLSubdSupportHold(ZYLSubdOccurence* holder) : _holder(holder) {}
  ~ZYLSubdSupportHold() override;
  ZYLSubdSupportHold(const ZYLSubdSupportHold&) = delete;
  ZYLSubdSupportHold& operator=(const ZYLSubdSupportHold&) = delete;

  ZYLCXTopology* Get() const { return _support; }
  // Holds support instead of what was held (the new one kept first).
  void Hold(ZYLCXTopology* support);
  // Gives the hold back; a removed support makes the holder forget its
  // container before it may be freed.
  void Drop();

  void KeptObjectFreed(ZYLKRNObject* object) override;

 private:
  ZYLSubdOccurence* _holder;
  ZYLCXTopology* _support = nullptr;
};

#endif
