/*
 * Exercises how update errors are filled, held, raised, caught and cloned, and how propagations
 * are looked up by name. The error tests share a fixture with two features in one container, which
 * serve as the features an error reports. Errors are raised through the ZYLTry and ZYLCatch
 * macros, and a handler that takes an error by class flushes it when done. The propagation test
 * instead catches a C++ exception that wraps the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZYLFeatContainer.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLReportErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"

namespace {

// Owns the container through a reference released in the destructor; the two features are plain
// pointers into it and are not released separately.
class UpdateErrorTest : public ::testing::Test {
 protected:
  UpdateErrorTest() : _container(new ZYLFeatContainer) {
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("MfTestPad"), ZYLUnicodeString("MfTestPad"), _container);
    _first = startup->Instanciate(ZYLUnicodeString("Pad.1"));
    _second = startup->Instanciate(ZYLUnicodeString("Pad.2"));
  }
  ~UpdateErrorTest() override { _container->Release(); }
  ZYLISpecObject_var Feature(ZYLSpecObject* object) { return ZYLISpecObject_var(object); }

  ZYLFeatContainer* _container;
  ZYLSpecObject* _first = nullptr;
  ZYLSpecObject* _second = nullptr;
};

TEST_F(UpdateErrorTest, DiagnosticAndSickFeaturesSetReadUnsetRaisedAndCaught) {
  ZYLMfUpdateErrorHolder holder;
  auto* error = new ZYLMfErrUpdate();
  error->SetDiagnostic(1, ZYLUnicodeString("Profile not closed"));
  error->AddSickFeature(Feature(_first));
  error->AddSickFeature(Feature(_second));
  // Three additions of two distinct features, so the size checked below is 2.
  error->AddSickFeature(Feature(_first));  // once
  holder.SetUpdateError(error);
  ASSERT_EQ(holder.GetUpdateError(), error);
  EXPECT_EQ(std::string(holder.GetUpdateError()->GetDiagnostic(1).ConvertToChar()), "Profile not closed");
  EXPECT_EQ(holder.GetUpdateError()->GetSickFeatures().size(), 2u);
  EXPECT_EQ(std::string(error->GetMessageText(1)), "Profile not closed");
  // Set inside the try block to __LINE__ + 1, the line of the Throw call, so those two statements
  // must stay adjacent for the line check in the handler to hold.
  int line = 0;
  bool caught = false;
  ZYLTry {
    line = __LINE__ + 1;
    error->Throw(__FILE__, line);
  }
  ZYLCatch(ZYLMfErrUpdate, e) {
    caught = true;
    EXPECT_EQ(e, error);
    EXPECT_EQ(e->GetSourceLineNumber(), line);
    EXPECT_STREQ(e->GetSourceFileName(), __FILE__);
    // The clone carries the sick features and the diagnostic, and has its own reference to
    // release, apart from the flush of the caught error.
    ZYLMfErrUpdate* copy = static_cast<ZYLMfErrUpdate*>(e->CloneSelf());
    EXPECT_EQ(copy->GetSickFeatures().size(), 2u);
    EXPECT_EQ(std::string(copy->GetDiagnostic(1).ConvertToChar()), "Profile not closed");
    copy->Release();
    e->Flush();
  }
  ZYLEndTry;
  EXPECT_TRUE(caught);
  // The holder still holds its own reference.
  EXPECT_EQ(holder.GetUpdateError()->GetId(), ZYLMfErrUpdate::Update1);
  holder.UnsetUpdateError();
  EXPECT_EQ(holder.GetUpdateError(), nullptr);
}

// Each class of the errors the builds tell apart is caught by its class
// only, with its identifier.
TEST_F(UpdateErrorTest, ErrorClassesAreToldApart) {
  // Five of the six rows share the identifier 0x20001, so an identifier alone can't tell these
  // errors apart; the class that catches them has to.
  const struct {
    ZYLError* error;
    const char* catchAs;
    uint32_t id;
  } rows[] = {
      {new ZYLMfErrUpdate(), "ZYLMfErrUpdate", 0x20001},
      {ZYLReportConnexityError::Create(), "ZYLReportConnexityError", 0x20002},
      {new ZYLReportInternalError(ZYLReportInternalError::Internal1), "ZYLReportInternalError", 0x20001},
      {new ZYLTopOpInError(ZYLTopOpInError::InvalidInput), "ZYLTopOpInError", 0x20001},
      {new ZYLTopOpIntError(ZYLTopOpIntError::NotYet), "ZYLTopOpIntError", 0x20001},
      {new ZYLMfErrInternalError(ZYLMfErrInternalError::Internal1), "ZYLMfErrInternalError", 0x20001},
  };
  for (const auto& row : rows) {
    std::string caughtAs;
    uint32_t id = 0;
    ZYLTry { ZYLThrow(row.error); }
    ZYLCatch(ZYLMfErrUpdate, e) { caughtAs = "ZYLMfErrUpdate", id = e->GetId(), e->Flush(); }
    ZYLCatch(ZYLReportConnexityError, e) { caughtAs = "ZYLReportConnexityError", id = e->GetId(), e->Flush(); }
    ZYLCatch(ZYLReportInternalError, e) { caughtAs = "ZYLReportInternalError", id = e->GetId(), e->Flush(); }
    ZYLCatch(ZYLTopOpInError, e) { caughtAs = "ZYLTopOpInError", id = e->GetId(), e->Flush(); }
    ZYLCatch(ZYLTopOpIntError, e) { caughtAs = "ZYLTopOpIntError", id = e->GetId(), e->Flush(); }
    // ZYLMfErrInternalError has no handler of its own above, so it must land here, which shows
    // that none of the named handlers takes a foreign class.
    ZYLCatchOthers { caughtAs = "other"; }
    ZYLEndTry;
    EXPECT_EQ(caughtAs, row.catchAs == std::string("ZYLMfErrInternalError") ? "other" : row.catchAs);
    // The catch-all leaves id at 0, so the identifier is compared only when a named handler ran.
    if (caughtAs != "other") {
      EXPECT_EQ(id, row.id) << row.catchAs;
    }
  }
}

TEST_F(UpdateErrorTest, ConnexityErrorListsItsFeatures) {
  ZYLReportConnexityError* error = ZYLReportConnexityError::Create();
  EXPECT_STREQ(error->GetMsgCatalog(), "nlsGenericNamingErrorCatalog");
  EXPECT_STREQ(error->GetMsgId(), "nlsReportConnexityError");
  // The null entry is dropped: three pointers go in and the list holds 2.
  error->PutList({_first, nullptr, _second});
  EXPECT_EQ(error->GetList().size(), 2u);
  ZYLError* copy = error->CloneSelf();
  EXPECT_EQ(static_cast<ZYLReportConnexityError*>(copy)->GetList().size(), 2u);
  copy->Release();
  error->Release();
}

}  // namespace

#include "ZYLMfPropagation.h"

namespace {

TEST(PropagationTest, RegistryAndPendingPropagations) {
  // A new manager already knows the tangency and sharpness factories; nothing is registered before
  // the lookups.
  ZYLMfPropagFactManager manager;
  for (const char* name : {strMfTangencyPropagation, strMfSharpnessPropagation}) {
    ZYLIMfPropagationFactory* factory = manager.Find(name);
    ASSERT_NE(factory, nullptr) << name;
    std::unique_ptr<ZYLMfPropagation> propagation = factory->CreatePropagation();
    propagation->Init(nullptr, {}, strMfSBWithAutomaticSecoursInits);
    EXPECT_EQ(propagation->GetMode(), strMfSBWithAutomaticSecoursInits);
    try {
      // Must throw: a normal return reaches ADD_FAILURE. The error expected is a ZYLTopOpIntError
      // with the NotYet identifier.
      propagation->ResolveInitialCells();
      ADD_FAILURE() << name;
    } catch (ZYLErrorException& e) {
      EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLTopOpIntError::ClassName()));
      EXPECT_EQ(e.Peek()->GetId(), ZYLTopOpIntError::NotYet);
    }
  }
  EXPECT_EQ(manager.Find("MfMinimalPropagation"), nullptr);
  // Registering null under a known name replaces its factory, so Find then returns null. This has
  // to come after the loop, which needs the tangency factory.
  manager.Register(strMfTangencyPropagation, nullptr);
  EXPECT_EQ(manager.Find(strMfTangencyPropagation), nullptr);
  EXPECT_EQ(ZYLMfTopoServices::GetSharpness(nullptr, nullptr), 0);
}


}  // namespace
