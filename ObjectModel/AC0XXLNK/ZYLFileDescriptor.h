// A document file seen from outside the session: its file status, the type
// of the document it stores, the root container's identifier and the link
// table, which can be edited (a pointed file replaced by another) and
// written back into the file. The file is read once, at creation.
#ifndef ZYLFileDescriptor_h
#define ZYLFileDescriptor_h

#include "ZYLFileServices.h"
#include "ZYLIDocLinkInterfaces.h"
#include "ZYLIStorageInterfaces.h"

class ZYLStorageData;
class ZYLUuid;

// What callers see of a document file: its status, a summary of the stored document, and its
// links. Answers come through the out arguments, and the HRESULT tells whether they count.
class ZYLIFileDescriptor : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFileDescriptor);

 public:
  virtual HRESULT GetFilePath(ZYLUnicodeString& oPath) = 0;
  virtual HRESULT GetSize(int& oSize) = 0;
  // oStatus: 0 when the access of ZYLFileAccess's mode is granted, -1 otherwise.
  virtual HRESULT GetAccessRight(int iMode, int& oStatus) = 0;
  // The three times come from the file status taken at creation; later changes to the file do not
  // show.
  virtual HRESULT GetCreationTime(int64_t& oTime) = 0;
  virtual HRESULT GetLastModificationTime(int64_t& oTime) = 0;
  virtual HRESULT GetLastAccessTime(int64_t& oTime) = 0;
  // E_FAIL, with an empty text, when the file's first storage holds no document.
  virtual HRESULT GetDocumentType(ZYLUnicodeString& oType) = 0;
  // E_FAIL, with oUuid left as it was, when no root container identifier was read.
  virtual HRESULT GetRootContainerUuid(ZYLUuid& oUuid) = 0;
  virtual HRESULT GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles) = 0;
  virtual HRESULT GetDocDescriptor(ZYLIDocDescriptor** oDescriptor) = 0;
  // Changes the table in memory; SaveModifications puts it in the file. E_FAIL when the file gave
  // no link table.
  virtual HRESULT ReplaceLink(const ZYLUnicodeString& iOldFile, const ZYLUnicodeString& iNewFile) = 0;
  // E_FAIL without a link table; S_OK, with nothing written, when no link was replaced.
  virtual HRESULT SaveModifications() = 0;
  virtual HRESULT RefreshData() = 0;
};
ZYLDeclareHandler(ZYLIFileDescriptor);
// Forwards each interface call to the method of the same name in T. ZYLFileDescriptor does not
// derive from the interface, so the compiler checks its signatures only through these calls: a
// method added to the interface needs a line here and a counterpart there.
template <class T>
class TIEZYLIFileDescriptor : public ZYLTie<ZYLIFileDescriptor, T> {
 public:
  using ZYLTie<ZYLIFileDescriptor, T>::ZYLTie;
  HRESULT GetFilePath(ZYLUnicodeString& o) override { return this->Target()->GetFilePath(o); }
  HRESULT GetSize(int& o) override { return this->Target()->GetSize(o); }
  HRESULT GetAccessRight(int m, int& o) override { return this->Target()->GetAccessRight(m, o); }
  HRESULT GetCreationTime(int64_t& o) override { return this->Target()->GetCreationTime(o); }
  HRESULT GetLastModificationTime(int64_t& o) override { return this->Target()->GetLastModificationTime(o); }
  HRESULT GetLastAccessTime(int64_t& o) override { return this->Target()->GetLastAccessTime(o); }
  HRESULT GetDocumentType(ZYLUnicodeString& o) override { return this->Target()->GetDocumentType(o); }
  HRESULT GetRootContainerUuid(ZYLUuid& o) override { return this->Target()->GetRootContainerUuid(o); }
  HRESULT GetPointedFileNames(ZYLListValZYLUnicodeString& o) override { return this->Target()->GetPointedFileNames(o); }
  HRESULT GetDocDescriptor(ZYLIDocDescriptor** o) override { return this->Target()->GetDocDescriptor(o); }
  HRESULT ReplaceLink(const ZYLUnicodeString& a, const ZYLUnicodeString& b) override {
    return this->Target()->ReplaceLink(a, b);
  }
  HRESULT SaveModifications() override { return this->Target()->SaveModifications(); }
  HRESULT RefreshData() override { return this->Target()->RefreshData(); }
};

class ZYLFileDescriptor : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // E_FAIL when the path does not exist; otherwise the descriptor in oOut
  // (the caller holds the only reference).
  static HRESULT CreateFileDescriptor(const ZYLUnicodeString& iPath, ZYLIFileDescriptor** oOut);

  ~ZYLFileDescriptor() override;
  ZYLFileDescriptor(const ZYLFileDescriptor&) = delete;
  ZYLFileDescriptor& operator=(const ZYLFileDescriptor&) = delete;

  HRESULT GetFilePath(ZYLUnicodeString& oPath);
  HRESULT GetSize(int& oSize);
  HRESULT GetAccessRight(int iMode, int& oStatus);
  HRESULT GetCreationTime(int64_t& oTime);
  HRESULT GetLastModificationTime(int64_t& oTime);
  HRESULT GetLastAccessTime(int64_t& oTime);
  HRESULT GetDocumentType(ZYLUnicodeString& oType);
  HRESULT GetRootContainerUuid(ZYLUuid& oUuid);
  HRESULT GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles);
  HRESULT GetDocDescriptor(ZYLIDocDescriptor** oDescriptor);
  HRESULT ReplaceLink(const ZYLUnicodeString& iOldFile, const ZYLUnicodeString& iNewFile);
  HRESULT SaveModifications();
  HRESULT RefreshData() { return E_NOTIMPL; }
  virtual ZYLIStorageData_var GetStorageData();

 private:
  // Private, so that callers go through CreateFileDescriptor, which has already checked that the
  // file status can be read.
  ZYLFileDescriptor(const ZYLUnicodeString& iPath, const ZYLFileInfo& iInfo);
  void CreateInternalData();
  // Empty when the storage tree has no children. The tree is asked again at each call, since the
  // result is not kept.
  ZYLIStorageData_var FirstChild() const;

  ZYLUnicodeString _path;
  ZYLFileInfo _info;
  ZYLUnicodeString _documentType;
  // Owned; null when the file gave no identifier.
  ZYLUuid* _rootUuid = nullptr;
  ZYLIPointedSymbols_var _linkTable;
  // Holds the reference that new gives, which goes back through Release, not delete.
  ZYLStorageData* _storageData = nullptr;
  bool _modified = false;
};

#endif
