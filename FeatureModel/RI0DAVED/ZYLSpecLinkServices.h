// Services that the feature code shares around links between documents:
// status texts, the bind flavour kept on features and the bind parameters it
// stands for, and the completion of a link's binary name so that it can be
// bound from anywhere.
//
// Bind flavour: 3 stands for the object modeler's default parameters; 2 for
// parameters that forbid loading a document (NoLoad 1); 1 for parameters
// whose search-order kind is 0; 0 for empty parameters.
//
// Lifetime: FlavorToBindParams answers new parameters with one reference for
// the caller. Nothing here throws.
#ifndef ZYLSpecLinkServices_h
#define ZYLSpecLinkServices_h

#include "ZYLSequence.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLIBindParameters;

enum ZYLFlavorParam : int { ZYLFlavorEmpty = 0, ZYLFlavorSearch = 1, ZYLFlavorNoLoad = 2, ZYLFlavorDefault = 3 };

// "S_OK", "S_FALSE", "E_NOTIMPL", "E_NOINTERFACE", "E_FAIL", "E_UNEXPECTED",
// else "<unknown HRESULT>".
ZYLUnicodeString Hresult2String(long iStatus);

// The flavour of parameters: 0 for null; 2 when NoLoad is 1, else 1 when the
// search-order kind is 0, else 0.
ZYLFlavorParam BindToFlavorParams(ZYLIBindParameters* iParameters);
// New parameters of a flavour (see above).
ZYLIBindParameters* FlavorToBindParams(ZYLFlavorParam iFlavour);
inline ZYLIBindParameters* FlavorToBindParams(int iFlavour) {
  return FlavorToBindParams(static_cast<ZYLFlavorParam>(iFlavour));
}

// The complete name of an object that a link names (iName) through entry
// iIndex of the pointing document's link table: 1 with oName set when it can
// be bound from anywhere, 0 otherwise. With an index and a document the link
// table completes it; an inter-document name is kept; an intra-document name
// (empty document type in its hint) gets the pointing document's class and
// storage name in its hint.
int GetCompleteName(_SEQUENCE_octet& oName, ZYLDocument* iPointingDocument, const _SEQUENCE_octet& iName,
                    int iIndex);
// The name rebuilt for a document: the hint's document type and name become
// the document's class name and storage name, its last two parts kept. 0
// when the name or hint does not split or the document has no storage name
// (the traces of GetCompleteName are written).
int CompleteIntraDocumentName(_SEQUENCE_octet& oName, ZYLDocument* iPointingDocument, const _SEQUENCE_octet& iName);

// The pointed document named by a binary name (GetFileFromName_B); 0.
long GetDocNameFromSequence(const _SEQUENCE_octet& iName, ZYLUnicodeString& oName);

class ZYLSpecNamed;
class ZYLFeatContainer;
class ZYLBaseUnknown;
// The feature container that holds a feature, or the owner feature of an
// attribute; null when none.
ZYLFeatContainer* ZYLSpecPlugOf(const ZYLSpecNamed* iObject);
// The document of that container, or null.
ZYLDocument* ZYLSpecDocumentOf(const ZYLSpecNamed* iObject);
// The feature container behind a container handler (the container itself,
// or the extension answering ZYLIFeatPlug on its plug), or null.
ZYLFeatContainer* ZYLSpecFeatContainerOf(ZYLBaseUnknown* iContainer);

#endif
