/*
 * Builds fillets between picked faces, in a face-face form with a radius and a tritangent form
 * that takes a third face to remove. Build checks that the faces are set, then has
 * ZYLPrtDressUpOnInput call CreateFillet on the input body; CreateFillet sets up the operator,
 * lets the concrete class add its ribbon through AddRibbon, and runs it. The concrete classes
 * supply the face attributes through FaceKeys, which also drives the checks in SetFace and the
 * error handling. NormalBuild separates a real build from a preview, and ConvertError turns a
 * failure into the error raised to the caller.
 */
#include "ZYLPrtFaceFillet.h"

#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIRevol.h"
#include "ZYLIShape.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClass(ZYLPrtFaceFillet, ZYLPrtFillet, ZYLDataExtension, "FaceFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtFaceFillet);
ZYLBindInterface(ZYLIFillet, ZYLPrtFaceFillet);
ZYLBindInterface(ZYLIFaceFillet, ZYLPrtFaceFillet);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtFaceFillet);

// A second extension of the same "FaceFillet" feature, which serves only the default radius
// through its own interface.
ZYLImplementClass(ZYLPrtFaceFilletExt, ZYLBaseUnknown, ZYLDataExtension, "FaceFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtFaceFillet, ZYLPrtFaceFilletExt);

ZYLImplementClass(ZYLPrtTriFillet, ZYLPrtFillet, ZYLDataExtension, "TritangentFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtTriFillet);
ZYLBindInterface(ZYLIFillet, ZYLPrtTriFillet);
ZYLBindInterface(ZYLITritangentFillet, ZYLPrtTriFillet);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtTriFillet);

namespace {

// Answered as default radius when the feature offers no ZYLIShape to ask.
constexpr double DefaultFaceRadius = 5.0;
// Key under which the default is both read and written; the two operations must go on sharing it.
const char* const DefaultFaceRadiusName = "FaceFillet_Radius";
constexpr int EdgeCrossing = 1;

// An operation's entry line on the fillet channel; a platform error is
// traced ("ERROR in ...") there and raised again.
template <class Operation>
auto ChannelTraced(const char* iClass, const char* iName, Operation iOperation) {
  GetPrtFilletTrace().TraPutLN((std::string(iClass) + "::" + iName).c_str());
  try {
    return iOperation();
  } catch (ZYLErrorException&) {
    GetPrtFilletTrace().TraPutLN((std::string("ERROR in ") + iClass + "::" + iName).c_str());
    // Rethrown unchanged, so that an error from CreateFillet reaches the catch in Build as the
    // original object for ConvertError to sort.
    throw;
  }
}

// Raised as a ZYLPrtInputError on purpose of the sorting in ConvertError, which tests for that
// class first and then reports through the feature's update error.
[[noreturn]] void RaiseMissingFace() {
  ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

}  // namespace

// --- the shared part

bool ZYLPrtFaceFilletBase::NormalBuild() const {
  // A feature without the build-state interface counts as a normal build; only an explicit "no
  // necessity" makes it a preview.
  ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(Feature()));
  return !state || state->BuildNecessity();
}

// A FaceKey is a function that looks the key up on the given attributes, so it is resolved again
// for each feature. Without attributes, key or set value the answer is an empty handle, which
// callers take as "no face chosen".
ZYLISpecObject_var ZYLPrtFaceFilletBase::GetFace(FaceKey iKey) {
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Feature());
  ZYLISpecAttrKey* key = access ? iKey(access.Get()) : nullptr;
  if (!key || !access->TestFinalAttributeValue(key)) return ZYLISpecObject_var();
  return access->GetSpecObject(key);
}

// Replaces one face, or clears the attribute when the handle is empty. The checks come before the
// first change, so a refused face leaves the attribute and its links as they were. For example,
// giving SetFace2 the face already held as Face1 raises and Face2 stays.
void ZYLPrtFaceFilletBase::SetFace(FaceKey iKey, const ZYLISpecObject_var& iFace) {
  ZYLSpecObject* fillet = Feature();
  ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(fillet);
  ZYLISpecAttrKey* key = access ? iKey(access.Get()) : nullptr;
  if (!key) return;
  const ZYLISpecObject_var current = GetFace(iKey);
  if (iFace) {
    // Refused when this attribute or another face attribute holds it.
    for (FaceKey each : FaceKeys()) {
      const ZYLISpecObject_var held = each == iKey ? current : GetFace(each);
      if (ZYLPrtFilletSameBRep(held, iFace))
        ZYLRaise(new ZYLPrtFilletInputError(0x20012, "PrtFilletInp12", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    }
  }
  // The link to the former face goes first; otherwise the fillet would keep a descendant that no
  // face attribute names any more.
  if (current) ZYLMfRemoveDescendant(fillet, current);
  if (iFace) {
    access->SetSpecObject(key, iFace.Get());
    // Only B-rep features are put under the fillet; another kind of object is just referenced by
    // the attribute.
    if (ZYLIMfBRep_var(iFace.Get())) ZYLPrtFAddDescendant(fillet, ZYLPrtFFeature(iFace));
  } else {
    access->UnsetAttributeValue(key);
  }
}

// One face feature can stand for several topological faces, so this answers a list. Values that
// are not faces are skipped, and an empty handle or a missing value list gives an empty result,
// which AddRibbon takes as "nothing to fillet".
std::vector<ZYLFace*> ZYLPrtFaceFilletBase::FacesOf(const ZYLISpecObject_var& iFace) {
  std::vector<ZYLFace*> faces;
  if (!iFace) return faces;
  // The value list is handed over by the call and freed here.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iFace->GetImplementationValue("ZYLFace"));
  for (int i = 1; values && i <= values->Size(); ++i)
    if (auto* face = dynamic_cast<ZYLFace*>((*values)[i].Get())) faces.push_back(face);
  return faces;
}

// Translates the fillet's relimitation choice into operator modes. Three choices share
// relimitation mode 0 and differ in the max option (1, 2 or 0); the minimum choice uses mode 1 and
// leaves the max option alone. An unknown choice sets neither, so the operator keeps its own
// settings.
void ZYLPrtFaceFilletBase::SetOptions(ZYLDynFilletRibbon& ioRibbon, bool iNormal) {
  if (iNormal) ioRibbon.SetSegmentationMode(0);
  switch (GetBoundariesRelimitation()) {
    case UVRelimitation:
      ioRibbon.SetRelimitationMode(0);
      ioRibbon.SetMaxOption(1);
      break;
    case ConnectRelimitation:
      ioRibbon.SetRelimitationMode(0);
      ioRibbon.SetMaxOption(2);
      break;
    case MaxRelimitation:
      ioRibbon.SetRelimitationMode(0);
      ioRibbon.SetMaxOption(0);
      break;
    case MinRelimitation:
      ioRibbon.SetRelimitationMode(1);
      break;
    default:
      break;
  }
}

// Runs the same Build. What makes it a preview is the build state on the feature, read by
// NormalBuild, so that state has to be set before this call.
int ZYLPrtFaceFilletBase::BuildPreviewShape() {
  GetPrtFilletTrace().TraPutLN((std::string(TraceName()) + "::BuildPreviewShape").c_str());
  Build();
  return 0;
}

// Answers 0 whenever it returns; a failure leaves as a raised error instead. The result body is
// not handed back but attached to the feature at the end of a normal build.
int ZYLPrtFaceFilletBase::Build() {
  ZYLSpecObject* feature = Feature();
  const ZYLISpecObject_var handler = ZYLPrtFHandler(feature);
  // A missing feature or container only yields null here. It is raised inside the try below, so
  // that it is converted like other build errors.
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature ? feature->GetFeatContainer() : nullptr));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  const bool normal = NormalBuild();
  ZYLBody* result = nullptr;
  // The faces are read on the body the fillet works on, also when later
  // features have built on its former result.
  const ZYLMfBuildDecodeScope onInput(part ? part->GetBRepContainer() : nullptr,
                                      handler ? handler->GetName().ConvertToChar() : "");
  try {
    GetPrtFilletTrace().TraPutLN(("Passage dans la methode " + std::string(TraceName()) + "::Build").c_str());
    if (!feature || !factory) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
    GetPrtFilletTrace().TraPutLN(handler->GetDisplayName().ConvertToChar());
    const std::vector<FaceKey> keys = FaceKeys();
    for (FaceKey key : keys)
      if (!GetFace(key)) {
        // While the user is still choosing faces a preview simply shows nothing; a normal build
        // treats the same gap as an input error.
        if (!normal) return 0;
        RaiseMissingFace();
      }
    // Safe to dereference in a normal build because the loop above has found each face set. The
    // front key is Face1 for both fillets.
    const std::string firstName = normal ? GetFace(keys.front())->GetName().ConvertToChar() : "";
    result = ZYLPrtDressUpOnInput(feature, handler, normal, firstName, [&](ZYLBody* iInput) {
      GetPrtFilletTrace().TraPutLN("Creation du Fillet");
      return CreateFillet(factory, iInput);
    });
  } catch (ZYLErrorException& e) {
    // ConvertError ends by raising on each of its paths, so the update below is reached only after
    // success and not with the null result. Take() hands over the error, which ConvertError then
    // flushes or raises again.
    ConvertError(e.Take(), normal);
  }
  if (normal) UpdateContextualFeature(handler, result, ZYLMfStoreProcReport);
  return 0;
}

// Called back with the input body while Build is running, which has already checked the feature
// and its container. The build mode is asked again here rather than passed in.
ZYLBody* ZYLPrtFaceFilletBase::CreateFillet(ZYLGeoFactory* iFactory, ZYLBody* iInput) {
  return ChannelTraced(TraceName(), "CreateFillet", [&]() -> ZYLBody* {
    GetPrtFilletTrace().TraPutLN("lecture des attributs du feature fillet");
    const bool normal = NormalBuild();
    // Stays null for a preview, which records no history, and also when no report is registered
    // under the feature's name.
    ZYLKRNJournalList* journal = nullptr;
    if (normal) {
      ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
      ZYLMfProcReport* report = part->GetBRepContainer()->Find(ZYLPrtFHandler(Feature())->GetName().ConvertToChar());
      journal = report ? report->GetJournal() : nullptr;
    }
    std::unique_ptr<ZYLDynFillet> fillet(ZYLDynCreateFillet(iFactory, iInput, journal));
    // The ribbon and its radii live until the operator ran.
    const std::unique_ptr<Ribbon> ribbon = AddRibbon(*fillet, normal);
    // Has to be set before Run, as do the ribbon and its options.
    if (!normal) fillet->SetPreviewMode();
    fillet->Run();
    return fillet->GetResult();
  });
}

// Sorts the caught error by class and raises what the caller should see; it does not return. A
// preview drops its body and raises an error without touching the feature's update error. A normal
// build first does a light contextual update, then mostly raises an update error that is also set
// on the feature. The order of the tests matters, since an error is handled by the first class it
// matches.
void ZYLPrtFaceFilletBase::ConvertError(ZYLError* iError, bool iNormal) {
  ZYLSpecObject* feature = Feature();
  const ZYLISpecObject_var handler = ZYLPrtFHandler(feature);
  ZYLIUpdateError_var holder(static_cast<ZYLBaseUnknown*>(feature));
  ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(feature));
  const std::string source = ErrorSource();
  GetPrtFilletTrace().TraPutLN((std::string("ERROR in ") + TraceName() + "::Build").c_str());
  GetPrtFilletTrace().TraPutLN(iError->GetNLSMessage().ConvertToChar());
  const std::vector<FaceKey> keys = FaceKeys();
  // A new update error with the caught message, set on the feature.
  auto made = [&]() {
    auto* update = new ZYLMfErrUpdate();
    update->SetDiagnostic(1, iError->GetNLSMessage());
    if (holder) holder->SetUpdateError(update);
    return update;
  };
  auto raise = [&](ZYLError* iRaised) {
    // The caught error is released only when another takes its place. The argument is built before
    // this runs, so made() and the topological helpers can still read the message of the caught
    // error.
    if (iRaised != iError) iError->Flush();
    ZYLRaise(iRaised, source.c_str(), __LINE__);
  };
  const bool input = iError->IsAKindOf(ZYLPrtInputError::ClassName());
  const bool report = iError->IsAKindOf(ZYLReportInternalError::ClassName());
  const bool topology = iError->IsAKindOf(ZYLTopObjInternalError::ClassName());
  const bool opInput = iError->IsAKindOf(ZYLTopOpInError::ClassName());
  const bool opInternal = iError->IsAKindOf(ZYLTopOpIntError::ClassName());
  if (!iNormal) {
    if (state) state->SetBody(ZYLBody_var());
    // Picks internal errors of topology or of the operators. An error of the user's input or of
    // the report keeps its own message, even if a face is out of date.
    if (!input && !report && (topology || (!opInput && opInternal))) {
      // A face out of date explains an internal error of a preview.
      for (FaceKey key : keys) {
        const ZYLISpecObject_var face = GetFace(key);
        if (face && !face->IsUpToDate(nullptr))
          raise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog));
      }
    }
    raise(iError);
  }
  UpdateLightContextualFeature(handler);
  if (input) {
    if (ZYLMfErrUpdate* held = holder ? holder->GetUpdateError() : nullptr) {
      // The feature goes on holding this same error, so a reference is taken for the raise.
      held->AddRef();
      raise(held);
    }
    raise(made());
  }
  if (report) {
    // Besides the message, the faces that can no longer be solved are marked on the error, so that
    // the user can see which choice to repair. Faces that are not ZYLIMfRsur features are passed
    // over.
    ZYLMfErrUpdate* update = made();
    for (FaceKey key : keys) {
      const ZYLISpecObject_var face = GetFace(key);
      if (!face || !ZYLIMfRsur_var(face.Get())) continue;
      ZYLIMfBRep_var brep(face.Get());
      if (brep && brep->IsSolvable() == 0) update->AddSickFeature(face);
    }
    raise(update);
  }
  if (topology) raise(made());
  if (opInput) raise(CreateTopoInputError(holder, iError));
  if (opInternal) raise(CreateTopoInternalError(holder, iError));
  // Fallback for classes not tested above. The new error is made before the flush because it
  // copies the message of the old one.
  ZYLMfErrUpdate* other = made();
  iError->Flush();
  ZYLRaise(other, source.c_str(), __LINE__);
}

// --- the face-face fillet

std::vector<ZYLPrtFaceFilletBase::FaceKey> ZYLPrtFaceFillet::FaceKeys() const {
  // Lists the attributes that Build requires, that SetFace compares for duplicates and that
  // ConvertError inspects. The first entry also supplies the face name passed on by Build.
  return {ZYLKeySetSolidShaping::GetKeyFaceFilletFace1, ZYLKeySetSolidShaping::GetKeyFaceFilletFace2};
}

void ZYLPrtFaceFillet::SetFace1(const ZYLISpecObject_var& iFace) {
  ChannelTraced(TraceName(), "SetFace1", [&] { SetFace(ZYLKeySetSolidShaping::GetKeyFaceFilletFace1, iFace); });
}

void ZYLPrtFaceFillet::SetFace2(const ZYLISpecObject_var& iFace) {
  ChannelTraced(TraceName(), "SetFace2", [&] { SetFace(ZYLKeySetSolidShaping::GetKeyFaceFilletFace2, iFace); });
}

ZYLISpecObject_var ZYLPrtFaceFillet::GetFace1() {
  return ChannelTraced(TraceName(), "GetFace1", [&] { return GetFace(ZYLKeySetSolidShaping::GetKeyFaceFilletFace1); });
}

ZYLISpecObject_var ZYLPrtFaceFillet::GetFace2() {
  return ChannelTraced(TraceName(), "GetFace2", [&] { return GetFace(ZYLKeySetSolidShaping::GetKeyFaceFilletFace2); });
}

ZYLCkeParm* ZYLPrtFaceFillet::GetRadiusParm() {
  return ChannelTraced(TraceName(), "GetRadiusParm", [&]() -> ZYLCkeParm* {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Feature());
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyFaceFilletRadius(access.Get());
    return key ? ZYLPrtFilletParm(access->GetSpecObject(key)) : nullptr;
  });
}

double ZYLPrtFaceFillet::GetRadius() {
  return ChannelTraced(TraceName(), "GetRadius", [&] {
    ZYLCkeParm* parm = GetRadiusParm();
    return parm ? parm->GetValueStored() : 0.0;
  });
}

// Only valuates an existing parameter. Unlike the constant edge ribbon it makes none, so without
// one the value is ignored.
void ZYLPrtFaceFillet::ModifyRadius(double iRadius) {
  ChannelTraced(TraceName(), "ModifyRadius", [&] {
    if (ZYLCkeParm* parm = GetRadiusParm()) parm->SetValueStored(iRadius);
  });
}

// Turns the two faces and the radius into one operator ribbon. The operator is given plain
// pointers, so the returned object owns what they point to and must outlive the run.
std::unique_ptr<ZYLPrtFaceFilletBase::Ribbon> ZYLPrtFaceFillet::AddRibbon(ZYLDynFillet& ioFillet, bool iNormal) {
  // The ribbon is declared after the radius it refers to and is therefore destroyed before it.
  struct Made : Ribbon {
    std::unique_ptr<ZYLDynFilletRadius> radius;
    std::unique_ptr<ZYLDynFaceFaceFilletRibbon> ribbon;
  };
  auto made = std::make_unique<Made>();
  ZYLListPtrZYLFace first, second;
  for (ZYLFace* face : FacesOf(GetFace1())) first.Append(face);
  for (ZYLFace* face : FacesOf(GetFace2())) second.Append(face);
  // A face that yields no topology leaves the operator without a ribbon; no error is raised at
  // this point.
  if (first.Size() == 0 || second.Size() == 0) return made;
  ZYLCkeParm* parm = GetRadiusParm();
  // The part factory always makes the parameter: a fillet without one
  // cannot say what to build.
  if (!parm) ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  // The value is copied at build time, so a later change of the parameter takes effect only with a
  // new build.
  made->radius = std::make_unique<ZYLDynFilletRadius>(parm->GetValueStored());
  ZYLListPtrZYLDynFilletRadius radii;
  radii.Append(made->radius.get());
  made->ribbon = std::make_unique<ZYLDynFaceFaceFilletRibbon>(first, second, radii, EdgeCrossing, ZYLListPtrZYLEdge());
  SetOptions(*made->ribbon, iNormal);
  ioFillet.Append(made->ribbon.get());
  made->made = made->ribbon.get();
  return made;
}

// --- the face-face fillet's default radius

double ZYLPrtFaceFilletExt::GetDefaultRadius() {
  return ZYLPrtFilletTraced("ZYLPrtFaceFilletExt", "GetDefaultRadius", [&] {
    double radius = DefaultFaceRadius;
    ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(GetImpl(0)));
    if (shape) shape->GetDefaultValue(ZYLUnicodeString(DefaultFaceRadiusName), radius);
    return radius;
  });
}

// Changes the default kept under the shared name, not the radius parameter of this fillet.
void ZYLPrtFaceFilletExt::SetDefaultRadius(double iRadius) {
  ZYLPrtFilletTraced("ZYLPrtFaceFilletExt", "SetDefaultRadius", [&] {
    ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(GetImpl(0)));
    if (shape) shape->SetDefaultValue(ZYLUnicodeString(DefaultFaceRadiusName), iRadius);
  });
}

// --- the tritangent fillet

std::vector<ZYLPrtFaceFilletBase::FaceKey> ZYLPrtTriFillet::FaceKeys() const {
  // The face to remove is a full member of the list: a normal build fails without it, and it may
  // not repeat Face1 or Face2.
  return {ZYLKeySetSolidShaping::GetKeyTritangentFilletFace1, ZYLKeySetSolidShaping::GetKeyTritangentFilletFace2,
          ZYLKeySetSolidShaping::GetKeyTritangentFilletRemoveFace};
}

void ZYLPrtTriFillet::SetFace1(const ZYLISpecObject_var& iFace) {
  ChannelTraced(TraceName(), "SetFace1", [&] { SetFace(ZYLKeySetSolidShaping::GetKeyTritangentFilletFace1, iFace); });
}

void ZYLPrtTriFillet::SetFace2(const ZYLISpecObject_var& iFace) {
  ChannelTraced(TraceName(), "SetFace2", [&] { SetFace(ZYLKeySetSolidShaping::GetKeyTritangentFilletFace2, iFace); });
}

void ZYLPrtTriFillet::SetRemoveFace(const ZYLISpecObject_var& iFace) {
  ChannelTraced(TraceName(), "SetRemoveFace",
                [&] { SetFace(ZYLKeySetSolidShaping::GetKeyTritangentFilletRemoveFace, iFace); });
}

ZYLISpecObject_var ZYLPrtTriFillet::GetFace1() {
  return ChannelTraced(TraceName(), "GetFace1",
                       [&] { return GetFace(ZYLKeySetSolidShaping::GetKeyTritangentFilletFace1); });
}

ZYLISpecObject_var ZYLPrtTriFillet::GetFace2() {
  return ChannelTraced(TraceName(), "GetFace2",
                       [&] { return GetFace(ZYLKeySetSolidShaping::GetKeyTritangentFilletFace2); });
}

ZYLISpecObject_var ZYLPrtTriFillet::GetRemoveFace() {
  return ChannelTraced(TraceName(), "GetRemoveFace",
                       [&] { return GetFace(ZYLKeySetSolidShaping::GetKeyTritangentFilletRemoveFace); });
}

// Takes no radius, since a fillet tangent to three faces gets its size from them. As in the
// face-face form, the returned object keeps the ribbon alive while the operator runs.
std::unique_ptr<ZYLPrtFaceFilletBase::Ribbon> ZYLPrtTriFillet::AddRibbon(ZYLDynFillet& ioFillet, bool iNormal) {
  struct Made : Ribbon {
    std::unique_ptr<ZYLDynRemoveFaceFilletRibbon> ribbon;
  };
  auto made = std::make_unique<Made>();
  ZYLListPtrZYLFace first, second, removed;
  for (ZYLFace* face : FacesOf(GetFace1())) first.Append(face);
  for (ZYLFace* face : FacesOf(GetFace2())) second.Append(face);
  for (ZYLFace* face : FacesOf(GetRemoveFace())) removed.Append(face);
  // The sizes are traced before the test for empty lists, so the trace shows which face gave
  // nothing when no ribbon is added.
  GetPrtFilletTrace().TraPutLN(("Size 1 " + std::to_string(first.Size())).c_str());
  GetPrtFilletTrace().TraPutLN(("Size 2 " + std::to_string(second.Size())).c_str());
  GetPrtFilletTrace().TraPutLN(("Size r " + std::to_string(removed.Size())).c_str());
  if (first.Size() == 0 || second.Size() == 0 || removed.Size() == 0) return made;
  made->ribbon = std::make_unique<ZYLDynRemoveFaceFilletRibbon>(first, second, removed);
  SetOptions(*made->ribbon, iNormal);
  ioFillet.Append(made->ribbon.get());
  made->made = made->ribbon.get();
  return made;
}
