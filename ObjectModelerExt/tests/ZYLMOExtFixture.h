// The fixture of this library's tests: a session, the test persistence
// plug-in with this library's plugs, a private folder, and a stream
// container type ("TestStreamCont") whose content is a text.
#ifndef ZYLMOExtFixture_h
#define ZYLMOExtFixture_h

#include "ZYLContainerAdhesion.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A container that streams a text (the late type "TestStreamCont").
class TestStreamCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  HRESULT Stream(ZYLStreamArea*& oArea) override;
  HRESULT UnStream(ZYLStreamArea* iArea) override;
  std::string _text;
  uint32_t _lastAreaLength = 0;
  // What the next UnStream answers.
  static HRESULT _unstreamAnswer;
};

// The stream extension of a container plug.
TestStreamCont* StreamOf(ZYLBaseUnknown* iContainer);

class ZYLMOExtTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string PathOf(const std::string& iName) const { return (_folder / iName).string(); }
  // A new model's root container (type "TestRootCont") and its plug.
  static ZYLMOPlug* NewRoot();
  // A sub-container of iFather of that type (under "ZYLContainer").
  static ZYLMOPlug* NewChild(ZYLMOPlug* iFather, const char* iType = "TestStreamCont");

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
};

#endif
