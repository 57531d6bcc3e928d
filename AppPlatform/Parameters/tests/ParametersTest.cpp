/*
 * Tests parameters, manipulators, relations and their dictionary interfaces, first on containers
 * in memory, then on documents that are saved and loaded. ParametersTest gives its cases a
 * container with an undo log and a factory, and the cases valuate a parameter and look at what
 * follows downstream. DocumentRoundTrip runs one step on a new part and another on the part read
 * in a second session, so the second step sees what the file kept and not the objects of the
 * first. RaisedId turns a raised error into an id that can be compared. Cases that need the
 * literals' catalog point an environment variable at it and put the variable back at their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZYLCallbackManager.h"
#include "ZYLCkeEnumType.h"
#include "ZYLCkeErrors.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLCkeParmRecords.h"
#include "ZYLICkeParm.h"
#include "ZYLFeatContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecLiteral.h"

namespace {

// Runs the action and gives the id of the error it raises, or 0 when it returns normally. An error
// of another class than ZYLCkeInputError is reported as a failure, yet its id is still returned.
// An exception that is not a ZYLErrorException passes through to the test framework.
uint32_t RaisedId(const std::function<void()>& action) {
  try {
    action();
  } catch (ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLCkeInputError::ClassName())) << e.Peek()->IsA();
    return e.Peek()->GetId();
  }
  return 0;
}

class ParametersTest : public ::testing::Test {
 protected:
  ParametersTest() : _container(new ZYLFeatContainer) {
    // The undo log is switched on before the factory makes anything, for the cases that abort or
    // redo a transaction.
    _container->SetUndoLog(1);
    _factory = std::make_unique<ZYLCkeParmFactory>(_container);
  }
  ~ParametersTest() override {
    // Members are destroyed after the destructor's body, so without this reset the factory would
    // still be there when the container it works on is released on the next line.
    _factory.reset();
    _container->Release();
  }
  // Held by the reference that comes with its creation and given back with Release, not with
  // delete.
  ZYLFeatContainer* _container;
  std::unique_ptr<ZYLCkeParmFactory> _factory;
};

TEST(ManipulatorTest, BoundKindsAtAndPastTheBounds) {
  // Range [0, 10]; each row a kind at each end and the code of each value.
  const double values[] = {-1.0, 0.0, 5.0, 10.0, 11.0};
  // The codes follow the order of the values: 0 accepts, 1 is below, 2 is above. With an inclusive
  // low end and an exclusive high end, 0 lies on a bound that belongs to the range and passes,
  // while 10 lies on one that does not and counts as above, which gives {1, 0, 0, 2, 2}. A side of
  // kind None refuses nothing, so 11 passes in the last row.
  const struct {
    int low, high;
    int codes[5];
  } rows[] = {
      {ZYLCkeBoundNone, ZYLCkeBoundNone, {0, 0, 0, 0, 0}},
      {ZYLCkeBoundInclusive, ZYLCkeBoundInclusive, {1, 0, 0, 0, 2}},
      {ZYLCkeBoundExclusive, ZYLCkeBoundExclusive, {1, 1, 0, 2, 2}},
      {ZYLCkeBoundInclusive, ZYLCkeBoundExclusive, {1, 0, 0, 2, 2}},
      {ZYLCkeBoundExclusive, ZYLCkeBoundNone, {1, 1, 0, 0, 0}},
  };
  for (const auto& row : rows) {
    ZYLCkeParmManipulator manipulator;
    manipulator.SetAccurateRange(0.0, row.low, 10.0, row.high);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(manipulator.TestValue(values[i]), row.codes[i]) << row.low << "/" << row.high << " " << values[i];
    // These two hold for every row, the one without bounds included. A NaN compares false with any
    // bound and infinity passes an open side, so comparisons with the bounds alone would let them
    // through.
    EXPECT_EQ(manipulator.TestValue(std::nan("")), ZYLCkeValueRefused);
    EXPECT_EQ(manipulator.TestValue(INFINITY), ZYLCkeValueRefused);
  }
  // Steps and values are appended in call order; enumerated values restrict.
  ZYLCkeParmManipulator manipulator;
  manipulator.SetStep(1.0);
  manipulator.SetStep(0.5);
  manipulator.SetValue(5.0);
  // Step() gives the first step appended, not the latest: it stays 1.0 after 0.5 has been added.
  EXPECT_EQ(manipulator.Step(), 1.0);
  EXPECT_EQ(manipulator.Steps(), (std::vector<double>{1.0, 0.5}));
  // One value, 5.0, is not yet a choice, and the two steps do not count as values.
  EXPECT_EQ(manipulator.HasMultipleValues(), 0);
  // No range has been set on this manipulator, so 3.0 can be refused only because it is missing
  // from {1.0, 2.0}. It becomes valid again as soon as the enumeration is suppressed.
  manipulator.SetEnumerateValues({1.0, 2.0});
  EXPECT_EQ(manipulator.TestValue(3.0), ZYLCkeValueRefused);
  EXPECT_EQ(manipulator.TestValue(2.0), ZYLCkeValueValid);
  manipulator.SuppressEnumerateValues();
  EXPECT_EQ(manipulator.TestValue(3.0), ZYLCkeValueValid);
  // SetRange's flags are inclusive bounds.
  manipulator.SetRange(0.0, true, 1.0, false);
  double low = -1, high = -1;
  // The kinds start at -1, which is none of the bound kinds, so a kind that AccurateRange left
  // unwritten would fail the checks.
  int lowKind = -1, highKind = -1;
  manipulator.AccurateRange(low, lowKind, high, highKind);
  EXPECT_EQ(lowKind, ZYLCkeBoundInclusive);
  // A false flag takes the bound away; it does not make it exclusive.
  EXPECT_EQ(highKind, ZYLCkeBoundNone);
}

// The default radius's range is written two ways: (0.0 kind 2, 0.0 kind 0)
// refuses a null radius, (0.0 flag 1, 0.0 flag 0) accepts it.
TEST(ManipulatorTest, TheTwoDefaultRadiusRanges) {
  ZYLCkeParmManipulator exclusive, inclusive;
  // Both ranges give 0.0 as low and as high end. Kind 0 on the high side means no bound, so that
  // second 0.0 limits nothing and 5.0 is valid in both. They differ only in whether 0.0 itself
  // passes the low end.
  exclusive.SetAccurateRange(0.0, 2, 0.0, 0);
  inclusive.SetAccurateRange(0.0, 1, 0.0, 0);
  EXPECT_EQ(exclusive.TestValue(0.0), ZYLCkeValueBelow);
  EXPECT_EQ(inclusive.TestValue(0.0), ZYLCkeValueValid);
  EXPECT_EQ(exclusive.TestValue(5.0), ZYLCkeValueValid);
  EXPECT_EQ(inclusive.TestValue(5.0), ZYLCkeValueValid);
  EXPECT_EQ(inclusive.TestValue(-0.1), ZYLCkeValueBelow);
}

// A manipulator refusing a null value, whatever its range says.
class NonNullManipulator : public ZYLCkeParmManipulator {
 public:
  int TestValue(double iValue, const ZYLICkeMagnitude* iMagnitude) const override {
    // The comparison is exact: -0.0 equals 0.0 and is refused as well, while a tiny value such as
    // 1e-12 goes on to the base's range test.
    return iValue == 0.0 ? ZYLCkeValueRefused : ZYLCkeParmManipulator::TestValue(iValue, iMagnitude);
  }
};

TEST_F(ParametersTest, TheDerivedValueTestIsReached) {
  ZYLCkeParm* thickness = _factory->CreateLength("Thickness", 1.0);
  auto manipulator = std::make_shared<NonNullManipulator>();
  // The range [-5, 1e-13] contains 0.0, so the base would accept it and a refusal can come only
  // from the override. 1e-12 is ten times the upper bound and must be found above it, which shows
  // that the two small numbers are not merged by a tolerance.
  manipulator->SetAccurateRange(-5.0, ZYLCkeBoundInclusive, 1e-13, ZYLCkeBoundInclusive);
  thickness->SetManipulator(manipulator);
  EXPECT_EQ(thickness->TestValue(0.0), ZYLCkeValueRefused);
  EXPECT_EQ(thickness->TestValue(-0.0), ZYLCkeValueRefused);
  EXPECT_EQ(thickness->TestValue(1e-12), ZYLCkeValueAbove);  // the base's answer
  EXPECT_EQ(thickness->TestValue(-1.0), ZYLCkeValueValid);
  // The manipulator read from the parameter still answers with the override, so the parameter kept
  // the derived object and not a copy of its base part.
  EXPECT_EQ(thickness->GetManipulator()->TestValue(0.0), ZYLCkeValueRefused);
}

TEST_F(ParametersTest, KindsAccessAndStoredUnits) {
  // Values are given in the stored unit: 12.5 is millimetres and 90.0 is degrees. Show adds the
  // unit for these two, while the integer, the string and the enumeration have none to add.
  ZYLCkeParm* length = _factory->CreateLength("Length", 12.5);
  ZYLCkeParm* angle = _factory->CreateAngle("Angle", 90.0);
  ZYLCkeParm* count = _factory->CreateInteger("Count", 3);
  ZYLCkeParm* text = _factory->CreateString("Name", "pad");
  // The last argument is the index of the first value, counted from 0, so 1 picks "Up To Next".
  ZYLCkeParm* kind = _factory->CreateEnum("Kind", {"Blind", "Up To Next", "Up To Last"}, 1);
  EXPECT_EQ(length->GetValueStored(), 12.5);
  EXPECT_EQ(length->Show(), "12.5 mm");
  EXPECT_EQ(angle->Show(), "90 deg");
  EXPECT_EQ(count->ValueAsInt(), 3);
  EXPECT_EQ(text->Show(), "pad");
  EXPECT_EQ(kind->Show(), "Up To Next");
  // An enumeration also takes a value by its name. "Up To Last" is the third name, so the index
  // becomes 2.
  kind->Valuate(std::string("Up To Last"));
  EXPECT_EQ(kind->ValueAsInt(), 2);
  EXPECT_EQ(length->GetUserAccess(), ZYLCkeEditable);
  EXPECT_EQ(length->GetName(), "Length");
  // The literal holds the same number as the parameter, with no conversion between the two.
  EXPECT_EQ(length->GetLiteral()->GetDouble(), 12.5);
  // Values of the wrong kind.
  EXPECT_EQ(RaisedId([&] { text->Valuate(1.0); }), ZYLCkeInputError::WrongMagnitude);
  EXPECT_EQ(RaisedId([&] { length->Valuate(std::string("x")); }), ZYLCkeInputError::WrongMagnitude);
  // Three names have the indexes 0 to 2, so 3 is refused, and so is a name that is not in the
  // list.
  EXPECT_EQ(RaisedId([&] { kind->Valuate(3); }), ZYLCkeInputError::WrongMagnitude);
  EXPECT_EQ(RaisedId([&] { kind->Valuate(std::string("Thru")); }), ZYLCkeInputError::WrongMagnitude);
  EXPECT_STREQ(ZYLParmDictionary::FindMagnitude("LENGTH")->StorageUnit(), "mm");
  // An unknown magnitude gives null and raises nothing, so callers have to test the result.
  EXPECT_EQ(ZYLParmDictionary::FindMagnitude("MASS"), nullptr);
}

// An editor's user access is kept on the literal (a transaction undoes
// it), refused outside 1 and 3, and yields to an active relation; the
// relations reading a parameter are listed in the order they were made.
TEST_F(ParametersTest, UserAccessIsKeptAndReadersAreListed) {
  ZYLCkeParm* height = _factory->CreateLength("Height", 2.0);
  ZYLCkeParm* first = _factory->CreateLength("First", 1.0);
  ZYLCkeParm* second = _factory->CreateLength("Second", 1.0);
  EXPECT_EQ(height->GetUserAccess(), ZYLCkeEditable);
  const int transaction = _container->NewTransaction();
  height->SetUserAccess(ZYLCkeDriven);
  EXPECT_EQ(height->GetUserAccess(), ZYLCkeDriven);
  // Asked through the literal's interface, the access is the same, since the forwarder reaches
  // this very parameter.
  EXPECT_EQ(ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(height->GetLiteral()))->GetUserAccess(), ZYLCkeDriven);
  // The value 2 is ignored without an error, and the access set before stays.
  height->SetUserAccess(2);
  EXPECT_EQ(height->GetUserAccess(), ZYLCkeDriven);
  // The access was set inside the transaction, so aborting brings back the editable state the
  // parameter was made with.
  _container->AbortTransaction(transaction);
  EXPECT_EQ(height->GetUserAccess(), ZYLCkeEditable);

  EXPECT_TRUE(height->GetReaders().empty());
  // The trailing nullptr and false make the formula a feature that stays inactive. Its input lists
  // it as a reader all the same, so GetReaders does not depend on activity.
  ZYLCkeRelation* rel1 = _factory->CreateFormula("rel1", "", "", first, {height}, "a1", nullptr, false);
  ZYLCkeRelation* rel2 = _factory->CreateFormula("rel2", "", "", second, {height}, "a1", nullptr, false);
  ASSERT_TRUE(rel1 && rel2);
  ASSERT_EQ(height->GetReaders().size(), 2u);
  EXPECT_EQ(height->GetReaders()[0], rel1);
  EXPECT_EQ(height->GetReaders()[1], rel2);
  // Even an access set to editable by hand gives way while rel2 drives the parameter, and it shows
  // again after Deactivate because the relation did not overwrite it.
  second->SetUserAccess(ZYLCkeEditable);
  rel2->Activate();
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeDriven);
  rel2->Deactivate();
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeEditable);
}

TEST_F(ParametersTest, RelationsFollowTheFirstParameterAndAChangeIsUndone) {
  ZYLCkeParm* a1 = _factory->CreateLength("a1", 10.0);
  ZYLCkeParm* mirror = _factory->CreateLength("mirror", 0.0);
  ZYLCkeParm* step = _factory->CreateAngle("step", 0.0);
  ZYLCkeParm* a2 = _factory->CreateLength("a2", 15.0);
  // The last two numbers are a factor and an offset: mirror = 1.0 * a1 + 0.0, which gives 10. The
  // relation is made inactive, hence the call to Activate.
  _factory->CreateRelation("SymRel", "comment", "family", a1, mirror, 1.0, 0.0)->Activate();
  // Made without the trailing arguments, a formula drives its output at once. In its text a1
  // stands for the first input whatever that parameter is called, so step becomes 360 / 10 = 36
  // degrees.
  _factory->CreateFormula("Formula.1", "", "", step, {a1}, "360.0*1 deg/a1");
  ZYLCkeRelation* less = _factory->CreateCheck("Check.1", "", "", {a1, a2}, "a1<=a2");
  EXPECT_EQ(mirror->Value(), 10.0);
  EXPECT_EQ(step->Value(), 36.0);
  EXPECT_EQ(less->GetResult(), 1);
  EXPECT_EQ(mirror->GetUserAccess(), ZYLCkeDriven);
  const int transaction = _container->NewTransaction();
  // One valuation reaches everything downstream: mirror follows to 20, step becomes 360 / 20 = 18,
  // and the check compares 20 with 15 and fails.
  a1->Valuate(20.0);
  EXPECT_EQ(mirror->Value(), 20.0);
  EXPECT_EQ(step->Value(), 18.0);
  EXPECT_EQ(less->GetResult(), 0);
  // The abort restores the computed values too, not only the parameter that was valuated by hand.
  _container->AbortTransaction(transaction);
  EXPECT_EQ(a1->Value(), 10.0);
  EXPECT_EQ(mirror->Value(), 10.0);
  EXPECT_EQ(step->Value(), 36.0);
  a2->Valuate(10.0);
  EXPECT_EQ(less->GetResult(), 1);  // equal values hold "<="
  // The strict comparison fails on the same equal pair, 10 and 10. The result is there without any
  // valuation, as this check is computed when it is made.
  EXPECT_EQ(_factory->CreateCheck("Check.2", "", "", {a1, a2}, "a1<a2")->GetResult(), 0);
}

// A feature whose input points to a parameter is out of date once the
// parameter takes a value, by hand or through the relation driving it;
// updated, it is up to date again. A parameter nothing reads changes
// nothing else.
TEST_F(ParametersTest, AValuationMakesTheFeaturesReadingTheParameterOutOfDate) {
  ZYLCkeParm* a1 = _factory->CreateLength("a1", 10.0);
  ZYLCkeParm* b1 = _factory->CreateLength("b1", 10.0);
  ZYLCkeParm* mirror = _factory->CreateLength("mirror", 0.0);
  ZYLCkeParm* alone = _factory->CreateLength("alone", 0.0);
  _factory->CreateRelation("SymRel", "comment", "family", b1, mirror, 1.0, 0.0)->Activate();
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Reader"), ZYLUnicodeString("Reader"),
                                                     _container, nullptr);
  // The attribute is declared as an input with sp_IN. A literal put in it becomes something the
  // feature depends on, which is what lets a new value of the parameter make the feature out of
  // date.
  ZYLSpecAttribute* key = type->AddAttribute(ZYLUnicodeString("Input"), tk_specobject, tk_list, ZYLUnicodeString(),
                                             sp_IN);
  // Makes a feature that reads the given parameter's literal and updates it before returning. It
  // starts up to date, so a later 0 from IsUpToDate can be put down to the valuation.
  auto reader = [&](ZYLCkeParm* iParm) {
    ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(type->Instanciate()));
    feature->GetSpecObject()->SetSpecObject(key, iParm->GetLiteral());
    EXPECT_EQ(feature->Update(), 0);
    EXPECT_EQ(feature->IsUpToDate(), 1);
    return feature;
  };
  // One feature reads a1 directly; the other reads mirror, which takes its value from b1 through
  // the relation.
  ZYLISpecObject_var direct = reader(a1), driven = reader(mirror);
  // Each row names the parameter valuated and the state expected of the two features. Nothing
  // reads alone, so both stay up to date. Valuating b1 moves mirror and so touches only the second
  // feature, and a1 touches only the first.
  const struct {
    ZYLCkeParm* valuated;
    int direct, driven;
  } rows[] = {{alone, 1, 1}, {b1, 1, 0}, {a1, 0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.valuated->GetName());
    row.valuated->Valuate(30.0);
    EXPECT_EQ(direct->IsUpToDate(), row.direct);
    EXPECT_EQ(driven->IsUpToDate(), row.driven);
    // Both features are updated at the end of a row, so the next row starts from the same state
    // and the order of the rows does not matter.
    EXPECT_EQ(direct->Update(), 0);
    EXPECT_EQ(driven->Update(), 0);
    EXPECT_EQ(direct->IsUpToDate(), 1);
    EXPECT_EQ(driven->IsUpToDate(), 1);
  }
}

TEST_F(ParametersTest, ExpressionsWithUnitsAndPrecedence) {
  ZYLCkeParm* a1 = _factory->CreateLength("a1", 4.0);
  ZYLCkeParm* a2 = _factory->CreateReal("a2", 2.0);
  // With a1 = 4 and a2 = 2, multiplication comes first: 4 + 2*3 = 10, against (4 + 2)*3 = 18, and
  // -4 / 2 = -2. Units convert to the stored ones: 1 m + 1cm is 1000 + 10 mm, 2in is 2 * 25.4 mm,
  // and 1rad is 180 / pi degrees. A comparison gives 1 or 0, so a1 > a2 is 1 and a1<>4 is 0. The
  // exponent is read before the unit: 15 mm - 4 = 11.
  const struct {
    const char* text;
    double value;
  } rows[] = {{"a1+a2*3", 10.0},      {"(a1+a2)*3", 18.0}, {"-a1/a2", -2.0},  {"1 m + 1cm", 1010.0},
              {"2in", 50.8},          {"1rad", 180.0 / M_PI}, {"a1 > a2", 1.0}, {"a1<>4", 0.0},
              {"1.5e1 mm - a1", 11.0}};
  for (const auto& row : rows) {
    // Each text gets an output of its own, because a formula made this way drives its output at
    // once and a second one on the same output would be refused.
    ZYLCkeParm* out = _factory->CreateReal(std::string("out ") + row.text, 0.0);
    _factory->CreateFormula("f", "", "", out, {a1, a2}, row.text);
    // The tolerance leaves room for rounding, as factors like 25.4 and 180 / pi have no exact
    // binary form.
    EXPECT_NEAR(out->Value(), row.value, 1e-12) << row.text;
  }
  ZYLCkeParm* out = _factory->CreateReal("out", 0.0);
  // The texts fail in different ways: an operator without its right operand, an open parenthesis,
  // two operands with nothing between them, and a character that belongs to no expression. Both a3
  // and b1 read well as names, but with two inputs only a1 and a2 stand for something, so they get
  // the other error.
  const struct {
    const char* text;
    uint32_t id;
  } bad[] = {{"a1+", ZYLCkeInputError::BadExpression},  {"(a1", ZYLCkeInputError::BadExpression},
             {"a1 a2", ZYLCkeInputError::BadExpression}, {"a3", ZYLCkeInputError::UnknownName},
             {"b1", ZYLCkeInputError::UnknownName},     {"a1 # 2", ZYLCkeInputError::BadExpression}};
  for (const auto& row : bad)
    EXPECT_EQ(RaisedId([&] { _factory->CreateFormula("f", "", "", out, {a1, a2}, row.text); }), row.id) << row.text;
  // All the refused formulas had this output. Had one been kept, the parameter would be driven.
  EXPECT_EQ(out->GetUserAccess(), ZYLCkeEditable);  // nothing was kept
  // Five thousand nested parentheses have to end in an ordinary error. A reader that went down one
  // call per parenthesis without a limit could run out of stack.
  EXPECT_EQ(RaisedId([&] { _factory->CreateFormula("f", "", "", out, {a1}, std::string(5000, '(') + "a1"); }),
            ZYLCkeInputError::BadExpression);
}

TEST_F(ParametersTest, DrivenParametersAndCycles) {
  ZYLCkeParm* a = _factory->CreateLength("a", 1.0);
  ZYLCkeParm* b = _factory->CreateLength("b", 0.0);
  ZYLCkeParm* c = _factory->CreateLength("c", 0.0);
  // Sets b = 2*a + 1 = 3. The formula below reads b as its a1, so c = 3*2 = 6.
  _factory->CreateRelation("SymRel", "", "", a, b, 2.0, 1.0)->Activate();
  _factory->CreateFormula("f", "", "", c, {b}, "a1*2");
  EXPECT_EQ(b->Value(), 3.0);
  EXPECT_EQ(c->Value(), 6.0);
  EXPECT_EQ(RaisedId([&] { b->Valuate(4.0); }), ZYLCkeInputError::DrivenParameter);
  // The output b already has an active relation, and a formula of this form would be active at
  // once, so it is refused as a second driver.
  EXPECT_EQ(RaisedId([&] { _factory->CreateFormula("g", "", "", b, {a}, "a1"); }),
            ZYLCkeInputError::DrivenParameter);
  // Giving a the value of c would close the loop a, b, c, a. The next line is the shortest loop, a
  // parameter reading itself.
  EXPECT_EQ(RaisedId([&] { _factory->CreateFormula("h", "", "", a, {c}, "a1"); }), ZYLCkeInputError::RelationCycle);
  EXPECT_EQ(RaisedId([&] { _factory->CreateFormula("i", "", "", a, {a}, "a1"); }), ZYLCkeInputError::RelationCycle);
  // The value passes through both relations in turn: b = 2*2 + 1 = 5, then c = 5*2 = 10. It also
  // shows that the four refused calls left the chain whole.
  a->Valuate(2.0);
  EXPECT_EQ(c->Value(), 10.0);
}

// A symmetry relation is a feature of the container, made inactive: its
// output keeps its value and stays editable until the relation is
// activated, then follows its input and refuses edits until deactivated.
// The activity is undone with the transaction that changed it; a refused
// relation leaves no feature.
TEST_F(ParametersTest, SymmetryRelationFeatureDrivesOnlyWhileActive) {
  ZYLCkeParm* first = _factory->CreateLength("First", 12.0);
  ZYLCkeParm* second = _factory->CreateLength("Second", 3.0);
  ZYLCkeRelation* relation = _factory->CreateRelation("SymRel", "comment", "family", first, second, 1.0, 0.0);
  ZYLSpecObject* feature = relation->GetFeature();
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->GetName().Std(), "SymRel");
  EXPECT_EQ(feature->GetTypeName().Std(), "RelationSymetric");
  EXPECT_EQ(_container->FindInstanceByName(ZYLUnicodeString("SymRel")), feature);
  ZYLICkeRelation_var itf(static_cast<ZYLBaseUnknown*>(feature));
  ASSERT_TRUE(itf);
  // The interface leads to the same relation object the factory returned, so a change made through
  // either is seen by the other.
  EXPECT_EQ(itf->GetRelation(), relation);
  EXPECT_EQ(itf->GetName(), "SymRel");
  EXPECT_EQ(itf->IsActive(), 0);
  EXPECT_EQ(second->Value(), 3.0);
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeEditable);
  // Both lengths take values by hand while the relation is inactive, and first at 13 does not pull
  // second away from 4.
  second->Valuate(4.0);
  first->Valuate(13.0);
  EXPECT_EQ(second->Value(), 4.0);

  // A second symmetry on the same output is made (inactive too); a loop is
  // refused and leaves nothing.
  ZYLCkeRelation* other = _factory->CreateRelation("Other", "", "", first, second, 2.0, 0.0);
  ASSERT_NE(other, nullptr);
  // GetDrivers lists the relations that have this output whether or not they are active. The
  // access stays editable because neither of them is.
  EXPECT_EQ(second->GetDrivers(), (std::vector<ZYLCkeRelation*>{relation, other}));
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeEditable);
  // The loop is found although the relations involved are inactive, so activating them later
  // cannot close one.
  EXPECT_EQ(RaisedId([&] { _factory->CreateRelation("Back", "", "", second, first, 1.0, 0.0); }),
            ZYLCkeInputError::RelationCycle);
  EXPECT_EQ(_container->FindInstanceByName(ZYLUnicodeString("Back")), nullptr);

  const int transaction = _container->NewTransaction();
  // Activation values the output straight away: second leaves 4 for 1.0 * 13 + 0.0, with no need
  // for first to change.
  itf->Activate();
  EXPECT_EQ(itf->IsActive(), 1);
  EXPECT_EQ(second->Value(), 13.0);
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeDriven);
  EXPECT_EQ(RaisedId([&] { second->Valuate(5.0); }), ZYLCkeInputError::DrivenParameter);
  // Only one of the relations on an output may drive it. The refused one stays inactive, as the
  // next check shows.
  EXPECT_EQ(RaisedId([&] { other->Activate(); }), ZYLCkeInputError::DrivenParameter);
  EXPECT_EQ(other->IsActive(), 0);
  first->Valuate(20.0);
  EXPECT_EQ(second->Value(), 20.0);
  // Undoes four things done since the transaction began: the activation, the value it gave second,
  // the later value of first and the driven access.
  _container->AbortTransaction(transaction);
  EXPECT_EQ(itf->IsActive(), 0);
  EXPECT_EQ(first->Value(), 13.0);
  EXPECT_EQ(second->Value(), 4.0);
  EXPECT_EQ(second->GetUserAccess(), ZYLCkeEditable);

  // Activated again, this time outside a transaction, so that letting the output go can be tried
  // by Deactivate and not by an undo.
  itf->Activate();
  EXPECT_EQ(second->Value(), 13.0);
  itf->Deactivate();
  EXPECT_EQ(itf->IsActive(), 0);
  EXPECT_EQ(second->Value(), 13.0);  // kept, and free again
  second->Valuate(5.0);
  // After deactivation a new value of first no longer travels, and the 5 typed by hand stays.
  first->Valuate(7.0);
  EXPECT_EQ(second->Value(), 5.0);
}

// A parameter is active until deactivated, and a transaction undoes the
// change. A check made as a feature is a relation feature: inactive until
// activated, then computed as its inputs change; it keeps its level, its
// message and an integer "sever" parameter; a text that does not read
// leaves no feature behind.
TEST_F(ParametersTest, ParameterActivityAndCheckFeatures) {
  ZYLCkeParm* head = _factory->CreateLength("Head", 16.0);
  ZYLCkeParm* hole = _factory->CreateLength("Hole", 10.0);
  ZYLICkeParm_var itf(static_cast<ZYLBaseUnknown*>(head->GetLiteral()));
  ASSERT_TRUE(itf);
  EXPECT_EQ(itf->GetActivity(), ZYLCke::True);
  const int transaction = _container->NewTransaction();
  // Set through the literal's interface and read from the parameter on the next line, which shows
  // that both sides share one state.
  itf->SetActivity(ZYLCke::False);
  EXPECT_EQ(head->GetActivity(), ZYLCke::False);
  _container->AbortTransaction(transaction);
  EXPECT_EQ(head->GetActivity(), ZYLCke::True);

  // The instances are counted before the failed attempt so that a feature left behind by it would
  // show as a difference.
  const size_t before = _container->GetInstanceList(0).size();
  // The text "a1>" has no right operand. In the checks below, a1 is the head's length and a2 the
  // hole's.
  EXPECT_EQ(RaisedId([&] { _factory->CreateCheck("", "c", "f", {head, hole}, "a1>", nullptr, false); }),
            ZYLCkeInputError::BadExpression);
  EXPECT_EQ(_container->GetInstanceList(0).size(), before);
  ZYLCkeRelation* check = _factory->CreateCheck("", "c", "f", {head, hole}, "a1>a2", nullptr, false);
  ASSERT_NE(check, nullptr);
  ZYLSpecObject* feature = check->GetFeature();
  ASSERT_NE(feature, nullptr);
  // A check's feature has the same type name as a symmetry relation's, so the type name cannot
  // tell the two apart.
  EXPECT_EQ(feature->GetTypeName().Std(), "RelationSymetric");
  ZYLICkeRelation_var relation(static_cast<ZYLBaseUnknown*>(feature));
  ZYLICkeNaming_var naming(static_cast<ZYLBaseUnknown*>(feature));
  ASSERT_TRUE(relation && naming);
  EXPECT_EQ(relation->IsActive(), 0);
  EXPECT_EQ(relation->GetLevel(), 0);
  EXPECT_EQ(naming->GetMessage(), "");
  relation->SetLevel(2);
  naming->SetMessage("CBDiam >= Diam");
  EXPECT_EQ(relation->GetLevel(), 2);
  EXPECT_EQ(naming->GetMessage(), "CBDiam >= Diam");
  // The severity is a parameter of its own whose literal hangs on an attribute of the feature. It
  // is found through that literal and takes values like any other integer parameter.
  ZYLCkeParm* severity = ZYLCkeParm::FromLiteral(feature->GetSpecObject(ZYLCkeSeverityAttribute));
  ASSERT_NE(severity, nullptr);
  EXPECT_STREQ(severity->GetMagnitude()->Name(), "INTEGER");
  severity->Valuate(2);
  EXPECT_EQ(severity->ValueAsInt(), 2);
  // The result follows the inputs from here on: 16 > 10 gives 1, and once the hole is 20, 16 > 20
  // gives 0.
  relation->Activate();
  EXPECT_EQ(check->GetResult(), 1);
  hole->Valuate(20.0);
  EXPECT_EQ(check->GetResult(), 0);
  relation->Deactivate();
  // With the hole at 5 the comparison would hold again, but an inactive check is not computed and
  // keeps its last result, 0.
  hole->Valuate(5.0);
  EXPECT_EQ(check->GetResult(), 0);  // inactive: not computed
}

// The order in which a valuation reaches the parameters downstream, as
// their subscribers hear it: fan-outs, joins, a relation reading the
// valuated parameter twice, a relation reading both the valuated
// parameter and a parameter downstream of it. Parameter i is "p<i>";
// parameter 0 is valuated.
TEST_F(ParametersTest, AValuationReachesTheParametersInAFixedOrder) {
  // Output and inputs are parameter numbers. The order of the inputs decides which one is a1, a2
  // or a3 in the text, so {2, 0} with "a1-a2" means p2 - p0.
  struct Relation {
    int output;
    std::vector<int> inputs;
    const char* text;
  };
  struct Case {
    const char* shape;
    int parms;
    std::vector<Relation> relations;
    std::vector<std::string> heard;
  };
  // The expected lists are the reverse of the order in which a depth-first walk from p0, taking
  // readers in the order they were made, is done with each parameter. For the joins the walk
  // finishes p5, p3, p2, p4, p1 and p0, which reversed is p0, p1, p4, p2, p3, p5. Among
  // independent readers the one made last is thus heard first, as the fan-out shows, and a
  // parameter is heard once, after those it reads.
  const Case cases[] = {
      {"fan-out", 4, {{1, {0}, "a1+1"}, {2, {0}, "a1+2"}, {3, {0}, "a1+3"}}, {"p0", "p3", "p2", "p1"}},
      {"joins",
       6,
       {{1, {0}, "a1+1"}, {2, {1}, "a1*2"}, {3, {0, 2}, "a1+a2"}, {4, {1}, "a1-1"}, {5, {3, 4}, "a1*a2"}},
       {"p0", "p1", "p4", "p2", "p3", "p5"}},
      {"twice and late",
       6,
       {{1, {0, 0}, "a1+a2"}, {2, {1}, "a1+1"}, {3, {2, 0}, "a1-a2"}, {4, {0}, "a1*3"}, {5, {4, 1, 3}, "a1+a2+a3"}},
       {"p0", "p4", "p1", "p2", "p3", "p5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    std::vector<ZYLCkeParm*> parms;
    std::vector<std::string> heard;
    for (int i = 0; i < c.parms; ++i) {
      parms.push_back(_factory->CreateReal("p" + std::to_string(i), 0.0));
      ZYLCallbackManager* manager = GetDefaultCallbackManager(static_cast<ZYLBaseUnknown*>(parms[i]->GetLiteral()));
      ASSERT_NE(manager, nullptr);
      // The name is copied into the callback, but the list is held by reference and belongs to
      // this row. The row's parameters must therefore not be valuated once the row is over; the
      // next row makes its own.
      manager->AddCallback(ZYLCkeParmValueChangedEvent,
                           [&heard, name = parms[i]->GetName()](const char*, void*, ZYLNotification*, void*,
                                                                ZYLCallback) { heard.push_back(name); });
    }
    int made = 0;
    for (const Relation& r : c.relations) {
      std::vector<ZYLCkeParm*> inputs;
      for (int input : r.inputs) inputs.push_back(parms[input]);
      // A row's formulas are made in the order listed. That order is part of the case, because it
      // decides which of two independent readers is heard first.
      _factory->CreateFormula("f" + std::to_string(++made), "", "", parms[r.output], inputs, r.text);
    }
    // Making the formulas has valued their outputs, which can publish events too. Clearing keeps
    // only what the valuation below causes.
    heard.clear();
    parms[0]->Valuate(2.0);
    EXPECT_EQ(heard, c.heard);
  }
}

// A diamond: d reads b and c, both read a; d is computed after both.
TEST_F(ParametersTest, EachRelationComesAfterThoseItReads) {
  ZYLCkeParm* a = _factory->CreateReal("a", 1.0);
  ZYLCkeParm* b = _factory->CreateReal("b", 0.0);
  ZYLCkeParm* c = _factory->CreateReal("c", 0.0);
  ZYLCkeParm* d = _factory->CreateReal("d", 0.0);
  // This formula is made before the two that feed it, so computing relations in the order they
  // were made would give d from old values.
  _factory->CreateFormula("d", "", "", d, {b, c}, "a1*10+a2");
  _factory->CreateFormula("b", "", "", b, {a}, "a1+1");
  _factory->CreateFormula("c", "", "", c, {b}, "a1*2");
  // The formula for c reads b, not a, so the values form a chain: b = 5 + 1 = 6, c = 6*2 = 12, and
  // d = 6*10 + 12 = 72. A d computed too early would mix old and new values.
  a->Valuate(5.0);
  EXPECT_EQ(b->Value(), 6.0);
  EXPECT_EQ(c->Value(), 12.0);
  EXPECT_EQ(d->Value(), 72.0);
}

}  // namespace

#include "ZYLCallbackManager.h"
#include "ZYLICkeParm.h"

namespace {

// The container's factory through the dictionary makes parameters whose
// literals answer the parameter interfaces and publish every change, by
// hand and through a relation; a dimension parameter has its magnitude.
TEST(ParameterInterfacesTest, LiteralsAnswerAndPublishChanges) {
  auto* container = new ZYLFeatContainer;
  {
    // The handlers live in an inner scope so that they let go of the container and its literals
    // before the container is released.
    ZYLICkeParmFactory_var factoryItf(static_cast<ZYLBaseUnknown*>(container));
    ASSERT_TRUE(factoryItf);
    ZYLCkeParmFactory* factory = factoryItf->GetFactory();
    ASSERT_NE(factory, nullptr);
    // A second query finds the same factory, so parameters made through separate queries belong to
    // one factory.
    EXPECT_EQ(ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(container))->GetFactory(), factory);
    ZYLCkeParm* a1 = factory->CreateLength("a1", 10.0);
    ZYLCkeParm* a2 = factory->CreateDimension(ZYLParmDictionary::FindMagnitude("ANGLE"), "a2", 0.0);
    ASSERT_NE(a2, nullptr);
    EXPECT_STREQ(a2->GetMagnitude()->StorageUnit(), "deg");
    // A dimension is a literal of its magnitude's dimension startup, not a
    // plain angle; a length made as such is no dimension.
    EXPECT_EQ(a2->IsADimension(), 1);
    EXPECT_EQ(a2->GetLiteral()->GetStartUpPtr()->GetTypeName().Std(), "CkeAngleDimension");
    // A dimension changes the startup, not the way the value is stored: the literal still holds a
    // real number.
    EXPECT_EQ(a2->GetLiteral()->GetType(), tk_real);
    EXPECT_EQ(a1->IsADimension(), 0);
    ZYLCkeParm* d1 = factory->CreateDimension(ZYLParmDictionary::FindMagnitude("LENGTH"), "d1", 12.5);
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->GetLiteral()->GetStartUpPtr()->GetTypeName().Std(), "CkeLengthDimension");
    EXPECT_EQ(d1->Value(), 12.5);
    // A length and a length dimension share magnitude and unit but come from two startups, which
    // is what IsADimension can tell apart.
    EXPECT_NE(d1->GetLiteral()->GetStartUpPtr(), a1->GetLiteral()->GetStartUpPtr());
    // A magnitude without a dimension startup, such as the string one, and a null magnitude both
    // give null with no error raised.
    EXPECT_EQ(factory->CreateDimension(ZYLParmDictionary::FindMagnitude("STRING"), "s", 0.0), nullptr);
    EXPECT_EQ(factory->CreateDimension(nullptr, "n", 0.0), nullptr);

    ZYLICkeParm_var parm(static_cast<ZYLBaseUnknown*>(a1->GetLiteral()));
    ZYLIParmAsStored_var stored(static_cast<ZYLBaseUnknown*>(a1->GetLiteral()));
    ZYLIParmEvents_var events(static_cast<ZYLBaseUnknown*>(a2->GetLiteral()));
    ASSERT_TRUE(parm && stored && events);
    EXPECT_EQ(parm->GetParm(), a1);
    EXPECT_EQ(parm->GetName(), "a1");
    EXPECT_EQ(parm->GetUserAccess(), ZYLCkeEditable);

    int heard = 0;
    ZYLCallbackManager* manager = GetDefaultCallbackManager(static_cast<ZYLBaseUnknown*>(a2->GetLiteral()));
    ASSERT_NE(manager, nullptr);
    manager->AddCallback(events->GetChangeValueEventName(),
                         [&](const char*, void* publisher, ZYLNotification*, void*, ZYLCallback) {
                           // The publisher arrives as an untyped pointer. The literal is cast to
                           // ZYLBaseUnknown before comparing, since a pointer to another of its
                           // bases could hold a different address.
                           EXPECT_EQ(publisher, static_cast<ZYLBaseUnknown*>(a2->GetLiteral()));
                           ++heard;
                         });
    // With a factor of 2 and an offset of 1, a2 is to be 2*a1 + 1. Making the relation changes no
    // value, so nothing is published yet.
    ZYLCkeRelation* relation = factory->CreateRelation("SymRel", "comment", "family", a1, a2, 2.0, 1.0);
    EXPECT_EQ(heard, 0);  // made inactive
    // The activation changes a2 from 0 to 2*10 + 1 = 21, which is the first event.
    ZYLICkeRelation_var(static_cast<ZYLBaseUnknown*>(relation->GetFeature()))->Activate();
    EXPECT_EQ(heard, 1);  // valued on activation
    // Setting a1 through the stored-value interface counts as a change like any other: a2 becomes
    // 2*20 + 1 = 41 and its event is heard again.
    stored->SetValueStored(20.0);
    EXPECT_EQ(a2->Value(), 41.0);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(a2->GetLiteral()))->GetUserAccess(), ZYLCkeDriven);

    // The list is used by itself, without an object that publishes it. It takes a1 once, refuses
    // the repeat and the null, and reports a second removal with 0.
    ZYLCkeParmPublisher published;
    EXPECT_EQ(published.Append(a1), 1);
    EXPECT_EQ(published.Append(a1), 0);
    EXPECT_EQ(published.Append(nullptr), 0);
    EXPECT_EQ(published.GetParms(), std::vector<ZYLCkeParm*>{a1});
    EXPECT_EQ(published.Remove(a1), 1);
    EXPECT_EQ(published.Remove(a1), 0);
  }
  container->Release();
}

// A literal whose parameter is gone gets one read back by its container's
// factory, once, with the name, value and magnitude it stores; a forwarder
// kept from before reaches that one, not the dead parameter. A startup has
// none.
TEST(ParameterInterfacesTest, ALiteralWhoseParameterIsGoneIsReadBack) {
  auto* container = new ZYLFeatContainer;
  ZYLSpecLiteral* literal = nullptr;
  // Declared outside the block because it has to outlive the factory, and with it the parameter it
  // first reached.
  ZYLICkeParm_var kept;
  {
    // This factory is separate from the one the container answers with. At the end of the block it
    // goes and takes its parameter along, while the literal lives on in the container.
    ZYLCkeParmFactory factory(container);
    literal = factory.CreateDimension(ZYLParmDictionary::FindMagnitude("ANGLE"), "a", 30.0)->GetLiteral();
    kept = ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(literal));
    EXPECT_TRUE(kept);
  }
  // The first request after that loss makes a new parameter from the literal. The following line
  // asks the container's own factory for the same literal and must get this object, not a second
  // one.
  ZYLCkeParm* back = ZYLCkeParm::FromLiteral(literal);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(container))->GetFactory()->ReadBack(literal), back);
  EXPECT_EQ(kept->GetParm(), back);
  EXPECT_EQ(kept->GetName(), "a");
  EXPECT_STREQ(kept->GetMagnitude()->Name(), "ANGLE");
  EXPECT_EQ(back->IsADimension(), 1);
  EXPECT_EQ(kept->Value(), 30.0);
  // The valuation goes through the old handler and the new parameter and ends in the literal,
  // which now stores 45.
  kept->Valuate(45.0);
  EXPECT_EQ(literal->GetDouble(), 45.0);
  // A startup is the pattern literals are made from and carries no parameter, although it is of
  // the literal class too.
  EXPECT_EQ(ZYLCkeParm::FromLiteral(literal->GetStartUpPtr()), nullptr);
  // Emptied by hand before the release, as the handler would otherwise keep its reference until
  // the end of the test, after the container is gone.
  kept = NULL_var;
  container->Release();
}

}  // namespace

#include <filesystem>

#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLMOPlug.h"
#include "ZYLLinkServices.h"
#include "ZYLICatalogManager.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// The literals' catalog written in the build reads back with one literal
// startup per magnitude, of its kind.
TEST(LiteralsCatalogTest, TheBuildWritesEveryParameterStartUp) {
  // The folder is a macro set by the build, so the catalog has to be written before this test
  // runs.
  const std::string path = std::string(ZYL_CKE_CATALOG_DIR) + "/Literals.feat";
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  ZYLMOExtTestPlugIn plugIn;
  constexpr const char* kSession = "literals catalog reading";
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  ZYLDocument* catalog = ZYLDocument::Create("feat", "");
  catalog->storageName(path.c_str());
  ZYLIPersistent_var(catalog)->Load(path.c_str(), 0);
  {
    // ZYLAdopt takes over the reference GetRootContainer returns and adds none, so the handler's
    // end is enough to give it back.
    ZYLIFeatPlug_var root(catalog->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
    ZYLFeatContainer* features = root ? root->GetFeatContainer() : nullptr;
    ASSERT_NE(features, nullptr);
    // Walks the same table the library gives for its startups, so an entry added there without a
    // freshly written catalog fails under its own name.
    for (const ZYLCkeStartUpEntry& entry : ZYLCkeParmStartUps()) {
      auto* literal = dynamic_cast<ZYLSpecLiteral*>(features->LocateStartUp(ZYLUnicodeString(entry.name)));
      ASSERT_NE(literal, nullptr) << entry.name;
      EXPECT_EQ(literal->GetType(), entry.kind) << entry.name;
    }
    // The relations' startup is looked up on its own, as it is a feature's startup and not one of
    // the literals in the loop.
    EXPECT_NE(features->LocateStartUp(ZYLUnicodeString(ZYLCkeRelationStartUpName)), nullptr);
  }
  // The block above has ended, so no handler holds on to the catalog while its model is deleted.
  // The session is closed last.
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
}

// The feature container of a document answers the parameter factory, and
// its document container (late type "ZYLFeatCont") answers the same one.
TEST(ParameterInterfacesTest, AFeatureContainerOfADocumentMakesParameters) {
  ZYLMOExtTestPlugIn plugIn;
  constexpr const char* kSession = "parameters in a document";
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  {
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    part->AddContainerToDocument(root);
    // The document holds the container root, and the feature container is reached from it through
    // the plug interface. The two are different objects, which is why both are queried below.
    ZYLIFeatPlug_var plug(root);
    ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
    ASSERT_NE(features, nullptr);
    ZYLICkeParmFactory_var factory(static_cast<ZYLBaseUnknown*>(features));
    ASSERT_TRUE(factory);
    ASSERT_EQ(factory->GetFactory()->GetContainer(), features);
    // Asks the document's container and not the feature container. A parameter made by way of
    // either must come from one factory, or a literal could end up with two parameters.
    ZYLICkeParmFactory_var fromPlug(static_cast<ZYLBaseUnknown*>(root));
    ASSERT_TRUE(fromPlug);
    EXPECT_EQ(fromPlug->GetFactory(), factory->GetFactory());
    ZYLCkeParm* depth = factory->GetFactory()->CreateLength("Depth", 3.0);
    EXPECT_EQ(ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(depth->GetLiteral()))->Value(), 3.0);
  }
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
}

// A container of a document takes its parameters' startups from the
// literals' catalog (found along "ZYLGraphicPath"), links the catalog once,
// and the session closes with the catalog's features released (the
// sanitizer's leak check at exit sees it).
TEST(ParameterInterfacesTest, ParametersOfADocumentAreInstancesOfTheCatalogsStartUps) {
  const char* kept = std::getenv("ZYLGraphicPath");
  // Copied at once, because setenv may change or free the text getenv returned. After that, kept
  // only tells whether the variable was set.
  const std::string keptPath = kept ? kept : "";
  setenv("ZYLGraphicPath", ZYL_CKE_CATALOG_DIR, 1);
  // Called after every change of the variable, here and at the end of the test, so that catalogs
  // are not searched along the former path.
  CleanLocalCatalogPath();
  ZYLMOExtTestPlugIn plugIn;
  constexpr const char* kSession = "parameters from the catalog";
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  {
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    part->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    ZYLIFeatPlug_var plug(root);
    ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
    ASSERT_NE(features, nullptr);
    ZYLCkeParmFactory* factory = ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(features))->GetFactory();
    ZYLCkeParm* depth = factory->CreateLength("Depth", 3.0);
    ZYLCkeParm* width = factory->CreateLength("Width", 4.0);
    ZYLCkeParm* count = factory->CreateInteger("Count", 2);
    // The literal belongs to the part's container and its startup to another one: instances point
    // into the catalog and the startup is not copied to the part.
    for (ZYLCkeParm* parm : {depth, width, count}) {
      ZYLSpecObject* startup = parm->GetLiteral()->GetStartUpPtr();
      ASSERT_NE(startup, nullptr);
      EXPECT_NE(startup->GetFeatContainer(), features) << "the catalog's startup";
      EXPECT_EQ(parm->GetLiteral()->GetFeatContainer(), features);
    }
    // The two lengths share one startup, so the catalog's is used again for the second.
    EXPECT_EQ(depth->GetLiteral()->GetStartUpPtr(), width->GetLiteral()->GetStartUpPtr());
    EXPECT_EQ(depth->GetLiteral()->GetStartUpPtr()->GetTypeName().Std(), "CkeLength");
    // Looked up in the part's own container the startup is not found, which confirms that no local
    // one was made on the way.
    EXPECT_EQ(features->LocateStartUp(ZYLUnicodeString("CkeLength")), nullptr);
    std::unique_ptr<ZYLListValZYLUnicodeString> linked(ZYLICatalogManager_var(root)->ListCatalog());
    int links = 0;
    // Counts the linked catalogs whose name contains that of the literals' catalog. Three
    // parameters of two kinds were made, and the count must still be 1.
    for (const ZYLUnicodeString& name : *linked) links += name.Std().find(ZYLMOLiteralsCatalog) != std::string::npos;
    EXPECT_EQ(links, 1);
    EXPECT_EQ(ZYLICkeParm_var(static_cast<ZYLBaseUnknown*>(width->GetLiteral()))->Value(), 4.0);
    // A relation feature too is an instance of the catalog's startup.
    ZYLSpecObject* relation = factory->CreateRelation("SymRel", "", "", depth, width, 1.0, 0.0)->GetFeature();
    ASSERT_NE(relation, nullptr);
    EXPECT_NE(relation->GetStartUpPtr()->GetFeatContainer(), features);
    EXPECT_EQ(features->LocateStartUp(ZYLUnicodeString(ZYLCkeRelationStartUpName)), nullptr);
    EXPECT_TRUE(ZYLICkeRelation_var(static_cast<ZYLBaseUnknown*>(relation)));
  }
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
  // When the variable was not set before, it is removed again and not left empty, since an empty
  // variable still exists for whatever reads it later.
  if (kept)
    setenv("ZYLGraphicPath", keptPath.c_str(), 1);
  else
    unsetenv("ZYLGraphicPath");
  CleanLocalCatalogPath();
}

// A part document saved in one session and read in another: Save runs its
// step on the feature container of a new part, then saves it; Reopen reads
// it in a new session and runs its step on the container read. Each
// session is closed on every exit, a failed assertion's included.
class DocumentRoundTrip : public ::testing::Test {
 protected:
  using Step = std::function<void(ZYLFeatContainer*)>;
  // The process id in the folder's name keeps test processes running at the same time from writing
  // over each other's files.
  DocumentRoundTrip()
      : _folder(std::filesystem::temp_directory_path() / ("cke_reload_" + std::to_string(::getpid()))),
        _path((_folder / "Parms.ZYLPart").string()) {
    std::filesystem::create_directories(_folder);
  }
  ~DocumentRoundTrip() override {
    std::error_code ec;
    // The form that takes an error code reports a failed removal there and does not throw, which
    // would end the program when leaving a destructor.
    std::filesystem::remove_all(_folder, ec);
  }
  // Ties the session to a scope. A fatal assertion returns from the function it stands in, and the
  // destructor then does the closing that would otherwise be skipped.
  struct OpenSession {
    // The constructor uses EXPECT because the ASSERT form returns a value expression and cannot be
    // used in a constructor. Save and Reopen therefore test the session pointer themselves. The
    // name is kept as a plain pointer, so it must outlive the object; both callers pass a literal.
    explicit OpenSession(const char* iName) : name(iName) { EXPECT_EQ(Create_Session(name, session), S_OK); }
    ~OpenSession() {
      ZYLMOModel::DeleteAll();
      ZYLStorageManager::RemoveAll();
      // Without a session, because its creation failed, there is nothing to delete.
      if (session) Delete_Session(name, 0, 0);
    }
    const char* name;
    ZYLSession* session = nullptr;
  };
  void Save(const Step& iStep) {
    OpenSession saving("parameters saved");
    ASSERT_NE(saving.session, nullptr);
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    part->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    // A fatal assertion inside the step leaves the step alone, so the part is saved even when the
    // step stopped early.
    iStep(ZYLIFeatPlug_var(root)->GetFeatContainer());
    part->storageName(_path.c_str());
    ZYLIPersistent_var(part)->SaveAs(_path.c_str(), 0);
    ASSERT_TRUE(std::filesystem::exists(_path));
  }
  // Reads whatever _path names at the time, so a test can set it to another file before calling.
  void Reopen(const Step& iStep) {
    OpenSession reading("parameters read back");
    ASSERT_NE(reading.session, nullptr);
    ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
    part->storageName(_path.c_str());
    ZYLIPersistent_var(part)->Load(_path.c_str(), 0);
    ZYLBaseUnknown* root = part->GetRootContainer("ZYLIFeatPlug");
    ZYLIFeatPlug_var plug(root);
    // The handler counts a reference of its own, so the one that came with GetRootContainer is
    // given back here. Without this the container would keep one too many.
    if (root) root->Release();
    ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
    ASSERT_NE(features, nullptr);
    iStep(features);
  }
  static ZYLCkeParmFactory* Factory(ZYLFeatContainer* iFeatures) {
    return ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(iFeatures))->GetFactory();
  }
  // Finds the literal by its instance name and then its parameter. In a document just read, that
  // second step is what makes the parameter, so the order in which a test asks for names is part
  // of what it checks.
  static ZYLCkeParm* Parm(ZYLFeatContainer* iFeatures, const char* iName) {
    return ZYLCkeParm::FromLiteral(iFeatures->FindInstanceByName(ZYLUnicodeString(iName)));
  }

  // Must stay declared before _path, which is built from it: members are initialised in the order
  // of their declaration.
  std::filesystem::path _folder;
  std::string _path;
  // Lives as long as the fixture, so it spans both the saving and the reading session.
  ZYLMOExtTestPlugIn _plugIn;
};

// Parameters saved with their document read back in a new session with the
// name, value, magnitude and kind their literals store, each literal
// answering one parameter, which valuates the literal.
TEST_F(DocumentRoundTrip, ParametersOfADocumentReadBackWithTheirValues) {
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    factory->CreateLength("Depth", 12.5);
    // The only dimension among the four, which is why its row below expects 1 in the third column.
    factory->CreateDimension(ZYLParmDictionary::FindMagnitude("ANGLE"), "Draft", 3.0);
    factory->CreateInteger("Count", 4);
    factory->CreateString("Label", "rib");
  });
  Reopen([](ZYLFeatContainer* features) {
    struct Case {
      const char* name;
      const char* magnitude;
      int dimension;
      const char* shown;
    };
    // The shown text checks value and unit in one comparison: a length read back with the wrong
    // unit would not give "12.5 mm".
    const Case cases[] = {{"Depth", "LENGTH", 0, "12.5 mm"},
                          {"Draft", "ANGLE", 1, "3 deg"},
                          {"Count", "INTEGER", 0, "4"},
                          {"Label", "STRING", 0, "rib"}};
    for (const Case& c : cases) {
      ZYLSpecObject* literal = features->FindInstanceByName(ZYLUnicodeString(c.name));
      ZYLICkeParm_var parm(static_cast<ZYLBaseUnknown*>(literal));
      ASSERT_TRUE(parm) << c.name;
      EXPECT_EQ(parm->GetName(), c.name);
      EXPECT_STREQ(parm->GetMagnitude()->Name(), c.magnitude) << c.name;
      EXPECT_EQ(parm->GetParm()->IsADimension(), c.dimension) << c.name;
      EXPECT_EQ(parm->Show(), c.shown);
      // Asking directly and asking through the interface give the same object, so reading a
      // literal twice does not make two parameters.
      EXPECT_EQ(ZYLCkeParm::FromLiteral(literal), parm->GetParm()) << c.name;
      // Nothing more was kept for it.
      EXPECT_EQ(parm->GetParm()->GetMode(), 0) << c.name;
      EXPECT_EQ(parm->GetParm()->GetManipulator(), nullptr) << c.name;
      EXPECT_EQ(parm->GetParm()->GetDriver(), nullptr) << c.name;
    }
    ZYLSpecObject* depth = features->FindInstanceByName(ZYLUnicodeString("Depth"));
    // The write goes through the interface, and the literal is read directly afterwards, so the
    // value has reached the object that a later save would store.
    ZYLIParmAsStored_var(static_cast<ZYLBaseUnknown*>(depth))->SetValueStored(20.0);
    EXPECT_EQ(dynamic_cast<ZYLSpecLiteral*>(depth)->GetDouble(), 20.0);
  });
}

// A parameter's editing mode, its manipulator (as changed after it was
// given), its enumeration's value names, a named enumerated type and the
// relations between parameters read back with the document: the relations
// drive their outputs again, whichever parameter is asked for first.
TEST_F(DocumentRoundTrip, ModesManipulatorsEnumerationsAndRelationsReadBack) {
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    ZYLCkeParm* depth = factory->CreateLength("Depth", 12.5);
    depth->SetMode(3);
    auto manipulator = factory->CreateManipulator();
    // The range is [1, 100), closed below and open above; the test made at 100 after reading
    // depends on that open end.
    manipulator->SetAccurateRange(1.0, ZYLCkeBoundInclusive, 100.0, ZYLCkeBoundExclusive);
    depth->SetManipulator(manipulator);
    manipulator->SetStep(0.5);  // kept although made after it was given
    manipulator->SetStep(1.0);
    manipulator->SetValue(10.0);
    ZYLCkeParm* width = factory->CreateLength("Width", 0.0);
    ZYLCkeParm* sum = factory->CreateLength("Sum", 0.0);
    // Gives width = 2*12.5 + 1 = 26, and the formula that follows makes the sum 12.5 + 26 = 38.5.
    factory->CreateRelation("SymRel", "twice", "offsets", depth, width, 2.0, 1.0)->Activate();
    factory->CreateFormula("Formula.1", "", "", sum, {depth, width}, "a1+a2");
    factory->CreateCheck("Check.1", "", "", {depth}, "a1>5mm");
    factory->CreateEnum("Kind", {"Blind", "UpToNext"}, 1);
    // A named type, unlike the enumeration above it, is looked up later as a startup and not as a
    // parameter.
    ZYLCkeCreateEnumType(iFeatures, "LimitKinds", {"Blind", "UpToNext", "UpToLast"});
    // The texts a string parameter offers, given after its manipulator.
    ZYLCkeParm* side = factory->CreateString("Side", "TOP");
    auto offered = factory->CreateManipulator();
    side->SetManipulator(offered);
    offered->SetAuthorizedValues({"TOP", "BOTTOM"});
  });
  Reopen([](ZYLFeatContainer* features) {
    // The formula's output asked for first: the relations come back all the same.
    ZYLCkeParm* sum = Parm(features, "Sum");
    ASSERT_NE(sum, nullptr);
    // Right without any valuation in this session, and before depth or width has been asked for by
    // name.
    EXPECT_EQ(sum->Value(), 12.5 + 26.0);
    ZYLCkeParm* depth = Parm(features, "Depth");
    ZYLCkeParm* width = Parm(features, "Width");
    ASSERT_TRUE(depth && width);
    EXPECT_EQ(depth->GetMode(), 3);
    EXPECT_EQ(width->GetMode(), 0);
    ASSERT_NE(depth->GetManipulator(), nullptr);
    double low = 0, high = 0;
    int lowKind = 0, highKind = 0;
    depth->GetManipulator()->AccurateRange(low, lowKind, high, highKind);
    // Bounds and kinds are put in one list of doubles, so a single comparison covers the four and
    // prints them together on failure.
    EXPECT_EQ(std::vector<double>({low, double(lowKind), high, double(highKind)}),
              std::vector<double>({1.0, ZYLCkeBoundInclusive, 100.0, ZYLCkeBoundExclusive}));
    EXPECT_EQ(depth->GetManipulator()->Steps(), std::vector<double>({0.5, 1.0}));
    EXPECT_EQ(depth->GetManipulator()->Values(), std::vector<double>({10.0}));
    // The value 100 lies on the open end and counts as above, so the kind of the bound was kept
    // and not only its number.
    EXPECT_EQ(depth->TestValue(100.0), ZYLCkeValueAbove);
    ASSERT_NE(width->GetDriver(), nullptr);
    EXPECT_EQ(width->GetDriver()->GetKind(), ZYLCkeRelation::SymRel);
    EXPECT_EQ(width->GetDriver()->GetComment(), "twice");
    EXPECT_EQ(width->GetDriver()->GetFamily(), "offsets");
    EXPECT_EQ(sum->GetDriver()->GetText(), "a1+a2");
    // The relation refuses edits of its output as before the save, so it was read back as a
    // working relation and not as a mere description.
    EXPECT_EQ(RaisedId([&] { width->Valuate(3.0); }), ZYLCkeInputError::DrivenParameter);
    // The chain runs again on the new value: width = 2*20 + 1 = 41 and sum = 20 + 41 = 61.
    depth->Valuate(20.0);
    EXPECT_EQ(width->Value(), 41.0);
    EXPECT_EQ(sum->Value(), 61.0);
    ZYLCkeParm* kind = Parm(features, "Kind");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Show(), "UpToNext");
    // Valuating by name needs the list of names. That it works, and gives index 0, shows that the
    // names came back with their order.
    kind->Valuate(std::string("Blind"));
    EXPECT_EQ(kind->ValueAsInt(), 0);
    EXPECT_EQ(ZYLCkeEnumTypeValues(features->FindStartUp(ZYLUnicodeString("LimitKinds"))),
              std::vector<std::string>({"Blind", "UpToNext", "UpToLast"}));
    ZYLCkeParm* side = Parm(features, "Side");
    ASSERT_NE(side, nullptr);
    // The authorized texts are read through the concrete class, so the manipulator made on reading
    // has to be of that class.
    auto* offered = dynamic_cast<ZYLCkeParmManipulator*>(side->GetManipulator());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->GetAuthorizedValues(), std::vector<std::string>({"TOP", "BOTTOM"}));
    auto* ranged = dynamic_cast<ZYLCkeParmManipulator*>(depth->GetManipulator());
    ASSERT_NE(ranged, nullptr);
    // The texts belong to one parameter's manipulator and must not turn up on another's.
    EXPECT_TRUE(ranged->GetAuthorizedValues().empty());
  });
}

// Parameters whose startups are the literals' catalog's (found along
// "ZYLGraphicPath"), with no relation to keep the catalog's entry, read
// back as instances of the catalog's startups with their values, and so
// again once the document read is saved and read once more.
TEST_F(DocumentRoundTrip, ParametersOfTheCatalogsStartUpsReadBackAcrossTwoSaves) {
  const char* kept = std::getenv("ZYLGraphicPath");
  const std::string keptPath = kept ? kept : "";
  setenv("ZYLGraphicPath", ZYL_CKE_CATALOG_DIR, 1);
  CleanLocalCatalogPath();
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    factory->CreateLength("Depth", 12.5);
    factory->CreateInteger("Count", 4);
    factory->CreateString("Label", "rib");
    ZYLSpecObject* depth = iFeatures->FindInstanceByName(ZYLUnicodeString("Depth"));
    ASSERT_NE(depth, nullptr);
    // Makes sure at the start that the startup lies outside the part; with a local one the test
    // would pass without touching the catalog.
    EXPECT_NE(depth->GetStartUpPtr()->GetFeatContainer(), iFeatures);
  });
  // Written once and run on both files, so the second save is held to the same expectations as the
  // first.
  const auto check = [](ZYLFeatContainer* iFeatures) {
    struct Case {
      const char* name;
      const char* magnitude;
      const char* startUp;
      const char* shown;
    };
    const Case cases[] = {{"Depth", "LENGTH", "CkeLength", "12.5 mm"},
                          {"Count", "INTEGER", "CkeInteger", "4"},
                          {"Label", "STRING", "CkeString", "rib"}};
    for (const Case& c : cases) {
      ZYLSpecObject* literal = iFeatures->FindInstanceByName(ZYLUnicodeString(c.name));
      ASSERT_NE(literal, nullptr) << c.name;
      EXPECT_FALSE(literal->IsAKindOf("ZYLSpecObject_Broken")) << c.name;
      ZYLSpecObject* startup = literal->GetStartUpPtr();
      ASSERT_NE(startup, nullptr) << c.name;
      EXPECT_TRUE(startup->IsLoaded()) << c.name;
      // The startup is again found outside the part, so reading did not replace the link by a
      // local copy.
      EXPECT_NE(startup->GetFeatContainer(), iFeatures) << c.name;
      EXPECT_EQ(startup->GetTypeName().Std(), c.startUp);
      ZYLICkeParm_var parm(static_cast<ZYLBaseUnknown*>(literal));
      ASSERT_TRUE(parm) << c.name;
      EXPECT_STREQ(parm->GetMagnitude()->Name(), c.magnitude) << c.name;
      EXPECT_EQ(parm->Show(), c.shown);
    }
  };
  // Placed in the fixture's folder, so it is removed along with the first file.
  const std::string again = (_folder / "Again.ZYLPart").string();
  Reopen([&](ZYLFeatContainer* iFeatures) {
    check(iFeatures);
    // The document is reached from the container, as Reopen hands over no more than that. It gets
    // its new name before it is saved.
    ZYLDocument* part = iFeatures->GetDocument();
    ASSERT_NE(part, nullptr);
    part->storageName(again.c_str());
    ZYLIPersistent_var(part)->SaveAs(again.c_str(), 0);
  });
  ASSERT_TRUE(std::filesystem::exists(again));
  // Sends the next Reopen to the second file. That file was written by a session that had itself
  // read the parameters and not made them.
  _path = again;
  Reopen(check);
  if (kept)
    setenv("ZYLGraphicPath", keptPath.c_str(), 1);
  else
    unsetenv("ZYLGraphicPath");
  CleanLocalCatalogPath();
}

// A relation feature made from the literals' catalog's startup reads back
// through the catalog, active and driving.
TEST_F(DocumentRoundTrip, RelationFeaturesOfTheCatalogsStartUpReadBack) {
  const char* kept = std::getenv("ZYLGraphicPath");
  const std::string keptPath = kept ? kept : "";
  setenv("ZYLGraphicPath", ZYL_CKE_CATALOG_DIR, 1);
  CleanLocalCatalogPath();
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    // The two lengths are made as arguments of one call, and C++ does not fix which comes first;
    // the test finds them by name and does not depend on it. Once active, the relation gives B =
    // 2*4 + 0 = 8.
    ZYLCkeRelation* relation = factory->CreateRelation("SymRel", "comment", "family", factory->CreateLength("A", 4.0),
                                                       factory->CreateLength("B", 1.0), 2.0, 0.0);
    EXPECT_NE(relation->GetFeature()->GetStartUpPtr()->GetFeatContainer(), iFeatures);
    relation->Activate();
  });
  Reopen([](ZYLFeatContainer* features) {
    // The relation is asked for before either parameter, so it has to bring back its input and
    // output by itself.
    ZYLICkeRelation_var relation(static_cast<ZYLBaseUnknown*>(features->FindInstanceByName(ZYLUnicodeString("SymRel"))));
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->IsActive(), 1);
    ZYLCkeParm* a = Parm(features, "A");
    ZYLCkeParm* b = Parm(features, "B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->Value(), 8.0);
    // The value 8 could have come from the file alone; the change to 10 shows that the relation
    // itself works again.
    a->Valuate(5.0);
    EXPECT_EQ(b->Value(), 10.0);
  });
  if (kept)
    setenv("ZYLGraphicPath", keptPath.c_str(), 1);
  else
    unsetenv("ZYLGraphicPath");
  CleanLocalCatalogPath();
}

// A literal of the catalog's startup removed gives back only the links it
// took: the relation feature's startup, in the same catalog, still reads
// back.
TEST_F(DocumentRoundTrip, ARemovedLiteralLeavesTheCatalogsEntryToTheOthers) {
  const char* kept = std::getenv("ZYLGraphicPath");
  const std::string keptPath = kept ? kept : "";
  setenv("ZYLGraphicPath", ZYL_CKE_CATALOG_DIR, 1);
  CleanLocalCatalogPath();
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    factory->CreateRelation("SymRel", "", "", factory->CreateLength("A", 4.0), factory->CreateLength("B", 1.0), 2.0,
                            0.0)
        ->Activate();
    // The two lengths use the same catalog as the relation and are removed as soon as they are
    // made. Taking more links away than they had added would leave the relation's startup without
    // its own.
    for (const char* name : {"Gone", "AlsoGone"}) factory->CreateLength(name, 1.0)->GetLiteral()->remove(0, 1);
  });
  Reopen([](ZYLFeatContainer* features) {
    EXPECT_EQ(features->FindInstanceByName(ZYLUnicodeString("Gone")), nullptr);
    ZYLSpecObject* relation = features->FindInstanceByName(ZYLUnicodeString("SymRel"));
    ASSERT_NE(relation, nullptr);
    EXPECT_FALSE(relation->IsAKindOf("ZYLSpecObject_Broken"));
    ZYLCkeParm* a = Parm(features, "A");
    ZYLCkeParm* b = Parm(features, "B");
    ASSERT_TRUE(a && b);
    // Beyond being found, the relation must still compute: B = 2*5 = 10.
    a->Valuate(5.0);
    EXPECT_EQ(b->Value(), 10.0);
  });
  if (kept)
    setenv("ZYLGraphicPath", keptPath.c_str(), 1);
  else
    unsetenv("ZYLGraphicPath");
  CleanLocalCatalogPath();
}

// Relations kept on literals read back whatever the order of the literals:
// here the formula's holder, met first, reads a parameter back whose own
// relation is still to be read.
TEST_F(DocumentRoundTrip, ChainedRelationsReadBackWhateverTheLiteralsOrder) {
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    // The order of making matters: C comes before B, so a walk over the literals meets the formula
    // of C while the one that gives B has not been read.
    ZYLCkeParm* a = factory->CreateLength("A", 2.0);
    ZYLCkeParm* c = factory->CreateLength("C", 0.0);
    ZYLCkeParm* b = factory->CreateLength("B", 0.0);
    factory->CreateFormula("Double", "", "", b, {a}, "a1*2");
    factory->CreateFormula("Plus", "", "", c, {b}, "a1+1mm");
  });
  Reopen([](ZYLFeatContainer* features) {
    ZYLCkeParm* a = Parm(features, "A");
    ASSERT_NE(a, nullptr);
    // Only A has been asked for by name at this point. The later values, B = 3*2 = 6 and C = 6 + 1
    // = 7, show that the whole chain was ready when A changed.
    a->Valuate(3.0);
    EXPECT_EQ(Parm(features, "B")->Value(), 6.0);
    EXPECT_EQ(Parm(features, "C")->Value(), 7.0);
  });
}

// Relation features read back with their parameters, texts and activity,
// whether the relation or a parameter is asked for first; a relation kept
// on its output's literal, as files written before the relation features
// keep it, still reads back active.
TEST_F(DocumentRoundTrip, RelationFeaturesReadBackWithTheirActivity) {
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    ZYLCkeParm* first = factory->CreateLength("FirstLength", 12.0);
    ZYLCkeParm* second = factory->CreateLength("SecondLength", 3.0);
    // Left inactive on purpose, so SecondLength keeps its 3 in the file, against the 12 the
    // relation would give it.
    factory->CreateRelation("SymRel", "comment", "family", first, second, 1.0, 0.0);
    ZYLCkeParm* p = factory->CreateLength("P", 5.0);
    ZYLCkeParm* q = factory->CreateLength("Q", 0.0);
    factory->CreateRelation("Active", "", "", p, q, 1.0, 0.0)->Activate();
    ZYLCkeParm* r = factory->CreateLength("R", 2.0);
    ZYLCkeParm* kept = factory->CreateLength("S", 0.0);
    // Built directly and not by the factory, so it has no feature. It is a local object that ends
    // with the step, and only what ZYLCkeRecordRelation writes remains. Its output S becomes 2*2 +
    // 1 = 5.
    ZYLCkeRelation old(ZYLCkeRelation::SymRel, "Old", "c", "f", {r}, kept, "", 2.0, 1.0);
    old.Evaluate();
    ZYLCkeRecordRelation(old);
  });
  Reopen([](ZYLFeatContainer* features) {
    // The first of the three relations is reached from its feature, the other two from a
    // parameter, which covers both ways of reading back.
    ZYLICkeRelation_var symRel(static_cast<ZYLBaseUnknown*>(features->FindInstanceByName(ZYLUnicodeString("SymRel"))));
    ASSERT_TRUE(symRel);
    EXPECT_EQ(symRel->IsActive(), 0);
    ZYLCkeRelation* relation = symRel->GetRelation();
    ZYLCkeParm* first = Parm(features, "FirstLength");
    ZYLCkeParm* second = Parm(features, "SecondLength");
    ASSERT_TRUE(relation && first && second);
    // Pointers are compared, so reading by way of the relation and reading by name must lead to
    // the same parameters.
    EXPECT_EQ(relation->GetInputs(), std::vector<ZYLCkeParm*>{first});
    EXPECT_EQ(relation->GetOutput(), second);
    EXPECT_EQ(relation->GetComment(), "comment");
    EXPECT_EQ(relation->GetFamily(), "family");
    EXPECT_EQ(std::vector<double>({relation->GetFactor(), relation->GetOffset()}), std::vector<double>({1.0, 0.0}));
    EXPECT_EQ(second->GetUserAccess(), ZYLCkeEditable);
    // The value 30 must not travel, as the relation came back inactive; second still holds the 3
    // from the file.
    first->Valuate(30.0);
    EXPECT_EQ(second->Value(), 3.0);

    ZYLCkeParm* p = Parm(features, "P");
    ZYLCkeParm* q = Parm(features, "Q");
    ASSERT_TRUE(p && q && q->GetDriver());
    EXPECT_EQ(q->GetDriver()->GetFeature(), features->FindInstanceByName(ZYLUnicodeString("Active")));
    EXPECT_EQ(q->GetDriver()->IsActive(), 1);
    EXPECT_EQ(q->Value(), 5.0);
    p->Valuate(8.0);
    EXPECT_EQ(q->Value(), 8.0);

    ZYLCkeParm* r = Parm(features, "R");
    ZYLCkeParm* kept = Parm(features, "S");
    ASSERT_TRUE(r && kept && kept->GetDriver());
    EXPECT_EQ(kept->GetDriver()->GetName(), "Old");
    // Without a feature there is nothing to switch it on by, yet it drives: the edit of S is
    // refused, and R = 3 gives 2*3 + 1 = 7.
    EXPECT_EQ(kept->GetDriver()->GetFeature(), nullptr);
    EXPECT_EQ(RaisedId([&] { kept->Valuate(1.0); }), ZYLCkeInputError::DrivenParameter);
    r->Valuate(3.0);
    EXPECT_EQ(kept->Value(), 7.0);

    // Activated only now, the relation takes the current value of its input, the 30 set above, and
    // not the 12 that was saved.
    symRel->Activate();
    EXPECT_EQ(second->Value(), 30.0);
  });
}

// A parameter's activity and a check feature read back with the document:
// its inputs, text, activity, level, message and severity parameter.
TEST_F(DocumentRoundTrip, ActivityAndCheckFeaturesReadBack) {
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    ZYLCkeParm* head = factory->CreateLength("HeadDepth", 4.0);
    ZYLCkeParm* depth = factory->CreateLength("HoleDepth", 20.0);
    // Only this parameter is made inactive, so after reading the two can be told apart and a
    // default of active cannot hide a lost setting.
    depth->SetActivity(ZYLCke::False);
    ZYLCkeRelation* check = factory->CreateCheck("DepthCheck", "c", "f", {head, depth}, "a1<a2", nullptr, false);
    check->SetLevel(2);
    check->SetMessage("CBDepth>= Depth");
    check->Activate();
    // Level and severity are both 2 but are kept apart: the level is set on the relation, the
    // severity on its parameter.
    ZYLCkeParm::FromLiteral(check->GetFeature()->GetSpecObject(ZYLCkeSeverityAttribute))->Valuate(2);
  });
  Reopen([](ZYLFeatContainer* features) {
    ZYLCkeParm* head = Parm(features, "HeadDepth");
    ZYLCkeParm* depth = Parm(features, "HoleDepth");
    ASSERT_TRUE(head && depth);
    EXPECT_EQ(head->GetActivity(), ZYLCke::True);
    EXPECT_EQ(depth->GetActivity(), ZYLCke::False);
    ZYLSpecObject* feature = features->FindInstanceByName(ZYLUnicodeString("DepthCheck"));
    ZYLICkeRelation_var relation(static_cast<ZYLBaseUnknown*>(feature));
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->IsActive(), 1);
    EXPECT_EQ(relation->GetLevel(), 2);
    EXPECT_EQ(ZYLICkeNaming_var(static_cast<ZYLBaseUnknown*>(feature))->GetMessage(), "CBDepth>= Depth");
    ZYLCkeRelation* check = relation->GetRelation();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetKind(), ZYLCkeRelation::Check);
    // The order of the inputs counts as well: exchanged, "a1<a2" would ask whether 20 is less than
    // 4.
    EXPECT_EQ(check->GetInputs(), (std::vector<ZYLCkeParm*>{head, depth}));
    EXPECT_EQ(check->GetText(), "a1<a2");
    // Holds because 4 < 20. With the head at 25 the comparison 25 < 20 fails, so the check read
    // back is computed again and not just remembered.
    EXPECT_EQ(check->GetResult(), 1);
    head->Valuate(25.0);
    EXPECT_EQ(check->GetResult(), 0);
    ZYLCkeParm* severity = ZYLCkeParm::FromLiteral(feature->GetSpecObject(ZYLCkeSeverityAttribute));
    ASSERT_NE(severity, nullptr);
    EXPECT_EQ(severity->ValueAsInt(), 2);
  });
}

}  // namespace

namespace {

// A formula feature: inactive when made (its output free), driving its
// output once activated, free again after deactivation; read back with the
// document with its inputs, text, output and activity.
TEST_F(DocumentRoundTrip, FormulaFeaturesDriveWhileActiveAndReadBack) {
  Save([](ZYLFeatContainer* iFeatures) {
    ZYLCkeParmFactory* factory = Factory(iFeatures);
    ZYLCkeParm* count = factory->CreateInteger("Count", 4);
    ZYLCkeParm* spacing = factory->CreateAngle("Spacing", 10.0);
    ZYLCkeRelation* formula =
        factory->CreateFormula("funct", "", "", spacing, {count}, "360.0*1 deg/a1", nullptr, false);
    ASSERT_NE(formula->GetFeature(), nullptr);
    EXPECT_EQ(formula->IsActive(), 0);
    EXPECT_EQ(spacing->Value(), 10.0);
    // Allowed because the formula is not active yet. The activation then replaces the 20 by 360 /
    // 4 = 90.
    spacing->Valuate(20.0);
    formula->Activate();
    EXPECT_EQ(spacing->Value(), 90.0);
    EXPECT_EQ(spacing->GetUserAccess(), ZYLCkeDriven);
    EXPECT_EQ(RaisedId([&] { spacing->Valuate(1.0); }), ZYLCkeInputError::DrivenParameter);
    // While active, the formula follows its input: 360 / 8 = 45.
    count->Valuate(8);
    EXPECT_EQ(spacing->Value(), 45.0);
    formula->Deactivate();
    spacing->Valuate(30.0);
    // The count changes while the formula is inactive, so the 30 typed by hand stays. The change
    // is not lost: the next activation computes 360 / 6 = 60.
    count->Valuate(6);
    EXPECT_EQ(spacing->Value(), 30.0);
    formula->Activate();
    EXPECT_EQ(spacing->Value(), 60.0);
    // A second driver made active (a formula without feature) is refused; a
    // formula feature, made inactive, joins the first on the output, and
    // cannot be activated while the first drives.
    EXPECT_EQ(RaisedId([&] { factory->CreateFormula("always", "", "", spacing, {count}, "a1"); }),
              ZYLCkeInputError::DrivenParameter);
    // The refused formula has not stayed on the output, which still has one relation.
    EXPECT_EQ(spacing->GetDrivers().size(), 1u);
    ZYLCkeRelation* other = factory->CreateFormula("other", "", "", spacing, {count}, "a1*1deg", nullptr, false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->IsActive(), 0);
    EXPECT_EQ(RaisedId([&] { other->Activate(); }), ZYLCkeInputError::DrivenParameter);
    EXPECT_EQ(spacing->GetDriver(), formula);
    EXPECT_EQ(spacing->Value(), 60.0);
  });
  Reopen([](ZYLFeatContainer* features) {
    ZYLCkeParm* count = Parm(features, "Count");
    ZYLCkeParm* spacing = Parm(features, "Spacing");
    ASSERT_TRUE(count && spacing);
    ZYLSpecObject* feature = features->FindInstanceByName(ZYLUnicodeString("funct"));
    ZYLICkeRelation_var relation(static_cast<ZYLBaseUnknown*>(feature));
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->IsActive(), 1);
    ZYLCkeRelation* formula = relation->GetRelation();
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->GetKind(), ZYLCkeRelation::Formula);
    EXPECT_EQ(formula->GetOutput(), spacing);
    EXPECT_EQ(formula->GetText(), "360.0*1 deg/a1");
    // The value saved with a count of 6. Changing the count to 5 then gives 360 / 5 = 72, so the
    // text was read back as a working formula.
    EXPECT_EQ(spacing->Value(), 60.0);
    count->Valuate(5);
    EXPECT_EQ(spacing->Value(), 72.0);
    // The second formula read back, inactive, on the same output.
    ZYLICkeRelation_var other(static_cast<ZYLBaseUnknown*>(features->FindInstanceByName(ZYLUnicodeString("other"))));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->IsActive(), 0);
    // Both relations come back on the output in the order they were made, the inactive one
    // included.
    EXPECT_EQ(spacing->GetDrivers(), (std::vector<ZYLCkeRelation*>{formula, other->GetRelation()}));
    EXPECT_EQ(RaisedId([&] { other->Activate(); }), ZYLCkeInputError::DrivenParameter);
    relation->Deactivate();
    spacing->Valuate(7.0);
    EXPECT_EQ(spacing->Value(), 7.0);
    // Possible now that the first formula has been let go. It computes 5 * 1 deg = 5 and replaces
    // the 7 typed by hand.
    other->Activate();
    EXPECT_EQ(spacing->Value(), 5.0);
    EXPECT_EQ(spacing->GetDriver(), other->GetRelation());
  });
}

// A parameter may be the output of several relations, one active at a
// time: activating another while one drives is refused and changes
// nothing; after the first is let go the other takes over. Transactions
// undo and redo the switch.
TEST_F(ParametersTest, OneOutputOfSeveralRelationsOneActiveAtATime) {
  ZYLCkeParm* first = _factory->CreateLength("First", 12.0);
  ZYLCkeParm* second = _factory->CreateLength("Second", 3.0);
  ZYLCkeParm* height = _factory->CreateLength("Height", 4.0);
  ZYLCkeRelation* symmetry = _factory->CreateRelation("SymRel", "comment", "family", first, second, 1.0, 0.0);
  ZYLCkeRelation* tie = _factory->CreateFormula("rel2", "", "", second, {height}, "a1", nullptr, false);
  ASSERT_TRUE(symmetry && tie);
  EXPECT_EQ(second->GetDrivers(), (std::vector<ZYLCkeRelation*>{symmetry, tie}));
  EXPECT_EQ(second->GetDriver(), symmetry);  // none active: the first made
  EXPECT_EQ(second->Value(), 3.0);

  // With this relation active the output takes the height, 4, and GetDriver changes from the first
  // one made to the active one.
  tie->Activate();
  EXPECT_EQ(second->Value(), 4.0);
  EXPECT_EQ(second->GetDriver(), tie);
  EXPECT_EQ(RaisedId([&] { symmetry->Activate(); }), ZYLCkeInputError::DrivenParameter);
  EXPECT_EQ(symmetry->IsActive(), 0);
  EXPECT_EQ(second->Value(), 4.0);
  // Both inputs change, but only the active relation passes its value on: second follows the
  // height to 6 and ignores the 20.
  first->Valuate(20.0);
  height->Valuate(6.0);
  EXPECT_EQ(second->Value(), 6.0);

  const int transaction = _container->NewTransaction();
  // The order is needed: the symmetry cannot be activated before the tie has been let go. Second
  // then takes the 20 that first was given earlier.
  tie->Deactivate();
  symmetry->Activate();
  EXPECT_EQ(second->Value(), 20.0);
  EXPECT_EQ(second->GetDriver(), symmetry);
  // The height no longer reaches the output, as its relation is inactive.
  height->Valuate(7.0);
  EXPECT_EQ(second->Value(), 20.0);
  // The two activities were changed by separate calls in one transaction, so one abort takes both
  // back and the output is never left with two drivers or none.
  _container->AbortTransaction(transaction);
  EXPECT_EQ(tie->IsActive(), 1);
  EXPECT_EQ(symmetry->IsActive(), 0);
  EXPECT_EQ(second->GetDriver(), tie);
  // Redoing brings back the whole switch with the value 20. The refusal on the last line shows
  // that the rule of one active relation also holds for a state restored this way.
  _container->RedoTransaction(transaction);
  EXPECT_EQ(tie->IsActive(), 0);
  EXPECT_EQ(symmetry->IsActive(), 1);
  EXPECT_EQ(second->Value(), 20.0);
  EXPECT_EQ(RaisedId([&] { tie->Activate(); }), ZYLCkeInputError::DrivenParameter);
}

}  // namespace
