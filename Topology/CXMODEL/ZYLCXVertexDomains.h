// The domains of one vertex: a vertex alone in a face (ZYLCXVertexInFace,
// with the vertex's point on the face's surface, held as a support) and a
// vertex alone in a volume or in space (ZYLCXVertexInVolume). Each holds at
// most one vertex, with no orientation; the vertex has an upward link to
// the domain with no ambiguity.
//
// Failures: ZYLTopObjInternalError 0x2000f with the operation and the class
// as message parameters (source ...\VIFace, ...\VIVolume); a vertex in face
// refuses a cell that is not a vertex with 0x20008 before it looks at what
// it holds, a vertex in volume looks first and ignores a null cell. Every
// check comes before any change.
#ifndef ZYLCXVertexDomains_h
#define ZYLCXVertexDomains_h

#include "ZYLCXDomain.h"

class ZYLCXDomainBrdrIter;
class ZYLCXVertex;
class ZYLPointOnSurface;

class ZYLCXVertexInFace : public ZYLCXDomain {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXVertexInFace();
  ~ZYLCXVertexInFace() override;
  static constexpr int32_t TypeNumber = 523;
  static constexpr uint32_t TypeCode = 0x0A400003u;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return TypeCode; }
  static ZYLBaseUnknown* CreationKRN() {
    auto* object = new ZYLCXVertexInFace();
    return object ? object->GetInterface() : nullptr;
  }
  // Not duplicated: a report line is written and it stands for itself
  // (ZYLCXSmartDuplicate.cpp).
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  ZYLCX_GEOMETRIC_PROTOCOL
  static void StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  static void UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  // The conversion of an object read from V2R3: nothing to do.
  static void ConvertToV2R3(ZYLKRNObject&) {}
  ZYLCXVertex* GetVertex() const { return _vertex; }
  // Check-up (CheckUpTopo/ZYLCXVertexCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  void Inventory(int level, const char* prefix) override;
  int32_t GetNbCellUses() const override;
  ZYLCXCell* GetCell(int32_t rank, short* orientation = nullptr) const override;
  void AddCellImpl(ZYLCXCell* cell, short orientation = 1) override;
  int RemoveCellImpl(ZYLCXCell* cell) override;
  // The same point changes nothing; else the old one is detached and the
  // new one attached.
  void SetPointOnSurface(ZYLPointOnSurface* point);
  ZYLPointOnSurface* GetPointOnSurface() const { return _point; }
  // The point's box; left unchanged without vertex or point.
  void GetBoundingBox(ZYLMathBox& box) const override;
  void Clear() override;
  ZYLCXDomainBrdrIter* CreateBrdrIter() override;
  int32_t GetNumberOfDownwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;

 private:
  ZYLCXVertex* _vertex = nullptr;
  ZYLPointOnSurface* _point = nullptr;
};

class ZYLCXVertexInVolume : public ZYLCXDomain {
  ZYLDeclareClass;
  ZYLCGAMEM_DECLARE_POOL;

 public:
  ZYLCXVertexInVolume();
  ~ZYLCXVertexInVolume() override;
  static constexpr int32_t TypeNumber = 524;
  static constexpr uint32_t TypeCode = 0x0A500003u;
  int32_t GetType() const override { return TypeNumber; }
  uint32_t GetTypeCode() const override { return TypeCode; }
  static ZYLBaseUnknown* CreationKRN() {
    auto* object = new ZYLCXVertexInVolume();
    return object ? object->GetInterface() : nullptr;
  }

  // --- the record in the container stream (ZYLCXStream.cpp)
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  // --- copies (ZYLCXClone.cpp): a new object in the manager's target
  // container, active in the body being copied (ZYLCXBody::_CloneBody).
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;
  ZYLCX_GEOMETRIC_PROTOCOL
  static void StreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  static void UnStreamV2R0(ZYLKRNObject& object, ZYLKRNStream& stream);
  // The conversion of an object read from V2R3: nothing to do.
  static void ConvertToV2R3(ZYLKRNObject&) {}
  ZYLCXVertex* GetVertex() const { return _vertex; }
  // Check-up (CheckUpTopo/ZYLCXVertexCheckUp.cpp).
  void CheckUp(ZYLCX_CHECKUP* reporter) override;
  void Inventory(int level, const char* prefix) override;
  int32_t GetNbCellUses() const override { return _vertex ? 1 : 0; }
  ZYLCXCell* GetCell(int32_t rank, short* orientation = nullptr) const override;
  void AddCellImpl(ZYLCXCell* cell, short orientation = 1) override;
  int RemoveCellImpl(ZYLCXCell* cell) override;
  // Empty, then the point's box when a vertex with a point is held.
  void GetBoundingBox(ZYLMathBox& box) const override;
  void Clear() override;
  ZYLCXDomainBrdrIter* CreateBrdrIter() override;
  int32_t GetNumberOfDownwardLinks(int stopAtFirst = 0) const override;
  ZYLCXTopology* GetDownwardLink(int32_t index, ZYLCXLinkType& linkType) const override;
  // (ZYLCXSmartDuplicateDomains.cpp) A frozen one is replaced by a new one
  // of body (a failed creation raises ZYLSubdInternalError 0x2000d) with
  // its touched state; its vertex's duplicate takes the vertex's place.
  ZYLCXTopology* duplicate(ZYLCXBody* body, ZYLCXSmartBodyDuplicator* duplicator) override;

 private:
  ZYLCXVertex* _vertex = nullptr;
};

#endif
