// ZYLCXScanRecord: the record of one topology scan (ZYLCXTopology::Down and
// Up), built on the caller's stack by the scan's entry point and handed to
// the one-level steps of the concrete classes (DOWNWARD, UPWARD), which
// drive it through three steps:
//   BeginLevel (object): entering the object (marks, counts, the per-object
//     actions); nonzero when the level ends at once (met before, frozen
//     already, box already reset);
//   Follow (from, to, link, realLink): one link; nonzero stops the whole
//     scan with that result (the class returns it at once);
//   EndLevel (object): leaving the object.
// Layout: depth, count and the item array (every object entered or
// collected, the start first; an inline room of 128 entries downward, 64
// upward, doubled on the heap beyond), hits, scan kind, action, scanner,
// target, filter kind and dimension, filter flag, stop on revisit, the
// with-link-types flag and (downward) the body of a make-upward-links
// scan. The record owns a heap item array and frees it when it dies; the
// scan marks it set are cleared when the scan ends, also by an error.
// ZYLCXDOWN_DATA and ZYLCXUP_DATA name the record of each direction.
#ifndef ZYLCXScanData_h
#define ZYLCXScanData_h

#include <cstdint>

#include "ZYLCXLinkType.h"

class ZYLCXBody;
class ZYLCXScanner;
class ZYLCXTopology;

struct ZYLCXScanRecord {
  static constexpr int32_t InlineDown = 128;
  static constexpr int32_t InlineUp = 64;

  ZYLCXScanRecord(bool upward, int scanKind, int scanAction, ZYLCXScanner* visitor, unsigned char withoutLinks)
      : up(upward), capacity(upward ? InlineUp : InlineDown), scan(scanKind), action(scanAction),
        scanner(visitor), withLinkTypes(withoutLinks != 1) {}
  ~ZYLCXScanRecord() {
    if (items != buffer) delete[] items;
  }
  ZYLCXScanRecord(const ZYLCXScanRecord&) = delete;
  ZYLCXScanRecord& operator=(const ZYLCXScanRecord&) = delete;

  void SetFilter(short kind, short dimension) {
    filterKind = kind;
    filterDimension = dimension;
    filterActive = 1;
  }
  // Runs the scan from start and answers its result.
  int Run(ZYLCXTopology* start);

  // --- the steps of a class's DOWNWARD / UPWARD
  int BeginLevel(ZYLCXTopology* object);
  // realAlways: the class hands its real link type even in a scan
  // without link types.
  int Follow(ZYLCXTopology* from, ZYLCXTopology* to, const ZYLCXLinkType& realLink, int realAlways = 0);
  void EndLevel(ZYLCXTopology* object);
  int GetScan() const { return scan; }
  int GetAction() const { return action; }
  int IsUpward() const { return up ? 1 : 0; }
  // Doubles the item array.
  void Grow();

 private:
  void Append(ZYLCXTopology* object) {
    if (count == capacity) Grow();
    items[count++] = object;
  }
  void InsertPath(ZYLCXTopology* object, const ZYLCXLinkType& link);
  void ClearMarks();
  int Enter(ZYLCXTopology* object);
  int beginDown(ZYLCXTopology* object);
  int beginUp(ZYLCXTopology* object);
  void endDown(ZYLCXTopology* object);
  void endUp(ZYLCXTopology* object);
  bool Skipped(ZYLCXTopology* to) const;
  int depthDown(ZYLCXTopology* parent, ZYLCXTopology* child, const ZYLCXLinkType& realLink,
                const ZYLCXLinkType& link);
  int depthUp(ZYLCXTopology* lower, ZYLCXTopology* upper, const ZYLCXLinkType& realLink, const ZYLCXLinkType& link);
  void Forget(ZYLCXTopology* lower, ZYLCXTopology* upper, const ZYLCXLinkType& link, ZYLCXTopology* holder);
  int Reach(ZYLCXTopology* to, const ZYLCXLinkType& link);
  int Collect(ZYLCXTopology* object);

 public:
  bool up;
  int32_t depth = 0;
  int32_t count = 0;
  ZYLCXTopology* buffer[InlineDown];
  ZYLCXTopology** items = buffer;
  int32_t capacity;
  int32_t hits = 0;
  int scan;
  int action;
  ZYLCXScanner* scanner;
  ZYLCXTopology* target = nullptr;
  short filterKind = 0;
  short filterDimension = 1;
  int filterActive = 0;
  int stopOnRevisit = 0;
  int withLinkTypes;
  ZYLCXBody* body = nullptr;
};

using ZYLCXDOWN_DATA = ZYLCXScanRecord;
using ZYLCXUP_DATA = ZYLCXScanRecord;

#endif
