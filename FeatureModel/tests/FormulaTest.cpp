// Formula values: cache, listening and invalidation.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLCallbackManager.h"
#include "ZYLISpecAttribute.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecValue.h"

namespace {

// Twice the value of its input, counting its computations.
class TwiceFormula : public ZYLSpecFormula {
 public:
  TwiceFormula(ZYLSpecAttribute* iInput, int iKind) : ZYLSpecFormula(iKind), _input(iInput) {}
  ZYLIAny_var ComputeAny(const ZYLISpecAttribute_var& iAttribute) override {
    ++_computed;
    double input = 0;
    if (ZYLIAny_var value = GetWithListener(ZYLISpecAttribute_var(_input), iAttribute)) value->Get(input);
    ZYLSpecValue* result = ZYLSpecValue::Create(tk_real, nullptr);
    result->Set(2 * input);
    return ZYLIAny_var(result, ZYLAdopt);
  }
  ZYLSpecAttribute* _input;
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

TEST_F(FormulaForward, NoFatherNoForwardAndAListOfComponentsKeepsNone) {
  ZYLSpecAttribute* depth = _hole->GetAttribute(_depth->GetNameKey());
  ZYLSpecAttribute* steps = _hole->GetAttribute(_steps->GetNameKey());
  ASSERT_NE(depth, nullptr);
  ASSERT_NE(steps, nullptr);
  // A literal of no feature: nothing to forward to.
  ZYLSpecLiteral* alone = Literal("Alone");
  EXPECT_EQ(depth->ForwardFormulaToComponent(alone, _formula), 0);
  EXPECT_EQ(depth->ForwardFormulaToComponent(nullptr, _formula), 0);
  // Held by a list of components: found, and the list keeps no formula.
  EXPECT_EQ(depth->ForwardFormulaToComponent(_step, _formula), 1);
  EXPECT_EQ(FormulaOf(steps), nullptr);
  EXPECT_EQ(FormulaOf(depth), nullptr);
  // Through a user that points at a free literal: the user alone is valued.
  _user->SetSpecObject(_target, alone);
  ZYLSpecAttribute* target = _user->GetAttribute(_target->GetNameKey());
  target->SetFormula(_formula);
  EXPECT_EQ(FormulaOf(target), _formula);
  EXPECT_EQ(FormulaOf(depth), nullptr);
}
