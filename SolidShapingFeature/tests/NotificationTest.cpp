// The modification notifications: a receiver testing the after kind gets
// every notification but the before kinds, through the changed object's
// callback manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ZYLCallbackManager.h"
#include "ZYLFeatContainer.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLSpecObject.h"

namespace {

using Sender = std::function<void(ZYLBaseUnknown*)>;

// Pairs the class name of N, used below as the event name to subscribe to, with a function sending
// that notification. The lambda captures nothing, so each pair stands on its own and the table can
// mix different notification types.
template <class N>
std::pair<const char*, Sender> Kind() {
  return {N::ClassName(), [](ZYLBaseUnknown* iObject) { ZYLPrtNotifyModification<N>(iObject); }};
}

TEST(PrtNotifications, AnAfterReceiverGetsAllButTheBeforeKinds) {
  // There are 23 kinds, and ZYLPrtModifyTypeBeforeNotification is the only before kind among them.
  // A second before kind added here would break the "size minus one" check below.
  const std::vector<std::pair<const char*, Sender>> kinds = {
      Kind<ZYLPrtModifyStructureNotification>(),  Kind<ZYLPrtModifyDirectionNotification>(),
      Kind<ZYLPrtModifyOriginNotification>(),     Kind<ZYLPrtModifyRevNotification>(),
      Kind<ZYLPrtModifySymNotification>(),        Kind<ZYLPrtModifySideNotification>(),
      Kind<ZYLPrtModifyTypeNotification>(),       Kind<ZYLPrtModifyTypeBeforeNotification>(),
      Kind<ZYLPrtModifyEndTypeNotification>(),    Kind<ZYLPrtModifyStartTypeNotification>(),
      Kind<ZYLPrtModifyInitNotification>(),       Kind<ZYLPrtModifyEndInitNotification>(),
      Kind<ZYLPrtModifyStartInitNotification>(),  Kind<ZYLPrtModifyOffsetNotification>(),
      Kind<ZYLPrtModifyOffsetFromNotification>(), Kind<ZYLPrtModifyAnchorTypeNotification>(),
      Kind<ZYLPrtModifyBottomTypeNotification>(), Kind<ZYLPrtModifyThreadingNotification>(),
      Kind<ZYLPrtModifyManipNotification>(),      Kind<ZYLPrtInitThreadNotification>(),
      Kind<ZYLPrtModifyProfileNotification>(),    Kind<ZYLPrtModifyCenterCurveNotification>(),
      Kind<ZYLPrtModifyRefSurfaceNotification>(),
  };
  ZYLFeatContainer* container = new ZYLFeatContainer;
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Limit"), ZYLUnicodeString("Limit"), container);
  ZYLSpecObject* limit = startup->Instanciate(ZYLUnicodeString("Limit.1"));
  ZYLInterfaceEvents_var events(limit);
  ASSERT_TRUE(events);
  std::vector<std::string> after, all;
  // One callback is added per class name, before anything is sent. The lambda holds after, all and
  // limit by reference, so they must outlive the sending loop.
  for (const auto& kind : kinds)
    events->GetCallbackManager()->AddCallback(
        kind.first, [&](const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void*, ZYLCallback) {
          EXPECT_EQ(iPublisher, static_cast<void*>(limit));
          all.push_back(iEvent);
          // The kind is tested on the notification received, not on the event name, so the class
          // hierarchy decides what counts as an after kind.
          if (iNotification->IsAKindOf(ZYLPrtModifyAfterNotification::ClassName())) after.push_back(iEvent);
        });
  for (const auto& kind : kinds) kind.second(limit);
  // 23 sendings must give 23 calls: a lost notification gives fewer, and one that also reached
  // another kind's callback gives more. Of these, 22 are after kinds.
  EXPECT_EQ(all.size(), kinds.size());
  EXPECT_EQ(after.size(), kinds.size() - 1);
  EXPECT_EQ(std::find(after.begin(), after.end(), "ZYLPrtModifyTypeBeforeNotification"), after.end());
  ZYLPrtModifyTypeBeforeNotification before;
  EXPECT_TRUE(before.IsAKindOf(ZYLPrtModifyBeforeNotification::ClassName()));
  EXPECT_TRUE(before.IsAKindOf(ZYLPrtModifyNotification::ClassName()));
  container->Release();
}

}  // namespace
