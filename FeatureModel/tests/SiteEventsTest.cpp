// The site events: the class records of the site event class and of its six
// notification classes, and the callback manager the sites dispatch on,
// that of the feature they extend.
#include "FeatureFixture.h"
#include "ZYLCallbackManager.h"
#include "ZYLDictionary.h"
#include "ZYLIInsertedObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecOleSiteExt.h"
#include "ZYLSpecSiteEventExt.h"
#include "ZYLSpecVeldtSiteExt.h"

#include <string>
#include <vector>

// Checks the event classes of the sites and the way a site's events reach a subscriber. The first
// test compares each event name with the class record found under that name. The second makes a
// site, finds its event extension on the feature, subscribes a listener to the feature and
// dispatches a save event through the extension's callback manager. The listener hears it only if
// extension and feature use the same manager.
TEST(SiteEventClasses, RecordsOfTheEventClasses) {
  ZYLMetaClass* site = ZYLSpecSiteEventExt::MetaObject();
  ASSERT_NE(site, nullptr);
  EXPECT_STREQ(site->GetClassName(), "ZYLSpecSiteEventExt");
  EXPECT_STREQ(site->GetLateType(), "ZYLNull");
  EXPECT_STREQ(site->GetFrameworkName(), "VuzuzeDadarOrurivi");
  EXPECT_TRUE(site->IsAKindOf("ZYLEventSubscriber"));
  const char* events[] = {ZYLSpecSiteEventExt::EvtCreateNotification(), ZYLSpecSiteEventExt::EvtModifyNotification(),
                          ZYLSpecSiteEventExt::EvtDeleteNotification(), ZYLSpecSiteEventExt::EvtViewNotification(),
                          ZYLSpecSiteEventExt::EvtSaveNotification(),   ZYLSpecSiteEventExt::EvtCloseNotification()};
  const char* names[] = {"Create", "Modify", "Delete", "View", "Save", "Close"};
  for (int i = 0; i < 6; ++i) {
    const std::string expected = std::string("ZYLSpecSiteEventExtEvt") + names[i] + "NotificationEvt";
    // One side is a std::string, so this compares the text.
    EXPECT_EQ(events[i], expected) << names[i];
    ZYLMetaClass* meta = QueryMetaObject(expected.c_str());
    ASSERT_NE(meta, nullptr) << expected;
    // Both sides are char pointers, so this compares addresses: the event function must hand out
    // the record's own string, not an equal copy.
    EXPECT_EQ(meta->GetClassName(), events[i]) << "the name is the record's own";
    EXPECT_STREQ(meta->GetLateType(), "ZYLNull");
    EXPECT_STREQ(meta->GetFrameworkName(), "VuzuzeDadarOrurivi");
    EXPECT_TRUE(meta->IsAKindOf("ZYLNotification"));
    ASSERT_NE(meta->GetCreateItself(), nullptr);
    // The record does hold a function, but calling it yields null, so no notification can be made
    // through the record.
    EXPECT_EQ(meta->GetCreateItself()(), nullptr) << "no creation function";
  }
}

class SiteEventSite : public FeatureTest {
 protected:
  SiteEventSite() {
    // The startup must exist before ZYLSpecMakeSite is called with its name.
    ZYLSpecObject* veldt = StartUp("ZYLVeldtSite");
    veldt->AddAttribute("ZYLInsertedObject", tk_external);
    veldt->AddAttribute("ZYLVeldtType", tk_string);
  }
};

// A subscriber recording the events it hears and their publishers.
class SiteListener : public ZYLEventSubscriber {
 public:
  // Copies the event name into a string but keeps the publisher as a bare address, used for
  // comparison only.
  void Heard(const char* iEvent, void* iPublisher, ZYLNotification*, void*, ZYLCallback) {
    _heard.emplace_back(iEvent);
    _publishers.push_back(iPublisher);
  }
  std::vector<std::string> _heard;
  std::vector<void*> _publishers;
};

TEST_F(SiteEventSite, TheSiteDispatchesOnTheCallbackManagerOfItsFeature) {
  ZYLISpecObject_var site = ZYLSpecMakeSite("ZYLVeldtSite", _container);
  ASSERT_TRUE(site);
  ZYLSpecObject* feature = site->GetSpecObject();
  ZYLIInsertedObject_var inserted(site.Get());
  ASSERT_TRUE(inserted);
  // The extension is looked up by the name of the concrete site class and then cast to the event
  // class whose methods the test needs.
  auto* events = dynamic_cast<ZYLSpecSiteEventExt*>(ZYLFindExtension(feature, "ZYLSpecVeldtSiteExt"));
  ASSERT_NE(events, nullptr);
  auto listener = ZYLMake<SiteListener>();
  // The subscription is made on the feature, not on the extension; a result of 0 would mean that
  // no callback was added.
  ASSERT_NE(listener->AddCallback(feature, ZYLSpecSiteEventExt::EvtSaveNotification(), ZYLMethod(&SiteListener::Heard),
                                  nullptr),
            0);
  // Read after the subscription, so the manager compared below is the one that holds the
  // listener's callback.
  ZYLCallbackManager* manager = feature->GetCallbackManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(events->GetCallbackManager(), manager);
  auto* notification = new ZYLSpecSiteEventExtEvtSaveNotificationEvt;
  events->GetCallbackManager()->DispatchCallbacks(events->GetSaveNotification(), notification, feature);
  // The test created the notification and gives up its own reference once the dispatch has
  // returned.
  notification->Release();
  ASSERT_EQ(listener->_heard.size(), 1u);
  EXPECT_EQ(listener->_heard[0], ZYLSpecSiteEventExt::EvtSaveNotification());
  // The publisher heard is the feature passed to the dispatch, not the extension that supplied the
  // manager.
  EXPECT_EQ(listener->_publishers[0], static_cast<void*>(feature));
}
