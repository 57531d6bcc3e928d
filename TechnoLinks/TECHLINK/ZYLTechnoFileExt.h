// The techno-linkable extension of techno files (late type
// "ZYLTechnoFile"): a file names its folder's directory ".." and any other
// object "RootContainer"; the step "RootContainer" finds the root container
// of the file's document, opening the document when it is not in the
// session.
//
// Documents are reached only through the object modeler's document lookup
// (SeekDocument): registered document types only, nothing run. While the
// bind parameters' defaults forbid loading (NoLoad, ProhibitLoad) only a
// document already in the session is used. A document that cannot be found
// or opened lists no root container (its link-solving error is dropped).
#ifndef ZYLTechnoFileExt_h
#define ZYLTechnoFileExt_h

#include "ZYLTechnoDirExt.h"

class ZYLDocument;

class ZYLTechnoFileExt : public ZYLTechnoDirExt {
  ZYLDeclareClass;

 public:
  ZYLTechnoFileExt();
  ~ZYLTechnoFileExt() override;

  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const IID& iIID) override;
  ZYLBaseUnknown* GetObjectFromNameOnly(const ZYLUnicodeString& iName, const char* iIntfName) override;
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const IID& iIID) override;
  int ListNamedObjects(ZYLListPtrZYLBaseUnknown& oList, const char* iIntfName) override;
  void GetName(ZYLBaseUnknown* iObject, ZYLUnicodeString& oName) override;
  void GetProtName(ZYLUnicodeString& oProt) override;

 protected:
  ZYLTechnoFileExt(const ZYLTechnoFileExt&) = delete;
  ZYLTechnoFileExt& operator=(const ZYLTechnoFileExt&) = delete;

 private:
  // The document of the file: found in the session, or opened when loading
  // is allowed; null otherwise.
  ZYLDocument* FindDocument() const;

  ZYLUnicodeString _protocolName;
};

#endif
