// Errors, error tables, try/catch and message catalogs.
#include "ZYLEnv.h"
#include "ZYLError.h"
#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

// An error class with its table, as the libraries declare theirs.
class TestSysBaseLinkError : public ZYLInternalError {
  ZYLDeclareError(TestSysBaseLinkError, ZYLInternalError);
};
ZYLImplementError(TestSysBaseLinkError, ZYLInternalError, "SysBaseTests");
// Each row holds an id, a key, a short request text and a fuller message; tests read the third
// column with GetMessageText(0) and the fourth, its parameters filled, with GetMessageText(1).
ZYLDefineErrorTable(TestSysBaseLinkError,
                    {{0x20001, "DocLinkFail", "The document could not be found",
                      "/p1 :\n   The document /p2 could not be found in the Search Order paths."},
                     {0x20002, "UUIDLinkFail", "The UUID could not be solved", "The UUID could not be solved."}});

class TestSysBaseBadInput : public ZYLInputError {
  ZYLDeclareError(TestSysBaseBadInput, ZYLInputError);
};
ZYLImplementError(TestSysBaseBadInput, ZYLInputError, "SysBaseTests");
// With no rows there is no key to look up by id, so the tests that check a key of this class pass
// it to the constructor.
ZYLDefineEmptyErrorTable(TestSysBaseBadInput);

// A table whose entries carry keys but no texts, as the part errors' do.
class TestSysBaseKeyedInput : public ZYLInputError {
  ZYLDeclareError(TestSysBaseKeyedInput, ZYLInputError);
};
ZYLImplementError(TestSysBaseKeyedInput, ZYLInputError, "SysBaseTests");
ZYLDefineErrorTable(TestSysBaseKeyedInput, {{0x20001, "KeyedInp1", "", ""}});

namespace {

// A private catalog folder named by ZYLMsgCatalogPath for the test.
class SysBaseCatalogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zylcatalogs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _folder = pattern;
    const char* old = ZYLGetEnv("ZYLMsgCatalogPath");
    _hadOld = old != nullptr;
    // The value is copied before setenv replaces the variable, because a pointer into the
    // environment may not outlive that change.
    if (old) _old = old;
    // The first folder does not exist, so a lookup has to go past it to reach the test's own
    // folder.
    setenv("ZYLMsgCatalogPath", ("/nonexistent:" + _folder).c_str(), 1);
    // The reset follows the change of path, here and in TearDown, so that a catalog looked up
    // under one path does not answer for another.
    ZYLMsgCatalog::ResetCatalogs();
  }
  void TearDown() override {
    // The files go first because rmdir removes only an empty folder.
    for (const std::string& f : _files) std::remove(f.c_str());
    rmdir(_folder.c_str());
    if (_hadOld)
      setenv("ZYLMsgCatalogPath", _old.c_str(), 1);
    else
      unsetenv("ZYLMsgCatalogPath");
    ZYLMsgCatalog::ResetCatalogs();
  }
  void Write(const std::string& iName, const std::string& iContent) {
    std::string path = _folder + "/" + iName;
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before a catalog reads it.
    std::ofstream(path) << iContent;
    _files.push_back(path);
  }
  std::string _folder, _old;
  // Tells a variable that was unset from one set to an empty text, so that TearDown puts back the
  // same state.
  bool _hadOld = false;
  std::vector<std::string> _files;
};

TEST(SysBaseErrors, TableGivesKeyAndTextsWithParameters) {
  auto* e = new TestSysBaseLinkError(0x20001);
  EXPECT_EQ(e->GetId(), 0x20001u);
  EXPECT_STREQ(e->GetMsgId(), "DocLinkFail");
  EXPECT_STREQ(e->GetMsgCatalog(), "TestSysBaseLinkError");
  // Parameters count from one in the texts: /p1 takes params[0], "Bind", and /p2 takes params[1].
  ZYLUnicodeString params[] = {"Bind", "Part1.ZYLPart"};
  e->SetNLSParameters(2, params);
  EXPECT_STREQ(e->GetNLSMessage().ConvertToChar(),
               "Bind :\n   The document Part1.ZYLPart could not be found in the Search Order paths.");
  EXPECT_STREQ(e->GetMessageText(0), "The document could not be found");
  EXPECT_STREQ(e->GetMessageText(1), e->GetNLSMessage().ConvertToChar());
  unsigned int count = 0;
  const ZYLErrDsc* table = nullptr;
  e->GetErrorTable(&count, &table);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(table[0]._Id, 0x20001u);
  EXPECT_EQ(table[1]._Id, 0x20002u);
  EXPECT_TRUE(e->IsAKindOf("ZYLInternalError"));
  EXPECT_TRUE(e->IsAKindOf("ZYLError"));
  EXPECT_FALSE(e->IsAKindOf("ZYLInputError"));
  e->Flush();

  TestSysBaseBadInput input;
  // count and table still hold the 2 and the pointer of the previous call, so the checks below
  // show that an empty table overwrites both.
  input.GetErrorTable(&count, &table);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(table, nullptr);
  EXPECT_FALSE(input.IsAKindOf("ZYLInternalError"));
}

// Without a catalog text and with empty table texts the message is the
// key, never an empty diagnostic.
TEST(SysBaseErrors, AnEntryWithoutTextsGivesItsKey) {
  const struct {
    const char* key;
    const char* message;
  } rows[] = {{nullptr, "KeyedInp1"}, {"OtherInp3", "OtherInp3"}};
  // In the first row the null key makes the error take "KeyedInp1" from the table by its id; in
  // the second the key given wins over the table's.
  for (const auto& row : rows) {
    TestSysBaseKeyedInput e(0x20001u, row.key, "NoSuchCatalog");
    EXPECT_STREQ(e.GetNLSMessage().ConvertToChar(), row.message);
  }
}

TEST(SysBaseErrors, CloneIsIndependent) {
  // The key and catalog given here replace the defaults, which would be "UUIDLinkFail" from the
  // table and the class name.
  auto* e = new TestSysBaseLinkError(0x20002, "Custom", "MyCatalog");
  const char* params[] = {"one"};
  e->SetNLSParameters(1, params);
  e->Setup("file.cpp", 12);
  ZYLError* clone = e->CloneSelf();
  // The original is gone before the clone is read, so a clone that shared its texts or parameters
  // would fail the checks below.
  e->Flush();
  ASSERT_NE(clone, nullptr);
  EXPECT_STREQ(clone->IsA(), "TestSysBaseLinkError");
  EXPECT_STREQ(clone->GetMsgId(), "Custom");
  EXPECT_STREQ(clone->GetMsgCatalog(), "MyCatalog");
  EXPECT_STREQ(clone->GetParameter(1)->ConvertToChar(), "one");
  EXPECT_STREQ(clone->GetSourceFileName(), "file.cpp");
  EXPECT_EQ(clone->GetSourceLineNumber(), 12);
  clone->Flush();
}

// Raises from a function of its own, so the error crosses a call before it meets a clause. The
// position is passed by hand, which gives the tests a fixed file and line to compare.
void RaiseAt(int iLine) {
  auto* e = new TestSysBaseLinkError(0x20001);
  e->Throw("raise.cpp", iLine);
}

TEST(SysBaseErrors, CatchByKindAndRethrowKeepsFirstPosition) {
  int outer = 0;
  ZYLTry {
    ZYLTry { RaiseAt(10); }
    ZYLCatch(ZYLInputError, e) {
      ADD_FAILURE() << "an internal error is not an input error";
      e->Flush();
    }
    ZYLCatch(ZYLInternalError, e) {
      EXPECT_STREQ(e->IsA(), "TestSysBaseLinkError");
      // The null file and zero line must not replace "raise.cpp" and 10. The clause does not
      // flush, since the same object travels on to the outer clause, which does.
      e->Throw(nullptr, 0);  // raise it again
    }
    ZYLEndTry
  }
  // The inner clause held the error as a ZYLInternalError, yet it still matches its exact class
  // here.
  ZYLCatch(TestSysBaseLinkError, e) {
    outer = 1;
    EXPECT_STREQ(e->GetSourceFileName(), "raise.cpp");
    EXPECT_EQ(e->GetSourceLineNumber(), 10);
    e->Flush();
  }
  ZYLEndTry
  EXPECT_EQ(outer, 1);
}

TEST(SysBaseErrors, UnmatchedErrorsGoOnAndForeignExceptionsPassThrough) {
  int reached = 0;
  ZYLTry {
    ZYLTry { RaiseAt(20); }
    ZYLCatch(ZYLInputError, e) { e->Flush(); }
    ZYLEndTry
  }
  ZYLCatch(ZYLError, e) {
    // The line number doubles as proof of arrival: 20 comes from RaiseAt(20), while 0 would mean
    // that no clause took the error.
    reached = e->GetSourceLineNumber();
    e->Flush();
  }
  ZYLEndTry
  EXPECT_EQ(reached, 20);

  bool foreign = false;
  // A plain try is needed around the block, because the runtime_error leaves it untouched by any
  // clause, even ZYLCatchOthers.
  try {
    ZYLTry { throw std::runtime_error("not ours"); }
    ZYLCatchOthers { ADD_FAILURE() << "foreign exceptions are not ZYLErrors"; }
    ZYLEndTry
  } catch (const std::runtime_error&) {
    foreign = true;
  }
  EXPECT_TRUE(foreign);
}

TEST(SysBaseErrors, CatchOthersTakesTheRest) {
  int others = 0, flow = 0;
  for (int i = 0; i < 3; ++i) {
    ZYLTry {
      if (i == 1) RaiseAt(30);
      flow++;
    }
    ZYLCatch(ZYLInputError, e) { e->Flush(); }
    ZYLCatchOthers {
      others++;
      continue;  // control flow of the enclosing loop works inside a clause
    }
    ZYLEndTry
    flow += 10;
  }
  // Pass 0 brings flow to 1 and then 11. Pass 1 raises before flow++, and the continue skips the
  // += 10. Pass 2 brings it to 12 and then 22.
  EXPECT_EQ(others, 1);
  EXPECT_EQ(flow, 22);
}

TEST(SysBaseErrors, ErrorRaisedInAHandlerLeavesTheBlock) {
  int later = 0;
  ZYLTry {
    ZYLTry { RaiseAt(40); }
    ZYLCatch(ZYLInternalError, e) {
      // The first error is flushed before the second is raised, as nothing holds it once control
      // has left this clause.
      e->Flush();
      // The new error is of the very kind the next clause accepts, so it would land there if
      // sibling clauses were still tried.
      auto* second = new TestSysBaseBadInput(1u, "Second", "SysBaseTests");
      ZYLThrow(second);
    }
    ZYLCatch(ZYLInputError, e) {
      later = 1;  // must not catch what the previous clause raised
      e->Flush();
    }
    ZYLEndTry
  }
  ZYLCatch(ZYLInputError, e) {
    EXPECT_STREQ(e->GetMsgId(), "Second");
    e->Flush();
  }
  ZYLEndTry
  EXPECT_EQ(later, 0);
}

TEST(SysBaseErrors, ExitHookRaisesByDefault) {
  int caught = 0;
  // This relies on no exit hook being set in this process; the death test below sets one only in
  // its child process.
  ZYLTry { ZYLExit(3, "fatal"); }
  ZYLCatch(ZYLInternalError, e) {
    caught = 1;
    EXPECT_STREQ(e->GetMsgId(), "ProcessExit");
    e->Flush();
  }
  ZYLEndTry
  EXPECT_EQ(caught, 1);
}

TEST(SysBaseErrorsDeathTest, ExitHookCanEndTheProcess) {
  // In this style the child runs the test binary anew up to the death test, instead of going on
  // from a fork of a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ZYLSetExitHook([](int iCode, const char*) { _exit(iCode); });
        ZYLExit(7, "stop");
      },
      ::testing::ExitedWithCode(7), "");
}

TEST_F(SysBaseCatalogs, MessagesFromFileWithParametersAndDefaults) {
  // The unclosed quote of Broken sits before Tenth on purpose: the bad line must lose only its own
  // message, not those after it.
  Write("TestSysBaseCat.ZYLMsg",
        "// messages of the tests\n"
        "Greeting = \"Hello /p1, you have /p2 files\\n\";\n"
        "Plain = no quotes here;\n"
        "Broken = \"never closed\n"
        "Tenth = \"/p10-/p1\";\n");
  ZYLMsgCatalog catalog;
  ASSERT_NO_THROW(catalog.LoadMsgCatalog("TestSysBaseCat"));
  ZYLUnicodeString params[] = {"Ann", "3"};
  EXPECT_STREQ(catalog.BuildMessage("Greeting", params, 2, "default").ConvertToChar(),
               "Hello Ann, you have 3 files\n");
  EXPECT_STREQ(catalog.BuildMessage("Plain", nullptr, 0, "default").ConvertToChar(), "no quotes here");
  EXPECT_STREQ(catalog.BuildMessage("Broken", nullptr, 0, "fallback").ConvertToChar(), "fallback");
  // The default text has its parameters filled like a catalog text, so "def /p1" becomes "def
  // Ann".
  EXPECT_STREQ(ZYLMsgCatalog::BuildMessage("TestSysBaseCat", "Missing", params, 1, "def /p1").ConvertToChar(),
               "def Ann");
  // /p10 is read as parameter ten, which is not given and so becomes empty. Matching /p1 first
  // would give "Ann0-Ann" instead of "-Ann".
  EXPECT_STREQ(ZYLMsgCatalog::BuildMessage("TestSysBaseCat", "Tenth", params, 2, "").ConvertToChar(), "-Ann");
  // A catalog that does not exist gives the built-in default.
  EXPECT_STREQ(ZYLMsgCatalog::BuildMessage("NoSuchCatalog", "Greeting", nullptr, 0, "built-in").ConvertToChar(),
               "built-in");
}

TEST_F(SysBaseCatalogs, ErrorMessagesComeFromTheCatalogFirst) {
  // The file bears the class name because that is the catalog an error uses when none is given to
  // its constructor.
  Write("TestSysBaseLinkError.ZYLMsg", "DocLinkFail = \"Catalog says /p2 is missing\";\n");
  auto* e = new TestSysBaseLinkError(0x20001);
  const char* params[] = {"Bind", "A.ZYLPart"};
  e->SetNLSParameters(2, params);
  EXPECT_STREQ(e->GetMessageText(1), "Catalog says A.ZYLPart is missing");
  e->Flush();
  auto* other = new TestSysBaseLinkError(0x20002);
  EXPECT_STREQ(other->GetMessageText(1), "The UUID could not be solved.") << "table text when the key is absent";
  other->Flush();
}

TEST_F(SysBaseCatalogs, LoadRaisesWhenMissingOrNotBare) {
  Write("Outside.ZYLMsg", "Key = \"v\";\n");
  // Besides the missing catalog, a name with either kind of slash and an empty name must raise, so
  // a name cannot lead out of the catalog folders.
  for (const char* name : {"NoSuchCatalog", "../Outside", "sub/Outside", "sub\\Outside", ""}) {
    int raised = 0;
    ZYLTry {
      ZYLMsgCatalog catalog;
      catalog.LoadMsgCatalog(name);
    }
    ZYLCatch(ZYLResourceError, e) {
      raised = 1;
      e->Flush();
    }
    ZYLEndTry
    EXPECT_EQ(raised, 1) << name;
  }
  // Unlike LoadMsgCatalog, the static BuildMessage does not let the refusal out as an error but
  // answers with the default.
  EXPECT_STREQ(ZYLMsgCatalog::BuildMessage("../Outside", "Key", nullptr, 0, "d").ConvertToChar(), "d");
}

// The source, help file and help context come from the catalog under the
// message key with a suffix; without catalog text the source falls back to
// where the error was first raised.
TEST_F(SysBaseCatalogs, SourceAndHelpTextsFromTheCatalog) {
  Write("TestSysBaseLinkError.ZYLMsg",
        "DocLinkFail.Source = \"link binder of /p1\";\n"
        "DocLinkFail.HelpFile = \"links.html\";\n"
        "DocLinkFail.HelpContext = \"broken-/p2\";\n");
  auto* e = new TestSysBaseLinkError(0x20001);
  const char* params[] = {"Bind", "A.ZYLPart"};
  e->SetNLSParameters(2, params);
  EXPECT_STREQ(e->GetNLSSource().ConvertToChar(), "link binder of Bind");
  EXPECT_STREQ(e->GetNLSHelpFile().ConvertToChar(), "links.html");
  EXPECT_STREQ(e->GetNLSHelpContext().ConvertToChar(), "broken-A.ZYLPart");
  e->Flush();

  auto* other = new TestSysBaseLinkError(0x20002);
  EXPECT_TRUE(other->GetNLSSource().IsEmpty()) << "never raised: no source";
  EXPECT_TRUE(other->GetNLSHelpFile().IsEmpty());
  EXPECT_TRUE(other->GetNLSHelpContext().IsEmpty());
  // Setup records a position without throwing. The second call must leave the first in place, so
  // the source stays "binder.cpp (42)".
  other->Setup("binder.cpp", 42);
  other->Setup("caller.cpp", 7);
  EXPECT_STREQ(other->GetNLSSource().ConvertToChar(), "binder.cpp (42)") << "the first raise is the source";
  other->Flush();
}

TEST(SysBaseErrors, SourceContextComesWithTheRaiseAndIsCloned) {
  ZYLError* caught = nullptr;
  ZYLTry {
    auto* e = new TestSysBaseBadInput(3u, "Bad", "SysBaseTests");
    e->Throw("input.cpp", 5, "reading the hint");
  }
  // The clause keeps the pointer instead of flushing, so the error outlives the block and the test
  // must flush it itself.
  ZYLCatch(ZYLInputError, e) { caught = e; }
  ZYLEndTry
  ASSERT_NE(caught, nullptr);
  EXPECT_STREQ(caught->GetSourceContext(), "reading the hint");
  ZYLError* clone = caught->CloneSelf();
  // A null context clears the text, which then reads as an empty string and not as a null pointer.
  caught->SetSourceContext(nullptr);
  EXPECT_STREQ(caught->GetSourceContext(), "");
  EXPECT_STREQ(clone->GetSourceContext(), "reading the hint") << "the clone keeps its own copy";
  caught->Flush();
  clone->Flush();

  auto* plain = new TestSysBaseBadInput(4u, "Plain", "SysBaseTests");
  EXPECT_STREQ(plain->GetSourceContext(), "");
  plain->SetSourceContext("binding");
  // A plain catch sees the ZYLErrorException that carries the error, and Peek reaches the error
  // inside it.
  try {
    plain->Throw("input.cpp", 9);
  } catch (ZYLErrorException& raised) {
    EXPECT_STREQ(raised.Peek()->GetSourceContext(), "binding") << "a raise without context keeps the one set";
  }
}

TEST(SysBaseErrors, DisplayReportsClassMessageAndTheTextsThatExist) {
  auto* e = new TestSysBaseLinkError(0x20001);
  const char* params[] = {"Bind", "B.ZYLProduct"};
  e->SetNLSParameters(2, params);
  // Without a recorded position there would be no source text, and the Source line checked below
  // would not be shown.
  e->Setup("binder.cpp", 12);
  ::testing::internal::CaptureStderr();
  e->Display();
  const std::string shown = ::testing::internal::GetCapturedStderr();
  e->Flush();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // output begins with the class name and the message.
  EXPECT_EQ(shown.rfind("TestSysBaseLinkError: Bind :\n   The document B.ZYLProduct could not be found", 0), 0u)
      << shown;
  EXPECT_NE(shown.find("   Request: The document could not be found\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("   Source: binder.cpp (12)\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Advice"), std::string::npos) << "an empty advice is not shown: " << shown;
}

}  // namespace
