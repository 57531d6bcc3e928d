// The object modeler's error classes, trace set-up and switches.
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// GetErrorTable and IsAKindOf are called through ZYLError pointers, so each row checks what the
// concrete class answers, not its base.
TEST(OMErrors, TablesAndKinds) {
  struct Case {
    ZYLError* _error;
    unsigned _count;
    bool _internal;
  };
  const Case cases[] = {
      {new ZYLSaveLoadError(5, "ERR_0005", "ZYLOMSaveLoadError"), 0, true},
      {new ZYLLinkSolveError(0x20001u), 3, true},
      {new ZYLHandlerError(0x20002u), 2, false},
  };
  for (const Case& c : cases) {
    // 99 matches no row, so a GetErrorTable that left the count untouched would fail even for
    // ZYLSaveLoadError, whose expected count is 0.
    unsigned count = 99;
    const ZYLErrDsc* table = nullptr;
    c._error->GetErrorTable(&count, &table);
    EXPECT_EQ(count, c._count) << c._error->IsA();
    EXPECT_EQ(c._error->IsAKindOf("ZYLInternalError") != 0, c._internal) << c._error->IsA();
    // The rows own errors made with new; each is released here once, so the table cannot be walked
    // a second time.
    c._error->Release();
  }
  unsigned count = 0;
  const ZYLErrDsc* table = nullptr;
  ZYLLinkSolveError probe(0x20003u);
  probe.GetErrorTable(&count, &table);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(table[0]._Id, 0x20001u);
  EXPECT_EQ(table[2]._Id, 0x20003u);
  EXPECT_STREQ(probe.GetMsgId(), "ObjectLinkFail");
  // Numbers are read per class: 0x20001 is also the first identifier in ZYLLinkSolveError's table,
  // yet here it must give the handler's own message.
  EXPECT_STREQ(ZYLHandlerError(0x20001u).GetMsgId(), "NullReference");
}

TEST(OMErrors, LinkSolveErrorClonesItsDocumentName) {
  auto* error = new ZYLLinkSolveError(0x20001u);
  const char* parameters[2] = {"BindDoc", "/parts/gear.ZYLPart"};
  error->SetNLSParameters(2, parameters);
  error->SetDocName("/parts/gear.ZYLPart");
  auto* clone = static_cast<ZYLLinkSolveError*>(error->CloneSelf());
  // The original goes before the clone is read, so the clone must hold its own document name and
  // message parameters.
  error->Release();
  EXPECT_STREQ(clone->GetDocName().ConvertToChar(), "/parts/gear.ZYLPart");
  EXPECT_EQ(clone->GetId(), 0x20001u);
  std::string message = clone->GetNLSMessage().ConvertToChar();
  EXPECT_NE(message.find("BindDoc :"), std::string::npos) << message;
  EXPECT_NE(message.find("/parts/gear.ZYLPart could not be found"), std::string::npos) << message;
  clone->Release();
}

TEST(OMErrors, CaughtByClassName) {
  // Becomes true in the handler only, so the check after ZYLEndTry fails if the class name did not
  // select this handler.
  bool caught = false;
  ZYLTry {
    auto* error = new ZYLLinkSolveError(0x20003u);
    ZYLThrow(error);
  }
  ZYLCatch(ZYLLinkSolveError, e) {
    caught = true;
    e->Flush();
  }
  ZYLEndTry;
  EXPECT_TRUE(caught);
}

TEST(OMSwitches, ReadFromTheEnvironment) {
  struct Case {
    std::vector<const char*> _defined;
    int32_t _partial;
    int32_t _linkCount;
    int32_t _preview;
  };
  // With both load variables defined the global one wins: the second row expects partial load 0,
  // while the first, with none defined, expects 1.
  const Case cases[] = {
      {{}, 1, 1, 1},
      {{"ZYLPartialLoad", "ZYLGlobalLoad"}, 0, 1, 1},
      {{"NO_ZYLCountLinks", "DESACTIVE_PREVIEW"}, 1, 0, 0},
  };
  const char* all[] = {"ZYLPartialLoad", "ZYLGlobalLoad", "NO_ZYLCountLinks", "DESACTIVE_PREVIEW"};
  for (const Case& c : cases) {
    // All four are cleared first, so a row sees neither the variables of the row before nor
    // inherited ones.
    for (const char* v : all) ::unsetenv(v);
    for (const char* v : c._defined) ::setenv(v, "", 1);
    ZYLReadObjectModelerSwitches();
    EXPECT_EQ(ActivePartialLoad, c._partial);
    EXPECT_EQ(ActivePartialLoadBis, c._partial);
    EXPECT_EQ(ActiveLinkCount, c._linkCount);
    EXPECT_EQ(ActivePreview, c._preview);
    EXPECT_EQ(ActiveDocEnv, 0);
  }
  // The switches are globals: without this second reading, link count and preview would stay 0
  // from the last row for later tests.
  for (const char* v : all) ::unsetenv(v);
  ZYLReadObjectModelerSwitches();
  ASSERT_NE(TraceCompo, nullptr);
  EXPECT_STREQ(TracePersistence->GetName(), "DocPersistence");
}

TEST(OMAbendInfo, DumpsBothNames) {
  ZYLOMBAbendInfo* info = nullptr;
  EXPECT_EQ(GetZYLOMBAbendInfo(info), 1);
  char* empty = info->Dump();
  EXPECT_STREQ(empty,
               "\n SymbolicLink Pointed Object        IsA: \n\n SymbolicLink Pointed Object Father IsA: \n");
  std::free(empty);
  // The 400-character string is a temporary that dies with this statement, so Dump can only show a
  // copy held by info; at least 255 characters of it must come back.
  info->SetSymbolicLinkRemoveIsA(std::string(400, 'x').c_str());
  char* text = info->Dump();
  EXPECT_NE(std::string(text).find(std::string(255, 'x')), std::string::npos);
  std::free(text);
  info->SetSymbolicLinkRemoveIsA("");
}

// The object modeler declares its information kind to the platform, whose
// crash report then carries the object modeler's text.
TEST(OMAbendInfo, DeclaredToTheCrashReport) {
  ZYLOMBAbendInfo* info = nullptr;
  ASSERT_EQ(GetZYLOMBAbendInfo(info), 1);
  EXPECT_EQ(info->GetInformationKind(), 3);
  const char* owner = nullptr;
  // Starting at -1 shows that the call itself wrote the 1 and the 0 expected below.
  int first = -1, second = -1;
  // Success is 0 here, whereas GetZYLOMBAbendInfo reports it as 1.
  ASSERT_EQ(ZYLAbendInfo::GetInformationSpecs(3, &owner, &first, &second), 0);
  EXPECT_STREQ(owner, "ObjectModeler");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  info->SetSymbolicLinkRemoveIsA("ZYLFakeFeature");
  // The report is a string of its own, taken before the name is reset, so the later search still
  // finds ZYLFakeFeature.
  const std::string report = ZYLAbendInfo::Report();
  info->SetSymbolicLinkRemoveIsA("");
  EXPECT_NE(report.find("ObjectModeler (kind 3):\n SymbolicLink Pointed Object        IsA: ZYLFakeFeature\n"),
            std::string::npos)
      << report;
}

// The error classes of the object modeler answer the platform's source,
// help and display operations.
TEST(OMErrors, SourceContextAndDisplayComeFromThePlatformError) {
  auto* error = new ZYLLinkSolveError(0x20003u);
  const char* parameters[2] = {"BindObject", "Pad.3"};
  error->SetNLSParameters(2, parameters);
  error->Setup("links.cpp", 77);
  error->SetSourceContext("solving a link of Pad.3");
  EXPECT_STREQ(error->GetNLSSource().ConvertToChar(), "links.cpp (77)");
  EXPECT_TRUE(error->GetNLSHelpFile().IsEmpty());
  ZYLError* clone = error->CloneSelf();
  error->Release();
  EXPECT_STREQ(clone->GetSourceContext(), "solving a link of Pad.3");
  ::testing::internal::CaptureStderr();
  clone->Display();
  const std::string shown = ::testing::internal::GetCapturedStderr();
  clone->Release();
  // Searching backwards from position 0 can match only at the start: the output must begin with
  // this text, and whatever follows is free.
  EXPECT_EQ(shown.rfind("ZYLLinkSolveError: BindObject : The pointed object could not be found", 0), 0u) << shown;
}

}  // namespace
