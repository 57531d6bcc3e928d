/*
 * Packs a small value into plain members with Take and rebuilds it on the heap with Make. The kind
 * links the two: it says which members hold the number or numbers.
 */
#include "ZYLSpecCompactValue.h"

#include "ZYLSpecValues.h"

#include <typeinfo>

bool ZYLSpecCompactValue::Take(const ZYLSpecValRoot& iValue) {
  // Reset first, so that after a refused Take, Make answers null rather than an earlier value.
  _kind = Kind::None;
  // Exact classes only: the facet forms derive from the scalars.
  const std::type_info& type = typeid(iValue);
  if (!iValue.GetPointing().empty()) return false;
  if (type == typeid(ZYLSpecValListReal)) {
    const auto& list = static_cast<const ZYLSpecValListReal&>(iValue);
    const int count = list.GetListSize();
    // A list of 12 fits; one of 13 is refused before a number is copied.
    if (count > kReals) return false;
    const ZYLList<double>& reals = list.GetList();
    // ZYLList counts from 1, so reals[1] goes to _reals[0].
    for (int i = 0; i < count; ++i) _reals[i] = reals[i + 1];
    _count = static_cast<uint8_t>(count);
    _keepHoles = static_cast<uint8_t>(list.GetKeepHoles());
    _kind = Kind::RealList;
  } else if (type == typeid(ZYLSpecValReal)) {
    _reals[0] = iValue.GetDouble(0);
    _kind = Kind::Real;
  } else if (type == typeid(ZYLSpecValInteger)) {
    _integer = iValue.GetInteger(0);
    _kind = Kind::Integer;
  } else {
    return false;
  }
  _header = iValue.GetWholeHeader();
  return true;
}

ZYLSpecValRoot* ZYLSpecCompactValue::Make() const {
  switch (_kind) {
    case Kind::RealList:
      return new ZYLSpecValListReal(_header, _keepHoles, _reals, _count);
    case Kind::Real:
      return new ZYLSpecValReal(_header, _reals[0]);
    case Kind::Integer:
      return new ZYLSpecValInteger(_header, _integer);
    case Kind::None:
      break;
  }
  return nullptr;
}
