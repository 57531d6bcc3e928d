/*
 * Reports the creation, counting and destruction of spec objects to an installed tracker. The
 * hooks share one settings record, filled on first use, and one tracker pointer; when tracking is
 * on, the first creation after a tracker is installed runs its Init and registers the exit
 * reports. Per-object counting depends on the on flag, while the reports on the tagged object's
 * AddRef and Release depend on the tag alone.
 */
#include "ZYLSpecLeakTracking.h"

#include "ZYLEnv.h"
#include "ZYLSpecRoot.h"
#include "ZYLSpecTraces.h"

#include <cstdlib>
#include <string>

ZYLSpecLeakSettings gZYLSpecLeakSettings;

namespace {
ZYLSpecLeakSettings& TheSettings() {
  ZYLSpecLeakSettings& settings = gZYLSpecLeakSettings;
  if (!settings._read) {
    settings._read = true;
    settings._on = ZYLSpecSwitch(ZYLSpecSwitchId::FmiLeaks);
    if (const char* text = ZYLGetEnv(ZYLSpecSwitchName(ZYLSpecSwitchId::FmiTag))) {
      char* end = nullptr;
      const long value = std::strtol(text, &end, 10);
      // "12abc" gives 12, while "abc", "-5" and "0" give 0, which follows no object.
      settings._tag = end != text && value > 0 && value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
    }
  }
  return settings;
}

ZYLSpecLeakTracker*& TheTracker() {
  static ZYLSpecLeakTracker* tracker = nullptr;
  return tracker;
}

bool g_initDone = false;

void FindLeaksAtExit() {
  if (ZYLSpecLeakTracker* tracker = TheTracker()) tracker->FindLeaks();
}
void FindTaggedLeaksAtExit() {
  if (ZYLSpecLeakTracker* tracker = TheTracker()) tracker->FindLeaksOnExclusiveTag();
}

// The first spec object of the process sets the tracker up.
void InitMlkTracker() {
  if (g_initDone) return;
  // Set even when tracking is off or no tracker is there, so each installed tracker gets one
  // attempt.
  g_initDone = true;
  const ZYLSpecLeakSettings& s = TheSettings();
  ZYLSpecLeakTracker* tracker = TheTracker();
  if (!s._on || !tracker) return;
  tracker->Init(s._tag);
  std::atexit(&FindLeaksAtExit);
  // Exit handlers run in reverse order of registration, so the tagged report comes before the
  // general one.
  if (s._tag > 0) std::atexit(&FindTaggedLeaksAtExit);
}

bool Tagged(const ZYLSpecRoot* iObject) {
  const int32_t tag = TheSettings()._tag;
  return tag > 0 && iObject->GetSerialNumber() == tag;
}
}  // namespace

ZYLSpecLeakTracker* ZYLSpecSetLeakTracker(ZYLSpecLeakTracker* iTracker) {
  ZYLSpecLeakTracker* previous = TheTracker();
  TheTracker() = iTracker;
  if (iTracker) g_initDone = false;  // a new tracker is set up by the next object
  return previous;
}

void ZYLSpecSetLeakSettings(int iOn, int32_t iTag) {
  // TheSettings reads the environment first, so that no later read overwrites these values.
  ZYLSpecLeakSettings& s = TheSettings();
  s._on = iOn ? 1 : 0;
  s._tag = iTag > 0 ? iTag : 0;
}

int ZYLSpecLeakTrackingOn() { return TheSettings()._on; }
int32_t ZYLSpecLeakTag() { return TheSettings()._tag; }

void ZYLSpecLeakOnCreate(const ZYLSpecRoot* iObject) {
  InitMlkTracker();
  ZYLSpecLeakTracker* tracker = TheTracker();
  if (!tracker || !TheSettings()._on) return;
  const std::string name = iObject->GetName().Std();
  tracker->InitEntry(iObject, name.c_str(), iObject->IsA());
}

void ZYLSpecLeakOnAddRef(const ZYLSpecRoot* iObject, uint32_t iCount) {
  ZYLSpecLeakTracker* tracker = TheTracker();
  if (!tracker) return;
  if (TheSettings()._on) tracker->AddToCounter(iObject, iCount);
  if (Tagged(iObject)) tracker->AddAddRefOnExclusiveTag(iCount);
}

void ZYLSpecLeakOnRelease(const ZYLSpecRoot* iObject, uint32_t iCount) {
  ZYLSpecLeakTracker* tracker = TheTracker();
  if (!tracker) return;
  if (TheSettings()._on) tracker->AddToCounter(iObject, iCount);
  // The name is built for the tagged object alone, which spares every other release a string.
  if (Tagged(iObject)) {
    const std::string name = iObject->GetName().Std();
    tracker->AddReleaseOnExclusiveTag(iCount, name.c_str(), iObject->IsA());
  }
}

void ZYLSpecLeakOnSurvivingRemove(const ZYLSpecRoot* iObject) {
  ZYLSpecLeakTracker* tracker = TheTracker();
  if (tracker && TheSettings()._on && Tagged(iObject)) tracker->DumpExtension(iObject);
}

// Takes the serial number and no pointer, so nothing here reads the object being destroyed.
void ZYLSpecLeakOnDestroy(int32_t iSerial) {
  ZYLSpecLeakTracker* tracker = TheTracker();
  if (tracker && TheSettings()._on && tracker->IsUnloadingLib()) tracker->DestructionMessage(iSerial);
}
