// Single values of basic kinds.
#include "FeatureFixture.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecSimple.h"

#include <memory>

namespace {

// Checks values that hold one item of a basic kind: setting, reading, dumping, copying, and the
// error raised for a wrong kind. The smart pointer's deleter calls Release, so a value is given up
// through its own release call and not by a direct delete. The table test copies each value unset,
// sets it, copies it again and then clears the source to show that the copy stands alone. The last
// test reads the class records of three value classes.
struct Releaser {
  void operator()(ZYLSpecSimple* iValue) const { iValue->Release(); }
};
using Simple = std::unique_ptr<ZYLSpecSimple, Releaser>;

Simple Make(int iKind) { return Simple(new ZYLSpecSimple(iKind, nullptr)); }

TEST(SimpleValue, KindsAndSettersRefuseOtherKinds) {
  Simple text = Make(tk_string);
  EXPECT_EQ(Str(text->DumpValue()), "Unset");
  // Reading an unset string raises the same error as a wrong kind, while DumpValue answers "Unset"
  // without raising.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { text->GetString(); }), ZYLSpecInputError::TypeMismatch);
  text->SetString("abc");
  EXPECT_EQ(Str(text->GetString()), "abc");

  Simple integer = Make(tk_integer);
  integer->SetInteger(12);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { integer->SetDouble(1.5); }), ZYLSpecInputError::TypeMismatch);
  // The refused write must leave the earlier 12 in place.
  EXPECT_EQ(integer->GetInteger(), 12);
  // The constructor itself raises for these kinds, so Make never returns and there is nothing to
  // release.
  for (int kind : {tk_specobject, tk_list, tk_component})
    EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { Make(kind); }), ZYLSpecInputError::TypeMismatch) << kind;
}

TEST(SimpleValue, DumpAndCopies) {
  struct Case {
    int _kind;
    std::function<void(ZYLSpecSimple&)> _set;
    const char* _text;
  };
  const Case cases[] = {
      {tk_octet, [](ZYLSpecSimple& v) { v.SetOctet(200); }, "200"},
      {tk_real, [](ZYLSpecSimple& v) { v.SetDouble(0.5); }, "0.5"},
      {tk_boolean, [](ZYLSpecSimple& v) { v.SetBoolean(1); }, "TRUE"},
      {tk_integer, [](ZYLSpecSimple& v) { v.SetInteger(-3); }, "-3"},
      {tk_string, [](ZYLSpecSimple& v) { v.SetString("x"); }, "x"},
  };
  for (const Case& c : cases) {
    Simple value = Make(c._kind);
    Simple unsetCopy(new ZYLSpecSimple(*value, nullptr));
    EXPECT_FALSE(unsetCopy->TestAttributeValue());
    // An unset copy still carries its kind.
    EXPECT_EQ(unsetCopy->GetKind(), c._kind);
    c._set(*value);
    EXPECT_EQ(Str(value->DumpValue()), c._text);
    Simple copy(new ZYLSpecSimple(*value, nullptr));
    // The source is cleared before the copy is read, so a copy sharing its data would show up
    // here.
    value->PhysicalRemove();
    EXPECT_EQ(Str(copy->DumpValue()), c._text);  // a string of its own
    EXPECT_GT(copy->GetSizeInBytes(), 0);
  }
  Simple given(new ZYLSpecSimple(tk_string, nullptr, 1.0, 2, 3, 1, ZYLUnicodeString("given"), 1));
  EXPECT_EQ(Str(given->GetString()), "given");
  // The last argument decides whether the value is set: with 0 it stays unset although a real,
  // 1.0, is passed.
  Simple unset(new ZYLSpecSimple(tk_real, nullptr, 1.0, 2, 3, 1, ZYLUnicodeString(), 0));
  EXPECT_FALSE(unset->TestAttributeValue());
}

TEST(ValueClasses, ClassesOfTheFeatureCoreFramework) {
  // The value classes belong to the feature core's framework.
  for (ZYLMetaClass* meta : {ZYLSpecSimple::MetaObject(), ZYLSpecExternal::MetaObject(), ZYLSpecFormula::MetaObject()}) {
    SCOPED_TRACE(meta->GetClassName());
    EXPECT_STREQ(meta->GetFrameworkName(), "VuzuzeDadarOrurivi");
    EXPECT_STREQ(meta->GetLateType(), "ZYLNull");
  }
}

}  // namespace
