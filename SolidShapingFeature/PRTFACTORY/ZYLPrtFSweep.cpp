/*
 * Defines the rib and slot startups and creates the feature of the kind chosen at construction.
 * Both kinds derive from one common sweep startup, which carries the attributes, so Create can
 * fill a rib and a slot through the same keys. Create always builds two limits, a profile, a
 * center curve and a pulling axis, then places the caller's curves and support where given. The
 * sub-features go to a creation scope that is kept only at the end. The startup definitions,
 * including the extended attributes, must be in place before Create is called.
 */
#include "ZYLPrtFSweep.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketch.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFSteps.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

// The extent type of a new sweep's limits.
constexpr int SweepLimitExtent = 0;
// A reference curve is hidden once the sweep uses it.
constexpr int SweepSketchHidden = 0;

// A simple limit of the part factory, of extent type 0, under that name,
// set into the sweep's attribute as a descendant.
void SweepMakeLimit(const ZYLIPrtFactory_var& iFactory, ZYLSpecObject* iSweep, ZYLISpecAttrKey* iKey,
                    const ZYLUnicodeString& iName, ZYLPrtFCreation& ioCreation) {
  ZYLISweepLimit_var limit = iFactory->CreateSimpleLimit();
  // Tests the limit before it is used below: an empty one raises here. It also records what the
  // limit aggregates, so those features go with it if the creation fails.
  ZYLSpecObject* feature = ZYLPrtFNeeded(ZYLISpecObject_var(limit.Get()), ioCreation);
  limit->SetExtentType(SweepLimitExtent);
  ZYLPrtFHandler(feature)->SetName(iName);
  // Linked last, when the extent type and the name are already set.
  ZYLPrtFSetChild(iSweep, iKey, feature);
}

}  // namespace

// Only ZYLPrtFSweepRib selects the rib; every other value gives a slot. The type affects Create
// alone, since the startup methods are told or imply which type they define.
ZYLPrtFSweep::ZYLPrtFSweep(int iKind) : _type(iKind == ZYLPrtFSweepRib ? strRib : strSlot) {}

void ZYLPrtFSweep::CreateRibStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSweep::CreateRibStartUp");
  CreateRSStartUp(iContainer, strRib);
}

void ZYLPrtFSweep::CreateSlotStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSweep::CreateSlotStartUp");
  CreateRSStartUp(iContainer, strSlot);
}

// Adds the subtype only when it is missing, and defines the common sweep startup on the way if
// needed. When the base cannot be obtained nothing is defined, and Create for that type returns an
// empty handler.
void ZYLPrtFSweep::CreateRSStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSweep::CreateRSStartUp");
  if (ZYLPrtFFindStartUp(iContainer, iType)) return;
  ZYLISpecObject_var sweep = FindSweepStartUp(iContainer);
  // The list is empty because the subtype has no attributes of its own: it takes them from the
  // sweep startup above it.
  if (sweep) ZYLPrtFDefine(iContainer, iType, ZYLPrtFFeature(sweep), {});
}

// Despite its name this also creates: when the container has no sweep startup, one is defined
// under the mechanical form feature. An empty handler means that base was not available either.
ZYLISpecObject_var ZYLPrtFSweep::FindSweepStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSweep::FindSweepStartUp");
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strSweep)) return ZYLPrtFHandler(found);
  ZYLSpecObject* form = ZYLPrtFBaseStartUp(iContainer, MfFormFeature);
  if (!form) return ZYLISpecObject_var();
  return ZYLPrtFHandler(ZYLPrtFDefine(iContainer, strSweep, form,
                                      {{&strProfile, tk_specobject, ZYLPrtFInput, &strSketch},
                                       {&strCenterCrv, tk_specobject, ZYLPrtFInput, &strSketch},
                                       {&strReferenceCrv, tk_specobject, ZYLPrtFInput, &strSketch},
                                       {&strSupport, tk_specobject, ZYLPrtFInput},
                                       {&strDirection, tk_specobject, ZYLPrtFInput, &strAxis1},
                                       {&strStartLimit, tk_specobject, ZYLPrtFInput, &strSimpleLimit},
                                       {&strEndLimit, tk_specobject, ZYLPrtFInput, &strSimpleLimit},
                                       {&strSym, tk_boolean, ZYLPrtFInput}}));
}

void ZYLPrtFSweep::ModifySweepStartUp(ZYLFeatContainer* iContainer, int iLevel) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSweep::ModifySweepStartUp");
  try {
    ZYLSpecObject* sweep = ZYLPrtFFindStartUp(iContainer, strSweep);
    // At any other level the call changes nothing. The two attributes added here are the ones
    // through which Create attaches its profile and center curve features.
    if (sweep && iLevel == ZYLPrtFSweepRelease2Level)
      ZYLPrtFDeclareAll(sweep, {{&strExtendedProfile, tk_specobject, ZYLPrtFInput, &strProfile},
                                {&strExtendedCenterCrv, tk_specobject, ZYLPrtFInput, &strCenterCrv}});
  } catch (const ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtFSweep::ModifySweepStartUp");
    // Rethrows the same exception, so the caller sees the original error and this level only adds
    // a trace line.
    throw;
  }
}

// Looks the startup up and never defines it. The curves and the support are each optional; a
// missing one leaves its place empty but does not stop the creation.
ZYLISpecObject_var ZYLPrtFSweep::Create(ZYLFeatContainer* iContainer, const ZYLISpecObject_var& iProfile,
                                        const ZYLISpecObject_var& iCenterCurve,
                                        const ZYLISpecObject_var& iReferenceCurve, const ZYLISpecObject_var& iSupport) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFSweep::Create");
  ZYLSpecObject* startup = ZYLPrtFFindStartUp(iContainer, _type);
  if (!startup) return ZYLISpecObject_var();
  ZYLPrtFCreation creation;
  // From here on an exception removes the sweep and everything recorded or gained since, until
  // Keep is reached.
  ZYLSpecObject* sweep = ZYLPrtFBegin(startup, iContainer, creation);
  ZYLIPrtFactory_var factory = ZYLPrtFPartFactory(iContainer);
  ZYLISpecAttrAccess_var access(ZYLPrtFHandler(sweep).Get());

  SweepMakeLimit(factory, sweep, ZYLKeySetSolidShaping::GetKeySweepStartLimit(access.Get()), strStartLimit, creation);
  SweepMakeLimit(factory, sweep, ZYLKeySetSolidShaping::GetKeySweepEndLimit(access.Get()), strEndLimit, creation);

  // The profile is made and attached even without an input, so a sweep created without curves
  // still has a profile feature to which elements can be added later.
  ZYLSpecObject* profile = ZYLPrtFNeeded(factory->CreateProfile(), creation);
  ZYLPrtFSetChild(sweep, ZYLKeySetSolidShaping::GetKeySweepExtendedProfile(access.Get()), profile);
  if (iProfile) {
    ZYLIPrtProfile_var elements(ZYLPrtFHandler(profile).Get());
    if (elements) elements->AddElement(iProfile);
  }

  // Created with an empty handler and filled through SetElement below, which keeps the case
  // without a center curve on the same path.
  ZYLSpecObject* center = ZYLPrtFNeeded(factory->CreateCenterCurve(ZYLISpecObject_var()), creation);
  ZYLPrtFSetChild(sweep, ZYLKeySetSolidShaping::GetKeySweepExtendedCenterCurve(access.Get()), center);
  if (iCenterCurve) {
    ZYLIPrtCenterCurve_var curve(ZYLPrtFHandler(center).Get());
    if (curve) curve->SetElement(iCenterCurve);
  }

  // The pulling axis is made before the reference curve is touched: what
  // can fail comes before what the caller's sketch shows.
  ZYLSpecObject* axis = ZYLPrtFNeeded(factory->CreateAxis1(0.0, 0.0, 0.0, 0.0, 0.0, 0.0), creation);
  ZYLPrtFHandler(axis)->SetName(strPullingDirection);
  ZYLPrtFSetChild(sweep, ZYLKeySetSolidShaping::GetKeySweepDirection(access.Get()), axis);

  if (iReferenceCurve) {
    ZYLIPrtSketch_var sketch(iReferenceCurve.Get());
    // Only a sketch is connected and later hidden. Any other feature given as reference curve is
    // still stored in the attribute.
    if (sketch) sketch->Connect();
    // Set directly and not through ZYLPrtFSetInput, so the reference curve does not become a
    // descendant of the sweep, whatever kind of feature it is.
    access->SetSpecObject(ZYLKeySetSolidShaping::GetKeySweepReferenceCurve(access.Get()), iReferenceCurve.Get());
    // Hidden only after the attribute is set, so an error while storing the curve leaves its
    // visibility untouched.
    if (sketch) sketch->ManageVisibility(SweepSketchHidden);
  }
  // Goes through the input step, so a support that is a B-rep feature becomes a descendant of the
  // sweep, while another kind is just pointed at.
  if (iSupport) ZYLPrtFSetInput(sweep, ZYLKeySetSolidShaping::GetKeySweepSupport(access.Get()), iSupport);
  // The last step before returning: without it the scope's destructor would remove the finished
  // sweep as this function ends.
  creation.Keep();
  return ZYLPrtFHandler(sweep);
}
