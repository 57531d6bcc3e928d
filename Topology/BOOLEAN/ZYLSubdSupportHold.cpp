/*
 * Keeps at most one support for an occurrence and changes the stored pointer before each Unkeep,
 * so that a notice arriving during the release finds nothing to forget.
 */
#include "ZYLSubdSupportHold.h"

#include "ZYLCXTopology.h"
#include "ZYLSubdOccurence.h"

// Keeps change under the kernel's shared lock: workers of a multi-thread
// run may hold the same support at once.

ZYLSubdSupportHold::~ZYLSubdSupportHold() {
  if (ZYLCXTopology* support = _support) {
    ZYLKRNSharedLock shared;
    _support = nullptr;
    support->Unkeep(this);
  }
}

void ZYLSubdSupportHold::Hold(ZYLCXTopology* support) {
  if (support == _support) return;
  if (!support) return Drop();
  ZYLKRNSharedLock shared;
  support->Keep(this);
  ZYLCXTopology* previous = _support;
  _support = support;
  if (previous) previous->Unkeep(this);
}

void ZYLSubdSupportHold::Drop() {
  ZYLCXTopology* support = _support;
  if (!support) return;
  ZYLKRNSharedLock shared;
  _support = nullptr;
  // Read before Unkeep, which may free a removed support.
  if (support->IsDeleted() && _holder) _holder->SetContainer(nullptr);
  support->Unkeep(this);
}

void ZYLSubdSupportHold::KeptObjectFreed(ZYLKRNObject* object) {
  // A notice about an object other than the current support changes nothing.
  if (!_support || static_cast<ZYLKRNObject*>(_support) != object) return;
  _support = nullptr;
  if (_holder) _holder->SetContainer(nullptr);
}
