// The inventory protocol: the concrete cells of a body list themselves to
// a KetchupServer (the current client, for one inventory at a time). With
// action 1 each object formats its line into LineOfDump and calls
// DumpLine; with another action it calls Create with itself and Link for
// its sub-objects. KetchupInventory writes each line to an output.
//
// Text functions of the enumerations: CXModelLOC, CXModelORI and
// CXModelBORI write into a caller's buffer of the given size (always
// terminated, cut when too small).
#ifndef ZYLKetchup_h
#define ZYLKetchup_h

#include <cstddef>
#include <string>

#include "ZYLSubdBoolean.h"

class ZYLCXBody;
class ZYLCXEdge;
class ZYLCXFace;
class ZYLCXLoop;
class ZYLCXLump;
class ZYLCXShell;
class ZYLCXVertex;
class ZYLCXVertexInFace;
class ZYLCXVertexInVolume;
class ZYLCXVolume;
class ZYLCXWire;
class ZYLGeometry;
class ZYLKRNOutput;
class ZYLSubdBoundingEdge;
class ZYLSubdBoundingVertex;
class ZYLSubdFace;
class ZYLSubdVolume;

class KetchupServer {
 public:
  enum Sens : int { SensUnknown = 0, SensDirect = 1, SensInverse = -1 };
  enum Mode : int { ModeCreate = 0, ModeDump = 1 };

  virtual ~KetchupServer() = default;
  virtual void DumpLine(const void* object) = 0;
  virtual void Create(ZYLSubdFace*) {}
  virtual void Create(ZYLSubdVolume*) {}
  virtual void Create(ZYLCXVertex* object) = 0;
  virtual void Create(ZYLSubdBoundingVertex* object) = 0;
  virtual void Create(ZYLCXVertexInFace* object) = 0;
  virtual void Create(ZYLCXVertexInVolume* object) = 0;
  virtual void Create(ZYLCXEdge* object) = 0;
  virtual void Create(ZYLSubdBoundingEdge* object) = 0;
  virtual void Create(ZYLCXWire* object) = 0;
  virtual void Create(ZYLCXLoop* object) = 0;
  virtual void Create(ZYLCXFace* object) = 0;
  virtual void Create(ZYLCXShell* object) = 0;
  virtual void Create(ZYLCXVolume* object) = 0;
  virtual void Create(ZYLCXLump* object) = 0;
  virtual void Create(ZYLCXBody* object) = 0;
  virtual void Link(const void* parent, const void* child, Sens sens) = 0;
  virtual void AttachGeo(const void* object, ZYLGeometry* geometry, Sens sens) = 0;
  virtual void topoArray(const void*) {}

  // The current client (null: none) and its mode.
  static KetchupServer* client;
  static Mode action;
  // The line being dumped.
  static std::string LineOfDump;

  // The inventory line of object: depth "| " marks, name, kind and the
  // object's address in hexadecimal, handed to the current client's
  // DumpLine, or written to the debug output when there is no client.
  static void DumpInventoryLine(const void* object, int depth, const char* name, const char* kind);
};

class KetchupInventory : public KetchupServer {
 public:
  explicit KetchupInventory(ZYLKRNOutput* output) : _output(output) {}
  KetchupInventory(const KetchupInventory&) = default;
  KetchupInventory& operator=(const KetchupInventory&) = default;

  // Writes LineOfDump and an end of line to the output.
  void DumpLine(const void* object) override;
  void Create(ZYLCXVertex*) override {}
  void Create(ZYLSubdBoundingVertex*) override {}
  void Create(ZYLCXVertexInFace*) override {}
  void Create(ZYLCXVertexInVolume*) override {}
  void Create(ZYLCXEdge*) override {}
  void Create(ZYLSubdBoundingEdge*) override {}
  void Create(ZYLCXWire*) override {}
  void Create(ZYLCXLoop*) override {}
  void Create(ZYLCXFace*) override {}
  void Create(ZYLCXShell*) override {}
  void Create(ZYLCXVolume*) override {}
  void Create(ZYLCXLump*) override {}
  void Create(ZYLCXBody*) override {}
  using KetchupServer::Create;
  void Link(const void*, const void*, Sens) override {}
  void AttachGeo(const void*, ZYLGeometry*, Sens) override {}

 private:
  ZYLKRNOutput* _output;
};

// -1 "Inner ", 0 "Neutral", 1 "Outer ", 2 "Full ", 3 "In-3D ", 4 "In-2D ",
// 10 "Unknown", others "??? ".
void CXModelLOC(short location, char* buffer, size_t size);
// -1 "-", 1 "+", others "?".
void CXModelORI(short orientation, char* buffer, size_t size);
// -1 "False", 1 "True", 2 "Unset", others "???".
void CXModelBORI(ZYLSubdBoolean value, char* buffer, size_t size);

#endif
