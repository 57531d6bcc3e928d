/*
 * Keeps the process-wide plug-in pointer and debug settings, loads the plug-in on request and
 * prints indented debug lines. ZYLMODebugLine asks ZYLMODebugOn, which runs DebugInit, so the
 * environment is read when the first line is tried.
 */
#include "ZYLMODataPlug.h"

#include "ZYLEnv.h"
#include "ZYLFileServices.h"

#include <cstdio>
#include <cstdlib>

ZYLMODataPlug* ZYLMODataPlug::_DataPlugIn = nullptr;
int ZYLMODataPlug::_SoftLevel = -1;
int ZYLMODataPlug::_DebugLevel = 0;

int ZYLMODataPlug::ZYLMO_DETECT_TEMPORARY = 0;
int ZYLMODataPlug::ZYLMODataBasicsDEBUG = 99999;
int ZYLMODataPlug::ZYLMODataBasicsMUTATE = 0;
int ZYLMODataPlug::ZYLMODataFormatDEBUG = 8;
int ZYLMODataPlug::ZYLMOERRMSG = 0;
int ZYLMODataPlug::ZYLMODataFormatTYPE = -1;

namespace {
constexpr int kSoftLevelUnset = -1;
constexpr int kSoftLevelReading = -2;
constexpr int kSoftLevelSilent = 99999;
const char* const kSoftLevelVariable = "ZYLMO_SOFTLEVEL";
const char* const kPlugInLibrary = "LegacyPersistence";
const char* const kPlugInFactory = "GetDataPlug";
}  // namespace

ZYLMODataPlug::~ZYLMODataPlug() = default;

void ZYLMODataPlug::DebugInit() {
  if (_SoftLevel != kSoftLevelUnset && _SoftLevel != kSoftLevelReading) return;
  const char* value = ZYLGetEnv(kSoftLevelVariable);
  // A line prints when the level is at most its threshold: level 10 shows life-cycle lines (64)
  // but not model lines (6). Text that is not a number gives 0, which shows both.
  _SoftLevel = value ? std::atoi(value) : kSoftLevelSilent;
}

ZYLMODataPlug* LoadZYLMODataPlug() {
  if (ZYLMODataPlug::_DataPlugIn) return ZYLMODataPlug::_DataPlugIn;
  void* entry = nullptr;
  if (ZYLGetEntryPoint(kPlugInLibrary, kPlugInFactory, &entry) != 0 || !entry) return nullptr;
  using Factory = ZYLMODataPlug* (*)();
  ZYLMODataPlug* plug = reinterpret_cast<Factory>(entry)();
  // The factory may have installed a plug-in itself while it ran; that pointer is then kept.
  if (plug && !ZYLMODataPlug::_DataPlugIn) ZYLMODataPlug::_DataPlugIn = plug;
  return plug;
}

bool ZYLMODebugOn(int iThreshold) {
  if (ZYLMODataPlug::_SoftLevel == kSoftLevelUnset) ZYLMODataPlug::_SoftLevel = kSoftLevelReading;
  ZYLMODataPlug::DebugInit();
  return ZYLMODataPlug::_SoftLevel <= iThreshold;
}

void ZYLMODebugLine(int iThreshold, ZYLMODebugMark iMark, const char* iFormat, ...) {
  if (!ZYLMODebugOn(iThreshold)) return;
  const char* mark = "<-> ::";
  switch (iMark) {
    case ZYLMODebugMark::Enter: mark = "--> ::"; break;
    case ZYLMODebugMark::Leave: mark = "<-- ::"; break;
    case ZYLMODebugMark::LeaveFailed: mark = "<** ::"; break;
    case ZYLMODebugMark::Inside: break;
  }
  // Leaving lowers the depth before the indent and entering raises it after the text, so a pair
  // aligns: from depth 0, Enter prints at 0, Inside after two blanks, Leave at 0 again. The test
  // keeps an unmatched Leave from making the depth negative.
  if ((iMark == ZYLMODebugMark::Leave || iMark == ZYLMODebugMark::LeaveFailed) && ZYLMODataPlug::_DebugLevel > 0)
    --ZYLMODataPlug::_DebugLevel;
  for (int i = 0; i < ZYLMODataPlug::_DebugLevel; ++i) std::fputs("  ", stdout);
  std::fputs(mark, stdout);
  va_list args;
  va_start(args, iFormat);
  std::vprintf(iFormat, args);
  va_end(args);
  std::fflush(stdout);
  if (iMark == ZYLMODebugMark::Enter) ++ZYLMODataPlug::_DebugLevel;
}
