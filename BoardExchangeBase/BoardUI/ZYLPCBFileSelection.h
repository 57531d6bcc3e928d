// Board files as products of an assembly: the product file selection of
// the late type "idffile". It recognizes the file type "idf": of the files
// and types proposed it keeps those of that type (taking them out of the
// caller's lists, and deleting both lists once they are empty), and makes
// one product per kept file under a product: a part number already used
// in the assembly reuses its product reference; a new one loads the board
// file through the board document. Statuses: S_OK, E_FAIL on a missing or
// inconsistent argument, E_UNEXPECTED for files asked before any was kept.
#ifndef ZYLPCBFileSelection_h
#define ZYLPCBFileSelection_h

#include "ZYLIProductSelection.h"

class ZYLPCBFileSelection : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPCBFileSelection();
  ~ZYLPCBFileSelection() override;
  ZYLPCBFileSelection(const ZYLPCBFileSelection&) = delete;
  ZYLPCBFileSelection& operator=(const ZYLPCBFileSelection&) = delete;

  HRESULT ExtractProducts(ZYLIContainer* iContainer, ZYLIProduct* iProduct, ZYLListValZYLBaseUnknown_var*& ioProducts);
  HRESULT GetSelectionCount(long& oCount);
  HRESULT GetRecognizedPathExtensions(ZYLListValZYLUnicodeString*& ioTypes);
  HRESULT GetCurrentFiles(ZYLListValZYLUnicodeString*& ioFiles);
  HRESULT KeepRecognizedFiles(ZYLListValZYLUnicodeString*& ioFiles, ZYLListValZYLUnicodeString*& ioTypes);
  HRESULT UnkeepAll();

 private:
  ZYLListValZYLUnicodeString* _kept = nullptr;
  ZYLListValZYLUnicodeString* _types = nullptr;
};

#endif
