// ZYLSubdUpperDimContainer: the base of the subdivision cells of dimension
// 1 to 3 (edges, faces, volumes, skins). It owns the cell's box and the
// array (not the elements) of its lower-dimension contents: the cutting
// vertices of an edge, the cutting edges of a face, the cutting faces of a
// volume. The array lies in the occurrence's side record.
#ifndef ZYLSubdUpperDimContainer_h
#define ZYLSubdUpperDimContainer_h

#include "ZYLSubdOccurence.h"

class ZYLSubdUpperDimContainer : public ZYLSubdOccurence {
 public:
  ZYLSubdUpperDimContainer() = default;
  ~ZYLSubdUpperDimContainer() override;

  void Isolate() override;
  ZYLSubdBoundingBox* GetBox() override { return _box; }
  ZYLSubdArrayOccurenceP* GetLowerDimContents() override { return LowerContents(); }
  int32_t GetLowerDimContentsCount() override;
  // Appends content (container: this, container dimension 1).
  void LinkLowerDimContent(ZYLSubdOccurence* content) override;
  // Removes content (container: none, dimension -1); Abort without array.
  void UnlinkLowerDimContent(ZYLSubdOccurence* content) override;
  // Raises 0x20001 on this base.
  virtual short GetOriVsClass();

  // Replaces the owned box (the previous one is deleted).
  void SetBox(ZYLSubdBoundingBox* box);

 private:
  ZYLSubdArrayOccurenceP* LowerContents() const { return Side() ? Side()->lowerDimContents : nullptr; }

  ZYLSubdBoundingBox* _box = nullptr;
};

#endif
