#include "ZYLKRNDebug.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "ZYLEnv.h"
#include "ZYLKRNObject.h"

namespace {
struct Switches {
  std::atomic<int> checkUpwardLinks{0};
  std::atomic<int> eventsOnImplicit{0};
  std::atomic<int> odtStream{0};
  std::atomic<int> implicitEventsDepth{0};
  std::atomic<int> unstreamKind{0};
  Switches() { Read(); }
  void Read() {
    checkUpwardLinks = IsOn("ZYLKRNCheckUpwardLinks");
    eventsOnImplicit = IsOn("ZYLKRNEventsOnImplicit");
    odtStream = IsOn("ZYLKRNOdtStream");
  }
  static int IsOn(const char* name) {
    const char* value = ZYLGetEnv(name);
    return (value && value[0] == '1') ? 1 : 0;
  }
};

Switches& TheSwitches() {
  static Switches switches;
  return switches;
}
}  // namespace

int ZYLKRNDebug::CheckUpwardLinksIsOn() { return TheSwitches().checkUpwardLinks; }
int ZYLKRNDebug::CheckUpwardLinksTemporaryChange(int on) { return TheSwitches().checkUpwardLinks.exchange(on ? 1 : 0); }
int ZYLKRNDebug::EventsOnImplicit() {
  return (TheSwitches().eventsOnImplicit || TheSwitches().implicitEventsDepth > 0) ? 1 : 0;
}

void ZYLKRNDebug::ActivateImplicitEvents() { ++TheSwitches().implicitEventsDepth; }

void ZYLKRNDebug::DesactivateImplicitEvents() {
  std::atomic<int>& depth = TheSwitches().implicitEventsDepth;
  int current = depth.load();
  while (current > 0 && !depth.compare_exchange_weak(current, current - 1)) {
  }
}
int ZYLKRNDebug::OdtStreamOn() { return TheSwitches().odtStream; }
void ZYLKRNDebug::ReadSwitches() { TheSwitches().Read(); }

namespace {
struct ZYLKRNDebugRecorders {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<ZYLCX_NKRN>> recorders;
};
ZYLKRNDebugRecorders& TheZYLKRNDebugRecorders() {
  static ZYLKRNDebugRecorders recorders;
  return recorders;
}
}  // namespace

ZYLCX_NKRN* ZYLCX_NKRN::GetDebug(const char* name) {
  if (!name) return nullptr;
  ZYLKRNDebugRecorders& r = TheZYLKRNDebugRecorders();
  std::lock_guard<std::mutex> guard(r.lock);
  auto& slot = r.recorders[name];
  if (!slot) slot = std::make_unique<ZYLCX_NKRN>(name);
  return slot.get();
}

ZYLCX_NKRN* ZYLCX_NKRN::FindDebug(const char* name) {
  if (!name) return nullptr;
  ZYLKRNDebugRecorders& r = TheZYLKRNDebugRecorders();
  std::lock_guard<std::mutex> guard(r.lock);
  auto found = r.recorders.find(name);
  return found == r.recorders.end() ? nullptr : found->second.get();
}

int ZYLCX_STREAM::UnstreamManagement() { return TheSwitches().unstreamKind; }
void ZYLCX_STREAM::SetUnstreamManagement(int kind) { TheSwitches().unstreamKind = kind; }

void ZYLKRNDebug::PutColor(ZYLKRNObject*, int, int, int) {}

namespace {
std::atomic<int> theKernelDebugMode{0};
ZYLKRNDebugUI* theDebugUI = nullptr;
}  // namespace

void ZYLKRNActivateDebug::SetDebugMode(int on) { theKernelDebugMode = on ? 1 : 0; }
int ZYLKRNActivateDebug::GetDebugMode() { return theKernelDebugMode; }
void ZYLKRNActivateDebug::CheckPoint(const char*) { ++_checkPoints; }

ZYLKRNDebugUI* ZYLKRNDebugUI::GetKRNImplement() { return theDebugUI; }
void ZYLKRNDebugUI::SetKRNImplement(ZYLKRNDebugUI* implementation) { theDebugUI = implementation; }

std::string ZYLKRNLogBook::GetTemporaryId(const char* prefix) {
  return std::string(prefix ? prefix : "") + std::to_string(++_lastId);
}

std::string ZYLKRNLogBook::ZYLKRNInitItem(ZYLBaseUnknown* object, ZYLBaseUnknown*) {
  const ZYLKRNObject* modelerObject = object ? ZYLKRNObject::FromInterface(object) : nullptr;
  if (!modelerObject) return "NULL";
  return "tag" + std::to_string(modelerObject->GetPersistentTag());
}
