// Root containers of documents kept in the entity-model database: a new one
// for a document, or the one of a model read from its origin; the origin of
// a model from a name; the compound container of a document; the plug of an
// entity given by record number, queried for an interface.
//
// Model origins. A name is one of:
//   "ISTO:..." or "http://..."  used unchanged;
//   "DBMS:" + 8 chars "/" 8 chars "." 18 chars ":" 16 chars, then ";" or the
//            end: the origin is the 50 characters of the four fields packed;
//   otherwise a file path, optionally after "FILE:", whose directories are
//            separated by "/" or "\": the origin is a directory, "/" and the
//            file name (a bare file name under policy 0 stays bare).
// Only file origins are read here: a database or network origin gives the
// save-load error 6077 when a model is to be loaded from it.
//
// File link path: the setting "FileLinkPath" of the repository
// "SymbolicLinks", directories separated by ";", cut by the object modeler's
// one rule (ZYLGetFileLinkPathFolders, ZYLLinkServices.h). Paths read from names are
// only tested for existence and handed to the store's model read (gimread),
// which opens them for reading through the persistence plug-in; nothing is
// written, executed or deleted through them.
//
// Failures: the functions answer null, 0 or an empty text and leave a
// ZYLSaveLoadError of "OMZYLSaveLoadError" in the session where stated;
// nothing throws here (errors raised by plugs while they are made pass).
// Traces go to "OMZylmo". The current document is restored on every road of
// ZYLMOCreateRootContainer.
#ifndef ZYLMORootContainer_h
#define ZYLMORootContainer_h

#include "ZYLIDocumentInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ZYLDocument;

// Where ZYLMOGetModelOrigin looks for a model file.
enum SearchPolicy : int {
  ZYLMOGivenDirectory = 0,         // the given directory, unchecked
  ZYLMOGivenPathIfExists = 1,      // the given path when the file exists there
  ZYLMOGivenPathThenLinkPath = 2,  // the given path, else the file link path
  ZYLMOLinkPathThenGivenPath = 3   // the file link path, else the given path
};

// The document's root container as the named interface (one reference):
// its first container when it lists one, else a new root container of the
// type (with its time stamp and compound container); null on failure.
ZYLBaseUnknown* ZYLMOCreateRootContainer(ZYLDocument* iDocument, const char* iType, const char* iInterfaceName,
                                         const char* iSuperType);
// The root container of the model named, read when not loaded yet, added to
// the document, as the named interface (one reference); null on failure
// (6077, or the read error, left in the session). iFlag is not read.
ZYLBaseUnknown* ZYLMOLoadRootContainer(ZYLDocument* iDocument, const char* iName, unsigned char iFlag,
                                       const char* iInterfaceName);

// The origin of the model named: the length of the name in bytes when one
// is found (written into oOrigin), 0 otherwise (oOrigin empty). The buffer
// form writes only when the origin with its terminating zero fits in iSize
// bytes; an origin that does not fit gives 0 and an empty buffer.
int ZYLMOGetModelOrigin(const char* iName, std::string& oOrigin, SearchPolicy iPolicy);
int ZYLMOGetModelOrigin(const char* iName, char* oOrigin, size_t iSize, SearchPolicy iPolicy);
// The first directory of the file link path holding the file (directly or
// with its blanks substituted), or an empty text.
void ZYLMOSearchMemberInFileLinkPath(const char* iFileName, std::string& oDirectory);
// The text with each blank replaced by the byte 177. The buffer form: 0, or
// -1 (buffer untouched) when the text with its terminating zero does not fit
// in iSize bytes.
std::string substitute_special_characters(const char* iText);
int substitute_special_characters(const char* iText, char* oBuffer, size_t iSize);

// The document's compound container (a member of its root container whose
// implementation is a kind of "ZYLCompoundCont"); empty when there is none.
ZYLIContainer_var FindCompoundContainer(ZYLDocument* iDocument);

// The plug of record iJele of the model whose address is iModelNumber (the
// current model when that is no loaded model), queried for the interface
// (one reference); null when there is no such entity, plug or interface.
ZYLBaseUnknown* ZYLMOBindInterface(int iJele, const IID& iIID, uintptr_t iModelNumber);
ZYLBaseUnknown* ZYLMOBindInterface(int iJele, const char* iInterfaceName, uintptr_t iModelNumber);

// The byte that replaces a blank in file names.
inline constexpr unsigned char ZYLMOBlankSubstitute = 177;
// Length of a packed database origin.
inline constexpr size_t ZYLMODbmsOriginLength = 50;

#endif
