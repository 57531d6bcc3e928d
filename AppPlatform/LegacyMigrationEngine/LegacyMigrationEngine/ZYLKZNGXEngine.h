// The migration engine of surfaces (ZYLKZNGXEngine) and the base of an
// imported surface's migration (ZYLKZNGXSurface).
//
// Migrate asks the surface for its C2 pieces (MakeC2, which the importer
// overrides), makes one face per piece bounded by the p-lines of its
// parameter rectangle, and sews neighbours along the borders they share
// (corners within the engine's gap are one vertex, a border between the
// same two corners one edge; a border that shrinks to a point is left
// out) through the migration model's transfer (ZYLMMMEngine.h): one shell
// of the pieces, a volume when it closes.
//
// Lifetime: the engine is owned by its maker (the output interface); the
// surfaces by theirs, holding the engine, which must outlive them. The body
// belongs to the factory; everything Migrate made goes with it, and
// nothing stays when it fails.
// Failures: a null factory or engine, or a gap that is not positive:
// ZYLMMMError "InvalidInput". A migration that makes no body answers 0
// (the engine's GetUnsuccessfullObjects says why).
#ifndef ZYLKZNGXEngine_h
#define ZYLKZNGXEngine_h

#include <vector>

#include "ZYLMMMEngine.h"

class ZYLKRNJournalList;
class ZYLSurface;

class ZYLKZNGXEngine : public ZYLMMMEngine {
 public:
  // Callers pass the gap 0.1; the journal is kept for them (may be null).
  ZYLKZNGXEngine(ZYLGeoFactory* factory, double gap, ZYLKRNJournalList* journal);
  ZYLKRNJournalList* GetJournal() const { return _journal; }
  // The body of the pieces (grid order, U outer; null entries left out),
  // made inside the caller's result scope; null when none is made.
  ZYLBody* SewPieces(const std::vector<ZYLSurface*>& pieces, int nU, int nV);

 private:
  ZYLKRNJournalList* _journal;
};

class ZYLKZNGXSurface {
 public:
  explicit ZYLKZNGXSurface(ZYLKZNGXEngine* engine);
  virtual ~ZYLKZNGXSurface() = default;
  ZYLKZNGXSurface(const ZYLKZNGXSurface&) = delete;
  ZYLKZNGXSurface& operator=(const ZYLKZNGXSurface&) = delete;
  ZYLKZNGXEngine* GetEngine() const { return _engine; }
  // Makes the body of the surface's pieces: 1 and the body, or 0 and null.
  int Migrate(ZYLBody*& body);

 protected:
  // The C2 pieces in grid order (U outer), nU x nV, made in the engine's
  // factory (flag: kept for the callers, 0).
  virtual void MakeC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV, int flag) = 0;

 private:
  ZYLKZNGXEngine* _engine;
};

#endif
