// The base object of the whole system: reference counting, interface queries
// through the process-wide dictionary, metaclass access, and the handlers
// (X_var) that hold interfaces.
//
// Ownership rules:
// - A new object starts with a count of 1, owned by its creator; Release
//   deletes it when the count reaches 0.
// - QueryInterface hands out a counted pointer (the caller releases it).
// - The forwarders (TIE objects) and the extensions that the dictionary makes
//   for an object are cached on that object and die with it. Their AddRef,
//   Release and QueryInterface act on the object itself.
#ifndef ZYLBaseUnknown_h
#define ZYLBaseUnknown_h

#include "ZYLLists.h"
#include "ZYLPrefetch.h"
#include "ZYLTypes.h"

#include <cstddef>
#include <type_traits>
#include <utility>

class ZYLMetaClass;
struct ZYLObjectCache;

extern const IID IID_ZYLBaseUnknown;

class ZYLBaseUnknown {
 public:
  ZYLBaseUnknown();
  // A copy is a fresh object (count 1, no extensions); nothing is shared.
  ZYLBaseUnknown(const ZYLBaseUnknown&);
  // Assignment leaves the count, links and extensions of the target alone.
  ZYLBaseUnknown& operator=(const ZYLBaseUnknown&);

  // The sixteen base operations, in this order.
  virtual HRESULT QueryInterface(const IID& iIID, void** oPtr);
  virtual uint32_t AddRef();
  virtual uint32_t Release();
  virtual HRESULT GetTypeInfoCount(unsigned int* oCount);
  virtual HRESULT GetTypeInfo(unsigned int iIndex, uint32_t iLocale, void** oInfo);
  virtual HRESULT GetIDsOfNames(const IID& iIID, char** iNames, unsigned int iCount, uint32_t iLocale,
                                int32_t* oIds);
  virtual HRESULT Invoke(int32_t iId, const IID& iIID, uint32_t iLocale, uint16_t iFlags, void* iParams,
                         void* oResult, void* oExcepInfo, unsigned int* oArgErr);
  virtual HRESULT QueryInterface(const char* iInterfaceName, void** oPtr);
  virtual ~ZYLBaseUnknown();
  virtual ZYLMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  // 1 when the class (or late type) of the object is, or derives from, the
  // named one; 0 otherwise and for a null name.
  virtual int IsAKindOf(const char* iClassName) const;
  // 0: the implementation (for an extension or a forwarder: the extended
  // object); 1: the extension object (for a forwarder: the object it serves).
  // A plain object answers itself for both.
  virtual ZYLBaseUnknown* GetImpl(int iWhich = 0) const;
  virtual void SetImpl(ZYLBaseUnknown* iObject, int iWhich = 0);
  virtual int IsNull() const;
  // 1 when both have the same implementation.
  virtual int IsEqual(const ZYLBaseUnknown* iOther) const;
  // Asks the processor for the block of forwarders and extensions made for
  // the object, which a query and the object's destruction read first: a
  // walk over many objects scattered in memory asks a few objects ahead of
  // their turn, once their own line (read here) has come. The whole block
  // is asked for: the walk's next step (ZYLPrefetchForwarders) reads every
  // forwarder of the object, which lie past the block's first line as soon
  // as it has two, and would wait for those lines there.
  void PrefetchCache() const {
    if (_cache) ZYLPrefetchLines(_cache, kCacheBlockBytes);
  }
  // The bytes of the block of forwarders and extensions: three lines.
  static constexpr size_t kCacheBlockBytes = 3 * kZYLCacheLineBytes;

  static ZYLMetaClass* MetaObject();
  static const char* ClassName();
  static const IID& ClassId();
  static ZYLBaseUnknown* CreateItself();

 private:
  friend struct ZYLDictionaryAccess;
  int32_t _refCount;
  ZYLBaseUnknown* _implObject;  // extended object (extensions, forwarders); null: itself
  ZYLBaseUnknown* _extObject;   // object served by a forwarder; null: itself
  ZYLObjectCache* _cache;       // forwarders and extensions made for this object
};

// ---------------------------------------------------------------------------
// Class and interface declarations.
//
// A class of the system:
//   header:  class ZYLFoo : public ZYLBar { ZYLDeclareClass; ... };
//   source:  ZYLImplementClass(ZYLFoo, ZYLBar, ZYLImplementation, "ZYLNull", "MyFramework");
//            (or ZYLImplementClassNoCreate when the dictionary must not create it)
// The metaclass is registered when the library is loaded.
//
// An interface:
//   header:  class ZYLIFoo : public ZYLBaseUnknown { ZYLDeclareInterface(ZYLIFoo); public: virtual ... = 0; };
//            ZYLDeclareHandler(ZYLIFoo);          // IID_ZYLIFoo and ZYLIFoo_var
//            template <class T> class TIEZYLIFoo : public ZYLTie<ZYLIFoo, T> { ... forwarders ... };
//   source:  ZYLDefineInterface(ZYLIFoo, {0x..., 0x...., 0x...., {0x.., ...}});
// Binding it (see ZYLDictionary.h): ZYLBindInterface(ZYLIFoo, ZYLFooImpl);
// ---------------------------------------------------------------------------

#define ZYLDeclareClass                                                    \
 public:                                                                   \
  static ZYLMetaClass* MetaObject();                                       \
  static const char* ClassName();                                          \
  static const CLSID& ClassId();                                           \
  static ZYLBaseUnknown* CreateItself();                                   \
  ZYLMetaClass* GetMetaObject() const override { return MetaObject(); }    \
                                                                           \
 private:                                                                  \
  static_assert(true, "")

// The same for a class whose objects give their metaclass at run time (late
// types): the class writes its own GetMetaObject.
#define ZYLDeclareLateTypedClass            \
 public:                                    \
  static ZYLMetaClass* MetaObject();        \
  static const char* ClassName();           \
  static const CLSID& ClassId();            \
  static ZYLBaseUnknown* CreateItself();    \
                                            \
 private:                                   \
  static_assert(true, "")

#define ZYLDeclareInterface(Itf)             \
 public:                                     \
  static const IID& ClassId();               \
  static const char* ClassName() { return #Itf; } \
  static ZYLMetaClass* MetaObject();         \
                                             \
 private:                                    \
  static_assert(true, "")

// ---------------------------------------------------------------------------
// Handlers.
// ---------------------------------------------------------------------------

// The empty handler, convertible to any handler and to a null pointer.
struct ZYLNullVarT {
  constexpr operator std::nullptr_t() const noexcept { return nullptr; }
};
inline constexpr ZYLNullVarT NULL_var{};

// Tag of the adopting constructors: the handler takes over the reference
// that the caller holds (from new, a creation function or a query) instead
// of adding one, so that no Release is left to write.
struct ZYLAdoptT {
  explicit ZYLAdoptT() = default;
};
inline constexpr ZYLAdoptT ZYLAdopt{};

template <class Itf>
class ZYLHandler {
 public:
  ZYLHandler() noexcept = default;
  ZYLHandler(ZYLNullVarT) noexcept {}
  ZYLHandler(std::nullptr_t) noexcept {}
  // A pointer of the interface's own type is kept as it is (counted).
  ZYLHandler(Itf* iPtr) : _ptr(iPtr) {
    if (_ptr) _ptr->AddRef();
  }
  // Any other object is asked for the interface; the handler stays empty
  // when the object does not answer it.
  template <class U>
    requires(!std::is_convertible_v<U*, Itf*> && std::is_convertible_v<U*, ZYLBaseUnknown*>)
  ZYLHandler(U* iPtr) {
    Query(static_cast<ZYLBaseUnknown*>(iPtr));
  }
  // Adopting forms: the caller's reference on iPtr passes to the handler
  // (null gives an empty handler). An object of another type is asked for
  // the interface first and the caller's reference is then given up, so it
  // is released even when the object does not answer.
  ZYLHandler(Itf* iPtr, ZYLAdoptT) noexcept : _ptr(iPtr) {}
  template <class U>
    requires(!std::is_convertible_v<U*, Itf*> && std::is_convertible_v<U*, ZYLBaseUnknown*>)
  ZYLHandler(U* iPtr, ZYLAdoptT) {
    auto* object = static_cast<ZYLBaseUnknown*>(iPtr);
    Query(object);
    if (object) object->Release();
  }
  ZYLHandler(const ZYLHandler& iOther) : _ptr(iOther._ptr) {
    if (_ptr) _ptr->AddRef();
  }
  ZYLHandler(ZYLHandler&& iOther) noexcept : _ptr(std::exchange(iOther._ptr, nullptr)) {}
  template <class U>
  ZYLHandler(const ZYLHandler<U>& iOther) : ZYLHandler(iOther.Get()) {}

  ~ZYLHandler() {
    if (_ptr) _ptr->Release();
  }

  ZYLHandler& operator=(const ZYLHandler& iOther) {
    ZYLHandler tmp(iOther);
    Swap(tmp);
    return *this;
  }
  ZYLHandler& operator=(ZYLHandler&& iOther) noexcept {
    ZYLHandler tmp(std::move(iOther));
    Swap(tmp);
    return *this;
  }
  ZYLHandler& operator=(ZYLNullVarT) {
    ZYLHandler tmp;
    Swap(tmp);
    return *this;
  }
  template <class U>
  ZYLHandler& operator=(U* iPtr) {
    ZYLHandler tmp(iPtr);
    Swap(tmp);
    return *this;
  }
  template <class U>
  ZYLHandler& operator=(const ZYLHandler<U>& iOther) {
    ZYLHandler tmp(iOther);
    Swap(tmp);
    return *this;
  }

  Itf* operator->() const noexcept { return _ptr; }
  Itf& operator*() const noexcept { return *_ptr; }
  operator Itf*() const noexcept { return _ptr; }
  bool operator!() const noexcept { return _ptr == nullptr; }
  Itf* Get() const noexcept { return _ptr; }
  void Swap(ZYLHandler& iOther) noexcept { std::swap(_ptr, iOther._ptr); }
  // For functions that answer a counted reference through an output
  // argument (Itf**): lets go of what the handler holds and hands out its
  // slot; the reference written there is then the handler's.
  Itf** Out() noexcept {
    ZYLHandler previous;
    Swap(previous);
    return &_ptr;
  }

  // Equal when both are empty or both have the same implementation.
  friend bool operator==(const ZYLHandler& a, const ZYLHandler& b) { return SameImpl(a._ptr, b._ptr); }
  friend bool operator==(const ZYLHandler& a, ZYLNullVarT) noexcept { return a._ptr == nullptr; }
  friend bool operator==(const ZYLHandler& a, std::nullptr_t) noexcept { return a._ptr == nullptr; }
  template <class U>
    requires std::is_convertible_v<U*, ZYLBaseUnknown*>
  friend bool operator==(const ZYLHandler& a, U* b) {
    return SameImpl(a._ptr, static_cast<ZYLBaseUnknown*>(b));
  }
  template <class U>
  friend bool operator==(const ZYLHandler& a, const ZYLHandler<U>& b) {
    return SameImpl(a._ptr, b.Get());
  }

 private:
  void Query(ZYLBaseUnknown* iObject) {
    if (!iObject) return;
    void* out = nullptr;
    if (SUCCEEDED(iObject->QueryInterface(Itf::ClassId(), &out)) && out) _ptr = static_cast<Itf*>(out);
  }
  static bool SameImpl(const ZYLBaseUnknown* a, const ZYLBaseUnknown* b) {
    if (!a || !b) return a == b;
    return a == b || a->IsEqual(b) != 0;
  }

  Itf* _ptr = nullptr;
};

// A new T (constructed from the arguments) held by a handler that owns its
// creation reference: ZYLMake<T>(...) replaces new T, a handler and Release.
template <class T, class... Args>
ZYLHandler<T> ZYLMake(Args&&... iArgs) {
  return ZYLHandler<T>(new T(std::forward<Args>(iArgs)...), ZYLAdopt);
}

// Declares IID_<Itf> and the handler <Itf>_var of an interface.
#define ZYLDeclareHandler(Itf)  \
  extern const IID IID_##Itf;   \
  using Itf##_var = ZYLHandler<Itf>

using ZYLBaseUnknown_var = ZYLHandler<ZYLBaseUnknown>;
ZYLDeclareListVal(ZYLBaseUnknown_var);
using ZYLListPtrZYLBaseUnknown = ZYLListPtr<ZYLBaseUnknown>;

#endif
