// Names, files and storages of documents.
//
// A storage name is the path of a document's file, followed for an embedded
// document by the names of the sub-storages that lead to it, each preceded
// by "|". Paths accept '/' and '\' as separators; paths built here use '/'.
#ifndef ZYLDocPathServices_h
#define ZYLDocPathServices_h

#include "ZYLBaseUnknown.h"
#include "ZYLILinkableObject.h"
#include "ZYLLists.h"
#include "ZYLSequence.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLDocument;
class ZYLUuid;

// Names and files.
// The part of a storage name before its first "|" (the whole name when it
// has none or begins with one).
ZYLUnicodeString GetFileName(const ZYLUnicodeString& iStorageName);
// The text after the last "."; empty when the name has none.
ZYLUnicodeString GetFileExtensionName(const ZYLUnicodeString& iName);
// S_OK for the catalog types "feat" and "ZYLfct", S_FALSE for any other
// type, E_FAIL for null.
HRESULT IsCatalogType(const char* iType);
// 1 when the file of the storage name exists and cannot be written.
uint8_t GetDocAccessMode(const ZYLUnicodeString& iStorageName);
// 0 when equal once lower-cased, -1 when the first is less, 1 otherwise.
int CompareUnicodeStrings(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond);
// CompareUnicodeStrings after one trailing separator is removed from each.
int CompareDirectories(const ZYLUnicodeString& iFirst, const ZYLUnicodeString& iSecond);
// The string of a zero-terminated UTF-16 buffer (empty for null), and the
// number of units before its terminator.
ZYLUnicodeString BuildNameFromUCChar(const unsigned short* iText);
int ZYLwcslen(const unsigned short* iText);
// The platform's text form of the identifier.
ZYLUnicodeString BuildNameFromUuid(const ZYLUuid& iUuid);

// Storage names and storage chains.
// The non-empty parts between the "|" (a new list, deleted by the caller);
// a name without "|", or beginning with one, gives a list of that name.
ZYLListValZYLUnicodeString* GetStgNameList(const ZYLUnicodeString& iStorageName);
// The elements joined with "|".
ZYLUnicodeString CreateStgNameFromList(const ZYLListValZYLUnicodeString& iParts);
// The chain of ZYLStorage* from the file's root storage (first) to the
// document's storage (last), each opened in iMode (0 read, 2 write); only
// storages that exist are opened, none is created. A new list, never null,
// empty when a storage of the name cannot be opened; the caller ends it with
// CommitStorages / CloseStorages and deletes it. A document alone in its
// file lies in the sub-storage "ZYLMO1"; for an older file without it the
// chain holds the root alone (mode 0) or is empty (mode 2).
ZYLRawCollPV* GetStgListToDocStg(const ZYLUnicodeString& iStorageName, uint32_t iMode);
// The document storage of the storage manager of the file that the name's
// file name part designates, opened in iMode (0 read, 2 write): with
// iExisting 0 the manager of that file as a document file (made when there
// is none: one made here and giving no storage is removed again), otherwise
// the manager that rolls into that file, whose roll storage is answered.
// The storage belongs to the manager (never closed by the caller); null
// when there is no manager or no storage.
class ZYLStorage;
ZYLStorage* GetDocumentStorage(const ZYLUnicodeString& iName, uint32_t iMode, int iExisting);
// Commit, or Close, each storage of the chain from the last to the first,
// stopping at the first failure and answering it; E_FAIL for a null or
// empty chain, else S_OK. CloseStorages ends the storage objects: the
// chain then holds dangling pointers and is only fit for deletion.
HRESULT CommitStorages(ZYLRawCollPV* iChain);
HRESULT CloseStorages(ZYLRawCollPV* iChain);

// Pointed files.
// Finds the pointed file ioPointed again for a pointing document now at
// iCurrent and formerly at iFormer: as it is, in iCurrent's folder, at the
// same relative place, or embedded in the moved pointing document. S_OK
// (ioPointed possibly changed) or E_FAIL.
HRESULT FindDoc(const ZYLUnicodeString& iCurrent, ZYLUnicodeString& ioPointed, const ZYLUnicodeString& iFormer);
// The relative path from iFrom's folder to iTo. S_OK when the two folders
// share at least their first component, E_FAIL otherwise (oPath is still
// written) or when either path has no folder (oPath untouched).
HRESULT GetRelatPath(const ZYLUnicodeString& iFrom, const ZYLUnicodeString& iTo, ZYLUnicodeString& oPath);
// The path that iRelative gives from iBase's folder. E_FAIL when either
// path has no folder or iRelative climbs above iBase's root.
HRESULT GetAbsolutPath(const ZYLUnicodeString& iBase, const ZYLUnicodeString& iRelative, ZYLUnicodeString& oPath);
// Both outputs 0 first; found and loaded 1 when a document of the name's
// pointed file is in the session; found 1 when that file exists.
void IsDocFoundAndLoaded(const _SEQUENCE_octet& iName, uint8_t& oFound, uint8_t& oLoaded);
// The identifier of the root container recorded in the file's description:
// the status of the root storage property's GetRootContainerUuid, or E_FAIL
// when the file does not hold exactly one document storage (missing file
// included). Uses the path's storage manager, or one made for the call.
HRESULT GetRootContainerUUIDFromPath(const ZYLUnicodeString& iPath, ZYLUuid& oUuid);

// Documents and containers.
// The container and every container below it, breadth first (a new list,
// deleted by the caller). A container met twice is listed once.
ZYLListValZYLBaseUnknown_var* GetListContainers(const ZYLBaseUnknown_var& iContainer);
// 1 when no document pointing at iDocument, directly or through others,
// blocks its removal (lock, window), 0 otherwise. oClipDocument becomes 1
// when a clipboard document points at it. oClipSource is left as it is:
// no clipboard engine exists yet to tell a clipboard source.
HRESULT ZYLTestEditorForPointingDocuments(ZYLDocument* iDocument, uint8_t& oClipDocument, uint8_t& oClipSource);
// Resets the symbolic links of the document and of every container below its
// root container, so that their names are computed again (after a rename).
// Always S_OK.
HRESULT UpdateDocumentLinks(ZYLDocument* iDocument);
// The object a binary name designates, its document looked for through the
// search order only, or an empty handler: a failure that the binding raises
// as a platform error is dropped here; other exceptions pass.
ZYLILinkableObject_var BindInSession(_SEQUENCE_octet iName);

#endif
