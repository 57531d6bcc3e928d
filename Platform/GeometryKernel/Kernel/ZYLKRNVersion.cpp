/*
 * Holds one set of routine tables per stream version and looks routines up by type number. The
 * five definitions are built together on the first call of Definitions() and shared by the whole
 * process. Registrations and lookups lock the mutex of their own definition, so versions do not
 * block each other. Only FindConstructor falls back to the current definition; the other lookups
 * answer null for a type not registered.
 */
#include "ZYLKRNVersion.h"

namespace {
template <class Map>
typename Map::mapped_type Lookup(std::mutex& lock, const Map& map, int32_t type) {
  std::lock_guard<std::mutex> guard(lock);
  auto it = map.find(type);
  return it == map.end() ? nullptr : it->second;
}
}  // namespace

// Stands outside the unnamed namespaces because the header names it as a friend; a struct of this
// name inside one would be another type, without access to the private constructor.
struct ZYLKRNVersionMaker {
  static ZYLKRNVersionDefinition* Make(int index) { return new ZYLKRNVersionDefinition(index); }
};

namespace {
// The local static is built once even when first calls race, and in time for a registration made
// during static initialization.
ZYLKRNVersionDefinition** Definitions() {
  // Process-lifetime objects: never freed, so that registrations made by
  // libraries at load and unload stay valid.
  static ZYLKRNVersionDefinition* definitions[ZYLKRNVersionDefinition::Count] = {
      ZYLKRNVersionMaker::Make(0), ZYLKRNVersionMaker::Make(1), ZYLKRNVersionMaker::Make(2),
      ZYLKRNVersionMaker::Make(3), ZYLKRNVersionMaker::Make(4)};
  return definitions;
}
}  // namespace

void ZYLKRNVersionDefinition::MakeSureInitDone() { (void)Definitions(); }

ZYLKRNVersionDefinition* ZYLKRNVersionDefinition::GetCurrentDefinition() { return Definitions()[CurrentIndex]; }

ZYLKRNVersionDefinition* ZYLKRNVersionDefinition::GetDefinition(int index) {
  if (index < 0 || index >= Count) return nullptr;
  return Definitions()[index];
}

const char* ZYLKRNVersionDefinition::GetName() const {
  static const char* const names[Count] = {"V2R0", "V2R1", "V2R2", "V2R3", "V2R4"};
  return names[_index];
}

void ZYLKRNVersionDefinition::RegisterConstructor(int32_t type, ZYLKRNConstructor constructor) {
  std::lock_guard<std::mutex> guard(_lock);
  // Registering a type again replaces its entry. A null constructor reads like a missing one, so
  // FindConstructor then goes on to the current definition.
  _constructors[type] = constructor;
}

void ZYLKRNVersionDefinition::RegisterStreaming(int32_t type, ZYLKRNStreamingRoutine routine) {
  std::lock_guard<std::mutex> guard(_lock);
  _streaming[type] = routine;
}

void ZYLKRNVersionDefinition::RegisterUnstreaming(int32_t type, ZYLKRNStreamingRoutine routine) {
  std::lock_guard<std::mutex> guard(_lock);
  _unstreaming[type] = routine;
}

ZYLKRNConstructor ZYLKRNVersionDefinition::GetConstructor(int32_t type) const {
  return Lookup(_lock, _constructors, type);
}
ZYLKRNStreamingRoutine ZYLKRNVersionDefinition::GetStreaming(int32_t type) const {
  return Lookup(_lock, _streaming, type);
}
ZYLKRNStreamingRoutine ZYLKRNVersionDefinition::GetUnstreaming(int32_t type) const {
  return Lookup(_lock, _unstreaming, type);
}

ZYLKRNConstructor ZYLKRNVersionDefinition::FindConstructor(int32_t type) const {
  if (ZYLKRNConstructor own = GetConstructor(type)) return own;
  return GetCurrentDefinition()->GetConstructor(type);
}
