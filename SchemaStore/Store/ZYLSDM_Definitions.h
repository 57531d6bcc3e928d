// Adapters of SDAI entity definitions (SDM_Entity) and attribute
// definitions (SDM_Attr).
//
// Lifetime: one adapter per definition at a time, found again through a
// process-wide table while someone holds it (Create's result is counted
// for the caller). Definitions belong to the dictionary, which outlives
// them.
// Failures: none thrown; an adapter without definition answers 2 to its
// SDM_Boolean operations, null texts and interfaces, empty sequences, and
// for Name of an entity "SdaiEntity".
#ifndef ZYLSDM_Definitions_h
#define ZYLSDM_Definitions_h

#include "ZYLSDM_Adapter.h"

class SdaiEntity;
class SdaiAttr;

class ZYLSDM_Entity : public ZYLSDM_Adapter {
  ZYLDeclareClass;

 public:
  ~ZYLSDM_Entity() override;
  // Null for null; the entity's live adapter; else a new one.
  static ZYLSDM_Entity* Create(const SdaiEntity* iEntity);
  const SdaiEntity* GetEntity() const;

  // The SDM_Attr of each own (or inherited and own) attribute, counted, in
  // the run time's order.
  _SEQUENCE_SDM_Attr_Ptr Attributes();
  _SEQUENCE_SDM_Attr_Ptr All_attributes();
  SDM_Boolean TestAll_attributes();
  SDM_Attr* AttrDefinition(const char* iName);
  // The run time's text, not a copy.
  const char* Name();

 private:
  explicit ZYLSDM_Entity(const SdaiEntity* iEntity);
};

class ZYLSDM_Attr : public ZYLSDM_Adapter {
  ZYLDeclareClass;

 public:
  ~ZYLSDM_Attr() override;
  // Null for null; the attribute's live adapter; else a new one.
  static ZYLSDM_Attr* Create(const SdaiAttr* iAttr);
  using ZYLSDM_Adapter::GetAttr;
  const SdaiAttr* GetAttr() const;

  // The SDAI type code minus one (0 integer ... 9 aggregate); 10 when the
  // code is 0 or there is no attribute.
  int32_t Type();
  using ZYLSDM_Adapter::IsKindOf;
  // 1 or 0 as the attribute object answers; 2 without attribute.
  SDM_Boolean IsKindOf(const char* iName) override;
  // A copy of the name (free it), or null.
  char* Name();
  SDM_Boolean TestName();
  SDM_Boolean TestParent_entity();
  // The declaring entity's SDM_Entity (counted), or null.
  SDM_Entity* Parent_entity();

 private:
  explicit ZYLSDM_Attr(const SdaiAttr* iAttr);
};

#endif
