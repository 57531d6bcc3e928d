// Copies of the topology objects through a clone manager. Each Clone makes
// a new object of its class in the manager's target container, active in
// the body being copied (ZYLCXBody::_CloneBody, null outside a body copy),
// and links it to the images of what the source links (the manager copies
// them on demand). A body copy that fails leaves the target container as
// it was: the new body and everything made for it go again.
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXIterators.h"
#include "ZYLCXShell.h"
#include "ZYLCXUpperImage.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLCell.h"
#include "ZYLCloneManager.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLKRNContainer.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

ZYLCXBody* ZYLCXBody::_CloneBody = nullptr;

namespace {

const char* const CloneSource = ZYLCX_SOURCE("Clone");

// The image of object as T (null for null; another kind raises 0x20009).
template <class T, class S>
T* Image(ZYLCloneManager& manager, const S* object) {
  if (!object) return nullptr;
  ZYLKRNObject* image = manager.ReadImage(static_cast<const ZYLKRNObject*>(object));
  T* typed = dynamic_cast<T*>(image);
  if (!typed) ZYLTopObjInternalRaise(ZYLTopErrInvalid, CloneSource, 40);
  return typed;
}

// The image of a geometry held through its interface.
template <class T>
T* GeometryImage(ZYLCloneManager& manager, ZYLGeometry* geometry) {
  if (!geometry) return nullptr;
  ZYLKRNObject* object = ZYLKRNObject::FromInterface(geometry);
  if (!object) ZYLTopObjInternalRaise(ZYLTopErrInvalid, CloneSource, 50);
  return Image<T>(manager, object);
}

// The common start: a new object in the target container. It belongs to
// the container from then on.
template <class T>
T* Start(ZYLCloneManager& manager) {
  auto* copy = new T();
  if (!copy) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CloneSource, 60);
  ZYLKRNContainer* target = manager.GetTargetContainer();
  if (!target) {
    delete copy;
    ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CloneSource, 64);
  }
  target->Add(copy, 1);
  return copy;
}

template <class T>
T* StartCell(ZYLCloneManager& manager, const T& source) {
  T* copy = Start<T>(manager);
  manager.CopyStates(source, *copy);
  if (ZYLCXBody::_CloneBody) copy->Set(ZYLCXBody::_CloneBody);
  return copy;
}

template <class T>
T* StartDomain(ZYLCloneManager& manager, const T& source) {
  T* copy = Start<T>(manager);
  manager.CopyStates(source, *copy);
  copy->Set(ZYLCXBody::_CloneBody, source.GetLocation());
  return copy;
}

}  // namespace

// --- body

ZYLKRNObject* ZYLCXBody::Clone(ZYLCloneManager& manager) const {
  ZYLCXBody* copy = Start<ZYLCXBody>(manager);
  manager.CopyStates(*this, *copy);
  // The clone body is the copy for the time of the copy, and null again on
  // every exit.
  struct CloneBodyScope {
    explicit CloneBodyScope(ZYLCXBody* body) { ZYLCXBody::_CloneBody = body; }
    ~CloneBodyScope() { ZYLCXBody::_CloneBody = nullptr; }
  };
  try {
    CloneBodyScope scope(copy);
    copy->Activate(copy, 1);
    for (int32_t i = 0; i < _domains.Size(); ++i) {
      ZYLCXDomain* domain = _domains[i];
      ZYLCXDomain* image = Image<ZYLCXDomain>(manager, domain);
      copy->_domains.Add(image, image->GetLocation(), 0);
      if (image == domain) domain->Activate(copy, 1);
    }
  } catch (...) {
    // Everything made for the copy goes with it: the objects the container
    // got after the new body, then the body.
    // The shared domains activated in the copy come back to no body first.
    for (int32_t i = 0; i < _domains.Size(); ++i)
      if (ZYLCXDomain* domain = _domains[i]; domain->GetActiveBody() == copy) domain->Inactivate(0);
    manager.GetTargetContainer()->DiscardNewerThan(copy->GetPersistentTag() - 1);
    throw;
  }
  copy->Completed(1, "ZYLCXBody::Clone()");
  return copy;
}

// --- cells

ZYLKRNObject* ZYLCXVertex::Clone(ZYLCloneManager& manager) const {
  ZYLCXVertex* copy = StartCell(manager, *this);
  copy->SetPoint(GeometryImage<ZYLPoint>(manager, _point), 1);
  return copy;
}

ZYLKRNObject* ZYLCXEdge::Clone(ZYLCloneManager& manager) const {
  ZYLCXEdge* copy = StartCell(manager, *this);
  copy->SetCurve(GeometryImage<ZYLEdgeCurve>(manager, _curve), _orientation);
  for (short side : {short{1}, short{-1}}) {
    ZYLCXVertex* vertex = side == 1 ? _start : _end;
    if (!vertex) continue;
    ZYLCXVertex* image = Image<ZYLCXVertex>(manager, vertex);
    copy->AddBoundingCellImpl(image, side, nullptr);
    ZYLPointOnEdgeCurve* point = side == 1 ? _startPoint : _endPoint;
    if (point) image->SetGeometryOnEdge(copy, side, GeometryImage<ZYLPointOnEdgeCurve>(manager, point));
  }
  return copy;
}

ZYLKRNObject* ZYLCXFace::Clone(ZYLCloneManager& manager) const {
  ZYLCXFace* copy = Start<ZYLCXFace>(manager);
  // The loops cloned meanwhile attach to the copy; cleared on every exit.
  struct UpperImageScope {
    explicit UpperImageScope(ZYLCXTopology* face) { ZYLCXUpperImage::SetImage(face); }
    ~UpperImageScope() { ZYLCXUpperImage::SetImage(nullptr); }
  } scope(copy);
  manager.CopyStates(*this, *copy);
  if (ZYLCXBody::_CloneBody) copy->Set(ZYLCXBody::_CloneBody);
  copy->_orientation = _orientation;
  copy->SetInfinite(GetInfinite());
  if (ZYLSurface* surface = _subdFace ? _subdFace->GetSupportSurface() : nullptr)
    copy->SetSurface(GeometryImage<ZYLSurface>(manager, surface), _orientation);
  const ZYLCXLocatedDomains& domains = *GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* image = Image<ZYLCXDomain>(manager, domains[i]);
    if (image->GetLowDimension() == 1 && image->GetNbCellUses() > 0) {
      auto* loop = static_cast<ZYLCXEdgeDomain*>(image);
      if (!loop->GetDone() && loop->IsLoop()) loop->Done();
    }
    if ((*copy->GetDomains())[image] < 0) copy->AddDomainImpl(image);
  }
  // The edges' p-curves on the copy.
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = domains[i];
    if (!domain || domain->GetType() != ZYLCXLoop::TypeNumber) continue;
    for (int32_t rank = 1; rank <= domain->GetNbCellUses(); ++rank) {
      short side = 2;
      auto* edge = dynamic_cast<ZYLCXEdge*>(domain->GetCellImpl(rank));
      ZYLSubdBoundingEdge* use = static_cast<ZYLCXEdgeDomain*>(domain)->RetrieveEdge(rank - 1);
      if (!edge || !use) continue;
      side = use->GetSide();
      ZYLPCurve* pcurve = use->RetrievePCurve();
      if (!pcurve) continue;
      ZYLCXEdge* image = Image<ZYLCXEdge>(manager, edge);
      image->SetGeometryOnCell(copy, side, GeometryImage<ZYLPCurve>(manager, pcurve));
    }
  }
  return copy;
}

ZYLKRNObject* ZYLCXVolume::Clone(ZYLCloneManager& manager) const {
  ZYLCXVolume* copy = StartCell(manager, *this);
  const ZYLCXLocatedDomains& domains = *GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXDomain* image = Image<ZYLCXDomain>(manager, domains[i])) copy->AddDomain(image->GetDomainInterface());
  return copy;
}

// --- domains

ZYLKRNObject* ZYLCXEdgeDomain::Clone(ZYLCloneManager& manager) const {
  const bool loop = GetType() == ZYLCXLoop::TypeNumber;
  ZYLCXEdgeDomain* copy = loop ? static_cast<ZYLCXEdgeDomain*>(StartDomain(manager, static_cast<const ZYLCXLoop&>(*this)))
                               : static_cast<ZYLCXEdgeDomain*>(StartDomain(manager, static_cast<const ZYLCXWire&>(*this)));
  if (loop) {
    // Inside a face's copy the loop belongs to that face.
    auto* face = dynamic_cast<ZYLCXFace*>(ZYLCXUpperImage::GetImage());
    if (face) {
      copy->SetFace(face->GetSubdFace());
      copy->SetOriVsFace(GetOriVsFace());
    } else {
      copy->SetOriVsFace(1);
    }
  }
  // The uses in ring order, with their sides and orientations.
  ZYLSubdBoundingEdge* use = _firstEdge;
  for (int32_t i = 0, n = GetNbRingUses(); i < n; ++i, use = use->GetNextInEdgeDomain()) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
    if (!edge) ZYLTopObjInternalRaise(ZYLTopErrInvalid, CloneSource, 200);
    ZYLCXEdge* image = Image<ZYLCXEdge>(manager, edge);
    const short side = use->GetSide();
    ZYLSubdEdgeCurve* made = copy->InsertEdgeImpl(image, 0, side == 2 ? short{1} : side, 1);
    if (use->GetOriVsClass() == -1) ZYLCXEdge::InvertSubdEdge(made);
    made->SetOriVsEdgeDomain(use->GetOriVsEdgeDomain());
    made->SetSide(side);
  }
  copy->MirrorRing();
  return copy;
}

ZYLKRNObject* ZYLCXShell::Clone(ZYLCloneManager& manager) const {
  ZYLCXShell* copy = StartDomain(manager, *this);
  copy->_oriVsFederator = _oriVsFederator;
  for (int32_t rank = 1; rank <= GetNbFaces(); ++rank)
    copy->AddFace(Image<ZYLCXFace>(manager, GetFaceImpl(rank)), _orientations[rank - 1]);
  return copy;
}

ZYLKRNObject* ZYLCXLump::Clone(ZYLCloneManager& manager) const {
  ZYLCXLump* copy = StartDomain(manager, *this);
  for (int32_t i = 0; i < _count; ++i)
    if (ZYLCXVolume* image = Image<ZYLCXVolume>(manager, _volumes[i])) copy->AppendVolume(image);
  return copy;
}

ZYLKRNObject* ZYLCXVertexInFace::Clone(ZYLCloneManager& manager) const {
  ZYLCXVertexInFace* copy = StartDomain(manager, *this);
  if (_point) copy->SetPointOnSurface(GeometryImage<ZYLPointOnSurface>(manager, _point));
  if (_vertex) copy->AddCellImpl(Image<ZYLCXVertex>(manager, _vertex), 1);
  return copy;
}

ZYLKRNObject* ZYLCXVertexInVolume::Clone(ZYLCloneManager& manager) const {
  ZYLCXVertexInVolume* copy = StartDomain(manager, *this);
  if (_vertex) copy->AddCellImpl(Image<ZYLCXVertex>(manager, _vertex), 1);
  return copy;
}
