#include "ZYLTopResultScope.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXTopology.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNRemovalWatch.h"
#include "ZYLTopOpErrors.h"

namespace {

// Removes those of the candidates (objects of the tags) that no live object
// outside them uses - refers to, or holds as a cell or a domain above it -
// and that no used candidate links to below it (its references, its cell
// uses); ignored counts as no user. Cells and domains go before the
// geometry they hold, each newest first.
void RemoveUnused(ZYLKRNContainer* iContainer, const std::vector<uint32_t>& iTags,
                  std::set<ZYLKRNObject*> iCandidates, const ZYLKRNObject* iIgnored) {
  std::set<ZYLKRNObject*>& removed = iCandidates;
  std::vector<ZYLKRNObject*> kept;
  const auto keep = [&](ZYLKRNObject* iObject) {
    if (iObject && removed.erase(iObject)) kept.push_back(iObject);
  };
  const auto outside = [&](ZYLKRNObject* iUser) {
    return iUser && iUser != iIgnored && !iUser->IsDeleted() && !removed.count(iUser);
  };
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<ZYLKRNObject*> used;
    for (ZYLKRNObject* made : removed) {
      const std::vector<ZYLKRNObject*>& referrers = made->GetReferrers();
      bool isUsed = std::any_of(referrers.begin(), referrers.end(), outside);
      if (auto* topology = dynamic_cast<ZYLCXTopology*>(made))
        for (int32_t i = 0; !isUsed && i < topology->GetNumberOfUpwardLinks(); ++i) {
          ZYLCXLinkType type;
          isUsed = outside(topology->GetUpwardLink(i, type));
        }
      if (isUsed) used.push_back(made);
    }
    for (ZYLKRNObject* made : used) keep(made);
    while (!kept.empty()) {
      changed = true;
      ZYLKRNObject* object = kept.back();
      kept.pop_back();
      for (ZYLKRNObject* target : object->GetLinks()) keep(target);
      if (auto* topology = dynamic_cast<ZYLCXTopology*>(object))
        for (int32_t i = 0; i < topology->GetNumberOfDownwardLinks(); ++i) {
          ZYLCXLinkType type;
          keep(topology->GetDownwardLink(i, type));
        }
    }
  }
  for (const bool topology : {true, false})
    for (auto tag = iTags.rbegin(); tag != iTags.rend(); ++tag) {
      ZYLKRNObject* made = iContainer->FindObjectFromTag(*tag);
      if (made && !made->IsDeleted() && removed.count(made) &&
          (dynamic_cast<ZYLCXTopology*>(made) != nullptr) == topology)
        iContainer->Remove(made, ZYLIKRNContainer::ZYLKeepDependancies);
    }
}

// What one operation made besides its result body, removed with that body.
// The body owns this attribute; it watches the body's removal alone (the
// container's other removals never reach it, however many results are
// alive) and then removes the other objects still there.
class ZYLTopMadeObjects : public ZYLKRNAttribute, public ZYLKRNDeletionCallback {
 public:
  ZYLTopMadeObjects(ZYLKRNContainer* container, ZYLKRNObject* body, std::vector<uint32_t> tags)
      : ZYLKRNAttribute(AttributeId()), _container(container), _body(body), _tags(std::move(tags)) {
    ZYLKRNWatchRemoval(_container, _body, this);
  }
  ~ZYLTopMadeObjects() override {
    if (_registered) ZYLKRNUnwatchRemoval(_container, _body, this);
  }
  void ObjectDeleted(ZYLKRNObject* object) override {
    if (object != _body || !_registered) return;
    // The container ended the watch.
    _registered = false;
    // The body lets go of its domains first (the container's own clearing
    // of it then finds nothing left), so that each made object leaves
    // unlinked from above.
    _body->Clear();
    // What a later operation took up stays (a boolean's result holding
    // the tool's surfaces or faces).
    std::set<ZYLKRNObject*> candidates;
    for (const uint32_t tag : _tags)
      if (ZYLKRNObject* made = _container->FindObjectFromTag(tag); made && !made->IsDeleted()) candidates.insert(made);
    RemoveUnused(_container, _tags, std::move(candidates), _body);
  }
  static int AttributeId() {
    static const int id = ZYLKRNAttribute::LoadAttributeDef("ZYLTopMadeObjects", "TopologyOperators",
                                                            ZYLKRNAttribute::GetBaseAttributeId(), nullptr);
    return id;
  }

 private:
  ZYLKRNContainer* _container;
  ZYLKRNObject* _body;
  std::vector<uint32_t> _tags;
  bool _registered = true;
};

}  // namespace

ZYLTopResultScope::ZYLTopResultScope(ZYLGeoFactory* iFactory)
    : _container(iFactory ? iFactory->GetContainer() : nullptr), _firstTag(_container ? _container->GetNextTag() : 0) {
  if (!_container) ZYLTopOpBadInput("ZYLTopResultScope", "a factory without container");
}

ZYLTopResultScope::~ZYLTopResultScope() {
  if (!_done) _container->DiscardNewerThan(_firstTag - 1);
}

void ZYLTopResultScope::Keep(ZYLBody* iBody) {
  auto* kept = iBody ? dynamic_cast<ZYLKRNObject*>(iBody->GetImpl()) : nullptr;
  if (!kept) ZYLTopOpBadInput("ZYLTopResultScope", "a result that is no modeler object");
  std::vector<uint32_t> tags;
  for (uint32_t tag = _firstTag; tag < _container->GetNextTag(); ++tag)
    if (ZYLKRNObject* object = _container->FindObjectFromTag(tag); object && object != kept) tags.push_back(tag);
  kept->PutAttribute(new ZYLTopMadeObjects(_container, kept, std::move(tags)));
  _done = true;
}

void ZYLTopResultScope::DropUnreached(ZYLBody* iBody) {
  auto* result = iBody ? dynamic_cast<ZYLKRNObject*>(iBody->GetImpl()) : nullptr;
  if (!result) ZYLTopOpBadInput("ZYLTopResultScope", "a result that is no modeler object");
  ZYLListPtr<ZYLKRNObject> links;
  iBody->GetAllLinks(links);
  std::set<ZYLKRNObject*> reached{result};
  for (int i = 1; i <= links.Size(); ++i) reached.insert(links[i]);
  std::vector<uint32_t> tags;
  std::set<ZYLKRNObject*> candidates;
  for (uint32_t tag = _firstTag; tag < _container->GetNextTag(); ++tag)
    if (ZYLKRNObject* object = _container->FindObjectFromTag(tag); object && !object->IsDeleted()) {
      tags.push_back(tag);
      if (!reached.count(object)) candidates.insert(object);
    }
  RemoveUnused(_container, tags, std::move(candidates), nullptr);
}
