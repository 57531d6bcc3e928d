// ZYLKRNDebugImpl: the topology library's implementation of the modeler's
// debug queries (ZYLKRNDebug). Its constructor installs it, its destructor
// removes it; ZYLCX_NKRN_INIT makes the one instance of the process.
//
// Layout: four switches read from the environment when the instance is
// made ("ZYLCheckCurve", "CheckEdgeCurve", "CheckPOEC", "CheckUpwards":
// set means on), and the process-wide temporary-change flag of the
// upward-link control (0 at load). The upward-link control is on while
// "CheckUpwards" is on and the flag is 1.
//
// The replay helpers build the text that the log book records when a
// container is loaded: the file name from "KRNLOGBOOK" (extension
// replaced by ".NKRN", backslashes turned into slashes, kept inside the
// debug folder) written as a quoted, escaped string literal, so a name
// cannot add code to the replay program.
//
// Failures: none of its own; the upward-link control reports as
// ZYLCXUpwardLinkControl.h says.
#ifndef ZYLKRNDebugImpl_h
#define ZYLKRNDebugImpl_h

#include <memory>
#include <string>

#include "ZYLKRNDebug.h"

class ZYLGeoFactory;
class ZYLGeoFactoryKRN;
class ZYLKRNContainer;

class ZYLKRNDebugImpl : public ZYLKRNDebug {
 public:
  ZYLKRNDebugImpl();
  ~ZYLKRNDebugImpl() override;
  static ZYLKRNDebugImpl* _TheOne;
  static int _UpwardLinksTemporaryChange;

  // The replay file name for the log-book variable value (null or empty:
  // "KRNLOGBOOK.NKRN"): the part after the last dot following the last
  // backslash replaced by ".NKRN", backslashes turned into slashes, made
  // safe for the debug folder.
  static std::string ReplayFileName(const char* logbook);
  // text as a C++ string literal: quoted, with quotes, backslashes and
  // control characters escaped.
  static std::string QuotedLiteral(const std::string& text);
  // The replay lines that load a container from fileName into item: a
  // block that opens with "    {" and closes with "    }".
  static std::string ReplayText(const std::string& item, const std::string& fileName);

  // --- container files, in the debug folder (ZYLKRNDebugContainers.cpp)
  // Writes the factory (its resolution and container, the platform's
  // container file form) to fileName (flag: the caller's mark, not stored
  // here); a null factory, or one without container, raises the
  // null-pointer error.
  static void Save(ZYLGeoFactory* factory, const char* fileName, int flag);
  // A new factory read from a file Save wrote, with its resolution; null
  // when the file is missing or not such a file (nothing is left).
  static std::unique_ptr<ZYLGeoFactoryKRN> Load(const char* fileName);
  // With both given and the object in a container: "**>> Writing File
  // <name> ... " on the modeler's debug output, then the container to the file.
  static void WriteContainer(ZYLKRNObject* object, const char* fileName);
  static void WriteContainer(ZYLKRNContainer* container, const char* fileName);

 protected:
  int _CheckUpwardLinksIsOn() override;
  int _CheckUpwardLinksTemporaryChange(int value) override;
  int _CheckCurveActive() override { return _checkCurve; }
  int _CheckEdgeCurveActive() override { return _checkEdgeCurve; }
  int _CheckPOECActive() override { return _checkPOEC; }

 private:
  int _checkCurve = 0;
  int _checkEdgeCurve = 0;
  int _checkPOEC = 0;
  int _checkUpwards = 0;
};

// Installs the library's debug implementations (once; later calls do
// nothing) and registers their removal at the modeler's memory exit.
extern "C" void ZYLCX_NKRN_INIT();
// Deletes the installed implementations; answers 0.
int CXMODELDebugAtExit();

#endif
