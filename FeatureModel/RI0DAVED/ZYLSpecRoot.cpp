#include "ZYLSpecRoot.h"

#include "ZYLMetaClass.h"
#include "ZYLNotifications.h"
#include "ZYLSpecLeakTracking.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

ZYLImplementClassNoCreate(ZYLSpecRoot, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLBindInterface(ZYLISpecEvents, ZYLSpecRoot);

namespace {
int32_t& CreationCounter() {
  static int32_t counter = 0;
  return counter;
}
}  // namespace

int32_t ZYLSpecRoot::GetCreationCount() { return CreationCounter(); }

ZYLSpecRoot::ZYLSpecRoot(int iLoaded)
    : _removed(0), _activeUpdate(0), _loaded(iLoaded ? 1 : 0), _serial(++CreationCounter()) {
  ZYLSpecLeakOnCreate(this);
}

ZYLSpecRoot::ZYLSpecRoot(const ZYLSpecRoot& iOther)
    : ZYLEventSubscriber(iOther), _removed(0), _activeUpdate(0), _loaded(1), _serial(++CreationCounter()) {
  ZYLSpecLeakOnCreate(this);
}

ZYLSpecRoot::~ZYLSpecRoot() { ZYLSpecLeakOnDestroy(_serial); }

namespace {
// Whether the hooks report on the object of that serial number: one flag
// test and one comparison once the settings are read (on the first call).
// The serial number is read only while a tag is set (tags are positive): it
// lies away from the count, and every reference taken on thousands of
// objects would read one more line of each.
bool LeakHooks(const int32_t& iSerial) {
  if (!gZYLSpecLeakSettings._read) ZYLSpecLeakTrackingOn();
  const ZYLSpecLeakSettings& settings = gZYLSpecLeakSettings;
  return settings._on || (settings._tag > 0 && iSerial == settings._tag);
}
}  // namespace

uint32_t ZYLSpecRoot::CurrentCount() {
  ZYLEventSubscriber::AddRef();
  return ZYLEventSubscriber::Release();
}

uint32_t ZYLSpecRoot::AddRef() {
  if (LeakHooks(_serial)) ZYLSpecLeakOnAddRef(this, CurrentCount());
  return ZYLEventSubscriber::AddRef();
}

uint32_t ZYLSpecRoot::Release() {
  if (LeakHooks(_serial)) ZYLSpecLeakOnRelease(this, CurrentCount());
  return ZYLEventSubscriber::Release();
}

#define ZYLSpecEventGetter(Name) \
  const char* ZYLSpecRoot::Get##Name##Notification() { return ZYL##Name##Notification::ClassName(); }
ZYLSpecEventNames(ZYLSpecEventGetter)
#undef ZYLSpecEventGetter

void ZYLSpecRoot::UnSubscribeToAllEventsFrom(const ZYLISpecEvents_var&, int) {
  if (!ZYLSpecSwitch(ZYLSpecSwitchId::EventPropag) && ZYLSpecTraceOn(ZYLSpecChannel::Events))
    ZYLSpecTrace(ZYLSpecChannel::Events)
        .TraPrint(2, "#SPECEVT# Named::UnSubscr - %s (%p) [NO ACTION]\n", GetName().ConvertToChar(),
                  static_cast<void*>(this));
}

ZYLBaseUnknown_var ZYLSpecRoot::GetNotificationHandler() {
  if (ZYLSpecSwitch(ZYLSpecSwitchId::EventPropag)) return ZYLISpecEvents_var(this);
  return ZYLBaseUnknown_var(this);
}

void ZYLSpecRoot::EndPhysicalRemove() {
  const uint32_t count = CurrentCount();
  const uint32_t left = count > 0 ? count - 1 : 0;
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life)) {
    ZYLTrace& life = ZYLSpecTrace(ZYLSpecChannel::Life);
    life.TraPrint(3, "ZYLSpecRoot::PhysicalRemove %s", GetName().ConvertToChar());
    life.TraPrint(4, " compteur = %u", left);
  }
  if (left == 0) return;
  if (ZYLSpecTraceOn(ZYLSpecChannel::Purify)) {
    ZYLTrace& purify = ZYLSpecTrace(ZYLSpecChannel::Purify);
    purify.TraPrint(1, "ZYLSpecRoot::PhysicalRemove de %s (this=%p)\n", GetName().ConvertToChar(),
                    static_cast<void*>(this));
    purify.TraPut(1, "+++++++++++++++++++++++\n");
  }
  ZYLSpecLeakOnSurvivingRemove(this);
}
