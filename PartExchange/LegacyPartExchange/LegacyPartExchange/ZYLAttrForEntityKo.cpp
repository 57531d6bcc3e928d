/*
 * Defines a stream attribute that carries one integer, together with the extension that names its
 * domain. The constant at namespace scope calls GetAttributeDef while the library loads, which
 * hands the creation function to LoadAttributeDef. Stream and UnStream apply the same byte
 * reversal, so a saved value comes back unchanged.
 */
#include "ZYLAttrForEntityKo.h"

#include "ZYLByteOrder.h"
#include "ZYLIKRNDomainBinder.h"
#include "ZYLKRNStream.h"
#include "ZYLMetaClass.h"

namespace {
constexpr const char* kEntityKoDomain = "ZYLAttrForEntityKoAppli";
ZYLKRNAttribute* CreateEntityKoAttribute() { return new ZYLAttrForEntityKo; }
}  // namespace

int ZYLAttrForEntityKo::GetAttributeDef() {
  // The static local makes LoadAttributeDef run once; later calls, such as those of the
  // constructors, get the stored identifier.
  static const int definition = ZYLKRNAttribute::LoadAttributeDef(
      "ZYLAttrForEntityKo", kEntityKoDomain, ZYLKRNStreamAttribute::GetStreamAttributeId(), &CreateEntityKoAttribute);
  return definition;
}

namespace {
// Known from the library's load on: a container holding the attribute reads
// in a process that has made none.
[[maybe_unused]] const int theEntityKoDefinition = ZYLAttrForEntityKo::GetAttributeDef();
}  // namespace

ZYLAttrForEntityKo::ZYLAttrForEntityKo() : ZYLKRNStreamAttribute(GetAttributeDef()) {}

ZYLAttrForEntityKo::ZYLAttrForEntityKo(int32_t iValue)
    : ZYLKRNStreamAttribute(GetAttributeDef()), _value(iValue) {}

void ZYLAttrForEntityKo::Stream(ZYLKRNStream& ioStream) const {
  int value = _value;
  // Works on a copy, since the method is const: 0x00041400 goes to WriteLong as 0x00140400.
  UnixFormat(value);
  ioStream.WriteLong(value);
}

void ZYLAttrForEntityKo::UnStream(ZYLKRNStream& ioStream) {
  int32_t value = 0;
  // A failed read leaves _value as it was.
  if (FAILED(ioStream.ReadLong(value))) return;
  int reversed = value;
  UnixFormat(reversed);
  _value = reversed;
}

const char* ZYLAttrForEntityKoAppliExt::GetDomainName() { return kEntityKoDomain; }

ZYLImplementClass(ZYLAttrForEntityKoAppliExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLAttrForEntityKoAppli",
                  "LegacyDocExchange");
ZYLBindInterface(ZYLIKRNDomainBinder, ZYLAttrForEntityKoAppliExt);
