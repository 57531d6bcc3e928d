// The scripting machinery as a script meets it on a part: one scripting
// object per feature and interface, the exits' numbers and replaced
// statuses, calls by name limited to the bound interface, aliases, the
// factory's parent, the objects' construction order and the journal.
#include "ScriptPartFixture.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtSketchBasedFeatures.h"

namespace {

// Checks the rules that scripting objects share, with pads, their limits and the part's shape
// factory as samples. A test usually makes a pad through AddNewPad and then looks at it from
// another side: a second interface lookup, the exit recorder, calls by name, the parent, the
// construction trace or the journal. The number of a method links two of these, since the exit
// number and the id for calls by name agree, as with 7 for a pad's get_FirstLimit. The exit
// recorder is shared, so tests that compare its lists empty it first.
class Machinery : public ScriptPartTest {
 protected:
  // A pad made by the factory (height 35).
  ZYLMOPad_var Pad(double iHeight = 35.0) {
    ZYLMOPad_var pad;
    EXPECT_EQ(ShapeFactory()->AddNewPad(Sketch(), iHeight, pad.Out()), S_OK);
    return pad;
  }
  // Returns -1 for a name the interface does not have. The status of the lookup is ignored; the
  // const_cast is needed because the parameter takes names as plain char pointers.
  static int32_t IdOf(ZYLBaseUnknown* iTie, const char* iName) {
    char* names[] = {const_cast<char*>(iName)};
    int32_t id = -1;
    iTie->GetIDsOfNames(IID_ZYLBaseUnknown, names, 1, 0, &id);
    return id;
  }
};

}  // namespace

TEST_F(Machinery, AFeatureGivesOneScriptingObjectPerInterface) {
  ZYLMOPad_var pad = Pad();
  ASSERT_TRUE(pad);
  ZYLISpecObject_var feature(pad.Get());
  ASSERT_TRUE(feature);
  // Goes from the pad to its feature and back. The second lookup must find the existing object
  // instead of making another.
  ZYLMOPad_var again(static_cast<ZYLBaseUnknown*>(feature.Get()));
  EXPECT_EQ(again.Get(), pad.Get());
  // Both temporary handles live until the comparison is done, so equal pointers mean one object
  // and not an address used again.
  EXPECT_EQ(ShapeFactory().Get(), ShapeFactory().Get());
}

TEST_F(Machinery, ExitsSeeTheInterfacesNumbers) {
  ZYLMOShapeFactory_var factory = ShapeFactory();
  ZYLMOPad_var pad = Pad();
  ASSERT_TRUE(pad);
  ZYLMOSketch_var sketch;
  BSTR name = nullptr;
  ZYLMOThickSurface_var thick;
  // The same part feature is reached through two interfaces. Their numbers are separate: get_Name
  // is exit 3 on ZYLMOFactory but 38 on the shape factory.
  ZYLMOBase_var base(static_cast<ZYLBaseUnknown*>(PartFeature()));
  ZYLMOFactory_var asFactory(static_cast<ZYLBaseUnknown*>(PartFeature()));
  // (call, exit expected)
  const std::vector<std::pair<std::function<void()>, int>> rows = {
      {[&] { pad->get_Sketch(sketch.Out()); }, 12},
      {[&] { pad->get_FirstLimit(nullptr); }, 7},
      {[&] { pad->get_Name(&name); }, 15},
      {[&] { factory->AddNewThickSurface(nullptr, 0, 1, 2, thick.Out()); }, 35},
      {[&] { factory->get_Name(&name); }, 38},
      {[&] { asFactory->get_Name(&name); }, 3},
      {[&] { base->get_Parent(nullptr); }, 2},
  };
  // Some rows pass a null output on purpose and their statuses are not checked: the exits have to
  // run around a call even when it has nowhere to write.
  for (const auto& [call, exit] : rows) {
    ScriptExits::Get() = ScriptExits{};
    call();
    // The name is shared by the rows, so it is freed and set to null after each one; otherwise the
    // next round would free the same string twice.
    SysFreeString(name);
    name = nullptr;
    EXPECT_EQ(ScriptExits::Get()._before, std::vector<int>{exit}) << "exit " << exit;
    EXPECT_EQ(ScriptExits::Get()._after, std::vector<int>{exit}) << "exit " << exit;
  }
  // AddNewPad itself: exit 1 around the whole creation.
  ScriptExits::Get() = ScriptExits{};
  ZYLMOPad_var second;
  factory->AddNewPad(Sketch(), 5, second.Out());
  // The creation may run further exits inside, so only the ends are compared: the outer call is
  // the first to enter and the last to leave.
  EXPECT_EQ(ScriptExits::Get()._before.front(), 1);
  EXPECT_EQ(ScriptExits::Get()._after.back(), 1);
}

TEST_F(Machinery, AnAfterExitReplacesTheStatus) {
  ZYLMOPad_var pad = Pad();
  ASSERT_TRUE(pad);
  // Set after the pad exists, so that an exit with the same number during its creation is not
  // affected.
  ScriptExits::Get()._replaceExit = 2;  // put_DirectionType
  ScriptExits::Get()._replacement = E_UNEXPECTED;
  EXPECT_EQ(pad->put_DirectionType(1), E_UNEXPECTED);  // S_FALSE replaced
  // Switches the replacement off; the next call then shows the status the method gives by itself.
  ScriptExits::Get()._replaceExit = 0;
  EXPECT_EQ(pad->put_DirectionType(1), S_FALSE);
}

TEST_F(Machinery, ByNameAScriptReachesOnlyTheBoundInterface) {
  ZYLMOShapeFactory_var factory = ShapeFactory();
  ZYLMOPad_var pad = Pad();
  ASSERT_TRUE(pad);
  EXPECT_EQ(IdOf(pad.Get(), "AddNewPad"), -1);
  EXPECT_EQ(IdOf(factory.Get(), "get_FirstLimit"), -1);
  EXPECT_EQ(IdOf(pad.Get(), "get_FirstLimit"), 7);
  ZYLMOFactory_var asFactory(static_cast<ZYLBaseUnknown*>(PartFeature()));
  EXPECT_EQ(IdOf(asFactory.Get(), "AddNewPad"), -1);  // ZYLMOFactory forwards ZYLMOBase's five only
  EXPECT_EQ(IdOf(factory.Get(), "AddNewPad"), 1);

  // A pad made by name: the sketch as an object argument, the height a number.
  ZYLMOSketch_var sketch = Sketch();
  // The arguments stand in the order of the call, sketch first and height second, unlike the
  // last-to-first order usual for DISPPARAMS in COM.
  VARIANT args[2] = {ZYLMakeVariant(static_cast<ZYLBaseUnknown*>(sketch.Get())), ZYLMakeVariant(20.0)};
  DISPPARAMS params{args, nullptr, 2, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(factory->Invoke(1, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  ASSERT_EQ(result.vt, VT_DISPATCH);
  // The handle takes its own reference before VariantClear releases the one in the result. The
  // other way round, the new pad could be gone before it is used.
  ZYLMOPad_var made(result.pdispVal);
  VariantClear(&result);
  VariantClear(&args[0]);
  ASSERT_TRUE(made);
  // Its first limit's length, read by name down the chain.
  DISPPARAMS none{};
  // Id 7 is get_FirstLimit on a pad, and a property read passes no arguments.
  ASSERT_EQ(made->Invoke(7, IID_ZYLBaseUnknown, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  ZYLMOLimit_var limit(result.pdispVal);
  VariantClear(&result);
  ZYLMOLength_var length;
  ASSERT_EQ(limit->get_Dimension(length.Out()), S_OK);
  double value = 0;
  length->get_Value(&value);
  EXPECT_DOUBLE_EQ(value, 20.0);
  // Too few arguments, or a string for the sketch: refused, nothing made.
  const int pads = FeaturesOfType("Pad");
  params.cArgs = 1;
  // args[0] was cleared above and holds no sketch, yet the count is what gets reported, so it is
  // checked before the types.
  EXPECT_EQ(factory->Invoke(1, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  args[0] = ZYLMakeVariant(ZYLUnicodeString("Sketch.1"));
  params.cArgs = 2;
  // A sketch's name as text is not looked up; the argument has to be the object itself.
  EXPECT_EQ(factory->Invoke(1, IID_ZYLBaseUnknown, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            DISP_E_TYPEMISMATCH);
  VariantClear(&args[0]);
  EXPECT_EQ(FeaturesOfType("Pad"), pads);
}

TEST_F(Machinery, InterfacesCarryTheirScriptingNames) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"ZYLMOShapeFactory", "ShapeFactory"}, {"ZYLMOSewing", "SewSurface"}, {"ZYLMOPad", "Pad"},
      {"ZYLMOLimit", "Limit"},               {"ZYLMOBooleanShape", "BooleanShape"}};
  // The alias is not simply the interface name without its prefix, as ZYLMOSewing shows, so it
  // cannot be derived from the name.
  for (const auto& [itf, alias] : rows) EXPECT_STREQ(ZYLGetScriptAlias(itf), alias) << itf;
  BSTR name = nullptr;
  ASSERT_EQ(ShapeFactory()->get_Name(&name), S_OK);
  ZYLUnicodeString text;
  BuildFromBSTR(name, text);
  SysFreeString(name);
  EXPECT_STREQ(text.ConvertToChar(), "ShapeFactory");
}

TEST_F(Machinery, TheFactorysParentIsThePartsScriptingObject) {
  ZYLHandler<ZYLBaseDispatch> parent;
  ASSERT_EQ(ShapeFactory()->get_Parent(parent.Out()), S_OK);
  ZYLMOPart_var part(static_cast<ZYLBaseUnknown*>(PartFeature()));
  ASSERT_TRUE(part);
  // The two handles have different interface types, so both are taken to the base object before
  // their addresses are compared.
  EXPECT_EQ(static_cast<ZYLBaseUnknown*>(parent.Get()), static_cast<ZYLBaseUnknown*>(part.Get()));
  // A pad's parent is the body that lists it, a limit's parent its pad.
  ZYLMOPad_var pad = Pad();
  ASSERT_EQ(pad->get_Parent(parent.Out()), S_OK);
  // The local variable part hides the fixture's member of that name; this-> reaches the member,
  // which leads to the main body.
  ZYLMOBody_var body(static_cast<ZYLBaseUnknown*>(this->part->GetPrtPart()->GetMainTool()->GetFeature()));
  EXPECT_TRUE(ZYLMOBody_var(parent.Get()) == body);
  ZYLMOLimit_var limit;
  ASSERT_EQ(pad->get_FirstLimit(limit.Out()), S_OK);
  ASSERT_EQ(limit->get_Parent(parent.Out()), S_OK);
  EXPECT_TRUE(ZYLMOPad_var(parent.Get()) == pad);
}

TEST_F(Machinery, ScriptingObjectsAreMadeBaseFirstAndUnmadeDerivedFirst) {
  // The feature is made before the trace starts; only the lookup in the block below is meant to
  // construct scripting objects.
  ZYLISpecObject_var feature = PrtFactory()->CreatePad(SketchFeature(kSquare));
  StartTrace();
  {
    ZYLMOPad_var pad(feature.Get());
    ASSERT_TRUE(pad);
  }
  std::vector<std::string> lines = TraceLines();
  const std::vector<std::string> made = {"ZYLMmSketchBasedFeatureExt::Constructor", "ZYLMmPrismExt::Constructor",
                                         "ZYLMmPadExt::Constructor"};
  std::vector<std::string> seen;
  for (const std::string& l : lines)
    if (l.find("::Constructor") != std::string::npos) seen.push_back(l);
  // An exact match also shows that each of the three classes is constructed once.
  EXPECT_EQ(seen, made);
}

TEST_F(Machinery, JournalRecordsNameTheCallThatReturnedAnObject) {
  ZYLMOPad_var pad = Pad();
  ASSERT_TRUE(pad);
  ZYLIGenTrac_var journal(pad.Get());
  ASSERT_TRUE(journal);
  ZYLMOLimit_var first, second;
  ZYLMOSketch_var sketch;
  pad->get_FirstLimit(first.Out());
  pad->get_SecondLimit(second.Out());
  pad->get_Sketch(sketch.Out());
  // (object, method expected)
  const std::vector<std::pair<ZYLBaseUnknown*, const char*>> rows = {
      {first.Get(), "get_FirstLimit"}, {second.Get(), "get_SecondLimit"}, {sketch.Get(), "get_Sketch"}};
  for (const auto& [object, method] : rows) {
    ZYLICallTrac2_var record(journal->GiveTrace(object), ZYLAdopt);
    ASSERT_TRUE(record) << method;
    EXPECT_EQ(record->GetInterfaceName(), "ZYLMOPad");
    EXPECT_EQ(record->GetMethodName(), method);
    EXPECT_EQ(record->GetCount(), 1);
    // The record must point to the scripting object that was called, not to the feature behind it.
    EXPECT_EQ(record->GetObject(), static_cast<ZYLBaseUnknown*>(pad.Get()));
    ASSERT_TRUE(record->HasResult());
    EXPECT_EQ(record->GetResult()._object.Get(), object);
    EXPECT_EQ(record->GetResult()._position, 1);
    EXPECT_EQ(record->GetResult()._direction, 0);
  }
  // The limit knows its own length and passes the sketch on to its pad.
  ZYLIGenTrac_var limitJournal(first.Get());
  ZYLMOLength_var length;
  first->get_Dimension(length.Out());
  // The limit answers for its length itself, so the record names ZYLMOLimit; for the sketch it has
  // no candidate and the pad's record comes back.
  ZYLICallTrac2_var own(limitJournal->GiveTrace(length.Get()), ZYLAdopt);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->GetInterfaceName(), "ZYLMOLimit");
  EXPECT_EQ(own->GetMethodName(), "get_Dimension");
  ZYLICallTrac2_var passed(limitJournal->GiveTrace(sketch.Get()), ZYLAdopt);
  ASSERT_TRUE(passed);
  EXPECT_EQ(passed->GetInterfaceName(), "ZYLMOPad");
  EXPECT_EQ(passed->GetMethodName(), "get_Sketch");
  // An object the pad does not know: null, nothing recorded.
  ZYLMOPad_var other = Pad(3);
  // The other pad is a valid scripting object, but none of this pad's getters returns it.
  EXPECT_EQ(journal->GiveTrace(other.Get()), nullptr);
  EXPECT_EQ(journal->GiveTrace(nullptr), nullptr);
  // Holds after the successful lookups too, so the records given out above are not kept in the
  // shared list.
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
}
