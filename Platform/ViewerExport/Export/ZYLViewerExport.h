// ViewerExport: builds the viewer's graphic representation of one model and
// writes it as a VRP file (layout in ZYLVRPFormat.h); keeps the viewer cache;
// small file services for the converters.
//
// Graphic representation. One at a time, process-wide: CreateBagRep (or a
// successful SLPToBagRep) starts it empty and WriteVRP writes and ends it
// (also when the write fails). Inside it, CreateSurfacicRepWithGeomSag opens a
// surface representation, the face builders add faces to the open one and
// CreateLODs closes it. A surface left open is written as it stands.
//
// Faces. Coordinates and normals are 32-bit floats; their counts are numbers of
// floats (three per vertex). Each of the 3 * triangle-count indices is the
// position of a vertex's x in the coordinate array, so a multiple of 3 below
// the coordinate count. Colours are three integers 0..255. Every argument is
// checked before anything is read through an index; a refused face stores
// nothing. The strips-and-fans builder stores the triangles as given and
// answers 1; it answers 0, storing nothing, when it is switched off (the file
// named by ZYLVIEWEREXPORT_SCRIPT holds the line "strips off") or the face is
// refused, and the caller then builds the face itself.
//
// Cache. The SysBase repository "ZYLMONGXCache": "CacheActivation" 1 turns it
// on, "LocalCacheDir" names its folder (else the variable ZYLCache, else "ZYLCache"; a relative folder
// lies in the temporary directory; made when missing). An entry's file name is
// made from the source's absolute path ('\' read as '/') and the type. Files
// given by OpenToWriteInCacheWrapper count as cached once SaveCacheWrapper
// records them in the folder's index "ZYLCacheIndex". Every cache call
// answers -2 while the cache is off. Path outputs are caller buffers of
// ZYLMaxPath (260) bytes.
//
// Statuses: 0 success, -1 refused (bad argument, no representation open, a
// path that does not fit, a file that cannot be written), -2 cache off.
// Nothing here raises or exits.
#ifndef ZYLViewerExport_h
#define ZYLViewerExport_h

#include "ZYLString.h"
#include "ZYLVRPFormat.h"

#include <cstdint>
#include <vector>

int CreateBagRep(int iReserved);
int CreateSurfacicRepWithGeomSag(int iReserved, float iSag, int iKind);
int Create3DFaceGPWithStripsAndFansGeneration(const float* iCoordinates, int iCoordinateCount, const float* iNormals,
                                              int iNormalCount, const int* iIndices, int iTriangleCount,
                                              const int* iColor, int iPlane);
// A planar face: iNormal holds one normal (iNormalCount 3). The six integers
// are reserved (0).
int Create3DPlanarFaceGP(const float* iCoordinates, int iCoordinateCount, const float* iNormal, int iNormalCount,
                         const int* iIndices, int iTriangleCount, int, int, int, int, int, int, const int* iColor);
// A face with one normal per vertex (iNormalCount == iCoordinateCount).
int Create3DFaceGP(const float* iCoordinates, int iCoordinateCount, const float* iNormals, int iNormalCount,
                   const int* iIndices, int iTriangleCount, int, int, int, int, int, int, const int* iColor);
int CreateLODs();
// Starts a new representation from a faceted file (ZYLSlpReader.h): one
// surface of kind 2, one face of all facets, coordinates times iUnitScale (> 0),
// each facet's normal on its three vertices; colour iColor, else the file's,
// else white. -1 leaves the current representation as it was.
int SLPToBagRep(const char* iPath, double iUnitScale, const int* iColor);
// Writes under a temporary name beside iPath and renames it over iPath; on
// failure no file of either name is left. -1 also when no representation is
// started.
int WriteVRP(const char* iPath);

// Cache. oSize: the cached file's size, 0 when the source is not cached.
int OpenToReadInCacheWrapper(const char* iSource, const char* iType, char* oCachePath, int* oSize);
int OpenToWriteInCacheWrapper(const char* iSource, const char* iType, char* oCachePath);
int SaveCacheWrapper(const char* iType);
// The cache folder: "LocalCacheDir" when set, else the environment variable
// ZYLCache when set, else "ZYLCache" (relative folders in the temporary
// directory). The two readers below look at the recorded entries of a type
// (the index) that are still files, whether the cache is on or off.
// Bytes used by the entries of the type in the cache folder (0 when none).
int64_t SizeUsedInCache(const char* iType);
// The entries of the type in the cache folder (iDirectory null) or in the
// cache kept in iDirectory: names and sizes in bytes as decimal texts, in
// name order. 0 on success; -1 (lists empty) for a bad type or a folder that
// holds no cache.
int ViewCache(const char* iType, const char* iDirectory, std::vector<ZYLString>& oNames,
              std::vector<ZYLString>& oSizes, int& oCount);

// Files. The split fills two buffers of ZYLMaxPath bytes: the folder (no
// trailing separator, "C:" at a drive's root, empty when none) and the name;
// when a part does not fit both are left empty and -1 is answered.
int ZYLSplitPathWrapper(const char* iPath, char* oDirectory, char* oName);
// Modes 0 exists, 2 writable, 4 readable; 0 when granted.
int ZYLFileAccessWrapper(const char* iPath, int iMode);
int ZYLCreateDirectoryWrapper(const char* iPath);
int ZYLDeleteFileWrapper(const char* iPath);

// Test support: drops the representation, forgets pending cache entries and
// re-reads ZYLVIEWEREXPORT_SCRIPT at the next use.
void ZYLViewerExportReset();
// The representation being built (null when none), for tests.
const ZYLVRPModel* ZYLViewerExportCurrent();

#endif
