/*
 * Computes where a chamfer's reference-face arrow stands and which way it points. SetChamfer just
 * stores the chamfer; Initialize runs the base set-up and then Update, which does the real work.
 * Update takes the chamfer's first object and side flag, finds a face and an edge among the body's
 * cells, and derives a point p at the face's center and a point q on the edge; the arrow runs from
 * q towards p. A click changes nothing here: it sends a notification, and the arrow follows once
 * Update is called again.
 */
#include "ZYLPrtChamferAxis.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMfFedge.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPoint.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLTopIterators.h"

namespace {
// Gives a null handle for a null feature or when the container is not a part container, so callers
// must test the result.
ZYLIPrtContainer_var PartOf(const ZYLISpecObject_var& iFeature) {
  ZYLBaseUnknown_var container = iFeature ? iFeature->GetFeatContainer() : ZYLBaseUnknown_var();
  return ZYLIPrtContainer_var(container.Get());
}

// The body the chamfer is applied to: its input's result (the body its
// objects are named on and whose side order its reference face follows),
// the part's current body when it has none.
ZYLBody* ShapeBodyOf(const ZYLISpecObject_var& iFeature) {
  ZYLBody* body = nullptr;
  try {
    // A failure here is not fatal: the error is flushed, body stays null, and the part's current
    // body is tried next.
    body = GetBodyforContextualFeature(iFeature);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
  }
  if (body) return body;
  ZYLIPrtContainer_var part = PartOf(iFeature);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  return history ? history->GetCurrentBody() : nullptr;
}

// The faces the edge bounds in the body, in side order (side 1 first);
// none when the edge is not a cell of that body.
std::vector<ZYLCell*> SideFaces(ZYLCell* iEdge, ZYLBody* iBody) {
  std::vector<ZYLCell*> faces;
  if (!iEdge || !iBody) return faces;
  try {
    std::unique_ptr<ZYLBoundedCellsIterator> it(iEdge->CreateBoundedCellsIterator(iBody));
    // Dimension 2 selects faces. Their order is kept as the iterator gives it, because callers use
    // the index as the side number.
    while (ZYLCell* cell = it ? it->Next() : nullptr)
      if (cell->GetDimension() == 2) faces.push_back(cell);
  } catch (ZYLErrorException& e) {
    // An internal error is read as "the edge is not in this body" and gives an empty list,
    // dropping faces already collected; other errors go on to the caller.
    if (!e.Peek() || !e.Peek()->IsAKindOf(ZYLInternalError::ClassName())) throw;
    e.Take()->Flush();
    faces.clear();
  }
  return faces;
}

// A null cell gives the origin (0, 0, 0), not an error.
ZYLMathPoint CenterOf(ZYLCell* iCell) {
  ZYLMathPoint center(0, 0, 0);
  if (iCell) iCell->EstimateCenter(center);
  return center;
}

// The point of the edge's curve, between its vertices, nearest to P; a
// point of the fallback edge (the edge itself when none) when the distance
// cannot be computed.
ZYLMathPoint NearestOnEdge(ZYLGeoFactory* iFactory, ZYLCell* iEdge, const ZYLMathPoint& iP,
                           ZYLCell* iFallback = nullptr) {
  auto* edge = dynamic_cast<ZYLEdge*>(iEdge);
  ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
  ZYLCell* fallback = iFallback ? iFallback : iEdge;
  if (!iFactory || !curve) return CenterOf(fallback);
  try {
    ZYLCrvParam w1, w2;
    edge->GetVerticesParamsOnEdgeCurve(&w1, &w2);
    std::unique_ptr<ZYLDistanceMinPtCrv> nearest(ZYLDynCreateDistanceMin(iFactory, iP, curve, 1));
    // The vertex parameters can come in either order, for example 5 and 2, so they are sorted to
    // give limits 2 to 5. The limits must be set before Run, or the foot could lie beyond the
    // vertices.
    nearest->SetLimits(
        ZYLCrvLimits(std::fmin(w1.GetParam(), w2.GetParam()), std::fmax(w1.GetParam(), w2.GetParam())));
    nearest->Run();
    ZYLCrvParam foot;
    nearest->GetParam(foot);
    return curve->Eval(foot);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();
    return CenterOf(fallback);
  }
}

// Cells are compared by pointer, so a match needs both sides to come from the same topology.
bool HoldsCell(const std::vector<ZYLCell*>& iCells, const ZYLCell* iCell) {
  return std::find(iCells.begin(), iCells.end(), iCell) != iCells.end();
}
}  // namespace

ZYLPrtChamferAxis::ZYLPrtChamferAxis() { ZYLPrtUITraceEntry("ZYLPrtChamferAxis::ZYLPrtChamferAxis"); }

ZYLPrtChamferAxis::~ZYLPrtChamferAxis() {
  ZYLPrtUITraceEntry("ZYLPrtChamferAxis::~ZYLPrtChamferAxis");
  SetVisibility(0);
  _chamfer = ZYLIChamfer_var();
}

// Does not move the arrow; call Update afterwards.
void ZYLPrtChamferAxis::SetChamfer(ZYLISpecObject_var iChamfer) { _chamfer = ZYLIChamfer_var(iChamfer.Get()); }

void ZYLPrtChamferAxis::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtChamferAxis::Initialize");
  try {
    ZYLPrtObjectAgent::Initialize();
    Update();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtChamferAxis::Initialize");
    throw;
  }
}

void ZYLPrtChamferAxis::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtChamferAxis::ActivateMan");
  Send(new ZYLPrtAxisRevNotification);
}

void ZYLPrtChamferAxis::Update() {
  ZYLPrtUITraceEntry("ZYLPrtChamferAxis::Update");
  try {
    // Hiding first means that the early returns below, and objects that give no usable cells,
    // leave the arrow hidden.
    SetVisibility(0);
    _shown = false;
    if (!_chamfer) return;
    ZYLISpecObject_var feature(_chamfer.Get());
    ZYLIPrtContainer_var part = PartOf(feature);
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    ZYLBody* body = ShapeBodyOf(feature);
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_chamfer->GetObject());
    if (!objects || objects->Size() == 0) {
      OnModify();
      return;
    }
    // This list counts from 1; only the first object carries the arrow.
    const ZYLISpecObject_var first = (*objects)[1];
    const int flag = _chamfer->GetReferenceFace();
    bool found = false;
    ZYLMathPoint p;
    ZYLMathPoint q;
    if (ZYLIMfRedge_var(first.Get())) {
      std::vector<ZYLCell*> edges = ZYLPrtCellsOf(first, "ZYLEdge");
      if (!edges.empty()) {
        std::vector<ZYLCell*> faces = SideFaces(edges.front(), body);
        // Flag 0 takes faces[0] and any other flag faces[1]. An edge with a single face and the
        // flag set fails the size test, so no arrow is shown.
        const size_t side = flag != 0 ? 1 : 0;
        if (faces.size() > side) {
          p = CenterOf(faces[side]);
          q = NearestOnEdge(factory, edges.front(), p);
          found = true;
        }
      }
    } else if (ZYLIMfRsur_var(first.Get())) {
      const std::vector<ZYLCell*> faces = ZYLPrtCellsOf(first, "ZYLFace");
      if (!faces.empty()) {
        ZYLCell* face = faces.front();
        ZYLListPtrZYLCell enumerated;
        face->GetBoundingCells(enumerated, 1);
        std::vector<ZYLCell*> bounding;
        for (int i = 1; i <= enumerated.Size(); ++i) bounding.push_back(enumerated[i]);
        ZYLCell* last = bounding.empty() ? nullptr : bounding.back();
        ZYLCell* fallback = bounding.empty() ? nullptr : bounding.front();
        // With flag 0 the object's own faces are the candidates; the flag replaces them by the
        // faces across a limit edge.
        std::vector<ZYLCell*> candidates = faces;
        if (flag != 0) {
          ZYLListPtr<ZYLFace> elementFaces;
          // GetLimits also fills elementFaces, which is used below to tell the element's own side
          // of an edge from the far side.
          std::unique_ptr<ZYLListValZYLISpecObject_var> limits(
              GetLimits(first, feature, elementFaces, ZYLPrtInputShapeOf(feature), 1));
          const int count = limits ? limits->Size() : 0;
          ZYLPrtUITraceEntry(("FeatureEdgeList->Size() " + std::to_string(count)).c_str());
          // The loop has no break on purpose of its result: the last limit edge that bounds the
          // face wins. If none bounds it, the first limit is taken.
          ZYLEdge* chosen = nullptr;
          for (int l = 1; l <= count; ++l)
            if (ZYLEdge* edge = ZYLPrtFirstEdge((*limits)[l]); edge && HoldsCell(bounding, edge)) chosen = edge;
          if (!chosen && count > 0) chosen = ZYLPrtFirstEdge((*limits)[1]);
          if (chosen) {
            const std::vector<ZYLCell*> sides = SideFaces(chosen, body);
            std::vector<ZYLCell*> side1;
            std::vector<ZYLCell*> side2;
            if (!sides.empty()) side1.push_back(sides[0]);
            if (sides.size() > 1) side2.push_back(sides[1]);
            // Picks the side away from the element. If the side 1 face belongs to the element,
            // number becomes 2 and the side 2 face is used; otherwise side 1 is. If the chosen
            // side has no face, candidates is empty and the arrow stays hidden.
            int number = 1;
            for (int f = 1; f <= elementFaces.Size(); ++f)
              if (HoldsCell(side1, elementFaces[f])) number = 2;
            ZYLPrtUITraceEntry(("FaceNumber " + std::to_string(number)).c_str());
            candidates = number == 2 ? side2 : side1;
          }
          // The limit features are removed once the edge and its side faces have been read, since
          // the edge is obtained through them.
          for (int l = 1; l <= count; ++l)
            if (LifeCycleObject_var life{(*limits)[l].Get()}) life->remove(1);
        }
        if (!candidates.empty() && (last || fallback)) {
          p = CenterOf(candidates.front());
          q = NearestOnEdge(factory, last ? last : fallback, p, fallback);
          found = true;
        }
      }
    }
    // Coinciding points give no direction, so the arrow is left hidden then.
    if (found && (p - q).Norm() > 0.0) {
      SetOrigin(q);
      SetFirstAxis(ZYLMathDirection(p - q));
      SetVisibility(1);
      _shown = true;
    }
    OnModify();
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtChamferAxis::Update");
    throw;
  }
}
