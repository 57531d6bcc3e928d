// Reading of the document-identifier and document-link sequences that a
// binary name's hint may carry.
//
// Doc-id sequence: version (1 byte), environment name (1-byte length, bytes),
// document type (1-byte length, bytes), identifier (16-bit little-endian
// length, bytes). Doc-link sequence: version 1 (1 byte), then the pointing
// and the pointed doc-id sequences, each with a 16-bit little-endian length.
#ifndef ZYLDocIdSequence_h
#define ZYLDocIdSequence_h

#include "ZYLSharedSequence.h"
#include "ZYLTypes.h"

// The four parts as views into iSequence. S_OK only for a complete sequence
// of exactly E + T + I + 5 bytes; E_FAIL otherwise (every output is emptied
// first; the version byte is not checked).
HRESULT ZYLSplitDocIdSequence(const _SEQUENCE_octet& iSequence, _SHAREDSEQUENCE_octet& oVersion,
                              _SHAREDSEQUENCE_octet& oEnvironment, _SHAREDSEQUENCE_octet& oType,
                              _SHAREDSEQUENCE_octet& oIdentifier);
// The pointing and the pointed doc-id sequences as views into iSequence.
// E_FAIL when the first byte is not 1 or a declared length runs past the end.
HRESULT ZYLSplitDocLinkSequence(const _SEQUENCE_octet& iSequence, _SHAREDSEQUENCE_octet& oPointing,
                                _SHAREDSEQUENCE_octet& oPointed);

#endif
