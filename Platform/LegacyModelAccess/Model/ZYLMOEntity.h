// An entity of a previous-generation model: a record of the model's store
// with its record number, numeric and late types, a name, an optional
// universal identifier, data blocks and members.
//
// Layout in memory: each entity belongs to one model (ZYLMOModel, itself the
// model's top entity, record number 0) and, except the top, to one entity
// that holds it (its container). The members of an entity are kept in a
// doubly linked list (first/last member, previous/next sibling), so a walk
// costs O(1) per step and keeps its order through a save and a read. A data
// block is addressed by a code (1 to ZYLMOMaxBlockCode) and holds whole
// 8-byte words; its bytes are kept as given, trailing bytes included.
//
// Plugs: an entity has at most one plug (ZYLMOPlug, the object world's
// bridge; here an opaque pointer). GetPlug makes it on demand through the
// persistence plug-in (ZYLMODataPlug::_DataPlugIn->DynamicPlug); ResetPlug,
// called by the plug when it goes, forgets it. The store never owns a plug:
// when it frees an entity whose plug is still attached it detaches it first
// through the plug-in's synchronize (plug, null).
//
// Lifetime: entities are made and freed by their model only (ZYLMOModel,
// ZYLMOContainer::Create, the routines gieras and gimdel). An entity erased
// while its model is being deleted stays in place, marked erased, until the
// model is deleted or garbage-collected, so that a walk in mode 2 can go on
// after it.
//
// Failures: operations answer null, 0 or a non-zero error (ZYLMOTypes.h);
// none throws. An error raised by the plug-in while GetPlug makes a plug
// passes through and leaves the entity without a plug.
#ifndef ZYLMOEntity_h
#define ZYLMOEntity_h

#include "ZYLMOTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ZYLMOModel;
class ZYLMOPlug;

class ZYLMOEntity {
 public:
  ZYLMOEntity(const ZYLMOEntity&) = delete;
  ZYLMOEntity& operator=(const ZYLMOEntity&) = delete;

  // Plug ---------------------------------------------------------------------
  // The entity's plug, made on demand (null when no plug-in is installed or
  // it made none, and while this entity's plug is being made).
  ZYLMOPlug* GetPlug();
  // The plug without making one.
  ZYLMOPlug* PeekPlug() const { return _plug; }
  // Forgets the plug (called by the plug when it is destroyed or detached).
  void ResetPlug() { _plug = nullptr; }

  // Identity -----------------------------------------------------------------
  // The record number within the model; 0 for the model's top entity.
  int GetJele() const { return _jele; }
  // The model the entity belongs to (the model's top entity).
  ZYLMOModel* IsOfModel() const { return _model; }
  // The entity that holds this one; null for the top entity.
  ZYLMOEntity* GetContainer() const { return _container; }
  int GetPrimaryType() const { return _primaryType; }
  int GetSecondaryType() const { return _secondaryType; }
  // The late type and super type that the plug is made with.
  const char* GetTypeName() const { return _typeName.c_str(); }
  const char* GetSuperTypeName() const { return _superTypeName.c_str(); }
  // 1 once erased while its model is being deleted.
  int IsErased() const { return _erased ? 1 : 0; }

  // Members ------------------------------------------------------------------
  // The member after `iAfter` (null: the first). Mode 1 (ZYLMOWalkLive) is the
  // ordinary walk and refuses a model being deleted; mode 2
  // (ZYLMOWalkDeleting) may go on after a member erased since. Erased members
  // are skipped. oEnd becomes 1 at the end or when the walk cannot go on
  // (`iAfter` is no member, a bad mode): the answer is then null.
  ZYLMOEntity* NextMember(const ZYLMOEntity* iAfter, int iMode, int& oEnd) const;
  // The number of members not erased.
  int MemberCount() const;

  // Data blocks ----------------------------------------------------------------
  // Defines block `iCode` of `iWords` words (replacing a block of that code),
  // filled from `iInitial` when given, else with zeros; `iFlag` is 0. Returns
  // the words (valid until the block is redefined or the entity freed), or
  // null with oError ZYLMOErrInvalid for a bad code, length or flag.
  ZYLMOWord* DataDefine(int iCode, int iWords, const ZYLMOWord* iInitial, int& oError, int iFlag);
  // The words of block `iCode` and their count; null (count 0) when absent.
  ZYLMOWord* DataAccess(int iCode, int& oWords);
  const ZYLMOWord* DataAccess(int iCode, int& oWords) const;
  // The codes of the blocks, in the order they were first defined.
  std::vector<int> BlockCodes() const;

  // Universal identifier -----------------------------------------------------
  // 1 and the 16 bytes when the entity has an identifier, else 0.
  int GetUUID(uint8_t oBytes[16]) const;
  // Gives the entity the identifier; 1 on success, 0 when another entity of
  // the same model already carries it.
  int SetUUID(const uint8_t iBytes[16]);
  // The entities of every loaded model whose identifier is `iBytes`, in model
  // load order: fills up to `iCapacity` entries of `oTable` (may be null when
  // 0) and returns the number found (more than iCapacity: grow and ask again).
  static int UUID_locate(const uint8_t iBytes[16], ZYLMOEntity** oTable, int iCapacity);

  // Coded numbers ------------------------------------------------------------
  // The entity's coded number and the entity it is relative to (its
  // container; the model for the top entity, whose number is 0). 0 on
  // success.
  int CodeNumele(int& oCode, ZYLMOEntity*& oRelative) const;
  // The entity that `iCode` designates relative to this entity: an entity of
  // the same model under this one (any depth). Null for any number that
  // designates none.
  ZYLMOEntity* DecodeNumele(int iCode) const;

  // Basic properties ---------------------------------------------------------
  // Property 0 is the name: copied into oValue (ZYLMOBasicPropertyLength + 1
  // bytes) with a terminating zero; returns its length, -1 for another index.
  int GetBasicProperty(int iIndex, char* oValue) const;
  // Sets the name (truncated to ZYLMOBasicPropertyLength bytes); 0, or
  // ZYLMOErrInvalid for another index.
  int SetBasicProperty(int iIndex, const char* iValue);

  // Copy ---------------------------------------------------------------------
  // Copies this entity (types, name, blocks, and its members in order) as a
  // new last member of `iTarget`, which may belong to another model. The copy
  // has no identifier and no plug. This entity is marked duplicated with
  // `iFlag` (255 for a whole copy). Null when the target is erased or lies
  // under this entity.
  ZYLMOEntity* Copy(ZYLMOEntity* iTarget, uint8_t iFlag);
  // The duplicated mark (0 when not copied since the last clear).
  int IsDuplicated() const { return _duplicated; }
  // Clears the duplicated mark; a non-zero argument clears it on the members
  // too.
  void Clear_isDuplicated(int iRecursive);

 protected:
  friend class ZYLMOModel;
  friend class ZYLMOContainer;
  friend class ZYLMOImageReader;
  friend class ZYLMOImageWriter;
  ZYLMOEntity(ZYLMOModel* iModel, int iJele, int iPrimary, int iSecondary, const char* iType,
              const char* iSuperType);
  virtual ~ZYLMOEntity();

  // A data block. Its words are its own (_words), or, for a block that
  // Recovery rebuilt, left where they lie in the model's data area (_inPlace,
  // _inPlaceWords; the model keeps that area while any entity can reach it)
  // until the block is redefined. A copy of a block owns its words.
  struct Block {
    int _code = 0;
    std::vector<ZYLMOWord> _words;
    ZYLMOWord* _inPlace = nullptr;
    size_t _inPlaceWords = 0;

    Block(int iCode, std::vector<ZYLMOWord> iWords) : _code(iCode), _words(std::move(iWords)) {}
    Block(int iCode, ZYLMOWord* iInPlace, size_t iWords) : _code(iCode), _inPlace(iInPlace), _inPlaceWords(iWords) {}
    Block(const Block& iOther) : _code(iOther._code), _words(iOther.Begin(), iOther.Begin() + iOther.Size()) {}
    Block& operator=(const Block& iOther) {
      if (this != &iOther) *this = Block(iOther);
      return *this;
    }
    Block(Block&&) noexcept = default;
    Block& operator=(Block&&) noexcept = default;
    ~Block() = default;

    size_t Size() const { return _inPlace ? _inPlaceWords : _words.size(); }
    const ZYLMOWord* Begin() const { return _inPlace ? _inPlace : _words.data(); }
    // Gives the block iWords words of its own, from iInitial or zeros.
    void Assign(const ZYLMOWord* iInitial, size_t iWords);
  };
  const Block* FindBlock(int iCode) const;
  static ZYLMOWord* WordsOf(const Block& iBlock);
  void AppendMember(ZYLMOEntity* iMember);
  void UnlinkMember(ZYLMOEntity* iMember);

  ZYLMOModel* _model;
  // What a walk over the members reads of each member (NextMember,
  // MemberCount): the container, the next sibling and the erased mark, side
  // by side near the start, which the model's slot pool lays at the start of
  // a cache line, so that a step reads one line.
  ZYLMOEntity* _container = nullptr;
  ZYLMOEntity* _nextSibling = nullptr;
  bool _erased = false;
  bool _hasUuid = false;
  bool _makingPlug = false;
  uint8_t _duplicated = 0;
  int _jele;
  int _primaryType;
  int _secondaryType;
  std::string _typeName;
  std::string _superTypeName;
  std::string _name;
  std::vector<Block> _blocks;
  uint8_t _uuid[16] = {};
  ZYLMOPlug* _plug = nullptr;
  ZYLMOEntity* _firstMember = nullptr;
  ZYLMOEntity* _lastMember = nullptr;
  ZYLMOEntity* _previousSibling = nullptr;
  // The model's chain of records, in creation order.
  ZYLMOEntity* _previousRecord = nullptr;
  ZYLMOEntity* _nextRecord = nullptr;
};

#endif
