// ZYLRadialSortOperator: orders the edges (or curves) that leave one vertex
// on a surface by the direction in which they leave it, turning in the
// surface's tangent plane: counterclockwise by default (SetCCW(1)),
// clockwise otherwise. Edges leaving in the same direction with the same
// curvature (within ZYLEpsg) cannot be told apart: they share one class,
// and Next tells whether two consecutive edges are separable.
//
// Edges are identified by their index (implicit ids) or by ids the caller
// gives, the same choice for every edge. Tangents are taken in the
// surface's parameters when every edge has a p-curve on the surface, else
// in the tangent plane at the vertex.
//
// The sort is a stable sort on the angle (a strict order), then, among
// neighbours whose angles are within ZYLEpsg, a stable sort on the
// curvature; neighbours equal in both then share a class. With 0 to 2
// edges nothing is sorted. Appending an edge clears the sorted state.
//
// Failures (ZYLTopObjInternalError): 0x20008 for a null edge or point on
// edge curve, mixed or repeated ids, an id matching no record, a null or
// too small list, Next before Run, a missing surface, tangents that cannot
// be computed; 0x2000c for a side other than 1 or -1.
#ifndef ZYLRadialSortOperator_h
#define ZYLRadialSortOperator_h

#include <memory>
#include <vector>

#include "ZYLGeoParams.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

class ZYLCurve;
class ZYLEdge;
class ZYLKRNOutput;
class ZYLPCurve;
class ZYLPointOnEdgeCurve;
class ZYLSurface;

class ZYLRadialSortOperator {
 public:
  explicit ZYLRadialSortOperator(ZYLSurface* surface);
  virtual ~ZYLRadialSortOperator();
  ZYLRadialSortOperator(const ZYLRadialSortOperator&) = delete;
  ZYLRadialSortOperator& operator=(const ZYLRadialSortOperator&) = delete;

  // side 1: the edge leaves the vertex at its start; -1: it arrives at its
  // end. id: the caller's id, or null for implicit ids. Answers the id.
  int AppendEdge(ZYLEdge* edge, short side, const int* id = nullptr);
  int AppendEdge(ZYLCurve* curve, short orientation, const ZYLCrvParam& param, const int* id = nullptr);
  int AppendEdge(ZYLCurve* curve, short orientation, ZYLPointOnEdgeCurve* point, const int* id = nullptr);
  // Sorts; 1 when every edge is separable from its neighbours, else 0.
  int Run();
  // The id after id in the sorted cycle; separable (when given) := 1 when
  // the two are in different classes.
  int Next(int id, short* separable = nullptr) const;
  int GetNumberOfEdges() const { return _NbEdges; }
  // Writes the ids in the current order into ids, which has room for size
  // ids (at least GetNumberOfEdges).
  void GetList(int* ids, int size) const;
  ZYLCurve* GetEdge(int id, short* orientation = nullptr, ZYLCrvParam* param = nullptr) const;
  void SetSurface(ZYLSurface* surface) { _Surf = surface; }
  ZYLSurface* GetSurface() const { return _Surf; }
  void SetCCW(short ccw) { _CCW = ccw == 1 ? short{1} : short{-1}; }
  short GetCCW() const { return _CCW; }
  void DumpObj(ZYLKRNOutput& output) const;

 private:
  struct Edg {
    int _id = 0;
    ZYLCurve* _crv = nullptr;
    ZYLPCurve* _pcrv = nullptr;
    short _ori = 1;
    ZYLPointOnEdgeCurve* _poec = nullptr;
    ZYLCrvParam _parm;
    ZYLMathVector2D _d1;
    double _ang = 0.0;
    ZYLMathVector2D _d2;
    short _okd2 = 0;
    double _curva = 0.0;
    int _abs = 0;
  };
  int AddHEdg(ZYLCurve* curve, short orientation, ZYLPointOnEdgeCurve* point, const ZYLCrvParam* param,
              const int* id);
  void FindPCurve(Edg& edg) const;
  int GetEdgIndex(int id) const;
  int ComputeUVTangents();
  int ComputeTangentPlane();
  int ComputeXYZTangents();
  void ComputeAngles();
  void ComputeCurvatures();
  void SortAndMerge();
  void MergeClasses(int kept, int merged);
  void Clean();

  ZYLSurface* _Surf;
  int _NbEdges = 0;
  int _NbAllocatedEdges = 0;
  short _CCW = 1;
  std::vector<Edg> _Edg;
  short _AlreadySorted = 0;
  short _AllIdsAreImplicit = 1;
  std::unique_ptr<ZYLMathPlane> _TgtPlane;
  short _NonSeparableEdgesExist = 0;
};

ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLRadialSortOperator& op);

#endif
