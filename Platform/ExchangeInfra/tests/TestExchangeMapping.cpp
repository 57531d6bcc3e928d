// The run's mapping: which entry Construct takes, and the results recorded
// by tag.
#include "ZYLPoint.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeTopology.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Which interfaces a test element answers.
enum TestExchangeAnswers : int { kCurve = 1, kCircle = 2, kBSpline = 4, kPlane = 8, kBSplineSurface = 16 };
}  // namespace

// An element answering the interfaces of its mask; its tag is its number.
class TestExchangeElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // A sum of TestExchangeAnswers bits: kCurve | kBSpline is 5, which answers the curve and
  // B-spline curve interfaces but not the circle one.
  int _answers = 0;
  int _tag = 0;
  // From here on the methods are mostly stubs that give the ties of the bound interfaces something
  // to forward to. Of these only GetTag answers real data.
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
  HRESULT GetEndPoints(double*, double*) { return S_OK; }
  HRESULT GetParamExtents(double&, double&) { return S_OK; }
  HRESULT GetParamAtPoint(int, const double*, double*) { return S_OK; }
  HRESULT GetCurveType(IID&) { return S_OK; }
  HRESULT GetCircleData(double*, double*, double&) { return S_OK; }
  HRESULT GetPointAtParam(int, const double*, double*) { return S_OK; }
  HRESULT GetBSplineInfo(int&, int&, int&, short&, short&, short&, short&, double*) { return S_OK; }
  HRESULT GetBSplineData(int, int, int, double*, double*, double*) { return S_OK; }
  HRESULT GetPlaneData(double*, double*, const ZYLBaseUnknown_var&) { return S_OK; }
  // The surface forms of GetBSplineInfo and GetBSplineData share their names with the curve forms.
  // The parameter lists differ, so overload resolution gives each tie its own.
  HRESULT GetBSplineInfo(int*, int*, int*, short&, short*, short*, short&, const ZYLBaseUnknown_var&) { return S_OK; }
  HRESULT GetBSplineData(int, int, int, int, double*, double*, double*, double*, const ZYLBaseUnknown_var&) {
    return S_OK;
  }
};
ZYLImplementClass(TestExchangeElement, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ExchangeInfraTests");
namespace {
// Decides, object by object, whether an interface is answered. A null object or one of another
// class fails the cast and gives 0; with _answers 5, mask kCircle (2) gives 0 and mask kBSpline
// (4) gives 1.
template <int Mask>
int TestExchangeAnswersIf(ZYLBaseUnknown* iObject, const IID*) {
  auto* e = dynamic_cast<TestExchangeElement*>(iObject);
  return e && (e->_answers & Mask) ? 1 : 0;
}
}  // namespace
// With ~0 every bit counts, so any element with a non-zero mask answers its properties, while an
// element with mask 0 answers none of the interfaces bound here.
ZYLBindInterfaceIf(ZYLIExchangeProperty, TestExchangeElement, TestExchangeAnswersIf<~0>);
ZYLBindInterfaceIf(ZYLIExchangeCurve, TestExchangeElement, TestExchangeAnswersIf<kCurve>);
ZYLBindInterfaceIf(ZYLIExchangeCircle, TestExchangeElement, TestExchangeAnswersIf<kCircle>);
ZYLBindInterfaceIf(ZYLIExchangeBSplineCurve, TestExchangeElement, TestExchangeAnswersIf<kBSpline>);
ZYLBindInterfaceIf(ZYLIExchangePlane, TestExchangeElement, TestExchangeAnswersIf<kPlane>);
ZYLBindInterfaceIf(ZYLIExchangeBSplineSurface, TestExchangeElement, TestExchangeAnswersIf<kBSplineSurface>);

// An imported element that remembers which entry made it.
class TestExchangeImported : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  std::string _entry;
  // The empty result does not matter, since the tests recognise an importer by _entry and not by
  // what it creates.
  ZYLBaseUnknown_var Create(ZYLBaseUnknown_var&, ZYLIExchangeInterface_var&) { return {}; }
};
ZYLImplementClass(TestExchangeImported, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ExchangeInfraTests");
ZYLBindInterface(ZYLIExchangeElement, TestExchangeImported);

namespace {
// Each entry name instantiates a function of its own, so a plain function pointer without captured
// state is enough to tell the entries apart.
template <const char* Entry>
ZYLIExchangeElement_var TestExchangeMake() {
  auto* imported = new TestExchangeImported;
  imported->_entry = Entry;
  return ZYLIExchangeElement_var(imported, ZYLAdopt);
}
// The names are arrays at namespace scope because a string literal cannot be a template argument.
constexpr char kBSplineCurveEntry[] = "bspline curve";
constexpr char kBSplineSurfaceEntry[] = "bspline surface";
constexpr char kCircleEntry[] = "circle";
constexpr char kPlaneEntry[] = "plane";
constexpr char kCurveEntry[] = "curve";

// GetImpl leads from the interface handler back to the implementing object, where _entry lives.
// The cast is not tested, so pass only importers made by TestExchangeMake, or an empty handler,
// which gives "none".
std::string EntryOf(const ZYLIExchangeElement_var& iImported) {
  if (!iImported) return "none";
  return dynamic_cast<TestExchangeImported*>(iImported->GetImpl(0))->_entry;
}

ZYLBaseUnknown_var NewElement(int iAnswers, int iTag) {
  auto* e = new TestExchangeElement;
  e->_answers = iAnswers;
  e->_tag = iTag;
  return ZYLBaseUnknown_var(e, ZYLAdopt);
}

// The entries in the importers' order: the B-spline ones before the
// canonical ones they must not shadow.
void FillMapping(ZYLExchangeMapping& ioMapping) {
  // With the B-spline entries first, a Construct that simply took the first match would answer
  // "bspline curve" for an element that is also a circle, and the test would notice.
  ioMapping.Add(new ZYLExchangeInstanceConstructor(IID_ZYLIExchangeBSplineCurve, &TestExchangeMake<kBSplineCurveEntry>));
  ioMapping.Add(
      new ZYLExchangeInstanceConstructor(IID_ZYLIExchangeBSplineSurface, &TestExchangeMake<kBSplineSurfaceEntry>));
  ioMapping.Add(new ZYLExchangeInstanceConstructor(IID_ZYLIExchangeCircle, &TestExchangeMake<kCircleEntry>));
  ioMapping.Add(new ZYLExchangeInstanceConstructor(IID_ZYLIExchangePlane, &TestExchangeMake<kPlaneEntry>));
  // The general curve comes after the circle, so an element answering both is taken as a circle.
  ioMapping.Add(new ZYLExchangeInstanceConstructor(IID_ZYLIExchangeCurve, &TestExchangeMake<kCurveEntry>));
}
}  // namespace

TEST(ExchangeMapping, ConstructTakesTheFirstEntryAnsweredWithBSplinesLast) {
  ZYLExchangeMapping mapping;
  FillMapping(mapping);
  // In the first row the mask is 1 + 2 + 4 = 7: the B-spline entry matches but is held back, and
  // the circle wins over the curve. Mask 5 gives even the general curve precedence over the
  // B-spline; mask 4 leaves only the B-spline.
  const struct {
    int answers;
    const char* entry;
  } cases[] = {
      {kCurve | kCircle | kBSpline, kCircleEntry},
      {kCurve | kBSpline, kCurveEntry},
      {kBSpline, kBSplineCurveEntry},
      {kPlane | kBSplineSurface, kPlaneEntry},
      {kBSplineSurface, kBSplineSurfaceEntry},
      {0, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    EXPECT_EQ(EntryOf(mapping.Construct(NewElement(c.answers, 1))), c.entry);
  }
  // Construct by interface identifier needs no element. The edge has no entry in FillMapping, so
  // it gives an empty handler, as does an empty element.
  EXPECT_EQ(EntryOf(mapping.Construct(IID_ZYLIExchangeCircle)), kCircleEntry);
  EXPECT_EQ(EntryOf(mapping.Construct(IID_ZYLIExchangeEdge)), "none");
  EXPECT_EQ(EntryOf(mapping.Construct(ZYLBaseUnknown_var())), "none");
}

TEST(ExchangeMapping, ResultsKeepTagsAndTheLastStatusOfEachElement) {
  ZYLExchangeMapping mapping;
  const ZYLBaseUnknown_var a = NewElement(kCurve, 11);
  const ZYLBaseUnknown_var b = NewElement(kCurve, 12);
  mapping.PutResult(a, NULL_var, 4);
  // One record exists at this point, so the mark separates it from the two that follow.
  const size_t mark = mapping.MarkResults();
  // Here a plays the imported object, which is why the record holds element tag 12 and object tag
  // 11.
  mapping.PutResult(b, a, 1);
  // A second result for a is added and does not replace the first: the list grows to three
  // records, and the status asked for is the latest, 3.
  mapping.PutResult(a, NULL_var, 3);
  EXPECT_EQ(mapping.GetSpecialStatus(a), 3);
  EXPECT_EQ(mapping.GetSpecialStatus(b), 1);
  // The lookup goes by the element's identity, so a new element that also has tag 11 has no status
  // and gives 0.
  EXPECT_EQ(mapping.GetSpecialStatus(NewElement(kCurve, 11)), 0) << "another element of the same tag";
  ASSERT_EQ(mapping.GetResults().size(), 3u);
  EXPECT_EQ(mapping.GetResults()[1]._elementTag, 12);
  EXPECT_EQ(mapping.GetResults()[1]._objectTag, 11u);

  // Dropping the records from the mark on uncovers the earlier status of a, while b loses its only
  // record.
  mapping.RemoveResults(mark);
  EXPECT_EQ(mapping.GetSpecialStatus(a), 4) << "the record before the mark stays";
  EXPECT_EQ(mapping.GetSpecialStatus(b), 0);
  mapping.RemoveResults();
  EXPECT_TRUE(mapping.GetResults().empty());
  EXPECT_EQ(mapping.GetSpecialStatus(a), 0);
}

// A modeler object removed after its result was recorded leaves a record
// whose tag finds nothing (under the sanitizers: nothing reads the object).
TEST(ExchangeMapping, RemovingARecordedObjectLeavesNoDanglingRecord) {
  ZYLGeoFactoryKRN* factory = ZYLCreateKRNContainer();
  ZYLCartesianPoint* point = factory->CreateCartesianPoint(ZYLMathPoint(1, 2, 3));
  // The tag is read while the point still exists, because after Remove the pointer must not be
  // used.
  const uint32_t tag = point->GetPersistentTag();
  ZYLExchangeMapping mapping;
  const ZYLBaseUnknown_var element = NewElement(kCurve, 5);
  mapping.PutResult(element, ZYLBaseUnknown_var(point), 1);
  factory->Remove(static_cast<ZYLKRNObject*>(point));
  ASSERT_EQ(mapping.GetResults().size(), 1u);
  // The record holds the tag as a value, so it can still be compared once the object is gone.
  EXPECT_EQ(mapping.GetResults()[0]._objectTag, tag);
  EXPECT_EQ(factory->FindObjectFromTag(tag), nullptr);
  EXPECT_EQ(mapping.GetSpecialStatus(element), 1);
  KRNCloseRootContainer(factory);
}
