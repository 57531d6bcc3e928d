// The scope of one import's objects in a part's geometric container.
#ifndef ZYLPartContainerMark_h
#define ZYLPartContainerMark_h

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLError.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"

// The objects made in the container since the mark, removed newest first
// unless released: a failed face, or an element the migration could not
// make a body of, leaves the container as it found it.
// The records of results made since are cleared too, but for the
// element's own outcome records (without object).
// When a body is handed out, what it does not reach among the objects made
// since (the supports of faces the migration left out) can be listed
// (LeftOver) and removed later (RemoveTags); the records of results stay:
// a record naming a removed object finds nothing by its tag.
class ZYLPartContainerMark {
 public:
  ZYLPartContainerMark(ZYLGeoFactory* iFactory, const ZYLBaseUnknown_var& iElement)
      : _factory(iFactory),
        _tag(iFactory && iFactory->GetContainer() ? iFactory->GetContainer()->GetNextTag() : 0),
        _element(iElement),
        _results(StaticMapping().MarkResults()) {}
  ~ZYLPartContainerMark() { RemoveNow(); }
  // Removes now what was made since the mark (when still armed), and
  // disarms: what is made afterwards stays.
  void RemoveNow() {
    if (!_armed) return;
    _armed = false;
    std::vector<int> outcomes;
    const auto& results = StaticMapping().GetResults();
    for (size_t k = _results; k < results.size(); ++k)
      if (results[k]._element.Get() == _element.Get() && results[k]._objectTag == 0)
        outcomes.push_back(results[k]._status);
    StaticMapping().RemoveResults(_results);
    for (int status : outcomes) StaticMapping().PutResult(_element, NULL_var, status);
    if (!_factory || !_factory->GetContainer()) return;
    ZYLKRNContainer* container = _factory->GetContainer();
    for (uint32_t tag = container->GetNextTag(); tag-- > _tag;) RemoveTag(_factory, tag);
  }
  // The tags of the objects made since the mark that the root does not
  // reach through its links, newest first, leaving out any that an object
  // outside them still uses.
  std::vector<uint32_t> LeftOver(ZYLKRNObject* iRoot) const {
    ZYLKRNContainer* container = _factory ? _factory->GetContainer() : nullptr;
    if (!container || !iRoot) return {};
    std::unordered_set<const ZYLKRNObject*> reached{iRoot};
    std::vector<const ZYLKRNObject*> stack{iRoot};
    while (!stack.empty()) {
      const ZYLKRNObject* object = stack.back();
      stack.pop_back();
      for (const ZYLKRNObject* link : object->GetLinks())
        if (link && reached.insert(link).second) stack.push_back(link);
    }
    std::vector<uint32_t> tags;
    for (uint32_t tag = container->GetNextTag(); tag-- > _tag;)
      if (ZYLKRNObject* object = container->FindObjectFromTag(tag); object && !reached.count(object))
        tags.push_back(tag);
    return UnusedFromOutside(container, tags);
  }
  // Removes the objects of the tags still in the container, in the order
  // given, but for any an object outside them uses by then; the records of
  // results are left as they are.
  static void RemoveTags(ZYLGeoFactory* iFactory, const std::vector<uint32_t>& iTags) {
    ZYLKRNContainer* container = iFactory ? iFactory->GetContainer() : nullptr;
    if (!container) return;
    for (uint32_t tag : UnusedFromOutside(container, iTags)) RemoveTag(iFactory, tag);
  }
  ZYLPartContainerMark(const ZYLPartContainerMark&) = delete;
  ZYLPartContainerMark& operator=(const ZYLPartContainerMark&) = delete;
  void Release() { _armed = false; }
  bool Armed() const { return _armed; }

 private:
  // Removes the object of the tag when it is still there (with what it
  // alone uses); an error of the removal is dropped.
  static void RemoveTag(ZYLGeoFactory* iFactory, uint32_t iTag) {
    ZYLKRNObject* object = iFactory->GetContainer()->FindObjectFromTag(iTag);
    if (!object) return;
    try {
      iFactory->Remove(object, 1);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
  }
  // The tags (in their order) of the objects still there that no object
  // outside them uses, nor uses through them.
  static std::vector<uint32_t> UnusedFromOutside(ZYLKRNContainer* iContainer, const std::vector<uint32_t>& iTags) {
    std::unordered_set<const ZYLKRNObject*> left;
    for (uint32_t tag : iTags)
      if (ZYLKRNObject* object = iContainer->FindObjectFromTag(tag)) left.insert(object);
    for (bool changed = true; changed;) {
      changed = false;
      for (auto it = left.begin(); it != left.end();) {
        bool used = false;
        for (const ZYLKRNObject* referrer : (*it)->GetReferrers())
          if (referrer && !left.count(referrer)) used = true;
        if (used) {
          it = left.erase(it);
          changed = true;
        } else {
          ++it;
        }
      }
    }
    std::vector<uint32_t> kept;
    for (uint32_t tag : iTags)
      if (ZYLKRNObject* object = iContainer->FindObjectFromTag(tag); object && left.count(object)) kept.push_back(tag);
    return kept;
  }

  ZYLGeoFactory* _factory;
  uint32_t _tag;
  ZYLBaseUnknown_var _element;
  size_t _results;
  bool _armed = true;
};


#endif
