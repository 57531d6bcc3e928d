// The data plug of the entity-model store: the base of the persistence
// plug-in that reads, writes and converts models and makes the plugs of
// entities. The store does none of this itself; it calls the plug-in that
// ZYLMODataPlug::_DataPlugIn points to, or loads one with LoadZYLMODataPlug.
//
// Switches: the six process-wide integers below are set by the plug-in's
// factory from the environment. Debug lines: the store and the plug-in write
// a line on standard output (flushed at once) only when _SoftLevel is at most
// the line's threshold; DebugInit sets _SoftLevel once, while it is -1 or -2,
// from the variable ZYLMO_SOFTLEVEL (ours; unset: 99999, nothing printed);
// setting _SoftLevel back to -1 makes the next line read it again.
// A line is indented by two blanks per unit of _DebugLevel and starts with
// "--> ::" (entering; the depth grows), "<-- ::" (leaving), "<** ::" (leaving
// on failure; the depth shrinks first) or "<-> ::" (a single line).
//
// Lifetime: _DataPlugIn is not owned by the store; whoever installs a plug-in
// keeps it alive while installed and puts the previous one back.
#ifndef ZYLMODataPlug_h
#define ZYLMODataPlug_h

#include <cstdarg>

class ZYLMOEntity;
class ZYLMOModel;
class ZYLMOPlug;

class ZYLMODataPlug {
 public:
  ZYLMODataPlug() = default;
  ZYLMODataPlug(const ZYLMODataPlug&) = default;
  ZYLMODataPlug& operator=(const ZYLMODataPlug&) = default;
  virtual ~ZYLMODataPlug();

  // Attaches `iPlug` to `iEntity` (null: detaches it from its entity).
  virtual void synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) = 0;
  // Makes the plug of an entity, of late type `iName1` under `iName2`.
  virtual void DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, ZYLMOPlug*& oPlug) = 0;
  // Reads the model stored under `iName` (from the roll file when iForRoll is
  // 1); 0 on success, 1 with oError set.
  virtual int ZYLMOModelRead(const char* iName, ZYLMOModel*& oModel, int& oError, int iForRoll) = 0;
  // Writes the model under `iName`; 0 on success, 1 with oError set.
  virtual int ZYLMOModelWrite(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat,
                              int iIntFormat, int& oError, int iRoll) = 0;
  // Reports a fatal error of the model routines.
  virtual void Errmsg_panel(int iAbend, int iValue, const char* iText) = 0;

  static ZYLMODataPlug* _DataPlugIn;
  static int _SoftLevel;
  static int _DebugLevel;
  static void DebugInit();

  static int ZYLMO_DETECT_TEMPORARY;
  static int ZYLMODataBasicsDEBUG;
  static int ZYLMODataBasicsMUTATE;
  static int ZYLMODataFormatDEBUG;
  static int ZYLMOERRMSG;
  static int ZYLMODataFormatTYPE;
};

// Loads the plug-in library "LegacyPersistence" (a bare name, from the
// library folder only) and calls its GetDataPlug; null when it is absent.
// Answers _DataPlugIn when one is installed.
ZYLMODataPlug* LoadZYLMODataPlug();

// Debug lines (ours). Marks of a line.
enum class ZYLMODebugMark { Enter, Leave, LeaveFailed, Inside };
// True when lines of this threshold are written (runs DebugInit first).
bool ZYLMODebugOn(int iThreshold);
// Writes one line when ZYLMODebugOn (iThreshold).
void ZYLMODebugLine(int iThreshold, ZYLMODebugMark iMark, const char* iFormat, ...)
    __attribute__((format(printf, 3, 4)));
// Thresholds of the store's own lines.
constexpr int ZYLMODebugModel = 6;     // model read, write, plugs
constexpr int ZYLMODebugLifeCycle = 64;

#endif
