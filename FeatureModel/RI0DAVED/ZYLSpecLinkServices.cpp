/*
 * Translates between stored link data and what is needed to bind a link: status codes to text,
 * flavours to bind parameters and back, and a link's binary name to one that also names its
 * document. GetCompleteName is the entry for names. It hands the work to the document's link
 * manager, keeps a name that already carries a document type, or passes the rest to
 * CompleteIntraDocumentName. The last three functions climb from a feature or a container handler
 * to its container and document, answering null as soon as a step finds nothing.
 */
#include "ZYLSpecLinkServices.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkTables.h"
#include "ZYLNameServices.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"

// The value is brought to HRESULT before the comparison. A code outside the list, such as
// E_OUTOFMEMORY, gives "<unknown HRESULT>".
ZYLUnicodeString Hresult2String(long iStatus) {
  switch (static_cast<HRESULT>(iStatus)) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_NOINTERFACE: return "E_NOINTERFACE";
    case E_FAIL: return "E_FAIL";
    case E_UNEXPECTED: return "E_UNEXPECTED";
    default: return "<unknown HRESULT>";
  }
}

// NoLoad is tested first, so it wins when both settings are present. ZYLFlavorDefault is never
// answered: default parameters read back as one of the other three flavours, so a caller that must
// remember 3 has to keep it itself.
ZYLFlavorParam BindToFlavorParams(ZYLIBindParameters* iParameters) {
  if (!iParameters) return ZYLFlavorEmpty;
  if (iParameters->Get(NoLoad) == 1) return ZYLFlavorNoLoad;
  return iParameters->Get(SearchOrderOnly) == 0 ? ZYLFlavorSearch : ZYLFlavorEmpty;
}

// A value outside the enumeration, which the int overload lets through, matches no test and gives
// parameters with nothing set, like ZYLFlavorEmpty.
ZYLIBindParameters* FlavorToBindParams(ZYLFlavorParam iFlavour) {
  if (iFlavour == ZYLFlavorDefault) return ZYLBindParameters::Default();
  ZYLIBindParameters* parameters = ZYLBindParams();
  if (iFlavour == ZYLFlavorNoLoad) parameters->Set(NoLoad, 1);
  if (iFlavour == ZYLFlavorSearch) parameters->Set(SearchOrderOnly, 0);
  return parameters;
}

int CompleteIntraDocumentName(_SEQUENCE_octet& oName, ZYLDocument* iPointingDocument, const _SEQUENCE_octet& iName) {
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  if (!iPointingDocument) {
    links.TraPut(1, " ^  WARNING !!! pointing document is not valuated !!!\n");
    return 0;
  }
  if (iPointingDocument->StorageName().IsEmpty()) {
    links.TraPut(1, " ^  WARNING !!! pointing document Name is not valuated !!!\n");
    return 0;
  }
  // Of the parts split here, docType and docName are read but not used again, since the pointing
  // document supplies both. The other parts go back unchanged into the new name.
  _SHAREDSEQUENCE_octet identifier, relative, type, hint, docType, docName, third, fourth;
  if (!ZYLSplitName_B(iName, identifier, relative, type, hint)) return 0;
  if (!ZYLSplitHint_B(hint, docType, docName, third, fourth)) return 0;
  _SEQUENCE_octet newHint;
  // The split helpers answer non-zero for success, while the assemble helpers answer an HRESULT,
  // hence the FAILED tests here and the plain negations above.
  if (FAILED(ZYLAssembleHint_B(newHint, UnicodeToSequence(iPointingDocument->IsA()),
                               UnicodeToSequence(iPointingDocument->StorageName()), third, fourth)))
    return 0;
  // The result is built in a local, so oName keeps its former value on failure.
  _SEQUENCE_octet name;
  if (FAILED(ZYLAssembleName_B(name, identifier, relative, type, newHint))) return 0;
  oName = name;
  return 1;
}

int GetCompleteName(_SEQUENCE_octet& oName, ZYLDocument* iPointingDocument, const _SEQUENCE_octet& iName,
                    int iIndex) {
  if (iName.length() == 0) return 0;
  // With an index and a document the link manager decides alone: if it is absent or fails, the
  // answer is 0 and the name is not examined further below.
  if (iIndex && iPointingDocument) {
    ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(iPointingDocument));
    return manager && SUCCEEDED(manager->GetCompleteName(iIndex, iName, oName)) ? 1 : 0;
  }
  ZYLTrace& links = ZYLSpecTrace(ZYLSpecChannel::Links);
  _SHAREDSEQUENCE_octet identifier, relative, type, hint, docType, docName, third, fourth;
  if (!ZYLSplitName_B(iName, identifier, relative, type, hint)) {
    links.TraPut(1, " ^  ZYLSplitName_B failed\n");
    return 0;
  }
  // An empty hint is not split. It leaves docType empty, so the name is treated as intra-document.
  if (hint.length() && !ZYLSplitHint_B(hint, docType, docName, third, fourth)) return 0;
  // This case does not need a pointing document, so it succeeds even when iPointingDocument is
  // null.
  if (docType.length()) {
    if (links.IsActive())
      links.TraPrint(1, " ^  WARNING !!! Inter-document case handled without a link manager !!! pointed doc=<%s>\n",
                     SequenceToUnicode(docName).ConvertToChar());
    oName = iName;
    return 1;
  }
  links.TraPut(1, " ^  Retrieve intra-document\n");
  return CompleteIntraDocumentName(oName, iPointingDocument, iName);
}

// The 0 is a status in the HRESULT manner, given whatever the name holds. It is the reverse of the
// functions above, where 0 means failure.
long GetDocNameFromSequence(const _SEQUENCE_octet& iName, ZYLUnicodeString& oName) {
  oName = GetFileFromName_B(iName);
  return 0;
}

ZYLFeatContainer* ZYLSpecPlugOf(const ZYLSpecNamed* iObject) {
  if (!iObject) return nullptr;
  // An attribute has no container of its own here, so the search goes on from its owner.
  if (iObject->IsAnAttribute()) {
    const auto* attribute = dynamic_cast<const ZYLSpecAttribute*>(iObject);
    iObject = attribute ? attribute->GetOwner() : nullptr;
  }
  const ZYLSpecObject* feature = ZYLSpecCastFeature<const ZYLSpecObject>(iObject);
  return feature ? feature->GetFeatContainer() : nullptr;
}

ZYLDocument* ZYLSpecDocumentOf(const ZYLSpecNamed* iObject) {
  ZYLFeatContainer* plug = ZYLSpecPlugOf(iObject);
  return plug ? plug->GetDocument() : nullptr;
}

// The cheapest answer comes first: the implementation behind the handler may be the container.
// Otherwise its ZYLIFeatPlug is asked, trying GetImpl(1) before GetImpl(0), so the order decides
// which object wins when both are feature containers. No AddRef is made here for the caller.
ZYLFeatContainer* ZYLSpecFeatContainerOf(ZYLBaseUnknown* iContainer) {
  if (!iContainer) return nullptr;
  if (auto* direct = dynamic_cast<ZYLFeatContainer*>(iContainer->GetImpl(0))) return direct;
  ZYLIFeatPlug_var plug(iContainer);
  if (!plug) return nullptr;
  if (auto* own = dynamic_cast<ZYLFeatContainer*>(plug->GetImpl(1))) return own;
  return dynamic_cast<ZYLFeatContainer*>(plug->GetImpl(0));
}
