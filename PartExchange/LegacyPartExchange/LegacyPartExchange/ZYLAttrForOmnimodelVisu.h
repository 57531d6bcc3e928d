// ZYLAttrForOmnimodelVisu: the stream attribute the modeler-container
// interface puts on the bodies it hands to visualisation (value 110675).
// Saved with the container as one long whose bytes are reversed
// (UnixFormat) before WriteLong, and read back the same way. Definition
// "ZYLAttrForOmnimodelVisu" of domain "ZYLAttrForOmnimodelVisuAppli",
// deriving from the stream attribute, loaded on first use.
// ZYLAttrForOmnimodelVisuAppliExt answers the domain's name
// (ZYLIKRNDomainBinder) on the domain's late type.
#ifndef ZYLAttrForOmnimodelVisu_h
#define ZYLAttrForOmnimodelVisu_h

#include "ZYLBaseUnknown.h"
#include "ZYLKRNStreamAttribute.h"

#include <cstdint>

constexpr int32_t ZYLOmnimodelVisuValue = 110675;

class ZYLAttrForOmnimodelVisu : public ZYLKRNStreamAttribute {
 public:
  // The value is left to UnStream.
  ZYLAttrForOmnimodelVisu();
  explicit ZYLAttrForOmnimodelVisu(int32_t iValue);

  int32_t GetValue() const { return _value; }
  void Stream(ZYLKRNStream& ioStream) const override;
  void UnStream(ZYLKRNStream& ioStream) override;
  // The definition's identifier.
  static int GetAttributeDef();

 private:
  int32_t _value = 0;
};

class ZYLAttrForOmnimodelVisuAppliExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  const char* GetDomainName();
};

#endif
