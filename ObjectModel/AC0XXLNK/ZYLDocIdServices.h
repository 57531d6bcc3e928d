// Services of document identifiers and document links: their byte forms
// (doc-id and doc-link sequences, read by ZYLDocIdSequence.h), the pointed
// document of a binary name's hint, and the descriptor of a document file.
//
// Doc-id sequence: version 1, environment name (1-byte length), document
// type (1-byte length), identifier (2-byte little-endian length); texts in
// UTF-8. The writer always writes all three fields (an empty text has a zero
// length) so that what it writes can be read back, and refuses (E_FAIL)
// texts too long for their length field (255, 255 and 65535 bytes).
// Doc-link sequence: version 1, then the pointing and the pointed doc-id
// sequences, each with a 2-byte little-endian length.
//
// Every service returns E_FAIL for a null object or an empty sequence where
// one is needed, otherwise the status of the first failing step; none of
// them throws. Out pointers receive one reference for the caller.
#ifndef ZYLDocIdServices_h
#define ZYLDocIdServices_h

#include "ZYLDocIdSequence.h"
#include "ZYLIDocLinkInterfaces.h"

class ZYLDocument;

HRESULT ZYLCreateSequenceFromDocId(_SEQUENCE_octet& oSequence, ZYLIDocId* iId, const ZYLUnicodeString& iType);
HRESULT ZYLCreateSequenceFromLinkId(_SEQUENCE_octet& oSequence, ZYLIDocLink* iLink);
// The doc-id sequence of a document as its environment identifies it: the
// identifier that the document's environment (the one it holds, else the
// "File" environment) recovers for its storage name, with the document's
// type (its IsA).
HRESULT ZYLCreateSequenceFromDocument(_SEQUENCE_octet& oSequence, ZYLDocument* iDocument);
// E_FAIL when the environment, type or identifier is empty.
HRESULT ZYLAssembleDocIdSequence(_SEQUENCE_octet& oSequence, const _SEQUENCE_octet& iVersion,
                                 const _SEQUENCE_octet& iEnvironment, const _SEQUENCE_octet& iType,
                                 const _SEQUENCE_octet& iIdentifier);
// E_FAIL when either part is empty.
HRESULT ZYLAssembleDocLinkSequence(_SEQUENCE_octet& oSequence, const _SEQUENCE_octet& iPointing,
                                   const _SEQUENCE_octet& iPointed);

// The identifier (made by the environment named in the sequence) and the
// document type.
HRESULT ZYLCreateDocIdFromSequence(ZYLIDocId** oId, ZYLUnicodeString& oType, const _SEQUENCE_octet& iSequence);
// The pointed document of a binary name whose hint is a doc-id hint or of
// the first form (type and path); E_FAIL for a doc-link hint.
HRESULT ZYLCreateDocIdFromNameB(ZYLIDocId** oId, ZYLUnicodeString& oType, const _SEQUENCE_octet& iName);
HRESULT ZYLCreateDocLinkFromSequence(ZYLIDocLink** oLink, const _SEQUENCE_octet& iSequence);
// For a binary name with a doc-link hint only.
HRESULT ZYLCreateDocLinkFromNameB(ZYLIDocLink** oLink, const _SEQUENCE_octet& iName);
HRESULT ZYLCreateDocLinkFromDocId(ZYLIDocLink** oLink, ZYLIDocId* iId, const ZYLUnicodeString& iType);

// The pointed document's environment name, type and identifier, for every
// form of hint: as views into the hint, and as texts.
HRESULT ZYLGetPtdDocInfosFromHint(const _SEQUENCE_octet& iHint, _SHAREDSEQUENCE_octet& oEnvironment,
                                  _SHAREDSEQUENCE_octet& oType, _SHAREDSEQUENCE_octet& oIdentifier);
HRESULT ZYLGetPtdDocInfosFromHint(ZYLUnicodeString& oEnvironment, ZYLUnicodeString& oType,
                                  ZYLUnicodeString& oIdentifier, const _SEQUENCE_octet& iHint);
// The name with a first-form hint rewritten as a doc-id hint; S_FALSE and an
// unchanged copy when the hint already is a doc-id or doc-link hint.
HRESULT ZYLUpdateNameB(const _SEQUENCE_octet& iName, _SEQUENCE_octet& oName);

// The descriptor of the document stored at iPath (its storage property),
// carrying the identifier iId. For a file that holds no document yet, a new
// description of type iType (or the path's extension).
HRESULT ZYLCreateDocDescriptor(ZYLIDocDescriptor** oDescriptor, ZYLIDocId* iId, const ZYLUnicodeString& iPath,
                               const ZYLUnicodeString& iType);

#endif
