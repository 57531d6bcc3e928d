/*
 * Turns a surface into a solid slab and joins it to the solid that reaches the feature, and serves
 * the surrounding framework's questions about that surface. BuildShape and BuildPreviewShape both
 * run Build, which reads the attributes through the small helpers, obtains a body, thickens it,
 * and then writes to the build state and, in a full build, to the report history. The extension
 * classes keep no data of their own: the feature's attributes are the shared state, so a change
 * made by SwapSurface or ReverseOffdir takes effect at the next Build. The adapters reach the
 * surface through ZYLIOffset, while the replacement code checks a candidate, names it on the
 * incoming solid and finally stores it with SwapSurface.
 */
#include "ZYLPrtOffset.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PrtBooleanNames.h"
#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLDynOffsetOperators.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNJournal.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfLetGoScope.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtMirror.h"
#include "ZYLPrtOwnCreations.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtSuSplit.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSkinOperator.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopTools.h"

ZYLDefineInterface(ZYLIOffset, {0x3b7d91a2, 0x5c14, 0x4e2b, {0x9f, 0x61, 0x0a, 0x7e, 0x13, 0x5b, 0xc4, 0x12}});
// The identifier is what the interface is known by, so it must stay unique and unchanged. The four
// classes below all extend the same late type, "ThickSurface"; a class whose late type differed
// would not be found on this feature. The ancestry, property and copy-paste adapters are not bound
// here, since ZYLPrtOffsetImpl::Init creates them.
ZYLImplementClass(ZYLPrtOffset, ZYLBaseUnknown, ZYLDataExtension, "ThickSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtOffset);
ZYLBindInterface(ZYLIOffset, ZYLPrtOffset);
ZYLBindInterface(ZYLIPrtPreview, ZYLPrtOffset);
ZYLImplementClass(ZYLPrtOffsetBehavior, ZYLBaseUnknown, ZYLDataExtension, "ThickSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtOffsetBehavior);
ZYLImplementClass(ZYLPrtOffsetPatt, ZYLBaseUnknown, ZYLDataExtension, "ThickSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtToPattern, ZYLPrtOffsetPatt);
ZYLImplementClass(ZYLPrtOffsetReplace, ZYLSpecReplaceExt, ZYLDataExtension, "ThickSurface", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtOffsetReplace);
ZYLBindInterface(ZYLIReplaceUI, ZYLPrtOffsetReplace);

namespace {

constexpr const char* OffsetSource = "SolidShapingFeature\\PRTOFFSET.m\\src\\ZYLPrtOffset";
// Attribute names on the feature. SurfaceName doubles as the role name that GetRequestedBehavior
// and IsElementValidForReplace compare with, so the attribute and the role must keep the same
// spelling.
constexpr const char* SurfaceName = "Surface";
constexpr const char* SideName = "IsensOffset";
constexpr const char* TopName = "TopOffset";
constexpr const char* BottomName = "BotOffset";
constexpr int TransformationOption = 0;

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

// A null feature gives an empty name instead of a failure, which lets Build compute the name
// before it has checked its inputs.
std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

ZYLISpecAttrAccess_var Access(ZYLSpecObject* iFeature) {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

// The attribute is tested before it is read, so a feature without it gives a null handle. The
// callers below rely on that null to mean "no parameter".
ZYLICkeParm_var Parm(ZYLSpecObject* iFeature, const char* iName) {
  ZYLISpecAttrAccess_var access = Access(iFeature);
  if (!access || !access->TestAttrName(iName)) return ZYLICkeParm_var();
  ZYLISpecObject_var value = access->GetSpecObject(iName, 0);
  return ZYLICkeParm_var(value.Get());
}

// Prefers the value as stored over the parameter's ordinary value. A missing parameter reads as
// 0.0, so an absent offset puts that side of the slab on the surface itself.
double Stored(ZYLSpecObject* iFeature, const char* iName) {
  ZYLICkeParm_var parm = Parm(iFeature, iName);
  if (!parm) return 0.0;
  if (ZYLIParmAsStored_var stored = ZYLIParmAsStored_var(parm.Get())) return stored->GetValueStored();
  return parm->Value();
}

// Writes through the same interface that Stored reads from, so that a value set here is read back
// in the same form. Without a parameter nothing is written and no error is raised.
void SetStored(ZYLSpecObject* iFeature, const char* iName, double iValue) {
  ZYLICkeParm_var parm = Parm(iFeature, iName);
  if (ZYLIParmAsStored_var stored = ZYLIParmAsStored_var(parm.Get()))
    stored->SetValueStored(iValue);
  else if (parm)
    parm->Valuate(iValue);
}

// The dividing test for the whole feature: a face taken from a solid is a B-rep feature, a free
// surface is not. Polarity, contextual status and the detaching in SwapSurface all depend on it.
bool IsBRep(const ZYLISpecObject_var& iElement) { return iElement && ZYLIMfBRep_var(iElement.Get()); }

// The body to thicken: a skin of the surface's faces, else its geometry.
ZYLBody* SurfaceBody(const ZYLISpecObject_var& iSurface, ZYLGeoFactory* iFactory) {
  // The list is owned here and counted from 1. Once it has entries the choice is made: if none of
  // them is a ZYLFace the result is null, and the geometry further down is not tried.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iSurface->GetImplementationValue("ZYLFace"));
  if (values && values->Size() > 0) {
    std::vector<ZYLFace*> faces;
    for (int i = 1; i <= values->Size(); ++i)
      if (auto* face = dynamic_cast<ZYLFace*>(static_cast<ZYLBaseUnknown*>((*values)[i]))) faces.push_back(face);
    if (faces.empty()) return nullptr;
    // For a reference taken on a solid, the skin is made from the faces together with the solid
    // they belong to. If the support yields no body, the faces are assembled into a shell on their
    // own.
    if (ZYLIMfRsur_var reference = ZYLIMfRsur_var(iSurface.Get()))
      if (ZYLBody* solid = ZYLPrtFirstBodyOf(reference->GetSupport()))
        return ZYLTopCreateSkinOfFaces(iFactory, {ZYLTopSkinShell{solid, faces}});
    std::unique_ptr<ZYLDynShellBodyOperator> shell(
        ZYLDynCreateShellBody(iFactory, std::vector<ZYLCell*>(faces.begin(), faces.end()), nullptr));
    shell->Run();
    return shell->GetResult();
  }
  // Reached only when there are no face values. Just the first geometry is used, and the cast
  // gives null when it is not a body, which Build treats as "no result".
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> geometry(iSurface->GetImplementationValue("ZYLGeometry"));
  if (!geometry || geometry->Size() == 0) return nullptr;
  return dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*geometry)[1]));
}

}  // namespace

// Each path that ends without an exception returns 0, including the one without a body, so the
// return value does not tell whether a solid was made. Failures leave by exception only. The three
// modes part ways as the work goes on: a preview has no report or journal, a pattern instance has
// both but makes no union, and a full build goes through to the end.
int ZYLPrtOffset::Build(int iPreview) {
  Trace("ZYLPrtOffset : BUILD  A FAIRE");
  ZYLSpecObject* object = ZYLPrtFeatureOf(this);
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(object));
  ZYLIUpdateError_var updateError(feature.Get());
  // An error left from an earlier update is cleared first, so that a successful rebuild does not
  // leave the feature in error.
  if (updateError) updateError->UnsetUpdateError();
  ZYLIPrtContainer_var part(object ? static_cast<ZYLBaseUnknown*>(object->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLIPrtManageFeatBuild_var state(feature.Get());
  // The name is the key of the feature's report in the history. It is computed outside the try
  // block because the error path needs it to find that report again.
  const std::string name = NameOf(feature);
  // The former result and thick body leave the part's geometry on the way
  // out, unless a report still stores them.
  const ZYLMfLetGoScope letGo(history);
  try {
    if (!factory || !history || !state)
      ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), OffsetSource, __LINE__);
    ZYLIShapeInOutAccess_var inOut(feature.Get());
    // The state needs no report of its own when the feature is being built as an instance of a
    // pattern; the steps that would touch the feature's own former result are then skipped.
    const bool patternMode = !state->ReportNecessity();
    // Outside a pattern, the thick body the state held is let go (the
    // state holds it no more); the former result once the new report takes
    // its report's place. (A pattern lets go the shape its item built.)
    if (!patternMode) history->LetGo(state->GetBody().Get());
    state->ShapeIsNotUpToDate();

    // 3: the incoming solid, the former result's scope.
    ZYLISpecObject_var incoming;
    ZYLBody* incomingBody = nullptr;
    if (inOut) {
      inOut->GetInputFeature(incoming);
      if (incoming) inOut->GetBodyIN(incomingBody);
    }
    // A preview must leave the existing result alone, and a pattern instance is not the feature's
    // own result, so the scope is deleted in a full build only.
    if (!iPreview && !patternMode)
      if (ZYLIGeometricalElement_var element = ZYLIGeometricalElement_var(feature.Get())) element->DeleteScope();

    // 4-5: the surface and its body.
    ZYLISpecObject_var surface = GetSurfaceOffset();
    // Raised before any report is created, so a feature that lost its surface fails without having
    // replaced its former report.
    if (!surface) {
      Trace("hCloseElement nul");
      ZYLRaise(new ZYLPrtCloseInputError(0x20001, "PrtCloseInp1", ZYLPrtErrorCatalog), OffsetSource, 265);
    }
    ZYLBody* body = SurfaceBody(surface, factory);

    // 6: the offsets.
    double d1 = -GetBotOffset(), d2 = GetTopOffset();
    if (GetIsensOffset() == 1) d1 = GetBotOffset(), d2 = -GetTopOffset();

    // 7: the report.
    ZYLMfProcReport* report = nullptr;
    ZYLKRNJournalList* journal = nullptr;
    if (!iPreview) {
      // The former result must be looked up before CreateReport, because the new report takes over
      // the same name and the old body could then no longer be reached through it.
      if (ZYLMfProcReport* former = patternMode ? nullptr : history->Find(name)) history->LetGo(former->GetResult());
      report = history->CreateReport(name, {NameOf(surface)}, {MfKeyNone});
      // Operands and keys are parallel lists, one key for each operand, and they match the single
      // input and key given to CreateReport above.
      if (patternMode) {
        ZYLListValZYLBaseUnknown_var operands;
        operands.Append(ZYLBaseUnknown_var(surface.Get()));
        ZYLListValZYLUnicodeString keys;
        keys.Append(ZYLUnicodeString(MfKeyNone));
        state->SetOperand(operands, keys);
      }
      journal = report->GetJournal();
    }
    // Tested only after the report was made: the former result is let go by then, so a surface
    // that no longer yields a body does not keep its old solid. The new report is closed without a
    // body.
    if (!body) {
      if (report && !patternMode) ZYLMfCloseReport(*history, report);
      return 0;
    }

    // 8: the instance's placement.
    if (patternMode) {
      // The skin is moved before it is thickened, so the offsets follow the normals of the moved
      // faces. This step writes straight into the report's journal, whereas the thickening gets a
      // separate one.
      Trace("ZYLPrtOffset Dans Pattern");
      std::unique_ptr<ZYLDynTransformationOperator> move(ZYLDynCreateTransformation(factory, body, journal));
      move->SetOption(TransformationOption);
      move->SetTransformation(state->GetLocalSketchTransfo());
      move->Run();
      body = move->GetResult();
    }

    // 9: the thickening and the union.
    // The solid between the two offsets, whichever side each lies on. Its
    // cells are the feature's own creations (from the skin's), so that
    // its report names each of them.
    ZYLKRNJournalList thickened;
    // The operator takes the lower limit first, hence min and max. For a preview the journal
    // pointer is null and nothing is recorded.
    ZYLThickenOp op(factory, body, std::min(d1, d2), std::max(d1, d2), journal ? &thickened : nullptr);
    auto booleanJournal = std::make_unique<ZYLKRNJournalList>();
    // A union needs a solid to join; as the first solid of a body the feature has none and the
    // thickened body is its whole result. The boolean must be set before Run, which carries out
    // both operations.
    const bool combine = !iPreview && incomingBody && !patternMode;
    if (combine) op.SetBooleanOperation(1, incomingBody, booleanJournal.get());
    Trace("Avant Run");
    op.Run();
    Trace("Run Ok");
    ZYLBody* result = op.GetResult();
    // Rewrites the separate thickening journal into the report's own. It needs the result's cells,
    // so it can only come after Run.
    if (journal) ZYLPrtJournalAsCreations(thickened, *journal, result, report->GetKeyNumber(MfKeyNone));
    // The instance's body and journal go to the build state for the pattern to collect. Nothing is
    // stored in the report here, and the report is not closed.
    if (patternMode) {
      state->SetBody(ZYLBody_var(result));
      state->SetCurrentJournal(journal);
      return 0;
    }
    // The thick body stays in the build state: the feature's own shape
    // (a pattern's item body), when the report holds the union; a preview
    // leaves it there alone.
    state->SetBody(ZYLBody_var(result));
    if (iPreview) return 0;
    // The thick body is stored first even when a union follows. If the operator gives no united
    // body, this report simply stays as the feature's result.
    report->StoreBody(result);
    if (combine) {
      Trace("Creation de l operation bool");
      if (ZYLBody* united = op.GetBooleanResult()) {
        // The union's report takes the thickening's place; the thickening's
        // journal comes first in it, so that the union's cells keep the
        // names of the thick body's. The union's own steps are joined into
        // chains: the cells in between belong to no body and are not
        // written with the part, so a chain through them would break once
        // read back.
        booleanJournal->Tass();
        // Copied before the next CreateReport, since that call replaces the report this journal
        // belongs to.
        auto thickJournal = std::unique_ptr<ZYLKRNJournalList>(report->GetJournal()->Duplicate());
        ZYLMfProcReport* combined = history->CreateReport(name, {name, NameOf(incoming), NameOf(surface)},
                                                          {MfKeyNone, MfKeyNone, MfKeyNone});
        // Both journals are handed over with release, so they must not be used afterwards. The
        // thickening's journal is inserted second in order to end up in front of the union's.
        combined->GetJournal()->InsertJournal(booleanJournal.release());
        combined->GetJournal()->InsertJournal(thickJournal.release());
        combined->StoreBody(united);
        ZYLISpecObject_var outgoing;
        if (inOut) inOut->GetResultOUT(outgoing);
        // The outgoing result feature is marked as out of date because the solid it stands for has
        // just changed.
        if (outgoing) outgoing->SetUpToDate(0);
      }
    }
  } catch (ZYLErrorException& e) {
    // Peek leaves the error inside the exception, which keeps the plain rethrow at the end
    // possible. The places that swallow an error use Take and Release instead.
    ZYLError* caught = e.Peek();
    Trace("ERROR in ZYLPrtOffset::Build");
    if (!iPreview) {
      // The history can be null here, because the check that raises on a missing factory, history
      // or state is itself inside the try block.
      if (ZYLMfProcReport* report = history ? history->Find(name) : nullptr) {
        // Its result goes with it (the build state holds none).
        if (!state || state->GetBody().Get() != report->GetResult()) history->LetGo(report->GetResult());
        ZYLMfCloseReport(*history, report);
      }
      CatchPrtError(updateError, caught);
    }
    Trace("ERROR in ZYLPrtOffset:: Preview");
    // The operators' own error classes are turned into part errors. Two classes become input
    // errors and the report error becomes an internal one, all under the same message key. Other
    // errors pass on unchanged.
    if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
      ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), OffsetSource, 436);
    if (caught->IsAKindOf(ZYLReportInternalError::ClassName()))
      ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), OffsetSource, 441);
    if (caught->IsAKindOf(ZYLTopOpInError::ClassName()))
      ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), OffsetSource, 451);
    throw;
  }
  return 0;
}

// Returns 1 whenever Build comes back, even if the surface gave no body; only an exception signals
// failure.
int ZYLPrtOffset::BuildShape() {
  Trace("ZYLPrtOffset::BuildShape");
  Build(0);
  return 1;
}

int ZYLPrtOffset::BuildPreviewShape() {
  Trace("ZYLPrtOffset::BuildPreviewShape");
  Build(1);
  return 1;
}

// The offsets are kept without regard to the side. Build alone applies the signs, so reversing the
// direction does not alter the numbers the user entered.
void ZYLPrtOffset::ModifyTopOffset(double iValue) { SetStored(ZYLPrtFeatureOf(this), TopName, iValue); }
void ZYLPrtOffset::ModifyBotOffset(double iValue) { SetStored(ZYLPrtFeatureOf(this), BottomName, iValue); }
double ZYLPrtOffset::GetTopOffset() { return Stored(ZYLPrtFeatureOf(this), TopName); }
double ZYLPrtOffset::GetBotOffset() { return Stored(ZYLPrtFeatureOf(this), BottomName); }
ZYLICkeParm_var ZYLPrtOffset::GetTopOffsetParm() { return Parm(ZYLPrtFeatureOf(this), TopName); }
ZYLICkeParm_var ZYLPrtOffset::GetBotOffsetParm() { return Parm(ZYLPrtFeatureOf(this), BottomName); }

ZYLISpecObject_var ZYLPrtOffset::GetSurfaceOffset() {
  ZYLISpecAttrAccess_var access = Access(ZYLPrtFeatureOf(this));
  if (!access || !access->TestAttrName(SurfaceName)) return ZYLISpecObject_var();
  return access->GetSpecObject(SurfaceName, 0);
}

// With a surface, the exchange is left to ZYLPrtReplaceBRepInput. With a null handle the input is
// detached: the old surface has to be read before the attribute is unset, and if it is a B-rep
// feature it is also removed from this feature's children. A surface feature stays where it is, as
// it exists independently of this one.
void ZYLPrtOffset::SwapSurface(const ZYLISpecObject_var& iSurface) {
  Trace("ZYLPrtOffset::SwapSurface");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLISpecAttrAccess_var access = Access(feature);
  if (!access || !access->TestAttrName(SurfaceName)) return;
  if (iSurface) {
    ZYLPrtReplaceBRepInput(feature, SurfaceName, iSurface);
    return;
  }
  ZYLISpecObject_var old = access->GetSpecObject(SurfaceName, 0);
  if (old && IsBRep(old))
    if (ZYLIDescendants_var descendants = ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(feature)))
      descendants->RemoveChild(old);
  access->UnsetAttributeValue(SurfaceName);
}

// A feature without the attribute counts as side 0, the unreversed direction.
int ZYLPrtOffset::GetIsensOffset() {
  ZYLISpecAttrAccess_var access = Access(ZYLPrtFeatureOf(this));
  if (!access || !access->TestAttrName(SideName)) return 0;
  return access->GetInteger(SideName);
}

void ZYLPrtOffset::ReverseOffdir() {
  Trace("ZYLPrtOffset::ReverseOffdir");
  ZYLISpecAttrAccess_var access = Access(ZYLPrtFeatureOf(this));
  if (!access || !access->TestAttrName(SideName)) return;
  const int side = access->GetInteger(SideName);
  // Flips between 0 and 1, so calling it twice restores the side. A value outside that pair is
  // left as it is.
  if (side == 0 || side == 1) access->SetInteger(SideName, 1 - side);
}

void ZYLPrtOffset::UpdateDim() {
  Trace("ZYLPrtOffset::UpdateDim");
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  if (ZYLIDimVisualization_var dimensions = ZYLIDimVisualization_var(static_cast<ZYLBaseUnknown*>(feature)))
    dimensions->Register(std::make_shared<ZYLDimLiteProvider>());
}

void ZYLPrtOffset::GetBlocNormal(double iLength, ZYLDimMath& oMath) {
  ZYLPrtOffsetBlocNormal(ZYLIOffset_var(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this))), iLength, oMath);
}

// The first face stands for the whole surface, and its normal is taken at one point only. On a
// curved or many-faced surface the dimension therefore shows the direction there, not an average.
void ZYLPrtOffsetBlocNormal(const ZYLIOffset_var& iOffset, double iLength, ZYLDimMath& oMath) {
  Trace("ZYLPrtOffset::GetBlocNormal");
  if (!iOffset) return;
  ZYLBody* body = ZYLPrtFirstBodyOf(iOffset->GetSurfaceOffset());
  if (!body) return;
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  if (faces.Size() == 0) return;
  auto* face = static_cast<ZYLFace*>(faces[1]);
  ZYLMathPoint centre;
  face->EstimateCenter(centre);
  short orientation = 1;
  ZYLSurface* surface = face->GetSurface(&orientation);
  if (!surface) return;
  ZYLMathVector du, dv;
  // Starting parameters, kept when the surface is neither a plane nor backed by a ZYLCXFace, or
  // when the estimate below raises an error.
  double u = 0.5, v = 0.5;
  if (auto* plane = dynamic_cast<ZYLPlane*>(surface)) {
    // A plane is unbounded, so the centre is projected onto it to get parameters that match the
    // point the dimension starts from.
    const ZYLSurParam at = plane->Project(centre);
    u = at.GetParamU(), v = at.GetParamV();
  } else if (auto* cxFace = dynamic_cast<ZYLCXFace*>(face->GetImpl())) {
    // The middle of the face's parameter box: a point of the face, where
    // the surface's own parameters need not run over [0, 1].
    try {
      ZYLSurParam middle;
      cxFace->EstimateCenterParam(middle);
      u = middle.GetParamU(), v = middle.GetParamV();
    } catch (ZYLErrorException& e) {
      e.Take()->Release();
    }
  }
  surface->EvalFirstDerivAt(u, v, du, dv);
  ZYLMathVector normal = du ^ dv;
  short inShell = 1;
  ZYLTopTools::GetShell(body, face, &inShell);
  // Two signs combine: the face against its surface, and the face within its shell. With -1 and 1
  // the product is -1 and the normal is turned; with -1 and -1 it is 1 and the normal stays.
  if (orientation * inShell < 0) normal = -normal;
  // Where the derivatives are parallel or zero their product has no length. The test avoids a
  // division by zero; the end point then coincides with the centre.
  if (normal.Norm() > 0.0) normal = normal / normal.Norm();
  if (iOffset->GetIsensOffset() != 0) normal = -normal;
  // With the centre at the origin, normal (0, 0, 1) and length 5, the end is (0, 0, 5) and the
  // third point (0, 0, 2.5). On the reversed side they are (0, 0, -5) and (0, 0, -2.5).
  const ZYLMathPoint end = centre + iLength * normal;
  oMath.SetPoint(1, centre);
  oMath.SetPoint(2, end);
  oMath.SetPoint(3, ZYLMathPoint((centre.GetX() + end.GetX()) * 0.5, (centre.GetY() + end.GetY()) * 0.5,
                                 (centre.GetZ() + end.GetZ()) * 0.5));
  // The raw derivatives are passed on: they are neither scaled to unit length nor turned with the
  // normal.
  oMath.SetDirection(1, du);
  oMath.SetDirection(2, dv);
}

// Each adapter receives this object's address and is owned by it, so none may be used after it is
// gone.
void ZYLPrtOffsetImpl::Init() {
  Trace("ZYLPrtOffsetImpl::Init");
  _anc = std::make_unique<ZYLPrtOffsetAnc>(this);
  _prop = std::make_unique<ZYLPrtOffsetProp>(this);
  _ccp = std::make_unique<ZYLPrtOffsetCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

namespace {

ZYLISpecObject_var SurfaceOf(ZYLSpecObject* iFeature) {
  ZYLIOffset_var offset(static_cast<ZYLBaseUnknown*>(iFeature));
  return offset ? offset->GetSurfaceOffset() : ZYLISpecObject_var();
}

}  // namespace

ZYLListValZYLBaseUnknown_var ZYLPrtOffsetAnc::GetAncestry() {
  Trace("ZYLPrtOffsetAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  if (ZYLISpecObject_var surface = SurfaceOf(Feature())) ancestry.Append(ZYLBaseUnknown_var(surface.Get()));
  return ancestry;
}

// Exact opposite of IsAFreeFormFeature. Without a surface the B-rep test fails, so the feature
// counts as free form with the adding polarity; the three answers must be changed together.
int ZYLPrtOffsetProp::IsAContextualFeature() {
  Trace("ZYLPrtOffsetProp::IsAContextualFeature");
  return IsBRep(SurfaceOf(Feature())) ? 1 : 0;
}

int ZYLPrtOffsetProp::IsAFreeFormFeature() {
  Trace("ZYLPrtOffsetProp::IsAFreeFormFeature");
  return IsBRep(SurfaceOf(Feature())) ? 0 : 1;
}

ZYLUnicodeString ZYLPrtOffsetProp::GetPolarity() {
  Trace("ZYLPrtOffsetProp::GetPolarity");
  return IsBRep(SurfaceOf(Feature())) ? ZYLUnicodeString("None") : PrtAdd;
}

// Lists the surface only when it is a B-rep feature, unlike GiveMeYourFavoriteSpecifications,
// which gives any surface that is set.
ZYLListValZYLISpecObject_var ZYLPrtOffsetProp::GiveMeYourBRepSpecifications() {
  Trace("ZYLPrtOffsetProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  if (ZYLISpecObject_var surface = SurfaceOf(Feature()); IsBRep(surface)) specifications.Append(surface);
  return specifications;
}

ZYLListValZYLISpecObject_var ZYLPrtOffsetCCP::GiveMeYourFavoriteSpecifications() {
  Trace("ZYLPrtOffsetCCP::GiveMeYourFavoriteSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  if (ZYLISpecObject_var surface = SurfaceOf(Feature())) specifications.Append(surface);
  return specifications;
}

int ZYLPrtOffsetCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  Trace("ZYLPrtOffsetCCP::IsElementValidForPaste");
  if (!iElement) return 0;
  // The path is first set to its leaf, so the next call gives the innermost element picked.
  // Supporting one of the four interfaces is enough.
  iElement->InitToLeafElement();
  ZYLBaseUnknown* object = iElement->NextFatherElement();
  return object && (ZYLIMfBiDimResult_var(object) || ZYLIRSur_var(object) || ZYLIShapeFeatureBody_var(object) ||
                    ZYLIMechanicalTool_var(object))
             ? 1
             : 0;
}

HRESULT ZYLPrtOffsetBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                   ZYLSpecBehaviorAlternatives*& oAlternatives) {
  Trace("ZYLPrtOffsetABehavior::GetRequestedBehavior");
  // Any other attribute is declined and the output pointer is left untouched.
  if (!(iName == ZYLUnicodeString(SurfaceName))) return E_FAIL;
  // The lists are allocated here and handed out through the pointer. Each inner list is one
  // alternative; putting both interfaces in a single list would no longer express a choice between
  // them.
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  auto* results = new ZYLSpecBehaviors;
  results->Append(&IID_ZYLIMfBiDimResult);
  oAlternatives->Append(results);
  auto* references = new ZYLSpecBehaviors;
  references->Append(&IID_ZYLIRSur);
  oAlternatives->Append(references);
  return S_OK;
}

// The verdict travels in oValidity, while the return code only says whether the check itself
// worked: a refused element still gives S_OK. The base class decides first, and its refusal is
// final.
HRESULT ZYLPrtOffsetReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                      ZYLUnicodeString& oMessage, int& oValidity,
                                                      ZYLBaseUnknown* iOther) {
  Trace("ZYLPrtOffsetReplace::IsElementValidForReplace");
  const HRESULT base = ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  if (FAILED(base)) return E_FAIL;
  if (oValidity == 0 || !(iName == ZYLUnicodeString(SurfaceName))) return S_OK;
  ZYLISpecObject_var element(iElement);
  // A plane feature is no surface to thicken.
  if (element && ZYLIMfGeom_var(iElement) && dynamic_cast<ZYLPlane*>(ZYLPrtElementGeometry(element))) {
    oValidity = 0;
    return S_OK;
  }
  if (ZYLIRSur_var reference = ZYLIRSur_var(iElement)) {
    ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
    ZYLISpecObject_var incoming;
    if (inOut) inOut->GetInputFeature(incoming);
    // With a solid coming in, the reference must resolve to at least one cell. Without one there
    // is nothing to check against and the base class's verdict stands.
    if (incoming) {
      ZYLListPtrZYLCell cells;
      reference->GetCells(cells);
      oValidity = cells.Size() > 0 ? 1 : 0;
    }
    return S_OK;
  }
  if (ZYLIMfBiDimResult_var(iElement) && element) {
    ZYLBody* body = ZYLPrtFirstBodyOf(element);
    if (body && body->GetNbDomains() == 1) {
      Trace("1 seul dom ");
      ZYLListPtrZYLCell faces;
      body->GetAllCells(faces, 2);
      if (faces.Size() == 1) {
        // An unbounded plane: a planar face without edges.
        ZYLListPtrZYLCell edges;
        faces[1]->GetBoundingCells(edges, 1);
        if (dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(faces[1])->GetSurface(nullptr)) && edges.Size() == 0)
          oValidity = 0;
      }
    }
  }
  return S_OK;
}

namespace {

// Whether the B-rep feature resolves to faces of the solid's result.
bool ValidOn(const ZYLISpecObject_var& iBRep, const ZYLISpecObject_var& iSolid) {
  // Cells are compared by address, so the faces must be the very ones in the solid's current body,
  // not equal copies. One foreign cell or an empty list is enough to refuse, and an error while
  // resolving counts as a refusal too.
  ZYLIMfBRep_var brep(iBRep.Get());
  ZYLBody* body = ZYLPrtFirstBodyOf(iSolid);
  if (!brep || !body) return false;
  std::vector<ZYLCell*> cells;
  try {
    if (FAILED(brep->GetCells(cells))) return false;
  } catch (ZYLErrorException& e) {
    e.Take()->Release();
    return false;
  }
  if (cells.empty()) return false;
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  for (ZYLCell* cell : cells)
    if (!cell || std::find(faces.begin(), faces.end(), cell) == faces.end()) return false;
  return true;
}

}  // namespace

HRESULT ZYLPrtOffsetReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                     ZYLBaseUnknown* iOldElement) {
  Trace("ZYLPrtOffsetReplace::Replace");
  ZYLIOffset_var owner(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
  if (ZYLIInverseFlag_var flag = ZYLIInverseFlag_var(ioNewElement); flag && flag->GetInverseFlag() && owner)
    owner->ReverseOffdir();
  if (ZYLIRSur_var reference = ZYLIRSur_var(ioNewElement); reference && owner) {
    ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(GetSpecObject()));
    ZYLISpecObject_var incoming;
    if (inOut) inOut->GetInputFeature(incoming);
    // The new B-rep feature is named on the incoming solid, so a reference cannot be accepted
    // without one.
    if (!incoming) return E_FAIL;
    ZYLListPtrZYLCell cells;
    reference->GetCells(cells);
    // A B-rep feature names one cell: a reference of several would lose
    // all but one of them.
    if (cells.Size() != 1) return E_FAIL;
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(GetSpecObject()->GetFeatContainer()));
    ZYLISpecObject_var made;
    try {
      // Named on the incoming solid.
      if (breps) made = breps->CreateBRepFeature(cells[1], incoming, MfPermanentBody);
    } catch (ZYLErrorException& e) {
      // A cell no report of the incoming solid names.
      e.Take()->Release();
    }
    // Covers both a missing factory and a creation that raised an error.
    if (!made) return E_FAIL;
    if (!ValidOn(made, incoming)) {
      if (LifeCycleObject_var life = LifeCycleObject_var(made.Get())) life->remove(0);
      return E_FAIL;
    }
    // The attribute now holds the new B-rep feature, and the caller gets that feature back in
    // place of the reference it passed in.
    owner->SwapSurface(made);
    ioNewElement = made.Get();
    return S_OK;
  }
  return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
}

HRESULT ZYLPrtOffsetReplace::FindValidElementForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                                        ZYLBaseUnknown* iContext, ZYLBaseUnknown_var& oElement) {
  return FindElementValidForReplace(iRole, iSelection, iContext, oElement);
}

// Candidates are judged by IsElementValidForReplace, so picking and replacing follow the same
// rules. Its message is dropped, and the context argument is not used. The callback holds the role
// by reference and is therefore good only during this call.
HRESULT ZYLPrtOffsetReplace::FindElementValidForReplace(const ZYLUnicodeString& iRole, ZYLPathElement* iSelection,
                                                        ZYLBaseUnknown*, ZYLBaseUnknown_var& oElement) {
  Trace("ZYLPrtOffsetReplaceUI::FindValidElementForReplace");
  // The picked reference on a solid, else its surface feature; a surface
  // result itself.
  return ZYLPrtFindElementValidForReplace(
      iSelection,
      [this, &iRole](ZYLBaseUnknown* iCandidate, int& oValidity) {
        ZYLUnicodeString message;
        return IsElementValidForReplace(iRole, iCandidate, message, oValidity, nullptr);
      },
      oElement);
}
