// The exchange run's road: what it calls on the two interfaces, how it hands
// the elements to the importers, and how it ends on an error.
#include "ZYLError.h"
#include "ZYLExchangeMapping.h"
#include "ZYLExchangeRun.h"
#include "ZYLIExchangeTopology.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Bare is the kind that none of the conditional bindings below accepts, so such an element answers
// only its properties and finds no importer.
enum class TestRunKind { Point, Body, Volume, Shell, Wire, Bare };
struct TestRunPlan {
  TestRunKind kind;
  int tag;
  std::vector<TestRunPlan> parts;  // a body's volume, shell and wire
};
// The log works in both directions: a test sets failInput, failTag and listed before the run, and
// the model and importer append to calls during it.
struct TestRunLog {
  std::vector<std::string> calls;
  bool failInput = false;
  // Zero means that no importer raises, which works because every plan here has a non-zero tag.
  int failTag = 0;
  std::vector<TestRunPlan> listed;
};
// This is global because the run creates the models from their type names, so a test has no object
// through which to hand them its settings.
TestRunLog gTestRun;
}  // namespace

class TestRunElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  TestRunKind _kind = TestRunKind::Point;
  int _tag = 0;
  std::vector<ZYLBaseUnknown_var> _parts;
  char* GetName() { return nullptr; }
  HRESULT GetColor(double&, double&, double&) { return S_OK; }
  short GetShow() { return 1; }
  HRESULT GetTypeName(ZYLUnicodeString&) { return S_OK; }
  HRESULT GetType(int&) { return E_NOINTERFACE; }
  char* GetLabel() { return nullptr; }
  HRESULT GetTag(int& oTag) {
    oTag = _tag;
    return S_OK;
  }
  HRESULT GetPointData(double*) { return S_OK; }
  HRESULT GetEndPoints(double*, double*) { return S_OK; }
  HRESULT GetParamExtents(double&, double&) { return S_OK; }
  HRESULT GetParamAtPoint(int, const double*, double*) { return S_OK; }
  HRESULT GetCurveType(IID&) { return S_OK; }
  // An empty list is answered rather than null. The method serves both the shell and the body
  // interface, as the ties match by name.
  ZYLListValZYLIExchangeFace_var* EnumFaces() { return new ZYLListValZYLIExchangeFace_var; }
  // Picks the parts of one kind and wraps each in the handler type of the list. For the body with
  // parts 11, 12 and 13, the Shell instance gives a list holding only 12. The static_cast relies
  // on TestRunMake, which puts nothing but TestRunElement objects into _parts.
  template <class List, TestRunKind Kind>
  List* PartsOf() {
    auto* list = new List;
    for (const auto& p : _parts)
      if (static_cast<TestRunElement*>(p.Get())->_kind == Kind) list->Append(typename List::value_type(p.Get()));
    return list;
  }
  // Volumes use this method too; volume 11 has no parts, so its list of shells is empty.
  ZYLListValZYLIExchangeShell_var* EnumShells() { return PartsOf<ZYLListValZYLIExchangeShell_var, TestRunKind::Shell>(); }
  ZYLListValZYLIExchangeVolume_var* EnumVolumes() {
    return PartsOf<ZYLListValZYLIExchangeVolume_var, TestRunKind::Volume>();
  }
  ZYLListValZYLIExchangeEdge_var* EnumEdges() { return new ZYLListValZYLIExchangeEdge_var; }
  ZYLListValZYLIExchangeVertex_var* EnumVertices() { return new ZYLListValZYLIExchangeVertex_var; }
  ZYLListValZYLIExchangeCurve_var* EnumWires() { return PartsOf<ZYLListValZYLIExchangeCurve_var, TestRunKind::Wire>(); }
};
ZYLImplementClass(TestRunElement, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ExchangeInfraTests");
namespace {
// Makes one class act as several: an interface is answered only if the element's kind is the one
// it is bound for. Null or a foreign object gives 0.
template <TestRunKind Kind>
int TestRunIs(ZYLBaseUnknown* iObject, const IID*) {
  auto* e = dynamic_cast<TestRunElement*>(iObject);
  return e && e->_kind == Kind ? 1 : 0;
}
}  // namespace
ZYLBindInterface(ZYLIExchangeProperty, TestRunElement);
ZYLBindInterfaceIf(ZYLIExchangePoint, TestRunElement, TestRunIs<TestRunKind::Point>);
ZYLBindInterfaceIf(ZYLIExchangeSurfaceBody, TestRunElement, TestRunIs<TestRunKind::Body>);
ZYLBindInterfaceIf(ZYLIExchangeVolume, TestRunElement, TestRunIs<TestRunKind::Volume>);
ZYLBindInterfaceIf(ZYLIExchangeShell, TestRunElement, TestRunIs<TestRunKind::Shell>);
// Wires are bound as curves because EnumWires answers curve handlers.
ZYLBindInterfaceIf(ZYLIExchangeCurve, TestRunElement, TestRunIs<TestRunKind::Wire>);

namespace {
// Builds the element and, by recursion, its parts, so a body's plan becomes a whole tree.
ZYLBaseUnknown_var TestRunMake(const TestRunPlan& iPlan) {
  auto* e = new TestRunElement;
  e->_kind = iPlan.kind;
  e->_tag = iPlan.tag;
  for (const auto& p : iPlan.parts) e->_parts.push_back(TestRunMake(p));
  return ZYLBaseUnknown_var(e, ZYLAdopt);
}
}  // namespace

// The importer of every kind: logs the tag, raises on the failing one.
class TestRunImporter : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLBaseUnknown_var Create(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var&) {
    const int tag = dynamic_cast<TestRunElement*>(iElement->GetImpl(0))->_tag;
    // Logging comes before the raise, so a refused element still shows up in the calls, as "create
    // 2" does in the first case.
    gTestRun.calls.push_back("create " + std::to_string(tag));
    // Raising here skips the PutResult below, so the importer itself records nothing for the
    // refused element; the status 4 that the test expects has to come from the run.
    if (tag == gTestRun.failTag) ZYLThrow(new ZYLInputError("TestRun.Msg.Refused", "TestRun"));
    // Success is reported through the mapping's record and not through the return value, which is
    // empty.
    StaticMapping().PutResult(iElement, NULL_var, ZYLExchangeStatusDone);
    return {};
  }
};
ZYLImplementClass(TestRunImporter, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ExchangeInfraTests");
ZYLBindInterface(ZYLIExchangeElement, TestRunImporter);

// A model interface that logs its calls.
class TestRunModel : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT InitializeAsInput(ZYLDocument*) { return E_NOINTERFACE; }
  // Both name forms end in the one below, so "input" is logged once whichever of them the run
  // calls.
  HRESULT InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString) { return InitializeAsInput(iName); }
  HRESULT InitializeAsInput(ZYLUnicodeString) {
    gTestRun.calls.push_back("input");
    return gTestRun.failInput ? E_FAIL : S_OK;
  }
  HRESULT InitializeAsOutput(ZYLUnicodeString) {
    gTestRun.calls.push_back("output");
    return S_OK;
  }
  // Bodies get no entry, so a body can only be imported through its parts. The unary plus turns
  // the lambda, which captures nothing, into the plain function pointer that the constructor
  // takes.
  HRESULT InitializeMapping(ZYLExchangeMapping* iMapping) {
    for (const IID* itf : {&IID_ZYLIExchangePoint, &IID_ZYLIExchangeVolume, &IID_ZYLIExchangeShell,
                           &IID_ZYLIExchangeCurve})
      iMapping->Add(new ZYLExchangeInstanceConstructor(
          *itf, +[]() { return ZYLIExchangeElement_var(new TestRunImporter, ZYLAdopt); }));
    return S_OK;
  }
  HRESULT Close() {
    gTestRun.calls.push_back("close");
    return S_OK;
  }
  HRESULT Clean() {
    gTestRun.calls.push_back("clean");
    return S_OK;
  }
  // Each call builds new elements from the plans, so nothing carries over from an earlier list.
  ZYLListValZYLBaseUnknown_var* GetListOfElements() {
    auto* list = new ZYLListValZYLBaseUnknown_var;
    for (const auto& plan : gTestRun.listed) list->Append(TestRunMake(plan));
    return list;
  }
  char* GetInfo() { return nullptr; }
  ZYLUnicodeString GetDocName() { return {}; }
  ZYLDocument* GetDoc() { return nullptr; }
};
// The third name, "TestRunModel", is the type name by which the run finds this class; the element
// and importer classes have "ZYLNull" there because they are made directly.
ZYLImplementClass(TestRunModel, ZYLBaseUnknown, ZYLImplementation, "TestRunModel", "ExchangeInfraTests");
ZYLBindInterface(ZYLIExchangeInterface, TestRunModel);

namespace {
using Calls = std::vector<std::string>;

TEST(ExchangeRun, RoadsOfARun) {
  // Tag 10 belongs to the body itself and appears in no expected call.
  const TestRunPlan body{TestRunKind::Body,
                         10,
                         {{TestRunKind::Volume, 11, {}}, {TestRunKind::Shell, 12, {}}, {TestRunKind::Wire, 13, {}}}};
  const struct {
    const char* label;
    std::vector<TestRunPlan> listed;
    bool failInput;
    int failTag;
    HRESULT result;
    Calls calls;
    int errors;
    std::vector<int> statuses;  // of the results, in order
  } cases[] = {
      {"an element's error is recorded and the run goes on",
       {{TestRunKind::Point, 1, {}}, {TestRunKind::Point, 2, {}}, {TestRunKind::Point, 3, {}}},
       false,
       2,
       S_OK,
       {"input", "output", "create 1", "create 2", "create 3", "close", "clean", "clean"},
       1,
       {1, 4, 1}},
      {"a body as its volumes, free shells and wires",
       {body},
       false,
       0,
       S_OK,
       {"input", "output", "create 11", "create 12", "create 13", "close", "clean", "clean"},
       0,
       {1, 1, 1}},
      {"an element no importer takes",
       {{TestRunKind::Bare, 5, {}}},
       false,
       0,
       S_OK,
       {"input", "output", "close", "clean", "clean"},
       0,
       {ZYLExchangeStatusNoImporter}},
      {"a failed initialisation ends with Clean and no Close",
       {{TestRunKind::Point, 1, {}}},
       true,
       0,
       E_FAIL,
       {"input", "clean", "clean"},
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh log for each case keeps calls and the failure settings of the previous one out of
    // the comparison.
    gTestRun = TestRunLog{};
    gTestRun.listed = c.listed;
    gTestRun.failInput = c.failInput;
    gTestRun.failTag = c.failTag;
    ZYLExchangeRun run("TestRunModel", "TestRunModel");
    EXPECT_EQ(run.Run("in", "", "out"), c.result);
    EXPECT_EQ(gTestRun.calls, c.calls);
    EXPECT_EQ(run.GetErrorCount(), c.errors);
    // A failed run adds one message beyond the counted errors: the refused element gives 1 + 0,
    // the failed initialisation 0 + 1.
    EXPECT_EQ(run.GetMessages().GetMessages().size(), c.errors + (FAILED(c.result) ? 1u : 0u));
    std::vector<int> statuses;
    // The results can still be read after Run returns. As each case expects only its own statuses,
    // a new run must not keep the records of the one before.
    for (const auto& r : StaticMapping().GetResults()) statuses.push_back(r._status);
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(GetExchangeErr(), nullptr) << "the run's holder is current during the run only";
  }
  gTestRun = TestRunLog{};
}

TEST(ExchangeRun, UnknownLateTypeEndsTheRun) {
  // The first type name exists and the second does not, so one unknown side is enough to end the
  // run with a single message.
  ZYLExchangeRun run("TestRunModel", "NoSuchModel");
  EXPECT_EQ(run.Run("in", "", "out"), E_FAIL);
  ASSERT_EQ(run.GetMessages().GetMessages().size(), 1u);
  EXPECT_EQ(run.GetMessages().GetMessages()[0]._key, ZYLExchangeRunNoInterface);
  EXPECT_FALSE(ZYLExchangeRun::CreateInterface("NoSuchModel"));
}
}  // namespace
