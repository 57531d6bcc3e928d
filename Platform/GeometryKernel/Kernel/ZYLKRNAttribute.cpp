/*
 * Keeps a process-wide table of attribute definitions and answers questions about it for attribute
 * objects. Loading appends a definition and hands back its position plus one as the identifier;
 * finding, naming, creating and the walk up the bases then index the table with that number.
 * Definitions are not taken out again, so an identifier stays valid once given. One mutex guards
 * the table and the key counter, while an attribute's reference count changes outside it.
 */
#include "ZYLKRNAttribute.h"

#include <mutex>
#include <string>
#include <vector>

namespace {
struct Definition {
  std::string name;
  std::string application;
  int baseId;
  ZYLKRNAttributeCreator creator;
};

struct Registry {
  std::mutex lock;
  // Base 0 is no identifier, so a walk up the bases stops after this entry.
  std::vector<Definition> definitions{{"ZYLKRNAttribute", "", 0, nullptr}};  // identifier 1
  int nextKey = 1;
};

Registry& TheRegistry() {
  // Built on the first call, so a static initialiser in another source file can load definitions
  // whatever the link order.
  static Registry registry;
  return registry;
}
}  // namespace

int ZYLKRNAttribute::GetBaseAttributeId() { return 1; }

namespace {
// The identifier of (name, application), 0 when not loaded; r.lock held.
int FindLocked(const Registry& r, const char* name, const char* application) {
  const std::string app = application ? application : "";
  for (size_t i = 0; i < r.definitions.size(); ++i)
    if (r.definitions[i].name == name && r.definitions[i].application == app) return static_cast<int>(i + 1);
  return 0;
}
}  // namespace

int ZYLKRNAttribute::LoadAttributeDef(const char* name, const char* application, int baseId,
                                      ZYLKRNAttributeCreator creator) {
  if (!name) return 0;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  // A definition already loaded wins: the baseId and creator passed this time are neither checked
  // nor stored.
  if (int found = FindLocked(r, name, application)) return found;
  const std::string app = application ? application : "";
  // The base must already be in the table: with 3 definitions loaded, baseId may be 1 to 3 and the
  // new one becomes 4.
  if (baseId < 1 || baseId > static_cast<int>(r.definitions.size())) return 0;
  r.definitions.push_back({name, app, baseId, creator});
  return static_cast<int>(r.definitions.size());
}

int ZYLKRNAttribute::FindAttributeDef(const char* name, const char* application) {
  if (!name) return 0;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  return FindLocked(r, name, application);
}

int ZYLKRNAttribute::GetAttributeDefNames(int attributeId, std::string& name, std::string& application) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  if (attributeId < 1 || attributeId > static_cast<int>(r.definitions.size())) return 0;
  name = r.definitions[attributeId - 1].name;
  application = r.definitions[attributeId - 1].application;
  return 1;
}

ZYLKRNAttribute* ZYLKRNAttribute::Create(int attributeId) {
  ZYLKRNAttributeCreator creator = nullptr;
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    if (attributeId >= 1 && attributeId <= static_cast<int>(r.definitions.size()))
      creator = r.definitions[attributeId - 1].creator;
  }
  // Called with the lock given back, since a creator that loads or finds a definition would
  // otherwise lock the same std::mutex twice.
  return creator ? creator() : nullptr;
}

int ZYLKRNAttribute::IsAKindOf(int baseId) const {
  std::vector<int> ids;
  GetListOfAttr(ids);
  for (int id : ids)
    if (id == baseId) return 1;
  return 0;
}

void ZYLKRNAttribute::GetListOfAttr(std::vector<int>& ids) const {
  ids.clear();
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Bases are always loaded before what derives from them: the walk ends.
  for (int id = _id; id >= 1 && id <= static_cast<int>(r.definitions.size()); id = r.definitions[id - 1].baseId)
    ids.push_back(id);
}

ZYLKRNAttributeCreator ZYLKRNAttribute::GetAttrFunc() const {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  return _id >= 1 && _id <= static_cast<int>(r.definitions.size()) ? r.definitions[_id - 1].creator : nullptr;
}

int ZYLKRNAttribute::AddAttrRef() { return ++_references; }

int ZYLKRNAttribute::ReleaseAttrRef() {
  if (_references <= 0) return 0;
  // Kept in a local because _references is gone after delete this.
  const int left = --_references;
  if (left == 0) delete this;
  return left;
}

int ZYLGiveUniqueAttributeKey() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.nextKey++;
}
