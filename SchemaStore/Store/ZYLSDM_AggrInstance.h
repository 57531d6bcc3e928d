// Adapter of one SDAI aggregate (SDM_AggrInstance, LifeCycleObject): its
// members read and written as object-modeler values, converted to and from
// SDAI primitive values (ZYLSDMConvert.h).
//
// The aggregate kind is the first letter of the run time's type name (A
// array, B bag, L list, S set); members are handled for the element types
// integer, real, string, binary and instance. SDM_Boolean results are 1, 0,
// or 2 when there is no aggregate or the operation does not apply to the
// kind or element type.
//
// Lifetime: one adapter per aggregate at a time, found again through a
// process-wide table while someone holds it (Create's result is counted
// for the caller). The aggregate is not owned; once it is deleted, through
// remove or by the run time (its owner gone, a new attribute value), the
// adapter answers as one without aggregate.
// Failures: none thrown; the run time's answers pass through unchanged.
#ifndef ZYLSDM_AggrInstance_h
#define ZYLSDM_AggrInstance_h

#include "ZYLImplementationAdapter.h"
#include "ZYLSDMInterfaces.h"

#include <cstdint>
#include <memory>

class SdaiAggrInstance;

class ZYLSDM_AggrInstance : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  ~ZYLSDM_AggrInstance() override;

  // Null for null; the aggregate's live adapter; else a new one.
  static ZYLSDM_AggrInstance* Create(SdaiAggrInstance* iAggregate);

  // The aggregate, null when none or deleted.
  SdaiAggrInstance* GetAggrInstance() const;

  // LifeCycleObject: deletes the aggregate.
  virtual void remove(int iFlag);
  virtual int32_t GetMemberCount();
  virtual int32_t GetAggrElementType();
  virtual char* GetAggrTypeName();
  virtual char* GetInstanceTypeName();
  virtual char* GetAggrElementsTypeName();
  virtual SDM_Boolean AddMember(const CORBAAny& iValue);
  virtual SDM_Boolean RemoveMember(const CORBAAny& iValue);
  virtual SDM_Boolean IsMember(const CORBAAny& iValue);
  virtual SDM_Boolean Add(const CORBAAny& iValue);
  virtual SDM_Boolean Remove(const CORBAAny& iValue);
  // Arrays and lists: the member at the index; sets: the index-th member
  // of a walk from 1; bags: empty.
  virtual CORBAAny IndexedGet(int32_t iIndex);
  // Bags and sets add the value as an instance, whatever the index.
  virtual void IndexedPut(const CORBAAny& iValue, int32_t iIndex);
  virtual void IndexedRemove(int32_t iIndex);
  virtual void Prepend(const CORBAAny& iValue);
  // Lists append; the other kinds add the value read as the element type.
  virtual void Append(const CORBAAny& iValue);

  int IsNull() const override { return GetAggrInstance() ? 0 : 1; }

 private:
  explicit ZYLSDM_AggrInstance(SdaiAggrInstance* iAggregate);
  // The kind letter ('A', 'B', 'L', 'S'), 0 without aggregate.
  char Kind() const;

  SdaiAggrInstance* _aggregate;
  uint8_t _deleted = 0;
  std::weak_ptr<const void> _alive;
};

#endif
