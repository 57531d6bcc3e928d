// Builds a solid body from cells given by index: points, edges between
// them with the p-curves of their two uses, faces on surfaces with their
// loops of (edge, orientation) uses.
//
// Role: the extrusion operators describe the solid they make here, then
// Build creates it in one go through the factory: macro points at the
// vertices, edge curves merged from the two p-curves of each edge, loops
// closed, one shell in one volume in one lump. The shell is laid along its
// volume with each face's use against the material, as the booleans take
// their operands.
// Layout: a face's surface has its normal out of the solid; its first
// loop is its outer boundary, the others its holes. A loop runs its face
// anticlockwise seen from outside (holes clockwise). A use's p-curve
// parameters are those at the edge's start and end vertices; the edge's
// curve follows its first use whose p-curve runs from start to end. A seam has both uses on one face.
// Lifetime: the builder holds only indices and the factory's objects it
// was given; the body belongs to the factory (the caller's result scope
// removes it on failure).
// Failures: an edge without two uses, or an index out of range, raises
// ZYLTopOpInError "InvalidInput"; the factory's errors pass through.
#ifndef ZYLTopBrepBuilder_h
#define ZYLTopBrepBuilder_h

#include <utility>
#include <vector>

#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCell;
class ZYLGeoFactory;
class ZYLPCurve;
class ZYLSurface;

class ZYLTopBrepBuilder {
 public:
  struct Use {
    int face = -1;
    short side = 1;  // the edge's orientation in the face's loop
    ZYLPCurve* pcurve = nullptr;
    double start = 0;  // the p-curve's parameter at the edge's start vertex
    double end = 0;    // and at its end vertex
  };

  explicit ZYLTopBrepBuilder(ZYLGeoFactory* iFactory) : _factory(iFactory) {}

  int AddVertex(const ZYLMathPoint& iPoint);
  int AddEdge(int iFrom, int iTo);
  void AddUse(int iEdge, const Use& iUse);
  // A face of the solid iSolid (0, 1 ...: each its own lump), on its outer
  // shell (iShell 0) or an inner one (1, 2 ...: a cavity). iSense -1: the
  // face's side is against its surface's normal (its loops then run
  // anticlockwise seen from that side).
  int AddFace(ZYLSurface* iSurface, int iSolid = 0, int iShell = 0, short iSense = 1);
  // Adds a loop to the face: its outer boundary first, then holes.
  void AddLoop(int iFace, std::vector<std::pair<int, short>> iUses);

  const ZYLMathPoint& GetPoint(int iVertex) const { return _points[static_cast<size_t>(iVertex)]; }
  int GetNumberOfFaces() const { return static_cast<int>(_faces.size()); }
  int GetNumberOfVertices() const { return static_cast<int>(_points.size()); }

  // Makes the solid in a new body of the factory; iOpen makes an open
  // shell of the faces instead (no volume; an edge may have one use, its
  // curve then its p-curve).
  ZYLBody* Build(bool iOpen = false);
  // The cells of the last build, by index.
  ZYLCell* GetFace(int iFace) const { return _faceCells.at(static_cast<size_t>(iFace)); }
  ZYLCell* GetEdge(int iEdge) const { return _edgeCells.at(static_cast<size_t>(iEdge)); }
  ZYLCell* GetVertex(int iVertex) const { return _vertexCells.at(static_cast<size_t>(iVertex)); }

 private:
  struct Edge {
    int from, to;
    std::vector<Use> uses;
  };
  struct Face {
    ZYLSurface* surface;
    int solid;
    int shell;
    short sense;
    std::vector<std::vector<std::pair<int, short>>> loops;
  };
  ZYLGeoFactory* _factory;
  std::vector<ZYLMathPoint> _points;
  std::vector<Edge> _edges;
  std::vector<Face> _faces;
  std::vector<ZYLCell*> _faceCells, _edgeCells, _vertexCells;
};

#endif
