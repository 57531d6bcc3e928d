/*
 * Mirrors a body across a plane and unites the copy with the feature's incoming body. BuildShape
 * resolves plane and operand, runs the transformation and stores the copy in a report filed under
 * the feature's name. Build runs BuildShape first, finds that report again by name, makes the
 * union and publishes the result, so the part's history is the link between the two steps. The
 * smaller classes answer for ancestry, B-rep inputs, paste targets and external specifications,
 * reading plane and objects through ZYLIMirror where they need them.
 */
#include "ZYLPrtMirror.h"

#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtMirror, ZYLBaseUnknown, ZYLDataExtension, "Mirror", "SolidShapingFeature");
ZYLBindInterface(ZYLIShape, ZYLPrtMirror);
ZYLBindInterface(ZYLIMirror, ZYLPrtMirror);

namespace {

constexpr const char* MirrorSource = "SolidShapingFeature\\PRTMIRROR.m\\src\\ZYLPrtMirror";
constexpr const char* SymPlaneName = "SymPlane";
constexpr double MirrorFactor = -1.0;
constexpr int MirrorOption = 1;

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

std::string NameOf(const ZYLISpecObject_var& iFeature) {
  return iFeature ? std::string(iFeature->GetName().ConvertToChar()) : std::string();
}

ZYLISpecObject_var Handler(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)); }

ZYLISpecObject_var IncomingOf(ZYLSpecObject* iFeature) {
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(iFeature));
  ZYLISpecObject_var input;
  if (inOut) inOut->GetInputFeature(input);
  return input;
}

// Without a part container the history stays null; Open then answers null and CloseCurrent does
// nothing, which is why a report is tested before use.
struct MirrorContext {
  ZYLISpecObject_var feature;
  ZYLIPrtContainer_var part;
  ZYLGeoFactory* factory = nullptr;
  ZYLMfReportHistory* history = nullptr;
  explicit MirrorContext(ZYLSpecObject* iFeature) : feature(Handler(iFeature)) {
    part = ZYLIPrtContainer_var(iFeature ? static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()) : nullptr);
    factory = part ? part->GetGeometricContainer() : nullptr;
    history = part ? part->GetBRepContainer() : nullptr;
  }
  ZYLMfProcReport* Open(const std::vector<std::string>& iOperands, const std::vector<std::string>& iKeys) {
    return history ? history->CreateReport(NameOf(feature), iOperands, iKeys) : nullptr;
  }
  // Finds the report by name, so it also works from a catch block, where the local report pointer
  // is out of scope.
  void CloseCurrent() {
    if (ZYLMfProcReport* report = history ? history->Find(NameOf(feature)) : nullptr)
      ZYLMfCloseReport(*history, report);
  }
};

}  // namespace

int ZYLPrtMirror::BuildShape() {
  Trace("ZYLPrtMirror::BuildShape");
  ZYLSpecObject* object = ZYLPrtFeatureOf(this);
  MirrorContext context(object);
  ZYLIUpdateError_var updateError(context.feature.Get());
  if (updateError) updateError->UnsetFormUpdateError();
  try {
    ZYLISpecObject_var plane = GetPlane();
    ZYLISpecObject_var incoming = IncomingOf(object);
    ZYLBody* incomingBody = ZYLPrtFirstBodyOf(incoming);
    if (!plane) ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), MirrorSource, 134);
    // A planar face serves as well as a plane feature, since its surface is what comes back; an
    // edge or a curved face fails the cast and raises the same error as a missing plane.
    auto* geometry = dynamic_cast<ZYLPlane*>(ZYLPrtElementGeometry(plane));
    if (!geometry) ZYLRaise(new ZYLPrtInputError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), MirrorSource, 142);
    const ZYLMathPlane mathPlane(geometry->GetOrigin(), geometry->GetFirstDirection(),
                                 geometry->GetSecondDirection());
    ZYLBody* toMirror = nullptr;
    ZYLISpecObject_var operand;
    std::unique_ptr<ZYLPrtSpecList> objects(GetObject());
    // An empty list means the whole incoming body is mirrored. Otherwise only entry 1 counts: with
    // incoming body A and a listed feature P, the copy is made from P's result and Build unites it
    // with A. A null entry 1 leaves nothing to mirror.
    if (objects->Size() == 0) {
      toMirror = incomingBody;
      operand = incoming;
    } else if ((*objects)[1]) {
      toMirror = ZYLPrtFirstBodyOf(ZYLPrtResultFeatureOf((*objects)[1]));
      operand = (*objects)[1];
    }
    ZYLBody* copy = nullptr;
    if (toMirror) {
      // The report has to be open before the operator is created, because its journal is handed
      // over at creation.
      ZYLMfProcReport* report = context.Open({NameOf(operand)}, {MfKeyNone});
      std::unique_ptr<ZYLDynTransformationOperator> op(
          ZYLDynCreateTransformation(context.factory, toMirror, report ? report->GetJournal() : nullptr));
      op->SetTransformation(mathPlane, MirrorFactor);
      op->SetOption(MirrorOption);
      op->Run();
      copy = op->GetResult();
      if (copy && report) report->StoreBody(copy);
    }
    // The mirrored copy is the feature's own value until the build: the
    // result of the shape step's report (none when nothing was mirrored).
    if (!copy) context.CloseCurrent();
  } catch (ZYLErrorException& e) {
    context.CloseCurrent();
    CatchPrtError(updateError, e.Peek());
  }
  return 0;
}

int ZYLPrtMirror::Build() {
  Trace("ZYLPrtMirror::Build");
  ZYLSpecObject* object = ZYLPrtFeatureOf(this);
  MirrorContext context(object);
  ZYLIUpdateError_var updateError(context.feature.Get());
  if (updateError) updateError->UnsetUpdateError();
  try {
    BuildShape();
  } catch (ZYLErrorException& e) {
    ZYLError* caught = e.Peek();
    // Only update errors are wrapped in a new one that carries the message and names this feature
    // as sick; other kinds go on unchanged. Either way the method ends before the union.
    if (!caught->IsAKindOf(ZYLMfErrUpdate::ClassName())) throw;
    Trace("ERROR in ZYLPrtMirror::Build");
    auto* update = new ZYLMfErrUpdate();
    update->SetDiagnostic(1, caught->GetNLSMessage());
    if (updateError) updateError->SetUpdateError(update);
    update->AddSickFeature(context.feature);
    ZYLRaise(update, MirrorSource, 324);
  }
  try {
    ZYLISpecObject_var incoming = IncomingOf(object);
    // BuildShape can work without an incoming feature when an object is listed, but the union
    // cannot. Raised inside the try, this error passes through the handler below, which closes the
    // report.
    if (!incoming)
      ZYLRaise(ZYLReportConnexityError::Create(ZYLReportConnexityError::Generic), MirrorSource, 351);
    // The copy is taken out now because Open below creates another report under the same feature
    // name.
    ZYLMfProcReport* shapeReport = context.history ? context.history->Find(NameOf(context.feature)) : nullptr;
    ZYLBody* copy = shapeReport ? shapeReport->GetResult() : nullptr;
    if (copy) {
      // The feature's own name stands for the mirrored copy, the second name for the incoming
      // body; names and keys pair up by position.
      ZYLMfProcReport* report = context.Open({NameOf(context.feature), NameOf(incoming)}, {MfKeyNone, MfKeyNone});
      ZYLBody* first = ZYLPrtFirstBodyOf(incoming);
      std::unique_ptr<ZYLDynBooleanOperator> op(ZYLDynCreateBoolean(context.factory, ZYLDynUnion, first, copy,
                                                                   report ? report->GetJournal() : nullptr));
      op->Run();
      ZYLBody* result = op->GetResult();
      if (report) report->StoreBody(result);
      ZYLIShapeFeatureBody_var body(context.feature.Get());
      if (body) body->SetBodyOUT(result);
    }
  } catch (ZYLErrorException& e) {
    context.CloseCurrent();
    CatchPrtError(updateError, e.Peek());
  }
  return 0;
}

void ZYLPrtMirror::ModifyMirrorPlane(const ZYLISpecObject_var& iPlane) {
  Trace("ZYLPrtMirror::ModifyMirrorPlane");
  ZYLPrtReplaceBRepInput(ZYLPrtFeatureOf(this), SymPlaneName, iPlane);
}

ZYLISpecObject_var ZYLPrtMirror::GetPlane() {
  Trace("ZYLPrtMirror::GetPlane");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  if (!access || !access->TestAttrName(SymPlaneName)) return ZYLISpecObject_var();
  return access->GetSpecObject(SymPlaneName, 0);
}

// The caller owns the list and must delete it. It is never null, so its size can be read at once,
// but entries are appended untested, which is why users of entry 1 check it for null.
ZYLPrtSpecList* ZYLPrtMirror::GetObject() {
  Trace("ZYLPrtMirror::GetObject()");
  auto objects = std::make_unique<ZYLPrtSpecList>();
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  const std::string name = StrLstSpec.ConvertToChar();
  if (!access || !access->TestAttrName(name.c_str())) return objects.release();
  for (int i = 1; i <= access->GetListSize(name.c_str()); ++i) objects->Append(access->GetSpecObject(name.c_str(), i));
  return objects.release();
}

// Answers 1 on every path, also when the feature lacks the attribute and nothing is set. A null
// object unsets the attribute, so that BuildShape goes back to mirroring the incoming body.
int ZYLPrtMirror::SetObject(const ZYLISpecObject_var& iObject) {
  Trace("ZYLPrtMirror::SetObject");
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ZYLPrtFeatureOf(this)));
  const std::string name = StrLstSpec.ConvertToChar();
  if (!access || !access->TestAttrName(name.c_str())) return 1;
  ZYLISpecAttrKey_var held(access->GetAttrKey(name.c_str()), ZYLAdopt);
  ZYLISpecAttrKey* key = held.Get();
  if (iObject) {
    // Replaces instead of adding: from a list holding only P, P is removed and then Q written,
    // leaving Q as entry 1. The size test avoids removing from an empty list.
    if (access->GetListSize(key) > 0) access->RemovePosition(key, 1);
    access->SetSpecObject(key, iObject.Get(), 0);
  } else {
    access->UnsetAttributeValue(key);
  }
  return 1;
}

// All four helpers are created here and handed this object, so Init must run before any of them is
// used.
void ZYLPrtMirrorImpl::Init() {
  Trace("ZYLPrtMirrorImpl::Init");
  _anc = std::make_unique<ZYLPrtMirrorAnc>(this);
  _prop = std::make_unique<ZYLPrtMirrorProp>(this);
  _ccp = std::make_unique<ZYLPrtMirrorCCP>(this);
  _view = std::make_unique<ZYLPrtMirrorView>(this);
}

// Holds at most two entries, the incoming feature before the plane; a null one is left out, so the
// plane can come first. Objects listed for mirroring are not included.
ZYLListValZYLBaseUnknown_var ZYLPrtMirrorAnc::GetAncestry() {
  Trace("ZYLPrtMirrorAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  if (ZYLISpecObject_var incoming = IncomingOf(Feature())) ancestry.Append(ZYLBaseUnknown_var(incoming.Get()));
  ZYLIMirror_var mirror(static_cast<ZYLBaseUnknown*>(Feature()));
  if (ZYLISpecObject_var plane = mirror ? mirror->GetPlane() : ZYLISpecObject_var())
    ancestry.Append(ZYLBaseUnknown_var(plane.Get()));
  return ancestry;
}

int ZYLPrtMirrorProp::IsAContextualFeature() { return 1; }
int ZYLPrtMirrorProp::IsAFreeFormFeature() { return 0; }
int ZYLPrtMirrorProp::CanBePatterned() { return 0; }

// The plane is listed only when it is a B-rep feature, the same test that decides whether
// ModifyMirrorPlane links it as a descendant; an ordinary plane feature gives an empty list.
ZYLListValZYLISpecObject_var ZYLPrtMirrorProp::GiveMeYourBRepSpecifications() {
  Trace("ZYLPrtMirrorProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLIMirror_var mirror(static_cast<ZYLBaseUnknown*>(Feature()));
  ZYLISpecObject_var plane = mirror ? mirror->GetPlane() : ZYLISpecObject_var();
  if (plane && ZYLIMfBRep_var(plane.Get())) specifications.Append(plane);
  return specifications;
}

// The first step from the leaf position gives the leaf itself, the second its father: for a path
// of part, body and face, the body is tested. A path of one element has no father, so that element
// is tested instead. The walk moves the path's own position.
int ZYLPrtPathFatherIs(ZYLPathElement* iPath, bool (*iTest)(ZYLBaseUnknown*)) {
  if (!iPath || !iTest) return 0;
  iPath->InitToLeafElement();
  ZYLBaseUnknown* leaf = iPath->NextFatherElement();
  ZYLBaseUnknown* father = iPath->NextFatherElement();
  if (!father) father = leaf;
  return father && iTest(father) ? 1 : 0;
}

int ZYLPrtMirrorCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  Trace("ZYLPrtMirrorCCP::IsElementValidForPaste");
  return ZYLPrtPathFatherIs(iElement, [](ZYLBaseUnknown* iObject) {
    return ZYLIRSur_var(iObject) || dynamic_cast<ZYLPlane*>(iObject) || ZYLIShapeFeatureBody_var(iObject);
  });
}

void ZYLPrtMirrorView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& oKnown,
                                                 ZYLListValZYLISpecObject_var& oOut) {
  Trace("ZYLPrtMirrorView::GetExternalSpecifications");
  ZYLIMirror_var mirror(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!mirror) return;
  std::unique_ptr<ZYLPrtSpecList> objects(mirror->GetObject());
  if (objects->Size() == 0 || !(*objects)[1]) return;
  // Compares the underlying objects, since two different handles may refer to the same one; a
  // match means nothing is added.
  for (int i = 1; i <= oKnown.Size(); ++i)
    if (oKnown[i] && oKnown[i]->GetSpecObject() == (*objects)[1]->GetSpecObject()) return;
  oOut.Append((*objects)[1]);
}
