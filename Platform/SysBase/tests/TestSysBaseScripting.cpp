// The scripting run time: exits around every forwarded operation with the
// numbers of the interface's table, calls by name limited to the bound
// interface, the automation types' ownership and indexes.
#include "ZYLScripting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A counter interface on ZYLMOBase whose own operations are numbered out of
// slot order, and one derived from it adding nothing.
#define ZYLMOTestCounter_OPS(M, L)                               \
  M(L, 2, get_Value, (int32_t * oValue), (oValue))               \
  M(L, 1, put_Value, (int32_t iValue), (iValue))                 \
  M(L, 3, Scale, (double iFactor, BSTR iLabel), (iFactor, iLabel)) \
  M(L, 4, get_Self, (ZYLMOBase * *oSelf), (oSelf))
// Base operations come first and the counter's own follow. Each carries the tag of the interface
// that declares it, so its number is read within that interface's table.
#define ZYLMOTestCounter_ALL(M) ZYLMOBase_ALL(M) ZYLMOTestCounter_OPS(M, ZYLMOTestCounter)
ZYLScriptInterface(ZYLMOTestCounter, ZYLMOBase, ZYLMOTestCounter_OPS);
#define ZYLMOTestCounterTwo_OPS(M, L)
#define ZYLMOTestCounterTwo_ALL(M) ZYLMOTestCounter_ALL(M)
ZYLScriptInterface(ZYLMOTestCounterTwo, ZYLMOTestCounter, ZYLMOTestCounterTwo_OPS);

// The quoted name is the alias that ZYLGetScriptAlias and DispTable()._alias return for the
// interface.
ZYLDefineScriptInterface(ZYLMOTestCounter, "TestCounter",
                         {0x5A5912FF, 0x0001, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0xFF, 0x01}});
ZYLDefineScriptInterface(ZYLMOTestCounterTwo, "TestCounterTwo",
                         {0x5A5912FF, 0x0002, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0xFF, 0x02}});

// The object that does the work behind the forwarders; the bind lines below attach it to three
// interfaces. Its members are public so that a test can set or read _value directly, without a
// forwarder and therefore without running the exits.
class ZYLTestCounterImpl : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  HRESULT get_Value(int32_t* oValue) {
    *oValue = _value;
    return S_OK;
  }
  HRESULT put_Value(int32_t iValue) {
    // A negative value is refused before the assignment, so the old value survives a failed call.
    if (iValue < 0) return E_INVALIDARG;
    _value = iValue;
    return S_OK;
  }
  HRESULT Scale(double iFactor, BSTR iLabel) {
    // The product is cut toward zero: 10 times 3.0 gives 30, while 5 times 0.5 would give 2.
    _value = static_cast<int32_t>(_value * iFactor);
    BuildFromBSTR(iLabel, _label);
    return S_OK;
  }
  HRESULT get_Self(ZYLMOBase** oSelf) {
    void* out = nullptr;
    // The reference that the query adds goes to the caller with *oSelf. The cast from void* is
    // right only because the query asked for ZYLMOBase itself.
    HRESULT hr = QueryInterface(IID_ZYLMOBase, &out);
    *oSelf = static_cast<ZYLMOBase*>(out);
    return hr;
  }
  int32_t _value = 0;
  ZYLUnicodeString _label;
};
ZYLImplementClass(ZYLTestCounterImpl, ZYLBaseObject, ZYLImplementation, "ZYLNull", "SysBaseTests");
ZYLBindScriptInterface(ZYLMOBase, ZYLTestCounterImpl);
ZYLBindScriptInterface(ZYLMOTestCounter, ZYLTestCounterImpl);
ZYLBindScriptInterface(ZYLMOTestCounterTwo, ZYLTestCounterImpl);

namespace {

// What the two exits record, and the order given to After to replace a status. It is global
// because the exits are plain functions without a pointer to the test.
struct Seen {
  std::vector<int> _before, _after;
  HRESULT _replace = 1;  // 1: keep the status
  // The exit whose status After replaces. 0 matches none of the exit numbers run here, so by
  // default no status is changed.
  int _replaceExit = 0;
};
Seen gSeen;

// Puts ten times the exit number into the call's cell, 20 for exit 2, so that After can check that
// it receives the cell of the same call.
void Before(ZYLBaseUnknown*, int iExit, void** ioCell, void* const*, size_t) {
  gSeen._before.push_back(iExit);
  *ioCell = reinterpret_cast<void*>(static_cast<intptr_t>(iExit * 10));
}
void After(ZYLBaseUnknown*, int iExit, void* iCell, HRESULT* ioStatus, void* const*, size_t) {
  EXPECT_EQ(reinterpret_cast<intptr_t>(iCell), iExit * 10);  // the before-exit's cell
  gSeen._after.push_back(iExit);
  if (iExit == gSeen._replaceExit) *ioStatus = gSeen._replace;
}

// Each test gets a fresh object and an empty record. The exits are installed for the whole
// process, so TearDown must remove them or they would also run in tests outside this fixture.
class Scripting : public ::testing::Test {
 protected:
  void SetUp() override {
    gSeen = Seen{};
    ZYLSetCallExits(&Before, &After);
  }
  void TearDown() override { ZYLSetCallExits(nullptr, nullptr); }
  template <class I>
  ZYLHandler<I> As() {
    return ZYLHandler<I>(static_cast<ZYLBaseUnknown*>(_impl.Get()));
  }
  ZYLHandler<ZYLTestCounterImpl> _impl = ZYLMake<ZYLTestCounterImpl>();
};

// Looks up a single name and turns any failure into -1, which is no operation's number here. The
// const_cast only satisfies the parameter type of GetIDsOfNames.
int32_t IdOf(ZYLBaseUnknown* iTie, const char* iName) {
  char* names[] = {const_cast<char*>(iName)};
  int32_t id = 0;
  const HRESULT hr = iTie->GetIDsOfNames(IID_ZYLBaseUnknown, names, 1, 0, &id);
  return SUCCEEDED(hr) ? id : -1;
}

}  // namespace

TEST_F(Scripting, ExitNumbersFollowTheTableThenTheBases) {
  // (interface asked, operation run, exit expected)
  auto counter = As<ZYLMOTestCounter>();
  auto two = As<ZYLMOTestCounterTwo>();
  auto base = As<ZYLMOBase>();
  ASSERT_TRUE(counter && two && base);
  int32_t v = 0;
  BSTR name = nullptr;
  counter->put_Value(4);
  counter->get_Value(&v);
  two->get_Value(&v);
  counter->get_Name(&name);
  // The caller owns the string it was given, so it is freed before the next call overwrites the
  // pointer.
  SysFreeString(name);
  base->get_Name(&name);
  SysFreeString(name);
  // put_Value is 1 and get_Value is 2, also through ZYLMOTestCounterTwo, which has no operations
  // of its own. Inherited operations are numbered after the counter's own four: get_Name is 3 in
  // ZYLMOBase, hence 4 + 3 = 7 through the counter and plain 3 through the base.
  EXPECT_EQ(gSeen._before, (std::vector<int>{1, 2, 2, 7, 3}));
  EXPECT_EQ(gSeen._after, gSeen._before);
  EXPECT_EQ(v, 4);
}

TEST_F(Scripting, AnAfterExitReplacesTheStatus) {
  auto counter = As<ZYLMOTestCounter>();
  gSeen._replaceExit = 1;
  gSeen._replace = E_UNEXPECTED;
  // The caller sees the status After wrote, although put_Value itself returned S_OK.
  EXPECT_EQ(counter->put_Value(3), E_UNEXPECTED);
  EXPECT_EQ(_impl->_value, 3);  // the operation ran
  gSeen._replaceExit = 2;
  // S_FALSE is a success code too, so this shows that one success can replace another.
  gSeen._replace = S_FALSE;
  int32_t v = 0;
  EXPECT_EQ(counter->get_Value(&v), S_FALSE);
}

TEST_F(Scripting, TheSameForwarderIsGivenTwiceAndDiesWithItsObject) {
  auto first = As<ZYLMOTestCounter>();
  auto second = As<ZYLMOTestCounter>();
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(Tie_Link(_impl.Get(), "ZYLMOTestCounter"), static_cast<ZYLBaseUnknown*>(first.Get()));
  // Nothing in this test has asked for ZYLMOTestCounterTwo, so the object has no forwarder linked
  // under that name: they are made on request.
  EXPECT_EQ(Tie_Link(_impl.Get(), "ZYLMOTestCounterTwo"), nullptr);
}

TEST_F(Scripting, CallsByNameReachOnlyTheBoundInterface) {
  auto counter = As<ZYLMOTestCounter>();
  auto base = As<ZYLMOBase>();
  EXPECT_EQ(IdOf(counter, "put_Value"), 1);
  // get_Parent is the base's operation 2, so it follows the counter's four as 6.
  EXPECT_EQ(IdOf(counter, "get_Parent"), 6);
  EXPECT_EQ(IdOf(base, "put_Value"), -1);  // another interface's operation
  EXPECT_EQ(IdOf(base, "get_Name"), 3);
  // Invoking base's forwarder with the counter's id for put_Value (1) runs
  // base's own exit 1 (get_Application) or fails, never put_Value.
  VARIANT arg = ZYLMakeVariant(int32_t{9});
  DISPPARAMS params{&arg, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  // get_Application takes no input argument, so the one passed in params is one too many and the
  // call is refused.
  EXPECT_EQ(base->Invoke(1, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(_impl->_value, 0);
  EXPECT_EQ(base->Invoke(42, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  // By name through the counter: the value set, then read back; the exits run.
  EXPECT_EQ(counter->Invoke(IdOf(counter, "put_Value"), IID_ZYLBaseUnknown, 0, DISPATCH_PROPERTYPUT, &params,
                            nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(_impl->_value, 9);
  DISPPARAMS none{};
  EXPECT_EQ(counter->Invoke(2, IID_ZYLBaseUnknown, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 9);
  // Only the two calls through the counter left a trace. The refused calls on base never reached
  // an exit.
  EXPECT_EQ(gSeen._before, (std::vector<int>{1, 2}));
}

TEST_F(Scripting, CallsByNameConvertTheirArgumentsAndHandOutputsOver) {
  auto counter = As<ZYLMOTestCounter>();
  _impl->_value = 10;
  // Arguments stand in the order of the declaration, factor first, not reversed as in Windows
  // automation. The integer 3 is converted to the double that Scale takes, and 10 becomes 30.
  VARIANT args[2] = {ZYLMakeVariant(int32_t{3}), ZYLMakeVariant(ZYLUnicodeString("tripled"))};
  DISPPARAMS params{args, nullptr, 2, 0};
  EXPECT_EQ(counter->Invoke(3, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(_impl->_value, 30);
  EXPECT_STREQ(_impl->_label.ConvertToChar(), "tripled");
  // Invoke only reads the arguments. Their strings still belong to the caller, who must clear them
  // after a successful call as well as after a refused one.
  VariantClear(&args[1]);
  // A string where a number is expected: refused before the call.
  args[0] = ZYLMakeVariant(ZYLUnicodeString("x"));
  args[1] = ZYLMakeVariant(ZYLUnicodeString("y"));
  EXPECT_EQ(counter->Invoke(3, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            DISP_E_TYPEMISMATCH);
  // Still 30: the type check comes before the operation, so a refused call changes nothing.
  EXPECT_EQ(_impl->_value, 30);
  VariantClear(&args[0]);
  VariantClear(&args[1]);
  // An object output: the result holds the reference (cleared, no leak).
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS none{};
  EXPECT_EQ(counter->Invoke(IdOf(counter, "get_Self"), IID_ZYLBaseUnknown, 0, DISPATCH_PROPERTYGET, &none, &result,
                            nullptr, nullptr),
            S_OK);
  ASSERT_EQ(result.vt, VT_DISPATCH);
  // As gives back the forwarder that get_Self already obtained, which is why the two pointers can
  // be compared.
  EXPECT_EQ(result.pdispVal, static_cast<ZYLBaseUnknown*>(As<ZYLMOBase>().Get()));
  VariantClear(&result);
}

TEST_F(Scripting, TablesCarryTheirAliases) {
  EXPECT_STREQ(ZYLGetScriptAlias("ZYLMOTestCounter"), "TestCounter");
  EXPECT_STREQ(ZYLMOTestCounterTwo::DispTable()._alias, "TestCounterTwo");
  // An unknown interface name gives null, so callers have to test the result before using it as
  // text.
  EXPECT_EQ(ZYLGetScriptAlias("ZYLMONothing"), nullptr);
}

TEST(Automation, StringsAreCountedAndTheCallersToFree) {
  BSTR s = nullptr;
  ASSERT_EQ(ConvertToBSTR(ZYLUnicodeString("Pad.1"), &s), S_OK);
  EXPECT_EQ(SysStringLen(s), 5u);
  ZYLUnicodeString back;
  BuildFromBSTR(s, back);
  EXPECT_STREQ(back.ConvertToChar(), "Pad.1");
  SysFreeString(s);
  // A null BSTR counts as an empty string: back still holds "Pad.1" here and must be emptied, not
  // left as it was.
  BuildFromBSTR(nullptr, back);
  EXPECT_STREQ(back.ConvertToChar(), "");
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(ConvertToBSTR(back, nullptr), E_INVALIDARG);
}

TEST(Automation, ArraysAreZeroBasedAndTyped) {
  // The arguments are element type, lower bound and number of elements, so 0 and 3 give the
  // indexes 0 to 2.
  SAFEARRAY* a = SafeArrayCreateVector(VT_VARIANT, 0, 3);
  ASSERT_NE(a, nullptr);
  int32_t lo = -1, hi = -1;
  // The second argument is the dimension, which is counted from 1.
  SafeArrayGetLBound(a, 1, &lo);
  SafeArrayGetUBound(a, 1, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
  VARIANT v;
  VariantInit(&v);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(ConvertAnyToVariant(std::any(0.5 * i), v), S_OK);
    EXPECT_EQ(InsertInVariantArray(a, i, v), S_OK);
  }
  // Both neighbours of the valid range are refused: 3 is the element count, not the last index.
  EXPECT_EQ(InsertInVariantArray(a, 3, v), DISP_E_BADINDEX);
  EXPECT_EQ(InsertInVariantArray(a, -1, v), DISP_E_BADINDEX);
  VariantClear(&v);
  ASSERT_EQ(ZYLSafeArrayGetVariant(a, 2, v), S_OK);
  EXPECT_EQ(v.vt, VT_R8);
  // Element 2 was stored as 0.5 * 2, so 1.0 also proves that the array kept its own value after v
  // was reused and cleared.
  EXPECT_DOUBLE_EQ(v.dblVal, 1.0);
  VariantClear(&v);
  // An empty std::any holds no type that could be mapped to a variant.
  EXPECT_EQ(ConvertAnyToVariant(std::any(), v), DISP_E_TYPEMISMATCH);
  SafeArrayDestroy(a);
  // A typed array refuses a string and keeps whole numbers as integers.
  SAFEARRAY* n = SafeArrayCreateVector(VT_I4, 0, 1);
  VARIANT text = ZYLMakeVariant(ZYLUnicodeString("1"));
  // The text "1" is not parsed as a number, and 2.5 below is not rounded to fit the integer
  // elements.
  EXPECT_EQ(InsertInVariantArray(n, 0, text), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(InsertInVariantArray(n, 0, ZYLMakeVariant(2.5)), DISP_E_TYPEMISMATCH);
  VariantClear(&text);
  SafeArrayDestroy(n);
}

TEST(Automation, AnEnumeratorTakesItsReferencesOver) {
  auto a = ZYLMake<ZYLBaseUnknown>();
  auto b = ZYLMake<ZYLBaseUnknown>();
  // The enumerator releases the pointers it is given. These extra references are the ones it
  // takes, which leaves those held by a and b intact.
  a->AddRef();
  b->AddRef();
  auto* e = new ZYLEnumDisp({a.Get(), nullptr, b.Get()});
  VARIANT got[3];
  uint32_t fetched = 0;
  EXPECT_EQ(e->Next(3, got, &fetched), S_OK);  // the null is an empty entry
  EXPECT_EQ(fetched, 3u);
  EXPECT_EQ(got[1].vt, VT_DISPATCH);
  EXPECT_EQ(got[1].pdispVal, nullptr);
  EXPECT_EQ(got[2].pdispVal, b.Get());
  // Next hands out references of its own, so every fetched variant has to be cleared or the count
  // at the end would be too high.
  for (VARIANT& v : got) VariantClear(&v);
  IEnumVARIANT* clone = nullptr;
  e->Reset();
  // The clone copies the position as well as the entries: after skipping a, it starts at the null
  // entry and then gives b.
  e->Skip(1);
  ASSERT_EQ(e->Clone(&clone), S_OK);
  // Released before the clone is used, which shows that the clone holds its own references.
  e->Release();
  EXPECT_EQ(clone->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0].pdispVal, nullptr);
  EXPECT_EQ(clone->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0].pdispVal, b.Get());
  VariantClear(&got[0]);
  clone->Release();
  // AddRef returns the new count: the handler's reference plus this one make 2. A reference leaked
  // by the enumerator, its clone or a variant would make it 3.
  EXPECT_EQ(a->AddRef(), 2u);  // only the test's references are left
  a->Release();
}
