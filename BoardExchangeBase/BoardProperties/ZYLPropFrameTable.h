// A property page's table of parameter frames: one slot per attribute name
// of the page's object (slot i-1 for the i-th name), null where the page
// made no frame. Each page holds its own table, so two pages alive at once
// (a page rebuilt before the old one goes) never free or overwrite each
// other's frames.
//
// Lifetime: the table releases its frames when it is cleared or dies.
#ifndef ZYLPropFrameTable_h
#define ZYLPropFrameTable_h

#include "ZYLCkeParamFrame.h"

#include <vector>

class ZYLPropFrameTable {
 public:
  ZYLPropFrameTable() = default;
  ~ZYLPropFrameTable() { Clear(); }
  ZYLPropFrameTable(const ZYLPropFrameTable&) = delete;
  ZYLPropFrameTable& operator=(const ZYLPropFrameTable&) = delete;

  // Empty slots for that many names (what the table held is released).
  void Make(int iCount) {
    Clear();
    _frames.assign(iCount > 0 ? static_cast<size_t>(iCount) : 0, nullptr);
  }
  void Clear() {
    for (ZYLCkeParamFrame*& frame : _frames)
      if (frame) {
        frame->Release();
        frame = nullptr;
      }
    _frames.clear();
  }
  int Size() const { return static_cast<int>(_frames.size()); }
  // The frame of the 1-based slot (null when empty or out of range).
  ZYLCkeParamFrame* At(int iSlot) const {
    return iSlot >= 1 && iSlot <= Size() ? _frames[static_cast<size_t>(iSlot - 1)] : nullptr;
  }
  // Takes the frame (its creation reference) into the 1-based slot.
  void Put(int iSlot, ZYLCkeParamFrame* iFrame) {
    if (iSlot < 1 || iSlot > Size()) {
      if (iFrame) iFrame->Release();
      return;
    }
    ZYLCkeParamFrame*& slot = _frames[static_cast<size_t>(iSlot - 1)];
    if (slot) slot->Release();
    slot = iFrame;
  }
  // Applies the frames of the first iCount slots in slot order, skipping
  // empty ones.
  void Apply(int iCount) const {
    for (int i = 1; i <= iCount && i <= Size(); ++i)
      if (ZYLCkeParamFrame* frame = At(i)) frame->Apply();
  }

 private:
  std::vector<ZYLCkeParamFrame*> _frames;
};

#endif
