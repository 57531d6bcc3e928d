/*
 * Implements the common behaviour of subdivision vertices and that of the vertices bounding an
 * edge. A vertex belongs to at most one class, the concrete cell it stands for, and holds a
 * reference on its support point; linking two vertices spreads the class of one to the other and
 * refuses two different classes. Geometric questions go to the support point or to the edge, and
 * the base raises where a derived vertex must answer. Links between bounding vertices, their twins
 * and intersection vertices are plain pointers, so isolation and destruction must clear them from
 * both sides. Sorting by parameter relies on a reference edge shared by the whole file.
 */
#include "ZYLSubdVertex.h"

#include <algorithm>
#include <memory>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

// A member-wise copy would duplicate the support pointer without its reference and the class
// pointer without its link, both of which the destructor gives up; so copying raises.
ZYLSubdVertex::ZYLSubdVertex(const ZYLSubdVertex&) : ZYLSubdOccurence() { Raise(ZYLSubdErrCopyOrEqualOpIllegal, 300); }
ZYLSubdVertex& ZYLSubdVertex::operator=(const ZYLSubdVertex&) { Raise(ZYLSubdErrCopyOrEqualOpIllegal, 301); }

// These defaults return no value: each ends in an error with its own number. A derived vertex must
// override those its callers reach, as ZYLSubdBoundingVertex does for ReturnPOEC, RetrievePCurve,
// RetrieveCurve, RetrieveParam and SetInter.
ZYLPointOnEdgeCurve* ZYLSubdVertex::ReturnPOEC() const { NotProvided(310); }
ZYLPointOnSurface* ZYLSubdVertex::ReturnPOS() const { NotProvided(311); }
ZYLPCurve* ZYLSubdVertex::RetrievePCurve() { NotProvided(312); }
ZYLCurve* ZYLSubdVertex::RetrieveCurve() { Raise(ZYLSubdErrAbort, 313); }
void ZYLSubdVertex::RetrieveParam(ZYLCrvParam&) { NotProvided(314); }
void ZYLSubdVertex::Retrieve3DPoint(ZYLMathPoint&) { NotProvided(315); }
ZYLSubdVertex* ZYLSubdVertex::RetrieveCuttingVertex() { NotProvided(316); }
int ZYLSubdVertex::RetrieveMultiConfused() { NotProvided(317); }
ZYLSubdFace* ZYLSubdVertex::RetrieveFace() { NotProvided(318); }
void ZYLSubdVertex::SubdDumpVertex(const char*, ZYLMathPoint&) { NotProvided(319); }
void ZYLSubdVertex::VisuVertex(int, int, int) { NotProvided(320); }
ZYLSubdBoolean ZYLSubdVertex::ConnectedToOtherEdge(ZYLCXEdge*, ZYLSubdArrayOccurenceP*,
                                                   ZYLSubdArrayIntersectionVertexP*) {
  NotProvided(321);
}
ZYLSubdIntersectionVertex* ZYLSubdVertex::GetInter() { NotProvided(322); }
void ZYLSubdVertex::SetInter(ZYLSubdIntersectionVertex*) { NotProvided(323); }
void ZYLSubdVertex::RetrieveParamOnEdge(ZYLSubdEdge*, ZYLCrvParam&) { NotProvided(324); }

void ZYLSubdVertex::RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) {
  // Both results are cleared first, so a vertex without an edge answers two nulls rather than what
  // the caller's variables held.
  first = second = nullptr;
  if (ZYLSubdEdge* edge = RetrieveEdge()) edge->RetrieveShells(first, second);
}

void ZYLSubdVertex::Visu(int first, int second, int third) {
  ZYLKRNDebug::ActivateImplicitEvents();
  try {
    VisuVertex(first, second, third);
  } catch (...) {
    // The base VisuVertex raises, so this path is a real one: the implicit events activated above
    // must be switched off here too before the error goes on.
    ZYLKRNDebug::DesactivateImplicitEvents();
    throw;
  }
  ZYLKRNDebug::DesactivateImplicitEvents();
}

ZYLSurface* ZYLSubdVertex::RetrieveSurface() {
  ZYLPCurve* pcurve = RetrievePCurve();
  ZYLSurface* surface = pcurve ? pcurve->GetSurface() : nullptr;
  // A missing parametric curve and a curve without a surface give the same error; callers never
  // get null.
  if (!surface) Raise(ZYLSubdErrAbort, 340);
  return surface;
}

// ReturnPOEC may answer null for a vertex lying on something else; this form turns that null into
// an error, so its result can be used untested. RetrievePOS does the same for surface points.
ZYLPointOnEdgeCurve* ZYLSubdVertex::RetrievePOEC() const {
  ZYLPointOnEdgeCurve* point = ReturnPOEC();
  if (!point) Raise(ZYLSubdErrAbort, 345);
  return point;
}

ZYLPointOnSurface* ZYLSubdVertex::RetrievePOS() const {
  ZYLPointOnSurface* point = ReturnPOS();
  if (!point) Raise(ZYLSubdErrAbort, 351);
  return point;
}

void ZYLSubdVertex::EvaluateUV(ZYLSurParam& uv) {
  // Asking ReturnPOEC is how the two cases are told apart, so a vertex on a surface must override
  // it to return null rather than leave the raising default. On an edge curve the parameter is
  // evaluated through the parametric curve; otherwise the surface point already holds the pair.
  if (ReturnPOEC()) {
    ZYLPCurve* pcurve = RetrievePCurve();
    if (!pcurve) Raise(ZYLSubdErrAbort, 357);
    ZYLCrvParam param;
    RetrieveParam(param);
    pcurve->EvalParam(param, uv);
    return;
  }
  uv = RetrievePOS()->GetParam();
}

void ZYLSubdVertex::LinkInter(ZYLSubdIntersectionVertex* partner) {
  if (!partner) Raise(ZYLSubdErrAbort, 370);
  ZYLCXCell* mine = GetClass();
  ZYLCXCell* its = partner->GetClass();
  // Two different classes are refused before anything changes. If only one side has a class the
  // other joins it, and if neither has one the vertices are linked without a class.
  if (mine && its && mine != its) Raise(ZYLSubdErrAbort, 374);
  if (mine && !its)
    mine->LinkOccurence(partner);
  else if (its && !mine)
    its->LinkOccurence(this);
  SetInter(partner);
  // SetInter takes an intersection vertex, so the link can be returned only when this is one; IsIV
  // is what makes the static_cast valid. Linking any other vertex leaves the partner's own link
  // alone.
  if (IsIV() == ZYLSubdTrue) partner->SetInter(static_cast<ZYLSubdIntersectionVertex*>(this));
}

// Appends to list without emptying it and returns only the number added here: three contents, one
// of them limiting a confusion, add two and return 2. A content that is not a vertex fails the
// cast and is still appended.
int32_t ZYLSubdVertex::GetCuttingVertices(ZYLSubdArrayOccurenceP& list) {
  const ZYLSubdArrayOccurenceP* contents = GetIsoDimContents();
  if (!contents) return 0;
  int32_t appended = 0;
  for (int32_t i = 0; i < contents->GetCount(); ++i) {
    auto* vertex = dynamic_cast<ZYLSubdVertex*>((*contents)[i]);
    if (vertex && vertex->IsIV() == ZYLSubdTrue &&
        static_cast<ZYLSubdIntersectionVertex*>(vertex)->LimitsConfusion() == ZYLSubdTrue)
      continue;
    list.Add((*contents)[i]);
    ++appended;
  }
  return appended;
}

ZYLCXVertex* ZYLSubdVertex::BuildClass(ZYLSubdVertex* first, ZYLSubdVertex* second) {
  // Neither vertex may have a class yet and both need a support point. This is checked before the
  // body is touched, so a refused call creates no cell or macro point.
  if (!first || !second || first->GetClass() || second->GetClass() || !first->GetSupportPoint() ||
      !second->GetSupportPoint())
    Raise(ZYLSubdErrAbort, 400);
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) Raise(ZYLSubdErrAbort, 404);
  ZYLCXVertex* vertex = body->CreateVertexInContainer();
  ZYLMacroPoint* macro = GetFactory()->CreateMacroPoint();
  macro->Append(first->GetSupportPoint());
  macro->Append(second->GetSupportPoint());
  if (GetSubdDebug()->GetDumpMacroPoint()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "ZYLSubdVertex::BuildClass : Creation MacroPoint : " << macro->GetPersistentTag() << "\n";
    for (ZYLSubdVertex* v : {first, second})
      out << "MacroPoint[ " << macro->GetPersistentTag() << "]->Append(" << v->GetSupportPoint()->GetPersistentTag()
          << ")" << "\n";
  }
  // The new cell gets its geometry before its occurrences, so it already has its macro point when
  // the two vertices are linked to it.
  vertex->SetGeometry(macro, 1);
  vertex->LinkOccurence(first);
  vertex->LinkOccurence(second);
  return vertex;
}

ZYLSubdIntersectionVertex* ZYLSubdVertex::CreateLinkedIntersectionVertices(
    ZYLPoint* first, ZYLPoint* second, ZYLCurve* firstCurve, ZYLCurve* secondCurve,
    ZYLSubdLocationOnSupport firstLocation, ZYLSubdLocationOnSupport secondLocation, int firstSign, int secondSign,
    int firstCrossing, int secondCrossing, int status) {
  if (!first || !second) Raise(ZYLSubdErrAbort, 430);
  // Both vertices stay in unique_ptrs until the last setter has run, so an error in any step
  // deletes the two of them.
  auto v1 = std::make_unique<ZYLSubdIntersectionVertex>();
  auto v2 = std::make_unique<ZYLSubdIntersectionVertex>();
  // The pair is linked while neither has a class, so the class test of LinkInter cannot refuse it.
  v1->LinkInter(v2.get());
  v1->BuildClass(first, second);
  const auto s = static_cast<ZYLSubdIntersectionStatus>(status);
  v1->SetFeatures(first, firstCurve, static_cast<ZYLIntersectionPCrvPCrvCrossing>(firstCrossing), firstLocation, s);
  v2->SetFeatures(second, secondCurve, static_cast<ZYLIntersectionPCrvPCrvCrossing>(secondCrossing), secondLocation,
                  s);
  v1->SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(firstSign));
  v2->SetGeometricSign(static_cast<ZYLIntersectionPCrvPCrvSign>(secondSign));
  // The second vertex is not returned: from here on it is reached only through its link with the
  // first, and the caller becomes responsible for both.
  v2.release();
  return v1.release();
}

ZYLSubdIntersectionVertex* ZYLSubdVertex::CreateNonZeroIntersectionVertices(ZYLPointOnEdgeCurve* first,
                                                                            ZYLPointOnEdgeCurve* second,
                                                                            ZYLCurve* firstCurve, ZYLCurve* secondCurve,
                                                                            ZYLSubdLocationOnSupport firstLocation,
                                                                            ZYLSubdLocationOnSupport secondLocation) {
  return CreateLinkedIntersectionVertices(first, second, firstCurve, secondCurve, firstLocation, secondLocation,
                                          ZYLPCrvSignUnknown, ZYLPCrvSignUnknown, ZYLCrossingUnknown,
                                          ZYLCrossingUnknown, ZYLSubdIntersectionNonZero);
}

namespace {
// The comparison functions take two element addresses and nothing else, so the edge reaches them
// through this variable. It is not owned, and there is one for the whole process: sorts using it
// must not run at the same time on different threads.
ZYLSubdEdge* theReferenceEdge = nullptr;

// The comparison is exact, without tolerance: 1.0 and 1.000000000001 are different parameters, and
// only equal values give 0.
int Compare(const ZYLCrvParam& a, const ZYLCrvParam& b) {
  if (a.GetParam() > b.GetParam()) return 1;
  if (a.GetParam() < b.GetParam()) return -1;
  return 0;
}
}  // namespace

int ZYLSubdCompareVerticesByParam(const void* first, const void* second) {
  // The sorted array holds vertex pointers, so each argument is the address of a pointer. Each
  // vertex gives the parameter on its own curve, so the order means something only when all of
  // them lie on the same one.
  ZYLSubdVertex* a = *static_cast<ZYLSubdVertex* const*>(first);
  ZYLSubdVertex* b = *static_cast<ZYLSubdVertex* const*>(second);
  ZYLCrvParam pa, pb;
  a->RetrieveParam(pa);
  b->RetrieveParam(pb);
  return Compare(pa, pb);
}

// The edge stays set until the next call, and nothing here clears it when it is deleted; whoever
// sets it must reset it before the edge goes.
void ZYLSubdSetReferenceEdge(ZYLSubdEdge* edge) { theReferenceEdge = edge; }
ZYLSubdEdge* ZYLSubdGetReferenceEdge() { return theReferenceEdge; }

int ZYLSubdCompareIntersectionVerticesOnReferenceEdge(const void* first, const void* second) {
  // Without a reference edge there is no parameter to compare, so the edge must be set before the
  // sort starts.
  if (!theReferenceEdge)
    ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVertex", 460);
  ZYLSubdVertex* a = *static_cast<ZYLSubdVertex* const*>(first);
  ZYLSubdVertex* b = *static_cast<ZYLSubdVertex* const*>(second);
  ZYLCrvParam pa, pb;
  a->RetrieveParamOnEdge(theReferenceEdge, pa);
  b->RetrieveParamOnEdge(theReferenceEdge, pb);
  return Compare(pa, pb);
}

void ZYLSubdSortOnReferenceEdge(std::vector<ZYLSubdVertex*>& vertices, ZYLSubdEdge* edge) {
  if (!edge) ZYLSubdInternalRaise(ZYLSubdErrAbort, "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVertex", 475);
  // The parameters are read once, on this sort's own edge: a sort run from
  // inside another (by a vertex asked its parameter) cannot change them.
  std::vector<std::pair<double, ZYLSubdVertex*>> keyed;
  keyed.reserve(vertices.size());
  // The shared edge is still set while the parameters are read, so a vertex that asks for the
  // reference edge meanwhile gets this one. The former value is put back on both ways out, which
  // lets sorts nest.
  ZYLSubdEdge* previous = theReferenceEdge;
  theReferenceEdge = edge;
  try {
    for (ZYLSubdVertex* v : vertices) {
      ZYLCrvParam param;
      v->RetrieveParamOnEdge(edge, param);
      keyed.emplace_back(param.GetParam(), v);
    }
  } catch (...) {
    theReferenceEdge = previous;
    throw;
  }
  theReferenceEdge = previous;
  // Vertices at equal parameters keep their input order: A at 0.5, B at 0.2 and C at 0.5 come out
  // as B, A, C. The caller's vector is written only after every parameter has been read, so an
  // error leaves it as it was.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) vertices[i] = keyed[i].second;
}

ZYLSubdVertex::~ZYLSubdVertex() {
  // Leaves the class and gives back the reference on the support point, so a vertex deleted
  // without being isolated leaves neither behind.
  ChangeClass(_class, nullptr);
  SetSupportPoint(nullptr);
}

void ZYLSubdVertex::SetClass(ZYLCXCell* cell) {
  // The cell is checked before the change, so a refused one leaves the present class in place.
  // Null takes the vertex out of its class.
  if (cell && !cell->CastToCell(0)) Raise(ZYLSubdErrAbort, 20);
  ChangeClass(_class, cell);
}

void ZYLSubdVertex::SetSupportPoint(ZYLPoint* point) {
  if (point == _support) return;
  // The new point is referenced before the old one is released, and _support has moved on by then:
  // the release may be the last one, and nothing here may still name the old point.
  if (point) point->AddReference(static_cast<ZYLKRNObject*>(nullptr));
  ZYLPoint* old = _support;
  _support = point;
  if (old) old->ReleaseReference(static_cast<ZYLKRNObject*>(nullptr));
}

void ZYLSubdVertex::Isolate() {
  if (ZYLPoint* point = _support) {
    // The point stays in its container; in a run the concrete vertex drops
    // it when nothing else uses it.
    SetSupportPoint(nullptr);
    auto* vertex = dynamic_cast<ZYLCXVertex*>(_class);
    if (GetParameters()->GetSubdSession() == ZYLSubdTrue && vertex && ZYLKRN_WeakAddRef_To_ModelReference(vertex))
      vertex->RemovePointIfUnused(point);
  }
  // Comes last because the code above still needs _class to find the concrete vertex.
  ZYLSubdOccurence::Isolate();
}

ZYLSubdBoundingVertex::ZYLSubdBoundingVertex(ZYLPointOnEdgeCurve* support) : ZYLSubdVertex(support) {}

void ZYLSubdBoundingVertex::CopySupportLinks(ZYLSubdVertex* from) {
  if (!from) Raise(ZYLSubdErrAbort, 90);
  // The point is shared, not duplicated; this vertex takes a reference of its own.
  SetSupportPoint(from->GetSupportPoint());
}

ZYLCurve* ZYLSubdBoundingVertex::RetrieveCurve() {
  // A bounding vertex has no curve of its own: it answers its edge's, and raises when it is not on
  // an edge.
  if (!_edge) Raise(ZYLSubdErrAbort, 3611);
  return _edge->RetrieveCurve();
}

ZYLPCurve* ZYLSubdBoundingVertex::RetrievePCurve() {
  ZYLPCurve* pcurve = _edge ? _edge->RetrievePCurve() : nullptr;
  if (!pcurve) Raise(ZYLSubdErrAbort, 3610);
  return pcurve;
}

void ZYLSubdBoundingVertex::RetrieveParam(ZYLCrvParam& param) {
  // The parameter is that of the support point on the edge's curve, so both the point and the edge
  // must be there; a point that gives none on that curve raises.
  if (!ZYLSubdParamOfPOEC(ReturnPOEC(), RetrieveCurve(), param)) Raise(ZYLSubdErrAbort, 3612);
}

void ZYLSubdBoundingVertex::SetInter(ZYLSubdIntersectionVertex* vertex) {
  // The link is kept twice, here and in the twin data when there is some; the destructor looks at
  // both.
  _inter = vertex;
  if (_twinData) _twinData->SetInter(vertex);
}

ZYLSubdBoolean ZYLSubdBoundingVertex::GetMultiConfused() const {
  // The flag is stored in the twin data alone: without it the answer is false, and
  // SetMultiConfused has no effect.
  return _twinData ? _twinData->GetMultiConfused() : ZYLSubdFalse;
}

void ZYLSubdBoundingVertex::SetMultiConfused(ZYLSubdBoolean value) {
  if (_twinData) _twinData->SetMultiConfused(value);
}

void ZYLSubdBoundingVertex::SetTwinData(ZYLSubdTwinVertexData* data) {
  // The vertex owns its twin data. Giving it the data it already has must do nothing, or the
  // delete below would free what is then stored.
  if (data == _twinData) return;
  delete _twinData;
  _twinData = data;
}

ZYLSubdBoundingVertex::~ZYLSubdBoundingVertex() {
  // Whoever still names this vertex as a twin, as the side of an
  // intersection vertex or as a neighbour's left or right forgets it (an
  // edge deletes its ends without isolating them). A vertex without twin
  // data may still be a side of its own intersection vertex.
  if (_inter) {
    // Left and right are tested separately, as one vertex may be both sides.
    if (_inter->GetLeft() == this) _inter->SetLeft(nullptr);
    if (_inter->GetRight() == this) _inter->SetRight(nullptr);
  }
  if (_twinData) {
    if (ZYLSubdBoundingVertex* twin = _twinData->GetTwin())
      if (ZYLSubdTwinVertexData* its = twin->GetTwinData(); its && its->GetTwin() == this) its->SetTwin(nullptr);
    if (ZYLSubdIntersectionVertex* inter = _twinData->GetInter()) {
      if (inter->GetLeft() == this) inter->SetLeft(nullptr);
      if (inter->GetRight() == this) inter->SetRight(nullptr);
    }
    for (ZYLSubdBoundingVertex* side : {_twinData->GetLeft(), _twinData->GetRight()})
      if (ZYLSubdTwinVertexData* its = side && side != this ? side->GetTwinData() : nullptr) {
        if (its->GetLeft() == this) its->SetLeft(nullptr);
        if (its->GetRight() == this) its->SetRight(nullptr);
      }
  }
  // The twin data goes only now, since the links to clear were read from it.
  delete _twinData;
  _twinData = nullptr;
  // With a null argument this cannot reach the class errors of LinkAdjacentVertex; it only clears
  // the neighbour's link back. The class and the support point are left to the base destructor,
  // which runs afterwards.
  LinkAdjacentVertex(nullptr);
  LeaveContainer(_container, _containerDimension);
}

// A vertex not on an edge has nothing to forbid a change, so it answers true.
ZYLSubdBoolean ZYLSubdBoundingVertex::IsModifiable() { return _edge ? _edge->IsModifiable() : ZYLSubdTrue; }

ZYLSubdBoolean ZYLSubdBoundingVertex::IsTouched() {
  return GetIsoDimContentsCount() > 0 ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLPointOnEdgeCurve* ZYLSubdBoundingVertex::ReturnPOEC() const {
  // Null when there is no support point or when it is of another kind; RetrievePOEC turns that
  // into an error.
  return dynamic_cast<ZYLPointOnEdgeCurve*>(GetSupportPoint());
}

void ZYLSubdBoundingVertex::Isolate() {
  // Every check first: the side on the edge, then the twin data's links
  // (its isolation checks them before any change).
  if (_edge && _oriVsEdge != ZYLSubdTrue && _oriVsEdge != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 58);
  // The data isolates itself while its links are still readable, and is deleted after that.
  if (_twinData) {
    _twinData->Isolate();
    SetTwinData(nullptr);
  }
  LinkAdjacentVertex(nullptr);
  ZYLSubdVertex::Isolate();
  // The edge forgets the end this vertex was.
  if (_edge && _oriVsEdge == ZYLSubdTrue && _edge->GetStart() == this) _edge->SetStart(nullptr);
  // An end is cleared only while it is still this vertex, so one already replaced on the edge is
  // kept.
  if (_edge && _oriVsEdge == ZYLSubdFalse && _edge->GetEnd() == this) _edge->SetEnd(nullptr);
}

void ZYLSubdBoundingVertex::LinkAdjacentVertex(ZYLSubdBoundingVertex* vertex) {
  // Already linked both ways: nothing to do (a one-sided link is completed).
  if (vertex == _adjacent && (!vertex || vertex->_adjacent == this)) return;
  if (vertex == this) Raise(ZYLSubdErrAbort, 60);
  // The two corners stand for one concrete vertex (two: 0x2000d, checked
  // before any change).
  ZYLCXCell* const mine = GetClass();
  ZYLCXCell* const theirs = vertex ? vertex->GetClass() : nullptr;
  if (mine && theirs && mine != theirs) Raise(ZYLSubdErrAbort, 61);
  // Both former partners are released so that links stay mutual. With A-B and C-D linked, linking
  // A to C clears B's link here and D's below, leaving A-C alone.
  if (_adjacent && _adjacent->_adjacent == this) _adjacent->_adjacent = nullptr;
  _adjacent = vertex;
  if (vertex) {
    // Its former partner loses its link back to it (only that link).
    if (ZYLSubdBoundingVertex* former = vertex->_adjacent; former && former != this && former->_adjacent == vertex)
      former->_adjacent = nullptr;
    vertex->_adjacent = this;
  }
  // The class spreads once the links are set: the corner without one joins the other's. If neither
  // has a class, none is made here.
  if (theirs && !mine)
    theirs->LinkOccurence(this);
  else if (mine && !theirs && vertex)
    mine->LinkOccurence(vertex);
}

ZYLSubdBoolean ZYLSubdBoundingVertex::RetrieveOriVsEdge(ZYLSubdEdge* edge) const {
  // A corner is seen from two edges: this vertex answers for its own and the adjacent vertex for
  // the other. Any other edge, or null, is an error.
  if (edge && edge == _edge) return _oriVsEdge;
  if (edge && _adjacent && edge == _adjacent->_edge) return _adjacent->_oriVsEdge;
  Raise(ZYLSubdErrAbort, 440);
}

// Finds the end of other that matches this vertex, for two edges of the same class. This vertex
// must be an end of edge itself or through its adjacent vertex, as RetrieveOriVsEdge requires.
ZYLSubdBoundingVertex* ZYLSubdBoundingVertex::RetrieveHomologue(ZYLSubdEdge* edge, ZYLSubdEdge* other) {
  if (!edge || !other) Raise(ZYLSubdErrAbort, 450);
  // The classes the edges answer: a confusion-limit edge has none of its
  // own and answers its limit's.
  if (edge->RetrieveClass() != other->RetrieveClass()) Raise(ZYLSubdErrAbort, 451);
  const short first = edge->GetOriVsClass(), second = other->GetOriVsClass();
  const auto known = [](short orientation) { return orientation == ZYLSubdTrue || orientation == ZYLSubdFalse; };
  if (!known(first) || !known(second)) Raise(ZYLSubdErrAbort, 452);
  const ZYLSubdBoolean here = RetrieveOriVsEdge(edge);
  if (here != ZYLSubdTrue && here != ZYLSubdFalse) Raise(ZYLSubdErrAbort, 453);
  // The product acts as a sign rule, taking true as 1 and false as -1: a start vertex (1) on an
  // edge along the class (1), seen from one against it (-1), gives -1 and so the end vertex. Two
  // edges running the same way match start with start.
  ZYLSubdBoundingVertex* found = here * first * second == ZYLSubdTrue ? other->GetStartVertex() : other->GetEndVertex();
  // A homologue without a concrete vertex of its own (the end of a
  // confused edge, before any class reaches it) stands for any.
  if (ZYLCXCell* cell = GetClass(); cell && found && found->GetClass() && found->GetClass() != cell)
    Raise(ZYLSubdErrAbort, 454);
  // May be null when other has no such end: the class test above lets that through, so callers
  // must expect it.
  return found;
}

ZYLSubdBoundingVertex* ZYLSubdBoundingVertex::RetrieveVertexOfRelimitation() {
  if (!_edge) Raise(ZYLSubdErrAbort, 460);
  // A missing intersector and one that is not an edge both fail the cast and raise the same error.
  // Otherwise the answer is the matching end on the intersector, under all the conditions of
  // RetrieveHomologue.
  auto* intersector = dynamic_cast<ZYLSubdEdge*>(_edge->RetrieveIntersector());
  if (!intersector) Raise(ZYLSubdErrAbort, 461);
  return RetrieveHomologue(_edge, intersector);
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdBoundingVertex, 500)
