/*
 * Scales a solid about a point or a plane and answers ancestry, specification and paste queries
 * from the feature's support. Build reads the support and factor, obtains the input solid, runs a
 * transformation operator on it and stores the result. An error on the way is turned into an
 * update error set on the feature, then raised to the caller. The adapters at the end hold no copy
 * of the support and read it through ZYLIScaling at each call.
 */
#include "ZYLPrtScaling.h"

#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtMirror.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopOpMoreErrors.h"

ZYLImplementClass(ZYLPrtScaling, ZYLBaseUnknown, ZYLDataExtension, "Scaling", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtScaling);
ZYLBindInterface(ZYLIScaling, ZYLPrtScaling);

namespace {

constexpr const char* ScalingSource = "SolidShapingFeature\\PRTSCALING.m\\src\\ZYLPrtScaling";

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

// A new update error of the message, set on the feature.
ZYLMfErrUpdate* UpdateErrorOf(ZYLIUpdateError_var& iHolder, const ZYLUnicodeString& iMessage) {
  // The same object is set on the feature and returned for the caller to raise. Without a holder
  // it is only returned.
  auto* update = new ZYLMfErrUpdate();
  update->SetDiagnostic(1, iMessage);
  if (iHolder) iHolder->SetUpdateError(update);
  return update;
}

}  // namespace

int ZYLPrtScaling::Build() {
  Trace("ZYLPrtScaling::Build");
  ZYLSpecObject* object = ZYLPrtFeatureOf(this);
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(object));
  ZYLIUpdateError_var updateError(feature.Get());
  // Clears the error of an earlier build first, so that a successful one does not leave the
  // feature marked as failed.
  if (updateError) updateError->UnsetUpdateError();
  ZYLBody* result = nullptr;
  try {
    ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    ZYLISpecObject_var support = GetSupport();
    // This reads 0.0 when the attribute or its parameter is missing, so an absent factor is
    // refused further down just like an explicit zero.
    const double factor = GetScalingFactor();
    // Raised inside the try block, so it passes through the handler below and also becomes the
    // feature's update error. The test must precede MakeDelegation, which is given the support.
    if (!support) ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), ScalingSource, 105);
    MakeDelegation(support);
    ZYLISpecObject_var operand;
    if (ZYLIShapeInOutAccess_var inOut = ZYLIShapeInOutAccess_var(feature.Get())) inOut->GetInputFeature(operand);
    // The two lists go together, one key for the one operand. Without an input feature the
    // operand's name is an empty string.
    ZYLPrtOperandList operands{NameOf(operand)}, keys{MfKeyNone};
    ZYLBody* solid = CleanContextualFeature(feature, operands, keys);
    // Without a solid the factor and the geometry are not checked, result stays null, nothing is
    // stored and Build still returns 0.
    if (solid) {
      ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
      // The report is looked up under the feature's name; when there is none, the operator is
      // created with a null journal.
      ZYLMfProcReport* report = history ? history->Find(NameOf(feature)) : nullptr;
      // Held by a unique pointer, so the operator is released even when Run raises an error.
      std::unique_ptr<ZYLDynTransformationOperator> op(
          ZYLDynCreateTransformation(factory, solid, report ? report->GetJournal() : nullptr));
      ZYLGeometry* geometry = ZYLPrtElementGeometry(support);
      // A factor of 0 would flatten the solid.
      if (factor == 0.0) ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), ScalingSource, __LINE__);
      // The kind of geometry selects the form of SetTransformation, which has to be called before
      // Run. A null geometry fails both casts and so ends in the same error as an unsuitable one.
      if (auto* point = dynamic_cast<ZYLPoint*>(geometry)) {
        op->SetTransformation(point->GetMathPoint(), factor);
      } else if (auto* plane = dynamic_cast<ZYLPlane*>(geometry)) {
        op->SetTransformation(
            ZYLMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection()), factor);
      } else {
        // Neither a point nor a plane: nothing to scale about.
        ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), ScalingSource, __LINE__);
      }
      op->Run();
      result = op->GetResult();
    }
  } catch (ZYLErrorException& e) {
    ZYLError* caught = e.Peek();
    // Done for every kind of error and before the tests below, because each of them leaves the
    // handler by raising.
    UpdateLightContextualFeature(feature);
    // The first matching kind decides which error is raised, so the order of these tests matters
    // for an error that belongs to several kinds.
    if (caught->IsAKindOf(ZYLOperatorError::ClassName())) {
      Trace("ERROR in ZYLPrtScaling::Build");
      ZYLMfErrUpdate* update = UpdateErrorOf(updateError, caught->GetNLSMessage());
      // The kind test goes by class name, while reading the faulty geometry needs the C++ type. If
      // the cast fails, the update error is still raised with its message, just without geometry.
      if (auto* operatorError = dynamic_cast<ZYLOperatorError*>(caught)) {
        ZYLListPtrZYLGeometry first, second;
        operatorError->GetFaultyGeometry(first, second);
        SetAttListErrorGeom(first, second);
      }
      ZYLRaise(update, ScalingSource, 168);
    }
    if (caught->IsAKindOf(ZYLTopOpInError::ClassName()))
      ZYLRaise(CreateTopoInputError(updateError, caught), ScalingSource, 176);
    if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
      ZYLRaise(CreateTopoInternalError(updateError, caught), ScalingSource, 183);
    if (caught->IsAKindOf(ZYLPrtInputError::ClassName()))
      ZYLRaise(UpdateErrorOf(updateError, caught->GetNLSMessage()), ScalingSource, 191);
    // The fallback for every other kind. Since it raises too, the code after the handler runs only
    // when no error was caught.
    ZYLRaise(UpdateErrorOf(updateError, caught->GetNLSMessage()), ScalingSource, 200);
  }
  // This lies outside the try block, so an error raised while storing goes to the caller without
  // being turned into an update error here.
  if (result) UpdateContextualFeature(feature, result, ZYLMfStoreProcReport);
  Trace("Fin de ZYLPrtScaling::Build");
  return 0;
}

void ZYLPrtScaling::ModifyScalingSupport(const ZYLISpecObject_var& iSupport) {
  Trace("ZYLPrtScaling::ModifyScalingSupport");
  ZYLPrtReplaceBRepInput(ZYLPrtFeatureOf(this), strRefSupport.ConvertToChar(), iSupport);
}

void ZYLPrtScaling::ModifyScalingFactor(double iFactor) {
  Trace("ZYLPrtScaling::ModifyScalingFactor");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  if (!access || !access->TestAttrName(strFactor.ConvertToChar())) return;
  // The existing parameter takes the new value and is not replaced, so whatever refers to it stays
  // attached. The value is not checked here; a factor of 0 is refused at the next Build that has a
  // solid.
  if (ZYLICkeParm_var parm = ZYLICkeParm_var(access->GetSpecObject(strFactor.ConvertToChar(), 0).Get()))
    parm->Valuate(iFactor);
}

ZYLISpecObject_var ZYLPrtScaling::GetSupport() {
  Trace("ZYLPrtScaling::GetSupport");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  // A missing attribute gives an empty handle, which Build reports as an input error and the
  // adapters take as nothing to list.
  if (!access || !access->TestAttrName(strRefSupport.ConvertToChar())) return ZYLISpecObject_var();
  return access->GetSpecObject(strRefSupport.ConvertToChar(), 0);
}

double ZYLPrtScaling::GetScalingFactor() {
  Trace("ZYLPrtScaling::GetScalingFactor");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  if (!access || !access->TestAttrName(strFactor.ConvertToChar())) return 0.0;
  ZYLICkeParm_var parm(access->GetSpecObject(strFactor.ConvertToChar(), 0).Get());
  return parm ? parm->Value() : 0.0;
}

void ZYLPrtScalingImpl::Init() {
  Trace("ZYLPrtScalingImpl::Init");
  _anc = std::make_unique<ZYLPrtScalingAnc>(this);
  _prop = std::make_unique<ZYLPrtScalingProp>(this);
  _ccp = std::make_unique<ZYLPrtScalingCCP>(this);
  // The view needs no class of its own here; the general adapter is used as it is.
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtScalingAnc::GetAncestry() {
  Trace("ZYLPrtScalingAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  ZYLIScaling_var scaling(static_cast<ZYLBaseUnknown*>(Feature()));
  if (ZYLISpecObject_var support = scaling ? scaling->GetSupport() : ZYLISpecObject_var())
    ancestry.Append(ZYLBaseUnknown_var(support.Get()));
  return ancestry;
}

ZYLListValZYLISpecObject_var ZYLPrtScalingProp::GiveMeYourBRepSpecifications() {
  Trace("ZYLPrtScalingProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLIScaling_var scaling(static_cast<ZYLBaseUnknown*>(Feature()));
  ZYLISpecObject_var support = scaling ? scaling->GetSupport() : ZYLISpecObject_var();
  // Only a support that is itself a B-rep reference is listed, whereas the ancestry and the
  // favourites accept whatever support is present.
  if (support && ZYLIMfBRep_var(support.Get())) specifications.Append(support);
  return specifications;
}

ZYLListValZYLISpecObject_var ZYLPrtScalingCCP::GiveMeYourFavoriteSpecifications() {
  Trace("ZYLPrtScalingCCP::GiveMeYourFavoriteSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLIScaling_var scaling(static_cast<ZYLBaseUnknown*>(Feature()));
  if (ZYLISpecObject_var support = scaling ? scaling->GetSupport() : ZYLISpecObject_var())
    specifications.Append(support);
  return specifications;
}

int ZYLPrtScalingCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  Trace("ZYLPrtScalingCCP::IsElementValidForPaste");
  // One matching kind is enough. Unlike the revolution's paste test, this one looks at neither the
  // part's main tool nor the polarity.
  return ZYLPrtPathFatherIs(iElement, [](ZYLBaseUnknown* iObject) {
    return ZYLIRSur_var(iObject) || dynamic_cast<ZYLPlane*>(iObject) || dynamic_cast<ZYLPoint*>(iObject) ||
           ZYLIShapeFeatureBody_var(iObject);
  });
}
