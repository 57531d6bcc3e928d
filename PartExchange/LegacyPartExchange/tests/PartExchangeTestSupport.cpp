/*
 * Lets one configurable element class stand for several kinds of exchange element: the conditional
 * bindings look at its kind to decide which interfaces it answers. The fixture's helpers then open
 * an output on the shared static mapping and pass elements through it, turning a raised error into
 * a plain result the test can check.
 */
#include "PartExchangeTestSupport.h"

#include "ZYLDictionary.h"
#include "ZYLError.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(TestElement, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "LegacyPartExchangeTests");

namespace {
TestKind KindOf(ZYLBaseUnknown* iObject) {
  const auto* e = dynamic_cast<TestElement*>(iObject);
  return e ? e->kind : TestKind::Property;
}
template <TestKind Kind>
int IsTestKind(ZYLBaseUnknown* iObject, const IID*) {
  // KindOf answers Property for foreign objects too, so the cast is needed to tell them from a
  // real Property element.
  return dynamic_cast<TestElement*>(iObject) && KindOf(iObject) == Kind ? 1 : 0;
}
int IsTestCurve(ZYLBaseUnknown* iObject, const IID*) {
  const TestKind k = KindOf(iObject);
  return dynamic_cast<TestElement*>(iObject) &&
                 (k == TestKind::Line || k == TestKind::Circle || k == TestKind::Ellipse || k == TestKind::Parabola)
             ? 1
             : 0;
}
}  // namespace

ZYLBindInterface(ZYLIExchangeProperty, TestElement);
ZYLBindInterfaceIf(ZYLIExchangeCurve, TestElement, IsTestCurve);
ZYLBindInterfaceIf(ZYLIExchangePoint, TestElement, IsTestKind<TestKind::Point>);
ZYLBindInterfaceIf(ZYLIExchangeLine, TestElement, IsTestKind<TestKind::Line>);
ZYLBindInterfaceIf(ZYLIExchangeCircle, TestElement, IsTestKind<TestKind::Circle>);
ZYLBindInterfaceIf(ZYLIExchangeEllipse, TestElement, IsTestKind<TestKind::Ellipse>);
ZYLBindInterfaceIf(ZYLIExchangeParabola, TestElement, IsTestKind<TestKind::Parabola>);
ZYLBindInterfaceIf(ZYLIExchangeLoop, TestElement, IsTestKind<TestKind::Loop>);

HRESULT TestElement::GetCurveType(IID& oType) {
  if (pointTyped) return oType = IID_ZYLIExchangePoint, S_OK;
  switch (kind) {
    case TestKind::Line: oType = IID_ZYLIExchangeLine; break;
    case TestKind::Circle: oType = IID_ZYLIExchangeCircle; break;
    case TestKind::Ellipse: oType = IID_ZYLIExchangeEllipse; break;
    case TestKind::Parabola: oType = IID_ZYLIExchangeParabola; break;
    default: oType = IID_ZYLIExchangePoint; break;
  }
  return S_OK;
}

// Fill and Both call this before they look at hasData, so a set raiseId wins over a plain E_FAIL;
// 0 raises nothing.
void TestElement::Raise() {
  if (raiseId) ZYLThrow(new ZYLInternalError(raiseId, "TestElement.Raised", "LegacyPartExchangeTests"));
}

ZYLIExchangeInterface_var PartExchangeTest::Output(const std::string& iName, double iModelSize) {
  ZYLIExchangeInterface_var out(new ZYLNKRNInterface, ZYLAdopt);
  // A failed initialisation gives an empty handle, so a test should check the result before using
  // it.
  if (FAILED(out->InitializeAsOutput(ZYLUnicodeString((scratch / iName).c_str())))) return {};
  static_cast<ZYLGeoFactoryKRN*>(Impl(out)->GetGeometricContainer())->SetModelSize(iModelSize);
  out->InitializeMapping(&StaticMapping());
  return out;
}

// False means that Create returned normally, but also that no imported element was found; the
// failed expectation marks that second case. Only ZYLErrorException is caught.
bool PartExchangeTest::Import(const ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& ioOutput) {
  ZYLIExchangeElement_var imported = StaticMapping().Construct(iElement);
  EXPECT_TRUE(imported) << "no imported element";
  if (!imported) return false;
  ZYLBaseUnknown_var element = iElement;
  try {
    imported->Create(element, ioOutput);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return true;
  }
  return false;
}
