// The neutral migration model: surfaces (with their C2 pieces), p-curves,
// edges, loops, faces, shells and volumes, assembled by a converter and
// turned into a body by the engine's Transfer (ZYLMMMEngine.h).
//
// Layout. A face has a surface and a sense (1: the face's side is the
// surface's normal; -1 the other side) and loops of (edge, sense) uses; an
// edge has one p-curve object per face that uses it (two faces: two), each
// holding the modeler p-curves of that use (ZYLPCurve on the C2 pieces of
// the face's surface) and a sense. Directions are found again from the
// geometry when the model is transferred (a loop is chained through its
// points, its turn read in the parameter plane), so the senses are hints.
// Identifiers are the converter's (an exchange element's); objects of one
// identifier are one object for Find; 0 is no identifier.
//
// Lifetime: every object is made with new on an engine, which owns it from
// its construction and deletes it with itself; the model never owns
// modeler geometry (C2 pieces and p-curves stay the factory's).
// Failures: a null engine, and additions of null objects or senses other
// than 1 and -1, raise ZYLInputError (ZYLMMMError "InvalidInput").
#ifndef ZYLMMMObject_h
#define ZYLMMMObject_h

#include <cstdint>
#include <string>
#include <vector>

#include "ZYLError.h"

class ZYLMMMEngine;
class ZYLPCurve;
class ZYLSurface;

using ZYLMMMId = int64_t;

// "InvalidInput" (0x20001): /p1 the object or operation, /p2 what.
class ZYLMMMError : public ZYLInputError {
  ZYLDeclareError(ZYLMMMError, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0x20001 };
};
[[noreturn]] void ZYLMMMRaise(const char* op, const char* what, const char* file, int line);
#define ZYLMMMBadInput(op, what) ZYLMMMRaise((op), (what), __FILE__, __LINE__)

enum ZYLMMMType : int {
  ZYLMMMTypeSurface = 1,
  ZYLMMMTypeCurve = 2,
  ZYLMMMTypePCurve = 3,
  ZYLMMMTypeEdge = 4,
  ZYLMMMTypeLoop = 6,
  ZYLMMMTypeFace = 7,
  ZYLMMMTypeShell = 8,
  ZYLMMMTypeVolume = 9
};

class ZYLMMMObject {
 public:
  virtual ~ZYLMMMObject() = default;
  ZYLMMMObject(const ZYLMMMObject&) = delete;
  ZYLMMMObject& operator=(const ZYLMMMObject&) = delete;
  ZYLMMMId GetId() const { return _id; }
  virtual int GetType() const = 0;
  ZYLMMMEngine* GetEngine() const { return _engine; }

 protected:
  // Hands the object to the engine (null: InvalidInput).
  ZYLMMMObject(ZYLMMMEngine* engine, ZYLMMMId id);

 private:
  ZYLMMMEngine* _engine;
  ZYLMMMId _id;
};

// A surface of the model: its C2 pieces, made once (MakeC2) on the first
// request and kept.
class ZYLMMMSurface : public ZYLMMMObject {
 public:
  int GetType() const override { return ZYLMMMTypeSurface; }
  // The pieces in grid order (U outer), nU x nV of them (empty entries
  // allowed); made by MakeC2 on the first call.
  const std::vector<ZYLSurface*>& GetC2Pieces();
  int GetNumberOfPiecesU() const { return _nU; }
  int GetNumberOfPiecesV() const { return _nV; }
  // The pieces are asked again at the next request (the engine calls it
  // when a failed transfer removed them).
  void ForgetC2Pieces();

 protected:
  ZYLMMMSurface(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMObject(engine, id) {}
  // Fills the C2 pieces of the surface in the engine's factory (flag: kept
  // for the callers, 0).
  virtual void MakeC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV, int flag) = 0;

 private:
  bool _made = false;
  std::vector<ZYLSurface*> _pieces;
  int _nU = 0, _nV = 0;
};

// The modeler p-curves of one face's use of an edge, in order along the
// use, with a flag telling that they run against the edge.
class ZYLMMMPCurve : public ZYLMMMObject {
 public:
  ZYLMMMPCurve(const std::vector<ZYLPCurve*>& pcurves, ZYLMMMEngine* engine, ZYLMMMId id, int reversed);
  int GetType() const override { return ZYLMMMTypePCurve; }
  const std::vector<ZYLPCurve*>& GetPCurves() const { return _pcurves; }
  int IsReversed() const { return _reversed; }

 private:
  std::vector<ZYLPCurve*> _pcurves;
  int _reversed;
};

class ZYLMMMEdge : public ZYLMMMObject {
 public:
  ZYLMMMEdge(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMObject(engine, id) {}
  int GetType() const override { return ZYLMMMTypeEdge; }
  void AddPCurve(ZYLMMMPCurve* pcurve, short sense);
  const std::vector<std::pair<ZYLMMMPCurve*, short>>& GetPCurves() const { return _pcurves; }

 private:
  std::vector<std::pair<ZYLMMMPCurve*, short>> _pcurves;
};

class ZYLMMMLoop : public ZYLMMMObject {
 public:
  ZYLMMMLoop(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMObject(engine, id) {}
  int GetType() const override { return ZYLMMMTypeLoop; }
  void AddEdge(ZYLMMMEdge* edge, short sense);
  const std::vector<std::pair<ZYLMMMEdge*, short>>& GetEdges() const { return _edges; }

 private:
  std::vector<std::pair<ZYLMMMEdge*, short>> _edges;
};

class ZYLMMMFace : public ZYLMMMObject {
 public:
  ZYLMMMFace(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMObject(engine, id) {}
  int GetType() const override { return ZYLMMMTypeFace; }
  void SetSurface(ZYLMMMSurface* surface, short sense);
  ZYLMMMSurface* GetSurface() const { return _surface; }
  short GetSense() const { return _sense; }
  void AddLoop(ZYLMMMLoop* loop);
  const std::vector<ZYLMMMLoop*>& GetLoops() const { return _loops; }

 private:
  ZYLMMMSurface* _surface = nullptr;
  short _sense = 1;
  std::vector<ZYLMMMLoop*> _loops;
};

class ZYLMMMShell : public ZYLMMMObject {
 public:
  ZYLMMMShell(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMObject(engine, id) {}
  int GetType() const override { return ZYLMMMTypeShell; }
  void AddFace(ZYLMMMFace* face, short sense);
  const std::vector<std::pair<ZYLMMMFace*, short>>& GetFaces() const { return _faces; }

 private:
  std::vector<std::pair<ZYLMMMFace*, short>> _faces;
};

class ZYLMMMVolume : public ZYLMMMObject {
 public:
  ZYLMMMVolume(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMObject(engine, id) {}
  int GetType() const override { return ZYLMMMTypeVolume; }
  void AddShell(ZYLMMMShell* shell);
  const std::vector<ZYLMMMShell*>& GetShells() const { return _shells; }

 private:
  std::vector<ZYLMMMShell*> _shells;
};

#endif
