// The conversion dump: for each imported face followed, a text file
// "<prefix>_<face name>.dgc" saying what was received, what was built and
// why it failed.
//
// Process-wide state (one thread, no lock): the level (0: off), the prefix
// and the current face record. DXDumpInit reads DXDUMPKRN at each output
// initialisation: unset gives level 0 and no prefix; set, level 1, or the
// integer its leading digits give. DXDumpNewFace replaces the current
// record. Callers record only when the level is not 0 and a record exists.
//
// A record holds boundaries (SetBoundaryCount), each with edges
// (SetEdgeCount); operations on the current boundary or edge do nothing
// when there is none (before the counts are set, or past them). Failure
// causes are codes 0 to 19 (ZYLDXDumpCause); WriteReport writes the file
// (a successful face at levels 4 and 5 only, details at levels 1, 3, 5); a
// file that cannot be opened is skipped without error.
#ifndef ZYLDXDumpFace_h
#define ZYLDXDumpFace_h

#include <memory>
#include <string>
#include <vector>

// The failure causes of the dump.
enum ZYLDXDumpCause : int {
  ZYLDXCauseUndetermined = 0,
  ZYLDXCauseWrongSeamSide = 1,
  ZYLDXCauseNoProjection = 2,
  ZYLDXCauseNoIntersection = 3,
  ZYLDXCauseNoConfusion = 4,
  ZYLDXCauseSurfaceType = 5,
  ZYLDXCauseOpen2D = 6,
  ZYLDXCauseNoSurface = 7,
  ZYLDXCauseNoPCurves = 8,
  ZYLDXCauseException = 9,
  ZYLDXCauseNoStartEdge = 10,
  ZYLDXCauseRelimitShell = 11,
  ZYLDXCauseCurveType = 12,
  ZYLDXCauseNo3DCurve = 13,
  ZYLDXCauseOpen3D = 14,
  ZYLDXCauseMigrationCreate = 15,
  ZYLDXCauseMigrationTransfer = 16,
  ZYLDXCauseCheck = 17,
  ZYLDXCauseOuterLoop = 18,
  ZYLDXCauseSinglePCurve = 19,
};
constexpr int ZYLDXDumpCauseCount = 20;
// The text of a cause ("" outside the table).
const char* ZYLDXDumpCauseText(int iCode);

// The pcurve attempt methods.
enum ZYLDXDumpMethod : int { ZYLDXNoPCurve = 0, ZYLDXConfusion = 1, ZYLDXProjection = 2, ZYLDXIntersection = 3 };

class ZYLDXDumpFace {
 public:
  ZYLDXDumpFace(const char* iPrefix, const char* iFaceIdentifier);

  void SetSurfaceType(const char* iText);
  void SetClosedInU(int iFlag) { _closedU = iFlag; }
  void SetClosedInV(int iFlag) { _closedV = iFlag; }
  void SetCreatedSurfaceCount(int iCount) { _createdSurfaces = iCount; }
  void SetReversed() { _reversed = 1; }
  // Allocates iCount boundaries (none below 1); the current one is the first.
  void SetBoundaryCount(int iCount);
  void NextBoundary();
  void AddBoundaryCause(int iCode);
  void SetEdgeCount(int iCount);
  // The next edge of the current boundary, back to the first after the last.
  void NextEdge();
  void SetEdgeInputCurveType(const char* iText);
  void SetEdgeModelerCurveType(const char* iText);
  void SetEdgeCurveCount(int iCount);
  void AddEdgePCurve(int iHasInit, const double iInit[2], const double iStart[2], const double iEnd[2], int iMethod,
                     int iPartial);
  void AddEdgeInitPoint(int iHasInit, const double iInit[2]);
  void SetEdgeCurveOrientation(int iOrientation);
  void SetEdgeLoopOrientation(int iOrientation);
  void AddEdgeCause(int iCode);
  void AddFaceCause(int iCode);
  // Writes the face's file (see above) at the current dump level.
  void WriteReport(int iSuccess);

  // Read access (tests and callers).
  const std::string& GetFaceName() const { return _faceName; }
  int GetCurrentBoundary() const { return _currentBoundary; }
  int GetCurrentEdge() const;
  const std::vector<int>& GetFaceCauses() const { return _causes; }
  // The file WriteReport writes: beside the prefix, a separator of the face
  // name written '_'.
  std::string GetFileName() const;

 private:
  struct PCurve {
    int hasInit = 0;
    int method = 0;
    int partial = 0;
    double init[2] = {0, 0};
    double start[2] = {0, 0};
    double end[2] = {0, 0};
  };
  struct Edge {
    int curves = 0;
    std::unique_ptr<std::string> inputType;
    std::unique_ptr<std::string> modelerType;
    std::vector<PCurve> pcurves;
    std::vector<int> causes;
    int loopOrientation = 0;
    int curveOrientation = 0;
  };
  struct Boundary {
    int currentEdge = 0;
    int edgeCount = 0;
    std::vector<Edge> edges;
    std::vector<int> causes;
  };
  Boundary* CurrentBoundary();
  Edge* CurrentEdge();

  std::string _prefix;
  std::string _faceName;
  std::unique_ptr<std::string> _surfaceType;
  int _closedU = 0;
  int _closedV = 0;
  int _createdSurfaces = 0;
  int _reversed = 0;
  int _currentBoundary = -1;
  std::vector<Boundary> _boundaries;
  std::vector<int> _causes;
};

// Reads DXDUMPKRN and sets the level and the prefix (see above).
void DXDumpInit(const char* iName);
// Replaces the current face record.
void DXDumpNewFace(const char* iIdentifier);
int DXDumpGetLevel();
const char* DXDumpGetPrefix();
// The current face record, or null.
ZYLDXDumpFace* DXDumpGetFace();
// Records a face cause when the dump is on and a record is current.
void DXDumpAddFaceCause(int iCode);
// Frees the record and sets the level to 0 (end of a run, tests).
void DXDumpReset();

#endif
