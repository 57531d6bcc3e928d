// The iterators of the topology model. Cells and domains create them
// (CreateBoundaryIterator, CreateBoundedCellsIterator, CreateBrdrIter,
// CreateRadialIterator) already set; the caller deletes them. Each comes
// from its class pool. The model must not change while one runs: the
// domain iterators hold raw positions in the rings and arrays.
//
// Out values: orientation and side 1 or -1, 2 at the end or when unknown;
// cells and domains as their interface objects, null at the end. newDomain
// is 1 on the first cell of each boundary domain.
//
// Families:
//  - domain border iterators (ZYLCXDomainBrdrIter): the cell uses of one
//    loop (read backward when the loop runs against its face), wire,
//    shell (reported orientations), lump, vertex in face or in volume
//    (orientation 2);
//  - boundary iterators (ZYLBoundaryIterator): of a face or volume (its
//    domains one after the other, empty domains skipped), of an edge (its
//    start vertex, 1, then its end vertex, -1), of a vertex (nothing);
//  - bounded-cells iterators (ZYLBoundedCellsIterator): the faces an edge
//    bounds in a body (loop and side), the volumes on both sides of a face
//    (shells without volume skipped), the edges a vertex bounds, nothing
//    for a volume;
//  - the radial iterator (ZYLCXVertexIter): around a vertex, per shell,
//    its edges and faces alternately, then the edges of wires.
//
// Failures (ZYLTopObjInternalError): 0x20012 for Next before any set
// (0x20008 for the cell boundary iterator), 0x20008 for null elements,
// 0x20002 for an element of the wrong dimension, 0x20009 for the seven-
// argument Next on a volume, 0x20010 for a body not active.
#ifndef ZYLCXIterators_h
#define ZYLCXIterators_h

#include <memory>
#include <vector>

#include "ZYLCGAMEM.h"
#include "ZYLSubdBoolean.h"
#include "ZYLTopIterators.h"

class ZYLBody;
class ZYLCell;
class ZYLCXBody;
class ZYLCXCell;
class ZYLCXDomain;
class ZYLCXEdge;
class ZYLCXEdgeDomain;
class ZYLCXFace;
class ZYLCXLump;
class ZYLCXShell;
class ZYLCXTopology;
class ZYLCXVertex;
class ZYLCXVertexInFace;
class ZYLCXVertexInVolume;
class ZYLCrvParam;
class ZYLDomain;
class ZYLEdge;
class ZYLFace;
class ZYLPCurve;
class ZYLSubdBoundingEdge;
class ZYLVertex;

// The uses of one domain.
class ZYLCXDomainBrdrIter {
 public:
  virtual ~ZYLCXDomainBrdrIter() = default;
  virtual ZYLCXDomainBrdrIter* Duplicate() const = 0;
  virtual int IsALoopIter() const { return 0; }
  virtual void Reset() = 0;
  virtual ZYLCell* Next(short* orientation) = 0;
  // Next, and for a loop the p-curve outputs of the use given.
  ZYLCell* NextWithArguments(short* orientation, ZYLPCurve** pcurve, short* pcurveOrientation, ZYLCrvParam* start,
                             ZYLCrvParam* end);
};

class ZYLCXLoopBrdrIter : public ZYLCXDomainBrdrIter {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  // An empty loop raises 0x20008.
  void SetElement(ZYLCXEdgeDomain* loop);
  ZYLCXDomainBrdrIter* Duplicate() const override;
  int IsALoopIter() const override { return 1; }
  void Reset() override;
  ZYLCell* Next(short* orientation) override;
  ZYLCell* Previous(short* orientation);
  // The p-curve of the current use, its orientation and end parameters.
  void GetPCurve(ZYLPCurve** pcurve, short* orientation, ZYLCrvParam* start, ZYLCrvParam* end) const;

 private:
  ZYLCell* Answer(short* orientation) const;
  ZYLCXEdgeDomain* _loop = nullptr;
  ZYLSubdBoundingEdge* _first = nullptr;
  ZYLSubdBoundingEdge* _current = nullptr;
  ZYLSubdBoundingEdge* _last = nullptr;
  int _step = -1;
  bool _reversed = false;
};

class ZYLCXWireBrdrIter : public ZYLCXDomainBrdrIter {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCXEdgeDomain* wire);
  ZYLCXDomainBrdrIter* Duplicate() const override;
  void Reset() override;
  ZYLCell* Next(short* orientation) override;

 private:
  ZYLCXEdgeDomain* _wire = nullptr;
  ZYLSubdBoundingEdge* _first = nullptr;
  ZYLSubdBoundingEdge* _current = nullptr;
  ZYLSubdBoundingEdge* _last = nullptr;
  int _step = -1;
};

class ZYLCXShellBrdrIter : public ZYLCXDomainBrdrIter {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCXShell* shell);
  ZYLCXDomainBrdrIter* Duplicate() const override;
  void Reset() override { _index = -1; }
  ZYLCell* Next(short* orientation) override;

 private:
  ZYLCXShell* _shell = nullptr;
  ZYLSubdBoolean _oriVsFederator = ZYLSubdUnset;
  int32_t _index = -1;
};

class ZYLCXLumpBrdrIter : public ZYLCXDomainBrdrIter {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCXLump* lump);
  ZYLCXDomainBrdrIter* Duplicate() const override;
  void Reset() override { _returned = 0; }
  ZYLCell* Next(short* orientation) override;

 private:
  ZYLCXLump* _lump = nullptr;
  int32_t _returned = 0;
};

// The vertex of a vertex domain, once after each set or Reset.
template <class Domain>
class ZYLCXVertexDomainBrdrIter : public ZYLCXDomainBrdrIter {
 public:
  void SetElement(Domain* domain);
  ZYLCXDomainBrdrIter* Duplicate() const override;
  void Reset() override { _state = -1; }
  ZYLCell* Next(short* orientation) override;

 private:
  Domain* _element = nullptr;
  ZYLCXVertex* _vertex = nullptr;
  int _state = -1;
};

class ZYLCXVertexInFaceBrdrIter : public ZYLCXVertexDomainBrdrIter<ZYLCXVertexInFace> {
  ZYLCGAMEM_DECLARE_POOL;
};
class ZYLCXVertexInVolumeBrdrIter : public ZYLCXVertexDomainBrdrIter<ZYLCXVertexInVolume> {
  ZYLCGAMEM_DECLARE_POOL;
};

// --- boundary iterators

class ZYLCXDomCellBrdrIter : public ZYLBoundaryIterator {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXDomCellBrdrIter() = default;
  ~ZYLCXDomCellBrdrIter() override;
  ZYLCXDomCellBrdrIter(const ZYLCXDomCellBrdrIter& other);
  ZYLCXDomCellBrdrIter& operator=(const ZYLCXDomCellBrdrIter& other);
  // A face or a volume with its interface (else 0x20008 / 0x20002).
  void SetElement(ZYLCXCell* cell);
  void SetElement(ZYLCell* cell) override;
  ZYLBoundaryIterator* Duplicate() const override;
  ZYLCell* GetElement() const override;
  void Reset() override;
  // The form with the p-curves: a face only (else 0x20009).
  ZYLCell* Next(short* orientation, ZYLDomain** domain, short* newDomain, ZYLPCurve** pcurve, short* pcurveOrientation,
                ZYLCrvParam* start, ZYLCrvParam* end) override;
  ZYLCell* Next(short* orientation, ZYLDomain** domain = nullptr, short* newDomain = nullptr) override;

 private:
  // The walk of both forms.
  ZYLCell* NextCell(short* orientation, ZYLDomain** domain, short* newDomain, ZYLPCurve** pcurve,
                    short* pcurveOrientation, ZYLCrvParam* start, ZYLCrvParam* end);
  ZYLCXCell* _cell = nullptr;
  int32_t _nextDomain = 0;
  ZYLCXDomain* _currentDomain = nullptr;
  std::unique_ptr<ZYLCXDomainBrdrIter> _domainIterator;
};

class ZYLCXEdgeBrdrIter : public ZYLBoundaryIterator {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCell* cell) override;
  void SetElement(ZYLCXEdge* edge) { _edge = edge, _step = -1; }
  ZYLBoundaryIterator* Duplicate() const override;
  ZYLCell* GetElement() const override;
  void Reset() override { _step = -1; }
  using ZYLBoundaryIterator::Next;
  ZYLCell* Next(short* orientation, ZYLDomain** domain = nullptr, short* newDomain = nullptr) override;

 private:
  ZYLCXEdge* _edge = nullptr;
  int _step = -1;
};

class ZYLCXVertexBrdrIter : public ZYLBoundaryIterator {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCell* cell) override;
  ZYLBoundaryIterator* Duplicate() const override;
  ZYLCell* GetElement() const override { return _vertex; }
  void Reset() override {}
  using ZYLBoundaryIterator::Next;
  ZYLCell* Next(short* orientation, ZYLDomain** domain = nullptr, short* newDomain = nullptr) override;

 private:
  ZYLCell* _vertex = nullptr;
};

// --- bounded cells

// The answers collected once at SetElement, given in order.
class ZYLCXCollectingBnddIter : public ZYLBoundedCellsIterator {
 public:
  ZYLBody* GetBody() const override { return _body; }
  ZYLCell* GetElement() const override { return _element; }
  void Reset() override { _index = 0; }
  ZYLCell* Next(short* side = nullptr, ZYLDomain** domain = nullptr) override;

 protected:
  struct Entry {
    ZYLCXCell* cell;
    ZYLCXDomain* domain;
    short side;
  };
  [[noreturn]] virtual void NotSet() const = 0;
  ZYLBody* _body = nullptr;
  ZYLCell* _element = nullptr;
  std::vector<Entry> _entries;
  size_t _index = 0;
};

class ZYLCXEdgeBnddIter : public ZYLCXCollectingBnddIter {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCell* cell, ZYLBody* body) override;
  void SetEdge(ZYLCXEdge* edge, ZYLBody* body);
  ZYLBoundedCellsIterator* Duplicate() const override;

 private:
  [[noreturn]] void NotSet() const override;
};

class ZYLCXVertexBnddIter : public ZYLCXCollectingBnddIter {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCell* cell, ZYLBody* body) override;
  void SetVertex(ZYLCXVertex* vertex, ZYLBody* body);
  ZYLBoundedCellsIterator* Duplicate() const override;

 private:
  [[noreturn]] void NotSet() const override;
};

class ZYLCXFaceBnddIter : public ZYLBoundedCellsIterator {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  void SetElement(ZYLCell* cell, ZYLBody* body) override;
  void SetFace(ZYLCXFace* face, ZYLBody* body);
  void Reset() override { _step = -1; }
  ZYLCell* Next(short* side = nullptr, ZYLDomain** domain = nullptr) override;
  ZYLBoundedCellsIterator* Duplicate() const override;
  ZYLBody* GetBody() const override { return _body; }
  ZYLCell* GetElement() const override;

 private:
  ZYLBody* _body = nullptr;
  ZYLCXFace* _face = nullptr;
  ZYLCXShell* _positive = nullptr;
  ZYLCXShell* _negative = nullptr;
  int _step = -1;
};

class ZYLCXVolumeBnddIter : public ZYLBoundedCellsIterator {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ~ZYLCXVolumeBnddIter() override { _body = nullptr, _element = nullptr; }
  void SetElement(ZYLCell* cell, ZYLBody* body) override { _element = cell, _body = body; }
  void SetVolume(ZYLCXCell* volume, ZYLBody* body);
  void Reset() override {}
  ZYLCell* Next(short* side = nullptr, ZYLDomain** domain = nullptr) override;
  ZYLBoundedCellsIterator* Duplicate() const override;
  ZYLBody* GetBody() const override { return _body; }
  ZYLCell* GetElement() const override { return _element; }

 private:
  ZYLBody* _body = nullptr;
  ZYLCell* _element = nullptr;
};

// --- around a vertex

class ZYLCXVertexIter : public ZYLVertexIterator {
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ~ZYLCXVertexIter() override = default;
  // Vertex (geometric type 0x09300003, else 0x20002) and body (activated
  // when inactive; the vertex must be active in it, 0x20010).
  void SetVertex(ZYLVertex* vertex, ZYLBody* body);
  void SetElement(ZYLVertex* vertex, ZYLBody* body) override { SetVertex(vertex, body); }
  // The iteration begins at edge (and face).
  void Init(ZYLEdge* edge, ZYLFace* face);
  void Reset() override { _index = 0; }
  // The next edge or face (side: the vertex's side on an edge, the face's
  // orientation in the shell) with its shell as domain.
  ZYLCell* Next(short* side, ZYLDomain** domain);
  ZYLEdge* Next(short* side = nullptr) override;
  ZYLVertexIterator* Duplicate() const;
  ZYLBody* GetBody() const { return _body; }
  ZYLVertex* GetVertex() const { return _vertex; }

 private:
  void Build();
  ZYLVertex* _vertex = nullptr;
  ZYLBody* _body = nullptr;
  ZYLCXEdge* _startEdge = nullptr;
  ZYLCXFace* _startFace = nullptr;
  bool _built = false;
  std::vector<ZYLCXCell*> _cells;
  std::vector<ZYLCXDomain*> _domains;
  size_t _index = 0;
};

#endif
