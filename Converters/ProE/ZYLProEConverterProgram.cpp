/*
 * Takes the converter from its command line to an exit code. RunProeConverter checks the
 * environment and the switches, then hands over to the input flow, which picks part or assembly by
 * the file's extension, or to the command-file flow, which converts a list of parts in one
 * session. The input flow settles its paths before it starts Pro/Engineer, so a bad name fails
 * without that wait. One ZYLProEContext carries the settings, the output folder and the
 * lost-connection flag through the run.
 */
#include "ZYLProEConverterProgram.h"

#include "ZYLConverterUtilities.h"
#include "ZYLProEAssemblyConverter.h"
#include "ZYLProEPartConverter.h"
#include "ZYLProESession.h"
#include "ZYLViewerExport.h"

#include <cstdlib>
#include <fstream>

namespace {

constexpr int kExitOK = 0;
constexpr int kExitFailure = 1;
constexpr size_t kMaxCommandLine = 1023;
constexpr int kMaxSkippedLines = 5;
constexpr int kCommandFileNotOpened = -35;
constexpr size_t kMaxModelExtension = 15;

// The closing null ends the list, as FindUnknownSwitch is given no length. "-h" is missing because
// the usage is dealt with before this list is consulted.
const char* const kSwitches[] = {"-i", "-o", "-d", "-c", "-cache", "-l", nullptr};

const char* const kUsage[] = {
    "USAGE:",
    "ProeConverter -i inputfile [-o outputfile] [-c configfile]",
    "         [-l commandfile] [-d outputdirectory] ",
    "         [-cache] ",
    "-i        : Input Part or Assembly file with appropriate",
    "     \t    file extensions",
    "-o        : Optional output file name (VRP with input being a part",
    "            file, ZYLPSLayout with input being an assembly file).",
    "            When not provided, the output file will be generated in",
    "            the same directory that house the input file",
    "-l        : Input in the form of a command file bearing list of",
    "            Pro/E part files with corresponding output VRP files",
    "            Either -i or -l can be given, but not both, during a run",
    "-c        : Optional config file, ProeConverterConfigs.txt, located in",
    "            user's HOME directory, containing user defined options",
    "            for tessellation and importing Pro/E datum surfaces.",
    "            When not given, defaults, as decided by the converter,",
    "            will be used",
    "-d        : Optional output directory for output VRP files when",
    "            input is an assembly file. When not provided, VRP files",
    "            will be generated in the ZOD cache directory.",
    "-cache    : Optional switch to generate VRP files for the parts",
    "            converted during assembly conversion, in the ZOD cache directory",
};

void Stars(std::ostream& oOut, const std::string& iName) { oOut << "*** " << iName << " ***\n\n"; }

// The pointers lead into the argument array and are not copies, so a Switches must not outlive it.
// Null means the switch was not given.
struct Switches {
  const char* _Input = nullptr;
  const char* _Output = nullptr;
  const char* _Directory = nullptr;
  const char* _Configuration = nullptr;
  const char* _CommandFile = nullptr;
  bool _Cache = false;
};

// Input check of the input flow (and of the command file's part lines).
int ResolveInput(const char* iGiven, std::string& oAbsolute) {
  std::string given = iGiven;
  int rc = GetAbsolutePath(given, oAbsolute, 0);
  return rc != ZYLConvOK ? rc : ValidateInputFile(oAbsolute);
}

void ReportInput(std::ostream& oOut, int iCode, const std::string& iInput) {
  // Codes other than these two fall to the general message, so a failure to form the absolute path
  // is reported as no access.
  oOut << (iCode == ZYLConvMissing      ? "ERROR: Non-existant input file:\n"
           : iCode == ZYLConvNotReadable ? "ERROR: No READ permissions on input file:\n"
                                         : "ERROR: Unable to access input file:\n");
  Stars(oOut, iInput);
}

// Part-flow report of an output check; false when the run cannot go on.
bool ReportVRPOutput(std::ostream& oOut, int iCode, const std::string& iOutput) {
  if (iCode == ZYLConvOK) return true;
  // A name made up from the input is a success with a warning, so the caller goes on with iOutput.
  if (iCode == ZYLProEOutputMadeUp) {
    oOut << "WARNING: Output VRP name not given,\nVRP file will be written to:\n";
    Stars(oOut, iOutput);
    return true;
  }
  oOut << (iCode == ZYLConvNotWritable     ? "ERROR: No WRITE permissions on output file:\n"
           : iCode == ZYLProEBadOutputName ? "ERROR: Output file name is not correct:\n"
                                           : "ERROR: Unable to create output file:\n");
  Stars(oOut, iOutput);
  return false;
}

// Reports a part that could not be retrieved (and why, when the file is no
// model); the part's status is then ZYLProERetrieve.
int ReportNotRetrieved(std::ostream& oOut, const std::string& iInput, int iCode) {
  oOut << "ERROR: Pro/Engineer unable to retrieve part:\n";
  Stars(oOut, iInput);
  if (iCode == ZYLProENotAModel) oOut << "ERROR: not a model file: " << iInput << "\n\n";
  // Both kinds of failure become one status; the difference survives only in the message.
  return ZYLProERetrieve;
}

void ReadConfigurationOnce(ZYLProEContext& ioContext, const char* iConfiguration) {
  // A command file asks for this before each conversion, but the settings read the first time hold
  // for the whole run.
  if (ioContext._ConfigurationRead) return;
  ReadProEConfiguration(iConfiguration, ioContext._Settings, ioContext._Messages);
  ioContext._ConfigurationRead = true;
}

int RunPartFlow(ZYLProEContext& ioContext, const Switches& iSwitches, const std::string& iInput) {
  std::ostream& out = ioContext._Messages;
  std::string output;
  // The output name is checked and the configuration read before the session starts, so mistakes
  // there cost no start of Pro/Engineer.
  int rc = CheckProEOutputName(iInput, iSwitches._Output, "vrp", output);
  if (!ReportVRPOutput(out, rc, output)) return kExitFailure;
  if (iSwitches._Cache) out << "\nWARNING: Option -cache ignored. Continuing.. \n";
  if (iSwitches._Directory) out << "\nWARNING: Option -d ignored. Continuing.. \n";
  ioContext._OutputDirectory.clear();
  ReadConfigurationOnce(ioContext, iSwitches._Configuration);
  // Declared ahead of the start, so its destructor runs on each return below, the one after a
  // failed start included.
  ZYLProESessionScope session;
  if (StartProEngineer(out) != 0) {
    out << "ERROR: Unable to start Pro/Engineer\n";
    return kExitFailure;
  }
  out << "Loading part:\n*** " << iInput << " *** into Pro/Engineer\n\n";
  ZYLProMdl model = nullptr;
  rc = LoadProEModel(iInput, "prt", &model);
  if (rc == ZYLProERetrieve || rc == ZYLProENotAModel) rc = ReportNotRetrieved(out, iInput, rc);
  // Here the status itself is returned, not kExitFailure: -46 for a part not retrieved, which a
  // POSIX shell sees as 210. It is still not zero, so the run counts as failed.
  if (rc != ZYLProEOK) return rc;
  rc = ConvertProEPart(ioContext, model, iInput, output);
  ReportProEPartResult(ioContext, iInput, output, rc);
  return rc == ZYLProEOK ? kExitOK : kExitFailure;
}

// Settles where an assembly's parts go; false when the run cannot go on.
bool ResolveProEPartDirectory(ZYLProEContext& ioContext, const Switches& iSwitches) {
  std::ostream& out = ioContext._Messages;
  // On success either _Cache is true or _OutputDirectory is filled. ConvertProEComponentPart goes
  // by the directory alone: an empty one sends the parts to the cache.
  ioContext._Cache = iSwitches._Cache;
  if (iSwitches._Cache) {
    out << "VRP files will be written to cache\n\n";
    return true;
  }
  if (!iSwitches._Directory) {
    out << "WARNING: Output directory not given,\nVRP files will be written to cache\n\n";
    // Giving neither switch thus acts like -cache, and RunAssemblyFlow will also probe the cache.
    ioContext._Cache = true;
    return true;
  }
  std::string given = iSwitches._Directory, absolute;
  if (GetAbsolutePath(given, absolute, 1) != ZYLConvOK) {
    out << "ERROR: Unable to access file:\n";
    Stars(out, iSwitches._Directory);
    out << "ERROR: Unable to determine output directory for VRP files\n";
    return false;
  }
  // Mode 0 asks whether the folder exists and mode 2 whether it can be written. A missing folder
  // is created first, so the write check below covers a new folder as well.
  if (ZYLFileAccessWrapper(absolute.c_str(), 0) != 0 && MCADCreateDirectory(absolute) != ZYLConvOK) {
    out << "ERROR: Unable to determine output directory for VRP files\n";
    return false;
  }
  if (ZYLFileAccessWrapper(absolute.c_str(), 2) != 0) {
    out << "ERROR: No WRITE permission for output directory for VRP files\n\n*** " << absolute << " ***\n";
    return false;
  }
  // Set only after all the checks, so a refused folder never reaches the context.
  ioContext._OutputDirectory = absolute;
  return true;
}

int RunAssemblyFlow(ZYLProEContext& ioContext, const Switches& iSwitches, const std::string& iInput) {
  std::ostream& out = ioContext._Messages;
  std::string layout;
  int rc = CheckProEOutputName(iInput, iSwitches._Output, "ZYLPSLayout", layout);
  // Unlike a part's output, the layout's name is judged here and not by ReportVRPOutput, as the
  // wording differs; a made-up name is again only a warning.
  if (rc == ZYLProEOutputMadeUp) {
    out << "WARNING: Output ZYLPSLayout file name not given,\nZYLPSLayout file will be written to:\n";
    Stars(out, layout);
  } else if (rc != ZYLConvOK) {
    out << (rc == ZYLConvNotWritable     ? "ERROR: No WRITE permissions on output file:\n"
            : rc == ZYLProEBadOutputName ? "ERROR: Output file name is not correct:\n"
                                         : "ERROR: Unable to access output file:\n");
    Stars(out, layout);
    return kExitFailure;
  }
  if (!ResolveProEPartDirectory(ioContext, iSwitches)) return kExitFailure;
  // Asked before Pro/Engineer is started, since without a cache the parts would have nowhere to
  // go.
  if (ioContext._Cache && !ProbeViewerCache()) {
    out << "\nERROR: Cache is not enabled. Exiting...\n";
    return kExitFailure;
  }
  ReadConfigurationOnce(ioContext, iSwitches._Configuration);
  ZYLProESessionScope session;
  if (StartProEngineer(out) != 0) {
    out << "ERROR: Unable to start Pro/Engineer\n";
    return kExitFailure;
  }
  out << "Loading Assembly:\n*** " << iInput << " *** into Pro/Engineer\n\n";
  // Every failure of the assembly becomes kExitFailure; the exact code is not passed on.
  return ConvertProEAssembly(ioContext, iInput, layout) == ZYLProEOK ? kExitOK : kExitFailure;
}

int RunInputFlow(ZYLProEContext& ioContext, const Switches& iSwitches) {
  std::ostream& out = ioContext._Messages;
  std::string input;
  int rc = ResolveInput(iSwitches._Input, input);
  if (rc != ZYLConvOK) {
    ReportInput(out, rc, input);
    return kExitFailure;
  }
  // A version suffix is looked through, so "bolt.prt.3" goes to the part flow.
  const std::string extension = ProEModelExtension(input);
  if (extension == "prt") return RunPartFlow(ioContext, iSwitches, input);
  if (extension == "asm") return RunAssemblyFlow(ioContext, iSwitches, input);
  out << "ERROR: Invalid Pro/Engineer file. Supported types are .prt and .asm\n";
  return kExitFailure;
}

int RunCommandFileFlow(ZYLProEContext& ioContext, const Switches& iSwitches) {
  std::ostream& out = ioContext._Messages;
  std::string commandFile;
  int rc = ResolveInput(iSwitches._CommandFile, commandFile);
  if (rc != ZYLConvOK) {
    // These two codes get messages of their own for a command file; the rest share the wording of
    // an input file.
    if (rc == ZYLConvMissing || rc == ZYLConvNotReadable) {
      out << (rc == ZYLConvMissing ? "ERROR: Non-existant command file:\n"
                                   : "ERROR: No READ permissions on command file:\n")
          << "*** " << commandFile << " ***\n";
    } else {
      out << "ERROR: Unable to access input file:\n";
      Stars(out, commandFile);
    }
    return kExitFailure;
  }
  // One session serves the whole command file, so Pro/Engineer is started once and not for each
  // part.
  ZYLProESessionScope session;
  if (StartProEngineer(out) != 0) {
    out << "ERROR: Unable to start Pro/Engineer\n";
    return kExitFailure;
  }
  out << "\n";
  rc = ProcessProECommandFile(ioContext, commandFile, iSwitches._Configuration);
  if (rc == ZYLProETooManyErrors)
    out << "ERROR: Too many errors in reading commandfile:\n*** " << commandFile << " ***\n";
  else if (rc != ZYLProEOK)
    out << "ERROR: Cannot process command file:\n\n*** " << commandFile << " ***\n";
  // A file stopped early (by its own lines or a lost connection) fails the run.
  return rc == ZYLProEOK && !ioContext._ConnectionLost ? kExitOK : kExitFailure;
}

}  // namespace

std::string ProEModelExtension(const std::string& iPath) {
  // For "bolt.prt.12" the last dot is at 8 and "12" is a number, so the dot before it, at 4, is
  // looked up and the 8 - 4 - 1 = 3 characters between them, "prt", are returned. "bolt.prt" gives
  // "prt" at once. Only the name is searched, so a dot in a folder does not count.
  std::string directory, name;
  ZYLConvSplitPath(iPath, directory, name);
  size_t last = name.rfind('.');
  if (last == std::string::npos) return std::string();
  std::string extension = name.substr(last + 1);
  // An extension holds at most kMaxModelExtension characters: a longer text is
  // never a version suffix, and is no model type either.
  if (extension.size() > kMaxModelExtension) return extension;
  // A version is all digits with at least one that is not zero: "12" and "007" pass, "0" does not
  // and is returned as the extension.
  bool number = !extension.empty() && extension.find_first_not_of("0123456789") == std::string::npos &&
                extension.find_first_not_of('0') != std::string::npos;
  // With the only dot at 0, as in ".12", last - 1 would wrap round to the largest size_t, so the
  // search for an earlier dot must not be reached.
  if (!number || last == 0) return extension;
  size_t previous = name.rfind('.', last - 1);
  // Without an earlier dot, as in "bolt.5", the number itself is the extension, and the callers
  // then refuse it as no model type.
  return previous == std::string::npos ? extension : name.substr(previous + 1, last - previous - 1);
}

int CheckProEOutputName(const std::string& iInput, const char* iOutput, const std::string& iExtension,
                        std::string& oOutput) {
  bool madeUp = iOutput == nullptr;
  if (iOutput) {
    oOutput = iOutput;
    std::string directory, name;
    if (ZYLConvSplitPath(oOutput, directory, name) != ZYLConvOK) return ZYLConvPathTooLong;
    // Refuses names that can only mean a folder: "out/" leaves an empty name, and "." and ".." are
    // folders themselves. This is done on the text as given, before it is made absolute.
    if (name.empty() || name == "." || name == "..") return ZYLProEBadOutputName;
    std::string given = oOutput;
    int rc = GetAbsolutePath(given, oOutput, 1);
    if (rc != ZYLConvOK) return rc;
    ValidateOutputFileExtn(oOutput, iExtension);
    // The length is measured on the final path, after it was made absolute and went through the
    // extension step.
    if (oOutput.size() > ZYLConvMaxPathLength) return ZYLConvPathTooLong;
  } else {
    int rc = CreateOutputFileName(iInput, iExtension, oOutput);
    if (rc != ZYLConvOK) return rc;
  }
  int rc = ValidateOutputFile(oOutput, 1);
  // A failed check wins over the made-up code, so ZYLProEOutputMadeUp always comes with a name
  // that passed.
  if (rc != ZYLConvOK) return rc;
  // Callers must not treat every code but zero as a failure: ZYLProEOutputMadeUp only says that a
  // warning is due.
  return madeUp ? static_cast<int>(ZYLProEOutputMadeUp) : static_cast<int>(ZYLConvOK);
}

int ProcessProECommandFile(ZYLProEContext& ioContext, const std::string& iPath, const char* iConfiguration) {
  std::ostream& out = ioContext._Messages;
  // Binary mode leaves line ends as they are on every platform; the '\r' of a CR LF file is taken
  // off below.
  std::ifstream file(iPath, std::ios::binary);
  if (!file) return kCommandFileNotOpened;
  bool previousFailed = false;
  int skipped = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    TrimLeadingSpaces(line);
    TrimTrailingSpaces(line);
    if (line.empty()) continue;
    // Printed only when another line that is not blank follows, so a failure on the last line is
    // not followed by a promise to move on.
    if (previousFailed) out << "Moving to next input in command file\n\n";
    previousFailed = false;
    if (line.size() > kMaxCommandLine) {
      // Never cut: a line that does not fit names nothing that can be reached.
      out << "ERROR: Unable to access input file:\n";
      // Shows the first 64 characters only, enough to find the line in the file.
      Stars(out, line.substr(0, 64) + "...");
      previousFailed = true;
      continue;
    }
    // The first space ends the part name; a tab is looked for only when the line has no space. In
    // "a.prt   out.vrp" the cut is at 5, the rest is "  out.vrp", and trimming leaves "out.vrp".
    // Without a cut the whole line is the part and the output name is made up.
    size_t cut = line.find(' ');
    if (cut == std::string::npos) cut = line.find('\t');
    std::string part = line.substr(0, cut);
    std::string rest = cut == std::string::npos ? std::string() : line.substr(cut + 1);
    TrimLeadingSpaces(rest);
    TrimTrailingSpaces(part);
    if (ProEModelExtension(part) != "prt") {
      // Five lines in a row that name no part are passed over, and the sixth ends the file with
      // ZYLProETooManyErrors. A part line sets the count back to 0; blank and overlong lines do
      // not change it.
      if (skipped == kMaxSkippedLines) return ZYLProETooManyErrors;
      ++skipped;
      continue;
    }
    skipped = 0;
    std::string input;
    int rc = ResolveInput(part.c_str(), input);
    if (rc != ZYLConvOK) {
      // A bad input costs only its own line, whereas a bad output name below ends the whole file.
      ReportInput(out, rc, input);
      previousFailed = true;
      continue;
    }
    std::string output;
    rc = CheckProEOutputName(input, rest.empty() ? nullptr : rest.c_str(), "vrp", output);
    if (!ReportVRPOutput(out, rc, output)) return rc;
    out << "Loading Part:\n*** " << input << " *** into Pro/Engineer\n\n";
    ZYLProMdl model = nullptr;
    rc = LoadProEModel(input, "prt", &model);
    if (rc == ZYLProERetrieve || rc == ZYLProENotAModel) {
      ReportNotRetrieved(out, input, rc);
      continue;
    }
    // Load errors other than a part that could not be retrieved end the file, and
    // RunCommandFileFlow reports it as not processed.
    if (rc != ZYLProEOK) return rc;
    // Read only once a part has been loaded, so a list without a usable part never touches the
    // configuration.
    ReadConfigurationOnce(ioContext, iConfiguration);
    rc = ConvertProEPart(ioContext, model, input, output);
    if (ReportProEPartResult(ioContext, input, output, rc) == 1) {
      // A report of 1 means the connection is gone, so no later line could succeed. The file
      // itself was in order, hence ZYLProEOK; the flag is what makes RunCommandFileFlow fail the
      // run. Other failed conversions are reported and the next line is taken.
      ioContext._ConnectionLost = true;
      return ZYLProEOK;
    }
  }
  return ZYLProEOK;
}

int RunProeConverter(int iArgc, const char* const* iArgv, std::ostream& oMessages) {
  oMessages << "\n";
  // The usage needs nothing of the environment.
  bool help = iArgc < 2 || ParseCommandLine("-h", iArgc, iArgv, nullptr) == ZYLConvOK;
  if (help) {
    for (const char* line : kUsage) oMessages << line << "\n";
    // Showing the usage converts nothing, so it ends with kExitFailure, even when asked for with
    // -h.
    return kExitFailure;
  }
  // Both variables are checked before the switches, so a missing one is reported even if the
  // command line is wrong as well.
  if (!getenv("PRO_COMM_MSG_EXE")) {
    oMessages << "ERROR: PRO_COMM_MSG_EXE environment variable not set.\n"
                 "This variable should point to the location of\n"
                 "pro_comm_msg executable in the Pro/Engineer installation\n";
    return kExitFailure;
  }
  if (!getenv("PROE_STARTUP_SCRIPT")) {
    oMessages << "ERROR: PROE_STARTUP_SCRIPT environment variable not set\n"
                 "This should bear the Pro/Engineer startup script name\n";
    return kExitFailure;
  }
  if (const char* unknown = FindUnknownSwitch(kSwitches, iArgc, iArgv)) {
    oMessages << "ERROR: Invalid switch " << unknown << " \n";
    return kExitFailure;
  }
  Switches s;
  int input = ParseCommandLine("-i", iArgc, iArgv, &s._Input);
  // ParseCommandLine's answers are told apart three ways here: found, found without its value, and
  // not given. Only the middle one is an error on its own; a missing -i is fine as long as -l is
  // there.
  if (input == ZYLConvNoValue) {
    oMessages << "ERROR: Input file name must follow the -i option\n";
    return kExitFailure;
  }
  int command = ParseCommandLine("-l", iArgc, iArgv, &s._CommandFile);
  if (command == ZYLConvNoValue) {
    oMessages << "ERROR: Command file name must follow the -l option\n";
    return kExitFailure;
  }
  if (input != ZYLConvOK && command != ZYLConvOK) {
    oMessages << "ERROR: No input file provided\n";
    return kExitFailure;
  }
  // Past this check exactly one of -i and -l is set, which the choice of flow at the end relies
  // on.
  if (input == ZYLConvOK && command == ZYLConvOK) {
    oMessages << "ERROR: Invalid combination of -i and -l options\n";
    return kExitFailure;
  }
  // An -o or -c without its value counts as not given, so the output name is made up or a null
  // configuration path is passed on. A -d without its value ends the run instead.
  if (ParseCommandLine("-o", iArgc, iArgv, &s._Output) != ZYLConvOK) s._Output = nullptr;
  if (ParseCommandLine("-c", iArgc, iArgv, &s._Configuration) != ZYLConvOK) s._Configuration = nullptr;
  s._Cache = ParseCommandLine("-cache", iArgc, iArgv, nullptr) == ZYLConvOK;
  int directory = ParseCommandLine("-d", iArgc, iArgv, &s._Directory);
  if (directory == ZYLConvNoValue) return kExitFailure;
  if (directory != ZYLConvOK) s._Directory = nullptr;
  if (s._Cache && s._Directory) {
    oMessages << "ERROR: Invalid combination of -cache and -d options\n";
    return kExitFailure;
  }
  // Made only after the switches are accepted and gone when the run returns, so a second call in
  // the same process starts with fresh settings and flags.
  ZYLProEContext context(oMessages);
  // With a command file each line names its own output, so -o, -d and -cache draw a warning and
  // are not used; -c still applies.
  if (command == ZYLConvOK) {
    if (s._Directory) oMessages << "WARNING: Ignoring -d option as input is with -l option\n";
    if (s._Output) oMessages << "\nWARNING: Option -o ignored. Continuing.. \n";
    if (s._Cache) oMessages << "WARNING: Ignoring -cache option as input is with -l option\n";
    return RunCommandFileFlow(context, s);
  }
  return RunInputFlow(context, s);
}
