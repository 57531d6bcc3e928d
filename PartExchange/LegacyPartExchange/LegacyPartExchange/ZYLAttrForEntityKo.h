// ZYLAttrForEntityKo: the stream attribute the imports put on the geometry
// they rebuilt for an element whose conversion failed (value 267264,
// 0x41400).
// Saved with the container as one long whose bytes are reversed
// (UnixFormat) before WriteLong, and read back the same way. Definition
// "ZYLAttrForEntityKo" of domain "ZYLAttrForEntityKoAppli",
// deriving from the stream attribute, loaded on first use.
// ZYLAttrForEntityKoAppliExt answers the domain's name
// (ZYLIKRNDomainBinder) on the domain's late type.
#ifndef ZYLAttrForEntityKo_h
#define ZYLAttrForEntityKo_h

#include "ZYLBaseUnknown.h"
#include "ZYLKRNStreamAttribute.h"

#include <cstdint>

constexpr int32_t ZYLEntityKoValue = 0x41400;

class ZYLAttrForEntityKo : public ZYLKRNStreamAttribute {
 public:
  // The value is left to UnStream.
  ZYLAttrForEntityKo();
  explicit ZYLAttrForEntityKo(int32_t iValue);

  int32_t GetValue() const { return _value; }
  void Stream(ZYLKRNStream& ioStream) const override;
  void UnStream(ZYLKRNStream& ioStream) override;
  // The definition's identifier.
  static int GetAttributeDef();

 private:
  int32_t _value = 0;
};

class ZYLAttrForEntityKoAppliExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  const char* GetDomainName();
};

#endif
