// ZYLPositionPtClientVol: whether a 3D point lies inside (-1), outside (1)
// or on the boundary (2) of a volume (10: not computed), by the parity of
// ray crossings. The volume is a concrete volume (ZYLVolume), or a volume
// its client describes through callbacks (ZYLClientVolume1: faces by
// index; ZYLClientVolume2: faces by iteration), so that points can be
// classified against a volume that lives only in the caller's data.
//
// Run: a point outside the volume's box (within the tolerance) is outside
// at once. Otherwise two rays (segments as long as the sum of the box's
// extents) are cast in fixed directions, intersected with every face's
// surface within its parameter box, and the intersection points are
// classified against the face (the point-in-face operator for a concrete
// volume, the client's callback otherwise). Crossings that lie within the
// tolerance of each other along a ray are one crossing (a ray through an
// edge shared by two faces crosses the boundary once). When the two rays
// disagree, three more decide by majority. A ray starting on a face
// (within the tolerance) puts the point on the boundary; with
// ForceComputationOnBorders the point is first projected on every face
// instead.
//
// The result is cached: SetPoint, SetVolume, SetXYZTolerance and
// ForceComputationOnBorders set it back to 10, and Run computes only from
// 10. Rays, their lines (made in the factory of the faces' surfaces) and
// their intersection operators live until the next rays or the operator's
// end. The point, a client volume of the second kind given by the caller
// and the client data stay the caller's.
//
// Failures: no factory can be found (no face, or a face without surface):
// ZYLTopObjInternalError 0x20008. What the geometric operators raise goes
// through.
//
// Trace level: the environment variable "ZYLKRNDebugYI00IMPL" read once at
// load (0 when absent), shared with the radial sort; traces go to the
// modeler's standard output.
#ifndef ZYLPositionPtClientVol_h
#define ZYLPositionPtClientVol_h

#include <memory>

#include "ZYLGeoParams.h"
#include "ZYLMathBox.h"

class ZYLFace;
class ZYLGeoFactory;
class ZYLIntersectionCrvSur;
class ZYLKRNOutput;
class ZYLLine;
class ZYLPositionPtFaceOperator;
class ZYLSurface;
class ZYLVolume;

// The trace level of the point-in-volume classifier and the radial sort.
int ZYLPositionPtClientVolTraceLevel();

// A client volume by face index: callbacks in order box, UV box (of the
// face last named by the surface callback), face count, surface of a face,
// position of a surface parameter in a face.
struct ZYLClientVolume1 {
  void* _ClientData = nullptr;
  void (*_Box)(void* data, ZYLMathBox& box) = nullptr;
  void (*_UVBox)(void* data, ZYLSurLimits& limits) = nullptr;
  long (*_NbFaces)(void* data) = nullptr;
  ZYLSurface* (*_Surface)(long face, void* data) = nullptr;
  short (*_Position)(const ZYLSurParam& param, long face, double tolerance, void* data) = nullptr;
};

// A client volume by face iteration; also the work volume that wraps a
// concrete volume or a client volume of the first kind.
class ZYLClientVolume2 {
 public:
  using BoxFn = void (*)(void* data, ZYLMathBox& box);
  using UVBoxFn = void (*)(void* data, ZYLSurLimits& limits);
  using StartFn = void (*)(void* data);
  using EndFn = void (*)(void* data);
  using NextFn = short (*)(void* data);
  using SurfaceFn = ZYLSurface* (*)(void* data);
  using PositionsFn = void (*)(const ZYLSurParam* params, int count, double tolerance, void* data, short* positions);

  explicit ZYLClientVolume2(ZYLVolume* volume);
  explicit ZYLClientVolume2(ZYLClientVolume1* volume);
  ZYLClientVolume2(void* data, BoxFn box, UVBoxFn uvBox, StartFn start, EndFn end, NextFn next, SurfaceFn surface,
                   PositionsFn positions);
  ~ZYLClientVolume2();
  ZYLClientVolume2(const ZYLClientVolume2&) = delete;
  ZYLClientVolume2& operator=(const ZYLClientVolume2&) = delete;
  // Deletes the current point-in-face operator and the position list.
  void CleanAllocatedData();
  void Dump(ZYLKRNOutput& output) const;

  void* _ClientData = nullptr;
  ZYLClientVolume1* _CVol1 = nullptr;
  ZYLVolume* _Volume = nullptr;
  BoxFn _Box = nullptr;
  UVBoxFn _UVBox = nullptr;
  StartFn _Start = nullptr;
  EndFn _End = nullptr;
  NextFn _Next = nullptr;
  SurfaceFn _Surface = nullptr;
  PositionsFn _Positions = nullptr;
  int _CVol1_NbFaces = 0;
  int _CVol1_CurFaceIndex = -1;
  int _Volume_CurDomainIndex = 0;
  int _Volume_CurCellIndexWithinDomain = -1;
  ZYLFace* _Volume_CurFace = nullptr;
  std::unique_ptr<ZYLPositionPtFaceOperator> _CurPFO;
  std::unique_ptr<short[]> _CurPosList;
};

class ZYLPositionPtClientVol {
 public:
  explicit ZYLPositionPtClientVol(ZYLMathPoint* point);
  virtual ~ZYLPositionPtClientVol();
  ZYLPositionPtClientVol(const ZYLPositionPtClientVol&) = delete;
  ZYLPositionPtClientVol& operator=(const ZYLPositionPtClientVol&) = delete;

  void SetPoint(ZYLMathPoint* point);
  void SetVolume(ZYLVolume* volume);
  void SetVolume(ZYLClientVolume1* volume);
  void SetVolume(ZYLClientVolume2* volume);
  void SetXYZTolerance(double tolerance);
  void ForceComputationOnBorders(short force);
  void Run();
  short GetPosition() const { return _Position; }
  // index := -1; on the boundary: the face's index in visiting order, and
  // its face (null for client volumes), surface and parameter when asked.
  void GetBoundaryInformation(int& index, ZYLFace** face, ZYLSurface** surface, ZYLSurParam* param) const;
  void SetBorderParm(const ZYLSurParam& param) { _FoundBorderParm = param; }
  ZYLMathPoint* GetMathPoint() const { return _Point; }
  ZYLClientVolume1* GetClientVolume1() const { return _CVol1; }
  ZYLClientVolume2* GetClientVolume2() const { return _CVol2; }
  short GetComputationOnBordersMode() const { return _ForceComputationOnBorder; }
  ZYLVolume* GetVolume() const;
  double GetXYZTolerance();
  ZYLGeoFactory* GetFactory();
  // The positions of count parameters of the current face's surface.
  void ArePointsInsideCurrentFace(const ZYLSurParam* params, int count, double tolerance, short* positions);
  void DumpObj(ZYLKRNOutput& output) const;

 private:
  struct OneRay;
  void Clean();
  void CleanWorkVol();
  void Compute3DBox();
  void StartIterator();
  int NextFace();
  void EndIterator();
  ZYLSurface* GetCurrentSurface();
  ZYLFace* GetCurrentFace() const;
  void GetUVBox(ZYLSurLimits& limits);
  // The factory from surface when none is known yet.
  void TakeFactory(ZYLSurface* surface);
  int CheckOnBorder();
  void GenerateRays(const double (*directions)[3], int count, double length);
  void ComputePositionsFromRays(const double (*directions)[3], int count, double length, int* results);
  void ResetRay(OneRay& ray);

  ZYLMathPoint* _Point;
  ZYLClientVolume1* _CVol1 = nullptr;
  ZYLClientVolume2* _CVol2 = nullptr;
  double _TolXYZ = 0.0;
  short _IsTolXYZSet = 0;
  ZYLGeoFactory* _Factory = nullptr;
  std::unique_ptr<ZYLGeoFactory> _OwnFactory;  // on the container of the faces' surfaces
  short _ForceComputationOnBorder = 0;
  ZYLClientVolume2* _WorkCVol = nullptr;  // owned unless it is _CVol2
  ZYLMathBox _3DBox;
  short _Is3DBoxSet = 0;
  std::unique_ptr<OneRay[]> _Rays;
  int _NbAllocatedRays = 0;
  short _Position = 10;
  int _FoundBorderFaceIndex = -1;
  ZYLFace* _FoundBorderFace = nullptr;
  ZYLSurface* _FoundBorderSurf = nullptr;
  ZYLSurParam _FoundBorderParm;
};

ZYLKRNOutput& operator<<(ZYLKRNOutput& output, const ZYLPositionPtClientVol& op);

#endif
