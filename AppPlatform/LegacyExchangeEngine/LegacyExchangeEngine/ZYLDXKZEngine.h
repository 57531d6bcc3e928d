// The exchange engine: a migration engine (ZYLMMMEngine.h) whose model is
// made from exchange elements by the importers, and the model classes they
// make (ZYLDXKZFace, ZYLDXKZLoop, ZYLDXKZEdge, ZYLDXKZPCurve,
// ZYLDXKZSurface, ZYLDXKZCurve, ZYLDXKZShell, ZYLDXKZVolume). Each keeps
// the element or imported geometry it stands for; the surface and the curve
// ask their source for the C2 pieces (ZYLDXKZSurfaceSource,
// ZYLDXKZCurveSource, which the importers implement).
//
// Lifetime: the objects are made with new on the engine, which owns and
// deletes them; the elements are held by handler; the sources are not
// owned and must outlive the transfer that asks them.
// Failures: as the migration model (ZYLMMMError "InvalidInput" for a null
// engine, factory or source, or tolerances that are not positive).
#ifndef ZYLDXKZEngine_h
#define ZYLDXKZEngine_h

#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLMMMEngine.h"

class ZYLCurve;

class ZYLDXKZEngine : public ZYLMMMEngine {
 public:
  // Callers pass the resolution 0.001 and the gap 0.1.
  ZYLDXKZEngine(ZYLGeoFactory* factory, double resolution, double gap) : ZYLMMMEngine(factory, resolution, gap) {}
};

// What gives an imported surface's C2 pieces: the pieces in grid order
// (U outer), made in the engine's factory.
class ZYLDXKZSurfaceSource {
 public:
  virtual ~ZYLDXKZSurfaceSource() = default;
  virtual void CreateC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV) = 0;
};

// What gives an imported curve's C2 pieces.
class ZYLDXKZCurveSource {
 public:
  virtual ~ZYLDXKZCurveSource() = default;
  virtual void CreateC2(std::vector<ZYLCurve*>& pieces) = 0;
};

class ZYLDXKZSurface : public ZYLMMMSurface {
 public:
  ZYLDXKZSurface(ZYLDXKZSurfaceSource* source, ZYLMMMEngine* engine, ZYLMMMId id);
  ZYLDXKZSurfaceSource* GetSource() const { return _source; }

 protected:
  void MakeC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV, int flag) override;

 private:
  ZYLDXKZSurfaceSource* _source;
};

class ZYLDXKZCurve : public ZYLMMMObject {
 public:
  ZYLDXKZCurve(ZYLDXKZCurveSource* source, ZYLMMMEngine* engine, ZYLMMMId id);
  int GetType() const override { return ZYLMMMTypeCurve; }
  // The source's C2 pieces, asked once.
  const std::vector<ZYLCurve*>& GetC2Pieces();

 private:
  ZYLDXKZCurveSource* _source;
  bool _made = false;
  std::vector<ZYLCurve*> _pieces;
};

class ZYLDXKZFace : public ZYLMMMFace {
 public:
  ZYLDXKZFace(const ZYLBaseUnknown_var& face, ZYLMMMEngine* engine, ZYLMMMId id)
      : ZYLMMMFace(engine, id), _face(face) {}
  // The exchange face it stands for.
  const ZYLBaseUnknown_var& GetInputFace() const { return _face; }

 private:
  ZYLBaseUnknown_var _face;
};

class ZYLDXKZLoop : public ZYLMMMLoop {
 public:
  // The face is the loop's owner in the model; the loop is added to it by
  // AddLoop.
  ZYLDXKZLoop(const ZYLBaseUnknown_var& loop, ZYLMMMEngine* engine, ZYLDXKZFace* face, ZYLMMMId id)
      : ZYLMMMLoop(engine, id), _loop(loop), _face(face) {}
  const ZYLBaseUnknown_var& GetInputLoop() const { return _loop; }
  ZYLDXKZFace* GetFace() const { return _face; }

 private:
  ZYLBaseUnknown_var _loop;
  ZYLDXKZFace* _face;
};

class ZYLDXKZEdge : public ZYLMMMEdge {
 public:
  ZYLDXKZEdge(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMEdge(engine, id) {}
};

class ZYLDXKZPCurve : public ZYLMMMPCurve {
 public:
  ZYLDXKZPCurve(const std::vector<ZYLPCurve*>& pcurves, ZYLMMMEngine* engine, ZYLMMMId id, int reversed)
      : ZYLMMMPCurve(pcurves, engine, id, reversed) {}
};

class ZYLDXKZShell : public ZYLMMMShell {
 public:
  ZYLDXKZShell(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMShell(engine, id) {}
};

class ZYLDXKZVolume : public ZYLMMMVolume {
 public:
  ZYLDXKZVolume(ZYLMMMEngine* engine, ZYLMMMId id) : ZYLMMMVolume(engine, id) {}
};

#endif
