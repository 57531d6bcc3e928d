// The edge-chain propagation. A step grows one end of the chain with a
// work list: the edge on top is joined to the chain, the chain's end
// vertex is looked around (GetNextEdgeOnSA) for the one edge that goes on
// with the chain's sharpness and convexity, and that edge, unless already
// marked, is marked and pushed. The marks are the propagation's own keyed
// attribute; a scope removes them when Run leaves, by an error too.
#include "ZYLPropagationEdge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLIdenticalSurSur.h"
#include "ZYLKRNAttribute.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLMathVector.h"
#include "ZYLPCurve.h"
#include "ZYLSurface.h"
#include "ZYLTopIterators.h"
#include "ZYLTopTools.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLPropagationEdgeSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLPropagationEdge";
constexpr int ZYLPropagationEdgeSharp = 1;
// Compared with GetContinuity. A continuity of 0 is read by StepPropagation as a sharpness not
// evaluated yet.
constexpr int ZYLPropagationEdgeSmooth = 2;
// As the type given to AddEdge, this highest value also means no preferred end: the vertices alone
// decide where the edge goes.
constexpr int ZYLPropagationEdgeHighestType = 2;
// Either side of a face: the edge's only use there.
constexpr short ZYLPropagationEdgeAnySide = 2;
// Must stay the byte size of _markValue, the int32_t whose address goes to PutAttribute together
// with it.
constexpr int ZYLPropagationEdgeMarkSize = 4;
constexpr int ZYLPropagationEdgeReplaceMark = 1;

[[noreturn]] void ZYLPropagationEdgeRaise(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLPropagationEdgeSource, line);
}

// Raises instead of answering null, so callers use the result unchecked; a null edge raises too.
ZYLCXEdge* ZYLPropagationEdgeConcrete(ZYLEdge* edge) {
  auto* cell = edge ? dynamic_cast<ZYLCXCell*>(edge->GetImpl()) : nullptr;
  ZYLCXEdge* concrete = cell ? cell->CastToEdge() : nullptr;
  if (!concrete) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPropagationEdgeSource, 60);
  return concrete;
}

ZYLVertex* ZYLPropagationEdgeVertex(ZYLEdge* edge, bool start) {
  ZYLCXEdge* concrete = ZYLPropagationEdgeConcrete(edge);
  ZYLCXVertex* vertex = start ? concrete->GetStartVertex() : concrete->GetEndVertex();
  return vertex ? static_cast<ZYLVertex*>(vertex->GetCellInterface()) : nullptr;
}

// The face's orientation in the shell (1 when the shell does not say).
short ZYLPropagationEdgeInShell(ZYLShell* shell, ZYLFace* face) {
  auto* cxShell = shell ? dynamic_cast<ZYLCXShell*>(shell->GetImpl()) : nullptr;
  short orientation = 1;
  // An orientation other than 1 or -1 counts as 1, because the callers use the answer as a sign.
  if (cxShell && face && cxShell->Owns(face, &orientation) && (orientation == 1 || orientation == -1))
    return orientation;
  return 1;
}

// Whether the two surfaces are one point set (the geometry platform's
// comparison); kinds it does not know are taken as different.
bool ZYLPropagationEdgeSameSurface(ZYLSurface* first, ZYLSurface* second, double resolution) {
  if (!first || !second) return false;
  if (first == second) return true;
  ZYLMathTransformation2D map;
  bool known = false;
  return ZYLGeoOpIdenticalMap(first, second, first->GetLimits(), resolution, map, known) && known;
}

// Removes the marks of a run when it leaves, however it leaves.
class ZYLPropagationEdgeMarkScope {
 public:
  // Keeps a reference to the list, not a copy, so edges marked after the scope is made are removed
  // as well.
  explicit ZYLPropagationEdgeMarkScope(std::vector<ZYLEdge*>& marked, int key) : _marked(marked), _key(key) {}
  ~ZYLPropagationEdgeMarkScope() {
    for (ZYLEdge* edge : _marked) edge->DeleteAttribute(_key);
    _marked.clear();
  }
  ZYLPropagationEdgeMarkScope(const ZYLPropagationEdgeMarkScope&) = delete;
  ZYLPropagationEdgeMarkScope& operator=(const ZYLPropagationEdgeMarkScope&) = delete;

 private:
  std::vector<ZYLEdge*>& _marked;
  int _key;
};

}  // namespace

// Each propagation has its own key, so two of them working on the same edges do not read each
// other's marks.
ZYLPropagationEdge::ZYLPropagationEdge() : _markKey(ZYLGiveUniqueAttributeKey()) {}

ZYLPropagationEdge::ZYLPropagationEdge(ZYLBody* body, ZYLShell* shell, ZYLEdge* edge,
                                       ZYLBody::ZYLPropagationTypePr3 type)
    : _markKey(ZYLGiveUniqueAttributeKey()), _type(type), _body(body), _shell(shell) {
  CreateMissingLists();
  AddFirstEdge(body, edge, type);
}

ZYLPropagationEdge::ZYLPropagationEdge(const ZYLPropagationEdge* other) : _markKey(ZYLGiveUniqueAttributeKey()) {
  if (!other) return;
  // The source's waiting entries go into its lists first; the copied lists then hold the whole
  // chain and _front can start empty here.
  other->Flush();
  _body = other->_body;
  _shell = other->_shell;
  _wire = other->_wire;
  _type = other->_type;
  _sharpness = other->_sharpness;
  if (other->_edges) _edges = std::make_unique<ZYLListPtrZYLEdge>(*other->_edges);
  if (other->_faces1) _faces1 = std::make_unique<ZYLListPtrZYLFace>(*other->_faces1);
  if (other->_faces2) _faces2 = std::make_unique<ZYLListPtrZYLFace>(*other->_faces2);
  if (other->_orientations) _orientations = std::make_unique<ZYLRawCollint>(*other->_orientations);
  if (_edges) _inChain.insert(_edges->begin(), _edges->end());
}

ZYLPropagationEdge& ZYLPropagationEdge::operator=(const ZYLPropagationEdge& other) {
  if (this == &other) return *this;
  other.Flush();
  // Entries still waiting belong to the old chain; left here, the next Flush would put them in
  // front of the copied one.
  _front.clear();
  _body = other._body;
  _shell = other._shell;
  _edges = other._edges ? std::make_unique<ZYLListPtrZYLEdge>(*other._edges) : nullptr;
  _faces1 = other._faces1 ? std::make_unique<ZYLListPtrZYLFace>(*other._faces1) : nullptr;
  _faces2 = other._faces2 ? std::make_unique<ZYLListPtrZYLFace>(*other._faces2) : nullptr;
  _orientations = other._orientations ? std::make_unique<ZYLRawCollint>(*other._orientations) : nullptr;
  _type = other._type;
  _sharpness = other._sharpness;
  _inChain.clear();
  if (_edges) _inChain.insert(_edges->begin(), _edges->end());
  return *this;
}

// A step called alone leaves its marks (only Run removes them); the edges
// may be gone by now, so they are not touched here.
ZYLPropagationEdge::~ZYLPropagationEdge() = default;

void ZYLPropagationEdge::CreateMissingLists() {
  if (!_edges) _edges = std::make_unique<ZYLListPtrZYLEdge>();
  if (!_faces1) _faces1 = std::make_unique<ZYLListPtrZYLFace>();
  if (!_faces2) _faces2 = std::make_unique<ZYLListPtrZYLFace>();
  if (!_orientations) _orientations = std::make_unique<ZYLRawCollint>();
}

int ZYLPropagationEdge::IsRolling(ZYLEdge* edge) const {
  return _rollingEdges && edge && _rollingEdges->Locate(edge) ? 1 : 0;
}

// GetBnddFacesOnShell gives the two faces, and the sign of the edge's side on the first, times
// that face's orientation in the shell, orders them. Side -1 on a face of orientation -1 gives 1
// and keeps the order; side 1 on the same face gives -1 and swaps. A lone face can thus end up as
// f1 with f0 null, so callers that need both test both.
void ZYLPropagationEdge::FacesOnShell(ZYLEdge* edge, ZYLFace*& f0, ZYLFace*& f1) const {
  f0 = f1 = nullptr;
  if (!_shell || !edge) return;
  ZYLFace* two[2] = {};
  ZYLTopTools::GetBnddFacesOnShell(edge, _shell, _body, two, 2);
  f0 = two[0];
  f1 = two[1];
  if (!f0) return;
  auto* face = dynamic_cast<ZYLCXCell*>(f0->GetImpl());
  const short side = ZYLPropagationEdgeConcrete(edge)->GetSideOnFace(face);
  if (side * ZYLPropagationEdgeInShell(_shell, f0) != 1) std::swap(f0, f1);
}

void ZYLPropagationEdge::Record(ZYLEdge* edge, int orientation, int atEnd) {
  ZYLFace *f0 = nullptr, *f1 = nullptr;
  FacesOnShell(edge, f0, f1);
  // An edge run backwards has its sides exchanged, so face1 stays on one side of the whole chain
  // and face2 on the other.
  const Entry entry{edge, orientation, orientation == 1 ? f0 : f1, orientation == 1 ? f1 : f0};
  _inChain.insert(edge);
  if (!atEnd) {
    _front.push_back(entry);
    return;
  }
  if (_edges->Size() == 0) Flush();
  _edges->Append(entry.edge);
  _orientations->Append(entry.orientation);
  _faces1->Append(entry.face1);
  _faces2->Append(entry.face2);
}

// Rebuilds the four lists as the waiting entries, newest first, followed by the old content. With
// c in the lists and b, then a, waiting, the result is a, b, c. It is const because the readers
// call it: the chain stays the same, only its storage changes. The lists must exist when entries
// are waiting, which AddEdge ensures before it records.
void ZYLPropagationEdge::Flush() const {
  if (_front.empty()) return;
  const int n = _edges ? _edges->Size() : 0;
  ZYLListPtrZYLEdge edges;
  ZYLListPtrZYLFace faces1, faces2;
  ZYLRawCollint orientations;
  for (auto entry = _front.rbegin(); entry != _front.rend(); ++entry) {
    edges.Append(entry->edge);
    orientations.Append(entry->orientation);
    faces1.Append(entry->face1);
    faces2.Append(entry->face2);
  }
  for (int i = 1; i <= n; ++i) {
    edges.Append((*_edges)[i]);
    orientations.Append((*_orientations)[i]);
    faces1.Append((*_faces1)[i]);
    faces2.Append((*_faces2)[i]);
  }
  *_edges = std::move(edges);
  *_orientations = std::move(orientations);
  *_faces1 = std::move(faces1);
  *_faces2 = std::move(faces2);
  _front.clear();
}

// The newest waiting entry is the chain's first, ahead of anything in the lists. The chain must
// not be empty; callers test Size first.
ZYLPropagationEdge::Entry ZYLPropagationEdge::FirstEntry() const {
  if (!_front.empty()) return _front.back();
  return {(*_edges)[1], (*_orientations)[1], (*_faces1)[1], (*_faces2)[1]};
}

ZYLPropagationEdge::Entry ZYLPropagationEdge::LastEntry() const {
  const int n = _edges ? _edges->Size() : 0;
  // With empty lists the oldest waiting entry is the chain's last: after b, then a, were put in
  // front, the chain is a, b and this answers b.
  if (n == 0) return _front.front();
  return {(*_edges)[n], (*_orientations)[n], (*_faces1)[n], (*_faces2)[n]};
}

void ZYLPropagationEdge::ClearChain() {
  _front.clear();
  _inChain.clear();
  _edges->RemoveAll();
  _faces1->RemoveAll();
  _faces2->RemoveAll();
  _orientations->RemoveAll();
}

void ZYLPropagationEdge::SetListOfEdge(ZYLListPtrZYLEdge* list) {
  // Entries waiting for the old list must not end up in front of the new one.
  Flush();
  _edges.reset(list);
  // AddEdge tests membership in this set, so it has to follow the edges of the new list.
  _inChain.clear();
  if (_edges) _inChain.insert(_edges->begin(), _edges->end());
}

void ZYLPropagationEdge::AddFirstEdge(ZYLBody* body, ZYLEdge* edge, ZYLBody::ZYLPropagationTypePr3 type) {
  if (IsRolling(edge)) ZYLPropagationEdgeRaise(469);
  if (!edge) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPropagationEdgeSource, 470);
  _body = body;
  _type = type;
  CreateMissingLists();
  Flush();
  // Remembered for the error path: an edge that was in the chain before must stay a member after
  // the refused addition.
  const bool wasInChain = _inChain.count(edge) != 0;
  _edges->Append(edge);
  _inChain.insert(edge);
  try {
    // InitShell reads the first edge from the list, hence the Append above, and FacesOnShell below
    // needs the shell it finds.
    InitShell();
  } catch (...) {
    // A refused start edge leaves the four lists of one length.
    _edges->RemovePosition(_edges->Size());
    if (!wasInChain) _inChain.erase(edge);
    throw;
  }
  _orientations->Append(1);
  ZYLFace *f0 = nullptr, *f1 = nullptr;
  FacesOnShell(edge, f0, f1);
  _faces1->Append(f0);
  _faces2->Append(f1);
  // The chain's reference sharpness, against which later edges are compared. Without a shell, as
  // for a border edge, it keeps its former value and both face entries are null.
  if (_shell) edge->EvalGlobalSharpness(f0, f1, _sharpness, nullptr, _shell);
}

void ZYLPropagationEdge::AddFirstEdge(ZYLEdge* edge) {
  if (!_body) ZYLPropagationEdgeRaise(529);
  CreateMissingLists();
  // Emptied first, since the call below appends to whatever the chain holds.
  ClearChain();
  AddFirstEdge(_body, edge, _type);
}

void ZYLPropagationEdge::InitShell() {
  if (Size() < 1 || !_body) {
    _shell = nullptr;
    return;
  }
  Flush();
  ZYLEdge* first = (*_edges)[1];
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(first->CreateBoundedCellsIterator(_body));
  ZYLFace* faces[2] = {};
  int count = 0;
  if (bounded) {
    bounded->Reset();
    while (ZYLCell* cell = bounded->Next()) {
      // Other cells bounded by the edge do not count; only faces can decide the shell.
      if (cell->GetDimension() != 2) continue;
      if (count == 2) ZYLPropagationEdgeRaise(870);
      faces[count++] = static_cast<ZYLFace*>(cell);
    }
  }
  // A refused edge (a third face) leaves the shell as it was.
  _shell = nullptr;
  // A border edge has fewer than two faces. The shell stays null, and StepPropagation then does
  // nothing.
  if (count < 2) return;
  ZYLShell* shell = ZYLTopTools::GetShell(_body, faces[0], nullptr);
  // Unlike the refusal of a third face, this one leaves the shell null, as it has been reset
  // above.
  if (ZYLTopTools::GetShell(_body, faces[1], nullptr) != shell) ZYLPropagationEdgeRaise(890);
  _shell = shell;
}

ZYLVertex* ZYLPropagationEdge::getStartVertex() const {
  if (Size() < 1) return nullptr;
  const Entry first = FirstEntry();
  // With orientation 1 the chain enters the edge at the edge's own start vertex, otherwise at its
  // end vertex; getEndVertex takes the opposite one.
  return ZYLPropagationEdgeVertex(first.edge, first.orientation == 1);
}

ZYLVertex* ZYLPropagationEdge::getEndVertex() const {
  if (Size() < 1) return nullptr;
  const Entry last = LastEntry();
  return ZYLPropagationEdgeVertex(last.edge, last.orientation != 1);
}

ZYLEdge* ZYLPropagationEdge::getEdgeAt(int* index) const {
  if (!index || *index < 1 || *index > Size()) return nullptr;
  Flush();
  // Both reads use the position, so the edge is fetched before the orientation overwrites *index.
  ZYLEdge* edge = (*_edges)[*index];
  *index = (*_orientations)[*index];
  return edge;
}

// Compares the edge's vertices p and q with the chain's ends s and e to find the end r it joins
// and the orientation o that keeps the chain running one way. If q is s, the edge leads into the
// chain: it goes in front with orientation 1. If q is e, it goes behind with -1. For an edge that
// touches both ends, type 0 or 1 chooses the place, while with type 2 its own start vertex p does.
int ZYLPropagationEdge::AddEdge(ZYLEdge* edge, int type) {
  if (IsRolling(edge)) ZYLPropagationEdgeRaise(595);
  CreateMissingLists();
  if (_inChain.count(edge)) return Size() > 0 && FirstEntry().edge == edge ? 0 : 1;
  if (type < 0 || type > ZYLPropagationEdgeHighestType) return -1;
  ZYLVertex* s = getStartVertex();
  ZYLVertex* e = getEndVertex();
  ZYLVertex* p = ZYLPropagationEdgeVertex(edge, true);
  ZYLVertex* q = ZYLPropagationEdgeVertex(edge, false);
  // These values stand when no vertex matches: the edge is still recorded, at the start with
  // orientation 1.
  int r = 0, o = 1;
  // On a closed chain both ends are one vertex, so type alone picks the place. An edge starting at
  // that vertex is reversed to go in front, where it must arrive there, and kept as it is to go
  // behind.
  if (s && s == e && type != ZYLPropagationEdgeHighestType) {
    r = type;
    if (p == s) o = type == 0 ? -1 : 1;
    else if (q == s) o = type == 0 ? 1 : -1;
  } else if (p == s) {
    r = 0, o = -1;
    // An edge joining both ends runs from e to s whether it is put in front or behind, so only r
    // changes and o stays.
    if (q == e && type != ZYLPropagationEdgeHighestType) r = type;
  } else if (p == e) {
    r = 1, o = 1;
    if (q == s && type != ZYLPropagationEdgeHighestType) r = type;
  } else if (q == s) {
    r = 0, o = 1;
  } else if (q == e) {
    r = 1, o = -1;
  }
  Record(edge, o, r);
  return r;
}

void ZYLPropagationEdge::Run() {
  // Lives until Run leaves. After a normal RetireAttribut the list is already empty and the scope
  // has nothing to remove.
  ZYLPropagationEdgeMarkScope marks(_marked, _markKey);
  StepPropagation(0);
  // The marks of the first step are still there, so a closed loop already walked from the start is
  // not walked again from the end.
  StepPropagation(1);
  if (_shell) RetireAttribut();
}

void ZYLPropagationEdge::MarquageEdge(ZYLEdge* edge) {
  // Read before PutAttribute, which would make the answer 1 each time; it keeps an edge from
  // entering _marked twice.
  const int had = IsMarked(edge);
  if (!edge->PutAttribute(_markKey, &_markValue, ZYLPropagationEdgeMarkSize, ZYLPropagationEdgeReplaceMark))
    ZYLPropagationEdgeRaise(144);
  if (!had) _marked.push_back(edge);
}

int ZYLPropagationEdge::IsMarked(ZYLEdge* edge) const {
  int size = 0;
  return edge->GetAttribute(_markKey, size) ? 1 : 0;
}

void ZYLPropagationEdge::RetireAttribut() {
  Flush();
  if (_edges)
    for (ZYLEdge* edge : *_edges)
      if (IsMarked(edge)) edge->DeleteAttribute(_markKey);
  // Also reaches edges that were marked but never joined the chain.
  for (ZYLEdge* edge : _marked) edge->DeleteAttribute(_markKey);
  _marked.clear();
}

// Walks from one end of the chain, one edge a pass. If b is the chain and a, ending at b's start
// vertex, continues it, the first pass for direction 0 finds and marks a, and the second adds it
// in front and looks around a's far vertex. The walk ends when no next edge is found or the one
// found is already marked.
int ZYLPropagationEdge::StepPropagation(int direction) {
  if (!_shell || Size() < 1) return 0;
  ZYLEdge* start = direction == 1 ? LastEntry().edge : FirstEntry().edge;
  if (_sharpness.GetContinuity() == 0) {
    ZYLFace* two[2] = {};
    ZYLTopTools::GetBnddFacesOnShell(start, _shell, _body, two, 2);
    start->EvalGlobalSharpness(two[0], two[1], _sharpness, nullptr, _shell);
  }
  // A smooth chain is not grown at all.
  if (_sharpness.GetContinuity() == ZYLPropagationEdgeSmooth) return 0;
  std::vector<ZYLEdge*> work{start};
  MarquageEdge(start);
  int count = 0;
  while (!work.empty()) {
    ZYLEdge* edge = work.back();
    ZYLFace *f0 = nullptr, *f1 = nullptr;
    FacesOnShell(edge, f0, f1);
    // Has to come before the end vertex is read, because adding the edge moves that vertex to the
    // edge's far side. The start edge is already in the chain and changes nothing.
    AddEdge(edge, ZYLPropagationEdgeHighestType);
    work.pop_back();
    ZYLVertex* vertex = direction == 1 ? getEndVertex() : getStartVertex();
    auto* cxVertex = vertex ? dynamic_cast<ZYLCXVertex*>(vertex->GetImpl()) : nullptr;
    if (!cxVertex || !f0 || !f1) continue;
    ZYLEdgeCurve* curve = nullptr;
    ZYLCrvParam param;
    cxVertex->GetParamOnEdgeCurve(ZYLPropagationEdgeConcrete(edge), curve, param, ZYLPropagationEdgeAnySide);
    ZYLTopSharpness local;
    // The sharpness is taken at the end vertex itself: an edge that is sharp as a whole but turns
    // smooth there stops the growth.
    edge->EvalSharpness(param, f0, f1, local, nullptr, _shell);
    if (local.GetContinuity() == ZYLPropagationEdgeSmooth) continue;
    ZYLEdge* next = nullptr;
    GetNextEdgeOnSA(vertex, edge, next);
    // A marked edge was reached before, so the chain has closed on itself; without this test the
    // walk would not end on a loop.
    if (next && !IsMarked(next)) {
      work.push_back(next);
      MarquageEdge(next);
      ++count;
    }
  }
  Flush();
  return count != 0 ? 1 : 0;
}

// Scans the other edges at the vertex and answers one only if the choice is unambiguous and its
// convexity is the chain's. Sharp edges are candidates. Smooth ones are never chosen, but in the
// manual type they can show that the faces pass onto another surface, which sets tangent and makes
// the final test stricter. With no shell, next is left untouched.
void ZYLPropagationEdge::GetNextEdgeOnSA(ZYLVertex* vertex, ZYLEdge* edge, ZYLEdge*& next) {
  if (!_shell) return;
  next = nullptr;
  int candidates = 0, preferred = 0;
  bool tangent = false;
  ZYLEdge *candidate = nullptr, *preferredCandidate = nullptr;
  ZYLTopSharpness candidateSharpness, preferredSharpness;
  ZYLFace *f0 = nullptr, *f1 = nullptr;
  FacesOnShell(edge, f0, f1);
  // Starts with the faces of the current edge and grows across smooth edges, so that for a later
  // edge the face already reached can be told from the new one.
  std::vector<ZYLFace*> visited{f0, f1};
  ZYLGeoFactory* factory = _body ? _body->GetFactory() : nullptr;
  const double resolution = factory ? factory->GetResolution() : ZYLGeoResolution;
  auto* cxVertex = vertex ? dynamic_cast<ZYLCXVertex*>(vertex->GetImpl()) : nullptr;
  // The edges at the vertex in the body, from its upward links: the
  // radial iterator would order them in fans, walking the whole boundary
  // of each face around the vertex, which only the count of candidates
  // needs here.
  std::unique_ptr<ZYLBoundedCellsIterator> around(vertex ? vertex->CreateBoundedCellsIterator(_body) : nullptr);
  if (around) around->Reset();
  while (ZYLCell* cell = around ? around->Next() : nullptr) {
    if (cell == edge || cell->GetDimension() != 1) continue;
    auto* c = static_cast<ZYLEdge*>(cell);
    ZYLFace *g0 = nullptr, *g1 = nullptr;
    FacesOnShell(c, g0, g1);
    // An edge without two faces on this shell cannot continue the chain.
    if (!g0 || !g1) continue;
    const bool aFirst = std::find(visited.begin(), visited.end(), g0) != visited.end();
    ZYLFace* a = aFirst ? g0 : g1;
    ZYLFace* b = aFirst ? g1 : g0;
    const bool rolling = IsRolling(c) != 0;
    ZYLTopSharpness sharpness;
    short unread = 0;
    c->EvalGlobalSharpness(a, b, sharpness, &unread, _shell);
    if (sharpness.GetContinuity() == ZYLPropagationEdgeSmooth) {
      if (_type != ZYLBody::ZYLEdgePropagManual || !cxVertex) continue;
      ZYLSurface* sa = a->GetSurface(nullptr);
      ZYLSurface* sb = b->GetSurface(nullptr);
      // A smooth edge that merely divides one surface into two faces is no change of surface.
      if (sa == sb || ZYLPropagationEdgeSameSurface(sa, sb, resolution)) continue;
      visited.push_back(b);
      ZYLEdgeCurve* curve = nullptr;
      ZYLCrvParam param;
      cxVertex->GetParamOnEdgeCurve(ZYLPropagationEdgeConcrete(c), curve, param, ZYLPropagationEdgeAnySide);
      unsigned char okA = 0, okB = 0;
      double ca = ZYLTopTools::EvalTransversalCurvature(param, c, a, okA);
      double cb = ZYLTopTools::EvalTransversalCurvature(param, c, b, okB);
      if (!okA || !okB) continue;
      // Flipping by the shell's orientation and by the chain's convexity brings both curvatures to
      // one sign convention, so the single test below serves convex and concave chains.
      if (ZYLPropagationEdgeInShell(_shell, a) == -1) ca = -ca;
      if (ZYLPropagationEdgeInShell(_shell, b) == -1) cb = -cb;
      if (_sharpness.GetConvexity() == -1) ca = -ca, cb = -cb;
      // The new face must curve more than the reached one by a margin that grows with ca. With
      // resolution 0.001 and ca 2 the bound is 1.002 * 2 = 2.004: a cb of 2.001 does not count,
      // 2.1 does.
      if (cb > 0 && cb > (resolution * ca + 1) * ca) {
        tangent = true;
        break;
      }
      continue;
    }
    ++candidates;
    candidate = c;
    candidateSharpness = sharpness;
    // A rolling edge of the other convexity is a candidate but not a preferred one; it must not
    // make an otherwise single choice ambiguous.
    if (!(rolling && sharpness.GetConvexity() != _sharpness.GetConvexity())) {
      ++preferred;
      preferredCandidate = c;
      preferredSharpness = sharpness;
    }
    if (preferred > 1 || candidates - preferred > 1) break;
  }
  // One preferred edge beside one rolling edge of the other convexity gives candidates 2 and
  // preferred 1, and the preferred edge wins. Two preferred edges stay ambiguous and end the
  // search.
  if (candidates != 1 && preferred == 1) {
    candidates = 1;
    candidate = preferredCandidate;
    candidateSharpness = preferredSharpness;
  }
  if (candidates != 1 || candidateSharpness.GetConvexity() != _sharpness.GetConvexity()) return;
  if (_type == ZYLBody::ZYLEdgePropagManual) {
    if (!tangent) {
      next = candidate;
    } else {
      // Across a tangent change of surface the candidate must lie on the same two surfaces as the
      // current edge, in either order. Both its faces exist, as edges lacking one were skipped in
      // the scan.
      ZYLFace *g0 = nullptr, *g1 = nullptr;
      FacesOnShell(candidate, g0, g1);
      ZYLSurface* e0 = f0 ? f0->GetSurface(nullptr) : nullptr;
      ZYLSurface* e1 = f1 ? f1->GetSurface(nullptr) : nullptr;
      ZYLSurface* c0 = g0->GetSurface(nullptr);
      ZYLSurface* c1 = g1->GetSurface(nullptr);
      auto same = [&](ZYLSurface* x, ZYLSurface* y) { return ZYLPropagationEdgeSameSurface(x, y, resolution); };
      if ((same(e0, c0) && same(e1, c1)) || (same(e0, c1) && same(e1, c0))) next = candidate;
    }
  } else if (_type == ZYLBody::ZYLEdgePropagAuto) {
    next = candidate;
  }
  // Raised only for the edge finally chosen; rolling edges that were merely scanned are allowed.
  if (next && IsRolling(next)) ZYLPropagationEdgeRaise(416);
}

void ZYLPropagationEdge::GetResult(ZYLListPtrZYLEdge& list) const {
  Flush();
  // Added behind what the caller's list already holds.
  if (_edges) list.Append(*_edges);
}

ZYLWire* ZYLPropagationEdge::GetResult(ZYLBody* body) {
  // Once a wire is kept, it is returned whatever body is passed, even null.
  if (_wire) return _wire;
  if (!_edges) ZYLPropagationEdgeRaise(442);
  Flush();
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPropagationEdgeSource, 443);
  ZYLWire* wire = body->CreateWire();
  for (ZYLEdge* edge : *_edges) wire->AddCell(edge, 1);
  body->AddDomain(wire);
  // Kept only after the wire is filled and added to the body, so an error on the way leaves no
  // half-made wire to be returned later.
  _wire = wire;
  return wire;
}
