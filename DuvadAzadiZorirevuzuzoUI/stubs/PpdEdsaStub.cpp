// Test-only stand-in of the outside analysis programs. One executable is
// copied under each program name into the test's program folder; it acts by
// the name it was started as.
//
// Every start appends one record to the file named by PPD_STUB_LOG (one
// write, so records of programs running side by side do not mix):
//     program <name>
//     arg<i> <text>               one line per argument from 1
//     job <bytes>                 the bytes of an "@" job file (or "job-missing")
//     end
// and exits with the status PPD_STUB_STATUS (0 when unset). PPD_STUB_SLEEP_MS
// makes it wait that long first (before it reads its job file).
//
// Acting by name (arguments taken from the job file for an "@" start):
//   wjobmast.exe   ext P P Q: makes the master file P + ext (empty)
//   node editors   T M J id -E ...: appends "N id" to M + ".net"
//   branch editors T M J from to -E ...: appends "B from to" to M + ".net"
//   netannot.exe   M D: writes D/node.lbl and D/branch.lbl for M + ".net"
//   clrannot.exe   M D -X: writes D/network.clr for M + ".net"
//   cablpull.exe   Job -G...: writes the job file
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string BaseName(const char* iPath) {
  std::string path = iPath ? iPath : "";
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool ReadFile(const std::string& iPath, std::string& oBytes) {
  std::ifstream in(iPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  oBytes = bytes.str();
  return true;
}

void AppendFile(const std::string& iPath, const std::string& iText) {
  const int fd = ::open(iPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  size_t done = 0;
  while (done < iText.size()) {
    const ssize_t n = ::write(fd, iText.data() + done, iText.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

void WriteFile(const std::string& iPath, const std::string& iText) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iText;
}

std::vector<std::string> SplitBlanks(const std::string& iText) {
  std::vector<std::string> words;
  std::istringstream in(iText);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool Has(const std::vector<std::string>& iArgs, const char* iWord) {
  for (const auto& a : iArgs)
    if (a == iWord) return true;
  return false;
}

std::string Padded(const std::string& iName) {
  char field[32];
  std::snprintf(field, sizeof field, "%-8.8s", iName.c_str());
  return field;
}

// Nodes ("N id") and branches ("B from to") of a network file.
void ReadNetwork(const std::string& iMaster, std::vector<std::string>& oNodes,
                 std::vector<std::pair<std::string, std::string>>& oBranches) {
  std::ifstream in(iMaster + ".net");
  std::string kind, a, b;
  while (in >> kind) {
    if (kind == "N" && in >> a) oNodes.push_back(a);
    if (kind == "B" && in >> a >> b) oBranches.emplace_back(a, b);
  }
}

void Act(const std::string& iName, const std::vector<std::string>& iArgs) {
  const bool nodeEditor = iName == "wjobnode.exe" || iName == "wjdcnode.exe" || iName == "wj1xnode.exe";
  const bool branchEditor = iName == "wjobbran.exe" || iName == "wjdcbran.exe" || iName == "wj1xbran.exe";
  if (iName == "wjobmast.exe" && iArgs.size() >= 2 && !iArgs[0].empty() && iArgs[0][0] == '.') {
    WriteFile(iArgs[1] + iArgs[0], "");
  } else if (nodeEditor && iArgs.size() >= 5 && Has(iArgs, "-E")) {
    AppendFile(iArgs[1] + ".net", "N " + iArgs[3] + "\n");
  } else if (branchEditor && iArgs.size() >= 6 && Has(iArgs, "-E")) {
    AppendFile(iArgs[1] + ".net", "B " + iArgs[3] + " " + iArgs[4] + "\n");
  } else if ((iName == "netannot.exe" || iName == "clrannot.exe") && iArgs.size() >= 2) {
    std::vector<std::string> nodes;
    std::vector<std::pair<std::string, std::string>> branches;
    ReadNetwork(iArgs[0], nodes, branches);
    const std::string folder = iArgs[1] + "/";
    if (iName == "netannot.exe") {
      std::string nodeText, branchText;
      for (const auto& n : nodes) nodeText += Padded(n) + " V=1.00 pu\n" + Padded(n) + " I=2.00 A\n";
      for (const auto& b : branches) branchText += Padded(b.first) + Padded(b.second) + " P=3.00 kW\n";
      WriteFile(folder + "node.lbl", nodeText);
      WriteFile(folder + "branch.lbl", branchText);
    } else {
      std::string text = "NODE\n";
      for (const auto& n : nodes) text += Padded(n) + " x,L1,255,0,0\n";
      text += "BRANCH\n";
      for (const auto& b : branches) text += Padded(b.first) + Padded(b.second) + " x,L2,0,0,255\n";
      WriteFile(folder + "network.clr", text);
    }
  } else if (iName == "cablpull.exe" && iArgs.size() >= 2 && iArgs[1].rfind("-G", 0) == 0) {
    WriteFile(iArgs[0], "cable pull job\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* sleep = std::getenv("PPD_STUB_SLEEP_MS")) ::usleep(static_cast<useconds_t>(std::atoi(sleep)) * 1000);
  const std::string name = BaseName(argc > 0 ? argv[0] : "");
  std::string record = "program " + name + "\n";
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    record += "arg" + std::to_string(i) + " " + argv[i] + "\n";
    args.emplace_back(argv[i]);
  }
  if (argc == 2 && argv[1][0] == '@') {
    std::string bytes;
    if (ReadFile(argv[1] + 1, bytes)) {
      record += "job " + bytes + "\n";
      args = SplitBlanks(bytes);
    } else {
      record += "job-missing\n";
    }
  }
  record += "end\n";
  if (const char* log = std::getenv("PPD_STUB_LOG")) AppendFile(log, record);
  Act(name, args);
  const char* status = std::getenv("PPD_STUB_STATUS");
  return status ? std::atoi(status) : 0;
}
