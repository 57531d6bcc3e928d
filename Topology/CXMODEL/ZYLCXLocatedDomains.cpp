#include "ZYLCXLocatedDomains.h"

#include <algorithm>

#include "ZYLCXDomain.h"
#include "ZYLCXTopology.h"
#include "ZYLTopologyErrors.h"

int32_t ZYLCXLocatedDomains::Add(ZYLCXDomain* domain, short location) {
  if ((*this)[domain] >= 0) return -1;
  // The outer domain added last stands first.
  if (location == 1 && !_domains.empty()) {
    _domains.insert(_domains.begin(), domain);
    _locations.insert(_locations.begin(), location);
    return 0;
  }
  _domains.push_back(domain);
  _locations.push_back(location);
  return Size() - 1;
}

int32_t ZYLCXLocatedDomains::Remove(ZYLCXDomain* domain) {
  const int32_t at = (*this)[domain];
  if (at < 0) return -1;
  _domains.erase(_domains.begin() + at);
  _locations.erase(_locations.begin() + at);
  return at;
}

void ZYLCXLocatedDomains::Access(int32_t index, ZYLCXDomain*& domain, short& location) const {
  if (index < 0 || index >= Size()) IndexOutOfRange(index);
  domain = _domains[static_cast<size_t>(index)];
  location = _locations[static_cast<size_t>(index)];
}

const ZYLCXLinkType& ZYLCXLocatedDomains::Access(int32_t index, ZYLCXDomain*& domain) const {
  short location = 0;
  Access(index, domain, location);
  return ZYLCXLinkType::GetEquivalentLocation(location);
}

int32_t ZYLCXLocatedDomains::Locate(const ZYLCXDomain* domain, short& location) const {
  const int32_t at = (*this)[domain];
  if (at >= 0) location = _locations[static_cast<size_t>(at)];
  return at;
}

ZYLCXDomain* ZYLCXLocatedDomains::operator[](int32_t index) const {
  return (index < 0 || index >= Size()) ? nullptr : _domains[static_cast<size_t>(index)];
}

int32_t ZYLCXLocatedDomains::operator[](const ZYLCXDomain* domain) const {
  auto it = std::find(_domains.begin(), _domains.end(), domain);
  return it == _domains.end() ? -1 : static_cast<int32_t>(it - _domains.begin());
}

namespace {
ZYLCXDomain* FirstOfType(const std::vector<ZYLCXDomain*>& domains, int32_t type) {
  for (ZYLCXDomain* domain : domains)
    if (domain && domain->GetType() == type) return domain;
  return nullptr;
}
}  // namespace

ZYLCXDomain* ZYLCXLocatedDomains::FirstShellFound() const { return FirstOfType(_domains, ZYLCXShell::TypeNumber); }
ZYLCXDomain* ZYLCXLocatedDomains::FirstLoopFound() const { return FirstOfType(_domains, ZYLCXLoop::TypeNumber); }

void ZYLCXLocatedDomains::IndexOutOfRange(int32_t) {
  ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("LocatedDomains"), 150);
}

void ZYLCXLocatedDomains::InvalidInput() {
  ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLCX_SOURCE("LocatedDomains"), 365);
}
