// The edge fillet's operator ribbons and the location of radius places on
// chains of edges.
#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>
#include <string>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDynEdgeLength.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLEdgeCurve.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfPointOnEdge.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtEdgeFillet.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"

namespace {

constexpr int NoSegmentation = 0;
constexpr int NoCrossing = 0;
// Cubic and Linear are compared with the ribbon's variation; CreateVarFilletRadius makes no radius
// for any other value.
constexpr int Cubic = 0;
constexpr int Linear = 1;
constexpr int TwoLimits = 2;
// Stands for a list entry that gives no radius. Being negative, it fails the test for one common
// radius above 0.0.
constexpr double NoRadius = -1.0;

template <class Operation>
auto Traced(const char* iName, Operation iOperation) {
  return ZYLPrtFilletTraced("ZYLPrtEdgeFillet", iName, iOperation);
}

// The edges among the object's "ZYLEdge" implementation values. A null object, a null list or
// values of another type give no entry, so the result can be empty. Nothing here takes ownership
// of the edges.
std::vector<ZYLEdge*> EdgesOf(const ZYLISpecObject_var& iObject) {
  std::vector<ZYLEdge*> edges;
  if (!iObject) return edges;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iObject->GetImplementationValue("ZYLEdge"));
  for (int i = 1; values && i <= values->Size(); ++i)
    if (auto* edge = dynamic_cast<ZYLEdge*>((*values)[i].Get())) edges.push_back(edge);
  return edges;
}

std::string Tag(ZYLEdge* iEdge) { return "Tag de l'arete " + std::to_string(iEdge ? iEdge->GetPersistentTag() : 0); }

// The operator's propagation type from the ribbon's propagation read
// through its getter (values outside 0 and 1 read as tangency).
ZYLBody::ZYLPropagationTypePr3 OperatorPropagation(int iPropagation) {
  // The two numberings are reversed: the ribbon's 1 becomes the operator's 0, while 0, 2 or -3
  // become 1.
  ZYLPrtFilletDetail(iPropagation == 1 ? "Propagation Minimal" : "Propagation Tangency");
  return static_cast<ZYLBody::ZYLPropagationTypePr3>(iPropagation == 1 ? 0 : 1);
}

// The relimitation options of the fillet's boundaries relimitation mode.
void SetRelimitation(ZYLDynEdgeFilletRibbon* ioRibbon, int iMode) {
  // Modes 1 to 3 share relimitation mode 0 and differ in the max option. Mode 4 leaves the max
  // option alone, and any other mode keeps what the ribbon was constructed with.
  switch (iMode) {
    case 1: ioRibbon->SetRelimitationMode(0), ioRibbon->SetMaxOption(1); break;
    case 2: ioRibbon->SetRelimitationMode(0), ioRibbon->SetMaxOption(2); break;
    case 3: ioRibbon->SetRelimitationMode(0), ioRibbon->SetMaxOption(0); break;
    case 4: ioRibbon->SetRelimitationMode(1); break;
    default: break;
  }
}

// The parameters of the edge's start and end vertices on its curve.
void EdgeBounds(ZYLEdge* iEdge, double& oStart, double& oEnd) {
  // No order is assumed between the two parameters: the users that need an interval sort them
  // first.
  ZYLCrvParam start, end;
  iEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
  oStart = start.GetParam();
  oEnd = end.GetParam();
}

// The bounds may come in either order and the tolerance widens both ends. With bounds 10 and 0 and
// a tolerance of 0.001, -0.0005 is accepted and -0.002 is not.
bool Within(double iParam, double iStart, double iEnd, double iTolerance) {
  const double low = std::min(iStart, iEnd);
  const double high = std::max(iStart, iEnd);
  return iParam >= low - iTolerance && iParam <= high + iTolerance;
}

// The parameters in [iStart, iEnd] where the curve meets the plane: each
// sign change of the signed distance over a sampling, refined by
// bisection, and the samples lying on the plane.
std::vector<double> PlaneSections(ZYLCurve* iCurve, const ZYLPlane& iPlane, double iStart, double iEnd,
                                  double iTolerance) {
  // The step between samples sets how close two crossings can be and still show as two sign
  // changes.
  constexpr int Samples = 64;
  // Sixty halvings divide a step by about 1e18, more than the digits of a double can follow, so
  // the bisection needs no stop test.
  constexpr int Halvings = 60;
  const ZYLMathPoint origin = iPlane.GetOrigin();
  // The normal has length 1, so the distance is a true length that can be compared with
  // iTolerance. Its direction doesn't matter, as only changes of sign are used.
  const ZYLMathVector normal = (iPlane.GetFirstDirection() ^ iPlane.GetSecondDirection()).GetNormalizedVector();
  auto distance = [&](double t) { return normal * (iCurve->Eval(ZYLCrvParam(t)) - origin); };
  std::vector<double> sections;
  const double low = std::min(iStart, iEnd);
  const double high = std::max(iStart, iEnd);
  double t0 = low;
  double d0 = distance(t0);
  // The loop below records only the end of each step, so the very first sample has to be tested
  // here.
  if (std::fabs(d0) <= iTolerance) sections.push_back(t0);
  for (int i = 1; i <= Samples; ++i) {
    const double t1 = low + (high - low) * i / Samples;
    const double d1 = distance(t1);
    // A sample on the plane is taken as it is. The sign test is then skipped for the step before
    // it and the step after it, so that one crossing isn't counted again by bisection.
    if (std::fabs(d1) <= iTolerance) {
      // When both bounds are equal, all samples have the same parameter; this test keeps a single
      // entry.
      if (sections.empty() || t1 - sections.back() > 0) sections.push_back(t1);
    } else if (std::fabs(d0) > iTolerance && (d0 < 0) != (d1 < 0)) {
      // The sign at a stays that of d0 and b stays on the other side. With d0 = -3 at 1 and d1 = 1
      // at 2 on a straight line, the middle 1.5 gives -1 and moves a, then 1.75 gives 0, counts as
      // not negative and moves b. The interval closes on 1.75.
      double a = t0, b = t1, da = d0;
      for (int k = 0; k < Halvings; ++k) {
        const double m = 0.5 * (a + b);
        const double dm = distance(m);
        if ((dm < 0) == (da < 0)) a = m, da = dm;
        else b = m;
      }
      sections.push_back(0.5 * (a + b));
    }
    t0 = t1;
    d0 = d1;
  }
  // The sections are in ascending parameter order, even when iStart is greater than iEnd.
  return sections;
}

// Ends both SearchProjection and SearchIntersection when no edge of the chain gave a place, which
// includes an empty chain.
[[noreturn]] void RaiseNotOnChain() {
  ZYLRaise(new ZYLPrtFilletInputError(0x20010, "PrtFilletInp10", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}

}  // namespace


// Outside a scope the settings are read at each call. Inside one they are read at the first call
// and then kept, so a change made during the scope isn't seen by later ribbons.
ZYLPrtEdgeFillet::BuildSettings ZYLPrtEdgeFillet::Settings() {
  if (!_scope) return {NormalBuild(), GetBoundariesRelimitation()};
  if (!_scope->read) {
    _scope->read = true;
    _scope->normal = NormalBuild();
    _scope->relimitation = GetBoundariesRelimitation();
  }
  return {_scope->normal, _scope->relimitation};
}

// Makes one ribbon for each object that has edges. For an object with faces only, it makes one
// ribbon for each sharp edge around those faces and the faces propagated from them. The caller
// receives the ribbons as plain pointers and gets either all of them or an exception.
std::vector<ZYLDynEdgeFilletRibbon*> ZYLPrtEdgeFillet::CreateEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon,
                                                                             ZYLBody* iInput) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::CreateEdgeFilletRibbon List");
  // Declared outside the try block so that the handler can still reach the ribbons already made.
  std::vector<ZYLDynEdgeFilletRibbon*> made;
  try {
    ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::CreateEdgeFilletRibbon", [&] {
      ZYLIPrtEdgeRibbon_var ribbon(iRibbon.Get());
      std::unique_ptr<ZYLPrtObjects> objects(ribbon->GetObject());
      ZYLPrtTrace().TraPutLN(("ObjectList->Size() " + std::to_string(objects->Size())).c_str());
      for (int i = 1; i <= objects->Size(); ++i) {
        const ZYLISpecObject_var& object = (*objects)[i];
        if (!object) continue;
        const std::vector<ZYLEdge*> edges = EdgesOf(object);
        // Edges come first: an object that has some is never asked for its faces.
        if (!edges.empty()) {
          ZYLListPtrZYLEdge list;
          for (ZYLEdge* edge : edges) {
            ZYLPrtFilletDetail("********************************************");
            ZYLPrtFilletDetail(Tag(edge));
            list.Append(edge);
          }
          made.push_back(CreateEdgeFilletRibbon(iRibbon, list));
          continue;
        }
        std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(object->GetImplementationValue("ZYLFace"));
        ZYLListPtrZYLFace faces;
        for (int f = 1; values && f <= values->Size(); ++f)
          if (auto* face = dynamic_cast<ZYLFace*>((*values)[f].Get())) faces.Append(face);
        if (faces.Size() == 0) continue;
        ZYLPrtTrace().TraPutLN(("ListFaceImpl->Size() " + std::to_string(faces.Size())).c_str());
        ZYLListPtr<ZYLFace> propagated = iInput->ZYLFacePropagate(&faces);
        // The picked faces are added to the propagated ones so that their own edges are collected
        // too. A face listed twice only repeats edges, which are reduced below.
        for (int f = 1; f <= faces.Size(); ++f) propagated.Append(faces[f]);
        ZYLPrtTrace().TraPutLN(("ListPropagatedFace.Size() " + std::to_string(propagated.Size())).c_str());
        ZYLListPtrZYLCell limits;
        for (int f = 1; f <= propagated.Size(); ++f) {
          // The faces are passed one at a time, so an edge between two of them can come back once
          // for each.
          ZYLListPtr<ZYLFace> one;
          one.Append(propagated[f]);
          ZYLListPtr<ZYLCell> bounding = iInput->SelectEdgesFromFaces(&one);
          for (int e = 1; e <= bounding.Size(); ++e) limits.Append(bounding[e]);
        }
        ZYLPrtTrace().TraPutLN(("ListCellLimit.Size() " + std::to_string(limits.Size())).c_str());
        // Without this step a repeated edge would get a second ribbon.
        ZYLPrtRemoveDuplicates(limits);
        ZYLPrtTrace().TraPutLN(("ListCellLimit.Size() " + std::to_string(limits.Size())).c_str());
        for (int e = 1; e <= limits.Size(); ++e) {
          auto* edge = dynamic_cast<ZYLEdge*>(limits[e]);
          // Cells that aren't edges, and edges whose sharpness is 0 on the input body, have
          // nothing to fillet here.
          if (!edge || SearchForSharpness(edge, iInput) == 0) continue;
          ZYLListPtrZYLEdge one;
          one.Append(edge);
          made.push_back(CreateEdgeFilletRibbon(iRibbon, one));
        }
      }
    });
  } catch (...) {
    for (ZYLDynEdgeFilletRibbon* one : made) {
      // The radii are reached through the ribbon, so they have to be deleted before it.
      for (int i = 1; i <= one->GetRadii().Size(); ++i) delete one->GetRadii()[i];
      delete one;
    }
    throw;
  }
  return made;
}

// Makes one constant radius ribbon for the whole list of edges. The kept edges go with it, and the
// build settings are applied once it exists.
ZYLDynEdgeFilletRibbon* ZYLPrtEdgeFillet::CreateEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon,
                                                                const ZYLListPtrZYLEdge& iEdges) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::CreateEdgeFilletRibbon");
  return ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::CreateEdgeFilletRibbon", [&] {
    ZYLIPrtCstEdgeRibbon_var ribbon(iRibbon.Get());
    // The radius and the kept edges are the fillet's first ribbon's: read
    // once in a build.
    auto read = [&](double& oRadius, ZYLListPtrZYLEdge& oKept) {
      std::unique_ptr<ZYLPrtObjects> keep(ribbon->GetKeepEdge());
      for (int k = 1; k <= keep->Size(); ++k)
        for (ZYLEdge* edge : EdgesOf((*keep)[k])) {
          ZYLPrtFilletDetail("============================================");
          ZYLPrtFilletDetail(Tag(edge) + " a garder");
          oKept.Append(edge);
        }
      oRadius = ribbon->GetRadius();
    };
    const BuildSettings scope = Settings();
    double radius = 0.0;
    ZYLListPtrZYLEdge kept;
    // A face with 12 sharp edges leads to 12 calls but to one read of the radius and the kept
    // edges. Outside a scope each call reads them again.
    if (_scope) {
      if (!_scope->firstRead) read(_scope->radius, _scope->kept);
      _scope->firstRead = true;
      radius = _scope->radius;
      kept = _scope->kept;
    } else {
      read(radius, kept);
    }
    ZYLPrtTrace().TraPutLN(("Radius " + std::to_string(radius)).c_str());
    ZYLListPtrZYLDynFilletRadius radii;
    // This radius is built from its value alone, without the edge and ratio that
    // CreateVarFilletRadius supplies.
    radii.Append(new ZYLDynFilletRadius(radius));
    auto* made = new ZYLDynEdgeFilletRibbon(iEdges, radii, OperatorPropagation(ribbon->GetPropagation()), kept,
                                           NoCrossing);
    // Outside a normal build the segmentation mode stays as the constructor left it.
    if (scope.normal) made->SetSegmentationMode(NoSegmentation);
    SetRelimitation(made, scope.relimitation);
    return made;
  });
}

// Gathers the edges of all objects into a single ribbon, because its radii are placed along one
// chain. The result therefore holds one ribbon, or none when no radius could be made.
std::vector<ZYLDynEdgeFilletRibbon*> ZYLPrtEdgeFillet::CreateVarEdgeFilletRibbon(ZYLGeoFactory* iFactory,
                                                                                const ZYLISpecObject_var& iRibbon,
                                                                                ZYLBody* iInput) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::CreateVarEdgeFilletRibbon List");
  return ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::CreateVarEdgeFilletRibbon", [&] {
    std::vector<ZYLDynEdgeFilletRibbon*> made;
    ZYLIPrtEdgeRibbon_var ribbon(iRibbon.Get());
    std::unique_ptr<ZYLPrtObjects> objects(ribbon->GetObject());
    ZYLListPtrZYLEdge edges;
    int first = 0, last = 0, object = 0;
    for (int i = 1; i <= objects->Size(); ++i) {
      const std::vector<ZYLEdge*> own = EdgesOf((*objects)[i]);
      // Remembers the first object with several edges and its range in the joined list. If the
      // objects have 1, 3 and 2 edges, object is 2, first is 2 and last is 4; the third object is
      // not noted.
      if (own.size() > 1 && object == 0) {
        object = i;
        first = edges.Size() + 1;
        last = edges.Size() + static_cast<int>(own.size());
      }
      for (ZYLEdge* edge : own) {
        ZYLPrtFilletDetail(Tag(edge));
        edges.Append(edge);
      }
    }
    if (ZYLDynEdgeFilletRibbon* one = CreateVarEdgeFilletRibbon(iFactory, iRibbon, edges, iInput, first, last, object))
      made.push_back(one);
    return made;
  });
}

// Makes either one constant radius, when all radii agree, or one radius for each place found on
// the chain. iFirst, iLast and iObject describe the first object with several edges, or are 0 when
// there is none.
ZYLDynEdgeFilletRibbon* ZYLPrtEdgeFillet::CreateVarEdgeFilletRibbon(ZYLGeoFactory* iFactory,
                                                                   const ZYLISpecObject_var& iRibbon,
                                                                   const ZYLListPtrZYLEdge& iEdges, ZYLBody* iInput,
                                                                   int iFirst, int iLast, int iObject) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::CreateVarEdgeFilletRibbon");
  // The radii belong to this function until the ribbon is built, so they live outside the try
  // block where the handler can free them.
  ZYLListPtrZYLDynFilletRadius radii;
  auto freeRadii = [&] {
    for (int i = 1; i <= radii.Size(); ++i) delete radii[i];
    radii.RemoveAll();
  };
  try {
    return ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::CreateVarEdgeFilletRibbon", [&]() -> ZYLDynEdgeFilletRibbon* {
      ZYLIPrtVarEdgeRibbon_var ribbon(iRibbon.Get());
      ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(iRibbon);
      const std::vector<ZYLISpecObject_var> filletRadii =
          ZYLPrtFilletList(access.Get(), ZYLKeySetSolidShaping::GetKeyVarEdgeRibbonFilletRadiusList(access.Get()));
      ZYLPrtTrace().TraPutLN(("hFilletRadiusList->GetListSize() " + std::to_string(filletRadii.size())).c_str());
      const int propagation = ribbon->GetPropagation();
      const int variation = ribbon->GetVariation();
      std::unique_ptr<ZYLPrtObjects> objects(ribbon->GetObject());
      // This must come before the first object is used to start the propagation.
      if (objects->Size() == 0) return nullptr;
      ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(Feature()->GetFeatContainer()));
      // The chain grows from the first object only and serves to locate the places; the ribbon
      // itself is built on iEdges.
      std::unique_ptr<ZYLListPtrZYLEdge> chain(
          ::GetPropagation(part, (*objects)[1], propagation == 1 ? ZYLPrtFilletMinimal : ZYLPrtFilletTangency,
                         ZYLBody_var(iInput)));
      // An empty chain replaces a null one, since the searches below dereference it.
      if (!chain) chain = std::make_unique<ZYLListPtrZYLEdge>();
      // One radius for all when they are equal and above 0.0.
      double common = NoRadius;
      // The comparison is exact: 5.0 and 5.0 make one constant radius, 5.0 and 5.0000001 do not.
      // An entry without a radius counts as -1, so it also breaks the equality. An empty list
      // leaves common at -1 and takes the other branch.
      bool equal = true;
      for (size_t i = 0; i < filletRadii.size(); ++i) {
        ZYLIPrtFilletRadius_var radius(filletRadii[i].Get());
        const double value = radius ? radius->GetRadius() : NoRadius;
        if (i == 0) common = value;
        else if (value != common) equal = false;
      }
      if (equal && common > 0.0) {
        ZYLPrtTrace().TraPutLN(("ConstantRadius " + std::to_string(common)).c_str());
        radii.Append(new ZYLDynFilletRadius(common));
      } else {
        // Never returns normally. In a normal build the message and the faulty object are first
        // attached to the feature's update error, and then the error is raised in either case.
        auto sick = [&](uint32_t iId, const char* iKey, const ZYLISpecObject_var& iObject) {
          auto* error = new ZYLPrtFilletInputError(iId, iKey, ZYLPrtErrorCatalog);
          if (NormalBuild()) {
            auto* update = new ZYLMfErrUpdate();
            update->SetDiagnostic(1, error->GetNLSMessage());
            update->AddSickFeature(iObject);
            ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(Feature()))->SetUpdateError(update);
            update->Release();
          }
          ZYLRaise(error, __FILE__, __LINE__);
        };
        // Each object that has a BRep must be solvable before any place is searched. The constant
        // radius branch doesn't make this check.
        for (int i = 1; i <= objects->Size(); ++i) {
          ZYLIMfBRep_var brep((*objects)[i].Get());
          if (brep && brep->IsSolvable() == 0) sick(0x20011, "PrtFilletInp11", (*objects)[i]);
        }
        // These checks concern only the first object with several edges; its own edges are cut out
        // of the joined list by iFirst and iLast.
        if (iObject > 0) {
          ZYLListPtrZYLCell own;
          for (int e = iFirst; e <= iLast && e <= iEdges.Size(); ++e) own.Append(iEdges[e]);
          if (GetEdgesLimits(&own).Size() == 1) sick(0x20009, "PrtFilletInp9", (*objects)[iObject]);
          ZYLIMfBRep_var brep((*objects)[iObject].Get());
          // An object without the BRep interface enters the version test as 0.
          const int version = brep ? brep->GetBRepVersion() : 0;
          ZYLPrtTrace().TraPutLN(("BRepVersion " + std::to_string(version)).c_str());
          if (version < MFBRepVersion_QRV3) sick(0x20013, "PrtFilletInp13", (*objects)[iObject]);
        }
        // places[i] goes with filletRadii[i], so a place that isn't found is pushed as well;
        // dropping it would shift the later radii onto wrong places.
        std::vector<ZYLPrtEdgePoint> places;
        for (const ZYLISpecObject_var& radius : filletRadii) {
          ZYLIPrtFilletRadius_var held(radius.Get());
          const ZYLISpecObject_var place = held ? held->GetObject() : ZYLISpecObject_var();
          // A point on an edge knows its own edge, so it needs no chain. Any other place is
          // searched along the chain.
          places.push_back(ZYLIMfPointOnEdge_var(place.Get()) ? SupportPoint(place, ZYLISpecObject_var())
                                                             : SearchEdgePoint(iFactory, place, *chain));
        }
        // The ends of the chain, as points the limits are found with.
        std::vector<ZYLCartesianPoint*> made;
        ZYLListPtrZYLPoint points;
        for (const ZYLPrtEdgePoint& where : places)
          if (where.Found()) {
            made.push_back(iFactory->CreateCartesianPoint(where.position));
            points.Append(made.back());
          }
        std::vector<ZYLMathPoint> limits;
        // With no place found, the limits and the radii stay empty and the function ends without a
        // ribbon.
        if (points.Size() > 0) {
          ZYLListPtrZYLPoint ends = GetSALimits(chain.get(), &points);
          // Coordinates are copied here, so nothing below depends on the temporary points once
          // they are removed.
          for (int i = 1; i <= ends.Size(); ++i) limits.push_back(ends[i]->GetMathPoint());
        }
        // The points were created in the factory only to find the limits, and would otherwise
        // remain there.
        for (ZYLCartesianPoint* point : made) iFactory->Remove(static_cast<ZYLKRNObject*>(point));
        if (points.Size() > 0)
          for (size_t i = 0; i < filletRadii.size(); ++i)
            if (ZYLDynFilletRadius* one =
                    CreateVarFilletRadius(iFactory, filletRadii[i], *chain, variation, places[i], limits)) {
              ZYLPrtTrace().TraPutLN("ZYLDynFilletRadius* Rad");
              radii.Append(one);
            }
      }
      if (radii.Size() == 0) return nullptr;
      // A variable ribbon is given no edges to keep.
      ZYLListPtrZYLEdge none;
      auto* made = new ZYLDynEdgeFilletRibbon(iEdges, radii, OperatorPropagation(propagation), none, NoCrossing);
      // The ribbon now holds the radii. Emptying the list stops the handler from deleting them if
      // one of the next calls throws.
      radii.RemoveAll();
      made->SetVariation(variation);
      const BuildSettings scope = Settings();
      if (scope.normal) made->SetSegmentationMode(NoSegmentation);
      SetRelimitation(made, scope.relimitation);
      return made;
    });
  } catch (...) {
    freeRadii();
    throw;
  }
}

// Turns a place into a ratio along its edge and makes the radius there. Returns null when the
// entry has no radius interface, the place wasn't found or the variation is neither Linear nor
// Cubic; the caller skips a null.
ZYLDynFilletRadius* ZYLPrtEdgeFillet::CreateVarFilletRadius(ZYLGeoFactory* iFactory,
                                                           const ZYLISpecObject_var& iRadius,
                                                           const ZYLListPtrZYLEdge& iChain, int iVariation,
                                                           const ZYLPrtEdgePoint& iWhere,
                                                           const std::vector<ZYLMathPoint>& iLimits) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::CreateVarFilletRadius");
  return ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::CreateVarFilletRadius", [&]() -> ZYLDynFilletRadius* {
    ZYLIPrtFilletRadius_var held(iRadius.Get());
    if (!held || !iWhere.Found()) return nullptr;
    const ZYLISpecObject_var place = held->GetObject();
    ZYLEdge* edge = iWhere.edge;
    double ratio = 0.0;
    ZYLIMfPointOnEdge_var onEdge(place.Get());
    if (onEdge) {
      ZYLIMfBRep_var brep(place.Get());
      ZYLPrtTrace().TraPutLN(("BRepVersion " + std::to_string(brep ? brep->GetBRepVersion() : 0)).c_str());
      // The point's own ratio is used directly instead of being worked out again from the
      // parameter.
      ratio = onEdge->GetRatio();
    } else {
      ZYLPrtTrace().TraPutLN(("CrvParam2 " + std::to_string(iWhere.param)).c_str());
      double start = 0, end = 0;
      EdgeBounds(edge, start, end);
      // The length feeds the trace only; the ratio comes from the parameters.
      std::unique_ptr<ZYLDynMassProperties1DOnEdge> length(ZYLDynCreateMassProperties1DOnEdge(iFactory, edge));
      ZYLPrtTrace().TraPutLN(("Length " + std::to_string(length->GetLength())).c_str());
      // The edge curves are parameterized in proportion to their length.
      ratio = end != start ? (iWhere.param - start) / (end - start) : 0.0;
      ZYLPrtTrace().TraPutLN(("LengthPoint " + std::to_string(ratio * length->GetLength())).c_str());
    }
    // A projected place may lie before the start by up to the tolerance, which makes the ratio
    // slightly negative: -0.00001 becomes 0.00001.
    ratio = std::fabs(ratio);
    const double value = held->GetRadius();
    ZYLPrtFilletDetail(Tag(edge));
    ZYLPrtFilletDetail("ratio " + std::to_string(ratio));
    ZYLPrtFilletDetail("Radius " + std::to_string(value));
    // The linear variation never receives a tangent.
    if (iVariation == Linear) {
      ZYLPrtFilletDetail("Variation Linear");
      return new ZYLDynFilletRadius(value, edge, &ratio, nullptr);
    }
    if (iVariation != Cubic) return nullptr;
    ZYLPrtFilletDetail("Variation Cubic");
    ZYLPrtFilletDetail("iListEdgeSA->Size() " + std::to_string(iChain.Size()));
    ZYLPrtFilletDetail("nombre de points: " + std::to_string(iLimits.size()));
    double tangent = 0.0;
    bool imposed = false;
    // A zero tangent is imposed only on a chain with exactly two limits, and only for a radius
    // that sits on one of them. With limits at 0 and 100 on a line and a resolution of 0.001, a
    // place at 0.0004 gets it and a place at 50 doesn't.
    if (iLimits.size() == TwoLimits)
      for (const ZYLMathPoint& limit : iLimits)
        if (limit.DistanceTo(iWhere.position) < iFactory->GetResolution()) imposed = true;
    if (imposed) ZYLPrtFilletDetail("tangente imposee nulle");
    return new ZYLDynFilletRadius(value, edge, &ratio, imposed ? &tangent : nullptr);
  });
}

// Tries the place as a point first and then as a plane. A place that is neither comes back as not
// found, whereas a point or plane that misses the chain raises an error, so callers must handle
// both outcomes.
ZYLPrtEdgePoint ZYLPrtEdgeFillet::SearchEdgePoint(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iPlace,
                                                  const ZYLListPtrZYLEdge& iChain) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::SearchEdgePoint");
  return ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::SearchEdgePoint", [&] {
    ZYLMathPoint point;
    if (ZYLPrtPlacePoint(iPlace, point)) return SearchProjection(iFactory, point, iChain);
    if (ZYLPlane* plane = ZYLPrtPlacePlane(iPlace)) return SearchIntersection(iFactory, *plane, iChain);
    return ZYLPrtEdgePoint();
  });
}

// Collects the feet of the point on every edge of the chain that has a curve, and keeps the
// nearest one.
ZYLPrtEdgePoint ZYLPrtEdgeFillet::SearchProjection(ZYLGeoFactory* iFactory, const ZYLMathPoint& iPoint,
                                                   const ZYLListPtrZYLEdge& iChain) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::SearchProjection");
  return ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::SearchProjection", [&] {
    ZYLPrtEdgePoint best;
    const double tolerance = iFactory->GetResolution();
    for (int i = 1; i <= iChain.Size(); ++i) {
      ZYLEdge* edge = iChain[i];
      short orientation = 1;
      ZYLCurve* curve = edge->GetCurve(&orientation);
      if (!curve) continue;
      double start = 0, end = 0;
      EdgeBounds(edge, start, end);
      std::unique_ptr<ZYLProjectionPtCrv> projection;
      // A projection that fails drops this edge only. The error is taken and flushed, and the
      // search goes on with the next edge.
      try {
        projection.reset(new ZYLProjectionPtCrv(iFactory, iPoint, curve, nullptr, 1));
        // The bounds are sorted because the start parameter can be the greater one.
        projection->SetLimits(ZYLCrvLimits(std::min(start, end), std::max(start, end)));
        projection->Run();
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
        ZYLPrtTrace().TraPutLN("ProjectionOK 0");
        continue;
      }
      // A point on an end of the edge (a vertex) is its own foot there.
      std::vector<double> feet;
      for (double t : {start, end})
        if (curve->Eval(ZYLCrvParam(t)).DistanceTo(iPoint) < tolerance) feet.push_back(t);
      projection->BeginningSolution();
      while (projection->NextSolution()) {
        ZYLCrvParam param;
        projection->GetParam(param);
        feet.push_back(param.GetParam());
      }
      for (double t : feet) {
        ZYLPrtTrace().TraPutLN(("ParamProjete " + std::to_string(t)).c_str());
        // Feet beyond the edge's vertices are left out, even where the curve continues past them.
        if (!Within(t, start, end, tolerance)) continue;
        const ZYLMathPoint on = curve->Eval(ZYLCrvParam(t));
        const double distance = on.DistanceTo(iPoint);
        ZYLPrtTrace().TraPutLN(("projection DMin " + std::to_string(distance)).c_str());
        // A negative distance means that nothing has been kept yet. A later foot must be nearer by
        // more than a thousandth of the tolerance, so ties go to the earlier edge: at a vertex
        // shared by two edges both distances are 0, and the first edge in the chain stays.
        if (best.distance < 0 || distance < best.distance - tolerance * 1e-3) {
          best.distance = distance;
          best.curve = curve;
          best.edge = edge;
          best.param = t;
          best.position = on;
        }
      }
    }
    if (!best.Found()) RaiseNotOnChain();
    return best;
  });
}

// Cuts the edges of the chain with the plane and raises an error when none of them meets it.
ZYLPrtEdgePoint ZYLPrtEdgeFillet::SearchIntersection(ZYLGeoFactory* iFactory, const ZYLPlane& iPlane,
                                                     const ZYLListPtrZYLEdge& iChain) {
  ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFillet::SearchIntersection");
  return ZYLPrtFTraced("ERROR in ZYLPrtEdgeFillet::SearchIntersection", [&] {
    ZYLPrtEdgePoint best;
    const double tolerance = iFactory->GetResolution();
    for (int i = 1; i <= iChain.Size(); ++i) {
      ZYLEdge* edge = iChain[i];
      short orientation = 1;
      ZYLCurve* curve = edge->GetCurve(&orientation);
      if (!curve) continue;
      double start = 0, end = 0;
      EdgeBounds(edge, start, end);
      // The plane's sections of the edge, in the order of its curve.
      for (double t : PlaneSections(curve, iPlane, start, end, tolerance)) {
        // Each section replaces the one before it, so the last section on the last edge cut is
        // returned. With sections at 0.2 and 0.7 on the first edge and 0.4 on the second, the
        // result is 0.4 on the second. The distance is 0 because a section lies on the plane
        // itself.
        best.distance = 0.0;
        best.curve = curve;
        best.edge = edge;
        best.param = t;
        best.position = curve->Eval(ZYLCrvParam(t));
      }
    }
    if (!best.Found()) RaiseNotOnChain();
    return best;
  });
}

// Locates a place either from its own support edge or by searching the chain that grows from
// iEdgeFeature. Missing data gives a place that isn't found, but the search along the chain can
// raise an error.
ZYLPrtEdgePoint ZYLPrtEdgeFillet::SupportPoint(const ZYLISpecObject_var& iPlace,
                                               const ZYLISpecObject_var& iEdgeFeature) {
  ZYLPrtEdgePoint where;
  if (ZYLIMfPointOnEdge_var onEdge = ZYLIMfPointOnEdge_var(iPlace.Get())) {
    ZYLPrtTrace().TraPutLN("PointOnEdge");
    double ratio = 0;
    ZYLEdge* edge = nullptr;
    if (onEdge->GetSupportEdge(edge, ratio) != S_OK || !edge) return where;
    short orientation = 1;
    ZYLCurve* curve = edge->GetCurve(&orientation);
    if (!curve) return where;
    // The ratio is turned back into a parameter, the reverse of the step in CreateVarFilletRadius:
    // with start 2, end 10 and ratio 0.25 the parameter is 4.
    double start = 0, end = 0;
    EdgeBounds(edge, start, end);
    where.edge = edge;
    where.curve = curve;
    where.param = start + ratio * (end - start);
    where.position = curve->Eval(ZYLCrvParam(where.param));
    where.distance = 0.0;
    return where;
  }
  // Without an edge feature there is no chain to search. CreateVarEdgeFilletRibbon passes an empty
  // one, as it comes here only for points on edges.
  if (!iEdgeFeature) return where;
  ZYLSpecObject* feature = Feature();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
  ZYLBody* input = nullptr;
  ZYLISpecObject_var inputFeature;
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(feature));
  // The chain is propagated on the first body of the input feature, if there is one.
  if (inOut) inOut->GetInputFeature(inputFeature);
  if (inputFeature) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(inputFeature->GetImplementationValue("ZYLBody"));
    if (bodies && bodies->Size() > 0) input = dynamic_cast<ZYLBody*>((*bodies)[1].Get());
  }
  // Used when the feature has no input feature or that one gives no body.
  if (!input) input = CurrentSolid();
  // The propagation type comes from ServicesPropagation here, not from a ribbon passed in.
  std::unique_ptr<ZYLListPtrZYLEdge> chain(
      ::GetPropagation(part, iEdgeFeature, ServicesPropagation(), ZYLBody_var(input)));
  if (!chain) return where;
  return SearchEdgePoint(GeoFactory(), iPlace, *chain);
}

// Gives the edge, its curve and a point on it for a place. Both outputs are cleared first, so they
// stay null when the place isn't found and the function returns null.
ZYLEdge* ZYLPrtEdgeFillet::GetSupportEdge(const ZYLISpecObject_var& iPlace, const ZYLISpecObject_var& iEdgeFeature,
                                          ZYLPointOnCurve*& oPoint, ZYLCurve*& oCurve) {
  return Traced("GetSupportEdge", [&]() -> ZYLEdge* {
    oPoint = nullptr;
    oCurve = nullptr;
    const ZYLPrtEdgePoint where = SupportPoint(iPlace, iEdgeFeature);
    if (!where.Found()) return nullptr;
    oCurve = where.curve;
    // Every successful call creates a new point in the factory and hands it out through oPoint; it
    // isn't removed here.
    oPoint = GeoFactory()->CreatePointOnCurve(where.curve, ZYLCrvParam(where.param));
    ZYLPrtTrace().TraPutLN("ohProjectedPoint");
    return where.edge;
  });
}
