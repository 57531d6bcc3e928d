/*
 * Defines a second one-integer stream attribute, with its own definition and the extension that
 * names its domain. The namespace-scope constant forces the registration at load time through
 * GetAttributeDef, and the constructors pass the same identifier to the base. Stream and UnStream
 * mirror each other, so a change to one needs the matching change to the other.
 */
#include "ZYLAttrForOmnimodelVisu.h"

#include "ZYLByteOrder.h"
#include "ZYLIKRNDomainBinder.h"
#include "ZYLKRNStream.h"
#include "ZYLMetaClass.h"

namespace {
constexpr const char* kVisuDomain = "ZYLAttrForOmnimodelVisuAppli";
ZYLKRNAttribute* CreateVisuAttribute() { return new ZYLAttrForOmnimodelVisu; }
}  // namespace

int ZYLAttrForOmnimodelVisu::GetAttributeDef() {
  // Registered once, on the first call; the creation function given here builds the attribute with
  // value 0.
  static const int definition = ZYLKRNAttribute::LoadAttributeDef(
      "ZYLAttrForOmnimodelVisu", kVisuDomain, ZYLKRNStreamAttribute::GetStreamAttributeId(), &CreateVisuAttribute);
  return definition;
}

namespace {
// Known from the library's load on: a container holding the attribute reads
// in a process that has made none.
[[maybe_unused]] const int theOmnimodelVisuDefinition = ZYLAttrForOmnimodelVisu::GetAttributeDef();
}  // namespace

ZYLAttrForOmnimodelVisu::ZYLAttrForOmnimodelVisu() : ZYLKRNStreamAttribute(GetAttributeDef()) {}

ZYLAttrForOmnimodelVisu::ZYLAttrForOmnimodelVisu(int32_t iValue)
    : ZYLKRNStreamAttribute(GetAttributeDef()), _value(iValue) {}

void ZYLAttrForOmnimodelVisu::Stream(ZYLKRNStream& ioStream) const {
  int value = _value;
  // Reverses a copy and leaves _value alone: 110675 is 0x0001B053 and is written as 0x53B00100.
  UnixFormat(value);
  ioStream.WriteLong(value);
}

void ZYLAttrForOmnimodelVisu::UnStream(ZYLKRNStream& ioStream) {
  int32_t value = 0;
  // On a failed read the attribute keeps its earlier value.
  if (FAILED(ioStream.ReadLong(value))) return;
  int reversed = value;
  UnixFormat(reversed);
  _value = reversed;
}

const char* ZYLAttrForOmnimodelVisuAppliExt::GetDomainName() { return kVisuDomain; }

ZYLImplementClass(ZYLAttrForOmnimodelVisuAppliExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLAttrForOmnimodelVisuAppli",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIKRNDomainBinder, ZYLAttrForOmnimodelVisuAppliExt);
