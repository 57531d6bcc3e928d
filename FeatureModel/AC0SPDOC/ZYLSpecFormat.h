// The feature modeler's clipboard formats.
//
// ZYLSpecFormat: a named format (registered by its construction, see
// ZYLFormat) that also matches the generic feature-container name
// "ZYLFeatCont". SpecBindNativeFormat binds the native format of a
// container type (once per name, for the life of the process, with its
// ZYLSystemSpecFileFormat); SpecBindOleInsertionFormat binds an OLE
// insertion format ("Embed Source", "Link Source") with its
// ZYLSystemOleContentFormat.
//
// ZYLSystemSpecFileFormat: feature data never travels through clipboard
// files (the clipboard holds the clipboard container itself): nothing is
// written or read; releasing a temporary container removes its document.
//
// ZYLSystemOleContentFormat: turns an OLE data object on the in-process
// clipboard ("Link Source", stream medium) or in a storage medium (any other
// name) into an OLE site container ("ZYLOleSiteCont") made in its temporary
// document "<scratch>/TempDoc.feat" (never written), holding one OLE site.
// The document lives as long as the format.
//
// Failures: 0 or null, the OLE failures traced on "SpecError".
#ifndef ZYLSpecFormat_h
#define ZYLSpecFormat_h

#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSystemFormat.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;

class ZYLSpecFormat : public ZYLFormat {
 public:
  explicit ZYLSpecFormat(const char* iName);
  ~ZYLSpecFormat() override;
  // 1 when the name is the format's own name, or "ZYLFeatCont"; 0 for null.
  int Match(const char* iName) override;
};

class ZYLSystemSpecFileFormat : public ZYLSystemFileFormat {
 public:
  explicit ZYLSystemSpecFileFormat(ZYLFormat* iFormat);
  ~ZYLSystemSpecFileFormat() override;
  int ReleaseTempoObject(ZYLBaseUnknown*& ioObject) override;
  int ObjectToTempoFile(ZYLBaseUnknown* iObject, ZYLUnicodeString& ioPath) override;
  int FileToTempoObject(const ZYLUnicodeString& iPath, ZYLBaseUnknown*& oObject) override;
};

class ZYLSystemOleContentFormat : public ZYLSystemFormat {
 public:
  explicit ZYLSystemOleContentFormat(ZYLFormat* iFormat);
  ~ZYLSystemOleContentFormat() override;
  ZYLSystemOleContentFormat(const ZYLSystemOleContentFormat&) = delete;
  ZYLSystemOleContentFormat& operator=(const ZYLSystemOleContentFormat&) = delete;

  // 1 when an OLE object was made; oObject receives the new site container
  // (a counted reference) whenever one was made.
  int ProvideTempoObject(FORMATETC* iFormat, STGMEDIUM* iMedium, ZYLBaseUnknown*& oObject) override;
  int ReleaseTempoObject(ZYLBaseUnknown*& ioObject) override;
  // Content aspect, index -1, stream medium for "Link Source", storage
  // medium for any other name.
  FORMATETC* SystemFormat() override;
  ZYLDocument* GetTempoDocument() const { return _document; }

 private:
  ZYLDocument* _document = nullptr;  // one reference held
  ZYLIContainer_var _root;
  bool _filled = false;  // the cached description is the content description
};

const ZYLFormat* SpecBindNativeFormat(const ZYLUnicodeString& iName, const char* iFullName = nullptr);
const ZYLFormat* SpecBindOleInsertionFormat(const ZYLUnicodeString& iName);

#endif
