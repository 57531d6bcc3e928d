// Formulas on list attributes: one per position of the list's definition,
// read at their position, listening to their inputs, silent while the list
// is removed, forgetting the list when it goes; the values survive a save
// and read back while formulas are set again by their maker.
#include "FeatureFixture.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecList.h"
#include "ZYLSpecNewStream.h"
#include "ZYLSpecValue.h"
#include "ZYLMOExtInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// "length <2 x input>" as a text, counting its computations. The input is
// not counted: a test clears it when the input goes.
class LabelFormula : public ZYLSpecFormula {
 public:
  explicit LabelFormula(ZYLSpecAttribute* iInput) : ZYLSpecFormula(tk_string), _input(iInput) {}
  ZYLIAny_var ComputeAny(const ZYLISpecAttribute_var& iAttribute) override {
    ++_computed;
    double input = 0;
    if (_input)
      if (ZYLIAny_var value = GetWithListener(ZYLISpecAttribute_var(_input), iAttribute)) value->Get(input);
    ZYLSpecValue* result = ZYLSpecValue::Create(tk_string, nullptr);
    result->Set(ZYLUnicodeString(("length " + std::to_string(static_cast<int>(2 * input))).c_str()));
    return ZYLIAny_var(result, ZYLAdopt);
  }
  ZYLSpecAttribute* _input;
  int _computed = 0;
};

// A pad with an input "Length" (3) and a list of texts "Labels" (a, b, c);
// the formulas outlive the container.
class ListFormula : public ::testing::Test {
 protected:
  ListFormula() : _container(new ZYLFeatContainer) {
    _container->SetUndoLog(1);
    _pad = ZYLSpecObject::CreateStartUp("LfPad", "LfPad", _container);
    _length = _pad->AddAttribute("Length", tk_real);
    _labels = _pad->AddAttribute("Labels", tk_list, tk_string);
    _pad->SetDouble(_length, 3.0);
    ZYLList<ZYLUnicodeString> held;
    for (const char* text : {"a", "b", "c"}) held.Append(ZYLUnicodeString(text));
    _pad->SetListString(_labels, held);
  }
  ~ListFormula() override {
    if (_container) _container->Release();
    for (LabelFormula* formula : _formulas) formula->Release();
  }
  LabelFormula* Formula(ZYLSpecAttribute* iInput) {
    _formulas.push_back(new LabelFormula(iInput));
    return _formulas.back();
  }
  // The input changed and says so.
  void Change(double iLength) {
    _pad->SetDouble(_length, iLength);
    _length->Top();
  }
  // The list read through the attribute, position by position.
  static std::string Texts(ZYLSpecAttribute* iList, int iCount) {
    std::string text;
    for (int i = 1; i <= iCount; ++i) text += (i > 1 ? "|" : "") + Str(iList->GetString(i));
    return text;
  }

  ZYLFeatContainer* _container;
  ZYLSpecObject* _pad;
  ZYLSpecAttribute *_length, *_labels;
  std::vector<LabelFormula*> _formulas;
};

}  // namespace

TEST_F(ListFormula, APositionTakesAFormulaThatFollowsItsInput) {
  LabelFormula* second = Formula(_length);
  _labels->SetFormula(second, 2);
  EXPECT_EQ(second->_computed, 1);  // dependencies recorded
  EXPECT_EQ(Texts(_labels, 3), "a|length 6|c");
  EXPECT_EQ(_labels->GetListFormula(2), second);
  EXPECT_EQ(_labels->GetListFormula(1), nullptr);
  EXPECT_FALSE(ZYLISpecFormula_var(_labels->GetFormula(), ZYLAdopt)) << "a list is not valued as a whole";
  EXPECT_EQ(_labels->GetListSize(), 3);  // the values stay the owner's

  Change(5.0);
  EXPECT_EQ(Texts(_labels, 3), "a|length 10|c");
  EXPECT_EQ(second->_computed, 3);  // renewed at the change, then read

  // Position 0 appends after the places of the values (here through the
  // interface).
  LabelFormula* appended = Formula(_length);
  const ZYLISpecAttribute_var labels(_labels);
  labels->SetFormula(ZYLISpecFormula_var(static_cast<ZYLBaseUnknown*>(appended)), 0);
  EXPECT_FALSE(ZYLISpecFormula_var(labels->GetFormula(0), ZYLAdopt));
  EXPECT_EQ(_labels->GetListFormula(4), appended);
  EXPECT_EQ(Str(_labels->GetString(4)), "length 10");

  // Replaced: the formula the list no longer holds stops listening.
  LabelFormula* third = Formula(_length);
  _labels->SetFormula(third, 2);
  EXPECT_EQ(_labels->GetListFormula(2), third);
  const int before = second->_computed;
  Change(1.0);
  EXPECT_EQ(second->_computed, before);
  EXPECT_EQ(Texts(_labels, 3), "a|length 2|c");
  EXPECT_EQ(Str(_labels->GetString(4)), "length 2");
}

TEST_F(ListFormula, WrongKindsAndPositionsAreRefused) {
  auto* real = new ZYLSpecFormula(tk_real);
  LabelFormula* text = Formula(_length);
  struct Case {
    const char* _what;
    ZYLSpecAttribute* _attribute;
    ZYLSpecFormula* _formula;
    int _position;
  };
  const Case cases[] = {
      {"a real formula on a list of texts", _labels, real, 1},
      {"a negative position", _labels, text, -1},
      {"a position on a single value", _length, real, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { c._attribute->SetFormula(c._formula, c._position); }),
              ZYLSpecInputError::TypeMismatch)
        << c._what;
  EXPECT_EQ(_labels->GetListFormula(1), nullptr);
  real->Release();
}

TEST_F(ListFormula, ARemovedListIsNotListenedForUntilItsRemovalIsUndone) {
  LabelFormula* first = Formula(_length);
  _labels->SetFormula(first, 1);
  const int t = _container->NewTransaction();
  _pad->RemoveAttribute(_labels);
  ASSERT_TRUE(_labels->IsNull());
  Change(4.0);
  EXPECT_EQ(first->_computed, 1);

  _container->AbortTransaction(t);
  ASSERT_FALSE(_labels->IsNull());
  EXPECT_EQ(_labels->GetListFormula(1), first);
  // Back, with the input's change undone in the same transaction: computed
  // again from the input as it is now, and listened for.
  EXPECT_EQ(first->_computed, 2);
  EXPECT_EQ(Str(_labels->GetString(1)), "length 6");
  Change(6.0);
  EXPECT_EQ(Str(_labels->GetString(1)), "length 12");
}

TEST_F(ListFormula, AFormulaWhoseInputWentForgetsTheListSafely) {
  ZYLSpecObject* source = ZYLSpecObject::CreateStartUp("LfSource", "LfSource", _container);
  ZYLSpecAttribute* width = source->AddAttribute("Width", tk_real);
  source->SetDouble(width, 2.0);
  LabelFormula* first = Formula(width);
  _labels->SetFormula(first, 1);
  EXPECT_EQ(Str(_labels->GetString(1)), "length 4");
  // The input goes for good (no transaction keeps it): the formula keeps
  // its last value and is told to read no more.
  source->RemoveAttribute(width);
  first->_input = nullptr;
  EXPECT_EQ(Str(_labels->GetString(1)), "length 4");
  // Replacing it, then removing the list, cancel its subscriptions: none
  // of them reaches the input that went.
  _labels->SetFormula(Formula(_length), 1);
  EXPECT_EQ(Str(_labels->GetString(1)), "length 6");
  LabelFormula* last = Formula(_length);
  _labels->SetFormula(last, 2);
  _pad->RemoveAttribute(_labels);
  // The list went: its formulas forgot it and hear nothing more.
  const int before = last->_computed;
  Change(8.0);
  EXPECT_EQ(last->_computed, before);
}

TEST_F(ListFormula, TheValuesAreSavedAndReadBackAndAFormulaIsSetAgain) {
  // A list position and a single text, each valued by a formula over the
  // input, each holding a value of the owner's.
  ZYLSpecAttribute* title = _pad->AddAttribute("Title", tk_string);
  _pad->SetString(title, "held");
  _labels->SetFormula(Formula(_length), 2);
  title->SetFormula(Formula(_length));
  ASSERT_EQ(Str(title->GetString()), "length 6");
  ZYLSpecNewStream writer;
  writer.SetContainer(_container);
  ZYLStreamArea* area = writer.WriteAll();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(writer.GetErrorCode(), 0);
  auto* read = new ZYLFeatContainer;
  ZYLSpecNewStream reader;
  reader.SetContainer(read);
  EXPECT_EQ(reader.ReadAll(area), 0);
  ZYLFreeStreamArea(area);

  ZYLSpecObject* pad = read->LocateStartUp(ZYLUnicodeString("LfPad"));
  ASSERT_NE(pad, nullptr);
  ZYLSpecAttribute* labels = pad->GetAttrKeyPtr(ZYLUnicodeString("Labels"));
  ZYLSpecAttribute* length = pad->GetAttrKeyPtr(ZYLUnicodeString("Length"));
  ZYLSpecAttribute* readTitle = pad->GetAttrKeyPtr(ZYLUnicodeString("Title"));
  ASSERT_NE(labels, nullptr);
  ASSERT_NE(length, nullptr);
  ASSERT_NE(readTitle, nullptr);
  // The values held are the feature's; the formulas belong to their maker,
  // which sets them again once the document is read.
  EXPECT_EQ(Texts(labels, 3), "a|b|c");
  EXPECT_EQ(labels->GetListFormula(2), nullptr);
  EXPECT_EQ(Str(readTitle->GetString()), "held");
  EXPECT_FALSE(ZYLISpecFormula_var(readTitle->GetFormula(), ZYLAdopt));
  labels->SetFormula(Formula(length), 2);
  readTitle->SetFormula(Formula(length));
  EXPECT_EQ(Texts(labels, 3), "a|length 6|c");
  EXPECT_EQ(Str(readTitle->GetString()), "length 6");
  // Set again, they listen to the input read back.
  pad->SetDouble(length, 7.0);
  length->Top();
  EXPECT_EQ(Texts(labels, 3), "a|length 14|c");
  EXPECT_EQ(Str(readTitle->GetString()), "length 14");
  read->Release();
}
