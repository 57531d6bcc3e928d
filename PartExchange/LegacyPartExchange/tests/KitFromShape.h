// Test support: a previous-generation kit model of an Open CASCADE solid.
// Each face becomes a kit face on the surface of its kind (planes,
// cylinders, cones, spheres, tori and B-spline surfaces, in Open CASCADE's
// own parameters, a cone's along its axis), each wire a loop of edge uses
// in wire order (the outer wire marked), each edge one shared kit edge on its line,
// circle or B-spline curve between its vertices; degenerate edges are
// left out (the kit has no edges without curve). Shells and the volume
// follow.
#ifndef KitFromShape_h
#define KitFromShape_h

#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

#include "ZYLLegacyModelBuilder.h"

class TopoDS_Edge;
class TopoDS_Face;
class TopoDS_Vertex;

class KitFromShape {
 public:
  explicit KitFromShape(ZYLLegacyModelBuilder& ioKit) : _kit(ioKit) {}
  // The kit volume of the solid's shells (empty when a face or an edge is
  // of a kind the kit cannot hold).
  ZYLLegacyElement_var Volume(const TopoDS_Shape& iSolid);
  // The kit faces made, in the order of the solid's faces.
  const std::vector<ZYLLegacyElement_var>& Faces() const { return _faces; }

 private:
  ZYLLegacyElement_var Face(const TopoDS_Face& iFace);
  ZYLLegacyElement_var Surface(const TopoDS_Face& iFace);
  ZYLLegacyElement_var Edge(const TopoDS_Edge& iEdge);
  ZYLLegacyElement_var Vertex(const TopoDS_Vertex& iVertex);

  ZYLLegacyModelBuilder& _kit;
  TopTools_IndexedMapOfShape _edges, _vertices;
  std::vector<ZYLLegacyElement_var> _edgeElements, _vertexElements, _faces;
  bool _ok = true;
};

#endif
