// The naming context of a container of the entity-model database (late type
// "ZYLContainer"): resolves the binary names of kinds 1 and 5
// (ZYLMOBinaryNames.h) of the elements under it, and keeps an optional
// index of the records of its model.
//
// Layout: the index (owned; null until CreateIndex): the records met walking
// the model's record chain from the container's own record, each kept with
// its coded number, in a platform hash table of 5000 buckets keyed by the
// coded number.
//
// Lifetime: a data extension of the container's plug; the index lives until
// UnsetIndex, the next CreateIndex or the context's end. Copies copy no
// index. The first construction opens the trace channel "OMLNKDebug".
//
// Failures: a null object, an empty sequence or 0; nothing throws here
// (errors raised by plugs while they are made pass through).
#ifndef ZYLMONamingContext_h
#define ZYLMONamingContext_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIDocumentInterfaces.h"

#include <memory>

class ZYLMOEntity;

class ZYLMONamingContext : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLMONamingContext();
  ~ZYLMONamingContext() override;

  // Printable names are not served: null.
  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iInterfaceName,
                            ZYLIBindParameters* iParameters);
  // The object a binary name designates under the container, as the named
  // interface (counted), or null.
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                              ZYLIBindParameters* iParameters);
  // Not served: a new empty sequence, and 0.
  _SEQUENCE_ZYLBaseUnknown_ptr* ListNamedObjects(const char* iInterfaceName);
  HRESULT ListNamedObjectsHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oObjects);
  // An empty sequence.
  _SEQUENCE_octet GetRelativeName_B(ZYLBaseUnknown* iObject, const char* iText);
  // Builds the index (none for a container without entity); 0.
  int CreateIndex();
  // Frees the index; 0.
  int UnsetIndex();
  // 1 while the context has an index (ours, for tests).
  int HasIndex() const { return _index ? 1 : 0; }

 private:
  ZYLMONamingContext(const ZYLMONamingContext&) = delete;
  ZYLMONamingContext& operator=(const ZYLMONamingContext&) = delete;
  class Index;
  // The entity a kind-1 number designates: through the index, else
  // relative to the container's entity.
  ZYLMOEntity* Designated(ZYLMOEntity* iContainer, int32_t iCode) const;

  std::unique_ptr<Index> _index;
};

// Buckets of the index.
inline constexpr int ZYLMONamingIndexBuckets = 5000;

#endif
