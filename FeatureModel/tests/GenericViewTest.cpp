// The generic value views: attributes and features as ZYLIAny,
// ZYLITypeDescriptor and ZYLISpecArgument; the feature's callback view.
#include "FeatureFixture.h"
#include "ZYLIAny.h"
#include "ZYLISpecArgument.h"
#include "ZYLITypeDescriptor.h"
#include "ZYLISpecCB.h"
#include "ZYLSpecAttribute.h"
#include "ZYLITypeFactory.h"
#include "ZYLSpecType.h"

#include <cmath>
#include <limits>

namespace {
// Checks that a value written through a generic view and a value held by the feature are one and
// the same. The tests write through a view and read back from the startup, or set the startup and
// read through the view. Each test runs on a newly built startup with one attribute per kind,
// unset at first, so a failed write can be told from a successful one by whether the attribute is
// still without value. Refusals are expected as HRESULT codes, and the code itself matters: E_FAIL
// and E_UNEXPECTED are told apart throughout.
class GenericView : public FeatureTest {
 protected:
  GenericView() {
    _startup = StartUp("GvPad");
    _real = _startup->AddAttribute("Real", tk_real);
    _integer = _startup->AddAttribute("Integer", tk_integer);
    _boolean = _startup->AddAttribute("Boolean", tk_boolean);
    _octet = _startup->AddAttribute("Octet", tk_octet);
    _string = _startup->AddAttribute("Text", tk_string);
    _any = _startup->AddAttribute("Loose", tk_any);
    _feature = _startup->AddAttribute("Target", tk_specobject);
  }
  // Built without ZYLAdopt, unlike the handles below that take over a reference already handed out
  // by a call. A temporary handle lives to the end of the full expression, which is enough for
  // calls such as Any(_octet)->Set(2.0).
  static ZYLIAny_var Any(ZYLBaseUnknown* iObject) { return ZYLIAny_var(iObject); }

  ZYLSpecObject* _startup;
  ZYLSpecAttribute* _real;
  ZYLSpecAttribute* _integer;
  ZYLSpecAttribute* _boolean;
  ZYLSpecAttribute* _octet;
  ZYLSpecAttribute* _string;
  ZYLSpecAttribute* _any;
  ZYLSpecAttribute* _feature;
};
}  // namespace

TEST_F(GenericView, RealWritesFollowTheConversionTable) {
  struct Case {
    const char* name;
    double value;
    HRESULT result;
    int stored;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The rows run in order on one attribute, so their order matters: a refused write must leave the
  // previous value. "-2.7 truncated" stores -2, and the next three refusals still expect -2. The
  // smallest int is spelled -2147483647 - 1 because 2147483648 alone does not fit an int.
  const Case cases[] = {{"2.7 truncated", 2.7, S_OK, 2},         {"-2.7 truncated", -2.7, S_OK, -2},
                        {"1e12 too large", 1e12, E_FAIL, -2},    {"-1e12 too small", -1e12, E_FAIL, -2},
                        {"NaN refused", nan, E_FAIL, -2},        {"int max", 2147483647.0, S_OK, 2147483647},
                        {"int min", -2147483648.0, S_OK, -2147483647 - 1}};
  ZYLIAny_var integer = Any(_integer);
  ASSERT_TRUE(integer);
  for (const Case& c : cases) {
    EXPECT_EQ(integer->Set(c.value), c.result) << c.name;
    EXPECT_EQ(_startup->GetInteger(_integer), c.stored) << c.name;
  }
  ZYLIAny_var boolean = Any(_boolean);
  // A boolean takes 1.0 but neither 0.5 nor 2, and the refusal leaves it without value instead of
  // storing a rounded one.
  EXPECT_EQ(boolean->Set(0.5), E_FAIL);
  EXPECT_FALSE(_startup->TestAttributeValue(_boolean));
  EXPECT_EQ(boolean->Set(1.0), S_OK);
  EXPECT_EQ(_startup->GetBoolean(_boolean), 1);
  EXPECT_EQ(boolean->Set(2L), E_FAIL);
  // Refused although 2 would fit in a byte: an octet takes no real, whereas a real attribute
  // accepts a long.
  EXPECT_EQ(Any(_octet)->Set(2.0), E_FAIL);
  EXPECT_EQ(Any(_real)->Set(3L), S_OK);
  EXPECT_EQ(_startup->GetDouble(_real), 3.0);
}

TEST_F(GenericView, AnAnyAttributeIsRetypedByItsFirstWrite) {
  // The kind follows from the C++ type written, except for unsigned char, where the value decides
  // too: 7 gives an octet, 1 a boolean.
  const struct {
    const char* name;
    std::function<HRESULT(ZYLIAny*)> write;
    int kind;
  } cases[] = {{"long", [](ZYLIAny* a) { return a->Set(3L); }, tk_integer},
               {"octet 7", [](ZYLIAny* a) { return a->Set(static_cast<unsigned char>(7)); }, tk_octet},
               {"octet 1", [](ZYLIAny* a) { return a->Set(static_cast<unsigned char>(1)); }, tk_boolean},
               {"double", [](ZYLIAny* a) { return a->Set(1.5); }, tk_real},
               {"text", [](ZYLIAny* a) { return a->Set(ZYLUnicodeString("x")); }, tk_string}};
  for (const auto& c : cases) {
    // Each case needs its own attribute, since the first write fixes the kind. The case name
    // doubles as the attribute name, which lets the "long" one be found again after the loop.
    ZYLSpecAttribute* loose = _startup->AddAttribute(ZYLUnicodeString(c.name), tk_any);
    EXPECT_EQ(c.write(Any(loose)), S_OK) << c.name;
    EXPECT_EQ(loose->GetType(), c.kind) << c.name;
  }
  long value = 0;
  EXPECT_EQ(Any(_startup->GetAttrKeyPtr(ZYLUnicodeString("long")))->Get(value), S_OK);
  EXPECT_EQ(value, 3);
}

TEST_F(GenericView, ReadsConvertAndFailWithoutValue) {
  ZYLIAny_var real = Any(_real);
  long l = 0;
  double d = 0;
  unsigned char c = 0;
  short s = 0;
  ZYLIAny* out = nullptr;
  // Without a value every getter answers IsValuated's E_FAIL; UnSet is unexpected.
  EXPECT_EQ(real->Get(l), E_FAIL);
  EXPECT_EQ(real->Get(d), E_FAIL);
  // The pointer starts null and must stay null when the read fails, so a caller has nothing to
  // release.
  EXPECT_EQ(real->Get(out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(real->UnSet(), E_UNEXPECTED);
  _startup->SetDouble(_real, 2.9);
  EXPECT_EQ(real->Get(l), S_OK);
  EXPECT_EQ(l, 2);
  // 1e15 is beyond a 32-bit integer, and the read is refused even where long is 64 bits wide.
  _startup->SetDouble(_real, 1e15);
  EXPECT_EQ(real->Get(l), E_FAIL);
  _startup->SetDouble(_real, std::nan(""));
  EXPECT_EQ(real->Get(l), E_FAIL);
  _startup->SetBoolean(_boolean, 1);
  EXPECT_EQ(Any(_boolean)->Get(d), S_OK);
  EXPECT_EQ(d, 1.0);
  // 70000 exceeds both an unsigned char (255) and a 16-bit short (32767): narrowing reads fail
  // rather than wrap.
  _startup->SetInteger(_integer, 70000);
  EXPECT_EQ(Any(_integer)->Get(c), E_FAIL);
  EXPECT_EQ(Any(_integer)->Get(s), E_FAIL);
  // The NaN set above counts as a value, so there is something to unset here, unlike at the start
  // of the test.
  EXPECT_EQ(real->UnSet(), S_OK);
  EXPECT_FALSE(_startup->TestAttributeValue(_real));
}

TEST_F(GenericView, GetIntoNullHandsOutAValueObjectOrTheFeaturesOwnView) {
  _startup->SetInteger(_integer, 12);
  ZYLIAny* out = nullptr;
  ASSERT_EQ(Any(_integer)->Get(out), S_OK);
  ASSERT_NE(out, nullptr);
  // Get handed out a counted reference; adopting it makes the handle release it.
  ZYLIAny_var value(out, ZYLAdopt);
  long l = 0;
  EXPECT_EQ(value->Get(l), S_OK);
  EXPECT_EQ(l, 12);
  // A value object written back into another attribute through Set(ZYLIAny*).
  EXPECT_EQ(Any(_real)->Set(value.Get()), S_OK);
  EXPECT_EQ(_startup->GetDouble(_real), 12.0);

  ZYLSpecObject* pad = _startup->Instanciate("Pad");
  _startup->SetSpecObject(_feature, pad);
  ZYLIAny* pointed = nullptr;
  ASSERT_EQ(Any(_feature)->Get(pointed), S_OK);
  ZYLIAny_var held(pointed, ZYLAdopt);
  ZYLIAny_var own = Any(pad);
  // Same pointer, not merely equal content: for a feature, no value object is made in between.
  EXPECT_EQ(held.Get(), own.Get());
}

TEST_F(GenericView, TypeDescriptionOfAttributes) {
  ZYLITypeDescriptor_var type(_real);
  ASSERT_TRUE(type);
  EXPECT_EQ(type->IsOfType(ZYLUnicodeString("Any")), S_OK);
  EXPECT_EQ(type->IsOfType(ZYLUnicodeString("")), E_FAIL);
  // The cast selects the overload that takes a descriptor rather than a type name.
  EXPECT_EQ(type->IsOfType(static_cast<ZYLITypeDescriptor*>(nullptr)), E_UNEXPECTED);
  EXPECT_EQ(type->CastTo(nullptr), E_UNEXPECTED);
  int kind = 0;
  EXPECT_EQ(type->GetTypeCode(kind), S_OK);
  EXPECT_EQ(kind, tk_real);
  ZYLSpecAttribute* list = _startup->AddAttribute("Many", tk_list, tk_integer);
  EXPECT_EQ(ZYLITypeDescriptor_var(list)->GetTypeCode(kind), S_OK);
  // The code is that of the list itself, not of its integer elements.
  EXPECT_EQ(kind, tk_list);
  ZYLISpecArgument_var argument(_real);
  ASSERT_TRUE(argument);
  EXPECT_EQ(Str(argument->GetAssociatedOperand()), "");
  argument->SetAssociatedOperand(ZYLUnicodeString("x"));
  EXPECT_EQ(Str(argument->GetAssociatedOperand()), "x");
  EXPECT_EQ(argument->GetValue(), nullptr);
}

TEST_F(GenericView, AFeatureStandsAsAValueOfKindFeature) {
  ZYLSpecObject* pad = _startup->Instanciate("Pad");
  ZYLIAny_var any = Any(pad);
  ASSERT_TRUE(any);
  // A feature has no scalar content to write or read, so the answer is E_UNEXPECTED, not the
  // E_FAIL of a failed conversion.
  EXPECT_EQ(any->Set(1.0), E_UNEXPECTED);
  EXPECT_EQ(any->Set(ZYLUnicodeString("x")), E_UNEXPECTED);
  long l = 0;
  EXPECT_EQ(any->Get(l), E_UNEXPECTED);
  EXPECT_EQ(any->IsValuated(), E_UNEXPECTED);
  ZYLUnicodeString text;
  EXPECT_EQ(any->Show(text), S_OK);
  EXPECT_EQ(Str(text), "<SPECOBJECT>");
  ZYLIAny* self = nullptr;
  ASSERT_EQ(any->Get(self), S_OK);
  EXPECT_EQ(self, any.Get());
  // Get answered the view itself with one more reference, which must be given back.
  self->Release();

  ZYLITypeDescriptor_var type(pad);
  int kind = 0;
  EXPECT_EQ(type->GetTypeCode(kind), S_OK);
  EXPECT_EQ(kind, tk_specobject);
  EXPECT_EQ(type->IsOfType(ZYLUnicodeString("Any")), S_OK);
  EXPECT_EQ(type->IsOfType(ZYLUnicodeString("")), E_FAIL);
  EXPECT_EQ(type->IsOfType(ZYLUnicodeString("GvPad")), S_OK);
  EXPECT_EQ(type->IsOfType(ZYLUnicodeString("Unrelated")), E_FAIL);
  // Starts non-empty so that the empty answer proves the text was overwritten.
  ZYLUnicodeString super("x");
  EXPECT_EQ(type->GetSuperType(super), S_OK);
  EXPECT_EQ(Str(super), "");
  ZYLITypeDescriptor* superType = nullptr;
  EXPECT_EQ(type->GetSuperType(superType), S_OK);
  EXPECT_EQ(superType, nullptr);
  EXPECT_EQ(Str(ZYLISpecArgument_var(pad)->GetType()), pad->IsA());

  // Through the attribute's view, a feature of the right kind is written.
  ZYLIAny_var target = Any(_feature);
  EXPECT_EQ(target->Set(any.Get()), S_OK);
  EXPECT_EQ(_startup->GetSpecObject(_feature), pad);
}

TEST_F(GenericView, WritesOfTheWrongKindRaiseNothing) {
  // A string into a real attribute: the attribute's type-mismatch error becomes E_FAIL.
  EXPECT_EQ(Any(_real)->Set(ZYLUnicodeString("abc")), E_FAIL);
  EXPECT_FALSE(_startup->TestAttributeValue(_real));
}

TEST_F(GenericView, TheCallbackViewReachesTheFeature) {
  ZYLSpecObject* pad = _startup->Instanciate("Pad");
  ZYLISpecCB_var callbacks(pad);
  ASSERT_TRUE(callbacks);
  // There is no result to compare: the test passes if the call gets through with null arguments.
  callbacks->CBAttrVal("x", nullptr, nullptr, nullptr, 0);
}

// A view asks the feature type an attribute or a feature was declared from.
TEST_F(GenericView, TheTypeDescriptionAsksTheTemplate) {
  ZYLITypeFactory_var factory(_container);
  ASSERT_TRUE(factory);
  // CreateType's reference is adopted, and this handle keeps the type alive while the raw pointer
  // taken from it is used below.
  ZYLITypeDefinition_var made(factory->CreateType("GvMeasure", ZYLUnicodeString("Real"), nullptr), ZYLAdopt);
  auto* type = made ? dynamic_cast<ZYLSpecType*>(made->GetImpl(0)) : nullptr;
  ASSERT_NE(type, nullptr);
  ZYLSpecAttribute* typed = _startup->AddAttribute("Measure", type);
  ASSERT_NE(typed, nullptr);

  ZYLITypeDescriptor_var view(typed);
  ZYLUnicodeString text;
  EXPECT_EQ(view->GetType(text), S_OK);
  EXPECT_EQ(Str(text), "GvMeasure");
  EXPECT_EQ(view->GetSuperType(text), S_OK);
  EXPECT_EQ(Str(text), "Real");
  EXPECT_EQ(view->IsOfType(ZYLUnicodeString("Real")), S_OK);
  // Compared with the type's own answer rather than a fixed code, which shows that the view passes
  // the question on.
  EXPECT_EQ(view->IsCastable(ZYLUnicodeString("Real")), type->IsCastable(ZYLUnicodeString("Real")));
  ZYLListValZYLUnicodeString* associates = nullptr;
  EXPECT_EQ(view->GetAssociateTypes(associates), S_OK);
  ASSERT_NE(associates, nullptr);
  EXPECT_GE(associates->Size(), 1);
  // The list handed out belongs to the caller.
  delete associates;
  // Without template: the type name only, no supertype, no casting.
  ZYLITypeDescriptor_var plain(_real);
  EXPECT_EQ(plain->GetSuperType(text), E_FAIL);
  EXPECT_EQ(plain->IsCastable(ZYLUnicodeString("Integer")), E_FAIL);
  EXPECT_EQ(plain->GetAssociateTypes(associates), E_FAIL);

  // A feature: its late types first, then its template.
  ZYLITypeDescriptor_var feature(_startup);
  // Asked before the template is set, to show that the later S_OK comes from SetTemplate. Without
  // a template, IsCastable answers E_UNEXPECTED on a feature but E_FAIL on an attribute.
  EXPECT_EQ(feature->IsOfType(ZYLUnicodeString("GvMeasure")), E_FAIL);
  EXPECT_EQ(feature->IsCastable(ZYLUnicodeString("Real")), E_UNEXPECTED);
  _startup->SetTemplate(type);
  EXPECT_EQ(feature->IsOfType(ZYLUnicodeString("GvMeasure")), S_OK);
  // The template adds to the feature's own type and does not replace it.
  EXPECT_EQ(feature->IsOfType(ZYLUnicodeString("GvPad")), S_OK);
  EXPECT_EQ(feature->IsCastable(ZYLUnicodeString("Real")), type->IsCastable(ZYLUnicodeString("Real")));
  // Taken off while the handle above still holds the type.
  _startup->SetTemplate(nullptr);
}
