// The length of an edge: its edge curve measured between its vertices'
// parameters (the geometric operators' length of a curve).
//
// Made by ZYLDynCreateMassProperties1DOnEdge (factory, edge), which
// measures at once; the caller deletes the measure.
// Failures: no factory, no edge or an edge without curve or vertex
// points: ZYLTopOpInError "InvalidInput"; the geometric operators' errors
// are handed on converted (ZYLTopOpErrors.h).
#ifndef ZYLDynEdgeLength_h
#define ZYLDynEdgeLength_h

class ZYLEdge;
class ZYLGeoFactory;

class ZYLDynMassProperties1DOnEdge {
 public:
  ZYLDynMassProperties1DOnEdge(ZYLGeoFactory* iFactory, ZYLEdge* iEdge);
  double GetLength() const { return _length; }

 private:
  double _length = 0;
};

ZYLDynMassProperties1DOnEdge* ZYLDynCreateMassProperties1DOnEdge(ZYLGeoFactory* iFactory, ZYLEdge* iEdge);

#endif
