/*
 * CreateC2 turns one exchange element into a grid of NURBS surfaces: it reads and checks the data,
 * compresses the knots, closes holes, drops wrapped poles, builds one two-direction form and cuts
 * it up. Closure and breaks are read after the reparametrisation, because the cut values must lie
 * in the form's final parameter range. Pieces are made U outer, V inner, and that order has to
 * agree with the two counts passed to CreateWorkingSurfaces. A creation frame holds the new
 * surfaces until those working surfaces exist; ioSurfaces and the counts are filled last, so a
 * failed call adds no surface to the caller's list.
 */
#include "ZYLPartImportedBSplineSurface.h"

#include "ZYLDXDumpFace.h"
#include "ZYLExchangeErr.h"
#include "ZYLFrFNurbsBipar.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMathNurbsMultiForm.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartCurveTools.h"
#include "ZYLPartError.h"
#include "ZYLPartImportedBSplineCurve.h"
#include "ZYLPartTrace.h"

#include <cmath>
#include <memory>
#include <vector>

ZYLImplementClass(ZYLPartImportedBSplineSurface, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
constexpr const char* kSurfaceKnotError = "ZYLPartImportedBSplineSurface.Error.Knot";
constexpr const char* kSurfaceError = "ZYLPartImportedBSplineSurface.Error.BSplSur";
// The most poles of a surface (both directions together).
constexpr long long kMaxSurfacePoles = 1 << 24;

// Callers rely on this not returning: they go on to use the data without another test. The message
// is put only when an exchange error object exists, but the throw happens either way.
[[noreturn]] void RefuseSurfaceKnots() {
  if (ZYLExchangeErr* messages = GetExchangeErr()) messages->PutMsg(ZYLPartImportCatalog, kSurfaceKnotError);
  ZYLPartThrow();
}

// One infinite or NaN number is enough to refuse the surface. An empty array passes.
bool SurfaceValuesFinite(const std::vector<double>& iValues) {
  for (double v : iValues)
    if (!std::isfinite(v)) return false;
  return true;
}

// The C2 breaks of a direction of the form: their indices and values.
void SurfaceBreaks(const ZYLKnotVector& iKnots, std::vector<int>& oIndices, std::vector<double>& oValues) {
  // Knot numbers run from 1 to n in the knot vector but the arrays start at 0, hence the shift by
  // one.
  const int n = iKnots.GetNumberOfKnots();
  std::vector<int> mults(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) mults[static_cast<size_t>(i - 1)] = iKnots.GetKnotMultiplicity(i);
  // The outputs are sized for the worst case, a break at every knot, and trimmed to the number
  // found afterwards. The minimum of one entry keeps data() usable when there are no knots.
  oIndices.assign(static_cast<size_t>(std::max(n, 1)), 0);
  oValues.assign(static_cast<size_t>(std::max(n, 1)), 0.0);
  int found = 0;
  FindC2Breaks(0, 2, iKnots.GetDegree(), n, mults.data(), iKnots.GetKnots().data(), &found, oIndices.data(),
               oValues.data());
  oIndices.resize(static_cast<size_t>(found));
  oValues.resize(static_cast<size_t>(found));
}

// The pieces of a form between the cuts of a direction, cut in halves
// recursively: each level copies the form once, where cutting at every cut
// at once would copy the whole form per piece.
void ExplodeInto(std::unique_ptr<ZYLFrFNurbsBipar> iForm, int iDirection, const double* iCuts, size_t iCount,
                 std::vector<std::unique_ptr<ZYLFrFNurbsBipar>>& ioPieces) {
  // No cut left in this span: the form is a finished piece. Pieces are pushed from the left half
  // first, so they come out in the order of the cuts.
  if (iCount == 0) {
    ioPieces.push_back(std::move(iForm));
    return;
  }
  // The cuts must be in increasing order, since those before the middle one go to the left half
  // and those after it to the right. With 5 cuts the middle is index 2: cuts 0 and 1 go left, 3
  // and 4 go right, and 6 pieces result.
  const size_t middle = iCount / 2;
  std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> halves = iForm->Explode(iDirection, {iCuts[middle]});
  // The parent is freed before the recursion, so that a form already cut is not kept alive at each
  // level.
  iForm.reset();
  ExplodeInto(std::move(halves[0]), iDirection, iCuts, middle, ioPieces);
  ExplodeInto(std::move(halves[1]), iDirection, iCuts + middle + 1, iCount - middle - 1, ioPieces);
}

// Works on a copy, so the caller's form is left as it was. n cuts give n + 1 pieces, and no cut
// gives the copy itself.
std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> ExplodeForm(const ZYLFrFNurbsBipar& iForm, int iDirection,
                                                           const std::vector<double>& iCuts) {
  std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> pieces;
  pieces.reserve(iCuts.size() + 1);
  ExplodeInto(std::make_unique<ZYLFrFNurbsBipar>(iForm), iDirection, iCuts.data(), iCuts.size(), pieces);
  return pieces;
}

// Knot values are numbered from 1, so the last one is at the number of knots.
double FirstKnot(const ZYLKnotVector& k) { return k.GetKnotValue(1); }
double LastKnot(const ZYLKnotVector& k) { return k.GetKnotValue(k.GetNumberOfKnots()); }
}  // namespace

ZYLPartImportedBSplineSurface::ZYLPartImportedBSplineSurface() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedBSplineSurface");
}

ZYLPartImportedBSplineSurface::~ZYLPartImportedBSplineSurface() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedBSplineSurface\n");
}

void ZYLPartImportedBSplineSurface::ReconnaissanceCanonicite(int iValue) {
  ZYLPartTracePrint(4, "Reconnaissance de canonicite : %d\n", iValue);
  // The flag holds the opposite of the argument. It starts at 0, so recognition stays off until
  // this is called with 0.
  _canonicalRecognition = iValue == 0 ? 1 : 0;
}

int ZYLPartImportedBSplineSurface::IsClosedSurface(const ZYLFrFNurbsBipar* iForm, long iDirection,
                                                   double iTolerance) const {
  // A null form counts as open, and so does a direction for which no multi-form can be had. Any
  // direction other than 1 is taken as V.
  if (!iForm) return 0;
  // The surface is closed in a direction when its multi-form there, the surface seen as one curve,
  // closes within the tolerance.
  std::unique_ptr<ZYLMathNurbsMultiForm> lines = iForm->GetMultiForm(iDirection == 1 ? 1 : 2);
  const int closed = lines && lines->IsClosed(iTolerance) ? 1 : 0;
  ZYLPartTracePrint(4, " Surface tested in Dir: %d IsClosed:%d \n", static_cast<int>(iDirection), closed);
  return closed;
}

std::array<std::unique_ptr<ZYLFrFNurbsBipar>, 2> ZYLPartImportedBSplineSurface::BreakClosedSurface(
    std::unique_ptr<ZYLFrFNurbsBipar> iForm, long iDirection) {
  try {
    const bool alongU = iDirection == 1;
    const ZYLKnotVector& knots = iForm->GetKnotVector(alongU ? 1 : 2);
    // The bounds are copied out before either split changes the form. A range of 0 to 10 is cut at
    // 5, giving 0 to 5 and 5 to 10; the other direction keeps its full range c to d.
    const double a = FirstKnot(knots), b = LastKnot(knots), m = (a + b) * 0.5;
    const ZYLKnotVector& other = iForm->GetKnotVector(alongU ? 2 : 1);
    const double c = FirstKnot(other), d = LastKnot(other);
    // The copy has to be taken before the given form is reduced, as both halves start from the
    // whole. iForm must not be null.
    auto copy = std::make_unique<ZYLFrFNurbsBipar>(*iForm);
    ZYLPartTracePrint(4, alongU ? " U1: %lf %lf :: U2: %lf %lf\n" : " V1: %lf %lf :: V2: %lf %lf\n", a, m, m, b);
    // ActiveSplit takes the U range first and then the V range, so the halved range changes place
    // with the direction.
    if (alongU) copy->ActiveSplit(a, m, c, d);
    else copy->ActiveSplit(c, d, a, m);
    if (alongU) ZYLPartTracePrint(4, " First ActiveSplit done \n");
    if (alongU) iForm->ActiveSplit(m, b, c, d);
    else iForm->ActiveSplit(c, d, m, b);
    if (alongU) ZYLPartTracePrint(4, " Second ActiveSplit done \n");
    ZYLPartTracePrint(4, " End of ActiveSplit sequence \n");
    return {std::move(copy), std::move(iForm)};
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

void ZYLPartImportedBSplineSurface::IncreaseUVLimits(ZYLBaseUnknown_var& iSurface, ZYLSurLimits& ioLimits,
                                                     Edge iBorders) const {
  try {
    auto* surface = dynamic_cast<ZYLNurbsSurface*>(iSurface.Get());
    // Anything but a NURBS surface leaves ioLimits untouched; for a NURBS surface the incoming
    // limits are overwritten.
    if (!surface) return;
    ZYLPartTracePrint(4, "NurbsSurface Extrapolation\n");
    const double length = GetExtrapolationLength();
    ioLimits = surface->GetLimits();
    double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
    ioLimits.GetExtremities(uLow, uHigh, vLow, vHigh);
    ZYLMathVector duLow, dvLow, duHigh, dvHigh;
    // The speeds are taken at two corners only: the low-low corner serves both low sides and the
    // high-high corner both high sides.
    surface->EvalFirstDerivAt(uLow, vLow, duLow, dvLow);
    surface->EvalFirstDerivAt(uHigh, vHigh, duHigh, dvHigh);
    const bool none = (static_cast<int>(iBorders) & 1) != 0;
    // Turns a length in space into a parameter step: a length of 10 at a speed of 2 widens the
    // side by 5. The test against ZYLEpsilon also keeps a collapsed side, where the speed
    // vanishes, from a division by zero.
    const auto widening = [&](const ZYLMathVector& iSpeed) {
      const double norm = iSpeed.Norm();
      return none || norm < ZYLEpsilon ? 0.0 : length / norm;
    };
    ioLimits = ZYLSurLimits(uLow - widening(duLow), vLow - widening(dvLow), uHigh + widening(duHigh),
                            vHigh + widening(dvHigh));
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

void ZYLPartImportedBSplineSurface::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  try {
    // The counts stay 0 on every early return, which tells the caller that no surface was made.
    oNU = oNV = 0;
    ZYLBaseUnknown_var element = GetElement();
    ZYLIExchangeBSplineSurface_var bspline(element.Get());
    if (!bspline) return;
    // Index 0 is U and index 1 is V in all the paired arrays below.
    int degree[2] = {0, 0}, poles[2] = {0, 0}, knots[2] = {0, 0};
    short rational = 0, closed[2] = {0, 0}, periodicFlags[2] = {0, 0}, further = 0;
    bspline->GetBSplineInfo(degree, poles, knots, rational, closed, periodicFlags, further, NULL_var);
    ZYLPartTracePrint(2, "Create BSplineSurface in Part : \n");
    ZYLPartTraceName(element, 4, "BSplineSurface to create in Part : %s \n");
    ZYLPartTracePrint(6, "Nb PolesU = %d, Nb Knots U = %d \n", poles[0], knots[0]);
    ZYLPartTracePrint(6, "Nb PolesV = %d, Nb Knots V = %d \n", poles[1], knots[1]);
    // Only the case where all four counts are 0 is taken here, and it throws without putting the
    // knot message. A single zero count goes on to the count checks.
    if (poles[0] == 0 && poles[1] == 0 && knots[0] == 0 && knots[1] == 0) {
      ZYLPartTracePrint(6, "<E> On a eu un pb au parsing ,ou bien dans le cas iges, on avait une 114 mal convertie "
                           "en BSplineSurface\n");
      ZYLPartThrow();
    }
    // The counts are checked before the arrays are sized from them.
    if (!ZYLPartBSplineCountsUsable(degree[0], poles[0], knots[0]) ||
        !ZYLPartBSplineCountsUsable(degree[1], poles[1], knots[1]) ||
        static_cast<long long>(poles[0]) * poles[1] > kMaxSurfacePoles)
      RefuseSurfaceKnots();
    // Not const: CloseSurfaceHoles gets their addresses and can change them. The count below keeps
    // the size as read.
    int nPU = poles[0], nPV = poles[1];
    const size_t count = static_cast<size_t>(nPU) * static_cast<size_t>(nPV);
    // Three coordinates per pole. Weights start at 1, so they hold a usable value even if the
    // element is not rational. The pole limit checked above keeps the count within an int for the
    // call below.
    std::vector<double> values(3 * count), weights(count, 1.0);
    std::vector<double> flat[2] = {std::vector<double>(static_cast<size_t>(knots[0])),
                                   std::vector<double>(static_cast<size_t>(knots[1]))};
    if (bspline->GetBSplineData(static_cast<int>(count), knots[0], knots[1], static_cast<int>(count), values.data(),
                                flat[0].data(), flat[1].data(), weights.data(), NULL_var) != S_OK)
      RefuseSurfaceKnots();
    if (!SurfaceValuesFinite(values) || !SurfaceValuesFinite(weights) || !ZYLPartBSplineKnotsUsable(degree[0], flat[0]) ||
        !ZYLPartBSplineKnotsUsable(degree[1], flat[1]))
      RefuseSurfaceKnots();
    // The sign of the weights matters only for a rational surface; they were tested for being
    // finite in both cases. The negated comparison also refuses a weight of 0.
    if (rational)
      for (double w : weights)
        if (!(w > 0.0)) RefuseSurfaceKnots();

    std::vector<double> distinct[2];
    std::vector<int> mults[2];
    int distinctCount[2] = {0, 0};
    for (int d = 0; d < 2; ++d) {
      distinct[d].assign(flat[d].size(), 0.0);
      mults[d].assign(flat[d].size(), 0);
      // The compressed knots can be no more than the flat ones, so arrays of the flat size are
      // enough. Fewer than two distinct knots leave no range to build on.
      CompressKnotVector(degree[d], knots[d], flat[d].data(), &distinctCount[d], distinct[d].data(), mults[d].data());
      if (distinctCount[d] < 2) RefuseSurfaceKnots();
    }
    // The pole grid as read has U fastest; the holes are closed on it.
    CloseSurfaceHoles(degree[0], degree[1], distinctCount[0], distinctCount[1], &nPU, &nPV, values.data(), 0,
                      mults[0].data(), 0, mults[1].data(), rational, rational ? weights.data() : nullptr);
    // Taken after the holes are closed, so the periodic reduction starts from the current pole
    // counts.
    int kept[2] = {nPU, nPV};
    int periodic[2] = {0, 0};
    const int read[2] = {nPU, nPV};
    for (int d = 0; d < 2; ++d) {
      // A first knot of multiplicity degree + 1 means a clamped direction, which keeps all its
      // poles.
      if (mults[d][0] == degree[d] + 1) continue;
      periodic[d] = 1;
      if (DXDumpGetLevel() > 0)
        if (ZYLDXDumpFace* face = DXDumpGetFace()) face->SetSurfaceType("NurbsPeriodique");
      ZYLPartTracePrint(4, d == 0 ? "NurbsPeriodique en U\n" : "NurbsPeriodique en V\n");
      // Drops the poles repeated at the end of a periodic direction. For degree 3, a first
      // multiplicity of 1 and 10 poles, 10 + 1 - 3 - 1 leaves 7, so 3 repeats go.
      kept[d] = read[d] + mults[d][0] - degree[d] - 1;
    }
    // A periodic direction with too few poles can fall to 0 or below here, which must be caught
    // before the counts are turned into sizes.
    if (kept[0] < 1 || kept[1] < 1) RefuseSurfaceKnots();
    // U outer, V inner.
    std::vector<ZYLMathPoint> points;
    std::vector<double> keptWeights;
    points.reserve(static_cast<size_t>(kept[0]) * static_cast<size_t>(kept[1]));
    for (int i = 0; i < kept[0]; ++i)
      for (int j = 0; j < kept[1]; ++j) {
        // The stride is nPU, the row length after the holes are closed, and not kept[0]: dropped
        // poles still take up room in the source grid. With nPU = 5, i = 2 and j = 1 the pole is
        // at 7.
        const size_t at = static_cast<size_t>(j) * static_cast<size_t>(nPU) + static_cast<size_t>(i);
        points.emplace_back(values[3 * at], values[3 * at + 1], values[3 * at + 2]);
        if (rational) keptWeights.push_back(weights[at]);
      }
    const ZYLKnotVector knotsU(degree[0], periodic[0], distinctCount[0], distinct[0].data(), mults[0].data(), 0);
    const ZYLKnotVector knotsV(degree[1], periodic[1], distinctCount[1], distinct[1].data(), mults[1].data(), 0);
    // Cross-checks two separate calculations: the pole count that the knot vector derives from its
    // multiplicities must equal the number of poles kept above.
    if (!knotsU.IsValid() || !knotsV.IsValid() || knotsU.GetNumberOfControlPoints() != kept[0] ||
        knotsV.GetNumberOfControlPoints() != kept[1])
      RefuseSurfaceKnots();
    std::unique_ptr<ZYLFrFNurbsBipar> form;
    // A form that cannot be built is not passed on as an error: the error is flushed and the call
    // returns with both counts 0 and no surface added.
    try {
      form = std::make_unique<ZYLFrFNurbsBipar>(points, rational, knotsU, knotsV, kept[0], kept[1], keptWeights);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      return;
    }
    ZYLGeoFactory* factory = ZYLPartRequireFactory(GetPartInterface());
    const double tolerance = factory->GetResolution();
    ZYLPartTracePrint(4, "AVANT u:%f,%f, v:%f,%f\n", FirstKnot(form->GetKnotVector(1)), LastKnot(form->GetKnotVector(1)),
                      FirstKnot(form->GetKnotVector(2)), LastKnot(form->GetKnotVector(2)));
    // Done for periodic forms only, over their own whole range in both directions, and before the
    // reparametrisation changes the knots.
    if (periodic[0] || periodic[1])
      form->ActiveSplit(FirstKnot(form->GetKnotVector(1)), LastKnot(form->GetKnotVector(1)), FirstKnot(form->GetKnotVector(2)),
                        LastKnot(form->GetKnotVector(2)));
    ZYLPartTracePrint(4, "Reparametrisation de la BiPar en curviligne\n");
    form->NormalReparametrisationForC1(1, 1);
    ZYLPartTracePrint(4, "APRES u:%f,%f, v:%f,%f\n", FirstKnot(form->GetKnotVector(1)), LastKnot(form->GetKnotVector(1)),
                      FirstKnot(form->GetKnotVector(2)), LastKnot(form->GetKnotVector(2)));
    // Closure is judged geometrically, within the factory's resolution, and not from the flags
    // read from the element. A clamped surface whose edges meet is therefore found closed too.
    const int closedU = IsClosedSurface(form.get(), 1, tolerance);
    const int closedV = IsClosedSurface(form.get(), 2, tolerance);
    ZYLPartTracePrint(4, "Fermee en U : %d et en V : %d\n", closedU, closedV);
    std::vector<int> indicesU, indicesV;
    std::vector<double> cutsU, cutsV;
    // The breaks are values in the reparametrised range, so they can be computed only now.
    SurfaceBreaks(form->GetKnotVector(1), indicesU, cutsU);
    SurfaceBreaks(form->GetKnotVector(2), indicesV, cutsV);
    ZYLPartTracePrint(4, "Nombre de discontinuites C2 de la Surface en U : %d \n", static_cast<int>(cutsU.size()));
    ZYLPartTracePrint(4, "Nombre de discontinuites C2 de la Surface en V : %d \n", static_cast<int>(cutsV.size()));
    // Set when the surface closes in U, has an odd number of knots there and has a break index
    // equal to (n - 1) / 2, which is 2 for 5 knots. It is used only where there are breaks in U
    // alone, and there it asks for halves in V.
    bool middle = false;
    const int nKnotsU = form->GetKnotVector(1).GetNumberOfKnots();
    if (closedU && nKnotsU % 2 == 1)
      for (int index : indicesU) middle = middle || index == (nKnotsU - 1) / 2;

    // Declared before any surface is made, so that a throw from here on unwinds through the frame.
    ZYLPartCreationFrame frame(factory);
    std::vector<ZYLSurface*> made;
    // A null piece and a failed conversion end in the same refusal. The order of calls matters,
    // because made is later read as a grid with V running fastest.
    const auto convert = [&](const ZYLFrFNurbsBipar* iPiece) {
      ZYLNurbsSurface* surface = iPiece ? iPiece->ConvertToNurbsSurface(factory) : nullptr;
      if (!surface) ZYLPartRefuse(element, kSurfaceError);
      frame.Append(surface);
      made.push_back(surface);
    };
    const size_t bU = cutsU.size(), bV = cutsV.size();
    // nU times nV must equal the number of entries in made; each branch below sets them to fit
    // what it converts.
    int nU = 1, nV = 1;
    if (bU > 0 && bV > 0) {
      std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> columns = ExplodeForm(*form, 1, cutsU);
      // Each column is a form of its own, so the whole is freed before the columns are cut
      // further. This keeps the memory in use down on large surfaces.
      form.reset();
      for (auto& column : columns) {
        if (!column) {
          ZYLPartTracePrint(6, "ERROR :  Explode a renvoye une ou plusieurs nurbs surfaces NULL !!!\n");
          convert(nullptr);
        }
        // The V cuts found on the whole form are valid for each column, since cutting in U leaves
        // the V range alone.
        for (auto& piece : ExplodeForm(*column, 2, cutsV)) convert(piece.get());
        column.reset();
      }
      nU = static_cast<int>(bU) + 1, nV = static_cast<int>(bV) + 1;
    } else if (bU > 0) {
      bool broken = false;
      std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> columns = ExplodeForm(*form, 1, cutsU);
      for (auto& column : columns) {
        // Breaks in U have already opened the surface in that direction, so only closure in V, or
        // the flag above, calls for halves.
        if (!closedV && !middle) {
          convert(column.get());
          continue;
        }
        ZYLPartTracePrint(4, " Coupure en V due a la fermeture");
        // Both halves follow each other directly, which is the V inner order: column 0 low, column
        // 0 high, column 1 low and so on.
        auto halves = BreakClosedSurface(std::move(column), 2);
        convert(halves[0].get());
        convert(halves[1].get());
        broken = true;
      }
      nU = static_cast<int>(bU) + 1, nV = broken ? 2 : 1;
    } else if (bV > 0) {
      bool broken = false;
      std::vector<std::unique_ptr<ZYLFrFNurbsBipar>> rows = ExplodeForm(*form, 2, cutsV);
      // Broken rows give two columns: the grid is filled U outer.
      std::vector<std::array<std::unique_ptr<ZYLFrFNurbsBipar>, 2>> halves;
      if (closedU) {
        ZYLPartTracePrint(4, " Coupure en U due a la fermeture");
        for (auto& row : rows) halves.push_back(BreakClosedSurface(std::move(row), 1));
        // All first halves come before all second halves. With rows A and B the order is A low, B
        // low, A high, B high: two U columns of two V pieces each.
        for (auto& h : halves) convert(h[0].get());
        for (auto& h : halves) convert(h[1].get());
        broken = true;
      } else {
        for (auto& row : rows) convert(row.get());
      }
      nU = broken ? 2 : 1, nV = static_cast<int>(bV) + 1;
    } else {
      ZYLPartTracePrint(4, "La Nurbs Surface est continue C2 \n");
      if (closedU) {
        nU = 2;
        ZYLPartTracePrint(4, "... et fermee en U \n");
        // Only a surface without a break in either direction gets here. Nothing has been converted
        // yet when it is refused.
        if (closedV) {
          ZYLPartTracePrint(4, "... et aussi en V : non traite !\n");
          ZYLPartRefuse(element, kSurfaceError);
        }
        // The cut is made at the middle of the range, as there is no break to cut at.
        auto halves = BreakClosedSurface(std::move(form), 1);
        convert(halves[0].get());
        convert(halves[1].get());
      } else if (closedV) {
        nV = 2;
        ZYLPartTracePrint(4, "... et fermee en V \n");
        auto halves = BreakClosedSurface(std::move(form), 2);
        convert(halves[0].get());
        convert(halves[1].get());
      } else {
        ZYLNurbsSurface* surface = form->ConvertToNurbsSurface(factory);
        if (!surface) ZYLPartRefuse(element, kSurfaceError);
        frame.Append(surface);
        ZYLPartTracePrint(4, "The Unique Nurbs Surface is created \n");
        ZYLSurface* kept = surface;
        // Recognition is tried only for a surface that stays in one piece. If nothing is
        // recognised the NURBS surface is kept.
        if (_canonicalRecognition == 1) {
          ZYLPartTracePrint(4, "reconnaissance de surface plane \n");
          ZYLSurfaceToCanonic canonic(factory, surface, 0.0, 1);
          canonic.SetLimits(surface->GetLimits());
          canonic.Run();
          ZYLSurLimits limits;
          if (ZYLSurface* recognised = canonic.GetSurface(limits)) {
            // The recogniser may hand back the surface it was given; appending that again would
            // put it in the frame twice and mislead the size test further down.
            if (recognised != surface) frame.Append(recognised);
            kept = recognised;
            ZYLPartTracePrint(4, "plan reconnu \n");
          }
          ZYLPartTracePrint(4, "fin de reconnaissance de surface plane \n");
        }
        made.push_back(kept);
      }
    }
    // The working surfaces refer to the pieces, so on failure they are freed here, before the
    // unwinding reaches the frame that holds the pieces.
    try {
      CreateWorkingSurfaces(made, nU, nV);
    } catch (ZYLErrorException&) {
      FreeWorkingSurfaces();
      throw;
    }
    // The recognised surface replaces the NURBS one, which goes.
    if (made.size() == 1 && frame.Size() == 2) {
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(frame.Release());
      ZYLBaseUnknown* nurbs = (*list)[1].Get();
      // The entry is cleared before the object is removed from the factory, so the list does not
      // hold a removed surface when it is destroyed.
      list->Replace(1, NULL_var);
      factory->Remove(nurbs);
    } else {
      // Only the list is deleted. Once released, the surfaces stay in the container.
      delete frame.Release();
    }
    // Reached only when everything has succeeded. The pieces are added after those already in the
    // caller's list.
    ioSurfaces.insert(ioSurfaces.end(), made.begin(), made.end());
    oNU = nU, oNV = nV;
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}
