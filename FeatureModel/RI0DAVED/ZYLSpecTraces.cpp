#include "ZYLSpecTraces.h"

#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLTrace.h"

namespace {
struct ChannelText {
  const char* _name;
  const char* _description;
};
constexpr ChannelText kChannels[] = {
    {"SpecEvents", "Notifications sent by features"},
    {"SpecLife", "Life of features: creation, removal, destruction"},
    {"SpecLinks", "Links between features and documents"},
    {"SpecError", "Warnings and anomalies of the feature modeler"},
    {"SpecUF", "User features"},
    {"SpecPurify", "Features that outlive their removal"},
    {"SpecChkLnk", "Link checks"},
    {"SpecAddAttr", "Attribute additions and the attribute pool"},
    {"SpecArchi", "Attribute value changes, copies and synchronisations"},
};
static_assert(sizeof(kChannels) / sizeof(kChannels[0]) == static_cast<int>(ZYLSpecChannel::Count));

constexpr const char* kSwitches[] = {"SPECLIGHT",       "SPECPOOL",         "SPECRIGHTS",   "SPECNOATT",
                                     "NEW_UPDATE",      "FmiLeaks",         "FmiTag",       "TRACEADDATTR",
                                     "SYNCUNSET",       "AUTO_CHECK_LINKS", "SPECLINKS_INDEX",
                                     "SPECBUGSYSTEM",   "ZYLSpecPerfoTraces", "ZYLSpecEventPropag"};
static_assert(sizeof(kSwitches) / sizeof(kSwitches[0]) == static_cast<int>(ZYLSpecSwitchId::Count));

struct Channels {
  ZYLTrace* _traces[static_cast<int>(ZYLSpecChannel::Count)];
  Channels() {
    for (int i = 0; i < static_cast<int>(ZYLSpecChannel::Count); ++i)
      _traces[i] = new ZYLTrace(kChannels[i]._name, kChannels[i]._description, 0, "STDERR", 1024);
  }
  ~Channels() {
    for (ZYLTrace* t : _traces) delete t;
  }
};
Channels& TheChannels() {
  static Channels channels;
  return channels;
}
// The channels exist from the library's load on.
[[maybe_unused]] const Channels& zylSpecChannelsAtLoad = TheChannels();
}  // namespace

ZYLTrace& ZYLSpecTrace(ZYLSpecChannel iChannel) { return *TheChannels()._traces[static_cast<int>(iChannel)]; }

int ZYLSpecTraceOn(ZYLSpecChannel iChannel) { return ZYLSpecTrace(iChannel).IsActive(); }

const char* ZYLSpecSwitchName(ZYLSpecSwitchId iSwitch) { return kSwitches[static_cast<int>(iSwitch)]; }

namespace {
struct Switches {
  int _values[static_cast<int>(ZYLSpecSwitchId::Count)] = {};
  bool _read[static_cast<int>(ZYLSpecSwitchId::Count)] = {};
};
Switches& TheSwitches() {
  static Switches switches;
  return switches;
}
}  // namespace

int ZYLSpecSwitch(ZYLSpecSwitchId iSwitch) {
  Switches& s = TheSwitches();
  const int i = static_cast<int>(iSwitch);
  if (!s._read[i]) {
    s._values[i] = ZYLGetEnv(kSwitches[i]) != nullptr;
    s._read[i] = true;
  }
  return s._values[i];
}

void ZYLSpecSetSwitch(ZYLSpecSwitchId iSwitch, int iOn) {
  Switches& s = TheSwitches();
  const int i = static_cast<int>(iSwitch);
  s._values[i] = iOn ? 1 : 0;
  s._read[i] = true;
}

void ZYLSpecCheckExit(ZYLSpecExitCode iCode, const char* iReason) { ZYLExit(static_cast<int>(iCode), iReason); }
