// Free-standing typed values and their argument extension.
#include "FeatureFixture.h"
#include "ZYLIAny.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIDomain.h"
#include "ZYLISpecArgument.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLSpecType.h"
#include "ZYLSpecValue.h"

#include <cmath>
#include <limits>

// A domain that takes only odd integers.
class TestOddDomain : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // An object that cannot be read as a long is refused. For 3 the remainder is 1 and the value is
  // taken; for 2 it is 0 and the value is refused.
  unsigned char Contains(const ZYLBaseUnknown_var& iObject) {
    long v = 0;
    return ZYLIAny_var(iObject.Get())->Get(v) == S_OK && v % 2 == 1;
  }
};
ZYLImplementClass(TestOddDomain, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModelerTests");
// Without this binding, the conversion to ZYLIDomain_var in DomainRefusesValues would find no
// interface on the class.
ZYLBindInterface(ZYLIDomain, TestOddDomain);

namespace {

// A value made by Create and released at the end of the test.
struct TypedValueValue {
  // Takes over the count that Create returns, which the destructor gives back. Copying is deleted
  // because two holders would release that one count twice.
  explicit TypedValueValue(int iKind, ZYLIDomain* iDomain = nullptr) : _value(ZYLSpecValue::Create(iKind, iDomain)) {}
  ~TypedValueValue() { _value->Release(); }
  TypedValueValue(const TypedValueValue&) = delete;
  TypedValueValue& operator=(const TypedValueValue&) = delete;
  ZYLSpecValue* operator->() const { return _value; }
  ZYLSpecValue* _value;
};

// Wraps a basic type in the descriptor handle that CastTo expects.
ZYLITypeDescriptor_var Basic(int iKind) { return ZYLITypeDescriptor_var(ZYLSpecType::GetBasicType(iKind)); }

TEST(TypedValue, WritesByKind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // (kind, write, expected status, shown after a success)
  struct Row {
    int _kind;
    // The lambdas let each row pick its own overload of Set through the type of the literal; 0L
    // and 1.0 do not reach the same one.
    std::function<HRESULT(ZYLSpecValue*)> _write;
    // Also the status expected from Show, since a refused write leaves the value without content.
    HRESULT _status;
    const char* _shown;
  };
  // Numbers are cut, not rounded (3.9 gives 3), and must fit a 32-bit integer, which 3.0e9 and
  // 5000000000 do not. A boolean takes only 0 and 1, an octet only an unsigned char, and an object
  // kind accepts 0L as a null object.
  const Row rows[] = {
      {tk_boolean, [](ZYLSpecValue* v) { return v->Set(0.5); }, E_FAIL, ""},
      {tk_boolean, [](ZYLSpecValue* v) { return v->Set(1.0); }, S_OK, "TRUE"},
      {tk_boolean, [](ZYLSpecValue* v) { return v->Set(static_cast<unsigned char>(2)); }, E_FAIL, ""},
      {tk_boolean, [](ZYLSpecValue* v) { return v->Set(0L); }, S_OK, "FALSE"},
      {tk_integer, [](ZYLSpecValue* v) { return v->Set(3.9); }, S_OK, "3"},
      {tk_integer, [nan](ZYLSpecValue* v) { return v->Set(nan); }, E_FAIL, ""},
      {tk_integer, [](ZYLSpecValue* v) { return v->Set(3.0e9); }, E_FAIL, ""},
      {tk_integer, [](ZYLSpecValue* v) { return v->Set(5000000000L); }, E_FAIL, ""},
      {tk_real, [](ZYLSpecValue* v) { return v->Set(7); }, S_OK, "7.000000"},
      {tk_real, [](ZYLSpecValue* v) { return v->Set(ZYLUnicodeString("x")); }, E_FAIL, ""},
      {tk_octet, [](ZYLSpecValue* v) { return v->Set(static_cast<unsigned char>(0xAB)); }, S_OK, "ab"},
      {tk_octet, [](ZYLSpecValue* v) { return v->Set(1L); }, E_FAIL, ""},
      {tk_string, [](ZYLSpecValue* v) { return v->Set(ZYLUnicodeString("abc")); }, S_OK, "abc"},
      {tk_string, [](ZYLSpecValue* v) { return v->Set(1.0); }, E_FAIL, ""},
      {tk_any, [](ZYLSpecValue* v) { return v->Set(0L); }, S_OK, "<ANY>"},
      {tk_any, [](ZYLSpecValue* v) { return v->Set(1L); }, E_FAIL, ""},
      {tk_any, [](ZYLSpecValue* v) { return v->Set(static_cast<ZYLIAny*>(nullptr)); }, S_OK, "<ANY>"},
      {tk_real, [](ZYLSpecValue* v) { return v->Set(static_cast<ZYLIAny*>(nullptr)); }, E_FAIL, ""},
  };
  for (const Row& r : rows) {
    TypedValueValue value(r._kind);
    EXPECT_EQ(r._write(value._value), r._status) << r._kind << " " << r._shown;
    // The text starts filled so that a refused Show is seen to empty it.
    ZYLUnicodeString shown("stale");
    EXPECT_EQ(value->Show(shown), r._status);  // unvaluated after a refusal
    EXPECT_EQ(Str(shown), r._shown);
  }
}

TEST(TypedValue, ReadsByKind) {
  TypedValueValue real(tk_real);
  long asLong = 0;
  EXPECT_EQ(real->Get(asLong), E_FAIL);  // not valuated
  real->Set(-2.7);
  EXPECT_EQ(real->Get(asLong), S_OK);
  // The cut goes towards zero: -2.7 gives -2, where rounding down would give -3.
  EXPECT_EQ(asLong, -2);
  short asShort = 0;
  real->Set(70000.0);
  // 70000 is above 32767, the largest short, and the read fails instead of wrapping round.
  EXPECT_EQ(real->Get(asShort), E_FAIL);
  real->Set(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(real->Get(asLong), E_FAIL);
  unsigned char byte = 0;
  EXPECT_EQ(real->Get(byte), E_FAIL);
  TypedValueValue boolean(tk_boolean);
  boolean->Set(1L);
  double asDouble = 0.0;
  EXPECT_EQ(boolean->Get(asDouble), S_OK);
  EXPECT_EQ(asDouble, 1.0);
  ZYLUnicodeString text;
  EXPECT_EQ(boolean->Get(text), E_FAIL);
  // UnSet twice.
  EXPECT_EQ(boolean->UnSet(), S_OK);
  // The second call reports that there was nothing left to unset.
  EXPECT_EQ(boolean->UnSet(), E_UNEXPECTED);
  EXPECT_EQ(boolean->IsValuated(), E_FAIL);
}

TEST(TypedValue, ValuesIntoValues) {
  TypedValueValue integer(tk_integer);
  integer->Set(4);
  ZYLIAny_var integerAny(integer._value);
  // An integer is of type "Real": a real takes it.
  TypedValueValue real(tk_real);
  EXPECT_EQ(real->Set(integerAny.Get()), S_OK);
  double read = 0.0;
  real->Get(read);
  EXPECT_EQ(read, 4.0);
  // A string is neither of type "Integer" nor castable to it.
  TypedValueValue text(tk_string);
  text->Set(ZYLUnicodeString("4"));
  // The written value's type is checked, not its text: "4" would read as a number but is still
  // refused.
  EXPECT_EQ(integer->Set(ZYLIAny_var(text._value).Get()), E_FAIL);
  // Get into another value.
  ZYLIAny* target = ZYLIAny_var(real._value).Get();
  integer->Set(9);
  // With a non-null pointer, Get writes into the value it designates, so the real now holds 9.
  EXPECT_EQ(integer->Get(target), S_OK);
  real->Get(read);
  EXPECT_EQ(read, 9.0);
  // An object kind holds a value, counted, and answers it.
  TypedValueValue any(tk_any);
  EXPECT_EQ(any->Set(integerAny.Get()), S_OK);
  ZYLIAny* held = nullptr;
  // With a null pointer, an object kind hands out the value it holds and adds a count, which the
  // caller gives back below. The same implementation comes back, not a copy.
  EXPECT_EQ(any->Get(held), S_OK);
  EXPECT_EQ(held->GetImpl(0), integer._value);
  held->Release();
  ZYLUnicodeString shown;
  EXPECT_EQ(any->Show(shown), S_OK);
  EXPECT_EQ(Str(shown), "<ANY>");
  ZYLIAny* scalar = nullptr;
  // A scalar kind holds no object to hand out, so a null pointer is refused.
  EXPECT_EQ(integer->Get(scalar), E_FAIL);
  // GetValue answers the value itself under another interface, with a count that the handle
  // adopts.
  ZYLIAny_var value(integer->GetValue(), ZYLAdopt);
  EXPECT_EQ(value->GetImpl(0), integer._value);
}

TEST(TypedValue, DomainRefusesValues) {
  auto* domain = new TestOddDomain;
  ZYLIDomain_var itf(domain);
  TypedValueValue restricted(tk_integer, itf.Get());
  TypedValueValue source(tk_integer);
  source->Set(2);
  // The type fits, so the refusal comes from the domain alone: 2 is even, while 3 below passes.
  EXPECT_EQ(restricted->Set(ZYLIAny_var(source._value).Get()), E_FAIL);
  source->Set(3);
  EXPECT_EQ(restricted->Set(ZYLIAny_var(source._value).Get()), S_OK);
  EXPECT_TRUE(restricted->IsADefDomain());
  ZYLIDomain* given = restricted->GetDomain();
  // GetDomain returns a counted pointer, which is released here.
  given->Release();
  domain->Release();
}

TEST(TypedValue, CastTo) {
  TypedValueValue real(tk_real);
  real->Set(4.6);
  // The cast changes the kind of the value in place and converts its content: 4.6 becomes the
  // integer 4.
  EXPECT_EQ(real->CastTo(Basic(tk_integer)), S_OK);
  EXPECT_EQ(real->GetKind(), tk_integer);
  int read = 0;
  EXPECT_EQ(real->Get(read), S_OK);
  EXPECT_EQ(read, 4);
  TypedValueValue big(tk_real);
  big->Set(1.0e12);
  EXPECT_EQ(big->CastTo(Basic(tk_integer)), E_FAIL);
  // A cast that fails on range also loses the content: 1.0e12 does not fit an integer, and the old
  // real is not kept.
  EXPECT_EQ(big->IsValuated(), E_FAIL);
  TypedValueValue text(tk_string);
  text->Set(ZYLUnicodeString("a"));
  EXPECT_EQ(text->CastTo(Basic(tk_integer)), E_FAIL);  // not castable
  EXPECT_EQ(text->CastTo(Basic(tk_any)), E_FAIL);      // castable, no conversion
  EXPECT_EQ(text->IsValuated(), E_FAIL);               // no string held as an object
  TypedValueValue unset(tk_boolean);
  // Without content there is nothing to convert, so only the kind changes.
  EXPECT_EQ(unset->CastTo(Basic(tk_integer)), S_OK);
  EXPECT_EQ(unset->CastTo(nullptr), E_FAIL);
  TypedValueValue integer(tk_integer);
  integer->Set(3);
  EXPECT_EQ(integer->CastTo(Basic(tk_real)), S_OK);
  double asReal = 0.0;
  integer->Get(asReal);
  EXPECT_EQ(asReal, 3.0);
}

TEST(TypedValue, AliasRemovalAndArgument) {
  // No holder is used here, because the test balances the counts around remove by itself.
  ZYLSpecValue* value = ZYLSpecValue::Create(tk_real, nullptr);
  value->SetAlias("Depth");
  const unsigned int key = value->HashKey();
  value->SetAlias("");
  EXPECT_EQ(Str(value->GetAlias()), "Depth");
  // An empty alias is ignored altogether, so neither the alias nor the key changes.
  EXPECT_EQ(value->HashKey(), key);
  value->Set(1.5);
  {
    // The argument interface is an extension reached from the value. The block makes its handles
    // let go before the removal.
    ZYLISpecArgument_var argument(value);
    ASSERT_TRUE(argument);
    EXPECT_EQ(Str(argument->GetType()), "Real");
    argument->SetAssociatedOperand("x");
    EXPECT_EQ(Str(argument->GetAssociatedOperand()), "x");
    ZYLIAny_var held(argument->GetValue(), ZYLAdopt);
    double read = 0.0;
    held->Get(read);
    EXPECT_EQ(read, 1.5);
  }
  // Keeps the object alive through remove, so that its state can still be asked; the Release at
  // the end gives this count back.
  value->AddRef();
  LifeCycleObject_var(value)->remove(0);
  EXPECT_TRUE(value->IsRemoved());
  ZYLUnicodeString name;
  EXPECT_EQ(value->GetType(name), E_FAIL);  // its type let go
  value->remove(0);                         // nothing the second time
  value->Release();
}

}  // namespace
