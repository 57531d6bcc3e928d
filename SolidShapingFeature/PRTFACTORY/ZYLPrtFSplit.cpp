/*
 * Makes the split, sewing and close-surface features, each from a startup looked up or defined on
 * demand. Split and sewing have the same two attributes and share one definition helper and one
 * creation helper, differing in type name and attribute keys. The close-surface feature has a
 * single attribute and its own path, with a trace line on errors. Instances are begun under a
 * local creation object and confirmed with Keep once their attributes are set.
 */
#include "ZYLPrtFSplit.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

// One definition for both types: an attribute added here appears in "Split" and "SewSurface"
// alike, but only on startups made from then on, since existing ones are returned as found.
ZYLSpecObject* SplitDefineType(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                               ZYLSpecObject* iContextual) {
  return ZYLPrtFDefine(iContainer, iType, iContextual,
                       {{&strSplitPlane, tk_specobject, ZYLPrtFInput}, {&strSplitType, tk_integer, ZYLPrtFInput}});
}

// A new split or sewing of that startup holding the element and the code.
ZYLISpecObject_var SplitCreateKind(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iStartUp,
                                   const ZYLISpecObject_var& iElement, int iType,
                                   ZYLISpecAttrKey* (*iPlaneKey)(ZYLISpecAttrAccess*),
                                   ZYLISpecAttrKey* (*iTypeKey)(ZYLISpecAttrAccess*)) {
  // Tested before anything is begun, so a missing startup leaves nothing to undo.
  if (!iStartUp) return ZYLISpecObject_var();
  ZYLPrtFCreation creation;
  ZYLSpecObject* feature = ZYLPrtFBegin(ZYLPrtFFeature(iStartUp), iContainer, creation);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(feature).Get());
  // The keys come from functions passed in because split and sewing have their own, although the
  // attributes carry the same names. They are asked of the access to this very feature.
  ZYLPrtFSetInput(feature, iPlaneKey(access.Get()), iElement);
  access->SetInteger(iTypeKey(access.Get()), iType);
  // Comes after both attributes are set; an error in either setting leaves before this point, and
  // the feature is removed.
  creation.Keep();
  return ZYLPrtFHandler(feature);
}

}  // namespace

ZYLISpecObject_var ZYLPrtFSplit::CreateSplitStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSplit::CreateSplitStartUp");
  ZYLSpecObject* contextual = ZYLPrtFBaseStartUp(iContainer, MfContextualFeature);
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strSplit)) return ZYLPrtFHandler(found);
  // Matters only when "Split" is missing: an existing one has been returned above even without its
  // base type.
  if (!contextual) return ZYLISpecObject_var();
  ZYLPrtTrace().TraPutLN("creation du startup de Split");
  return ZYLPrtFHandler(SplitDefineType(iContainer, strSplit, contextual));
}

ZYLISpecObject_var ZYLPrtFSplit::CreateSplit(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iElement,
                                             int iType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSplit::CreateSplit");
  // The plane key goes before the type key. Both functions have the same signature, so the
  // compiler would accept them swapped, and the element and the code would then go to the wrong
  // attributes.
  return SplitCreateKind(iContainer, CreateSplitStartUp(iContainer), iElement, iType,
                         &ZYLKeySetSolidShaping::GetKeySplitSplitPlane, &ZYLKeySetSolidShaping::GetKeySplitSplitType);
}

ZYLISpecObject_var ZYLPrtFSewing::CreateSewingStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSewing::CreateSewingStartUp");
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strSewSurface)) return ZYLPrtFHandler(found);
  ZYLSpecObject* contextual = ZYLPrtFBaseStartUp(iContainer, MfContextualFeature);
  if (!contextual) return ZYLISpecObject_var();
  ZYLPrtTrace().TraPutLN("creation du startup de Sewing");
  return ZYLPrtFHandler(SplitDefineType(iContainer, strSewSurface, contextual));
}

ZYLISpecObject_var ZYLPrtFSewing::CreateSewing(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSurface,
                                               int iType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSewing::CreateSewing");
  return SplitCreateKind(iContainer, CreateSewingStartUp(iContainer), iSurface, iType,
                         &ZYLKeySetSolidShaping::GetKeySewSurfaceSplitPlane,
                         &ZYLKeySetSolidShaping::GetKeySewSurfaceSplitType);
}

ZYLISpecObject_var ZYLPrtFClose::CreateCloseStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFClose::CreateCloseStartUp");
  try {
    if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strCloseSurface)) return ZYLPrtFHandler(found);
    ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
    if (!form) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("creation du startup de Close");
    return ZYLPrtFHandler(
        ZYLPrtFDefine(iContainer, strCloseSurface, form, {{&strCloseElement, tk_specobject, ZYLPrtFInput}}));
  } catch (const ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtFClose::CreateCloseStartUp");
    // Raises the same exception again, so the caller sees the original error. Exceptions of types
    // not derived from ZYLErrorException pass without a trace line.
    throw;
  }
}

ZYLISpecObject_var ZYLPrtFClose::CreateClose(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iSurface) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFClose::CreateClose");
  try {
    // Has its own handler: an error raised in there is traced twice, first by CreateCloseStartUp
    // and then by this method.
    ZYLISpecObject_var startup = CreateCloseStartUp(iContainer);
    if (!startup) return ZYLISpecObject_var();
    ZYLPrtTrace().TraPutLN("Instanciate Close");
    // Lives inside the try block, so it is destroyed before the handler runs: by the time the
    // error line is written, a close begun here has already been taken out again.
    ZYLPrtFCreation creation;
    ZYLSpecObject* close = ZYLPrtFBegin(ZYLPrtFFeature(startup), iContainer, creation);
    ZYLISpecAttrAccess_var access(ZYLPrtFHandler(close).Get());
    // Set directly instead of through ZYLPrtFSetInput, which the split uses, so even a B-rep
    // surface does not become a descendant.
    access->SetSpecObject(ZYLKeySetSolidShaping::GetKeyCloseSurfaceCloseElement(access.Get()), iSurface.Get());
    creation.Keep();
    return ZYLPrtFHandler(close);
  } catch (const ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR ZYLPrtFClose::CreateClose");
    throw;
  }
}
