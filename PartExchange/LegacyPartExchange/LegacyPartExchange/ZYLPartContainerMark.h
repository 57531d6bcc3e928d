// The scope of one import's objects in a part's geometric container.
#ifndef ZYLPartContainerMark_h
#define ZYLPartContainerMark_h

#include <cstdint>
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
    for (uint32_t tag = container->GetNextTag(); tag-- > _tag;) {
      ZYLKRNObject* object = container->FindObjectFromTag(tag);
      if (!object) continue;
      try {
        _factory->Remove(object, 1);
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
      }
    }
  }
  ZYLPartContainerMark(const ZYLPartContainerMark&) = delete;
  ZYLPartContainerMark& operator=(const ZYLPartContainerMark&) = delete;
  void Release() { _armed = false; }
  bool Armed() const { return _armed; }

 private:
  ZYLGeoFactory* _factory;
  uint32_t _tag;
  ZYLBaseUnknown_var _element;
  size_t _results;
  bool _armed = true;
};


#endif
