/*
 * Computes the NURBS form of a profile swept along a spine, and implements a surface that hands
 * its geometry queries to such a form. ZYLComputeSweepForm is a free function that only fills
 * knots, poles and weights; the surface itself never calls it and takes a finished form through
 * Set. Reading back also ends in Set, so the three references are replaced in one place.
 * Evaluation needs the form, while limits, closure and boxes have an answer without it.
 */
#include "ZYLSweepSurface.h"

#include <GeomConvert.hxx>
#include <GeomFill_Pipe.hxx>
#include <Standard_Failure.hxx>

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOccBridge.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLNurbsSurface.h"

namespace {
// Walks the library arrays by their own bounds, since they need not start at 0. Both are read with
// the same index, so knots and multiplicities must share bounds.
ZYLKnotVector KnotsOf(const TColStd_Array1OfReal& knots, const TColStd_Array1OfInteger& mults, int degree,
                      bool periodic) {
  std::vector<double> k;
  std::vector<int32_t> m;
  for (int i = knots.Lower(); i <= knots.Upper(); ++i) k.push_back(knots(i)), m.push_back(mults(i));
  return ZYLKnotVector(degree, k, m, periodic ? 1 : 0);
}
}  // namespace

void ZYLComputeSweepForm(const ZYLCurve& profile, const ZYLCurve& spine, double tolerance, ZYLKnotVector& knotsU,
                         ZYLKnotVector& knotsV, std::vector<ZYLMathPoint>& poles, std::vector<double>& weights) {
  Handle(Geom_Curve) section = ZYLOccBoundedCurve(profile), path = ZYLOccBoundedCurve(spine);
  if (section.IsNull() || path.IsNull()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SweepForm");
  try {
    // The path comes first and the section second, the reverse of this function's own argument
    // order.
    GeomFill_Pipe pipe(path, section);
    // False for the polynomial flag lets the result stay rational, so circular sections need not
    // be approximated by polynomials.
    pipe.Perform(tolerance, Standard_False);
    if (!pipe.IsDone() || pipe.Surface().IsNull()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SweepForm");
    Handle(Geom_BSplineSurface) form = GeomConvert::SurfaceToBSplineSurface(pipe.Surface());
    if (form.IsNull()) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SweepForm");
    // The outputs are first written here, so a failure before this point leaves the caller's
    // values as they were.
    knotsU = KnotsOf(form->UKnots(), form->UMultiplicities(), form->UDegree(), form->IsUPeriodic());
    knotsV = KnotsOf(form->VKnots(), form->VMultiplicities(), form->VDegree(), form->IsVPeriodic());
    poles.clear(), weights.clear();
    bool rational = form->IsURational() || form->IsVRational();
    // Poles go out with v running fastest: pole (i, j) lands at (i - 1) * NbVPoles + j - 1. With 3
    // by 2 poles, (2, 1) is at index 2. Weights follow the same order, or stay empty when the form
    // is rational in neither direction.
    for (int i = 1; i <= form->NbUPoles(); ++i)
      for (int j = 1; j <= form->NbVPoles(); ++j) {
        poles.push_back(ZYLFromOcc(form->Pole(i, j)));
        if (rational) weights.push_back(form->Weight(i, j));
      }
  } catch (const Standard_Failure&) {
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "SweepForm");
  }
}

ZYLSweepSurface::~ZYLSweepSurface() = default;

// The null checks come before the first replacement, so a refused call keeps the old references.
// The form is taken as given: nothing here compares it with the two curves.
void ZYLSweepSurface::Set(ZYLCurve* profile, ZYLCurve* spine, ZYLNurbsSurface* form) {
  CheckModifiable("SweepSurfaceSet");
  if (!profile || !spine || !form) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SweepSurfaceSet");
  ZYLReplaceReference(this, _profile, profile);
  ZYLReplaceReference(this, _spine, spine);
  ZYLReplaceReference(this, _form, form);
}

void ZYLSweepSurface::EvalUpTo(double u, double v, int iOrder, ZYLSurDerivs& d) const {
  if (!_form) ZYLKRNThrow(ZYLKRNError::InvalidInput, "SweepSurfaceEval");
  _form->EvalUpTo(u, v, iOrder, d);
}

void ZYLSweepSurface::GetMaxLimits(ZYLSurLimits& limits) const {
  if (_form) _form->GetMaxLimits(limits);
  else ZYLSurface::GetMaxLimits(limits);
}

int ZYLSweepSurface::IsClosedU() const { return _form ? _form->IsClosedU() : 0; }
int ZYLSweepSurface::IsClosedV() const { return _form ? _form->IsClosedV() : 0; }

void ZYLSweepSurface::GetBoxOnLimits(const ZYLSurLimits& limits, ZYLMathBox& box) const {
  // Emptied first, so a surface without a form returns an empty box and not the caller's old one.
  box.SetToEmpty();
  if (_form) _form->GetBoxOnLimits(limits, box);
}

void ZYLSweepSurface::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(3);
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_profile));
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_spine));
  stream.WriteObject(static_cast<const ZYLKRNObject*>(_form));
  StreamLimits(stream);
}

// Reads in the order Stream writes: three links, then the limits. A wrong count, a missing or
// deleted object or one of the wrong type marks the stream corrupted before any reference is
// replaced.
void ZYLSweepSurface::UnStream(ZYLKRNStream& stream) {
  uint32_t count = 0;
  ZYLKRNObject* objects[3] = {nullptr, nullptr, nullptr};
  if (stream.ReadLinkedObjectsCount(count) != S_OK || count != 3) return stream.SetCorrupted();
  for (ZYLKRNObject*& o : objects)
    if (stream.ReadObject(o) != S_OK || !o || o->IsDeleted()) return stream.SetCorrupted();
  auto* profile = dynamic_cast<ZYLCurve*>(objects[0]);
  auto* spine = dynamic_cast<ZYLCurve*>(objects[1]);
  auto* form = dynamic_cast<ZYLNurbsSurface*>(objects[2]);
  if (!profile || !spine || !form) return stream.SetCorrupted();
  UnStreamLimits(stream);
  Set(profile, spine, form);
}

// The form is carried over as an image of the existing one, not computed again from the curve
// images, so the copied limits still refer to the same parameters.
ZYLKRNObject* ZYLSweepSurface::Clone(ZYLCloneManager& manager) const {
  ZYLSweepSurface* copy = manager.GetTargetFactory()->CreateSweepSurface(
      manager.ReadImageAs(_profile), manager.ReadImageAs(_spine), manager.ReadImageAs(_form));
  copy->SetLimits(GetLimits());
  manager.CopyStates(*this, *copy);
  return copy;
}
