// Values of kind any: attribute references and lists of them.
#include "FeatureFixture.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValues.h"

namespace {
// Checks values that refer to an attribute of another feature instead of holding data. _pad holds
// the plain values 2.0 and "a", and _other points to them through Ref (one reference) or Refs (a
// list). A read on _other follows the reference to what _pad holds at that moment, so the tests
// typically change _pad and then read _other. They also cover replacing a reference, rebuild
// marks, circular references and undoing through the container's transactions.
class AnyValue : public FeatureTest {
 protected:
  AnyValue() {
    _startup = StartUp("AnyPad");
    _length = _startup->AddAttribute("Length", tk_real);
    _label = _startup->AddAttribute("Label", tk_string);
    _ref = _startup->AddAttribute("Ref", tk_any, tk_list, "", sp_IN);
    _refs = _startup->AddAttribute("Refs", tk_list, tk_any);
    _pad = _startup->Instanciate("Pad");
    _other = _startup->Instanciate("Other");
    _pad->SetDouble(_length, 2.0);
    _pad->SetString(_label, "a");
  }
  ZYLSpecObject *_startup, *_pad, *_other;
  ZYLSpecAttribute *_length, *_label, *_ref, *_refs;
};
}  // namespace

TEST_F(AnyValue, AReferenceAnswersTheTargetsCurrentValue) {
  _other->SetSpecAttribute(_ref, _pad, _length);
  EXPECT_EQ(_other->GetValRoot(_ref)->GetType(), tk_any);
  EXPECT_EQ(_other->GetDouble(_ref), 2.0);
  _pad->SetDouble(_length, 3.0);
  EXPECT_EQ(_other->GetDouble(_ref), 3.0);
  // An instance inherits the reference, not a copy of the number.
  ZYLSpecObject* copy = _other->Instanciate();
  // Written after the instance was made: 4.0 can reach it only through the reference.
  _pad->SetDouble(_length, 4.0);
  EXPECT_EQ(copy->GetDouble(_ref), 4.0);
  ZYLSpecObject* target = nullptr;
  // Returns the attribute referred to and gives its feature through the pointer argument.
  EXPECT_EQ(copy->GetSpecAttribute(_ref, &target), _length);
  EXPECT_EQ(target, _pad);
}

TEST_F(AnyValue, ANumberOrStringDropsTheTargetAndIsKept) {
  _other->SetSpecAttribute(_ref, _pad, _length);
  _other->SetDouble(_ref, 7.0);
  ZYLSpecObject* target = nullptr;
  EXPECT_EQ(_other->GetSpecAttribute(_ref, &target), nullptr);
  // The reference is gone, so this 3.0 must not show and Ref stays at 7.0.
  _pad->SetDouble(_length, 3.0);
  EXPECT_EQ(_other->GetDouble(_ref), 7.0);
  EXPECT_EQ(_other->GetValRoot(_ref)->GetType(), tk_real);
  // A value of kind any takes another kind in place of the old one.
  _other->SetString(_ref, "text");
  EXPECT_EQ(Str(_other->GetString(_ref)), "text");
  EXPECT_EQ(_other->GetValRoot(_ref)->GetType(), tk_string);
  // Externals and errors are not kept in a value of kind any.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { _other->SetError(_ref, nullptr); }), ZYLSpecInputError::TypeMismatch);
  // Nor is a relative reference.
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { _other->SetSpecObject(_ref, _pad, 0, 1); }),
            ZYLSpecInputError::TypeMismatch);
}

TEST_F(AnyValue, AChangeOfTheTargetImpactsTheReferringFeature) {
  _other->SetSpecAttribute(_ref, _pad, _length);
  // Brings _other up to date first; otherwise the mark checked after the write could be an old
  // one.
  ASSERT_EQ(ZYLISpecObject_var(_other)->Update(), 0);
  ASSERT_EQ(_other->MustBeRebuilt(), 0);
  _pad->SetDouble(_length, 5.0);
  EXPECT_NE(_other->MustBeRebuilt(), 0);
  EXPECT_FALSE(ZYLISpecObject_var(_other)->IsUpToDate());
  ASSERT_EQ(ZYLISpecObject_var(_other)->Update(), 0);
  EXPECT_EQ(_other->MustBeRebuilt(), 0);
}

TEST_F(AnyValue, ReferencesThatLeadBackToThemselvesReadAsEmpty) {
  // Makes a ring: _pad's Ref leads to _other's Ref, which leads back. Each read must notice this
  // and end with 0.0, an empty string or size 0.
  _pad->SetSpecAttribute(_ref, _other, _ref);
  _other->SetSpecAttribute(_ref, _pad, _ref);
  EXPECT_EQ(_pad->GetDouble(_ref), 0.0);
  EXPECT_EQ(Str(_other->GetString(_ref)), "");
  EXPECT_EQ(_pad->GetListSize(_ref), 0);
  // No result is compared; the dump has to come to an end.
  _pad->DumpValue(_ref);
}

TEST_F(AnyValue, AListOfAnyAnswersEachPointedAttribute) {
  _other->SetSpecAttribute(_refs, _pad, _length);
  _other->SetSpecAttribute(_refs, _pad, _label);
  _other->SetSpecObject(_refs, _pad);  // a feature without attribute
  ASSERT_EQ(_other->GetListSize(_refs), 3);
  EXPECT_EQ(_other->GetValRoot(_refs)->GetListType(), tk_any);
  struct Case {
    int _position;
    double _double;
    const char* _string;
  };
  // Position 3 names no attribute; 4 and 0 are outside the list.
  for (const Case& c : {Case{1, 2.0, nullptr}, Case{2, 0, "a"}, Case{3, -1.0, ""}, Case{4, -1.0, ""},
                        Case{0, -1.0, ""}}) {
    // Null skips the string check: position 1 refers to a real.
    if (c._string) {
      EXPECT_EQ(Str(_other->GetString(_refs, c._position)), c._string) << c._position;
    }
    // Position 2 refers to a string, so its 0 is a filler. Positions without an attribute must
    // answer -1.0 and an empty string.
    if (c._position != 2) {
      EXPECT_EQ(_other->GetDouble(_refs, c._position), c._double) << c._position;
    }
  }
  _pad->SetDouble(_length, 9.0);
  EXPECT_EQ(_other->GetDouble(_refs, 1), 9.0);
  // Numbers and strings are not written into a list of any.
  _other->SetDouble(_refs, 1.0, 1);
  ZYLSpecValRoot* own = _other->GetOwnValRoot(_refs);
  own->SetString("b", 0);
  // Neither write above appended an element or replaced one.
  EXPECT_EQ(own->GetListSize(), 3);
  EXPECT_EQ(own->GetExternalObject(0), nullptr);
  EXPECT_EQ(_other->GetDouble(_refs, 1), 9.0);
  _other->RemovePosition(_refs, 1);
  // With position 1 removed, the reference to Label moves up from 2 to 1.
  EXPECT_EQ(Str(_other->GetString(_refs, 1)), "a");
}

TEST_F(AnyValue, RefusingTheTransactionRestoresTheReference) {
  _other->SetSpecAttribute(_ref, _pad, _length);
  // Opened after Ref was set to Length, so that is the state the abort returns to. Refs is first
  // written inside, so it goes back to size 0.
  const int t = _container->NewTransaction();
  _other->SetSpecAttribute(_ref, _pad, _label);
  _other->SetSpecAttribute(_refs, _pad, _length);
  EXPECT_EQ(Str(_other->GetString(_ref)), "a");
  _container->AbortTransaction(t);
  EXPECT_EQ(_other->GetDouble(_ref), 2.0);
  EXPECT_EQ(_other->GetListSize(_refs), 0);
}
