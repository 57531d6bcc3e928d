#include "ZYLTopologicalOperator.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCXTopology.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLCloneManager.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathTransformation.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLTopologicalOperatorSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLTopologicalOperator";

// Kinds of OptimizeOnBody.
constexpr short OptimizeFirstBody = 1;
constexpr short OptimizeSecondBody = 2;
// Report written by a full duplication: a modification, objects that stand
// for themselves left out.
constexpr int DuplicationReportType = ZYLKRNJournalItem::Modification;
constexpr int DuplicationReportFlag = 1;
// Initial slots of the result arrays of a mutual split.
constexpr int32_t SplitResultSlots = 4;
// Dimensions of the cells.
constexpr short OperatorVertexDimension = 0;
constexpr short OperatorEdgeDimension = 1;
constexpr short OperatorFaceDimension = 2;
constexpr short OperatorVolumeDimension = 3;
// Domains as the clones make them: in space.
constexpr short CloneLocationDimension = 3;
constexpr short CloneLocation = 3;

// The modeler object behind an interface object, null when there is none
// or when it was removed from its container.
template <class T>
T* OperatorLiveImpl(const ZYLBaseUnknown* object) {
  if (!object) return nullptr;
  auto* impl = dynamic_cast<T*>(ZYLKRNObject::FromInterface(object));
  return impl && !impl->IsDeleted() ? impl : nullptr;
}

// Holds a face frozen while the two faces of a mutual split are cut: the
// subdivision then cuts a copy of it in the active body, and the face stays
// whole in the shells that list it (cut in place, its subdivision face
// would be isolated and deleted while those shells still name it). A face
// frozen before is left as it was; the freeze set here is lifted on every
// exit.
class OperatorSplitFreeze {
 public:
  explicit OperatorSplitFreeze(ZYLCXCell* face) : _face(face && !face->IsFrozen() ? face : nullptr) {
    if (_face) _face->SetFrozen(1);
  }
  ~OperatorSplitFreeze() {
    if (_face) _face->SetFrozen(0);
  }
  OperatorSplitFreeze(const OperatorSplitFreeze&) = delete;
  OperatorSplitFreeze& operator=(const OperatorSplitFreeze&) = delete;

 private:
  ZYLCXCell* _face;
};

// The holds without referrer that a cell's own subdivision objects take on
// it (one each: the vertex's or edge's occurrences, the face's subdivision
// face, the volume's subdivision volume); none for other objects.
size_t OperatorOwnSubdivisionHolds(const ZYLKRNObject* object) {
  const auto* cell = dynamic_cast<const ZYLCXCell*>(object);
  if (!cell) return 0;
  switch (cell->GetLowDimension()) {
    case OperatorVertexDimension:
    case OperatorEdgeDimension:
      return static_cast<size_t>(cell->GetNbOccurences());
    case OperatorFaceDimension: {
      const auto* face = dynamic_cast<const ZYLCXFace*>(cell);
      return face && face->GetSubdFace() ? 1 : 0;
    }
    case OperatorVolumeDimension: {
      const auto* volume = dynamic_cast<const ZYLCXVolume*>(cell);
      return volume && volume->GetSubdVolume() ? 1 : 0;
    }
    default:
      return 0;
  }
}

// An object is left unused when no live modeler object references it and
// nothing else holds it but its own subdivision objects: any other hold
// without referrer (a caller's reference, a rebuild's lock) keeps it.
bool OperatorLeftUnused(const ZYLKRNObject* object) {
  const std::vector<ZYLKRNObject*>& referrers = object->GetReferrers();
  if (object->GetUseCount() != referrers.size()) return false;
  size_t anonymous = 0;
  for (const ZYLKRNObject* referrer : referrers) {
    if (!referrer)
      ++anonymous;
    else if (!referrer->IsDeleted())
      return false;
  }
  return anonymous <= OperatorOwnSubdivisionHolds(object);
}

// Removes object from its container with its dependents: the topology
// objects below it that are implicit, removable and left unused go in
// turn, from the top down, as long as one goes; withExplicit, every object
// below it (geometry too) that is removable and left unused, explicit or
// not. They are found again by tag, since a removal may free them.
void RemoveWithDependents(ZYLKRNContainer* container, ZYLCXTopology* object, bool withExplicit = false) {
  std::vector<uint32_t> below;
  if (withExplicit) {
    // Everything the object uses, directly or not, geometry included.
    std::unordered_set<ZYLKRNObject*> seen{object};
    std::vector<ZYLKRNObject*> pending{object};
    while (!pending.empty()) {
      ZYLKRNObject* next = pending.back();
      pending.pop_back();
      for (ZYLKRNObject* link : next->GetLinks())
        if (link && link->GetContainer() == container && seen.insert(link).second) {
          below.push_back(link->GetPersistentTag());
          pending.push_back(link);
        }
    }
  } else {
    ZYLListPtrZYLIKRNObject links;
    object->GetAllLinks(links);
    for (ZYLKRNObject* link : links)
      if (dynamic_cast<ZYLCXTopology*>(link) && link->GetContainer() == container)
        below.push_back(link->GetPersistentTag());
  }
  container->Remove(object, ZYLIKRNContainer::ZYLRemoveDependancies);
  for (bool removed = true; removed;) {
    removed = false;
    for (const uint32_t tag : below) {
      ZYLKRNObject* dependent = container->FindObjectFromTag(tag);
      if (!dependent || (dependent->IsExplicit() && !withExplicit) || !dependent->IsRemovable() ||
          !OperatorLeftUnused(dependent))
        continue;
      container->Remove(dependent, ZYLIKRNContainer::ZYLRemoveDependancies);
      removed = true;
    }
  }
}

// Reports in a journal the deletion of every face, edge and vertex that a
// container removes while it is installed; implicit events are on meanwhile.
// Both are undone when it goes, on every path.
class ZYLDeletionJournalScope final : public ZYLKRNDeletionCallback {
 public:
  ZYLDeletionJournalScope(ZYLKRNContainer* container, ZYLKRNJournalList* journal)
      : _container(container), _journal(journal) {
    if (!_container || !_journal) return;
    _container->AddDeletionCallback(this);
    _installed = true;
    ZYLKRNDebug::ActivateImplicitEvents();
  }
  ~ZYLDeletionJournalScope() override {
    if (!_installed) return;
    ZYLKRNDebug::DesactivateImplicitEvents();
    _container->RemoveDeletionCallback(this);
  }
  ZYLDeletionJournalScope(const ZYLDeletionJournalScope&) = delete;
  ZYLDeletionJournalScope& operator=(const ZYLDeletionJournalScope&) = delete;

  void ObjectDeleted(ZYLKRNObject* object) override {
    auto* cell = dynamic_cast<ZYLCXCell*>(object);
    if (!cell || cell->GetLowDimension() > OperatorFaceDimension) return;
    auto* geometry = dynamic_cast<ZYLGeometry*>(cell->GetInterface());
    if (!geometry) return;
    ZYLListPtrZYLGeometry deleted;
    deleted.Append(geometry);
    _journal->ReportDeletion(deleted);
  }

 private:
  ZYLKRNContainer* _container;
  ZYLKRNJournalList* _journal;
  bool _installed = false;
};

// The memory of a domain: a shell its own size and a pointer per face, a
// lump its own size and a pointer per volume, a loop its own size.
int OperatorDomainMemory(const ZYLCXDomain* domain) {
  if (!domain) return 0;
  const int32_t type = domain->GetType();
  if (type == ZYLCXShell::TypeNumber)
    return static_cast<int>(sizeof(ZYLCXShell) + sizeof(void*) * static_cast<size_t>(domain->GetNbCellUses()));
  if (type == ZYLCXLump::TypeNumber)
    return static_cast<int>(sizeof(ZYLCXLump) + sizeof(void*) * static_cast<size_t>(domain->GetNbCellUses()));
  if (type == ZYLCXLoop::TypeNumber) return static_cast<int>(sizeof(ZYLCXLoop));
  return 0;
}

// The memory of the located domains of a face or a volume.
int OperatorDomainsMemory(const ZYLCXCell* cell) {
  const ZYLCXLocatedDomains& domains = cell->GetDomainsOrNone();
  int memory = 0;
  for (int32_t i = 0; i < domains.Size(); ++i) memory += OperatorDomainMemory(domains[i]);
  return memory;
}

// Removes the topology object behind object with its dependents, each
// face, edge and vertex that goes reported deleted in journal (when given).
// Nothing for a null object, one without implementation or removed.
void RemoveJournalled(ZYLBaseUnknown* object, ZYLKRNJournalList* journal) {
  auto* impl = OperatorLiveImpl<ZYLCXTopology>(object);
  ZYLKRNContainer* container = impl ? impl->GetContainer() : nullptr;
  if (!container) return;
  ZYLDeletionJournalScope listener(container, journal);
  RemoveWithDependents(container, impl);
}

// One face or volume: its own size, its domains and its subdivision
// object's share (0 without one).
void CountWithDomains(const ZYLCXCell* cell, size_t cellSize, size_t share, int& cells, int& cellsMemory) {
  ++cells;
  cellsMemory += static_cast<int>(cellSize + share) + OperatorDomainsMemory(cell);
}

// One edge or vertex of count subdivision objects: the cell costs its own
// size and a pointer per object, each object its own size.
void CountWithOccurences(int32_t count, size_t cellSize, size_t occurenceSize, int& cells, int& cellsMemory,
                         int& occurences, int& occurencesMemory) {
  ++cells;
  cellsMemory += static_cast<int>(cellSize + sizeof(void*) * static_cast<size_t>(count));
  occurences += count;
  occurencesMemory += static_cast<int>(occurenceSize * static_cast<size_t>(count));
}

}  // namespace

// ------------------------------------------------------------------ state

ZYLTopologicalOperator::ZYLTopologicalOperator(ZYLGeoFactory* factory, ZYLKRNJournalList* journal,
                                               ZYLBody* creationBody)
    : _Factory(factory), _CreationBody(creationBody), _Journal(journal) {
  if (!_Factory) return;
  _ReplacedEngineFactory = ::IsFactorySet() ? ::GetFactory() : nullptr;
  ::SetFactory(_Factory);
  _EngineFactory = _Factory;
}

ZYLTopologicalOperator::~ZYLTopologicalOperator() {
  _Factory = nullptr;
  _TraceMode = 0;
  if (ZYLCXBody* fallback = _CreationBodyOfLastCentury) {
    _CreationBodyOfLastCentury = nullptr;
    try {
      if (!fallback->IsDeleted())
        if (ZYLKRNContainer* container = fallback->GetContainer())
          RemoveWithDependents(container, fallback);
    } catch (...) {
      // A destructor raises nothing: the body stays in its container.
    }
    fallback->KRNRelease();
  }
  _CreationBody = nullptr;
  _Journal = nullptr;
  _IntermediateJournal = nullptr;
  // The engine gets back the factory it had, unless another took the
  // operator's place meanwhile.
  if (_EngineFactory && ::IsFactorySet() && ::GetFactory() == _EngineFactory) ::SetFactory(_ReplacedEngineFactory);
  _EngineFactory = _ReplacedEngineFactory = nullptr;
}

void ZYLTopologicalOperator::SetTraceMode(int mode) { _TraceMode = static_cast<int16_t>(mode & 0xFFFF); }

void ZYLTopologicalOperator::OptimizeOnBody(short kind) {
  if (kind == OptimizeFirstBody) _OptimizeOnFirstBody = 1;
  if (kind == OptimizeSecondBody) _OptimizeOnSecondBody = 1;
}

ZYLCXBody* ZYLTopologicalOperator::GetCreationBodyOfLastCentury(const char* caller) {
  if (_CreationBody) return dynamic_cast<ZYLCXBody*>(_CreationBody->GetImpl());
  ZYLKRNOutput& errors = ZYLKRNOutput::GetErrorOutput();
  errors << "<<**SetCreationBody MUST BE specify for ZYLTopologicalOperator::" << (caller ? caller : "") << "\n";
  errors << "    Unexpected result or behavior may occur, PLEASE CORRECT IT " << "\n";
  if (!_CreationBodyOfLastCentury) {
    if (!_Factory) {
      errors << "<<** ZYLTopologicalOperator:: with No ZYLGeoFactory specifies " << "\n";
      ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopologicalOperatorSource, 10);
    }
    ZYLBody* body = _Factory->CreateBody();
    auto* impl = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
    if (!impl) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopologicalOperatorSource, 20);
    impl->KRNAddRef();
    _CreationBodyOfLastCentury = impl;
  }
  return _CreationBodyOfLastCentury;
}

// ----------------------------------------------------------------- clones

ZYLBody* ZYLTopologicalOperator::CloneBody(ZYLBody* body) { return body ? CloneBodies(&body, 1) : nullptr; }

ZYLBody* ZYLTopologicalOperator::CloneBodies(ZYLBody** bodies, int count) {
  if (!bodies || count <= 0 || !_Factory) return nullptr;
  ZYLBody* clone = _Factory->CreateBody();
  if (!clone) return nullptr;
  for (int b = 0; b < count; ++b) {
    ZYLBody* body = bodies[b];
    if (!body) continue;
    for (int i = 1, n = body->GetNbDomains(); i <= n; ++i)
      if (ZYLDomain* domain = CloneDomain(clone, body->GetDomain(i))) clone->AddDomain(domain);
  }
  return clone;
}

ZYLDomain* ZYLTopologicalOperator::CloneDomain(ZYLBody* target, ZYLDomain* source) {
  if (!target || !source) return nullptr;
  const short dimension = source->GetLowDimension();
  ZYLDomain* domain = target->CreateDomain(dimension, CloneLocationDimension, CloneLocation);
  if (!domain) return nullptr;
  for (int i = 1, n = source->GetNbCellUses(); i <= n; ++i) {
    short orientation = 1;
    ZYLCell* cell = source->GetCell(i, &orientation);
    if (!cell) continue;
    if (dimension == OperatorVolumeDimension) {
      if (ZYLVolume* volume = CloneVolume(target, dynamic_cast<ZYLVolume*>(cell))) domain->AddCell(volume, orientation);
    } else {
      domain->AddCell(cell, orientation);
    }
  }
  return domain;
}

ZYLVolume* ZYLTopologicalOperator::CloneVolume(ZYLBody* target, ZYLVolume* source) {
  if (!target || !source) return nullptr;
  ZYLVolume* volume = target->CreateVolume();
  if (!volume) return nullptr;
  std::unique_ptr<ZYLBoundaryIterator> faces(source->CreateBoundaryIterator());
  if (!faces) return volume;
  ZYLDomain* current = nullptr;
  short side = 1, newDomain = 0;
  ZYLDomain* sourceDomain = nullptr;
  while (ZYLCell* face = faces->Next(&side, &sourceDomain, &newDomain)) {
    if ((newDomain || !current) && sourceDomain)
      current = target->CreateDomain(sourceDomain->GetLowDimension(), sourceDomain->GetHighDimension(),
                                     sourceDomain->GetLocation());
    volume->AddBoundingCell(face, side, current);
  }
  return volume;
}

// --------------------------------------------------------------- removals

void ZYLTopologicalOperator::RemoveBody(ZYLBody* body) { RemoveJournalled(body, _Journal); }

void ZYLTopologicalOperator::RemoveBodyWithItsOwnTopology(ZYLBody* body) {
  auto* impl = OperatorLiveImpl<ZYLCXBody>(body);
  if (ZYLKRNContainer* container = impl ? impl->GetContainer() : nullptr)
    RemoveWithDependents(container, impl, true);
}

void ZYLTopologicalOperator::RemoveCell(ZYLCell* cell) { RemoveJournalled(cell, _Journal); }

void ZYLTopologicalOperator::RemoveCellFromBody(ZYLCell* cell, ZYLBody* body) {
  auto* bodyImpl = OperatorLiveImpl<ZYLCXBody>(body);
  auto* cellImpl = OperatorLiveImpl<ZYLCXTopology>(cell);
  ZYLCXFace* face = cellImpl ? cellImpl->CastToFace() : nullptr;
  if (!bodyImpl || !face) return;
  bodyImpl->Activate();
  if (face->GetActiveBody() == bodyImpl) {
    if (face->GetNumberOfUpwardLinks(1) > 0) return;
    face->NoUpwardLinksDepthInactivate(1);
  }
  if (_Journal && !face->IsActive()) {
    // The face and what lies below it, outside the body's activation, go.
    ZYLListPtrZYLCell cells, below;
    cells.Append(face->GetCellInterface());
    face->GetAllCells(below, -1);
    for (int i = 1; i <= below.Size(); ++i) cells.Append(below[i]);
    for (int i = 1; i <= cells.Size(); ++i) {
      auto* impl = dynamic_cast<ZYLCXTopology*>(cells[i] ? cells[i]->GetImpl() : nullptr);
      if (!impl || impl->GetActiveBody() == bodyImpl) continue;
      ZYLListPtrZYLGeometry deleted;
      deleted.Append(cells[i]);
      _Journal->ReportDeletion(deleted);
    }
  }
  if (ZYLKRNContainer* container = face->GetContainer()) RemoveWithDependents(container, face);
}

void ZYLTopologicalOperator::CleanNewerUnused(ZYLBody* body) {
  if (auto* impl = OperatorLiveImpl<ZYLCXBody>(body)) impl->CleanNewerUnused(0);
}

// ------------------------------------------------------ duplication, boxes

void ZYLTopologicalOperator::FullDuplicateCell(ZYLCell* cell, ZYLBody* body, ZYLCell*& result) {
  if (!body || !cell || !_Factory) return;
  auto* target = OperatorLiveImpl<ZYLCXBody>(body);
  auto* source = OperatorLiveImpl<ZYLCXCell>(cell);
  if (!target || !source) return;
  // Under the identity, an object the manager is not given is shared by
  // the copy: every topology object below the cell is given too, so that
  // the copy takes none of them from the cell (geometry is shared).
  ZYLListPtrZYLIKRNObject links;
  source->GetAllLinks(links);
  ZYLCXCloneBodyScope scope(target);
  ZYLTransfoManager manager(_Factory, ZYLMathTransformation(), 0);
  manager.Add(source);
  for (ZYLKRNObject* link : links)
    if (dynamic_cast<ZYLCXTopology*>(link)) manager.Add(link);
  manager.Run();
  ZYLKRNObject* image = manager.ReadImage(source);
  result = image ? dynamic_cast<ZYLCell*>(image->GetInterface()) : nullptr;
  scope.Clear();
  if (_Journal) manager.WriteReport(_Journal, DuplicationReportType, DuplicationReportFlag);
}

void ZYLTopologicalOperator::ResetBoxes(ZYLBody* body) {
  if (auto* impl = OperatorLiveImpl<ZYLCXBody>(body))
    impl->Down(ZYLCXTopology::ScanAll, ZYLCXTopology::ActionResetBox, nullptr, nullptr);
}

void ZYLTopologicalOperator::ForceActivate(ZYLBody* body) {
  auto* impl = OperatorLiveImpl<ZYLCXBody>(body);
  if (!impl) return;
  impl->Activate();
  impl->KeepUpwardLinksInsideBoundaries();
}

void ZYLTopologicalOperator::MutuallySplitFaces(ZYLFace* first, ZYLFace* second, ZYLListPtrZYLFace& firstOnly,
                                                ZYLListPtrZYLFace& secondOnly, ZYLListPtrZYLFace& common) {
  auto* firstImpl = OperatorLiveImpl<ZYLCXCell>(first);
  auto* secondImpl = OperatorLiveImpl<ZYLCXCell>(second);
  if (!firstImpl || !secondImpl) return;
  ZYLCXBody* active = GetParameters()->GetActiveBody();
  ZYLSubdOccurence* firstOccurence = GetOccurence(firstImpl);
  ZYLSubdOccurence* secondOccurence = GetOccurence(secondImpl);
  if (!firstOccurence || !secondOccurence) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopologicalOperatorSource, 40);
  // A face split against itself has no outside part to give.
  if (firstOccurence == secondOccurence) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopologicalOperatorSource, 41);
  const OperatorSplitFreeze firstHeld(firstImpl);
  const OperatorSplitFreeze secondHeld(secondImpl);
  if (active) {
    firstImpl->Activate(active, 1);
    secondImpl->Activate(active, 1);
  }
  ZYLSubdArrayOccurenceP onlyFirst(SplitResultSlots), onlySecond(SplitResultSlots), both(SplitResultSlots);
  firstOccurence->SimplifiedCompatible(secondOccurence, &onlyFirst, &onlySecond, &both, ZYLSubdUnset);
  const ZYLSubdArrayOccurenceP* results[3] = {&onlyFirst, &onlySecond, &both};
  ZYLListPtrZYLFace* lists[3] = {&firstOnly, &secondOnly, &common};
  for (int k = 0; k < 3; ++k)
    for (int32_t i = 0; i < results[k]->GetCount(); ++i) {
      ZYLSubdOccurence* piece = (*results[k])[i];
      ZYLCXCell* cell = piece ? piece->GetClass() : nullptr;
      auto* face = cell ? dynamic_cast<ZYLFace*>(cell->GetCellInterface()) : nullptr;
      if (face) lists[k]->Append(face);
    }
}

// ------------------------------------------------------------------ sizes

void ZYLTopologicalOperator::GetSizes(ZYLBody* body, int& domains, int& domainsMemory, int& volumes,
                                      int& volumesMemory, int& faces, int& facesMemory, int& edges, int& edgesMemory,
                                      int& vertices, int& verticesMemory, int& subdEdges, int& subdEdgesMemory,
                                      int& subdVertices, int& subdVerticesMemory) {
  domains = domainsMemory = volumes = volumesMemory = faces = facesMemory = 0;
  edges = edgesMemory = vertices = verticesMemory = 0;
  subdEdges = subdEdgesMemory = subdVertices = subdVerticesMemory = 0;
  auto* impl = OperatorLiveImpl<ZYLCXBody>(body);
  if (!impl) return;
  domains = impl->GetNbDomains();
  for (int32_t i = 1; i <= domains; ++i) domainsMemory += OperatorDomainMemory(impl->GetDomainImpl(i));
  std::unique_ptr<ZYLCellHashTable> cells(impl->GetAllCells(-1));
  if (!cells) return;
  for (int i = 0; i < cells->Size(); ++i) {
    auto* cell = dynamic_cast<ZYLCXCell*>(cells->Get(i) ? cells->Get(i)->GetImpl() : nullptr);
    if (!cell) continue;
    switch (cell->GetLowDimension()) {
      case OperatorVolumeDimension: {
        const ZYLCXVolume* volume = cell->CastToVolume();
        CountWithDomains(cell, sizeof(ZYLCXVolume), volume && volume->GetSubdVolume() ? sizeof(ZYLSubdVolume) : 0,
                         volumes, volumesMemory);
        break;
      }
      case OperatorFaceDimension: {
        const ZYLCXFace* face = cell->CastToFace();
        CountWithDomains(cell, sizeof(ZYLCXFace), face && face->GetSubdFace() ? sizeof(ZYLSubdFaceSurface) : 0, faces,
                         facesMemory);
        break;
      }
      case OperatorEdgeDimension:
        // An edge occurrence holds its body too.
        CountWithOccurences(cell->GetSubdEdgesCount(), sizeof(ZYLCXEdge), sizeof(ZYLSubdEdge) + sizeof(ZYLSubdEdgeBody),
                            edges, edgesMemory, subdEdges, subdEdgesMemory);
        break;
      case OperatorVertexDimension:
        CountWithOccurences(cell->GetSubdVerticesCount(), sizeof(ZYLCXVertex), sizeof(ZYLSubdVertex), vertices,
                            verticesMemory, subdVertices, subdVerticesMemory);
        break;
      default:
        break;
    }
  }
}

// ------------------------------------------------------------------ dumps

void ZYLTopologicalOperator::dump(ZYLBody* body) {
  ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
  if (!body) {
    output << "body=NULL" << "\n";
    return;
  }
  if (auto* impl = dynamic_cast<ZYLCXBody*>(body->GetImpl()))
    impl->Inventory(0, "");
  else
    output << " body Not a KRN implementation" << "\n";
}

void ZYLTopologicalOperator::dump(ZYLCell* cell) {
  ZYLKRNOutput& output = ZYLKRNOutput::GetStandardOutput();
  if (!cell) {
    output << "cell=NULL" << "\n";
    return;
  }
  auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
  if (ZYLCXFace* face = impl ? impl->CastToFace() : nullptr) {
    if (ZYLSubdFaceSurface* bounding = face->GetSubdFace())
      bounding->Inventory(0, "");
    else
      face->Inventory(0, "");
  }
  if (impl)
    impl->Inventory(0, "");
  else
    output << " cell Not a KRN implementation" << "\n";
}

// ------------------------------------------------------ subdivision object

ZYLSubdOccurence* GetOccurence(ZYLCXCell* cell) {
  if (!cell) return nullptr;
  switch (cell->GetLowDimension()) {
    case OperatorVertexDimension:
    case OperatorEdgeDimension:
      return cell->GetNbOccurences() > 0 ? cell->GetOccurence(0) : nullptr;
    case OperatorFaceDimension: {
      ZYLCXFace* face = cell->CastToFace();
      return face ? face->GetSubdFace() : nullptr;
    }
    case OperatorVolumeDimension: {
      ZYLCXVolume* volume = cell->CastToVolume();
      return volume ? volume->GetSubdVolume() : nullptr;
    }
    default:
      return nullptr;
  }
}
