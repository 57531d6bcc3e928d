// The bridge between an entity of the previous-generation model database and
// the object world: a late-typed object whose late type is the entity's
// type, so that every extension registered for that type (elements,
// containers, their storage) answers for the entity.
//
// Layout: the entity (not owned; null while detached) and whether the entity
// still holds the plug's creation reference.
//
// Lifetime: a plug is made with one reference, which its entity holds. That
// reference is given up once, by ReleaseEntityReference: by the element's
// removal, or by the persistence plug-in when the store frees the entity
// while the plug is still attached. Other holders take references of their
// own (every query answers one). The destructor detaches the entity
// (ZYLMOEntity::ResetPlug), so the store makes a new plug when asked later.
//
// Failures: CreateContainer answers null and Copy 1; nothing throws. Debug
// lines go to standard output at the store's soft levels (ZYLMODataPlug.h).
#ifndef ZYLMOPlug_h
#define ZYLMOPlug_h

#include "ZYLObject.h"

class ZYLMOEntity;

class ZYLMOPlug : public ZYLObject {
  ZYLDeclareLateTypedClass;

 public:
  ZYLMOPlug(const char* iType, const char* iSuperType);
  ~ZYLMOPlug() override;

  ZYLMOEntity* GetEntity() const;
  // 1 when the plug has no entity.
  int IsNull() const override;
  // Null detaches; an entity attaches when the plug has none or the same
  // one; a different entity while one is attached changes nothing.
  void Synchronise(ZYLMOEntity* iEntity);
  // Gives up the entity's reference, once: the count left, or -1 when it was
  // given up before.
  int ReleaseEntityReference();

  // A new container entity of `iType` under the father plug's entity (a new
  // model's root container without father), with its plug, a new universal
  // identifier and nothing to load. `iSuperType` null or empty: the type's
  // own super type when it is a known late type, else "ZYLContainer"; given:
  // a known late type that is a kind of "ZYLContainer". A feature container
  // (super type "ZYLFeatCont", other than "ZYLStarterCont") opens the
  // catalog "Literals.feat" through its ZYLICatalogManager when it answers
  // one; a catalog not found leaves its link unresolved and is no failure.
  // The plug answered is the entity's (no reference for the caller); null on
  // failure.
  static ZYLMOPlug* CreateContainer(const char* iType, ZYLMOPlug* iFather, int iFlag, const char* iSuperType);
  // Copies the entities of iCount source plugs, in order, as members of this
  // plug's entity; oTargets receives the copies' plugs (not counted). 0 on
  // success, 1 on failure (the copies made stay).
  int Copy(int iCount, ZYLMOPlug* const* iSources, ZYLMOPlug** oTargets);

 private:
  ZYLMOPlug(const ZYLMOPlug&) = delete;
  ZYLMOPlug& operator=(const ZYLMOPlug&) { return *this; }

  ZYLMOEntity* _entity = nullptr;
  bool _entityReference = true;
};

// The entity behind an object whose class is a kind of "ZYLElement" (a plug,
// or any of its extensions or forwarders); null otherwise and for null.
ZYLMOEntity* GetZYLMOEntity(const ZYLBaseUnknown* iObject);

// The two plug services of the persistence plug-in, shared by every plug-in:
// ZYLMOSynchronisePlug attaches the plug to the entity (a null entity
// detaches it, and the plug then gives up the entity's reference; a null plug
// does nothing). ZYLMOMakeDynamicPlug makes the plug of an entity: a new
// ZYLMOPlug of the two late types attached to the entity; when it answers
// ZYLIStream, the entity's data block 16380 (14012 when 16380 is absent) is
// handed to its UnStream as an area of word count x 8 bytes. oUnstream is the
// UnStream result (0 when nothing was unstreamed). An error the unstream
// raises passes through after the plug is detached and released. Null for a
// null entity.
void ZYLMOSynchronisePlug(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity);
ZYLMOPlug* ZYLMOMakeDynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, HRESULT& oUnstream);

// The late types of the plugs.
inline constexpr const char* ZYLMOPlugTypeName = "ZYLMOPlug";
inline constexpr const char* ZYLMOElementType = "ZYLElement";
inline constexpr const char* ZYLMOContainerType = "ZYLContainer";
inline constexpr const char* ZYLMOFeatContType = "ZYLFeatCont";
// The late type of previous-generation model documents.
inline constexpr const char* ZYLMOModelDocumentType = "model";
inline constexpr const char* ZYLMOCompoundContType = "ZYLCompoundCont";
inline constexpr const char* ZYLMOStarterContType = "ZYLStarterCont";
// The catalog of literals every new feature container links.
inline constexpr const char* ZYLMOLiteralsCatalog = "Literals.feat";
// The interface asked of the catalog opened.
inline constexpr const char* ZYLMOBaseUnknownName = "ZYLBaseUnknown";
// The framework of this library's classes.
inline constexpr const char* ZYLMOFramework = "ObjectModelerZYLMO";
// Numeric types of the object modeler's container entities.
inline constexpr int ZYLMOContainerPrimaryType = 3;
inline constexpr int ZYLMOContainerSecondaryType = 46;
// The duplicated mark of a whole copy.
inline constexpr uint8_t ZYLMOWholeCopy = 255;

#endif
