// Formula values: cache, listening and invalidation.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLCallbackManager.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecList.h"
#include "ZYLSpecValue.h"

#include <sstream>

namespace {

// Twice the value of its input, counting its computations. The result is a
// real, or an integer (truncated) when iResult says so.
class TwiceFormula : public ZYLSpecFormula {
 public:
  TwiceFormula(ZYLSpecAttribute* iInput, int iKind, int iResult = tk_real)
      : ZYLSpecFormula(iKind), _input(iInput), _result(iResult) {}
  ZYLIAny_var ComputeAny(const ZYLISpecAttribute_var& iAttribute) override {
    ++_computed;
    double input = 0;
    if (ZYLIAny_var value = GetWithListener(ZYLISpecAttribute_var(_input), iAttribute)) value->Get(input);
    ZYLSpecValue* result = ZYLSpecValue::Create(_result, nullptr);
    if (_result == tk_integer)
      result->Set(static_cast<int>(2 * input));
    else
      result->Set(2 * input);
    return ZYLIAny_var(result, ZYLAdopt);
  }
  ZYLSpecAttribute* _input;
  int _result;
  int _computed = 0;
};

class FormulaTest : public FeatureTest {
 protected:
  FormulaTest() {
    _pad = StartUp("Pad");
    _length = _pad->AddAttribute("Length", tk_real);
    _height = _pad->AddAttribute("Height", tk_real);
    _pad->SetDouble(_length, 3.0);
  }
  ZYLSpecObject* _pad;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _height;
};

TEST_F(FormulaTest, ComputesOnceRecomputesAfterChangeAndTellsTheLiteralOnce) {
  auto* formula = new TwiceFormula(_length, tk_real);
  const ZYLISpecAttribute_var height(_height);
  EXPECT_EQ(formula->GetDouble(height), 6.0);
  EXPECT_EQ(formula->GetDouble(height), 6.0);
  EXPECT_EQ(formula->_computed, 1);

  ZYLSpecObject* literal = StartUp("LengthLiteral");
  formula->SetLiteral(literal, _height);
  int told = 0;
  literal->GetCallbackManager()->AddCallback(literal->GetAttrValNotification(),
                                             [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++told; });
  _pad->SetDouble(_length, 5.0);
  _length->Top();  // the input announces its change
  EXPECT_EQ(told, 1);
  EXPECT_EQ(formula->_computed, 2);  // the invalidation renews the subscriptions
  EXPECT_EQ(formula->GetInteger(height), 10);
  EXPECT_EQ(formula->_computed, 3);
  EXPECT_EQ(formula->GetInteger(height), 10);
  EXPECT_EQ(formula->_computed, 3);
  formula->Release();
}

TEST_F(FormulaTest, BaseComputesNothingAndFindsNoLiteral) {
  auto* formula = new ZYLSpecFormula(tk_specobject);
  ZYLSpecAttribute* target = _pad->AddAttribute("Target", tk_specobject);
  {
    TraceCapture capture("SpecError");
    EXPECT_EQ(formula->GetSpecObject(ZYLISpecAttribute_var(target)), nullptr);
    EXPECT_NE(capture.Text().find("ZYLSpecFormula::GetSpecObject : QueryInterface failed, attr= Target"),
              std::string::npos);
  }
  EXPECT_EQ(formula->GetLiteral(target), nullptr);  // the startup is its own reference
  EXPECT_TRUE(formula->IsAFormula());
  EXPECT_TRUE(ZYLISpecFormula_var(static_cast<ZYLBaseUnknown*>(formula)));
  formula->Release();
}

TEST(Formula, AttributeTakesAFormulaOfItsKind) {
  // The attribute does not count its formula: the formula outlives the
  // container here.
  auto* container = new ZYLFeatContainer;
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("Pad", "Pad", container);
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* height = pad->AddAttribute("Height", tk_real);
  auto* formula = new TwiceFormula(length, tk_real);
  auto* text = new ZYLSpecFormula(tk_string);
  height->SetFormula(formula);
  EXPECT_EQ(formula->_computed, 1);  // dependencies recorded
  EXPECT_TRUE(ZYLISpecFormula_var(height->GetFormula(), ZYLAdopt));
  EXPECT_FALSE(ZYLISpecFormula_var(length->GetFormula(), ZYLAdopt));
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { length->SetFormula(text); }), ZYLSpecInputError::TypeMismatch);
  container->Release();
  text->Release();
  formula->Release();
}

}  // namespace

namespace {
// The value the formula holds for the attribute (as its dependencies last
// computed it).
double Computed(ZYLSpecFormula* iFormula, const ZYLISpecAttribute_var& iAttribute) {
  double value = 0;
  if (ZYLIAny_var any = iFormula->GetAny(iAttribute)) any->Get(value);
  return value;
}
}  // namespace

TEST(Formula, ARemovedAttributeIsNotListenedForUntilItComesBack) {
  auto* container = new ZYLFeatContainer;  // outlived by the formula
  container->SetUndoLog(1);
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("RmvPad", "RmvPad", container);
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* height = pad->AddAttribute("Height", tk_real);
  pad->SetDouble(length, 3.0);
  auto* formula = new TwiceFormula(length, tk_real);
  height->SetFormula(formula);
  ASSERT_EQ(formula->_computed, 1);

  const int t = container->NewTransaction();
  pad->RemoveAttribute(height);
  ASSERT_TRUE(height->IsNull());
  // The input changes while the attribute is away: nothing listens.
  pad->SetDouble(length, 4.0);
  length->Top();
  EXPECT_EQ(formula->_computed, 1);

  container->AbortTransaction(t);
  ASSERT_FALSE(height->IsNull());
  // Back (and the input's change undone with it): computed again from the
  // input as it is now, and listened for.
  EXPECT_EQ(formula->_computed, 2);
  const ZYLISpecAttribute_var valued(height);
  EXPECT_EQ(Computed(formula, valued), 6.0);
  pad->SetDouble(length, 6.0);
  length->Top();
  EXPECT_EQ(formula->_computed, 3);
  EXPECT_EQ(Computed(formula, valued), 12.0);
  container->Release();
  formula->Release();
}

namespace {
// A hole holding a literal as its component ("Depth"), a list of literal
// components ("Steps"), and a user pointing at them ("Target"). The formula
// and the free literal outlive the container.
class FormulaForward : public ::testing::Test {
 protected:
  FormulaForward() : _formula(new ZYLSpecFormula(tk_specobject)), _container(new ZYLFeatContainer) {
    _container->SetUndoLog(1);
    ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp("FwdHole", "FwdHole", _container);
    _depth = hole->AddAttribute("Depth", tk_component);
    _steps = hole->AddAttribute("Steps", tk_list, tk_component);
    _hole = hole->Instanciate("Hole");
    _literal = Literal("DepthValue");
    _hole->SetSpecObject(_depth, _literal);
    _step = Literal("StepValue");
    _hole->SetSpecObject(_steps, _step);
    ZYLSpecObject* user = ZYLSpecObject::CreateStartUp("FwdUser", "FwdUser", _container);
    _target = user->AddAttribute("Target", tk_specobject);
    _user = user->Instanciate("User");
  }
  ~FormulaForward() override {
    _container->Release();
    _formula->Release();
  }
  ZYLSpecLiteral* Literal(const char* iName) {
    return ZYLSpecLiteral::CreateStartUp(iName, tk_real, _container, nullptr, nullptr, ZYLUnicodeString());
  }
  // The formula that values iAttribute, or null.
  static ZYLBaseUnknown* FormulaOf(ZYLSpecAttribute* iAttribute) {
    ZYLISpecFormula_var formula(iAttribute->GetFormula(), ZYLAdopt);
    return formula ? formula->GetImpl(0) : nullptr;
  }

  ZYLSpecFormula* _formula;
  ZYLFeatContainer* _container;
  ZYLSpecAttribute *_depth, *_steps, *_target;
  ZYLSpecObject *_hole, *_user;
  ZYLSpecLiteral *_literal, *_step;
};
}  // namespace

TEST_F(FormulaForward, TheComponentAttributeHoldingTheLiteralIsValuedAlike) {
  ASSERT_EQ(_literal->GetFatherPtr(), _hole);
  _user->SetSpecObject(_target, _literal);
  ZYLSpecAttribute* target = _user->GetAttribute(_target->GetNameKey());
  ZYLSpecAttribute* depth = _hole->GetAttribute(_depth->GetNameKey());
  ASSERT_NE(target, nullptr);
  ASSERT_NE(depth, nullptr);
  target->SetFormula(_formula);
  EXPECT_EQ(FormulaOf(target), _formula);
  EXPECT_EQ(FormulaOf(depth), _formula);  // forwarded to the holder of the component
  EXPECT_EQ(_formula->GetLiteral(depth), _literal);
  EXPECT_EQ(_formula->GetLiteral(target), _literal);
}

TEST_F(FormulaForward, NoFatherNoForwardAndAListOfComponentsTakesItAtItsPosition) {
  ZYLSpecAttribute* depth = _hole->GetAttribute(_depth->GetNameKey());
  ZYLSpecAttribute* steps = _hole->GetAttribute(_steps->GetNameKey());
  ASSERT_NE(depth, nullptr);
  ASSERT_NE(steps, nullptr);
  // A literal of no feature: nothing to forward to.
  ZYLSpecLiteral* alone = Literal("Alone");
  EXPECT_EQ(depth->ForwardFormulaToComponent(alone, _formula), 0);
  EXPECT_EQ(depth->ForwardFormulaToComponent(nullptr, _formula), 0);
  // Held by a list of components: the list takes the formula at the
  // component's position, the literal with it.
  EXPECT_EQ(depth->ForwardFormulaToComponent(_step, _formula), 1);
  EXPECT_EQ(FormulaOf(steps), nullptr) << "a list is not valued as a whole";
  EXPECT_EQ(steps->GetListFormula(1), _formula);
  EXPECT_EQ(_formula->GetLiteral(steps), _step);
  EXPECT_EQ(FormulaOf(depth), nullptr);
  // Through a user that points at a free literal: the user alone is valued.
  _user->SetSpecObject(_target, alone);
  ZYLSpecAttribute* target = _user->GetAttribute(_target->GetNameKey());
  target->SetFormula(_formula);
  EXPECT_EQ(FormulaOf(target), _formula);
  EXPECT_EQ(FormulaOf(depth), nullptr);
}

namespace {
enum class Read { SetFormula, Double, Integer, Boolean, Octet, String, Any };

// What the reads of one computation answer.
struct ExpectedReads {
  double _real;
  int _integer;
};

struct ReadOrder {
  const char* _label;
  int _result;  // kind of the computed value
  std::vector<Read> _reads;
  ExpectedReads _before, _after;  // input 3.75, then -2.25
};

void ExpectRead(ZYLSpecAttribute* iAttribute, ZYLSpecFormula* iFormula, Read iRead, const ExpectedReads& iExpected) {
  const ZYLISpecAttribute_var attribute(iAttribute);
  switch (iRead) {
    case Read::SetFormula:
      iAttribute->SetFormula(iFormula);  // computes through GetAny
      break;
    case Read::Double:
      EXPECT_EQ(iFormula->GetDouble(attribute), iExpected._real);
      break;
    case Read::Integer:
      EXPECT_EQ(iFormula->GetInteger(attribute), iExpected._integer);
      break;
    // Numbers are no bytes and no texts: the empty value of the type.
    case Read::Boolean:
      EXPECT_EQ(iFormula->GetBoolean(attribute), 0);
      break;
    case Read::Octet:
      EXPECT_EQ(iFormula->GetOctet(attribute), 0);
      break;
    case Read::String:
      EXPECT_EQ(Str(iFormula->GetString(attribute)), "");
      break;
    case Read::Any: {
      ZYLIAny_var any = iFormula->GetAny(attribute);
      ASSERT_TRUE(any);
      double value = 0;
      EXPECT_EQ(any->Get(value), S_OK);
      EXPECT_EQ(value, iExpected._real);
      break;
    }
  }
}
}  // namespace

TEST(Formula, EveryTypedReadAnswersTheComputedValueWhateverReadCameFirst) {
  const std::vector<ReadOrder> orders = {
      {"double then integer", tk_real, {Read::Double, Read::Integer}, {7.5, 7}, {-4.5, -4}},
      {"integer then double", tk_real, {Read::Integer, Read::Double}, {7.5, 7}, {-4.5, -4}},
      {"any first", tk_real, {Read::Any, Read::Double, Read::Integer}, {7.5, 7}, {-4.5, -4}},
      {"set on the attribute first", tk_real, {Read::SetFormula, Read::Double, Read::Integer, Read::Any}, {7.5, 7},
       {-4.5, -4}},
      {"bytes and text first", tk_real, {Read::Boolean, Read::Octet, Read::String, Read::Integer, Read::Double},
       {7.5, 7}, {-4.5, -4}},
      {"integer result, integer then double", tk_integer, {Read::Integer, Read::Double, Read::Any}, {7, 7},
       {-4, -4}},
      {"integer result, set first", tk_integer, {Read::SetFormula, Read::Double, Read::Integer}, {7, 7}, {-4, -4}},
  };
  for (const ReadOrder& order : orders) {
    SCOPED_TRACE(order._label);
    auto* container = new ZYLFeatContainer;  // outlived by the formula
    ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("OrderPad", "OrderPad", container);
    ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
    ZYLSpecAttribute* height = pad->AddAttribute("Height", tk_real);
    pad->SetDouble(length, 3.75);
    auto* formula = new TwiceFormula(length, tk_real, order._result);
    for (Read read : order._reads) ExpectRead(height, formula, read, order._before);
    EXPECT_EQ(formula->_computed, 1);

    pad->SetDouble(length, -2.25);
    length->Top();  // invalidates, and computes once to listen again
    for (Read read : order._reads)
      if (read != Read::SetFormula) ExpectRead(height, formula, read, order._after);
    EXPECT_EQ(formula->_computed, 3);
    container->Release();
    formula->Release();
  }
}

namespace {
// Answers a fixed value.
class FixedFormula : public ZYLSpecFormula {
 public:
  FixedFormula(int iKind, ZYLIAny_var iValue) : ZYLSpecFormula(iKind), _value(std::move(iValue)) {}
  ZYLIAny_var ComputeAny(const ZYLISpecAttribute_var&) override { return _value; }
  ZYLIAny_var _value;
};

template <class T>
ZYLIAny_var Value(int iKind, T iValue) {
  ZYLSpecValue* value = ZYLSpecValue::Create(iKind, nullptr);
  value->Set(iValue);
  return ZYLIAny_var(value, ZYLAdopt);
}

enum class FormulaGetter { Double, Integer, Boolean, Octet, String, SpecObject };

// An attribute of each kind whose owner holds one value ("held", 1.5, 4,
// Held ...) and whose formula computes another ("computed", 7.5, 9,
// Computed ...). The formulas outlive the container.
class FormulaValuedAttribute : public ::testing::Test {
 protected:
  FormulaValuedAttribute() : _container(new ZYLFeatContainer) {
    _held = ZYLSpecObject::CreateStartUp("Held", "Held", _container);
    _computed = ZYLSpecObject::CreateStartUp("Computed", "Computed", _container);
    _pad = ZYLSpecObject::CreateStartUp("ValuedPad", "ValuedPad", _container);
  }
  ~FormulaValuedAttribute() override {
    _container->Release();
    for (ZYLSpecFormula* formula : _formulas) formula->Release();
  }
  // The attribute of the kind, its owner's value held, valued by a formula.
  ZYLSpecAttribute* Valued(int iKind) {
    const std::string name = "Valued" + std::to_string(_formulas.size());
    ZYLSpecAttribute* attribute = _pad->AddAttribute(name.c_str(), iKind);
    ZYLIAny_var computed;
    switch (iKind) {
      case tk_real:
        _pad->SetDouble(attribute, 1.5);
        computed = Value(tk_real, 7.5);
        break;
      case tk_integer:
        _pad->SetInteger(attribute, 4);
        computed = Value(tk_integer, 9);
        break;
      case tk_boolean:
        _pad->SetBoolean(attribute, 1);
        computed = Value(tk_boolean, static_cast<unsigned char>(0));
        break;
      case tk_octet:
        _pad->SetOctet(attribute, 5);
        computed = Value(tk_octet, static_cast<unsigned char>(200));
        break;
      case tk_string:
        _pad->SetString(attribute, "held");
        computed = Value(tk_string, ZYLUnicodeString("computed"));
        break;
      default:
        _pad->SetSpecObject(attribute, _held);
        computed = ZYLIAny_var(_computed);
        break;
    }
    _formulas.push_back(new FixedFormula(iKind, computed));
    attribute->SetFormula(_formulas.back());
    return attribute;
  }
  // What the getter answers, as text, read through ZYLISpecAttribute.
  static std::string Answer(ZYLSpecAttribute* iAttribute, FormulaGetter iGetter) {
    const ZYLISpecAttribute_var attribute(iAttribute);
    switch (iGetter) {
      case FormulaGetter::Double: {
        std::ostringstream text;
        text << attribute->GetDouble(0);
        return text.str();
      }
      case FormulaGetter::Integer: return std::to_string(attribute->GetInteger(0));
      case FormulaGetter::Boolean: return std::to_string(attribute->GetBoolean(0));
      case FormulaGetter::Octet: return std::to_string(attribute->GetOctet(0));
      case FormulaGetter::String: return Str(attribute->GetString(0));
      case FormulaGetter::SpecObject: {
        ZYLISpecObject* feature = attribute->GetSpecObject(0);
        if (!feature) return "null";
        auto* named = dynamic_cast<ZYLSpecNamed*>(feature->GetImpl(0));
        feature->Release();
        return named ? Str(named->GetName()) : "?";
      }
    }
    return "";
  }

  ZYLFeatContainer* _container;
  ZYLSpecObject *_held, *_computed, *_pad;
  std::vector<ZYLSpecFormula*> _formulas;
};
}  // namespace

TEST_F(FormulaValuedAttribute, IntegerStringAndFeatureReadsAnswerTheFormulaTheOthersTheOwner) {
  struct Case {
    int _kind;
    FormulaGetter _getter;
    const char* _expected;
  };
  const Case cases[] = {
      // The formula's value (converted by its rules: the real truncated).
      {tk_real, FormulaGetter::Integer, "7"},
      {tk_integer, FormulaGetter::Integer, "9"},
      {tk_string, FormulaGetter::String, "computed"},
      {tk_specobject, FormulaGetter::SpecObject, "Computed"},
      // The owner's value.
      {tk_real, FormulaGetter::Double, "1.5"},
      {tk_boolean, FormulaGetter::Boolean, "1"},
      {tk_octet, FormulaGetter::Octet, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c._kind << ", getter " << static_cast<int>(c._getter));
    EXPECT_EQ(Answer(Valued(c._kind), c._getter), c._expected);
  }
}

TEST_F(FormulaValuedAttribute, AFeatureReadThroughTheAttributeIsPointedToByItsOwner) {
  ZYLSpecAttribute* attribute = Valued(tk_specobject);
  // Computed when the formula was set (through GetAny), then read as a
  // feature: the owner is recorded once as pointing to it.
  EXPECT_EQ(attribute->GetSpecObject(), _computed);
  EXPECT_EQ(attribute->GetSpecObject(), _computed);
  int pointing = 0;
  for (const ZYLSpecNamed::InverseLink& link : _computed->GetInverseLinks())
    if (link._feature == _pad && link._attribute == attribute) ++pointing;
  EXPECT_EQ(pointing, 1);
  // The input changed: the entry is given back.
  _formulas.back()->IsModified(nullptr, nullptr, nullptr, attribute, 0);
  for (const ZYLSpecNamed::InverseLink& link : _computed->GetInverseLinks())
    EXPECT_FALSE(link._feature == _pad && link._attribute == attribute);
}

TEST_F(FormulaValuedAttribute, AListOfTextsAnswersTheFormulaAtItsPosition) {
  ZYLSpecAttribute* texts = _pad->AddAttribute("Texts", tk_list, tk_string);
  ZYLList<ZYLUnicodeString> held;
  held.Append("first");
  held.Append("second");
  _pad->SetListString(texts, held);
  // The list definition holds a formula at position 1 only.
  auto* definition = new ZYLSpecList(tk_string, _pad);
  _formulas.push_back(new FixedFormula(tk_string, Value(tk_string, ZYLUnicodeString("computed"))));
  definition->Append(_formulas.back());
  texts->SetReferenceImpl(definition);
  EXPECT_EQ(Str(texts->GetString(1)), "computed");
  EXPECT_EQ(Str(texts->GetString(2)), "second");
}

// An attribute valued by a formula goes for good: the formula, which
// outlives it, forgets it, so that its walks over what it computed never
// reach the attribute that went.
TEST(Formula, AnAttributeThatGoesIsForgottenByItsFormula) {
  auto* container = new ZYLFeatContainer;  // outlived by the formula
  ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("GonePad", "GonePad", container);
  ZYLSpecAttribute* length = pad->AddAttribute("Length", tk_real);
  ZYLSpecAttribute* height = pad->AddAttribute("Height", tk_real);
  pad->SetDouble(length, 3.0);
  auto* formula = new TwiceFormula(length, tk_real);
  height->SetFormula(formula);
  ASSERT_EQ(formula->GetDouble(ZYLISpecAttribute_var(height)), 6.0);
  pad->RemoveAttribute(height);  // no transaction: removed for good
  auto* list = new ZYLSpecList(tk_specobject, pad);
  EXPECT_EQ(formula->GetSpecObject(list), nullptr);
  pad->SetDouble(length, 4.0);
  length->Top();
  EXPECT_EQ(formula->_computed, 1) << "nothing listens for the attribute that went";
  list->Release();
  container->Release();
  formula->Release();
}
