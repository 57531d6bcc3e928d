#include "ZYLDynFilletOperator.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Tool.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLCell.h"
#include "ZYLMathConstants.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"

namespace {

constexpr const char* FilletName = "ZYLDynFillet";
constexpr const char* ChamferName = "ZYLDynChamfer";
// Two edges whose tangents at their common vertex make less than this
// angle (radians) continue each other.
constexpr double TangentAngle = 1e-3;

[[noreturn]] void NotSupported(const char* op, const char* what) {
  ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, op, what, __FILE__, __LINE__);
}

TopoDS_Shape Sub(ZYLOccShapeConverter& converter, ZYLCell* cell, TopAbs_ShapeEnum kind, const char* op) {
  const TopoDS_Shape shape = cell ? converter.ShapeOf(cell) : TopoDS_Shape();
  if (shape.IsNull() || shape.ShapeType() != kind) ZYLTopOpBadInput(op, "a cell that is not of the body");
  return shape;
}

// The unit tangent of the edge leaving the vertex.
gp_Vec TangentAt(const TopoDS_Edge& edge, const TopoDS_Vertex& vertex) {
  BRepAdaptor_Curve curve(edge);
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last, true);
  const bool atStart = first.IsSame(vertex);
  gp_Pnt p;
  gp_Vec d;
  curve.D1(atStart ? curve.FirstParameter() : curve.LastParameter(), p, d);
  if (d.Magnitude() > 0) d.Normalize();
  return atStart ? d : -d;
}

// Minimal propagation: an edge of the chain continued by a tangent edge
// that is not in the chain.
void CheckMinimal(const std::vector<TopoDS_Edge>& chain, const TopTools_IndexedDataMapOfShapeListOfShape& edgesOf) {
  for (const TopoDS_Edge& edge : chain) {
    TopoDS_Vertex ends[2];
    TopExp::Vertices(edge, ends[0], ends[1]);
    for (const TopoDS_Vertex& vertex : ends) {
      if (vertex.IsNull() || !edgesOf.Contains(vertex)) continue;
      const gp_Vec along = TangentAt(edge, vertex);
      for (TopTools_ListIteratorOfListOfShape it(edgesOf.FindFromKey(vertex)); it.More(); it.Next()) {
        const TopoDS_Edge& other = TopoDS::Edge(it.Value());
        if (other.IsSame(edge) || BRep_Tool::Degenerated(other)) continue;
        if (std::any_of(chain.begin(), chain.end(), [&](const TopoDS_Edge& e) { return e.IsSame(other); })) continue;
        if (along.Angle(-TangentAt(other, vertex)) < TangentAngle)
          NotSupported(FilletName, "minimal propagation where a tangent edge continues the chain");
      }
    }
  }
}

// The index of the edge in its contour of the fillet (0 when absent).
std::pair<int, int> ContourOf(BRepFilletAPI_MakeFillet& fillet, const TopoDS_Edge& edge) {
  const int contour = fillet.Contour(edge);
  if (contour == 0) return {0, 0};
  for (int i = 1; i <= fillet.NbEdges(contour); ++i)
    if (fillet.Edge(contour, i).IsSame(edge)) return {contour, i};
  return {contour, 0};
}

}  // namespace

ZYLDynFilletRadius::ZYLDynFilletRadius(double iValue, ZYLCell* iCell, double* iRatio, double* iTangent)
    : _value(iValue), _cell(iCell) {
  if (iRatio) _hasRatio = true, _ratio = *iRatio;
  if (iTangent) _hasTangent = true, _tangent = *iTangent;
}

ZYLDynFilletRibbon::~ZYLDynFilletRibbon() = default;

ZYLDynEdgeFilletRibbon::ZYLDynEdgeFilletRibbon(const ZYLListPtrZYLEdge& iEdges, const ZYLListPtrZYLDynFilletRadius& iRadii,
                                               ZYLBody::ZYLPropagationTypePr3 iPropagation,
                                               const ZYLListPtrZYLEdge& iKeptEdges, int iCrossing)
    : _edges(iEdges), _radii(iRadii), _propagation(iPropagation), _kept(iKeptEdges), _crossing(iCrossing) {}

ZYLDynFaceFaceFilletRibbon::ZYLDynFaceFaceFilletRibbon(const ZYLListPtrZYLFace& iFirst, const ZYLListPtrZYLFace& iSecond,
                                                       const ZYLListPtrZYLDynFilletRadius& iRadii, int iCrossing,
                                                       const ZYLListPtrZYLEdge& iEdges)
    : _first(iFirst), _second(iSecond), _radii(iRadii), _crossing(iCrossing), _edges(iEdges) {}

ZYLDynRemoveFaceFilletRibbon::ZYLDynRemoveFaceFilletRibbon(const ZYLListPtrZYLFace& iFirst,
                                                           const ZYLListPtrZYLFace& iSecond,
                                                           const ZYLListPtrZYLFace& iRemoved)
    : _first(iFirst), _second(iSecond), _removed(iRemoved) {}

ZYLDynChamferRibbon::ZYLDynChamferRibbon(const ZYLListPtrZYLEdge& iEdges, const ZYLListPtrZYLFace& iReferenceFaces,
                                         int iType, double iValue1, double iValue2,
                                         ZYLBody::ZYLPropagationTypePr3 iPropagation)
    : _edges(iEdges), _references(iReferenceFaces), _type(iType), _value1(iValue1), _value2(iValue2),
      _propagation(iPropagation) {}

ZYLDynFillet::ZYLDynFillet(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody) {
  if (!iBody) ZYLTopOpBadInput(FilletName, "no body");
}

void ZYLDynFillet::Append(ZYLDynEdgeFilletRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(FilletName, "no ribbon");
  _edgeRibbons.push_back(iRibbon);
}

void ZYLDynFillet::Append(ZYLDynFaceFaceFilletRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(FilletName, "no ribbon");
  _faceRibbons.push_back(iRibbon);
}

void ZYLDynFillet::Append(ZYLDynRemoveFaceFilletRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(FilletName, "no ribbon");
  _removeRibbons.push_back(iRibbon);
}

int ZYLDynFillet::Run() {
  SetResult(nullptr);
  if (_edgeRibbons.empty() && _faceRibbons.empty() && _removeRibbons.empty()) ZYLTopOpBadInput(FilletName, "no ribbon");
  if (!_removeRibbons.empty()) NotSupported(FilletName, "a tritangent fillet (faces to remove)");
  const auto checkRadius = [](double r) {
    if (!(r > 0)) ZYLTopOpBadInput(FilletName, "a radius not above 0");
  };
  SetResult(ZYLOccRun(GetFactory(), GetJournal(), FilletName, _body,
                      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    auto fillet = std::make_shared<BRepFilletAPI_MakeFillet>(input);
    history.algorithm = fillet;
    TopTools_IndexedDataMapOfShapeListOfShape edgesOf;
    TopExp::MapShapesAndAncestors(input, TopAbs_VERTEX, TopAbs_EDGE, edgesOf);
    for (ZYLDynEdgeFilletRibbon* ribbon : _edgeRibbons) {
      const ZYLListPtrZYLDynFilletRadius& radii = ribbon->GetRadii();
      if (radii.Size() == 0) ZYLTopOpBadInput(FilletName, "a ribbon without radius");
      for (int i = 1; i <= radii.Size(); ++i) checkRadius(radii[i]->GetValue());
      std::vector<TopoDS_Edge> chain;
      for (int i = 1; i <= ribbon->GetEdges().Size(); ++i)
        chain.push_back(TopoDS::Edge(Sub(converter, ribbon->GetEdges()[i], TopAbs_EDGE, FilletName)));
      if (chain.empty()) ZYLTopOpBadInput(FilletName, "a ribbon without edge");
      if (ribbon->GetPropagation() == ZYLBody::ZYLEdgePropagManual) CheckMinimal(chain, edgesOf);
      const bool constant = radii.Size() == 1 && !radii[1]->GetCell();
      for (const TopoDS_Edge& edge : chain) {
        if (constant) {
          fillet->Add(radii[1]->GetValue(), edge);
          continue;
        }
        // The radii placed on this edge: at its vertices and along it.
        TopoDS_Vertex first, last;
        TopExp::Vertices(edge, first, last);
        std::map<double, double> law;
        for (int i = 1; i <= radii.Size(); ++i) {
          const ZYLDynFilletRadius* radius = radii[i];
          const TopoDS_Shape place = radius->GetCell() ? converter.ShapeOf(radius->GetCell()) : TopoDS_Shape();
          if (place.IsNull()) continue;
          if (place.IsSame(first)) law[0] = radius->GetValue();
          if (place.IsSame(last)) law[1] = radius->GetValue();
          if (place.IsSame(edge)) law[std::clamp(radius->HasRatio() ? radius->GetRatio() : 0.5, 0.0, 1.0)] = radius->GetValue();
        }
        if (law.empty()) law[0] = radii[1]->GetValue();
        fillet->Add(edge);
        const auto [contour, index] = ContourOf(*fillet, edge);
        if (law.size() == 1) {
          fillet->SetRadius(law.begin()->second, contour, index);
        } else if (ribbon->GetVariation() == 1 && law.size() == 2 && law.begin()->first == 0 && law.rbegin()->first == 1) {
          fillet->SetRadius(law.begin()->second, law.rbegin()->second, contour, index);
        } else {
          // A law through the radii (cubic); linear variation keeps the
          // radius straight between them by a point at each third.
          std::vector<std::pair<double, double>> points(law.begin(), law.end());
          if (ribbon->GetVariation() == 1) {
            std::vector<std::pair<double, double>> dense;
            for (size_t k = 0; k + 1 < points.size(); ++k)
              for (int s = 0; s < 3; ++s) {
                const double t = s / 3.0;
                dense.emplace_back(points[k].first + t * (points[k + 1].first - points[k].first),
                                   points[k].second + t * (points[k + 1].second - points[k].second));
              }
            dense.push_back(points.back());
            points = dense;
          }
          TColgp_Array1OfPnt2d uAndR(1, static_cast<int>(points.size()));
          for (size_t k = 0; k < points.size(); ++k) uAndR(static_cast<int>(k) + 1) = gp_Pnt2d(points[k].first, points[k].second);
          fillet->SetRadius(uAndR, contour, index);
        }
      }
    }
    for (ZYLDynFaceFaceFilletRibbon* ribbon : _faceRibbons) {
      const ZYLListPtrZYLDynFilletRadius& radii = ribbon->GetRadii();
      if (radii.Size() == 0) ZYLTopOpBadInput(FilletName, "a ribbon without radius");
      checkRadius(radii[1]->GetValue());
      TopTools_IndexedDataMapOfShapeListOfShape facesOf;
      TopExp::MapShapesAndAncestors(input, TopAbs_EDGE, TopAbs_FACE, facesOf);
      std::vector<TopoDS_Shape> first, second;
      for (int i = 1; i <= ribbon->GetFirstFaces().Size(); ++i)
        first.push_back(Sub(converter, ribbon->GetFirstFaces()[i], TopAbs_FACE, FilletName));
      for (int i = 1; i <= ribbon->GetSecondFaces().Size(); ++i)
        second.push_back(Sub(converter, ribbon->GetSecondFaces()[i], TopAbs_FACE, FilletName));
      const auto among = [](const std::vector<TopoDS_Shape>& list, const TopoDS_Shape& s) {
        return std::any_of(list.begin(), list.end(), [&](const TopoDS_Shape& f) { return f.IsSame(s); });
      };
      int shared = 0;
      for (int i = 1; i <= facesOf.Extent(); ++i) {
        bool inFirst = false, inSecond = false;
        for (TopTools_ListIteratorOfListOfShape it(facesOf(i)); it.More(); it.Next()) {
          inFirst = inFirst || among(first, it.Value());
          inSecond = inSecond || among(second, it.Value());
        }
        if (inFirst && inSecond) {
          fillet->Add(radii[1]->GetValue(), TopoDS::Edge(facesOf.FindKey(i)));
          ++shared;
        }
      }
      if (shared == 0) NotSupported(FilletName, "a face-face fillet of faces that do not meet along an edge");
    }
    fillet->Build();
    if (!fillet->IsDone()) ZYLOccFail(FilletName, "the rounds cannot be made (a radius too large?)");
    return fillet->Shape();
  }));
  return 0;
}

ZYLDynChamfer::ZYLDynChamfer(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody) {
  if (!iBody) ZYLTopOpBadInput(ChamferName, "no body");
}

void ZYLDynChamfer::Append(ZYLDynChamferRibbon* iRibbon) {
  Record("Append");
  if (!iRibbon) ZYLTopOpBadInput(ChamferName, "no ribbon");
  _ribbons.push_back(iRibbon);
}

int ZYLDynChamfer::Run() {
  SetResult(nullptr);
  if (_ribbons.empty()) ZYLTopOpBadInput(ChamferName, "no ribbon");
  for (ZYLDynChamferRibbon* ribbon : _ribbons) {
    if (ribbon->GetType() != ZYLDynTypeChamfer && ribbon->GetType() != ZYLDynTypeChamferLengthAngle)
      ZYLTopOpBadInput(ChamferName, "a chamfer type other than 0 and 2");
    if (!(ribbon->GetValue1() > 0)) ZYLTopOpBadInput(ChamferName, "a length not above 0");
    if (ribbon->GetType() == ZYLDynTypeChamfer && !(ribbon->GetValue2() > 0))
      ZYLTopOpBadInput(ChamferName, "a length not above 0");
    if (ribbon->GetType() == ZYLDynTypeChamferLengthAngle && !(ribbon->GetValue2() > 0 && ribbon->GetValue2() < 90))
      ZYLTopOpBadInput(ChamferName, "an angle outside (0, 90) degrees");
  }
  SetResult(ZYLOccRun(GetFactory(), GetJournal(), ChamferName, _body,
                      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    auto chamfer = std::make_shared<BRepFilletAPI_MakeChamfer>(input);
    history.algorithm = chamfer;
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndAncestors(input, TopAbs_EDGE, TopAbs_FACE, facesOf);
    TopTools_IndexedDataMapOfShapeListOfShape edgesOf;
    TopExp::MapShapesAndAncestors(input, TopAbs_VERTEX, TopAbs_EDGE, edgesOf);
    for (ZYLDynChamferRibbon* ribbon : _ribbons) {
      std::vector<TopoDS_Shape> references;
      for (int i = 1; i <= ribbon->GetReferenceFaces().Size(); ++i)
        references.push_back(Sub(converter, ribbon->GetReferenceFaces()[i], TopAbs_FACE, ChamferName));
      std::vector<TopoDS_Edge> chain;
      for (int i = 1; i <= ribbon->GetEdges().Size(); ++i)
        chain.push_back(TopoDS::Edge(Sub(converter, ribbon->GetEdges()[i], TopAbs_EDGE, ChamferName)));
      if (chain.empty()) ZYLTopOpBadInput(ChamferName, "a ribbon without edge");
      if (ribbon->GetPropagation() == ZYLBody::ZYLEdgePropagManual) CheckMinimal(chain, edgesOf);
      for (const TopoDS_Edge& edge : chain) {
        // An edge the tangent chain of an earlier one already holds is
        // chamfered with it: adding it again makes a second contour over it.
        if (chamfer->Contour(edge) != 0) continue;
        // The reference face: one of the ribbon's along the edge, else the
        // edge's first face.
        const TopTools_ListOfShape& adjacent = facesOf.FindFromKey(edge);
        TopoDS_Face face;
        for (TopTools_ListIteratorOfListOfShape it(adjacent); it.More() && face.IsNull(); it.Next())
          for (const TopoDS_Shape& reference : references)
            if (reference.IsSame(it.Value())) face = TopoDS::Face(it.Value());
        if (face.IsNull() && !adjacent.IsEmpty()) face = TopoDS::Face(adjacent.First());
        if (ribbon->GetType() == ZYLDynTypeChamfer) {
          chamfer->Add(ribbon->GetValue1(), ribbon->GetValue2(), edge, face);
        } else {
          chamfer->AddDA(ribbon->GetValue1(), ribbon->GetValue2() * ZYLPI / 180, edge, face);
        }
      }
    }
    chamfer->Build();
    if (!chamfer->IsDone()) ZYLOccFail(ChamferName, "the chamfers cannot be made");
    return chamfer->Shape();
  }));
  return 0;
}

ZYLDynFillet* ZYLDynCreateFillet(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  return new ZYLDynFillet(iFactory, iBody, iJournal);
}

ZYLDynChamfer* ZYLDynCreateChamfer(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  return new ZYLDynChamfer(iFactory, iBody, iJournal);
}
