/*
 * Decides whether an object matches the debugging filters and, if so, traces it and registers it.
 * The filters come from the environment into one static set of three groups, filled on first use
 * and overwritten in place by a reread. The entry point picks one group from the object's class
 * and the mode, then tests class, interface and name in turn, leaving at the first mismatch. Only
 * an object that passes them all reaches the trace, the stack dump and the registry.
 */
#include "ZYLSpecDebugPointer.h"

#include "ZYLBaseUnknown.h"
#include "ZYLDebugPointers.h"
#include "ZYLDocument.h"
#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLSession.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecNamed.h"
#include "ZYLSpecTraces.h"
#include "ZYLSystemInfo.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The numbers the registry is given for every object.
constexpr int kRegistryFirst = 50;
constexpr int kRegistrySecond = 50;

// One set of filters: class name, interface name, name (empty: not set).
struct Filters {
  std::string _type;
  std::string _interface;
  std::string _name;
  bool Any() const { return !_type.empty() || !_interface.empty() || !_name.empty(); }
};

struct Switches {
  Filters _created;
  Filters _loaded;
  Filters _containers;
};

// An undefined variable becomes an empty string, so it counts the same as one set to nothing.
std::string Variable(const char* iName) {
  const char* value = ZYLGetEnv(iName);
  return value ? std::string(value) : std::string();
}

Switches Read() {
  Switches s;
  s._created = {Variable("ZYLSpecDbg_ObjectType"), Variable("ZYLSpecDbg_ObjectIntf"),
                Variable("ZYLSpecDbg_ObjectName")};
  s._loaded = {Variable("ZYLSpecDbg_Load_ObjectType"), Variable("ZYLSpecDbg_Load_ObjectIntf"),
               Variable("ZYLSpecDbg_Load_ObjectName")};
  s._containers = {Variable("ZYLSpecDbg_ContType"), Variable("ZYLSpecDbg_ContIntf"),
                   Variable("ZYLSpecDbg_ContDocName")};
  return s;
}

Switches& TheSwitches() {
  static Switches switches = Read();
  return switches;
}

// The file name of the document of a feature container (the session's
// current document when the container has none).
std::string ContainerDocumentName(ZYLBaseUnknown* iContainer) {
  ZYLFeatContainer* container = ZYLSpecFeatContainerOf(iContainer);
  ZYLDocument* document = container ? container->GetDocument() : nullptr;
  if (!document) document = ZYLSession::GetCurrentDoc();
  if (!document) return std::string();
  char folder[ZYLMaxPath] = "";
  char file[ZYLMaxPath] = "";
  // A path that cannot be split gives an empty name, which never equals a name filter that is set.
  if (ZYLSplitPath(document->StorageName().ConvertToChar(), folder, file) != 0) return std::string();
  return file;
}

// A successful query hands over a reference, which is released at once so that the test leaves the
// object's count as it was.
bool Answers(ZYLBaseUnknown* iObject, const std::string& iInterface) {
  void* answer = nullptr;
  if (FAILED(iObject->QueryInterface(iInterface.c_str(), &answer)) || !answer) return false;
  static_cast<ZYLBaseUnknown*>(answer)->Release();
  return true;
}

}  // namespace

void ZYLSpecDebugPointerReread() { TheSwitches() = Read(); }

unsigned char ZYLSpecAddPointerForDebug(ZYLBaseUnknown* iObject, int iMode) {
  if (!iObject || !ZYLSpecTraceOn(ZYLSpecChannel::Purify)) return 0;
  const Switches& switches = TheSwitches();
  // Tests, trace and registration all use the implementation object, so the address recorded does
  // not depend on which interface pointer the caller held.
  ZYLBaseUnknown* impl = iObject->GetImpl();
  if (!impl) impl = iObject;
  const Filters* filters = nullptr;
  bool feature = false;
  // The class test for features is skipped when neither feature group is set. Containers are
  // looked at whatever the mode, but only when their class filter is set: a document name alone
  // selects none.
  const bool featureFilters = switches._created.Any() || switches._loaded.Any();
  if (featureFilters && impl->IsAKindOf("ZYLSpecNamed")) {
    feature = true;
    if (iMode == 0) filters = &switches._created;
    if (iMode == 1) filters = &switches._loaded;
  } else if (!switches._containers._type.empty() && impl->IsAKindOf("ZYLFeatCont")) {
    filters = &switches._containers;
  }
  // An empty group would pass the three tests below and keep every object. With only the filters
  // for mode 0 set, a feature arriving with mode 1 stops here.
  if (!filters || !filters->Any()) return 0;

  // The class name must be equal, so an object of a derived class does not match, unlike in the
  // IsAKindOf tests above.
  if (!filters->_type.empty() && filters->_type != impl->IsA()) return 0;
  if (!filters->_interface.empty() && !Answers(impl, filters->_interface)) return 0;
  if (!filters->_name.empty()) {
    std::string name;
    if (feature)
      name = static_cast<ZYLSpecNamed*>(impl)->GetName().ConvertToChar();
    else if (ZYLSpecFeatContainerOf(impl))
      name = ContainerDocumentName(impl);
    if (name != filters->_name) return 0;
  }

  ZYLTrace& purify = ZYLSpecTrace(ZYLSpecChannel::Purify);
  // The count is read from what Release answers; the AddRef before it keeps the value unchanged,
  // so 3 goes to 4 and is reported as 3.
  impl->AddRef();
  const unsigned count = impl->Release();
  // The whole address, pointer-sized.
  purify.TraPrint(1, "#ZYLSpecAddPointerForDebug# on 0x%lx [ctr=%d]\n",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(impl)), static_cast<int>(count));
  if (!filters->_type.empty()) purify.TraPrint(1, "                          type=%s\n", filters->_type.c_str());
  if (!filters->_interface.empty())
    purify.TraPrint(1, "                          intf=%s\n", filters->_interface.c_str());
  if (!filters->_name.empty()) purify.TraPrint(1, "                          name=%s\n", filters->_name.c_str());
  purify.TraFlush();
  ZYLStackTrace(stderr);
  std::fflush(nullptr);
  AddPointerForDebug(impl, kRegistryFirst, kRegistrySecond);
  return 1;
}
