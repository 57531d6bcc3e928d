/*
 * Builds the startups of pads and pockets, and makes prisms from them. The startups must exist
 * first, since making a prism only looks its type up, and ModifyPrismStartUp declares the profile
 * attribute that CreatePrism later fills. CreatePrism makes the limits, profile, axis and symmetry
 * relation in turn, passes each through a ZYLPrtFCreation guard, and only then links them to the
 * prism's attributes. An error raised before the guard's Keep undoes the whole construction.
 */
#include "ZYLPrtFPrism.h"

#include <cmath>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtSketch.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMathVector.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

// Limits of a prism asked for without lengths: 20 goes to the end limit and 0 to the start limit.
constexpr double PrismFirstLength = 20.0;
constexpr double PrismSecondLength = 0.0;
const ZYLUnicodeString strFirstLimitName("FirstLimit");
const ZYLUnicodeString strSecondLimitName("SecondLimit");
const ZYLUnicodeString strRelationSymetric("RelationSymetric");
const ZYLUnicodeString strLimitType("Limit");
// The symmetry relation between the limits' lengths: second = 1 * first + 0.
constexpr const char* SymRelComment = "comment";
constexpr const char* SymRelFamily = "family";
constexpr double SymRelFactor = 1.0;
constexpr double SymRelOffset = 0.0;

// The limit's length parameter (null when it has none).
ZYLCkeParm* LengthOf(ZYLSpecObject* iLimit) {
  // A feature without the limit interface leaves this handler null, and a limit may have no length
  // parameter. Both cases end in a null result, which NameLength skips and MakeSymRel turns into
  // an error.
  ZYLIPrismLimit_var limit(static_cast<ZYLBaseUnknown*>(iLimit));
  ZYLICkeParm_var length = limit ? limit->GetOffsetParm() : ZYLICkeParm_var();
  return length ? length->GetParm() : nullptr;
}

// The limit's length parameter takes the name.
void NameLength(ZYLSpecObject* iLimit, const ZYLUnicodeString& iName) {
  if (ZYLCkeParm* length = LengthOf(iLimit)) length->SetName(iName.Std());
}

// The relation "SymRel" between the limits' lengths, made inactive so that
// the lengths asked for stay as they are until the symmetry is switched on.
ZYLSpecObject* MakeSymRel(ZYLFeatContainer* iContainer, ZYLSpecObject* iFirst, ZYLSpecObject* iSecond,
                          ZYLPrtFCreation& ioCreation) {
  ZYLCkeParmFactory* parms = ZYLPrtFParmFactory(iContainer);
  ZYLCkeParm* first = LengthOf(iFirst);
  ZYLCkeParm* second = LengthOf(iSecond);
  if (!parms || !first || !second)
    ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  // The argument order decides which length drives the other: with first at 20 the relation gives
  // 1 * 20 + 0 = 20 for second. Swapping them would make the end limit follow the start limit.
  ZYLCkeRelation* relation =
      parms->CreateRelation(strSymRel.Std(), SymRelComment, SymRelFamily, first, second, SymRelFactor, SymRelOffset);
  return ZYLPrtFNeeded(ZYLPrtFHandler(relation->GetFeature()), ioCreation);
}

// Sets the prism's attribute and registers the value as its descendant.
void SetChild(ZYLSpecObject* iPrism, const ZYLISpecAttrAccess_var& iAccess, ZYLISpecAttrKey* iKey,
              ZYLSpecObject* iChild) {
  // Setting the attribute and registering the descendant are separate steps, so a new sub-feature
  // should go through here to get both.
  iAccess->SetSpecObject(iKey, ZYLPrtFHandler(iChild).Get());
  ZYLPrtFAddDescendant(iPrism, iChild);
}

}  // namespace

ZYLISpecObject_var ZYLPrtFPrism::CreatePrismStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFPrism::CreatePrismStartUp");
  // A startup that is already there is returned as it stands, so a repeated call declares nothing
  // twice.
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, iType)) return ZYLPrtFHandler(found);
  ZYLSpecObject* form = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfFormFeature));
  if (!form) {
    ZYLIMechanicalStartUpsFactory_var mechanical(static_cast<ZYLBaseUnknown*>(iContainer));
    form = mechanical ? ZYLPrtFFeature(mechanical->CreateFormFeatureStartUp()) : nullptr;
  }
  // Both bases are checked before Prism is created, so giving up here leaves no partly declared
  // Prism behind.
  if (!form || !ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature))) return ZYLISpecObject_var();
  ZYLSpecObject* prism = ZYLPrtFNewStartUp(iContainer, strPrism, form);
  ZYLPrtFDeclare(prism, strSketch, tk_specobject, ZYLPrtFInput, strSketch);
  ZYLPrtFDeclare(prism, strDirection, tk_specobject, ZYLPrtFInput, strAxis1);
  ZYLPrtFDeclare(prism, strEndLimit, tk_specobject, ZYLPrtFInput, strLimitType);
  ZYLPrtFDeclare(prism, strStartLimit, tk_specobject, ZYLPrtFInput, strLimitType);
  prism->SetInteger(ZYLPrtFDeclare(prism, strSym, tk_integer, ZYLPrtFInput), 0);
  ZYLPrtFDeclare(prism, strSymRel, tk_specobject, ZYLPrtFNeutral, strRelationSymetric);
  // Attributes come first, then the definition is made ready, and only then are Pad and Pocket
  // derived. They declare nothing of their own and rely on what Prism holds.
  ZYLPrtFHandler(prism)->MakeDefinitionReady();
  ZYLSpecObject* pad = ZYLPrtFNewStartUp(iContainer, strPad, prism);
  ZYLPrtFHandler(pad)->MakeDefinitionReady();
  ZYLSpecObject* pocket = ZYLPrtFNewStartUp(iContainer, strPocket, prism);
  ZYLPrtFHandler(pocket)->MakeDefinitionReady();
  // Pad and Pocket are made together whichever was asked for; a type other than Pad gets the
  // Pocket handler.
  return ZYLPrtFHandler(iType == strPad ? pad : pocket);
}

void ZYLPrtFPrism::ModifyPrismStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFPrism::ModifyPrismStartUp");
  ZYLSpecObject* prism = iContainer ? iContainer->LocateStartUp(strPrism) : nullptr;
  // Without Prism in the container this is a no-op, so it has to be called after
  // CreatePrismStartUp.
  if (!prism) return;
  ZYLPrtFDeclare(prism, strProfile, tk_specobject, ZYLPrtFInput, strProfile);
  // The new attribute changes a definition that was already made ready, hence the second call.
  ZYLPrtFHandler(prism)->MakeDefinitionReady();
}

ZYLISpecObject_var ZYLPrtFPrism::CreatePrism(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                             const ZYLISpecObject_var& iSketch) {
  // A null direction makes the full overload take the direction from the profile.
  const double none[3] = {0.0, 0.0, 0.0};
  return CreatePrism(iContainer, iType, iSketch, PrismFirstLength, PrismSecondLength, none);
}

ZYLISpecObject_var ZYLPrtFPrism::CreatePrism(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType,
                                             const ZYLISpecObject_var& iSketch, double iFirst, double iSecond,
                                             const double iDirection[3]) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFPrism::CreatePrism");
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, iType);
  if (!startup) return ZYLISpecObject_var();
  ZYLPrtFCreation creation;
  ZYLSpecObject* prism = ZYLPrtFInstanciate(startup, iContainer);
  ZYLIPrtProceduralView_var view(static_cast<ZYLBaseUnknown*>(prism));
  // The guard receives the prism before the insertion in the procedural view, so an error during
  // that insertion is also undone.
  creation.Begin(prism, view ? 1 : 0);
  if (view) view->InsertInProceduralView(ZYLISpecObject_var());

  ZYLIPrtFactory_var factory(iContainer->GetImpl(0));
  if (!factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  // Both limits get the same parameter name; only the feature names set below tell them apart.
  const ZYLUnicodeString& parmName = iType == strPad ? strLength : strDepth;
  ZYLSpecObject* first = ZYLPrtFNeeded(ZYLISpecObject_var(factory->CreateLimit(iFirst).Get()), creation);
  ZYLPrtFHandler(first)->SetName(strFirstLimitName);
  NameLength(first, parmName);
  ZYLSpecObject* second = ZYLPrtFNeeded(ZYLISpecObject_var(factory->CreateLimit(iSecond).Get()), creation);
  ZYLPrtFHandler(second)->SetName(strSecondLimitName);
  NameLength(second, parmName);
  ZYLSpecObject* profile = ZYLPrtFNeeded(factory->CreateProfile(), creation);

  // Stays at (0, 0, 0) when there is no sketch or when the feature given has no sketch interface.
  ZYLMathPoint origin(0.0, 0.0, 0.0);
  if (iSketch) {
    ZYLIPrtSketch_var sketch(iSketch.Get());
    if (sketch) sketch->GetCenter(origin);
  }
  ZYLSpecObject* axis = ZYLPrtFNeeded(factory->CreateAxis1(origin.GetX(), origin.GetY(), origin.GetZ(), iDirection[0],
                                                    iDirection[1], iDirection[2]),
                               creation);
  // For example (3, 4, 0) gives 5 and the axis keeps the direction it was created with, while (0,
  // 0, 0) gives 0 and enters the branch below.
  const double length =
      std::sqrt(iDirection[0] * iDirection[0] + iDirection[1] * iDirection[1] + iDirection[2] * iDirection[2]);
  // Exact: only the null direction is taken from the profile.
  if (length == 0.0) {
    ZYLIPrtAxis1_var axisItf(ZYLPrtFHandler(axis).Get());
    if (!axisItf) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    axisItf->SetDirection(ZYLPrtFHandler(profile));
    // Reversal applies only to a direction taken from the profile; a pocket given an explicit
    // direction keeps it unchanged.
    if (iType == strPocket) axisItf->ReverseDirection();
  }
  ZYLPrtFHandler(axis)->SetName(strDirection);
  // Needs the length parameters of both limits, so it must follow their creation.
  ZYLSpecObject* symRel = MakeSymRel(iContainer, first, second, creation);

  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(prism).Get());
  SetChild(prism, access, ZYLKeySetSolidShaping::GetKeyPrismDirection(access.Get()), axis);
  // The first length belongs to the end limit and the second to the start limit, although "start"
  // might suggest the reverse.
  SetChild(prism, access, ZYLKeySetSolidShaping::GetKeyPrismEndLimit(access.Get()), first);
  SetChild(prism, access, ZYLKeySetSolidShaping::GetKeyPrismStartLimit(access.Get()), second);
  SetChild(prism, access, ZYLKeySetSolidShaping::GetKeyPrismSymRel(access.Get()), symRel);
  SetChild(prism, access, ZYLKeySetSolidShaping::GetKeyPrismProfile(access.Get()), profile);
  // The sketch joins the profile only after the profile is attached to the prism. Without a sketch
  // the prism is still made, with nothing added to its profile.
  if (iSketch) {
    ZYLIPrtProfile_var elements(ZYLPrtFHandler(profile).Get());
    if (elements) elements->AddElement(iSketch);
  }
  // Must stay after the last step that can raise, because the guard removes nothing once this is
  // called.
  creation.Keep();
  return ZYLPrtFHandler(prism);
}
