/*
 * Builds one graphic representation in memory and writes it out. All calls share a single
 * process-wide state: the model, the index of its open surface and a switch for the strips route.
 * The three face builders pass through the same check and copy, which adds a face only to an open
 * surface. A faceted file can instead fill a whole model at once, replacing the current one.
 * Writing takes the model out of the state, so each representation is written at most once.
 */
#include "ZYLViewerExport.h"

#include "ZYLEnv.h"
#include "ZYLSlpReader.h"
#include "ZYLTextFile.h"
#include "ZYLVRPReader.h"
#include "ZYLViewerCacheState.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int ZYLSlpSurfaceKind = 2;
constexpr int ZYLMaxColor = 255;

struct ExportState {
  std::unique_ptr<ZYLVRPModel> _Bag;
  // An index rather than a pointer, because adding a surface may move the vector's elements.
  int _Open = -1;  // the open surface representation, -1 none
  bool _ScriptRead = false;
  bool _StripsOff = false;

  ZYLVRPSurface* Open() { return _Bag && _Open >= 0 ? &_Bag->_Surfaces[size_t(_Open)] : nullptr; }

  void ReadScript() {
    if (_ScriptRead) return;
    // Set before the file is read, so a missing or unreadable script is not tried again until the
    // reset.
    _ScriptRead = true;
    _StripsOff = false;
    const char* path = ZYLGetEnv("ZYLVIEWEREXPORT_SCRIPT");
    std::string text;
    if (!path || ZYLReadTextFile(path, 1 << 20, &text) != 0) return;
    for (const std::string& line : ZYLSplitList(text.c_str(), "\n"))
      if (ZYLSplitList(line.c_str(), " \t\r") == std::vector<std::string>{"strips", "off"}) _StripsOff = true;
  }
};

ExportState& State() {
  static ExportState state;
  return state;
}

// Checks a face's arguments; on success fills oFace with copies.
bool MakeFace(const float* iCoordinates, int iCoordinateCount, const float* iNormals, int iNormalCount,
              const int* iIndices, int iTriangleCount, const int* iColor, bool iPlanar, ZYLVRPFace& oFace) {
  if (iCoordinateCount < 0 || iCoordinateCount % 3 != 0 || iTriangleCount < 0 || !iColor) return false;
  if (iCoordinateCount > 0 && !iCoordinates) return false;
  if (iTriangleCount > 0 && !iIndices) return false;
  if (iPlanar ? iNormalCount != 3 : iNormalCount != iCoordinateCount) return false;
  if (iNormalCount > 0 && !iNormals) return false;
  for (int k = 0; k < 3; ++k)
    if (iColor[k] < 0 || iColor[k] > ZYLMaxColor) return false;
  const size_t indexCount = size_t(iTriangleCount) * 3;
  for (size_t i = 0; i < indexCount; ++i) {
    const int index = iIndices[i];
    // With 9 coordinates the indices 0, 3 and 6 pass; with none the limit is -3 and every index is
    // refused.
    if (index < 0 || index % 3 != 0 || index > iCoordinateCount - 3) return false;
  }
  for (int i = 0; i < iCoordinateCount; ++i)
    if (!std::isfinite(iCoordinates[i])) return false;
  oFace._Flags = iPlanar ? ZYLVRPFacePlanar : 0;
  for (int k = 0; k < 3; ++k) oFace._Color[k] = static_cast<uint8_t>(iColor[k]);
  oFace._Coordinates.assign(iCoordinates, iCoordinates + iCoordinateCount);
  oFace._Normals.assign(iNormals, iNormals + iNormalCount);
  oFace._Vertices.resize(indexCount);
  // The caller's index is a float position, the file's is a vertex number: 6 becomes 2.
  for (size_t i = 0; i < indexCount; ++i) oFace._Vertices[i] = static_cast<uint32_t>(iIndices[i] / 3);
  return true;
}

int AddFace(const float* iCoordinates, int iCoordinateCount, const float* iNormals, int iNormalCount,
            const int* iIndices, int iTriangleCount, const int* iColor, bool iPlanar, uint32_t iExtraFlags) {
  ZYLVRPSurface* surface = State().Open();
  if (!surface) return -1;
  ZYLVRPFace face;
  if (!MakeFace(iCoordinates, iCoordinateCount, iNormals, iNormalCount, iIndices, iTriangleCount, iColor, iPlanar,
                face))
    return -1;
  face._Flags |= iExtraFlags;
  surface->_Faces.push_back(std::move(face));
  return 0;
}

}  // namespace

int CreateBagRep(int) {
  ExportState& s = State();
  s._Bag = std::make_unique<ZYLVRPModel>();
  s._Open = -1;
  return 0;
}

int CreateSurfacicRepWithGeomSag(int, float iSag, int iKind) {
  ExportState& s = State();
  if (!s._Bag || !std::isfinite(iSag)) return -1;
  ZYLVRPSurface surface;
  surface._Sag = iSag;
  surface._Kind = iKind;
  s._Bag->_Surfaces.push_back(std::move(surface));
  // Opening a surface while another is open just moves the index; the earlier one stays in the
  // model without the closed flag.
  s._Open = static_cast<int>(s._Bag->_Surfaces.size()) - 1;
  return 0;
}

int Create3DFaceGPWithStripsAndFansGeneration(const float* iCoordinates, int iCoordinateCount, const float* iNormals,
                                              int iNormalCount, const int* iIndices, int iTriangleCount,
                                              const int* iColor, int) {
  ExportState& s = State();
  s.ReadScript();
  if (s._StripsOff) return 0;
  // The answer is the reverse of the other builders: AddFace's 0 becomes 1, and its -1 becomes 0,
  // which tells the caller to build the face itself.
  return AddFace(iCoordinates, iCoordinateCount, iNormals, iNormalCount, iIndices, iTriangleCount, iColor, false,
                 ZYLVRPFaceStrips) == 0
             ? 1
             : 0;
}

int Create3DPlanarFaceGP(const float* iCoordinates, int iCoordinateCount, const float* iNormal, int iNormalCount,
                         const int* iIndices, int iTriangleCount, int, int, int, int, int, int, const int* iColor) {
  return AddFace(iCoordinates, iCoordinateCount, iNormal, iNormalCount, iIndices, iTriangleCount, iColor, true, 0);
}

int Create3DFaceGP(const float* iCoordinates, int iCoordinateCount, const float* iNormals, int iNormalCount,
                   const int* iIndices, int iTriangleCount, int, int, int, int, int, int, const int* iColor) {
  return AddFace(iCoordinates, iCoordinateCount, iNormals, iNormalCount, iIndices, iTriangleCount, iColor, false, 0);
}

int CreateLODs() {
  ExportState& s = State();
  ZYLVRPSurface* surface = s.Open();
  if (!surface) return -1;
  // No levels of detail are computed here; the flag marks the surface, and with none open later
  // faces are refused until a new one is created.
  surface->_Flags |= ZYLVRPSurfaceClosed;
  s._Open = -1;
  return 0;
}

int SLPToBagRep(const char* iPath, double iUnitScale, const int* iColor) {
  if (!std::isfinite(iUnitScale) || !(iUnitScale > 0)) return -1;
  if (iColor)
    for (int k = 0; k < 3; ++k)
      if (iColor[k] < 0 || iColor[k] > ZYLMaxColor) return -1;
  ZYLSlpModel slp;
  if (ZYLSlpReader::Read(iPath, slp) != 0) return -1;
  const size_t facetCount = slp._Facets.size();
  // Each facet takes 9 floats, so the limit of 238609294 facets keeps the float count within a
  // 32-bit int.
  if (facetCount > size_t(INT32_MAX) / 9) return -1;
  ZYLVRPFace face;
  const int* color = iColor ? iColor : slp._Color;
  for (int k = 0; k < 3; ++k) face._Color[k] = static_cast<uint8_t>(color[k]);
  face._Coordinates.reserve(facetCount * 9);
  face._Normals.reserve(facetCount * 9);
  face._Vertices.reserve(facetCount * 3);
  for (const ZYLSlpFacet& f : slp._Facets)
    for (int v = 0; v < 3; ++v) {
      for (int k = 0; k < 3; ++k) {
        const float c = static_cast<float>(f._Vertices[v][k] * iUnitScale);
        // A finite double can leave the float range when scaled or narrowed, as 1e39 does, and
        // such a file is refused.
        if (!std::isfinite(c)) return -1;
        face._Coordinates.push_back(c);
        face._Normals.push_back(static_cast<float>(f._Normal[k]));
      }
      // Facets share no vertices: the first gets numbers 0 to 2, the second 3 to 5.
      face._Vertices.push_back(static_cast<uint32_t>(face._Vertices.size()));
    }
  auto bag = std::make_unique<ZYLVRPModel>();
  ZYLVRPSurface surface;
  surface._Kind = ZYLSlpSurfaceKind;
  surface._Flags = ZYLVRPSurfaceClosed;
  surface._Faces.push_back(std::move(face));
  bag->_Surfaces.push_back(std::move(surface));
  ExportState& s = State();
  // The state changes only here, after the last failure return, which is what leaves the current
  // representation intact on -1.
  s._Bag = std::move(bag);
  s._Open = -1;
  return 0;
}

int WriteVRP(const char* iPath) {
  ExportState& s = State();
  // Taken out of the state before the checks, so a refused path ends the representation too.
  std::unique_ptr<ZYLVRPModel> bag = std::move(s._Bag);
  s._Open = -1;
  if (!bag || !iPath || !*iPath) return -1;
  std::string path = iPath;
  for (char& c : path)
    if (c == '\\') c = '/';
  return ZYLWriteVRPFile(*bag, path.c_str());
}

void ZYLViewerExportReset() {
  ExportState& s = State();
  s._Bag.reset();
  s._Open = -1;
  // _StripsOff needs no reset, as ReadScript sets it again before it is next used.
  s._ScriptRead = false;
  ZYLViewerCacheForgetPending();
}

const ZYLVRPModel* ZYLViewerExportCurrent() { return State()._Bag.get(); }
