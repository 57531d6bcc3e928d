// What a kept index of a feature's editing reads is stamped with, and the
// editing calls that change it themselves.
//
// Role: an index that a feature keeps across its editing calls (its held
// objects, their places) is read again whenever anything it read may have
// changed. The stamps are the process-wide counts that move with every
// such change: the features' clock (any spec change, an undo or an abort
// included), the geometry change count (a point, curve or surface changed
// in place), the name change count, the report histories' generation (a
// report made or dropped, a result stored), the journals' generation and
// the topology's link generation (a cell's neighbours or a body's domains
// changed). An index is current while the stamps it was read with are the
// reference ones (Reference).
//
// A call of the feature's own that changes what the index holds (an
// object appended) moves the stamps itself: while one is open (nested
// ones count once) the reference is the stamps at its start, and the call
// updates the index as it goes; when it ends done, an index that was
// current at its start takes the stamps at its end (Advance). A call that
// ends by a raise leaves the index to be read again. Assumption of the
// calls: within one, nothing changes what the index holds but the call's
// own changes, which it applies to the index.
//
// Checking (tests): while on, the queries of an index are also answered
// by the plain walk it stands in for, and each different answer counted.
//
// Lifetime: the calls object is the index's own; no failures.
#ifndef ZYLPrtEditStamps_h
#define ZYLPrtEditStamps_h

#include <cstddef>
#include <cstdint>

struct ZYLPrtEditStamps {
  int32_t clock = 0;
  uint64_t geometry = 0;
  uint64_t names = 0;
  uint64_t history = 0;
  uint64_t journals = 0;
  uint64_t links = 0;
  bool operator==(const ZYLPrtEditStamps&) const = default;
  static ZYLPrtEditStamps Now();
};

class ZYLPrtEditCalls {
 public:
  ZYLPrtEditCalls() = default;
  virtual ~ZYLPrtEditCalls() = default;
  ZYLPrtEditCalls(const ZYLPrtEditCalls&) = delete;
  ZYLPrtEditCalls& operator=(const ZYLPrtEditCalls&) = delete;

  // The stamps an index is compared with: those at the open call's start,
  // else now.
  ZYLPrtEditStamps Reference() const { return _calls > 0 ? _start : ZYLPrtEditStamps::Now(); }
  bool InCall() const { return _calls > 0; }

  class Call {
   public:
    explicit Call(ZYLPrtEditCalls& ioCalls);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    void Done() { _done = true; }

   private:
    ZYLPrtEditCalls& _calls;
    bool _done = false;
  };

 protected:
  // A call ended done: what was read with iStart takes iEnd.
  virtual void Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) = 0;

 private:
  int _calls = 0;
  ZYLPrtEditStamps _start;
};

// The checking counts of one kind of index.
class ZYLPrtIndexCheck {
 public:
  void Set(bool iOn) {
    _on = iOn;
    _checks = 0;
    _mismatches = 0;
  }
  bool On() const { return _on; }
  void Count(bool iSame) {
    ++_checks;
    if (!iSame) ++_mismatches;
  }
  size_t Checks() const { return _checks; }
  size_t Mismatches() const { return _mismatches; }

 private:
  bool _on = false;
  size_t _checks = 0;
  size_t _mismatches = 0;
};

#endif
