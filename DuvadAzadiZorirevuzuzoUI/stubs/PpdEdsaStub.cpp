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
//   node editors   T M J id -E ...: enters the node into M + ".net"
//   branch editors T M J from to -E ...: enters the branch into M + ".net"
//   netannot.exe   M D: writes D/node.lbl and D/branch.lbl for M + ".net"
//   clrannot.exe   M D -X: writes D/network.clr for M + ".net"
//   cablpull.exe   Job -G...: writes the job file
//
// M + ".net" has the layout the panel's synchronisation reads: the node
// count, one node per line, the branch count, one branch per line with the
// from node in characters 1 to 8 and the to node from character 10. An
// editor enters a node or branch the file does not name yet; the file is
// locked while it is read and rewritten, so editors started side by side
// lose nothing.
#include <fcntl.h>
#include <sys/file.h>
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

using Branch = std::pair<std::string, std::string>;

// The first word of a fixed field of a line (empty when the line is shorter).
std::string Field(const std::string& iLine, size_t iStart, size_t iWidth) {
  if (iStart >= iLine.size()) return "";
  std::istringstream in(iLine.substr(iStart, iWidth));
  std::string word;
  in >> word;
  return word;
}

// Nodes and branches of the text of a network file.
void ParseNetwork(const std::string& iText, std::vector<std::string>& oNodes, std::vector<Branch>& oBranches) {
  std::istringstream in(iText);
  std::string line;
  long count = 0;
  if (std::getline(in, line)) count = std::atol(line.c_str());
  for (long i = 0; i < count && std::getline(in, line); ++i)
    if (const std::string id = Field(line, 0, 8); !id.empty()) oNodes.push_back(id);
  count = std::getline(in, line) ? std::atol(line.c_str()) : 0;
  for (long i = 0; i < count && std::getline(in, line); ++i) {
    const std::string from = Field(line, 0, 8), to = Field(line, 9, 8);
    if (!from.empty() && !to.empty()) oBranches.emplace_back(from, to);
  }
}

std::string FormatNetwork(const std::vector<std::string>& iNodes, const std::vector<Branch>& iBranches) {
  std::string text = std::to_string(iNodes.size()) + "\n";
  for (const auto& n : iNodes) text += n + "\n";
  text += std::to_string(iBranches.size()) + "\n";
  for (const auto& b : iBranches) text += Padded(b.first) + " " + b.second + "\n";
  return text;
}

// The whole content of an open file (from its start).
std::string ReadAll(int iFd) {
  std::string text;
  char buffer[4096];
  off_t at = 0;
  for (ssize_t n; (n = ::pread(iFd, buffer, sizeof buffer, at)) > 0; at += n) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Nodes and branches of M + ".net" (read under a shared lock).
void ReadNetwork(const std::string& iMaster, std::vector<std::string>& oNodes, std::vector<Branch>& oBranches) {
  const int fd = ::open((iMaster + ".net").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::flock(fd, LOCK_SH);
  ParseNetwork(ReadAll(fd), oNodes, oBranches);
  ::close(fd);
}

// Enters a node (iTo empty) or a branch into M + ".net" unless it is there.
void EnterIntoNetwork(const std::string& iMaster, const std::string& iFrom, const std::string& iTo) {
  const int fd = ::open((iMaster + ".net").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::flock(fd, LOCK_EX);
  std::vector<std::string> nodes;
  std::vector<Branch> branches;
  ParseNetwork(ReadAll(fd), nodes, branches);
  bool named = false;
  if (iTo.empty()) {
    for (const auto& n : nodes) named = named || n == iFrom;
    if (!named) nodes.push_back(iFrom);
  } else {
    for (const auto& b : branches) named = named || (b.first == iFrom && b.second == iTo);
    if (!named) branches.emplace_back(iFrom, iTo);
  }
  if (!named) {
    const std::string text = FormatNetwork(nodes, branches);
    if (::ftruncate(fd, 0) == 0) {
      size_t done = 0;
      while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
    }
  }
  ::close(fd);
}

void Act(const std::string& iName, const std::vector<std::string>& iArgs) {
  const bool nodeEditor = iName == "wjobnode.exe" || iName == "wjdcnode.exe" || iName == "wj1xnode.exe";
  const bool branchEditor = iName == "wjobbran.exe" || iName == "wjdcbran.exe" || iName == "wj1xbran.exe";
  if (iName == "wjobmast.exe" && iArgs.size() >= 2 && !iArgs[0].empty() && iArgs[0][0] == '.') {
    WriteFile(iArgs[1] + iArgs[0], "");
  } else if (nodeEditor && iArgs.size() >= 5 && Has(iArgs, "-E")) {
    EnterIntoNetwork(iArgs[1], iArgs[3], "");
  } else if (branchEditor && iArgs.size() >= 6 && Has(iArgs, "-E")) {
    EnterIntoNetwork(iArgs[1], iArgs[3], iArgs[4]);
  } else if ((iName == "netannot.exe" || iName == "clrannot.exe") && iArgs.size() >= 2) {
    std::vector<std::string> nodes;
    std::vector<Branch> branches;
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
