// Sites of inserted objects and their events.
#include "FeatureFixture.h"
#include "ZYLIInsertedObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLSpecOleSiteExt.h"
#include "ZYLSpecSiteEventExt.h"
#include "ZYLSpecVeldtSiteExt.h"
#include "ZYLWinOleObject.h"

#include <set>
#include <string>

namespace {

// Checks sites for OLE objects and for product documents, along with the names of the site events.
// The fixture declares both site startups and registers one OLE server under this class id, with
// an extent and a file ending; the tests then create sites in the fixture's container and read the
// feature's attributes back. An unregistered server or an undeclared startup must give an empty
// site. The event name test needs no fixture.
const CLSID kSheet = {0x0a15f0e1, 0x5172, 0x4e15, {0x15, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x81}};

class SiteTest : public FeatureTest {
 protected:
  SiteTest() {
    // No catalog of the system holds the site startups: the test declares them.
    ZYLSpecObject* ole = StartUp("ZYLOleSite");
    // Sites look up their attributes by name, so the names and kinds declared here have to match
    // what the site code reads and writes.
    ole->AddAttribute("ZYLInsertedObject", tk_external);
    ole->AddAttribute("ZYLOleCLSID", tk_string);
    ole->AddAttribute("IconicRepresentation", tk_boolean);
    ole->AddAttribute("Width", tk_real);
    ole->AddAttribute("Height", tk_real);
    ZYLSpecObject* veldt = StartUp("ZYLVeldtSite");
    veldt->AddAttribute("ZYLInsertedObject", tk_external);
    veldt->AddAttribute("ZYLVeldtType", tk_string);
    // The extent is in hundredths of a millimetre, as usual for OLE: 2540 by 1270 is 25.4 mm by
    // 12.7 mm.
    ZYLWinRegisterOleServer(kSheet, "Sheet", 2540, 1270, "fsx");
  }
  // The registration lies outside the fixture object, so it has to be undone here or later tests
  // would still find the server.
  ~SiteTest() override { ZYLWinResetOleServers(); }
};

TEST_F(SiteTest, OleExtentGivesMillimetres) {
  ZYLISpecObject_var site = ZYLCreateOleEmbeddedObject(kSheet, _container, 1, ZYLUnicodeString());
  ASSERT_TRUE(site);
  ZYLSpecObject* feature = site->GetSpecObject();
  EXPECT_DOUBLE_EQ(feature->GetDouble("Width"), 25.4);
  EXPECT_DOUBLE_EQ(feature->GetDouble("Height"), 12.7);
  // The 1 passed at creation comes back as the iconic flag.
  EXPECT_EQ(feature->GetBoolean("IconicRepresentation"), 1);
  EXPECT_FALSE(feature->GetString("ZYLOleCLSID").IsEmpty());
  ZYLIOleInsertedObject_var inserted(site.Get());
  ASSERT_TRUE(inserted);
  EXPECT_EQ(Str(inserted->GetServerCLSID()), Str(feature->GetString("ZYLOleCLSID")));
  IOleObject* object = inserted->GetOLEInsertedObject();
  ASSERT_TRUE(object);
  // The OLE object was returned with a reference that the caller must release.
  object->Release();
  // Notifications: twice active subscribes once; inactive twice is harmless.
  EXPECT_EQ(inserted->ActivateNotifications(), S_OK);
  EXPECT_EQ(inserted->ActivateNotifications(), S_OK);
  EXPECT_EQ(inserted->DesActivateNotifications(), S_OK);
  EXPECT_EQ(inserted->DesActivateNotifications(), S_OK);
}

TEST_F(SiteTest, NoServerNoSite) {
  // Equals the registered id in its first three fields and differs only in the last eight bytes,
  // so a match on part of the id would fail this test.
  const CLSID unknown = {0x0a15f0e1, 0x5172, 0x4e15, {0, 0, 0, 0, 0, 0, 0, 1}};
  EXPECT_FALSE(ZYLCreateOleEmbeddedObject(unknown, _container, 0, ZYLUnicodeString()));
}

TEST_F(SiteTest, ProductDocumentSiteIsOfContentType3) {
  ZYLISpecObject_var site = ZYLSpecMakeSite("ZYLVeldtSite", _container);
  ZYLIInsertedObject_var inserted(site.Get());
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->GetContentObjectType(), 3);
  EXPECT_EQ(inserted->SaveObject(), S_OK);  // nothing linked yet
  // No startup of this name was declared, so nothing can be instantiated.
  EXPECT_FALSE(ZYLISpecObject_var(ZYLSpecMakeSite("NoSuchSite", _container)));
}

TEST(SiteEvents, NamesAreStableDistinctAndCreateDeleteCross) {
  const char* names[] = {ZYLSpecSiteEventExt::EvtCreateNotification(), ZYLSpecSiteEventExt::EvtModifyNotification(),
                         ZYLSpecSiteEventExt::EvtDeleteNotification(), ZYLSpecSiteEventExt::EvtViewNotification(),
                         ZYLSpecSiteEventExt::EvtSaveNotification(),   ZYLSpecSiteEventExt::EvtCloseNotification()};
  // Compares addresses: a second call must return the same string, so callers may keep the
  // pointer.
  EXPECT_EQ(ZYLSpecSiteEventExt::EvtSaveNotification(), names[4]);
  // The set holds strings, so six entries mean six different texts and not merely six addresses.
  EXPECT_EQ(std::set<std::string>(std::begin(names), std::end(names)).size(), 6u);
  EXPECT_STREQ(names[0], "ZYLSpecSiteEventExtEvtCreateNotificationEvt");
  EXPECT_STREQ(names[5], "ZYLSpecSiteEventExtEvtCloseNotificationEvt");
  ZYLSpecSiteEventExt events;
  // The member functions swap create and delete: asking for the create event gives the delete name
  // and the reverse. Code that subscribes with the static names must allow for this; modify is not
  // swapped.
  EXPECT_STREQ(events.GetCreateNotification(), "ZYLSpecSiteEventExtEvtDeleteNotificationEvt");
  EXPECT_STREQ(events.GetDeleteNotification(), "ZYLSpecSiteEventExtEvtCreateNotificationEvt");
  EXPECT_EQ(events.GetModifyNotification(), ZYLSpecSiteEventExt::EvtModifyNotification());
}

}  // namespace
