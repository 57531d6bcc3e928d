// Test support of the part exchange: an exchange element whose answers the
// test sets (each kind's data, and which operations fail or raise), and a
// fixture with an output ".NKRN" interface in a scratch folder, the run's
// messages installed and the run's mapping and report emptied.
#ifndef PartExchangeTestSupport_h
#define PartExchangeTestSupport_h

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "ZYLError.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLNKRNInterface.h"
#include "ZYLTestScratch.h"

using Point3 = std::array<double, 3>;

enum class TestKind { Property, Point, Line, Circle, Ellipse, Parabola, Loop };

class TestElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  TestKind kind = TestKind::Property;
  std::string label = "element";
  short show = 1;
  int tag = 7;
  bool hasEndPoints = false;
  Point3 start{}, end{};
  bool hasExtents = false;
  double t0 = 0, t1 = 0;
  bool hasData = true;  // the kind's data operation succeeds
  Point3 origin{}, direction{1, 0, 0}, normal{0, 0, 1}, second{0, 1, 0}, axis{1, 0, 0};
  double radius = 1, minor = 0.5;
  bool hasPointAtParam = true;
  uint32_t raiseId = 0;  // the kind's data operation raises a ZYLError of this id
  int raiseOnLabel = 0;  // GetLabel raises on this call (from 1)
  int labels = 0;        // GetLabel calls so far

  static ZYLBaseUnknown_var Make(TestKind iKind) {
    auto* element = new TestElement;
    element->kind = iKind;
    return ZYLBaseUnknown_var(element, ZYLAdopt);
  }
  static TestElement* Of(const ZYLBaseUnknown_var& iElement) { return dynamic_cast<TestElement*>(iElement.Get()); }

  char* GetName() { return Copy("name"); }
  HRESULT GetColor(double& r, double& g, double& b) { return r = g = b = 0, S_OK; }
  short GetShow() { return show; }
  HRESULT GetTypeName(ZYLUnicodeString& oName) { return oName = ZYLUnicodeString("test"), S_OK; }
  HRESULT GetType(int&) { return E_NOTIMPL; }
  char* GetLabel() {
    if (++labels == raiseOnLabel) ZYLThrow(new ZYLInternalError(0x20001, "TestElement.Label", "LegacyPartExchangeTests"));
    return Copy(label);
  }
  HRESULT GetTag(int& oTag) { return oTag = tag, S_OK; }

  HRESULT GetPointData(double o[3]) { return Fill(o, origin); }
  HRESULT GetEndPoints(double s[3], double e[3]) {
    if (!hasEndPoints) return E_FAIL;
    Put(s, start), Put(e, end);
    return S_OK;
  }
  HRESULT GetParamExtents(double& a, double& b) { return hasExtents ? (a = t0, b = t1, S_OK) : E_FAIL; }
  HRESULT GetParamAtPoint(int, const double*, double*) { return E_NOTIMPL; }
  HRESULT GetCurveType(IID& oType);
  HRESULT GetLineData(double o[3], double d[3]) { return Both(o, origin, d, direction); }
  HRESULT GetCircleData(double c[3], double n[3], double& r) { return r = radius, Both(c, origin, n, normal); }
  HRESULT GetPointAtParam(int, const double* iParams, double* oPoints) {
    if (!hasPointAtParam) return E_FAIL;
    // The point at angle t from the x axis of the plane z = const (tests
    // use the normal z).
    oPoints[0] = origin[0] + radius * std::cos(iParams[0]);
    oPoints[1] = origin[1] + radius * std::sin(iParams[0]);
    oPoints[2] = origin[2];
    return S_OK;
  }
  HRESULT GetEllipseData(double c[3], double d1[3], double d2[3], double& r1, double& r2) {
    r1 = radius, r2 = minor;
    Put(d2, second);
    return Both(c, origin, d1, direction);
  }
  HRESULT GetEllipseData(double c[3], double n[3], double& r1, double& r2) {
    r1 = radius, r2 = minor;
    return Both(c, origin, n, normal);
  }
  HRESULT GetParabolaData(double o[3], double n[3], double a[3]) {
    Put(a, axis);
    return Both(o, origin, n, normal);
  }
  HRESULT IsOuterLoop(short& oOuter) { return oOuter = 1, S_OK; }
  ZYLListValZYLIExchangeEdgeUse_var* EnumEdgeUses() { return nullptr; }
  ZYLListValZYLIExchangeEdge_var* EnumEdges() { return nullptr; }

 private:
  static char* Copy(const std::string& iText) {
    char* out = new char[iText.size() + 1];
    std::memcpy(out, iText.c_str(), iText.size() + 1);
    return out;
  }
  static void Put(double o[3], const Point3& p) { o[0] = p[0], o[1] = p[1], o[2] = p[2]; }
  HRESULT Fill(double o[3], const Point3& p) {
    Raise();
    if (!hasData) return E_FAIL;
    Put(o, p);
    return S_OK;
  }
  HRESULT Both(double a[3], const Point3& pa, double b[3], const Point3& pb) {
    Raise();
    if (!hasData) return E_FAIL;
    Put(a, pa), Put(b, pb);
    return S_OK;
  }
  void Raise();
};

// An output interface on "<scratch>/out" with model size 1000 (unless
// given), the messages of a run installed, mapping and report emptied.
class PartExchangeTest : public ::testing::Test {
 protected:
  static constexpr double kModelSize = 1000.0;

  void SetUp() override {
    StaticMapping().Clear();
    StaticReport()->Clear();
    ZYLExchangeSetProductLevel(ZYLExchangeDefaultProductLevel);
  }
  void TearDown() override { ZYLExchangeSetProductLevel(ZYLExchangeDefaultProductLevel); }

  // A new output interface named name in the scratch folder.
  ZYLIExchangeInterface_var Output(const std::string& iName = "out", double iModelSize = kModelSize);
  ZYLNKRNInterface* Impl(const ZYLIExchangeInterface_var& iInterface) {
    return dynamic_cast<ZYLNKRNInterface*>(iInterface->GetImpl(0));
  }
  ZYLGeoFactory* Factory(const ZYLIExchangeInterface_var& iInterface) {
    return Impl(iInterface)->GetGeometricContainer();
  }
  size_t Objects(const ZYLIExchangeInterface_var& iInterface) {
    return Factory(iInterface)->GetContainer()->GetObjectCount();
  }
  // Imports one element as the run does: the mapping's imported element
  // creates it on the output; answers whether Create raised.
  bool Import(const ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& ioOutput);
  // The status of the element's last result (0 when none).
  int Status(const ZYLBaseUnknown_var& iElement) { return StaticMapping().GetSpecialStatus(iElement); }
  bool HasMessage(const std::string& iKey) const {
    for (const ZYLExchangeMessage& m : messages.GetMessages())
      if (m._key == iKey) return true;
    return false;
  }

  ScratchFolder scratch;
  ZYLExchangeErr messages;
  ZYLExchangeErrScope installed{messages};
};

#endif
