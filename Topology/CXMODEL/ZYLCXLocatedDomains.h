// The domains of a body or cell with their locations, in insertion order
// (positions from 0). A domain is held once.
#ifndef ZYLCXLocatedDomains_h
#define ZYLCXLocatedDomains_h

#include <cstdint>
#include <vector>

#include "ZYLCXLinkType.h"

class ZYLCXDomain;
class ZYLCXTopology;

class ZYLCXLocatedDomains {
 public:
  explicit ZYLCXLocatedDomains(ZYLCXTopology* owner = nullptr) : _owner(owner) {}
  ZYLCXLocatedDomains(const ZYLCXLocatedDomains&) = delete;
  ZYLCXLocatedDomains& operator=(const ZYLCXLocatedDomains&) = delete;

  void SetOwner(ZYLCXTopology* owner) { _owner = owner; }
  ZYLCXTopology* GetOwner() const { return _owner; }
  int32_t Size() const { return static_cast<int32_t>(_domains.size()); }
  // The position of the added domain, -1 when it was already held. An
  // outer domain (location 1) goes first, any other last.
  int32_t Add(ZYLCXDomain* domain, short location);
  // The position the domain had, -1 when it was not held.
  int32_t Remove(ZYLCXDomain* domain);
  void Clear() { _domains.clear(), _locations.clear(); }
  // Out of range raises ZYLTopObjInternalError 0x2000f.
  void Access(int32_t index, ZYLCXDomain*& domain, short& location) const;
  const ZYLCXLinkType& Access(int32_t index, ZYLCXDomain*& domain) const;
  int32_t Locate(const ZYLCXDomain* domain, short& location) const;
  ZYLCXDomain* operator[](int32_t index) const;  // null out of range
  int32_t operator[](const ZYLCXDomain* domain) const;
  // The first shell (loop) in array order, else null.
  ZYLCXDomain* FirstShellFound() const;
  ZYLCXDomain* FirstLoopFound() const;
  // ZYLTopObjInternalError 0x2000f (a position out of range) and 0x20009
  // (invalid input) of the array.
  [[noreturn]] static void IndexOutOfRange(int32_t index);
  [[noreturn]] static void InvalidInput();

 private:
  ZYLCXTopology* _owner;
  std::vector<ZYLCXDomain*> _domains;
  std::vector<short> _locations;
};

#endif
