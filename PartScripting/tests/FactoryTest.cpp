// The shape factory's creation methods as a script calls them: what each
// makes from its inputs, the checks that stop it (nothing made), the
// operations made current, the surface sides read through the script's
// pointer, and a creation that meets an error leaving nothing behind.
#include <cmath>
#include <functional>

#include "ScriptPartFixture.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMmBooleanFeatureExt.h"
#include "ZYLPrtCont.h"

namespace {

// Calls the part's shape factory as a script would and checks the returned status, the output
// handler and what the part then holds. Refusal tests share one course: make the inputs, take a
// feature count, make the bad calls, then require empty handlers and an unchanged count. Inputs go
// in as references wrapped around features, and results come back from scripting object to feature
// so that the modeller's own interfaces can be asked what was stored. Tests that look at trace
// lines or script exits must start or reset that record just before the call they examine.
class Factory : public ScriptPartTest {
 protected:
  // A reference to a feature (a sketch here: the factory does not look at
  // what it designates).
  static ZYLMOReference_var Reference(const ZYLISpecObject_var& iFeature) {
    ZYLMOReference_var reference;
    GetReferenceFromSpec(iFeature, reference.Out());
    return reference;
  }
  // Meant to be compared with an earlier count, never with a fixed number, so features that the
  // fixture or the test already made do not matter.
  int Features() { return static_cast<int>(MainFeatures().size()); }
  template <class I>
  static ZYLISpecObject_var FeatureOf(const ZYLHandler<I>& iObject) {
    // Going through ZYLBaseUnknown lets one template serve every scripting interface; the feature
    // handler is then built from that common base.
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iObject.Get()));
  }
};

}  // namespace

TEST_F(Factory, AnErrorInACreationLeavesNothingBehind) {
  // A stiffener on a sketch without profile: the part factory raises.
  ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLMOSketch_var empty(
      sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)).Get());
  // Counted after the empty sketch is created, so the sketch cannot be mistaken for something the
  // failed creation left.
  const int before = Features();
  ZYLMOStiffener_var stiffener;
  StartTrace();
  // The raised error must reach the script as a status; an exception that left the method would
  // fail the test here.
  EXPECT_EQ(ShapeFactory()->AddNewStiffener(empty.Get(), stiffener.Out()), E_FAIL);
  const std::vector<std::string> lines = TraceLines();
  EXPECT_FALSE(stiffener);
  EXPECT_EQ(Features(), before);
  // Asks by type as well, since an unchanged total alone would not show which features are there.
  EXPECT_EQ(FeaturesOfType("Stiffener"), 0);
  EXPECT_TRUE(Has(lines, "ZYLMmShapeFactoryExt::AddNewStiffener -- ZYLError"));
  // The closing trace line is required along with the error line: the method still reports its
  // exit after an error.
  EXPECT_TRUE(Has(lines, "<--ZYLMmShapeFactoryExt::AddNewStiffener"));
}

TEST_F(Factory, SketchInputsAreCheckedBeforeAnythingIsMade) {
  ZYLMOSketch_var sketch = Sketch();
  ZYLMOShapeFactory_var f = ShapeFactory();
  ZYLMORib_var rib;
  ZYLMOSlot_var slot;
  ZYLMOShaft_var shaft;
  // The lambdas below capture these handlers by reference, so rows for the same kind write to the
  // same handler and one check after the loop covers them all.
  ZYLMOHole_var hole;
  // (call, status expected)
  const std::vector<std::pair<std::function<HRESULT()>, HRESULT>> rows = {
      {[&] { return f->AddNewRib(sketch.Get(), nullptr, rib.Out()); }, E_FAIL},
      {[&] { return f->AddNewRib(nullptr, sketch.Get(), rib.Out()); }, E_FAIL},
      {[&] { return f->AddNewSlot(sketch.Get(), nullptr, slot.Out()); }, E_FAIL},
      {[&] { return f->AddNewShaft(nullptr, shaft.Out()); }, E_FAIL},
      {[&] { return f->AddNewHoleFromSketch(nullptr, 10, hole.Out()); }, E_FAIL},
  };
  // The rows only store calls; nothing runs until the loop, so this count precedes every refused
  // creation.
  const int before = Features();
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].first(), rows[i].second) << "row " << i;
  EXPECT_FALSE(rib || slot || shaft || hole);
  EXPECT_EQ(Features(), before);
  // The same calls with both sketches make their features.
  EXPECT_EQ(f->AddNewRib(Sketch().Get(), Sketch().Get(), rib.Out()), S_OK);
  EXPECT_EQ(f->AddNewSlot(Sketch().Get(), Sketch().Get(), slot.Out()), S_OK);
  // With success here, the refusals above can be put down to the null sketch and not to the
  // factory or the part.
  EXPECT_TRUE(rib && slot);
}

TEST_F(Factory, AHoleOnASketchIsBlindOfItsDepth) {
  ZYLMOHole_var hole;
  StartTrace();
  ASSERT_EQ(ShapeFactory()->AddNewHoleFromSketch(Sketch().Get(), 10.0, hole.Out()), S_OK);
  // Read before the getters below run, so that the lines come from the creation alone.
  const std::vector<std::string> lines = TraceLines();
  ZYLIHole_var feature(FeatureOf(hole).Get());
  ASSERT_TRUE(feature);
  ZYLISpecObject_var limit;
  // The depth is not asked of the hole itself: it is the offset of the limit the hole returns,
  // 10.0 in and 10.0 out.
  feature->GetStartLimit(limit);
  ZYLIPrtLimit_var limitItf(limit.Get());
  ASSERT_TRUE(limitItf);
  EXPECT_EQ(limitItf->GetExtentType(), 0);
  EXPECT_DOUBLE_EQ(limitItf->GetOffset(), 10.0);
  // The limit is made before the hole.
  const std::vector<std::string> order = {"ZYLMmShapeFactoryExt::AddNewHoleFromSketch -- after CreateHoleLimit",
                                          "ZYLMmShapeFactoryExt::AddNewHoleFromSketch -- after CreateHole",
                                          "ZYLMmShapeFactoryExt::AddNewHoleFromSketch -- after QI"};
  std::vector<std::string> seen;
  // Keeps the step lines in the order they were traced, so a missing, extra or swapped step makes
  // the comparison fail.
  for (const std::string& l : lines)
    if (l.find("-- after") != std::string::npos) seen.push_back(l);
  EXPECT_EQ(seen, order);
}

TEST_F(Factory, HoleMethodsTakeTheirPointAndStopOnAnEmptySupport) {
  // The origin in x, y, z order (on a support at z = 3, where the hole lies).
  ZYLMOReference_var support = Reference(SketchFeature(kSquare, 3.0));
  ZYLMOHole_var hole;
  // Three different coordinates, so that any swap of x, y and z shows in the origin read back.
  ASSERT_EQ(ShapeFactory()->AddNewHoleFromPoint(1, 2, 3, support.Get(), 7.0, hole.Out()), S_OK);
  // Starts at zero, which matches none of the expected 1, 2 and 3; a getter that wrote nothing
  // would be noticed.
  ZYLMathPoint origin(0, 0, 0);
  ZYLMathVector direction(0, 0, 1);
  ZYLIHole_var(FeatureOf(hole).Get())->GetOrigin(origin, direction);
  EXPECT_DOUBLE_EQ(origin.GetX(), 1.0);
  EXPECT_DOUBLE_EQ(origin.GetY(), 2.0);
  EXPECT_DOUBLE_EQ(origin.GetZ(), 3.0);
  ZYLISpecObject_var limit;
  ZYLIHole_var(FeatureOf(hole).Get())->GetStartLimit(limit);
  EXPECT_DOUBLE_EQ(ZYLIPrtLimit_var(limit.Get())->GetOffset(), 7.0);
  // A reference that names nothing, or none: E_INVALIDARG, nothing made.
  ZYLMOReference_var none = GetNullReference();
  ZYLMOShapeFactory_var f = ShapeFactory();
  const int before = Features();
  for (ZYLMOReference* empty : {none.Get(), static_cast<ZYLMOReference*>(nullptr)}) {
    ZYLMOHole_var made;
    EXPECT_EQ(f->AddNewHole(empty, 5, made.Out()), E_INVALIDARG);
    EXPECT_EQ(f->AddNewHoleFromPoint(0, 0, 0, empty, 5, made.Out()), E_INVALIDARG);
    // The empty reference is tried in each position with a valid support in the other, so neither
    // argument can go unchecked.
    EXPECT_EQ(f->AddNewHoleFromRefPoint(support.Get(), empty, 5, made.Out()), E_INVALIDARG);
    EXPECT_EQ(f->AddNewHoleFromRefPoint(empty, support.Get(), 5, made.Out()), E_INVALIDARG);
    EXPECT_EQ(f->AddNewHoleWithConstraint(0, 0, 0, empty, support.Get(), 5, made.Out()), E_INVALIDARG);
    EXPECT_EQ(f->AddNewHoleWith2Constraints(0, 0, 0, support.Get(), empty, support.Get(), 5, made.Out()),
              E_INVALIDARG);
    EXPECT_FALSE(made);
  }
  EXPECT_EQ(Features(), before);
}

TEST_F(Factory, ABooleanBringsTheBodyInAndBecomesCurrent) {
  ZYLISpecObject_var second(static_cast<ZYLBaseUnknown*>(ZYLMfCreateTool(part, ZYLUnicodeString("Body.2"))));
  ZYLMOBody_var body(second.Get());
  ASSERT_TRUE(body);
  ZYLMOAdd_var add;
  ASSERT_EQ(ShapeFactory()->AddNewAdd(body.Get(), add.Out()), S_OK);
  ZYLISpecObject_var feature = FeatureOf(add);
  EXPECT_TRUE(feature->IsSubTypeOf("Add"));
  // Both sides are reduced to their spec object, so the comparison is of the feature itself and
  // not of two interface pointers.
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), feature->GetSpecObject());
  // Its body, through the scripting object: exit 1.
  ScriptExits::Get() = ScriptExits{};
  ZYLMOBody_var operand;
  ASSERT_EQ(add->get_Body(operand.Out()), S_OK);
  EXPECT_EQ(ScriptExits::Get()._before, std::vector<int>{1});
  // The operand read back must be the very body passed in, not merely some body.
  EXPECT_TRUE(operand == body);
  // No body, or one that is no feature: nothing made.
  const int before = Features();
  ZYLMORemove_var remove;
  EXPECT_EQ(ShapeFactory()->AddNewRemove(nullptr, remove.Out()), E_FAIL);
  EXPECT_FALSE(remove);
  EXPECT_EQ(Features(), before);
}

TEST_F(Factory, EachBooleanKindAnswersItsInterface) {
  ZYLMOShapeFactory_var f = ShapeFactory();
  // (make, kind)
  const std::vector<std::pair<std::function<ZYLBaseUnknown_var(ZYLMOBody*)>, const char*>> rows = {
      {[&](ZYLMOBody* b) {
         ZYLMOAssemble_var o;
         f->AddNewAssemble(b, o.Out());
         return ZYLBaseUnknown_var(o.Get());
       },
       "Assemble"},
      {[&](ZYLMOBody* b) {
         ZYLMORemove_var o;
         f->AddNewRemove(b, o.Out());
         return ZYLBaseUnknown_var(o.Get());
       },
       "Remove"},
      {[&](ZYLMOBody* b) {
         ZYLMOIntersect_var o;
         f->AddNewIntersect(b, o.Out());
         return ZYLBaseUnknown_var(o.Get());
       },
       "Intersect"},
  };
  int n = 2;
  for (const auto& [make, kind] : rows) {
    // Every kind gets a body of its own, named Body.2, Body.3 and Body.4 in row order.
    const std::string name = "Body." + std::to_string(n++);
    ZYLMOBody_var body(static_cast<ZYLBaseUnknown*>(ZYLMfCreateTool(part, ZYLUnicodeString(name.c_str()))));
    ZYLBaseUnknown_var made = make(body.Get());
    ASSERT_TRUE(made) << kind;
    EXPECT_TRUE(ZYLISpecObject_var(made.Get())->IsSubTypeOf(kind)) << kind;
    // The operand is read through the interface common to the boolean kinds, so one check fits all
    // rows.
    ZYLMOBooleanShape_var shape(made.Get());
    ZYLMOBody_var operand;
    ASSERT_EQ(shape->get_Body(operand.Out()), S_OK) << kind;
    EXPECT_TRUE(operand == body) << kind;
  }
}

TEST_F(Factory, ATrimWithoutBodyHasNoSecondOperand) {
  ZYLMOTrim_var trim;
  StartTrace();
  // A null body is accepted here, whereas AddNewRemove answers E_FAIL to one.
  ASSERT_EQ(ShapeFactory()->AddNewTrim(nullptr, trim.Out()), S_OK);
  const std::vector<std::string> lines = TraceLines();
  EXPECT_TRUE(Has(lines, "AddNewTrim operation TRIM OK"));
  EXPECT_TRUE(Has(lines, "<-- ZYLMmShapeFactoryExt::AddNewTrim"));
  ZYLIPrtBooleanOperation_var operation(FeatureOf(trim).Get());
  ASSERT_TRUE(operation);
  EXPECT_FALSE(operation->GetTool());
  // Even without a second operand the trim becomes the current feature.
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), FeatureOf(trim)->GetSpecObject());
}

TEST_F(Factory, SurfaceSidesAreReadThroughTheScriptsPointer) {
  ZYLMOReference_var element = Reference(SketchFeature(kSquare));
  ZYLMOShapeFactory_var f = ShapeFactory();
  // (side given, side stored)
  const std::vector<std::pair<int32_t, int>> sides = {{5, 1}, {0, 0}, {1, 1}, {-3, 1}};
  for (const auto& [given, stored] : sides) {
    ZYLMOSplit_var split;
    ZYLMOSewing_var sewing;
    ASSERT_EQ(f->AddNewSplit(element.Get(), &given, split.Out()), S_OK) << given;
    ASSERT_EQ(f->AddNewSewSurface(element.Get(), &given, sewing.Out()), S_OK) << given;
    EXPECT_EQ(ZYLISuSplit_var(FeatureOf(split).Get())->GetSplitType(), stored) << given;
    // A sewing answers the same split interface, so its side is read in the same way.
    EXPECT_EQ(ZYLISuSplit_var(FeatureOf(sewing).Get())->GetSplitType(), stored) << given;
  }
  // No side pointer, or an element that does not convert: E_INVALIDARG,
  // nothing made.
  const int before = Features();
  const int32_t side = 1;
  ZYLMOReference_var none = GetNullReference();
  // Wraps a bare object that is not a feature. ZYLAdopt makes the handler take over the reference
  // that new created instead of adding another.
  ZYLMOReference_var notAFeature(new ZYLMOReference(ZYLMake<ZYLBaseUnknown>().Get()), ZYLAdopt);
  ZYLMOSplit_var split;
  ZYLMOSewing_var sewing;
  ZYLMOCloseSurface_var close;
  EXPECT_EQ(f->AddNewSplit(element.Get(), nullptr, split.Out()), E_INVALIDARG);
  EXPECT_EQ(f->AddNewSewSurface(element.Get(), nullptr, sewing.Out()), E_INVALIDARG);
  // The side pointer is valid in these calls, which leaves the element as the only reason for
  // refusal.
  for (ZYLMOReference* bad : {none.Get(), notAFeature.Get(), static_cast<ZYLMOReference*>(nullptr)}) {
    EXPECT_EQ(f->AddNewSplit(bad, &side, split.Out()), E_INVALIDARG);
    EXPECT_EQ(f->AddNewSewSurface(bad, &side, sewing.Out()), E_INVALIDARG);
    EXPECT_EQ(f->AddNewCloseSurface(bad, close.Out()), E_INVALIDARG);
  }
  EXPECT_FALSE(split || sewing || close);
  EXPECT_EQ(Features(), before);
  // A thick surface is made without its element (set afterwards).
  ZYLMOThickSurface_var thick;
  // Comes after the count check because this call succeeds with the same empty reference that the
  // others refuse.
  EXPECT_EQ(f->AddNewThickSurface(none.Get(), 1, 2.0, 0.5, thick.Out()), S_OK);
  EXPECT_TRUE(thick);
}

TEST_F(Factory, DressUpAndTransformationMethodsAreNotMadeHere) {
  ZYLMOShapeFactory_var f = ShapeFactory();
  ZYLMOScaling_var scaling;
  ZYLMOMirror_var mirror;
  ScriptExits::Get() = ScriptExits{};
  EXPECT_EQ(f->AddNewScaling(nullptr, 1, scaling.Out()), E_NOTIMPL);
  EXPECT_EQ(f->AddNewMirror(nullptr, mirror.Out()), E_NOTIMPL);
  // Exits are recorded in call order, scaling then mirror, even though both methods answer
  // E_NOTIMPL.
  EXPECT_EQ(ScriptExits::Get()._before, (std::vector<int>{14, 23}));
  EXPECT_FALSE(scaling || mirror);
}

TEST_F(Factory, LengthsThatAreNoNumbersAreRefusedBeforeAnythingIsMade) {
  ZYLMOShapeFactory_var f = ShapeFactory();
  ZYLMOReference_var support = Reference(SketchFeature(kSquare));
  // NaN needs rows of its own: every ordered comparison with it is false, so a plain range test
  // would let it pass. Infinity is tried with both signs, negative on the pad and positive on the
  // pocket.
  const double nan = std::nan(""), inf = HUGE_VAL;
  ZYLMOPad_var pad;
  ZYLMOPocket_var pocket;
  ZYLMOHole_var hole;
  ZYLMOThickSurface_var thick;
  const std::vector<std::function<HRESULT()>> rows = {
      [&] { return f->AddNewPad(Sketch().Get(), nan, pad.Out()); },
      [&] { return f->AddNewPad(Sketch().Get(), -inf, pad.Out()); },
      [&] { return f->AddNewPocket(Sketch().Get(), inf, pocket.Out()); },
      [&] { return f->AddNewHole(support.Get(), nan, hole.Out()); },
      [&] { return f->AddNewHoleFromSketch(Sketch().Get(), nan, hole.Out()); },
      [&] { return f->AddNewThickSurface(support.Get(), 1, nan, 0, thick.Out()); },
  };
  const int before = Features();
  // Sketches and support are valid in each row, so E_INVALIDARG can only come from the length.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i](), E_INVALIDARG) << "row " << i;
  EXPECT_FALSE(pad || pocket || hole || thick);
  EXPECT_EQ(Features(), before);
}
