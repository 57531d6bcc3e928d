// ZYLSubdOccurence: the base of the subdivision cells. An occurrence stands
// for one concrete cell (its class) inside one boolean operation and may
// contain occurrences of its own dimension (iso-dimension contents, kept
// here), of one dimension less and of two dimensions less (kept by the
// subclasses), and knows its container and the container's dimension
// (0 same, 1 one more, 2 two more, -1 none).
//
// Operations that a kind of occurrence does not provide raise
// ZYLSubdInternalError 0x20002 (VirtualMethodCallIllegal). Copying raises
// 0x20001. The occurrence owns its contents array, not the contents.
#ifndef ZYLSubdOccurence_h
#define ZYLSubdOccurence_h

#include <cstdint>

#include "ZYLSubdEnums.h"

class ZYLCXCell;
class ZYLCXTopology;
class ZYLSubdArrayOccurenceP;
class ZYLSubdBoundingBox;

class ZYLSubdOccurence {
 public:
  ZYLSubdOccurence() = default;
  virtual ~ZYLSubdOccurence();
  ZYLSubdOccurence(const ZYLSubdOccurence&);
  ZYLSubdOccurence& operator=(const ZYLSubdOccurence&);

  virtual ZYLSubdOccurence* CloneSelf();
  // Unlinks the occurrence from its class and from its iso-dimension
  // contents; subclasses unlink their own links first.
  virtual void Isolate();
  virtual void Destroy(ZYLSubdArrayOccurenceP* pieces);
  virtual ZYLSubdBoundingBox* GetBox();
  virtual void ResetBoundingBox() {}
  virtual ZYLSubdArrayOccurenceP* GetLowerDimContents() { return nullptr; }
  virtual int32_t GetLowerDimContentsCount() { return 0; }
  virtual ZYLSubdArrayOccurenceP* GetLower2DimContents() { return nullptr; }
  virtual int32_t GetLower2DimContentsCount() { return 0; }
  virtual void LinkLowerDimContent(ZYLSubdOccurence* content);
  virtual void UnlinkLowerDimContent(ZYLSubdOccurence* content);
  virtual void LinkLower2DimContent(ZYLSubdOccurence* content);
  virtual void UnlinkLower2DimContent(ZYLSubdOccurence* content);
  virtual void SetContainer(ZYLSubdOccurence* container);
  virtual ZYLSubdOccurence* GetContainer() { return nullptr; }
  virtual ZYLSubdBoolean GetIsoDimContainer();
  virtual int32_t GetContainerDimension();
  virtual void SetContainerDimension(int32_t dimension);
  virtual int32_t GetDimension();
  virtual ZYLCXCell* GetClass();
  virtual ZYLSubdOccurence* RetrieveConfusedOccurence();
  virtual ZYLCXCell* RetrieveClass();
  virtual ZYLSubdBoolean IsLyingOn() { return ZYLSubdFalse; }
  // The concrete object the occurrence lies on; the base lies on nothing.
  virtual ZYLCXTopology* RetrieveCXLyingOn() { return nullptr; }
  virtual void SetLyingOn(ZYLSubdBoolean value);
  virtual int CheckLocation(ZYLSubdLocationOnSupport) { return 1; }
  virtual ZYLSubdBoolean IsPointSolution() { return ZYLSubdFalse; }
  virtual ZYLSubdBoolean IsTouched();
  virtual ZYLSubdBoolean MustBeLogged();
  virtual ZYLSubdBoolean IsModifiable();
  virtual void RemoveCuttings() {}
  // The class, when there is one, forgets this occurrence (the
  // occurrence keeps its class).
  virtual void RemoveBackwardLinks();

  // --- iso-dimension containment
  // Appends content (container: this, container dimension 0).
  void LinkIsoDimContent(ZYLSubdOccurence* content);
  // Removes content (container: none, dimension -1); Abort (0x2000d) when
  // there is no array, or when content is absent and not lying on this.
  void UnlinkIsoDimContent(ZYLSubdOccurence* content);
  ZYLSubdArrayOccurenceP* GetIsoDimContents() const { return _isoDimContents; }
  int32_t GetIsoDimContentsCount() const;
  int HasContainer() { return GetContainer() ? 1 : 0; }
  // Destroys and deletes every iso- and lower-dimension content (each must
  // be modifiable, else Abort), leaving both arrays empty.
  void DestroyContents();

 protected:
  // Raises ZYLSubdInternalError id for this class at line.
  [[noreturn]] static void Raise(uint32_t id, int line);
  // Raises 0x20002 for an operation this kind does not provide.
  [[noreturn]] static void NotProvided(int line);
  // Makes cell the class held in field: the old class forgets this
  // occurrence and loses the reference held on it; the new one records
  // the occurrence and gains a reference (it stays alive while held).
  void ChangeClass(ZYLCXCell*& field, ZYLCXCell* cell);
  // For a destructor: leaves the container's iso-dimension (0) or
  // lower-dimension (1) contents, so that it keeps no dangling element.
  void LeaveContainer(ZYLSubdOccurence* container, int32_t dimension);

 private:
  ZYLSubdArrayOccurenceP* _isoDimContents = nullptr;
};

#endif
