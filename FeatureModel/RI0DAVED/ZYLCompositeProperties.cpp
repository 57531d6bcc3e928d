/*
 * Builds composition rules, refusing a contradictory set of flags, and decides whether one set of
 * rules may contain another.
 */
#include "ZYLCompositeProperties.h"

#include <cstring>

ZYLCompositeProperties* ZYLCompositeProperties::Create(uint32_t iFlags, const char* iClusterId,
                                                       uint32_t iMultiplicity) {
  // Flags 2 give null, flags 3 are accepted.
  if ((iFlags & kLifeDependent) && !(iFlags & kExclusive)) return nullptr;
  std::optional<std::string> cluster;
  if (iClusterId) cluster = iClusterId;
  return new ZYLCompositeProperties(iFlags, std::move(cluster), iMultiplicity);
}

char* ZYLCompositeProperties::GetClusterId() const {
  if (!_clusterId) return nullptr;
  auto* copy = new char[_clusterId->size() + 1];
  std::memcpy(copy, _clusterId->c_str(), _clusterId->size() + 1);
  return copy;
}

// The rule goes one way: exclusive, life-dependent and predominant, when set here, must be set in
// iOther too. Flags 3 refuse 1, but 1 accepts 3.
unsigned char ZYLCompositeProperties::CanComposeWith(const ZYLCompositeProperties* iOther) const {
  if (!iOther) return 0;
  if (IsExclusive() && !iOther->IsExclusive()) return 0;
  if (IsLifeDependent() && !iOther->IsLifeDependent()) return 0;
  if (IsPredominant() && !iOther->IsPredominant()) return 0;
  return 1;
}
