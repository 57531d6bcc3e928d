#include "ZYLSubdFace.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXLog.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdGraphObject.h"
#include "ZYLSubdPath.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

ZYLSubdFace::~ZYLSubdFace() {
  SettleLower2DimContents();
  if (_lower2Contents) {
    for (int32_t i = 0; i < _lower2Contents->GetCount(); ++i) {
      ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(_lower2Contents))[i];
      if (content && content->GetContainer() == this) {
        content->SetContainer(nullptr);
        content->SetContainerDimension(-1);
      }
    }
    delete _lower2Contents;
  }
  LinkConfusedFace(nullptr);
  ChangeClass(_class, nullptr);
  LeaveContainer(_container, _containerDimension);
}

ZYLSubdOccurence* ZYLSubdFace::RetrieveConfusedOccurence() { return _confused; }

void ZYLSubdFace::SetClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(2)) Raise(ZYLSubdErrAbort, 25);
  ChangeClass(_class, cell);
  if (cell) _domains.SetOwner(cell);
}

void ZYLSubdFace::StoreClass(ZYLCXCell* cell) {
  if (cell && !cell->CastToCell(2)) Raise(ZYLSubdErrAbort, 25);
  ZYLCXLinkGeneration::Raise();
  _class = cell;
  if (cell) _domains.SetOwner(cell);
}

void ZYLSubdFace::SetFlattened(ZYLSubdBoolean flattened) {
  constexpr int maximum = 128;
  if (flattened != ZYLSubdTrue && flattened != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 27);
  const int count = _nbFlatten + flattened;
  if (count < 0 || count > maximum) Raise(ZYLSubdErrAbort, 29);
  _nbFlatten = static_cast<int16_t>(count);
}

void ZYLSubdFace::LinkConfusedFace(ZYLSubdFace* face) {
  if (face == _confused) return;
  if (face == this) Raise(ZYLSubdErrAbort, 32);
  if (_confused && _confused->_confused == this) _confused->_confused = nullptr;
  _confused = face;
  if (face) {
    if (face->_confused && face->_confused != this) face->_confused->_confused = nullptr;
    face->_confused = this;
  }
}

// --- the cut of the face by its cutting edges

namespace {

// The visual garbage the cut flushes after each piece is drawn.
constexpr short ZYLSubdFaceResultColour = 0;
const char* const ZYLSubdFaceCutSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";
// Scratch lists of the cut: cutting faces, a flattened cutting face's
// pieces, boundary edges of a flattened face.
constexpr int32_t ZYLSubdFaceCuttingSlots = 4;
constexpr int32_t ZYLSubdFaceFlattenedSlots = 2;
constexpr int32_t ZYLSubdFaceBoundarySlots = 10;
// The framing line of a failed result check.
constexpr int ZYLSubdFaceCutRuleWidth = 76;

uint32_t ZYLSubdFaceCutTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

// Every bounding edge of every loop of domains lets go of the graph
// object of its concrete edge (a confusion-limit edge's is its limit's,
// as the loop's export reads it): the object is destroyed and deleted, so
// that a failed cut leaves no graph object on the face's boundary.
void ZYLSubdFaceCutReleaseGraphObjects(const ZYLCXLocatedDomains& domains) {
  for (int32_t i = 0; i < domains.Size(); ++i) {
    auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[i]);
    if (!loop || !loop->IsLoop()) continue;
    ZYLSubdBoundingEdge* first = loop->GetFirstEdge();
    for (ZYLSubdBoundingEdge* use = first; use;) {
      ZYLCXCell* cell = use->GetClass();
      if (use->IsCLE() == ZYLSubdTrue) {
        // A limit that names no class (or another one) holds no graph
        // object of this face's: the walk goes on.
        try {
          cell = use->RetrieveClass();
        } catch (ZYLErrorException& e) {
          if (ZYLError* error = e.Take()) error->Flush();
          cell = nullptr;
        }
      }
      if (auto* edge = dynamic_cast<ZYLCXEdge*>(cell)) {
        if (ZYLSubdGraphObject* object = edge->GetGraphObject()) {
          object->Destroy();
          delete object;
        }
      }
      use = use->GetNextInEdgeDomain();
      if (use == first) break;
    }
  }
}

}  // namespace

ZYLSubdStatus ZYLSubdFace::CutSelfOnEdges(ZYLSubdArrayOccurenceP* results) {
  if (!results || IsModifiable() != ZYLSubdTrue) Raise(ZYLSubdErrAbort, 50);
  const int32_t nbCuttingFaces = GetIsoDimContentsCount();
  const int32_t nbCuttingEdges = GetLowerDimContentsCount();
  bool flattened = GetFlattened() == ZYLSubdTrue;
  const bool graphTrace = GetSubdDebug()->GetGraph() != 0;
  uint32_t tag = 0;
  uint32_t origin = 0;
  if (graphTrace) {
    tag = ZYLSubdFaceCutTag(_class);
    if (auto* surface = dynamic_cast<ZYLSubdFaceSurface*>(this)) origin = ZYLSubdFaceCutTag(surface->RetrieveOriginatingFace());
  }
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  // Cutting faces that were themselves flattened are disconnected first.
  if (nbCuttingFaces > 0) {
    ZYLSubdArrayOccurenceP cutting(ZYLSubdFaceCuttingSlots);
    GetCuttingFaces(cutting);
    for (int32_t i = 0; i < cutting.GetCount(); ++i) {
      auto* face = dynamic_cast<ZYLSubdFace*>(cutting[i]);
      if (!face || face->GetFlattened() != ZYLSubdTrue) continue;
      if (graphTrace)
        out << "============== APLATISSEMENT D'UNE CONFUSED_FACE FULL DANS LA FACE de Tag : " << tag
            << ", issue de : " << origin << "\n";
      ZYLSubdArrayOccurenceP scratch(ZYLSubdFaceFlattenedSlots);
      if (face->DisconnectInterior(&scratch) == ZYLSubdStatusReplaced) {
        face->Isolate();
        delete face;
      }
    }
  }
  // The duck foot: boundary edges laid onto each other.
  if (flattened) {
    if (graphTrace)
      out << "============== GESTION DE LA PATTE DE CANARD SUR FACE de Tag : " << tag << ", issue de : " << origin
          << "\n";
    ZYLSubdArrayBoundingEdgeP kept(ZYLSubdFaceBoundarySlots);
    ZYLSubdArrayBoundingEdgeP multiConfused(ZYLSubdFaceBoundarySlots);
    EliminateDegeneratedBoundaries(&kept, &multiConfused);
    DetectFlattenedBoundaries(&multiConfused);
    EliminateMultiConfused(&kept);
    flattened = GetFlattened() == ZYLSubdTrue;
  }
  const int32_t before = results->GetCount();
  ZYLSubdStatus status = ZYLSubdStatusKept;
  if (nbCuttingEdges > 0 || flattened) {
    if (graphTrace)
      out << "============== DISCONNECT FACE de Tag : " << tag << ", issue de : " << origin << ", " << nbCuttingEdges
          << " coupantes ================= " << "\n";
    // The drawings of the previous cut would be forgotten here, from the
    // visual garbage of colour 15; the garbages are numbered 0 to 9 (a
    // request for 15 is refused), so there is none to forget.
    ZYLSubdBar::ResetIds();
    ZYLSubdPath::ResetIds();
    ZYLSubdGraph graph;
    try {
      if (flattened) graph.SetFlattened(ZYLSubdTrue);
      if (const ZYLSurface* surface = RetrieveSurface(); surface && (surface->IsClosedU() || surface->IsClosedV()))
        graph.SetSeamSurface(surface);
      CreateGraphObjects(&graph);
      graph.SelectBoundaryTwinBars();
      graph.CreateConnectedBarSets();
      graph.BuildClosedPaths();
      graph.BuildContourTree();
      graph.CreateGraphFaces();
      graph.CreateFaces(this, results);
    } catch (...) {
      // The error goes on as it came: a failure while cleaning up is not
      // allowed to hide it.
      // The twin bars no edge holds are freed here once the release of the
      // loops' objects has made their twins forget them; one still twinned
      // is left to its twin.
      const std::vector<ZYLSubdBar*> unheld = graph.TakeBarsHeldByTheirTwins();
      try {
        graph.Clean();
      } catch (...) {
      }
      try {
        ZYLSubdFaceCutReleaseGraphObjects(_domains);
      } catch (...) {
      }
      for (ZYLSubdBar* bar : unheld)
        if (!bar->GetTwinBar()) delete bar;
      graph.ReleaseCutEdges();
      throw;
    }
    graph.Clean();
    for (int32_t i = before; i < results->GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdFace*>((*static_cast<const ZYLSubdArrayOccurenceP*>(results))[i]);
      if (!piece) Raise(ZYLSubdErrAbort, 70);
      piece->Flatten();
      if (graphTrace && origin) {
        piece->Visu(0, 0, 0);
        const std::string name = "Disco " + std::to_string(origin);
        ZYLKRNActivateDebug debug(name.c_str());
        debug.CheckPoint(name.c_str());
        GetVisuGarbage(ZYLSubdFaceResultColour)->Flush();
      }
    }
    // Each cutting face goes to the piece that carries its confusion.
    if (nbCuttingFaces > 0) {
      ZYLSubdArrayOccurenceP cutting(ZYLSubdFaceCuttingSlots);
      GetCuttingFaces(cutting);
      for (int32_t i = 0; i < cutting.GetCount(); ++i) {
        auto* face = dynamic_cast<ZYLSubdFace*>(cutting[i]);
        ZYLSubdFace* partner = face ? face->GetConfusedFace() : nullptr;
        if (!partner) Raise(ZYLSubdErrLinkBroken, 98);
        ZYLSubdFace* piece = partner->FindFutureConfusedFace(this, results);
        if (!piece) Raise(ZYLSubdErrAbort, 100);
        piece->Absorb(face);
      }
      GetIsolateGarbage()->Flush();
      if (GetIsoDimContentsCount() > 0) Raise(ZYLSubdErrAbort, 104);
    }
    if (graphTrace)
      out << "=================== FIN DISCONNECT FACE " << tag << " ===========================" << "\n";
    status = ZYLSubdStatusReplaced;
  } else {
    CloseBoundary();
    Flatten();
    // The face stays whole: it takes over the confusion of its one
    // cutting face; two cannot both lie on it.
    const int32_t cuttingFaces = GetIsoDimContentsCount();
    if (cuttingFaces == 1) {
      if (GetConfusedFace()) Raise(ZYLSubdErrAbort, 112);
      ZYLSubdArrayOccurenceP cutting(ZYLSubdFaceCuttingSlots);
      GetCuttingFaces(cutting);
      auto* face = dynamic_cast<ZYLSubdFace*>(cutting[0]);
      if (!face) Raise(ZYLSubdErrAbort, 116);
      Absorb(face);
      GetIsolateGarbage()->Flush();
      if (GetIsoDimContentsCount() > 0) Raise(ZYLSubdErrAbort, 119);
    } else if (cuttingFaces > 1) {
      ZYLTopRaise(new ZYLSubdCuttingIntError(ZYLSubdErrCopyOrEqualOpIllegal), ZYLSubdFaceCutSource, 121);
    }
    results->Add(this);
  }
  // The isolated intersection vertices left in the face go.
  while (GetLower2DimContentsCount() > 0) {
    ZYLSubdOccurence* content = (*static_cast<const ZYLSubdArrayOccurenceP*>(_lower2Contents))[0];
    if (!content) Raise(ZYLSubdErrAbort, 80);
    content->Isolate();
    // A content that stays listed would be met again and again.
    if (GetLower2DimContentsCount() > 0 && (*static_cast<const ZYLSubdArrayOccurenceP*>(_lower2Contents))[0] == content)
      UnlinkLower2DimContent(content);
    delete content;
  }
  if (GetSubdDebug()->GetDumpCmp() && (nbCuttingEdges || nbCuttingFaces)) {
    for (int32_t i = before; i < results->GetCount(); ++i) {
      ZYLSubdOccurence* result = (*static_cast<const ZYLSubdArrayOccurenceP*>(results))[i];
      // A result fails its structural check or its cell's check-up.
      bool failed = false;
      try {
        result->SubdCheck();
        failed = ZYLCXLog::check(result) > 0;
      } catch (...) {
        failed = true;
      }
      if (failed) {
        out << "ZYLSubdFace::CutSelfOnEdges  Verification des Resultats sur la face ["
            << static_cast<const void*>(this) << "]" << "\n";
        out << "Error sur la face generee [" << static_cast<const void*>(result) << "]" << "\n";
        for (int c = 0; c < ZYLSubdFaceCutRuleWidth; ++c) out << '-';
        out << "\n" << " " << "\n";
      }
    }
  }
  return status;
}

ZYLCXShell* ZYLSubdBoundingFace::DetermineShell() const {
  ZYLCXShell* left = GetLeftShell();
  ZYLCXShell* right = GetRightShell();
  if (!left || !right) return left ? left : right;
  ZYLSubdParameters* parameters = GetParameters();
  if (ZYLCXShell* active = parameters->GetActiveShell()) {
    if (active != left && active != right) Raise(ZYLSubdErrAbort, 171);
    return active;
  }
  ZYLCXShell *first = nullptr, *second = nullptr;
  parameters->GetInterTopoShells(&first, &second);
  if (!first) Raise(ZYLSubdErrAbort, 176);
  const bool leftIn = left == first || left == second;
  const bool rightIn = right == first || right == second;
  if (leftIn && rightIn) Raise(ZYLSubdErrAbort, 179);
  return leftIn ? left : rightIn ? right : nullptr;
}

// --- loops and contents two dimensions down

void ZYLSubdFace::LinkLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation, short location, int line) {
  if (!loop) Raise(ZYLSubdErrAbort, line);
  loop->SetFace(this);
  loop->SetOriVsFace(static_cast<short>(orientation));
  loop->SetLocation(location);
  _domains.Add(loop, location);
}

void ZYLSubdFace::UnlinkLoop(ZYLCXLoop* loop, int line) {
  if (!loop) Raise(ZYLSubdErrAbort, line);
  loop->SetFace(nullptr);
  _domains.Remove(loop);
}

void ZYLSubdFace::LinkExternalLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation) { LinkLoop(loop, orientation, 1, 301); }
void ZYLSubdFace::LinkInternalLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation) { LinkLoop(loop, orientation, -1, 311); }
void ZYLSubdFace::UnlinkExternalLoop(ZYLCXLoop* loop) { UnlinkLoop(loop, 321); }
void ZYLSubdFace::UnlinkInternalLoop(ZYLCXLoop* loop) { UnlinkLoop(loop, 331); }

// One pass over the array: the first places of the contents unlinked since
// the last pass go, the others keep their order. The array may hold the
// address of a content already deleted: it is compared, never followed.
void ZYLSubdFace::SettleLower2DimContents() {
  if (!_leaving || _leaving->empty()) return;
  if (!_lower2Contents) {
    _leaving->clear();
    return;
  }
  const int32_t count = _lower2Contents->GetCount();
  ZYLSubdOccurence* const* at = *static_cast<const ZYLSubdArrayOccurenceP*>(_lower2Contents);
  std::vector<ZYLSubdOccurence*> kept;
  kept.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const auto leaving = _leaving->find(at[i]);
    if (leaving != _leaving->end() && leaving->second > 0) {
      --leaving->second;
      continue;
    }
    kept.push_back(at[i]);
  }
  _leaving->clear();
  _lower2Contents->RemoveAllFrom(0);
  for (ZYLSubdOccurence* content : kept) _lower2Contents->Add(content);
}

ZYLSubdArrayOccurenceP* ZYLSubdFace::GetLower2DimContents() {
  SettleLower2DimContents();
  return _lower2Contents;
}

int32_t ZYLSubdFace::GetLower2DimContentsCount() {
  SettleLower2DimContents();
  return _lower2Contents ? _lower2Contents->GetCount() : 0;
}

void ZYLSubdFace::LinkLower2DimContent(ZYLSubdOccurence* content) {
  if (!content || content == this) Raise(ZYLSubdErrAbort, 341);
  SettleLower2DimContents();
  if (!_lower2Contents) _lower2Contents = new ZYLSubdArrayOccurenceP(5);
  _lower2Contents->Add(content);
  content->SetContainer(this);
  content->SetContainerDimension(2);
}

void ZYLSubdFace::UnlinkLower2DimContent(ZYLSubdOccurence* content) {
  if (!_lower2Contents || !content) Raise(ZYLSubdErrAbort, 351);
  if (!_leaving) _leaving = std::make_unique<std::unordered_map<ZYLSubdOccurence*, int32_t>>();
  ++(*_leaving)[content];
  content->SetContainer(nullptr);
  content->SetContainerDimension(-1);
}

void ZYLSubdFace::AttachSurface(ZYLSurface* surface) {
  if (surface) surface = ZYLKRNDebug::zylcxitf(surface);
  if (surface == _surface) return;
  SetBox(nullptr);
  auto* face = dynamic_cast<ZYLCXTopology*>(_class);
  // The new support is held before the old one goes.
  if (face && surface) face->AttachSupport(surface);
  if (face && _surface) face->DetachSupport(_surface);
  _surface = surface;
}

void ZYLSubdFace::UpdateTouched() {
  const int32_t count = _domains.Size();
  if (!count) Raise(ZYLSubdErrAbort, 260);
  bool touched = false;
  for (int32_t i = 0; i < count; ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    _domains.Access(i, domain, location);
    auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domain);
    if (!loop) continue;
    loop->UpdateTouched();
    if (loop->IsTouched()) touched = true;
  }
  if (_class) _class->SetTouched(touched ? 1 : 0);
}

ZYLSubdBoolean ZYLSubdFace::IsTouched() {
  if (GetIsoDimContentsCount() > 0 || GetLowerDimContentsCount() > 0 || GetLower2DimContentsCount() > 0)
    return ZYLSubdTrue;
  const ZYLCXLocatedDomains& domains = GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXDomain* domain = domains[i]; domain && domain->CastToLoop() && domain->ZYLKRNObject::IsTouched())
      return ZYLSubdTrue;
  return ZYLSubdFalse;
}

// The first loop of location 1 among the face's domains, or null.
static ZYLCXDomain* ZYLSubdFaceOuterLoop(const ZYLCXLocatedDomains& domains) {
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    if (domain && location == 1 && domain->GetType() == ZYLCXLoop::TypeNumber) return domain;
  }
  return nullptr;
}

ZYLSubdBoundingBox* ZYLSubdFace::CalculateBoxOnSupport() {
  constexpr double inflation = 0.1;
  if (GetBox()) Raise(ZYLSubdErrAbort, 109);
  ZYLCXDomain* loop = ZYLSubdFaceOuterLoop(_domains);
  if (!loop) Raise(ZYLSubdErrAbort, 111);
  ZYLSubdBoundingBox* box = loop->HasAlreadyBox();
  const bool inflate = GetSubdDebug()->GetInflateBox() != 0;
  const bool borrowed = box && !inflate;
  if (!box) box = loop->CalculateBoxOnSupport();
  if (!box) Raise(ZYLSubdErrAbort, 115);
  ZYLSubdBoundingBoxUV* uv = box->GetUV();
  if (!uv) Raise(ZYLSubdErrAbort, 117);
  uv->SetInflate(1);
  if (borrowed) return box;
  if (inflate) uv->Increase(inflation);
  if (_surface) {
    const ZYLSurLimits& surface = _surface->GetLimits();
    const ZYLSurLimits& limits = *uv->GetGeometricBox();
    double slu, shu, slv, shv, lu, hu, lv, hv;
    surface.GetExtremities(slu, shu, slv, shv);
    limits.GetExtremities(lu, hu, lv, hv);
    // Along a direction where the surface closes on itself the loop's
    // range stands as it is: a face across the seam runs its p-curves past
    // the limits (from -a to a on a cylinder), and the limits would keep
    // one side of the seam only.
    if (_surface->IsClosedU()) slu = lu, shu = hu;
    if (_surface->IsClosedV()) slv = lv, shv = hv;
    if (!surface.IsEmpty() && !limits.IsEmpty() && (lu < slu || hu > shu || lv < slv || hv > shv))
      uv->SetGeometricBox(ZYLSurLimits(std::max(lu, slu), std::max(lv, slv), std::min(hu, shu), std::min(hv, shv)));
  }
  return box;
}

void ZYLSubdFace::ResetBoundingBox() {
  SetBox(nullptr);
  if (ZYLCXDomain* loop = ZYLSubdFaceOuterLoop(_domains)) loop->ResetBoundingBox();
}
