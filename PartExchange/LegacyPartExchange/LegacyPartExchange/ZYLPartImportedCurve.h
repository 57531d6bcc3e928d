// ZYLPartImportedCurve: the base of the imported curves. Each kind reads
// its exchange element and makes modeler curves in the output container
// (CreateInSolidShaping, through a ZYLPartCreationFrame: on an error the
// curves made are removed before the error goes on); the base keeps what
// the migration road needs (the element and the interface, stored by
// CreateKZNGX, which makes the engine's curve object; the engine asks back
// CreateC2, which runs CreateInSolidShaping again), a linear
// reparametrisation a kind may record, and the request to make closed
// curves in two halves.
//
// Lifetime: made by the mapping, used for one element; the interface is
// not owned; the curves belong to the container.
#ifndef ZYLPartImportedCurve_h
#define ZYLPartImportedCurve_h

#include "ZYLDXKZEngine.h"
#include "ZYLMathVector.h"
#include "ZYLPartImportedElement.h"

class ZYLCurve;

class ZYLPartImportedCurve : public ZYLPartImportedElement, public ZYLDXKZCurveSource {
  ZYLDeclareClass;

 public:
  ZYLPartImportedCurve() = default;
  ~ZYLPartImportedCurve() override;

  ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  // Appends the curves CreateInSolidShaping makes for the kept element.
  void CreateC2(std::vector<ZYLCurve*>& ioCurves) override;

  // Records t -> t scale + offset taking [a, b] onto [c, d]; an empty old
  // range (a = b) leaves the map unset.
  void SetNewParametrisation(double iA, double iB, double iC, double iD);
  double GetNewParam(double iT) const { return _reparametrised ? iT * _scale + _offset : iT; }
  int IsReparametrised() const { return _reparametrised; }
  void SplitIfClosed() { _splitIfClosed = 1; }
  int IsSplitIfClosed() const { return _splitIfClosed; }

 protected:
  // Two unit directions U, V with U x V along the unit normal (a fixed
  // choice for each normal).
  static void PlaneAxes(const ZYLMathVector& iNormal, ZYLMathVector& oU, ZYLMathVector& oV);
  // The angle in degrees, in [0, 360), of the direction from the origin
  // to the point (or of the direction itself when iFromOrigin is false)
  // in the plane (U, V); false when its cosine along U lies outside
  // [-tolerance, tolerance] (checks of parabolas and hyperbolas).
  static bool ConicAngle(const ZYLMathPoint& iOrigin, const ZYLMathVector& iU, const ZYLMathVector& iV,
                         const ZYLMathVector& iDirection, double iTolerance, double& oDegrees);

 private:
  ZYLBaseUnknown_var _element;
  ZYLPartInterface* _part = nullptr;
  int _reparametrised = 0;
  int _splitIfClosed = 0;
  double _offset = 0.0;
  double _scale = 0.0;
};

#endif
