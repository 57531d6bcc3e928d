// The process-wide dictionary: bindings of interfaces to classes and late
// types, creation functions by class name, and the forwarders (TIE objects)
// through which an object answers an interface.
//
// QueryInterface on an object O looks for the interface along the chain of
// O's class (or late type) and its bases, most derived first; at each level
// it takes the bindings of that class, then the extensions bound to that
// late type. "ZYLBaseUnknown" ends the chain and extends every object. So a
// late type's own extension answers before the bindings of its base class.
// A data extension (kind 2), and any extension, is made once per object on
// the first query that needs it and dies with the object; its GetImpl(0) is O.
// A forwarder is made once per object and interface and dies with the object.
// Nothing here resolves a name read from data to code: only what was
// registered by the libraries' own static initialisers can be reached.
#ifndef ZYLDictionary_h
#define ZYLDictionary_h

#include "ZYLBaseUnknown.h"
#include "ZYLFreeList.h"
#include "ZYLMetaClass.h"

#include <cstdint>
#include <vector>

// Creation function of a forwarder: receives the object that serves the
// interface (the implementation or the extension) and returns a new
// forwarder, or null when the object is not of the expected class.
using ZYLTieCreator = ZYLBaseUnknown* (*)(ZYLBaseUnknown* iTarget);
// Condition of a conditional binding: 1 when the binding applies to the object.
using ZYLBindingPreCond = int (*)(ZYLBaseUnknown* iObject, const IID* iIID);
// Creation functions registered by class name (fctCreate<Class>).
using ZYLClassCreator = ZYLBaseUnknown* (*)();
using ZYLClassCreatorWithArg = ZYLBaseUnknown* (*)(void* iArgument);

// Registers an entry for as long as it lives; the libraries make them as
// static objects, so their entries last as long as the library is loaded.
class ZYLFillDictionary {
 public:
  // Binds an interface (by name) to a class or late type name.
  ZYLFillDictionary(const char* iInterfaceName, const char* iClassName, ZYLTieCreator iCreator,
                    ZYLBindingPreCond iPreCond = nullptr);
  // Registers a creation function under a class name.
  ZYLFillDictionary(const char* iClassName, ZYLClassCreator iCreator);
  ZYLFillDictionary(const char* iClassName, ZYLClassCreatorWithArg iCreator);
  ~ZYLFillDictionary();
  ZYLFillDictionary(const ZYLFillDictionary&) = delete;
  ZYLFillDictionary& operator=(const ZYLFillDictionary&) = delete;

 private:
  void* _entry;
};

// Creates an object by class name (registered creation function, else the
// metaclass's CreateItself) and queries the interface from it. S_OK with a
// counted pointer in oPtr; E_FAIL when the class cannot be created;
// E_NOINTERFACE when the object does not answer (the object is released).
HRESULT ZYLCreateClassInstance(const char* iClassName, const IID& iIID, void** oPtr);
// Same with the creation function that takes an argument.
HRESULT ZYLCreateClassInstance(const char* iClassName, void* iArgument, const IID& iIID, void** oPtr);
// The creation functions registered under a class name (null when none).
ZYLClassCreator ZYLFindClassCreator(const char* iClassName);
ZYLClassCreatorWithArg ZYLFindClassCreatorWithArg(const char* iClassName);

// The dictionary's query, used by ZYLBaseUnknown::QueryInterface.
HRESULT ZYLDictionaryQuery(ZYLBaseUnknown* iObject, const IID& iIID, void** oPtr);

// True when every object whose class (or late type) is iMeta answers iIID:
// the first way the dictionary tries for that class binds the interface,
// without condition, to an extension it can make. A walk over thousands of
// objects of a few types asks this once per type instead of querying each
// object (which reads its cache and forwarder). False says nothing: such
// an object may still answer (a condition, a forwarder made earlier), so
// ask the object itself. Null arguments: false.
bool ZYLDictionaryAlwaysAnswers(const ZYLMetaClass* iMeta, const IID& iIID);

// True when what the object answers for iIID follows from its class (or
// late type) and its C++ type alone: no way the dictionary tries for that
// class has a condition, so every object of both answers alike (the same
// forwarder class over the same extension class or implementation, or no
// answer at all). A walk over thousands of objects of a few classes may then
// query one object of each and keep what it read from the forwarder, as
// long as the forwarder's answers are the class's own (constants). False:
// ask each object. Null arguments: false. Such a kept answer holds while
// ZYLDictionaryChanges stays the same.
bool ZYLDictionaryAnswersByClass(const ZYLBaseUnknown* iObject, const IID& iIID);
// The number of changes made so far to the classes, late types, interfaces
// and bindings the dictionary's queries follow.
uint64_t ZYLDictionaryChanges();

// Asks the processor for the forwarders and extensions made for the object
// (reading its block of them: see ZYLBaseUnknown::PrefetchCache), for a
// walk that fetches objects a few steps ahead of their turn. Null: nothing.
void ZYLPrefetchForwarders(const ZYLBaseUnknown* iObject);

// The extension of class iExtension made for the object (null when the
// dictionary did not make one yet); for tests and diagnostics.
ZYLBaseUnknown* ZYLFindExtension(ZYLBaseUnknown* iObject, const char* iExtension);

// The extension chain of an object, for diagnostics: each extension (link
// kind 1) and then each interface forwarder (link kind 4) the dictionary
// made for the object's implementation, in the order they were made, with
// its metaclass (an extension's own; a forwarder's GetMetaObject). Empty
// for a null object or one without any.
struct ZYLChainLink {
  ZYLMetaClass* _meta;
  ZYLBaseUnknown* _object;
  int _kind;
};
std::vector<ZYLChainLink> ZYLScanExtensionChain(const ZYLBaseUnknown* iObject);

// ---------------------------------------------------------------------------
// Forwarders. For each interface, one template written once:
//
//   template <class T> class TIEZYLIFoo : public ZYLTie<ZYLIFoo, T> {
//    public:
//     using ZYLTie<ZYLIFoo, T>::ZYLTie;
//     HRESULT Bar(int i) override { return this->Target()->Bar(i); }
//   };
//
// and one line per class that implements it (in a source file):
//
//   ZYLBindInterface(ZYLIFoo, ZYLFooImpl);      // defines CreateTIEZYLIFooZYLFooImpl
// ---------------------------------------------------------------------------
// A tree of ten thousand elements holds some ten forwarders per element,
// nearly all of one size: the forwarders of one size share slabs
// (ZYLFreeList.h).

template <class Itf, class T>
class ZYLTie : public Itf {
 public:
  explicit ZYLTie(T* iTarget) : _target(iTarget) {}

  static void* operator new(size_t iSize) { return Blocks::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept { Blocks::Give(iBlock, iSize); }

 protected:
  T* Target() const { return _target; }

 private:
  T* _target;
  using Blocks = ZYLSlabList<ZYLBlockOfSize<sizeof(Itf) + sizeof(T*)>>;
};

template <template <class> class Tie, class T>
ZYLBaseUnknown* ZYLMakeTie(ZYLBaseUnknown* iTarget) {
  T* target = dynamic_cast<T*>(iTarget);
  if (!target) return nullptr;
  return new Tie<T>(target);
}

#define ZYLBindInterface(Itf, Cls)                                                              \
  ZYLBaseUnknown* CreateTIE##Itf##Cls(ZYLBaseUnknown* iTarget) {                                \
    return ZYLMakeTie<TIE##Itf, Cls>(iTarget);                                                  \
  }                                                                                             \
  static ZYLFillDictionary zylBinding_##Itf##_##Cls(#Itf, #Cls, &CreateTIE##Itf##Cls)

#define ZYLBindInterfaceIf(Itf, Cls, PreCond)                                                   \
  ZYLBaseUnknown* CreateTIE##Itf##Cls(ZYLBaseUnknown* iTarget) {                                \
    return ZYLMakeTie<TIE##Itf, Cls>(iTarget);                                                  \
  }                                                                                             \
  static ZYLFillDictionary zylBinding_##Itf##_##Cls(#Itf, #Cls, &CreateTIE##Itf##Cls, PreCond)

// Registers fctCreate<Cls> (no argument) under the class name.
#define ZYLRegisterCreator(Cls)                                                                 \
  static ZYLFillDictionary zylCreator_##Cls(#Cls, +[]() -> ZYLBaseUnknown* { return fctCreate##Cls(); })

#endif
