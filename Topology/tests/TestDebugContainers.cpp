// The container services of the library's debug implementation, reached
// through the platform's static entries: a factory made, written, read
// and closed, each call in the current log book; the replay copy and its
// text kept in the debug folder and well formed whatever "KRNLOGBOOK"
// holds; error lines for null factories; a failed read that raises again
// and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestDebugFolder.h"
#include "TestTopologyHelpers.h"
#include "ZYLCGAMEM.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebugImpl.h"
#include "ZYLKRNError.h"
#include "ZYLKRNOutput.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"

namespace {

constexpr double ContainerResolution = 0.25;

class DebugContainersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    debugFolder = std::make_unique<TestDebugFolder>("zyl_containers_");
    debug = std::make_unique<ZYLKRNDebugImpl>();
    previousBook = ZYLKRNLogBook::SetCurrent(&book);
    previousErrors = ZYLKRNOutput::GetErrorOutput().GetStream();
    ZYLKRNOutput::GetErrorOutput().SetStream(&errors);
    ZYLCGAMEM::ClearSamples();
  }
  void TearDown() override {
    ZYLKRNOutput::GetErrorOutput().SetStream(previousErrors);
    ZYLKRNLogBook::SetCurrent(previousBook);
    ::unsetenv("KRNLOGBOOK");
    debug.reset();
    debugFolder.reset();
  }
  // A factory made through the static entry, holding two points.
  ZYLGeoFactoryKRN* MadeFactory() {
    ZYLGeoFactoryKRN* made = ZYLKRNDebug::ZYLCreateKRNContainer(ContainerResolution);
    made->CreateCartesianPoint(ZYLMathPoint(1, 2, 3));
    made->CreateCartesianPoint(ZYLMathPoint(4, 5, 6));
    return made;
  }
  static std::string Saved(ZYLGeoFactory* factory) {
    std::ostringstream out(std::ios::binary);
    ZYLKRNDebug::ZYLSaveKRNContainer(factory, out);
    return out.str();
  }
  static std::vector<std::string> SampleEvents() {
    std::vector<std::string> events;
    for (const ZYLCGAMEM::Sample& sample : ZYLCGAMEM::GetSamples()) events.push_back(sample.event);
    return events;
  }

  std::unique_ptr<TestDebugFolder> debugFolder;
  std::unique_ptr<ZYLKRNDebugImpl> debug;
  ZYLKRNLogBook book;
  ZYLKRNLogBook* previousBook = nullptr;
  std::ostringstream errors;
  std::ostream* previousErrors = nullptr;
};

// The string literal that opens text at `from`, read back as a compiler
// would (escapes \" \\ \? and three-digit octal); `end` gets the position
// after its closing quote. Empty with end npos when it is not well formed.
std::string ReadLiteral(const std::string& text, size_t from, size_t& end) {
  end = std::string::npos;
  if (from >= text.size() || text[from] != '"') return {};
  std::string value;
  for (size_t i = from + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      end = i + 1;
      return value;
    }
    if (c == '\n') return {};
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i >= text.size()) return {};
    const char e = text[i];
    if (e == '"' || e == '\\' || e == '?') {
      value += e;
    } else if (e >= '0' && e <= '7' && i + 2 < text.size()) {
      value += static_cast<char>(std::stoi(text.substr(i, 3), nullptr, 8));
      i += 2;
    } else {
      return {};
    }
  }
  return {};
}

TEST_F(DebugContainersTest, MadeWrittenReadAndClosedInTheLogBook) {
  ::setenv("KRNLOGBOOK", "C:\\logs\\run.v1\\book.txt", 1);
  ZYLGeoFactoryKRN* factory = MadeFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->GetResolution(), ContainerResolution);
  EXPECT_EQ(book.GetText(), "    ZYLGeoFactory* var1;\n    var1 = ZYLCreateKRNContainer(0.25);\n");
  const std::string content = Saved(factory);
  ASSERT_FALSE(content.empty());

  std::istringstream in(content, std::ios::binary);
  ZYLKRNVersionDefinition* version = nullptr;
  ZYLGeoFactoryKRN* loaded = ZYLKRNDebug::ZYLLoadKRNContainer(in, version);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(version, ZYLKRNVersionDefinition::GetCurrentDefinition());
  EXPECT_EQ(loaded->GetResolution(), ContainerResolution);
  EXPECT_EQ(loaded->GetContainer()->GetObjectCount(), 2u);
  // The replay text loads the copy written with forward slashes and ".NKRN".
  const std::filesystem::path replay = debugFolder->path / "logs/run.v1/book.NKRN";
  EXPECT_NE(book.GetText().find(ZYLKRNDebugImpl::ReplayText("var2", replay.generic_string())), std::string::npos)
      << book.GetText();
  ASSERT_TRUE(std::filesystem::exists(replay));
  EXPECT_EQ(book.FindItem(loaded), "var2");

  // The modeler's stream form reads the same content, unlogged.
  ZYLKRNStream stream(reinterpret_cast<const uint8_t*>(content.data()), content.size());
  const std::string logged = book.GetText();
  ZYLGeoFactoryKRN* root = ZYLKRNDebug::KRNLoadRootContainer(stream, version);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetContainer()->GetObjectCount(), 2u);
  EXPECT_EQ(book.GetText(), logged);

  ZYLKRNDebug::ZYLCloseKRNContainer(loaded);
  EXPECT_EQ(book.FindItem(loaded), "NULL");
  EXPECT_EQ(book.GetText().substr(logged.size()), "    KRNCloseRootContainer(var2);\n");
  EXPECT_EQ(SampleEvents(), (std::vector<std::string>{"Container->Close (before)", "Container->Close (after)"}));
  // A call made while another one holds the item is not logged.
  ZYLKRNLogBook* outer = ZYLKRNLogBook::OpenItem();
  ASSERT_EQ(outer, &book);
  ZYLKRNDebug::ZYLCloseKRNContainer(root);
  outer->CloseItem();
  ZYLKRNDebug::ZYLCloseKRNContainer(factory);
  EXPECT_EQ(book.GetText().substr(logged.size()),
            "    KRNCloseRootContainer(var2);\n    KRNCloseRootContainer(var1);\n");
  EXPECT_EQ(errors.str(), "");
}

// Whatever "KRNLOGBOOK" holds, the copy stays in the debug folder and the
// replay line reads back, as a string literal, exactly the copy's path,
// followed by the rest of its statement.
TEST_F(DebugContainersTest, AHostileLogBookNameStaysInTheFolderAndTheReplayStaysWellFormed) {
  ZYLGeoFactoryKRN* factory = MadeFactory();
  const std::string content = Saved(factory);
  ZYLKRNDebug::ZYLCloseKRNContainer(factory);
  const char* const names[] = {
      "..\\..\\..\\home\\user\\.profile",
      "/etc/cron.d/job.txt",
      "x\"); system(\"id\"); ifstream q(\"y.txt",
      "a\?\?/\"b\\c\n#include <cstdlib>\n.txt",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    debugFolder->Empty();
    ::setenv("KRNLOGBOOK", name, 1);
    const size_t start = book.GetText().size();
    std::istringstream in(content, std::ios::binary);
    ZYLKRNVersionDefinition* version = nullptr;
    ZYLGeoFactoryKRN* loaded = ZYLKRNDebug::ZYLLoadKRNContainer(in, version);
    ASSERT_NE(loaded, nullptr);
    ZYLKRNDebug::ZYLCloseKRNContainer(loaded);
    const std::string text = book.GetText().substr(start);

    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(debugFolder->path))
      if (entry.is_regular_file()) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    const std::string relative = std::filesystem::relative(written[0], debugFolder->path).generic_string();
    EXPECT_NE(relative.rfind("..", 0), 0u) << relative;
    EXPECT_EQ(relative.substr(relative.size() - 5), ".NKRN");

    // Both ifstream lines: the literal names the copy, the statement ends.
    EXPECT_EQ(text.find("\?\?"), std::string::npos);
    size_t at = 0;
    for (const char* rest : {", ios::binary ) ;\n", ") ;\n"}) {
      at = text.find("      ifstream streamarea(", at);
      ASSERT_NE(at, std::string::npos) << text;
      at += std::string("      ifstream streamarea(").size();
      size_t end = 0;
      EXPECT_EQ(ReadLiteral(text, at, end), written[0].generic_string()) << text;
      ASSERT_NE(end, std::string::npos) << text;
      EXPECT_EQ(text.compare(end, std::string(rest).size(), rest), 0) << text;
    }
    // Every other line is one the replay block is made of.
    std::istringstream lines(text);
    int statements = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.find("ifstream streamarea(") != std::string::npos) ++statements;
    EXPECT_EQ(statements, 2) << text;
  }
}

TEST_F(DebugContainersTest, NullFactoriesWriteErrorLines) {
  std::ostringstream out;
  ZYLKRNDebug::ZYLSaveKRNContainer(nullptr, out);
  ZYLKRNDebug::ZYLCloseKRNContainer(nullptr);
  ZYLGeoFactoryKRN withoutContainer(nullptr, 1);
  ZYLKRNDebug::ZYLSaveKRNContainer(&withoutContainer, out);
  ZYLKRNDebug::ZYLCloseKRNContainer(&withoutContainer);
  EXPECT_EQ(errors.str(),
            " *** ERROR *** ZYLSaveKRNContainer : NULL pointer\n"
            " *** ERROR *** KRNCloseRootContainer : NULL pointer\n"
            " *** ERROR *** ZYLSaveKRNContainer : NULL pointer\n"
            " *** ERROR *** KRNCloseRootContainer : NULL pointer\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(SampleEvents().empty());
  EXPECT_EQ(book.GetText(), "");
}

// A read that fails raises the container's error again, frees what it made
// and closes its log-book item; a bad resolution is refused the same way.
TEST_F(DebugContainersTest, AFailedReadRaisesAgainAndLeavesNothing) {
  ::setenv("KRNLOGBOOK", "failed.txt", 1);
  ZYLGeoFactoryKRN* factory = MadeFactory();
  const std::string content = Saved(factory);
  ZYLKRNDebug::ZYLCloseKRNContainer(factory);
  const std::string truncated = content.substr(0, content.size() - 4);
  for (const std::string& bad : {truncated, std::string("not a container"), std::string()}) {
    std::istringstream in(bad, std::ios::binary);
    ZYLKRNVersionDefinition* version = nullptr;
    EXPECT_EQ(RaisedId([&] { ZYLKRNDebug::ZYLLoadKRNContainer(in, version); }), ZYLKRNError::BadStream);
    EXPECT_EQ(version, nullptr);
    ZYLKRNStream stream(reinterpret_cast<const uint8_t*>(bad.data()), bad.size());
    EXPECT_EQ(RaisedId([&] { ZYLKRNDebug::KRNLoadRootContainer(stream, version); }), ZYLKRNError::BadStream);
    ASSERT_EQ(ZYLKRNLogBook::OpenItem(), &book);
    book.CloseItem();
  }
  EXPECT_FALSE(std::filesystem::exists(debugFolder->path / "failed.NKRN"));
  const char* errorClass = nullptr;
  EXPECT_EQ(RaisedId([] { ZYLKRNDebug::ZYLCreateKRNContainer(-1); }, &errorClass), ZYLKRNError::InvalidInput);
  EXPECT_STREQ(errorClass, "ZYLKRNError");
  ASSERT_EQ(ZYLKRNLogBook::OpenItem(), &book);
  book.CloseItem();
}

}  // namespace
