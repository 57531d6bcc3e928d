/*
 * Cuts a shell along closed loops of p-curves and puts the part it keeps in the target body as a
 * new shell. Make turns each p-curve into an edge, splits it on its face, joins the pieces of a
 * loop end to end and copies their cuttings to neighbouring faces; it then disconnects the shell
 * and gathers the kept faces from a starting face. The steps share the topological operator, which
 * stores the cuttings of the split and the merges until DisconnectShell runs, so their order is
 * fixed. CleanDisconnectInfo must end the work, whether or not a shell came out of it.
 */
#include "ZYLPartRelimitShell.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDXDumpFace.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPartEdgeOperator.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLTopIterators.h"
#include "ZYLTopOpMoreErrors.h"
#include "ZYLTopologicalBasic.h"
#include "ZYLTopologicalOperator.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {
// Ends closer than this are the contour's neighbours; farther ends still
// close the first two edges end to start.
constexpr double kMergeThreshold = 10.0;
constexpr short kOnEdge = 2;
constexpr short kShellLocation = 3;

// A null vertex or one without a point gives a default-built point, so the distances in Make can
// be computed without null tests.
ZYLMathPoint PointOf(ZYLVertex* iVertex) {
  ZYLPoint* point = iVertex ? iVertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : ZYLMathPoint();
}

// Both outputs are cleared first, so callers can test them for null if GetVertices sets nothing.
void Ends(ZYLEdge* iEdge, ZYLVertex*& oStart, ZYLVertex*& oEnd) {
  oStart = oEnd = nullptr;
  iEdge->GetVertices(&oStart, &oEnd);
}

// The subdivision splits an edge through its use in a wire: the made edge
// goes into a wire of the creation body, the use on the edge's p-curve.
void PutInWire(ZYLBody* iCreation, ZYLEdge* iEdge) {
  auto* body = iCreation ? dynamic_cast<ZYLCXBody*>(iCreation->GetImpl()) : nullptr;
  auto* edge = iEdge ? dynamic_cast<ZYLCXEdge*>(iEdge->GetImpl()) : nullptr;
  if (!body || !edge) return;
  ZYLCXWire* wire = body->CreateWireInContainer();
  wire->InsertEdgeImpl(edge, 0, 1, 1);
  iCreation->AddDomain(wire->GetDomainInterface());
}

// The end vertices of an edge take their points on it, start then end.
void SetEndPoints(ZYLEdge* iEdge, ZYLVertex* iStart, ZYLVertex* iEnd) {
  auto* edge = iEdge ? dynamic_cast<ZYLCXEdge*>(iEdge->GetImpl()) : nullptr;
  auto* start = iStart ? dynamic_cast<ZYLCXVertex*>(iStart->GetImpl()) : nullptr;
  auto* end = iEnd ? dynamic_cast<ZYLCXVertex*>(iEnd->GetImpl()) : nullptr;
  if (!edge) return;
  // The two ends are handled apart: a missing vertex or point at one end does not keep the other
  // end from getting its geometry.
  ZYLPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (start && startPoint) start->SetGeometryOnEdge(edge, 1, startPoint);
  if (end && endPoint) end->SetGeometryOnEdge(edge, -1, endPoint);
}

void Dump(ZYLTopologicalOperator* iOperator, ZYLVertex* iVertex) {
  if (iVertex) iOperator->DumpCutting(iVertex);
}
}  // namespace

// The p-curve array and the counts per loop are kept as pointers, not copied, so the caller must
// keep both alive until Run has finished. iOuterLoop counts loops from 1; 0 means that no loop is
// the outer one.
ZYLPartRelimitShell::ZYLPartRelimitShell(ZYLGeoFactory* iFactory, ZYLShell* iShell, ZYLPCurve** iPCurves,
                                         int iLoopCount, int* iPCurvesPerLoop, int iOuterLoop, ZYLBody* iBody,
                                         ZYLBody* iWorkingBody)
    : ZYLHybOperatorCx2(iFactory, iWorkingBody, nullptr),
      _HasExternalLoop(iOuterLoop),
      _body(iBody),
      _shell(iShell),
      _pcurves(iPCurves),
      _loopCount(iLoopCount),
      _perLoop(iPCurvesPerLoop) {
  ZYLPartTracePrint(1, "Constructeur ZYLPartRelimitShell");
}

// Only the pointers are dropped here; the arrays stay the caller's to free.
ZYLPartRelimitShell::~ZYLPartRelimitShell() {
  _pcurves = nullptr;
  _perLoop = nullptr;
}

// The return value is 0 in every case that returns, so success shows only in whether a result was
// set. A platform error is traced, noted as a cause on the face and raised again; any other
// exception is noted and consumed here.
int ZYLPartRelimitShell::Run() {
  try {
    Make();
  } catch (ZYLErrorException& e) {
    ZYLPartTracePrint(4, "<E> %s %s 0x%x\n", e.what(), e.Peek() ? e.Peek()->IsA() : "", e.Peek() ? static_cast<unsigned>(e.Peek()->GetId()) : 0u);
    ZYLError* error = e.Take();
    DXDumpAddFaceCause(ZYLDXCauseRelimitShell);
    ZYLPartTracePrint(4, error->IsAKindOf("ZYLHybInternalError")
                             ? "<E> ZYLPartRelimitShell::Make Error Catchee:ZYLHybInternalError Abandon...\n"
                             : "<E> ZYLPartRelimitShell::Make Error Catchee:ZYLError Abandon...\n");
    ZYLRaise(error, __FILE__, __LINE__);
  } catch (...) {
    DXDumpAddFaceCause(ZYLDXCauseRelimitShell);
    ZYLPartTracePrint(4, "<E> ZYLPartRelimitShell::Make Error Catchee: Abandon...\n");
  }
  return 0;
}

// Brings the supports of two vertices into line before they are merged, so that the merged vertex
// does not carry two conflicting cuttings. Equal supports, including none on both sides, need
// nothing.
void ZYLPartRelimitShell::ReportCuttingBeforeMerge(ZYLTopologicalOperator* iOperator, ZYLVertex* iVA, ZYLEdge* iEA,
                                                   ZYLFace* iFA, ZYLVertex* iVB, ZYLEdge* iEB, ZYLFace* iFB) {
  (void)iEA;
  (void)iEB;
  int info = 0;
  ZYLCell* sa = iOperator->GetCellSupport(iVA, nullptr, info);
  ZYLCell* sb = iOperator->GetCellSupport(iVB, nullptr, info);
  if (sa == sb) return;
  if (!sa) {
    ZYLPartTracePrint(2, "le VertexA n'a pas de support ...\n");
    Dump(iOperator, iVA), Dump(iOperator, iVB);
    // Only an edge support is passed on: A is recorded on B's edge, in A's own face, at the point
    // B has there. If B sits on a vertex or a face, A stays without a support.
    if (auto* edge = dynamic_cast<ZYLEdge*>(sb); edge && sb->GetDimension() == 1) {
      ZYLPCurve* pcurve = nullptr;
      ZYLPointOnEdgeCurve* point = GetGeometryOn(iVB, edge, iFB, pcurve);
      iOperator->SetCutting(iFA, edge, kOnEdge, iVA, point, nullptr);
    }
    return;
  }
  if (!sb) {
    ZYLPartTracePrint(2, "le VertexB n'a pas de support ...\n");
    Dump(iOperator, iVA), Dump(iOperator, iVB);
    if (auto* edge = dynamic_cast<ZYLEdge*>(sa); edge && sa->GetDimension() == 1) {
      ZYLPCurve* pcurve = nullptr;
      ZYLPointOnEdgeCurve* point = GetGeometryOn(iVA, edge, iFA, pcurve);
      iOperator->SetCutting(iFB, edge, kOnEdge, iVB, point, nullptr);
    }
    return;
  }
  // With two different supports the one of lower dimension wins, as it places the vertex more
  // exactly. For example, if A is on a vertex (0) and B on an edge (1), B's cutting on that edge
  // is removed and A's stays.
  ZYLPartTracePrint(2, "Les deux Vertex ont un support different ...\n");
  const short da = sa->GetDimension(), db = sb->GetDimension();
  ZYLPartTracePrint(2, "Dimension du Support de A : %d ...\n", da);
  ZYLPartTracePrint(2, "Dimension du Support de B : %d ...\n", db);
  if (da == 0 && db == 1) {
    iOperator->UnsetCutting(iFB, dynamic_cast<ZYLEdge*>(sb), kOnEdge, iVB);
    Dump(iOperator, iVB);
  } else if (da == 1 && db == 0) {
    iOperator->UnsetCutting(iFA, dynamic_cast<ZYLEdge*>(sa), kOnEdge, iVA);
    Dump(iOperator, iVA);
  } else if (da == db) {
    ZYLPartTracePrint(2, "WARNING : meme dimension mais support different ...\n");
    // At equal dimension A's support is kept and B's removed, so the order in which the caller
    // passes the two vertices matters.
    if (da == 0) iOperator->UnsetCutting(iFB, dynamic_cast<ZYLVertex*>(sb), iVB);
    else if (da == 1) iOperator->UnsetCutting(iFB, dynamic_cast<ZYLEdge*>(sb), kOnEdge, iVB);
    Dump(iOperator, iVB);
  }
}

// An edge lying on a border between two faces was split against one of them only. This copies the
// cuttings of its end vertices to the other face, so that both sides of the border are cut at the
// same places.
void ZYLPartRelimitShell::ReportCuttingEdge(ZYLTopologicalOperator* iOperator, ZYLEdge* iEdge, ZYLFace* iFace) {
  int info = 0;
  auto* support = dynamic_cast<ZYLEdge*>(iOperator->GetCellSupport(iEdge, nullptr, info));
  if (!support) return;
  ZYLPartTracePrint(2, "l'Edge est posee sur un bord ...\n");
  ZYLListPtrZYLFace faces;
  GetBnddFaces(support, _body, faces);
  ZYLPartTracePrint(2, " Nombre de faces recuperees par GetBndFaces : %d\n", faces.Size());
  // A border with one face has no neighbour to inform, and with more than two there is no single
  // other face.
  if (faces.Size() != 2) return;
  ZYLPartTracePrint(2, " Ce bord est commun a deux faces ...\n");
  // The list counts from 1. With faces F1 and F2 and iFace equal to F1, the cuttings go to F2.
  ZYLFace* other = faces[1] == iFace ? faces[2] : faces[1];
  ZYLVertex *start = nullptr, *end = nullptr;
  Ends(iEdge, start, end);
  ZYLPartTracePrint(2, "Dump des Vertex avant report\n");
  Dump(iOperator, start), Dump(iOperator, end);
  int counts[2] = {0, 0};
  int k = 0;
  for (ZYLVertex* v : {start, end}) {
    ZYLCell* sv = v ? iOperator->GetCellSupport(v, nullptr, info) : nullptr;
    ZYLListPtrZYLCell all;
    if (v) iOperator->GetAllCellSupports(v, all, 0);
    counts[k++] = all.Size();
    // The vertex keeps the kind of support it has: a vertex support is copied as such, an edge
    // support with the point computed on iFace's side. A vertex with no support, or one on a face,
    // is left alone.
    if (auto* sVertex = dynamic_cast<ZYLVertex*>(sv)) {
      iOperator->SetCutting(other, sVertex, v, nullptr);
    } else if (auto* sEdge = dynamic_cast<ZYLEdge*>(sv)) {
      ZYLPCurve* pcurve = nullptr;
      iOperator->SetCutting(other, sEdge, kOnEdge, v, GetGeometryOn(v, sEdge, iFace, pcurve), nullptr);
    }
  }
  ZYLPartTracePrint(2, "Dump des Vertex apres report\n");
  Dump(iOperator, start), Dump(iOperator, end);
  ZYLPartTracePrint(2, "Nombre de cellules support du Vertex Deb : %d\n", counts[0]);
  ZYLPartTracePrint(2, "Nombre de cellules support du Vertex Fin : %d\n", counts[1]);
}

// Gives one record per edge, in the order the shell's faces meet them. If F1 and F2 share edge e,
// F1 adds {e, F1, null} and F2 completes it to {e, F1, F2}; a null second face therefore marks an
// edge met only once.
std::vector<ZYLPartAdjacentFaces> ZYLPartRelimitShell::CreateListOfSharedEdges() const {
  std::vector<ZYLPartAdjacentFaces> records;
  const int n = _shell->GetNbCellUses();
  for (int i = 1; i <= n; ++i) {
    auto* face = dynamic_cast<ZYLFace*>(_shell->GetCell(i, nullptr));
    if (!face) continue;
    std::unique_ptr<ZYLBoundaryIterator> it(face->CreateBoundaryIterator());
    short side = 0;
    while (ZYLCell* cell = it->Next(&side)) {
      auto* edge = dynamic_cast<ZYLEdge*>(cell);
      if (!edge) continue;
      bool known = false;
      for (ZYLPartAdjacentFaces& r : records)
        if (r.edge == edge) r.second = face, known = true;
      if (!known) records.push_back({edge, face, nullptr});
    }
  }
  return records;
}

// Gathers the faces reached from iFace without crossing the cut and puts them in a new shell. The
// shell is created in the target body but not yet added as a domain; Make does that, so that it
// can be taken out again if the check fails.
ZYLShell* ZYLPartRelimitShell::GetShell(ZYLFace* iFace) {
  ZYLPartTracePrint(4, "Appel a PropagatePosition... sur la face\n");
  int count = 0;
  std::unique_ptr<ZYLFace*[]> faces(
      GetTopoOperator()->PropagatePositionVsDisconnector(iFace, count, _shell, nullptr, nullptr, nullptr));
  ZYLShell* shell = GetTargetBody()->CreateShell(kShellLocation);
  for (int i = 0; i < count; ++i) shell->AddCell(faces[static_cast<size_t>(i)], 1);
  return shell;
}

// Picks the part on the far side of the reference edge. If the group around iFace holds F1 and the
// references are F1 and F2, the shell is built from F2, and the reverse. Null references match no
// face and give null.
ZYLShell* ZYLPartRelimitShell::GetShell(ZYLFace* iFace, ZYLFace* iReference1, ZYLFace* iReference2) {
  ZYLPartTracePrint(4, "Appel a GetShell sur la face bord\n");
  int count = 0;
  std::unique_ptr<ZYLFace*[]> faces(
      GetTopoOperator()->PropagatePositionVsDisconnector(iFace, count, _shell, nullptr, nullptr, nullptr));
  // A group of one face is taken as it is, before the references are looked at.
  if (count == 1) return GetShell(faces[0]);
  for (int i = 0; i < count; ++i) {
    if (faces[static_cast<size_t>(i)] == iReference1) return GetShell(iReference2);
    if (faces[static_cast<size_t>(i)] == iReference2) return GetShell(iReference1);
  }
  ZYLPartTracePrint(4, " On n'a pas trouve la face bordant l'arete de reference au sein de la peau externe\n");
  return nullptr;
}

void ZYLPartRelimitShell::Make() {
  ZYLTopologicalOperator* topo = GetTopoOperator();
  ZYLGeoFactory* factory = GetFactory();
  ZYLBody* target = GetTargetBody();
  const int cells = _shell->GetNbCellUses();
  ZYLEdge* referenceEdge = nullptr;
  ZYLFace* referenceFace = nullptr;
  std::vector<ZYLEdge*> outer;
  // A loop without a contour: the shell's cuttings are cleaned and there is
  // no result. Each creation body went after its split; the edges made in
  // the target body go with it (its owner's).
  const auto abandon = [&] {
    ZYLPartTracePrint(3, "Nombre d'aretes insuffisant pour creer un contour\n");
    // Errors of the cleaning are consumed, so giving up on a contour ends quietly without a
    // result.
    try {
      topo->CleanDisconnectInfo(_shell);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
  };
  // The p-curves of all loops lie one after another in one array. With counts {4, 3}, loop 1 reads
  // entries 0 to 3 and loop 2 entries 4 to 6.
  int offset = 0;
  for (int i = 1; i <= _loopCount; ++i) {
    ZYLPartTracePrint(3, " Parcours de la Loop no : %d\n", i - 1);
    ZYLPartTracePrint(3, "SPLIT EDGE\n");
    std::vector<ZYLEdge*> edges;
    std::vector<ZYLFace*> faces;  // the face each kept edge lies on
    for (int k = 0; k < _perLoop[i - 1]; ++k) {
      ZYLPCurve* pcurve = _pcurves[offset + k];
      // Each p-curve gets its own creation body for the split. It must be set on the operator
      // before SplitEdge and is removed and unset after the pieces are taken, before the next
      // p-curve.
      ZYLBody* creation = factory->CreateBody();
      topo->SetCreationBody(creation);
      const ZYLCrvLimits& limits = pcurve->GetLimits();
      const ZYLMathPoint a = pcurve->Eval(ZYLCrvParam(limits.GetLow()));
      const ZYLMathPoint b = pcurve->Eval(ZYLCrvParam(limits.GetHigh()));
      ZYLPartTracePrint(5, "PCURVE: Vertex Debut =[ %f, %f, %f ] Vertex Fin =[ %f, %f, %f ] \n", a[0], a[1], a[2],
                        b[0], b[1], b[2]);
      ZYLEdge* edge = nullptr;
      {
        ZYLPartEdgeOperator make(factory, pcurve, target, ZYLBodyFreezeOff, nullptr);
        make.Run();
        edge = make.GetResult();
      }
      PutInWire(creation, edge);
      ZYLFace* face = nullptr;
      // The face is found by comparing surface pointers, so a p-curve has to lie on the very
      // surface object of a face of the shell; an equal copy would not match. The first face on
      // that surface is taken.
      for (int c = 1; c <= cells; ++c) {
        face = dynamic_cast<ZYLFace*>(_shell->GetCell(c, nullptr));
        if (face && face->GetSurface(nullptr) == pcurve->GetSurface()) break;
      }
      int count = 0;
      short* sides = nullptr;
      // Both the pieces and their sides come back as arrays to be freed here, hence the two owning
      // pointers; the edges themselves are not freed.
      std::unique_ptr<ZYLEdge*[]> pieces(topo->SplitEdge(edge, face, count, &sides, 0, 0, 0, nullptr));
      std::unique_ptr<short[]> sideArray(sides);
      if (count > 0) {
        ZYLVertex *s = nullptr, *e = nullptr;
        Ends(pieces[0], s, e);
        SetEndPoints(pieces[0], s, e);
        Dump(topo, s), Dump(topo, e);
      }
      for (int p = 0; p < count; ++p) {
        // Pieces with side -1 or 0 are kept and the others dropped: sides {-1, 1, 0} keep pieces 0
        // and 2. Edges and faces grow together, so that faces[k] is the face of edges[k] in the
        // merges below.
        if (sideArray[static_cast<size_t>(p)] == -1 || sideArray[static_cast<size_t>(p)] == 0) {
          edges.push_back(pieces[static_cast<size_t>(p)]);
          faces.push_back(face);
        }
      }
      topo->RemoveBody(creation);
      topo->SetCreationBody(nullptr);
    }
    offset += _perLoop[i - 1];
    // The first kept edge of the outer loop is remembered so that, after the disconnection, the
    // two faces beside it can tell the sides of the cut apart.
    if (i == _HasExternalLoop && !edges.empty()) {
      referenceEdge = edges.front();
      referenceFace = faces.front();
      ZYLPartTracePrint(3, "Current Loop  : %d\n", i);
      ZYLPartTracePrint(3, "_HasExternalLoop  : %d\n", _HasExternalLoop);
    }
    ZYLPartTracePrint(3, "MERGE DES VERTICES\n");
    ZYLPartTracePrint(3, "Nombre d'aretes a traiter : %d\n", static_cast<int>(edges.size()));
    // The chaining below reads the first two edges, so a shorter loop ends the whole operation,
    // including any loops still to come.
    if (edges.size() < 2) {
      abandon();
      return;
    }
    double gap = 0;
    // The supports have to be reconciled while the two vertices are still distinct. The redundant
    // cuttings are then removed from v even if both ends were already the same vertex.
    const auto merge = [&](ZYLVertex* v, ZYLEdge* ea, ZYLFace* fa, ZYLVertex* w, ZYLEdge* eb, ZYLFace* fb) {
      ReportCuttingBeforeMerge(topo, v, ea, fa, w, eb, fb);
      if (v == w) {
        ZYLPartTracePrint(2, "LES VERTEX SONT DEJA MERGES !!!\n");
      } else {
        topo->MergeVertices(v, w, 0);
      }
      topo->EliminateCuttingRedondancies(v);
    };
    ZYLVertex *a1 = nullptr, *b1 = nullptr, *a2 = nullptr, *b2 = nullptr;
    Ends(edges[0], a1, b1);
    Ends(edges[1], a2, b2);
    // The four distances are start to start, end to start, end to end and start to end, in that
    // order; the choice of v1 and v2 below depends on these positions.
    const std::array<double, 4> d = {PointOf(a1).DistanceTo(PointOf(a2)), PointOf(b1).DistanceTo(PointOf(a2)),
                                     PointOf(b1).DistanceTo(PointOf(b2)), PointOf(a1).DistanceTo(PointOf(b2))};
    int pick = 0;
    // The smallest distance wins and a tie goes to the later one. Distances {12, 0.02, 15, 9} pick
    // 1: b1 joins a2, a1 remains for the closing and b2 is free. In a loop of two edges, 1 and 3
    // may both be 0; 3 is then taken and the contour still closes.
    for (int k = 1; k < 4; ++k)
      if (d[static_cast<size_t>(k)] <= d[static_cast<size_t>(pick)]) pick = k;
    if (!(d[static_cast<size_t>(pick)] < kMergeThreshold)) pick = 1;
    ZYLVertex* v1 = (pick == 0 || pick == 3) ? a1 : b1;
    ZYLVertex* v2 = (pick == 0 || pick == 1) ? a2 : b2;
    ZYLVertex* remaining = v1 == a1 ? b1 : a1;
    ZYLVertex* free = v2 == a2 ? b2 : a2;
    gap = d[static_cast<size_t>(pick)];
    merge(v1, edges[0], faces[0], v2, edges[1], faces[1]);
    // Each further edge is joined at whichever end is nearer to the free vertex, and its other end
    // becomes free. With free at 10 and an edge from 20 to 10.01, dB is 0.01 and dA 10, so b is
    // merged and a is free next. No distance limit applies here, so the edges must come in contour
    // order.
    for (size_t k = 2; k < edges.size(); ++k) {
      ZYLVertex *a = nullptr, *b = nullptr;
      Ends(edges[k], a, b);
      const double dB = PointOf(b).DistanceTo(PointOf(free)), dA = PointOf(a).DistanceTo(PointOf(free));
      if (dB < dA) {
        ZYLPartTracePrint(2, "=================== C with B -> REVERSED ========================== \n");
        merge(free, edges[k - 1], faces[k - 1], b, edges[k], faces[k]);
        free = a;
        gap = std::max(gap, dB);
      } else {
        merge(free, edges[k - 1], faces[k - 1], a, edges[k], faces[k]);
        free = b;
        gap = std::max(gap, dA);
      }
    }
    ZYLPartTracePrint(2, "=================== C with Last ====================================");
    // The last free end meets the end left over from the first edge, which closes the contour. The
    // gap has to be measured before the merge; it is only traced.
    gap = std::max(gap, PointOf(free).DistanceTo(PointOf(remaining)));
    merge(free, edges.back(), faces.back(), remaining, edges.front(), faces.front());
    ZYLPartTracePrint(5, "=> ALN1- MAX(trou du merge) = %f \n", gap);
    ZYLPartTracePrint(4, "Report CuttingEdges \n");
    // This waits until the contour is closed, because a merge can still remove a cutting from an
    // end vertex and the neighbours should receive the final ones.
    for (size_t k = 0; k < edges.size(); ++k) ReportCuttingEdge(topo, edges[k], faces[k]);
    if (i == _HasExternalLoop) outer = edges;
  }
  ZYLPartTracePrint(3, "DISCONNECT SHELL\n");
  // The shell is disconnected once, after every loop has left its cuttings, as the loops together
  // bound the part to keep.
  topo->DisconnectShell(_shell, 1, nullptr, nullptr);
  ZYLPartTracePrint(3, "EDGES ADJACENTES\n");
  ZYLFace* start = nullptr;
  ZYLFace* fallback = nullptr;
  ZYLFace* reference1 = nullptr;
  ZYLFace* reference2 = nullptr;
  const std::vector<ZYLPartAdjacentFaces> records = CreateListOfSharedEdges();
  // Without an outer loop, the first edge met once gives the starting face. With one, that edge
  // must also belong to the outer contour; other candidates are only kept as a fallback, from
  // which the complementary part is found.
  for (size_t k = 0; k < records.size() && !start; ++k) {
    const ZYLPartAdjacentFaces& r = records[k];
    if (!r.second) {
      ZYLPartTracePrint(4, "Une arete est parcourue une seule fois \n");
      if (_HasExternalLoop == 0) {
        start = r.first;
        break;
      }
      if (std::find(outer.begin(), outer.end(), r.edge) != outer.end()) {
        ZYLPartTracePrint(4, " Une arete parcourue une fois appartient au contour \n");
        start = r.first;
      }
      if (!fallback) fallback = r.first;
    } else if (r.edge == referenceEdge) {
      ZYLPartTracePrint(4, "L'arete (%d) de reference est parcourue deux fois\n", static_cast<int>(k + 1));
      reference1 = r.first;
      reference2 = r.second;
      if (!fallback) fallback = r.first;
    }
  }
  ZYLPartTracePrint(3, "CREATE SHELL\n");
  ZYLShell* result = nullptr;
  if (start) {
    // The fallback is used only if the reference edge was found between two faces, or if there was
    // no reference at all. Otherwise the sides cannot be told apart and no shell is made.
    result = GetShell(start);
  } else if (fallback && (reference1 || !referenceFace)) {
    ZYLPartTracePrint(3, "... sur la partie complementaire\n");
    result = GetShell(fallback, reference1, reference2);
  }
  ZYLPartTracePrint(3, "CLEAN DISCONNECT\n");
  // The disconnection data goes before the result is checked, and also when no shell was made.
  topo->CleanDisconnectInfo(_shell);
  if (result) {
    ZYLPartTracePrint(2, "On a cree le Shell ...\n");
    target->AddDomain(result);
    // The check covers the whole target body, so the shell has to be added first. Only 0 freezes
    // the body and sets it as the result; any other value takes the shell out again and leaves the
    // result unset.
    const int check = target->Check();
    ZYLPartTracePrint(2, "RESULTAT RENVOYE PAR LE CHECK DU BODY : %d \n", check);
    if (check == 0) {
      target->Freeze();
      target->Completed(0, "");
      SetResult(target);
    } else {
      ZYLPartTracePrint(2, " ERROR : RESULT DE RELIMITED SHELL KO ... \n");
      target->RemoveDomain(result);
      ZYLPartTracePrint(2, " <E> ERROR : Face ajoutee au RelimitShell ko au check... \n");
    }
  }
}

// Returns an operator that the caller owns. With iDoNotRun set, the caller calls Run itself and
// must keep the two arrays alive until then.
ZYLPartRelimitShell* CreatePartRelimitShell(ZYLGeoFactory* iFactory, ZYLShell* iShell, ZYLPCurve** iPCurves,
                                            int iLoopCount, int* iPCurvesPerLoop, int iOuterLoop, ZYLBody* iBody,
                                            ZYLBody* iWorkingBody, int iDoNotRun) {
  try {
    if (!iFactory || !iShell || iLoopCount <= 0 || !iPCurves || !iPCurvesPerLoop)
      ZYLTopOpRaiseAs<ZYLHybInputError>(ZYLHybInputError::InvalidInput, "ZYLPartRelimitShell", "bad input", __FILE__,
                                        __LINE__);
    auto relimitation = std::make_unique<ZYLPartRelimitShell>(iFactory, iShell, iPCurves, iLoopCount,
                                                              iPCurvesPerLoop, iOuterLoop, iBody, iWorkingBody);
    // If Run throws, the operator is freed on the way out and the caller gets the error instead of
    // a pointer.
    if (!iDoNotRun) relimitation->Run();
    return relimitation.release();
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}
