// The naming context of a feature container (a data extension of the
// container's plug, late type "ZYLFeatCont"): it resolves the binary names
// by which links of other documents designate the container's features.
//
// Name of a feature (tag 0x09): byte 0 the tag, bytes 1-4 the feature's
// number in the container's table of instances, least significant byte
// first; the bytes after them, when there are any, name an object relative
// to the feature, resolved by the feature's own naming context. A 0x09 name
// shorter than five bytes designates nothing. Tag 0x0a is not served (a
// line on "SpecError"); other tags are the entity-model names of the base
// context (ZYLMONamingContext).
//
// Loading: the bind parameters given (null: the process defaults) decide
// whether the container may be loaded to find the feature (not under
// NoLoad, e.g. after ZYLBindParameters::ProhibitLoad).
//
// Layout: no data of its own. Lifetime: made on the first query of
// ZYLINamingContext on the plug, it dies with it. Failures: null answers;
// nothing raises here.
#ifndef ZYLNamingCont_h
#define ZYLNamingCont_h

#include "ZYLMONamingContext.h"

class ZYLNamingCont : public ZYLMONamingContext {
  ZYLDeclareClass;

 public:
  ZYLNamingCont();
  ~ZYLNamingCont() override;

  // Printable names are not served: null.
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iInterfaceName,
                            ZYLIBindParameters* iParameters);
  // The object the binary name designates, as the named interface
  // (counted), or null.
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                              ZYLIBindParameters* iParameters);
  // Nothing is listed: a new empty sequence, and 0.
  _SEQUENCE_ZYLBaseUnknown_ptr* ListNamedObjects(const char* iInterfaceName);
  HRESULT ListNamedObjectsHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oObjects);
  // An empty sequence.
  _SEQUENCE_octet GetRelativeName_B(ZYLBaseUnknown* iObject, const char* iText);
  // No index is kept: true.
  int CreateIndex() { return 1; }
  int UnsetIndex() { return 1; }

 private:
  ZYLNamingCont(const ZYLNamingCont&) = delete;
  ZYLNamingCont& operator=(const ZYLNamingCont&) = delete;
};

// The tags of the container's names and the length of a feature's own name.
inline constexpr uint8_t ZYLFeatContNameFeature = 0x09;
inline constexpr uint8_t ZYLFeatContNameReserved = 0x0a;
inline constexpr uint32_t ZYLFeatContFeatureNameLength = 5;

#endif
