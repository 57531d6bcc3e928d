// ZYLSubdFace: a subdivision cell of dimension 2: its concrete face (the
// class, a counted reference), its support surface, its domains (the
// face's located domains: loops and vertices in face with their
// locations, the face as their owner), its orientation
// against the class, its left and right shells, its orientation against
// the material, its confused face and its container.
// ZYLSubdBoundingFace: a subdivision face that bounds a volume; it keeps
// the uses of its face by shells (ZYLCXUpwardFace, one orientation link
// per use) beside the left and right shell.
#ifndef ZYLSubdFace_h
#define ZYLSubdFace_h

#include "ZYLCXLocatedDomains.h"
#include "ZYLCXUpwardLinks.h"
#include "ZYLSubdUpperDimContainer.h"

class ZYLCXLoop;
class ZYLCXShell;
class ZYLSurface;

class ZYLSubdFace : public ZYLSubdUpperDimContainer {
 public:
  ZYLSubdFace() = default;
  explicit ZYLSubdFace(ZYLSurface* surface) : _surface(surface) {}
  ~ZYLSubdFace() override;

  int32_t GetDimension() override { return 2; }
  ZYLCXCell* GetClass() override { return _class; }
  ZYLCXCell* RetrieveClass() override { return _class; }
  ZYLSubdOccurence* RetrieveConfusedOccurence() override;
  void SetContainer(ZYLSubdOccurence* container) override { _container = container; }
  ZYLSubdOccurence* GetContainer() override { return _container; }
  int32_t GetContainerDimension() override { return _containerDimension; }
  void SetContainerDimension(int32_t dimension) override { _containerDimension = dimension; }
  ZYLSubdBoolean GetIsoDimContainer() override {
    return _container ? (_containerDimension == 0 ? ZYLSubdTrue : ZYLSubdFalse) : ZYLSubdUnset;
  }
  short GetOriVsClass() override { return _oriVsClass; }
  ZYLSubdBoolean RetrieveOriVsMaterial() override { return _oriVsMaterial; }
  // 1 when the face has contents of any dimension or one of its loops is
  // touched, else -1.
  ZYLSubdBoolean IsTouched() override;

  // The concrete face (raises 0x2000d when cell is not a face); it owns
  // the domains list.
  virtual void SetClass(ZYLCXCell* cell);
  // 0, 1 and -1 stored as such, any other value as 2.
  void SetOriVsClass(short orientation) {
    _oriVsClass = (orientation == 0 || orientation == 1 || orientation == -1) ? orientation : short{2};
  }
  // Cuts the face along its cutting edges into pieces (its status); the
  // loops' work (0x20011 until then).
  virtual ZYLSubdStatus CutSelfOnEdges(ZYLSubdArrayOccurenceP* pieces);
  // The flatten counter; GetFlattened: 1 when it is not 0, else -1.
  void SetNbFlatten(int16_t count) { _nbFlatten = count; }
  int16_t GetNbFlatten() const { return _nbFlatten; }
  ZYLSubdBoolean GetFlattened() const { return _nbFlatten != 0 ? ZYLSubdTrue : ZYLSubdFalse; }
  // One more flattened edge (1) or one less (-1); another value, or a
  // count that would leave 0 to 128, raises 0x2000d with the count kept.
  void SetFlattened(ZYLSubdBoolean flattened);
  void SetOriVsMaterial(ZYLSubdBoolean orientation) { _oriVsMaterial = orientation; }
  ZYLSurface* GetSupportSurface() const { return _surface; }
  void SetSupportSurface(ZYLSurface* surface) { _surface = surface; }
  const ZYLCXLocatedDomains& GetDomains() const { return _domains; }
  ZYLCXLocatedDomains& GetDomains() { return _domains; }
  void SetShells(ZYLCXShell* left, ZYLCXShell* right) { _left = left, _right = right; }
  ZYLCXShell* GetLeftShell() const { return _left; }
  ZYLCXShell* GetRightShell() const { return _right; }
  ZYLSubdFace* GetConfusedFace() const { return _confused; }
  // Links both ways (null unlinks).
  void LinkConfusedFace(ZYLSubdFace* face);
  // Makes surface the face's support (null detaches): the same surface
  // changes nothing; otherwise the class takes a reference on the new
  // surface before it lets the old one go (each when it exists) and the
  // face forgets its box.
  void AttachSurface(ZYLSurface* surface);
  // Every loop updates its touched state from its edges
  // (ZYLCXEdgeDomain::UpdateTouched); the class is touched when any loop
  // is. A face without loops raises 0x2000d.
  void UpdateTouched();

  // --- loops and contents two dimensions down
  // The loop takes this face, orientation as its orientation against the
  // face and location 1 (external) or -1 (internal), then joins the
  // domains under that location. A null loop raises 0x2000d.
  void LinkExternalLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation);
  void LinkInternalLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation);
  // The loop forgets its face and leaves the domains (a loop not held
  // changes nothing but its face). A null loop raises 0x2000d.
  void UnlinkExternalLoop(ZYLCXLoop* loop);
  void UnlinkInternalLoop(ZYLCXLoop* loop);
  // The vertices that cut the face (container dimension 2); the array is
  // owned, the contents are not.
  ZYLSubdArrayOccurenceP* GetLower2DimContents() override { return _lower2Contents; }
  int32_t GetLower2DimContentsCount() override;
  // Appends content (container: this face, dimension 2); null or this face
  // raises 0x2000d.
  void LinkLower2DimContent(ZYLSubdOccurence* content) override;
  // Removes content (container: none, dimension -1); no array or a null
  // content raises 0x2000d.
  void UnlinkLower2DimContent(ZYLSubdOccurence* content) override;

  // The box of the face in its surface's parameters: the box of its first
  // loop of location 1 (the loop keeps it; a box the loop already holds is
  // borrowed as it is), marked inflatable. A box new to the loop is grown
  // by 0.1 under the debug switch InflateBox and cut down to the surface's
  // limits. The face does not keep it in its own box field. Raises
  // ZYLSubdInternalError 0x2000d (Abort) when the face already holds a box
  // of its own, has no such loop, or the loop's box has no parameter part.
  ZYLSubdBoundingBox* CalculateBoxOnSupport() override;
  // Deletes the face's own box and the box of its first loop of location 1.
  void ResetBoundingBox() override;

 protected:
  // Stores the class (a face, else 0x2000d) without telling it; a face
  // becomes the owner of the domains list.
  void StoreClass(ZYLCXCell* cell);

 private:
  ZYLCXCell* _class = nullptr;
  ZYLSurface* _surface = nullptr;
  ZYLCXLocatedDomains _domains;
  ZYLSubdFace* _confused = nullptr;
  ZYLCXShell* _left = nullptr;
  ZYLCXShell* _right = nullptr;
  ZYLSubdOccurence* _container = nullptr;
  int32_t _containerDimension = -1;
  short _oriVsClass = 2;
  int16_t _nbFlatten = 0;
  ZYLSubdBoolean _oriVsMaterial = ZYLSubdUnset;
  void LinkLoop(ZYLCXLoop* loop, ZYLSubdBoolean orientation, short location, int line);
  void UnlinkLoop(ZYLCXLoop* loop, int line);
  ZYLSubdArrayOccurenceP* _lower2Contents = nullptr;
};

class ZYLSubdBoundingFace : public ZYLSubdFace {
 public:
  using ZYLSubdFace::ZYLSubdFace;
  // The shell on each side of the face (not counted).
  void SetLeftShell(ZYLCXShell* shell) { SetShells(shell, GetRightShell()); }
  void SetRightShell(ZYLCXShell* shell) { SetShells(GetLeftShell(), shell); }
  // The shells that use the face, each with its orientation in the shell.
  const ZYLCXUpwardFace& GetShellUses() const { return _shellUses; }
  ZYLCXUpwardFace& GetShellUses() { return _shellUses; }
  const ZYLCXUpwardFace& GetUpwardTopology() const { return _shellUses; }
  // The shell of the face that the subdivision stands in: the active shell
  // for a face between two shells (it must be one of them, else 0x2000d),
  // else the face's one shell (null without any). Without active shell,
  // the one of the two that is among the intersection's shells (null when
  // neither is; both, or no intersection shell, raise 0x2000d).
  ZYLCXShell* DetermineShell() const;
  // The intersection skin that shares the face (null while none does) and
  // the face's orientation against it (unset 2 until a skin links it).
  ZYLSubdUpperDimContainer* GetShared() const { return _shared; }
  void SetShared(ZYLSubdUpperDimContainer* skin) { _shared = skin; }
  ZYLSubdBoolean GetOriVsShared() const { return _oriVsShared; }
  void SetOriVsShared(ZYLSubdBoolean orientation) { _oriVsShared = orientation; }
  // The left and the right shell (either may be null).
  void RetrieveShells(ZYLCXShell*& first, ZYLCXShell*& second) override {
    first = GetLeftShell();
    second = GetRightShell();
  }

 private:
  ZYLCXUpwardFace _shellUses;
  ZYLSubdUpperDimContainer* _shared = nullptr;
  ZYLSubdBoolean _oriVsShared = ZYLSubdUnset;
};

#endif
