// A feature container with its undo log on, and helpers shared by the tests.
#ifndef FeatureFixture_h
#define FeatureFixture_h

#include "ZYLFeatContainer.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class FeatureTest : public ::testing::Test {
 protected:
  FeatureTest() : _container(new ZYLFeatContainer) { _container->SetUndoLog(1); }
  ~FeatureTest() override { _container->Release(); }

  ZYLSpecObject* StartUp(const char* iType) {
    return ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), _container);
  }

  ZYLFeatContainer* _container;
};

// The identifier of the feature modeler error raised by iAction (0 when none),
// checking its class.
template <class ErrorClass>
uint32_t RaisedId(const std::function<void()>& iAction) {
  try {
    iAction();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    EXPECT_TRUE(error && error->IsAKindOf(ErrorClass::ClassName())) << (error ? error->IsA() : "null");
    return error ? error->GetId() : 0;
  }
  return 0;
}

inline std::string Str(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

#endif
