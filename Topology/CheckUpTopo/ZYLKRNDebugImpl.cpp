/*
 * Reads the debug switches from the environment, keeps the process's debug object, and builds the
 * file name and program text a replay uses to load a container. ZYLCX_NKRN_INIT creates the
 * objects and registers CXMODELDebugAtExit, which deletes them. The upward-link control combines a
 * switch fixed at construction with a static flag changed at run time.
 */
#include "ZYLKRNDebugImpl.h"

#include <cstdio>

#include "ZYLCGAMEM.h"
#include "ZYLCXTopology.h"
#include "ZYLCX_NKRNImpl.h"
#include "ZYLEnv.h"

ZYLKRNDebugImpl* ZYLKRNDebugImpl::_TheOne = nullptr;
int ZYLKRNDebugImpl::_UpwardLinksTemporaryChange = 0;

namespace {
int DebugSwitchSet(const char* name) { return ZYLGetEnv(name) ? 1 : 0; }
}  // namespace

ZYLKRNDebugImpl::ZYLKRNDebugImpl()
    : _checkCurve(DebugSwitchSet("ZYLCheckCurve")),
      _checkEdgeCurve(DebugSwitchSet("CheckEdgeCurve")),
      _checkPOEC(DebugSwitchSet("CheckPOEC")),
      _checkUpwards(DebugSwitchSet("CheckUpwards")) {
  _TheOne = this;
  Install(this);
}

ZYLKRNDebugImpl::~ZYLKRNDebugImpl() {
  if (_TheOne == this) _TheOne = nullptr;
  if (GetInstalled() == this) Install(nullptr);
}

int ZYLKRNDebugImpl::_CheckUpwardLinksIsOn() { return _checkUpwards && _UpwardLinksTemporaryChange == 1 ? 1 : 0; }

int ZYLKRNDebugImpl::_CheckUpwardLinksTemporaryChange(int value) {
  const int previous = _UpwardLinksTemporaryChange;
  if (value == 0) {
    // The call comes while the flag is still 1, because _CheckUpwardLinksIsOn reads it; switching
    // on sets the flag first for the same reason. Values other than 0 and 1 change nothing.
    if (previous == 1 && _CheckUpwardLinksIsOn()) ZYLCXTopology::CheckActivation();
    _UpwardLinksTemporaryChange = 0;
  } else if (value == 1 && previous != 1) {
    _UpwardLinksTemporaryChange = 1;
    if (_CheckUpwardLinksIsOn()) ZYLCXTopology::CheckActivation();
  }
  return previous;
}

std::string ZYLKRNDebugImpl::ReplayFileName(const char* logbook) {
  std::string name = logbook && *logbook ? logbook : "KRNLOGBOOK";
  const size_t lastBackslash = name.rfind('\\');
  const size_t lastDot = name.rfind('.');
  // A dot in a folder name is no extension: "run.1\log" becomes "run.1\log.NKRN" before the
  // slashes are turned.
  if (lastDot != std::string::npos && (lastBackslash == std::string::npos || lastDot > lastBackslash))
    name.erase(lastDot);
  name += ".NKRN";
  return ZYLKRNSafeRelativeName(name);
}

std::string ZYLKRNDebugImpl::QuotedLiteral(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '?') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      // Three octal digits are the longest such escape, so a digit that follows cannot join it: a
      // newline before "7" gives \0127.
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string ZYLKRNDebugImpl::ReplayText(const std::string& item, const std::string& fileName) {
  const std::string literal = QuotedLiteral(fileName);
  return "    {\n#ifdef _WINDOWS_SOURCE\n      ifstream streamarea(" + literal +
         ", ios::binary ) ;\n#else\n      ifstream streamarea(" + literal + ") ;\n#endif\n      " + item +
         " = ZYLLoadKRNContainer(streamarea);\n    }\n";
}

extern "C" void ZYLCX_NKRN_INIT() {
  if (ZYLKRNDebugImpl::_TheOne) return;
  new ZYLCX_NKRNImpl();
  // The pointer is not kept here because the constructor stores it in _TheOne.
  new ZYLKRNDebugImpl();
  ZYLCGAMEM_AtExit(&CXMODELDebugAtExit);
}

int CXMODELDebugAtExit() {
  delete ZYLCX_NKRNImpl::_TheOne;
  delete ZYLKRNDebugImpl::_TheOne;
  return 0;
}
