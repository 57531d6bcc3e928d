/*
 * Implements the tree of entities inside a model, with their data blocks, names, identifiers,
 * plugs and copies. Members hang in a sibling list that AppendMember and UnlinkMember keep
 * consistent and that walks, counts and copies follow. An erased entity can remain linked, so
 * those readers test its mark. Record numbers and identifiers are looked up through the model,
 * which also makes the new entities that Copy fills.
 */
#include "ZYLMOEntity.h"

#include "ZYLMODataPlug.h"
#include "ZYLMOModel.h"

#include <algorithm>
#include <cstring>

namespace {
// Resets a flag on every exit of the scope.
class FlagScope {
 public:
  // Leaving the scope sets the flag to false, not to its earlier value, so scopes on one flag must
  // not nest. GetPlug ensures this by returning early while the flag is set.
  explicit FlagScope(bool& ioFlag) : _flag(ioFlag) { _flag = true; }
  ~FlagScope() { _flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& _flag;
};

// The address answered for a block of 0 words (never written through).
ZYLMOWord gNoWords = 0;

// True when `iEntity` is `iAncestor` or lies under it.
bool IsUnder(const ZYLMOEntity* iEntity, const ZYLMOEntity* iAncestor) {
  // Climbs the container links, so the cost is the depth of the entity, not the size of the tree.
  for (const ZYLMOEntity* e = iEntity; e; e = e->GetContainer())
    if (e == iAncestor) return true;
  return false;
}
}  // namespace

ZYLMOEntity::ZYLMOEntity(ZYLMOModel* iModel, int iJele, int iPrimary, int iSecondary, const char* iType,
                         const char* iSuperType)
    : _model(iModel),
      _jele(iJele),
      _primaryType(iPrimary),
      _secondaryType(iSecondary),
      _typeName(iType ? iType : ""),
      _superTypeName(iSuperType ? iSuperType : "") {}

ZYLMOEntity::~ZYLMOEntity() = default;

ZYLMOPlug* ZYLMOEntity::GetPlug() {
  // A plug-in that asks for this entity's plug while making it gets the current pointer back here
  // instead of starting a second DynamicPlug call.
  if (_plug || _erased || _makingPlug) return _plug;
  ZYLMODataPlug* plugIn = LoadZYLMODataPlug();
  if (!plugIn) return nullptr;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "ZYLMOEntity::GetPlug entity=%p <%s-%s>\n",
                 static_cast<void*>(this), _typeName.c_str(), _superTypeName.c_str());
  ZYLMOPlug* plug = nullptr;
  {
    // An error raised by the plug-in passes through; the entity keeps no plug.
    FlagScope making(_makingPlug);
    plugIn->DynamicPlug(this, _typeName.c_str(), _superTypeName.c_str(), plug);
  }
  _plug = plug;
  ZYLMODebugLine(ZYLMODebugModel, plug ? ZYLMODebugMark::Leave : ZYLMODebugMark::LeaveFailed,
                 "ZYLMOEntity::GetPlug plug=%p\n", static_cast<void*>(plug));
  return _plug;
}

ZYLMOEntity* ZYLMOEntity::NextMember(const ZYLMOEntity* iAfter, int iMode, int& oEnd) const {
  // Set to the end first, so each early return below reports the end together with its null
  // answer.
  oEnd = 1;
  if (iMode != ZYLMOWalkLive && iMode != ZYLMOWalkDeleting) return nullptr;
  if (iMode == ZYLMOWalkLive && _model->IsBeingDeleted()) return nullptr;
  const ZYLMOEntity* from = nullptr;
  if (iAfter) {
    if (iAfter->_container != this) return nullptr;
    // A live walk does not go on after an erased member.
    if (iAfter->_erased && iMode == ZYLMOWalkLive) return nullptr;
    // In the deleting mode `iAfter` may itself be erased; its sibling link still leads on because
    // an erased member stays in the list.
    from = iAfter->_nextSibling;
  } else {
    from = _firstMember;
  }
  while (from && from->_erased) from = from->_nextSibling;
  if (!from) return nullptr;
  oEnd = 0;
  return const_cast<ZYLMOEntity*>(from);
}

int ZYLMOEntity::MemberCount() const {
  int count = 0;
  for (const ZYLMOEntity* m = _firstMember; m; m = m->_nextSibling)
    if (!m->_erased) ++count;
  return count;
}

// The member must not be in another list: its old links are overwritten without mending the old
// neighbours.
void ZYLMOEntity::AppendMember(ZYLMOEntity* iMember) {
  iMember->_container = this;
  iMember->_previousSibling = _lastMember;
  iMember->_nextSibling = nullptr;
  if (_lastMember) _lastMember->_nextSibling = iMember;
  else _firstMember = iMember;
  _lastMember = iMember;
}

// The member must belong to this entity, since a missing neighbour moves this entity's first or
// last pointer. Taking B out of A, B, C links A to C both ways; taking out a sole member leaves
// both ends null.
void ZYLMOEntity::UnlinkMember(ZYLMOEntity* iMember) {
  if (iMember->_previousSibling) iMember->_previousSibling->_nextSibling = iMember->_nextSibling;
  else _firstMember = iMember->_nextSibling;
  if (iMember->_nextSibling) iMember->_nextSibling->_previousSibling = iMember->_previousSibling;
  else _lastMember = iMember->_previousSibling;
  iMember->_previousSibling = iMember->_nextSibling = nullptr;
  iMember->_container = nullptr;
}

void ZYLMOEntity::Block::Assign(const ZYLMOWord* iInitial, size_t iWords) {
  // Clearing the in-place pointer makes Size and Begin turn to the block's own words. The model's
  // data area itself is not written.
  _inPlace = nullptr;
  _inPlaceWords = 0;
  if (iInitial) _words.assign(iInitial, iInitial + iWords);
  else _words.assign(iWords, 0);
}

ZYLMOWord* ZYLMOEntity::WordsOf(const Block& iBlock) {
  // An empty block is present all the same: a valid address, never null.
  return iBlock.Size() == 0 ? &gNoWords : const_cast<ZYLMOWord*>(iBlock.Begin());
}

// A linear search in definition order. Codes stay unique because DataDefine adds a block only when
// this finds none.
const ZYLMOEntity::Block* ZYLMOEntity::FindBlock(int iCode) const {
  for (const Block& b : _blocks)
    if (b._code == iCode) return &b;
  return nullptr;
}

ZYLMOWord* ZYLMOEntity::DataDefine(int iCode, int iWords, const ZYLMOWord* iInitial, int& oError, int iFlag) {
  oError = 0;
  if (iCode < 1 || iCode > ZYLMOMaxBlockCode || iWords < 0 || iWords > ZYLMOMaxAreaWords || iFlag != 0 ||
      _erased) {
    oError = ZYLMOErrInvalid;
    return nullptr;
  }
  Block* block = const_cast<Block*>(FindBlock(iCode));
  if (!block) {
    // Growing the vector moves the existing blocks, as their move constructor is noexcept, and a
    // moved word vector keeps its buffer. Word addresses handed out for other blocks therefore
    // stay valid; a copying Block move would break that.
    _blocks.emplace_back(iCode, std::vector<ZYLMOWord>());
    block = &_blocks.back();
  }
  // A redefined block keeps its place in the list, so BlockCodes still gives the order of first
  // definition.
  block->Assign(iInitial, static_cast<size_t>(iWords));
  return WordsOf(*block);
}

ZYLMOWord* ZYLMOEntity::DataAccess(int iCode, int& oWords) {
  const ZYLMOEntity* self = this;
  return const_cast<ZYLMOWord*>(self->DataAccess(iCode, oWords));
}

const ZYLMOWord* ZYLMOEntity::DataAccess(int iCode, int& oWords) const {
  oWords = 0;
  const Block* block = FindBlock(iCode);
  // Null means that the block is absent; an empty block also has count 0 but answers an address,
  // so callers must test the pointer to tell them apart.
  if (!block) return nullptr;
  oWords = static_cast<int>(block->Size());
  return WordsOf(*block);
}

std::vector<int> ZYLMOEntity::BlockCodes() const {
  std::vector<int> codes;
  codes.reserve(_blocks.size());
  for (const Block& b : _blocks) codes.push_back(b._code);
  return codes;
}

int ZYLMOEntity::GetUUID(uint8_t oBytes[16]) const {
  if (!_hasUuid) return 0;
  // A null buffer is accepted, which lets a caller ask only whether an identifier exists.
  if (oBytes) std::memcpy(oBytes, _uuid, sizeof _uuid);
  return 1;
}

int ZYLMOEntity::SetUUID(const uint8_t iBytes[16]) {
  if (!iBytes || _erased) return 0;
  // The model does the registering, because it must refuse an identifier that another of its
  // entities carries.
  return _model->RegisterUuid(this, iBytes) ? 1 : 0;
}

int ZYLMOEntity::UUID_locate(const uint8_t iBytes[16], ZYLMOEntity** oTable, int iCapacity) {
  if (!iBytes) return 0;
  int found = 0;
  for (ZYLMOModel* model : ZYLMOModel::LoadedModels()) {
    ZYLMOEntity* e = model->FindUuid(iBytes);
    if (!e) continue;
    if (oTable && found < iCapacity) oTable[found] = e;
    // Counts matches beyond the capacity too: with three matches and room for two, two entries are
    // filled and 3 is returned.
    ++found;
  }
  return found;
}

int ZYLMOEntity::CodeNumele(int& oCode, ZYLMOEntity*& oRelative) const {
  oCode = _jele;
  // The number is the plain record number whatever the container. An entity with record 12 gives
  // 12 and its container, and DecodeNumele(12) on that container finds it again; the top entity
  // gives 0 and itself.
  oRelative = _container ? _container : _model;
  return 0;
}

ZYLMOEntity* ZYLMOEntity::DecodeNumele(int iCode) const {
  if (_erased) return nullptr;
  if (iCode == 0) return this == _model ? _model : nullptr;
  ZYLMOEntity* e = _model->EntityFromJele(iCode);
  // IsUnder also accepts the entity itself, so that case is excluded separately.
  if (!e || e == this || !IsUnder(e, this)) return nullptr;
  return e;
}

int ZYLMOEntity::GetBasicProperty(int iIndex, char* oValue) const {
  if (iIndex != 0 || !oValue) return -1;
  size_t n = std::min(_name.size(), static_cast<size_t>(ZYLMOBasicPropertyLength));
  std::memcpy(oValue, _name.data(), n);
  oValue[n] = '\0';
  return static_cast<int>(n);
}

int ZYLMOEntity::SetBasicProperty(int iIndex, const char* iValue) {
  if (iIndex != 0 || _erased) return ZYLMOErrInvalid;
  std::string value = iValue ? iValue : "";
  if (value.size() > static_cast<size_t>(ZYLMOBasicPropertyLength)) value.resize(ZYLMOBasicPropertyLength);
  _name = value;
  return 0;
}

ZYLMOEntity* ZYLMOEntity::Copy(ZYLMOEntity* iTarget, uint8_t iFlag) {
  // A target inside the source is refused because the copies would join the tree being walked and
  // the walk could keep meeting its own output. The source's own container is a valid target.
  if (!iTarget || iTarget->_erased || _erased || IsUnder(iTarget, this)) return nullptr;
  // Breadth first, without recursion: each source with the copy of its
  // container.
  struct Pending {
    const ZYLMOEntity* _source;
    ZYLMOEntity* _into;
  };
  // The list grows while it is read, hence the index and the fields taken out before any push. For
  // S holding A and B, with C in A, the order is S, A, B, C: each container is copied before its
  // members, and siblings keep their order.
  std::vector<Pending> pending{{this, iTarget}};
  ZYLMOEntity* top = nullptr;
  for (size_t i = 0; i < pending.size(); ++i) {
    const ZYLMOEntity* source = pending[i]._source;
    ZYLMOEntity* into = pending[i]._into;
    int error = 0;
    ZYLMOEntity* copy = into->_model->AddEntity(into, source->_primaryType, source->_secondaryType,
                                                source->_typeName.c_str(), source->_superTypeName.c_str(), error);
    if (!copy) return nullptr;
    copy->_name = source->_name;
    // Copying a block gives the copy its own words even where the source's lie in its model's data
    // area, so the copy does not depend on that area.
    copy->_blocks = source->_blocks;
    if (!top) top = copy;
    for (const ZYLMOEntity* m = source->_firstMember; m; m = m->_nextSibling)
      if (!m->_erased) pending.push_back(Pending{m, copy});
  }
  // Reached only when the whole tree was copied; the mark goes on this entity alone, not on its
  // members.
  _duplicated = iFlag;
  return top;
}

void ZYLMOEntity::Clear_isDuplicated(int iRecursive) {
  std::vector<ZYLMOEntity*> pending{this};
  for (size_t i = 0; i < pending.size(); ++i) {
    pending[i]->_duplicated = 0;
    // With a zero argument the loop ends after this entity. Otherwise the list grows level by
    // level and takes in erased members as well.
    if (!iRecursive) break;
    for (ZYLMOEntity* m = pending[i]->_firstMember; m; m = m->_nextSibling) pending.push_back(m);
  }
}
