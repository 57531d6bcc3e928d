// Property sets made as the storage property makes them, and byte helpers.
#ifndef TestPropertySetsSupport_h
#define TestPropertySetsSupport_h

#include "ZYLIStorageInterfaces.h"
#include "ZYLObject.h"
#include "ZYLObjectMetaType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A set object (late type iName under "ZYLPropertySet") and its values.
struct TestSet {
  // The member object is declared before values and so is built first; values then takes its
  // interface from it.
  explicit TestSet(const char* iName) : object(new ZYLObject(iName, "ZYLPropertySet")), values(object) {}
  ~TestSet() {
    // The interface is let go before the object's own reference, while the object is still alive.
    values = NULL_var;
    object->Release();
  }
  TestSet(const TestSet&) = delete;
  TestSet& operator=(const TestSet&) = delete;

  ZYLObject* object;
  ZYLIProperty_var values;
};

class PropertySetsTest : public ::testing::Test {
 protected:
  // Types defined in one test would otherwise still be known in the next.
  void TearDown() override { ZYLObjectMetaType::RemoveAllMeta(); }
};

inline void Put16(Bytes& b, uint16_t v, bool big = false) {
  if (big) b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
  else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
inline void Put32(Bytes& b, uint32_t v, bool big = false) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (big ? 24 - 8 * i : 8 * i)));
}
inline void PutName(Bytes& b, const char* s, bool big = false) {
  // strlen stops at the first null and the cast keeps 16 bits, so names must be shorter than
  // 65,536 bytes.
  Put16(b, uint16_t(std::strlen(s)), big);
  b.insert(b.end(), s, s + std::strlen(s));
}

#endif
