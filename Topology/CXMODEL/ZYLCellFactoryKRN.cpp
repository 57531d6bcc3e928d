/*
 * Creates the cells and domains of one body and answers questions about that body's dimension.
 * Each creation first makes sure that the root container exists, then builds the object, binds it
 * to the body and registers it in the container, and hands back the interface instead of the
 * implementation. The generic creators only choose among the specific ones by dimension. Most
 * remaining operations are passed on to the body and return a neutral result without one, whereas
 * creation and the dimension queries need a body.
 */
#include "ZYLCellFactoryKRN.h"

#include <memory>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXScanner.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLTopologyErrors.h"

#define ZYLCX_FACTORY_SOURCE ZYLCX_SOURCE("ZYLCellFactoryKRN")

// The root container is left open here; RootOf fills it in from the body when the first object is
// created.
ZYLCellFactoryKRN::ZYLCellFactoryKRN(ZYLCXBody* body) : ZYLGeoFactoryKRN(nullptr, 1), _body(body) {}

// Needs the root container to be in place already: the Create methods see to it through RootOf,
// and a direct caller of AdoptCell or AdoptDomain has to do the same.
void ZYLCellFactoryKRN::Register(ZYLCXTopology* object) {
  if (!object) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  ZYLKRNContainer* container = GetRootContainer();
  container->Add(object, 1);
  // Explicit objects are announced by their mode; implicit ones only while
  // the events on implicit objects are on.
  if (IsExplicitCreation())
    object->SetMode(1);
  else if (ZYLKRNDebug::EventsOnImplicit())
    container->SendNotification(ZYLCellFactoryKRN::CreationNotification, object->GetInterface());
}

namespace {

// The root container: the body's own, established on the first creation.
ZYLKRNContainer* RootOf(ZYLCellFactoryKRN& factory) {
  if (!factory.GetRootContainer()) factory.InitRootContainer(factory.GetBody()->GetContainer());
  // Tested again because the body may have had no container to give; raising here keeps Register
  // from working on null.
  if (!factory.GetRootContainer()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  return factory.GetRootContainer();
}

}  // namespace

ZYLCell* ZYLCellFactoryKRN::AdoptCell(ZYLCXCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  // The body is set before registration, so an event sent by Register concerns an object that
  // already belongs to its body.
  cell->Set(_body);
  Register(cell);
  return cell->GetCellInterface();
}

ZYLDomain* ZYLCellFactoryKRN::AdoptDomain(ZYLCXDomain* domain, short location) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  // Besides the body, a domain receives its location, which its owner reads later:
  // ZYLCXVolume::AddDomain, for one, treats a shell at 1 as the outer one.
  domain->Set(_body, location);
  Register(domain);
  return domain->GetDomainInterface();
}

ZYLVertex* ZYLCellFactoryKRN::CreateVertex() {
  // Called before the object is allocated, so a missing container raises while there is nothing to
  // free. The other Create methods keep the same order.
  RootOf(*this);
  return static_cast<ZYLVertex*>(AdoptCell(new ZYLCXVertex()));
}
ZYLEdge* ZYLCellFactoryKRN::CreateEdge() {
  RootOf(*this);
  return static_cast<ZYLEdge*>(AdoptCell(new ZYLCXEdge()));
}
ZYLFace* ZYLCellFactoryKRN::CreateFace() {
  RootOf(*this);
  return static_cast<ZYLFace*>(AdoptCell(new ZYLCXFace()));
}
ZYLVolume* ZYLCellFactoryKRN::CreateVolume() {
  RootOf(*this);
  return static_cast<ZYLVolume*>(AdoptCell(new ZYLCXVolume()));
}
ZYLVertexInFace* ZYLCellFactoryKRN::CreateVertexInFace() {
  RootOf(*this);
  // The location is fixed at 2 for a face; domains that lie in a volume or in space get 3 below.
  return static_cast<ZYLVertexInFace*>(AdoptDomain(new ZYLCXVertexInFace(), 2));
}
ZYLVertexInVolume* ZYLCellFactoryKRN::CreateVertexInVolume() {
  RootOf(*this);
  return static_cast<ZYLVertexInVolume*>(AdoptDomain(new ZYLCXVertexInVolume(), 3));
}
ZYLLoop* ZYLCellFactoryKRN::CreateLoop(short location) {
  RootOf(*this);
  return static_cast<ZYLLoop*>(AdoptDomain(new ZYLCXLoop(), location));
}
ZYLWire* ZYLCellFactoryKRN::CreateWire() {
  RootOf(*this);
  return static_cast<ZYLWire*>(AdoptDomain(new ZYLCXWire(), 3));
}
// The caller chooses the location: 1 for an outer shell, -1 for an inner one, as
// ZYLCXVolume::AddDomain distinguishes them.
ZYLShell* ZYLCellFactoryKRN::CreateShell(short location) {
  RootOf(*this);
  return static_cast<ZYLShell*>(AdoptDomain(new ZYLCXShell(), location));
}
ZYLLump* ZYLCellFactoryKRN::CreateLump() {
  RootOf(*this);
  return static_cast<ZYLLump*>(AdoptDomain(new ZYLCXLump(), 3));
}

// The static casts in the specific creators rest on each implementation supplying the interface of
// its own kind, so a new kind needs its own creator and a case here.
ZYLCell* ZYLCellFactoryKRN::CreateCell(short dimension) {
  switch (dimension) {
    case 0:
      return CreateVertex();
    case 1:
      return CreateEdge();
    case 2:
      return CreateFace();
    case 3:
      return CreateVolume();
    default:
      ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_FACTORY_SOURCE, 170);
  }
}

// Chooses by the pair of own dimension and dimension of the place. Only loops and shells use
// location: (2, 3, -1) makes an inner shell, while (1, 3, -1) makes a wire at location 3. A vertex
// in an edge yields null, other unknown pairs raise.
ZYLDomain* ZYLCellFactoryKRN::CreateDomain(short dimension, short locationDimension, short location) {
  if (dimension == 0 && locationDimension == 1) return nullptr;  // no vertex in an edge
  if (dimension == 0 && locationDimension == 2) return CreateVertexInFace();
  if (dimension == 0 && locationDimension == 3) return CreateVertexInVolume();
  if (dimension == 1 && locationDimension == 2) return CreateLoop(location);
  if (dimension == 1 && locationDimension == 3) return CreateWire();
  if (dimension == 2 && locationDimension == 3) return CreateShell(location);
  if (dimension == 3 && locationDimension == 3) return CreateLump();
  ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLCX_FACTORY_SOURCE, 256);
}

// Takes the highest dimension from the body's domains. A body without domains gives -1, counts as
// homogeneous and leaves the cell list empty.
void ZYLCellFactoryKRN::GetCellsHighestDimension(short& highest, short& homogeneous, ZYLListPtrZYLCell* cells) {
  highest = -1;
  homogeneous = 1;
  const int32_t n = _body->GetNbDomains();
  for (int32_t i = 1; i <= n; ++i) {
    const short d = _body->GetDomainImpl(i)->GetLowDimension();
    // The comparison must precede the update: for domains of dimension 1 then 2, updating first
    // would make both values 2 and hide the mixture.
    if (highest != -1 && highest != d) homogeneous = 0;
    if (d > highest) highest = d;
  }
  if (!cells) return;
  cells->RemoveAll();
  if (highest >= 0) _body->GetAllCells(*cells, highest);
}

namespace {

// The number of cells of dimension `dimension` that cell bounds in its
// active body (each counted once).
int32_t CountBoundedCells(ZYLCXCell* cell, short dimension) {
  int32_t count = 0;
  ZYLCXTopology** objects = nullptr;
  const auto statistics = ZYLCXMakeScanner<ZYLCXScanStatistics>(&count, &objects);
  cell->Up(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionStatistics, statistics.get(), short{ZYLCXTopology::KindCell},
           dimension, 0);
  // The scan hands over an array that has to be freed here; the owner also covers an early exit
  // from the loop.
  std::unique_ptr<ZYLCXTopology*[]> owned(objects);
  int32_t bounded = 0;
  for (int32_t i = 0; i < count; ++i)
    if (owned[static_cast<size_t>(i)]->CastToCell(dimension)) ++bounded;
  return bounded;
}

}  // namespace

// Adds a manifold test to the dimension query. The manifold answer is written only for a
// homogeneous body, so the caller's value survives otherwise.
void ZYLCellFactoryKRN::GetCellsHighestDimension(long& highest, unsigned char& homogeneous, unsigned char* manifold) {
  highest = -1;
  homogeneous = 1;
  const int32_t n = _body->GetNbDomains();
  for (int32_t i = 1; i <= n; ++i) {
    const long d = _body->GetDomainImpl(i)->GetLowDimension();
    if (highest != -1 && highest != d) homogeneous = 0;
    if (d > highest) highest = d;
  }
  if (!homogeneous || !manifold) return;
  *manifold = 1;
  // An empty body or one made of vertices only has no lower cells to examine and keeps the answer
  // 1.
  if (highest < 1) return;
  // CountBoundedCells looks upward in the active body, so one must be active before the loop.
  if (!_body->GetActiveBody()) _body->Activate();
  ZYLListPtrZYLCell cells;
  // The test looks one dimension lower: for faces (2) it takes the edges (1). An edge bounding one
  // face is open, one bounding two is interior, and one bounding three ends the test with 0.
  _body->GetAllCells(cells, static_cast<short>(highest - 1));
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  int32_t open = 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* cell = dynamic_cast<ZYLCXCell*>(cells[i]->GetImpl());
    if (!cell) continue;
    const int32_t bounded = CountBoundedCells(cell, static_cast<short>(highest));
    if (bounded == 1) ++open;
    if (bounded > 2) {
      *manifold = 0;
      out << "GetCellsHighestDimension() error : " << "on a trouve " << bounded << " bounded cells" << "\n";
      return;
    }
  }
  out << "GetCellsHighestDimension() info : " << open / 2 << " composantes connexes ouvertes" << "\n";
}

void ZYLCellFactoryKRN::ApplyTransformation(const ZYLMathTransformation& transformation) {
  if (_body) _body->ApplyTransformation(transformation);
}

unsigned char ZYLCellFactoryKRN::CheckWiresIntersection(ZYLSurface* surface) {
  return _body ? _body->CheckWiresIntersection(surface) : 0;
}

// The copy is made of the body, not of the factory, and the object returned is whatever the body's
// own Clone gives.
ZYLKRNObject* ZYLCellFactoryKRN::Clone(ZYLCloneManager& manager) const {
  return _body ? _body->Clone(manager) : nullptr;
}

ZYLKRNObject* ZYLCellFactoryKRN::CloneAndMove3D(ZYLTransfoManager& manager) {
  return _body ? _body->CloneAndMove3D(manager) : nullptr;
}

void ZYLCellFactoryKRN::Move3D(ZYLTransfoManager& manager) {
  if (_body) _body->Move3D(manager);
}

int ZYLCellFactoryKRN::IsDeepConfused(const ZYLMathTransformation& transformation, const ZYLGeometry* geometry) const {
  return _body ? _body->IsDeepConfused(transformation, geometry) : 0;
}

void ZYLCellFactoryKRN::GetAllLinks(ZYLListPtrZYLIKRNObject& links) {
  // Without a body the list is emptied, so the caller does not mistake old entries for links.
  if (!_body) return links.RemoveAll();
  _body->GetAllLinks(links);
}

void ZYLCellFactoryKRN::FacePropagateReflectLine(int, const ZYLMathVector&, double, ZYLListPtrZYLCell&) {
  ZYLTopObjInternalRaise(ZYLTopErrUnavailable, ZYLCX_FACTORY_SOURCE, 539);
}
