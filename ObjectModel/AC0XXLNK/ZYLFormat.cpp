/*
 * Keeps named formats in one process-wide list, created on demand, and ties them to their
 * operating-system side. Constructing a named format lists it, destroying it takes it out, and
 * closing the last session destroys whatever is still listed. The bind functions look a name up
 * first and build a format with its implementation only when none is found. Traces share one
 * channel and are formatted only while it is active.
 */
#include "ZYLFormat.h"

#include "ZYLEnv.h"
#include "ZYLSystemFormat.h"
#include "ZYLTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kTraceBuffer = 1024;

// Hands out the pointer by reference, so that CloseSession can reset it to null and EnsureRegistry
// can later build a fresh list.
ZYLListPtrZYLFormat*& FormatRegistry() {
  static ZYLListPtrZYLFormat* registry = nullptr;
  return registry;
}
int gSessionCounter = 0;

ZYLListPtrZYLFormat* EnsureRegistry() {
  if (!FormatRegistry()) FormatRegistry() = new ZYLListPtrZYLFormat;
  return FormatRegistry();
}

void WriteTrace(const char* iFormat, va_list iArgs) {
  ZYLTrace* trace = ZYLClipTrace();
  if (!trace->IsActive()) return;
  char buffer[2048];
  // Text beyond 2047 characters is cut, and the buffer stays null-terminated.
  std::vsnprintf(buffer, sizeof(buffer), iFormat, iArgs);
  trace->TraPut(0, buffer);
  trace->TraFlush();
}

}  // namespace

ZYLTrace* ZYLClipTrace() {
  static ZYLTrace channel("CP0Trace", "To follow CP0CLIP modul", 0, "STDERR", kTraceBuffer);
  return &channel;
}

int ZYLClipDebug() {
  static const int on = ZYLGetEnv("DEBUG_CCP_CLIP") != nullptr ? 1 : 0;
  return on;
}

void ZYLClipTracef(const char* iFormat, ...) {
  va_list args;
  va_start(args, iFormat);
  WriteTrace(iFormat, args);
  va_end(args);
}

void ZYLClipDebugf(const char* iFormat, ...) {
  if (!ZYLClipDebug()) return;
  va_list args;
  va_start(args, iFormat);
  WriteTrace(iFormat, args);
  va_end(args);
}

ZYLFormat::ZYLFormat(const char* iName) : _name(iName ? iName : ""), _hasName(iName != nullptr) {
  ZYLListPtrZYLFormat* registry = EnsureRegistry();
  // The lookup has to come before the append, or the new format would find itself and be traced as
  // a duplicate.
  if (iName && GetRegisteredFormat(iName)) {
    ZYLClipTracef("\n ERROR>>> ZYLFormat, %s\n already exists ", iName);
    return;
  }
  registry->Append(this);
}

ZYLFormat::ZYLFormat() { EnsureRegistry(); }

ZYLFormat::~ZYLFormat() {
  if (ZYLSystemFormat* impl = _impl) {
    impl->SetFormat(nullptr);
    _impl = nullptr;
    delete impl;
  }
  if (ZYLListPtrZYLFormat* registry = FormatRegistry()) {
    int position = registry->Locate(this);
    // Positions start at 1; 0 means the format was not listed, as for a duplicate name or a
    // default-constructed format.
    if (position) registry->RemovePosition(position);
  }
}

const char* ZYLFormat::Name() { return _hasName ? _name.c_str() : nullptr; }

int ZYLFormat::Match(const char* iName) {
  const char* name = Name();
  return name && iName && std::strcmp(name, iName) == 0 ? 1 : 0;
}

ZYLUnicodeString ZYLFormat::GetFullName() { return _fullName; }
void ZYLFormat::SetFullName(ZYLUnicodeString iFullName) { _fullName = iFullName; }
ZYLSystemFormat* ZYLFormat::GetImpl() { return _impl; }

int ZYLFormat::SetImpl(ZYLSystemFormat* iImpl) {
  if (!iImpl) {
    // Unbinding only forgets the pointer: the implementation is neither deleted nor told.
    _impl = nullptr;
    return 1;
  }
  // A bound format must be unbound before it takes another implementation, and an implementation
  // tied to another format is refused. Binding the same pair again succeeds.
  if (_impl && _impl != iImpl) return 0;
  if (iImpl->Format() && iImpl->Format() != this) return 0;
  _impl = iImpl;
  if (!iImpl->Format()) iImpl->SetFormat(this);
  return 1;
}

ZYLFormat* ZYLFormat::GetRegisteredFormat(const char* iName) {
  if (!iName) return nullptr;
  ZYLListPtrZYLFormat* registry = EnsureRegistry();
  for (int i = registry->Size(); i >= 1; --i) {
    ZYLFormat* f = (*registry)[i];
    if (f && f->_hasName && f->_name == iName) return f;
  }
  return nullptr;
}

ZYLListPtrZYLFormat* ZYLFormat::GetAllRegisteredFormats() { return EnsureRegistry(); }

int ZYLFormat::OpenSession() {
  ++gSessionCounter;
  EnsureRegistry();
  return gSessionCounter;
}

int ZYLFormat::CloseSession() {
  --gSessionCounter;
  // After two opens, the first close returns 1 and leaves the list alone; the second reaches 0 and
  // empties it.
  if (gSessionCounter > 0) return gSessionCounter;
  if (ZYLListPtrZYLFormat* registry = FormatRegistry()) {
    while (registry->Size() > 0) {
      ZYLFormat* last = (*registry)[registry->Size()];
      // Removed before the delete, so the destructor finds no position to remove. The list itself
      // must outlive the loop, because that destructor still searches it.
      registry->RemovePosition(registry->Size());
      delete last;
    }
    delete registry;
    FormatRegistry() = nullptr;
  }
  return gSessionCounter;
}

int ZYLFormat_LocateMatching(const ZYLListPtrZYLFormat& iList, ZYLFormat* iFormat) {
  if (!iFormat) return 0;
  for (int i = 1; i <= iList.Size(); ++i) {
    ZYLFormat* entry = iList[i];
    // The pointer test lets an unnamed format be found, since Match answers 0 for a null name.
    if (entry == iFormat || (entry && entry->Match(iFormat->Name()))) return i;
  }
  return 0;
}

int ZYLFormat_Locate(const ZYLListPtrZYLFormat& iList, ZYLFormat* iFormat) { return iList.Locate(iFormat); }

namespace {

template <class Impl>
ZYLFormat* BindNative(const char* iName) {
  if (ZYLFormat* found = ZYLFormat::GetRegisteredFormat(iName)) return found;
  auto* format = new ZYLFormat(iName);
  new Impl(format);  // binds itself to the format, which owns it
  return format;
}

}  // namespace

ZYLFormat* CommandBindNativeFormat() { return BindNative<ZYLSystemTextFormat>("ZYLCommandFormat"); }
ZYLFormat* RepBindNativeFormat() { return BindNative<ZYLSystemRepFileFormat>("Rep"); }
ZYLFormat* TextBindNativeFormat() { return BindNative<ZYLSystemTextFormat>("Text"); }
