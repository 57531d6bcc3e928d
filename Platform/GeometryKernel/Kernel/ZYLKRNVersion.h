// Stream versions of the geometric kernel and the registration of each
// type's constructor and streaming routines.
//
// Five definitions, V2R0 to V2R4; V2R4 is the current one. A container is
// written in one version and remembers it in its stream. For a type, the
// version's own routine serves when one is registered there; otherwise the
// object's Stream/UnStream (virtual) serve. A constructor is looked up in
// the version, then in the current definition.
#ifndef ZYLKRNVersion_h
#define ZYLKRNVersion_h

#include <cstdint>
#include <map>
#include <mutex>

class ZYLKRNObject;
class ZYLKRNStream;

using ZYLKRNConstructor = ZYLKRNObject* (*)();
using ZYLKRNStreamingRoutine = void (*)(ZYLKRNObject& object, ZYLKRNStream& stream);

class ZYLKRNVersionDefinition {
 public:
  static constexpr int Count = 5;
  static constexpr int CurrentIndex = 4;

  static void MakeSureInitDone();
  static ZYLKRNVersionDefinition* GetCurrentDefinition();
  // Index 0 (V2R0) to 4 (V2R4); null otherwise.
  static ZYLKRNVersionDefinition* GetDefinition(int index);

  int GetIndex() const { return _index; }
  const char* GetName() const;
  // 1 for the current definition, 0 for the older ones.
  int GetVersionLevel() const { return _index == CurrentIndex ? 1 : 0; }

  void RegisterConstructor(int32_t type, ZYLKRNConstructor constructor);
  void RegisterStreaming(int32_t type, ZYLKRNStreamingRoutine routine);
  void RegisterUnstreaming(int32_t type, ZYLKRNStreamingRoutine routine);
  // Registered here (not looked up elsewhere); null when none.
  ZYLKRNConstructor GetConstructor(int32_t type) const;
  ZYLKRNStreamingRoutine GetStreaming(int32_t type) const;
  ZYLKRNStreamingRoutine GetUnstreaming(int32_t type) const;
  // The constructor that serves this version: its own, else the current's.
  ZYLKRNConstructor FindConstructor(int32_t type) const;

 private:
  friend struct ZYLKRNVersionMaker;
  explicit ZYLKRNVersionDefinition(int index) : _index(index) {}
  int _index;
  mutable std::mutex _lock;
  std::map<int32_t, ZYLKRNConstructor> _constructors;
  std::map<int32_t, ZYLKRNStreamingRoutine> _streaming;
  std::map<int32_t, ZYLKRNStreamingRoutine> _unstreaming;
};

template <int R>
struct ZYLKRNVersionV2RN {
  static ZYLKRNVersionDefinition* GetDefinition() { return ZYLKRNVersionDefinition::GetDefinition(R); }
};
using ZYLKRNVersionV2R0 = ZYLKRNVersionV2RN<0>;
using ZYLKRNVersionV2R1 = ZYLKRNVersionV2RN<1>;
using ZYLKRNVersionV2R2 = ZYLKRNVersionV2RN<2>;
using ZYLKRNVersionV2R3 = ZYLKRNVersionV2RN<3>;
using ZYLKRNVersionV2R4 = ZYLKRNVersionV2RN<4>;

#endif
