// Link services: finding the document a hint names (in the session, at the
// stored path, along the search order of the repository "SymbolicLinks",
// among the catalog folders of ZYLGraphicPath, or through the document
// locators), the binary names of whole documents, and the shortcuts from an
// object to its symbolic link.
//
// Paths read from documents are only ever opened as documents (through the
// document services) or tested for existence; they never reach a shell.
// Documents are loaded only when the caller allows it (the load flag, the
// NoLoad kind of the bind parameters, ProhibitLoad).
#ifndef ZYLLinkServices_h
#define ZYLLinkServices_h

#include "ZYLIDocLinkInterfaces.h"
#include "ZYLISymbolicLink.h"
#include "ZYLString.h"

#include <string>
#include <vector>

class ZYLDocument;
class ZYLILinkableObject;

// Where SeekDocument looks for a pointed document's file.
enum SeekParameters : int32_t {
  StorageNameFirst = 0,   // the stored storage name, then the search order
  SearchOrderFirst = 1,   // the search order, then the stored storage name
  StorageNameOnly = 2,    // the stored storage name only
  SearchOrderOnlyMode = 3 // the search order only
};

// The pointed document of a hint (no reference added), or null. With the
// load flag the document may be opened; a document that cannot be found
// then raises a ZYLLinkSolveError 0x20001 ("DocLinkFail"); catalogs raise
// whatever the flag. Doc-id and doc-link hints go through the document
// locators and never raise.
ZYLDocument* SeekDocument(const _SEQUENCE_octet& iHint, int32_t iMode, unsigned char iLoad);
// True when a file was found for the storage name (its path in oPath).
bool FindDocumentPath(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oPath,
                      ZYLIBindParameters* iParameters);
// The document of that storage name: opened when iLoad is set (and no
// document is being removed), otherwise only looked up in the session.
ZYLDocument* FindThroughStorageName(const ZYLUnicodeString& iType, const ZYLUnicodeString& iStorageName,
                                    unsigned char iLoad);
// oFound 1 and oPath when a file of the storage name's file name exists in
// one of the folders of "FileLinkPath".
void StorageToSearchOrder(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oPath, int& oFound);
// Appends the folders of "FileLinkPath"; true when it appended one.
bool GetSearchOrder(ZYLListValZYLString& oFolders);
// Appends the folders of "FileLinkPath2", or of "FileLinkPath" when the
// former is empty: S_OK; S_FALSE when both are empty; E_FAIL for null.
HRESULT ZYLGetSearchOrderDirectories(ZYLListValZYLUnicodeString* oFolders);
// The separator of the folders of a search order: ";".
const ZYLUnicodeString& SearchOrderSeparator();
// The one rule by which every reader of the search order ("FileLinkPath",
// "FileLinkPath2" of the repository "SymbolicLinks": these link services,
// the file locators, the product extension's model search) cuts it: the
// text split at SearchOrderSeparator (";"), in order, empty pieces left out
// (a folder may hold ":", as a drive letter does).
std::vector<std::string> ZYLSplitSearchOrder(const std::string& iText);
// The folders of the setting "FileLinkPath" (8-bit text), cut by that rule;
// empty when the setting is absent or empty.
std::vector<std::string> ZYLGetFileLinkPathFolders();
// True when "UUIDStatus" is 0 (read once).
bool IsUUIDOnlyMode();
// Forgets the kept copy of ZYLGraphicPath (read again at the next use).
void CleanLocalCatalogPath();
// True for an existing regular file.
bool LinkExistUnicodeName(const ZYLUnicodeString& iPath);
// A catalog found by the file name of iPath in the folders of
// ZYLGraphicPath (ZYLFindPath): true and its path in oFound; false when no
// folder holds it (iPath itself is never tried).
bool ZYLFindCatalogInGraphicPath(const ZYLUnicodeString& iPath, ZYLUnicodeString& oFound);
// The path of a catalog: its file name searched along ZYLGraphicPath (the
// path unchanged when it is not found there).
ZYLUnicodeString ZYLFindCatalogPath(const ZYLUnicodeString& iPath);

// The binary name of a whole document (empty for null).
_SEQUENCE_octet GetDocumentLinkableName(ZYLDocument* iDocument);
_SEQUENCE_octet GetDocumentLinkableName(const ZYLUnicodeString& iStorageName, const ZYLUnicodeString& iType);

// The symbolic link of an object (made when missing) as the named
// interface (one reference), or null.
ZYLBaseUnknown* ZYLLink_BindInterface(ZYLBaseUnknown* iObject, const char* iInterfaceName);
// The registered symbolic link of an object as the named interface, or
// null when it has none.
ZYLBaseUnknown* ZYLLink_Find(ZYLBaseUnknown* iObject, const char* iInterfaceName);

// External links kept in a named area of a linkable object: the target's
// symbolic link, its name written into the source's area and the source
// registered as the link's inverse link. Empty handlers on every failure.
ZYLISymbolicLink_var ZYLCreateExternalLink(ZYLILinkableObject* iSource, const ZYLUnicodeString& iArea,
                                           ZYLILinkableObject* iTarget, unsigned char iFlag);
// The symbolic link of the object named in the source's area (bound as
// "ZYLILinkableObject" with the parameters; link-solve errors pass through).
ZYLISymbolicLink_var ZYLSolveExternalLink(ZYLILinkableObject* iSource, const ZYLUnicodeString& iArea,
                                          ZYLIBindParameters* iParameters);
// The forms without an area keep nothing: always an empty handler.
ZYLISymbolicLink_var ZYLCreateExternalLink(ZYLILinkableObject* iSource, ZYLILinkableObject* iTarget,
                                           unsigned char iFlag);
ZYLISymbolicLink_var ZYLSolveExternalLink(ZYLILinkableObject* iSource, ZYLIBindParameters* iParameters);

#endif
