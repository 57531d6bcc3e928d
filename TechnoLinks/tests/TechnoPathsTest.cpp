// The text functions of techno-link paths: cutting at "!" and ":", the
// last component of a "/" path, and the interface of a protocol.
#include "ZYLITechnoLinkable.h"
#include "ZYLTechnoLinkServices.h"
#include "ZYLTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
std::string TechnoPathsStr(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }
}  // namespace

TEST(TechnoPaths, SplitNameCutsAtTheFirstBangAndKeepsTheRestWithoutOne) {
  struct Case {
    const char* name;
    const char* first;
    const char* rest;  // "kept" when the rest must keep its value
  };
  // Without a "!" the rest keeps its old value, while "abc!" sets it to empty; the two cases tell
  // these apart. A colon is ordinary text here, so "a:b!c" gives "a:b" and "c".
  const Case cases[] = {{"a!b!c", "a", "b!c"}, {"abc", "abc", "kept"}, {"abc!", "abc", ""},
                        {"!x", "", "x"},       {"", "", "kept"},       {"a:b!c", "a:b", "c"}};
  for (const Case& c : cases) {
    // Both start with a marker: "before" must be overwritten, "kept" must survive where there is
    // no cut.
    ZYLUnicodeString first("before"), rest("kept");
    SplitName(ZYLUnicodeString(c.name), first, rest);
    EXPECT_EQ(TechnoPathsStr(first), c.first) << c.name;
    EXPECT_EQ(TechnoPathsStr(rest), c.rest) << c.name;
  }
}

TEST(TechnoPaths, SplitProtCutsAtTheFirstColonAndKeepsTheProtocolWithoutOne) {
  struct Case {
    const char* name;
    const char* prot;  // "kept" when the protocol must keep its value
    const char* rest;
  };
  // Just the first colon cuts: "p:q:r" gives "p" and "q:r". A leading colon sets the protocol to
  // empty, which differs from no colon at all, where it is kept.
  const Case cases[] = {{"default:a!b", "default", "a!b"}, {"a!b", "kept", "a!b"}, {":a", "", "a"},
                        {"p:q:r", "p", "q:r"},             {"", "kept", ""}};
  for (const Case& c : cases) {
    ZYLUnicodeString prot("kept"), rest("before");
    SplitProt(ZYLUnicodeString(c.name), prot, rest);
    EXPECT_EQ(TechnoPathsStr(prot), c.prot) << c.name;
    EXPECT_EQ(TechnoPathsStr(rest), c.rest) << c.name;
  }
}

TEST(TechnoPaths, DecomposePathGivesTheLastComponentAndTheHeadBeforeItsSeparator) {
  struct Case {
    const char* path;
    const char* last;
    const char* head;
  };
  // Trailing separators go first, so "a/b/c//" is cut like "a/b/c". The cut then takes one
  // separator: "a//b" leaves the head "a/".
  const Case cases[] = {{"a/b/c", "c", "a/b"}, {"a/b/c//", "c", "a/b"}, {"a//b", "b", "a/"}, {"abc", "abc", ""},
                        {"", "", ""},          {"///", "", ""},         {"/a", "a", ""},    {"abc/", "abc", ""}};
  for (const Case& c : cases) {
    ZYLUnicodeString last("x"), head("y");
    DecomposePath(ZYLUnicodeString(c.path), last, head);
    EXPECT_EQ(TechnoPathsStr(last), c.last) << c.path;
    EXPECT_EQ(TechnoPathsStr(head), c.head) << c.path;
  }
}

TEST(TechnoPaths, AProtocolNamesTheTechnoLinkableInterfaceOrOneNamedAfterIt) {
  struct Case {
    const char* prot;
    const char* interfaceName;
  };
  // An empty protocol counts as "default"; other text is added to the interface name as it stands.
  // Case matters, so "Default" is a suffix.
  const Case cases[] = {{"default", "ZYLITechnoLinkable"}, {"", "ZYLITechnoLinkable"}, {"Ext", "ZYLITechnoLinkableExt"},
                        {"Default", "ZYLITechnoLinkableDefault"}};
  for (const Case& c : cases) {
    ZYLString name("before");
    GetIntfFromProt(ZYLUnicodeString(c.prot), name);
    EXPECT_EQ(std::string(name.CastToCharPtr()), c.interfaceName) << c.prot;
  }
  const IID* iid = nullptr;
  GetIidFromProt(ZYLUnicodeString("default"), iid);
  ASSERT_NE(iid, nullptr);
  EXPECT_EQ(*iid, IID_ZYLITechnoLinkable);
  // iid still holds the identifier found above, so the null below shows that a failed lookup
  // resets it.
  GetIidFromProt(ZYLUnicodeString("NotRegisteredProtocol"), iid);
  EXPECT_EQ(iid, nullptr);
}

TEST(TechnoPaths, TracesGoToTheTechnoDebugChannelOnlyWhileItIsOn) {
  ::testing::internal::CaptureStdout();
  ZYLUnicodeString first, rest;
  SplitName(ZYLUnicodeString("quiet!x"), first, rest);
  EXPECT_EQ(::testing::internal::GetCapturedStdout().find("quiet"), std::string::npos);

  ::setenv("ZYLTRACE", "TechnoDebug", 1);
  // The environment variable takes effect when the switches are read again, not when it is set.
  ZYLTrace::ReadSwitches();
  ::testing::internal::CaptureStdout();
  SplitName(ZYLUnicodeString("loud!x"), first, rest);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ::unsetenv("ZYLTRACE");
  // Read once more after the variable is gone, so the channel is off for later tests.
  ZYLTrace::ReadSwitches();
  EXPECT_NE(out.find("SplitName, nom en entree  loud!x"), std::string::npos) << out;
  EXPECT_NE(out.find("SplitName, debut  loud"), std::string::npos) << out;
}
