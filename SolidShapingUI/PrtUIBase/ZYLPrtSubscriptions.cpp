/*
 * The entries do not record the subscriber, so RemoveAll must be given the same one that Add used.
 */
#include "ZYLPrtSubscriptions.h"

void ZYLPrtSubscriptions::Add(ZYLEventSubscriber& iSubscriber, ZYLBaseUnknown* iPublisher, const char* iEvent,
                              ZYLSubscriberMethod iMethod) {
  if (!iPublisher || !iEvent) return;
  // A zero cookie means no subscription was made, so nothing is kept.
  if (ZYLCallback cookie = iSubscriber.AddCallback(iPublisher, iEvent, iMethod, nullptr))
    _entries.emplace_back(ZYLBaseUnknown_var(iPublisher), cookie);
}

void ZYLPrtSubscriptions::RemoveAll(ZYLEventSubscriber& iSubscriber) {
  for (auto& [publisher, cookie] : _entries) iSubscriber.RemoveCallback(publisher.Get(), cookie);
  _entries.clear();
}

