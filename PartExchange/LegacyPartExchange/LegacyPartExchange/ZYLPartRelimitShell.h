// ZYLPartRelimitShell: an imported face cut out of the shell of its
// support's body. Each p-curve of the loops becomes an edge
// (ZYLPartEdgeOperator) split against the shell face it lies on; the kept
// pieces of a loop are merged end to end into a closed contour (the ends
// nearest each other, a gap of 10.0 or more closing the first two edges
// B1 to A2 all the same: a wrong contour fails its check and is not
// added); the shell is disconnected along the contours and the faces
// reached from a face met once by the outer contour (or the faces on the
// other side of the outer loop's first edge) make the result shell, added
// to the working body when it passes its check; the body is then frozen.
//
// Lifetime: the arrays stay the caller's; the operator is its caller's
// (CreatePartRelimitShell); the bodies belong to the factory.
// Failures: bad input to CreatePartRelimitShell raises ZYLHybInputError
// 0x20001; a loop keeping fewer than two edges ends the run with no
// result, its edges and split bodies removed and the shell's cuttings
// cleaned; errors of the topology are recorded as dump cause 11 and
// raised again by Run.
#ifndef ZYLPartRelimitShell_h
#define ZYLPartRelimitShell_h

#include "ZYLHybOperatorCx2.h"

#include <vector>

class ZYLBody;
class ZYLEdge;
class ZYLFace;
class ZYLPCurve;
class ZYLShell;
class ZYLVertex;

// One edge of the shell with the faces it bounds (the second null while
// it was met once).
struct ZYLPartAdjacentFaces {
  ZYLEdge* edge = nullptr;
  ZYLFace* first = nullptr;
  ZYLFace* second = nullptr;
};

class ZYLPartRelimitShell : public ZYLHybOperatorCx2 {
 public:
  ZYLPartRelimitShell(ZYLGeoFactory* iFactory, ZYLShell* iShell, ZYLPCurve** iPCurves, int iLoopCount,
                      int* iPCurvesPerLoop, int iOuterLoop, ZYLBody* iBody, ZYLBody* iWorkingBody);
  ~ZYLPartRelimitShell() override;
  int Run() override;

  static void ReportCuttingBeforeMerge(ZYLTopologicalOperator* iOperator, ZYLVertex* iVA, ZYLEdge* iEA, ZYLFace* iFA,
                                       ZYLVertex* iVB, ZYLEdge* iEB, ZYLFace* iFB);
  void ReportCuttingEdge(ZYLTopologicalOperator* iOperator, ZYLEdge* iEdge, ZYLFace* iFace);
  std::vector<ZYLPartAdjacentFaces> CreateListOfSharedEdges() const;
  ZYLShell* GetShell(ZYLFace* iFace);
  ZYLShell* GetShell(ZYLFace* iFace, ZYLFace* iReference1, ZYLFace* iReference2);

  int _HasExternalLoop;

 private:
  void Make();

  ZYLBody* _body;
  ZYLShell* _shell;
  ZYLPCurve** _pcurves;
  int _loopCount;
  int* _perLoop;
};

ZYLPartRelimitShell* CreatePartRelimitShell(ZYLGeoFactory* iFactory, ZYLShell* iShell, ZYLPCurve** iPCurves,
                                            int iLoopCount, int* iPCurvesPerLoop, int iOuterLoop, ZYLBody* iBody,
                                            ZYLBody* iWorkingBody, int iDoNotRun);

#endif
