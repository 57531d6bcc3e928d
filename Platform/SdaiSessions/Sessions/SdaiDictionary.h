// The SDAI dictionary: schemas, entity definitions, attribute definitions
// and types, restored from text tables, and the dictionary repository that
// holds them for the whole process.
//
// Text tables. A schema is handed over as a definition table and a
// structure table of text lines, and two integers: the version of the form
// (1, the only one read) and a number the schema keeps (Kept). In structure
// lines "#k" names the k-th definition line, counting from 1. Blanks are not
// allowed inside a line.
//   Definition lines:
//     Schema(NAME)                           exactly one
//     Entity(NAME,INSTANTIABLE|ABSTRACT,SIMPLE|COMPLEX,INDEPENDENT|DEPENDENT)
//     ExplicitAttr(NAME) InverseAttr(NAME) DerivedAttr(NAME)
//     ListType(ELEM,LO,HI,DUPL|NODUPL)  BagType(ELEM,LO,HI)  SetType(ELEM,LO,HI)
//     ArrayType(ELEM,LO,HI,OPT|REQ,UNIQUE|NOTUNIQUE)
//     DefinedType(NAME)
//   Structure lines:
//     #s.SchemaVersionRelease(V,R)           #s the Schema line
//     #s.Entities(#e,...)                    the schema's entities, in order
//     #s.InteroperableSchemas(NAME,...)      schemas this one works with
//     #e.Supertypes(#e,...)  #e.Composition(#e,...)  #e.Attributes(#a,...)
//     #a.ExplAttrInfos(TYPE,REQ|OPT)
//     #a.InvAttrInfos(#e,#a,LO,HI,DUPL|NODUPL,K)   entity and attribute inverted
//     #a.DerivedAttrInfos(TYPE)
//     #d.UnderlyingType(TYPE)                #d a DefinedType line
//   TYPE and ELEM: "#k" (an entity, a defined type or an aggregate type) or
//   IntegerType RealType NumberType BooleanType LogicalType StringType
//   BinaryType, the last two optionally with "(WIDTH,FIXED|VARYING)".
//   Bounds of -1 mean none. An aggregate's members are single values (an
//   aggregate of aggregates is refused).
// A table with an unknown word, a dangling or ill-kinded "#k", a cycle of
// supertypes, an attribute without its infos or owner, an entity left out
// of Entities, a form version other than 1, or a schema name already in the
// dictionary is refused whole: nothing is registered and an SDAI error
// (SdaiErrBadTable) gives the line.
//
// Lifetime: restored schemas and their definitions live until the process
// ends; typed access classes keep pointers to them. A fixture reset of the
// session keeps the dictionary.
#ifndef SdaiDictionary_h
#define SdaiDictionary_h

#include "SdaiAggr.h"
#include "SdaiObject.h"
#include "SdaiPrimitive.h"
#include "SdaiSets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SdaiAppInstance;
class SdaiEntity;
class SdaiModel;
class SdaiSchema;

// A type of the dictionary.
class SdaiType : public SdaiObject {
 public:
  // 1 integer, 2 real, 3 boolean, 4 logical, 5 string, 6 binary,
  // 9 instance, 10 aggregate.
  virtual int32_t UnderlyingTypeCode() const = 0;
};

class SdaiSimpleType : public SdaiType {
 public:
  SdaiSimpleType(int32_t iCode, int32_t iWidth, bool iFixed) : _code(iCode), _width(iWidth), _fixed(iFixed) {}
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override;
  int32_t UnderlyingTypeCode() const override { return _code; }
  int32_t Width() const { return _width; }
  bool IsFixed() const { return _fixed; }

 private:
  int32_t _code;
  int32_t _width;
  bool _fixed;
};

class SdaiDefinedType : public SdaiType {
 public:
  explicit SdaiDefinedType(std::string iName) : _name(std::move(iName)) {}
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "DefinedType"; }
  int32_t UnderlyingTypeCode() const override { return _underlying ? _underlying->UnderlyingTypeCode() : 0; }
  const char* Name() const { return _name.c_str(); }
  const SdaiType* Domain() const { return _underlying; }

 private:
  friend class SdaiSchemaBuilder;
  std::string _name;
  const SdaiType* _underlying = nullptr;
};

class SdaiAggrType : public SdaiType {
 public:
  SdaiAggrType(SdaiAggrKind iKind, int32_t iLower, int32_t iUpper, bool iUnique, bool iOptional)
      : _kind(iKind), _lower(iLower), _upper(iUpper), _unique(iUnique), _optional(iOptional) {}
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "AggregateType"; }
  int32_t UnderlyingTypeCode() const override { return SdaiTypeAggregate; }
  SdaiAggrKind Kind() const { return _kind; }
  const SdaiType* Element_type() const { return _element; }
  int32_t Lower() const { return _lower; }
  int32_t Upper() const { return _upper; }
  bool Unique() const { return _unique; }
  bool Optional() const { return _optional; }
  // A new empty aggregate of this type (the caller owns it).
  SdaiAggrInstance* NewAggregate() const;

 private:
  friend class SdaiSchemaBuilder;
  SdaiAggrKind _kind;
  int32_t _lower;
  int32_t _upper;
  bool _unique;
  bool _optional;
  const SdaiType* _element = nullptr;
};

// Makes a new empty aggregate of a typed class for an aggregate attribute
// (the caller owns it); given the aggregate's kind, element type code,
// bounds, uniqueness, optional members and member entity name (or null).
using SdaiAggrFactory = SdaiAggrInstance* (*)(SdaiAggrKind iKind, int32_t iElementType, int32_t iLower,
                                              int32_t iUpper, bool iUnique, bool iOptional,
                                              const char* iElementEntity);

enum SdaiAttrKind : int32_t { SdaiExplicitAttr = 1, SdaiInverseAttr = 2, SdaiDerivedAttr = 3 };

class SdaiAttr : public SdaiObject {
 public:
  SdaiAttr(std::string iName, SdaiAttrKind iKind) : _name(std::move(iName)), _kind(iKind) {}
  // "ExplicitAttribute", "InverseAttribute", "DerivedAttribute", "Attribute".
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override;
  const char* Name() const { return _name.c_str(); }
  bool TestName() const { return !_name.empty(); }
  SdaiAttrKind Kind() const { return _kind; }
  const SdaiEntity* Parent_entity() const { return _parent; }
  bool TestParent_entity() const { return _parent != nullptr; }
  // Explicit attributes: the declared type. Inverse ones: the entity whose
  // instances refer. Derived ones: the declared type.
  const SdaiType* Domain() const { return _domain; }
  // The domain with its defined types looked through (the type values of
  // the attribute are checked against).
  const SdaiType* UnderlyingDomain() const;
  // The underlying type code of the domain (an inverse attribute: 10, a bag
  // of instances); 0 when unknown.
  int32_t Type() const;
  bool Optional_flag() const { return _optional; }
  // Inverse attributes: the explicit attribute whose references they gather.
  const SdaiAttr* Inverted_attr() const { return _inverted; }
  int32_t InverseLower() const { return _invLower; }
  int32_t InverseUpper() const { return _invUpper; }
  // Aggregate values of this attribute are made by the factory from now on
  // (null: the plain class). Definitions are shared and read-only but for
  // the factories their typed classes install.
  void SetAggregateFactory(SdaiAggrFactory iFactory) const { _aggrFactory = iFactory; }
  SdaiAggrFactory GetAggregateFactory() const { return _aggrFactory; }
  // A new empty aggregate for a value of this attribute (null when its
  // domain is not an aggregate type).
  SdaiAggrInstance* NewAggregate() const;

 private:
  friend class SdaiSchemaBuilder;
  std::string _name;
  SdaiAttrKind _kind;
  const SdaiEntity* _parent = nullptr;
  const SdaiType* _domain = nullptr;
  // UnderlyingDomain once the schema is complete.
  const SdaiType* _underlying = nullptr;
  bool _underlyingKnown = false;
  bool _optional = false;
  const SdaiAttr* _inverted = nullptr;
  int32_t _invLower = -1;
  int32_t _invUpper = -1;
  bool _invUnique = false;
  int32_t _invKept = 0;
  mutable SdaiAggrFactory _aggrFactory = nullptr;
};

// Makes a new empty instance of a typed class for an entity.
using SdaiInstanceFactory = SdaiAppInstance* (*)();

class SdaiEntity : public SdaiType {
 public:
  explicit SdaiEntity(std::string iName) : _name(std::move(iName)) {}
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "Entity"; }
  int32_t UnderlyingTypeCode() const override { return SdaiTypeInstance; }
  const char* Name() const { return _name.c_str(); }
  const SdaiSchema* Schema() const { return _schema; }
  bool Instantiable() const { return _instantiable; }
  const SdaiObjectSet<const SdaiEntity>& Supertypes() const { return _supertypes; }
  bool TestSupertypes() const { return _supertypes.GetMemberCount() > 0; }
  // Own attributes in their order.
  const SdaiObjectSet<const SdaiAttr>& Attributes() const { return _attributes; }
  // Supertypes' attributes first (depth first, in supertype order), each
  // once, then the entity's own.
  const SdaiObjectSet<const SdaiAttr>& All_attributes() const { return _all; }
  bool TestAll_attributes() const { return _all.GetMemberCount() > 0; }
  // The attribute of that name among All_attributes, or null.
  const SdaiAttr* AttrDefinition(const char* iName) const;
  // True for the entity itself and every supertype up the chains.
  bool IsSubtypeOf(const SdaiEntity* iOther) const;
  bool IsKindOfName(const char* iName) const;
  // Slot of an explicit attribute in instances of this entity, -1 when the
  // attribute is not an explicit attribute of it.
  int32_t SlotOf(const SdaiAttr* iAttr) const;
  int32_t SlotCount() const { return static_cast<int32_t>(_slots.size()); }
  const SdaiAttr* SlotAttr(int32_t iSlot) const { return _slots[static_cast<size_t>(iSlot)]; }
  // The entity and all its supertypes, each once.
  const std::vector<const SdaiEntity*>& Chain() const { return _chain; }

  // Instances are made as this class from now on (null: the plain class).
  void SetInstanceFactory(SdaiInstanceFactory iFactory) const { _factory = iFactory; }
  SdaiInstanceFactory GetInstanceFactory() const { return _factory; }
  // A new instance in the model; null (and an error) when the entity is not
  // instantiable or not of the model's schema.
  SdaiAppInstance* CreateEntityInstance(SdaiModel* iModel) const;

 private:
  friend class SdaiSchemaBuilder;
  std::string _name;
  const SdaiSchema* _schema = nullptr;
  bool _instantiable = true;
  SdaiObjectSet<const SdaiEntity> _supertypes;
  SdaiObjectSet<const SdaiAttr> _attributes;
  SdaiObjectSet<const SdaiAttr> _all;
  std::vector<const SdaiAttr*> _slots;
  std::unordered_map<const SdaiAttr*, int32_t> _slotOf;
  std::unordered_map<std::string, const SdaiAttr*> _byName;
  std::vector<const SdaiEntity*> _chain;
  std::unordered_set<const SdaiEntity*> _ancestors;
  // The names of _chain in capitals, in its order.
  std::vector<std::string> _kindNames;
  mutable SdaiInstanceFactory _factory = nullptr;
};

class SdaiSchema : public SdaiObject {
 public:
  explicit SdaiSchema(std::string iName) : _name(std::move(iName)) {}
  ~SdaiSchema() override;
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "Schema"; }
  const char* Name() const { return _name.c_str(); }
  bool TestName() const { return !_name.empty(); }
  int32_t Version() const { return _version; }
  int32_t Release() const { return _release; }
  int32_t Kept() const { return _kept; }
  const SdaiObjectSet<const SdaiEntity>& Entities() const { return _entities; }
  // By name, exact first, then ignoring case; null when absent.
  const SdaiEntity* GetEntityDefinition(const char* iName) const;
  const std::vector<std::string>& InteroperableSchemas() const { return _interoperable; }
  bool IsInteroperableWith(const char* iSchemaName) const;
  // The tables the schema was restored from.
  const std::vector<std::string>& DefinitionLines() const { return _definitions; }
  const std::vector<std::string>& StructureLines() const { return _structures; }
  int32_t FormVersion() const { return _formVersion; }

  // Parses text tables into a schema that is not registered; null (and an
  // SDAI error naming the line) for a bad table.
  static std::unique_ptr<SdaiSchema> Parse(const std::vector<std::string>& iDefinitions,
                                           const std::vector<std::string>& iStructures, int32_t iFormVersion,
                                           int32_t iKept);

 private:
  friend class SdaiSchemaBuilder;
  std::string _name;
  int32_t _version = 0;
  int32_t _release = 0;
  int32_t _kept = 0;
  int32_t _formVersion = 1;
  SdaiObjectSet<const SdaiEntity> _entities;
  std::unordered_map<std::string, const SdaiEntity*> _byName;
  std::unordered_map<std::string, const SdaiEntity*> _byUpperName;
  std::vector<std::string> _interoperable;
  std::vector<std::string> _definitions;
  std::vector<std::string> _structures;
  std::vector<std::unique_ptr<SdaiObject>> _owned;
};

// Loader of one schema: restores it into the dictionary; non-zero on
// success.
using SdaiSchemaLoader = int (*)();

// Kept by whoever registered a loader; its end withdraws a loader that has
// not run (a schema already restored stays).
class SdaiSchemaDeclaration {
 public:
  explicit SdaiSchemaDeclaration(std::string iName) : _name(std::move(iName)) {}
  ~SdaiSchemaDeclaration();
  SdaiSchemaDeclaration(const SdaiSchemaDeclaration&) = delete;
  SdaiSchemaDeclaration& operator=(const SdaiSchemaDeclaration&) = delete;
  const char* Name() const { return _name.c_str(); }

 private:
  std::string _name;
};

// The dictionary repository: one per process.
class SdaiDictionaryRepo : public SdaiObject {
 public:
  static SdaiDictionaryRepo* TheOne();
  bool IsKindOf(const char* iName) const override;
  const char* GetTypeName() const override { return "DictionaryRepository"; }
  const char* Repo_name() const { return "SDAI_DICTIONARY"; }

  // Restores a schema from its tables (see the top of this file); 0 on
  // success, SdaiErrBadTable when refused.
  int32_t RestoreSchema(int32_t iDefinitionCount, const char* const* iDefinitions, int32_t iStructureCount,
                        const char* const* iStructures, int32_t iFormVersion, int32_t iKept);
  // Registers a parsed schema; false (and an error) when the name is taken.
  bool Register(std::unique_ptr<SdaiSchema> iSchema);
  // Registers a loader run once, the first time the schema is needed.
  std::unique_ptr<SdaiSchemaDeclaration> RegisterSchemaLoader(const char* iSchemaName, SdaiSchemaLoader iLoader);
  // The schema of that name, running its loader when needed; null when none.
  const SdaiSchema* FindSchema(const char* iName);
  // Every schema, running the loaders not run yet (in registration order).
  const SdaiObjectSet<const SdaiSchema>& Schemata();

 private:
  friend class SdaiSchemaDeclaration;
  SdaiDictionaryRepo() = default;
  void RunLoader(const std::string& iName);
  std::vector<std::unique_ptr<SdaiSchema>> _schemas;
  SdaiObjectSet<const SdaiSchema> _set;
  std::unordered_map<std::string, const SdaiSchema*> _byName;
  std::vector<std::pair<std::string, SdaiSchemaLoader>> _loaders;
};

#endif
