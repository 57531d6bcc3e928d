// The subscriptions a panel or agent keeps to its feature's events: each
// publisher (held) with its cookie, removed all at once.
#ifndef ZYLPrtSubscriptions_h
#define ZYLPrtSubscriptions_h

#include "ZYLEventSubscriber.h"

#include <utility>
#include <vector>

class ZYLPrtSubscriptions {
 public:
  void Add(ZYLEventSubscriber& iSubscriber, ZYLBaseUnknown* iPublisher, const char* iEvent, ZYLSubscriberMethod iMethod);
  void RemoveAll(ZYLEventSubscriber& iSubscriber);
  int IsEmpty() const { return _entries.empty() ? 1 : 0; }

 private:
  std::vector<std::pair<ZYLBaseUnknown_var, ZYLCallback>> _entries;
};

#endif
