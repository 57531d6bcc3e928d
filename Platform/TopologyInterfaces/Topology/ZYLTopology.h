// Base of the platform's abstract topology classes. Callers hold these
// interface objects; the topology library's concrete objects stand behind
// them (GetImpl), and are modeler objects of a geometric container.
//
// The modeler-object operations below have default bodies that act on the
// modeler object behind the interface (ZYLKRNObject::FromInterface); with
// none behind it they answer 0 or null and change nothing. The topology
// operations are pure.
//
// Orientations are signed 16-bit: 1 same, -1 opposite, 2 unknown.
#ifndef ZYLTopology_h
#define ZYLTopology_h

#include <cstdint>

#include "ZYLGeometry.h"
#include "ZYLLists.h"
#include "ZYLMathBox.h"

class ZYLBody;
class ZYLKRNAttribute;
class ZYLKRNContainer;
ZYLDeclareListPtr(ZYLCell);
ZYLDeclareListPtr(ZYLBody);

class ZYLTopology : public ZYLGeometry {
 public:
  // --- the modeler object behind the interface
  virtual void Completed(unsigned char status, const char* name);
  virtual int IsModifiable() const;
  virtual uint32_t GetUseCount() const;
  virtual uint32_t GetPersistentTag() const;
  virtual ZYLKRNContainer* GetContainer() const;
  virtual void SetMode(int explicitMode);
  virtual void SetExplicit() { SetMode(1); }
  virtual int IsExplicit() const;
  virtual int IsATypeOf(uint32_t code) const;
  virtual int PutAttribute(int key, void* value, int size, int option);
  virtual void PutAttribute(ZYLKRNAttribute* attribute);
  virtual void* GetAttribute(int key, int& size) const;
  virtual ZYLKRNAttribute* GetAttribute(int attributeId) const;
  virtual void ReleaseAttribute(ZYLKRNAttribute* attribute);
  virtual ZYLKRNAttribute* GetNextAttribute(const ZYLKRNAttribute* previous) const;
  virtual int DeleteAttribute(int key);
  virtual void DeleteAllAttribute();
  virtual int IsTouched() const;

  // --- topology
  virtual void GetBoundingBox(ZYLMathBox& box) const = 0;
  // Every cell of the dimension below this object (-1: every dimension).
  virtual void GetAllCells(ZYLListPtrZYLCell& cells, short dimension) = 0;
  // 1 when this object lies below body.
  virtual unsigned char IsInside(ZYLBody* body) = 0;
  // Marks the object touched for body.
  virtual void Touch(ZYLBody* body) = 0;
};

#endif
