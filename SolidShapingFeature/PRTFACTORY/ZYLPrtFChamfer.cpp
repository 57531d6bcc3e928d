/*
 * Defines the "Chamfer" and "ChamferRibbon" types and creates chamfers with their ribbons.
 * CreateChamfer makes sure of its type, places the chamfer, then obtains each ribbon from the part
 * factory, fills it in and lists it. The ribbon is edited partly by attribute key and partly
 * through ZYLIPrtChamferRibbon, in an order that matters. A ZYLPrtFCreation object follows what is
 * made until Keep is called at the end.
 */
#include "ZYLPrtFChamfer.h"

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSpecObject.h"

namespace {

constexpr int RibbonPropagationDefault = 0;
constexpr int RibbonModeDefault = 1;  // a length and an angle
constexpr int RibbonReferenceFaceDefault = 0;

}  // namespace

void ZYLPrtFChamfer::CreateChamferStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFChamfer::CreateChamferStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFChamfer::CreateChamferStartUp", [&] {
    // The base type is asked for before the chamfer is looked up, so this request is made even
    // when "Chamfer" already exists.
    ZYLSpecObject* contextual = ZYLPrtFBaseStartUp(iContainer, MfContextualFeature);
    if (!contextual || ZYLPrtFFindStartUp(iContainer, strChamfer)) return;
    ZYLPrtTrace().TraPutLN("creation du startup de Chamfer");
    ZYLPrtFDressUpType(iContainer, strChamfer, contextual, [](ZYLSpecObject* iStartUp) {
      ZYLPrtTrace().TraPutLN("Feature Chamfer");
      ZYLPrtTrace().TraPutLN("Attributs Ribbon");
      ZYLPrtFDeclare(iStartUp, strRibbonList, tk_list, ZYLPrtFInput, strChamferRibbon);
    });
  });
}

ZYLISpecObject_var ZYLPrtFChamfer::CreateChamfer(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iObjects,
                                                 int iPropagation, int iMode, double iFirst, double iSecond,
                                                 int iReferenceFace, const ZYLISpecObject_var& iInsert) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFChamfer::CreateChamfer");
  return ZYLPrtFTraced("ERROR ZYLPrtFChamfer::CreateChamfer", [&] {
    CreateChamferStartUp(iContainer);
    // Declared before anything is made, so that an error at any later step finds it in place to
    // undo the work.
    ZYLPrtFCreation creation;
    // The type is looked up again because CreateChamferStartUp returns nothing; it is null here
    // when the base type was missing.
    ZYLSpecObject* startUp = ZYLPrtFFindStartUp(iContainer, strChamfer);
    ZYLPrtTrace().TraPutLN("Instanciate Chamfer");
    ZYLSpecObject* chamfer = ZYLPrtFNewFeature(creation, iContainer, startUp, iInsert);
    if (!chamfer) return ZYLISpecObject_var();
    // The chamfer already exists at this point, so a missing factory raises instead of answering
    // an empty handler, and the chamfer is undone.
    ZYLIPrtFactory_var factory(iContainer->GetImpl(0));
    if (!factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(chamfer));
    ZYLISpecAttrKey* ribbons = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
    // Without a list: one ribbon, without object.
    const int count = iObjects ? iObjects->Size() : 1;
    // Lists count from 1. Three objects give ribbons 1 to 3, a null list gives one ribbon, and a
    // list that is present but empty gives none.
    for (int i = 1; i <= count; ++i) {
      ZYLISpecObject_var ribbon = ZYLPrtFHandler(ZYLPrtFNeeded(factory->CreateChamferRibbon(), creation));
      ZYLPrtFAddDescendant(chamfer, ZYLPrtFFeature(ribbon));
      ZYLPrtTrace().TraPutLN("Valuation des attributs du ribbon");
      ZYLISpecAttrAccess_var ribbonAccess(ribbon.Get());
      // The mode goes in by key ahead of the two values, so it is already on the ribbon when
      // iSecond arrives, which is a length or an angle depending on that mode.
      ribbonAccess->SetInteger(ZYLKeySetSolidShaping::GetKeyChamferRibbonMode(ribbonAccess.Get()), iMode);
      ZYLIPrtChamferRibbon_var edition(ribbon.Get());
      if (edition) {
        if (i == 1) {
          edition->ModifyLength1(iFirst);
          edition->ModifyLength2(iSecond);
        }
        if (iObjects) {
          // ModifyObject takes a list, so the single object of this ribbon is wrapped in one.
          ZYLPrtFeatureList one;
          one.Append((*iObjects)[i]);
          edition->ModifyObject(one);
        }
        edition->ModifyPropagation(iPropagation);
        edition->ModifyReferenceFace(iReferenceFace);
      }
      ZYLPrtTrace().TraPutLN("Valuation des attributs du Chamfer");
      // Each call with the list's key adds an entry, so the order of the loop becomes the order of
      // "RibbonList".
      access->SetSpecObject(ribbons, ribbon.Get());
      if (edition && i == 1) edition->ModifyMode(iMode);
    }
    // Must stay after the last step that can fail: from here on the chamfer and its ribbons are no
    // longer undone.
    creation.Keep();
    return ZYLPrtFHandler(chamfer);
  });
}

void ZYLPrtFChamferRibbon::CreateChamferRibbonStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFChamferRibbon::CreateChamferRibbonStartUp");
  ZYLPrtFTraced("ERROR in ZYLPrtFChamferRibbon::CreateChamferRibbonStartUp", [&] {
    if (ZYLPrtFFindStartUp(iContainer, strChamferRibbon)) return;
    ZYLPrtFDressUpType(iContainer, strChamferRibbon,
                       ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature)),
                       [](ZYLSpecObject* iStartUp) {
                         ZYLPrtFDeclare(iStartUp, strObjectList, tk_list, ZYLPrtFInput, ZYLUnicodeString(MfBrep));
                         ZYLPrtFDeclareInteger(iStartUp, strPropagation, RibbonPropagationDefault);
                         // The lengths and the angle are references to features, not numbers, and
                         // have no default: they are unset on the type, unlike the three integers.
                         ZYLPrtFDeclare(iStartUp, strLength1, tk_specobject, ZYLPrtFInput);
                         ZYLPrtFDeclare(iStartUp, strLength2, tk_specobject, ZYLPrtFInput);
                         ZYLPrtFDeclare(iStartUp, strAngle, tk_specobject, ZYLPrtFInput);
                         ZYLPrtFDeclareInteger(iStartUp, strMode, RibbonModeDefault);
                         ZYLPrtFDeclareInteger(iStartUp, strReferenceFace, RibbonReferenceFaceDefault);
                       });
  });
}

ZYLISpecObject_var ZYLPrtFChamferRibbon::CreateChamferRibbon(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFChamferRibbon::CreateChamferRibbon");
  // No ZYLPrtFCreation is used here, so undoing the ribbon after a later error is up to the
  // caller.
  return ZYLPrtFTraced("ERROR in ZYLPrtFChamferRibbon::CreateChamferRibbon", [&] {
    CreateChamferRibbonStartUp(iContainer);
    return ZYLPrtFHandler(ZYLPrtFInstanciate(ZYLPrtFFindStartUp(iContainer, strChamferRibbon), iContainer));
  });
}
