/*
 * Turns a stiffener's inputs into a prism body and converts known failures into the error classes
 * its callers expect. BuildShape finds the part's factory, calls CreatePrism and, when a body
 * comes back, stores the thickness as the part's default; its catch block treats a preview and a
 * build differently. CreatePrism checks the context, tests the profile, reads direction, extent
 * and matter side, opens the naming report, takes the wire and moves it if needed, then runs the
 * operator. The build state carries results from one call to the next, while a local scope object
 * holds the operator, the report and the temporary bodies.
 */
#include "ZYLPrtStiff.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathLine.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtBuildScope.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtProfileEdges.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPrism.h"

namespace {

const char* const StiffSource = "SolidShapingFeature\\PRTSTIFF.m\\src\\ZYLPrtStiff";
const char* const ThicknessDefault = "Stiffener_ThicknessValue";

// Profile test codes.
constexpr int CodeClosed = 131075;
constexpr int CodeSeveral = 131076;
constexpr int CodeVertexInVolume = 131078;
constexpr int CodeProfileTwo = 196610;
// GetBody: in a preview (bit 1); bit 0 clear: always the wire.
constexpr int PreviewBody = 2;
// Both limits are plain lengths. Slot 0 receives the start offset and slot 1 the end offset, so
// swapping the two indices would swap the extents.
constexpr int LengthLimit = 0;
constexpr int SecondIndex = 0;
constexpr int FirstIndex = 1;
constexpr int TransformationOption = 0;

void StiffTrace(const char* iOperation) { ZYLPrtTrace().TraPutLN((std::string("ZYLPrtStiff::") + iOperation).c_str()); }

// Raises an error of class E from the shared catalogue and never returns, so callers need no
// return after it. The line is a parameter because __LINE__ has to be taken at the call to point
// at the failing check.
template <class E>
[[noreturn]] void RaiseStiff(uint32_t iId, const char* iKey, int iLine) {
  ZYLRaise(new E(iId, iKey, ZYLPrtErrorCatalog), StiffSource, iLine);
}

// Maps a profile test code to its error. Two codes share one message: 131078 and 196610 both raise
// 131078 "PrtSketchInp6". Anything unlisted, including the 0 used when there is no profile or no
// wire, ends at "PrtSketchInp1".
[[noreturn]] void RaiseProfileError(int iCode) {
  if (iCode == CodeClosed) RaiseStiff<ZYLPrtSketchInputError>(131075, "PrtSketchInp3", __LINE__);
  if (iCode == CodeSeveral) RaiseStiff<ZYLPrtSketchInputError>(131076, "PrtSketchInp4", __LINE__);
  if (iCode == CodeVertexInVolume || iCode == CodeProfileTwo)
    RaiseStiff<ZYLPrtSketchInputError>(131078, "PrtSketchInp6", __LINE__);
  RaiseStiff<ZYLPrtSketchInputError>(131073, "PrtSketchInp1", __LINE__);
}

// Answers an empty string for a null object or one without the feature interface, so the operand
// names built from it keep one entry for each key.
std::string NameOf(const ZYLBaseUnknown_var& iObject) {
  ZYLISpecObject_var feature(iObject.Get());
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

// One build's belongings.
using StiffBuildScope = ZYLPrtBuildScope<ZYLTopPrism>;

}  // namespace

ZYLPrtStiff::ZYLPrtStiff() = default;
ZYLPrtStiff::ZYLPrtStiff(ZYLBaseUnknown* iFeature) : ZYLPrtContourShape(iFeature) {}
ZYLPrtStiff::ZYLPrtStiff(const ZYLPrtStiff& iOther) = default;
ZYLPrtStiff::~ZYLPrtStiff() = default;

// Null when the helper has no feature or its implementation is not a ZYLSpecObject. Callers pass
// that null on to interface handles, which stay empty and are caught by the context checks.
ZYLSpecObject* ZYLPrtStiff::Spec() const {
  return Feature() ? dynamic_cast<ZYLSpecObject*>(Feature()->GetImpl(0)) : nullptr;
}

int ZYLPrtStiff::BuildShape(int iBooleanType, int iPreview) {
  StiffTrace("BuildShape");
  ZYLSpecObject* feature = Spec();
  ZYLBaseUnknown* object = static_cast<ZYLBaseUnknown*>(feature);
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  // A missing container leaves the factory null here without an error; CreatePrism refuses it with
  // "PrtInt1".
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLIStiffener_var stiffener(object);
  ZYLIUpdateError_var updateError(object);
  try {
    if (!stiffener) RaiseStiff<ZYLPrtInternalError>(131073, "PrtInt1", __LINE__);
    ZYLBody* body = CreatePrism(factory, stiffener->GetProfile(), iBooleanType, iPreview);
    ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
    ZYLSpecObject* holder = prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
    // The default is written only after CreatePrism has returned a body, so a refused thickness
    // never becomes the next stiffener's starting value. A preview writes it as well as a build.
    if (body && holder) {
      // The attribute is created the first time a stiffener of the part gets this far; later calls
      // find it and only overwrite the value.
      ZYLSpecAttribute* key = holder->GetAttrKeyPtr(ZYLUnicodeString(ThicknessDefault));
      if (!key) key = holder->AddAttribute(ZYLUnicodeString(ThicknessDefault), tk_real, tk_list, ZYLUnicodeString(),
                                           sp_NEUTRAL);
      holder->SetDouble(key, stiffener->GetThicknessValue());
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtStiff::BuildShape");
    ZYLError* caught = e.Peek();
    // A preview gets the plain error: two internal classes are reworded and the rest is rethrown
    // as it came. No update error is created on this branch.
    if (iPreview) {
      if (caught->IsAKindOf(ZYLReportInternalError::ClassName()))
        RaiseStiff<ZYLPrtInternalError>(131075, "PrtInt3", __LINE__);
      if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
        RaiseStiff<ZYLPrtInternalError>(131076, "PrtInt4", __LINE__);
      throw;
    }
    if (caught->IsAKindOf(ZYLPrtInputError::ClassName()) || caught->IsAKindOf(ZYLPrtInternalError::ClassName()) ||
        caught->IsAKindOf(ZYLTopOpInError::ClassName()) || caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
      ZYLRaise(CreateTopoInputError(updateError, caught), StiffSource, __LINE__);
    if (caught->IsAKindOf(ZYLReportInternalError::ClassName())) {
      // The naming error is replaced by a "PrtInt3" message before it is wrapped. The local
      // reference to the message is released before the raise, because nothing after the raise
      // runs.
      ZYLPrtInternalError* message = new ZYLPrtInternalError(131075, "PrtInt3", ZYLPrtErrorCatalog);
      ZYLMfErrUpdate* error = CreateTopoInternalError(updateError, message);
      message->Release();
      ZYLRaise(error, StiffSource, __LINE__);
    }
    throw;
  }
  return 0;
}

ZYLBody* ZYLPrtStiff::CreatePrism(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iProfile, int iBooleanType,
                                  int iPreview) {
  StiffTrace("CreatePrism");
  ZYLSpecObject* feature = Spec();
  ZYLBaseUnknown* object = static_cast<ZYLBaseUnknown*>(feature);
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLIStiffener_var stiffener(object);
  ZYLIPrtStiffener_var stiffenerExt(object);
  ZYLIShapeInOutAccess_var inOut(object);
  ZYLIPrtManageFeatBuild_var state(object);
  ZYLIUpdateError_var updateError(object);
  // Declared outside the try block, so it outlives both the normal return and the rethrow and
  // cleans up after either.
  StiffBuildScope scope(iFactory, history);
  try {
    // 1-2: the context and the build state.
    if (!feature || !iFactory || !history || !stiffener || !stiffenerExt || !inOut || !state)
      RaiseStiff<ZYLPrtInternalError>(131073, "PrtInt1", __LINE__);
    // A body an earlier build or preview left in the state is no one's
    // once the state lets go of it.
    scope.Made(state->GetBody().Get());
    // Marked out of date before any input is read, so a failure further down cannot leave an old
    // shape looking current. The old update error is cleared at the same point, so that only this
    // run's failure can remain.
    state->ShapeIsNotUpToDate();
    if (updateError) updateError->UnsetUpdateError();
    // True for a build whose result stays in the build state instead of the feature's own report.
    // It decides below on both mode, the deletion of the old result, the placement and where the
    // body is stored.
    const bool noReport = !state->ReportNecessity();
    int internalType = iBooleanType;
    GetInternalBooleanType(iBooleanType, internalType);

    // 3: the profile.
    ZYLIPrtProfile_var profile(iProfile.Get());
    ZYLIPrtStiffenerProfile_var profileTest(iProfile.Get());
    int code = 0;
    // With no profile, or one without the test interface, the test is not run and code stays 0,
    // which raises "PrtSketchInp1".
    if (!profile || !profileTest || !profileTest->TestValidity(0, code)) RaiseProfileError(code);

    // 4-5: the direction and the extent.
    ZYLMathVector normal(1.0, 0.0, 0.0);
    stiffenerExt->GetDirection(normal);
    const double sigma = 1.0 - 2.0 * stiffener->IsReversedThicknessDirection();
    ZYLMathVector direction = normal * sigma;
    // A null vector is left as it is, since normalising it would divide by zero.
    if (direction.SquareNorm() > 0.0) direction = direction.GetNormalizedVector();
    const double thickness = stiffener->GetThicknessValue();
    // The absolute value is compared, so a negative thickness is accepted if it is large enough:
    // with a resolution of 0.001, -0.001 is refused and -2 passes.
    if (std::fabs(thickness) <= stiffener->GetModelResolution())
      RaiseStiff<ZYLPrtInputError>(0x20001, "PrtInp1", __LINE__);
    double start = 0.0, end = sigma * thickness;
    // Any non-zero answer is symmetric, the -1 of an unset "Sym" included. A thickness of 10 gives
    // start 5 and end 5, each measured outwards from the profile's plane.
    if (stiffener->GetSymmetry() != 0) start = end = thickness * 0.5;

    // 6: the input body and both mode.
    ZYLISpecObject_var input;
    inOut->GetInputFeature(input);
    ZYLBody* inputBody = nullptr;
    if (input) {
      inOut->GetBodyIN(inputBody);
      // Both mode needs a body to combine with and a report to keep, so a first feature or a build
      // without report does not switch it on.
      if (inputBody && !noReport) state->SetBothMode(1);
      // Applies only when there is an input feature: a preview on a feature without one goes on
      // with a null limiting body.
      if (!inputBody && iPreview) RaiseStiff<ZYLPrtInternalError>(131073, "PrtInt1", __LINE__);
    }

    // 7: the matter side.
    const int side = stiffener->GetInnerSide();
    // Goes through the setter, so this first build also sends the direction notification. The
    // operator's side is 1 for 0 or more and 0 for a negative value: a stored -1 gives 0, a stored
    // 0 gives 1.
    if (side == 0) stiffener->SetInnerSide(1);
    const int matterSide = side >= 0 ? 1 : 0;

    // 8: the naming report.
    ZYLKRNJournalList* journal = nullptr;
    if (!iPreview) {
      // The earlier result's scope is deleted before the new report is created, and only when this
      // build will store a new result there. A preview skips the whole block and runs with a null
      // journal.
      if (!noReport)
        if (ZYLIGeometricalElement_var result = ZYLIGeometricalElement_var(object)) result->DeleteScope();
      std::vector<std::string> operands, keys;
      ZYLListValZYLBaseUnknown_var operandList;
      ZYLListValZYLUnicodeString keyList;
      for (int i = 1; i <= profile->GetElementCount(); ++i) {
        ZYLISpecObject_var element;
        profile->GetElement(i, element);
        operands.push_back(NameOf(ZYLBaseUnknown_var(element.Get())));
        keys.emplace_back(MfKeyExtrudedFrom);
        operandList.Append(ZYLBaseUnknown_var(element.Get()));
        keyList.Append(ZYLUnicodeString(MfKeyExtrudedFrom));
      }
      scope.report = history->CreateReport(NameOf(ZYLBaseUnknown_var(object)), operands, keys);
      journal = scope.report->GetJournal();
      // Without a report of its own the feature hands its operands and keys to the build state.
      // Both lists are filled in the same loop, so entry i of one belongs to entry i of the other.
      if (noReport) state->SetOperand(operandList, keyList);
    }

    // 9: the profile's wire.
    ZYLBody_var profileBody;
    profile->GetBody(PreviewBody * iPreview, profileBody);
    ZYLBody* body = profileBody.Get();
    if (!body) RaiseProfileError(0);

    // 10: a pattern instance's placement.
    if (noReport) {
      const ZYLMathTransformation placement = state->GetLocalSketchTransfo();
      // The direction takes the whole placement at once, while the wire takes it in steps. Both
      // must end in the same position, or the prism would leave the moved profile at a wrong
      // angle.
      direction = placement * direction;
      ZYLMathLine axis;
      double angle = 0.0;
      std::vector<ZYLMathTransformation> moves;
      if (placement.IsRotation(axis, angle)) {
        const ZYLMathTransformation half(axis, angle * 0.5);
        // A rotation of 180 degrees becomes two of 90 about the same axis. Any other placement is
        // a single move.
        moves = {half, half};
      } else {
        moves = {placement};
      }
      for (const ZYLMathTransformation& move : moves) {
        std::unique_ptr<ZYLDynTransformationOperator> op(ZYLDynCreateTransformation(iFactory, body, journal));
        op->SetOption(TransformationOption);
        op->SetTransformation(move);
        op->Run();
        body = op->GetResult();
        // Each moved wire is registered as it is made, the intermediate one too, so that an error
        // in the second half turn leaves none behind.
        scope.Made(body);
      }
    }

    // 11-14: the operator and its set-up.
    const int bothMode = state->IsBothMode();
    scope.op.reset(ZYLTopCreatePrism(iFactory, body, direction, start, end, journal));
    if (OldShapeNecessity()) scope.op->SetOldShapeRequested(1);
    if (inputBody) scope.op->SetLimitingBody(inputBody);
    scope.op->SetWireProfile();
    scope.op->SetMatterSide(matterSide);
    scope.op->SetBothMode(bothMode);
    scope.op->SetBooleanType(internalType);
    scope.op->SetLimit(SecondIndex, LengthLimit, 1, start, nullptr, inputBody, 0, 0);
    scope.op->SetLimit(FirstIndex, LengthLimit, 0, end, nullptr, inputBody, 0, 0);

    // 15-20: the run and its results.
    const std::string name = NameOf(ZYLBaseUnknown_var(object));
    ZYLPrtTrace().TraPutLN(("ZYLPrtStiff::BuildShape : " + name + " before ZYLTopPrism::Run").c_str());
    scope.op->Run();
    ZYLPrtTrace().TraPutLN(("ZYLPrtStiff::BuildShape : " + name + " after ZYLTopPrism::Run").c_str());
    ZYLBody* result = scope.op->GetResult();
    // The faces made from the profile's edges are named from its sketches'.
    ZYLPrtSketchOrigins origins;
    // The links from wire to sketches are collected before ProcessJournalList works on the journal
    // and applied after it. The wire passed is the moved one, which is the one the operator used.
    if (journal) {
      std::vector<ZYLBody*> sketches;
      for (int i = 1; i <= profile->GetElementCount(); ++i) {
        ZYLISpecObject_var element;
        profile->GetElement(i, element);
        if (ZYLISketch_var sketch = ZYLISketch_var(element.Get())) sketches.push_back(sketch->GetBody());
      }
      origins.Collect(journal, body, sketches);
    }
    ProcessJournalList(journal);
    origins.Apply(journal, scope.report ? scope.report->GetKeyNumber(MfKeyExtrudedFrom) : 0);
    if (!noReport && !iPreview) {
      scope.report->StoreBody(result);
      scope.KeepReport();
    } else {
      // A preview or a build without report leaves its body in the state, where the next
      // CreatePrism picks it up for removal. The report of such a build is kept too, because the
      // journal handed to the state comes from it.
      state->SetBody(ZYLBody_var(result));
      if (noReport) state->SetCurrentJournal(journal);
      if (scope.report) scope.KeepReport();
    }
    if (bothMode) {
      // In both mode the operator has also computed the combination with the input body, so its
      // body and journal are handed over with the prism.
      state->SetBooleanBody(scope.op->GetBooleanResult());
      state->SetBooleanJournal(scope.op->GetBooleanJournal());
    }
    // Only a preview is marked current here; after a build the state keeps the out of date mark
    // set at the start.
    if (iPreview) state->ShapeIsUpToDate();
    return result;
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtStiff::CreatePrism");
    throw;
  }
}
