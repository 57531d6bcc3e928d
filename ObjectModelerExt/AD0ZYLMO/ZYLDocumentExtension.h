// The management of a document whose data lives in the previous-generation
// model database (extension of the late type "ZYLDocument", answering
// ZYLIManage): closing it deletes its model, compacting it garbage-collects
// and checks the model, and an internal copy of the whole document can be
// made, given and discarded (copy and paste of documents).
//
// The copy: every container streams into its entity, the model is copied,
// and a new document of the session takes the copy's root container. Its
// storage name is the document's with "_INTERNALCOPY" inserted before the
// last "."; its type is the text after that "." (a storage name without
// "." after its first character, or ending with ".", gives no copy).
//
// Lifetime: a data extension of the document; it holds at most one copy
// document (counted), removed by DiscardCopy, by the next MakeCopy and by the
// destructor. A failed copy leaves neither a copy document nor a model copy
// behind.
//
// Failures: results only (E_FAIL, 1), with traces; nothing is thrown. The
// session's current document and the current model are given back on every
// road.
#ifndef ZYLDocumentExtension_h
#define ZYLDocumentExtension_h

#include "ZYLBaseUnknown.h"

#include <memory>

class ZYLDocument;

class ZYLDocumentExtension : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDocumentExtension();
  ~ZYLDocumentExtension() override;

  // The extension of a document (made on first query), or null.
  static ZYLDocumentExtension* Of(ZYLDocument* iDocument);

  // ZYLIManage: deletes the document's model (DeleteZYLMOModel): 0 when it
  // was removed or there was none, 1 on failure.
  virtual int Close();
  // Garbage-collects and checks the model of the document's root container.
  virtual void Compact();
  // Makes the internal copy (a previous one is discarded first): 0 or
  // E_FAIL.
  virtual HRESULT MakeCopy();
  // Nothing; 0.
  virtual HRESULT AcceptCopy(int iFirst, int iSecond);
  // The copy document (not counted), or null.
  virtual ZYLDocument* GetCopy();
  // Removes the copy document; 0.
  virtual HRESULT DiscardCopy();

 private:
  ZYLDocumentExtension(const ZYLDocumentExtension&) = delete;
  ZYLDocumentExtension& operator=(const ZYLDocumentExtension&) = delete;
  ZYLDocument* Document() const;

  // The copy document, with a reference of this extension (so that the
  // session's removal of the copy leaves it valid here).
  struct Releaser {
    void operator()(ZYLDocument* iDocument) const;
  };
  std::unique_ptr<ZYLDocument, Releaser> _copy;
};

// Inserted into the storage name of a document's internal copy.
inline constexpr const char* ZYLMOInternalCopyMark = "_INTERNALCOPY";

#endif
