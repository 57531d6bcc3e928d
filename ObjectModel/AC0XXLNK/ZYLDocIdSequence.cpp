/*
 * Cuts doc-id and doc-link byte sequences into their fields without copying, so the input must
 * outlive the outputs. Both functions empty their outputs, check the length and let the shared
 * field reader do the walk.
 */
#include "ZYLDocIdSequence.h"

#include "ZYLLengthPrefixedFields.h"

namespace {
// Fields of a doc-id sequence after its version byte.
constexpr int kDocIdWidths[3] = {1, 1, 2};
// Fields of a doc-link sequence after its version byte.
constexpr int kDocLinkWidths[2] = {2, 2};
}  // namespace

HRESULT ZYLSplitDocIdSequence(const _SEQUENCE_octet& iSequence, _SHAREDSEQUENCE_octet& oVersion,
                              _SHAREDSEQUENCE_octet& oEnvironment, _SHAREDSEQUENCE_octet& oType,
                              _SHAREDSEQUENCE_octet& oIdentifier) {
  oVersion.Reset();
  oEnvironment.Reset();
  oType.Reset();
  oIdentifier.Reset();
  const uint32_t length = iSequence.length();
  // Five bytes is the least possible: one for the version and 1 + 1 + 2 for the lengths of three
  // empty fields.
  if (length <= 4) return E_FAIL;
  _SHAREDSEQUENCE_octet* parts[3] = {&oEnvironment, &oType, &oIdentifier};
  uint32_t end = 0;
  // The fields must also end exactly at the end of the input, so trailing bytes are refused.
  if (ZYLReadLengthPrefixedFields(iSequence.buffer(), length, 1, kDocIdWidths, 3, parts, end) != 3 || end != length) {
    oEnvironment.Reset();
    oType.Reset();
    oIdentifier.Reset();
    return E_FAIL;
  }
  oVersion.Set(iSequence.buffer(), 1);
  return S_OK;
}

HRESULT ZYLSplitDocLinkSequence(const _SEQUENCE_octet& iSequence, _SHAREDSEQUENCE_octet& oPointing,
                                _SHAREDSEQUENCE_octet& oPointed) {
  oPointing.Reset();
  oPointed.Reset();
  const uint32_t length = iSequence.length();
  if (length < 2 || iSequence.buffer()[0] != 1) return E_FAIL;
  _SHAREDSEQUENCE_octet* parts[2] = {&oPointing, &oPointed};
  uint32_t end = 0;
  // Here the end is not compared, so bytes after the second part are ignored.
  if (ZYLReadLengthPrefixedFields(iSequence.buffer(), length, 1, kDocLinkWidths, 2, parts, end) != 2) {
    oPointing.Reset();
    oPointed.Reset();
    return E_FAIL;
  }
  return S_OK;
}
