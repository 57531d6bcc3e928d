/*
 * Stores a list of kit elements in a model file and reads such a file back. Each element becomes
 * one entity directly under a root container, with its name as a property and its content in
 * blocks of 64-bit words: doubles led by the colour, integers led by tag and show flag, and
 * references as entity numbers. References point only to earlier entities in both directions, so a
 * single pass is enough and no cycle can form. Reading and writing both work on a temporary model
 * held by a scope object, which also restores the caller's current model.
 */
#include "ZYLLegacyModelFile.h"

#include "ZYLMOContainer.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMORecords.h"
#include "ZYLMORoutines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {
// The store's format triple and the numeric types of the root container.
constexpr int kZYLLegacyCodePage = 60;
constexpr int kZYLLegacyRealFormat = 2;
constexpr int kZYLLegacyIntFormat = 2;
constexpr int kZYLLegacyFileFormat = 2;
constexpr int kZYLLegacyOldIntFormat = 1;
constexpr int kZYLLegacyRootPrimary = 3;
constexpr int kZYLLegacyRootSecondary = 46;
constexpr int kZYLLegacyRecoveryFlag = 1;

// The model of one read or write, deleted and the caller's current model
// made current again on every way out.
class ZYLLegacyModelScope {
 public:
  ZYLLegacyModelScope() : _previous(ZYLMOModel::GetCurrent()) {}
  ~ZYLLegacyModelScope() {
    // Null when no model was ever made or read, so there is nothing to delete.
    if (_model) {
      int error = 0;
      gimdel(_model, error);
    }
    // The earlier model is looked up before use, as the pointer was saved at the start and might
    // no longer name a model.
    if (_previous && ZYLMOModel::CheckAdress(_previous)) _previous->MakeCurrent();
  }
  ZYLLegacyModelScope(const ZYLLegacyModelScope&) = delete;
  ZYLLegacyModelScope& operator=(const ZYLLegacyModelScope&) = delete;
  ZYLMOModel* _model = nullptr;

 private:
  ZYLMOModel* _previous;
};

HRESULT ZYLLegacyFail(std::string& oReason, const std::string& iWhy) {
  oReason = iWhy;
  return E_FAIL;
}
}  // namespace

HRESULT ZYLLegacyWriteModel(const std::vector<ZYLLegacyElement_var>& iElements, const std::string& iPath,
                            std::string& oReason) {
  oReason.clear();
  ZYLLegacyModelScope scope;
  int error = 0;
  ZYLMOEntity* root = ZYLMOContainer::Create(nullptr, error, nullptr, ZYLLegacyModelType, 0, nullptr,
                                             kZYLLegacyRootPrimary, kZYLLegacyRootSecondary, nullptr);
  if (!root) return ZYLLegacyFail(oReason, "the model cannot be made");
  // From here on the scope deletes the model, whichever return is taken.
  scope._model = root->IsOfModel();
  std::unordered_map<const ZYLLegacyElement*, int> records;
  records.reserve(iElements.size());
  std::vector<ZYLMOWord> words;
  for (const ZYLLegacyElement_var& e : iElements) {
    // Repeats the builder's check, because elements can be changed after they were added. Bad
    // input answers E_INVALIDARG, failures of the store E_FAIL.
    if (!e || !e->CheckLayout()) {
      oReason = "an element does not hold its kind's layout";
      return E_INVALIDARG;
    }
    ZYLMOEntity* entity = scope._model->AddEntity(root, ZYLLegacyEntityType, static_cast<int>(e->Kind()),
                                                  ZYLMOElementTypeName, ZYLMOElementTypeName, error);
    if (!entity) return ZYLLegacyFail(oReason, "an entity cannot be made");
    entity->SetBasicProperty(0, e->Name().c_str());
    words.clear();
    // The colour leads the block, and bit_cast keeps each double's exact bits. A point (1,2,3) in
    // the builder's grey becomes six words: 0.5, 0.5, 0.5, 1, 2, 3.
    for (double c : {e->Color()[0], e->Color()[1], e->Color()[2]}) words.push_back(std::bit_cast<ZYLMOWord>(c));
    for (double v : e->Values()) words.push_back(std::bit_cast<ZYLMOWord>(v));
    entity->DataDefine(ZYLLegacyBlockValues, static_cast<int>(words.size()), words.data(), error, 0);
    words.clear();
    // Widened through int64_t so that a negative value keeps its sign: -1 becomes a word of all
    // ones, which the reader turns back into -1.
    for (int64_t i : {static_cast<int64_t>(e->Tag()), static_cast<int64_t>(e->Show())})
      words.push_back(static_cast<ZYLMOWord>(i));
    for (int i : e->Ints()) words.push_back(static_cast<ZYLMOWord>(static_cast<int64_t>(i)));
    entity->DataDefine(ZYLLegacyBlockInts, static_cast<int>(words.size()), words.data(), error, 0);
    words.clear();
    for (const ZYLLegacyElement_var& r : e->Refs()) {
      // Finds only elements already written, so a reference to a later element or to the element
      // itself is refused.
      const auto found = records.find(r.Get());
      if (found == records.end()) {
        oReason = "an element refers to one not written before it";
        return E_INVALIDARG;
      }
      words.push_back(static_cast<ZYLMOWord>(found->second));
    }
    if (!words.empty()) entity->DataDefine(ZYLLegacyBlockRefs, static_cast<int>(words.size()), words.data(), error, 0);
    if (error != 0) return ZYLLegacyFail(oReason, "a block cannot be stored");
    // Recorded after the element's own references were resolved. If an element is listed twice,
    // later references go to its second entity.
    records[e.Get()] = entity->GetJele();
  }
  scope._model->MakeCurrent();
  int idx[3] = {}, dat[3] = {};
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMODataRuns data;
  if (scope._model->MemoryBoundaryRuns(idx, dat, ges, index, data) != 0)
    return ZYLLegacyFail(oReason, "the model cannot be packed");
  if (WriteModelDocument(scope._model, iPath.c_str(), kZYLLegacyCodePage, kZYLLegacyRealFormat, kZYLLegacyIntFormat,
                         idx[0] - 1, dat[0] - 1, ges, index, data, error, kZYLLegacyFileFormat) != 0)
    return ZYLLegacyFail(oReason, "the file cannot be written");
  return S_OK;
}

namespace {
// An element read, and the length of the longest chain of references from it.
struct ZYLLegacyRead {
  ZYLLegacyElement_var element;
  int depth = 0;
};

// Reads one member into a new element; the reason of a refusal in oReason.
ZYLLegacyElement_var ZYLLegacyReadElement(ZYLMOEntity* iEntity, const std::unordered_map<int, ZYLLegacyRead>& iRead,
                                          int& oDepth, std::string& oReason) {
  oDepth = 0;
  // The range is tested before the number is cast to ZYLLegacyKind further down.
  const int kind = iEntity->GetSecondaryType();
  if (iEntity->GetPrimaryType() != ZYLLegacyEntityType || kind < 1 || kind > ZYLLegacyKindCount) {
    oReason = "an entity is not an element";
    return {};
  }
  if (iEntity->MemberCount() != 0) {
    oReason = "an element holds entities";
    return {};
  }
  int count = 0;
  const ZYLMOWord* ints = iEntity->DataAccess(ZYLLegacyBlockInts, count);
  // Tag and show flag are read by fixed position below, so the block must be long enough for them.
  if (count < ZYLLegacyCommonInts) {
    oReason = "an element's integers are missing";
    return {};
  }
  for (int i = 0; i < count; ++i) {
    // The file holds 64-bit words, the element 32-bit integers. Testing them all here means the
    // later casts lose nothing; 2147483648 is refused, not wrapped.
    const int64_t v = static_cast<int64_t>(ints[i]);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      oReason = "an integer is out of range";
      return {};
    }
  }
  // A short is narrower still: 40000 passes the test above but not this one.
  const auto show = static_cast<int64_t>(ints[1]);
  if (show < std::numeric_limits<short>::min() || show > std::numeric_limits<short>::max()) {
    oReason = "the show flag is out of range";
    return {};
  }
  auto* element = new ZYLLegacyElement(static_cast<ZYLLegacyKind>(kind), static_cast<int>(static_cast<int64_t>(ints[0])));
  // The handler holds the element from here on, so the early returns below need no clean-up of
  // their own.
  ZYLLegacyElement_var held(element, ZYLAdopt);
  element->SetShow(static_cast<short>(show));
  element->Ints().reserve(static_cast<size_t>(count - ZYLLegacyCommonInts));
  for (int i = ZYLLegacyCommonInts; i < count; ++i) element->Ints().push_back(static_cast<int>(static_cast<int64_t>(ints[i])));
  // Reuses count, which from here on is the number of doubles and no longer that of integers.
  const ZYLMOWord* doubles = iEntity->DataAccess(ZYLLegacyBlockValues, count);
  if (count < ZYLLegacyCommonValues) {
    oReason = "an element's colour is missing";
    return {};
  }
  element->SetColor(std::bit_cast<double>(doubles[0]), std::bit_cast<double>(doubles[1]),
                    std::bit_cast<double>(doubles[2]));
  element->Values().reserve(static_cast<size_t>(count - ZYLLegacyCommonValues));
  for (int i = ZYLLegacyCommonValues; i < count; ++i) element->Values().push_back(std::bit_cast<double>(doubles[i]));
  const ZYLMOWord* refs = iEntity->DataAccess(ZYLLegacyBlockRefs, count);
  element->Refs().reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Only a word that fits an int is used as a key. Without the test 2^32 + 5 would be cut down
    // to 5 and find an unrelated element.
    const auto found = refs[i] <= static_cast<ZYLMOWord>(std::numeric_limits<int>::max())
                           ? iRead.find(static_cast<int>(refs[i]))
                           : iRead.end();
    // iRead holds just the entities read before this one, so a forward reference or one to itself
    // ends here.
    if (found == iRead.end()) {
      oReason = "a reference names no element read before";
      return {};
    }
    // Keeps the longest chain over all references. The limit bounds the depth of any later
    // recursion down them.
    oDepth = std::max(oDepth, found->second.depth + 1);
    if (oDepth > ZYLLegacyMaxDepth) {
      oReason = "references chain too deep";
      return {};
    }
    element->Refs().push_back(found->second.element);
  }
  // One character longer than the property and zeroed, so the name is terminated even at full
  // length.
  char name[ZYLMOBasicPropertyLength + 1] = {};
  if (iEntity->GetBasicProperty(0, name) > 0) element->SetName(name);
  if (!element->CheckLayout()) {
    oReason = "an element does not hold its kind's layout";
    return {};
  }
  return held;
}
}  // namespace

HRESULT ZYLLegacyReadModel(const std::string& iPath, std::vector<ZYLLegacyElement_var>& oElements,
                           std::string& oReason) {
  // Cleared first and filled only at the very end, so a failed read leaves the caller an empty
  // list and never a partial one.
  oElements.clear();
  oReason.clear();
  ZYLLegacyModelScope scope;
  int codePage = 0, realFormat = 0, intFormat = 0, indexWords = 0, dataWords = 0, error = 0;
  if (ReadModelDocument(iPath.c_str(), codePage, realFormat, intFormat, scope._model, indexWords, dataWords, error) !=
          0 ||
      !scope._model)
    return ZYLLegacyFail(oReason, "the file records cannot be read");
  scope._model->MakeCurrent();
  // Files in the older integer format need their header fields swapped, and this must come before
  // Recovery works on the model.
  if (intFormat == kZYLLegacyOldIntFormat) scope._model->SwapHeaderFields();
  if (scope._model->Recovery(error, iPath.c_str(), kZYLLegacyRecoveryFlag) != 0 || error != 0)
    return ZYLLegacyFail(oReason, "the model's areas are damaged");
  ZYLMOEntity* root = scope._model->GetRootContainer();
  // The root's type name is what marks a file as a kit model; other files in the same container
  // format are refused here.
  if (!root || std::strcmp(root->GetTypeName(), ZYLLegacyModelType) != 0)
    return ZYLLegacyFail(oReason, "the file holds no kit model");
  std::unordered_map<int, ZYLLegacyRead> read;
  std::vector<ZYLLegacyElement_var> elements;
  read.reserve(static_cast<size_t>(root->MemberCount()));
  elements.reserve(static_cast<size_t>(root->MemberCount()));
  int end = 0;
  // The walk has to yield entities in the order they were written, since references are resolved
  // against those already read.
  for (ZYLMOEntity* m = root->NextMember(nullptr, ZYLMOWalkLive, end); m && !end;
       m = root->NextMember(m, ZYLMOWalkLive, end)) {
    int depth = 0;
    ZYLLegacyElement_var element = ZYLLegacyReadElement(m, read, depth, oReason);
    // One bad entity fails the whole read; ZYLLegacyReadElement has already set the reason.
    if (!element) return E_FAIL;
    read[m->GetJele()] = ZYLLegacyRead{element, depth};
    elements.push_back(element);
  }
  oElements = std::move(elements);
  return S_OK;
}
