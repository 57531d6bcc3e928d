/*
 * Edits the element that splits or sews a body, and the side, in one panel state. SetSplit
 * supplies the feature and must come before BuildGraph, which otherwise goes straight to the
 * cancel state. A pick runs through ActSelSupport: it becomes a feature element, the arrows are
 * placed on it, the feature and the panel receive it, and the side returns to 0. A click on an
 * arrow works the other way round: the manipulator turns itself first, then ActChangeDirection
 * copies its side into the feature. Both changes are journaled.
 */
#include "ZYLPrtModifySplitCommand.h"

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLGeoParams.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPlane.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtSurfaceCommandServices.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLPrtModifySplitCommand, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {
constexpr ZYLDlgEngBehavior kCommandBehavior = 0x4000;
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800844;
constexpr ZYLDlgEngBehavior kBiDimBehavior = 0x800850;
// The kind that stands for sewing; any other kind is handled as a split.
constexpr int kSewing = 1;
constexpr int kDefaultButton = 1024;
constexpr int kShownAgent = 1;
constexpr int kHiddenAgent = 0;

// The feature that aggregates this one; for a feature of a body that lists
// it without aggregating it, that body.
ZYLISpecObject_var FatherOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return ZYLISpecObject_var();
  // GetFather's reference is adopted by the handle, while the pointer from GetMechanicalFather
  // below is wrapped without being adopted.
  ZYLISpecObject_var father(iFeature->GetFather(), ZYLAdopt);
  if (father) return father;
  ZYLIMechanicalFeature_var mechanical(iFeature.Get());
  ZYLSpecObject* body = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  return body ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(body)) : ZYLISpecObject_var();
}

// The point of the element's first face at the middle of its parameter
// box (false when it has none).
bool FacePoint(const ZYLISpecObject_var& iElement, ZYLMathPoint& oPoint) {
  // The list belongs to this function and is freed on return, so the face pointer taken from it is
  // used only before that.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(iElement ? iElement->GetImplementationValue("ZYLFace")
                                                                : nullptr);
  // The list counts from 1, so [1] is the first face.
  auto* face = faces && faces->Size() > 0 ? dynamic_cast<ZYLFace*>((*faces)[1].Get()) : nullptr;
  ZYLSurParam middle;
  return face && ZYLPrtFaceMiddle(face, middle, oPoint);
}
}  // namespace

// Accepts by default: no value, a value that is not a reference surface, or an owner or current
// feature that cannot be found all give 1. Only a face whose owner has the same father as the
// current feature gives 0.
ZYLBoolean ZYLPrtSplitFaceAccepted(ZYLDialogAgent* iAgent) {
  auto* agent = dynamic_cast<ZYLPathElementAgent*>(iAgent);
  ZYLBaseUnknown* value = agent ? agent->GetElementValue() : nullptr;
  // A planar face leaves here with 1, before any body is compared, so it is accepted even on the
  // body in work.
  if (!value || !ZYLIRSur_var(value) || ZYLPrtPlaneOf(value)) return 1;
  ZYLISpecObject_var owner = ZYLPrtSurfOwnerOf(value);
  ZYLIPrtPart_var part = ZYLPrtSurfPart();
  auto* current = part ? static_cast<ZYLBaseUnknown*>(part->GetCurrentFeature()) : nullptr;
  ZYLISpecObject_var currentFeature(current);
  if (!owner || !currentFeature) return 1;
  // A face of the body in work cannot split it.
  return ZYLPrtSurfSame(FatherOf(owner).Get(), FatherOf(currentFeature).Get()) ? 0 : 1;
}

// Turns a pick into the element to store in the feature. The result may be empty, and callers
// receive it without an error being shown here.
ZYLISpecObject_var ZYLPrtSplitElementOf(ZYLPathElementAgent* iAgent, bool* oImported) {
  // Set before the first return, so a caller that passes the flag can read it on each path. The
  // flag itself is optional.
  if (oImported) *oImported = false;
  ZYLPathElement* path = iAgent ? iAgent->GetValue() : nullptr;
  ZYLBaseUnknown* value = iAgent ? iAgent->GetElementValue() : nullptr;
  ZYLISpecObject_var element(value);
  if (!ZYLIRSur_var(value)) return element;
  // Tested before the spec object case: a face picked in context is replaced by its context
  // element even if it is a spec object itself.
  if (iAgent->ElementInContext(path)) return ZYLPrtSurfContextElement(path);
  ZYLPrtUITraceEntry("Creation d'un import");
  if (element) return element;
  ZYLPrtUITraceEntry("C est une Rsur");
  // A bare face can be imported only when its owner has a shape output; otherwise the result is
  // empty.
  if (!ZYLPrtSurfHasShapeOutput(ZYLPrtSurfOwnerOf(value))) return ZYLISpecObject_var();
  ZYLIFeaturize_var featurize(value);
  if (!featurize) return ZYLISpecObject_var();
  // Set before the call, so true means that an import was asked for; the element still has to be
  // tested.
  if (oImported) *oImported = true;
  return featurize->Featurize(MfNoFeaturization);
}

// --- the side arrows ----------------------------------------------------------------

ZYLPrtSplitMultiAxis::ZYLPrtSplitMultiAxis() = default;
ZYLPrtSplitMultiAxis::~ZYLPrtSplitMultiAxis() = default;

// Turns the directions only; _side and the redraw are left to the caller.
void ZYLPrtSplitMultiAxis::Reverse() {
  for (ZYLMathVector& direction : Directions()) direction = direction * -1.0;
}

void ZYLPrtSplitMultiAxis::SetSide(int iSide) {
  _side = iSide;
  // Side 1 is a turn from the placed direction, so the arrows must have just been placed for side
  // 0. A second SetSide(1) without a new placement would turn them back while _side still says 1.
  if (_side == 1) Reverse();
  OnModify();
}

void ZYLPrtSplitMultiAxis::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtSplitMultiAxis::ActivateMan");
  Reverse();
  // Turned together with the arrows: 0 becomes 1, and any other value becomes 0.
  _side = _side == 0 ? 1 : 0;
  if (ZYLTrace* trace = GetPrtUITrace()) trace->TraPrint(1, "-->Le sens est : %d\n", _side);
  OnModify();
  // Sent last, because ActChangeDirection reads the new side from the manipulator.
  Send(new ZYLPrtAxisRevNotification);
}

ZYLPrtSplitAxis::ZYLPrtSplitAxis() = default;
ZYLPrtSplitAxis::~ZYLPrtSplitAxis() = default;

void ZYLPrtSplitAxis::SetSide(int iSide) {
  _side = iSide;
  // The same rule as for several arrows: the axis must stand as for side 0 when this is called.
  if (_side == 1) SetFirstAxis(GetFirstAxis() * -1.0);
  OnModify();
}

// Turns its single axis and its side, but sends no notification, unlike ZYLPrtSplitMultiAxis.
void ZYLPrtSplitAxis::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtSplitAxis::ActivateMan");
  SetFirstAxis(GetFirstAxis() * -1.0);
  _side = _side == 0 ? 1 : 0;
  if (ZYLTrace* trace = GetPrtUITrace()) trace->TraPrint(1, "-->Le sens est : %d\n", _side);
  OnModify();
}

// --- the command --------------------------------------------------------------------

ZYLPrtModifySplitCommand::ZYLPrtModifySplitCommand(int iMode, int iKind)
    : ZYLPrtModifyCmd("ModifySplit", iMode),
      _panel(new ZYLPrtCreateSplitPanel("SplitPanel", iKind)),
      _reverse(new ZYLDialogAgent("ReverseAgent")),
      _elementField(new ZYLDialogAgent("ElementFieldAgent")),
      _biDim(new ZYLFeatureImportAgent("_AcqBiDim", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _rsur(new ZYLFeatureImportAgent("_AcqRsur", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _plane(new ZYLFeatureImportAgent("_AcqPlan", nullptr, 0, MfNoFeaturization, nullptr, 0)),
      _manipulator(new ZYLPrtSplitMultiAxis),
      _kind(iKind) {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::ZYLPrtModifySplitCommand");
  _panel->SetFatherCommand(this);
  _manipulator->SetFather(this);
  _manipulator->SetModifyCommand(this);
  SetRepeatMode(0);
  SetBehavior(kCommandBehavior);
  _biDim->AddElementType("ZYLIMfBiDimResult");
  // For sewing, the face and plane agents exist but receive no element type, filter or behavior.
  if (_kind == kSewing) {
    ZYLPrtUITraceEntry("Passe dans Sewing");
  } else {
    _plane->AddElementType("ZYLPlane");
    _rsur->AddElementType("ZYLIRSur");
    _rsur->SetFilter(Filter(&ZYLPrtModifySplitCommand::RsurFilter));
    _rsur->SetBehavior(kPickBehavior);
    _plane->SetBehavior(kPickBehavior);
  }
  _biDim->SetBehavior(kBiDimBehavior);
  _reverse->SetRepeatMode(1);
  // No sender is named here, while the element field's agent below listens to the panel alone.
  _reverse->AcceptOnNotify(nullptr, "ZYLPrtAxisRevNotification");
  _elementField->SetRepeatMode(1);
  _elementField->AcceptOnNotify(_panel, "ZYLPrtSelectElementNotification");
}

ZYLPrtModifySplitCommand::~ZYLPrtModifySplitCommand() {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::~ZYLPrtModifySplitCommand");
  // The arrows are hidden while the manipulator still has the command as its father.
  _manipulator->SetVisibility(kHiddenAgent);
  // The constructor creates the three agents for either kind, so they are released without a test
  // of _kind.
  for (ZYLFeatureImportAgent* agent : {_biDim, _rsur, _plane}) agent->Release();
  _biDim = _rsur = _plane = nullptr;
  // The panel may live on until its delayed destruction, so its link to the command is cut first.
  _panel->SetFatherCommand(nullptr);
  _panel->RequestDelayedDestruction();
  _panel = nullptr;
  _reverse->RequestDelayedDestruction();
  _elementField->RequestDelayedDestruction();
  _reverse = _elementField = nullptr;
  _manipulator->SetFather(nullptr);
  _manipulator->Release();
  _manipulator = nullptr;
}

const char* ZYLPrtModifySplitCommand::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtModifySplitCommand";
  if (iLevel == 1) return "ZYLPrtModifyCmd";
  return ZYLPrtResourceNameAbove(ZYLPrtPanelStateCmd::MetaObject(), iLevel - 2);
}

// The name under which both journal records, the element's and the side's, refer to the feature.
const char* ZYLPrtModifySplitCommand::Interface() const {
  return _kind == kSewing ? ZYLMOSewingName : ZYLMOSplitName;
}

ZYLBoolean ZYLPrtModifySplitCommand::RsurFilter(ZYLDialogAgent* iAgent, void*) {
  return ZYLPrtSplitFaceAccepted(iAgent);
}

void ZYLPrtModifySplitCommand::BuildGraph() {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::BuildGraph");
  if (!_feature) {
    AddTransition(GetInitialState("NulState"), GetCancelState());
    return;
  }
  using C = ZYLPrtModifySplitCommand;
  ZYLDialogState* nul = GetInitialPanelState("NulState");
  nul->AddDialogAgent(_biDim);
  // Without element types the pick agents would take any pick: the sew
  // surface's face and plane agents wait in no state.
  if (_kind != kSewing) {
    nul->AddDialogAgent(_rsur);
    nul->AddDialogAgent(_plane);
  }
  nul->AddDialogAgent(_reverse);
  nul->AddDialogAgent(_elementField);
  AddTransition(nul, nul, IsOutputSetCondition(_biDim), Action(&C::ActSelBiDim));
  // This transition and the next are also added for sewing, but cannot fire there because their
  // agents wait in no state.
  AddTransition(nul, nul, IsOutputSetCondition(_rsur), Action(&C::ActSelRsur));
  AddTransition(nul, nul, IsOutputSetCondition(_plane), Action(&C::ActSelPlan));
  AddTransition(nul, nul, IsOutputSetCondition(_reverse), Action(&C::ActChangeDirection));
}

int ZYLPrtModifySplitCommand::Activate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::Activate");
  if (!_feature) return 1;
  _elementField->InitializeAcquisition();
  // The panel is filled again at each activation, not once in BuildGraph.
  _panel->Initialize();
  _panel->SetVisibility(ZYLDlgShow);
  return 0;
}

int ZYLPrtModifySplitCommand::Desactivate(ZYLCommand*, ZYLNotification*) {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::Desactivate");
  // The panel stays in view while the command is suspended; Cancel is what hides it.
  _panel->SetVisibility(ZYLDlgShow);
  return 0;
}

int ZYLPrtModifySplitCommand::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::Cancel");
  // Done before the feature test, so an element displayed by CheckSupport is cleared in either
  // case.
  EmptyISO();
  if (!_feature) return 1;
  _panel->SetVisibility(ZYLDlgHide);
  _manipulator->SetVisibility(kHiddenAgent);
  ZYLPrtModifyCmd::Cancel(iFromClient, iNotification);
  return 0;
}

void ZYLPrtModifySplitCommand::PlaceArrows(const ZYLISpecObject_var& iElement, bool iFacePoint) {
  ZYLMathPoint origin(0.0, 0.0, 0.0);
  ZYLMathVector direction(1.0, 0.0, 0.0);
  if (ZYLPlane* plane = ZYLPrtPlaneOf(iElement.Get())) {
    ZYLPrtUITraceEntry("Split Direction");
    origin = plane->GetOrigin();
    // The arrow follows the cross product of the plane's two directions: (1, 0, 0) and (0, 1, 0)
    // give (0, 0, 1).
    direction = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    _manipulator->SetFirstAxis(ZYLMathDirection(direction));
    ZYLMathPoint onFace;
    // A plane's origin need not lie on the face, so for a face the arrow moves to the face's
    // middle point. If no point is found, the plane's origin stays.
    if (iFacePoint && FacePoint(iElement, onFace)) origin = onFace;
    _manipulator->SetOrigin(origin);
  } else {
    // An element that is not a plane gets its arrows from the base's configuration; iFacePoint has
    // no effect here.
    _manipulator->SetConfiguration(iElement);
  }
}

void ZYLPrtModifySplitCommand::SetSplit(ZYLISpecObject_var iFeature) {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::SetSplit");
  // 1. The feature, in the panel.
  _feature = iFeature;
  ZYLISuSplit_var split(_feature.Get());
  _panel->SetSplit(split);
  _panel->SetDefaultButton(kDefaultButton);
  // Without the split interface the panel has still been given the empty handle, but no arrow is
  // placed and no error is shown.
  if (!split) return;
  // 2. to 4. The splitting element, its arrows and the side.
  ZYLISpecObject_var element = split->GetPlane();
  if (ZYLPrtSurfResolves(element)) {
    // Finds out for a stored element what the imported flag tells for a fresh pick: whether a
    // planar one is a face.
    const bool onFace = ZYLIMfFsur_var(element.Get()) || ZYLIMfRsur_var(element.Get());
    PlaceArrows(element, onFace);
    _panel->SetObjectList(element);
    _manipulator->Initialize();
    _manipulator->SetVisibility(kShownAgent);
    // Comes after PlaceArrows, because side 1 turns the arrows from the direction just placed.
    _manipulator->SetSide(split->GetSplitType());
    return;
  }
  DisplayError(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
  if (ZYLISpecAttrAccess_var access{_feature.Get()}) {
    // Split and sew features keep the side under different keys. ZYLISplit tells them apart here,
    // not _kind.
    ZYLISpecAttrKey* key = ZYLISplit_var(_feature.Get()) ? ZYLKeySetSolidShaping::GetKeySplitSplitType(access.Get())
                                                          : ZYLKeySetSolidShaping::GetKeySewSurfaceSplitType(access.Get());
    // Only the side attribute is unset; the element that does not resolve stays in the feature.
    if (key) access->UnsetAttributeValue(key);
  }
}

void ZYLPrtModifySplitCommand::CheckSupport() {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::CheckSupport");
  ZYLISuSplit_var split(_feature.Get());
  ZYLISpecObject_var element = split ? split->GetPlane() : ZYLISpecObject_var();
  // Runs even without an element, so the highlight of a former one does not remain.
  EmptySO();
  if (element)
    if (ZYLPathElement* path = AddInHSO(element.Get())) path->Release();
  // Limited to elements with a ZYLIMfBRep. The element is displayed and reported, and the feature
  // is not changed.
  if (element && ZYLIMfBRep_var(element.Get()) && !ZYLPrtSurfResolves(element)) {
    DisplayBRepInISO(element);
    DisplayError(new ZYLPrtThicknessInputError(0x20001, "PrtThicknessInp1", ZYLPrtErrorCatalog));
  }
}

// The transitions name an action but not the agent that fired, so each agent has its own small
// action that passes it on.
ZYLBoolean ZYLPrtModifySplitCommand::ActSelBiDim(void*) { return ActSelSupport(_biDim); }
ZYLBoolean ZYLPrtModifySplitCommand::ActSelRsur(void*) { return ActSelSupport(_rsur); }
ZYLBoolean ZYLPrtModifySplitCommand::ActSelPlan(void*) { return ActSelSupport(_plane); }

ZYLBoolean ZYLPrtModifySplitCommand::ActSelSupport(ZYLFeatureImportAgent* iAgent) {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::ActSelSupport");
  ZYLISuSplit_var split(_feature.Get());
  if (!split) return 1;
  // 1. The pick in the highlighted set.
  EmptyISO();
  // Hidden until the new element is placed, so the arrows are not seen at their old position
  // meanwhile.
  _manipulator->SetVisibility(kHiddenAgent);
  EmptySO();
  if (ZYLPathElement* path = AddInHSO(iAgent->GetValue())) path->Release();
  ZYLPrtUITraceEntry("Recuperation de la selection OK ");
  // 2. and 3. The new element.
  bool imported = false;
  // Read before the agents are armed again further down, since it works from the pick they hold.
  ZYLISpecObject_var element = ZYLPrtSplitElementOf(iAgent, &imported);
  // 4. and 5. Its arrows; the side back to 0.
  PlaceArrows(element, imported);
  split->ModifySplitPlane(element);
  _panel->SetObjectList(element);
  _manipulator->SetVisibility(kShownAgent);
  // PlaceArrows has just set the direction for side 0, so this resets _side and redraws without a
  // turn. The next line gives the feature the same value.
  _manipulator->SetSide(0);
  split->ModifySplitType(0);
  // 6. The agents again.
  for (ZYLFeatureImportAgent* agent : {_biDim, _rsur, _plane}) agent->InitializeAcquisition();
  _elementField->InitializeAcquisition();
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCom: C est un split");
  // 7. The journal (the side's reset goes with the element).
  ZYLPrtJournalReference("put_Surface", Interface(), _feature, element);
  return 1;
}

ZYLBoolean ZYLPrtModifySplitCommand::ActChangeDirection(void*) {
  ZYLPrtUITraceEntry("ZYLPrtModifySplitCommand::ActChangeDirection");
  // The manipulator has already turned. From side 0, a click sets its side to 1, and 1 is what the
  // feature and the journal receive.
  const int side = _manipulator->GetSide();
  if (ZYLISuSplit_var split{_feature.Get()}) split->ModifySplitType(side);
  // The journal is written even when the feature has no split interface and the side was not
  // stored.
  ZYLPrtJournalInteger(_kind == kSewing ? "put_SewingSide" : "put_SplittingSide", Interface(), _feature, side);
  _reverse->InitializeAcquisition();
  return 1;
}
