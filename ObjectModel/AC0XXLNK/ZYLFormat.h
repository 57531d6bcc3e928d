// Named clipboard formats and their process-wide registry.
//
// Layout: a format holds a private copy of its name (null for the protected
// default constructor), its full name, and the operating-system side bound
// to it (ZYLSystemFormat, owned: the format deletes it). The registry is one
// list of formats plus a session counter; a named format registers itself
// unless a format of that name is registered already (then it is traced and
// left out, but still works as a format).
// Lifetime: a format is registered from construction to destruction;
// CloseSession deletes every registered format when the counter falls to 0.
// Failures: nothing raises; refusals answer 0 or null.
#ifndef ZYLFormat_h
#define ZYLFormat_h

#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

#include <memory>
#include <string>

class ZYLFormat;
class ZYLSystemFormat;
class ZYLTrace;
using ZYLListPtrZYLFormat = ZYLListPtr<ZYLFormat>;

class ZYLFormat {
 public:
  explicit ZYLFormat(const char* iName);
  virtual ~ZYLFormat();
  ZYLFormat(const ZYLFormat&) = delete;
  ZYLFormat& operator=(const ZYLFormat&) = delete;

  virtual const char* Name();
  // 1 when both names are non-null and equal byte for byte.
  virtual int Match(const char* iName);

  ZYLUnicodeString GetFullName();
  void SetFullName(ZYLUnicodeString iFullName);
  ZYLSystemFormat* GetImpl();

  static ZYLFormat* GetRegisteredFormat(const char* iName);
  static ZYLListPtrZYLFormat* GetAllRegisteredFormats();
  static int OpenSession();
  static int CloseSession();

 protected:
  ZYLFormat();
  // 1 when bound (or unbound with null), 0 when refused.
  int SetImpl(ZYLSystemFormat* iImpl);

 private:
  friend class ZYLSystemFormat;
  std::string _name;
  bool _hasName = false;
  ZYLSystemFormat* _impl = nullptr;
  ZYLUnicodeString _fullName;
};

// First position whose entry is the format itself or matches its name; 0
// when none or when the format is null.
int ZYLFormat_LocateMatching(const ZYLListPtrZYLFormat& iList, ZYLFormat* iFormat);
// First position holding exactly that pointer; 0 when none.
int ZYLFormat_Locate(const ZYLListPtrZYLFormat& iList, ZYLFormat* iFormat);

// The built-in formats, created with their implementation when no format of
// the name is registered.
ZYLFormat* CommandBindNativeFormat();
ZYLFormat* RepBindNativeFormat();
ZYLFormat* TextBindNativeFormat();

// The "CP0Trace" channel of clipboard traces, and whether DEBUG_CCP_CLIP is
// defined (read once).
ZYLTrace* ZYLClipTrace();
int ZYLClipDebug();
void ZYLClipTracef(const char* iFormat, ...) __attribute__((format(printf, 1, 2)));
void ZYLClipDebugf(const char* iFormat, ...) __attribute__((format(printf, 1, 2)));

#endif
