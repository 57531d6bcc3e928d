#include "ZYLTopResultScope.h"

#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXTopology.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNContainer.h"
#include "ZYLTopOpErrors.h"

namespace {

// What one operation made besides its result body, removed with that body.
// The body owns this attribute; it watches the container's removals and,
// when the body is removed, removes the other objects still there.
class ZYLTopMadeObjects : public ZYLKRNAttribute, public ZYLKRNDeletionCallback {
 public:
  ZYLTopMadeObjects(ZYLKRNContainer* container, ZYLKRNObject* body, std::vector<uint32_t> tags)
      : ZYLKRNAttribute(AttributeId()), _container(container), _body(body), _tags(std::move(tags)) {
    _container->AddDeletionCallback(this);
  }
  ~ZYLTopMadeObjects() override {
    if (_registered) _container->RemoveDeletionCallback(this);
  }
  void ObjectDeleted(ZYLKRNObject* object) override {
    if (object != _body || !_registered) return;
    _registered = false;
    _container->RemoveDeletionCallback(this);
    // The body lets go of its domains first (the container's own clearing
    // of it then finds nothing left), so that each made object leaves
    // unlinked from above.
    _body->Clear();
    // Cells and domains before the geometry they hold, each newest first.
    for (const bool topology : {true, false})
      for (auto tag = _tags.rbegin(); tag != _tags.rend(); ++tag) {
        ZYLKRNObject* made = _container->FindObjectFromTag(*tag);
        if (made && !made->IsDeleted() && (dynamic_cast<ZYLCXTopology*>(made) != nullptr) == topology)
          _container->Remove(made, ZYLIKRNContainer::ZYLKeepDependancies);
      }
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
