// Product selection from files: a late type answers ZYLIProductSelection
// and ZYLIProductFileSelection to say which file types it recognizes, keep
// the proposed files of those types, and make one product per kept file
// under a product of an assembly. Lists handed out by reference are made
// when the caller's pointer is null; the caller owns them.
//
// ZYLIAsmPiecesFactory (on an assembly's container) makes product
// references by name.
//
// ZYLPrdFileSplit splits a file path into its folder (with its last "/"),
// its name without extension (the part number of the file's product) and
// the path itself; E_FAIL for a path without a name. PrdTestUniquePartNumber
// answers 1 when no product of iTop's tree (iTop included) other than
// iProduct has the part number, else 0.
#ifndef ZYLIProductSelection_h
#define ZYLIProductSelection_h

#include "ZYLDictionary.h"
#include "ZYLIProduct.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLUnicodeString.h"

class ZYLIProductSelection : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIProductSelection);

 public:
  virtual HRESULT ExtractProducts(ZYLIContainer* iContainer, ZYLIProduct* iProduct,
                                  ZYLListValZYLBaseUnknown_var*& ioProducts) = 0;
  virtual HRESULT GetSelectionCount(long& oCount) = 0;
};
ZYLDeclareHandler(ZYLIProductSelection);

class ZYLIProductFileSelection : public ZYLIProductSelection {
  ZYLDeclareInterface(ZYLIProductFileSelection);

 public:
  virtual HRESULT GetRecognizedPathExtensions(ZYLListValZYLUnicodeString*& ioTypes) = 0;
  virtual HRESULT GetCurrentFiles(ZYLListValZYLUnicodeString*& ioFiles) = 0;
  virtual HRESULT KeepRecognizedFiles(ZYLListValZYLUnicodeString*& ioFiles, ZYLListValZYLUnicodeString*& ioTypes) = 0;
  virtual HRESULT UnkeepAll() = 0;
};
ZYLDeclareHandler(ZYLIProductFileSelection);

class ZYLIAsmPiecesFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAsmPiecesFactory);

 public:
  // A new product reference named iName (one reference for the caller).
  virtual HRESULT CreateProductReference(const ZYLUnicodeString& iName, int iFlag, ZYLIProduct*& oProduct) = 0;
};
ZYLDeclareHandler(ZYLIAsmPiecesFactory);

// ZYLIPrdRepresentations (answered by every product): the product's
// shape representations made of files. AddShapeRepresentation (name,
// file path, behaviour, ioMade, flag) gives the product a representation
// of the file under the name, replacing one of that name (ioMade 1 for a
// new name, 0 for a replaced one); E_FAIL, nothing changed, for an empty
// name or path. GetShapeRepresentationPath answers the file of a name,
// E_FAIL for none. Kept in memory beside the product (a data extension),
// gone with it.
class ZYLIPrdRepresentations : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrdRepresentations);

 public:
  virtual HRESULT AddShapeRepresentation(const ZYLUnicodeString& iName, const ZYLUnicodeString& iPath,
                                         const ZYLUnicodeString& iBehaviour, int& ioMade, int iFlag) = 0;
  virtual HRESULT GetShapeRepresentationPath(const ZYLUnicodeString& iName, ZYLUnicodeString& oPath) = 0;
};
ZYLDeclareHandler(ZYLIPrdRepresentations);

HRESULT ZYLPrdFileSplit(const ZYLUnicodeString& iPath, ZYLUnicodeString& oFolder, ZYLUnicodeString& oPartNumber,
                        ZYLUnicodeString& oPath);
int PrdTestUniquePartNumber(ZYLIProduct* iProduct, const ZYLUnicodeString& iPartNumber, ZYLIProduct* iTop);

template <class T>
class TIEZYLIProductSelection : public ZYLTie<ZYLIProductSelection, T> {
 public:
  using ZYLTie<ZYLIProductSelection, T>::ZYLTie;
  HRESULT ExtractProducts(ZYLIContainer* c, ZYLIProduct* p, ZYLListValZYLBaseUnknown_var*& l) override {
    return this->Target()->ExtractProducts(c, p, l);
  }
  HRESULT GetSelectionCount(long& n) override { return this->Target()->GetSelectionCount(n); }
};

template <class T>
class TIEZYLIProductFileSelection : public ZYLTie<ZYLIProductFileSelection, T> {
 public:
  using ZYLTie<ZYLIProductFileSelection, T>::ZYLTie;
  HRESULT ExtractProducts(ZYLIContainer* c, ZYLIProduct* p, ZYLListValZYLBaseUnknown_var*& l) override {
    return this->Target()->ExtractProducts(c, p, l);
  }
  HRESULT GetSelectionCount(long& n) override { return this->Target()->GetSelectionCount(n); }
  HRESULT GetRecognizedPathExtensions(ZYLListValZYLUnicodeString*& t) override {
    return this->Target()->GetRecognizedPathExtensions(t);
  }
  HRESULT GetCurrentFiles(ZYLListValZYLUnicodeString*& f) override { return this->Target()->GetCurrentFiles(f); }
  HRESULT KeepRecognizedFiles(ZYLListValZYLUnicodeString*& f, ZYLListValZYLUnicodeString*& t) override {
    return this->Target()->KeepRecognizedFiles(f, t);
  }
  HRESULT UnkeepAll() override { return this->Target()->UnkeepAll(); }
};

template <class T>
class TIEZYLIPrdRepresentations : public ZYLTie<ZYLIPrdRepresentations, T> {
 public:
  using ZYLTie<ZYLIPrdRepresentations, T>::ZYLTie;
  HRESULT AddShapeRepresentation(const ZYLUnicodeString& n, const ZYLUnicodeString& p, const ZYLUnicodeString& b,
                                 int& m, int f) override {
    return this->Target()->AddShapeRepresentation(n, p, b, m, f);
  }
  HRESULT GetShapeRepresentationPath(const ZYLUnicodeString& n, ZYLUnicodeString& p) override {
    return this->Target()->GetShapeRepresentationPath(n, p);
  }
};

#endif
