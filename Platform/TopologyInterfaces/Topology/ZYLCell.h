// Abstract cells: vertex, edge, face, volume. Cells are bounded by cells
// of lower dimension and bound cells of higher dimension in a body.
#ifndef ZYLCell_h
#define ZYLCell_h

#include "ZYLGeoParams.h"
#include "ZYLTopology.h"

class ZYLBoundaryIterator;
class ZYLBoundedCellsIterator;
class ZYLCurve;
class ZYLDomain;
class ZYLEdgeCurve;
class ZYLFace;
class ZYLGeometry;
class ZYLKRNJournalList;
class ZYLPCurve;
class ZYLPoint;
class ZYLPointOnEdgeCurve;
class ZYLShell;
class ZYLSurface;
class ZYLTopSharpness;
class ZYLVertexIterator;

class ZYLCell : public ZYLTopology {
 public:
  virtual short GetDimension() const = 0;
  // Domains of the cell (1-based).
  virtual int GetNbDomains() const = 0;
  virtual ZYLDomain* GetDomain(int index) const = 0;
  virtual void AddDomain(ZYLDomain* domain) = 0;
  virtual void RemoveDomain(ZYLDomain* domain) = 0;
  // Bounding cells of a dimension (-1: all).
  virtual void GetBoundingCells(ZYLListPtrZYLCell& cells, short dimension) = 0;
  virtual void AddBoundingCell(ZYLCell* cell, short orientation, ZYLDomain* domain) = 0;
  virtual void RemoveBoundingCell(ZYLCell* cell) = 0;
  // Number of cells of body that this cell bounds.
  virtual int GetNbBoundedCells(ZYLBody* body) = 0;
  // Iterators that the caller deletes.
  virtual ZYLBoundaryIterator* CreateBoundaryIterator() = 0;
  virtual ZYLBoundedCellsIterator* CreateBoundedCellsIterator(ZYLBody* body) = 0;

  // --- lying on cells of other bodies (imprints recorded by the boolean
  // engine): a vertex or an edge answers; a face or a volume does nothing
  // and answers null or 0.
  virtual void SetLyingOn(ZYLCell* cell, ZYLGeometry* geometry) = 0;
  virtual void UnsetLyingOn(ZYLCell* cell) = 0;
  // Appends, each once, the cells this cell lies on (in body when given).
  virtual void GetLyingOn(ZYLListPtrZYLCell& cells, ZYLBody* body) = 0;
  // The geometry on cell where this cell lies on it, null when none.
  virtual ZYLGeometry* GetLyingGeometryOn(ZYLCell* cell) = 0;
  virtual unsigned char IsLyingOn(ZYLCell* cell) = 0;

  // An estimated centre point of the cell (a vertex its position); the
  // base leaves center as it is.
  virtual void EstimateCenter(ZYLMathPoint& /*center*/) const {}
};

class ZYLVertex : public ZYLCell {
 public:
  virtual ZYLPoint* GetPoint() const = 0;
  virtual void SetPoint(ZYLPoint* point) = 0;
  // The edges around the vertex in body (the caller deletes the iterator).
  virtual ZYLVertexIterator* CreateRadialIterator(ZYLBody* body) = 0;
};

class ZYLEdge : public ZYLCell {
 public:
  // The edge curve and the edge's orientation on it.
  virtual ZYLEdgeCurve* GetCurve(short* orientation) const = 0;
  virtual void SetCurve(ZYLEdgeCurve* curve, short orientation) = 0;
  virtual short GetGeometryOrientation() const = 0;
  virtual void Invert() = 0;
  // The start and end vertex (null for a missing one).
  virtual void GetVertices(ZYLVertex** start, ZYLVertex** end) const = 0;
  virtual void GetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve** start, ZYLPointOnEdgeCurve** end) const = 0;
  virtual void SetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) = 0;
  virtual void GetVerticesParamsOnEdgeCurve(ZYLCrvParam* start, ZYLCrvParam* end) const = 0;
  // The p-curve of the edge on face (side 1, -1, or 2 for either).
  virtual ZYLPCurve* GetGeometryOnFace(ZYLFace* face, short side, short* orientation, ZYLCrvParam* start,
                                       ZYLCrvParam* end) = 0;
  virtual void SetGeometryOnFace(ZYLFace* face, short side, ZYLPCurve* pcurve, ZYLPointOnEdgeCurve* start,
                                 ZYLPointOnEdgeCurve* end) = 0;
  // The tangent at a parameter of the edge curve, in the edge's direction;
  // answers 0 when it vanishes.
  virtual unsigned char EvalTangent(const ZYLCrvParam& param, ZYLMathVector& tangent, unsigned char normalize) = 0;
  virtual double CalcLength() = 0;

  // --- how two faces meet along the edge (the shell, when given, must
  // hold both). orientation, when given, reports 1 when the faces are
  // oriented consistently across the edge, -1 when not, 2 before anything
  // is evaluated.
  // The angle between the faces at a parameter of the edge curve and the
  // sharpness there.
  virtual double EvalSharpness(const ZYLCrvParam& param, ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result,
                               short* orientation = nullptr, ZYLShell* shell = nullptr) = 0;
  // The sharpness of the whole edge: (0, 0) with a message on the error
  // output when a face is missing.
  virtual void EvalGlobalSharpness(ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result,
                                   short* orientation = nullptr, ZYLShell* shell = nullptr) = 0;
  // Records a smooth junction (continuity 2) with its convexity in the edge
  // curve; any other continuity records nothing.
  virtual void SetSharpness(ZYLFace* face1, ZYLFace* face2, short continuity, short convexity,
                            ZYLShell* shell = nullptr) = 0;
};

class ZYLFace : public ZYLCell {
 public:
  virtual ZYLSurface* GetSurface(short* orientation) const = 0;
  virtual void SetSurface(ZYLSurface* surface, short orientation) = 0;
  virtual short GetGeometryOrientation() const = 0;
  // The normal at param, oriented by the face's orientation.
  virtual void EvalNormal(const ZYLSurParam& param, ZYLMathVector& normal) = 0;
  virtual double CalcArea() = 0;
  // The face's box in the parameters of its surface, kept by the face;
  // null when its support gives no surface or no box (the base: null).
  virtual const ZYLSurLimits* Get2DBoundingBox() const { return nullptr; }
  // --- the boolean engine's single-face duplication in body, journalled
  // in journal (may be null). The face (its duplicate when it changed)
  // joins target at its end with its orientation in source; answers the
  // face that stands for it.
  virtual ZYLFace* SmartDuplication(ZYLBody* body, ZYLShell* source, ZYLShell* target,
                                    ZYLKRNJournalList* journal) = 0;
  // The face, when it changed, is duplicated in place in shell; answers
  // the face that stands for it.
  virtual ZYLFace* SmartDuplicationReplace(ZYLBody* body, ZYLShell* shell, ZYLKRNJournalList* journal) = 0;
};

class ZYLVolume : public ZYLCell {};

#endif
