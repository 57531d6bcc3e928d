// The subdivision volume's composite volume, its cutting by the skins
// inside it (the 3D graph), the trimmed result, the manifolds, the
// duplication into another body and the self-intersection check.
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLLists.h"
#include "ZYLSubd3DConnector.h"
#include "ZYLSubd3DGraph.h"
#include "ZYLSubd3DPath.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdFirstError.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdVolumeCompositesSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVolume";

[[noreturn]] void ZYLSubdVolumeCompositesRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdVolumeCompositesSource, line);
}

// The id of the topology input error of a skin with free edges in a volume.
constexpr uint32_t ZYLSubdVolumeIncompleteSplit = 16;
// List capacities.
constexpr int32_t ZYLSubdVolumeResultsGrowth = 4;
constexpr int32_t ZYLSubdVolumeSkinsGrowth = 5;
constexpr int32_t ZYLSubdVolumeAdjacentGrowth = 2;
// The widths of the banners.
constexpr int ZYLSubdVolumeStarWidth = 93;
constexpr int ZYLSubdVolumeGraphDumpWidth = 71;
constexpr int ZYLSubdVolumeCheckWidth = 72;

// The subdivision parameters' active body is body while the scope lives,
// and the one before it afterwards, on every exit.
class ZYLSubdActiveBodyScope {
 public:
  explicit ZYLSubdActiveBodyScope(ZYLCXBody* body) : _previous(GetParameters()->GetActiveBody()) {
    GetParameters()->SetActiveBody(body);
  }
  ~ZYLSubdActiveBodyScope() { GetParameters()->SetActiveBody(_previous); }
  ZYLSubdActiveBodyScope(const ZYLSubdActiveBodyScope&) = delete;
  ZYLSubdActiveBodyScope& operator=(const ZYLSubdActiveBodyScope&) = delete;

 private:
  ZYLCXBody* _previous;
};

ZYLSubdVolume* ZYLSubdVolumeAt(ZYLSubdArrayOccurenceP& volumes, int32_t index, int line) {
  auto* volume = dynamic_cast<ZYLSubdVolume*>(volumes[index]);
  if (!volume) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, line);
  return volume;
}

// A volume deleted after its light isolation (a former volume of a trim, a
// volume confused with another) leaves its shells in the container with
// their faces, some of which are freed later (the faces of the skins among
// them). A shell that nothing holds any more (no federator, no use) leaves
// its container as soon as the volume is gone, while every face it lists is
// whole, so that no shell is left naming a freed face (a save streams every
// shell of the container). Its faces stay: their other shells and the skins
// dispose of them.
void AddReleasedShell(std::vector<ZYLCXShell*>& shells, ZYLCXShell* shell) {
  if (!shell->IsFrozen() && std::find(shells.begin(), shells.end(), shell) == shells.end()) shells.push_back(shell);
}

void RemoveReleasedShells(const std::vector<ZYLCXShell*>& shells) {
  for (ZYLCXShell* shell : shells) {
    if (shell->IsDeleted() || shell->IsFrozen() || shell->GetFederator() || shell->GetUseCount() != 0) continue;
    ZYLKRNContainer* container = shell->GetContainer();
    if (!container) continue;
    const ZYLSubdArrayBoundingFaceP& faces = shell->GetFaces();
    for (int32_t i = 0; i < faces.GetCount(); ++i) {
      if (faces[i]->GetLeftShell() == shell) faces[i]->SetLeftShell(nullptr);
      if (faces[i]->GetRightShell() == shell) faces[i]->SetRightShell(nullptr);
    }
    // The faces it was the last to hold stay active for the skins.
    shell->KeepActiveOnLastRemoveFrom(1);
    container->Remove(shell, ZYLKRNContainer::ZYLKeepDependancies);
  }
}

}  // namespace

// --- composite volume

ZYLSubdCompositeVolume* ZYLSubdVolume::RetrieveCompositeVolume() {
  ZYLCXShell* shell = GetFirstShell();
  if (!shell) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdCompositeShell* composite = shell->GetComposite();
  return composite ? composite->GetCompositeFederator() : nullptr;
}

ZYLSubdCompositeVolume* ZYLSubdVolume::CreateCompositeVolume() {
  // Every shell is checked before anything is bound.
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    short location = 0;
    ZYLCXShell* shell = ShellAt(i, &location);
    if (!shell) continue;
    RequiredComposite(shell, __LINE__);
    if (location != 1 && location != -1) ZYLSubdVolumeCompositesRaise(ZYLSubdErrInvalidLocation, __LINE__);
  }
  auto* composite = new ZYLSubdCompositeVolume();
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    short location = 0;
    ZYLCXShell* shell = ShellAt(i, &location);
    if (!shell) continue;
    if (location == 1)
      composite->LinkExternalCompositeShell(shell->GetComposite(), shell->GetOriVsFederator());
    else
      composite->LinkInternalCompositeShell(shell->GetComposite(), shell->GetOriVsFederator());
  }
  return composite;
}

int32_t ZYLSubdVolume::GetNbComponents() {
  int32_t count = 0;
  ForEachShell([&](ZYLCXShell* shell) { count += RequiredComposite(shell, __LINE__)->GetComponents().GetCount(); });
  return count;
}

void ZYLSubdVolume::CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean keep) {
  if (!results) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < results->GetCount(); ++i) ZYLSubdVolumeAt(*results, i, __LINE__)->UpdateLinks(0);
  if (keep == ZYLSubdFalse) {
    for (int32_t i = 0; i < results->GetCount(); ++i)
      ZYLSubdVolumeAt(*results, i, __LINE__)->DestroyComposites(ZYLSubdFalse);
  } else if (keep == ZYLSubdTrue) {
    for (int32_t i = 0; i < results->GetCount(); ++i) {
      ZYLSubdVolume* volume = ZYLSubdVolumeAt(*results, i, __LINE__);
      if (!volume->RetrieveCompositeVolume()) volume->CreateCompositeVolume();
    }
  } else {
    ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  }
}

void ZYLSubdVolume::DestroyComposites(ZYLSubdBoolean simplify) {
  if (GetFirstShell()) {
    if (ZYLSubdCompositeVolume* composite = RetrieveCompositeVolume()) {
      composite->Isolate();
      delete composite;
    }
  }
  // Every shell's composite goes, whatever one of them raises; the first
  // error is the caller's.
  ZYLSubdFirstError errors;
  ForEachShell(
      [&](ZYLCXShell* shell) { errors.Run([&] { ZYLSubdCompositeShell::DestroyOf(shell, simplify); }); });
  errors.Rethrow();
}

void ZYLSubdVolume::SimplifyConfusion() {
  ZYLSubdVolume* confused = _confused;
  if (!confused) ZYLSubdVolumeCompositesRaise(ZYLSubdErrLinkBroken, __LINE__);
  confused->ForEachShell([](ZYLCXShell* shell) {
    ZYLSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) return;
    composite->Isolate();
    if (shell->GetComposite() == composite) shell->SetComposite(nullptr);
    delete composite;
  });
  if (confused->IsModifiable() != ZYLSubdTrue) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  std::vector<ZYLCXShell*> released;
  confused->ForEachShell([&](ZYLCXShell* shell) { AddReleasedShell(released, shell); });
  confused->LightIsolate();
  delete confused;
  RemoveReleasedShells(released);
  ZYLSubdCompositeVolume* composite = RetrieveCompositeVolume();
  if (!composite) composite = CreateCompositeVolume();
  composite->SetIsInIntersection(ZYLSubdTrue);
}

ZYLSubdCompositeVolume* ZYLSubdVolume::DisjointComposite() {
  ZYLSubdCompositeVolume* composite = RetrieveCompositeVolume();
  if (!composite) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdArrayCompositeShellP& internals = composite->GetInternalCompositeShells();
  // Each shell's composite is checked before anything is detached.
  std::vector<std::pair<ZYLCXShell*, ZYLSubdCompositeShell*>> pairs;
  int32_t met = 0;
  ForEachShell([&](ZYLCXShell* shell) {
    ZYLSubdCompositeShell* shellComposite = RequiredComposite(shell, __LINE__);
    ZYLSubdCompositeShell* expected = nullptr;
    if (pairs.empty())
      expected = composite->GetExternalCompositeShell();
    else if (met < internals.GetCount())
      expected = internals[met++];
    if (shellComposite != expected) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    if (shell->GetExplicitShell() != shell) ZYLSubdVolumeCompositesRaise(ZYLSubdErrInvalidBoolean, __LINE__);
    pairs.emplace_back(shell, shellComposite);
  });
  if (met != internals.GetCount()) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  for (auto& [shell, shellComposite] : pairs) shellComposite->UnlinkShell(shell);
  return composite;
}

void ZYLSubdVolume::RetrieveAdjacentTrimmedOccurences(ZYLSubdArrayOccurenceP& volumes) {
  ZYLSubdCompositeVolume* composite = RequiredCompositeVolume(__LINE__);
  ZYLSubdArrayCompositeVolumeP adjacent(ZYLSubdVolumeAdjacentGrowth);
  composite->RetrieveAdjacentCompositeVolumes(adjacent);
  for (int32_t i = 0; i < adjacent.GetCount(); ++i) {
    ZYLSubdVolume* volume = adjacent[i] ? adjacent[i]->RetrieveVolume() : nullptr;
    if (!volume) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    volumes.Add(volume);
  }
}

void ZYLSubdVolume::PropagateManifolds(ZYLCXDomain* lump, ZYLSubdArrayOccurenceP* filter) {
  ZYLSubdCompositeVolume* composite = RequiredCompositeVolume(__LINE__);
  if (ZYLCXDomain* manifold = composite->GetManifold()) {
    if (lump && lump != manifold) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    return;
  }
  if (!_class) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  if (!lump) {
    ZYLCXBody* body = GetParameters()->GetActiveBody();
    if (!body) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    lump = body->CreateLumpInContainer();
    if (!lump) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    body->AddDomainImpl(lump);
  }
  lump->AddCellImpl(_class, 1);
  composite->SetManifold(lump);
  ZYLSubdArrayOccurenceP adjacent(ZYLSubdVolumeAdjacentGrowth);
  RetrieveAdjacentTrimmedOccurences(adjacent);
  for (int32_t i = 0; i < adjacent.GetCount(); ++i)
    if (!filter || filter->Find(adjacent[i]) >= 0) adjacent[i]->PropagateManifolds(lump, filter);
}

void ZYLSubdVolume::BuildTrimmedOccurence(ZYLBody* body, ZYLDomain* domain, ZYLSubdArrayOccurenceP& volumes,
                                          ZYLSubdArrayOccurenceP& results) {
  auto* cxDomain = domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
  if (!body || !cxDomain) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  // 1. The immersed skins of the volumes' composites.
  ZYLSubdArrayIntersectionSkinP skins(ZYLSubdVolumeSkinsGrowth);
  for (int32_t i = 0; i < volumes.GetCount(); ++i)
    ZYLSubdVolumeAt(volumes, i, __LINE__)->RequiredCompositeVolume(__LINE__)->RetrieveImmersedIS(skins);
  // 2. Each skin unites the composites on its sides.
  ZYLSubdArrayCompositeVolumeP composites(ZYLSubdVolumeResultsGrowth);
  for (int32_t i = 0; i < skins.GetCount(); ++i) {
    ZYLSubdCompositeVolume* united = skins[i]->UniteAdjacentComposites();
    if (!united) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    switch (united->GetHasAdjacentComposites()) {
      case ZYLSubdFalse: composites.FindOrAdd(united); break;
      case ZYLSubdTrue: break;
      default: ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
  // 3. The united composites build their volumes.
  ZYLSubdArrayOccurenceP trimmed(ZYLSubdVolumeResultsGrowth);
  for (int32_t i = 0; i < composites.GetCount(); ++i) {
    composites[i]->Connections();
    ZYLSubdVolume* volume = composites[i]->RetrieveVolume();
    if (!volume) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    results.Add(volume);
    trimmed.Add(volume);
  }
  // 4. The former volumes leave the domain; those not united stay.
  ZYLSubdArrayOccurenceP kept(ZYLSubdVolumeResultsGrowth);
  std::vector<ZYLCXShell*> released;
  {
    struct KeepActive {
      ZYLCXDomain* domain;
      int previous;
      ~KeepActive() { domain->KeepActiveOnLastRemoveFrom(previous); }
    } keepActive{cxDomain, cxDomain->KeepActiveOnLastRemoveFrom(1)};
    for (int32_t i = 0; i < volumes.GetCount(); ++i) {
      ZYLSubdVolume* volume = ZYLSubdVolumeAt(volumes, i, __LINE__);
      ZYLCXCell* cell = volume->_class;
      if (!cell) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
      cell->AddReference(cxDomain);
      cxDomain->RemoveCellImpl(cell);
      if (ZYLSubdCompositeVolume* composite = volume->RetrieveCompositeVolume()) {
        results.Add(volume);
        trimmed.Add(volume);
        kept.Add(volume);
        composites.FindOrAdd(composite);
        continue;
      }
      switch (volume->IsModifiable()) {
        case ZYLSubdTrue:
          volume->ForEachShell([&](ZYLCXShell* shell) { AddReleasedShell(released, shell); });
          volume->LightIsolate();
          delete volume;
          break;
        case ZYLSubdFalse: break;
        default: ZYLSubdVolumeCompositesRaise(ZYLSubdErrInvalidBoolean, __LINE__);
      }
      cell->ReleaseReference(cxDomain);
    }
  }
  // 5. Nothing of the former volumes is left in the domain.
  if (cxDomain->GetNbCellUses() != 0) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  RemoveReleasedShells(released);
  // 6. The immersed skins go with their faces.
  for (int32_t i = 0; i < skins.GetCount(); ++i) {
    skins[i]->DestroyFaces();
    delete skins[i];
  }
  // 7. The first trimmed volume stays in the domain, each further one in a
  // domain of its own.
  for (int32_t i = 0; i < trimmed.GetCount(); ++i) {
    ZYLCXCell* cell = ZYLSubdVolumeAt(trimmed, i, __LINE__)->_class;
    if (!cell) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    if (i == 0) {
      cxDomain->AddCellImpl(cell, 1);
      continue;
    }
    ZYLDomain* added = body->CreateDomain(cxDomain->GetLowDimension(), 3, 3);
    auto* cxAdded = added ? dynamic_cast<ZYLCXDomain*>(added->GetImpl()) : nullptr;
    if (!cxAdded) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    body->AddDomain(added);
    cxAdded->AddCellImpl(cell, 1);
  }
  // 8. The kept volumes let go of the reference of step 4.
  for (int32_t i = 0; i < kept.GetCount(); ++i) ZYLSubdVolumeAt(kept, i, __LINE__)->_class->ReleaseReference(cxDomain);
  // 9. The composites go, with simplification: each of them, whatever the
  // simplification of one raises; the first error is the caller's. The
  // cells each will simplify are taken first: the simplification of one
  // may rebuild the body, and the others' skins would name the cells it
  // replaced.
  ZYLSubdFirstError simplified;
  for (int32_t i = 0; i < composites.GetCount(); ++i)
    simplified.Run([&] { composites[i]->HoldCellsToSimplify(); });
  for (int32_t i = 0; i < composites.GetCount(); ++i) {
    std::unique_ptr<ZYLSubdCompositeVolume> composite(composites[i]);
    simplified.Run([&composite] { composite->Destroy(ZYLSubdTrue); });
  }
  simplified.Rethrow();
  // 10. The check.
  if (GetSubdDebug()->GetCheck()) {
    for (int32_t i = 0; i < results.GetCount(); ++i) results[i]->SubdCheck();
    ZYLKRNOutput::GetStandardOutput() << "SUBD BuildTrimmedOccurence CHECK OUT" << "\n";
  }
}

ZYLSubdOccurence* ZYLSubdVolume::DuplicateInBody(ZYLCXBody* body) {
  ZYLSubdCompositeVolume* composite = RequiredCompositeVolume(__LINE__);
  if (!body) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  if (GetSubdDebug()->GetDumpCmp()) {
    ZYLKRNOutput::GetStandardOutput() << "DuplicateInBody" << "\n";
    composite->Dump();
  }
  ZYLSubdCompositeVolume* copy = composite->BuildCopy();
  if (!copy) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  // The active body is the target while the copy builds its volume, and
  // the former one again afterwards, whatever the building raises; a copy
  // that built nothing goes with its shells.
  ZYLSubdActiveBodyScope active(body);
  try {
    return copy->BuildVolume();
  } catch (...) {
    try {
      copy->Reset();
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
    }
    delete copy;
    throw;
  }
}

// --- the 3D disconnection

void ZYLSubdVolume::Create3DGraphObjects(ZYLSubdArray3DConnectorP* connectors, ZYLSubd3DPath* path) {
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    short location = 0;
    ZYLCXShell* shell = ShellAt(i, &location);
    if (!shell) continue;
    if (location != 1 && location != -1) ZYLSubdVolumeCompositesRaise(ZYLSubdErrInvalidLocation, __LINE__);
    shell->Create3DGraphObjects(connectors, location == 1 ? path : nullptr);
  }
  ZYLSubdArrayOccurenceP* skins = GetLowerDimContents();
  if (!skins) return;
  for (int32_t i = 0; i < skins->GetCount(); ++i) {
    auto* skin = dynamic_cast<ZYLSubdIntersectionSkin*>((*skins)[i]);
    if (!skin) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    if (skin->GetHasFreeEdges() == ZYLSubdTrue) {
      const std::string stars = " " + std::string(ZYLSubdVolumeStarWidth, '*');
      ZYLKRNOutput::GetStandardOutput()
          << "\n"
          << stars.c_str() << "\n"
          << "Une skin ne peut decouper le volume car elle contient des bords libres immerges dans le volume" << "\n"
          << stars.c_str() << "\n"
          << "\n";
      ZYLTopRaise(new ZYLTopObInError(ZYLSubdVolumeIncompleteSplit, "TopObInIncompleteSplit", "BrepTopology"),
                  ZYLSubdVolumeCompositesSource, __LINE__);
    }
    skin->CreateInternal3DGraphObjects(connectors);
  }
  skins->Flush();
}

ZYLSubdStatus ZYLSubdVolume::CutSelfOnSkins(ZYLSubdArrayOccurenceP* pieces) {
  if (!pieces) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  // 1.
  const bool check = GetSubdDebug()->GetCheck() != 0;
  const bool dump = GetSubdDebug()->GetDumpCmp() != 0;
  ZYLSubdArrayOccurenceP results(ZYLSubdVolumeResultsGrowth);
  const int32_t skinCount = GetLowerDimContentsCount();
  // 2. A frozen volume may not be cut along a boundary that changed.
  if (IsModifiable() == ZYLSubdFalse && BoundaryIsTouched() != ZYLSubdFalse)
    ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  // 3.
  const int32_t componentsBefore = check ? GetNbComponents() : 0;
  const int32_t isoCount = GetIsoDimContentsCount();
  // 4.
  GetIsolateGarbage();
  ZYLSubdIntersectionSkin::ResetIds();
  UpdateLinks(1);
  // 5. The graph: on an error it is cleaned without the live-count check,
  // so that the first error goes through.
  auto graph = std::make_unique<ZYLSubd3DGraph>();
  try {
    auto path = std::make_unique<ZYLSubd3DPath>();
    try {
      Create3DGraphObjects(graph->Get3DConnectors(), path.get());
    } catch (...) {
      // The path is still ours: its bars go with it.
      try {
        path->Destroy3DBars();
      } catch (ZYLErrorException& e) {
        if (ZYLError* error = e.Take()) error->Flush();
      }
      throw;
    }
    if (dump) {
      ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
      out << std::string(ZYLSubdVolumeGraphDumpWidth, '=').c_str() << "\n"
          << "Volume::Disconnect : Dump du GRAPHE." << "\n";
      ZYLSubdArray3DConnectorP* connectors = graph->Get3DConnectors();
      for (int32_t i = 0; i < connectors->GetCount(); ++i) (*connectors)[i]->SubdDump();
      out << "Fin Dump GRAPHE." << "\n" << "\n";
    }
    graph->CreateConnected3DBarSets(path.release());
    graph->ProcessConnected3DBarSets();
    graph->BuildContourTree();
    graph->Create3DGraphVolumes();
    graph->CreateVolumes(this, &results);
  } catch (...) {
    graph->Clean(0);
    throw;
  }
  // 6.
  graph->Clean();
  for (int32_t i = 0; i < results.GetCount(); ++i) ZYLSubdVolumeAt(results, i, __LINE__)->Flatten();
  if (isoCount != 0) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  graph.reset();
  // 7.
  if (dump) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "Volume::Disconnect : Dump des composites resultats." << "\n";
    for (int32_t i = 0; i < results.GetCount(); ++i) {
      ZYLSubdVolume* volume = ZYLSubdVolumeAt(results, i, __LINE__);
      out << "   Volume : " << static_cast<const void*>(volume) << "\n";
      volume->ForEachShell([&](ZYLCXShell* shell) { RequiredComposite(shell, __LINE__)->Dump(); });
    }
  }
  // 8. Every inner skin gives one component to each side.
  if (check) {
    int32_t componentsAfter = 0;
    for (int32_t i = 0; i < results.GetCount(); ++i)
      componentsAfter += ZYLSubdVolumeAt(results, i, __LINE__)->GetNbComponents();
    if (componentsAfter != componentsBefore + 2 * skinCount) {
      const std::string pounds(ZYLSubdVolumeCheckWidth, '#');
      ZYLKRNOutput::GetStandardOutput()
          << pounds.c_str() << "\n"
          << "#  PB de DISCONNECT 3D : Le nombre de Components attendu n'est pas atteint." << "\n"
          << "#     Volume de Tag [" << static_cast<unsigned long>(_class ? _class->GetPersistentTag() : 0) << "]"
          << "\n"
          << pounds.c_str() << "\n";
      ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
  // 9.
  pieces->Concat(results);
  return ZYLSubdStatusReplaced;
}

// --- self-intersection

namespace {

// The geometric factory of the volume's concrete cell: the one of the body
// the cell is active in, else the engine's current one.
ZYLGeoFactory* ZYLSubdVolumeFactoryOf(ZYLCXCell* cell) {
  ZYLCXBody* body = cell ? cell->GetActiveBody() : nullptr;
  ZYLBody* bodyItf = body ? body->GetBodyInterface() : nullptr;
  if (bodyItf && bodyItf->GetFactory()) return bodyItf->GetFactory();
  return IsFactorySet() ? GetFactory() : nullptr;
}

// The subdivision face of a listed cell (a face), else null.
ZYLSubdFace* ZYLSubdVolumeListedFace(ZYLCell* cell) {
  auto* face = cell ? dynamic_cast<ZYLCXFace*>(cell->GetImpl()) : nullptr;
  return face ? face->GetSubdFace() : nullptr;
}

}  // namespace

ZYLSubdBoolean ZYLSubdVolume::CheckSelfIntersection(ZYLListPtrZYLCell* faces, int stopAtFirst) {
  ZYLGeoFactory* factory = ZYLSubdVolumeFactoryOf(_class);
  if (!factory) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  // Every shell is checked first: nothing to clean up after these.
  std::vector<ZYLCXShell*> shells;
  for (int32_t i = 0; i < _domains.Size(); ++i) {
    ZYLCXShell* shell = ShellAt(i);
    if (!shell) ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
    shells.push_back(shell);
  }
  ZYLBody* scratch = factory->CreateBody();
  auto* scratchImpl = scratch ? dynamic_cast<ZYLCXBody*>(scratch->GetImpl()) : nullptr;
  if (!scratchImpl) {
    if (scratch) factory->Remove(static_cast<ZYLBaseUnknown*>(scratch));
    ZYLSubdVolumeCompositesRaise(ZYLSubdErrAbort, __LINE__);
  }
  // The active body comes back on every exit, after the clean-up: the
  // scratch body is gone by then.
  ZYLSubdActiveBodyScope active(scratchImpl);
  GetParameters()->SetSubdSession(ZYLSubdTrue);
  ZYLSubdBoolean answer = ZYLSubdFalse;
  const bool stop = stopAtFirst == 1;
  auto test = [&](ZYLSubdFace* face, ZYLSubdFace* other) {
    if (face->CheckGeometricIntersection(other) > 0) answer = ZYLSubdTrue;
    return stop && answer == ZYLSubdTrue;
  };
  try {
    if (faces) {
      std::vector<ZYLSubdFace*> listed;
      std::unordered_set<const ZYLSubdFace*> inList;
      for (int i = 1; i <= faces->Size(); ++i)
        if (ZYLSubdFace* face = ZYLSubdVolumeListedFace((*faces)[i])) {
          listed.push_back(face);
          inList.insert(face);
        }
      // The unordered pairs of listed faces already tested.
      std::set<std::pair<const ZYLSubdFace*, const ZYLSubdFace*>> tested;
      bool done = false;
      for (ZYLSubdFace* face : listed) {
        for (ZYLCXShell* shell : shells) {
          const ZYLSubdArrayBoundingFaceP& shellFaces = shell->GetFaces();
          for (int32_t g = 0; g < shellFaces.GetCount() && !done; ++g) {
            ZYLSubdFace* other = shellFaces[g];
            if (!other || other == face) continue;
            if (inList.count(other)) {
              const auto pair = std::less<const ZYLSubdFace*>{}(face, other) ? std::make_pair(face, other)
                                                                              : std::make_pair(other, face);
              if (!tested.insert(pair).second) continue;
            }
            done = test(face, other);
          }
          if (done) break;
        }
        if (done) break;
      }
    } else {
      bool done = false;
      for (size_t i = 0; i < shells.size() && !done; ++i) {
        const ZYLSubdArrayBoundingFaceP& mine = shells[i]->GetFaces();
        for (int32_t k = 0; k < mine.GetCount() && !done; ++k) {
          ZYLSubdFace* face = mine[k];
          for (size_t j = i; j < shells.size() && !done; ++j) {
            const ZYLSubdArrayBoundingFaceP& theirs = shells[j]->GetFaces();
            const int32_t end = j == i ? k : theirs.GetCount();
            for (int32_t g = 0; g < end && !done; ++g)
              if (theirs[g] && theirs[g] != face) done = test(face, theirs[g]);
          }
        }
      }
    }
    GetParameters()->SetSubdSession(ZYLSubdFalse);
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
  } catch (ZYLErrorException& e) {
    // The clean-up of the error path lets nothing of its own through: the
    // scratch body goes and the first error passes.
    GetParameters()->SetSubdSession(ZYLSubdFalse);
    try {
      ZYLSubdBooleanCleaner(scratchImpl, nullptr, 1);
    } catch (ZYLErrorException& cleaning) {
      if (ZYLError* error = cleaning.Take()) error->Flush();
    }
    factory->Remove(static_cast<ZYLBaseUnknown*>(scratch));
    if (ZYLError* error = e.Peek()) {
      ZYLKRNOutput::GetStandardOutput() << error->GetMessageText(1) << "\n";
      error->PrintHistory();
    }
    throw;
  } catch (...) {
    GetParameters()->SetSubdSession(ZYLSubdFalse);
    factory->Remove(static_cast<ZYLBaseUnknown*>(scratch));
    throw;
  }
  factory->Remove(static_cast<ZYLBaseUnknown*>(scratch));
  return answer;
}
