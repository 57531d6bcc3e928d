/*
 * Reads and writes techno-link paths one step at a time, leaving the naming and lookup of a single
 * step to the derived class. To read, GetObject checks the nesting depth and calls SolveStep,
 * which takes one protocol or one name off the front and hands the rest to the linkable interface
 * of the object it reached. To write, GetPathName walks the given objects, asking each one for the
 * name of the next. Both directions rely on the same "!" and ":" separators.
 */
#include "ZYLTechnoRootExt.h"

#include "ZYLError.h"
#include "ZYLMetaClass.h"
#include "ZYLTechnoLinkServices.h"
#include "ZYLTechnoPaths.h"
#include "ZYLTechnoTrace.h"

ZYLImplementClassNoCreate(ZYLTechnoRootExt, ZYLExtensionAdapter, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

namespace {
// Steps solved one inside the other: a path is read by one nested call per
// step, so its length bounds the depth; past this depth the path names
// nothing rather than exhausting the stack.
constexpr int kMaxSolvedSteps = 512;
// Kept per thread and not per object, because the steps of one path run on different objects.
thread_local int tSolvingDepth = 0;

// Counts one call for as long as it lives, so the count also falls when a step throws. A copy
// would lower it twice for one raise, hence no copying.
struct DepthGuard {
  DepthGuard() { ++tSolvingDepth; }
  ~DepthGuard() { --tSolvingDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

bool HoldsSeparator(const ZYLUnicodeString& iName) {
  return iName.Std().find_first_of("!:") != std::string::npos;
}
}  // namespace

const char* ZYLTechnoClassOf(const ZYLBaseUnknown* iObject) {
  if (!iObject) return "NULL";
  const ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl->IsA() : iObject->IsA();
}

// Interface pointers of one object can differ in address, so the implementations are compared.
bool ZYLTechnoSameObject(const ZYLBaseUnknown* a, const ZYLBaseUnknown* b) {
  return a && b && a->GetImpl(0) == b->GetImpl(0);
}

const IID* ZYLTechnoIidOf(const char* iIntfName) {
  ZYLMetaClass* meta = iIntfName ? QueryMetaObject(iIntfName) : nullptr;
  return meta ? meta->GetClassId() : nullptr;
}

ZYLMetaClass* ZYLTechnoMetaOf(const IID& iIID) {
  // The base object answers every object: it is no registered interface.
  if (iIID == IID_ZYLBaseUnknown) return ZYLBaseUnknown::MetaObject();
  ZYLMetaClass* meta = ZYLFindInterface(iIID);
  return meta ? meta : QueryMetaObjectById(iIID);
}

ZYLTechnoRootExt::ZYLTechnoRootExt() = default;
ZYLTechnoRootExt::~ZYLTechnoRootExt() = default;
ZYLTechnoRootExt::ZYLTechnoRootExt(const ZYLTechnoRootExt& iOther) = default;
ZYLTechnoRootExt& ZYLTechnoRootExt::operator=(const ZYLTechnoRootExt&) { return *this; }

const char* ZYLTechnoRootExt::ObjectClass() const { return ZYLTechnoClassOf(GetImpl(0)); }

ZYLBaseUnknown* ZYLTechnoRootExt::TakeNamed(ZYLListPtrZYLBaseUnknown& ioListed, int iCount,
                                            const ZYLUnicodeString& iName) {
  ZYLBaseUnknown* found = nullptr;
  // Entries count from 1. With entries named "a", "b", "b" and iName "b", the first is released,
  // the second returned and the third released without asking its name.
  for (int i = 1; i <= iCount && i <= ioListed.Size(); ++i) {
    ZYLBaseUnknown* entry = ioListed[i];
    if (!found) {
      ZYLUnicodeString name;
      GetName(entry, name);
      if (name == iName) {
        found = entry;
        continue;
      }
    }
    if (entry) entry->Release();
  }
  return found;
}

ZYLBaseUnknown* ZYLTechnoRootExt::GetPathObject(const ZYLUnicodeString&, const IID&, ZYLListPtrZYLBaseUnknown&) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoRootExt::GetPathObject de  %s ", ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n Not Yet Implemented ");
  return nullptr;
}

ZYLBaseUnknown* ZYLTechnoRootExt::GetPathObject(const ZYLUnicodeString&, const char*, ZYLListPtrZYLBaseUnknown&) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoRootExt::GetPathObject de  %s ", ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n Not Yet Implemented ");
  return nullptr;
}

void ZYLTechnoRootExt::GetPathName(const ZYLListPtrZYLBaseUnknown& iPath, ZYLUnicodeString& ioName) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoRootExt::GetPathName de  %s ", ObjectClass());
  if (iPath.Size() == 0) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLTechnoRootExt::GetPathName : inconsistent argument %s",
                        ObjectClass());
    return;
  }
  ZYLITechnoLinkable_var current(GetImpl(0));
  if (!current) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLTechnoRootExt::GetPathName : null handler  %s",
                        ObjectClass());
    return;
  }
  ZYLUnicodeString previous;
  current->GetProtName(previous);
  // The start object's protocol opens the path; the loop writes a protocol again just where it
  // changes, so two steps under one protocol give "default:..!sub".
  ZYLUnicodeString path = previous + ZYLUnicodeString(":");
  for (int i = 1; i <= iPath.Size(); ++i) {
    ZYLUnicodeString protocol;
    current->GetProtName(protocol);
    if (!(protocol == previous)) {
      path.Append(protocol).Append(ZYLUnicodeString(":"));
      previous = protocol;
    }
    ZYLUnicodeString step;
    // A step is named by the object before it, so the last object of iPath need not be linkable
    // itself.
    current->GetName(iPath[i], step);
    if (HoldsSeparator(step)) {
      ZYLTechnoTracePrint(ZYLTechnoTraceExtensions,
                          "\n <- ZYLTechnoRootExt::GetPathName : step name not writable  %s", step.ConvertToChar());
      return;
    }
    path.Append(step);
    if (i < iPath.Size()) {
      path.Append(ZYLUnicodeString("!"));
      current = ZYLITechnoLinkable_var(iPath[i]);
      if (!current) {
        ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLTechnoRootExt::GetPathName : null handler  %s",
                            ZYLTechnoClassOf(iPath[i]));
        return;
      }
    }
  }
  // Appended in one go at the end, so the early returns above leave ioName as it was.
  ioName.Append(path);
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n <- ZYLTechnoRootExt::GetPathName, nom:  %s ",
                      ioName.ConvertToChar());
}

ZYLBaseUnknown* ZYLTechnoRootExt::GetObject(const ZYLUnicodeString& iName, const IID& iIID) {
  // Tested before the guard counts this call: 512 calls may nest and the next one gives null. A
  // protocol prefix uses up a call of its own.
  if (tSolvingDepth >= kMaxSolvedSteps) return nullptr;
  const DepthGuard depth;
  try {
    return SolveStep(iName, iIID);
  } catch (ZYLErrorException& e) {
    // A document that a step had to open and could not: the path names
    // nothing.
    if (ZYLError* error = e.Take()) error->Flush();
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoRootExt::GetObject intermed NULL ");
    return nullptr;
  }
}

ZYLBaseUnknown* ZYLTechnoRootExt::SolveStep(const ZYLUnicodeString& iName, const IID& iIID) {
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoRootExt::GetObject de                %s ",
                      ObjectClass());
  ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n ->                on cherche objet associe a  %s ",
                      iName.ConvertToChar());
  // The end of a path such as "default:" names the object itself.
  if (iName.IsEmpty()) return ZYLTechnoQuery(GetImpl(0), iIID);

  ZYLUnicodeString protocol, rest;
  SplitProt(iName, protocol, rest);
  // SplitProt leaves protocol empty when there is no colon, and also for ":..". In that case the
  // whole iName is used below, colon included, so ":.." is looked up as a name of its own.
  if (!protocol.IsEmpty()) {
    const IID* protocolIID = nullptr;
    GetIidFromProt(protocol, protocolIID);
    if (!protocolIID) return nullptr;
    const ZYLBaseUnknown_var answer(ZYLTechnoQuery(GetImpl(0), *protocolIID), ZYLAdopt);
    const ZYLITechnoLinkable_var current(answer.Get());
    if (!current) {
      ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoRootExt::GetObject current NULL ");
      return nullptr;
    }
    return current->GetObject(rest, iIID);
  }

  ZYLUnicodeString first, after;
  // For "..!sub", first is ".." and after is "sub". Without a "!", after stays empty, which marks
  // the last step.
  SplitName(iName, first, after);
  ZYLUnicodeString own;
  GetProtName(own);
  const IID* ownIID = nullptr;
  GetIidFromProt(own, ownIID);
  if (!ownIID) return nullptr;
  // Looked up under this object's own protocol and not iIID, because an object in mid-path has to
  // be linkable to carry on; iIID is applied to the last one alone.
  const ZYLBaseUnknown_var intermediate(GetObjectFromNameOnly(first, *ownIID), ZYLAdopt);
  if (!intermediate) {
    ZYLTechnoTracePrint(ZYLTechnoTraceExtensions, "\n -> ZYLTechnoRootExt::GetObject intermed NULL ");
    return nullptr;
  }
  if (after.IsEmpty()) return ZYLTechnoQuery(intermediate.Get(), iIID);
  const ZYLITechnoLinkable_var next(intermediate.Get());
  return next ? next->GetObject(after, iIID) : nullptr;
}

ZYLBaseUnknown* ZYLTechnoRootExt::GetObject(const ZYLUnicodeString& iName, const char* iIntfName) {
  const IID* iid = ZYLTechnoIidOf(iIntfName);
  return iid ? GetObject(iName, *iid) : nullptr;
}
