// The shape factory's dress-up creations: fillets, draft, shell, thickness
// and chamfer. Face and edge references become B-rep features of the
// part's result (FeaturizeR); a reference that names nothing leaves that
// input missing, for the part factory or the feature's update to judge.
// Flags out of range are refused (E_INVALIDARG) before anything is made.
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMmShapeFactoryRoad.h"

#include <cmath>

using zyl_shape_factory::Entry;
using zyl_shape_factory::Settle;

namespace {
// The creations below rely on this test before computing 1 - flag: for 0 or 1 the result is again
// 0 or 1, whereas 2 would give -1.
bool IsDressUpFlag(int32_t iFlag) { return iFlag == 0 || iFlag == 1; }
// Refuses NaN and the infinities and nothing else: 0 and -5.0 both pass, so the sign and size of a
// value are left to the part factory or the feature.
bool IsDressUpNumber(double iValue) { return std::isfinite(iValue); }
}  // namespace

// S_OK does not by itself mean that there is a feature: oFeature is emptied first and stays empty
// when the reference names nothing. Callers that need a feature must test oFeature as well as the
// status.
HRESULT ZYLMmShapeFactoryExt::Featurized(ZYLMOReference* iReference, ZYLISpecObject_var& oFeature) {
  oFeature = NULL_var;
  ZYLISpecObject_var element;
  // The conversion's status is not looked at: a reference naming nothing
  // leaves the input missing.
  GetSpecFromReference(iReference, element);
  if (!element) return S_OK;
  return FeaturizeR(element, oFeature);
}

// Turns one reference into the list form that the part factory takes. The list gains one entry or
// none, and none goes with S_OK when the reference names nothing. It is appended to, not cleared,
// so callers pass a new list.
HRESULT ZYLMmShapeFactoryExt::FeaturizedList(ZYLMOReference* iReference, ZYLListVal<ZYLISpecObject_var>& oList) {
  ZYLISpecObject_var feature;
  const HRESULT hr = Featurized(iReference, feature);
  if (hr == S_OK && feature) oList.Append(feature);
  return hr;
}

// Shows the order that the other creations follow: test and clear the output, turn references into
// features, check the numbers, then create inside Create and pass the outcome through Settle.
// *oFillet is null from the start, so an early return leaves no stale pointer with the caller.
HRESULT ZYLMmShapeFactoryExt::AddNewFaceFillet(ZYLMOReference* iFace1, ZYLMOReference* iFace2, double iRadius,
                                               ZYLMOFaceFillet** oFillet) {
  Entry("AddNewFaceFillet");
  if (!oFillet) return E_INVALIDARG;
  *oFillet = nullptr;
  ZYLISpecObject_var face1, face2;
  HRESULT hr = Featurized(iFace1, face1);
  // The second face is tried only after the first gave S_OK, so the status returned is that of the
  // first reference to fail.
  if (hr == S_OK) hr = Featurized(iFace2, face2);
  if (hr != S_OK) return hr;
  if (!IsDressUpNumber(iRadius)) return E_INVALIDARG;
  return Settle(Create("AddNewFaceFillet",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // Keep registers the new feature with the creation before it is tested or
                         // queried. A null feature is E_FAIL; otherwise the result is that of the
                         // query for the script interface.
                         const ZYLISpecObject_var& fillet = c.Keep(f.CreateFillet(face1, face2, iRadius, NULL_var));
                         return fillet ? c.Query(fillet, oFillet) : E_FAIL;
                       }),
                oFillet);
}

// Creates the fillet in one of two ways, depending on whether the reference named an edge. Both
// must set the same radius and the same reversed propagation, so a change to one branch has to be
// made in the other.
HRESULT ZYLMmShapeFactoryExt::AddNewEdgeFilletWithConstantRadius(ZYLMOReference* iEdge, int32_t iPropagation,
                                                                 double iRadius, ZYLMOConstRadEdgeFillet** oFillet) {
  Entry("AddNewEdgeFilletWithConstantRadius");
  if (!oFillet) return E_INVALIDARG;
  *oFillet = nullptr;
  ZYLListVal<ZYLISpecObject_var> edges;
  const HRESULT hr = FeaturizedList(iEdge, edges);
  if (hr != S_OK) return hr;
  // A failing edge reference has already returned its own status, so E_INVALIDARG here concerns
  // the flag or the radius.
  if (!IsDressUpFlag(iPropagation) || !IsDressUpNumber(iRadius)) return E_INVALIDARG;
  return Settle(Create("AddNewEdgeFilletWithConstantRadius",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // Without an edge (a reference naming nothing, as
                         // the fillet command journals its new fillet) the
                         // fillet still carries its constant ribbon, radius
                         // and propagation, so that it answers as constant.
                         if (edges.Size() == 0) {
                           const ZYLISpecObject_var& fillet = c.Keep(f.CreateDefaultEdgeFillet());
                           ZYLIEdgeFillet_var edgeFillet(fillet.Get());
                           if (!edgeFillet) return E_FAIL;
                           edgeFillet->ModifyRadius(iRadius);
                           // The script's flag and the feature's run in opposite directions: a
                           // script value of 0 is stored as 1, and 1 as 0.
                           edgeFillet->ModifyPropagation(1 - iPropagation);
                           return c.Query(fillet, oFillet);
                         }
                         // The third argument is a double, the radius. The varying fillet below
                         // passes an int in the same place, so the argument's type separates the
                         // two calls.
                         const ZYLISpecObject_var& fillet =
                             c.Keep(f.CreateFillet(edges, 1 - iPropagation, iRadius, NULL_var));
                         return fillet ? c.Query(fillet, oFillet) : E_FAIL;
                       }),
                oFillet);
}

// Unlike the constant fillet, this one has no separate path for a missing edge: the empty list
// goes to CreateFillet, and iRadius, though still required to be finite, is then not applied.
HRESULT ZYLMmShapeFactoryExt::AddNewEdgeFilletWithVaryingRadius(ZYLMOReference* iEdge, int32_t iPropagation,
                                                                int32_t iVariation, double iRadius,
                                                                ZYLMOVarRadEdgeFillet** oFillet) {
  Entry("AddNewEdgeFilletWithVaryingRadius");
  if (!oFillet) return E_INVALIDARG;
  *oFillet = nullptr;
  ZYLListVal<ZYLISpecObject_var> edges;
  const HRESULT hr = FeaturizedList(iEdge, edges);
  if (hr != S_OK) return hr;
  if (!IsDressUpFlag(iPropagation) || !IsDressUpFlag(iVariation) || !IsDressUpNumber(iRadius)) return E_INVALIDARG;
  return Settle(Create("AddNewEdgeFilletWithVaryingRadius",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // Both flags are reversed for the part factory, so propagation 0 with
                         // variation 1 is passed as 1 and 0. The second result must remain an
                         // integer: a double there would have the form of the constant-radius
                         // call.
                         const ZYLISpecObject_var& fillet =
                             c.Keep(f.CreateFillet(edges, 1 - iPropagation, 1 - iVariation, NULL_var));
                         if (!fillet) return E_FAIL;
                         // The radius goes on the edge the element names, so
                         // that a recorded creation replays to the fillet made.
                         ZYLIEdgeFillet_var edgeFillet(fillet.Get());
                         // The radius can be set only through ZYLIEdgeFillet, so a feature without
                         // that interface is a failure even though it was created.
                         if (!edgeFillet) return E_FAIL;
                         // The list is 1-based and has at most one entry, so edges[1] is the edge
                         // that the caller's reference named.
                         if (edges.Size() > 0) edgeFillet->AddFilletRadius(edges[1], iRadius);
                         return c.Query(fillet, oFillet);
                       }),
                oFillet);
}

// There is no number to check here. The face to remove stands where the face fillet passes its
// radius, and a reference naming nothing reaches CreateFillet as an empty feature.
HRESULT ZYLMmShapeFactoryExt::AddNewTritangentFillet(ZYLMOReference* iFace1, ZYLMOReference* iFace2,
                                                     ZYLMOReference* iRemoved, ZYLMOTritangentFillet** oFillet) {
  Entry("AddNewTritangentFillet");
  if (!oFillet) return E_INVALIDARG;
  *oFillet = nullptr;
  ZYLISpecObject_var face1, face2, removed;
  HRESULT hr = Featurized(iFace1, face1);
  if (hr == S_OK) hr = Featurized(iFace2, face2);
  if (hr == S_OK) hr = Featurized(iRemoved, removed);
  if (hr != S_OK) return hr;
  return Settle(Create("AddNewTritangentFillet",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& fillet = c.Keep(f.CreateFillet(face1, face2, removed, NULL_var));
                         return fillet ? c.Query(fillet, oFillet) : E_FAIL;
                       }),
                oFillet);
}

// The three references are treated differently: the face becomes a list, the neutral element a
// single feature, and the parting element is converted without being featurized.
HRESULT ZYLMmShapeFactoryExt::AddNewDraft(ZYLMOReference* iFace, ZYLMOReference* iNeutral,
                                          int32_t iNeutralPropagation, ZYLMOReference* iParting, double iX,
                                          double iY, double iZ, int32_t iMode, double iAngle, int32_t iMultiselection,
                                          ZYLMODraft** oDraft) {
  Entry("AddNewDraft");
  if (!oDraft) return E_INVALIDARG;
  *oDraft = nullptr;
  ZYLListVal<ZYLISpecObject_var> faces;
  HRESULT hr = FeaturizedList(iFace, faces);
  if (hr != S_OK) return hr;
  // The neutral element has its own handler: one that names nothing leaves
  // the faces to draft as they are.
  ZYLISpecObject_var neutral;
  hr = Featurized(iNeutral, neutral);
  if (hr != S_OK) return hr;
  ZYLISpecObject_var parting;
  // The status is ignored on purpose of the call: a parting element that does not convert stays
  // empty and the draft is created without one.
  GetSpecFromReference(iParting, parting);
  // The same ranges as the draft's own setters, so a draft created here can have its codes read
  // back through get_Mode and the two flag getters. The error differs: E_INVALIDARG here, E_FAIL
  // there.
  if (iMode < 0 || iMode > 2 || !IsDressUpFlag(iNeutralPropagation) || !IsDressUpFlag(iMultiselection)) return E_INVALIDARG;
  if (!IsDressUpNumber(iAngle) || !IsDressUpNumber(iX) || !IsDressUpNumber(iY) || !IsDressUpNumber(iZ)) return E_INVALIDARG;
  // CreateDraft takes the direction as one array of X, Y, Z. The lambda captures it by reference,
  // so it has to outlive the call to Create.
  const double pulling[3] = {iX, iY, iZ};
  return Settle(Create("AddNewDraft",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // The neutral propagation is passed as given; the 1 - flag reversal of
                         // the edge fillets does not apply to drafts.
                         const ZYLISpecObject_var& draft =
                             c.Keep(f.CreateDraft(faces, 0, neutral, iNeutralPropagation, parting, pulling, NULL_var,
                                                  iMode, iAngle, iMultiselection));
                         return draft ? c.Query(draft, oDraft) : E_FAIL;
                       }),
                oDraft);
}

// A face reference that names nothing gives an empty list, and CreateShell is still called with
// it. Both thicknesses need only be finite, so 0 on either side is accepted here.
HRESULT ZYLMmShapeFactoryExt::AddNewShell(ZYLMOReference* iFace, double iInternal, double iExternal,
                                          ZYLMOShell** oShell) {
  Entry("AddNewShell");
  if (!oShell) return E_INVALIDARG;
  *oShell = nullptr;
  ZYLListVal<ZYLISpecObject_var> faces;
  const HRESULT hr = FeaturizedList(iFace, faces);
  if (hr != S_OK) return hr;
  if (!IsDressUpNumber(iInternal) || !IsDressUpNumber(iExternal)) return E_INVALIDARG;
  return Settle(Create("AddNewShell",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& shell = c.Keep(f.CreateShell(faces, iInternal, iExternal));
                         return shell ? c.Query(shell, oShell) : E_FAIL;
                       }),
                oShell);
}

// Follows the shell with a single offset; a negative offset passes the check and reaches
// CreateThickness unchanged.
HRESULT ZYLMmShapeFactoryExt::AddNewThickness(ZYLMOReference* iFace, double iOffset, ZYLMOThickness** oThickness) {
  Entry("AddNewThickness");
  if (!oThickness) return E_INVALIDARG;
  *oThickness = nullptr;
  ZYLListVal<ZYLISpecObject_var> faces;
  const HRESULT hr = FeaturizedList(iFace, faces);
  if (hr != S_OK) return hr;
  if (!IsDressUpNumber(iOffset)) return E_INVALIDARG;
  return Settle(Create("AddNewThickness",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         const ZYLISpecObject_var& thickness = c.Keep(f.CreateThickness(faces, iOffset));
                         return thickness ? c.Query(thickness, oThickness) : E_FAIL;
                       }),
                oThickness);
}

HRESULT ZYLMmShapeFactoryExt::AddNewChamfer(ZYLMOReference* iElement, int32_t iPropagation, int32_t iMode,
                                            int32_t iOrientation, double iLength1, double iLength2OrAngle,
                                            ZYLMOChamfer** oChamfer) {
  Entry("AddNewChamfer");
  if (!oChamfer) return E_INVALIDARG;
  *oChamfer = nullptr;
  ZYLListVal<ZYLISpecObject_var> elements;
  const HRESULT hr = FeaturizedList(iElement, elements);
  if (hr != S_OK) return hr;
  // The three flags share one range but are not reversed afterwards: propagation, mode and
  // orientation reach CreateChamfer with the script's own values.
  if (!IsDressUpFlag(iPropagation) || !IsDressUpFlag(iMode) || !IsDressUpFlag(iOrientation)) return E_INVALIDARG;
  if (!IsDressUpNumber(iLength1) || !IsDressUpNumber(iLength2OrAngle)) return E_INVALIDARG;
  return Settle(Create("AddNewChamfer",
                       [&](ZYLIPrtFactory& f, Creation& c) -> HRESULT {
                         // The order changes here: the script gives the orientation before the two
                         // values, CreateChamfer takes it after them. Since int and double convert
                         // silently into each other, a swapped argument could still compile.
                         // iLength2OrAngle is passed without conversion whatever iMode says.
                         const ZYLISpecObject_var& chamfer = c.Keep(f.CreateChamfer(
                             elements, iPropagation, iMode, iLength1, iLength2OrAngle, iOrientation, NULL_var));
                         return chamfer ? c.Query(chamfer, oChamfer) : E_FAIL;
                       }),
                oChamfer);
}
