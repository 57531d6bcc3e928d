// The scripting objects of pockets, shafts and grooves, ribs and slots,
// stiffeners and holes as a script meets them: the exits of their own
// operations, coded properties (tables), live parameters and the journal's
// records. Features the factory does not make yet come from the part
// factory; the script reaches them through their scripting interfaces.
#include "ScriptPartFixture.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIRevol.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMmHoleExt.h"

#include <string>

namespace {

// Drives part features through their scripting interfaces and holds the answers against the
// features' own interfaces or against the objects that should be handed out. A test makes a
// feature with the part or shape factory, takes its scripting object, calls properties on it and
// then asks the feature what it stores. ExitsOf measures the exit numbers of one call in a shared
// recorder, which it empties first. The journal checks work backwards: an output is fetched and
// kept in a handle, GiveTrace is asked which call returns it, and ExpectRecord compares the
// record.
class FeatureObjects : public ScriptPartTest {
 protected:
  template <class I>
  static ZYLHandler<I> Script(const ZYLISpecObject_var& iFeature) {
    return ZYLHandler<I>(static_cast<ZYLBaseUnknown*>(iFeature.Get()));
  }
  // The exits one call saw (before and after agree).
  template <class F>
  static std::vector<int> ExitsOf(F&& iCall) {
    // The recorder is shared and keeps what earlier calls left. Without the fresh value the exact
    // comparisons with {7} or {12} would also see the numbers of the calls before.
    ScriptExits::Get() = ScriptExits{};
    iCall();
    // Nested exits would not pass this check: a call with exit 1 that runs exit 2 inside records
    // 1, 2 before and 2, 1 after. The helper therefore suits calls whose exits do not enclose one
    // another.
    EXPECT_EQ(ScriptExits::Get()._before, ScriptExits::Get()._after);
    return ScriptExits::Get()._before;
  }
  // The record's (interface, method, position), the called object and the
  // output checked.
  static void ExpectRecord(ZYLICallTrac2* iRecord, const char* iInterface, const char* iMethod,
                           ZYLBaseUnknown* iCalled, ZYLBaseUnknown* iOutput) {
    // A failed ASSERT leaves this helper but not the test that called it, and it compiles only
    // because the helper returns void. It keeps the lines below from using a null record.
    ASSERT_NE(iRecord, nullptr) << iMethod;
    EXPECT_EQ(iRecord->GetInterfaceName(), iInterface);
    EXPECT_EQ(iRecord->GetMethodName(), iMethod);
    // Count, position and direction are fixed because the callers here ask about getters with a
    // single output argument. Check these three values before using the helper for a method with
    // other arguments.
    EXPECT_EQ(iRecord->GetCount(), 1);
    EXPECT_EQ(iRecord->GetObject(), iCalled);
    // GetResult is read only once HasResult has answered true; otherwise the three checks below
    // are skipped.
    ASSERT_TRUE(iRecord->HasResult());
    EXPECT_EQ(iRecord->GetResult()._object.Get(), iOutput);
    EXPECT_EQ(iRecord->GetResult()._position, 1);
    EXPECT_EQ(iRecord->GetResult()._direction, 0);
  }
  // Works for lengths and angles alike, since it needs no more than get_Value. A failure comes
  // back as -1, so a comparison with an expected 5.0 fails instead of crashing; a parameter that
  // really holds -1 cannot be told from a failure.
  template <class P>
  static double Value(P* iParameter) {
    double value = -1;
    // The null test has to come first, because the second operand calls through the pointer.
    if (!iParameter || iParameter->get_Value(&value) != S_OK) return -1;
    return value;
  }
  // Makes a hole on a new sketch whose origin is (5, 5, 0) and whose axes are x and y. It returns
  // a value, so it can only use EXPECT: after a failure the caller gets an empty handle and stops
  // at its own ASSERT on the scripting object.
  ZYLISpecObject_var Hole() {
    // Going through ZYLFeatContainer picks the base object of the container part, from which the
    // sketch factory interface is then asked.
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(5, 5, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLISpecObject_var hole = PrtFactory()->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var());
    EXPECT_TRUE(hole);
    return hole;
  }
};

}  // namespace

TEST_F(FeatureObjects, APocketsJournalNamesItsLimitsAndSketch) {
  ZYLMOPocket_var pocket;
  ASSERT_EQ(ShapeFactory()->AddNewPocket(Sketch(), 5.0, pocket.Out()), S_OK);
  ASSERT_TRUE(pocket);
  ZYLMOLimit_var first, second;
  ZYLMOSketch_var sketch;
  // The prism's operations through the pocket's forwarder: 7, 8, 12.
  EXPECT_EQ(ExitsOf([&] { pocket->get_FirstLimit(first.Out()); }), std::vector<int>{7});
  EXPECT_EQ(ExitsOf([&] { pocket->get_SecondLimit(second.Out()); }), std::vector<int>{8});
  EXPECT_EQ(ExitsOf([&] { pocket->get_Sketch(sketch.Out()); }), std::vector<int>{12});
  ZYLMOLength_var depth;
  // The height 5.0 given to AddNewPocket is expected on the first limit. The length is also kept
  // for the last check of this test.
  ASSERT_EQ(first->get_Dimension(depth.Out()), S_OK);
  EXPECT_DOUBLE_EQ(Value(depth.Get()), 5.0);
  // The journal is a further interface of the pocket's scripting object, so the lookup starts from
  // the object whose getters returned the outputs.
  ZYLIGenTrac_var journal(pocket.Get());
  ASSERT_TRUE(journal);
  const std::vector<std::pair<ZYLBaseUnknown*, const char*>> rows = {
      {first.Get(), "get_FirstLimit"}, {second.Get(), "get_SecondLimit"}, {sketch.Get(), "get_Sketch"}};
  for (const auto& [object, method] : rows) {
    // GiveTrace hands its reference over to the caller; ZYLAdopt takes it into the handle without
    // counting it a second time, so the record is released at the end of each round.
    ZYLICallTrac2_var record(journal->GiveTrace(object), ZYLAdopt);
    ExpectRecord(record.Get(), "ZYLMOPocket", method, pocket.Get(), object);
  }
  // The limit passes what it does not know to its pocket.
  ZYLICallTrac2_var passed(ZYLIGenTrac_var(second.Get())->GiveTrace(sketch.Get()), ZYLAdopt);
  // The called object is expected to be the pocket although the second limit was asked: the record
  // names the object whose method returns the sketch, not the one that received the question.
  ExpectRecord(passed.Get(), "ZYLMOPocket", "get_Sketch", pocket.Get(), sketch.Get());
  // The way up from limit to pocket has no counterpart downwards. The length belongs to the first
  // limit, and the pocket does not search its limits for it.
  EXPECT_EQ(journal->GiveTrace(depth.Get()), nullptr);
}

TEST_F(FeatureObjects, RevolutionAnglesAreLiveAndJournaled) {
  ZYLISpecObject_var shaftFeature = PrtFactory()->CreateShaft(SketchFeature(kSquare));
  ZYLISpecObject_var grooveFeature = PrtFactory()->CreateGroove(SketchFeature(kSquare, 5));
  ZYLMOShaft_var shaft = Script<ZYLMOShaft>(shaftFeature);
  ZYLMOGroove_var groove = Script<ZYLMOGroove>(grooveFeature);
  ASSERT_TRUE(shaft);
  ASSERT_TRUE(groove);
  ZYLMOAngle_var first, second;
  EXPECT_EQ(ExitsOf([&] { EXPECT_EQ(shaft->get_FirstAngle(first.Out()), S_OK); }), std::vector<int>{1});
  EXPECT_EQ(ExitsOf([&] { EXPECT_EQ(shaft->get_SecondAngle(second.Out()), S_OK); }), std::vector<int>{2});
  ZYLMOSketch_var sketch;
  EXPECT_EQ(ExitsOf([&] { EXPECT_EQ(shaft->get_Sketch(sketch.Out()), S_OK); }), std::vector<int>{3});
  BSTR name = nullptr;
  // The caller owns the returned string. It starts as null, so freeing it is harmless even if the
  // call wrote nothing.
  EXPECT_EQ(ExitsOf([&] { shaft->get_Name(&name); }), std::vector<int>{6});
  SysFreeString(name);
  // The first angle is the feature's end angle, and live.
  ZYLIRevol_var revol(shaftFeature.Get());
  EXPECT_DOUBLE_EQ(Value(first.Get()), revol->GetEndAngle());
  // The pairing is crossed compared with the names: the second angle belongs to the start and the
  // first to the end. Swapping them would show here as long as the two values differ.
  EXPECT_DOUBLE_EQ(Value(second.Get()), revol->GetStartAngle());
  EXPECT_EQ(first->put_Value(90.0), S_OK);
  // The number arrives as written, 90.0 for 90.0, so script and feature use the same unit and no
  // conversion lies between them.
  EXPECT_DOUBLE_EQ(revol->GetEndAngle(), 90.0);
  // The journal: the groove's second angle, read through its own interface
  // (the three candidates' exits run).
  ZYLMOAngle_var grooveSecond;
  // Fetched before the recorder is emptied, so that the exit of this call does not mix with those
  // of the lookup measured next.
  ASSERT_EQ(groove->get_SecondAngle(grooveSecond.Out()), S_OK);
  ZYLIGenTrac_var journal(groove.Get());
  ScriptExits::Get() = ScriptExits{};
  ZYLICallTrac2_var record(journal->GiveTrace(grooveSecond.Get()), ZYLAdopt);
  // (the names read afterwards have exits of their own interfaces)
  std::vector<int> candidates;
  // Keeps the groove's own numbers and drops higher ones: 1, 2, 3, 6 becomes 1, 2, 3. Another
  // interface may use low numbers too, so the filter alone is not enough.
  for (int exit : ScriptExits::Get()._before)
    if (exit <= 3) candidates.push_back(exit);
  // Cuts off low numbers that came after the first three. With fewer than three it fills up with
  // zeros, and the comparison below then fails rather than passing by chance.
  candidates.resize(3);
  // The sketch getter, exit 3, is expected as well although the second candidate is the match, so
  // the lookup reads the candidates in order without stopping at it.
  EXPECT_EQ(candidates, (std::vector<int>{1, 2, 3}));
  ExpectRecord(record.Get(), "ZYLMOGroove", "get_SecondAngle", groove.Get(), grooveSecond.Get());
  ZYLICallTrac2_var ofSketch(ZYLIGenTrac_var(shaft.Get())->GiveTrace(sketch.Get()), ZYLAdopt);
  ExpectRecord(ofSketch.Get(), "ZYLMOShaft", "get_Sketch", shaft.Get(), sketch.Get());
  // Another feature's sketch, or nothing: null and no record left.
  EXPECT_EQ(journal->GiveTrace(sketch.Get()), nullptr);
  EXPECT_EQ(journal->GiveTrace(nullptr), nullptr);
  // Checked after two successful lookups and two misses: neither kind leaves an entry in the
  // shared list of records.
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
}

TEST_F(FeatureObjects, ASweepHandsOutItsCentreCurveAsASketch) {
  ZYLISpecObject_var profile = SketchFeature(kSquare);
  ZYLISpecObject_var centre = SketchFeature({{0, 0}, {0, 30}, {1, 30}}, 2);
  // The profile goes in first and the centre curve second. Both are sketches, so the compiler
  // would not notice an exchange; the two identity checks further down do.
  ZYLMOSlot_var slot = Script<ZYLMOSlot>(PrtFactory()->CreateSlot(profile, centre));
  ASSERT_TRUE(slot);
  ZYLMOSketch_var curve, sketch;
  EXPECT_EQ(ExitsOf([&] { EXPECT_EQ(slot->get_CenterCurve(curve.Out()), S_OK); }), std::vector<int>{1});
  EXPECT_EQ(ExitsOf([&] { EXPECT_EQ(slot->get_Sketch(sketch.Out()), S_OK); }), std::vector<int>{2});
  // Compares pointers, which works because a feature gives one and the same scripting object for
  // an interface. The sketch reached through the slot must be the one reached directly from the
  // feature.
  EXPECT_EQ(curve.Get(), ZYLMOSketch_var(centre.Get()).Get());
  EXPECT_EQ(sketch.Get(), ZYLMOSketch_var(profile.Get()).Get());
  ZYLIGenTrac_var journal(slot.Get());
  // Both candidates of a slot have the type ZYLMOSketch, so the type of the object cannot decide
  // which getter the record names.
  ZYLICallTrac2_var record(journal->GiveTrace(curve.Get()), ZYLAdopt);
  ExpectRecord(record.Get(), "ZYLMOSlot", "get_CenterCurve", slot.Get(), curve.Get());
  ZYLICallTrac2_var ofSketch(journal->GiveTrace(sketch.Get()), ZYLAdopt);
  ExpectRecord(ofSketch.Get(), "ZYLMOSlot", "get_Sketch", slot.Get(), sketch.Get());
}

TEST_F(FeatureObjects, ARibWithoutInputsMatchesNothing) {
  // No profile, no centre curve: both candidates absent.
  ZYLMORib_var rib = Script<ZYLMORib>(PrtFactory()->CreateRib());
  ASSERT_TRUE(rib);
  ZYLMOSketch_var curve;
  // The failure must also leave the output empty, so that a script that ignores the status does
  // not go on with an old curve.
  EXPECT_EQ(rib->get_CenterCurve(curve.Out()), E_FAIL);
  EXPECT_FALSE(curve);
  // An object whose name is empty: an absent candidate's name is no match.
  ZYLISpecObject_var unnamed = SketchFeature(kSquare);
  unnamed->SetName(ZYLUnicodeString(""));
  ZYLMOSketch_var object(unnamed.Get());
  ZYLUnicodeString name("x");
  ASSERT_TRUE(ZYLScriptNameOf(object.Get(), name));
  ASSERT_EQ(name, ZYLUnicodeString(""));
  EXPECT_EQ(ZYLIGenTrac_var(rib.Get())->GiveTrace(object.Get()), nullptr);
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
}

TEST_F(FeatureObjects, StiffenerProperties) {
  ZYLISpecObject_var feature = PrtFactory()->CreateStiffener(SketchFeature({{0, 0}, {10, 0}}));
  ZYLMOStiffener_var stiffener = Script<ZYLMOStiffener>(feature);
  ASSERT_TRUE(stiffener);
  ZYLIStiffener_var part(feature.Get());
  // Put_IsSymmetric: only a low byte of exactly 1 sets it.
  const std::vector<std::pair<ZYLBoolean, int>> symmetry = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {257, 1}};
  // Worked through: 257 is 0x101 with low byte 1 and sets the flag, while 2 has low byte 2 and -1
  // has low byte 255, and both clear it. A plain test for nonzero would get 2 and -1 wrong.
  for (const auto& [given, stored] : symmetry) {
    EXPECT_EQ(stiffener->Put_IsSymmetric(given), S_OK);
    EXPECT_EQ(part->GetSymmetry() != 0 ? 1 : 0, stored) << given;
    // Starts at -1, which is neither of the expected values, so an output that was not written
    // cannot pass.
    ZYLBoolean read = -1;
    EXPECT_EQ(stiffener->get_IsSymmetric(&read), S_OK);
    EXPECT_EQ(read, stored);
  }
  // ReverseDepth: 0 stays 0, a side is negated (twice: back).
  part->SetInnerSide(0);
  EXPECT_EQ(stiffener->ReverseDepth(), S_OK);
  // Differs from the prism, whose ReverseInnerSide turns 0 into -1. Sharing one implementation
  // between the two would break one of them.
  EXPECT_EQ(part->GetInnerSide(), 0);
  part->SetInnerSide(1);
  stiffener->ReverseDepth();
  EXPECT_EQ(part->GetInnerSide(), -1);
  stiffener->ReverseDepth();
  EXPECT_EQ(part->GetInnerSide(), 1);
  // ReverseThickness flips each time.
  const int before = part->IsReversedThicknessDirection() != 0;
  stiffener->ReverseThickness();
  // Compared with the direction read beforehand, so the check does not depend on the one the
  // factory chose.
  EXPECT_EQ(part->IsReversedThicknessDirection() != 0, !before);
  stiffener->ReverseThickness();
  EXPECT_EQ(part->IsReversedThicknessDirection() != 0, before);
  // The thickness is live; the journal names it.
  ZYLMOLength_var thickness;
  EXPECT_EQ(ExitsOf([&] { EXPECT_EQ(stiffener->get_Thickness(thickness.Out()), S_OK); }), std::vector<int>{1});
  EXPECT_EQ(thickness->put_Value(4.0), S_OK);
  EXPECT_DOUBLE_EQ(part->GetThicknessValue(), 4.0);
  // This third call leaves the thickness direction reversed against the start. The journal checks
  // that follow do not depend on it.
  EXPECT_EQ(ExitsOf([&] { stiffener->ReverseThickness(); }), std::vector<int>{5});
  ZYLIGenTrac_var journal(stiffener.Get());
  ZYLICallTrac2_var record(journal->GiveTrace(thickness.Get()), ZYLAdopt);
  ExpectRecord(record.Get(), "ZYLMOStiffener", "get_Thickness", stiffener.Get(), thickness.Get());
  ZYLMOSketch_var sketch;
  ASSERT_EQ(stiffener->get_Sketch(sketch.Out()), S_OK);
  ZYLICallTrac2_var ofSketch(journal->GiveTrace(sketch.Get()), ZYLAdopt);
  ExpectRecord(ofSketch.Get(), "ZYLMOStiffener", "get_Sketch", stiffener.Get(), sketch.Get());
}

TEST_F(FeatureObjects, HoleCodes) {
  ZYLISpecObject_var feature = Hole();
  ZYLMOHole_var hole = Script<ZYLMOHole>(feature);
  ASSERT_TRUE(hole);
  ZYLINewHole_var part(feature.Get());
  int32_t code = -1;
  EXPECT_EQ(hole->get_Type(&code), S_OK);
  // A new hole has kind 0; the table below starts from that state.
  EXPECT_EQ(code, 0);
  // (setter, code, status, what the feature holds afterwards)
  struct Row {
    // One step of the table: put calls the scripting object, while stored asks the feature itself,
    // so a setter that only remembers its code would fail.
    const char* name;
    std::function<HRESULT(int32_t)> put;
    std::function<int()> stored;
    int32_t code;
    HRESULT status;
    // The value after this step, which for a refused code is the one left by the step before it.
    int expected;
  };
  auto type = [&](int32_t c) { return hole->put_Type(c); };
  auto anchor = [&](int32_t c) { return hole->put_AnchorMode(c); };
  auto bottom = [&](int32_t c) { return hole->put_BottomType(c); };
  auto threading = [&](int32_t c) { return hole->put_ThreadingMode(c); };
  auto storedType = [&] { return part->GetType(); };
  auto storedAnchor = [&] { return part->GetAnchorType(); };
  auto storedBottom = [&] { return part->GetBottomType(); };
  auto storedThread = [&] { return part->GetThreadType(); };
  // The order of the rows matters. Code 5 is refused and expects 3 because the row before stored
  // 3; likewise thread code 2 expects the 0 left by "not threaded". Moving or removing a row
  // changes what its successors should find.
  const Row rows[] = {
      {"type 3", type, storedType, 3, S_OK, 3},           {"type 5", type, storedType, 5, E_FAIL, 3},
      {"type -1", type, storedType, -1, E_FAIL, 3},       {"anchor 1", anchor, storedAnchor, 1, S_OK, 1},
      {"anchor 2", anchor, storedAnchor, 2, E_FAIL, 1},   {"bottom 1", bottom, storedBottom, 1, S_OK, 1},
      {"bottom 2", bottom, storedBottom, 2, E_FAIL, 1},   {"threaded", threading, storedThread, 0, S_OK, 1},
      {"not threaded", threading, storedThread, 1, S_OK, 0}, {"thread 2", threading, storedThread, 2, E_FAIL, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.put(row.code), row.status) << row.name;
    EXPECT_EQ(row.stored(), row.expected) << row.name;
  }
  // The threading mode reads the flag inverted.
  part->SetThreadType(1);
  // Stored 1 reads as 0 and stored 0 reads as 1, the same inversion that put_ThreadingMode
  // applies, so a code written and read back is unchanged.
  EXPECT_EQ(hole->get_ThreadingMode(&code), S_OK);
  EXPECT_EQ(code, 0);
  part->SetThreadType(0);
  EXPECT_EQ(hole->get_ThreadingMode(&code), S_OK);
  EXPECT_EQ(code, 1);
  ZYLMOLength_var depth;
  // The thread flag was last set to 0 here, and the getter must fail without filling its output.
  EXPECT_EQ(hole->get_ThreadDepth(depth.Out()), E_FAIL);
  EXPECT_FALSE(depth);
  // Exits of the hole's own numbering.
  EXPECT_EQ(ExitsOf([&] { hole->get_Type(&code); }), std::vector<int>{1});
  EXPECT_EQ(ExitsOf([&] { hole->put_ThreadingMode(1); }), std::vector<int>{14});
  // Only the exit number counts in this group; the returned status is not looked at.
  EXPECT_EQ(ExitsOf([&] { hole->SetOrigin(1, 2, 3); }), std::vector<int>{21});
  ZYLMOSketch_var sketch;
  EXPECT_EQ(ExitsOf([&] { hole->get_Sketch(sketch.Out()); }), std::vector<int>{24});
}

TEST_F(FeatureObjects, HoleThreadSwitchAddsTheThreadAttributes) {
  ZYLISpecObject_var feature = Hole();
  ZYLMOHole_var hole = Script<ZYLMOHole>(feature);
  ASSERT_TRUE(hole);
  // The switch is shared by all holes, so its value is kept and put back. Between setting and
  // restoring there are only EXPECTs; an ASSERT there could leave the test early with the switch
  // still on.
  const int previous = ZYLMmHoleExt::ThreadSwitch();
  // Asks the feature, not the scripting object, and adopts the attribute so that each query
  // releases the reference it was given.
  auto hasThreadDiameter = [&] {
    ZYLBaseUnknown_var attribute(feature->GetAttribute("DiameterThread"), ZYLAdopt);
    return static_cast<bool>(attribute);
  };
  ZYLMmHoleExt::ThreadSwitch() = 1;
  EXPECT_EQ(hole->put_ThreadingMode(0), S_OK);
  EXPECT_TRUE(hasThreadDiameter());
  ZYLMmHoleExt::ThreadSwitch() = previous;
  ZYLMOLength_var diameter, pitch;
  // The switch has been restored by now, yet both values can be read: the attributes were added to
  // the feature by put_ThreadingMode and stay there.
  EXPECT_EQ(hole->get_ThreadDiameter(diameter.Out()), S_OK);
  EXPECT_EQ(hole->get_Pitch(pitch.Out()), S_OK);
  ZYLICallTrac2_var record(ZYLIGenTrac_var(hole.Get())->GiveTrace(pitch.Get()), ZYLAdopt);
  ExpectRecord(record.Get(), "ZYLMOHole", "get_Pitch", hole.Get(), pitch.Get());
}

TEST_F(FeatureObjects, HoleDimensionsByKind) {
  ZYLISpecObject_var feature = Hole();
  ZYLMOHole_var hole = Script<ZYLMOHole>(feature);
  ASSERT_TRUE(hole);
  // Keeps just the three statuses; the objects themselves are released when the reading lambda
  // returns.
  struct Outputs {
    HRESULT diameter, depth, angle;
  };
  auto read = [&] {
    ZYLMOLength_var diameter, depth;
    ZYLMOAngle_var angle;
    // Initializers in braces run from left to right, so the calls happen in the order written. The
    // handles are new for each reading, so an object from an earlier kind cannot make a failing
    // getter look successful.
    Outputs o{hole->get_HeadDiameter(diameter.Out()), hole->get_HeadDepth(depth.Out()),
              hole->get_HeadAngle(angle.Out())};
    // Status and output must agree in both directions: success with an empty handle fails as well
    // as an error with a filled one.
    EXPECT_EQ(o.diameter == S_OK, static_cast<bool>(diameter));
    EXPECT_EQ(o.depth == S_OK, static_cast<bool>(depth));
    EXPECT_EQ(o.angle == S_OK, static_cast<bool>(angle));
    return o;
  };
  // (kind, head diameter, head depth, head angle); the kinds come back in
  // another order, so that a kind interface answered earlier must not stay.
  const std::vector<std::tuple<int32_t, HRESULT, HRESULT, HRESULT>> kinds = {
      {0, E_FAIL, E_FAIL, E_FAIL}, {1, E_FAIL, E_FAIL, S_OK}, {2, S_OK, S_OK, E_FAIL},
      {3, E_FAIL, S_OK, S_OK},     {4, S_OK, S_OK, S_OK},     {2, S_OK, S_OK, E_FAIL},
      {1, E_FAIL, E_FAIL, S_OK},   {3, E_FAIL, S_OK, S_OK},   {0, E_FAIL, E_FAIL, E_FAIL}};
  // For example, kind 4 answers all three getters and is followed by kind 2, whose head angle must
  // fail again although it was available one step earlier.
  for (const auto& [kind, diameter, depth, angle] : kinds) {
    ASSERT_EQ(hole->put_Type(kind), S_OK);
    const Outputs o = read();
    EXPECT_EQ(o.diameter, diameter) << kind;
    EXPECT_EQ(o.depth, depth) << kind;
    EXPECT_EQ(o.angle, angle) << kind;
  }
  // The bottom angle only for a V-shaped bottom.
  ZYLMOAngle_var bottomAngle;
  hole->put_BottomType(0);
  EXPECT_EQ(hole->get_BottomAngle(bottomAngle.Out()), E_FAIL);
  EXPECT_FALSE(bottomAngle);
  hole->put_BottomType(1);
  // The same getter on the same hole now succeeds, so the bottom kind is looked at when the call
  // is made.
  EXPECT_EQ(hole->get_BottomAngle(bottomAngle.Out()), S_OK);
  // The diameter is live; the bottom limit is a limit object the journal
  // names.
  ZYLMOLength_var diameter;
  ASSERT_EQ(hole->get_Diameter(diameter.Out()), S_OK);
  EXPECT_EQ(diameter->put_Value(6.0), S_OK);
  double value = 0;
  // Read through the feature's own interface, so the 6.0 must have reached the hole and not just
  // the scripting length.
  ZYLINewHole_var(feature.Get())->GetDiameter(value);
  EXPECT_DOUBLE_EQ(value, 6.0);
  ZYLMOLimit_var limit;
  ASSERT_EQ(hole->get_BottomLimit(limit.Out()), S_OK);
  ZYLIGenTrac_var journal(hole.Get());
  ZYLICallTrac2_var record(journal->GiveTrace(limit.Get()), ZYLAdopt);
  ExpectRecord(record.Get(), "ZYLMOHole", "get_BottomLimit", hole.Get(), limit.Get());
  ZYLICallTrac2_var ofDiameter(journal->GiveTrace(diameter.Get()), ZYLAdopt);
  ExpectRecord(ofDiameter.Get(), "ZYLMOHole", "get_Diameter", hole.Get(), diameter.Get());
}

TEST_F(FeatureObjects, HolePositionIntoTheCallersArray) {
  ZYLISpecObject_var feature = Hole();
  ZYLMOHole_var hole = Script<ZYLMOHole>(feature);
  ASSERT_TRUE(hole);
  ASSERT_EQ(hole->SetOrigin(1, 2, 3), S_OK);
  ZYLINewHole_var part(feature.Get());
  ZYLMathPoint origin;
  ZYLMathVector direction;
  // One call delivers both origin and direction. They are read from the feature after SetOrigin
  // and serve as the expected values for the script's answers.
  part->GetOrigin(origin, direction);
  // Makes an array of three VARIANTs with indices 0 to 2, lets the hole fill it and copies the
  // numbers out. The array belongs to the caller throughout and is destroyed here.
  auto read = [&](bool iOrigin) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 3);
    EXPECT_EQ(iOrigin ? hole->GetOrigin(array) : hole->GetDirection(array), S_OK);
    std::vector<double> values;
    for (int32_t i = 0; i < 3; ++i) {
      VARIANT v;
      EXPECT_EQ(ZYLSafeArrayGetVariant(array, i, v), S_OK);
      values.push_back(v.dblVal);
      VariantClear(&v);
    }
    SafeArrayDestroy(array);
    return values;
  };
  // Exact comparison without a tolerance, as the coordinates should be passed on without any
  // calculation.
  EXPECT_EQ(read(true), (std::vector<double>{origin.GetX(), origin.GetY(), origin.GetZ()}));
  EXPECT_EQ(read(false), (std::vector<double>{direction.GetX(), direction.GetY(), direction.GetZ()}));
  // Reverse negates the direction.
  ASSERT_EQ(hole->Reverse(), S_OK);
  // A second vector is needed because direction must keep the value from before Reverse; the
  // origin may be overwritten, being no longer used.
  ZYLMathVector reversed;
  part->GetOrigin(origin, reversed);
  EXPECT_DOUBLE_EQ(reversed.GetZ(), -direction.GetZ());
}

TEST_F(FeatureObjects, ALimitsItemByNameAndWithoutMatch) {
  ZYLMOPad_var pad;
  ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch(), 20.0, pad.Out()), S_OK);
  ZYLMOLimit_var limit;
  ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
  ZYLMOLength_var length;
  ASSERT_EQ(limit->get_Dimension(length.Out()), S_OK);
  ZYLUnicodeString lengthName;
  ASSERT_TRUE(ZYLScriptNameOf(length.Get(), lengthName));
  BSTR wanted = nullptr;
  ASSERT_EQ(ConvertToBSTR(lengthName, &wanted), S_OK);
  // A plain pointer instead of a handle, so that the raw output can be seen. The found item
  // carries a reference, which is given back with Release below.
  ZYLBaseDispatch* item = nullptr;
  EXPECT_EQ(limit->GetItem(wanted, &item), S_OK);
  ASSERT_NE(item, nullptr);
  ZYLUnicodeString itemName;
  EXPECT_TRUE(ZYLScriptNameOf(item, itemName));
  EXPECT_EQ(itemName, lengthName);
  item->Release();
  SysFreeString(wanted);
  // No attribute of that name: E_FAIL and a null output, whatever it held.
  BSTR unknown = nullptr;
  ASSERT_EQ(ConvertToBSTR(ZYLUnicodeString("no such item"), &unknown), S_OK);
  // Preset with a valid pointer to show that a failing GetItem overwrites it with null. No
  // reference was taken for it, so none has to be released.
  item = static_cast<ZYLBaseDispatch*>(pad.Get());
  EXPECT_EQ(limit->GetItem(unknown, &item), E_FAIL);
  EXPECT_EQ(item, nullptr);
  SysFreeString(unknown);
}

TEST_F(FeatureObjects, APrismsDirectionByAnotherElementAndBackToItsProfile) {
  ZYLMOPocket_var pocket;
  ASSERT_EQ(ShapeFactory()->AddNewPocket(Sketch(), 5.0, pocket.Out()), S_OK);
  ZYLISpecObject_var element = PrtFactory()->CreateAxis1(0, 0, 0, 1, 0, 0);
  ZYLMOReference_var reference;
  // SetDirection takes a reference and not a feature, so the axis is wrapped first.
  ASSERT_EQ(GetReferenceFromSpec(element, reference.Out()), S_OK);
  EXPECT_EQ(pocket->SetDirection(reference.Get()), S_OK);
  int32_t type = -1;
  EXPECT_EQ(pocket->get_DirectionType(&type), S_OK);
  EXPECT_EQ(type, 1);
  // Type 1 is reached by SetDirection with an element. Setting the code itself does nothing and
  // says so with S_FALSE, which COM counts as success, hence the exact comparison.
  EXPECT_EQ(pocket->put_DirectionType(1), S_FALSE);
  pocket->get_DirectionType(&type);
  EXPECT_EQ(type, 1);
  // Going back to the profile needs no element, so here the code alone is enough.
  EXPECT_EQ(pocket->put_DirectionType(0), S_OK);
  pocket->get_DirectionType(&type);
  EXPECT_EQ(type, 0);
}

TEST_F(FeatureObjects, AShaftsObjectIsMadeBaseFirst) {
  // Made before the trace starts, so that the lines hold the scripting object's construction and
  // not the feature's creation.
  ZYLISpecObject_var feature = PrtFactory()->CreateShaft(SketchFeature(kSquare));
  StartTrace();
  {
    ZYLMOShaft_var shaft = Script<ZYLMOShaft>(feature);
    ASSERT_TRUE(shaft);
  }
  // Gives up the test's last handle on the feature before the trace is read.
  feature = ZYLISpecObject_var();
  const std::vector<std::string> lines = TraceLines();
  std::vector<std::string> made;
  for (const std::string& l : lines)
    if (l.find("::Constructor") != std::string::npos) made.push_back(l);
  // Compares whole lines and their number, so a class constructed twice or an additional one fails
  // as well as a wrong order.
  EXPECT_EQ(made, (std::vector<std::string>{"ZYLMmSketchBasedFeatureExt::Constructor", "ZYLMmRevolExt::Constructor",
                                            "ZYLMmShaftExt::Constructor"}));
}

TEST_F(FeatureObjects, ACentreCurveThatIsNoSketchFails) {
  ZYLISpecObject_var axis = PrtFactory()->CreateAxis1(0, 0, 0, 0, 1, 0);
  ZYLISpecObject_var feature = PrtFactory()->CreateRib(SketchFeature(kSquare), axis);
  // Shows that the failure expected below does not come from a missing centre curve, as it does
  // for a rib without inputs.
  ASSERT_TRUE(ZYLISweep_var(feature.Get())->GetCenterCurve());  // a centre curve, not a sketch
  ZYLMORib_var rib = Script<ZYLMORib>(feature);
  ASSERT_TRUE(rib);
  ZYLMOSketch_var curve;
  const HRESULT status = rib->get_CenterCurve(curve.Out());
  // Failing HRESULTs are negative, so any error is accepted, while S_FALSE, which is 1, would not
  // be.
  EXPECT_LT(status, 0);
  EXPECT_FALSE(curve);
}
