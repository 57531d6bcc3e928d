// Imports of planes, cylinders, cones, spheres and tori: the surface made,
// its frame and default ranges, the cone across its apex, opposed planes
// and tori, and the refusals, each checked on points of the surface made
// against the analytic surface.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLCylinder.h"
#include "ZYLDictionary.h"
#include "ZYLElementarySurface.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartImportedCone.h"
#include "ZYLPartImportedCylinder.h"
#include "ZYLPartImportedPlane.h"
#include "ZYLPartImportedSphere.h"
#include "ZYLPartImportedTorus.h"
#include "ZYLPlane.h"

// Drives the five elementary surface imports straight through CreateC2, with no exchange file
// read. A test fills the public fields of a TestSurface, whose getters hand them back as the
// element's data, while conditional bindings let it answer as the one kind it was made for. The
// fixture's Create template runs the import class on that element and returns the surfaces, counts
// and working surface number in a Made. The tests then compare limits, or points evaluated on the
// surface, with values worked out by hand. Fields must be set before Create, which reads the
// element once per call.
enum class TestSurfaceKind { Plane, Cylinder, Cone, Sphere, Torus };

// An elementary surface element with the data the test sets.
class TestSurface : public TestElement {
  ZYLDeclareClass;

 public:
  TestSurfaceKind surfaceKind = TestSurfaceKind::Plane;
  // One reference direction serves GetNormal and the cone, sphere and torus getters, so setting it
  // turns the frame of whichever kind is tested. Only GetTangents hands out du and dv.
  Point3 center{}, axisDir{0, 0, 1}, reference{1, 0, 0}, du{1, 0, 0}, dv{0, 1, 0};
  // r1 is the cylinder, cone and sphere radius and the torus's larger radius; r2 is read for the
  // torus alone. The half angle and the angles a0 to a1, all in radians, leave only through the
  // cone getters.
  double r1 = 5, r2 = 1, half = ZYLPI / 4, a0 = 0, a1 = ZYL2PI;
  int expanding = 1;
  // With hasRange false the range getter fails, which leaves the import to choose its default
  // limits.
  bool hasRange = false, hasTangents = true;
  // Index 0 holds the U bound and index 1 the V bound; both arrays matter only when hasRange is
  // set.
  double low[2] = {0, 0}, high[2] = {1, 1};

  // The handle adopts the new element's first reference, so the returned pointer is valid only
  // while oHandle or another reference keeps the element. The kind is set before the handle
  // exists, because the conditional bindings look at it.
  static TestSurface* Make(TestSurfaceKind iKind, ZYLBaseUnknown_var& oHandle) {
    auto* e = new TestSurface;
    e->surfaceKind = iKind;
    oHandle = ZYLBaseUnknown_var(e, ZYLAdopt);
    return e;
  }
  // The parameters are ignored: the same direction comes back at every point, even for a curved
  // surface.
  HRESULT GetNormal(int, const double*, double* o) { return Put3(o, reference); }
  // On failure neither output is written, so a caller has to look at the result before using the
  // vectors.
  HRESULT GetTangents(int, const double*, double* oDu, double* oDv) {
    if (!hasTangents) return E_FAIL;
    Put3(oDu, du);
    return Put3(oDv, dv);
  }
  HRESULT GetSurfaceType(IID&) { return E_NOTIMPL; }
  HRESULT GetParamRangeRect(double oLow[2], double oHigh[2], const ZYLBaseUnknown_var&) {
    if (!hasRange) return E_FAIL;
    oLow[0] = low[0], oLow[1] = low[1], oHigh[0] = high[0], oHigh[1] = high[1];
    return S_OK;
  }
  HRESULT GetPlaneData(double o[3], double n[3], const ZYLBaseUnknown_var&) {
    Put3(o, center);
    return Put3(n, axisDir);
  }
  HRESULT GetCylinderData(double o[3], double a[3], double& r, const ZYLBaseUnknown_var&) {
    r = r1;
    Put3(o, center);
    return Put3(a, axisDir);
  }
  HRESULT GetConeData(double o[3], double a[3], double& r, double& h, int& e, double& s, double& f,
                      const ZYLBaseUnknown_var&) {
    r = r1, h = half, e = expanding, s = a0, f = a1;
    Put3(o, center);
    return Put3(a, axisDir);
  }
  HRESULT IsAxisDirect(int& d) { return d = 1, S_OK; }
  // Adds the reference direction to the data of GetConeData, so the two cone getters cannot
  // disagree on the shared values.
  HRESULT GetAllConeData(double o[3], double a[3], double& r, double& h, int& e, double& s, double& f,
                         const ZYLBaseUnknown_var& face, double ref[3]) {
    Put3(ref, reference);
    return GetConeData(o, a, r, h, e, s, f, face);
  }
  HRESULT GetSphereData(double c[3], double& r, double a[3], const ZYLBaseUnknown_var&) {
    r = r1;
    Put3(c, center);
    return Put3(a, axisDir);
  }
  HRESULT GetSphereInfo(double ref[3]) { return Put3(ref, reference); }
  HRESULT GetTorusData(double c[3], double a[3], double& R, double& r, const ZYLBaseUnknown_var&) {
    R = r1, r = r2;
    Put3(c, center);
    return Put3(a, axisDir);
  }
  // This overload gives only the reference direction; the centre, axis and radii come from the
  // longer one above.
  HRESULT GetTorusData(double ref[3]) { return Put3(ref, reference); }

 private:
  static HRESULT Put3(double* o, const Point3& p) {
    o[0] = p[0], o[1] = p[1], o[2] = p[2];
    return S_OK;
  }
};

ZYLImplementClass(TestSurface, TestElement, ZYLImplementation, "ZYLNull", "LegacyPartExchangeTests");

namespace {
// Binding condition for one kind: answers 1 only for a TestSurface of that kind. A null object or
// one of another class fails the cast and gives 0.
template <TestSurfaceKind Kind>
int IsSurfaceKind(ZYLBaseUnknown* iObject, const IID*) {
  const auto* e = dynamic_cast<TestSurface*>(iObject);
  return e && e->surfaceKind == Kind ? 1 : 0;
}
}  // namespace

// The general surface interface is bound for every TestSurface, the five below only when the
// condition holds, so a cylinder element does not also answer as a plane.
ZYLBindInterface(ZYLIExchangeSurface, TestSurface);
ZYLBindInterfaceIf(ZYLIExchangePlane, TestSurface, IsSurfaceKind<TestSurfaceKind::Plane>);
ZYLBindInterfaceIf(ZYLIExchangeCylinder, TestSurface, IsSurfaceKind<TestSurfaceKind::Cylinder>);
ZYLBindInterfaceIf(ZYLIExchangeCone, TestSurface, IsSurfaceKind<TestSurfaceKind::Cone>);
ZYLBindInterfaceIf(ZYLIExchangeSphere, TestSurface, IsSurfaceKind<TestSurfaceKind::Sphere>);
ZYLBindInterfaceIf(ZYLIExchangeTorus, TestSurface, IsSurfaceKind<TestSurfaceKind::Torus>);

namespace {

class ImportedElementaryTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // The counts start at -1, a value no import should give, so an import that leaves them unwritten
  // fails a test expecting 1.
  struct Made {
    std::vector<ZYLSurface*> surfaces;
    int nU = -1, nV = -1, workingSurfaces = 0;
  };
  // Runs one import from start to end. The opposed flag and the element go in before CreateC2, and
  // the working surface number is read after it. The import object dies on return while the tests
  // go on evaluating the surfaces, so those must not depend on its life.
  template <class Imported>
  Made Create(ZYLBaseUnknown_var& ioElement, bool iOpposed = false) {
    Made made;
    auto imported = std::make_unique<Imported>();
    if (iOpposed) imported->SetOpposedToGeometry();
    imported->PutSurfaceAndInterface(ioElement, Impl(out));
    imported->CreateC2(made.surfaces, made.nU, made.nV);
    made.workingSurfaces = imported->GetNbOfWorkingSurfaces();
    return made;
  }
  static void Limits(const ZYLSurface* s, double& u0, double& u1, double& v0, double& v1) {
    s->GetLimits().GetExtremities(u0, u1, v0, v1);
  }
  ZYLIExchangeInterface_var out;
};

TEST_F(ImportedElementaryTest, DefaultRangesOfEachKind) {
  const double M = kModelSize;
  struct Case {
    const char* name;
    TestSurfaceKind kind;
    double u0, u1, v0, v1;
  };
  // Directions without a natural end run from -M to M; angular ones take a full turn, or a half
  // turn for the sphere's V from pole to pole.
  const Case cases[] = {
      {"plane", TestSurfaceKind::Plane, -M, M, -M, M},
      {"cylinder", TestSurfaceKind::Cylinder, 0, ZYL2PI, -M, M},
      {"cone", TestSurfaceKind::Cone, 0.5, 2.5, -M, M},
      {"sphere", TestSurfaceKind::Sphere, 0, ZYL2PI, -ZYLPIBY2, ZYLPIBY2},
      {"torus", TestSurfaceKind::Torus, 0, ZYL2PI, 0, ZYL2PI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBaseUnknown_var element;
    TestSurface* e = TestSurface::Make(c.kind, element);
    // Only the cone getters pass on a0 and a1, so 0.5 to 2.5 appears in the cone's row alone. With
    // radius 5 and half angle 0.001 the apex is near v = -5000; at the default pi/4 it would be at
    // v = -5, and a range crossing it gives two surfaces instead of the one expected here.
    e->a0 = 0.5, e->a1 = 2.5, e->half = 0.001;  // a cone whose apex lies beyond -M
    Made made;
    // The import class is a template argument, fixed at compile time, so the kind in the row has
    // to be turned into a type by this switch.
    switch (c.kind) {
      case TestSurfaceKind::Plane: made = Create<ZYLPartImportedPlane>(element); break;
      case TestSurfaceKind::Cylinder: made = Create<ZYLPartImportedCylinder>(element); break;
      case TestSurfaceKind::Cone: made = Create<ZYLPartImportedCone>(element); break;
      case TestSurfaceKind::Sphere: made = Create<ZYLPartImportedSphere>(element); break;
      case TestSurfaceKind::Torus: made = Create<ZYLPartImportedTorus>(element); break;
    }
    ASSERT_EQ(1u, made.surfaces.size());
    EXPECT_EQ(1, made.nU);
    EXPECT_EQ(1, made.nV);
    EXPECT_EQ(1, made.workingSurfaces);
    double u0, u1, v0, v1;
    Limits(made.surfaces[0], u0, u1, v0, v1);
    EXPECT_DOUBLE_EQ(c.u0, u0);
    EXPECT_DOUBLE_EQ(c.u1, u1);
    EXPECT_DOUBLE_EQ(c.v0, v0);
    EXPECT_DOUBLE_EQ(c.v1, v1);
  }
}

TEST_F(ImportedElementaryTest, ACylinderStartsAtTheNormalAndRunsAlongTheAxis) {
  ZYLBaseUnknown_var element;
  TestSurface* e = TestSurface::Make(TestSurfaceKind::Cylinder, element);
  // With the axis along y and the normal along z, the point at (0, 5) is (1, 2, 3) plus 4 along z
  // plus 5 along y, which is (1, 7, 7). The centre off the origin shows that the frame is placed
  // as well as turned.
  e->center = {1, 2, 3}, e->axisDir = {0, 1, 0}, e->reference = {0, 0, 1}, e->r1 = 4;
  e->hasRange = true, e->low[0] = 0, e->low[1] = -2, e->high[0] = ZYLPI, e->high[1] = 6;
  const Made made = Create<ZYLPartImportedCylinder>(element);
  ASSERT_EQ(1u, made.surfaces.size());
  // (u, v) = (0, v): the normal's side at height v; a quarter turn: y x z.
  EXPECT_LT(made.surfaces[0]->EvalPointAt(0, 5).DistanceTo(ZYLMathPoint(1, 7, 7)), 1e-9);
  // y x z is +x, so a quarter turn gives x = 1 + 4 = 5. Turning the other way would give x = -3.
  EXPECT_LT(made.surfaces[0]->EvalPointAt(ZYLPIBY2, 0).DistanceTo(ZYLMathPoint(5, 2, 3)), 1e-9);
}

TEST_F(ImportedElementaryTest, AConeAcrossItsApexIsTwoConesWithOneWorkingSurface) {
  // Radius 10 at the origin, half angle 45 degrees: the apex at v = -10.
  // A narrowing cone (negative half angle, not expanding) keeps its range
  // along its own axis, its apex at v = 10.
  struct Case {
    const char* name;
    double half, v0, v1;
    int expanding;
    size_t cones;
    // In the "not expanding" row the range -5 to 20 runs against z, from z = 5 to z = -20, where
    // the radius |10 - z| grows from 5 to 30 without meeting the apex at z = 10. In "narrowing
    // across the apex" z runs from -5 to 20, and the radius falls from 15 to 0, then rises to 10.
    double widening, along;  // radius |10 + widening z|, range over along z
  };
  const Case cases[] = {
      {"one side of the apex", ZYLPI / 4, -5, 20, 1, 1, 1, 1},
      {"across the apex", ZYLPI / 4, -30, 20, 1, 2, 1, 1},
      {"not expanding", ZYLPI / 4, -5, 20, 0, 1, -1, -1},
      {"narrowing", -ZYLPI / 4, -5, 8, 0, 1, -1, 1},
      {"narrowing across the apex", -ZYLPI / 4, -5, 20, 0, 2, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBaseUnknown_var element;
    TestSurface* e = TestSurface::Make(TestSurfaceKind::Cone, element);
    e->r1 = 10, e->half = c.half, e->expanding = c.expanding, e->a0 = 0, e->a1 = ZYL2PI;
    // Only the V bounds are set. The U limits are read back from each surface, and the checks on
    // radius and height hold at whatever angle is sampled.
    e->hasRange = true, e->low[1] = c.v0, e->high[1] = c.v1;
    const Made made = Create<ZYLPartImportedCone>(element);
    ASSERT_EQ(c.cones, made.surfaces.size());
    // Two cones still count as one working surface.
    EXPECT_EQ(1, made.workingSurfaces);
    // Every point of the cones lies on the one cone of radius
    // |10 + widening z|, from the start to the end of the range.
    double lowest = 1e9, highest = -1e9;
    for (ZYLSurface* s : made.surfaces) {
      double u0, u1, v0, v1;
      Limits(s, u0, u1, v0, v1);
      // Nine samples each way include both limits, so the lowest and highest heights found are the
      // true ends of the range and not points near them.
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
          const ZYLMathPoint p = s->EvalPointAt(u0 + (u1 - u0) * i / 8, v0 + (v1 - v0) * j / 8);
          // The absolute value is needed past the apex: at z = -30 the expression 10 + z is -20,
          // while the distance from the axis is 20.
          EXPECT_NEAR(std::fabs(10 + c.widening * p.GetZ()), std::hypot(p.GetX(), p.GetY()), 1e-9);
          // Turns z back into the range's own direction: with along = -1, z = -20 stands for the
          // upper end, 20.
          const double h = c.along * p.GetZ();
          lowest = std::min(lowest, h), highest = std::max(highest, h);
        }
    }
    EXPECT_NEAR(c.v0, lowest, 1e-9);
    EXPECT_NEAR(c.v1, highest, 1e-9);
  }
}

TEST_F(ImportedElementaryTest, RefusedValuesMakeNothing) {
  struct Case {
    const char* name;
    TestSurfaceKind kind;
    double half, radius;
    Point3 axis;
    const char* key;
  };
  // NaN has its own row because it compares false with every bound, so a check that merely rejects
  // values too low or too high would let it pass. The negative half angle is refused here because
  // expanding keeps its default of 1; the same sign with expanding 0 is accepted in the apex test.
  const Case cases[] = {
      {"cone half angle 0", TestSurfaceKind::Cone, 0, 10, {0, 0, 1}, "ZYLPartImportedCone.Error.Cone"},
      {"cone half angle of a right angle", TestSurfaceKind::Cone, ZYLPIBY2, 10, {0, 0, 1},
       "ZYLPartImportedCone.Error.Cone"},
      {"cone half angle NaN", TestSurfaceKind::Cone, std::nan(""), 10, {0, 0, 1}, "ZYLPartImportedCone.Error.Cone"},
      {"cone half angle negative, expanding", TestSurfaceKind::Cone, -0.5, 10, {0, 0, 1},
       "ZYLPartImportedCone.Error.Cone"},
      {"cylinder radius 0", TestSurfaceKind::Cylinder, 0, 0, {0, 0, 1}, "ZYLPartImportedCylinder.Error.Cylinder"},
      {"cylinder null axis", TestSurfaceKind::Cylinder, 0, 3, {0, 0, 0}, "ZYLPartImportedCylinder.Error.Cylinder"},
      {"sphere radius 0", TestSurfaceKind::Sphere, 0, 0, {0, 0, 1}, "ZYLPartImportedSphere.Error.Sphere"},
      {"torus null axis", TestSurfaceKind::Torus, 0, 5, {0, 0, 0}, "ZYLPartImportedTorus.Error.Torus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several rows expect the same key, so a message left from the row before would satisfy the
    // check for this one.
    messages.Clear();
    ZYLBaseUnknown_var element;
    TestSurface* e = TestSurface::Make(c.kind, element);
    e->half = c.half, e->r1 = c.radius, e->axisDir = c.axis;
    // Counted after the element is made and before the import runs, so the comparison below covers
    // what the import alone adds to the container.
    const size_t before = Objects(out);
    Made made;
    if (c.kind == TestSurfaceKind::Cone) made = Create<ZYLPartImportedCone>(element);
    if (c.kind == TestSurfaceKind::Cylinder) made = Create<ZYLPartImportedCylinder>(element);
    if (c.kind == TestSurfaceKind::Sphere) made = Create<ZYLPartImportedSphere>(element);
    if (c.kind == TestSurfaceKind::Torus) made = Create<ZYLPartImportedTorus>(element);
    EXPECT_TRUE(made.surfaces.empty());
    EXPECT_EQ(0, made.workingSurfaces);
    EXPECT_TRUE(HasMessage(c.key));
    EXPECT_EQ(before, Objects(out));
  }
}

TEST_F(ImportedElementaryTest, OpposedPlaneAndTorusTurnRound) {
  for (bool opposed : {false, true}) {
    SCOPED_TRACE(opposed ? "opposed" : "as given");
    ZYLBaseUnknown_var element;
    TestSurface* e = TestSurface::Make(TestSurfaceKind::Plane, element);
    // The tangents have lengths 2 and 3 so that unnormalised directions would show: (1, 0) must
    // give (0, 1, 2), not (0, 2, 2). When opposed, both directions flip, so their cross product
    // stays along +z.
    e->center = {0, 0, 2}, e->axisDir = {0, 0, 1}, e->du = {0, 2, 0}, e->dv = {-3, 0, 0};
    Made made = Create<ZYLPartImportedPlane>(element, opposed);
    ASSERT_EQ(1u, made.surfaces.size());
    const double sign = opposed ? -1 : 1;
    // The element's tangents, as unit directions, reversed when opposed.
    EXPECT_LT(made.surfaces[0]->EvalPointAt(1, 0).DistanceTo(ZYLMathPoint(0, sign, 2)), 1e-9);
    EXPECT_LT(made.surfaces[0]->EvalPointAt(0, 1).DistanceTo(ZYLMathPoint(-sign, 0, 2)), 1e-9);

    ZYLBaseUnknown_var torusElement;
    TestSurface* t = TestSurface::Make(TestSurfaceKind::Torus, torusElement);
    // U = 0, V = 0 lies on the outer rim, at 10 + 2 = 12 from the centre.
    t->r1 = 10, t->r2 = 2, t->reference = {1, 0, 0};
    made = Create<ZYLPartImportedTorus>(torusElement, opposed);
    ASSERT_EQ(1u, made.surfaces.size());
    // U = 0 starts at the normal, or at a x n with the reversed axis.
    const ZYLMathPoint start = made.surfaces[0]->EvalPointAt(0, 0);
    // When opposed the axis is -z, and -z x x is -y, which puts the start at (0, -12, 0).
    EXPECT_LT(start.DistanceTo(opposed ? ZYLMathPoint(0, -12, 0) : ZYLMathPoint(12, 0, 0)), 1e-9);
  }
  // Tangents that cannot be read leave the normal's own directions.
  ZYLBaseUnknown_var element;
  TestSurface* e = TestSurface::Make(TestSurfaceKind::Plane, element);
  // The axis of length 5 shows that the normal need not come as a unit vector.
  e->hasTangents = false, e->axisDir = {0, 0, 5};
  const Made made = Create<ZYLPartImportedPlane>(element);
  ASSERT_EQ(1u, made.surfaces.size());
  // Only the height is checked, since the directions chosen within the plane are left open. Both
  // parameters are non-zero, so each direction takes part in the result.
  EXPECT_NEAR(0.0, made.surfaces[0]->EvalPointAt(7, -3).GetZ(), 1e-12);
}

}  // namespace
