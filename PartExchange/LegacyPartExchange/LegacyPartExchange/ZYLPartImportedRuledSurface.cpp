/*
 * Makes a ruled surface between two rail curves, split wherever the rails are not C2. Each rail is
 * imported, converted to NURBS and joined into one profile; the two profiles are then brought to a
 * common degree and knot vector. They are cut at the same parameters, and each pair of pieces
 * gives one surface. A creation frame holds the curves and surfaces until the working surfaces are
 * made. On failure the statuses of the rails decide whether the element is marked unsupported.
 */
#include "ZYLPartImportedRuledSurface.h"

#include "ZYLCurve.h"
#include "ZYLExchangeMapping.h"
#include "ZYLFrFHomogenization.h"
#include "ZYLFrFNurbsBipar.h"
#include "ZYLFrFNurbsMultiForm.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsFittingCreate.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartCurveTools.h"
#include "ZYLPartError.h"
#include "ZYLPartTrace.h"

#include <memory>

ZYLImplementClass(ZYLPartImportedRuledSurface, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
constexpr const char* kRuledError = "ZYLPartImportedRuledSurface.Error.RuledSur";

// Knots are numbered from 1, so the last one sits at the number of knots itself.
double FirstKnotOf(const ZYLKnotVector& k) { return k.GetKnotValue(1); }
double LastKnotOf(const ZYLKnotVector& k) { return k.GetKnotValue(k.GetNumberOfKnots()); }
}  // namespace

ZYLPartImportedRuledSurface::ZYLPartImportedRuledSurface() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedRuledSurface\n");
}

ZYLPartImportedRuledSurface::~ZYLPartImportedRuledSurface() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedRuledSurface\n");
}

void ZYLPartImportedRuledSurface::IncreaseUVLimits(ZYLBaseUnknown_var&, ZYLSurLimits&, Edge) const {
  ZYLPartTracePrint(4, "WARNING : Methode IncreaseUVLimits de ZYLPartImportedRuledSurface non implementee\n");
}

// Imports one rail and swaps each curve that is not NURBS for its conversion, in place, so the
// list keeps its order and length. The caller owns the returned list. Null means that the rail was
// not imported, which also marks the element unsupported, or that the import gave no list.
ZYLListValZYLBaseUnknown_var* ZYLPartImportedRuledSurface::CreateBasicCurve(ZYLBaseUnknown_var& iRail,
                                                                            std::vector<ZYLBaseUnknown*>* oMade) {
  ImportedCurve imported = ImportCurve(iRail);
  if (imported.outcome != ImportedCurve::Made) {
    ZYLPartTracePrint(4, "Type of Element Curve is not known ... \n");
    StaticMapping().PutResult(GetElement(), NULL_var, ZYLPartSurfaceStatusUnsupported);
    return nullptr;
  }
  if (!imported.curves) return nullptr;
  ZYLListValZYLBaseUnknown_var* list = imported.curves.get();
  // The imported curves are noted before the conversion because Replace takes them out of the
  // list; from then on oMade is what still leads the caller to them.
  for (int k = 1; k <= list->Size(); ++k)
    if (oMade && (*list)[k]) oMade->push_back((*list)[k].Get());
  ZYLGeoFactory* factory = ZYLPartRequireFactory(GetPartInterface());
  for (int k = 1; k <= list->Size(); ++k) {
    if (dynamic_cast<ZYLNurbsCurve*>((*list)[k].Get())) continue;
    ZYLPartTracePrint(4, "Transformation d'un Element du profil de la Surface reglee en Nurbs\n");
    auto* curve = dynamic_cast<ZYLCurve*>((*list)[k].Get());
    ZYLNurbsCurve* nurbs = nullptr;
    if (curve) {
      // The converter is destroyed at the end of this block, while the curve it made lives on and
      // is noted in oMade.
      std::unique_ptr<ZYLConvertCrvToNurbsCrv> convert(CreateConvertCrvToNurbsCrv(factory, curve, 0));
      nurbs = convert ? convert->GetResult() : nullptr;
    }
    if (nurbs && oMade) oMade->push_back(nurbs);
    // A curve that could not be converted leaves a null entry, which CreateProfil passes over.
    list->Replace(k, nurbs ? ZYLBaseUnknown_var(nurbs) : NULL_var);
  }
  return imported.curves.release();
}

// Joins the NURBS curves of a list into a single multi-form, skipping other entries. Curves are
// taken in list order and are neither sorted nor reversed, so they must already run end to start.
std::unique_ptr<ZYLFrFNurbsMultiForm> ZYLPartImportedRuledSurface::CreateProfil(ZYLListValZYLBaseUnknown_var*& ioCurves) {
  try {
    // Called for its check alone: it raises when there is no container.
    ZYLPartRequireFactory(GetPartInterface());
    ZYLPartTracePrint(12, "Creation d'un profil MultiFormes non C2\n");
    std::vector<std::unique_ptr<ZYLFrFNurbsMultiForm>> forms;
    for (int k = 1; ioCurves && k <= ioCurves->Size(); ++k)
      if (auto* curve = dynamic_cast<ZYLNurbsCurve*>((*ioCurves)[k].Get()))
        forms.push_back(std::make_unique<ZYLFrFNurbsMultiForm>(curve));
    // Neighbours whose ends differ by more than ZYLEpsg are both moved to the middle, so the joint
    // is exact before concatenation: an end at (10, 0, 0) and a start at (10.2, 0, 0) both become
    // (10.1, 0, 0). No upper limit is set on the gap.
    for (size_t k = 1; k < forms.size(); ++k) {
      ZYLMathNurbsMultiForm& before = *forms[k - 1];
      ZYLMathNurbsMultiForm& after = *forms[k];
      const ZYLMathPoint end = before.GetControlPoint(before.GetNumberOfControlPoints());
      const ZYLMathPoint start = after.GetControlPoint(1);
      if (end.DistanceTo(start) > ZYLEpsg) {
        ZYLPartTracePrint(12, "Modification des Points de Controles pour concatenation\n");
        const ZYLMathPoint middle((end.GetX() + start.GetX()) / 2, (end.GetY() + start.GetY()) / 2,
                                  (end.GetZ() + start.GetZ()) / 2);
        before.SetOneControlPoint(before.GetNumberOfControlPoints(), middle);
        after.SetOneControlPoint(1, middle);
      }
    }
    std::vector<const ZYLMathNurbsMultiForm*> parts;
    // These pointers are borrowed from forms, which must outlive the call to Concatenate.
    for (const auto& f : forms) parts.push_back(f.get());
    return ZYLFrFNurbsMultiForm::Concatenate(parts, ZYLSqrtEpsg);
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

// Appends one surface per C2 stretch of the rails and reports a grid of that many by 1. The counts
// stay 0 and ioSurfaces stays unchanged unless every step succeeds.
void ZYLPartImportedRuledSurface::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  ZYLBaseUnknown_var element = GetElement();
  // Declared outside the try because the handler asks it for the rails again.
  ZYLIExchangeRuledSurface_var ruled(element.Get());
  try {
    oNU = oNV = 0;
    if (!ruled) return;
    ZYLPartTracePrint(2, "Create RuledSurface in Part \n");
    ZYLPartTraceName(element, 4, "RuledSurface to create in Part %s \n");
    short flag = 0;
    ZYLBaseUnknown_var rails[2] = {ruled->GetRuledSurfaceFirstCurve(flag, NULL_var),
                                   ruled->GetRuledSurfaceSecondCurve(flag, NULL_var)};
    ZYLGeoFactory* factory = ZYLPartRequireFactory(GetPartInterface());
    // Everything made for the element goes when it fails.
    ZYLPartCreationFrame frame(factory);
    const struct {
      const char* create;
      const char* unsupported;
      const char* none;
    } texts[2] = {{"Create of FirstCurve in Part : \n", "First Curve not supported...\n", "FirstCurve not created \n"},
                  {"Create of SecondCurve in Part : \n", "Second Curve not supported...\n", "SecondCurve not created \n"}};
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> curves[2];
    for (int r = 0; r < 2; ++r) {
      ZYLPartTracePrint(4, "%s", texts[r].create);
      // Both rails must be exchange curves; one that is null or of another kind marks the element
      // unsupported and ends the import.
      if (!ZYLIExchangeCurve_var(rails[r].Get())) {
        ZYLPartTracePrint(4, "%s", texts[r].unsupported);
        StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
        ZYLPartRefuse(element, kRuledError);
      }
      std::vector<ZYLBaseUnknown*> made;
      curves[r].reset(CreateBasicCurve(rails[r], &made));
      // The frame takes over the curves of this rail at once, so a failure on the second rail or
      // in the surfaces removes them too.
      for (ZYLBaseUnknown* m : made) frame.Append(m);
      if (!curves[r]) {
        ZYLPartTracePrint(4, "%s", texts[r].none);
        ZYLPartRefuse(element, kRuledError);
      }
    }
    ZYLPartTracePrint(4, "Create of RuledSurface in Part \n");
    ZYLPartTracePrint(4, "Creation du 1er profil multi formes non C2\n");
    ZYLListValZYLBaseUnknown_var* list1 = curves[0].get();
    ZYLListValZYLBaseUnknown_var* list2 = curves[1].get();
    std::unique_ptr<ZYLFrFNurbsMultiForm> profile1 = CreateProfil(list1);
    ZYLPartTracePrint(4, "Creation du 2nd profil multi formes non C2\n");
    std::unique_ptr<ZYLFrFNurbsMultiForm> profile2 = CreateProfil(list2);
    ZYLPartTracePrint(4, "Homogeneisation des 2 profils en Multiform\n");
    ZYLMathNurbsMultiForm* both[2] = {profile1.get(), profile2.get()};
    // Works on both profiles in place. Afterwards they share degree and knots, which is why the
    // code below reads the knots of profile1 alone and cuts both profiles with them.
    ZYLFrFHomogenization homogenization(both, 2, nullptr, 0, nullptr, 0);
    homogenization.Compute(1);
    const int degree = homogenization.GetDegree();
    ZYLPartTracePrint(4, "Les deux profils doivent etre C2\n");
    const ZYLKnotVector& knots = profile1->GetKnotVector();
    const int n = knots.GetNumberOfKnots();
    std::vector<int> mults(static_cast<size_t>(n));
    // Multiplicities are numbered from 1 in the knot vector and from 0 in the array.
    for (int i = 1; i <= n; ++i) mults[static_cast<size_t>(i - 1)] = knots.GetKnotMultiplicity(i);
    ZYLPartTracePrint(4, "nb noeuds %d\n", n);
    ZYLPartTracePrint(4, "degres %d\n", degree);
    ZYLPartTracePrint(4, "Explosion des profils\n");
    std::vector<int> indices(static_cast<size_t>(std::max(n, 1)));
    std::vector<double> cuts(static_cast<size_t>(std::max(n, 1)));
    int found = 0;
    // Degree and multiplicity together give the smoothness at a knot: in degree 5, multiplicity 3
    // still leaves C2 but multiplicity 4 only C1. The arrays have room for a break at every knot,
    // and found tells how many entries were filled.
    FindC2Breaks(0, 2, degree, n, mults.data(), knots.GetKnots().data(), &found, indices.data(), cuts.data());
    // Explode takes the whole vector as its cuts, so the unused tail has to go first.
    cuts.resize(static_cast<size_t>(found));
    // One surface between two pieces, reparametrised when asked.
    const auto surfaceOf = [&](const ZYLMathNurbsMultiForm& iFirst, const ZYLMathNurbsMultiForm& iSecond,
                               bool iReparametrise) -> ZYLNurbsSurface* {
      ZYLPartTracePrint(4, iReparametrise ? "Creation d'une Multiformes a 2 formes (2 profils)\n"
                                          : "Creation d'une MultiFormes a 2 formes (2 profils)\n");
      // Concatenating a single part gives a separate multi-form, so AddForms puts the second rail
      // beside the first without changing the piece passed in. The form of the first rail comes
      // before that of the second.
      std::unique_ptr<ZYLFrFNurbsMultiForm> pair = ZYLFrFNurbsMultiForm::Concatenate({&iFirst}, ZYLSqrtEpsg);
      pair->AddForms(iSecond);
      ZYLPartTracePrint(4, "Creation d'une BiPar equivalente a la Surface Reglee\n");
      ZYLFrFNurbsBipar bipar(*pair, 1, 2);
      if (iReparametrise) {
        ZYLPartTracePrint(4, "Reparametrisation de la BiPar en curviligne\n");
        ZYLPartTracePrint(4, "AVANT u:%f,%f, v:%f,%f\n", FirstKnotOf(bipar.GetKnotVector(1)),
                          LastKnotOf(bipar.GetKnotVector(1)), FirstKnotOf(bipar.GetKnotVector(2)),
                          LastKnotOf(bipar.GetKnotVector(2)));
        // Done only for pieces of split profiles; an unsplit pair keeps the parameters that the
        // homogenization gave it.
        bipar.NormalReparametrisationForC1(1, 1);
        ZYLPartTracePrint(4, "APRES u:%f,%f, v:%f,%f\n\n", FirstKnotOf(bipar.GetKnotVector(1)),
                          LastKnotOf(bipar.GetKnotVector(1)), FirstKnotOf(bipar.GetKnotVector(2)),
                          LastKnotOf(bipar.GetKnotVector(2)));
        ZYLPartTracePrint(4, "Conversion de la BiPar en NurbsSurface\n");
      } else {
        ZYLPartTracePrint(4, "Conversion de la BiPare en NurbsSurface\n");
      }
      return bipar.ConvertToNurbsSurface(factory);
    };
    std::vector<ZYLSurface*> made;
    if (found > 0) {
      ZYLPartTracePrint(4, "nb discontinuites %d\n", found);
      // Cutting both profiles at the same parameters makes the pieces at index k cover the same
      // stretch of the rails. Two interior breaks give 3 pieces per rail, so 3 surfaces on a 3 by
      // 1 grid.
      std::vector<std::unique_ptr<ZYLMathNurbsMultiForm>> pieces1 = profile1->Explode(cuts);
      std::vector<std::unique_ptr<ZYLMathNurbsMultiForm>> pieces2 = profile2->Explode(cuts);
      for (size_t k = 0; k < pieces1.size() && k < pieces2.size(); ++k) {
        ZYLPartTracePrint(4, "Traitement de la %d eme Surface Reglee\n", static_cast<int>(k + 1));
        ZYLNurbsSurface* surface = surfaceOf(*pieces1[k], *pieces2[k], true);
        if (!surface) {
          // The status is recorded before the refusal, because ZYLPartRefuse raises and nothing
          // after it would run.
          StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusNotMade);
          ZYLPartRefuse(element, kRuledError);
        }
        ZYLPartTracePrint(4, "Creation of the %d eme Ruled Surface\n", static_cast<int>(k + 1));
        frame.Append(surface);
        made.push_back(surface);
      }
    } else {
      ZYLPartTracePrint(4, "Creation d'une unique Ruled Surface\n");
      ZYLNurbsSurface* surface = surfaceOf(*profile1, *profile2, false);
      if (!surface) ZYLPartRefuse(element, kRuledError);
      ZYLPartTracePrint(4, "Creation of the Unique Ruled Surface\n");
      frame.Append(surface);
      made.push_back(surface);
    }
    // The pieces follow one another along the rails, which is U here; across from rail to rail
    // there is one surface, hence the 1.
    const int nU = static_cast<int>(made.size());
    try {
      CreateWorkingSurfaces(made, nU, 1);
    } catch (ZYLErrorException&) {
      // The working surfaces are not held by the frame, so they are freed here before the error
      // goes on to the outer handler.
      FreeWorkingSurfaces();
      throw;
    }
    // Comes after the last step expected to fail: once released, the frame no longer removes the
    // curves and surfaces. Deleting the list leaves them in the container.
    delete frame.Release();
    ioSurfaces.insert(ioSurfaces.end(), made.begin(), made.end());
    oNU = nU, oNV = 1;
  } catch (ZYLErrorException& error) {
    // The error is taken first and raised again at the end, so the status lookups in between do
    // not replace it.
    ZYLError* caught = error.Take();
    if (ruled) {
      short flag = 0;
      const ZYLBaseUnknown_var first = ruled->GetRuledSurfaceFirstCurve(flag, NULL_var);
      const ZYLBaseUnknown_var second = ruled->GetRuledSurfaceSecondCurve(flag, NULL_var);
      const int s1 = first ? StaticMapping().GetSpecialStatus(first) : 0;
      const int s2 = second ? StaticMapping().GetSpecialStatus(second) : 0;
      // A rail left with status 2 or 3 is taken as the cause, and the element is marked
      // unsupported in place of any status set earlier. A parabola as a rail, for instance, is
      // recorded with 3. The second rail is looked at only when the first has neither status.
      if (s1 == 2 || s1 == 3) {
        ZYLPartTracePrint(1, " First Curve not supported... \n");
        StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
      } else if (s2 == 2 || s2 == 3) {
        ZYLPartTracePrint(1, " Second Curve not supported... \n");
        StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
      }
    }
    ZYLRaise(caught, __FILE__, __LINE__);
  }
}
