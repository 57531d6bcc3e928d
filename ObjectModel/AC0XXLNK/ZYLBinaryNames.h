// Binary names: the persistent names of pointed objects.
//
// A name is four length-prefixed fields, lengths little-endian:
//   identifier   (1-byte length, 1 to 255 bytes)
//   relative name (4-byte length): segments of a 16-bit length and bytes,
//                 each naming the next object inside the previous one
//   locator type (1-byte length): the locator that resolves the name
//   hint         (4-byte length)
// Trailing empty fields are left out. A hint is four parts in the same way:
//   document type (1-byte length), document name (2-byte length),
//   additional infos (4-byte length), last modification id (1-byte length).
// The document type part is "DocId" or "DocLink\0" when the document name
// part holds a doc-id or doc-link sequence (ZYLDocIdSequence.h); otherwise
// they hold the pointed document's type and storage name in UTF-8.
//
// Splitters fill views (ZYLSharedSequence.h) that point into the sequence
// being split. Assemblers refuse a part too long for its length field: the
// result is then empty (or E_FAIL with the output untouched), never cut.
#ifndef ZYLBinaryNames_h
#define ZYLBinaryNames_h

#include "ZYLSharedSequence.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

// Names.
// True when the name is well formed; the views then hold its four fields
// (absent trailing ones empty). Every view is reset first; on failure the
// fields read before the fault keep their values.
bool ZYLSplitName_B(const _SEQUENCE_octet& iName, _SHAREDSEQUENCE_octet& oIdentifier, _SHAREDSEQUENCE_octet& oRelative,
                    _SHAREDSEQUENCE_octet& oLocatorType, _SHAREDSEQUENCE_octet& oHint);
// The assembled name; empty for an empty identifier or a part too long.
_SEQUENCE_octet ZYLAssembleName_B(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                                  const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint);
// The same into oName (inputs may be views into it): S_OK, or E_FAIL with
// oName untouched.
HRESULT ZYLAssembleName_B(_SEQUENCE_octet& oName, const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                          const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint);

// Hints. An empty hint is a valid hint with four empty parts.
bool ZYLSplitHint_B(const _SEQUENCE_octet& iHint, _SHAREDSEQUENCE_octet& oDocType, _SHAREDSEQUENCE_octet& oDocName,
                    _SHAREDSEQUENCE_octet& oAdditionalInfos, _SHAREDSEQUENCE_octet& oLastPart);
// The assembled hint; empty for four empty parts, and also when a part is
// too long (use the second form to tell the two apart).
_SEQUENCE_octet ZYLAssembleHint_B(const _SEQUENCE_octet& iDocType, const _SEQUENCE_octet& iDocName,
                                  const _SEQUENCE_octet& iAdditionalInfos, const _SEQUENCE_octet& iLastPart);
// S_OK, or E_FAIL with oHint untouched when a part is too long.
HRESULT ZYLAssembleHint_B(_SEQUENCE_octet& oHint, const _SEQUENCE_octet& iDocType, const _SEQUENCE_octet& iDocName,
                          const _SEQUENCE_octet& iAdditionalInfos, const _SEQUENCE_octet& iLastPart);

// Editing.
// The name with one more segment at the end of its relative name; a copy
// for an empty segment; empty when the name does not split or the segment
// (at most 65535 bytes) or the result does not fit.
_SEQUENCE_octet ZYLAppendName_B(const _SEQUENCE_octet& iName, const _SEQUENCE_octet& iSegment);
// True when the name splits and its relative name is neither empty nor two
// bytes long (and is a well-formed chain of segments): oContextName is the
// name without its last segment, oLastSegment a copy of that segment. Both
// are emptied first.
bool GetNamingContextName_B(const _SEQUENCE_octet& iName, _SEQUENCE_octet& oContextName,
                            _SEQUENCE_octet& oLastSegment);
// The name whose hint's document name part is the UTF-8 of iStorageName,
// everything else kept; empty when the result cannot be made.
_SEQUENCE_octet ZYLReplaceDocStorageName(const _SEQUENCE_octet& iName, const ZYLUnicodeString& iStorageName);
// Always an empty sequence.
_SEQUENCE_octet ExtractShortestName_B(const _SEQUENCE_octet& iName);

// Complete names: the name of a document joined with the name of an
// object inside it.
HRESULT ZYLCreateCompleteName_B(_SEQUENCE_octet& oCompleteName, const _SEQUENCE_octet& iDocumentName,
                                const _SEQUENCE_octet& iObjectName);
HRESULT ZYLExtractCompleteName_B(const _SEQUENCE_octet& iCompleteName, _SEQUENCE_octet& oDocumentName,
                                 _SEQUENCE_octet& oObjectName);

// The pointed document of a name: its storage name and its type (empty when
// the name or its hint cannot be read).
ZYLUnicodeString GetFileFromName_B(const _SEQUENCE_octet& iName);
ZYLUnicodeString GetDocTypeFromName_B(const _SEQUENCE_octet& iName);

// The markers of the document type part: "DocId" (5 bytes) and "DocLink"
// with its zero byte (8 bytes); a part is a marker only when equal byte for
// byte.
const _SEQUENCE_octet& ZYLGetDocIdId();
const _SEQUENCE_octet& ZYLGetDocLinkId();
bool ZYLIsDocId(const _SEQUENCE_octet& iPart);
bool ZYLIsDocLink(const _SEQUENCE_octet& iPart);

#endif
