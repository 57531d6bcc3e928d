// Load-time registration of the topology classes: the creation function of
// every concrete class under its type number for the current stream
// version, and the body creator of the geometric factories.
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNVersion.h"

namespace {

template <class C>
ZYLKRNObject* Create() {
  return new C();
}

ZYLBody* CreateCXBody(ZYLGeoFactory& factory) {
  ZYLKRNContainer* container = factory.GetContainer();
  if (!container) return nullptr;
  auto* body = new ZYLCXBody();
  if (!body) return nullptr;
  container->Add(body, 1);
  if (factory.IsExplicitCreation()) body->SetMode(1);
  return body->GetBodyInterface();
}

int RegisterTopologyClasses() {
  ZYLKRNVersionDefinition::MakeSureInitDone();
  ZYLKRNVersionDefinition* current = ZYLKRNVersionDefinition::GetCurrentDefinition();
  current->RegisterConstructor(ZYLCXBody::TypeNumber, &Create<ZYLCXBody>);
  current->RegisterConstructor(ZYLCXEdge::TypeNumber, &Create<ZYLCXEdge>);
  current->RegisterConstructor(ZYLCXFace::TypeNumber, &Create<ZYLCXFace>);
  current->RegisterConstructor(ZYLCXLoop::TypeNumber, &Create<ZYLCXLoop>);
  current->RegisterConstructor(ZYLCXLump::TypeNumber, &Create<ZYLCXLump>);
  current->RegisterConstructor(ZYLCXVertexInFace::TypeNumber, &Create<ZYLCXVertexInFace>);
  current->RegisterConstructor(ZYLCXVertexInVolume::TypeNumber, &Create<ZYLCXVertexInVolume>);
  current->RegisterConstructor(ZYLCXShell::TypeNumber, &Create<ZYLCXShell>);
  current->RegisterConstructor(ZYLCXVertex::TypeNumber, &Create<ZYLCXVertex>);
  current->RegisterConstructor(ZYLCXVolume::TypeNumber, &Create<ZYLCXVolume>);
  current->RegisterConstructor(ZYLCXWire::TypeNumber, &Create<ZYLCXWire>);
  ZYLGeoFactory::SetBodyCreator(&CreateCXBody);
  return 0;
}

[[maybe_unused]] const int registered = RegisterTopologyClasses();

}  // namespace
