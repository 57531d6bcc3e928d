// Abstract iterators over topology. Iterators are created by cells and
// bodies and deleted by the caller.
//
// ZYLBoundaryIterator walks the boundary cells of a cell; newDomain is 1
// when the cell answered starts a new boundary domain. Its seven-argument
// Next has a body that raises ZYLKRNError InvalidInput: iterators that
// give p-curves override it.
// ZYLBoundedCellsIterator walks the cells that a cell bounds in a body.
// ZYLVertexIterator walks the edges around a vertex (the radial iterator).
#ifndef ZYLTopIterators_h
#define ZYLTopIterators_h

class ZYLBody;
class ZYLCell;
class ZYLCrvParam;
class ZYLDomain;
class ZYLEdge;
class ZYLPCurve;
class ZYLVertex;

class ZYLBoundaryIterator {
 public:
  virtual ZYLBoundaryIterator* Duplicate() const = 0;
  virtual ~ZYLBoundaryIterator() = default;
  virtual ZYLCell* GetElement() const = 0;
  virtual void SetElement(ZYLCell* cell) = 0;
  virtual void Reset() = 0;
  virtual ZYLCell* Next(short* orientation, ZYLDomain** domain, short* newDomain, ZYLPCurve** pcurve,
                        short* pcurveOrientation, ZYLCrvParam* start, ZYLCrvParam* end);
  virtual ZYLCell* Next(short* orientation, ZYLDomain** domain = nullptr, short* newDomain = nullptr) = 0;
};

class ZYLBoundedCellsIterator {
 public:
  virtual void SetElement(ZYLCell* cell, ZYLBody* body) = 0;
  virtual void Reset() = 0;
  virtual ZYLCell* Next(short* side = nullptr, ZYLDomain** domain = nullptr) = 0;
  virtual ZYLBoundedCellsIterator* Duplicate() const = 0;
  virtual ~ZYLBoundedCellsIterator() = default;
  virtual ZYLBody* GetBody() const = 0;
  virtual ZYLCell* GetElement() const = 0;
};

class ZYLVertexIterator {
 public:
  virtual ~ZYLVertexIterator() = default;
  virtual void SetElement(ZYLVertex* vertex, ZYLBody* body) = 0;
  virtual void Reset() = 0;
  // The next edge around the vertex and the vertex's side on it (1 start,
  // -1 end); null at the end.
  virtual ZYLEdge* Next(short* side = nullptr) = 0;
};

#endif
