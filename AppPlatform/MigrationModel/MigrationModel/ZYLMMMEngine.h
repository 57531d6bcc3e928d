// The migration engine: owner of a neutral model (ZYLMMMObject.h) and its
// transfer into a body of the factory.
//
// Transfer(root) takes the faces of the root (a face, a shell or a volume)
// and makes each one that it can on its surface's single C2 piece: every
// p-curve of its loops must lie on one piece (the p-curves of one use, cut
// where the edge's curve is not C2, are joined end to end into one
// p-NURBS), and each loop must close
// (its uses chained end to start within the gap tolerance, seam p-curves
// told apart in the parameter plane). The largest loop (by its area in
// the parameter plane) becomes the outer one, turned anticlockwise seen
// from the face's side (the surface's normal, or against it for a face of
// sense -1), holes clockwise: each face is made alone by TopologyOperators'
// skin operator (ZYLSkinOperator) from its loops' p-curves, within the gap
// tolerance, and a face the skin refuses is left out. The skinned faces
// are sewn through the B-rep builder (ZYLTopBrepBuilder): the uses of one
// edge (one identifier) become one edge, vertices within the gap tolerance
// one vertex. When every edge
// has two uses the shell closes a volume; otherwise the body is one open
// shell. Faces left out (several pieces, an open loop) are listed with their reasons by
// GetUnsuccessfullObjects. Transfer answers null, with the root listed,
// when no face is made, an edge has more than two uses or runs between
// different vertices on its faces, or the body fails its check-up (any
// offence of the body's check); nothing it made then stays in the factory.
// On success everything it made (C2 pieces included) belongs to the body,
// so removing the body removes it all.
//
// Lifetime: objects are made on the engine and deleted with it (Find
// answers them by identifier); the body belongs to the factory.
// Failures: a null factory or tolerances that are not positive raise
// ZYLMMMError "InvalidInput"; a null root the same. Errors of the factory
// and the builder while a body is made pass through after the engine has
// removed what it made.
#ifndef ZYLMMMEngine_h
#define ZYLMMMEngine_h

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZYLMMMObject.h"

class ZYLBody;
class ZYLGeoFactory;

class ZYLMMMEngine {
 public:
  // resolution: the 3D tolerance of the checks; gap: the largest distance
  // closed when loops are chained and vertices merged.
  ZYLMMMEngine(ZYLGeoFactory* factory, double resolution, double gap);
  virtual ~ZYLMMMEngine();
  ZYLMMMEngine(const ZYLMMMEngine&) = delete;
  ZYLMMMEngine& operator=(const ZYLMMMEngine&) = delete;

  ZYLGeoFactory* GetFactory() const { return _factory; }
  double GetResolution() const { return _resolution; }
  double GetGap() const { return _gap; }
  // The first object made with the identifier (0 and unknown: null).
  ZYLMMMObject* Find(ZYLMMMId id) const;
  // A new body of the factory, or null (see above). Virtual: an engine
  // derived by its user may look at or change what comes out.
  virtual ZYLBody* Transfer(ZYLMMMObject* root);
  // The objects the last Transfer left out, each with its reason and its
  // surface (null when none); answers their count.
  int GetUnsuccessfullObjects(std::vector<ZYLMMMObject*>& objects, std::vector<std::string>& errors,
                              std::vector<ZYLMMMObject*>& geometries) const;

 protected:
  // The transfer inside the caller's result scope (ZYLTopResultScope),
  // which keeps the body or discards what was made.
  ZYLBody* TransferInScope(ZYLMMMObject* root);

 private:
  friend class ZYLMMMObject;
  friend class ZYLMMMTransfer;
  void Adopt(ZYLMMMObject* object);

  ZYLGeoFactory* _factory;
  double _resolution;
  double _gap;
  std::vector<std::unique_ptr<ZYLMMMObject>> _objects;
  std::unordered_map<ZYLMMMId, ZYLMMMObject*> _byId;
  struct Failure {
    ZYLMMMObject* object;
    std::string error;
    ZYLMMMObject* geometry;
  };
  std::vector<Failure> _failures;
};

#endif
