// The one place through which callers create, open, find, save and close
// documents. All operations are static, return a status and leave their
// result in an out-parameter; the session is created on first use.
#ifndef ZYLDocumentServices_h
#define ZYLDocumentServices_h

#include "ZYLLists.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
using ZYLListPtrZYLDocument = ZYLListPtr<ZYLDocument>;

class ZYLDocumentServices {
 public:
  static HRESULT New(const ZYLUnicodeString& iType, ZYLDocument*& oDocument);
  static HRESULT Open(const ZYLUnicodeString& iPath, ZYLDocument*& oDocument, uint8_t iReadOnly = 0);
  static HRESULT Open(const ZYLUnicodeString& iPath, ZYLDocument*& oDocument, const ZYLUnicodeString& iType,
                      uint8_t iReadOnly);
  static HRESULT GetDocumentInSession(const ZYLUnicodeString& iPath, ZYLDocument*& oDocument);
  static HRESULT Save(ZYLDocument* iDocument, uint8_t iSavePointed = 1);
  static HRESULT SaveAs(ZYLDocument* iDocument, const ZYLUnicodeString& iPath, const ZYLUnicodeString& iFormat,
                        uint8_t iSavePointed = 1);
  static HRESULT Remove(ZYLDocument* iDocument, int16_t iClearClipboard = 0);
  static HRESULT NewFrom(ZYLListValZYLUnicodeString* iPaths, ZYLListPtrZYLDocument* oDocuments, int16_t iFlag = 0);
};

#endif
