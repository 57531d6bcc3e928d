// ZYLSimplifyManager: rebuilds objects of one container around supports
// that replace others (a surface replaced by an identical one with the
// parameter transformation between them, a curve by one it lies on).
//
// Use: Add objects with the images they are to be replaced by (an object
// given as its own image stays in place; see ZYLTransfoManager::Add), set
// the parameter transformations of the replaced surfaces (SetTransfoUV),
// Add without image the objects to rebuild, Run, then read the images
// (ReadImage) and write the report (WriteReport). AddCopied adds an object
// to rebuild that is copied even though it could move in place.
//
// Run rebuilds each object added without image, in the order they were
// added: one that moves in place (IsMovedInPlace, the topology objects) and
// was not added by AddCopied stays itself and takes new images of
// everything it references; another is copied. Everything reached from
// an object being rebuilt gets an image of its own: its imposed image when
// it has one, else a new copy in the container (the identity
// transformation: copies of p-curves and points lying on a replaced
// surface or curve go through its parameter transformation). Each object
// is rebuilt once, however often it is reached. After Run, ReadImage of an
// object never reached answers the object itself.
//
// Lifetime: one manager per rebuild, on the caller's stack; it owns the
// transformations and nothing of the container. The replaced objects are
// left to their container (they go when nothing uses them any more).
//
// Failures: a null factory raises ZYLKRNError InvalidInput; ReadImage of
// an object added without image before Run raises InvalidInput. An error
// raised while Run makes copies frees every object Run made (the objects
// rebuilt in place take their new images only once all of them are made)
// and is raised again; the manager cannot be used afterwards.
#ifndef ZYLSimplifyManager_h
#define ZYLSimplifyManager_h

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "ZYLCloneManager.h"

class ZYLKRNJournalList;

class ZYLSimplifyManager : public ZYLTransfoManager {
 public:
  explicit ZYLSimplifyManager(ZYLGeoFactory* factory);
  ~ZYLSimplifyManager() override;

  // Adds an object for Run to copy, whether it moves in place or not
  // (null ignored).
  void AddCopied(ZYLKRNObject* object);

  // Rebuilds the objects added without image (above); does nothing the
  // second time.
  void Run();

  // Report flags: every replaced object, or only the topology cells.
  enum : int { ReportEveryObject = 0, ReportCells = 1 };
  // The type code family of the topology cells (hierarchical, depth 2).
  static constexpr uint32_t CellTypeCode = 0x09000002u;
  // One item of reportType per object Run replaced by a new one, in the
  // order Run made them (old object -> its image), through the objects'
  // interfaces; flag ReportCells keeps the cells only. Nothing for a null
  // journal or before Run; an invalid type raises as the journal does.
  // An item holds what the transformation manager's does (one old object,
  // its one image); the objects that stay their own image (the rebuilt
  // roots, the imposed images) are never reported, whatever the flag.
  void WriteReport(ZYLKRNJournalList* journal, int reportType, int flag) override;

  // The objects Run replaced, with their images, in order.
  const std::vector<std::pair<ZYLKRNObject*, ZYLKRNObject*>>& GetReplaced() const { return _replaced; }

 protected:
  ZYLKRNObject* MakeImage(const ZYLKRNObject* object) override;
  int SharesUnaddedObjects() const override { return _running ? 0 : 1; }

 private:
  bool _running = false;
  std::set<const ZYLKRNObject*> _copied;
  bool _ran = false;
  std::vector<std::pair<ZYLKRNObject*, ZYLKRNObject*>> _replaced;
};

#endif
