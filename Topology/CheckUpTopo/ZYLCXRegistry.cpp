// Load-time registration of the topology classes: the creation function of
// every concrete class under its type number for the current stream
// version, the older record routines of versions V2R0 to V2R3, and the body
// creator of the geometric factories.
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

// One class's creation and older record routines in version.
template <class C>
void RegisterOld(ZYLKRNVersionDefinition* version, bool constructor) {
  if (constructor) version->RegisterConstructor(C::TypeNumber, &Create<C>);
  version->RegisterUnstreaming(C::TypeNumber, &C::UnStreamV2R0);
  version->RegisterStreaming(C::TypeNumber, &C::StreamV2R0);
}

// The older record layouts: V2R3 for every class that has one, V2R2 and
// V2R0 for the face, the edge, the loop, the wire and the shell, V2R1 for
// all of them again.
void RegisterOlderVersions(ZYLKRNVersionDefinition* current) {
  ZYLKRNVersionDefinition* v2r3 = ZYLKRNVersionV2R3::GetDefinition();
  const bool notCurrent = v2r3 != current;
  RegisterOld<ZYLCXVolume>(v2r3, notCurrent);
  RegisterOld<ZYLCXFace>(v2r3, notCurrent);
  RegisterOld<ZYLCXEdge>(v2r3, notCurrent);
  RegisterOld<ZYLCXLoop>(v2r3, notCurrent);
  RegisterOld<ZYLCXWire>(v2r3, notCurrent);
  RegisterOld<ZYLCXShell>(v2r3, notCurrent);
  RegisterOld<ZYLCXVertexInFace>(v2r3, notCurrent);
  RegisterOld<ZYLCXVertexInVolume>(v2r3, notCurrent);
  for (ZYLKRNVersionDefinition* version : {ZYLKRNVersionV2R2::GetDefinition(), ZYLKRNVersionV2R0::GetDefinition()}) {
    RegisterOld<ZYLCXFace>(version, true);
    RegisterOld<ZYLCXEdge>(version, true);
    RegisterOld<ZYLCXLoop>(version, true);
    RegisterOld<ZYLCXWire>(version, true);
    RegisterOld<ZYLCXShell>(version, true);
  }
  ZYLKRNVersionDefinition* v2r1 = ZYLKRNVersionV2R1::GetDefinition();
  RegisterOld<ZYLCXVolume>(v2r1, true);
  RegisterOld<ZYLCXFace>(v2r1, true);
  RegisterOld<ZYLCXEdge>(v2r1, true);
  RegisterOld<ZYLCXLoop>(v2r1, true);
  RegisterOld<ZYLCXWire>(v2r1, true);
  RegisterOld<ZYLCXShell>(v2r1, true);
  RegisterOld<ZYLCXVertexInFace>(v2r1, true);
  RegisterOld<ZYLCXVertexInVolume>(v2r1, true);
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
  RegisterOlderVersions(current);
  ZYLGeoFactory::SetBodyCreator(&CreateCXBody);
  return 0;
}

[[maybe_unused]] const int registered = RegisterTopologyClasses();

}  // namespace
