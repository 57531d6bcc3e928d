// The value a change record keeps from before the change, held in the
// record's own block when it is small: a single integer or real, or a list
// of at most kReals reals without pointing features (a placement's
// coefficients). Any other value is kept as a duplicate; so is any value
// once an undo has exchanged it.
//
// Layout: the value's whole header, its kind, its keep-holes flag and count,
// and the numbers, in one fixed piece of plain data (no block of its own,
// nor one for the numbers of a list).
// Lifetime: placed behind its record (ZYLSpecModChgVal::Make); Make gives a
// new value (the caller owns it) equal to a duplicate of the one taken: same
// class, header, keep-holes flag and numbers; the modification counter is
// not touched.
// Failures: none; Take answers false for what it does not hold.
#ifndef ZYLSpecCompactValue_h
#define ZYLSpecCompactValue_h

#include "ZYLSpecValRoot.h"

#include <cstdint>

class ZYLSpecCompactValue {
 public:
  static constexpr int kReals = 12;

  ZYLSpecCompactValue() = default;
  // Keeps iValue when it is of a kind held here (answers true).
  bool Take(const ZYLSpecValRoot& iValue);
  // A new value equal to a duplicate of the one taken; null when none.
  ZYLSpecValRoot* Make() const;

 private:
  enum class Kind : uint8_t { None, Integer, Real, RealList };
  ZYLSpecValRoot::Header _header{};
  Kind _kind = Kind::None;
  uint8_t _keepHoles = 0;
  uint8_t _count = 0;
  int _integer = 0;
  double _reals[kReals] = {};
};

#endif
