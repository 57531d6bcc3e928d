// ZYLMultiVolumePair: the two multi-volumes of one skin operation of the
// operator (the relimitation of a skin, the sewing), each filled with one
// body.
//
// Role: the engine deletes a multi-volume that a step consumes (the
// selection deletes the other operand); each multi-volume empties its slot
// here when it goes, and the pair deletes what is left on every exit.
// Layout: two slots, each a multi-volume or null.
// Lifetime: one operation; Delete frees one slot's multi-volume early.
// Failures: FillWithBody's errors pass through (the multi-volume made is
// held and freed with the pair).
#ifndef ZYLMultiVolumePair_h
#define ZYLMultiVolumePair_h

#include "ZYLSubdMultiVolume.h"

class ZYLCXBody;

class ZYLMultiVolumePair {
 public:
  ZYLMultiVolumePair() = default;
  ~ZYLMultiVolumePair() {
    for (ZYLSubdMultiVolume*& slot : _multi) Drop(slot);
  }
  ZYLMultiVolumePair(const ZYLMultiVolumePair&) = delete;
  ZYLMultiVolumePair& operator=(const ZYLMultiVolumePair&) = delete;

  // A new multi-volume in slot index (0 or 1) filled with body.
  ZYLSubdMultiVolume* Fill(int index, ZYLCXBody* body) {
    _multi[index] = new ZYLSubdMultiVolume();
    _multi[index]->SetOwnerSlot(&_multi[index]);
    _multi[index]->FillWithBody(body);
    return _multi[index];
  }
  void Delete(int index) { Drop(_multi[index]); }

 private:
  static void Drop(ZYLSubdMultiVolume*& slot) {
    ZYLSubdMultiVolume* held = slot;
    slot = nullptr;
    if (!held) return;
    held->SetOwnerSlot(nullptr);
    delete held;
  }
  ZYLSubdMultiVolume* _multi[2] = {nullptr, nullptr};
};

#endif
