// Test fixture: a fresh session with event logging, the test schemas in the
// dictionary, and every SDAI error recorded for the test to read.
#ifndef SdaiFixture_h
#define SdaiFixture_h

#include "SdaiSession.h"
#include "ZYLSdaiTestSchemas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SdaiRecordedError {
  int32_t id;
  std::string text;
};

inline std::vector<SdaiRecordedError>& SdaiRecordedErrors() {
  static std::vector<SdaiRecordedError> errors;
  return errors;
}

inline void SdaiRecordError(int32_t iId, const char* iText) {
  SdaiRecordedErrors().push_back({iId, iText ? iText : ""});
}

class SdaiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SdaiSession::ResetForTests();
    ZYLSdaiEnsureTestSchemas();
    SdaiRecordedErrors().clear();
    SdaiErrorEvent::SetErrorHandler(&SdaiRecordError);
    _session = SdaiSession::OpenSession();
    _session->StartEventLogging();
    _repo = _session->OpenVolatileModelRepo("TEST_REPO");
  }
  void TearDown() override { SdaiSession::ResetForTests(); }

  SdaiModel* NewModel(const char* iSchema, const char* iName = "M") { return _repo->CreateModel(iName, iSchema); }
  size_t ErrorCount() const { return SdaiRecordedErrors().size(); }

  SdaiSession* _session = nullptr;
  SdaiVolatileModelRepo* _repo = nullptr;
};

#endif
