// ZYLPropagationEdge: grows a chain of edges from one start edge across the
// vertices of a shell. At each end of the chain it looks around the end
// vertex for the single edge that continues the chain with the same kind
// of sharpness and the same convexity, and stops where the choice is
// ambiguous, where the chain turns smooth, or where it closes on itself.
//
// Propagation types: 0 continues through smooth junctions only when the
// next edge lies on the same pair of surfaces, 1 continues through them
// freely, 2 never continues past the start edge.
//
// Lifetime: body, shell and rolling edges are borrowed; the four chain
// lists (edges, faces on either side, orientations) are owned and always
// of one length, entry i of each belonging to chain edge i (1-based). With
// no shell the face entries are null. Edges reached while the chain grows
// carry a mark under this propagation's own attribute key only during Run;
// Run removes every mark it put, on every exit, errors included (a step
// called alone leaves its marks, as the next step reads them). The
// result wire is created once and belongs to the body it is created in.
//
// Failures raise ZYLTopObjInternalError 0x20007 (source
// "VorIrezuverovoZivuvar\Topology.m\src\ZYLPropagationEdge"): a start or
// added edge that is a rolling edge (469, 595), a chosen next edge that is
// a rolling edge (416), AddFirstEdge without a body (529), a start edge
// bounding three faces (870), the start edge's faces on two shells (890), a
// refused mark (144), a wire asked without an edge list (442). What the
// sharpness and the topology tools raise goes through.
#ifndef ZYLPropagationEdge_h
#define ZYLPropagationEdge_h

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLLists.h"
#include "ZYLTopSharpness.h"

class ZYLEdge;
class ZYLFace;
class ZYLShell;
class ZYLVertex;
class ZYLWire;
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLFace);

class ZYLPropagationEdge {
 public:
  // Everything null or 0, sharpness (0, 0), a new mark key.
  ZYLPropagationEdge();
  // Stores body, shell and type, then AddFirstEdge(body, edge, type): the
  // shell is replaced by the one the start edge's faces share.
  ZYLPropagationEdge(ZYLBody* body, ZYLShell* shell, ZYLEdge* edge, ZYLBody::ZYLPropagationTypePr3 type);
  // Copies body, shell, cached wire, type, sharpness and the chain (new
  // lists); a new mark key, no rolling edges.
  explicit ZYLPropagationEdge(const ZYLPropagationEdge* other);
  // Unless self: body, shell, the chain's lists, type and sharpness; keeps
  // its own key, wire and rolling edges.
  ZYLPropagationEdge& operator=(const ZYLPropagationEdge& other);
  ZYLPropagationEdge(const ZYLPropagationEdge&) = delete;
  ~ZYLPropagationEdge();

  // Starts the chain with edge (orientation 1), finds the shell and the
  // chain's sharpness.
  void AddFirstEdge(ZYLBody* body, ZYLEdge* edge, ZYLBody::ZYLPropagationTypePr3 type);
  // The same after emptying the chain, with the stored body and type.
  void AddFirstEdge(ZYLEdge* edge);
  // Adds edge at one end of the chain: 0 at the start, 1 at the end; an
  // edge already in the chain answers 0 when first, else 1; a type outside
  // 0..2 answers -1.
  int AddEdge(ZYLEdge* edge, int type);
  // Grows the chain at its start, then at its end; no mark stays.
  void Run();
  // Grows the chain at its start (0) or end (1): 1 when an edge was added.
  int StepPropagation(int direction);
  // Appends the chain's edges.
  void GetResult(ZYLListPtrZYLEdge& list) const;
  // The chain as a wire of body (each edge with orientation 1), made once.
  ZYLWire* GetResult(ZYLBody* body);
  ZYLTopSharpness GetSharpness() const { return _sharpness; }
  // The edge at the 1-based position *index, whose orientation in the
  // chain then replaces *index; null out of range.
  ZYLEdge* getEdgeAt(int* index) const;
  ZYLVertex* getStartVertex() const;
  ZYLVertex* getEndVertex() const;
  // The shell that the first edge's two faces share, or null (a border
  // edge).
  void InitShell();

  void SetRollingEdges(ZYLListPtrZYLEdge* edges) { _rollingEdges = edges; }
  void SetBody(ZYLBody* body) { _body = body; }
  void SetShell(ZYLShell* shell) { _shell = shell; }
  ZYLBody* getBody() const { return _body; }
  ZYLShell* getShell() const { return _shell; }
  ZYLBody::ZYLPropagationTypePr3 getPropagationType() const { return _type; }
  void SetPropagationType(ZYLBody::ZYLPropagationTypePr3 type) { _type = type; }
  ZYLListPtrZYLEdge* getListOfEdge() const { return Flush(), _edges.get(); }
  ZYLListPtrZYLFace* getListOfFace1() const { return Flush(), _faces1.get(); }
  ZYLListPtrZYLFace* getListOfFace2() const { return Flush(), _faces2.get(); }
  ZYLRawCollint* getListOfOrientation() const { return Flush(), _orientations.get(); }
  int Size() const { return (_edges ? _edges->Size() : 0) + static_cast<int>(_front.size()); }

 protected:
  void SetSharpness(const ZYLTopSharpness& sharpness) { _sharpness = sharpness; }
  // Each takes the list over (deleting the one held).
  void SetListOfEdge(ZYLListPtrZYLEdge* list);
  void SetListOfFace1(ZYLListPtrZYLFace* list) { Flush(), _faces1.reset(list); }
  void SetListOfFace2(ZYLListPtrZYLFace* list) { Flush(), _faces2.reset(list); }
  void SetListOfOrientation(ZYLRawCollint* list) { Flush(), _orientations.reset(list); }

 private:
  void MarquageEdge(ZYLEdge* edge);
  int IsMarked(ZYLEdge* edge) const;
  void RetireAttribut();
  void GetNextEdgeOnSA(ZYLVertex* vertex, ZYLEdge* edge, ZYLEdge*& next);
  // The edge's two faces on the shell, f0 on the side where the shell's
  // matter lies left of the edge; null entries without shell or faces.
  void FacesOnShell(ZYLEdge* edge, ZYLFace*& f0, ZYLFace*& f1) const;
  // Appends or inserts (at 1) the edge with its orientation and faces.
  void Record(ZYLEdge* edge, int orientation, int atEnd);
  void CreateMissingLists();
  int IsRolling(ZYLEdge* edge) const;
  // A chain entry: an edge with its orientation and faces.
  struct Entry {
    ZYLEdge* edge;
    int orientation;
    ZYLFace* face1;
    ZYLFace* face2;
  };
  Entry FirstEntry() const;
  Entry LastEntry() const;
  // Puts the entries waiting to go in front of the chain into the lists.
  void Flush() const;
  void ClearChain();

  int _markKey;
  int32_t _markValue = 1;
  ZYLBody::ZYLPropagationTypePr3 _type = ZYLBody::ZYLEdgePropagManual;
  ZYLTopSharpness _sharpness;
  ZYLBody* _body = nullptr;
  ZYLShell* _shell = nullptr;
  ZYLWire* _wire = nullptr;
  std::unique_ptr<ZYLListPtrZYLEdge> _edges;
  std::unique_ptr<ZYLListPtrZYLFace> _faces1;
  std::unique_ptr<ZYLListPtrZYLFace> _faces2;
  std::unique_ptr<ZYLRawCollint> _orientations;
  ZYLListPtrZYLEdge* _rollingEdges = nullptr;
  // Every edge marked during the current run, so that the marks go even
  // when an error leaves the run before the edge joins the chain.
  std::vector<ZYLEdge*> _marked;
  // Growing the chain at its start one edge at a time would shift the
  // lists each time: such entries wait here (the chain's first last) until
  // the lists are read or the step ends.
  mutable std::vector<Entry> _front;
  // The chain's edges, for membership in constant time.
  std::unordered_set<ZYLEdge*> _inChain;
};

#endif
