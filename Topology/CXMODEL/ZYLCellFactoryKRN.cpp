#include "ZYLCellFactoryKRN.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLTopologyErrors.h"

#define ZYLCX_FACTORY_SOURCE ZYLCX_SOURCE("ZYLCellFactoryKRN")

ZYLCellFactoryKRN::ZYLCellFactoryKRN(ZYLCXBody* body) : ZYLGeoFactoryKRN(nullptr, 1), _body(body) {}

void ZYLCellFactoryKRN::Register(ZYLCXTopology* object) {
  if (!object) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  GetRootContainer()->Add(object, 1);
  if (IsExplicitCreation()) object->SetMode(1);
}

namespace {

// The root container: the body's own, established on the first creation.
ZYLKRNContainer* RootOf(ZYLCellFactoryKRN& factory) {
  if (!factory.GetRootContainer()) factory.InitRootContainer(factory.GetBody()->GetContainer());
  if (!factory.GetRootContainer()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  return factory.GetRootContainer();
}

}  // namespace

ZYLCell* ZYLCellFactoryKRN::AdoptCell(ZYLCXCell* cell) {
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  cell->Set(_body);
  Register(cell);
  return cell->GetCellInterface();
}

ZYLDomain* ZYLCellFactoryKRN::AdoptDomain(ZYLCXDomain* domain, short location) {
  if (!domain) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_FACTORY_SOURCE, 0);
  domain->Set(_body, location);
  Register(domain);
  return domain->GetDomainInterface();
}

ZYLVertex* ZYLCellFactoryKRN::CreateVertex() {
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
ZYLShell* ZYLCellFactoryKRN::CreateShell(short location) {
  RootOf(*this);
  return static_cast<ZYLShell*>(AdoptDomain(new ZYLCXShell(), location));
}
ZYLLump* ZYLCellFactoryKRN::CreateLump() {
  RootOf(*this);
  return static_cast<ZYLLump*>(AdoptDomain(new ZYLCXLump(), 3));
}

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

void ZYLCellFactoryKRN::GetCellsHighestDimension(short& highest, short& homogeneous, ZYLListPtrZYLCell* cells) {
  highest = -1;
  homogeneous = 1;
  const int32_t n = _body->GetNbDomains();
  for (int32_t i = 1; i <= n; ++i) {
    const short d = _body->GetDomainImpl(i)->GetLowDimension();
    if (highest != -1 && highest != d) homogeneous = 0;
    if (d > highest) highest = d;
  }
  if (cells) cells->RemoveAll();
}
