/*
 * Answers the surface commands' questions about a pick: which body and feature it belongs to,
 * whether it is planar, whether it still resolves, and how to import it as a face of the part. The
 * functions keep no state; they start from the UI-active part or from the argument and query
 * interfaces on it. Apart from the factory lookup, which raises an error, a missing object gives
 * an empty handler, null or 0, so callers must test the result. Paths and lists are counted from
 * 1.
 */
#include "ZYLPrtPartFactory.h"
#include "ZYLPrtSurfaceCommandServices.h"

#include <memory>

#include "ZYL3DWFFactory.h"
#include "ZYLApplicationFrame.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLExecLog.h"
#include "ZYLMOScripting.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPrtCreateRevolCom.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLSpecObject.h"

namespace {

ZYLISpecObject_var Spec(ZYLSpecObject* iFeature) {
  return iFeature ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)) : ZYLISpecObject_var();
}

// A face lies on a plane when its surface is one.
bool IsPlanar(ZYLFace* iFace) { return iFace && dynamic_cast<ZYLPlane*>(iFace->GetSurface(nullptr)); }

}  // namespace

ZYLIPrtPart_var ZYLPrtSurfPart() { return ZYLIPrtPart_var(ZYLPrtUIActivePart().Get()); }

ZYLIPrtFactory_var ZYLPrtSurfFactory(ZYLBaseUnknown_var& oContainer) {
  ZYLISpecObject_var part = ZYLPrtUIActivePart();
  // The container is handed out before the factory is tested, so it has been overwritten even when
  // the error is raised.
  oContainer = part ? part->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(oContainer);
  if (!factory) ZYLThrow(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog));
  return factory;
}

ZYLISpecObject_var ZYLPrtSurfCurrentBody(const ZYLIPrtPart_var& iPart) {
  if (!iPart) return ZYLISpecObject_var();
  auto* current = static_cast<ZYLBaseUnknown*>(iPart->GetCurrentFeature());
  // Three tries, in this order: the current feature if it is itself a body, its direct father if
  // that is one, then the main body. Only one level is climbed, so a father that is no body leads
  // straight to the main body.
  if (current && ZYLIMechanicalTool_var(current)) return ZYLISpecObject_var(current);
  if (ZYLIMechanicalFeature_var mechanical{current})
    if (ZYLSpecObject* father = mechanical->GetMechanicalFather())
      if (ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(father))) return Spec(father);
  ZYLIMechanicalTool_var main = iPart->GetMainTool();
  return main ? Spec(main->GetFeature()) : ZYLISpecObject_var();
}

int ZYLPrtSurfSame(ZYLBaseUnknown* iFirst, ZYLBaseUnknown* iSecond) {
  // Two pointers may be different interfaces or extensions of one object, so their implementations
  // are compared; an object without one stands for itself. Two nulls do not count as the same.
  const auto identity = [](ZYLBaseUnknown* iObject) -> const void* {
    ZYLBaseUnknown* impl = iObject ? iObject->GetImpl(0) : nullptr;
    return impl ? impl : iObject;
  };
  return iFirst && iSecond && identity(iFirst) == identity(iSecond) ? 1 : 0;
}

ZYLISpecObject_var ZYLPrtSurfToolOf(ZYLPathElement* iPath) {
  if (!iPath) return ZYLISpecObject_var();
  // Searched from the leaf up: in a path of 4 with tools at positions 1 and 3, the one at 3 is
  // returned.
  for (int pos = iPath->GetSize(); pos >= 1; --pos)
    if (ZYLIMechanicalTool_var(iPath->GetElement(pos))) return ZYLISpecObject_var(iPath->GetElement(pos));
  return ZYLISpecObject_var();
}

int ZYLPrtSurfHoldsWireframePlane(ZYLPathElement* iPath) {
  if (!iPath) return 0;
  for (int pos = 1; pos <= iPath->GetSize(); ++pos)
    if (ZYLISpecObject_var element{iPath->GetElement(pos)})
      if (element->IsSubTypeOf(ZYL3DWFPlaneType)) return 1;
  return 0;
}

ZYLBody* ZYLPrtSurfBodyOf(const ZYLISpecObject_var& iElement) {
  if (!iElement) return nullptr;
  // The list is ours to free, while the body is returned without a reference added for the caller,
  // who must not release it.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iElement->GetImplementationValue("ZYLBody"));
  if (!bodies || bodies->Size() == 0) return nullptr;
  return dynamic_cast<ZYLBody*>((*bodies)[1].Get());
}

int ZYLPrtSurfIsSinglePlanarFace(ZYLBaseUnknown* iElement) {
  ZYLBody* body = ZYLPrtSurfBodyOf(ZYLISpecObject_var(iElement));
  if (!body || body->GetNbDomains() != 1) return 0;
  ZYLListPtrZYLCell faces;
  // Cells of dimension 2 are the faces. Two faces give 0 even when both lie in the same plane.
  body->GetAllCells(faces, 2);
  if (faces.Size() != 1) return 0;
  auto* face = dynamic_cast<ZYLFace*>(faces[1]);
  return face && dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr)) && IsPlanar(face) ? 1 : 0;
}

int ZYLPrtSurfResolves(const ZYLISpecObject_var& iElement) {
  if (!iElement) return 0;
  if (!ZYLIMfBRep_var(iElement.Get())) return 1;
  return ZYLPrtReferenceResolves(iElement);
}

ZYLISpecObject_var ZYLPrtSurfContextElement(ZYLPathElement* iPath) {
  if (!iPath || iPath->GetSize() < 3) return ZYLISpecObject_var();
  // A path of 5 gives element 3 and a path of 3 gives element 1; below 3 there is no such element.
  return ZYLISpecObject_var(iPath->GetElement(iPath->GetSize() - 2));
}

ZYLISpecObject_var ZYLPrtSurfOwnerOf(ZYLBaseUnknown* iSurface) {
  ZYLIBRepAccess_var access(iSurface);
  if (!access) return ZYLISpecObject_var();
  if (ZYLISpecObject_var scope = access->GetSelectingFeature()) return scope;
  return access->GetFeature();
}

int ZYLPrtSurfHasShapeOutput(const ZYLISpecObject_var& iFeature) {
  ZYLIShapeInOutAccess_var access(iFeature.Get());
  ZYLISpecObject_var result;
  // The call can succeed and still leave the result empty, so both are tested.
  if (!access || FAILED(access->GetResultOUT(result))) return 0;
  return result ? 1 : 0;
}

ZYLISpecObject_var ZYLPrtSurfImportFace(ZYLBaseUnknown* iSurface) {
  ZYLIBRepAccess_var access(iSurface);
  ZYLISpecObject_var owner = ZYLPrtSurfOwnerOf(iSurface);
  // Tested before anything is created, because the new face is named on the owner's result; a
  // refusal leaves no feature behind in the container.
  if (!access || !ZYLPrtSurfHasShapeOutput(owner)) return ZYLISpecObject_var();
  ZYLListPtrZYLCell cells;
  access->GetCells(cells);
  ZYLIMfBRepFactory_var factory(ZYLPrtUIContainer().Get());
  if (cells.Size() == 0 || !factory) return ZYLISpecObject_var();
  return factory->CreateBRepFeature(cells[1], owner, MfPermanentBody);
}

void ZYLPrtSurfJournalPlain(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iFeature) {
  // The handler adopts the reference it is given, so no Release follows; an empty record means
  // there is nothing to write to.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(iFeature.Get(), iInterface).Get());
  ZYLIExecLogEnv::InsertLogItem(record);
}
