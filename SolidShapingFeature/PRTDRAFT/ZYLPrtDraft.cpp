/*
 * Drafts faces of the solid reaching a feature, and answers and edits the attributes that steer
 * the operation. Build checks the inputs, takes the input body from CleanContextualFeature, lets
 * CreateDraft run the operator, and hands the result to UpdateContextualFeature. CreateDraft
 * gathers the pulling direction, the neutral geometry, the faces and the parting element, using
 * the same getters that callers of the interface use. The element attributes sit on the feature
 * itself, except the pulling direction, whose vector and element sit on a sub-feature. The only
 * state passed between steps through a member is _partingGiven, which CreateDraft sets and Build
 * reads afterwards.
 */
#include "ZYLPrtDraft.h"

#include <unordered_set>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLDomain.h"
#include "ZYLDynDraftOperator.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDraftServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"

ZYLImplementClass(ZYLPrtDraft, ZYLBaseUnknown, ZYLDataExtension, "Draft", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtDraft);
ZYLBindInterface(ZYLIDraft, ZYLPrtDraft);

namespace {

// The operator's draft type (the only one it takes) and the mode a parting
// element is handed with.
constexpr int DraftType = 0;
constexpr int PartingMode = 2;
constexpr int DraftModes = 3;
// Indexed by the draft's stored mode: 0 gives 3, 1 gives 2, 2 gives 4. Its length and DraftModes
// must change together, since the range check in ZYLPrtDraftDomainType relies on that count.
constexpr int DomainTypes[DraftModes] = {3, 2, 4};

const char* DraftAttr(const ZYLUnicodeString& iName) { return iName.ConvertToChar(); }

// A null feature gives an empty name, so operand lists can be filled without testing each element
// first.
std::string DraftNameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

void DraftTrace(const std::string& iLine) { ZYLPrtTrace().TraPutLN(iLine.c_str()); }

// Sets an element attribute, aggregating a B-rep feature; null unsets it.
void SetElement(ZYLSpecObject* iOwner, ZYLSpecObject* iAggregator, const ZYLUnicodeString& iName,
                const ZYLISpecObject_var& iElement) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iOwner));
  if (!access) return;
  if (!iElement) {
    access->UnsetAttributeValue(DraftAttr(iName));
    return;
  }
  access->SetSpecObject(DraftAttr(iName), iElement.Get());
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iAggregator));
  // Owner and aggregator can differ: for the pulling direction the attribute sits on the
  // sub-feature, while the B-rep feature becomes a child of the draft itself.
  if (descendants && ZYLIMfBRep_var(iElement.Get())) descendants->AddChild(iElement);
}

// Both the attribute's presence and its value are tested before the read, so an absent or unset
// attribute gives null, and callers need only test the result.
ZYLISpecObject_var GetElement(ZYLSpecObject* iOwner, const ZYLUnicodeString& iName) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iOwner));
  if (!access || !access->TestAttrName(DraftAttr(iName)) || !access->TestAttributeValue(DraftAttr(iName)))
    return ZYLISpecObject_var();
  return access->GetSpecObject(DraftAttr(iName));
}

// The faces among an element's "ZYLFace" values (null values skipped).
std::vector<ZYLFace*> DraftFacesOf(const ZYLISpecObject_var& iElement, bool* oHasList = nullptr) {
  std::vector<ZYLFace*> faces;
  if (oHasList) *oHasList = false;
  if (!iElement) return faces;
  // The list is freed on return, but the faces are handed on as plain pointers that the caller
  // does not own.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue("ZYLFace"));
  if (!values) return faces;
  // Set even when the list is empty or holds no face. ResolveNeutral needs this difference: no
  // list ends its search, an empty list sends it to the geometric value.
  if (oHasList) *oHasList = true;
  for (int i = 1; i <= values->Size(); ++i)
    if (auto* face = dynamic_cast<ZYLFace*>(static_cast<ZYLBaseUnknown*>((*values)[i]))) faces.push_back(face);
  return faces;
}

// Looks at the first value only: if that one is not a T the answer is null, even when a later
// value would fit. As oHasList is then still true, a caller can tell this from an element that
// answers no list.
template <class T>
T* DraftFirstValue(const ZYLISpecObject_var& iElement, const char* iClass, bool* oHasList = nullptr) {
  if (oHasList) *oHasList = false;
  if (!iElement) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue(iClass));
  if (!values) return nullptr;
  if (oHasList) *oHasList = true;
  return values->Size() > 0 ? dynamic_cast<T*>(static_cast<ZYLBaseUnknown*>((*values)[1])) : nullptr;
}

// Keeps the order of first appearance and ignores null. The search is linear, which suits the
// short lists of neutral faces.
void AppendOnce(std::vector<ZYLFace*>& ioFaces, ZYLFace* iFace) {
  if (iFace && std::find(ioFaces.begin(), ioFaces.end(), iFace) == ioFaces.end()) ioFaces.push_back(iFace);
}

// The neutral element resolved on a body: its faces (with the tangent
// faces of the last one when asked), and the geometry it stands for when it
// is one face or no face (its first geometric value).
struct NeutralFaces {
  std::vector<ZYLFace*> faces;
  // Null when the element itself gives several faces. CreateDraft then builds a skin from them.
  ZYLGeometry* geometry = nullptr;
};

NeutralFaces ResolveNeutral(const ZYLISpecObject_var& iNeutral, int iPropagation, ZYLBody* iBody) {
  NeutralFaces neutral;
  bool hasList = false;
  neutral.faces = DraftFacesOf(iNeutral, &hasList);
  // An element that answers no face list at all stops here with neither faces nor geometry; its
  // "ZYLGeometry" value is tried only when the list exists but gives no face.
  if (!hasList) return neutral;
  // Chosen before propagation, from the element's own faces. One face with two tangent neighbours
  // thus ends with that face as geometry but three faces in the list, and CreateDraft replaces the
  // geometry by a skin because the count is above one.
  if (neutral.faces.size() == 1) neutral.geometry = neutral.faces.front();
  if (neutral.faces.empty()) neutral.geometry = DraftFirstValue<ZYLGeometry>(iNeutral, "ZYLGeometry");
  if (iPropagation == 1 && !neutral.faces.empty() && iBody) {
    ZYLFace* last = neutral.faces.back();
    ZYLListPtrZYLFace start;
    start.Append(last);
    ZYLListPtr<ZYLFace> tangent = iBody->ZYLFacePropagate(&start);
    // The propagation may answer the start face again, so each face is added only if it is not
    // there yet.
    for (int i = 1; i <= tangent.Size(); ++i) AppendOnce(neutral.faces, tangent[i]);
  }
  return neutral;
}

// Shared by the input check in Build and the mode check in CreateDraft. It does not return, so the
// code after either check can count on the condition having held.
[[noreturn]] void RaiseNothingToDraft() {
  ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), "SolidShapingFeature\\PRTDRAFT.m\\src\\ZYLPrtDraft",
           __LINE__);
}

}  // namespace

// Tries a plane, a planar face, an edge and a line in that order without stopping at a match, so
// the last one that fits decides. When none fits, oDirection is left untouched and the answer is
// false. The vector is not normalised: an edge from (0,0,0) to (0,0,5) gives (0,0,5).
bool ZYLPrtElementDirection(const ZYLISpecObject_var& iElement, ZYLMathVector& oDirection) {
  bool found = false;
  if (auto* plane = DraftFirstValue<ZYLPlane>(iElement, "ZYLGeometry")) {
    oDirection = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    found = true;
  }
  if (auto* face = DraftFirstValue<ZYLFace>(iElement, "ZYLFace")) {
    // The face's orientation turns the plane's normal to the face's side: plane directions (1,0,0)
    // and (0,1,0) give (0,0,1), and an orientation of -1 makes it (0,0,-1).
    short orientation = 1;
    if (auto* plane = dynamic_cast<ZYLPlane*>(face->GetSurface(&orientation))) {
      oDirection = (plane->GetFirstDirection() ^ plane->GetSecondDirection()) * double(orientation);
      found = true;
    }
  }
  // A straight edge, given as an edge or as a wire body: from its start to its end.
  auto* edge = DraftFirstValue<ZYLEdge>(iElement, "ZYLEdge");
  // A body is looked at only when the element gives no edge. Just the first cell of its first
  // domain counts, so a wire of several edges takes its direction from the first; an empty body,
  // or a first cell that is not an edge, gives none.
  if (auto* body = edge ? nullptr : DraftFirstValue<ZYLBody>(iElement, "ZYLBody")) {
    ZYLDomain* domain = body->GetNbDomains() > 0 ? body->GetDomain(1) : nullptr;
    edge = dynamic_cast<ZYLEdge*>(domain && domain->GetNbCellUses() > 0 ? domain->GetCell(1, nullptr) : nullptr);
  }
  if (edge) {
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // A closed edge has no chord: no direction.
    const ZYLMathVector chord = start && end ? end->GetPoint()->GetMathPoint() - start->GetPoint()->GetMathPoint()
                                             : ZYLMathVector(0, 0, 0);
    // The product is the squared length of the chord, 25 for (0,0,5). At zero, any direction found
    // earlier is kept.
    if (chord * chord > 0.0) {
      oDirection = chord;
      found = true;
    }
  }
  if (auto* line = DraftFirstValue<ZYLLine>(iElement, "ZYLGeometry")) {
    oDirection = line->GetDirection();
    found = true;
  }
  return found;
}

// Mode 1 gives 2, while 3 or -1 gives -1. Callers take a negative answer as a mode that cannot be
// built.
int ZYLPrtDraftDomainType(int iMode) { return iMode >= 0 && iMode < DraftModes ? DomainTypes[iMode] : -1; }

// Makes no geometry; the drafting is done in Build alone.
int ZYLPrtDraft::BuildShape() {
  ZYLPrtTrace().TraPutLN("Passage dans la methode ZYLPrtDraft::BuildShape");
  return 0;
}

int ZYLPrtDraft::Build() {
  ZYLPrtTrace().TraPutLN("Passage dans la methode ZYLPrtDraft::Build");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLISpecObject_var handler(static_cast<ZYLBaseUnknown*>(feature));
  // Lives until Build returns, so it also covers the face resolution that CreateDraft starts.
  const ZYLPrtInputDecodeScope onInput(feature);
  ZYLIUpdateError_var updateError(handler.Get());
  if (updateError) updateError->UnsetUpdateError();
  // The member outlives a build. Without this reset, a build that fails or no longer has a parting
  // element would still take the parting branch of the final update.
  _partingGiven = false;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // Stays null when CleanContextualFeature gives no body; the final update is then made with a
  // null result.
  ZYLBody* result = nullptr;
  // Declared outside the try block because the final update needs its name.
  ZYLISpecObject_var parting;
  try {
    std::unique_ptr<ZYLPrtDraftElements> supports(GetSupportToDraft());
    const ZYLISpecObject_var neutral = GetNeutral();
    // Any value but 0 skips the checks on supports and neutral below, since the faces then come
    // from GetFacesToDraft. With 0, a support is required, and mode 0 needs a neutral element as
    // well. The range of the mode is checked in either case.
    const int multiSelection = GetMultiselMode();
    parting = GetParting();
    const int mode = GetMode();
    ZYLPrtOperandList operands;
    // One key stands ready for the first operand. With a parting element but neither support nor
    // neutral there is one operand and two keys, and the resize below cuts the surplus key.
    ZYLPrtOperandList keys{MfKeyNone};
    // However many supports there are, only the first is named: supports A and B with parting P
    // give the operands A, P. The neutral element stands in when there is no support.
    if (supports->Size() > 0) operands.push_back(DraftNameOf((*supports)[1]));
    else if (neutral) operands.push_back(DraftNameOf(neutral));
    // Nothing to draft, or a mode the operator has no domain for: refused
    // before any operator runs.
    if ((multiSelection == 0 && (supports->Size() == 0 || (!neutral && mode == 0))) ||
        ZYLPrtDraftDomainType(mode) < 0)
      RaiseNothingToDraft();
    if (parting) {
      operands.push_back(DraftNameOf(parting));
      keys.push_back(MfKeyNone);
    }
    // One name per operand: the report pairs them.
    keys.resize(operands.size(), MfKeyNone);
    ZYLBody* input = CleanContextualFeature(handler, operands, keys);
    if (input) {
      ZYLPrtTrace().TraPutLN("Creation du Draft");
      ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
      // Looked up by the feature's name once CleanContextualFeature has run. Without a report the
      // operator gets a null journal.
      ZYLMfProcReport* report = history ? history->Find(DraftNameOf(handler)) : nullptr;
      result = CreateDraft(factory, input, report ? report->GetJournal() : nullptr);
    }
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPutLN("***************************");
    ZYLPrtTrace().TraPutLN(e.Peek()->GetMessageText(1));
    ZYLPrtTrace().TraPutLN(e.Peek()->GetMessageText(2));
    ZYLPrtTrace().TraPutLN("***************************");
    // Comes before CatchPrtError, because nothing after that call would run if it raises the error
    // again.
    UpdateLightContextualFeature(handler);
    CatchPrtError(updateError, e.Peek());
  }
  // True only when CreateDraft really handed a parting geometry to the operator. A parting element
  // that gives no usable geometry takes the plain update.
  if (_partingGiven) {
    ZYLPrtOperandList operands{DraftNameOf(parting)};
    ZYLPrtOperandList keys{MfKeyNone};
    UpdateContextualFeature(handler, result, operands, keys);
  } else {
    UpdateContextualFeature(handler, result, ZYLMfStoreProcReport);
  }
  ZYLPrtTrace().TraPutLN("Fin du Build de DRAFT");
  return 0;
}

// Assembles one draft domain, adds the parting element if there is one, and runs the operator.
// iJournal may be null. Besides giving the result, it can rewrite the stored pulling vector and
// set _partingGiven, which Build reads.
ZYLBody* ZYLPrtDraft::CreateDraft(ZYLGeoFactory* iFactory, ZYLBody* iInput, ZYLKRNJournalList* iJournal) {
  ZYLPrtTrace().TraPutLN("Passage dans la methode ZYLPrtDraft::CreateDraft");
  try {
    std::unique_ptr<ZYLDynDraft> draft(ZYLDynCreateDraft(iFactory, iInput, DraftType, iJournal));
    const double angle = GetAngle();
    // The pulling direction: the element's, oriented along the stored one.
    ZYLMathVector pulling(0, 0, 0);
    // Read even when an element gives the direction, because it decides which way along the
    // element to pull. It raises an error when the pulling direction sub-feature is missing.
    const ZYLMathVector stored = GetPullingDirection();
    const ZYLISpecObject_var element = GetPullingDirectionObject();
    if (!element) {
      pulling = stored;
    } else {
      const bool fromElement = ZYLPrtElementDirection(element, pulling);
      if (!fromElement) pulling = stored;
      // The sign of the scalar product tells whether the two directions oppose. An element
      // direction (0,0,5) with stored (0,0,-1) gives -5, so (0,0,-5) is used. A right angle, with
      // product 0, is turned as well.
      if (pulling * stored <= 0.0) pulling = pulling * -1.0;
      // Writing the vector back makes the next build orient the element by the direction used now,
      // so an unchanged element keeps its side from build to build.
      ModifyPullingDirection(pulling.GetX(), pulling.GetY(), pulling.GetZ());
    }
    DraftTrace("Direction " + std::to_string(pulling.GetX()) + " " + std::to_string(pulling.GetY()) + " " +
          std::to_string(pulling.GetZ()));
    const int domainType = ZYLPrtDraftDomainType(GetMode());
    if (domainType < 0) RaiseNothingToDraft();
    // The neutral geometry: a face, a plane, or a skin of several faces.
    const NeutralFaces neutral = ResolveNeutral(GetNeutral(), GetNeutralPropagation(), iInput);
    ZYLGeometry* neutralGeometry = neutral.geometry;
    // Declared outside the block below so that the operator, whose result serves as neutral
    // geometry, still exists while the draft runs.
    std::unique_ptr<ZYLDynShellBodyOperator> skin;
    // The count includes tangent faces, so this also replaces the single face that ResolveNeutral
    // chose before propagating.
    if (neutral.faces.size() > 1) {
      std::vector<ZYLCell*> cells(neutral.faces.begin(), neutral.faces.end());
      skin.reset(ZYLDynCreateShellBody(iFactory, cells));
      skin->Run();
      neutralGeometry = skin->GetResult();
    }
    // The faces to draft.
    ZYLListPtrZYLFace faces;
    // With 0, the faces of the supports are taken as they are, without propagation. Any other
    // value goes through GetFacesToDraft, which propagates and drops duplicates.
    if (GetMultiselMode() == 0) {
      std::unique_ptr<ZYLPrtDraftElements> supports(GetSupportToDraft());
      for (int i = 1; i <= supports->Size(); ++i)
        for (ZYLFace* face : DraftFacesOf((*supports)[i])) faces.Append(face);
    } else {
      faces = GetFacesToDraft();
    }
    // All faces share one angle, one ribbon and one domain. These objects are linked by address,
    // so they are locals of the whole function and stay alive until Run has ended.
    ZYLDynDraftAngle draftAngle(faces, angle);
    ZYLListPtrZYLDynDraftAngle angles;
    angles.Append(&draftAngle);
    ZYLDynDraftRibbon ribbon(angles);
    ZYLListPtrZYLDynDraftRibbon ribbons;
    ribbons.Append(&ribbon);
    ZYLDynDraftDomain domain(pulling, ribbons, domainType, neutralGeometry);
    draft->Add(&domain);
    // The parting element: a plane, else a surface, else a skin.
    if (const ZYLISpecObject_var partingElement = GetParting()) {
      bool hasGeometry = false;
      ZYLGeometry* geometry = DraftFirstValue<ZYLGeometry>(partingElement, "ZYLGeometry", &hasGeometry);
      // A face is replaced by its surface, so a planar face reaches the plane branch below.
      if (auto* face = dynamic_cast<ZYLFace*>(geometry)) geometry = face->GetSurface(nullptr);
      // A body is tried only when the element answers no "ZYLGeometry" list. An empty list leaves
      // the geometry null, and no parting is set.
      if (!hasGeometry) geometry = DraftFirstValue<ZYLBody>(partingElement, "ZYLBody");
      // Tested before the general surface, because GetSurface can itself answer a plane, which the
      // surface branch would otherwise take.
      if (auto* plane = dynamic_cast<ZYLPlane*>(geometry)) {
        draft->SetPartingPlane(plane, PartingMode, nullptr);
        _partingGiven = true;
      } else if (auto* surface = dynamic_cast<ZYLSurface*>(geometry)) {
        draft->SetPartingSurface(surface, PartingMode, nullptr);
        _partingGiven = true;
      } else if (auto* body = dynamic_cast<ZYLBody*>(geometry)) {
        draft->SetPartingBody(body, PartingMode, nullptr);
        _partingGiven = true;
      }
    }
    draft->Run();
    return draft->GetResult();
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtDraft::CreateDraft");
    throw;
  }
}

// The value goes through the "Angle" parameter, not a plain attribute; without that parameter the
// call changes nothing.
void ZYLPrtDraft::ModifyAngle(double iAngle) {
  if (ZYLCkeParm* parm = GetAngleParm()) parm->SetValueStored(iAngle);
}

// Stores the value unchecked: a mode outside 0 to 2 is refused later, when Build looks up its
// domain type.
void ZYLPrtDraft::ModifyMode(int iMode) {
  ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))->SetInteger(DraftAttr(strDraftMode), iMode);
}

void ZYLPrtDraft::ModifyPropagation(int iPropagation) {
  ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->SetInteger(DraftAttr(strDraftPropagation), iPropagation);
}

// Only the value 1 has an effect in ResolveNeutral: it adds the faces tangent to the last neutral
// face.
void ZYLPrtDraft::ModifyNeutralPropagation(int iPropagation) {
  ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->SetInteger(DraftAttr(strDraftNeutralPropagation), iPropagation);
}

// The value selects how faces are gathered: 0 uses the supports' own faces, any other value
// propagates from them, and 1 also adds the neighbours of the neutral faces.
void ZYLPrtDraft::ModifyMultiselMode(int iMode) {
  ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->SetInteger(DraftAttr(strDraftMultiselMode), iMode);
}

void ZYLPrtDraft::AddSupportToDraft(const ZYLPrtDraftElements& iSupports) {
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(feature));
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(feature));
  for (int i = 1; i <= iSupports.Size(); ++i) {
    // Null entries are skipped, whereas a null given to SetElement unsets the attribute.
    if (!iSupports[i]) continue;
    access->SetSpecObject(DraftAttr(strDraftSupportToDraft), iSupports[i].Get());
    if (descendants && ZYLIMfBRep_var(iSupports[i].Get())) descendants->AddChild(iSupports[i]);
  }
}

void ZYLPrtDraft::DeleteSupportToDraft(const ZYLPrtDraftElements& iSupports) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  for (int i = 1; i <= iSupports.Size(); ++i)
    if (iSupports[i]) access->RemoveSpecObject(DraftAttr(strDraftSupportToDraft), iSupports[i].Get());
  DraftTrace("Taille de la liste " + std::to_string(access->GetListSize(DraftAttr(strDraftSupportToDraft))));
}

void ZYLPrtDraft::Neutral(const ZYLISpecObject_var& iNeutral) {
  SetElement(ZYLPrtFeatureOf(this), ZYLPrtFeatureOf(this), strDraftNeutral, iNeutral);
}

void ZYLPrtDraft::Parting(const ZYLISpecObject_var& iParting) {
  SetElement(ZYLPrtFeatureOf(this), ZYLPrtFeatureOf(this), strDraftParting, iParting);
}

// Leaves the stored vector alone; the next build orients the new element along it and then
// overwrites it. Without the sub-feature the call does nothing.
void ZYLPrtDraft::ModifyPullingDirection(const ZYLISpecObject_var& iElement) {
  ZYLISpecObject_var pullDir = GetElement(ZYLPrtFeatureOf(this), strDraftPullingDirectionVector);
  if (!pullDir) return;
  SetElement(pullDir->GetSpecObject(), ZYLPrtFeatureOf(this), strPullingDirectionSpecification, iElement);
}

// Stores the components as given, without normalising. While a direction element is set, the
// vector only picks the side: with an element direction (0,0,1), storing (1,0,-1) gives the
// product -1, and the build pulls along (0,0,-1).
void ZYLPrtDraft::ModifyPullingDirection(double iX, double iY, double iZ) {
  ZYLISpecObject_var pullDir = GetElement(ZYLPrtFeatureOf(this), strDraftPullingDirectionVector);
  ZYLISpecAttrAccess_var access(pullDir.Get());
  if (!access) return;
  access->SetDouble(DraftAttr(strPullingDirectionXVector), iX);
  access->SetDouble(DraftAttr(strPullingDirectionYVector), iY);
  access->SetDouble(DraftAttr(strPullingDirectionZVector), iZ);
}

// A missing parameter reads as an angle of 0.
double ZYLPrtDraft::GetAngle() {
  ZYLCkeParm* parm = GetAngleParm();
  return parm ? parm->GetValueStored() : 0.0;
}

ZYLCkeParm* ZYLPrtDraft::GetAngleParm() {
  ZYLISpecObject_var angle = GetElement(ZYLPrtFeatureOf(this), strDraftAngle);
  return angle ? ZYLCkeParm::FromLiteral(angle->GetSpecObject()) : nullptr;
}

int ZYLPrtDraft::GetMode() {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))->GetInteger(DraftAttr(strDraftMode));
}

int ZYLPrtDraft::GetPropagation() {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->GetInteger(DraftAttr(strDraftPropagation));
}

int ZYLPrtDraft::GetNeutralPropagation() {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->GetInteger(DraftAttr(strDraftNeutralPropagation));
}

int ZYLPrtDraft::GetMultiselMode() {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)))
      ->GetInteger(DraftAttr(strDraftMultiselMode));
}

ZYLMathDirection ZYLPrtDraft::GetPullingDirection() {
  ZYLISpecObject_var pullDir = GetElement(ZYLPrtFeatureOf(this), strDraftPullingDirectionVector);
  ZYLISpecAttrAccess_var access(pullDir.Get());
  // The setters ignore a missing sub-feature, but here there is no vector to answer, so the
  // draft's input error is raised.
  if (!access) ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  return ZYLMathDirection(access->GetDouble(DraftAttr(strPullingDirectionXVector)),
                          access->GetDouble(DraftAttr(strPullingDirectionYVector)),
                          access->GetDouble(DraftAttr(strPullingDirectionZVector)));
}

// Null when the sub-feature or its element is missing; CreateDraft then pulls along the stored
// vector alone.
ZYLISpecObject_var ZYLPrtDraft::GetPullingDirectionObject() {
  ZYLISpecObject_var pullDir = GetElement(ZYLPrtFeatureOf(this), strDraftPullingDirectionVector);
  return pullDir ? GetElement(pullDir->GetSpecObject(), strPullingDirectionSpecification) : ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtDraft::GetNeutral() { return GetElement(ZYLPrtFeatureOf(this), strDraftNeutral); }

ZYLISpecObject_var ZYLPrtDraft::GetParting() { return GetElement(ZYLPrtFeatureOf(this), strDraftParting); }

// The answer is never null, and the caller must delete it. Positions count from 1 and null entries
// are left out, so three stored entries with one null give a list of two.
ZYLPrtDraftElements* ZYLPrtDraft::GetSupportToDraft() {
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(feature));
  auto* supports = new ZYLPrtDraftElements;
  const int size = access ? access->GetListSize(DraftAttr(strDraftSupportToDraft)) : 0;
  for (int i = 1; i <= size; ++i)
    if (ZYLISpecObject_var element = access->GetSpecObject(DraftAttr(strDraftSupportToDraft), i)) supports->Append(element);
  return supports;
}

// Propagates from each support's faces over the input body, then, in multi-selection mode 1, adds
// the neighbours of the neutral faces. The faces keep the order in which they were found, each
// once.
ZYLListPtrZYLFace ZYLPrtDraft::GetFacesToDraft() {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraft::GetFacesToDraft");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(feature));
  ZYLISpecObject_var inputFeature;
  ZYLBody* body = nullptr;
  if (inOut) {
    inOut->GetInputFeature(inputFeature);
    inOut->GetBodyIN(body);
  }
  std::vector<ZYLFace*> collected;
  std::unique_ptr<ZYLPrtDraftElements> supports(GetSupportToDraft());
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // Smooth propagation reaches the same faces from every face it reached:
  // a face already collected adds nothing (one walk per smooth region).
  std::unordered_set<const ZYLFace*> reached;
  for (int i = 1; i <= supports->Size(); ++i)
    for (ZYLFace* face : DraftFacesOf((*supports)[i])) {
      // If A and B lie in one smooth region A, B, C, the walk from A collects all three and B is
      // skipped here.
      if (reached.count(face)) continue;
      ZYLIBRepAccess* access = ZYLBRepDecodeInScope(factory, face, inputFeature);
      // A face that cannot be decoded against the input feature is left out without an error.
      if (!access) continue;
      ZYLListPtrZYLIBRepAccess accesses;
      accesses.Append(access);
      std::unique_ptr<ZYLListPtrZYLCell> propagated(
          ::GetPropagation(part, &accesses, ZYLPrtDraftSmooth, ZYLBody_var(body)));
      // The list holds a plain pointer, so the reference is given back only after GetPropagation
      // has used it.
      access->Release();
      // The start face is not added by itself; it is collected when the propagation answers it. A
      // null answer adds nothing.
      for (int c = 1; propagated && c <= propagated->Size(); ++c)
        if (auto* each = dynamic_cast<ZYLFace*>((*propagated)[c]); each && reached.insert(each).second)
          collected.push_back(each);
    }
  if (GetMultiselMode() == 1) {
    const ZYLListPtrZYLFace neutral = GetNeutralFaces();
    ZYLListPtrZYLIRSur surfaces;
    for (int i = 1; i <= neutral.Size(); ++i) {
      ZYLIBRepAccess* access = ZYLBRepDecodeInScope(factory, neutral[i], inputFeature);
      if (!access) continue;
      ZYLIRSur_var surface(access);
      access->Release();
      if (surface) {
        // The list stores plain pointers and the handler drops its reference at the end of this
        // pass, so an extra one keeps the surface alive. The loop after the neighbour search gives
        // it back.
        surface->AddRef();
        surfaces.Append(surface.Get());
      }
    }
    std::unique_ptr<ZYLListPtrZYLIRSur> neighbours(GetRSurNeighbours(part, &surfaces, inputFeature));
    for (int i = 1; neighbours && i <= neighbours->Size(); ++i) {
      ZYLListPtrZYLCell cells;
      (*neighbours)[i]->GetCells(cells);
      for (int c = 1; c <= cells.Size(); ++c)
        if (auto* each = dynamic_cast<ZYLFace*>(cells[c])) collected.push_back(each);
      (*neighbours)[i]->Release();
    }
    for (int i = 1; i <= surfaces.Size(); ++i) surfaces[i]->Release();
    // Neighbours were collected without consulting the reached set, so duplicates are removed
    // here, keeping the first occurrence: A, B, C followed by C, D becomes A, B, C, D.
    std::vector<ZYLFace*> unique;
    std::unordered_set<const ZYLFace*> kept;
    for (ZYLFace* face : collected)
      if (face && kept.insert(face).second) unique.push_back(face);
    collected = unique;
  }
  ZYLListPtrZYLFace faces;
  for (ZYLFace* face : collected) faces.Append(face);
  return faces;
}

// Uses the same resolution as CreateDraft, so the faces answered match those the build hinges on
// for the same input body. Without an input body the tangent faces are not added.
ZYLListPtrZYLFace ZYLPrtDraft::GetNeutralFaces() {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraft::GetNeutralFaces");
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  ZYLBody* body = nullptr;
  if (inOut) inOut->GetBodyIN(body);
  const NeutralFaces neutral = ResolveNeutral(GetNeutral(), GetNeutralPropagation(), body);
  ZYLListPtrZYLFace faces;
  for (ZYLFace* face : neutral.faces) faces.Append(face);
  return faces;
}
