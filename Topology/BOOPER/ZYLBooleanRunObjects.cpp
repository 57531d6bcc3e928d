#include "ZYLBooleanRunObjects.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLSubdQuietly.h"

ZYLBooleanRunObjects::ZYLBooleanRunObjects(ZYLGeoFactory* factory)
    : _container(factory ? factory->GetContainer() : nullptr), _from(_container ? _container->GetNextTag() : 0) {}

void ZYLBooleanRunObjects::Sweep() const noexcept {
  if (!_container) return;
  ClearSubd<ZYLCXEdge>();
  ClearSubd<ZYLCXVertex>();
  ZYLSubdQuietly([this] { RemoveUnheld(); });
}

void ZYLBooleanRunObjects::RemoveEmptyShells() const noexcept {
  if (!_container) return;
  for (ZYLKRNObject* object : Objects()) {
    auto* shell = dynamic_cast<ZYLCXShell*>(object);
    if (!shell || !shell->IsRemovable() || shell->GetNbFaces() != 0 || shell->GetFederator() ||
        shell->GetNumberOfUpwardLinks(1) != 0 || shell->GetUseCount() != 0)
      continue;
    ZYLSubdQuietly([this, shell] { _container->Remove(shell, ZYLKRNContainer::ZYLKeepDependancies); });
  }
}

void ZYLBooleanRunObjects::RemoveDropped() const noexcept {
  if (!_container) return;
  ZYLSubdQuietly([this] { RemoveUnheld(); });
}

std::vector<ZYLKRNObject*> ZYLBooleanRunObjects::Objects() const {
  std::vector<ZYLKRNObject*> objects;
  for (uint32_t tag = _from; tag < _container->GetNextTag(); ++tag)
    if (ZYLKRNObject* object = _container->FindObjectFromTag(tag); object && !object->IsDeleted())
      objects.push_back(object);
  return objects;
}

// Each cell of the kind frees what it alone holds, held meanwhile so that
// its last occurrence going cannot free it under the cleaning.
template <class Cell>
void ZYLBooleanRunObjects::ClearSubd() const noexcept {
  for (ZYLKRNObject* object : Objects()) {
    auto* cell = dynamic_cast<Cell*>(object);
    if (!cell || cell->GetNbOccurences() == 0) continue;
    cell->KRNAddRef();
    ZYLSubdQuietly([cell] { cell->ClearSubd(); });
    cell->KRNRelease();
  }
}

// Removes the objects of the run that nothing holds any more, until none
// goes: a cell or a domain that nothing bounds or owns (no upward link;
// the pieces of the cut outside any body, then what they held), and any
// other object nothing uses.
void ZYLBooleanRunObjects::RemoveUnheld() const {
  for (bool removed = true; removed;) {
    removed = false;
    const std::vector<ZYLKRNObject*> objects = Objects();
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
      ZYLKRNObject* going = *object;
      if (going->IsDeleted() || !going->IsRemovable() || dynamic_cast<ZYLCXBody*>(going)) continue;
      auto* topology = dynamic_cast<ZYLCXTopology*>(going);
      if (topology ? topology->GetNumberOfUpwardLinks(1) != 0 : going->GetUseCount() != 0) continue;
      going->KRNAddRef();
      ZYLSubdQuietly([this, going] { _container->Remove(going, ZYLKRNContainer::ZYLKeepDependancies); });
      removed = removed || going->IsDeleted();
      going->KRNRelease();
    }
  }
}
