#include "ZYLPrtChamferAxis.h"

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLIMfFedge.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPoint.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLTopIterators.h"

namespace {
ZYLBody* CurrentBodyOf(const ZYLISpecObject_var& iFeature) {
  ZYLBaseUnknown_var container = iFeature ? iFeature->GetFeatContainer() : ZYLBaseUnknown_var();
  ZYLIPrtContainer_var part(container.Get());
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  return history ? history->GetCurrentBody() : nullptr;
}

// The faces the edge bounds in the body, in side order.
std::vector<ZYLCell*> SideFaces(ZYLCell* iEdge, ZYLBody* iBody) {
  std::vector<ZYLCell*> faces;
  if (!iEdge || !iBody) return faces;
  std::unique_ptr<ZYLBoundedCellsIterator> it(iEdge->CreateBoundedCellsIterator(iBody));
  while (ZYLCell* cell = it ? it->Next() : nullptr)
    if (cell->GetDimension() == 2) faces.push_back(cell);
  return faces;
}

ZYLMathPoint CenterOf(ZYLCell* iCell) {
  ZYLMathPoint center(0, 0, 0);
  if (iCell) iCell->EstimateCenter(center);
  return center;
}

// The point of the edge nearest to P, read on the chord between its
// vertices (exact for straight edges), its centre when it has none.
ZYLMathPoint NearestOnEdge(ZYLCell* iEdge, const ZYLMathPoint& iP) {
  auto* edge = dynamic_cast<ZYLEdge*>(iEdge);
  ZYLVertex* start = nullptr;
  ZYLVertex* end = nullptr;
  if (edge) edge->GetVertices(&start, &end);
  if (!start || !end || !start->GetPoint() || !end->GetPoint()) return CenterOf(iEdge);
  const ZYLMathPoint a = start->GetPoint()->GetMathPoint();
  const ZYLMathPoint b = end->GetPoint()->GetMathPoint();
  const ZYLMathVector ab = b - a;
  const double length2 = ab * ab;
  if (length2 <= 0.0) return a;
  double t = ((iP - a) * ab) / length2;
  t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
  return a + t * ab;
}
}  // namespace

ZYLPrtChamferAxis::ZYLPrtChamferAxis() { ZYLPrtUITraceEntry("ZYLPrtChamferAxis::ZYLPrtChamferAxis"); }

ZYLPrtChamferAxis::~ZYLPrtChamferAxis() {
  ZYLPrtUITraceEntry("ZYLPrtChamferAxis::~ZYLPrtChamferAxis");
  SetVisibility(0);
  _chamfer = ZYLIChamfer_var();
}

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
    SetVisibility(0);
    _shown = false;
    if (!_chamfer) return;
    ZYLISpecObject_var feature(_chamfer.Get());
    std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> objects(_chamfer->GetObject());
    if (!objects || objects->Size() == 0) {
      OnModify();
      return;
    }
    const ZYLISpecObject_var first = (*objects)[1];
    const int flag = _chamfer->GetReferenceFace();
    ZYLBody* body = CurrentBodyOf(feature);
    bool found = false;
    ZYLMathPoint p;
    ZYLMathPoint q;
    if (ZYLIMfRedge_var(first.Get())) {
      std::vector<ZYLCell*> edges = ZYLPrtCellsOf(first, "ZYLEdge");
      if (!edges.empty()) {
        std::vector<ZYLCell*> faces = SideFaces(edges.front(), body);
        const size_t side = flag != 0 ? 1 : 0;
        if (faces.size() > side) {
          p = CenterOf(faces[side]);
          q = NearestOnEdge(edges.front(), p);
          found = true;
        }
      }
    } else if (ZYLIMfRsur_var(first.Get())) {
      std::vector<ZYLCell*> faces = ZYLPrtCellsOf(first, "ZYLFace");
      if (!faces.empty()) {
        ZYLCell* face = faces.front();
        ZYLListPtrZYLCell bounding;
        face->GetBoundingCells(bounding, 1);
        ZYLCell* last = bounding.Size() > 0 ? bounding[bounding.Size()] : nullptr;
        ZYLCell* target = face;
        if (flag != 0) {
          // The face across the first sharp limit of the face.
          for (int i = 1; i <= bounding.Size() && target == face; ++i)
            if (ZYLPrtSharpnessOf(dynamic_cast<ZYLEdge*>(bounding[i]), body) == 1)
              for (ZYLCell* other : SideFaces(bounding[i], body))
                if (other != face) {
                  target = other;
                  last = bounding[i];
                }
        }
        if (last) {
          p = CenterOf(target);
          q = NearestOnEdge(last, p);
          found = true;
        }
      }
    }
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
