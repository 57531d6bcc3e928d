// Interfaces of the schema store.
//
// ZYLSDMContainerFactory: the container factory of the working form, which
// adds the making of SDAI models of a named schema. Results are counted
// references for the caller, or null.
// ZYLImplementationSDM: the SDAI object behind an adapter (not owned by the
// caller; null once the object is gone).
// SDM_EntityInstance, SDM_AppInstance, SDM_AggrInstance, SDM_Entity and
// SDM_Attr: SDAI instances, aggregates and definitions read and written
// through values of the object modeler (CORBAAny). Their SDM_Boolean
// results are 0 false, 1 true and 2 when the adapter has no SDAI object
// (or the operation does not apply); SDM_Logical ones give 3 for the
// latter. Interface results are counted references, texts returned as
// char* are copies that the caller frees, unless said otherwise.
#ifndef ZYLSDMInterfaces_h
#define ZYLSDMInterfaces_h

#include "CORBAAny.h"
#include "ZYLIDocumentInterfaces.h"

#include <cstdint>

class SdaiObject;

using SDM_Boolean = int32_t;
using SDM_Logical = int32_t;
constexpr SDM_Boolean SDM_BooleanFalse = 0;
constexpr SDM_Boolean SDM_BooleanTrue = 1;
constexpr SDM_Boolean SDM_BooleanNoObject = 2;
constexpr SDM_Logical SDM_LogicalNoObject = 3;

class ZYLSDMContainerFactory : public ZYLIContainerFactory {
  ZYLDeclareInterface(ZYLSDMContainerFactory);

 public:
  virtual ZYLBaseUnknown* CreateModel(const char* iSchemaName, const char* iInterfaceName) = 0;
  virtual ZYLBaseUnknown* CreateSpecializedModel(const char* iSchemaName,
                                                 const ZYLListValZYLUnicodeString& iIdentifiers,
                                                 const char* iInterfaceName) = 0;
  virtual ZYLBaseUnknown* CreateNamedModel(const char* iSchemaName, const char* iModelName,
                                           const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLSDMContainerFactory);
template <class T>
class TIEZYLSDMContainerFactory : public ZYLTie<ZYLSDMContainerFactory, T> {
 public:
  using ZYLTie<ZYLSDMContainerFactory, T>::ZYLTie;
  ZYLForward(CreateContainer, ZYLBaseUnknown*, (const char* n), (n))
  ZYLForward(CreateSpecializedContainer, ZYLBaseUnknown*, (const ZYLListValZYLUnicodeString& i, const char* n),
             (i, n))
  ZYLForward(LoadContainer, ZYLBaseUnknown*, (const ZYLUnicodeString& s, int f, const char* n), (s, f, n))
  ZYLForward(LoadContainer_B, ZYLBaseUnknown*, (const _SEQUENCE_octet& s, int f, const char* n), (s, f, n))
  ZYLForward(CreateModel, ZYLBaseUnknown*, (const char* s, const char* n), (s, n))
  ZYLForward(CreateSpecializedModel, ZYLBaseUnknown*,
             (const char* s, const ZYLListValZYLUnicodeString& i, const char* n), (s, i, n))
  ZYLForward(CreateNamedModel, ZYLBaseUnknown*, (const char* s, const char* m, const char* n), (s, m, n))
};

// ZYLSDMFactory: the instance factory of a model. GetSchemaName gives a
// copy (free it with free) or null; create_instance a counted reference to
// the new instance's SDM_AppInstance interface, or null.
class ZYLSDMFactory : public GenericFactory {
  ZYLDeclareInterface(ZYLSDMFactory);

 public:
  virtual char* GetSchemaName() = 0;
  virtual ZYLBaseUnknown* create_instance(const char* iEntityName) = 0;
};
ZYLDeclareHandler(ZYLSDMFactory);
template <class T>
class TIEZYLSDMFactory : public ZYLTie<ZYLSDMFactory, T> {
 public:
  using ZYLTie<ZYLSDMFactory, T>::ZYLTie;
  ZYLForward(supports, int, (const char* k), (k))
  ZYLForward(create_object, ZYLBaseUnknown*, (const char* k, const ZYLListValZYLUnicodeString& c), (k, c))
  ZYLForward(GetSchemaName, char*, (), ())
  ZYLForward(create_instance, ZYLBaseUnknown*, (const char* e), (e))
};

class ZYLImplementationSDM : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLImplementationSDM);

 public:
  virtual SdaiObject* GetReference() = 0;
};
ZYLDeclareHandler(ZYLImplementationSDM);
template <class T>
class TIEZYLImplementationSDM : public ZYLTie<ZYLImplementationSDM, T> {
 public:
  using ZYLTie<ZYLImplementationSDM, T>::ZYLTie;
  ZYLForward(GetReference, SdaiObject*, (), ())
};

class SDM_Attr;
class SDM_Entity;

class SDM_EntityInstance : public ZYLBaseUnknown {
  ZYLDeclareInterface(SDM_EntityInstance);

 public:
  // The attribute's value; an empty value without SDAI object.
  virtual CORBAAny GetAttr(SDM_Attr* iAttr) = 0;
  virtual CORBAAny GetAttr(const char* iName) = 0;
  virtual SDM_Boolean TestAttr(SDM_Attr* iAttr) = 0;
  virtual SDM_Boolean TestAttr(const char* iName) = 0;
  virtual SDM_Boolean IsInstanceOf(SDM_Entity* iEntity) = 0;
  virtual SDM_Boolean IsInstanceOf(const char* iName) = 0;
  virtual SDM_Boolean IsKindOf(SDM_Entity* iEntity) = 0;
  virtual SDM_Boolean IsKindOf(const char* iName) = 0;
  virtual char* GetInstanceTypeName() = 0;
  // The entity's SDM_Entity interface, or null.
  virtual ZYLBaseUnknown* GetInstanceType() = 0;
  virtual SDM_Logical IsSame(SDM_EntityInstance* iOther) = 0;
  // The aggregate value's SDM_AggrInstance as an object value, else empty.
  virtual CORBAAny GetAggrAttr(SDM_Attr* iAttr) = 0;
  virtual CORBAAny GetAggrAttr(const char* iName) = 0;
};
ZYLDeclareHandler(SDM_EntityInstance);

#define ZYLSDMForwardEntityInstance                                                          \
  ZYLForward(GetAttr, CORBAAny, (SDM_Attr * a), (a))                                          \
  ZYLForward(GetAttr, CORBAAny, (const char* n), (n))                                         \
  ZYLForward(TestAttr, SDM_Boolean, (SDM_Attr * a), (a))                                      \
  ZYLForward(TestAttr, SDM_Boolean, (const char* n), (n))                                     \
  ZYLForward(IsInstanceOf, SDM_Boolean, (SDM_Entity * e), (e))                                \
  ZYLForward(IsInstanceOf, SDM_Boolean, (const char* n), (n))                                 \
  ZYLForward(IsKindOf, SDM_Boolean, (SDM_Entity * e), (e))                                    \
  ZYLForward(IsKindOf, SDM_Boolean, (const char* n), (n))                                     \
  ZYLForward(GetInstanceTypeName, char*, (), ())                                              \
  ZYLForward(GetInstanceType, ZYLBaseUnknown*, (), ())                                        \
  ZYLForward(IsSame, SDM_Logical, (SDM_EntityInstance * o), (o))                              \
  ZYLForward(GetAggrAttr, CORBAAny, (SDM_Attr * a), (a))                                      \
  ZYLForward(GetAggrAttr, CORBAAny, (const char* n), (n))

template <class T>
class TIESDM_EntityInstance : public ZYLTie<SDM_EntityInstance, T> {
 public:
  using ZYLTie<SDM_EntityInstance, T>::ZYLTie;
  ZYLSDMForwardEntityInstance
};

class SDM_AppInstance : public SDM_EntityInstance {
  ZYLDeclareInterface(SDM_AppInstance);

 public:
  // Nothing is written for a sequence value or without SDAI object.
  virtual void PutAttr(SDM_Attr* iAttr, const CORBAAny& iValue) = 0;
  virtual void PutAttr(const char* iName, const CORBAAny& iValue) = 0;
  virtual void UnsetAttr(SDM_Attr* iAttr) = 0;
  virtual void UnsetAttr(const char* iName) = 0;
  // The new aggregate value's SDM_AggrInstance, or null.
  virtual ZYLBaseUnknown* CreateAggrInstance(SDM_Attr* iAttr) = 0;
  virtual ZYLBaseUnknown* CreateAggrInstance(const char* iName) = 0;
  // The instance's model bound to the interface, or null.
  virtual ZYLBaseUnknown* FindEntityInstanceModel(const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(SDM_AppInstance);
template <class T>
class TIESDM_AppInstance : public ZYLTie<SDM_AppInstance, T> {
 public:
  using ZYLTie<SDM_AppInstance, T>::ZYLTie;
  ZYLSDMForwardEntityInstance
  ZYLForward(PutAttr, void, (SDM_Attr * a, const CORBAAny& v), (a, v))
  ZYLForward(PutAttr, void, (const char* n, const CORBAAny& v), (n, v))
  ZYLForward(UnsetAttr, void, (SDM_Attr * a), (a))
  ZYLForward(UnsetAttr, void, (const char* n), (n))
  ZYLForward(CreateAggrInstance, ZYLBaseUnknown*, (SDM_Attr * a), (a))
  ZYLForward(CreateAggrInstance, ZYLBaseUnknown*, (const char* n), (n))
  ZYLForward(FindEntityInstanceModel, ZYLBaseUnknown*, (const char* n), (n))
};

class SDM_AggrInstance : public ZYLBaseUnknown {
  ZYLDeclareInterface(SDM_AggrInstance);

 public:
  virtual int32_t GetMemberCount() = 0;
  // The SDAI element type code (1 integer ... 9 instance); 10 when none.
  virtual int32_t GetAggrElementType() = 0;
  virtual char* GetAggrTypeName() = 0;
  virtual char* GetInstanceTypeName() = 0;
  virtual char* GetAggrElementsTypeName() = 0;
  virtual SDM_Boolean AddMember(const CORBAAny& iValue) = 0;
  virtual SDM_Boolean RemoveMember(const CORBAAny& iValue) = 0;
  virtual SDM_Boolean IsMember(const CORBAAny& iValue) = 0;
  // Bags and sets; arrays and lists answer 0.
  virtual SDM_Boolean Add(const CORBAAny& iValue) = 0;
  virtual SDM_Boolean Remove(const CORBAAny& iValue) = 0;
  virtual CORBAAny IndexedGet(int32_t iIndex) = 0;
  virtual void IndexedPut(const CORBAAny& iValue, int32_t iIndex) = 0;
  virtual void IndexedRemove(int32_t iIndex) = 0;
  virtual void Prepend(const CORBAAny& iValue) = 0;
  virtual void Append(const CORBAAny& iValue) = 0;
};
ZYLDeclareHandler(SDM_AggrInstance);
template <class T>
class TIESDM_AggrInstance : public ZYLTie<SDM_AggrInstance, T> {
 public:
  using ZYLTie<SDM_AggrInstance, T>::ZYLTie;
  ZYLForward(GetMemberCount, int32_t, (), ())
  ZYLForward(GetAggrElementType, int32_t, (), ())
  ZYLForward(GetAggrTypeName, char*, (), ())
  ZYLForward(GetInstanceTypeName, char*, (), ())
  ZYLForward(GetAggrElementsTypeName, char*, (), ())
  ZYLForward(AddMember, SDM_Boolean, (const CORBAAny& v), (v))
  ZYLForward(RemoveMember, SDM_Boolean, (const CORBAAny& v), (v))
  ZYLForward(IsMember, SDM_Boolean, (const CORBAAny& v), (v))
  ZYLForward(Add, SDM_Boolean, (const CORBAAny& v), (v))
  ZYLForward(Remove, SDM_Boolean, (const CORBAAny& v), (v))
  ZYLForward(IndexedGet, CORBAAny, (int32_t i), (i))
  ZYLForward(IndexedPut, void, (const CORBAAny& v, int32_t i), (v, i))
  ZYLForward(IndexedRemove, void, (int32_t i), (i))
  ZYLForward(Prepend, void, (const CORBAAny& v), (v))
  ZYLForward(Append, void, (const CORBAAny& v), (v))
};

using _SEQUENCE_SDM_Attr_Ptr = ZYLSequence<SDM_Attr*>;

class SDM_Entity : public ZYLBaseUnknown {
  ZYLDeclareInterface(SDM_Entity);

 public:
  // Each position a counted SDM_Attr (null when the binding gave none).
  virtual _SEQUENCE_SDM_Attr_Ptr Attributes() = 0;
  virtual _SEQUENCE_SDM_Attr_Ptr All_attributes() = 0;
  virtual SDM_Boolean TestAll_attributes() = 0;
  virtual SDM_Attr* AttrDefinition(const char* iName) = 0;
  // The run time's text, not a copy.
  virtual const char* Name() = 0;
};
ZYLDeclareHandler(SDM_Entity);
template <class T>
class TIESDM_Entity : public ZYLTie<SDM_Entity, T> {
 public:
  using ZYLTie<SDM_Entity, T>::ZYLTie;
  ZYLForward(Attributes, _SEQUENCE_SDM_Attr_Ptr, (), ())
  ZYLForward(All_attributes, _SEQUENCE_SDM_Attr_Ptr, (), ())
  ZYLForward(TestAll_attributes, SDM_Boolean, (), ())
  ZYLForward(AttrDefinition, SDM_Attr*, (const char* n), (n))
  ZYLForward(Name, const char*, (), ())
};

class SDM_Attr : public ZYLBaseUnknown {
  ZYLDeclareInterface(SDM_Attr);

 public:
  // The SDAI type code minus one; 10 when unknown or without attribute.
  virtual int32_t Type() = 0;
  virtual char* GetInstanceTypeName() = 0;
  virtual SDM_Boolean IsKindOf(const char* iName) = 0;
  virtual char* Name() = 0;
  virtual SDM_Boolean TestName() = 0;
  virtual SDM_Boolean TestParent_entity() = 0;
  virtual SDM_Entity* Parent_entity() = 0;
};
ZYLDeclareHandler(SDM_Attr);
template <class T>
class TIESDM_Attr : public ZYLTie<SDM_Attr, T> {
 public:
  using ZYLTie<SDM_Attr, T>::ZYLTie;
  ZYLForward(Type, int32_t, (), ())
  ZYLForward(GetInstanceTypeName, char*, (), ())
  ZYLForward(IsKindOf, SDM_Boolean, (const char* n), (n))
  ZYLForward(Name, char*, (), ())
  ZYLForward(TestName, SDM_Boolean, (), ())
  ZYLForward(TestParent_entity, SDM_Boolean, (), ())
  ZYLForward(Parent_entity, SDM_Entity*, (), ())
};

#endif
