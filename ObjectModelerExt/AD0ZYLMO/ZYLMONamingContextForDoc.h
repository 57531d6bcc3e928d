// The naming context of a previous-generation model document (late type
// "model"): resolves names of kind 1 (ZYLMOBinaryNames.h) relative to the
// model of the document's root container. A name of exactly 5 bytes gives
// the designated element's own naming context (ZYLINamingContext, whatever
// interface was asked); a longer one is resolved further in that context.
//
// Layout: one int, 0. Lifetime: a data extension of the document. Its first
// construction opens the trace channel "OMLNKDebug".
// Failures: a null object, an empty sequence or 0; nothing throws here.
#ifndef ZYLMONamingContextForDoc_h
#define ZYLMONamingContextForDoc_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOPlug.h"  // ZYLMOModelDocumentType

class ZYLMONamingContextForDoc : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLMONamingContextForDoc();
  ~ZYLMONamingContextForDoc() override;

  ZYLBaseUnknown* GetObject(const ZYLUnicodeString& iName, const char* iInterfaceName,
                            ZYLIBindParameters* iParameters);
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                              ZYLIBindParameters* iParameters);
  _SEQUENCE_ZYLBaseUnknown_ptr* ListNamedObjects(const char* iInterfaceName);
  HRESULT ListNamedObjectsHere(const char* iInterfaceName, _SEQUENCE_ZYLBaseUnknown_ptr& oObjects);
  _SEQUENCE_octet GetRelativeName_B(ZYLBaseUnknown* iObject, const char* iText);
  // Nothing to index: 0.
  int CreateIndex() { return 0; }
  int UnsetIndex() { return 0; }

 private:
  ZYLMONamingContextForDoc(const ZYLMONamingContextForDoc&) = delete;
  ZYLMONamingContextForDoc& operator=(const ZYLMONamingContextForDoc&) = delete;
};

#endif
