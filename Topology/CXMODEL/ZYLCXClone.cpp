// Copies and moves of the topology objects through a clone manager. Each
// Clone makes a new object of its class in the manager's target container,
// active in the body being copied (ZYLCXBody::_CloneBody, null outside a
// body copy), and links it to the images of what the source links (the
// manager copies them on demand). A body copy that fails leaves the target
// container as it was: the new body and everything made for it go again.
//
// Through a transformation manager: CloneAndMove3D makes the transformed
// copy (the edge, the face and the loop read the parameter transformations
// of their curves and surfaces; the others are their Clone, marked
// modified). Move3D moves an object in place: each takes the images of
// what it references (topology objects are their own images, moved in
// turn; geometry is copied through the transformation) and puts them in
// place of the old ones, which their container then removes when nothing
// else uses them.
#include <memory>
#include <utility>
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
#include "ZYLError.h"
#include "ZYLKRNContainer.h"
#include "ZYLPCurve.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

// Set through ZYLCXCloneBodyScope by ZYLCXBody::Clone (the new body) and ZYLCXBody::Move3D (the
// body itself). The manager calls each nested Clone with itself as the only argument, so
// StartCell, StartDomain and ZYLCXFace::Clone learn from this static which body their new object
// goes to.
ZYLCXBody* ZYLCXBody::_CloneBody = nullptr;

namespace {

// Goes to the raise calls with a number that differs from check to check, so an error tells which
// check failed.
const char* const CloneSource = ZYLCX_SOURCE("Clone");
const char* const FaceMoveSource = ZYLCX_SOURCE("FaceStr");
const char* const LoopMoveSource = ZYLCX_SOURCE("LoopMove3D");

// The image of object as T (null for null; another kind raises 0x20009).
template <class T, class S>
T* Image(ZYLCloneManager& manager, const S* object) {
  if (!object) return nullptr;
  // May run the Clone or the move of another object before it returns, so a caller must expect
  // other objects to be made or changed during this call.
  ZYLKRNObject* image = manager.ReadImage(static_cast<const ZYLKRNObject*>(object));
  T* typed = dynamic_cast<T*>(image);
  // The cast gives null for a null image as well as for one of another kind. A non-null source
  // therefore yields a usable image or an error, and callers test for null only when the source
  // itself can be null.
  if (!typed) ZYLTopObjInternalRaise(ZYLTopErrInvalid, CloneSource, 40);
  return typed;
}

// The image of a geometry held through its interface.
template <class T>
T* GeometryImage(ZYLCloneManager& manager, ZYLGeometry* geometry) {
  if (!geometry) return nullptr;
  // The manager works on kernel objects, so the interface is first traced back to the object that
  // carries it; Image then checks that the result is a T.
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
    // The container does not own the object yet, so it has to be deleted by hand before the raise.
    delete copy;
    ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CloneSource, 64);
  }
  // From here a later error does not delete the copy locally. In a body copy, the catch block of
  // ZYLCXBody::Clone discards it with the rest.
  target->Add(copy, 1);
  return copy;
}

// A cell copied outside a body copy is given no body: the Set is skipped when _CloneBody is null.
template <class T>
T* StartCell(ZYLCloneManager& manager, const T& source) {
  T* copy = Start<T>(manager);
  manager.CopyStates(source, *copy);
  if (ZYLCXBody::_CloneBody) copy->Set(ZYLCXBody::_CloneBody);
  return copy;
}

// Unlike StartCell, Set is called even with a null _CloneBody, because the same call also carries
// the source's location over to the copy.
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
  try {
    // Lives only inside the try block. When an error reaches the handler below, unwinding has
    // already ended the scope, so the clean-up runs without it.
    ZYLCXCloneBodyScope scope(copy);
    copy->Activate(copy, 1);
    for (int32_t i = 0; i < _domains.Size(); ++i) {
      ZYLCXDomain* domain = _domains[i];
      ZYLCXDomain* image = Image<ZYLCXDomain>(manager, domain);
      // The image is listed with its own location, which StartDomain took from the source when the
      // domain was copied.
      copy->_domains.Add(image, image->GetLocation(), 0);
      // A domain the manager gives back as its own image never went through StartDomain, so
      // nothing has activated it in the new body yet. The handler below undoes exactly these
      // activations.
      if (image == domain) domain->Activate(copy, 1);
    }
  } catch (...) {
    // Everything made for the copy goes with it: the objects the container
    // got after the new body, then the body.
    // The shared domains activated in the copy come back to no body first.
    for (int32_t i = 0; i < _domains.Size(); ++i)
      if (ZYLCXDomain* domain = _domains[i]; domain->GetActiveBody() == copy) domain->Inactivate(0);
    // The limit is one below the body's own tag so that the body goes too: with tag 120 the call
    // gets 119, and objects 120, 121 and so on are discarded. This relies on the body having
    // entered the container before everything copied for it.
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
  // Side 1 is the start and -1 the end. An edge may lack either vertex, and the other one is still
  // copied.
  for (short side : {short{1}, short{-1}}) {
    ZYLCXVertex* vertex = side == 1 ? _start : _end;
    if (!vertex) continue;
    ZYLCXVertex* image = Image<ZYLCXVertex>(manager, vertex);
    copy->AddBoundingCellImpl(image, side, nullptr);
    ZYLPointOnEdgeCurve* point = side == 1 ? _startPoint : _endPoint;
    // The point is recorded on the vertex image against the edge copy, so it is set only after
    // that vertex has been bound to the copy on the same side.
    if (point) image->SetGeometryOnEdge(copy, side, GeometryImage<ZYLPointOnEdgeCurve>(manager, point));
  }
  return copy;
}

// The order matters: the copy becomes the upper image and gets its surface, then the domains are
// copied, and the p-curves come last. ZYLCXEdgeDomain::Clone reads the upper image and ties each
// loop to the copy's subd face; the p-curves are set on edges that those loops already use.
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
  const ZYLCXLocatedDomains& domains = GetDomainsOrNone();
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* image = Image<ZYLCXDomain>(manager, domains[i]);
    // Low dimension 1 is what justifies the cast to an edge domain. Only a loop that has uses and
    // is not done yet is closed here, so Done is not repeated and an empty loop stays open.
    if (image->GetLowDimension() == 1 && image->GetNbCellUses() > 0) {
      auto* loop = static_cast<ZYLCXEdgeDomain*>(image);
      if (!loop->GetDone() && loop->IsLoop()) loop->Done();
    }
    // Indexing by domain gives its rank, negative when it is not listed, so an image already among
    // the copy's domains is not entered a second time.
    if ((*copy->GetDomains())[image] < 0) copy->AddDomainImpl(image);
  }
  // The edges' p-curves on the copy.
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = domains[i];
    if (!domain || domain->GetType() != ZYLCXLoop::TypeNumber) continue;
    for (int32_t rank = 1; rank <= domain->GetNbCellUses(); ++rank) {
      short side = 2;
      auto* edge = dynamic_cast<ZYLCXEdge*>(domain->GetCellImpl(rank));
      // Ranks count from 1 for GetCellImpl and from 0 for RetrieveEdge: rank 1 pairs the first
      // cell with RetrieveEdge(0). Using the same number for both would match an edge with its
      // neighbour's use.
      ZYLSubdBoundingEdge* use = static_cast<ZYLCXEdgeDomain*>(domain)->RetrieveEdge(rank - 1);
      if (!edge || !use) continue;
      side = use->GetSide(nullptr, 0);
      ZYLPCurve* pcurve = use->RetrievePCurve();
      if (!pcurve) continue;
      ZYLCXEdge* image = Image<ZYLCXEdge>(manager, edge);
      // The side tells the p-curves apart when the face uses one edge twice, once on each side.
      image->SetGeometryOnCell(copy, side, GeometryImage<ZYLPCurve>(manager, pcurve));
    }
  }
  return copy;
}

ZYLKRNObject* ZYLCXVolume::Clone(ZYLCloneManager& manager) const {
  ZYLCXVolume* copy = StartCell(manager, *this);
  const ZYLCXLocatedDomains& domains = GetDomainsOrNone();
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXDomain* image = Image<ZYLCXDomain>(manager, domains[i])) copy->AddDomain(image->GetDomainInterface());
  return copy;
}

// --- domains

ZYLKRNObject* ZYLCXEdgeDomain::Clone(ZYLCloneManager& manager) const {
  // Start makes its object with new T, so the concrete class has to be chosen here. A domain that
  // is not a loop is taken to be a wire.
  const bool loop = GetType() == ZYLCXLoop::TypeNumber;
  ZYLCXEdgeDomain* copy = loop ? static_cast<ZYLCXEdgeDomain*>(StartDomain(manager, static_cast<const ZYLCXLoop&>(*this)))
                               : static_cast<ZYLCXEdgeDomain*>(StartDomain(manager, static_cast<const ZYLCXWire&>(*this)));
  if (loop) {
    // Inside a face's copy the loop belongs to that face.
    auto* face = dynamic_cast<ZYLCXFace*>(ZYLCXUpperImage::GetImage());
    // Outside a face copy the upper image is null, the cast gives null, and the loop starts with
    // orientation 1 and no face.
    if (face) {
      copy->SetFace(face->GetSubdFace());
      copy->SetOriVsFace(GetOriVsFace());
    } else {
      copy->SetOriVsFace(1);
    }
  }
  // The uses in ring order, with their sides and orientations.
  ZYLSubdBoundingEdge* use = _firstEdge;
  // The number of uses ends the walk, not a null pointer, since the uses form a ring. With no uses
  // the body never runs and _firstEdge is not read.
  for (int32_t i = 0, n = GetNbRingUses(); i < n; ++i, use = use->GetNextInEdgeDomain()) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(use->GetClass());
    if (!edge) ZYLTopObjInternalRaise(ZYLTopErrInvalid, CloneSource, 200);
    ZYLCXEdge* image = Image<ZYLCXEdge>(manager, edge);
    const short side = use->GetSide(nullptr, 0);
    // A use whose side is 2, the value used throughout as the start value for sides and
    // orientations, is inserted with side 1; sides 1 and -1 pass unchanged.
    ZYLSubdEdgeCurve* made = copy->InsertEdgeImpl(image, 0, side == 2 ? short{1} : side, 1);
    // The insertion decides the side only. The direction against the edge is corrected afterwards,
    // and the orientation in the domain is written last so that the source's value is the one that
    // stands.
    if (use->GetOriVsClass() == -1) ZYLCXEdge::InvertSubdEdge(made);
    made->SetOriVsEdgeDomain(use->GetOriVsEdgeDomain());
  }
  copy->MirrorRing();
  return copy;
}

ZYLKRNObject* ZYLCXShell::Clone(ZYLCloneManager& manager) const {
  ZYLCXShell* copy = StartDomain(manager, *this);
  copy->_oriVsFederator = _oriVsFederator;
  // Each image with the face's orientation in the shell (the stored one
  // follows the image's own geometry orientation).
  for (int32_t rank = 1; rank <= GetNbFaces(); ++rank) {
    short orientation = 2;
    ZYLCXCell* face = GetCell(rank, &orientation);
    copy->AddCellImpl(Image<ZYLCXFace>(manager, face), orientation);
  }
  return copy;
}

ZYLKRNObject* ZYLCXLump::Clone(ZYLCloneManager& manager) const {
  ZYLCXLump* copy = StartDomain(manager, *this);
  // Volumes are appended in the order of the source.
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

// --- transformed copies and moves

namespace {

// The curve or surface behind a geometry (null for null).
template <class T>
T* GeometryAs(ZYLGeometry* geometry) {
  // As another kind of geometry raises, a null result can only mean that there was no geometry.
  if (!geometry) return nullptr;
  T* typed = dynamic_cast<T*>(geometry);
  if (!typed) ZYLTopObjInternalRaise(ZYLTopErrInvalid, CloneSource, 300);
  return typed;
}

// The image of a curve and the sign of its parameter transformation (1
// when there is none).
template <class T>
T* CurveImage(ZYLTransfoManager& manager, ZYLGeometry* curve, const ZYLMathTransformation1D** parameters = nullptr) {
  ZYLCurve* image = nullptr;
  const ZYLMathTransformation1D* map = nullptr;
  manager.ComputeW(GeometryAs<ZYLCurve>(curve), image, map);
  // Written before the image is tested, so the caller gets the parameter transformation even when
  // there is no image.
  if (parameters) *parameters = map;
  if (!image) return nullptr;
  T* typed = dynamic_cast<T*>(image);
  if (!typed) ZYLTopObjInternalRaise(ZYLTopErrInvalid, CloneSource, 310);
  return typed;
}

// A negative sign means the image runs against its source. With w -> 10 - w, for example, the
// points at 2 and 3 land at 8 and 7, so their order is reversed and orientations along the curve
// must be turned.
int SignOf(const ZYLMathTransformation1D* parameters) {
  return parameters ? ZYLTransfoManager::GetSign(*parameters) : 1;
}

// The images of every located domain of an owner, all taken before any
// change.
std::vector<std::pair<ZYLCXDomain*, ZYLCXDomain*>> DomainImages(ZYLTransfoManager& manager,
                                                                 const ZYLCXLocatedDomains& domains) {
  // The pairs are held apart from the owner's list, so callers may remove, add or replace domains
  // while they walk them. An error while an image is taken leaves the owner's list as it was.
  std::vector<std::pair<ZYLCXDomain*, ZYLCXDomain*>> images;
  images.reserve(static_cast<size_t>(domains.Size()));
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXDomain* domain = domains[i]) images.emplace_back(domain, Image<ZYLCXDomain>(manager, domain));
  return images;
}

// Raises for a null cell as well as for a cell that is not an edge, so callers use the result
// without a test.
ZYLCXEdge* EdgeOf(ZYLCell* cell) {
  auto* edge = cell ? dynamic_cast<ZYLCXEdge*>(cell->GetImpl()) : nullptr;
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, CloneSource, 320);
  return edge;
}

}  // namespace

// Clone is enough here because the images it asks for come from a transformation manager and are
// therefore already moved. Wires come back to this version from ZYLCXEdgeDomain::CloneAndMove3D.
ZYLKRNObject* ZYLCXTopology::CloneAndMove3D(ZYLTransfoManager& manager) {
  ZYLKRNObject* copy = Clone(manager);
  if (copy) copy->IsModified();
  return copy;
}

// --- body

void ZYLCXBody::Move3D(ZYLTransfoManager& manager) {
  // Cells and domains that have to be copied during the move are set in this body, as StartCell
  // and StartDomain read it from the scope.
  ZYLCXCloneBodyScope scope(this);
  const auto images = DomainImages(manager, _domains);
  // A domain that is its own image was moved in place and keeps its position in the list; only a
  // replaced one is taken out and its image added.
  for (const auto& [domain, image] : images)
    if (image != domain) {
      RemoveDomain(domain->GetDomainInterface());
      AddDomain(image->GetDomainInterface());
    }
  // Every cached box below the body is made again on demand.
  Down(ScanAll, ActionResetBox, nullptr, nullptr);
  ResetCachedBox();
  IsModified();
}

// --- cells

void ZYLCXVertex::Move3D(ZYLTransfoManager& manager) {
  // Without a point both sides are null and nothing is set.
  ZYLPoint* image = GeometryImage<ZYLPoint>(manager, _point);
  if (image != _point) SetPoint(image, 1);
}

ZYLKRNObject* ZYLCXEdge::CloneAndMove3D(ZYLTransfoManager& manager) {
  ZYLCXEdge* copy = StartCell(manager, *this);
  const ZYLMathTransformation1D* parameters = nullptr;
  copy->SetCurve(CurveImage<ZYLEdgeCurve>(manager, _curve, &parameters), _orientation);
  // Reversed parameters turn the curve under the edge, so the orientation changes sign to keep
  // start and end where they were: 1 becomes -1. The value 2 is left alone, since its negative
  // would be no orientation at all.
  if (SignOf(parameters) < 0 && _orientation != 2) copy->SetGeometryOrientation(static_cast<short>(-_orientation));
  for (short side : {short{1}, short{-1}}) {
    ZYLCXVertex* vertex = side == 1 ? _start : _end;
    if (!vertex) continue;
    ZYLCXVertex* image = Image<ZYLCXVertex>(manager, vertex);
    ZYLPointOnEdgeCurve* point = vertex->GetGeometryOnEdge(const_cast<ZYLCXEdge*>(this), side);
    copy->AddBoundingCellImpl(image, side, nullptr);
    if (point) image->SetGeometryOnEdge(copy, side, GeometryImage<ZYLPointOnEdgeCurve>(manager, point));
  }
  copy->IsModified();
  return copy;
}

void ZYLCXEdge::Move3D(ZYLTransfoManager& manager) {
  // Kept before SetCurve, which is handed the orientation; the reversal further down is computed
  // from this value and not from whatever the member holds by then.
  const short o = _orientation;
  const ZYLMathTransformation1D* parameters = nullptr;
  ZYLEdgeCurve* curve = CurveImage<ZYLEdgeCurve>(manager, _curve, &parameters);
  if (curve != _curve) SetCurve(curve, o);
  const int sign = SignOf(parameters);
  if (sign < 0 && o != 2) SetGeometryOrientation(static_cast<short>(-o));
  for (short side : {short{1}, short{-1}}) {
    ZYLCXVertex* vertex = side == 1 ? _start : _end;
    if (!vertex) continue;
    ZYLCXVertex* image = Image<ZYLCXVertex>(manager, vertex);
    ZYLPointOnEdgeCurve* point = vertex->GetGeometryOnEdge(this, side);
    // The point and its image are taken while the old vertex still bounds the edge, so they do not
    // depend on the link that is about to be removed.
    ZYLPointOnEdgeCurve* moved = GeometryImage<ZYLPointOnEdgeCurve>(manager, point);
    if (image != vertex) {
      RemoveBoundingCellImpl(vertex, side);
      AddBoundingCellImpl(image, side, nullptr);
    }
    // With reversed parameters the point is set again even if the vertex and the point are both
    // unchanged objects, because the edge's orientation on its curve has just been turned.
    if (image != vertex || moved != point || sign == -1) image->SetGeometryOnEdge(this, side, moved);
  }
}

ZYLKRNObject* ZYLCXFace::CloneAndMove3D(ZYLTransfoManager& manager) {
  ZYLCXFace* copy = StartCell(manager, *this);
  copy->_orientation = _orientation;
  copy->SetInfinite(GetInfinite());
  ZYLSurface* image = nullptr;
  const ZYLMathTransformation2D* parameters = nullptr;
  manager.ComputeUV(_subdFace ? _subdFace->GetSupportSurface() : nullptr, image, parameters);
  if (image) copy->SetSurface(image, _orientation);
  const bool flip = manager.GetOrientationChange() == -1;
  // Two reversals cancel out. A mirror (-1) with a parameter sign of 1 gives -1 and the face is
  // turned; a mirror with a parameter sign of -1 gives 1 and the orientation is kept. Without a
  // mirror, a parameter sign of -1 alone turns it.
  int change = manager.GetOrientationChange();
  if (parameters) change *= ZYLTransfoManager::GetSign(*parameters);
  if (change == -1) copy->_orientation = static_cast<short>(-_orientation);

  std::unique_ptr<ZYLBoundaryIterator> iterator(CreateBoundaryIterator());
  ZYLCXDomain* last = nullptr;
  // Closes a loop once its last edge has been handled. It does nothing for null, which is the case
  // before the first domain, nor for a domain that is not a loop.
  const auto complete = [](ZYLCXDomain* domain) {
    if (domain && domain->GetType() == ZYLCXLoop::TypeNumber) static_cast<ZYLCXEdgeDomain*>(domain)->Done();
  };
  short side = 2, newDomain = 0;
  ZYLDomain* domainItf = nullptr;
  ZYLPCurve* pcurve = nullptr;
  while (ZYLCell* cell = iterator->Next(&side, &domainItf, &newDomain, &pcurve, nullptr, nullptr, nullptr)) {
    // Set on the first cell of each domain, which is also the moment the previous domain is
    // finished.
    if (newDomain) {
      complete(last);
      auto* domain = domainItf ? dynamic_cast<ZYLCXDomain*>(domainItf->GetImpl()) : nullptr;
      if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, CloneSource, 400);
      last = Image<ZYLCXDomain>(manager, domain);
      // A domain that is its own image leaves this face before it joins the copy.
      if (last == domain) RemoveDomain(domain->GetDomainInterface());
      copy->AddDomainImpl(last);
      // The loop is inverted when exactly one of two things holds: space is mirrored, or the
      // copy's orientation is -1. A mirror with orientation 1 inverts; a mirror with orientation
      // -1 does not; no mirror with orientation -1 inverts.
      if (last->GetType() == ZYLCXLoop::TypeNumber &&
          ((flip && copy->_orientation != -1) || (!flip && copy->_orientation == -1)))
        static_cast<ZYLCXEdgeDomain*>(last)->Invert();
    }
    auto* edge = dynamic_cast<ZYLCXEdge*>(cell->GetImpl());
    if (!edge) continue;  // a vertex in face
    ZYLGeometry* geometry = edge->GetGeometryOnCell(this, side, nullptr);
    if (!geometry) continue;
    ZYLCXEdge* edgeImage = Image<ZYLCXEdge>(manager, edge);
    ZYLPCurve* curveImage = CurveImage<ZYLPCurve>(manager, geometry);
    // A mirror exchanges the two sides of the face, so a p-curve read from side 1 of the source
    // goes to side -1 of the copy.
    edgeImage->SetGeometryOnCell(copy, flip ? static_cast<short>(-side) : side, curveImage);
  }
  iterator.reset();
  // No further domain follows to close the last one inside the walk.
  complete(last);
  copy->IsModified();
  return copy;
}

void ZYLCXFace::Move3D(ZYLTransfoManager& manager) {
  // Refused before any change (the surface and orientation stay).
  if (!_subdFace) ZYLTopObjInternalRaise(ZYLTopErrUnavailable, FaceMoveSource, 595);
  // The loops below are treated according to the orientation from before the turn as well as the
  // new one.
  const short before = _orientation;
  ZYLSurface* surface = _subdFace ? _subdFace->GetSupportSurface() : nullptr;
  ZYLSurface* image = nullptr;
  const ZYLMathTransformation2D* parameters = nullptr;
  manager.ComputeUV(surface, image, parameters);
  if (image != surface) SetSurface(image, _orientation);
  int change = manager.GetOrientationChange();
  if (parameters) change *= ZYLTransfoManager::GetSign(*parameters);
  if (change == -1) {
    // The turn follows the same product as in CloneAndMove3D. A shell's stored orientation depends
    // on the face's own, as ZYLCXShell::Clone notes, so InvertShell goes with the change of sign.
    ZYLCXLinkGeneration::Raise();
    _orientation = static_cast<short>(-_orientation);
    InvertShell();
  }
  ZYLCXLocatedDomains& domains = _subdFace->GetDomains();
  // The pairs are a separate list, so Replace can change the live domains during the walk.
  for (const auto& [domain, moved] : DomainImages(manager, domains)) {
    const bool loop = domain->GetType() == ZYLCXLoop::TypeNumber;
    if (moved != domain) {
      if (moved->GetType() == ZYLCXLoop::TypeNumber) {
        auto* movedLoop = static_cast<ZYLCXEdgeDomain*>(moved);
        movedLoop->Done();
        domains.Replace(domain, moved);
        // Applies only to a face that was at -1. If it is still at -1, the new loop is inverted.
        // If it was turned to 1, the new loop is inverted only when the old domain was a loop with
        // the same orientation against the face: a moved copy starts at 1, so an old loop at 1
        // leads to an inversion and one at -1 does not.
        if (before == -1 && (_orientation == -1 || (loop && static_cast<ZYLCXEdgeDomain*>(domain)->GetOriVsFace() ==
                                                                movedLoop->GetOriVsFace())))
          movedLoop->Invert();
      } else {
        domains.Replace(domain, moved);
      }
    } else if (image != surface && change == -1 && loop) {
      static_cast<ZYLCXEdgeDomain*>(domain)->Invert();
    }
  }
}

void ZYLCXVolume::Move3D(ZYLTransfoManager& manager) {
  for (const auto& [domain, moved] : DomainImages(manager, GetDomainsOrNone()))
    if (moved != domain) {
      RemoveDomain(domain->GetDomainInterface());
      AddDomain(moved->GetDomainInterface());
    }
}

// --- domains

ZYLKRNObject* ZYLCXEdgeDomain::CloneAndMove3D(ZYLTransfoManager& manager) {
  if (GetType() != ZYLCXLoop::TypeNumber) return ZYLCXTopology::CloneAndMove3D(manager);
  auto* copy = static_cast<ZYLCXEdgeDomain*>(StartDomain(manager, static_cast<const ZYLCXLoop&>(*this)));
  // A neutral start: ZYLCXFace::CloneAndMove3D inverts the loop afterwards if needed, and
  // ZYLCXFace::Move3D compares this value with the old loop's.
  copy->SetOriVsFace(1);
  if (GetNbRingUses() > 0) {
    std::unique_ptr<ZYLCXDomainBrdrIter> iterator(CreateBrdrIter());
    short orientation = 2;
    ZYLPCurve* pcurve = nullptr;
    while (ZYLCell* cell = iterator->NextWithArguments(&orientation, &pcurve, nullptr, nullptr, nullptr)) {
      ZYLCXEdge* image = Image<ZYLCXEdge>(manager, EdgeOf(cell));
      ZYLSubdEdgeCurve* use = copy->AddEdgeImpl(image, orientation);
      if (!pcurve) continue;
      const ZYLMathTransformation1D* parameters = nullptr;
      ZYLPCurve* moved = CurveImage<ZYLPCurve>(manager, pcurve, &parameters);
      use->SetSupportCurve(moved);
      // The direction of the p-curve within the image's edge curve; 1 is assumed when the edge's
      // geometry is not an edge curve.
      short along = 1;
      if (auto* curve = dynamic_cast<ZYLEdgeCurve*>(image->GetGeometry(nullptr)))
        along = curve->GetOrientation(moved) == 1 ? short{1} : short{-1};
      // Both conditions are needed. With a sign of -1, a use at 1 and a p-curve at -1, the use is
      // inverted; with a sign of 1 the same mismatch is left alone.
      if (SignOf(parameters) < 0 && use->GetOriVsClass() != along) ZYLCXEdge::InvertSubdEdge(use);
    }
  }
  copy->IsModified();
  return copy;
}

void ZYLCXEdgeDomain::Move3D(ZYLTransfoManager& manager) {
  if (GetNbRingUses() == 0) return;
  if (GetType() != ZYLCXLoop::TypeNumber) {
    // A wire: its edges move themselves; the points at their ends are set
    // again on the edges.
    std::unique_ptr<ZYLCXDomainBrdrIter> iterator(CreateBrdrIter());
    // The point set last. Neighbouring edges of a wire can meet at a vertex with the same point,
    // and a point that has just been put in place must not go through the manager again.
    ZYLPointOnEdgeCurve* previous = nullptr;
    while (ZYLCell* cell = iterator->Next(nullptr)) {
      ZYLCXEdge* edge = EdgeOf(cell);
      // Called for its effect, not its result: asking for the image is what makes the manager move
      // the edge. The same goes for the vertex below.
      Image<ZYLCXEdge>(manager, edge);
      for (short side : {short{1}, short{-1}}) {
        ZYLCXVertex* vertex = side == 1 ? edge->GetStartVertex() : edge->GetEndVertex();
        if (!vertex) continue;
        Image<ZYLCXVertex>(manager, vertex);
        ZYLPointOnEdgeCurve* point = vertex->GetGeometryOnEdge(edge, side);
        if (!point || point == previous) continue;
        ZYLPointOnEdgeCurve* moved = GeometryImage<ZYLPointOnEdgeCurve>(manager, point);
        vertex->SetGeometryOnEdge(edge, side, moved);
        previous = moved;
      }
    }
    return;
  }
  ZYLSubdFace* subdFace = RetrieveFace();
  auto* face = subdFace ? dynamic_cast<ZYLCXFace*>(subdFace->GetClass()) : nullptr;
  struct Entry {
    ZYLCXEdge* edge;
    ZYLCXEdge* image;
    short side;
    ZYLGeometry* geometry;
  };
  std::vector<Entry> entries;
  bool changed = false;
  {
    std::unique_ptr<ZYLCXDomainBrdrIter> iterator(CreateBrdrIter());
    short side = 2;
    while (ZYLCell* cell = iterator->Next(&side)) {
      ZYLCXEdge* edge = EdgeOf(cell);
      ZYLCXEdge* image = Image<ZYLCXEdge>(manager, edge);
      if (image != edge) changed = true;
      // A loop without a face has no p-curves to read. Its edges are still moved by the Image call
      // above, and the method then returns before the loop is remade.
      ZYLGeometry* geometry = face ? edge->GetGeometryOnCell(face, side, nullptr) : nullptr;
      ZYLPCurve* moved = nullptr;
      if (geometry) {
        moved = CurveImage<ZYLPCurve>(manager, geometry);
        if (image == edge) {
          if (moved != geometry) {
            edge->SetGeometryOnCell(face, side, moved);
          } else {
            // The p-curve is the same object, but the edge's curve may have been reversed.
            // RetrieveTransfoW gives the parameter transformation of that curve, and the p-curve
            // is set again if its sign is negative.
            const ZYLMathTransformation1D* parameters = nullptr;
            manager.RetrieveTransfoW(GeometryAs<ZYLCurve>(edge->GetGeometry(nullptr)), parameters);
            if (SignOf(parameters) < 0) edge->SetGeometryOnCell(face, side, moved);
          }
        }
      }
      entries.push_back({edge, image, side, moved});
    }
  }
  // When every edge is its own image, the p-curves were already updated in the walk and the ring
  // can stay. A single replaced edge is enough to have the whole loop remade.
  if (!changed || !face) return;
  // The loop is made again on its face with the moved edges. The edges are
  // held while they are out of the face; on an error every edge still held
  // is let go (and stays in its container).
  struct Held {
    std::vector<ZYLCXEdge*> edges;
    ~Held() {
      for (ZYLCXEdge* edge : edges) {
        // An error that left this destructor would end the program, so it is caught edge by edge
        // and the remaining edges are still let go. Null entries are edges already released.
        try {
          if (edge) edge->RestrictivedTemporaryLock(0, 0);
        } catch (ZYLErrorException&) {
        }
      }
    }
  } held;
  // With the room reserved first, recording an edge cannot fail after it has been locked, so no
  // lock is left without an entry here.
  held.edges.reserve(entries.size());
  for (const Entry& entry : entries) {
    entry.edge->RestrictivedTemporaryLock(1, 1);
    held.edges.push_back(entry.edge);
    // Checked for every edge before the first one is removed, so an error at this point leaves the
    // loop whole. An edge that occurs twice has two entries and is locked and released twice.
    if (!entry.edge->GetSubdEdge(face, entry.side)) ZYLSubdInternalRaise(ZYLSubdErrAbort, LoopMoveSource, 292);
  }
  // All the old edges go before any new one is added, so the ring is rebuilt from empty in the
  // order of the entries.
  for (const Entry& entry : entries) face->RemoveBoundingCellImpl(entry.edge, 2);
  for (size_t i = 0; i < entries.size(); ++i) {
    face->AddBoundingCellImpl(entries[i].image, entries[i].side, this, entries[i].geometry);
    // Cleared before the release, so that if the release raises, the destructor does not let the
    // same edge go a second time.
    held.edges[i] = nullptr;
    entries[i].edge->RestrictivedTemporaryLock(0, 1);
  }
  Done();
}

void ZYLCXShell::Move3D(ZYLTransfoManager& manager) {
  struct Moved {
    ZYLCXFace* face;
    ZYLCXFace* image;
    short orientation;
  };
  // Collected first because taking a face out would change the ranks being walked. The orientation
  // is read here as well, while the face is still in the shell.
  std::vector<Moved> moved;
  for (int32_t rank = 1; rank <= GetNbFaces(); ++rank) {
    short orientation = 2;
    auto* face = static_cast<ZYLCXFace*>(GetCell(rank, &orientation));
    ZYLCXFace* image = Image<ZYLCXFace>(manager, face);
    if (image != face) moved.push_back({face, image, orientation});
  }
  for (const Moved& m : moved) RemoveCell(m.face->GetCellInterface());
  for (const Moved& m : moved) AddCell(m.image->GetCellInterface(), m.orientation);
}

void ZYLCXLump::Move3D(ZYLTransfoManager& manager) {
  // Same pattern as the shell: the walk over _volumes ends before RemoveCell and AddCell change
  // it. Volumes are added with 2, as they carry no orientation in the lump.
  std::vector<std::pair<ZYLCXCell*, ZYLCXVolume*>> moved;
  for (int32_t i = 0; i < _count; ++i)
    if (ZYLCXVolume* image = Image<ZYLCXVolume>(manager, _volumes[i]); image != _volumes[i])
      moved.emplace_back(_volumes[i], image);
  for (const auto& [volume, image] : moved) RemoveCell(volume->GetCellInterface());
  for (const auto& [volume, image] : moved) AddCell(image->GetCellInterface(), 2);
}

void ZYLCXVertexInFace::Move3D(ZYLTransfoManager& manager) {
  // The point's image is taken before the vertex is exchanged and set after it, so the new point
  // arrives when the final vertex is in place.
  ZYLPointOnSurface* point = GeometryImage<ZYLPointOnSurface>(manager, _point);
  if (_vertex)
    if (ZYLCXVertex* image = Image<ZYLCXVertex>(manager, _vertex); image != _vertex) {
      RemoveCellImpl(_vertex);
      AddCellImpl(image, 1);
    }
  if (point != _point) SetPointOnSurface(point);
}

void ZYLCXVertexInVolume::Move3D(ZYLTransfoManager& manager) {
  if (!_vertex) return;
  if (ZYLCXVertex* image = Image<ZYLCXVertex>(manager, _vertex); image != _vertex) {
    RemoveCellImpl(_vertex);
    AddCellImpl(image, 1);
  }
}
