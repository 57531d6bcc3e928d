// The inventory protocol: the concrete topology objects and the
// subdivision objects below a body list themselves one line per object
// (Inventory(level, prefix)), or hand themselves to a KetchupServer (the
// current client, for one inventory at a time) that builds its own picture.
// With a client in mode 1 (ModeDump, text only) each object formats its
// line into LineOfDump and calls DumpLine; with a client in another mode
// it calls Create with itself and Link with its sub-objects instead of
// making a line; without client the line goes to the modeler's debug
// output after "| ". KetchupInventory writes each line to an output.
//
// A line: 3 blanks per level, the caller's prefix, the class word, the
// object's tag (the subdivision objects: their address, every digit of
// it) and "{n}" with its use count when that count is not 1, then the
// class's details. LineOfDump holds at most LineOfDumpSize characters: a
// longer line is cut at its end.
//
// Text functions of the enumerations: CXModelLOC, CXModelORI and
// CXModelBORI write into a caller's buffer of the given size (always
// terminated, cut when too small).
#ifndef ZYLKetchup_h
#define ZYLKetchup_h

#include <cstddef>
#include <cstdint>
#include <string>

#include "ZYLSubdBoolean.h"

class ZYLBaseUnknown;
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
  // The sense of a link: orientation 1, -1, none or unknown.
  enum Sens : int { SensDirect = 0, SensInverse = 1, SensUnknown = 2 };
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
  // The line being dumped, LineOfDumpSize characters at most.
  static std::string LineOfDump;
  static constexpr size_t LineOfDumpSize = 1024;

  // 1 when a client builds its own picture (a client in a mode other than
  // 1): objects call Create, Link and AttachGeo instead of making lines.
  static int Builds() { return client && action != ModeDump ? 1 : 0; }
  // Hands object's line over: cut into LineOfDump for the client's
  // DumpLine, or written to the debug output after "| " without client.
  static void DumpInventoryLine(const void* object, const std::string& line);
  // The sense of an orientation: 1 SensDirect, -1 SensInverse, others
  // SensUnknown.
  static Sens SensOf(int orientation);
  // The client's Link and AttachGeo when it builds (nothing for a null
  // object); Create of object on it.
  static void LinkChild(const void* parent, const void* child, Sens sens);
  static void AttachGeometry(const void* object, ZYLGeometry* geometry, Sens sens);
  template <class T>
  static void CreateOn(T* object) {
    if (Builds() && object) client->Create(object);
  }
};

// --- pieces of inventory lines
// printf-formatted text.
std::string KetchupFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// 3 blanks per level (none below 0).
std::string KetchupIndent(int level);
// "{n}" when count is not 1, else nothing.
std::string KetchupUseCount(uint32_t count);
// "0x" and every hexadecimal digit of a pointer-sized address.
std::string KetchupAddress(uintptr_t address);
inline std::string KetchupAddress(const void* object) { return KetchupAddress(reinterpret_cast<uintptr_t>(object)); }
// The class name of an object: its metaclass's, else its type's.
std::string KetchupClassName(const ZYLBaseUnknown* object);
// A geometric object as "class=tag{n} " (empty for null).
std::string KetchupObject(ZYLGeometry* geometry);
// A cell's geometry as "(oclass=tag)": o the orientation character,
// "()" without geometry.
std::string KetchupGeometry(ZYLGeometry* geometry, short orientation);
// The texts of CXModelORI, CXModelLOC and CXModelBORI.
std::string KetchupORI(short orientation);
std::string KetchupLOC(short location);
std::string KetchupBORI(int value);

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
