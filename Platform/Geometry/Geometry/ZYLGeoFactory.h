// The geometric factory: creates the geometric objects in a container,
// removes them, and finds them by tag. The tolerance policy is in
// ZYLGeoTolerance.h; the factory's resolution is 0.001 mm by default.
//
// ZYLGeoFactoryKRN works on a root container: its own (made by the
// resolution constructor, freed with it), or one given by its creator
// (the topology library's factories share their body's container), set
// later by InitRootContainer when none was given. Objects it creates are
// explicit unless SetExplicitCreation(0) was called. Its implicit factory
// (GetImplicitGeoFactory) creates implicit objects in the same container
// (an implicit object is removed when its last reference is removed).
// A factory without a container raises InvalidInput when asked to create.
//
// Creation validates its input before anything is stored: degenerate
// input raises ZYLKRNError InvalidInput and the container is unchanged.
//
// Container files: ZYLCreateKRNContainer (= KRNCreateRootContainer) makes
// a new factory with its root container; ZYLSaveKRNContainer writes one
// (to a stream or a file), ZYLLoadKRNContainer (= KRNLoadRootContainer)
// reads one into a new factory, KRNCloseRootContainer frees it. A file is
// the magic "ZGE2" (uint32 0x3245475A), the resolution and the model size
// (doubles) and the container stream; files of the magic "ZGEO"
// (0x4F45475A), written before the model size was kept, hold no model size
// and load with the default one. Loading answers E_FAIL and no factory for
// a file that is missing, truncated or corrupted.
//
// Model size M: the model lies in the box [-M, M] on each axis (default
// ZYLGeoModelSize, 10,000 mm); kept with the factory and its files. ZYLReadKRNContainer reads a file
// into a factory made beforehand and raises what it meets.
#ifndef ZYLGeoFactory_h
#define ZYLGeoFactory_h

#include <cstdint>
#include <memory>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLGeoTolerance.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathSetOf.h"
#include "ZYLMathVector.h"
#include "ZYLTypes.h"

class ZYLBody;
class ZYLCartesianPoint;
class ZYLCircle;
class ZYLCloudOfPoints;
class ZYLOffsetSurface;
class ZYLProceduralSurface;
class ZYLRevolutionSurface;
class ZYLRuledSurface;
class ZYLSplineCurve;
class ZYLSweepSurface;
class ZYLTabulatedCylinder;
class ZYLCone;
class ZYLEllipse;
class ZYLKnotVector;
class ZYLNurbsCurve;
class ZYLNurbsSurface;
class ZYLPNurbs;
class ZYLPointOnCurve;
class ZYLPointOnSurface;
class ZYLSphere;
class ZYLTorus;
class ZYLCurve;
class ZYLCylinder;
class ZYLEdgeCurve;
class ZYLGeoFactory;
class ZYLKRNStream;
class ZYLLine;
class ZYLMacroPoint;
class ZYLMathSetOfPointsND;
class ZYLMergedCurve;
class ZYLPCircle;
class ZYLPLine;
class ZYLPlane;
class ZYLPointOnEdgeCurve;
class ZYLSimCurve;
class ZYLSurface;

// A point's parameter on one curve: the couples of a point on edge curve
// are its parameters on the curves of its edge curve.
struct ZYLCurveParamCouple {
  ZYLCurve* curve;
  ZYLCrvParam param;
};

// Creates bodies for a factory (installed by the topology library).
using ZYLBodyCreator = ZYLBody* (*)(ZYLGeoFactory& factory);

class ZYLGeoFactory {
 public:
  ZYLGeoFactory(ZYLKRNContainer* container, int explicitCreation, double resolution = ZYLGeoResolution);
  virtual ~ZYLGeoFactory();
  ZYLGeoFactory(const ZYLGeoFactory&) = delete;
  ZYLGeoFactory& operator=(const ZYLGeoFactory&) = delete;

  ZYLKRNContainer* GetContainer() const { return _container; }
  // 1 when a container is set.
  int IsContainerSet() const { return _container ? 1 : 0; }
  double GetResolution() const { return _resolution; }
  double GetInfinite() const { return ZYLGeoInfinite; }
  double GetModelSize() const { return _modelSize; }
  int IsExplicitCreation() const { return _explicit; }

  // --- points
  ZYLCartesianPoint* CreateCartesianPoint(const ZYLMathPoint& point);
  ZYLMacroPoint* CreateMacroPoint();
  ZYLPointOnEdgeCurve* CreatePointOnEdgeCurve(ZYLEdgeCurve* curve, const ZYLCrvParam& param);
  // The one point of curve standing for every couple (the couples of the
  // points it replaces, one after the other). Each couple whose curve the
  // edge curve holds (directly or in a component edge curve) gives a
  // parameter of curve; couples on other curves are skipped. The point is
  // at the first such parameter; the others must give points within the
  // edge curve's tolerance of it. InvalidInput when no couple is held or
  // two of them lie farther apart.
  ZYLPointOnEdgeCurve* CreatePointOnEdgeCurve(ZYLEdgeCurve* curve, const std::vector<ZYLCurveParamCouple>& couples);
  ZYLPointOnCurve* CreatePointOnCurve(ZYLCurve* curve, const ZYLCrvParam& param);
  ZYLPointOnSurface* CreatePointOnSurface(ZYLSurface* surface, const ZYLSurParam& param);
  ZYLCloudOfPoints* CreateCloudOfPoints(const std::vector<ZYLMathPoint>& points, double tolerance);
  // The points of the sets, one set after the other.
  ZYLCloudOfPoints* CreateCloudOfPoints(const std::vector<const ZYLMathSetOfPoints*>& sets, double tolerance);
  // --- curves
  ZYLLine* CreateLine(const ZYLMathPoint& origin, const ZYLMathVector& direction, const ZYLCrvLimits& limits);
  // From start to end with a unit direction: limits [0, length].
  ZYLLine* CreateLine(const ZYLMathPoint& start, const ZYLMathPoint& end);
  ZYLCircle* CreateCircle(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y, double radius,
                          const ZYLCrvLimits& limits);
  ZYLEllipse* CreateEllipse(const ZYLMathPoint& center, const ZYLMathVector& x, const ZYLMathVector& y,
                            double majorRadius, double minorRadius, const ZYLCrvLimits& limits);
  // Weights empty: not rational. Empty limits: the knot vector's range.
  ZYLNurbsCurve* CreateNurbsCurve(const ZYLKnotVector& knots, const std::vector<ZYLMathPoint>& poles,
                                  const std::vector<double>& weights, const ZYLCrvLimits& limits = ZYLCrvLimits());
  // The cubic spline through points, closed (periodic) when asked. Empty
  // limits: its whole parameter range.
  ZYLSplineCurve* CreateSplineCurve(const std::vector<ZYLMathPoint>& points, int closed,
                                    const ZYLCrvLimits& limits = ZYLCrvLimits());
  // --- p-curves
  ZYLPLine* CreatePLine(ZYLSurface* surface, const ZYLSurParam& origin, double du, double dv,
                        const ZYLCrvLimits& limits);
  // From start to end with a unit (u, v) direction: limits [0, length].
  ZYLPLine* CreatePLine(ZYLSurface* surface, const ZYLSurParam& start, const ZYLSurParam& end);
  ZYLPCircle* CreatePCircle(ZYLSurface* surface, const ZYLSurParam& center, double radius,
                            const ZYLCrvLimits& limits);
  ZYLPNurbs* CreatePNurbs(ZYLSurface* surface, const ZYLKnotVector& knots, const std::vector<ZYLMathPoint2D>& poles,
                          const std::vector<double>& weights, const ZYLCrvLimits& limits = ZYLCrvLimits());
  // --- surfaces (limits default to the infinite value both ways)
  ZYLPlane* CreatePlane(const ZYLMathPoint& origin, const ZYLMathVector& u, const ZYLMathVector& v,
                        const ZYLSurLimits& limits = InfiniteLimits());
  ZYLCylinder* CreateCylinder(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x,
                              double radius, const ZYLSurLimits& limits);
  ZYLCylinder* CreateCylinder(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x,
                              const ZYLMathVector& y, double radius, const ZYLSurLimits& limits);
  ZYLCone* CreateCone(const ZYLMathPoint& origin, const ZYLMathVector& axis, const ZYLMathVector& x,
                      const ZYLMathVector& y, double radius, double halfAngle, const ZYLSurLimits& limits);
  ZYLSphere* CreateSphere(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x,
                          const ZYLMathVector& y, double radius, const ZYLSurLimits& limits);
  ZYLTorus* CreateTorus(const ZYLMathPoint& center, const ZYLMathVector& axis, const ZYLMathVector& x,
                        const ZYLMathVector& y, double majorRadius, double minorRadius, const ZYLSurLimits& limits);
  // Empty limits: the knot vectors' ranges.
  ZYLNurbsSurface* CreateNurbsSurface(const ZYLKnotVector& knotsU, const ZYLKnotVector& knotsV,
                                      const std::vector<ZYLMathPoint>& poles, const std::vector<double>& weights,
                                      const ZYLSurLimits& limits = ZYLSurLimits());
  // The surfaces over curves and surfaces of this container (InvalidInput
  // for a foreign or deleted one). Limits: u over the curve's limits (the
  // first curve's for a ruled surface, the basis's limits for an offset)
  // and v as given: the angles a0..a1 of a revolution, the lengths b..e of
  // a tabulated cylinder, 0..1 across a ruled surface.
  ZYLRevolutionSurface* CreateRevolutionSurface(ZYLCurve* profile, const ZYLMathPoint& axisOrigin,
                                                const ZYLMathVector& axisDirection, double a0, double a1);
  ZYLTabulatedCylinder* CreateTabulatedCylinder(ZYLCurve* directrix, const ZYLMathVector& direction, double b,
                                                double e);
  ZYLRuledSurface* CreateRuledSurface(ZYLCurve* first, ZYLCurve* second);
  ZYLOffsetSurface* CreateOffsetSurface(double distance, ZYLSurface* basis);
  // The profile swept along the spine; its NURBS form is made an implicit
  // object of the container, within the resolution (or given: it must be
  // of this container). Limits: the form's range.
  ZYLSweepSurface* CreateSweepSurface(ZYLCurve* profile, ZYLCurve* spine);
  ZYLSweepSurface* CreateSweepSurface(ZYLCurve* profile, ZYLCurve* spine, ZYLNurbsSurface* form);
  // A NURBS surface under one of the procedural late types
  // (ZYLProceduralSurface.h); empty limits: the knot vectors' ranges.
  ZYLProceduralSurface* CreateProceduralSurface(const char* lateType, const ZYLKnotVector& knotsU,
                                                const ZYLKnotVector& knotsV, const std::vector<ZYLMathPoint>& poles,
                                                const std::vector<double>& weights,
                                                const ZYLSurLimits& limits = ZYLSurLimits());
  // --- edge curves (tolerance: the resolution unless given, never below)
  ZYLSimCurve* CreateSimCurve(ZYLCurve* curve);
  ZYLMergedCurve* CreateMergedCurve(ZYLCurve* curve1, const ZYLCrvParam& s1, const ZYLCrvParam& e1, ZYLCurve* curve2,
                                    const ZYLCrvParam& s2, const ZYLCrvParam& e2, double tolerance);
  // The merged curve of the edge curve C1 of a1 and a2 and the edge curve
  // C2 of b1 and b2, over the span a1 .. a2 of C1. mapping (dimension 2)
  // holds (t1, t2) couples: a parameter of C1 and its image on C2. b1 and
  // b2 are matched to a1 and a2 (straight or crossed) as the mapping's
  // line through its first and last couples says. The merged curve maps
  // C1 onto C2 affinely from those matched couples, so every couple of the
  // mapping within the span must agree with that map within tolerance in
  // space. InvalidInput (nothing created): a point null or foreign, a1 and
  // a2 (or b1 and b2) on two edge curves, one edge curve for both, a
  // mapping null, not 2D, of fewer than 2 couples or of one first
  // parameter, b1 and b2 not the images of a1 and a2, a couple that
  // disagrees, or what the first form refuses.
  ZYLMergedCurve* CreateMergedCurve(ZYLPointOnEdgeCurve* a1, ZYLPointOnEdgeCurve* a2, ZYLPointOnEdgeCurve* b1,
                                    ZYLPointOnEdgeCurve* b2, const ZYLMathSetOfPointsND* mapping, double tolerance);

  // --- removal and lookup
  void Remove(ZYLKRNObject* object, int removingDependancies = ZYLIKRNContainer::ZYLRemoveDependancies);
  void Remove(ZYLBaseUnknown* object, int removingDependancies = ZYLIKRNContainer::ZYLRemoveDependancies);
  ZYLKRNObject* FindObjectFromTag(uint32_t tag) const {
    return _container ? _container->FindObjectFromTag(tag) : nullptr;
  }

  // --- bodies: through the installed creator (ZYLKRNError InvalidInput
  // when none is installed).
  ZYLBody* CreateBody();
  // Installs a creator (null removes it); answers the previous one.
  static ZYLBodyCreator SetBodyCreator(ZYLBodyCreator creator);

  static ZYLSurLimits InfiniteLimits() { return ZYLSurLimits(-ZYLGeoInfinite, -ZYLGeoInfinite, ZYLGeoInfinite, ZYLGeoInfinite); }

 protected:
  friend class ZYLGeoFactoryKRN;
  template <class T>
  T* Adopt(std::unique_ptr<T> object);
  void SetContainer(ZYLKRNContainer* container) { _container = container; }
  void SetExplicitFlag(int explicitCreation) { _explicit = explicitCreation ? 1 : 0; }
  void SetResolutionValue(double resolution) { _resolution = resolution; }
  void SetModelSizeValue(double size) { _modelSize = size; }
  // The container, or InvalidInput naming operation when none is set.
  ZYLKRNContainer* RequireContainer(const char* operation) const;

 private:
  ZYLKRNContainer* _container;
  int _explicit;
  double _resolution;
  double _modelSize = ZYLGeoModelSize;
};

class ZYLGeoFactoryKRN : public ZYLGeoFactory {
 public:
  // With its own new root container.
  explicit ZYLGeoFactoryKRN(double resolution = ZYLGeoResolution);
  // On a root container it does not own (null: set by InitRootContainer).
  ZYLGeoFactoryKRN(ZYLKRNContainer* root, int explicitCreation, double resolution = ZYLGeoResolution);
  ~ZYLGeoFactoryKRN() override;
  ZYLKRNContainer* GetRootContainer() const { return GetContainer(); }
  // Sets the root container when none is set yet (answers 1), else 0.
  int InitRootContainer(ZYLKRNContainer* root);
  // Sets the resolution of the factory and of its implicit factory, for a
  // factory whose container is still empty (a factory about to be read or
  // just made). A resolution that is not positive and finite raises
  // ZYLKRNError InvalidInput and changes nothing.
  void SetResolution(double resolution);
  // Sets the model size of the factory and of its implicit factory. A size
  // that is not positive and finite, or not above the resolution, raises
  // ZYLKRNError InvalidInput and changes nothing.
  void SetModelSize(double size);
  void SetExplicitCreation(short explicitCreation) { SetExplicitFlag(explicitCreation); }
  ZYLGeoFactory* GetImplicitGeoFactory() { return &_implicit; }

 private:
  std::unique_ptr<ZYLKRNContainer> _root;
  ZYLGeoFactory _implicit;
};

ZYLGeoFactoryKRN* ZYLCreateKRNContainer(double resolution = ZYLGeoResolution);
inline ZYLGeoFactoryKRN* KRNCreateRootContainer(double resolution = ZYLGeoResolution) {
  return ZYLCreateKRNContainer(resolution);
}
HRESULT ZYLSaveKRNContainer(ZYLGeoFactory* factory, ZYLKRNStream& stream);
HRESULT ZYLSaveKRNContainer(ZYLGeoFactory* factory, const char* path);
HRESULT ZYLLoadKRNContainer(ZYLKRNStream& stream, ZYLGeoFactoryKRN*& factory);
HRESULT ZYLLoadKRNContainer(const char* path, ZYLGeoFactoryKRN*& factory);
inline HRESULT KRNLoadRootContainer(const char* path, ZYLGeoFactoryKRN*& factory) {
  return ZYLLoadKRNContainer(path, factory);
}
void KRNCloseRootContainer(ZYLGeoFactoryKRN* factory);
// Reads a file's content from stream into factory, whose root container
// must be empty: its resolution and model size, then its objects. A bad header raises
// ZYLKRNError BadStream and changes nothing; the container's errors leave
// it empty (see ZYLKRNContainer::Load).
void ZYLReadKRNContainer(ZYLKRNStream& stream, ZYLGeoFactoryKRN& factory);

#endif
