// The composite shells: links, queries, geometry, the 3D graph objects,
// selection, building of the concrete shell and edits. The teardown and
// the simplification are in ZYLSubdCompositeShellTeardown.cpp.
#include "ZYLSubdCompositeShell.h"

#include <memory>
#include <string>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLSimplifySupports.h"
#include "ZYLSimplifyTools.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubd3DGraph.h"
#include "ZYLSubd3DPath.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdOrientationVol.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPositionPtVol.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCompositeShellSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCompositeShell";

// Each caller passes its own __LINE__, since the macro expanded in here would report this line for
// every error. The noreturn attribute lets callers end a switch or a non-void path on a raise
// without a dummy return.
[[noreturn]] void ZYLSubdCompositeShellRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCompositeShellSource, line);
}

}  // namespace

ZYLSubdCompositeShell::~ZYLSubdCompositeShell() {
  // The hold is lifted while the table still exists; the unique_ptr frees it only after this body,
  // when the members are destroyed.
  ZYLHoldSeparators(_held.get(), false);
  delete _box;
  _box = nullptr;
  _federator = nullptr;
  _shell = nullptr;
}

ZYLSubdIntersectionSkin* ZYLSubdCompositeShell::SkinOf(ZYLSubdComponentShell* component) {
  // A null component and a component without skin both end in the same raise, so callers use the
  // result without a null test.
  ZYLSubdIntersectionSkin* skin = component ? component->GetSharedTopology() : nullptr;
  if (!skin) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  return skin;
}

// --- links
void ZYLSubdCompositeShell::LinkComponent(ZYLSubdComponentShell* component, ZYLSubdBoolean orientation) {
  if (!component) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // The component is not taken out of a previous composite here. A caller that moves one must
  // clear the old entry first, as SelectComplementary does, or two lists would name it.
  _components.Add(component);
  component->SetComposite(this);
  component->SetOriVsComposite(orientation);
}

void ZYLSubdCompositeShell::UnlinkComponent(ZYLSubdComponentShell* component) {
  if (!component) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // Only the link to the composite is cut. The component is still registered with its skin and
  // still allocated, so callers go on with UnlinkSharing and the delete.
  _components.Remove(component);
  component->SetComposite(nullptr);
  component->SetOriVsComposite(ZYLSubdUnset);
}

void ZYLSubdCompositeShell::LinkShell(ZYLCXShell* shell) {
  if (_shell || !shell) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  _shell = shell;
  shell->SetComposite(this);
}

void ZYLSubdCompositeShell::UnlinkShell(ZYLCXShell* shell) {
  // IsSelected and LeaveShell pass _shell itself; for them this test means that the composite must
  // have a shell at all.
  if (!shell || shell != _shell) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  _shell = nullptr;
  shell->SetComposite(nullptr);
}

// --- queries
ZYLSubdIntersectionSkin* ZYLSubdCompositeShell::GetSingleShared() {
  // A count other than one raises Abort, while a single component that is null or has lost its
  // skin raises LinkBroken.
  if (_components.GetCount() != 1) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdComponentShell* component = _components[0];
  if (!component || !component->GetSharedTopology()) ZYLSubdCompositeShellRaise(ZYLSubdErrLinkBroken, __LINE__);
  return component->GetSharedTopology();
}

ZYLCXShell* ZYLSubdCompositeShell::RetrieveEquivalentShell() {
  if (_shell) return _shell;
  // Without a linked shell, only a composite of one skin can have an equivalent: the shell is read
  // from the skin's first face, which stands for the others. Several components give null, not an
  // error.
  if (_components.GetCount() != 1) return nullptr;
  ZYLSubdIntersectionSkin* skin = GetSingleShared();
  ZYLSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (faces.GetCount() < 1 || !faces[0]) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXShell* left = nullptr;
  ZYLCXShell* right = nullptr;
  faces[0]->RetrieveShells(left, right);
  // A face with a shell on both sides gives no way to choose, so it raises. With no shell on
  // either side the result is null, and callers fall back on the components.
  if (left && right) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  return left ? left : right;
}

void ZYLSubdCompositeShell::GetFaces(ZYLSubdArrayBoundingFaceP& faces) {
  for (int32_t i = 0; i < _components.GetCount(); ++i) faces.Concat(SkinOf(_components[i])->GetSharedFaces());
}

void ZYLSubdCompositeShell::GetFacesAndOri(ZYLSubdArrayBoundingFaceP& faces, ZYLSubdArrayBoolean& orientations) {
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    ZYLSubdArrayBoundingFaceP& shared = SkinOf(component)->GetSharedFaces();
    for (int32_t j = 0; j < shared.GetCount(); ++j) {
      ZYLSubdBoundingFace* face = shared[j];
      // The face's orientation on its skin times the skin's orientation in the composite: a face
      // at -1 on a skin used at -1 comes out at 1. Both arrays are appended to in step, so an
      // orientation has the index of its face if they had equal lengths on entry.
      const ZYLSubdBoolean orientation = ZYLSubdOrientationProduct(face->GetOriVsShared(), component->GetOriVsComposite());
      if (!ZYLSubdIsOrientation(orientation)) ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      faces.Add(face);
      orientations.Add(orientation);
    }
  }
}

ZYLSubdBoundingBox* ZYLSubdCompositeShell::CalculateBoxOnSupport() {
  // The cached box is returned without a look at the components, so one linked after the first
  // call does not enlarge it. Ask for the box once the components are in place.
  if (_box) return _box;
  ZYLMathBox box;
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdArrayBoundingFaceP& faces = SkinOf(_components[i])->GetSharedFaces();
    for (int32_t j = 0; j < faces.GetCount(); ++j) {
      ZYLSubdBoundingBox* support = faces[j]->CalculateBoxOnSupport();
      ZYLSubdBoundingBoxXYZ* xyz = support ? support->GetXYZ() : nullptr;
      const ZYLMathBox* math = xyz ? xyz->GetMathBox() : nullptr;
      if (!math) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
      box.SetToUnion(*math);
    }
  }
  // Stored only after the whole union succeeded: a face without a box raises before this point and
  // leaves the cache empty, so a later call starts again.
  _box = new ZYLSubdBoundingBoxXYZ(box);
  return _box;
}

int64_t ZYLSubdCompositeShell::EvaluateComplexity() {
  int64_t complexity = 0;
  for (int32_t i = 0; i < _components.GetCount(); ++i) complexity += SkinOf(_components[i])->EvaluateComplexity();
  return complexity;
}

ZYLSubdBoolean ZYLSubdCompositeShell::IsExternal() {
  // A missing federator, or one without an external composite, raises instead of answering false,
  // since the question has no meaning then.
  if (!_federator || !_federator->GetExternalCompositeShell()) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  return _federator->GetExternalCompositeShell() == this ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdCompositeShell::CalculateHasAdjacentComposites() {
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    const ZYLSubdBoolean immersed = SkinOf(_components[i])->IsImmersed();
    // The first immersed skin settles the answer and the remaining skins are not asked. Without
    // components the result is false.
    if (immersed == ZYLSubdTrue) return ZYLSubdTrue;
    if (immersed != ZYLSubdFalse) ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  return ZYLSubdFalse;
}

void ZYLSubdCompositeShell::RetrieveAdjacentCompositeVolumes(ZYLSubdArrayCompositeVolumeP& volumes) {
  for (int32_t i = 0; i < _components.GetCount(); ++i)
    SkinOf(_components[i])->RetrieveAdjacentCompositeVolumes(this, volumes);
}

void ZYLSubdCompositeShell::RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP& skins) {
  if (!_federator) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdIntersectionSkin* skin = SkinOf(_components[i]);
    // This is more than a query: the skin appends to skins, and its answer decides whether it is
    // marked for simplification. Calling it changes the skins of this composite.
    const ZYLSubdBoolean immersed = skin->RetrieveImmersedIS(skins);
    // A boundary skin: its scar is simplified when the composites go.
    if (immersed == ZYLSubdFalse)
      skin->SetToSimplify(ZYLSubdTrue);
    else if (immersed != ZYLSubdTrue)
      ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
}

void ZYLSubdCompositeShell::IdentifyAdjacentFederators(ZYLSubdArrayOccurenceP& plusSide,
                                                       ZYLSubdArrayOccurenceP& minusSide) {
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    if (!component) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
    // Both sides are asked for each component, so one component may add to both lists, to one or
    // to none. No test is made here for a federator found through several components.
    if (ZYLSubdUpperDimContainer* plus = component->IdentifyConfusedFederator(ZYLSubdTrue)) plusSide.Add(plus);
    if (ZYLSubdUpperDimContainer* minus = component->IdentifyConfusedFederator(ZYLSubdFalse)) minusSide.Add(minus);
  }
}

ZYLSubdBoolean ZYLSubdCompositeShell::AlreadyIntersectedWith(ZYLSubdCompositeShell* other) {
  if (!other) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // DeclareIntersectedWith writes both lists, so either one alone answers the question. With 2
  // entries here and 40 in the other, only the 2 are searched; on equal counts this composite's
  // own list is used.
  const bool mineShorter = _intersectedWith.GetCount() <= other->_intersectedWith.GetCount();
  const int32_t found = mineShorter ? _intersectedWith.Find(other) : other->_intersectedWith.Find(this);
  return found >= 0 ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdCompositeShell::DeclareIntersectedWith(ZYLSubdCompositeShell* other) {
  if (!other) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // The test for a pair declared before runs only with the check switch on. Without it the caller
  // must ask AlreadyIntersectedWith first.
  if (GetSubdDebug()->GetCheck() && (_intersectedWith.Find(other) >= 0 || other->_intersectedWith.Find(this) >= 0))
    ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  _intersectedWith.Add(other);
  other->_intersectedWith.Add(this);
}

// --- geometry
ZYLSubdPosition ZYLSubdCompositeShell::MathematicalCalculatePosition(ZYLMathPoint& point) {
  ZYLGeoFactory* factory = GetFactory();
  const double tolerance = factory->GetResolution();
  ZYLSubdArrayBoundingFaceP faces;
  ZYLSubdBoundingBox* box = nullptr;
  // With an equivalent shell, both the box and the faces come from that shell and the empty flag
  // is not looked at. Otherwise the composite must be marked as not empty, and its components
  // supply both.
  if (ZYLCXShell* shell = RetrieveEquivalentShell()) {
    box = shell->CalculateBoxOnSupport();
    faces.Concat(shell->GetFaces());
  } else {
    if (_empty != ZYLSubdFalse) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
    box = CalculateBoxOnSupport();
    GetFaces(faces);
  }
  ZYLSubdBoundingBoxXYZ* xyz = box ? box->GetXYZ() : nullptr;
  const ZYLMathBox* math = xyz ? xyz->GetMathBox() : nullptr;
  if (!math) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // Rays only for a point that may lie inside.
  if (!math->IsContaining(point, tolerance)) return ZYLSubdPosOut;
  // The address of the first face is taken only when there is one, since indexing an empty array
  // would be invalid. The box test before this point uses the same tolerance, so a point just
  // outside the box but within the resolution still gets its rays.
  ZYLSubdPositionPtVol rays(factory, *math, faces.GetCount(), faces.GetCount() ? &faces[0] : nullptr, point, tolerance);
  rays.Run();
  // The ray result is translated by value: 1 is in, -1 is out and 0 is on the boundary. Any other
  // value raises rather than being taken for one of the three.
  switch (rays.GetPosition()) {
    case 1:
      return ZYLSubdPosIn;
    case -1:
      return ZYLSubdPosOut;
    case 0:
      return ZYLSubdPosBoundary;
    default:
      ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidPosition, __LINE__);
  }
}

ZYLSubdBoolean ZYLSubdCompositeShell::CalculateOrientation() {
  // Unlike MathematicalCalculatePosition, the flag is tested before the shell is looked up, so a
  // composite marked empty raises even when it has a shell.
  if (_empty != ZYLSubdFalse) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  if (ZYLCXShell* shell = RetrieveEquivalentShell()) {
    ZYLSubdBoolean location = ZYLSubdUnset;
    switch (shell->GetLocation()) {
      case 1:
        location = ZYLSubdTrue;
        break;
      case -1:
        location = ZYLSubdFalse;
        break;
      default:
        ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidLocation, __LINE__);
    }
    // Location 1 is an external shell and -1 an internal one, as in BuildShell. The result is that
    // sign times the shell's orientation in its federator: an internal shell oriented 1 gives -1.
    const ZYLSubdBoolean orientation = ZYLSubdOrientationProduct(location, shell->GetOriVsFederator());
    if (!ZYLSubdIsOrientation(orientation)) ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    return orientation;
  }
  ZYLSubdBoundingBox* box = CalculateBoxOnSupport();
  const ZYLMathBox* math = box->GetXYZ() ? box->GetXYZ()->GetMathBox() : nullptr;
  if (!math) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayBoundingFaceP faces;
  ZYLSubdArrayBoolean orientations;
  GetFacesAndOri(faces, orientations);
  // The ray computation starts from the first face and its orientation, so at least one face is
  // needed and that orientation must be valid. This also makes &faces[0] legal below.
  if (faces.GetCount() < 1 || !ZYLSubdIsOrientation(orientations[0])) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  ZYLGeoFactory* factory = GetFactory();
  ZYLSubdOrientationVol rays(factory, *math, &faces[0], faces.GetCount(), faces[0], orientations[0],
                             factory->GetResolution());
  rays.Run();
  const int32_t orientation = rays.GetOrientation();
  if (!ZYLSubdIsOrientation(orientation)) ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidPosition, __LINE__);
  return static_cast<ZYLSubdBoolean>(orientation);
}

// --- 3D graph
void ZYLSubdCompositeShell::Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path, int flag) {
  // Two passes: the boundary connectors are created only after every skin has received its bar.
  // Joining the loops would run CreateBoundary3DConnectors while later skins have none.
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    if (!component) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
    // The material orientation is computed before the bar exists, so an error raised there leaves
    // nothing to free for this component.
    const ZYLSubdBoolean material = component->RetrieveOriVsMaterial();
    ZYLSubdIntersectionSkin* skin = SkinOf(component);
    // The skin keeps the bar; the graph's paths delete it.
    auto bar = std::make_unique<ZYLSubd3DBar>();
    skin->Link3DBar(bar.get(), material);
    // Until the link is made the unique_ptr frees the bar if Link3DBar raises. From here on the
    // bar is found through its skin, which is how Release3DBars reaches it after an error.
    ZYLSubd3DBar* linked = bar.release();
    linked->SetIsUsed(ZYLSubdFalse);
    // With a path, the bars are external boundaries and are added to it. Without one, as in
    // BuildConnectedDomains and BuildConnectedISs, they are internal boundaries and are reached
    // through the inner connected sets.
    if (path) {
      linked->SetIsExternalBoundary(ZYLSubdTrue);
      linked->SetIsInternalBoundary(ZYLSubdFalse);
      path->Add3DBar(linked);
    } else {
      linked->SetIsInternalBoundary(ZYLSubdTrue);
      linked->SetIsExternalBoundary(ZYLSubdFalse);
    }
  }
  for (int32_t i = 0; i < _components.GetCount(); ++i)
    SkinOf(_components[i])->CreateBoundary3DConnectors(connectors, this, flag);
}

void ZYLSubdCompositeShell::Release3DBars() noexcept {
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    ZYLSubdIntersectionSkin* skin = component ? component->GetSharedTopology() : nullptr;
    // Bars are looked up through the skins, not the graph. This relies on Destroy making the skin
    // forget its bar: a bar already consumed by a build loop is then no longer seen here and is
    // not freed twice.
    ZYLSubd3DBar* bar = skin ? skin->Get3DBar() : nullptr;
    if (!bar) continue;
    try {
      bar->Destroy();
    } catch (...) {
      // The first error is the caller's; the bar goes in any case.
    }
    // A bar its skin still names is left to the skin rather than freed.
    if (skin->Get3DBar() != bar) delete bar;
  }
}

void ZYLSubdCompositeShell::Export3DBarShared(ZYLSubd3DBar* bar) {
  ZYLSubdIntersectionSkin* skin = bar ? bar->GetIntersectionSkin() : nullptr;
  if (!skin) ZYLSubdCompositeShellRaise(ZYLSubdErrLinkBroken, __LINE__);
  // The orientation is read before the component is created, so a raise here leaves the skin's
  // sharings untouched.
  const ZYLSubdBoolean orientation = bar->RetrieveOriVsIntersectionSkin(skin);
  LinkComponent(NewSharingOf(skin), orientation);
  // LinkComponent does not touch this flag. It must be false for CalculateOrientation to work, and
  // for MathematicalCalculatePosition when there is no equivalent shell.
  _empty = ZYLSubdFalse;
}

ZYLSubdComponentShell* ZYLSubdCompositeShell::NewSharingOf(ZYLSubdIntersectionSkin* skin) {
  auto component = std::make_unique<ZYLSubdComponentShell>();
  // If the registration raises, the unique_ptr frees the component. After the release no smart
  // pointer holds it, so the caller must link it to a composite at once.
  skin->LinkSharing(component.get());
  return component.release();
}

void ZYLSubdCompositeShell::DumpGraph(ZYLSubd3DGraph& graph, const char* title) {
  if (!GetSubdDebug()->GetDumpCmp()) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << std::string(62, '=').c_str() << "\n" << title << " : Dump du GRAPHE.\n";
  ZYLSubdArray3DConnectorP* connectors = graph.Get3DConnectors();
  for (int32_t i = 0; i < connectors->GetCount(); ++i) (*connectors)[i]->SubdDump();
  out << "Fin Dump GRAPHE.\n\n";
}

// One run of the 3D graph over this composite's skins: the graph is
// cleaned with its count check on the normal path; on an error path it and
// the bars the skins still hold are freed and the first error goes on.
class ZYLSubdCompositeShellGraphRun {
 public:
  explicit ZYLSubdCompositeShellGraphRun(ZYLSubdCompositeShell* composite) : _composite(composite) {}
  ~ZYLSubdCompositeShellGraphRun() {
    // Finish was reached, so the graph has already been cleaned and the bars are gone.
    if (_done) return;
    try {
      // The argument 0 cleans without the count check, which could fail on a half-built graph. An
      // exception leaving a destructor during unwinding would end the program, hence the catch.
      _graph.Clean(0);
    } catch (...) {
      // Never on this path: the first error is the one that goes on.
    }
    // The graph goes first, then the bars that the skins still name. Release3DBars is noexcept, so
    // it needs no guard here.
    _composite->Release3DBars();
  }
  ZYLSubdCompositeShellGraphRun(const ZYLSubdCompositeShellGraphRun&) = delete;
  ZYLSubdCompositeShellGraphRun& operator=(const ZYLSubdCompositeShellGraphRun&) = delete;
  ZYLSubd3DGraph& Graph() { return _graph; }
  void Finish() {
    // Set before the clean: if the checked Clean raises, the destructor must not clean the same
    // graph a second time.
    _done = true;
    _graph.Clean();
  }

 private:
  ZYLSubdCompositeShell* _composite;
  ZYLSubd3DGraph _graph;
  bool _done = false;
};

void ZYLSubdCompositeShell::BuildConnectedDomains(ZYLSubdArrayCXShellP& shells) {
  ZYLSubdCompositeShellGraphRun run(this);
  ZYLSubd3DGraph& graph = run.Graph();
  // The null path makes all bars internal boundaries; each connected set of them then becomes one
  // shell. Two separate groups of skins in this composite give two shells.
  Create3DGraphObjects(graph.Get3DConnectors(), nullptr, 1);
  DumpGraph(graph, "ZYLSubdCompositeShell::BuildConnectedDomains");
  graph.CreateConnected3DBarSets(nullptr);
  ZYLSubdArrayConnected3DBarSetP* sets = graph.GetInnerConnected3DBarSets();
  for (int32_t i = 0; i < sets->GetCount(); ++i) {
    // The shells are made in the active body.
    ZYLCXBody* body = GetParameters()->GetActiveBody();
    if (!body) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
    ZYLCXDomain* made = body->CreateDomainInContainer(2, 3, 3);
    ZYLCXShell* shell = made ? made->CastToShell() : nullptr;
    if (!shell) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdSet3DBarP* bars = (*sets)[i]->Get3DBars();
    for (int32_t j = 0; j < bars->GetCount(); ++j) {
      ZYLSubd3DBar* bar = (*bars)[j];
      ZYLSubdIntersectionSkin* skin = bar->GetIntersectionSkin();
      if (!skin) ZYLSubdCompositeShellRaise(ZYLSubdErrLinkBroken, __LINE__);
      // The orientation comes from the skin's link to its bar, so the skin must be filled into the
      // shell before the bar is destroyed.
      skin->FillShell(shell, skin->GetOriVs3DBar());
      // Destroy cuts the bar's links and does not free it; the delete must follow, since deleting
      // first would leave the skin naming freed memory.
      bar->Destroy();
      delete bar;
    }
    // Added only once all its skins are in. If one of them raises, the caller's list holds the
    // earlier, finished shells and not this one.
    shells.Add(shell);
  }
  // Without this call the destructor would take even a successful run for a failed one and skip
  // the count check.
  run.Finish();
}

void ZYLSubdCompositeShell::BuildConnectedISs(ZYLSubdArrayIntersectionSkinP& skins) {
  ZYLSubdCompositeShellGraphRun run(this);
  ZYLSubd3DGraph& graph = run.Graph();
  Create3DGraphObjects(graph.Get3DConnectors(), nullptr, 1);
  DumpGraph(graph, "ZYLSubdCompositeShell::BuildConnectedDomains");
  graph.CreateConnected3DBarSets(nullptr);
  ZYLSubdArrayConnected3DBarSetP* sets = graph.GetInnerConnected3DBarSets();
  // Each connected set of skins is merged into one new skin. The old skins are not deleted here,
  // and the components of this composite still refer to them.
  for (int32_t i = 0; i < sets->GetCount(); ++i) {
    // Handed to the caller at once, so that it is the caller's on every path.
    auto* made = new ZYLSubdIntersectionSkin();
    skins.Add(made);
    ZYLSubdSet3DBarP* bars = (*sets)[i]->Get3DBars();
    for (int32_t j = 0; j < bars->GetCount(); ++j) {
      ZYLSubd3DBar* bar = (*bars)[j];
      ZYLSubdIntersectionSkin* old = bar->GetIntersectionSkin();
      if (!old) ZYLSubdCompositeShellRaise(ZYLSubdErrLinkBroken, __LINE__);
      // The old skin leaves its container before its content is handed to the new one.
      if (ZYLSubdOccurence* container = old->GetContainer()) container->UnlinkLowerDimContent(old);
      // The scar and the cuttings are taken over while the old skin still has its content; FillIS
      // comes after, and needs the bar link, so the bar is destroyed last.
      made->UpdateScarAndSelectCuttingsOnDisconnector(old);
      old->FillIS(made, old->GetOriVs3DBar());
      bar->Destroy();
      delete bar;
    }
  }
  run.Finish();
}

// --- selection
void ZYLSubdCompositeShell::ToggleSelection() {
  for (int32_t i = 0; i < _components.GetCount(); ++i) SkinOf(_components[i])->ToggleSelection();
}

bool ZYLSubdCompositeShell::IsDroppedFor(ZYLSubdComponentShell* component, ZYLSubdBoolean side) {
  const ZYLSubdPosition position = SkinOf(component)->RetrievePositionVs3DDisconnector();
  if (position != ZYLSubdPosIn && position != ZYLSubdPosBoundary && position != ZYLSubdPosOut)
    ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // For side 1 the skins outside are dropped, and those inside or on the boundary stay; for side
  // -1 it is the reverse. A valid skin is therefore kept for exactly one side: one on the boundary
  // stays for 1 and goes for -1.
  return side == ZYLSubdTrue ? position == ZYLSubdPosOut : position != ZYLSubdPosOut;
}

void ZYLSubdCompositeShell::DropComponent(ZYLSubdComponentShell* component, bool cleanScarTwin) {
  ZYLSubdIntersectionSkin* skin = SkinOf(component);
  // A component that is not in this list raises before anything is owned or freed, so it stays
  // with whoever holds it.
  if (_components.Remove(component) < 0) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // Ownership is taken before the skin is touched, so a raise in UnlinkSharing still frees the
  // component, which the list no longer names.
  std::unique_ptr<ZYLSubdComponentShell> owned(component);
  skin->UnlinkSharing(component);
  owned.reset();
  // The skin is about to be deleted; any sharing left would belong to a component that would then
  // point at freed memory.
  if (skin->GetSharings().GetCount() != 0) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  if (cleanScarTwin)
    skin->CleanScarTwin();
  else
    skin->GetScar().Flush();
  skin->Isolate();
  delete skin;
}

void ZYLSubdCompositeShell::LeaveShell() {
  // Kept in a local because UnlinkShell clears _shell, while the shell is still needed for the
  // frozen test.
  ZYLCXShell* shell = _shell;
  UnlinkShell(shell);
  if (!shell->IsFrozen()) shell->Isolate();
}

ZYLSubdStatus ZYLSubdCompositeShell::IsSelected(ZYLSubdBoolean side) {
  if (!ZYLSubdIsOrientation(side)) ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  ZYLSubdStatus status = ZYLSubdStatusKept;
  // The first pass only decides and changes nothing, since the shell may be kept only if no
  // component is dropped.
  for (int32_t i = _components.GetCount() - 1; i >= 0; --i)
    if (IsDroppedFor(_components[i], side)) {
      status = ZYLSubdStatusReplaced;
      break;
    }
  if (status == ZYLSubdStatusKept) {
    // Nothing is dropped, so the shell survives whole and only its link to this composite goes. A
    // composite without shell raises in here, so both outcomes need one.
    UnlinkShell(_shell);
    return ZYLSubdStatusKept;
  }
  if (!_shell) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // Walked from the end because DropComponent removes entries from this list; the indexes still to
  // come stay valid.
  for (int32_t i = _components.GetCount() - 1; i >= 0; --i) {
    ZYLSubdComponentShell* component = _components[i];
    if (IsDroppedFor(component, side))
      DropComponent(component, true);
    else
      SkinOf(component)->RemoveFromShell(_shell, component->GetOriVsComposite());
  }
  // By now the kept skins have been taken out of the old shell and the others deleted, so the
  // shell can be isolated. The composite goes on without a shell, and BuildShell makes a new one
  // from the kept skins.
  LeaveShell();
  return ZYLSubdStatusReplaced;
}

void ZYLSubdCompositeShell::IsSelectedForSewing() {
  if (!_shell) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // There is no deciding pass as in IsSelected: even when every skin is kept, all leave the shell
  // and the composite gives it up.
  for (int32_t i = _components.GetCount() - 1; i >= 0; --i) {
    ZYLSubdComponentShell* component = _components[i];
    ZYLSubdIntersectionSkin* skin = SkinOf(component);
    // A dropped skin leaves no twin behind on the scar of the skins kept:
    // they stand alone in the connected skins that follow.
    if (skin->IsToKeepForSewing(this) == 1)
      skin->RemoveFromShell(_shell, component->GetOriVsComposite());
    else
      DropComponent(component, true);
  }
  LeaveShell();
}

void ZYLSubdCompositeShell::SelectComplementary(ZYLSubdCompositeShell* other, ZYLSubdIntersectionSkin* skin) {
  if (!other || other == this) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayComponentShellP& theirs = other->_components;
  for (int32_t i = 0; i < theirs.GetCount(); ++i) {
    ZYLSubdComponentShell* component = theirs[i];
    if (!component) continue;
    // Read while the component still belongs to the other composite, because the answer depends on
    // the volume that composite bounds. After LinkComponent it would be computed against this one.
    const ZYLSubdBoolean material = component->RetrieveOriVsMaterial();
    ZYLSubdIntersectionSkin* used = SkinOf(component);
    // The entry is cleared before the component is freed or moved, so the other composite never
    // lists one it no longer holds, even if a later step raises.
    theirs[i] = nullptr;
    // The use of the given skin is deleted, though the skin itself stays. The other components
    // change composite and carry their material orientation as their new one. A null skin matches
    // nothing, so everything moves.
    if (used == skin) {
      std::unique_ptr<ZYLSubdComponentShell> owned(component);
      used->UnlinkSharing(component);
    } else {
      LinkComponent(component, material);
    }
  }
  // Only null entries are left; they are flushed so that Isolate finds no components to release.
  // The other composite itself is not deleted here.
  theirs.Flush();
  other->Isolate();
}

void ZYLSubdCompositeShell::RemoveShared(ZYLSubdIntersectionSkin* skin) {
  if (!skin) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayComponentShellP& sharings = skin->GetSharings();
  // Walked from the end because UnlinkSharing shortens this same array. All uses by this composite
  // go, uses by other composites stay, and the skin is kept even if no sharing is left.
  for (int32_t i = sharings.GetCount() - 1; i >= 0; --i) {
    ZYLSubdComponentShell* component = sharings[i];
    if (!component || component->GetComposite() != this) continue;
    std::unique_ptr<ZYLSubdComponentShell> owned(component);
    UnlinkComponent(component);
    skin->UnlinkSharing(component);
  }
}

void ZYLSubdCompositeShell::RemoveTwiceShared(ZYLSubdIntersectionSkin* skin) {
  if (!skin || skin->GetSharings().GetCount() != 2) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // Copied out first, since the sharings change with each UnlinkSharing below. Both are checked
  // before either is removed, so a failed check leaves the links as they were.
  ZYLSubdComponentShell* both[2] = {skin->GetSharings()[0], skin->GetSharings()[1]};
  for (ZYLSubdComponentShell* component : both)
    if (!component || component->GetComposite() != this) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  for (ZYLSubdComponentShell* component : both) {
    std::unique_ptr<ZYLSubdComponentShell> owned(component);
    UnlinkComponent(component);
    skin->UnlinkSharing(component);
  }
}

// --- building
ZYLCXShell* ZYLSubdCompositeShell::BuildShell() {
  // A linked shell is reused as it stands: it is detached from its volume on the list its location
  // names, but stays linked to this composite and is not refilled.
  if (_shell) {
    auto* volume = dynamic_cast<ZYLSubdVolume*>(_shell->GetFederator());
    if (!volume) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
    switch (_shell->GetLocation()) {
      case 1:
        volume->UnlinkExternalShell(_shell);
        break;
      case -1:
        volume->UnlinkInternalShell(_shell);
        break;
      default:
        ZYLSubdCompositeShellRaise(ZYLSubdErrInvalidLocation, __LINE__);
    }
    return _shell;
  }
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // This is neither 1 nor -1, so the new shell counts as neither external nor internal.
  // CalculateOrientation and a second BuildShell raise on it until a real location is set.
  constexpr short unlocated = 10;
  ZYLCXShell* shell = body->CreateShellInContainer(unlocated);
  if (!shell) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // Linked before it is filled, so if FillShell raises the composite already names the shell.
  LinkShell(shell);
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    SkinOf(component)->FillShell(shell, component->GetOriVsComposite());
  }
  return shell;
}

ZYLSubdCompositeShell* ZYLSubdCompositeShell::BuildCopy() {
  auto copy = std::make_unique<ZYLSubdCompositeShell>();
  try {
    for (int32_t i = 0; i < _components.GetCount(); ++i) {
      ZYLSubdComponentShell* component = _components[i];
      // The copy shares the skins and gets components of its own, so each use adds one sharing to
      // its skin. The federator, the shell and the box are not copied.
      copy->LinkComponent(NewSharingOf(SkinOf(component)), component->GetOriVsComposite());
    }
  } catch (...) {
    // The copies made so far leave their skins; the first error goes on.
    copy->Clean();
    // Clean is needed first because the destructor does not release components, and the skins
    // would keep naming them. The unique_ptr frees the copy once the error leaves.
    throw;
  }
  return copy.release();
}

void ZYLSubdCompositeShell::UpdateLinks(int flag) {
  if (!_shell) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _components.GetCount(); ++i) {
    ZYLSubdComponentShell* component = _components[i];
    SkinOf(component)->UpdateLinks(_shell, component->GetOriVsComposite(), flag);
  }
}

// --- edits
void ZYLSubdCompositeShell::ReplaceFace(ZYLCell* cell, ZYLCell* cell2, ZYLSubdBoolean orientation) {
  ZYLSubdBoundingFace* faces[2] = {};
  ZYLCell* cells[2] = {cell, cell2};
  for (int k = 0; k < 2; ++k) {
    // Each cell is resolved through its implementation to a topological face and then to its
    // boolean face. Both must succeed before anything is replaced.
    auto* face = cells[k] ? dynamic_cast<ZYLCXFace*>(cells[k]->GetImpl()) : nullptr;
    faces[k] = face ? face->GetSubdFace() : nullptr;
    if (!faces[k]) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  }
  ReplaceFace(faces[0], faces[1], orientation);
}

void ZYLSubdCompositeShell::ReplaceFace(ZYLSubdBoundingFace* face, ZYLSubdBoundingFace* face2,
                                        ZYLSubdBoolean orientation) {
  ZYLSubdIntersectionSkin* skin = face ? face->GetShared() : nullptr;
  if (!skin) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  bool mine = false;
  // The skin must be used by this composite, otherwise a face of a foreign shell would be changed.
  // The search stops at the first match, and null entries are passed over.
  for (int32_t i = 0; i < _components.GetCount() && !mine; ++i)
    mine = _components[i] && _components[i]->GetSharedTopology() == skin;
  if (!mine) ZYLSubdCompositeShellRaise(ZYLSubdErrAbort, __LINE__);
  // The change is made in the shared skin, so the other composites that use it see the new face
  // too.
  skin->ReplaceFace(face, face2, orientation);
}

void ZYLSubdCompositeShell::ReplaceScarEdges(ZYLCloneManager& manager) {
  for (int32_t i = 0; i < _components.GetCount(); ++i) SkinOf(_components[i])->ReplaceScarEdges(manager);
}

void ZYLSubdCompositeShell::CleanScarTwin() {
  for (int32_t i = 0; i < _components.GetCount(); ++i) SkinOf(_components[i])->CleanScarTwin();
}

void ZYLSubdCompositeShell::EliminateCuttingsOnDisconnector() {
  for (int32_t i = _components.GetCount() - 1; i >= 0; --i) SkinOf(_components[i])->EliminateCuttingsOnDisconnector();
}

void ZYLSubdCompositeShell::Dump() {
  ZYLKRNOutput::GetStandardOutput() << "      ZYLSubdCompositeShell : " << static_cast<const void*>(this) << "\n";
  for (int32_t i = 0; i < _components.GetCount(); ++i) SkinOf(_components[i])->Dump();
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdCompositeShell, 50)
