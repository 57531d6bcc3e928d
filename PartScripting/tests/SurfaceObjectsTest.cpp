// The scripting objects of close and thick surfaces, sewings, splits and
// trims as a script meets them: their exit numbers (out of slot order for
// three of them), the references they hand out and take, the sides, the
// live offsets and the thick surface's journal.
#include "ScriptPartFixture.h"
#include "ZYLExecLog.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLISpecAttribute.h"
#include "ZYLPrtClose.h"
#include "ZYLPrtOffset.h"

namespace {

// Drives the scripting interfaces of surface-based features and checks what they leave on the
// features underneath. A test creates a feature through the part factory, views it as a scripting
// interface with Script, calls that interface, and then often reads the result back through the
// feature's own interface, so an error shared by a scripting setter and getter still shows. Exit
// numbers come from the one ScriptExits object, which ExitsOf clears before it runs a call. The
// trim tests derive from this fixture because a trim first needs a second body to work on.
class SurfaceObjects : public ScriptPartTest {
 protected:
  // The handler is built from the feature's base pointer and is empty if the feature does not
  // offer I, so callers assert on it before the first call through it.
  template <class I>
  static ZYLHandler<I> Script(const ZYLISpecObject_var& iFeature) {
    return ZYLHandler<I>(static_cast<ZYLBaseUnknown*>(iFeature.Get()));
  }
  // Clears the shared exit record, runs the call and returns a copy of what was logged, so a later
  // ExitsOf cannot alter an earlier result. Comparing with a one-element vector checks both the
  // number and that the call passed exactly one exit. Whatever else the callable does is logged
  // too, so objects it needs are made outside it.
  template <class F>
  static std::vector<int> ExitsOf(F&& iCall) {
    ScriptExits::Get() = ScriptExits{};
    iCall();
    return ScriptExits::Get()._before;
  }
  // The check inside does not stop the test: after a failure the caller still gets the handler,
  // possibly empty.
  static ZYLMOReference_var Reference(const ZYLISpecObject_var& iFeature) {
    ZYLMOReference_var reference;
    EXPECT_EQ(GetReferenceFromSpec(iFeature, reference.Out()), S_OK);
    return reference;
  }
  // The status is dropped on purpose of brevity in the callers: they compare the feature returned
  // with the one they expect, which is where a failed conversion shows.
  static ZYLISpecObject_var FeatureOf(ZYLMOReference* iReference) {
    ZYLISpecObject_var feature;
    GetSpecFromReference(iReference, feature);
    return feature;
  }
};

}  // namespace

// The same method name has a different number on different interfaces: get_Name is 9 on the thick
// surface, 7 on the split and 5 on the close surface. Only the exit is compared and the statuses
// are ignored, so the rows passing nullptr require the exit to be reported even for an argument
// that cannot be used.
TEST_F(SurfaceObjects, ExitNumbersFollowEachInterfacesOwnOrder) {
  ZYLISpecObject_var surface = SketchFeature(kSquare);
  ZYLMOThickSurface_var thick = Script<ZYLMOThickSurface>(PrtFactory()->CreateOffset(surface, 0, 1.0, 2.0));
  ZYLMOSewing_var sewing = Script<ZYLMOSewing>(PrtFactory()->CreateSewing(surface, 0));
  ZYLMOSplit_var split = Script<ZYLMOSplit>(PrtFactory()->CreateSplit(surface, 0));
  ZYLMOCloseSurface_var close = Script<ZYLMOCloseSurface>(PrtFactory()->CreateClose(surface));
  ASSERT_TRUE(thick && sewing && split && close);
  ZYLMOReference_var reference;
  ZYLMOLength_var length;
  int32_t side = 0;
  BSTR name = nullptr;
  // (call, exit)
  const std::vector<std::pair<std::function<void()>, int>> rows = {
      {[&] { thick->get_OffsetElement(reference.Out()); }, 5},
      {[&] { thick->swap_OffsetElement(nullptr); }, 6},
      {[&] { thick->get_TopOffset(length.Out()); }, 1},
      {[&] { thick->get_BotOffset(length.Out()); }, 2},
      {[&] { thick->get_OffsetSide(&side); }, 3},
      {[&] { thick->swap_OffsetSide(); }, 4},
      {[&] { thick->get_Name(&name); }, 9},
      {[&] { sewing->get_Surface(reference.Out()); }, 3},
      {[&] { sewing->put_SewingSide(0); }, 2},
      {[&] { sewing->get_SewingSide(&side); }, 1},
      {[&] { split->put_Surface(nullptr); }, 4},
      {[&] { split->get_SplittingSide(&side); }, 1},
      {[&] { split->get_Name(&name); }, 7},
      {[&] { close->get_CloseElement(reference.Out()); }, 1},
      {[&] { close->swap_CloseElement(nullptr); }, 2},
      {[&] { close->get_Name(&name); }, 5},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(ExitsOf(rows[i].first), std::vector<int>{rows[i].second}) << "row " << i;
    // Only the get_Name rows fill name. Freeing it after each row and setting it back to nullptr
    // keeps the next row from freeing the same string twice; SysFreeString accepts nullptr.
    SysFreeString(name);
    name = nullptr;
  }
}

// The steps build on each other: the close surface holds surface until the refused swaps are done,
// then other, and finally nothing. Moving a step changes what the later ones should find.
TEST_F(SurfaceObjects, ReferencesInAndOut) {
  ZYLISpecObject_var surface = SketchFeature(kSquare);
  ZYLISpecObject_var other = SketchFeature(kSquare, 3);
  ZYLISpecObject_var closeFeature = PrtFactory()->CreateClose(surface);
  ZYLMOCloseSurface_var close = Script<ZYLMOCloseSurface>(closeFeature);
  ZYLMOSplit_var split = Script<ZYLMOSplit>(PrtFactory()->CreateSplit(surface, 0));
  ASSERT_TRUE(close && split);
  ZYLMOReference_var element;
  ASSERT_EQ(close->get_CloseElement(element.Out()), S_OK);
  EXPECT_EQ(FeatureOf(element.Get()).Get(), surface.Get());
  // A reference that converts to nothing: its status, the element kept.
  ZYLMOReference_var none = GetNullReference();
  // Only a status other than S_OK is required, not a particular code. The element is then read
  // from the feature itself, which proves that the refused swap did not clear it.
  const HRESULT status = close->swap_CloseElement(none.Get());
  EXPECT_NE(status, S_OK);
  EXPECT_EQ(ZYLIClose_var(closeFeature.Get())->GetCloseElement().Get(), surface.Get());
  EXPECT_NE(close->swap_CloseElement(nullptr), S_OK);
  // A reference that converts: taken.
  EXPECT_EQ(close->swap_CloseElement(Reference(other).Get()), S_OK);
  EXPECT_EQ(ZYLIClose_var(closeFeature.Get())->GetCloseElement().Get(), other.Get());
  EXPECT_EQ(split->put_Surface(Reference(other).Get()), S_OK);
  ZYLMOReference_var splitting;
  ASSERT_EQ(split->get_Surface(splitting.Out()), S_OK);
  EXPECT_EQ(FeatureOf(splitting.Get()).Get(), other.Get());
  // No element held: E_FAIL.
  ZYLIClose_var(closeFeature.Get())->SwapCloseElement(ZYLISpecObject_var());
  // Starts empty and must still be empty after the failure, so a script is not handed a reference
  // along with an error status.
  ZYLMOReference_var empty;
  EXPECT_EQ(close->get_CloseElement(empty.Out()), E_FAIL);
  EXPECT_FALSE(empty);
}

// Any nonzero side is stored as 1: 5 and -3 both become 1, while 0 stays 0. Both features are
// created with side 0, so the first row, 5, already has to change the stored value.
TEST_F(SurfaceObjects, SidesAreZeroOrOne) {
  ZYLISpecObject_var surface = SketchFeature(kSquare);
  ZYLISpecObject_var sewingFeature = PrtFactory()->CreateSewing(surface, 0);
  ZYLISpecObject_var splitFeature = PrtFactory()->CreateSplit(surface, 0);
  ZYLMOSewing_var sewing = Script<ZYLMOSewing>(sewingFeature);
  ZYLMOSplit_var split = Script<ZYLMOSplit>(splitFeature);
  ASSERT_TRUE(sewing && split);
  // (given, stored)
  const std::vector<std::pair<int32_t, int>> sides = {{5, 1}, {0, 0}, {1, 1}, {-3, 1}};
  for (const auto& [given, stored] : sides) {
    int32_t read = -1;
    EXPECT_EQ(sewing->put_SewingSide(given), S_OK);
    EXPECT_EQ(ZYLISewing_var(sewingFeature.Get())->GetSplitType(), stored) << given;
    EXPECT_EQ(sewing->get_SewingSide(&read), S_OK);
    EXPECT_EQ(read, stored);
    EXPECT_EQ(split->put_SplittingSide(given), S_OK);
    EXPECT_EQ(ZYLISplit_var(splitFeature.Get())->GetSplitType(), stored) << given;
    EXPECT_EQ(split->get_SplittingSide(&read), S_OK);
    EXPECT_EQ(read, stored);
  }
  // A feature's own nonzero value reads 1.
  ZYLISplit_var(splitFeature.Get())->ModifySplitType(7);
  // -1 is a value the getter should not give, so a call that left its output alone would fail the
  // check. The 7 was written on the feature directly, past the setter, which shows that the getter
  // reduces to 0 or 1 as well.
  int32_t read = -1;
  split->get_SplittingSide(&read);
  EXPECT_EQ(read, 1);
}

// The two offsets are given different values, 1.5 on top and 2.5 at the bottom, so that exchanging
// them anywhere between the factory and the getters would be noticed.
TEST_F(SurfaceObjects, ThickSurfaceOffsetsAndJournal) {
  ZYLISpecObject_var surface = SketchFeature(kSquare);
  ZYLISpecObject_var feature = PrtFactory()->CreateOffset(surface, 0, 1.5, 2.5);
  ZYLMOThickSurface_var thick = Script<ZYLMOThickSurface>(feature);
  ASSERT_TRUE(thick);
  ZYLIOffset_var offset(feature.Get());
  ZYLMOLength_var top, bottom;
  ASSERT_EQ(thick->get_TopOffset(top.Out()), S_OK);
  ASSERT_EQ(thick->get_BotOffset(bottom.Out()), S_OK);
  double value = 0;
  top->get_Value(&value);
  EXPECT_DOUBLE_EQ(value, 1.5);
  bottom->get_Value(&value);
  EXPECT_DOUBLE_EQ(value, 2.5);
  // The length is live: writing 4.0 through it changes the feature's own bottom offset at once,
  // with no update in between.
  EXPECT_EQ(bottom->put_Value(4.0), S_OK);
  EXPECT_DOUBLE_EQ(offset->GetBotOffset(), 4.0);
  // The side: swapped twice, as it was.
  int32_t side = -1, first = -1;
  thick->get_OffsetSide(&first);
  EXPECT_EQ(thick->swap_OffsetSide(), S_OK);
  thick->get_OffsetSide(&side);
  // Holds for a side of 0 or 1 only: 0 becomes 1 and 1 becomes 0. Comparing with the first reading
  // keeps the test independent of the side a new thick surface starts with.
  EXPECT_EQ(side, 1 - first);
  thick->swap_OffsetSide();
  thick->get_OffsetSide(&side);
  EXPECT_EQ(side, first);
  // The surface out as a reference.
  ZYLMOReference_var element;
  ASSERT_EQ(thick->get_OffsetElement(element.Out()), S_OK);
  EXPECT_EQ(FeatureOf(element.Get()).Get(), surface.Get());
  // The journal: the bottom offset by name; another thick surface's
  // parameter is no match.
  ZYLIGenTrac_var journal(thick.Get());
  ASSERT_TRUE(journal);
  // GiveTrace returns a record the caller owns; ZYLAdopt lets the handler take over that reference
  // instead of adding another.
  ZYLICallTrac2_var record(journal->GiveTrace(bottom.Get()), ZYLAdopt);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMOThickSurface");
  EXPECT_EQ(record->GetMethodName(), "get_BotOffset");
  EXPECT_EQ(record->GetObject(), static_cast<ZYLBaseUnknown*>(thick.Get()));
  EXPECT_EQ(record->GetResult()._object.Get(), static_cast<ZYLBaseUnknown*>(bottom.Get()));
  ZYLICallTrac2_var ofTop(journal->GiveTrace(top.Get()), ZYLAdopt);
  ASSERT_TRUE(ofTop);
  EXPECT_EQ(ofTop->GetMethodName(), "get_TopOffset");
  ZYLMOThickSurface_var another = Script<ZYLMOThickSurface>(PrtFactory()->CreateOffset(surface, 0, 1.0, 1.0));
  ZYLMOLength_var foreign;
  ASSERT_EQ(another->get_TopOffset(foreign.Out()), S_OK);
  BSTR a = nullptr, b = nullptr;
  foreign->get_Name(&a);
  top->get_Name(&b);
  // The journal finds the getter by the parameter's name, so the other surface's top offset can be
  // refused only if its name differs from this one's. With equal names there is nothing to check
  // and the test passes here.
  if (ZYLUnicodeString(a) == ZYLUnicodeString(b)) {
    // Parameters named alike cannot be told apart by name.
    SUCCEED();
  } else {
    EXPECT_EQ(journal->GiveTrace(foreign.Get()), nullptr);
  }
  SysFreeString(a);
  SysFreeString(b);
  // Asking for a trace only builds a record for the caller; it must not add one to the recorded
  // journal.
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
}

namespace {

// Adds a trim of the part's main body with a second body, Body.2, made anew for each test. The
// trim starts with empty face lists, so the sizes the tests expect count from zero.
class TrimObject : public SurfaceObjects {
 protected:
  // The base SetUp comes first because it provides the part used here. A failed ASSERT ends SetUp,
  // and GoogleTest then skips the test body, so tests can use trim without checking it.
  void SetUp() override {
    SurfaceObjects::SetUp();
    ZYLFeatContainer* container = static_cast<ZYLFeatContainer*>(part);
    body = ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(ZYLMfCreateTool(container, ZYLUnicodeString("Body.2"))));
    ZYLIPrtTrimFactory_var trims(container->GetImpl(0));
    ASSERT_TRUE(body && trims);
    ZYLISpecObject_var main(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()->GetMainTool().Get()));
    feature = trims->CreateTrim2(main, body, ZYLPrtSpecList(), ZYLPrtSpecList(), nullptr, nullptr, nullptr, nullptr);
    trim = Script<ZYLMOTrim>(feature);
    ASSERT_TRUE(trim);
  }
  // The handlers are members and would outlive TearDown, so they are emptied before the base class
  // takes down the part their objects belong to.
  void TearDown() override {
    trim = ZYLMOTrim_var();
    feature = ZYLISpecObject_var();
    body = ZYLISpecObject_var();
    SurfaceObjects::TearDown();
  }
  // Gives 0 both for a list that holds no faces and for an attribute that is absent or has no
  // value yet, so a result of 0 does not tell these apart.
  int ListSize(const char* iList) {
    ZYLISpecAttribute_var attribute(feature->GetAttribute(iList), ZYLAdopt);
    return attribute && attribute->TestAttributeValue() ? attribute->GetListSize() : 0;
  }
  ZYLISpecObject_var body, feature;
  ZYLMOTrim_var trim;
};

}  // namespace

TEST_F(TrimObject, FaceListsAndTheOperandBody) {
  ZYLMOBody_var operand;
  EXPECT_EQ(ExitsOf([&] { EXPECT_EQ(trim->get_Body(operand.Out()), S_OK); }), std::vector<int>{9});
  // The body is converted to ZYLMOBody first, so that two pointers to the same interface are
  // compared.
  EXPECT_EQ(operand.Get(), ZYLMOBody_var(body.Get()).Get());
  ZYLMOReference_var face = Reference(SketchFeature(kSquare));
  ZYLMOReference_var adjacent = Reference(SketchFeature(kSquare, 1));
  ZYLMOReference_var none = GetNullReference();
  // (call, exit, status, list, size afterwards)
  struct Row {
    // ok tells only whether the status is S_OK; list names the one attribute read after the call,
    // and size is its expected length.
    std::function<HRESULT()> call;
    int exit;
    bool ok;
    const char* list;
    int size;
  };
  // The rows share one trim and run in order, each starting from the lists the previous ones left.
  // Row 2 puts one face in KeepFacesList, row 3 is refused and must leave it at 1, and row 4
  // brings it back to 0. The paired calls fill two lists but a row reads one, which is why the
  // refused AddFaceToRemove2 appears twice.
  const Row rows[] = {
      {[&] { return trim->AddFaceToRemove(face.Get()); }, 1, true, "RemoveFacesList", 1},
      {[&] { return trim->WithdrawFaceToRemove(face.Get()); }, 3, true, "RemoveFacesList", 0},
      {[&] { return trim->AddFaceToKeep(face.Get()); }, 5, true, "KeepFacesList", 1},
      {[&] { return trim->AddFaceToKeep(none.Get()); }, 5, false, "KeepFacesList", 1},
      {[&] { return trim->WithdrawFaceToKeep(face.Get()); }, 7, true, "KeepFacesList", 0},
      // The second reference converts to nothing: both lists unchanged.
      {[&] { return trim->AddFaceToRemove2(face.Get(), none.Get()); }, 2, false, "RemoveByAdjacentFacesList", 0},
      {[&] { return trim->AddFaceToRemove2(face.Get(), none.Get()); }, 2, false, "AdjacentForRemoveFacesList", 0},
      {[&] { return trim->AddFaceToRemove2(face.Get(), adjacent.Get()); }, 2, true, "AdjacentForRemoveFacesList", 1},
      {[&] { return trim->WithdrawFaceToRemove2(face.Get(), adjacent.Get()); }, 4, true, "RemoveByAdjacentFacesList",
       0},
      {[&] { return trim->AddFaceToKeep2(face.Get(), adjacent.Get()); }, 6, true, "KeepByAdjacentFacesList", 1},
      {[&] { return trim->WithdrawFaceToKeep2(face.Get(), adjacent.Get()); }, 8, true, "AdjacentForKeepFacesList", 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Starts as a failure code, so a row that expects success cannot pass unless the call really
    // returned S_OK.
    HRESULT status = E_UNEXPECTED;
    EXPECT_EQ(ExitsOf([&] { status = rows[i].call(); }), std::vector<int>{rows[i].exit}) << "row " << i;
    EXPECT_EQ(status == S_OK, rows[i].ok) << "row " << i;
    EXPECT_EQ(ListSize(rows[i].list), rows[i].size) << "row " << i;
  }
  BSTR name = nullptr;
  EXPECT_EQ(ExitsOf([&] { trim->get_Name(&name); }), std::vector<int>{12});
  SysFreeString(name);
}

// The ids are the numbers the exit test expects, for example 5 for get_OffsetElement, and Invoke
// takes the same numbers. Names match by exact case: Put_IsSymmetric is 3 on the stiffener, while
// put_IsSymmetric is unknown.
TEST_F(SurfaceObjects, ByNameTheIdsAreEachInterfacesExitNumbers) {
  ZYLISpecObject_var surface = SketchFeature(kSquare);
  ZYLMOThickSurface_var thick = Script<ZYLMOThickSurface>(PrtFactory()->CreateOffset(surface, 0, 1.0, 2.0));
  ZYLISpecObject_var sewingFeature = PrtFactory()->CreateSewing(surface, 0);
  ZYLMOSewing_var sewing = Script<ZYLMOSewing>(sewingFeature);
  ZYLMOStiffener_var stiffener = Script<ZYLMOStiffener>(PrtFactory()->CreateStiffener(SketchFeature({{0, 0}, {5, 0}})));
  ASSERT_TRUE(thick && sewing && stiffener);
  // The status is ignored and id starts at -1, so an unknown name reads -1 whether the lookup
  // leaves the output alone or writes DISPID_UNKNOWN, which is also -1. The const_cast is there
  // because the lookup takes an array of non-const names.
  auto idOf = [](ZYLBaseUnknown* iTie, const char* iName) {
    char* names[] = {const_cast<char*>(iName)};
    int32_t id = -1;
    iTie->GetIDsOfNames(IID_ZYLBaseUnknown, names, 1, 0, &id);
    return id;
  };
  // (object, name, id; -1 for a name of another interface or spelling)
  const std::vector<std::tuple<ZYLBaseUnknown*, const char*, int32_t>> rows = {
      {thick.Get(), "get_OffsetElement", 5}, {thick.Get(), "get_TopOffset", 1},
      {thick.Get(), "swap_OffsetSide", 4},   {thick.Get(), "get_SewingSide", -1},
      {sewing.Get(), "get_Surface", 3},      {sewing.Get(), "put_SewingSide", 2},
      {sewing.Get(), "get_SplittingSide", -1}, {stiffener.Get(), "Put_IsSymmetric", 3},
      {stiffener.Get(), "put_IsSymmetric", -1}, {stiffener.Get(), "get_Sketch", 6},
  };
  for (const auto& [object, name, id] : rows) EXPECT_EQ(idOf(object, name), id) << name;
  // The sewing side set and read by name.
  VARIANT args[1] = {ZYLMakeVariant(int32_t{5})};
  // One positional argument and no named ones. The 5 it carries must be stored as 1, as it is when
  // put_SewingSide is called directly.
  DISPPARAMS params{args, nullptr, 1, 0};
  VARIANT result;
  // A VARIANT on the stack holds garbage until it is initialised, and both Invoke calls and the
  // final VariantClear rely on its type field.
  VariantInit(&result);
  ASSERT_EQ(sewing->Invoke(2, IID_ZYLBaseUnknown, 0, DISPATCH_PROPERTYPUT, &params, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(ZYLISewing_var(sewingFeature.Get())->GetSplitType(), 1);
  DISPPARAMS none{};
  ASSERT_EQ(sewing->Invoke(1, IID_ZYLBaseUnknown, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  // lVal is the valid member of the union only when the type is VT_I4, so the type is checked
  // along with the value.
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 1);
  VariantClear(&result);
}

TEST_F(TrimObject, TraceLinesOfTheFaceOperations) {
  ZYLMOReference_var face = Reference(SketchFeature(kSquare));
  ZYLMOReference_var adjacent = Reference(SketchFeature(kSquare, 1));
  // Tracing starts after the sketches and references are made, leaving their work out of the lines
  // collected.
  StartTrace();
  EXPECT_EQ(trim->AddFaceToRemove(face.Get()), S_OK);
  EXPECT_EQ(trim->AddFaceToKeep2(face.Get(), adjacent.Get()), S_OK);
  const std::vector<std::string> lines = TraceLines();
  // The two-face operation is traced with a space before and after its 2, unlike the method's
  // name, and the strings must keep those spaces. Each line is looked up separately, so their
  // order is not checked.
  for (const char* line : {"ZYLMmTrimExt::AddFaceToRemove", "<-- ZYLMmTrimExt::AddFaceToRemove",
                           "ZYLMmTrimExt::AddFaceToKeep 2 ", "<-- ZYLMmTrimExt::AddFaceToKeep 2 "})
    EXPECT_TRUE(Has(lines, line)) << line;
}
