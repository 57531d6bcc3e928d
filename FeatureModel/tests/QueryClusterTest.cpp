// Query clusters: requirements read from the dictionary's entries of the
// cluster's name, negations, inheritance (the root cluster, loops) and the
// interface handed out.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLDictionary.h"
#include "ZYLQueryCluster.h"

#include <memory>
#include <vector>

namespace {

// Entries of clusters are dictionary bindings of the cluster's name; they
// are never asked to make anything.
ZYLBaseUnknown* NoTie(ZYLBaseUnknown*) { return nullptr; }

class QueryClusterTest : public FeatureTest {
 protected:
  void SetUp() override {
    // A feature answers ZYLISpecObject and ZYLISpecUF, never ZYLIExtension.
    Entry("TcPlain", "ZYLISpecObject");
    Entry("TcPlain", "!ZYLIExtension");
    Entry("TcRefuse", "ZYLISpecObject");
    Entry("TcRefuse", "!ZYLISpecUF");
    Entry("TcSelf", "father:TcSelf");
    Entry("TcMutualA", "father:TcMutualB");
    Entry("TcMutualB", "ZYLISpecObject");
    Entry("TcMutualB", "father:TcMutualA");
    Entry("TcRoot", "father:ZYLGNOUFBase");
    Entry("TcChild", "father:TcPlain");
    Entry("TcChild", "ZYLISpecUF");
    Entry("TcChild", "ZYLISpecObject");
    Entry("TcBadChild", "father:TcRefuse");
    Entry("TcBadChild", "ZYLISpecObject");
    Entry("TcMissing", "ZYLIExtension");
    _feature = StartUp("TcPad");
  }
  void Entry(const char* iCluster, const char* iText) {
    _entries.push_back(std::make_unique<ZYLFillDictionary>(iText, iCluster, &NoTie));
  }

  std::vector<std::unique_ptr<ZYLFillDictionary>> _entries;
  ZYLSpecObject* _feature = nullptr;
};

TEST_F(QueryClusterTest, TestsWithoutInterface) {
  struct Case {
    const char* _cluster;
    HRESULT _expected;
  };
  const Case cases[] = {
      {"TcPlain", S_OK},       // a required interface answered, a refused one not
      {"TcRefuse", E_FAIL},    // a refused interface answered
      {"TcRoot", S_OK},        // the root cluster is not looked up
      {"TcChild", S_OK},       // inherited requirements hold
      {"TcBadChild", E_FAIL},  // an inherited refusal fails the child
      {"TcMissing", E_FAIL},   // a required interface not answered
      {"TcUnknown", E_FAIL},   // no entries
  };
  for (const Case& c : cases) EXPECT_EQ(ZYLQueryCluster(_feature, c._cluster, "", nullptr), c._expected) << c._cluster;
  EXPECT_EQ(ZYLQueryCluster(nullptr, "TcPlain", "", nullptr), E_FAIL);
  EXPECT_EQ(ZYLQueryCluster(_feature, nullptr, "", nullptr), E_FAIL);
  // Unusable arguments answer before the interface argument is touched.
  int sentinel = 0;
  void* out = &sentinel;
  EXPECT_EQ(ZYLQueryCluster(nullptr, "TcPlain", "ZYLISpecObject", &out), E_FAIL);
  EXPECT_EQ(ZYLQueryCluster(_feature, nullptr, "ZYLISpecObject", &out), E_FAIL);
  EXPECT_EQ(out, &sentinel);
}

TEST_F(QueryClusterTest, HandsOutOnlyARequiredInterface) {
  struct Case {
    const char* _cluster;
    const char* _interface;
    HRESULT _expected;
  };
  const Case cases[] = {
      {"TcPlain", "ZYLISpecObject", S_OK},
      {"TcPlain", "ZYLISpecUF", E_NOINTERFACE},  // answered, but not named by the cluster
      {"TcPlain", "ZYLIExtension", E_NOINTERFACE},
      {"TcChild", "ZYLISpecObject", S_OK},       // found in the father, named again later
      {"TcRefuse", "ZYLISpecObject", E_FAIL},    // found, then the cluster fails: let go
      {"TcBadChild", "ZYLISpecObject", E_FAIL},
  };
  for (const Case& c : cases) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(ZYLQueryCluster(_feature, c._cluster, c._interface, &out), c._expected) << c._cluster;
    if (c._expected == S_OK) {
      ASSERT_NE(out, nullptr) << c._cluster;
      ZYLISpecObject_var handed(static_cast<ZYLISpecObject*>(out), ZYLAdopt);  // the caller's reference
      EXPECT_EQ(handed->GetSpecObject(), _feature);
    } else {
      EXPECT_EQ(out, nullptr) << c._cluster;
    }
  }
}

TEST_F(QueryClusterTest, InheritanceLoopsFailInsteadOfRecursing) {
  for (const char* cluster : {"TcSelf", "TcMutualA", "TcMutualB"}) {
    TraceCapture capture("SpecError");
    void* out = nullptr;
    EXPECT_EQ(ZYLQueryCluster(_feature, cluster, "ZYLISpecObject", &out), E_FAIL) << cluster;
    EXPECT_EQ(out, nullptr);
    const std::string text = capture.Text();
    EXPECT_NE(text.find("\n#QueryCluster# Heritage en boucle !!!"), std::string::npos) << cluster;
    EXPECT_NE(text.find("\n# GROS ECHEC !"), std::string::npos) << cluster;
  }
}

TEST_F(QueryClusterTest, TracesTheWalk) {
  TraceCapture capture("SpecError");
  EXPECT_EQ(ZYLQueryCluster(_feature, "TcPlain", "", nullptr), S_OK);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("#QueryCluster# On essaie le cluster TcPlain"), std::string::npos);
  EXPECT_NE(text.find(" Query on ZYLIExtension "), std::string::npos);
  EXPECT_NE(text.find("#QueryCluster# Exit\n"), std::string::npos);
}

}  // namespace
