/*
 * Splits, builds and edits binary names. A name is four length-prefixed fields: identifier,
 * relative part, locator type and hint. The hint is again four such fields, and the relative part
 * is a chain of length-prefixed segments. Edits split the bytes, change a field and assemble the
 * name again, so splitting and assembling must share the same width tables. The file and type
 * getters look into the hint, following a doc-id or doc-link sequence to the document it points
 * to.
 */
#include "ZYLBinaryNames.h"

#include "ZYLByteOrder.h"
#include "ZYLDocIdSequence.h"
#include "ZYLDocPathServices.h"
#include "ZYLFileServices.h"
#include "ZYLLengthPrefixedFields.h"
#include "ZYLNameServices.h"

#include <cstring>
#include <string>

namespace {

// Bytes taken by the length in front of each field, in field order. One byte limits the identifier
// and the locator type to 255 bytes each.
constexpr int kNameWidths[4] = {1, 4, 1, 4};
// Document type, document name, additional infos and last part. The two-byte length limits the
// document name to 65535 bytes.
constexpr int kHintWidths[4] = {1, 2, 4, 1};
constexpr int kSegmentWidth = 2;

// Splits a name or a hint laid out with iWidths: every field that is there
// must lie inside the bytes, and nothing may follow the last one. A single
// byte is never valid; no bytes at all are valid only when iEmptyIsValid.
bool SplitFields(const _SEQUENCE_octet& iBytes, const int* iWidths, bool iEmptyIsValid,
                 _SHAREDSEQUENCE_octet* const* oParts) {
  // Cleared before any check, so input shorter than two bytes leaves all four parts empty.
  for (int i = 0; i < 4; ++i) oParts[i]->Reset();
  const uint32_t length = iBytes.length();
  if (length < 2) return length == 0 && iEmptyIsValid;
  uint32_t end = 0;
  int read = ZYLReadLengthPrefixedFields(iBytes.buffer(), length, 0, iWidths, 4, oParts, end);
  // Requiring the end to meet the length refuses bytes left over after the last field.
  return read >= 0 && end == length;
}

bool AssembleFields(const int* iWidths, const _SEQUENCE_octet& i0, const _SEQUENCE_octet& i1,
                    const _SEQUENCE_octet& i2, const _SEQUENCE_octet& i3, _SEQUENCE_octet& oOut) {
  const _SEQUENCE_octet* parts[4] = {&i0, &i1, &i2, &i3};
  return ZYLWriteLengthPrefixedFields(nullptr, 0, iWidths, 4, parts, 0, oOut);
}

_SEQUENCE_octet Marker(const char* iText, uint32_t iLength) {
  return _SEQUENCE_octet(iLength, reinterpret_cast<const uint8_t*>(iText));
}

std::string AsText(const _SEQUENCE_octet& iBytes) {
  // An empty sequence may have no buffer, so it is not passed to the string constructor. The
  // length is explicit, so zero bytes inside the text are kept.
  return iBytes.length() ? std::string(reinterpret_cast<const char*>(iBytes.buffer()), iBytes.length())
                         : std::string();
}

// The document type part and document name part of the pointed document,
// through a doc-id or doc-link sequence when the hint carries one. False
// when a sequence does not split.
bool PointedDocumentParts(const _SEQUENCE_octet& iName, _SHAREDSEQUENCE_octet& oType,
                          _SHAREDSEQUENCE_octet& oFile) {
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  ZYLSplitName_B(iName, identifier, relative, locatorType, hint);
  _SHAREDSEQUENCE_octet docType, docName, infos, last;
  ZYLSplitHint_B(hint, docType, docName, infos, last);
  _SHAREDSEQUENCE_octet version, environment;
  // With the doc-id marker as type, the document name field holds a nested sequence, and the real
  // type and file are taken from inside it.
  if (ZYLIsDocId(docType)) return ZYLSplitDocIdSequence(docName, version, environment, oType, oFile) == S_OK;
  // A doc-link adds one more level: it holds a pointing and a pointed document, and the pointed
  // one is itself a doc-id sequence.
  if (ZYLIsDocLink(docType)) {
    _SHAREDSEQUENCE_octet pointing, pointed;
    if (ZYLSplitDocLinkSequence(docName, pointing, pointed) != S_OK) return false;
    return ZYLSplitDocIdSequence(pointed, version, environment, oType, oFile) == S_OK;
  }
  oType.Set(docType.buffer(), docType.length());
  oFile.Set(docName.buffer(), docName.length());
  return true;
}

}  // namespace

bool ZYLSplitName_B(const _SEQUENCE_octet& iName, _SHAREDSEQUENCE_octet& oIdentifier, _SHAREDSEQUENCE_octet& oRelative,
                    _SHAREDSEQUENCE_octet& oLocatorType, _SHAREDSEQUENCE_octet& oHint) {
  _SHAREDSEQUENCE_octet* parts[4] = {&oIdentifier, &oRelative, &oLocatorType, &oHint};
  // Empty input is refused here, whereas ZYLSplitHint_B accepts it as a hint with four empty
  // fields.
  return SplitFields(iName, kNameWidths, false, parts);
}

// The status is dropped in this form; a missing identifier shows as an empty name.
_SEQUENCE_octet ZYLAssembleName_B(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                                  const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint) {
  _SEQUENCE_octet name;
  ZYLAssembleName_B(name, iIdentifier, iRelative, iLocatorType, iHint);
  return name;
}

HRESULT ZYLAssembleName_B(_SEQUENCE_octet& oName, const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iRelative,
                          const _SEQUENCE_octet& iLocatorType, const _SEQUENCE_octet& iHint) {
  // The identifier is the one field a name cannot do without. A hint has no such rule and may
  // consist of empty fields.
  if (iIdentifier.length() == 0) return E_FAIL;
  return AssembleFields(kNameWidths, iIdentifier, iRelative, iLocatorType, iHint, oName) ? S_OK : E_FAIL;
}

bool ZYLSplitHint_B(const _SEQUENCE_octet& iHint, _SHAREDSEQUENCE_octet& oDocType, _SHAREDSEQUENCE_octet& oDocName,
                    _SHAREDSEQUENCE_octet& oAdditionalInfos, _SHAREDSEQUENCE_octet& oLastPart) {
  _SHAREDSEQUENCE_octet* parts[4] = {&oDocType, &oDocName, &oAdditionalInfos, &oLastPart};
  return SplitFields(iHint, kHintWidths, true, parts);
}

_SEQUENCE_octet ZYLAssembleHint_B(const _SEQUENCE_octet& iDocType, const _SEQUENCE_octet& iDocName,
                                  const _SEQUENCE_octet& iAdditionalInfos, const _SEQUENCE_octet& iLastPart) {
  _SEQUENCE_octet hint;
  ZYLAssembleHint_B(hint, iDocType, iDocName, iAdditionalInfos, iLastPart);
  return hint;
}

HRESULT ZYLAssembleHint_B(_SEQUENCE_octet& oHint, const _SEQUENCE_octet& iDocType, const _SEQUENCE_octet& iDocName,
                          const _SEQUENCE_octet& iAdditionalInfos, const _SEQUENCE_octet& iLastPart) {
  return AssembleFields(kHintWidths, iDocType, iDocName, iAdditionalInfos, iLastPart, oHint) ? S_OK : E_FAIL;
}

_SEQUENCE_octet ZYLAppendName_B(const _SEQUENCE_octet& iName, const _SEQUENCE_octet& iSegment) {
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  if (!ZYLSplitName_B(iName, identifier, relative, locatorType, hint)) return {};
  // Tested after the split, so an empty segment returns the name unchanged only when the name is
  // well formed.
  if (iSegment.length() == 0) return iName;
  _SEQUENCE_octet chain;
  const _SEQUENCE_octet* segment[1] = {&iSegment};
  // The existing chain is passed as the prefix and the segment is written behind it. A segment of
  // 3 bytes lengthens the chain by 5, two of them for its length.
  if (!ZYLWriteLengthPrefixedFields(relative.buffer(), relative.length(), &kSegmentWidth, 1, segment, 1, chain))
    return {};
  return ZYLAssembleName_B(identifier, chain, locatorType, hint);
}

bool GetNamingContextName_B(const _SEQUENCE_octet& iName, _SEQUENCE_octet& oContextName,
                            _SEQUENCE_octet& oLastSegment) {
  // Cleared before iName is read, so neither output may be the same object as iName. A false
  // return leaves both empty.
  oContextName = _SEQUENCE_octet();
  oLastSegment = _SEQUENCE_octet();
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  if (!ZYLSplitName_B(iName, identifier, relative, locatorType, hint)) return false;
  const uint32_t length = relative.length();
  // Two bytes are just the length of a single empty segment, so there is no segment to cut off.
  if (length == 0 || length == 2) return false;
  // Walk the chain to the start of its last segment.
  uint32_t lastStart = 0, position = 0;
  _SHAREDSEQUENCE_octet segment;
  _SHAREDSEQUENCE_octet* parts[1] = {&segment};
  // Each pass moves to the next segment and remembers where the current one began. With segments
  // of 3 and 4 bytes the chain is 11 bytes long: the passes start at 0 and 5, lastStart ends as 5,
  // and the context keeps the first 5 bytes.
  while (position < length) {
    uint32_t end = 0;
    if (ZYLReadLengthPrefixedFields(relative.buffer(), length, position, &kSegmentWidth, 1, parts, end) != 1)
      return false;
    lastStart = position;
    position = end;
  }
  // With a single segment lastStart is 0, so the context name has an empty relative part.
  _SHAREDSEQUENCE_octet context(relative.buffer(), lastStart);
  _SEQUENCE_octet contextName;
  if (ZYLAssembleName_B(contextName, identifier, context, locatorType, hint) != S_OK) return false;
  // The outputs are filled only after every step that can fail.
  oContextName.Swap(contextName);
  oLastSegment = _SEQUENCE_octet(segment.length(), segment.buffer());
  return true;
}

_SEQUENCE_octet ZYLReplaceDocStorageName(const _SEQUENCE_octet& iName, const ZYLUnicodeString& iStorageName) {
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  ZYLSplitName_B(iName, identifier, relative, locatorType, hint);
  _SHAREDSEQUENCE_octet docType, docName, infos, last;
  ZYLSplitHint_B(hint, docType, docName, infos, last);
  _SEQUENCE_octet newHint;
  // Only the document name changes; the type, the infos and the last part are carried over into
  // the new hint.
  if (ZYLAssembleHint_B(newHint, docType, UnicodeToSequence(iStorageName), infos, last) != S_OK) return {};
  return ZYLAssembleName_B(identifier, relative, locatorType, newHint);
}

_SEQUENCE_octet ExtractShortestName_B(const _SEQUENCE_octet&) { return {}; }

// Joins two names: the document gives the identifier, the document type and the document name,
// while the object gives the relative part, the infos and the last part. The object's own
// identifier is not used.
HRESULT ZYLCreateCompleteName_B(_SEQUENCE_octet& oCompleteName, const _SEQUENCE_octet& iDocumentName,
                                const _SEQUENCE_octet& iObjectName) {
  _SHAREDSEQUENCE_octet docId, docRelative, docLocator, docHint;
  _SHAREDSEQUENCE_octet docType, docName, docInfos, docLast;
  if (!ZYLSplitName_B(iDocumentName, docId, docRelative, docLocator, docHint) ||
      !ZYLSplitHint_B(docHint, docType, docName, docInfos, docLast))
    return E_FAIL;
  _SHAREDSEQUENCE_octet objId, objRelative, objLocator, objHint;
  if (!ZYLSplitName_B(iObjectName, objId, objRelative, objLocator, objHint)) return E_FAIL;
  _SHAREDSEQUENCE_octet objType, objName, objInfos, objLast;
  ZYLSplitHint_B(objHint, objType, objName, objInfos, objLast);
  _SEQUENCE_octet hint;
  if (ZYLAssembleHint_B(hint, docType, docName, objInfos, objLast) != S_OK) return E_FAIL;
  // The document's locator type wins, and the object's is used only when the document has none.
  const _SEQUENCE_octet& locator = docLocator.length() ? docLocator : objLocator;
  return ZYLAssembleName_B(oCompleteName, docId, objRelative, locator, hint);
}

// Takes apart what ZYLCreateCompleteName_B joins. Joining the two results again does not bring
// back the folder of a catalog, which is cut off here.
HRESULT ZYLExtractCompleteName_B(const _SEQUENCE_octet& iCompleteName, _SEQUENCE_octet& oDocumentName,
                                 _SEQUENCE_octet& oObjectName) {
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  _SHAREDSEQUENCE_octet docType, docName, infos, last;
  if (!ZYLSplitName_B(iCompleteName, identifier, relative, locatorType, hint) ||
      !ZYLSplitHint_B(hint, docType, docName, infos, last))
    return E_FAIL;
  _SEQUENCE_octet document(docName);
  const std::string type = AsText(docType);
  // c_str() would end at an embedded zero byte, and a longer type could then pass for a catalog
  // type, so such types are ruled out first.
  if (type.find('\0') == std::string::npos && IsCatalogType(type.c_str()) == S_OK) {
    // A catalog is known by its file name alone.
    const std::string path = AsText(docName);
    // Both kinds of slash count. In "/parts/bolts.catalog" the last one is at 6, so the copy
    // starts at 7 and leaves "bolts.catalog".
    const size_t cut = path.find_last_of("/\\");
    const size_t start = cut == std::string::npos ? 0 : cut + 1;
    document = _SEQUENCE_octet(static_cast<uint32_t>(path.size() - start),
                               reinterpret_cast<const uint8_t*>(path.data() + start));
  }
  const _SEQUENCE_octet empty;
  _SEQUENCE_octet documentHint, objectHint;
  // The hint is divided between the two names: type and document name go to the document, infos
  // and last part to the object.
  if (ZYLAssembleHint_B(documentHint, docType, document, empty, empty) != S_OK ||
      ZYLAssembleHint_B(objectHint, empty, empty, infos, last) != S_OK)
    return E_FAIL;
  _SEQUENCE_octet documentName, objectName;
  // Both names carry the same identifier, but only the document name keeps the locator type.
  if (ZYLAssembleName_B(documentName, identifier, empty, locatorType, documentHint) != S_OK) return E_FAIL;
  HRESULT status = ZYLAssembleName_B(objectName, identifier, relative, empty, objectHint);
  // The document name is delivered even when the object name could not be assembled; oObjectName
  // is then left untouched.
  oDocumentName.Swap(documentName);
  if (status == S_OK) oObjectName.Swap(objectName);
  return status;
}

ZYLUnicodeString GetFileFromName_B(const _SEQUENCE_octet& iName) {
  _SHAREDSEQUENCE_octet type, file;
  // A doc-id or doc-link sequence that does not split gives an empty string, not an error.
  if (!PointedDocumentParts(iName, type, file)) return ZYLUnicodeString();
  return SequenceToUnicode(file);
}

ZYLUnicodeString GetDocTypeFromName_B(const _SEQUENCE_octet& iName) {
  _SHAREDSEQUENCE_octet type, file;
  if (!PointedDocumentParts(iName, type, file)) return ZYLUnicodeString();
  return SequenceToUnicode(type);
}

const _SEQUENCE_octet& ZYLGetDocIdId() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid. The 5 bytes leave out the closing zero.
  static const _SEQUENCE_octet marker = Marker("DocId", 5);
  return marker;
}

const _SEQUENCE_octet& ZYLGetDocLinkId() {
  static const _SEQUENCE_octet marker = Marker("DocLink", 8);  // with its zero byte
  return marker;
}

// The whole part has to equal the marker. For a doc-link that includes the zero byte, so the seven
// letters alone do not match.
bool ZYLIsDocId(const _SEQUENCE_octet& iPart) { return iPart == ZYLGetDocIdId(); }
bool ZYLIsDocLink(const _SEQUENCE_octet& iPart) { return iPart == ZYLGetDocLinkId(); }
