// The composition rules of a composite type: flags (1 exclusive, 2
// life-dependent, 4 copy-dependent, 8 predominant), an optional cluster
// identifier and a multiplicity (kept and streamed, not used by the rules).
// Lifetime: a plain object made by Create or Clone; the composite that holds
// it deletes it. Create refuses life-dependent without exclusive (null).
#ifndef ZYLCompositeProperties_h
#define ZYLCompositeProperties_h

#include <cstdint>
#include <optional>
#include <string>

class ZYLCompositeProperties {
 public:
  enum : uint32_t { kExclusive = 1, kLifeDependent = 2, kCopyDependent = 4, kPredominant = 8 };

  static ZYLCompositeProperties* Create(uint32_t iFlags, const char* iClusterId, uint32_t iMultiplicity);
  ZYLCompositeProperties* Clone() const { return new ZYLCompositeProperties(*this); }

  unsigned char IsExclusive() const { return (_flags & kExclusive) ? 1 : 0; }
  unsigned char IsLifeDependent() const { return (_flags & kLifeDependent) ? 1 : 0; }
  unsigned char IsCopyDependent() const { return (_flags & kCopyDependent) ? 1 : 0; }
  unsigned char IsPredominant() const { return (_flags & kPredominant) ? 1 : 0; }
  uint32_t GetFlags() const { return _flags; }
  // A new copy (delete[] by the caller), or null when there is none.
  char* GetClusterId() const;
  uint32_t GetMultiplicity() const { return _multiplicity; }
  // May a composite with these properties contain one with iOther?
  unsigned char CanComposeWith(const ZYLCompositeProperties* iOther) const;

 private:
  ZYLCompositeProperties(uint32_t iFlags, std::optional<std::string> iClusterId, uint32_t iMultiplicity)
      : _flags(iFlags), _clusterId(std::move(iClusterId)), _multiplicity(iMultiplicity) {}
  ZYLCompositeProperties(const ZYLCompositeProperties&) = default;

  uint32_t _flags;
  std::optional<std::string> _clusterId;
  uint32_t _multiplicity;
};

#endif
