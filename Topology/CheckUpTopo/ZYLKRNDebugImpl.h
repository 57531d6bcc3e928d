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
// The container services (the platform's ZYLKRNDebug::ZYLCreateKRNContainer
// and its neighbours) make, read, write and close factories with their root
// containers, and record each call in the current log book when it asks
// for an item. A container read is also copied, for the replay, to the
// file named after "KRNLOGBOOK" (extension replaced by ".NKRN",
// backslashes turned into slashes, kept inside the debug folder); the
// replay text names that file as a quoted, escaped string literal, so a
// name cannot add code to the replay program.
//
// Failures: a root container that cannot be made raises
// GeometryInternalError 0x20002 (0x20003 without its interface); a read
// that fails empties and frees the new container and raises its error
// again; a null factory given to a save or a close writes a
// " *** ERROR *** ..." line on the modeler's error output. The upward-link
// control reports as ZYLCXUpwardLinkControl.h says.
#ifndef ZYLKRNDebugImpl_h
#define ZYLKRNDebugImpl_h

#include <iosfwd>
#include <memory>
#include <string>

#include "ZYLKRNDebug.h"

class ZYLGeoFactory;
class ZYLGeoFactoryKRN;
class ZYLKRNContainer;
class ZYLKRNStream;
class ZYLKRNVersionDefinition;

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
  // text as a C++ string literal: quoted, with quotes, backslashes,
  // question marks (no trigraph) and control characters escaped.
  static std::string QuotedLiteral(const std::string& text);
  // The replay lines that load a container from fileName into item: a
  // block that opens with "    {" and closes with "    }".
  static std::string ReplayText(const std::string& item, const std::string& fileName);

  // --- container services (ZYLKRNDebugContainers.cpp); the factories
  // answered are the caller's, to close with CloseContainer.
  // A new factory of that resolution (not positive and finite: ZYLKRNError
  // InvalidInput).
  static ZYLGeoFactoryKRN* CreateContainer(double resolution);
  // A new factory read from a factory file's content; version receives the
  // version its container was written in.
  static ZYLGeoFactoryKRN* LoadContainer(std::istream& in, ZYLKRNVersionDefinition*& version);
  static ZYLGeoFactoryKRN* LoadRootContainer(ZYLKRNStream& stream, ZYLKRNVersionDefinition*& version);
  // The factory file's content (resolution and container) written to out.
  static void SaveContainer(ZYLGeoFactory* factory, std::ostream& out);
  // Frees the factory and its container.
  static void CloseContainer(ZYLGeoFactoryKRN* factory);

  // --- container files, in the debug folder (ZYLKRNDebugContainers.cpp)
  // Writes the factory (its resolution and container, the platform's
  // container file form) to fileName (flag: the caller's mark, not stored
  // here); a null factory, or one without container, raises the
  // null-pointer error.
  static void Save(ZYLGeoFactory* factory, const char* fileName, int flag);
  // A new factory read from a file Save wrote, with its resolution (a
  // container service: logged as a read); null when the file is missing or
  // not such a file (nothing is left).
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
  ZYLGeoFactoryKRN* _ZYLCreateKRNContainer(double resolution) override { return CreateContainer(resolution); }
  ZYLGeoFactoryKRN* _ZYLLoadKRNContainer(std::istream& in, ZYLKRNVersionDefinition*& version) override {
    return LoadContainer(in, version);
  }
  ZYLGeoFactoryKRN* _KRNLoadRootContainer(ZYLKRNStream& stream, ZYLKRNVersionDefinition*& version) override {
    return LoadRootContainer(stream, version);
  }
  void _ZYLSaveKRNContainer(ZYLGeoFactory* factory, std::ostream& out) override { SaveContainer(factory, out); }
  void _ZYLCloseKRNContainer(ZYLGeoFactoryKRN* factory) override { CloseContainer(factory); }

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
