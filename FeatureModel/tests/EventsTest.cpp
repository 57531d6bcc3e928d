// The events of features and attributes: their names, and the handler by
// which notifications name their object with "ZYLSpecEventPropag" on or off.
#include "FeatureFixture.h"
#include "ZYLISpecEvents.h"
#include "ZYLNotifications.h"
#include "ZYLSpecTraces.h"

namespace {
using Getter = const char* (ZYLISpecEvents::*)();
// Pairs a getter, held as a pointer to member, with the class name it must return.
struct EventName {
  Getter _getter;
  const char* _name;
};
// Builds both halves of a row from one token: Creation gives GetCreationNotification and
// ZYLCreationNotification::ClassName(), so getter and expected name cannot drift apart.
#define ZYLSpecEventRow(Name) {&ZYLISpecEvents::Get##Name##Notification, ZYL##Name##Notification::ClassName()},
const EventName kEvents[] = {ZYLSpecEventNames(ZYLSpecEventRow)};
#undef ZYLSpecEventRow
}  // namespace

TEST_F(FeatureTest, EveryObjectNamesItsTwelveEventsByNotificationClass) {
  // The count and the first and last names pin the list itself. The loop below could not notice a
  // lost event, since it takes its rows from the same list.
  ASSERT_EQ(std::size(kEvents), 12u);
  EXPECT_STREQ(kEvents[0]._name, "ZYLCreationNotification");
  EXPECT_STREQ(kEvents[11]._name, "ZYLAttrValNotification");
  ZYLSpecObject* startup = StartUp("EvtPad");
  ZYLSpecAttribute* length = startup->AddAttribute("Length", tk_real);
  // A feature and an attribute are different implementations, and both must offer the events
  // interface.
  for (ZYLBaseUnknown* object : {static_cast<ZYLBaseUnknown*>(startup->Instanciate()),
                                 static_cast<ZYLBaseUnknown*>(length)}) {
    ZYLISpecEvents_var events(object);
    ASSERT_TRUE(events);
    for (const EventName& e : kEvents) EXPECT_STREQ(((*events).*e._getter)(), e._name);
    events->UnSubscribeToAllEventsFrom(events);  // no action
  }
}

namespace {
// Runs a test with "ZYLSpecEventPropag" as the parameter says.
class EventPropag : public FeatureTest, public ::testing::WithParamInterface<int> {
 protected:
  // The old setting is saved before the body changes it and restored by the destructor, because
  // the switch outlives the fixture and would otherwise affect later tests.
  EventPropag() : _was(ZYLSpecSwitch(ZYLSpecSwitchId::EventPropag)) {
    ZYLSpecSetSwitch(ZYLSpecSwitchId::EventPropag, GetParam());
  }
  ~EventPropag() override { ZYLSpecSetSwitch(ZYLSpecSwitchId::EventPropag, _was); }

  // What a notification said of its object, noted when it was received.
  struct Seen {
    // The name and pointers are noted at once, during the callback, and compared only after all
    // actions are done.
    std::string _class;
    const ZYLBaseUnknown* _object;  // the handler's pointer
    const ZYLBaseUnknown* _impl;    // the implementation behind it
    bool _isEvents;                 // the object came as a ZYLISpecEvents
  };
  // Subscribes to one event of one publisher. The callback writes into this fixture's _seen, in
  // the order the notifications arrive.
  void Watch(ZYLSpecObject* iPublisher, const char* iEvent) {
    iPublisher->GetCallbackManager()->AddCallback(
        iEvent, [this](const char*, void*, ZYLNotification* n, void*, ZYLCallback) {
          // The cast is unchecked, so only events whose notification derives from
          // ZYLObjectSpecNotification may be watched.
          ZYLBaseUnknown_var object = static_cast<ZYLObjectSpecNotification*>(n)->GetObjectW();
          _seen.push_back({n->IsA(), object.Get(), object->GetImpl(0),
                           dynamic_cast<ZYLISpecEvents*>(object.Get()) != nullptr});
        });
  }
  int _was;
  std::vector<Seen> _seen;
};
}  // namespace

TEST_P(EventPropag, NotificationsNameTheirObjectAsTheSwitchSays) {
  ZYLSpecObject* startup = StartUp("EvtPad");
  ZYLSpecAttribute* length = startup->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* label = startup->AddAttribute("Label", tk_string);
  // Creation is watched on the startup because the instance does not exist yet; pad's own events
  // can be watched only once it does.
  Watch(startup, "ZYLCreationNotification");
  ZYLSpecObject* pad = startup->Instanciate("Pad");
  Watch(pad, "ZYLAttrValNotification");
  Watch(pad, "ZYLDeleteNotification");
  Watch(startup, "ZYLAttrStructNotification");
  pad->SetDouble(length, 2.0);
  startup->RemoveAttribute(label);
  pad->remove();
  const std::vector<std::string> classes{"ZYLCreationNotification", "ZYLAttrValNotification",
                                         "ZYLAttrStructNotification", "ZYLDeleteNotification"};
  // Attribute events name the attribute and not the feature that published them, hence length and
  // label in the middle. The removed objects are compared by address only.
  const ZYLBaseUnknown* objects[] = {pad, length, label, pad};
  ASSERT_EQ(_seen.size(), classes.size());
  for (size_t i = 0; i < _seen.size(); ++i) {
    EXPECT_EQ(_seen[i]._class, classes[i]);
    EXPECT_EQ(_seen[i]._isEvents, GetParam() != 0) << classes[i];
    // The implementation is the same with either setting; the switch changes only the pointer
    // through which it is handed over.
    EXPECT_EQ(_seen[i]._impl, objects[i]) << classes[i];
    // With the switch off the notification carries the implementation itself, so the pointers must
    // match directly. With it on, the pointer is an events handler and is not compared.
    if (!GetParam()) {
      EXPECT_EQ(_seen[i]._object, objects[i]) << classes[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, EventPropag, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& iInfo) { return iInfo.param ? "On" : "Off"; });
