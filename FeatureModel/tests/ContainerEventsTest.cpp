// The event face of feature containers: the container's own event names,
// notifications of features received, traced, passed through the
// container and published again under the container's events.
#include "FeatureFixture.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "TraceCapture.h"
#include "ZYLISpecAttribute.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLNotifications.h"
#include "ZYLSpecContExt.h"

namespace {
// A feature container as it lives in a document: the extension of a
// container entity's plug, beside the container's event extension.
class ContainerEvents : public ::testing::Test {
 protected:
  ContainerEvents() {
    EXPECT_EQ(Create_Session("events session", _session), S_OK);
    _plug = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    ZYLIFeatPlug_var features(_plug);
    _container = features ? features->GetFeatContainer() : nullptr;
    if (_container) _container->SetUndoLog(1);
    _events = ZYLISpecEvents_var(_plug);
    _pad = StartUp("CePad");
  }
  ~ContainerEvents() override {
    _events = ZYLISpecEvents_var();
    ZYLMOModel::DeleteAll();
    Delete_Session("events session", 0, 0);
  }
  ZYLSpecObject* StartUp(const char* iType) {
    return ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), _container);
  }
  // Subscribes the container to the creation notifications of iFeature.
  ZYLCallback Subscribe(ZYLSpecObject* iFeature) {
    ZYLInterfaceEvents_var publisher(iFeature);
    return _events->AddSubscription(publisher.Get(), "ZYLCreationNotification",
                                    ZYLMethod(&ZYLSpecContExt::CBCreation), "ZYLISpecCB", nullptr);
  }
  // The object at the end of a notification's path (a container is named by its plug).
  static ZYLBaseUnknown* LastOfPath(ZYLNotification* iNotification) {
    auto* spec = dynamic_cast<ZYLSpecNotification*>(iNotification);
    if (!spec || spec->GivePath()->Size() == 0) return nullptr;
    const ZYLBaseUnknown_var& last = (*spec->GivePath())[spec->GivePath()->Size()];
    return last ? last->GetImpl(0) : nullptr;
  }
  ZYLMOExtTestPlugIn _plugIn;  // makes the plugs and gives them up with their entities
  ZYLSession* _session = nullptr;
  ZYLMOPlug* _plug = nullptr;
  ZYLFeatContainer* _container = nullptr;
  ZYLISpecEvents_var _events;
  ZYLSpecObject* _pad;
};
}  // namespace

TEST_F(ContainerEvents, TheContainerNamesItsOwnEvents) {
  ASSERT_TRUE(_events);
  EXPECT_STREQ(_events->GetCreationNotification(), "ZYLSpecContExtEvtCreationNotificationEvt");
  EXPECT_STREQ(_events->GetAttrValNotification(), "ZYLSpecContExtEvtAttrValNotificationEvt");
  EXPECT_STREQ(_events->GetCompoStructRemoveNotification(), "ZYLSpecContExtEvtCompoStructRemoveNotificationEvt");
  EXPECT_STREQ(ZYLSpecContExt::EvtDeleteNotification(), "ZYLSpecContExtEvtDeleteNotificationEvt");
  ZYLMetaClass* meta = QueryMetaObject("ZYLSpecContExtEvtAttrNotificationEvt");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->CreateInstance(), nullptr);
  EXPECT_TRUE(ZYLISpecCB_var(_container));
}

TEST_F(ContainerEvents, NotificationsPassThroughAndArePublishedOnceAsked) {
  ASSERT_NE(Subscribe(_pad), 0);
  // A later subscriber of the feature sees the container last in the path.
  std::vector<ZYLBaseUnknown*> seenOnFeature;
  _pad->GetCallbackManager()->AddCallback(
      "ZYLCreationNotification",
      [&](const char*, void*, ZYLNotification* n, void*, ZYLCallback) { seenOnFeature.push_back(LastOfPath(n)); });
  std::vector<std::string> seenOnContainer;
  _pad->Instanciate("Before");
  ASSERT_EQ(seenOnFeature.size(), 1u);
  EXPECT_EQ(seenOnFeature[0], _plug);

  _events->GetCallbackManager()->AddCallback(
      _events->GetCreationNotification(), [&](const char* e, void* publisher, ZYLNotification* n, void*, ZYLCallback) {
        EXPECT_EQ(LastOfPath(n), _plug);
        EXPECT_NE(publisher, nullptr);
        seenOnContainer.push_back(std::string(e) + "/" + n->IsA());
      });
  _pad->Instanciate("After");
  EXPECT_EQ(seenOnContainer,
            std::vector<std::string>{"ZYLSpecContExtEvtCreationNotificationEvt/ZYLCreationNotification"});

  // Unsubscribed from the feature, the container hears nothing more; a
  // publisher it never subscribed to changes nothing.
  _events->UnSubscribeToAllEventsFrom(ZYLISpecEvents_var(StartUp("CeOther")));
  _events->UnSubscribeToAllEventsFrom(ZYLISpecEvents_var(_pad));
  _pad->Instanciate("Gone");
  EXPECT_EQ(seenOnContainer.size(), 1u);
  EXPECT_EQ(seenOnFeature.size(), 3u);
}

TEST_F(ContainerEvents, TheTraceNamesTheObjectConcerned) {
  ZYLISpecCB_var callbacks(_container);
  ASSERT_TRUE(callbacks);
  ZYLSpecObject* feature = _pad->Instanciate("Traced");
  ZYLSpecAttribute* width = _pad->AddAttribute("Width", tk_real);
  struct Case {
    ZYLSpecNotification* _notification;
    const char* _line;  // null: only the first line
  };
  const Case cases[] = {
      {new ZYLCreationNotification(ZYLBaseUnknown_var(feature)),
       "             : Notification de creation du composant Traced\n"},
      {new ZYLDeleteNotification(ZYLBaseUnknown_var(width)), "             : Notification de remove du composant Width\n"},
      {new ZYLAttrStructAddNotification(ZYLBaseUnknown_var(width)),
       "             : Notification structurelle d'ajout pour l'attributWidth\n"},
      {new ZYLCompoStructAddNotification(ZYLBaseUnknown_var(feature)),
       "             : Notification de composition structurelle du composant pour ajoutTraced\n"},
      {new ZYLAttrValNotification(ZYLBaseUnknown_var()),
       "             : Notification de reevaluation de l'attribut <unknown>\n"},
      {new ZYLSpecNotification, nullptr},
  };
  for (const Case& c : cases) {
    const int pathBefore = c._notification->GivePath()->Size();
    std::string text;
    {
      TraceCapture capture("SpecEvents");
      callbacks->CBAttr("any", nullptr, c._notification, nullptr, 0);
      text = capture.Text();
    }
    const std::string first =
        std::string("### INFO EVT : Le container feature recoit une Notification de type ") + c._notification->IsA();
    EXPECT_TRUE(Contains(text, first)) << text;
    if (c._line) EXPECT_TRUE(Contains(text, c._line)) << text;
    else EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(c._notification->GivePath()->Size(), pathBefore + 1);
    EXPECT_EQ(LastOfPath(c._notification), _plug);
    c._notification->Release();
  }
  // With the channel off nothing is written, and the path still grows.
  auto* quiet = new ZYLSpecNotification;
  TraceCapture capture("SpecError");
  callbacks->CBCreation("any", nullptr, quiet, nullptr, 0);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(quiet->GivePath()->Size(), 1);
  quiet->Release();
}
