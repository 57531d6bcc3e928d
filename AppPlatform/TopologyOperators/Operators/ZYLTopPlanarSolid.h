// A solid rebuilt from the planar faces of straight edges of a body (its
// shells' faces, or those of its volumes), each point mapped through a
// function: the close operator fills a skin with it (the identity), the
// transformation operator maps a polyhedron through an affine map that
// changes its shape.
//
// Each face's loops are first turned about the face's normal out of its
// shell's side (outer anticlockwise, holes clockwise); after the mapping,
// all are turned over when the volume they bound comes out negative. Each
// created face stands for its source face (GetMade).
// Lifetime: the solid belongs to the factory; the caller's result scope
// removes it on failure.
// IsPolyhedron tells a body Build reads (planar faces, straight edges)
// from one with a curved face or edge, which the caller fills otherwise.
// Failures: no faces, an edge not shared by two faces, a face other than a
// plane or an edge other than a straight one: ZYLTopOpInError
// "InvalidInput" (iName names the operator).
#ifndef ZYLTopPlanarSolid_h
#define ZYLTopPlanarSolid_h

#include <functional>
#include <utility>
#include <vector>

#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCell;
class ZYLGeoFactory;

class ZYLTopPlanarSolid {
 public:
  using Map = std::function<ZYLMathPoint(const ZYLMathPoint&)>;
  ZYLTopPlanarSolid(ZYLGeoFactory* iFactory, const char* iName) : _factory(iFactory), _name(iName) {}
  ZYLBody* Build(ZYLBody* iSource, const Map& iMap);
  // Whether every face of iSource is a plane bounded by straight edges;
  // errors of a body without usable faces pass.
  bool IsPolyhedron(ZYLBody* iSource) const;
  // (source face, created face) of the last build.
  const std::vector<std::pair<ZYLCell*, ZYLCell*>>& GetMade() const { return _made; }

 private:
  ZYLGeoFactory* _factory;
  const char* _name;
  std::vector<std::pair<ZYLCell*, ZYLCell*>> _made;
};

#endif
