// Process-wide settings of the subdivision engine: the boolean operator
// fills the parameters before a run and resets them after (through a
// ZYLSubdParametersScope, which puts the previous ones back on every exit
// path); every subdivision class reads them through GetParameters(). The
// process owns the parameters it makes or is handed by SetParameters, which
// hands the previous ones back to the caller; ZYLGGABooleanAtExit deletes
// them (registered with the mathematics' exit hook). The parameters also
// record the run's writable copies of frozen macro points (objects of the
// engine's factory, found again by tag): the session reset forgets them and
// removes those nothing took. Copying parameters or
// debug switches raises ZYLSubdInternalError 0x20001. The debug switches
// are named traces read through GetSubdDebug(). The engine's current
// geometric factory: IsFactorySet, GetFactory (ZYLSubdInternalError
// 0x2000d when none is set), SetFactory.
#ifndef ZYLSubdParameters_h
#define ZYLSubdParameters_h

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "ZYLLists.h"

#include "ZYLSubdBoolean.h"

class ZYLCXBody;
class ZYLCXCell;
class ZYLKRNContainer;
class ZYLMacroPoint;
class ZYLPoint;
class ZYLKRNActivateDebug;
class ZYLMTInterSurSur;
class ZYLSubdBoundingEdge;
class ZYLSubdConfusionLimitVertex;
class ZYLSubdEdgeCurveSurfaceData;
class ZYLSubdIntersectionVertex;
class ZYLSubdOccurence;
class ZYLCXLoop;
class ZYLCXShell;
class ZYLGeoFactory;
class ZYLKRNJournalList;
class ZYLSubdArrayOccurenceP;
class ZYLTrace;

// Called at the end of SimplifiedCompatible with this operand, the other,
// and the only-this, only-other and common results.
using ZYLSubdCheckValidityFunction = void (*)(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*,
                                              ZYLSubdArrayOccurenceP*, ZYLSubdArrayOccurenceP*);
// Whether two intersection vertices on two bounding edges couple; fills the
// edge-curve surface data of the coupling.
using ZYLSubdCouplingFunction = ZYLSubdBoolean (*)(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*,
                                                   ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                                   ZYLSubdEdgeCurveSurfaceData*&);

class ZYLSubdParameters {
 public:
  ZYLSubdParameters();
  virtual ~ZYLSubdParameters();
  ZYLSubdParameters(const ZYLSubdParameters&);
  ZYLSubdParameters& operator=(const ZYLSubdParameters&);

  // The marker of a confusion-limit vertex not known yet (owned).
  ZYLSubdConfusionLimitVertex* GetUnsetCLV() const { return _unsetCLV.get(); }

#define ZYLSUBD_PARAMETER(Type, Name, Default) \
 public:                                      \
  void Set##Name(Type value) { _##Name = value; } \
  Type Get##Name() const { return _##Name; }  \
                                              \
 private:                                     \
  Type _##Name = Default;
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ConfusionManagement, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(ZYLCXBody*, ActiveBody, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdCheckValidityFunction, CheckValidity, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdCouplingFunction, CouplingFunction, nullptr)
  ZYLSUBD_PARAMETER(ZYLCXShell*, ActiveShell, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, SubdSession, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLKRNJournalList*, Journal, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, VertexJournalling, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, EdgeJournalling, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, FaceJournalling, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ConditionalEdgeIntersection, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, DisconnectOnlyModelisableOccs, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(int, AttributeKeyForFacesToIntersect, 0)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ReportOnAdjacent, ZYLSubdFalse)
  ZYLSUBD_PARAMETER(int, AttributeKeyForFaceVsVolPosition, 0)
  ZYLSUBD_PARAMETER(int, TemporarySubdRemaining, 0)
  ZYLSUBD_PARAMETER(ZYLCXLoop*, LoopNotToIntersect, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, ManifoldReport, ZYLSubdTrue)
  ZYLSUBD_PARAMETER(int, MultiThread, 0)
  ZYLSUBD_PARAMETER(ZYLMTInterSurSur*, MultiThreadIntersector, nullptr)
  ZYLSUBD_PARAMETER(ZYLSubdBoolean, NoSimplif, ZYLSubdFalse)
#undef ZYLSUBD_PARAMETER

 public:
  // The run's inter-topology result list (not owned; null: none). Setting
  // it forgets what was learnt of the previous one's members.
  void SetInterTopoResult(ZYLSubdArrayOccurenceP* results);
  ZYLSubdArrayOccurenceP* GetInterTopoResult() const { return _interTopoResult; }
  // The occurrence's first entry leaves the inter-topology result list:
  // the position it had, -1 when it had none (or there is no list). The
  // objects of a run leave the list this way when they are destroyed, many
  // of them in a row, most not in it: once the searches made while the list
  // did not change (its change stamp) have walked a few times its length,
  // its members are indexed and each next answer is found there until
  // another change, so that a clean-up does not walk the whole list for
  // each object.
  int32_t LeaveInterTopoResult(ZYLSubdOccurence* occurrence);
  void SetInterTopoShells(ZYLCXShell* first, ZYLCXShell* second) { _interTopo[0] = first, _interTopo[1] = second; }
  void GetInterTopoShells(ZYLCXShell** first, ZYLCXShell** second) const {
    if (first) *first = _interTopo[0];
    if (second) *second = _interTopo[1];
  }
  // which 1 or 2: that operand's flag; any other value: both.
  void SetOptimizedUnion(int which, ZYLSubdBoolean value);
  // The flag of operand 1 or 2; Undetermined for any other value.
  ZYLSubdBoolean GetOptimizedUnion(int which) const;
  // The run's writable copy of a frozen macro point (what a frozen vertex
  // answers as its point while the run writes it, ZYLCXVertex::GetPoint):
  // made by the engine's factory on first need with the frozen one's
  // points, found again by its tag in its container afterwards (a copy
  // gone since is made anew). The frozen macro point is never written.
  // A plain point's copy is a macro point holding it.
  ZYLMacroPoint* RetrieveRunPoint(ZYLPoint* frozen);
  // Forgets the copies; those that nothing took (no user) leave their
  // container.
  void ResetRunPoints();
  // The watch of destroyed intersection vertices (not owned; null: none):
  // while one is set, every intersection vertex destroyed is added to it,
  // so that a walk holding vertices by address (the coupling of an edge's
  // vertices, whose reports may merge and destroy some of them at a
  // corner) knows which it must no longer touch. SetGoneWatch answers the
  // watch it replaces.
  using GoneVertices = std::unordered_set<const ZYLSubdIntersectionVertex*>;
  GoneVertices* SetGoneWatch(GoneVertices* gone) {
    GoneVertices* const previous = _gone;
    _gone = gone;
    return previous;
  }
  void NoteGone(const ZYLSubdIntersectionVertex* vertex) {
    if (_gone) _gone->insert(vertex);
  }
  // The concrete vertices at which a cut parted an edge (at a point
  // solution or at the end of a line of contact, where a boolean keeps no
  // vertex, or where an intersection edge arrives), kept
  // for the trim of its result: the simplification takes such a vertex
  // where it meets it on a face it simplifies. Known by address only and
  // never read through, so that a vertex gone since is never touched (it
  // is never met). A cut forgets those of the one before, and a trim those
  // it was given once it ends (ZYLSubdEdgeCutsEnd); the session
  // clean-up between the two leaves them.
  void NoteEdgeCut(const ZYLCXCell* vertex) { _edgeCuts.insert(vertex); }
  bool IsEdgeCut(const ZYLCXCell* vertex) const { return _edgeCuts.count(vertex) != 0; }
  void ResetEdgeCuts() { _edgeCuts.clear(); }

 private:
  struct ResultMembers;

  std::unique_ptr<ZYLSubdConfusionLimitVertex> _unsetCLV;
  ZYLSubdArrayOccurenceP* _interTopoResult = nullptr;
  // What LeaveInterTopoResult learnt of the list's members (null: nothing).
  std::unique_ptr<ResultMembers> _resultMembers;
  ZYLCXShell* _interTopo[2] = {nullptr, nullptr};
  ZYLSubdBoolean _optimizedUnion[2] = {ZYLSubdFalse, ZYLSubdFalse};
  std::unordered_map<const ZYLPoint*, std::pair<ZYLKRNContainer*, uint32_t>> _runPoints;
  GoneVertices* _gone = nullptr;
  std::unordered_set<const ZYLCXCell*> _edgeCuts;
};

// The debug switches: one named trace each (name, comment, getter, 1 when
// the kernel debug mode is switched on by an active getter). A switch is on
// when its trace is active; the getters answer 1 or 0. GetCheck also turns
// on the geometric operators' check mode.
#define ZYLSUBD_DEBUG_SWITCHES(Y)                                                        \
  Y(Dump, "ZYLSubdDump", "General Dump", 0)                                              \
  Y(DumpMacroPoint, "ZYLSubdDumpMP", "Trace POEC of MacroPoint", 0)                      \
  Y(Check, "ZYLSubdCheck", "Check Topology and Geometry", 1)                             \
  Y(Scar, "ZYLSubdScar", "Visual Check of the scar", 1)                                  \
  Y(BoxUV, "ZYLSubdBoxUV", "Visual Check of Edge's BoxUV", 0)                            \
  Y(FaceBox, "ZYLSubdFaceBox", "Dump des boites UV des Faces", 0)                        \
  Y(InflateBox, "ZYLSubdInflate", "Augmente les box UV des faces de 0.1", 0)             \
  Y(DumpEdge, "ZYLSubdDumpEdg", "Dump XYZ Coord of Edge's start/end", 0)                 \
  Y(Propag, "ZYLSubdPropag", "Dump propagation des peaux", 0)                            \
  Y(Project, "ZYLSubdProject", "Dump des Aretes de projection", 1)                       \
  Y(ClassCoherence, "ZYLSubdClassE", "Verifie l'ordre des IV au DisconnectClass", 0)     \
  Y(Inter, "ZYLSubdInter", "Inter Arete Arete", 0)                                       \
  Y(Report, "ZYLSubdReport", "Report et Missing", 0)                                     \
  Y(DumpCmp, "ZYLSubdDumpCmp", "Dump Composites", 0)                                     \
  Y(Graph, "ZYLSubdGraph", "Dump Graphe de disconnection des faces", 1)                  \
  Y(HomoTable, "ZYLSubdHTable", "Dump des HomogenizationTable", 1)                       \
  Y(NoSimplif, "ZYLSubdNoSimpl", "Pas de simplification du Body final", 0)               \
  Y(NoECSimplif, "ZYLSubdNoECSmp", "Pas de simplification des MergedCurves", 0)          \
  Y(DumpECSimplif, "ZYLSubdDumpEC", "Dump de la simplification des MergedCurves", 0)     \
  Y(ScarPos, "ZYLSubdScarPos", "Visual Check of the scar's position", 1)                 \
  Y(CheckFillet, "ZYLSubdChkFil", "Check Valide des Fillet", 0)                          \
  Y(NoAside, "ZYLSubdNoAside", "Pas d'optimisation encombrements plan/shell", 0)         \
  Y(PerfOn, "ZYLSubdPerfOn", "Affichage des Perfos des etapes du booleen", 0)            \
  Y(VisuHT, "ZYLSubdVisuHT", "Report visuel", 1)

class ZYLSubdDebug {
 public:
  enum Switch : int {
#define ZYLSUBD_DEBUG_ENUM(Getter, Name, Comment, Kernel) Switch##Getter,
    ZYLSUBD_DEBUG_SWITCHES(ZYLSUBD_DEBUG_ENUM)
#undef ZYLSUBD_DEBUG_ENUM
    SwitchCount
  };

  ZYLSubdDebug();
  virtual ~ZYLSubdDebug();
  ZYLSubdDebug(const ZYLSubdDebug&);
  ZYLSubdDebug& operator=(const ZYLSubdDebug&);

#define ZYLSUBD_DEBUG_GETTER(Getter, Name, Comment, Kernel) \
  short Get##Getter() const { return Get(Switch##Getter); }
  ZYLSUBD_DEBUG_SWITCHES(ZYLSUBD_DEBUG_GETTER)
#undef ZYLSUBD_DEBUG_GETTER

  // 1 when the switch's trace is active, else 0. An active Check turns on
  // the operators' check mode and the kernel debug mode; Scar, Project,
  // Graph, HomoTable, ScarPos and VisuHT turn on the kernel debug mode.
  short Get(Switch which) const;
  // The trace of a switch (for activating it by hand).
  ZYLTrace* GetTrace(Switch which) const;
  static const char* GetTraceName(Switch which);
  double GetMaxMergeTol() const { return 0.1; }

 private:
  std::unique_ptr<ZYLTrace> _traces[SwitchCount];
};

ZYLSubdParameters* GetParameters();
// A trim's scope: the edge cuts of the process's parameters are
// forgotten when it ends, on every exit.
class ZYLSubdEdgeCutsEnd {
 public:
  ZYLSubdEdgeCutsEnd() = default;
  ~ZYLSubdEdgeCutsEnd() { GetParameters()->ResetEdgeCuts(); }
  ZYLSubdEdgeCutsEnd(const ZYLSubdEdgeCutsEnd&) = delete;
  ZYLSubdEdgeCutsEnd& operator=(const ZYLSubdEdgeCutsEnd&) = delete;
};
// The process takes parameters over and hands the previous ones back (the
// caller owns them; null when there were none).
ZYLSubdParameters* SetParameters(ZYLSubdParameters* parameters);
// Deletes the process-wide parameters (none while a scope's are in force)
// and forgets them; answers 0. Harmless when called again.
int ZYLGGABooleanAtExit();
ZYLSubdDebug* GetSubdDebug();
// The process takes debug over and hands the previous switches back (null
// when they were the built-in ones, which are never deleted).
ZYLSubdDebug* SetSubdDebug(ZYLSubdDebug* debug);
// The kernel debug activator "Scar" of the engine.
ZYLKRNActivateDebug* GetActivateDebug();

// Measures around the engine's steps: hooks that do nothing.
void ZYLSubdPerfoMeasureStart(const char* text);
void ZYLSubdPerfoMeasureStop();
void ZYLSubdPerfoCumulMeasureInit(int index, const char* text);
void ZYLSubdPerfoCumulMeasureStart(int index);
void ZYLSubdPerfoCumulMeasureStop(int index);
void ZYLSubdPerfoCumulMeasureFinish(int index, int flag);

int IsFactorySet();
ZYLGeoFactory* GetFactory();
void SetFactory(ZYLGeoFactory* factory);


// The parameters of one run of the engine: a fresh set of parameters (the
// defaults) becomes the process-wide one for the scope's life, to be filled
// through Get(), except the check-validity callback, the coupling function
// and the multi-thread mode, which are carried over from the previous
// parameters (as the operator's cleaner keeps them between runs); the
// current geometric factory becomes factory when one is given. Both
// previous ones come back when the scope ends, however it ends.
class ZYLSubdParametersScope {
 public:
  explicit ZYLSubdParametersScope(ZYLGeoFactory* factory = nullptr);
  ~ZYLSubdParametersScope();
  ZYLSubdParametersScope(const ZYLSubdParametersScope&) = delete;
  ZYLSubdParametersScope& operator=(const ZYLSubdParametersScope&) = delete;
  ZYLSubdParameters& Get() { return _parameters; }

 private:
  ZYLSubdParameters _parameters;
  ZYLSubdParameters* _previous;
  ZYLGeoFactory* _previousFactory;
  bool _factorySet;
};

// The engine's current geometric factory is factory for the scope's life
// (null: none), and the previous one (or none) afterwards.
class ZYLSubdFactoryScope {
 public:
  explicit ZYLSubdFactoryScope(ZYLGeoFactory* factory);
  ~ZYLSubdFactoryScope();
  ZYLSubdFactoryScope(const ZYLSubdFactoryScope&) = delete;
  ZYLSubdFactoryScope& operator=(const ZYLSubdFactoryScope&) = delete;

 private:
  ZYLGeoFactory* _previous;
};

// --- debug queries: the faces around an edge, as subdivision faces or as
// interface faces with the shell they share.
class ZYLCXEdge;
class ZYLFace;
class ZYLShell;
class ZYLSubdArrayFaceP;
class ZYLSubdEdge;
class ZYLSubdFace;
class ZYLSubdIntersectionVertex;
// With shell: shell when it is face's left or right shell, else null.
// Without: face's only shell, null when it has two (or none).
ZYLCXShell* RetrieveShell(ZYLSubdFace* face, ZYLCXShell* shell);
// Appends the interface face of each face's concrete face (a face without
// one raises ZYLSubdInternalError 0x2000d) and answers the interface shell
// all of them share, null when none.
ZYLShell* ZYLSubdToInterface(ZYLSubdArrayFaceP* faces, ZYLListPtr<ZYLFace>& interfaces);
// Appends the face of every subdivision edge of edge's concrete edge that
// lies in one (an edge whose class is missing or no edge: 0x2000d).
void RetrieveSurroundings(ZYLSubdEdge* edge, ZYLSubdArrayFaceP* faces);
void RetrieveSurroundings(ZYLCXEdge* edge, ZYLSubdArrayFaceP* faces);
// The faces around the edge that holds vertex (mine) and around the edge
// that holds its twin (its), with the face that holds the intersection
// edge's twin once more unless already there; no twin 0x2000d.
void RetrieveSurroundings(ZYLSubdIntersectionVertex* vertex, ZYLSubdArrayFaceP* mine, ZYLSubdArrayFaceP* its);
// The same as interface faces, with the interface shell each list shares.
void RetrieveSurroundings(ZYLSubdIntersectionVertex* vertex, ZYLListPtr<ZYLFace>& mine, ZYLShell*& mineShell,
                          ZYLListPtr<ZYLFace>& its, ZYLShell*& itsShell);
// The face that holds the twin of the intersection edge through vertex;
// null when no intersection edge goes through it. Intersection edges do
// not give their twin yet (0x20011).
ZYLSubdFace* RetrieveIntersectorFace(ZYLSubdIntersectionVertex* vertex);

#endif
