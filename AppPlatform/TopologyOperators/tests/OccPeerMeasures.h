// Measures shared by the tests that compare the operators run through Open
// CASCADE with Open CASCADE's own algorithms: volume, distinct cell counts
// (degenerated edges left out), validity, Euler characteristic per shell,
// and the body of ours that a shape stands for, built through the
// converter. Inline, header only: the tests' one executable.
#ifndef OccPeerMeasures_h
#define OccPeerMeasures_h

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cstdint>
#include <vector>

struct OccCounts {
  int32_t faces = 0;
  int32_t edges = 0;
  int32_t vertices = 0;
  bool operator==(const OccCounts&) const = default;
};

inline OccCounts OccCount(const TopoDS_Shape& shape) {
  OccCounts counts;
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, TopAbs_FACE, map);
  counts.faces = map.Extent();
  map.Clear();
  TopExp::MapShapes(shape, TopAbs_VERTEX, map);
  counts.vertices = map.Extent();
  map.Clear();
  TopExp::MapShapes(shape, TopAbs_EDGE, map);
  for (int i = 1; i <= map.Extent(); ++i)
    if (!BRep_Tool::Degenerated(TopoDS::Edge(map(i)))) ++counts.edges;
  return counts;
}

inline double OccVolume(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

inline double OccArea(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties);
  return properties.Mass();
}

inline bool OccValid(const TopoDS_Shape& shape) { return !shape.IsNull() && BRepCheck_Analyzer(shape).IsValid(); }

// V - E + F - (extra wires of faces) of each shell, in increasing order.
inline std::vector<int32_t> OccEuler(const TopoDS_Shape& shape) {
  std::vector<int32_t> out;
  for (TopExp_Explorer shells(shape, TopAbs_SHELL); shells.More(); shells.Next()) {
    const OccCounts c = OccCount(shells.Current());
    int32_t holes = 0;
    for (TopExp_Explorer faces(shells.Current(), TopAbs_FACE); faces.More(); faces.Next()) {
      int32_t wires = 0;
      for (TopExp_Explorer w(faces.Current(), TopAbs_WIRE); w.More(); w.Next()) ++wires;
      holes += std::max(0, wires - 1);
    }
    out.push_back(c.vertices - c.edges + c.faces - holes);
  }
  std::sort(out.begin(), out.end());
  return out;
}

#endif
