// The composite volumes: links to their composite shells, forwards,
// merging across a removed skin, building and connecting the volume.
#include "ZYLSubdCompositeVolume.h"

#include <exception>
#include <memory>
#include <string>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubd3DGraph.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdConnected3DBarSet.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCompositeVolumeSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCompositeVolume";

[[noreturn]] void ZYLSubdCompositeVolumeRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdCompositeVolumeSource, line);
}

}  // namespace

// Frees no shell. Whoever deletes a volume must first have freed its shells with Destroy or Reset,
// or let them go with Isolate.
ZYLSubdCompositeVolume::~ZYLSubdCompositeVolume() {
  _external = nullptr;
  _manifold = nullptr;
}

namespace {

// The volume pointer and the orientation are always set together, so that an unbound shell carries
// null and ZYLSubdUnset, never an orientation towards a volume it has left.
void ZYLSubdCompositeVolumeBind(ZYLSubdCompositeShell* shell, ZYLSubdCompositeVolume* volume,
                                ZYLSubdBoolean orientation) {
  shell->SetCompositeFederator(volume);
  shell->SetOriVsCompositeFederator(orientation);
}

void ZYLSubdCompositeVolumeUnbind(ZYLSubdCompositeShell* shell) {
  // Null is accepted because Isolate passes whatever it finds, including an absent external shell.
  if (shell) ZYLSubdCompositeVolumeBind(shell, nullptr, ZYLSubdUnset);
}

}  // namespace

// The forwards below go through this first, so a volume without external shell raises before any
// internal shell is touched.
ZYLSubdCompositeShell* ZYLSubdCompositeVolume::External() {
  if (!_external) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  return _external;
}

// There is one place for an external shell, and a second is refused until the first is unlinked.
// Once linked, the shell is deleted by this volume's Destroy or Reset.
void ZYLSubdCompositeVolume::LinkExternalCompositeShell(ZYLSubdCompositeShell* shell, ZYLSubdBoolean orientation) {
  if (_external || !shell) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  _external = shell;
  ZYLSubdCompositeVolumeBind(shell, this, orientation);
}

// Takes back only the shell that is linked now. The shell stays alive and belongs to the caller
// again, with its orientation reset.
void ZYLSubdCompositeVolume::UnlinkExternalCompositeShell(ZYLSubdCompositeShell* shell) {
  if (!shell || shell != _external) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  _external = nullptr;
  ZYLSubdCompositeVolumeUnbind(shell);
}

// A shell still bound to another volume is simply rebound here; the other volume's list is not
// touched. SelectComplementary relies on this and flushes that list itself.
void ZYLSubdCompositeVolume::LinkInternalCompositeShell(ZYLSubdCompositeShell* shell, ZYLSubdBoolean orientation) {
  if (!shell) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  _internals.Add(shell);
  ZYLSubdCompositeVolumeBind(shell, this, orientation);
}

// Lets the shells go without freeing them, unlike Reset. ZYLSubdCompositeShell::HeavyIsolate uses
// it to dissolve the volume around shells that live on.
void ZYLSubdCompositeVolume::Isolate() {
  ZYLSubdCompositeVolumeUnbind(_external);
  _external = nullptr;
  for (int32_t i = 0; i < _internals.GetCount(); ++i) ZYLSubdCompositeVolumeUnbind(_internals[i]);
  _internals.Flush();
}

namespace {

// Each shell leaves the volume before its teardown, so that it is freed
// once. Every shell goes whatever fails on the way: a failed teardown is
// finished without raising (its components left are freed, their skins
// stay), the first failure is the caller's and the later ones are
// discarded.
template <class Teardown>
void ZYLSubdCompositeVolumeFreeShells(ZYLSubdCompositeShell*& external, ZYLSubdArrayCompositeShellP& internals,
                                      Teardown teardown) {
  std::exception_ptr first;
  auto free = [&](ZYLSubdCompositeShell* shell) {
    // Deletes the shell on leaving the lambda, after ReleaseComponents has run if the teardown
    // raised.
    std::unique_ptr<ZYLSubdCompositeShell> owned(shell);
    try {
      teardown(shell);
    } catch (ZYLErrorException& e) {
      shell->ReleaseComponents();
      // Suppose the external shell goes well and two internal ones fail: the error of the first
      // internal is kept for the rethrow, and that of the second is taken out of its exception and
      // flushed.
      if (!first)
        first = std::current_exception();
      else if (ZYLError* error = e.Take())
        error->Flush();
    } catch (...) {
      shell->ReleaseComponents();
      if (!first) first = std::current_exception();
    }
  };
  if (ZYLSubdCompositeShell* shell = external) {
    external = nullptr;
    free(shell);
  }
  for (int32_t i = 0; i < internals.GetCount(); ++i) {
    ZYLSubdCompositeShell* shell = internals[i];
    if (!shell) continue;
    internals[i] = nullptr;
    free(shell);
  }
  internals.Flush();
  // Raised only when every shell is gone and the list is flushed, so the caller finds the volume
  // empty even on failure.
  if (first) std::rethrow_exception(first);
}

}  // namespace

// Frees the shells, external first, each through its own Destroy. The volume object stays, with
// nothing linked.
void ZYLSubdCompositeVolume::Destroy(ZYLSubdBoolean simplify) {
  ZYLSubdCompositeVolumeFreeShells(_external, _internals,
                                   [simplify](ZYLSubdCompositeShell* shell) { shell->Destroy(simplify); });
}

// To be called before Destroy, where each shell takes back what it held. Missing shells are
// skipped, so a volume without external shell does not raise here.
void ZYLSubdCompositeVolume::HoldCellsToSimplify() {
  if (_external) _external->HoldCellsToSimplify();
  for (int32_t i = 0; i < _internals.GetCount(); ++i)
    if (_internals[i]) _internals[i]->HoldCellsToSimplify();
}

// Frees the composite shells but not the skins they shared, since the shells are isolated and not
// destroyed. The volume can then be filled again, as Connections does.
void ZYLSubdCompositeVolume::Reset() {
  // The external shell is unbound from this volume first.
  if (_external) ZYLSubdCompositeVolumeUnbind(_external);
  ZYLSubdCompositeVolumeFreeShells(_external, _internals, [](ZYLSubdCompositeShell* shell) { shell->Isolate(); });
}

void ZYLSubdCompositeVolume::ToggleSelection() {
  ZYLSubdCompositeShell* external = External();
  // The two values are opposites, so negation swaps them; any other value, such as unset, is left
  // as it is. The shells are toggled in either case.
  if (_selection == ZYLSubdTrue || _selection == ZYLSubdFalse) _selection = static_cast<ZYLSubdBoolean>(-_selection);
  external->ToggleSelection();
  for (int32_t i = 0; i < _internals.GetCount(); ++i) _internals[i]->ToggleSelection();
}

void ZYLSubdCompositeVolume::RetrieveImmersedIS(ZYLSubdArrayIntersectionSkinP& skins) {
  External()->RetrieveImmersedIS(skins);
  for (int32_t i = 0; i < _internals.GetCount(); ++i) _internals[i]->RetrieveImmersedIS(skins);
}

void ZYLSubdCompositeVolume::CleanScarTwin() {
  External()->CleanScarTwin();
  for (int32_t i = 0; i < _internals.GetCount(); ++i) _internals[i]->CleanScarTwin();
}

void ZYLSubdCompositeVolume::RetrieveAdjacentCompositeVolumes(ZYLSubdArrayCompositeVolumeP& volumes) {
  External()->RetrieveAdjacentCompositeVolumes(volumes);
  for (int32_t i = 0; i < _internals.GetCount(); ++i) _internals[i]->RetrieveAdjacentCompositeVolumes(volumes);
}

void ZYLSubdCompositeVolume::Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path, int flag) {
  External()->Create3DGraphObjects(connectors, path, flag);
  // The path goes to the external shell alone; the internal ones get null.
  for (int32_t i = 0; i < _internals.GetCount(); ++i) _internals[i]->Create3DGraphObjects(connectors, nullptr, flag);
}

// Stops at the first shell that answers true, so the shells after it are not recalculated. The
// stored result is false from the start and stays so if a shell raises or answers neither true nor
// false.
ZYLSubdBoolean ZYLSubdCompositeVolume::CalculateHasAdjacentComposites() {
  _hasAdjacentComposites = ZYLSubdFalse;
  ZYLSubdCompositeShell* external = External();
  const ZYLSubdBoolean outer = external->CalculateHasAdjacentComposites();
  if (outer == ZYLSubdTrue) return _hasAdjacentComposites = ZYLSubdTrue;
  if (outer != ZYLSubdFalse) ZYLSubdCompositeVolumeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  for (int32_t i = 0; i < _internals.GetCount(); ++i) {
    const ZYLSubdBoolean inner = _internals[i]->CalculateHasAdjacentComposites();
    if (inner == ZYLSubdTrue) return _hasAdjacentComposites = ZYLSubdTrue;
    if (inner != ZYLSubdFalse) ZYLSubdCompositeVolumeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  return _hasAdjacentComposites;
}

// Merges the volume on the other side of a removed shell into this one: other's remaining shells
// move here, then other and the shell are deleted, so the caller must not use either again. For
// example, if other has outer A and internals B and C, removing B makes A the external shell here
// and C an internal one.
void ZYLSubdCompositeVolume::SelectComplementary(ZYLSubdCompositeVolume* other, ZYLSubdCompositeShell* shell) {
  if (!other || other == this || !shell || shell->GetCompositeFederator() != other)
    ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  // Asked before any link changes, since the branches below undo the links that it describes.
  const ZYLSubdBoolean external = shell->IsExternal();
  auto detach = [](ZYLSubdCompositeShell* moved) {
    if (ZYLCXShell* cx = moved->GetShell()) moved->UnlinkShell(cx);
  };
  ZYLSubdArrayCompositeShellP& theirs = other->_internals;
  if (external == ZYLSubdTrue) {
    for (int32_t i = 0; i < theirs.GetCount(); ++i) {
      ZYLSubdCompositeShell* moved = theirs[i];
      detach(moved);
      // The orientation is read from the old binding and handed to the new one. The shell stays in
      // other's list for now, so the loop's indexes hold.
      LinkInternalCompositeShell(moved, moved->GetOriVsCompositeFederator());
    }
    // The removed shell was other's external one.
    other->_external = nullptr;
  } else if (external == ZYLSubdFalse) {
    // Removing an internal shell brings other's outer shell here, so this volume must not have one
    // of its own.
    if (_external) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdCompositeShell* outer = other->_external;
    if (!outer) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
    // Read before the unlinking, which resets it to unset.
    const ZYLSubdBoolean orientation = outer->GetOriVsCompositeFederator();
    other->UnlinkExternalCompositeShell(outer);
    detach(outer);
    LinkExternalCompositeShell(outer, orientation);
    for (int32_t i = 0; i < theirs.GetCount(); ++i) {
      ZYLSubdCompositeShell* moved = theirs[i];
      if (moved == shell) continue;
      detach(moved);
      LinkInternalCompositeShell(moved, moved->GetOriVsCompositeFederator());
    }
  } else {
    ZYLSubdCompositeVolumeRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  // The moved shells belong to this volume now, so other is emptied before it is deleted.
  theirs.Flush();
  delete other;
  // The shell still points at the volume just deleted, so its link is cleared before it goes too.
  ZYLSubdCompositeVolumeUnbind(shell);
  delete shell;
}

// Creates the concrete volume in the active body and links the shells built from the composite
// ones, each with its orientation towards this volume. It raises if a volume is there already.
ZYLSubdVolume* ZYLSubdCompositeVolume::BuildVolume() {
  if (RetrieveVolume()) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXVolume* cxVolume = body->CreateVolumeInContainer();
  ZYLSubdVolume* volume = cxVolume ? cxVolume->GetSubdVolume() : nullptr;
  if (!volume) ZYLSubdCompositeVolumeRaise(ZYLSubdErrAbort, __LINE__);
  // _external is not null here, because RetrieveVolume went through External().
  volume->LinkExternalShell(_external->BuildShell(), _external->GetOriVsCompositeFederator());
  for (int32_t i = 0; i < _internals.GetCount(); ++i) {
    ZYLSubdCompositeShell* internal = _internals[i];
    volume->LinkInternalShell(internal->BuildShell(), internal->GetOriVsCompositeFederator());
  }
  return volume;
}

// The volume is not stored here but found through the external shell's federator. Null means that
// the shell is not built yet or that its federator is no ZYLSubdVolume.
ZYLSubdVolume* ZYLSubdCompositeVolume::RetrieveVolume() {
  ZYLCXShell* shell = External()->GetShell();
  return shell ? dynamic_cast<ZYLSubdVolume*>(shell->GetFederator()) : nullptr;
}

// Builds the volume, then checks through a graph of bars whether its shells match the connected
// pieces. If they do not, volume and composite shells are thrown away and made again from the
// graph.
void ZYLSubdCompositeVolume::Connections() {
  ZYLSubdVolume* volume = BuildVolume();
  ZYLSubd3DGraph graph;
  // Until the contours own the bars, an error frees what the skins hold;
  // afterwards the graph's cleaning frees them with the contours' paths.
  bool contours = false;
  bool done = false;
  struct Guard {
    ZYLSubdCompositeVolume* self;
    ZYLSubd3DGraph& graph;
    bool& contours;
    bool& done;
    ~Guard() {
      // Does nothing after a normal end. On an error it cleans the graph, and then releases the
      // bars from the shells only if the contours do not own them yet.
      if (done) return;
      try {
        graph.Clean(0);
      } catch (...) {
        // Never on this path: the first error is the one that goes on.
      }
      if (contours) return;
      if (ZYLSubdCompositeShell* external = self->_external) external->Release3DBars();
      for (int32_t i = 0; i < self->_internals.GetCount(); ++i)
        if (ZYLSubdCompositeShell* internal = self->_internals[i]) internal->Release3DBars();
    }
  } guard{this, graph, contours, done};
  Create3DGraphObjects(graph.Get3DConnectors(), nullptr, 0);
  if (GetSubdDebug()->GetDumpCmp()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << std::string(62, '=').c_str() << "\n" << "ZYLSubdCompositeVolume::Connections : Dump du GRAPHE.\n";
    ZYLSubdArray3DConnectorP* connectors = graph.Get3DConnectors();
    for (int32_t i = 0; i < connectors->GetCount(); ++i) (*connectors)[i]->SubdDump();
    out << "Fin Dump GRAPHE.\n\n";
  }
  graph.CreateConnected3DBarSets(nullptr);
  ZYLSubdArrayConnected3DBarSetP* sets = graph.GetInnerConnected3DBarSets();
  // One set is expected for each shell: with two internal shells, 3 sets keep the volume as built,
  // while 2 or 4 lead to the rebuilding below.
  if (sets->GetCount() == _internals.GetCount() + 1) {
    // Every composite shell is one connected piece already.
    for (int32_t i = 0; i < sets->GetCount(); ++i) {
      ZYLSubdSet3DBarP* bars = (*sets)[i]->Get3DBars();
      for (int32_t j = 0; j < bars->GetCount(); ++j) {
        ZYLSubd3DBar* bar = (*bars)[j];
        // No contour was made on this branch to take the bars over, so they are destroyed here
        // before the graph is cleaned.
        bar->Destroy();
        delete bar;
      }
    }
  } else {
    volume->DisjointComposite();
    volume->LightIsolate();
    // In a session the isolation hands the volume back from its concrete
    // volume, which leaves; outside one the volume goes with its class.
    if (ZYLCXCell* cxVolume = volume->GetClass())
      GetFactory()->Remove(static_cast<ZYLKRNObject*>(cxVolume), 0);
    else
      delete volume;
    // Set before the contours are built, so that an error in any step from here on leaves the bars
    // to the graph's cleaning alone.
    contours = true;
    graph.ProcessInnerConnected3DBarSets();
    graph.BuildSingleContourTree();
    graph.Create3DGraphVolumes();
    // The old shells must go before the graph fills the volume: LinkExternalCompositeShell refuses
    // a second external shell, and BuildVolume raises if the external shell still leads to a
    // volume.
    Reset();
    graph.FillCompositeVolume(this);
    BuildVolume();
  }
  // Set before the last cleaning, so that if this raises the guard does not clean the graph a
  // second time.
  done = true;
  graph.Clean();
}

// Copies each composite shell and links the copy with the orientation of its model. The caller
// owns the result.
ZYLSubdCompositeVolume* ZYLSubdCompositeVolume::BuildCopy() {
  ZYLSubdCompositeShell* external = External();
  // The pointer frees the volume object alone; the shells already copied need the Reset in the
  // handler, as the destructor leaves them.
  auto copy = std::make_unique<ZYLSubdCompositeVolume>();
  try {
    copy->LinkExternalCompositeShell(external->BuildCopy(), external->GetOriVsCompositeFederator());
    for (int32_t i = 0; i < _internals.GetCount(); ++i)
      copy->LinkInternalCompositeShell(_internals[i]->BuildCopy(), _internals[i]->GetOriVsCompositeFederator());
  } catch (...) {
    // The copies made so far go; the first error goes on.
    copy->Reset();
    throw;
  }
  return copy.release();
}

void ZYLSubdCompositeVolume::Dump() {
  ZYLKRNOutput::GetStandardOutput() << "    ZYLSubdCompositeVolume : " << static_cast<const void*>(this) << "\n";
  External()->Dump();
  for (int32_t i = 0; i < _internals.GetCount(); ++i) _internals[i]->Dump();
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdCompositeVolume, 50)
