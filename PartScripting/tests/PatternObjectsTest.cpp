// The pattern, mirror and scaling objects as a script reaches them: the
// positions switched off and on in the pattern's site, the repartitions
// shared per pattern object (and failing, not crashing, once their pattern
// object is gone), the journal of their parameters, the direction inputs
// that a reference which does not convert leaves alone.
#include <cmath>
#include <functional>
#include <string>

#include "ScriptPartFixture.h"
#include "ZYL3DWFFactory.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtPattern.h"
#include "ZYLMfProcReport.h"
#include "ZYLPoint.h"
#include "ZYLMfBRep.h"
#include "ZYLCell.h"
#include "ZYLBody.h"
#include "ZYLMathPlane.h"
#include "ZYLMmPatternKindExts.h"

namespace {

// GoogleTest builds a new fixture for each test, so a test can move, clear or renumber its own
// pattern without touching another's. The tests change objects through their script interfaces and
// then read the result from the feature behind them, which is what the helpers below are for.
class PatternObjects : public ScriptPartTest {
 protected:
  // The base set-up runs first because the sketch, the shape factory and the part used here belong
  // to it. A failing ASSERT here leaves SetUp, and GoogleTest then skips the test body, so the
  // tests can use the pad without testing it again.
  void SetUp() override {
    ScriptPartTest::SetUp();
    ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch().Get(), 10.0, pad.Out()), S_OK);
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    // The two vectors are the plane's axes in this order, and later expectations depend on them: X
    // is read back as the first direction of a rectangular pattern and Y as the second.
    plane = planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                                ZYLUnicodeString(""));
    GetReferenceFromSpec(plane, planeReference.Out());
  }
  // A 3 x 2 rectangular pattern of the pad along the plane's axes.
  ZYLMORectPattern_var Rect() {
    ZYLMORectPattern_var pattern;
    // One reference serves both directions, and the plane gives a different axis to each. The
    // count 3 goes with the spacing 20 and the count 2 with 30. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value, so callers test the handler they
    // get.
    EXPECT_EQ(ShapeFactory()->AddNewRectPattern(pad.Get(), 3, 2, 20.0, 30.0, 1, 1, planeReference.Get(),
                                                planeReference.Get(), 1, 1, 0.0, pattern.Out()),
              S_OK);
    return pattern;
  }
  ZYLMOCircPattern_var Circ() {
    ZYLMOCircPattern_var pattern;
    // One reference is passed as null and the plane is the other. Tests that need a rotation
    // centre set it themselves with SetRotationCenter.
    EXPECT_EQ(ShapeFactory()->AddNewCircPattern(pad.Get(), 1, 4, 10.0, 90.0, 1, 1, nullptr, planeReference.Get(), 1,
                                                0.0, 0, pattern.Out()),
              S_OK);
    return pattern;
  }
  template <class I>
  static ZYLISpecObject_var FeatureOf(const ZYLHandler<I>& iObject) {
    // The script object and its feature are the same component seen through different interfaces,
    // so a handler built on the script pointer reaches the feature.
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iObject.Get()));
  }
  static ZYLIPrtSite_var SiteOf(const ZYLISpecObject_var& iPattern) {
    // The argument has to be a pattern feature: the intermediate handler is dereferenced at once,
    // and callers test only the site that comes back.
    return ZYLIPrtSite_var(ZYLIPrtPattern_var(iPattern.Get())->GetSite().Get());
  }
  // A reference to an element that is no feature (does not convert).
  static ZYLMOReference_var Unconvertible() {
    ZYLBaseUnknown_var element(new ZYLBaseUnknown, ZYLAdopt);
    return ZYLMOReference_var(new ZYLMOReference(element.Get()), ZYLAdopt);
  }
  static std::string Name(ZYLMOBase* iObject) {
    BSTR name = nullptr;
    // A null object or a failing get_Name gives "?", so a comparison with an expected literal
    // fails with a readable text instead of crashing.
    if (!iObject || iObject->get_Name(&name) != S_OK) return "?";
    ZYLUnicodeString text;
    BuildFromBSTR(name, text);
    // The string returned by get_Name belongs to the caller. It is freed only after its text has
    // been copied into the ZYLUnicodeString.
    SysFreeString(name);
    return text.ConvertToChar();
  }
  ZYLMOPad_var pad;
  ZYLISpecObject_var plane;
  ZYLMOReference_var planeReference;
};

// Whole lines are compared, not parts of them, so a trace line holding more than the given text is
// not counted.
int Count(const std::vector<std::string>& iLines, const std::string& iLine) {
  int n = 0;
  for (const std::string& l : iLines) n += l == iLine ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(PatternObjects, PositionsSwitchedOffAreStoredOffAndSwitchedOnRemoveEveryEntry) {
  ZYLMORectPattern_var pattern = Rect();
  ASSERT_TRUE(pattern);
  // The site is fetched once and kept for the whole test. The states read below therefore also
  // show that the script calls act on this same site and do not replace it.
  ZYLIPrtSite_var site = SiteOf(FeatureOf(pattern));
  ASSERT_TRUE(site);
  // Switching on a position that is not off: nothing changes.
  EXPECT_EQ(pattern->ActivatePosition(1, 1), S_OK);
  // -1 is the answer for a position that has no entry. It differs from 0, which is an entry stored
  // as off.
  EXPECT_EQ(site->GetState(1, 1), -1);
  // The positions used in this test, (2, 3) and (1, 0) among them, cannot all lie in a 3 x 2 grid,
  // whether it counts from 0 or from 1. S_OK is expected for them all, so a range check against
  // the counts would break this test.
  EXPECT_EQ(pattern->DesactivatePosition(2, 3), S_OK);
  // Off is the state the pattern's commands store and the build leaves out.
  EXPECT_EQ(site->GetState(2, 3), 0);
  // Switching off twice must succeed and must not need two activations to undo: after the single
  // ActivatePosition that follows, the state has to be back at -1, with no second entry left
  // behind.
  EXPECT_EQ(pattern->DesactivatePosition(2, 3), S_OK);
  EXPECT_EQ(pattern->ActivatePosition(2, 3), S_OK);
  EXPECT_EQ(site->GetState(2, 3), -1);
  // An entry of state 1 stored by another writer is removed the same way.
  site->AddPosition(1, 0, 1);
  EXPECT_EQ(pattern->ActivatePosition(1, 0), S_OK);
  EXPECT_EQ(site->GetState(1, 0), -1);
  // Through the pattern base's own object and the script's names, with the
  // base interface's exit numbers.
  ZYLMOPattern_var base(FeatureOf(pattern).Get());
  ASSERT_TRUE(base);
  // The list is emptied just before each checked call because the comparison is with the whole
  // list: the call has to add exactly the one expected number.
  ScriptExits::Get()._before.clear();
  EXPECT_EQ(base->DesactivatePosition(0, 1), S_OK);
  EXPECT_EQ(ScriptExits::Get()._before, std::vector<int>{5});
  EXPECT_EQ(site->GetState(0, 1), 0);
  ScriptExits::Get()._before.clear();
  EXPECT_EQ(pattern->ActivatePosition(0, 1), S_OK);
  EXPECT_EQ(ScriptExits::Get()._before, std::vector<int>{16});
}

TEST_F(PatternObjects, ARepartitionIsSharedAndLive) {
  ZYLMORectPattern_var pattern = Rect();
  ASSERT_TRUE(pattern);
  // The trace starts before the first request and is read right after the second, so it covers
  // both. One constructor line in it means the second request reused the object made by the first.
  StartTrace();
  ZYLMOLinearRepartition_var first, again;
  ASSERT_EQ(pattern->get_FirstDirectionRepartition(first.Out()), S_OK);
  ASSERT_EQ(pattern->get_FirstDirectionRepartition(again.Out()), S_OK);
  const std::vector<std::string> lines = TraceLines();
  EXPECT_EQ(Count(lines, "ZYLMmFirstLinearRepartitionExt::Constructor"), 1);
  // Implementation objects are compared rather than handler pointers, since two interface pointers
  // may differ and still lead to the same object.
  EXPECT_EQ(first->GetImpl(0), again->GetImpl(0));
  EXPECT_EQ(Name(first.Get()), "LinearRepartition");
  ZYLMOBase_var parent;
  {
    ZYLBaseDispatch* p = nullptr;
    ASSERT_EQ(first->get_Parent(&p), S_OK);
    parent = ZYLMOBase_var(p);
    // The parent comes back through a raw pointer that carries a reference for the caller. The
    // handler made above keeps its own, so this one has to be released here.
    if (p) p->Release();
  }
  EXPECT_EQ(parent->GetImpl(0), pattern->GetImpl(0));
  // The count and the spacing are the feature's own parameters.
  ZYLMOIntParam_var count;
  ASSERT_EQ(first->get_InstancesCount(count.Out()), S_OK);
  int32_t n = 0;
  ASSERT_EQ(count->get_Value(&n), S_OK);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(count->put_Value(5), S_OK);
  ZYLIRectPatt_var rect(FeatureOf(pattern).Get());
  // The 5 was written through the repartition's parameter and is read here from the feature. A
  // repartition holding a copy of the count would still show 3.
  EXPECT_EQ(rect->GetNb1(), 5);
  ZYLMOLength_var spacing;
  ASSERT_EQ(first->get_Spacing(spacing.Out()), S_OK);
  double step = 0;
  ASSERT_EQ(spacing->get_Value(&step), S_OK);
  EXPECT_DOUBLE_EQ(step, 20.0);
  // The journal: the repartition as read on its pattern; any other object
  // gives no record.
  ZYLIGenTrac_var journal(first.Get());
  ASSERT_TRUE(journal);
  ZYLICallTrac2_var record(journal->GiveTrace(first.Get()), ZYLAdopt);
  ASSERT_TRUE(record);
  // The interface, the method and the object together describe the call that yields the
  // repartition: get_FirstDirectionRepartition, made on this pattern.
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMORectPattern");
  EXPECT_EQ(record->GetMethodName(), "get_FirstDirectionRepartition");
  ASSERT_TRUE(record->GetObject());
  EXPECT_EQ(record->GetObject()->GetImpl(0), pattern->GetImpl(0));
  EXPECT_EQ(journal->GiveTrace(pattern.Get()), nullptr);
  // The pattern's journal: its row parameter read on itself; the angle none.
  ZYLIGenTrac_var patternJournal(pattern.Get());
  ASSERT_TRUE(patternJournal);
  ZYLMOIntParam_var row;
  ASSERT_EQ(pattern->get_SecondDirectionRow(row.Out()), S_OK);
  ZYLICallTrac2_var rowRecord(patternJournal->GiveTrace(row.Get()), ZYLAdopt);
  ASSERT_TRUE(rowRecord);
  EXPECT_EQ(rowRecord->GetInterfaceName(), "ZYLMORectPattern");
  EXPECT_EQ(rowRecord->GetMethodName(), "get_SecondDirectionRow");
  ASSERT_TRUE(rowRecord->GetObject());
  EXPECT_EQ(rowRecord->GetObject()->GetImpl(0), pattern->GetImpl(0));
  ZYLMOAngle_var angle;
  ASSERT_EQ(pattern->get_RotationAngle(angle.Out()), S_OK);
  EXPECT_EQ(patternJournal->GiveTrace(angle.Get()), nullptr);
}

TEST_F(PatternObjects, ARepartitionHeldPastItsPatternObjectFails) {
  // A pattern object made and let go by itself (as when its feature dies):
  // the repartition a script still holds answers E_FAIL.
  ZYLMOLinearRepartition_var orphan;
  {
    auto* owner = new ZYLMmRectPatternExt;
    // The call succeeds on an owner that was never attached to a feature, so handing out a
    // repartition must not depend on one. The failures below then come from reading through it.
    ASSERT_EQ(owner->get_SecondDirectionRepartition(orphan.Out()), S_OK);
    // This gives up the test's own hold on the owner. The repartition must not keep the owner
    // alive, and has to notice that it is gone instead of using a dead pointer.
    owner->Release();
  }
  ASSERT_TRUE(orphan);
  ZYLMOIntParam_var late;
  EXPECT_EQ(orphan->get_InstancesCount(late.Out()), E_FAIL);
  // The failing getter must also leave the output empty, so that a caller who looks only at the
  // object does not find a stale one.
  EXPECT_FALSE(late);
  ZYLMOLength_var spacing;
  EXPECT_EQ(orphan->get_Spacing(spacing.Out()), E_FAIL);
  ZYLBaseDispatch* orphanParent = nullptr;
  EXPECT_EQ(orphan->get_Parent(&orphanParent), E_FAIL);
  EXPECT_EQ(orphanParent, nullptr);
}

TEST_F(PatternObjects, TheCircularJournalNamesTheRepartitionThatGivesAParameter) {
  ZYLMOCircPattern_var pattern = Circ();
  ASSERT_TRUE(pattern);
  ZYLMOAngularRepartition_var angular;
  ASSERT_EQ(pattern->get_AngularRepartition(angular.Out()), S_OK);
  EXPECT_EQ(Name(angular.Get()), "AngularRepartition");
  ZYLMOAngle_var step;
  ASSERT_EQ(angular->get_AngularSpacing(step.Out()), S_OK);
  ZYLIGenTrac_var journal(pattern.Get());
  ASSERT_TRUE(journal);
  // The pattern's journal is asked, yet the record has to name the angular repartition as the
  // object, because the spacing is read from there and not from the pattern itself.
  ZYLICallTrac2_var record(journal->GiveTrace(step.Get()), ZYLAdopt);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMOAngularRepartition");
  EXPECT_EQ(record->GetMethodName(), "get_AngularSpacing");
  EXPECT_EQ(record->GetCount(), 1);
  ASSERT_TRUE(record->GetObject());
  EXPECT_EQ(record->GetObject()->GetImpl(0), angular->GetImpl(0));
  // The item's row is not recognised by the circular pattern.
  ZYLMOIntParam_var row;
  ASSERT_EQ(pattern->get_RadialDirectionRow(row.Out()), S_OK);
  EXPECT_EQ(journal->GiveTrace(row.Get()), nullptr);
}

TEST_F(PatternObjects, ADirectionFromAReferenceThatDoesNotConvertIsLeftAlone) {
  ZYLMORectPattern_var rect = Rect();
  ZYLMOCircPattern_var circ = Circ();
  ASSERT_TRUE(rect && circ);
  ZYLIRectPatt_var rectItf(FeatureOf(rect).Get());
  ZYLICircPatt_var circItf(FeatureOf(circ).Get());
  // The centre is set first so that there is something to keep: the table below checks that the
  // input is still there after a failed call. The setter accepts a plane, although
  // GetRotationCenter fails on one.
  ASSERT_EQ(circ->SetRotationCenter(planeReference.Get()), S_OK);
  ASSERT_TRUE(circItf->GetPto());
  const ZYLMOReference_var bad = Unconvertible();
  // (call, what it would have changed)
  const std::vector<std::pair<std::function<HRESULT()>, std::function<bool()>>> rows = {
      {[&] { return rect->SetFirstDirection(bad.Get()); }, [&] { return !!rectItf->GetDir1(); }},
      {[&] { return rect->SetSecondDirection(bad.Get()); }, [&] { return !!rectItf->GetDir2(); }},
      {[&] { return circ->SetRotationCenter(bad.Get()); }, [&] { return !!circItf->GetPto(); }},
      {[&] { return circ->SetRotationAxis(bad.Get()); }, [&] { return !!circItf->GetDir1(); }},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].first(), E_FAIL) << "row " << i;
    EXPECT_TRUE(rows[i].second()) << "row " << i;
  }
  // The reference that names nothing clears the input.
  EXPECT_EQ(rect->SetSecondDirection(nullptr), S_OK);
  EXPECT_FALSE(rectItf->GetDir2());
  EXPECT_EQ(circ->SetRotationCenter(nullptr), S_OK);
  EXPECT_FALSE(circItf->GetPto());
  // The caller makes and destroys the array; the getter only receives it. It has three VARIANT
  // entries, numbered from 0.
  SAFEARRAY* centre = SafeArrayCreateVector(VT_VARIANT, 0, 3);
  EXPECT_EQ(circ->GetRotationCenter(centre), E_FAIL);
  SafeArrayDestroy(centre);
}

TEST_F(PatternObjects, MirrorAndScalingHandOutTheirInputs) {
  ZYLMOMirror_var mirror;
  ASSERT_EQ(ShapeFactory()->AddNewMirror(planeReference.Get(), mirror.Out()), S_OK);
  ZYLMOReference_var got;
  EXPECT_EQ(mirror->get_MirroringPlane(got.Out()), S_OK);
  // The reference handed out need not be the one given in, but it has to lead to the same plane
  // feature.
  EXPECT_EQ(got->GetElement(), plane.Get());
  EXPECT_EQ(mirror->put_MirroringPlane(Unconvertible().Get()), E_FAIL);
  // The plane is read from the feature after the failed put, to show that the refused reference
  // did not replace or clear it.
  EXPECT_EQ(ZYLIMirror_var(FeatureOf(mirror).Get())->GetPlane().Get(), plane.Get());
  ZYLMOBase_var self;
  ASSERT_EQ(mirror->get_MirroringObject(self.Out()), S_OK);
  EXPECT_EQ(Name(self.Get()), Name(mirror.Get()));
  EXPECT_EQ(mirror->AddObjectToMirror(nullptr), E_FAIL);

  ZYLMOScaling_var scaling;
  // Creation refuses a null reference with E_INVALIDARG, whereas changing the reference of an
  // existing scaling to one that does not convert answers E_FAIL below. Scripts can tell the two
  // apart.
  EXPECT_EQ(ShapeFactory()->AddNewScaling(nullptr, 2.0, scaling.Out()), E_INVALIDARG);
  ASSERT_EQ(ShapeFactory()->AddNewScaling(planeReference.Get(), 2.0, scaling.Out()), S_OK);
  ZYLMORealParam_var factor;
  ASSERT_EQ(scaling->get_Factor(factor.Out()), S_OK);
  double value = 0;
  ASSERT_EQ(factor->get_Value(&value), S_OK);
  EXPECT_DOUBLE_EQ(value, 2.0);
  EXPECT_EQ(scaling->put_ScalingReference(Unconvertible().Get()), E_FAIL);
  EXPECT_EQ(ZYLIScaling_var(FeatureOf(scaling).Get())->GetSupport().Get(), plane.Get());
  ZYLIGenTrac_var journal(scaling.Get());
  ASSERT_TRUE(journal);
  ZYLICallTrac2_var record(journal->GiveTrace(factor.Get()), ZYLAdopt);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMOScaling");
  EXPECT_EQ(record->GetMethodName(), "get_Factor");
  EXPECT_EQ(journal->GiveTrace(scaling.Get()), nullptr);
}

TEST_F(PatternObjects, TheItemAndTheAngleAreThePatternsOwn) {
  ZYLMORectPattern_var pattern = Rect();
  ASSERT_TRUE(pattern);
  ZYLMOBase_var item;
  ASSERT_EQ(pattern->get_ItemToCopy(item.Out()), S_OK);
  EXPECT_EQ(Name(item.Get()), Name(pad.Get()));
  EXPECT_EQ(pattern->put_ItemToCopy(nullptr), E_FAIL);
  ZYLMOAngle_var angle;
  ASSERT_EQ(pattern->get_RotationAngle(angle.Out()), S_OK);
  ASSERT_EQ(angle->put_Value(30.0), S_OK);
  // The value written through the script parameter comes back from the feature as the same number,
  // 30.0, so no unit conversion may slip in between.
  EXPECT_DOUBLE_EQ(ZYLIRectPatt_var(FeatureOf(pattern).Get())->GetAngleXY(), 30.0);
  // The user pattern hands itself out as the feature locating its copies.
  ZYLMOUserPattern_var user;
  ASSERT_EQ(ShapeFactory()->AddNewUserPattern(pad.Get(), 2, user.Out()), S_OK);
  ZYLMOBase_var locating;
  ASSERT_EQ(user->get_FeatureToLocatePosotions(locating.Out()), S_OK);
  EXPECT_EQ(Name(locating.Get()), Name(user.Get()));
  EXPECT_EQ(user->AddFeatureToLocatePositions(nullptr), E_FAIL);
}

// The orientation flags: each setter changes its own flag only, and any
// true value sets it (a script's True is not always 1).
TEST_F(PatternObjects, EachOrientationFlagIsItsOwnAndAnyTrueValueSetsIt) {
  ZYLMORectPattern_var rect = Rect();
  ZYLMOCircPattern_var circ = Circ();
  ASSERT_TRUE(rect && circ);
  using Put = std::function<HRESULT(ZYLBoolean)>;
  using Get = std::function<HRESULT(ZYLBoolean*)>;
  // The member named other reads the second flag of the same pattern, which has to stay as it was
  // while the row's own flag changes.
  struct Row {
    const char* name;
    Put put;
    Get get, other;
  };
  // The four getters are named because each is used twice in the table: once as a row's own flag
  // and once as its partner's.
  const Get radial = [&](ZYLBoolean* b) { return circ->get_RadialAlignment(b); };
  const Get rotation = [&](ZYLBoolean* b) { return circ->get_RotationOrientation(b); };
  const Get first = [&](ZYLBoolean* b) { return rect->get_FirstOrientation(b); };
  const Get second = [&](ZYLBoolean* b) { return rect->get_SecondOrientation(b); };
  const Row rows[] = {
      {"radial alignment", [&](ZYLBoolean b) { return circ->put_RadialAlignment(b); }, radial, rotation},
      {"rotation orientation", [&](ZYLBoolean b) { return circ->put_RotationOrientation(b); }, rotation, radial},
      {"first orientation", [&](ZYLBoolean b) { return rect->put_FirstOrientation(b); }, first, second},
      {"second orientation", [&](ZYLBoolean b) { return rect->put_SecondOrientation(b); }, second, first},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // -7 is neither of the values a flag reads as, so a getter that answers S_OK without writing
    // is caught. The partner's value is read afresh for each row because earlier rows leave their
    // flag set.
    ZYLBoolean otherBefore = -7;
    ASSERT_EQ(row.other(&otherBefore), S_OK);
    // Each pair is the value given and the value read back. The zeros in between matter: giving 2
    // right after 1 would read 1 even if the 2 had been ignored, but after a 0 the flag must
    // really change.
    for (const auto& [given, read] : {std::pair{0, 0}, {1, 1}, {0, 0}, {2, 1}, {0, 0}, {-1, 1}}) {
      ASSERT_EQ(row.put(given), S_OK);
      ZYLBoolean got = -7;
      ASSERT_EQ(row.get(&got), S_OK);
      EXPECT_EQ(got, read) << "given " << given;
      ZYLBoolean other = -7;
      ASSERT_EQ(row.other(&other), S_OK);
      EXPECT_EQ(other, otherBefore) << "given " << given;
    }
  }
}

// The directions and the centre as three reals in the caller's array; a
// cleared direction fails and leaves the array as it was.
TEST_F(PatternObjects, DirectionsAndCentreComeAsThreeReals) {
  ZYLMORectPattern_var rect = Rect();
  ZYLMOCircPattern_var circ = Circ();
  ASSERT_TRUE(rect && circ);
  // (status, the three entries; NaN for an entry left empty)
  auto read = [](const std::function<HRESULT(SAFEARRAY*)>& iGet, HRESULT& oStatus) {
    // A new vector of VARIANTs starts with all its entries empty, which is how an entry the getter
    // did not write can be recognised afterwards.
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 3);
    oStatus = iGet(array);
    std::vector<double> xyz;
    for (int32_t i = 0; i < 3; ++i) {
      VARIANT v;
      VariantInit(&v);
      double d = std::nan("");
      // An entry that is still empty is kept away from the conversion and stays NaN. It can then
      // not be mistaken for a coordinate that is really 0, as several of the expected ones are.
      if (ZYLSafeArrayGetVariant(array, i, v) == S_OK && v.vt != VT_EMPTY) ZYLVariantToDouble(v, d);
      VariantClear(&v);
      xyz.push_back(d);
    }
    SafeArrayDestroy(array);
    return xyz;
  };
  // The centre: a vertex of the block, then a plane (no point: none).
  ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
  ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
  ASSERT_NE(body, nullptr);
  ZYLListPtrZYLCell vertices;
  // The 0 asks for cells of dimension 0, the vertices; the edge test below asks for 1. These lists
  // are numbered from 1, hence the loop bounds.
  body->GetAllCells(vertices, 0);
  ZYLCell* corner = nullptr;
  for (int i = 1; i <= vertices.Size(); ++i) {
    const ZYLMathPoint p = static_cast<ZYLVertex*>(vertices[i])->GetPoint()->GetMathPoint();
    if (p.DistanceTo(ZYLMathPoint(10, 0, 10)) < 1e-9) corner = vertices[i];
  }
  ASSERT_NE(corner, nullptr);
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLMOReference_var cornerReference;
  // The vertex is a cell of the solid and not a feature, so a BRep feature is made for it first
  // and the reference is taken from that.
  ASSERT_EQ(GetReferenceFromSpec(breps->CreateBRepFeature(corner, MfPermanentBody), cornerReference.Out()), S_OK);
  ASSERT_EQ(circ->SetRotationCenter(cornerReference.Get()), S_OK);
  struct Row {
    const char* name;
    std::function<HRESULT(SAFEARRAY*)> get;
    std::vector<double> want;
  };
  // The first two rows are the axes the plane was made with. The rotation axis is its normal, X
  // cross Y, which is (0, 0, 1). The centre is the corner found above.
  const Row rows[] = {
      {"first direction", [&](SAFEARRAY* a) { return rect->GetFirstDirection(a); }, {1, 0, 0}},
      {"second direction", [&](SAFEARRAY* a) { return rect->GetSecondDirection(a); }, {0, 1, 0}},
      {"rotation axis", [&](SAFEARRAY* a) { return circ->GetRotationAxis(a); }, {0, 0, 1}},
      {"rotation centre", [&](SAFEARRAY* a) { return circ->GetRotationCenter(a); }, {10, 0, 10}},
  };
  for (const Row& row : rows) {
    // The status starts as the opposite of what is expected, so a call that never set it could not
    // pass. The failing cases below start from S_OK for the same reason.
    HRESULT hr = E_FAIL;
    const std::vector<double> got = read(row.get, hr);
    EXPECT_EQ(hr, S_OK) << row.name;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], row.want[i], 1e-12) << row.name << " " << i;
  }
  // No element, or a centre that is no point: E_FAIL, the array as it was.
  ASSERT_EQ(rect->SetSecondDirection(GetNullReference().Get()), S_OK);
  ASSERT_EQ(circ->SetRotationCenter(planeReference.Get()), S_OK);
  // The function type is written out because two lambdas have two different types, and the braced
  // list needs a single one.
  for (const auto& get : {std::function<HRESULT(SAFEARRAY*)>([&](SAFEARRAY* a) { return rect->GetSecondDirection(a); }),
                          std::function<HRESULT(SAFEARRAY*)>([&](SAFEARRAY* a) { return circ->GetRotationCenter(a); })}) {
    HRESULT hr = S_OK;
    const std::vector<double> untouched = read(get, hr);
    EXPECT_EQ(hr, E_FAIL);
    for (double d : untouched) EXPECT_TRUE(std::isnan(d));
  }
}

// A journal asked for an object without a name answers none and makes no
// repartition on the way.
TEST_F(PatternObjects, AJournalAskedForANamelessObjectMakesNoRepartition) {
  ZYLMORectPattern_var rect = Rect();
  ZYLMOCircPattern_var circ = Circ();
  ASSERT_TRUE(rect && circ);
  // A bare ZYLBaseUnknown stands for an object that no pattern parameter or repartition can match.
  const ZYLBaseUnknown_var nameless(new ZYLBaseUnknown, ZYLAdopt);
  // The trace starts after both patterns exist, so it holds what the two journal questions cause
  // and nothing from making the patterns.
  StartTrace();
  EXPECT_EQ(ZYLIGenTrac_var(rect.Get())->GiveTrace(nameless.Get()), nullptr);
  EXPECT_EQ(ZYLIGenTrac_var(circ.Get())->GiveTrace(nameless.Get()), nullptr);
  const std::vector<std::string> lines = TraceLines();
  for (const char* made : {"ZYLMmFirstLinearRepartitionExt::Constructor", "ZYLMmSecondLinearRepartitionExt::Constructor",
                           "ZYLMmLinearRepartitionExt::Constructor", "ZYLMmAngularRepartitionExt::Constructor"})
    EXPECT_EQ(Count(lines, made), 0) << made;
}

// An axis given by a straight edge reads as that edge's direction, the
// same whichever way the pattern turns about it.
TEST_F(PatternObjects, AnEdgeAxisReadsAsTheEdgeWhateverTheOrientation) {
  ZYLMOCircPattern_var circ = Circ();
  ASSERT_TRUE(circ);
  ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
  ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
  ASSERT_NE(body, nullptr);
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  ZYLCell* upright = nullptr;
  // The search stops at the first edge whose two ends both lie on the Z axis, that is, with X and
  // Y within 1e-9 of 0. An edge without exactly two end vertices is ruled out before its points
  // are read.
  for (int i = 1; i <= edges.Size() && !upright; ++i) {
    ZYLListPtrZYLCell ends;
    edges[i]->GetBoundingCells(ends, 0);
    bool onZ = ends.Size() == 2;
    for (int k = 1; onZ && k <= ends.Size(); ++k) {
      const ZYLMathPoint p = static_cast<ZYLVertex*>(ends[k])->GetPoint()->GetMathPoint();
      onZ = std::abs(p.GetX()) < 1e-9 && std::abs(p.GetY()) < 1e-9;
    }
    if (onZ) upright = edges[i];
  }
  ASSERT_NE(upright, nullptr);
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLMOReference_var edge;
  ASSERT_EQ(GetReferenceFromSpec(breps->CreateBRepFeature(upright, MfPermanentBody), edge.Out()), S_OK);
  ASSERT_EQ(circ->SetRotationAxis(edge.Get()), S_OK);
  // Filled by the first pass, with orientation 1, and used as the expected value in the second,
  // with orientation 0.
  std::vector<double> first;
  for (ZYLBoolean orientation : {1, 0}) {
    ASSERT_EQ(circ->put_RotationOrientation(orientation), S_OK);
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 3);
    ASSERT_EQ(circ->GetRotationAxis(array), S_OK);
    std::vector<double> xyz;
    for (int32_t i = 0; i < 3; ++i) {
      VARIANT v;
      VariantInit(&v);
      double d = std::nan("");
      if (ZYLSafeArrayGetVariant(array, i, v) == S_OK) ZYLVariantToDouble(v, d);
      VariantClear(&v);
      xyz.push_back(d);
    }
    SafeArrayDestroy(array);
    // The absolute value is taken because the edge may run up or down; the test fixes its line,
    // not its sense.
    EXPECT_NEAR(std::abs(xyz[2]), 1.0, 1e-12) << "orientation " << orientation;
    if (first.empty()) first = xyz;
    else
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(xyz[i], first[i], 1e-12) << "orientation " << orientation;
  }
}
