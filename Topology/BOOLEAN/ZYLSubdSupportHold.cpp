#include "ZYLSubdSupportHold.h"

#include "ZYLCXTopology.h"
#include "ZYLSubdOccurence.h"

ZYLSubdSupportHold::~ZYLSubdSupportHold() {
  if (ZYLCXTopology* support = _support) {
    _support = nullptr;
    support->Unkeep(this);
  }
}

void ZYLSubdSupportHold::Hold(ZYLCXTopology* support) {
  if (support == _support) return;
  if (!support) return Drop();
  support->Keep(this);
  ZYLCXTopology* previous = _support;
  _support = support;
  if (previous) previous->Unkeep(this);
}

void ZYLSubdSupportHold::Drop() {
  ZYLCXTopology* support = _support;
  if (!support) return;
  _support = nullptr;
  if (support->IsDeleted() && _holder) _holder->SetContainer(nullptr);
  support->Unkeep(this);
}

void ZYLSubdSupportHold::KeptObjectFreed(ZYLKRNObject* object) {
  if (!_support || static_cast<ZYLKRNObject*>(_support) != object) return;
  _support = nullptr;
  if (_holder) _holder->SetContainer(nullptr);
}
