/*
 * Defines the "Draft" and "PullDir" types and creates drafts in two forms. Both forms start in
 * NewDraft, which makes the pulling-direction feature and then the draft that holds it; they go on
 * to set the direction, the angle parameter, the faces, the neutral element and the parting
 * element. The forms differ in the limits put on the angle and in how they treat absent inputs. A
 * ZYLPrtFCreation object covers the whole sequence until Keep.
 */
#include "ZYLPrtFDraft.h"

#include "ZYLCkeParmManipulator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSpecObject.h"

namespace {

const ZYLUnicodeString strPullDirType("PullDir");
// In the order X, Y, Z: the default pulls along the Z axis.
constexpr double PullDirDefault[3] = {0.0, 0.0, 1.0};
constexpr int DraftIntegerDefault = 0;
// The angle parameter: its first value, its bounds, the second form's
// steps and proposed values.
constexpr double DraftAngleInitial = 5.0;
// Used with both signs, so the angle ranges between -90 and 90.
constexpr double DraftAngleBound = 90.0;
constexpr double DraftAngleSteps[] = {0.5, 1.0, 2.0};
constexpr double DraftAngleValues[] = {5.0, 7.0, 10.0, 15.0};

// The key of the feature's attribute of that name (the draft's inputs go by name).
ZYLISpecAttrKey_var DraftKey(const ZYLISpecAttrAccess_var& iAccess, const ZYLUnicodeString& iName) {
  // The handler releases the key when it goes away. In calls written DraftKey(...).Get() the
  // temporary lives until the end of the full statement, so the raw pointer is valid for that call
  // but must not be stored.
  return ZYLISpecAttrKey_var(iAccess->GetAttrKey(iName.ConvertToChar()), ZYLAdopt);
}

// An input aggregated by the draft: a B-rep feature that no other feature holds.
void DraftAggregateFree(ZYLSpecObject* iDraft, const ZYLISpecObject_var& iInput) {
  if (!iInput || !ZYLIMfBRep_var(iInput.Get())) return;
  ZYLIMechanicalFeature_var mechanical(iInput.Get());
  // An input that already has a father stays under it and is only referred to by the draft; taking
  // it over would pull it out of the feature that holds it.
  if (mechanical && mechanical->GetMechanicalFather()) return;
  ZYLPrtFAddDescendant(iDraft, ZYLPrtFFeature(iInput));
}

// What both forms start with: the "PullDir" sub-feature (answered in
// oPullDir), then the draft, in the procedural view, holding it.
ZYLSpecObject* NewDraft(ZYLPrtFCreation& ioCreation, ZYLFeatContainer* iContainer, ZYLSpecObject*& oPullDir) {
  // The variable holds the type first and the new feature from the ZYLPrtFNewFeature call on. This
  // call comes before the "PullDir" lookup because it is what makes that type when "Draft" is
  // missing.
  ZYLSpecObject* draft = ZYLPrtFFeature(ZYLPrtFDraft().CreateDraftStartUp(iContainer));
  ZYLSpecObject* pullType = ZYLPrtFFindStartUp(iContainer, strPullDirType);
  oPullDir = pullType ? pullType->Instanciate(strPullDirType, iContainer) : nullptr;
  // Recorded before the draft is attempted, so the sub-feature is followed even if the draft
  // cannot be made.
  ioCreation.Made(oPullDir);
  draft = ZYLPrtFNewFeature(ioCreation, iContainer, draft, ZYLISpecObject_var());
  if (!draft) return nullptr;
  ZYLPrtFAddDescendant(draft, oPullDir);
  return draft;
}

void SetDraftDirection(ZYLSpecObject* iPullDir, const ZYLMathDirection& iDirection) {
  // Without a "PullDir" feature there is nowhere to write the vector, and the draft is made
  // without one.
  if (!iPullDir) return;
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iPullDir));
  access->SetDouble(DraftKey(access, strPullingDirectionXVector).Get(), iDirection.GetX());
  access->SetDouble(DraftKey(access, strPullingDirectionYVector).Get(), iDirection.GetY());
  access->SetDouble(DraftKey(access, strPullingDirectionZVector).Get(), iDirection.GetZ());
}

// The faces to draft, in order.
void SetDraftFaces(ZYLSpecObject* iDraft, const ZYLISpecAttrAccess_var& iAccess, const ZYLPrtFeatureList& iFaces) {
  ZYLISpecAttrKey_var faces = DraftKey(iAccess, strDraftSupportToDraft);
  for (int i = 1; i <= iFaces.Size(); ++i) {
    // Every face is added to the list, whether or not it is then aggregated; the same key is
    // reused so that the entries follow the order of iFaces.
    iAccess->SetSpecObject(faces.Get(), iFaces[i].Get());
    DraftAggregateFree(iDraft, iFaces[i]);
  }
}

}  // namespace

ZYLISpecObject_var ZYLPrtFDraft::CreateDraftStartUp(ZYLFeatContainer* iContainer) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFDraft::CreateDraftStartUp");
  ZYLSpecObject* contextual = ZYLPrtFBaseStartUp(iContainer, MfContextualFeature);
  ZYLSpecObject* internal = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(MfInternalFeature));
  // This test comes before the lookup of "Draft", so without MfContextualFeature the answer is
  // empty even when the draft type exists.
  if (!contextual) return ZYLISpecObject_var();
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, strDraft)) return ZYLPrtFHandler(found);
  ZYLPrtTrace().TraPutLN("creation du startup de Draft");
  // "PullDir" is made first because the draft type below names it as the type of its
  // pulling-direction attribute.
  ZYLPrtFDressUpType(iContainer, strPullDirType, internal, [](ZYLSpecObject* iStartUp) {
    // Pairs each name with its default: X gets 0, Y gets 0 and Z gets 1. The order of the names
    // must therefore match PullDirDefault.
    int axis = 0;
    for (const ZYLUnicodeString* name :
         {&strPullingDirectionXVector, &strPullingDirectionYVector, &strPullingDirectionZVector})
      iStartUp->SetDouble(ZYLPrtFDeclare(iStartUp, *name, tk_real, ZYLPrtFInput), PullDirDefault[axis++]);
    ZYLPrtFDeclare(iStartUp, strPullingDirectionSpecification, tk_specobject, ZYLPrtFInput);
  });
  return ZYLPrtFHandler(ZYLPrtFDressUpType(iContainer, strDraft, contextual, [](ZYLSpecObject* iStartUp) {
    ZYLPrtFDeclare(iStartUp, strDraftSupportToDraft, tk_list, ZYLPrtFInput, ZYLUnicodeString(MfBrep));
    ZYLPrtFDeclareInteger(iStartUp, strDraftPropagation, DraftIntegerDefault);
    ZYLPrtFDeclare(iStartUp, strDraftNeutral, tk_specobject, ZYLPrtFInput);
    ZYLPrtFDeclareInteger(iStartUp, strDraftNeutralPropagation, DraftIntegerDefault);
    ZYLPrtFDeclare(iStartUp, strDraftParting, tk_specobject, ZYLPrtFInput);
    ZYLPrtFDeclare(iStartUp, strDraftPullingDirectionVector, tk_specobject, ZYLPrtFInput, strPullDirType);
    ZYLPrtFDeclareInteger(iStartUp, strDraftMode, DraftIntegerDefault);
    ZYLPrtFDeclare(iStartUp, strDraftAngle, tk_specobject, ZYLPrtFInput);
    ZYLPrtFDeclareInteger(iStartUp, strDraftMultiselMode, DraftIntegerDefault);
  }));
}

// The point parameter has no name because this form does not use it; it only takes part in the
// signature.
ZYLISpecObject_var ZYLPrtFDraft::CreateDraft(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces,
                                             int iPropagation, const ZYLISpecObject_var& iNeutral,
                                             int iNeutralPropagation, const ZYLISpecObject_var& iParting,
                                             ZYLMathDirection iPulling, ZYLMathPoint, int iMode, double iAngle) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFDraft::CreateDraft");
  ZYLPrtFCreation creation;
  ZYLSpecObject* pullDir = nullptr;
  ZYLSpecObject* draft = NewDraft(creation, iContainer, pullDir);
  if (!draft) return ZYLISpecObject_var();
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(draft));
  SetDraftDirection(pullDir, iPulling);
  // The angle attribute refers to a feature, so the value is carried by a parameter made under
  // that key and followed by the same creation object.
  ZYLPrtFMakeParm(creation, iContainer, draft, DraftKey(access, strDraftAngle).Get(), ZYLPrtFMagnitude::Angle,
                  strDraftAngle, DraftAngleInitial, iAngle, [](ZYLIParmManipulator& ioManipulator) {
                    ioManipulator.SetRange(-DraftAngleBound, true, DraftAngleBound, true);
                  });
  access->SetInteger(DraftKey(access, strDraftMode).Get(), iMode);
  // NewDraft has already aggregated the "PullDir" feature; this sets the attribute through which
  // the draft refers to it.
  access->SetSpecObject(DraftKey(access, strDraftPullingDirectionVector).Get(), ZYLPrtFHandler(pullDir).Get());
  if (iFaces) SetDraftFaces(draft, access, *iFaces);
  access->SetInteger(DraftKey(access, strDraftPropagation).Get(), iPropagation);
  // The neutral and parting attributes are written here even when the handler is empty, whereas
  // the other form leaves them untouched in that case.
  access->SetSpecObject(DraftKey(access, strDraftNeutral).Get(), iNeutral.Get());
  DraftAggregateFree(draft, iNeutral);
  access->SetInteger(DraftKey(access, strDraftNeutralPropagation).Get(), iNeutralPropagation);
  access->SetSpecObject(DraftKey(access, strDraftParting).Get(), iParting.Get());
  DraftAggregateFree(draft, iParting);
  creation.Keep();
  return ZYLPrtFHandler(draft);
}

ZYLISpecObject_var ZYLPrtFDraft::CreateDraft(ZYLFeatContainer* iContainer, const ZYLPrtFeatureList* iFaces,
                                             int iPropagation, const ZYLISpecObject_var& iNeutral,
                                             int iNeutralPropagation, const ZYLISpecObject_var& iParting,
                                             const ZYLMathDirection* iPulling,
                                             const ZYLISpecObject_var& iPullingElement, int iMode, double iAngle,
                                             int iMultiSelection) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFDraft::CreateDraft");
  ZYLPrtFCreation creation;
  ZYLSpecObject* pullDir = nullptr;
  ZYLSpecObject* draft = NewDraft(creation, iContainer, pullDir);
  if (!draft) return ZYLISpecObject_var();
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(draft));
  // The pulling element counts only together with a vector: when iPulling is null, neither is
  // written to the "PullDir" feature.
  if (iPulling && pullDir) {
    if (iPullingElement) {
      ZYLISpecAttrAccess_var pull(static_cast<ZYLBaseUnknown*>(pullDir));
      pull->SetSpecObject(DraftKey(pull, strPullingDirectionSpecification).Get(), iPullingElement.Get());
      // The element is aggregated under the draft itself, while the "PullDir" feature only refers
      // to it.
      ZYLPrtFAggregateBRep(draft, iPullingElement);
    }
    // The vector is written even when an element was given, so the "PullDir" feature then carries
    // both.
    SetDraftDirection(pullDir, *iPulling);
  }
  ZYLPrtFMakeParm(creation, iContainer, draft, DraftKey(access, strDraftAngle).Get(), ZYLPrtFMagnitude::Angle,
                  strDraftAngle, DraftAngleInitial, iAngle, [](ZYLIParmManipulator& ioManipulator) {
                    // Both ends are excluded: 89.5 is within the range, 90 and -90 are not.
                    ioManipulator.SetAccurateRange(-DraftAngleBound, ZYLCkeBoundExclusive, DraftAngleBound,
                                                   ZYLCkeBoundExclusive);
                    for (double step : DraftAngleSteps) ioManipulator.SetStep(step);
                    for (double value : DraftAngleValues) ioManipulator.SetValue(value);
                  });
  access->SetInteger(DraftKey(access, strDraftMode).Get(), iMode);
  access->SetSpecObject(DraftKey(access, strDraftPullingDirectionVector).Get(), ZYLPrtFHandler(pullDir).Get());
  // The key is tested because an existing "Draft" type is answered without being completed, so it
  // may lack this attribute; the multi-selection mode is then dropped without an error.
  if (ZYLISpecAttrKey_var multiSelection = DraftKey(access, strDraftMultiselMode))
    access->SetInteger(multiSelection.Get(), iMultiSelection);
  if (iFaces) SetDraftFaces(draft, access, *iFaces);
  access->SetInteger(DraftKey(access, strDraftPropagation).Get(), iPropagation);
  // An absent neutral element leaves its attribute as the type defines it; the propagation below
  // is written in either case.
  if (iNeutral) {
    access->SetSpecObject(DraftKey(access, strDraftNeutral).Get(), iNeutral.Get());
    DraftAggregateFree(draft, iNeutral);
  }
  access->SetInteger(DraftKey(access, strDraftNeutralPropagation).Get(), iNeutralPropagation);
  if (iParting) {
    access->SetSpecObject(DraftKey(access, strDraftParting).Get(), iParting.Get());
    DraftAggregateFree(draft, iParting);
  }
  // Reached only when every input has been set; an error before this point leaves the draft and
  // its sub-features to be undone.
  creation.Keep();
  return ZYLPrtFHandler(draft);
}
