// Scripting objects held across their feature's removal: every call on
// them answers E_FAIL and changes nothing, whether the removal is an
// undoable one (the object answers again once it is undone) or a script's.
#include <functional>
#include <string>

#include "ScriptBlockCells.h"
#include "ScriptPartFixture.h"
#include "ZYL3DWFFactory.h"
#include "ZYLMathPlane.h"
#include "ZYLPartAutomation.h"
#include "ZYLUndoDocument.h"

namespace {

// The fixture adds a built pad to the part. Its public methods forward to protected helpers
// because the lambdas of kKinds are not members and could not call those directly.
class RemovedObjects : public ScriptPartTest {
 public:
  // What the table of kinds reaches.
  ZYLMOPad* Pad() { return pad.Get(); }
  ZYLMOShapeFactory_var Factory() { return ShapeFactory(); }
  ZYLMOReference_var Edge() { return TopEdge(); }
  ZYLMOReference_var Plane() { return PlaneXY(); }

 protected:
  void SetUp() override {
    ScriptPartTest::SetUp();
    ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch().Get(), 10.0, pad.Out()), S_OK);
    // The update builds the solid; TopEdge searches the part's current body, so it has to come
    // first.
    ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
  }
  void TearDown() override {
    // The pad's handler is let go while the session still exists, since the base TearDown deletes
    // it.
    pad = nullptr;
    ScriptPartTest::TearDown();
  }
  ZYLMOReference_var TopEdge() {
    // Both tests must hold at both ends: (0, 0, 10) and (10, 0, 10) pass z = 10 and y = 0, while
    // every other top edge has an end at y = 10.
    return ScriptCellReference(part, 1, ScriptBoth(ScriptAt(2, 10), ScriptAt(1, 0)));
  }
  ZYLMOReference_var PlaneXY() {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLMOReference_var xy;
    GetReferenceFromSpec(planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                          ZYLMathVector(0, 1, 0)),
                                             ZYLUnicodeString("")),
                         xy.Out());
    return xy;
  }

  ZYLMOPad_var pad;
};

// One kind of scripting object: made (its feature), one of its setters
// and the getter that reads what that setter changes.
struct Kind {
  const char* name;
  std::function<ZYLBaseUnknown_var(RemovedObjects&)> make;
  // The status is handed back unchecked, because the test expects E_FAIL after a removal and S_OK
  // after its undoing.
  std::function<HRESULT(ZYLBaseUnknown*)> change;
  std::function<HRESULT(ZYLBaseUnknown*, int32_t&)> read;
};

// The pad stands last: it is the fixture's own, the other kinds are built on it, and the final
// removal of each round is not undone.
const Kind kKinds[] = {
    {"fillet",
     [](RemovedObjects& t) {
       ZYLMOConstRadEdgeFillet_var fillet;
       EXPECT_EQ(t.Factory()->AddNewEdgeFilletWithConstantRadius(t.Edge().Get(), 0, 2.0, fillet.Out()), S_OK);
       return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(fillet.Get()));
     },
     [](ZYLBaseUnknown* o) { return ZYLMOEdgeFillet_var(o)->put_EdgePropagation(1); },
     [](ZYLBaseUnknown* o, int32_t& v) { return ZYLMOEdgeFillet_var(o)->get_EdgePropagation(&v); }},
    {"pattern",
     [](RemovedObjects& t) {
       ZYLMORectPattern_var pattern;
       const ZYLMOReference_var xy = t.Plane();
       EXPECT_EQ(t.Factory()->AddNewRectPattern(t.Pad(), 3, 1, 20.0, 20.0, 1, 1, xy.Get(), xy.Get(), 1, 1, 0.0,
                                                     pattern.Out()),
                 S_OK);
       return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(pattern.Get()));
     },
     [](ZYLBaseUnknown* o) {
       const HRESULT off = ZYLMOPattern_var(o)->DesactivatePosition(1, 0);
       const HRESULT flipped = ZYLMORectPattern_var(o)->put_FirstOrientation(0);
       // Two setters of two interfaces share one status. E_FAIL from both gives E_FAIL, but E_FAIL
       // with S_OK gives E_UNEXPECTED, which neither expectation of the test accepts.
       return off == flipped ? off : E_UNEXPECTED;
     },
     [](ZYLBaseUnknown* o, int32_t& v) { return ZYLMORectPattern_var(o)->get_FirstOrientation(&v); }},
    {"pad", [](RemovedObjects& t) { return ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(t.Pad())); },
     [](ZYLBaseUnknown* o) { return ZYLMOPad_var(o)->put_DirectionOrientation(1); },
     [](ZYLBaseUnknown* o, int32_t& v) { return ZYLMOPad_var(o)->get_DirectionOrientation(&v); }},
};

}  // namespace

// Each kind removed in a transaction (then undone: it answers again, as it
// was) and then by script.
TEST_F(RemovedObjects, AnObjectOfARemovedFeatureRefusesEveryCall) {
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // This handler is held through both removals, so the calls below reach the same object and not
    // one asked for anew.
    const ZYLBaseUnknown_var object = kind.make(*this);
    ASSERT_TRUE(object);
    const ZYLISpecObject_var feature(object.Get());
    ZYLMOBase_var base(object.Get());
    ASSERT_TRUE(feature && base);
    int32_t before = -1;
    ASSERT_EQ(kind.read(object.Get(), before), S_OK);
    // A failed ASSERT in here leaves only the lambda; the test body goes on after the call.
    const auto refused = [&] {
      EXPECT_EQ(kind.change(object.Get()), E_FAIL);
      // The -1 is a marker: a refused getter must leave the caller's variable as it was, as the
      // null name below must stay null.
      int32_t read = -1;
      EXPECT_EQ(kind.read(object.Get(), read), E_FAIL);
      EXPECT_EQ(read, -1);
      BSTR name = nullptr;
      EXPECT_EQ(base->get_Name(&name), E_FAIL);
      EXPECT_EQ(name, nullptr);
      // By name, as a macro calls it.
      char* method[] = {const_cast<char*>("get_Name")};
      int32_t id = -1;
      // Finding the name still succeeds on a removed feature; only the Invoke that follows is
      // refused.
      ASSERT_EQ(base->GetIDsOfNames(IID_ZYLBaseUnknown, method, 1, 0, &id), S_OK);
      VARIANT result;
      VariantInit(&result);
      DISPPARAMS none{nullptr, nullptr, 0, 0};
      EXPECT_EQ(base->Invoke(id, IID_ZYLBaseUnknown, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
                E_FAIL);
      VariantClear(&result);
    };

    // The mark is taken before the removal, so that aborting to it brings the feature back.
    const int32_t mark = undo->NewTransaction();
    ZYLScriptRemoveFeature(feature);
    ASSERT_TRUE(feature->GetSpecObject()->IsNull());
    refused();
    undo->AbortTransaction(mark);
    ASSERT_FALSE(feature->GetSpecObject()->IsNull());
    int32_t read = -1;
    EXPECT_EQ(kind.read(object.Get(), read), S_OK);
    // This is read before the next change: the value equals the first one only if the setter
    // refused during the removal wrote nothing.
    EXPECT_EQ(read, before);
    EXPECT_EQ(kind.change(object.Get()), S_OK);

    // No transaction is opened here and nothing is undone, so the next kind starts without this
    // feature.
    ZYLScriptRemoveFeature(feature);
    refused();
  }
}
