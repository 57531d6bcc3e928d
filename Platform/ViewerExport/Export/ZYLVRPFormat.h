// The VRP file: the graphic representation that ViewerExport writes, and the
// in-memory model that the builders fill and ZYLVRPReader gives back.
//
// Layout, every field little-endian, no padding:
//   header      char[4] "ZVRP", uint32 version (1), uint32 surface count
//   surface     float32 sag (mm), int32 kind, uint32 flags, uint32 face count
//   face        uint32 flags, uint8 red, green, blue, uint8 0,
//               uint32 coordinate count c, float32[c] coordinates (x, y, z),
//               uint32 normal count n, float32[n] normals,
//               uint32 triangle count t, uint32[3t] vertex numbers (from 0)
// Surface flags: ZYLVRPSurfaceClosed (closed by CreateLODs; the viewer derives
// its levels of detail from the faces).
// Face flags: ZYLVRPFacePlanar (one normal for the whole face),
// ZYLVRPFaceStrips (built by the strips-and-fans route).
// A vertex number v addresses coordinates 3v..3v+2; a face with one normal per
// vertex has n == c, a planar face n == 3. Nothing follows the last surface.
#ifndef ZYLVRPFormat_h
#define ZYLVRPFormat_h

#include <cstdint>
#include <vector>

constexpr char ZYLVRPMagic[4] = {'Z', 'V', 'R', 'P'};
constexpr uint32_t ZYLVRPVersion = 1;
constexpr uint32_t ZYLVRPSurfaceClosed = 0x1;
constexpr uint32_t ZYLVRPFacePlanar = 0x1;
constexpr uint32_t ZYLVRPFaceStrips = 0x2;

struct ZYLVRPFace {
  uint32_t _Flags = 0;
  uint8_t _Color[3] = {255, 255, 255};
  std::vector<float> _Coordinates;
  std::vector<float> _Normals;
  std::vector<uint32_t> _Vertices;  // three per triangle
};

struct ZYLVRPSurface {
  float _Sag = 0.f;
  int32_t _Kind = 0;
  uint32_t _Flags = 0;
  std::vector<ZYLVRPFace> _Faces;
};

struct ZYLVRPModel {
  std::vector<ZYLVRPSurface> _Surfaces;
};

#endif
