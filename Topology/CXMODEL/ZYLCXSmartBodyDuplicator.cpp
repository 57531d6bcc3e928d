// The smart duplicator: marks, journal items, and the run over the initial
// bodies.
#include "ZYLCXSmartBodyDuplicator.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLTopologyErrors.h"

namespace {

// Carries a duplication from the initial bodies into one result body and remembers which object
// replaced which. Run passes each initial body to SmartDuplicate together with this duplicator;
// the duplicate methods call back LogDuplication when they replace an object and FindNext to reuse
// a replacement already made. The link is a bare pointer kept as an attribute on the source, so
// the lookups by cell or domain answer with replacements only until ClearAttributes runs at
// destruction.
const char* const ZYLCXSmartBodyDuplicatorSource = ZYLCX_SOURCE("SmartDuplicate");
// The mark's value is an address: its size and the option that replaces
// an older mark under the key.
constexpr int ZYLCXSmartBodyDuplicatorMarkSize = static_cast<int>(sizeof(void*));
constexpr int ZYLCXSmartBodyDuplicatorMarkReplace = 1;
// The first log filter after construction.
constexpr uint32_t ZYLCXSmartBodyDuplicatorFirstFilter = 1;

ZYLCXTopology* ZYLCXSmartBodyDuplicatorImplOf(ZYLBaseUnknown* itf) {
  return itf ? dynamic_cast<ZYLCXTopology*>(itf->GetImpl()) : nullptr;
}

// The interface object callers hold for a cell, a domain or a body.
ZYLGeometry* ZYLCXSmartBodyDuplicatorInterfaceOf(ZYLCXTopology* object) {
  if (ZYLCXCell* cell = object->CastToCell()) return cell->GetCellInterface();
  if (ZYLCXDomain* domain = object->CastToDomain()) return domain->GetDomainInterface();
  if (ZYLCXBody* body = object->CastToBody()) return body->GetBodyInterface();
  return nullptr;
}

}  // namespace

ZYLCXSmartBodyDuplicator::ZYLCXSmartBodyDuplicator(ZYLCXBody* initial, ZYLCXBody* duplicated,
                                                   ZYLKRNJournalList* journal)
    : ZYLSmartBodyDuplicator(journal) {
  // Tested before duplicated is dereferenced below; a null initial only leaves the list of initial
  // bodies without an entry.
  if (!duplicated) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXSmartBodyDuplicatorSource, 20);
  if (initial) AddInitialBody(initial->GetBodyInterface());
  SetDuplicatedBody(duplicated->GetBodyInterface());
  // Marks are written, read and deleted under this key alone, so duplicators with different keys
  // can mark the same source without mixing their replacements.
  _attributeKey = ZYLGiveUniqueAttributeKey();
  _logFilters[0] = ZYLCXSmartBodyDuplicatorFirstFilter;
}

// Runs while the base part still exists, which ClearAttributes needs because it asks
// GetInitialBodies for the bodies to clean.
ZYLCXSmartBodyDuplicator::~ZYLCXSmartBodyDuplicator() { ClearAttributes(); }

ZYLCell* ZYLCXSmartBodyDuplicator::GetDuplicatedCell(ZYLCell* cell) const {
  if (!cell) return nullptr;
  ZYLCXTopology* source = ZYLCXSmartBodyDuplicatorImplOf(cell);
  // FindNext gives the source itself when there is no mark, so an unreplaced cell comes back
  // through its own interface. The argument is returned as is when its implementation is no
  // topology object or the object found is not a cell.
  ZYLCXCell* next = source ? FindNext(source)->CastToCell() : nullptr;
  return next ? next->GetCellInterface() : cell;
}

ZYLDomain* ZYLCXSmartBodyDuplicator::GetDuplicatedDomain(ZYLDomain* domain) const {
  if (!domain) return nullptr;
  ZYLCXTopology* source = ZYLCXSmartBodyDuplicatorImplOf(domain);
  ZYLCXDomain* next = source ? FindNext(source)->CastToDomain() : nullptr;
  return next ? next->GetDomainInterface() : domain;
}

void ZYLCXSmartBodyDuplicator::ResetLogFilter() { _logFilters.fill(0); }

void ZYLCXSmartBodyDuplicator::AddLogFilter(uint32_t key) {
  // Zero means a free slot and slots fill from the front, so the first zero ends the search. After
  // construction the array is 1, 0, 0 and so on; adding 5 gives 1, 5, 0, and adding 5 again stops
  // at the second slot. A key of 0 changes nothing.
  for (uint32_t& slot : _logFilters) {
    if (slot == key) return;
    if (slot == 0) {
      slot = key;
      return;
    }
  }
}

void ZYLCXSmartBodyDuplicator::Run() {
  ZYLCXBody* result = GetDuplicatedCXBody();
  if (!result) return;
  ZYLCXTopology::CheckActivation();
  ZYLListPtrZYLBody bodies;
  GetInitialBodies(bodies);
  // The list counts from 1. The returned object is dropped because the outcome lands in result and
  // in the marks, which stay readable after Run.
  for (int i = 1; i <= bodies.Size(); ++i)
    if (ZYLCXTopology* initial = ZYLCXSmartBodyDuplicatorImplOf(bodies[i])) initial->SmartDuplicate(result, this);
  ZYLCXTopology::CheckActivation();
}

ZYLCXBody* ZYLCXSmartBodyDuplicator::GetDuplicatedCXBody() const {
  ZYLCXTopology* body = ZYLCXSmartBodyDuplicatorImplOf(GetDuplicatedBody());
  return body ? body->CastToBody() : nullptr;
}

void ZYLCXSmartBodyDuplicator::LogDuplication(ZYLCXTopology* source, ZYLCXTopology* duplicate) {
  if (!source || source == duplicate) return;
  int size = 0;
  // The attribute is looked up before it is written, so a source marked a second time gets its new
  // replacement without a second entry in _marked.
  if (!source->GetAttribute(_attributeKey, size) && source->GetContainer())
    _marked.emplace_back(source->GetContainer(), source->GetPersistentTag());
  source->PutAttribute(_attributeKey, duplicate, ZYLCXSmartBodyDuplicatorMarkSize,
                       ZYLCXSmartBodyDuplicatorMarkReplace);
  ZYLKRNJournalList* journal = GetJournal();
  // The mark is already set at this point, so these conditions limit only the report: a cell of
  // dimension 3 or a domain can still be found through FindNext but adds no journal item.
  if (!journal || !duplicate || source->GetHighDimension() != ZYLCXTopology::KindCell ||
      source->GetLowDimension() > 2)
    return;
  ZYLListPtrZYLGeometry olds;
  ZYLListPtrZYLGeometry news;
  olds.Append(ZYLCXSmartBodyDuplicatorInterfaceOf(source));
  news.Append(ZYLCXSmartBodyDuplicatorInterfaceOf(duplicate));
  journal->Report(ZYLKRNJournalItem::Modification, olds, news);
}

ZYLCXTopology* ZYLCXSmartBodyDuplicator::FindNext(ZYLCXTopology* object) const {
  if (!object) return nullptr;
  int size = 0;
  void* next = object->GetAttribute(_attributeKey, size);
  // The value was stored from a ZYLCXTopology pointer and must be cast back to exactly that type.
  // Only one link is followed: if S is marked with D and D with E, asking for S gives D.
  return next ? static_cast<ZYLCXTopology*>(next) : object;
}

void ZYLCXSmartBodyDuplicator::ClearAttributes() {
  ZYLListPtrZYLBody bodies;
  GetInitialBodies(bodies);
  for (int i = 1; i <= bodies.Size(); ++i)
    if (ZYLCXTopology* initial = ZYLCXSmartBodyDuplicatorImplOf(bodies[i]))
      if (ZYLCXBody* body = initial->CastToBody()) ClearAttribute(body);
  // Sources outside the initial bodies (reached through the boolean
  // engine's own calls), found again by tag so that one removed since is
  // left alone.
  for (const auto& [container, tag] : _marked)
    if (ZYLKRNObject* object = container->FindObjectFromTag(tag)) object->DeleteAttribute(_attributeKey);
  // Emptied so that a further call does not look up the same tags again.
  _marked.clear();
}

void ZYLCXSmartBodyDuplicator::ClearAttribute(ZYLCXBody* body) {
  if (!body) return;
  for (int32_t i = 1; i <= body->GetNbDomains(); ++i) ClearAttribute(body->GetDomainImpl(i));
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i) {
    ZYLCXTopology* cell = ZYLCXSmartBodyDuplicatorImplOf(cells[i]);
    if (!cell) continue;
    ClearAttribute(cell);
    // Domains attached to a cell are cleaned as well as those the body lists itself. Objects
    // without a mark are passed to DeleteAttribute too, since nothing here tests for one first.
    if (const ZYLCXLocatedDomains* domains = cell->GetDomains())
      for (int32_t d = 0; d < domains->Size(); ++d) ClearAttribute((*domains)[d]);
  }
}

void ZYLCXSmartBodyDuplicator::ClearAttribute(ZYLCXTopology* object) {
  if (object) object->DeleteAttribute(_attributeKey);
}
