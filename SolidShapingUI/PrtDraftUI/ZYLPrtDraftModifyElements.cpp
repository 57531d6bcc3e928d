// The neutral element, pulling direction, parting element and options of
// the draft modify command.
#include <memory>

#include "ZYLCell.h"
#include "ZYLExecLog.h"
#include "ZYLGraphicElementIntersection.h"
#include "ZYLIPrtContainer.h"
#include "ZYLLine.h"
#include "ZYLMOScripting.h"
#include "ZYLPlane.h"
#include "ZYLPrtDraft.h"
#include "ZYLPrtDraftExt.h"
#include "ZYLPrtDraftModifyCom.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"

namespace {

// Writes the feature as an input object argument of a journal record. A null or unreferenceable
// feature is written as the null reference, so the argument at iPosition is filled either way;
// ActPartingOption relies on this to record that the parting element was taken away.
void AddReference(ZYLICallTrac2& ioRecord, const ZYLISpecObject_var& iFeature, int iPosition) {
  ZYLMOReference_var reference;
  GetReferenceFromSpec(iFeature.Get(), reference);
  if (!reference) reference = GetNullReference();
  ioRecord.SetInputObject(reference.Get(), 1, iPosition);
}

// The point where the pick met the picked element, when the path has one.
ZYLGraphicElementIntersection* PickedPoint(ZYLPathElement* iPath) {
  // Positions in a path count from 1 and the walk goes from the leaf towards the root: a path of
  // size 3 is tried at 3, 2, 1. A null path starts at 0, so the loop does not run and null comes
  // back.
  for (int pos = iPath ? iPath->GetSize() : 0; pos >= 1; --pos)
    if (auto* point = dynamic_cast<ZYLGraphicElementIntersection*>(iPath->GetElement(pos))) return point;
  return nullptr;
}

// The element an agent picked: its element value, or, when that is the
// picked point, the element the point lies on (held by the agent's path).
ZYLBaseUnknown* PickedElement(ZYLPathElementAgent* iAgent) {
  ZYLBaseUnknown* value = iAgent->GetElementValue();
  if (!dynamic_cast<ZYLGraphicElementIntersection*>(value)) return value;
  // The point is removed from a clone because the agent's own path is read again later, for
  // instance by PickedPoint and PickedGeometry. ZYLAdopt hands the clone to the handler, which
  // releases it on return.
  ZYLHandler<ZYLPathElement> under(iAgent->GetValue()->Clone(), ZYLAdopt);
  under->RemoveElement(value);
  return iAgent->GetElementValue(under.Get());
}

// The element an agent picked, as a feature: its element value when that
// is one, else, for a picked line or plane, the feature of the path that
// stands for it (none for a sketch, set or body that only holds it: the
// datum step makes its element).
ZYLISpecObject_var PickedFeature(ZYLPathElementAgent* iAgent) {
  ZYLBaseUnknown* element = PickedElement(iAgent);
  // The element itself is asked for the feature interface first; the search through the path is
  // made only for bare geometry. Any other element, such as a face or an edge, gives an empty
  // result, and the callers then make a feature from it.
  if (ZYLISpecObject_var feature{element}) return feature;
  auto* geometry = dynamic_cast<ZYLGeometry*>(element);
  return geometry ? ZYLPrtDraftStandingFeature(iAgent->GetValue(), geometry) : ZYLISpecObject_var();
}

// The plane or line geometry of the picked path (its leaf up), or null.
template <class T>
T* PickedGeometry(ZYLPathElementAgent* iAgent) {
  // The geometry of type T nearest the leaf wins, so a plane or line held further up the path is
  // used only when nothing below it matches.
  ZYLPathElement* path = iAgent->GetValue();
  for (int pos = path ? path->GetSize() : 0; pos >= 1; --pos)
    if (auto* geometry = dynamic_cast<T*>(path->GetElement(pos))) return geometry;
  return nullptr;
}

// The middle of the first face an element names (0 when none).
int FaceMiddle(const ZYLISpecObject_var& iElement, ZYLMathPoint& oPoint) {
  // The list is owned here and counts from 1. Only its first face is used; without one the
  // function returns 0 and leaves oPoint as it was, so the axis origin passed in by the callers
  // stays where it stood.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(iElement ? iElement->GetImplementationValue("ZYLFace")
                                                                : nullptr);
  auto* face = faces && faces->Size() > 0 ? dynamic_cast<ZYLFace*>((*faces)[1].Get()) : nullptr;
  ZYLSurParam middle;
  return face ? ZYLPrtFaceMiddle(face, middle, oPoint) : 0;
}

// A zero vector comes back unchanged since it has no direction to keep: (0, 0, 2) becomes (0, 0,
// 1), while (0, 0, 0) stays zero and is stopped later by the Norm() tests before the axis is set.
ZYLMathVector Normalized(const ZYLMathVector& iVector) {
  return iVector.Norm() > 0.0 ? iVector.GetNormalizedVector() : iVector;
}

}  // namespace

ZYLBoolean ZYLPrtDraftModifyCom::PickUnderPoint(ZYLDialogAgent* iAgent, void*) {
  // The path is tested before PickedElement is called, since that function clones the agent's path
  // when the picked value is a point. An agent of another kind, or one without a path, fails the
  // condition.
  auto* agent = dynamic_cast<ZYLPathElementAgent*>(iAgent);
  return agent && agent->GetValue() && PickedElement(agent) ? 1 : 0;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActNeutralRSur(void*) {
  // The result of ActNeutral is dropped: it returns 0 for a refused neutral, but the refusal is
  // already undone and shown there, so the chart action still reports 1. The string is the
  // interface name that DatumFromPath receives for this kind of pick.
  ActNeutral(_rsurNeutral, "ZYLIRSur");
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ActNeutralBiDim(void*) {
  ActNeutral(_biDimNeutral, "ZYLIMfBiDimResult");
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ActPullDirRSur(void*) {
  ActPullDir(_pullRSur, "ZYLIRSur");
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ActPullDirBiDim(void*) {
  ActPullDir(_pullBiDim, "ZYLIMfBiDimResult");
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ActPullDirMonoDim(void*) {
  ActPullDir(_pullMonoDim, "ZYLIMfMonoDimResult");
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ActPullDirREdge(void*) {
  ActPullDir(_pullREdge, "ZYLIREdge");
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ActPartingRSur(void*) {
  ActParting(_rsurParting, "ZYLIRSur");
  return 1;
}
ZYLBoolean ZYLPrtDraftModifyCom::ActPartingBiDim(void*) {
  ActParting(_biDimParting, "ZYLIMfBiDimResult");
  return 1;
}

// Sets the picked element as neutral, tests it, and either undoes it or refreshes all that depends
// on it. The element is the datum made from the path when there is one, else the picked feature,
// else a feature made from the picked face. In creation the same pick may also supply the pulling
// direction.
ZYLBoolean ZYLPrtDraftModifyCom::ActNeutral(ZYLFeatureImportAgent* iAgent, const char* iType) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActNeutral");
  ZYLPathElement* path = iAgent->GetValue();
  _neutralField->InitializeAcquisition();
  EmptyISO();
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  ZYLISpecObject_var element = PickedFeature(iAgent);
  // The colours of the faces to draft come off before the neutral changes; HighlightSupport puts
  // them on again once the new neutral is accepted.
  ResetColorSupport();
  bool fromFace = false;
  ZYLIRSur_var surface(iAgent->GetElementValue());
  if (ZYLISpecObject_var datum = DatumFromPath(path, iType)) {
    element = datum;
  } else if (!element && surface) {
    element = ZYLPrtDraftFeatureOf(surface.Get());
    // Remembered because the default direction below then comes from the face's outer normal, and
    // the axis origin from the face's middle, rather than from a plane.
    fromFace = true;
  }
  _panel->SetNeutralList(ZYLPrtDraftFieldLabel(element));
  _rsurNeutral->InitializeAcquisition();
  _biDimNeutral->InitializeAcquisition();
  // Has to come before the draft receives the new element, so that the colours are taken off the
  // neutral that carried them.
  ResetColorizeNeutral();
  draft->Neutral(element);
  // IsNeutralOK reads the neutral back from the draft, so the test can only follow the write. On
  // refusal the draft is left with no neutral, not with the former one, and the dimension, reflect
  // lines and OK button are refreshed after that, so that they match the emptied state.
  if (!IsNeutralOK()) {
    ResetNeutralPanelAcq(nullptr);
    _panel->DeleteNeutralList();
    draft->Neutral(ZYLISpecObject_var());
    DimensionVizualisation();
    ReflectLineVizualisation();
    PushButtonOK();
    _panel->ResetHighlight();
    DisplayError(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
    return 0;
  }
  _neutralField->InitializeAcquisition();
  bool pullChanged = false;
  ZYLIPrtDraft_var defaults(_draft.Get());
  // The neutral also gives the pulling direction only while a draft is being created, no pulling
  // element is held and the defaults supply none. A direction already tied to an element is thus
  // never replaced by picking a neutral.
  if (!_pullElement && defaults && !defaults->GetDefaultPullingDirection() && _creation == 1) {
    ZYLPlane* plane = PickedGeometry<ZYLPlane>(iAgent);
    ZYLMathVector direction;
    if (fromFace && ZYLPrtElementDirection(element, direction)) {
      // A planar face: its outer normal, its feature the element.
      _pullDir = Normalized(direction);
      _pullElement = ZYLPrtDraftFeatureOf(surface.Get());
      FaceMiddle(element, _origin);
    } else if (plane) {
      // The normal is the cross product of the plane's two directions: (1, 0, 0) and (0, 1, 0)
      // give (0, 0, 1). Swapping the operands would turn the pulling direction round.
      _pullDir = Normalized(plane->GetFirstDirection() ^ plane->GetSecondDirection());
      _origin = plane->GetOrigin();
      _pullElement = element;
    }
    _pullDirField->InitializeAcquisition();
    _panel->SetPullDirList("PullingDirection");
    // The vector and the element are written by two overloads of the same method. Both are needed:
    // the vector holds the direction itself, the element the link that the associativity box can
    // later cut.
    draft->ModifyPullingDirection(_pullDir.GetX(), _pullDir.GetY(), _pullDir.GetZ());
    draft->ModifyPullingDirection(_pullElement);
    if (_pullElement) {
      _panel->SetPullDirAssociativity(1);
      _panel->SetPullDirAssociativitySensitivity(ZYLDlgSensitive);
    }
    _axis->SetOrigin(_origin);
    if (_pullDir.Norm() > 0.0) _axis->SetFirstAxis(ZYLMathDirection(_pullDir));
    _axis->OnModify();
    _axis->SetVisibility(1);
    // The journal records of the direction wait for this flag so that they follow the record of
    // the neutral, in the order in which the draft was changed.
    pullChanged = true;
  }
  HighlightSupport();
  // With no face given, IsDrafted looks at the neutral's neighbours, which matter only in
  // selection by neutral. Its result is not used: it warns but does not refuse the neutral.
  if (draft->GetMultiselMode() == 1) IsDrafted(ZYLISpecObject_var());
  DimensionVizualisation();
  PushButtonOK();
  ReflectLineVizualisation();
  _panel->NeutralOK();
  ResetHighlightList();
  ColorizeNeutral();
  JournalOnDomain("put_NeutralElement", [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, element, 1); });
  if (pullChanged) {
    JournalPullingDirection();
    if (_pullElement)
      JournalOnDomain("put_PullingDirectionElement",
                      [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, _pullElement, 1); });
  }
  return 1;
}

// Tells whether the neutral's first face is absent from the faces to draft, comparing face
// pointers. With faces F1 and F2 on the neutral and F3 and F1 to draft, F1 matches and the result
// is 0. No draft, no neutral or a neutral without faces counts as acceptable.
int ZYLPrtDraftModifyCom::IsNeutralOK() {
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  ZYLISpecObject_var neutral = draft->GetNeutral();
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(neutral ? neutral->GetImplementationValue("ZYLFace")
                                                               : nullptr);
  if (!faces || faces->Size() == 0) return 1;
  auto* first = dynamic_cast<ZYLFace*>((*faces)[1].Get());
  if (!first) return 1;
  for (ZYLFace* drafted : draft->GetFacesToDraft())
    if (drafted == first) return 0;
  return 1;
}

// Takes the element and the vector from the pick in two separate steps, since a plane or line in
// the path gives a direction even when the element is a datum or a feature. The direction is
// sought in a plane, then a line, then the element itself; if all three fail, _pullDir keeps its
// former value.
ZYLBoolean ZYLPrtDraftModifyCom::ActPullDir(ZYLFeatureImportAgent* iAgent, const char* iType) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActPullDir");
  try {
    ZYLPathElement* path = iAgent->GetValue();
    EmptyISO();
    ZYLIDraft_var draft = Draft();
    if (!path || !draft) return 1;
    _pullElement = PickedFeature(iAgent);
    ZYLISpecObject_var made;
    bool fromFace = false;
    // A datum made from the path takes precedence over the picked feature. A feature is made from
    // a face or edge only when neither exists, and it is kept in made because it gets its own
    // journal record below.
    if (ZYLISpecObject_var datum = DatumFromPath(path, iType)) {
      _pullElement = datum;
    } else if (!_pullElement) {
      ZYLBaseUnknown* value = PickedElement(iAgent);
      if (ZYLIRSur_var(value)) {
        made = ZYLPrtDraftFeatureOf(value);
        fromFace = true;
      } else if (ZYLIREdge_var(value)) {
        made = ZYLPrtDraftFeatureOf(value);
      }
      _pullElement = made;
    }
    ZYLMathVector direction;
    bool alongLine = false;
    if (auto* plane = PickedGeometry<ZYLPlane>(iAgent)) {
      _pullDir = Normalized(plane->GetFirstDirection() ^ plane->GetSecondDirection());
      _origin = plane->GetOrigin();
    } else if (auto* line = PickedGeometry<ZYLLine>(iAgent)) {
      _pullDir = Normalized(line->GetDirection());
      // A line has no origin of its own to offer here, so the flag makes the axis stand at the
      // picked point. Without such a point in the path, _origin keeps its former value.
      alongLine = true;
    } else if (_pullElement && ZYLPrtElementDirection(_pullElement, direction)) {
      // A planar face (its outer normal) or a straight edge.
      _pullDir = Normalized(direction);
      // A face made into a feature puts the axis at its middle. For other elements, one that gives
      // a direction but no plane is taken as straight, so the axis goes to the picked point.
      if (fromFace)
        FaceMiddle(_pullElement, _origin);
      else
        alongLine = !ZYLPrtPlaneOf(_pullElement.Get());
    }
    // Along a line, the axis stands where the pick met it.
    if (ZYLGraphicElementIntersection* point = alongLine ? PickedPoint(path) : nullptr) _origin = point->GetPoint();
    _pullDirField->InitializeAcquisition();
    _panel->SetPullDirList("PullingDirection");
    draft->ModifyPullingDirection(_pullDir.GetX(), _pullDir.GetY(), _pullDir.GetZ());
    draft->ModifyPullingDirection(_pullElement);
    if (_pullElement) {
      _panel->SetPullDirAssociativity(1);
      _panel->SetPullDirAssociativitySensitivity(ZYLDlgSensitive);
    }
    _axis->SetOrigin(_origin);
    // The axis takes a new direction only from a vector with a length, as a zero vector defines
    // none. Origin and visibility are updated in both cases.
    if (_pullDir.Norm() > 0.0) _axis->SetFirstAxis(ZYLMathDirection(_pullDir));
    _axis->OnModify();
    _axis->SetVisibility(1);
    iAgent->InitializeAcquisition();
    DimensionVizualisation();
    ReflectLineVizualisation();
    PushButtonOK();
    _panel->ResetHighlight();
    JournalPullingDirection();
    if (made)
      JournalOnDomain("put_PullingDirectionElement",
                      [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, made, 1); });
  } catch (ZYLErrorException& e) {
    // Shown rather than passed on: an action's error must not end the
    // command.
    DisplayFirstError(e, "ZYLPrtDraftModifyCom::ActPullDir");
  }
  return 1;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActPullDirReverse(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActPullDirReverse");
  _axisReverse->InitializeAcquisition();
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  ZYLPrtUITraceEntry(_axis->GetSense() ? "sense 1" : "sense 0");
  // Negates the three components, so (0, 0, 1) becomes (0, 0, -1) and a second reversal brings it
  // back. The pulling element is left alone: only the vector in the draft is rewritten.
  _pullDir = ZYLMathVector(-_pullDir.GetX(), -_pullDir.GetY(), -_pullDir.GetZ());
  draft->ModifyPullingDirection(_pullDir.GetX(), _pullDir.GetY(), _pullDir.GetZ());
  JournalPullingDirection();
  DimensionVizualisation();
  ReflectLineVizualisation();
  return 1;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActPullDirAssociativity(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActPullDirAssociativity");
  _associativity->InitializeAcquisition();
  // Work is needed only when the box has been cleared. Then the draft and the command both forget
  // the element while the vector stays, and the box is greyed, as no element is left to link to
  // until a new pick supplies one. With _pullElement empty, a later neutral pick in creation may
  // set the direction again.
  if (_panel->GetPullDirAssociativity()) return 1;
  if (ZYLIDraft_var draft = Draft()) draft->ModifyPullingDirection(ZYLISpecObject_var());
  _pullElement = ZYLISpecObject_var();
  _panel->SetPullDirAssociativitySensitivity(ZYLDlgInsensitive);
  return 1;
}

// Follows the same precedence as the neutral: datum from the path, then picked feature, then a
// feature made from a face. Both parting agents are made ready again whichever one fired, so the
// next pick can be of either kind.
ZYLBoolean ZYLPrtDraftModifyCom::ActParting(ZYLFeatureImportAgent* iAgent, const char* iType) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActParting");
  _partingField->InitializeAcquisition();
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  ZYLISpecObject_var element = PickedFeature(iAgent);
  if (ZYLISpecObject_var datum = DatumFromPath(iAgent->GetValue(), iType))
    element = datum;
  else if (!element && ZYLIRSur_var(iAgent->GetElementValue()))
    element = ZYLPrtDraftFeatureOf(iAgent->GetElementValue());
  _panel->SetPartingList(ZYLPrtDraftFieldLabel(element));
  _rsurParting->InitializeAcquisition();
  _biDimParting->InitializeAcquisition();
  draft->Parting(element);
  _panel->ResetHighlight();
  JournalOnDraft("put_PartingElement", [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, element, 1); });
  return 1;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActPartingOption(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActPartingOption");
  _partingNo->InitializeAcquisition();
  _partingYes->InitializeAcquisition();
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  // Choosing a parting element only opens its field; the draft is not changed until ActParting
  // receives a pick. Choosing none takes effect at once: the draft's parting element is emptied
  // and a null reference is journaled.
  if (_panel->GetPartingOption()) {
    _panel->SetPartingSensitivity(ZYLDlgSensitive);
    _panel->SetHighlightParting();
    return 1;
  }
  draft->Parting(ZYLISpecObject_var());
  _panel->SetPartingSensitivity(ZYLDlgInsensitive);
  _panel->DeletePartingList();
  _panel->ResetHighlight();
  // Clearing the parting highlight also clears that of the other fields, so the field whose agent
  // has its output set is highlighted again.
  if (_supportField->IsOutputSet()) SetHighlightSupport();
  if (_neutralField->IsOutputSet()) _panel->SetHighlightNeutral();
  if (_pullDirField->IsOutputSet()) _panel->SetHighlightPulling();
  JournalOnDraft("put_PartingElement",
                 [&](ZYLICallTrac2& ioRecord) { AddReference(ioRecord, ZYLISpecObject_var(), 1); });
  return 1;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActNeutralPropagation(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActNeutralPropagation");
  ZYLIDraft_var draft = Draft();
  _neutralPropagation->InitializeAcquisition();
  if (!draft) return 1;
  const int chosen = _panel->GetNeutralPropagation();
  // An unchanged choice causes neither a redraw nor a journal record. For a real change the
  // neutral's colours come off first, because the coloured faces depend on the propagation mode
  // and would no longer be the same set afterwards.
  if (chosen != draft->GetNeutralPropagation()) {
    ResetColorizeNeutral();
    draft->ModifyNeutralPropagation(chosen);
    ReflectLineVizualisation();
    ColorizeNeutral();
    JournalOnDomain("put_NeutralPropagationMode",
                    [&](ZYLICallTrac2& ioRecord) { ioRecord.SetIntegerArgument(chosen, 1); });
  }
  return 1;
}

ZYLBoolean ZYLPrtDraftModifyCom::ActMode(void*) {
  ZYLPrtUITraceEntry("ZYLPrtDraftModifyCom::ActMode");
  ZYLIDraft_var draft = Draft();
  if (!draft) return 1;
  // The panel counts its modes from 0 and the draft from 1: entry 0 is stored as mode 1, entry 1
  // as mode 2. The journal receives the draft's value, not the panel's.
  const int mode = _panel->GetCurrentMode() + 1;
  draft->ModifyMode(mode);
  _mode->InitializeAcquisition();
  PushButtonOK();
  JournalOnDraft("put_Mode", [&](ZYLICallTrac2& ioRecord) { ioRecord.SetIntegerArgument(mode, 1); });
  return 1;
}
