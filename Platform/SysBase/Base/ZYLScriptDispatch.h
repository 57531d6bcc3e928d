// The forwarding run time of scripting interfaces: one table per interface
// (its operations in slot order with their exit numbers, its alias), the
// dispatch forwarders that run the call exits around every operation, and
// the calls by name that reach only the bound interface's table.
//
// Declaring a scripting interface D on a base B (header):
//
//   #define ZYLMOFoo_OPS(M, L)  (one macro: its lines end with backslashes)
//     M(L, 1, get_Size, (int32_t* oSize), (oSize))
//     M(L, 2, put_Size, (int32_t iSize), (iSize))
//   #define ZYLMOFoo_ALL(M) ZYLMOBase_ALL(M) ZYLMOFoo_OPS(M, ZYLMOFoo)
//   ZYLScriptInterface(ZYLMOFoo, ZYLMOBase, ZYLMOFoo_OPS);
//
// and (source) ZYLDefineScriptInterface(ZYLMOFoo, "Foo", {guid});
// A class implementing it is bound with ZYLBindScriptInterface(ZYLMOFoo, Cls)
// and the forwarder TIEZYLMOFoo<Cls> calls Cls's operations of the same names.
//
// Exit numbers count from 1 in slot order, first the operations of the most
// derived interface that declares any, then each base in turn, ZYLMOBase's
// last: an entry's number is its own (the number given in its level, as the
// interface numbers them) plus the operations of the more derived levels.
// An interface that numbers its own operations out of slot order gives its
// numbers in its entries.
//
// Every operation of a forwarder: ExitBeforeCall (forwarder, exit number,
// address of a local cell, arguments: the address of each input, each
// output pointer itself), the implementation's operation, ExitAfterCall
// (forwarder, exit number, the cell's value, the address of the status,
// the same arguments), then the status, which the after-exit may have
// replaced. The exits are hooks that tests register; none by default.
//
// Calls by name: GetIDsOfNames on a forwarder knows only the names of its
// own interface's table (DISP_E_UNKNOWNNAME for any other); the id of a
// name is its exit number. Invoke takes the arguments in call order
// (DISPPARAMS.rgvarg[0] first), converts them to the operation's types
// (numbers between themselves, strings, objects queried for the expected
// interface, null for VT_EMPTY), calls the operation through the forwarder
// (so the exits run) and puts its output, if any, in the result: objects
// with the operation's reference, strings as the caller's BSTR.
#ifndef ZYLScriptDispatch_h
#define ZYLScriptDispatch_h

#include "ZYLAutomation.h"
#include "ZYLDictionary.h"

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// ---------------------------------------------------------------------------
// Exits.
// ---------------------------------------------------------------------------
using ZYLExitBeforeHook = void (*)(ZYLBaseUnknown* iTie, int iExit, void** ioCell, void* const* iArgs, size_t iCount);
using ZYLExitAfterHook = void (*)(ZYLBaseUnknown* iTie, int iExit, void* iCell, HRESULT* ioStatus, void* const* iArgs,
                                  size_t iCount);
// Registers the exits (null: none); returns nothing, replaces the earlier.
void ZYLSetCallExits(ZYLExitBeforeHook iBefore, ZYLExitAfterHook iAfter);
void ExitBeforeCall(ZYLBaseUnknown* iTie, int iExit, void** ioCell, void* const* iArgs, size_t iCount);
void ExitAfterCall(ZYLBaseUnknown* iTie, int iExit, void* iCell, HRESULT* ioStatus, void* const* iArgs,
                   size_t iCount);

// Admission of calls: a check that the layer knowing what the scripting
// objects stand for installs (null: none), asked with the object behind a
// forwarder before each of its operations. A status other than S_OK is
// answered in place of the call, which then does not run, nor its exits.
// ZYLSetScriptAdmission answers the check it replaces.
using ZYLScriptAdmission = HRESULT (*)(ZYLBaseUnknown* iTarget);
ZYLScriptAdmission ZYLSetScriptAdmission(ZYLScriptAdmission iCheck);
HRESULT ZYLAdmitScriptCall(ZYLBaseUnknown* iTarget);

// ---------------------------------------------------------------------------
// Tables.
// ---------------------------------------------------------------------------
using ZYLDispInvoker = HRESULT (*)(ZYLBaseUnknown* iTie, const DISPPARAMS* iParams, VARIANT* oResult);
struct ZYLDispEntry {
  const char* _name;
  int32_t _exit;
  ZYLDispInvoker _invoke;
};
struct ZYLDispTable {
  const char* _interface;
  const char* _alias;
  const ZYLDispEntry* _entries;
  size_t _count;
  // The entry of a name (exact) or of an exit number; null when none.
  const ZYLDispEntry* Find(const char* iName) const;
  const ZYLDispEntry* Find(int32_t iExit) const;
};
// The alias registered for an interface name (its scripting name), or null.
const char* ZYLGetScriptAlias(const char* iInterfaceName);
void ZYLRegisterScriptTable(const ZYLDispTable& iTable);

HRESULT Tie_GetTypeInfoCount(unsigned int* oCount);
HRESULT Tie_GetTypeInfo(unsigned int iIndex, void** oInfo);
// Ids of names in the table only; unknown names get -1 and
// DISP_E_UNKNOWNNAME.
HRESULT Tie_GetIDsOfNames(const ZYLDispTable& iTable, char** iNames, unsigned int iCount, int32_t* oIds);
HRESULT Tie_Invoke(const ZYLDispTable& iTable, ZYLBaseUnknown* iTie, int32_t iId, const DISPPARAMS* iParams,
                   VARIANT* oResult);
// A forwarder already made for the object and interface (no new
// reference), or null.
ZYLBaseUnknown* Tie_Link(ZYLBaseUnknown* iObject, const char* iInterfaceName);
// A new forwarder of the object (the dictionary links it to the object).
template <template <class> class Tie, class T>
ZYLBaseUnknown* Tie_Construct(ZYLBaseUnknown* iObject) {
  return ZYLMakeTie<Tie, T>(iObject);
}

// ---------------------------------------------------------------------------
// Exit offsets.
// ---------------------------------------------------------------------------
template <class D, class L>
constexpr int ZYLExitOffset() {
  if constexpr (std::is_same_v<D, L>) {
    return 0;
  } else {
    static_assert(!std::is_same_v<typename D::ZYLScriptBase, void>, "level is not a base of the interface");
    return D::kOwnOps + ZYLExitOffset<typename D::ZYLScriptBase, L>();
  }
}

// What an exit receives of an argument: an output pointer itself, the
// address of an input.
template <class A>
void* ZYLExitArg(A& iArg) {
  using P = std::remove_cv_t<A>;
  if constexpr (std::is_pointer_v<P>) {
    using E = std::remove_cv_t<std::remove_pointer_t<P>>;
    if constexpr (std::is_pointer_v<E> || (std::is_arithmetic_v<E> && !std::is_same_v<E, char16_t>))
      return const_cast<void*>(static_cast<const void*>(iArg));
    else
      return const_cast<void*>(static_cast<const void*>(&iArg));
  } else {
    return const_cast<void*>(static_cast<const void*>(&iArg));
  }
}
template <class... A>
std::array<void*, sizeof...(A)> ZYLExitArgs(A&... iArgs) {
  return {ZYLExitArg(iArgs)...};
}

template <class F>
HRESULT ZYLForwardCall(ZYLBaseUnknown* iTie, ZYLBaseUnknown* iTarget, int iExit, void* const* iArgs, size_t iCount,
                       F&& iCall) {
  if (const HRESULT refused = ZYLAdmitScriptCall(iTarget); refused != S_OK) return refused;
  void* cell = nullptr;
  ExitBeforeCall(iTie, iExit, &cell, iArgs, iCount);
  HRESULT status = iCall();
  ExitAfterCall(iTie, iExit, cell, &status, iArgs, iCount);
  return status;
}

// ---------------------------------------------------------------------------
// Argument conversion of calls by name.
// ---------------------------------------------------------------------------
namespace ZYLDispDetail {
template <class P, class = void>
struct Arg;

// Numbers and booleans in.
template <class P>
struct Arg<P, std::enable_if_t<std::is_integral_v<P>>> {
  static constexpr bool kIn = true;
  P _value{};
  HRESULT Load(const VARIANT& v) {
    int32_t n = 0;
    HRESULT hr = ZYLVariantToInteger(v, n);
    _value = static_cast<P>(n);
    return hr;
  }
  P Get() { return _value; }
  void Store(VARIANT*) {}
};
template <>
struct Arg<double> {
  static constexpr bool kIn = true;
  double _value = 0;
  HRESULT Load(const VARIANT& v) { return ZYLVariantToDouble(v, _value); }
  double Get() { return _value; }
  void Store(VARIANT*) {}
};
// A string in: the variant's own.
template <>
struct Arg<BSTR> {
  static constexpr bool kIn = true;
  BSTR _value = nullptr;
  HRESULT Load(const VARIANT& v) {
    if (v.vt == VT_EMPTY) return S_OK;
    if (v.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    _value = v.bstrVal;
    return S_OK;
  }
  BSTR Get() { return _value; }
  void Store(VARIANT*) {}
};
template <>
struct Arg<const VARIANT&> {
  static constexpr bool kIn = true;
  const VARIANT* _value = nullptr;
  HRESULT Load(const VARIANT& v) {
    _value = &v;
    return S_OK;
  }
  const VARIANT& Get() { return *_value; }
  void Store(VARIANT*) {}
};
// An array in (and changed in place).
template <>
struct Arg<SAFEARRAY*> {
  static constexpr bool kIn = true;
  SAFEARRAY* _value = nullptr;
  HRESULT Load(const VARIANT& v) {
    if (!(v.vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    _value = v.parray;
    return S_OK;
  }
  SAFEARRAY* Get() { return _value; }
  void Store(VARIANT*) {}
};
// An object in: the variant's object asked for the expected interface.
template <class I>
struct Arg<I*, std::enable_if_t<std::is_base_of_v<ZYLBaseUnknown, I>>> {
  static constexpr bool kIn = true;
  ZYLHandler<I> _value;
  HRESULT Load(const VARIANT& v) {
    if (v.vt == VT_EMPTY || v.vt == VT_NULL) return S_OK;
    if (v.vt != VT_DISPATCH && v.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    if (!v.punkVal) return S_OK;
    if (I* same = dynamic_cast<I*>(v.punkVal)) {
      _value = same;
      return S_OK;
    }
    _value = ZYLHandler<I>(v.punkVal);
    return _value ? S_OK : DISP_E_TYPEMISMATCH;
  }
  I* Get() { return _value.Get(); }
  void Store(VARIANT*) {}
};
// Outputs.
template <class I>
struct Arg<I**, std::enable_if_t<std::is_base_of_v<ZYLBaseUnknown, I>>> {
  static constexpr bool kIn = false;
  I* _value = nullptr;
  HRESULT Load(const VARIANT&) { return S_OK; }
  I** Get() { return &_value; }
  void Store(VARIANT* r) {
    if (r) {
      VariantClear(r);
      r->vt = VT_DISPATCH;
      r->pdispVal = _value;
    } else if (_value) {
      _value->Release();
    }
  }
};
// A number passed by reference (const): an input.
template <class N>
struct Arg<const N*, std::enable_if_t<std::is_arithmetic_v<N>>> {
  static constexpr bool kIn = true;
  N _value{};
  HRESULT Load(const VARIANT& v) {
    if constexpr (std::is_floating_point_v<N>) {
      double d = 0;
      HRESULT hr = ZYLVariantToDouble(v, d);
      _value = static_cast<N>(d);
      return hr;
    } else {
      int32_t n = 0;
      HRESULT hr = ZYLVariantToInteger(v, n);
      _value = static_cast<N>(n);
      return hr;
    }
  }
  const N* Get() { return &_value; }
  void Store(VARIANT*) {}
};
template <class N>
struct Arg<N*, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_const_v<N> && !std::is_same_v<N, char16_t>>> {
  static constexpr bool kIn = false;
  N _value{};
  HRESULT Load(const VARIANT&) { return S_OK; }
  N* Get() { return &_value; }
  void Store(VARIANT* r) {
    if (!r) return;
    VariantClear(r);
    if constexpr (std::is_floating_point_v<N>)
      *r = ZYLMakeVariant(static_cast<double>(_value));
    else
      *r = ZYLMakeVariant(static_cast<int32_t>(_value));
  }
};
template <>
struct Arg<BSTR*> {
  static constexpr bool kIn = false;
  BSTR _value = nullptr;
  HRESULT Load(const VARIANT&) { return S_OK; }
  BSTR* Get() { return &_value; }
  void Store(VARIANT* r) {
    if (r) {
      VariantClear(r);
      r->vt = VT_BSTR;
      r->bstrVal = _value;
    } else {
      SysFreeString(_value);
    }
  }
};

template <class>
struct OpTraits;
template <class L, class... P>
struct OpTraits<HRESULT (L::*)(P...)> {
  using Level = L;
  using Args = std::tuple<Arg<P>...>;
  static constexpr size_t kIns = (0 + ... + (Arg<P>::kIn ? 1 : 0));
};

template <auto Op, size_t... I>
HRESULT Call(ZYLBaseUnknown* iTie, const DISPPARAMS* iParams, [[maybe_unused]] VARIANT* oResult,
             std::index_sequence<I...>) {
  using T = OpTraits<decltype(Op)>;
  const uint32_t given = iParams ? iParams->cArgs : 0;
  if (given != T::kIns) return DISP_E_BADPARAMCOUNT;
  typename T::Args args;
  HRESULT hr = S_OK;
  [[maybe_unused]] size_t next = 0;
  (((std::tuple_element_t<I, typename T::Args>::kIn && SUCCEEDED(hr))
        ? (hr = std::get<I>(args).Load(iParams->rgvarg[next++]), 0)
        : 0),
   ...);
  if (!SUCCEEDED(hr)) return hr;
  auto* level = static_cast<typename T::Level*>(iTie);
  hr = (level->*Op)(std::get<I>(args).Get()...);
  (std::get<I>(args).Store(oResult), ...);
  return hr;
}
}  // namespace ZYLDispDetail

template <class D, auto Op>
HRESULT ZYLDispInvoke(ZYLBaseUnknown* iTie, const DISPPARAMS* iParams, VARIANT* oResult) {
  using T = ZYLDispDetail::OpTraits<decltype(Op)>;
  return ZYLDispDetail::Call<Op>(static_cast<D*>(iTie), iParams, oResult,
                                 std::make_index_sequence<std::tuple_size_v<typename T::Args>>{});
}

// ---------------------------------------------------------------------------
// Forwarders.
// ---------------------------------------------------------------------------
// Tells a scripting object that it is linked to its implementation (the
// first forwarder made for it calls this; ZYLBaseObject then runs OnLinked
// once).
void ZYLScriptLinked(ZYLBaseUnknown* iTarget);

template <class D, class T>
class ZYLScriptTie : public ZYLTie<D, T> {
 public:
  explicit ZYLScriptTie(T* iTarget) : ZYLTie<D, T>(iTarget) { ZYLScriptLinked(iTarget); }
  // The scripting object behind the forwarder.
  T* Tie_Method() const { return this->Target(); }
  ZYLMetaClass* GetMetaObject() const override { return D::MetaObject(); }
  HRESULT GetTypeInfoCount(unsigned int* oCount) override { return Tie_GetTypeInfoCount(oCount); }
  HRESULT GetTypeInfo(unsigned int iIndex, uint32_t, void** oInfo) override { return Tie_GetTypeInfo(iIndex, oInfo); }
  HRESULT GetIDsOfNames(const IID&, char** iNames, unsigned int iCount, uint32_t, int32_t* oIds) override {
    return Tie_GetIDsOfNames(D::DispTable(), iNames, iCount, oIds);
  }
  HRESULT Invoke(int32_t iId, const IID&, uint32_t, uint16_t, void* iParams, void* oResult, void*,
                 unsigned int*) override {
    return Tie_Invoke(D::DispTable(), this, iId, static_cast<const DISPPARAMS*>(iParams),
                      static_cast<VARIANT*>(oResult));
  }
};

#define ZYL_SCRIPT_PURE_OP(L, num, name, params, args) virtual HRESULT name params = 0;
#define ZYL_SCRIPT_TIE_OP(L, num, name, params, args)                                                  \
  HRESULT name params override {                                                                       \
    auto zylArgs = ZYLExitArgs args;                                                                   \
    return ZYLForwardCall(this, this->Target(), ZYLExitOffset<Self, L>() + (num), zylArgs.data(),      \
                          zylArgs.size(), [&]() -> HRESULT { return this->Target()->name args; });     \
  }
#define ZYL_SCRIPT_DISP_ENTRY(L, num, name, params, args) \
  ZYLDispEntry{#name, ZYLExitOffset<Self, L>() + (num), &ZYLDispInvoke<Self, &L::name>},

#define ZYL_SCRIPT_COUNT_OP(L, num, name, params, args) +1

// The interface class D on B with the operations of its own OPS, its
// handler and its forwarder template TIE<D>. D##_ALL must list every level.
#define ZYLScriptInterface(D, B, OPS)                           \
  class D : public B {                                          \
    ZYLDeclareInterface(D);                                     \
                                                                \
   public:                                                      \
    using ZYLScriptBase = B;                                    \
    static constexpr int kOwnOps = 0 OPS(ZYL_SCRIPT_COUNT_OP, D); \
    static const ZYLDispTable& DispTable();                     \
    OPS(ZYL_SCRIPT_PURE_OP, D)                                  \
  };                                                            \
  ZYLDeclareHandler(D);                                         \
  template <class T>                                            \
  class TIE##D : public ZYLScriptTie<D, T> {                    \
   public:                                                      \
    using ZYLScriptTie<D, T>::ZYLScriptTie;                     \
    using Self = D;                                             \
    D##_ALL(ZYL_SCRIPT_TIE_OP)                                  \
  }

#define ZYLDefineScriptInterface(D, Alias, ...)                                            \
  ZYLDefineInterface(D, __VA_ARGS__);                                                      \
  const ZYLDispTable& D::DispTable() {                                                     \
    using Self = D;                                                                        \
    static const ZYLDispEntry zylEntries[] = {D##_ALL(ZYL_SCRIPT_DISP_ENTRY)};             \
    static const ZYLDispTable zylTable{#D, Alias, zylEntries, std::size(zylEntries)};      \
    return zylTable;                                                                       \
  }                                                                                        \
  [[maybe_unused]] static const bool zylScriptTableAtLoad_##D = [] {                      \
    ZYLRegisterScriptTable(D::DispTable());                                                \
    return true;                                                                           \
  }()

// Binds a scripting interface to a class or late type: the creation
// function CreateTIE<Itf><Cls> makes the forwarder, which the dictionary
// links to the object (a second query finds it there).
#define ZYLBindScriptInterface(Itf, Cls)                                                      \
  ZYLBaseUnknown* CreateTIE##Itf##Cls(ZYLBaseUnknown* iTarget) {                              \
    return Tie_Construct<TIE##Itf, Cls>(iTarget);                                             \
  }                                                                                           \
  static ZYLFillDictionary zylBinding_##Itf##_##Cls(#Itf, #Cls, &CreateTIE##Itf##Cls)

// Answers ZYLMOBase of a class with the forwarder of its own interface Itf
// (which is a ZYLMOBase): a query for the base of a feature's scripting
// interface finds the feature's scripting object, numbered as Itf numbers
// its operations.
#define ZYLBindScriptBaseAs(Itf, Cls)                                                         \
  static ZYLBaseUnknown* CreateTIEZYLMOBaseAs##Itf##Cls(ZYLBaseUnknown* iTarget) {            \
    return Tie_Construct<TIE##Itf, Cls>(iTarget);                                             \
  }                                                                                           \
  static ZYLFillDictionary zylBaseBinding_##Itf##_##Cls("ZYLMOBase", #Cls, &CreateTIEZYLMOBaseAs##Itf##Cls)

#endif
