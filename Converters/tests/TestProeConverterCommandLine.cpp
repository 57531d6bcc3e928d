// ProeConverter run as a process: switches, environment, input checks and
// exit codes, standard error compared byte for byte.
#include "ConverterProcess.h"
#include "ConverterTestSupport.h"

namespace {

// The tests compare this text whole, so the tab and the spaces before line breaks count. The blank
// line printed ahead of it is not included; the tests add it.
const char* const kUsage =
    "USAGE:\n"
    "ProeConverter -i inputfile [-o outputfile] [-c configfile]\n"
    "         [-l commandfile] [-d outputdirectory] \n"
    "         [-cache] \n"
    "-i        : Input Part or Assembly file with appropriate\n"
    "     \t    file extensions\n"
    "-o        : Optional output file name (VRP with input being a part\n"
    "            file, ZYLPSLayout with input being an assembly file).\n"
    "            When not provided, the output file will be generated in\n"
    "            the same directory that house the input file\n"
    "-l        : Input in the form of a command file bearing list of\n"
    "            Pro/E part files with corresponding output VRP files\n"
    "            Either -i or -l can be given, but not both, during a run\n"
    "-c        : Optional config file, ProeConverterConfigs.txt, located in\n"
    "            user's HOME directory, containing user defined options\n"
    "            for tessellation and importing Pro/E datum surfaces.\n"
    "            When not given, defaults, as decided by the converter,\n"
    "            will be used\n"
    "-d        : Optional output directory for output VRP files when\n"
    "            input is an assembly file. When not provided, VRP files\n"
    "            will be generated in the ZOD cache directory.\n"
    "-cache    : Optional switch to generate VRP files for the parts\n"
    "            converted during assembly conversion, in the ZOD cache directory\n";

class ProeCommandLine : public ConverterScratch {
 protected:
  // The models are copied because the converter writes beside its input when no output is named,
  // which would otherwise fill the fixture folder.
  void SetUp() override {
    ConverterScratch::SetUp();
    for (const char* name : {"bolt.prt", "plate.prt", "sub.asm", "top.asm", "washer.prt"})
      std::filesystem::copy_file(std::string(ZYL_PRO_FIXTURES) + "/" + name, At(name));
    Write(At("ProeConverterConfigs.txt"), "CHORDDEVIATION=0.1\n");
  }
  // The map holds bare pointers, here into _Dir, so it must not outlive the fixture. A null value
  // stands for a variable that is to be missing in the converter's environment.
  std::map<std::string, const char*> Env() const {
    return {{"PRO_COMM_MSG_EXE", "msg"}, {"PROE_STARTUP_SCRIPT", ZYL_FAKE_PROENGINEER}, {"HOME", _Dir.c_str()}};
  }
  // The converter runs with the scratch folder as its working folder, which is why the tests can
  // pass relative names and yet expect full paths, such as At("none.prt"), in the messages.
  ConverterRun Run(const std::vector<std::string>& iArgs) const {
    return RunConverter(ZYL_PROE_CONVERTER, iArgs, _Dir, Env());
  }
};

// Since standard error is compared whole, a row also proves that "Starting Pro/Engineer..." was
// not printed, that is, that the refusal came before the modeler was started.
TEST_F(ProeCommandLine, RefusalsBeforeAnythingIsStarted) {
  struct Case {
    const char* label;
    // A value beginning with a dash is read as a switch, so "-i -bolt.prt" is an invalid switch
    // and not a missing file. Options that clash with an earlier -l only warn, and the run goes on
    // to the next check, so those rows expect the warning followed by the error about the command
    // file.
    std::vector<std::string> args;
    // The path shown depends on how far the check got: with an existing folder the file is named
    // by its full path, while with a missing folder or an over-long name it is repeated as it was
    // typed.
    std::string errors;
  } cases[] = {
      {"no argument", {}, std::string("\n") + kUsage},
      {"-h anywhere", {"-i", "bolt.prt", "-h"}, std::string("\n") + kUsage},
      {"unknown switch", {"-i", "bolt.prt", "-x"}, "\nERROR: Invalid switch -x \n"},
      {"a value that looks like a switch", {"-i", "-bolt.prt"}, "\nERROR: Invalid switch -bolt.prt \n"},
      {"-i last", {"-o", "x", "-i"}, "\nERROR: Input file name must follow the -i option\n"},
      {"-l last", {"-l"}, "\nERROR: Command file name must follow the -l option\n"},
      {"no input", {"-o", "x"}, "\nERROR: No input file provided\n"},
      {"-i with -l", {"-i", "bolt.prt", "-l", "c.txt"}, "\nERROR: Invalid combination of -i and -l options\n"},
      {"-cache with -d", {"-cache", "-d", "out", "-i", "top.asm"},
       "\nERROR: Invalid combination of -cache and -d options\n"},
      {"-d last", {"-i", "top.asm", "-d"}, "\n"},
      {"missing input", {"-i", "none.prt"}, "\nERROR: Non-existant input file:\n*** " + At("none.prt") + " ***\n\n"},
      {"input folder missing", {"-i", "nowhere/none.prt"},
       "\nERROR: Unable to access input file:\n*** nowhere/none.prt ***\n\n"},
      {"over-long input", {"-i", std::string(300, 'p') + ".prt"},
       "\nERROR: Unable to access input file:\n*** " + std::string(300, 'p') + ".prt ***\n\n"},
      {"not a model", {"-i", "ProeConverterConfigs.txt"},
       "\nERROR: Invalid Pro/Engineer file. Supported types are .prt and .asm\n"},
      {"-o after -l warns, then the command file", {"-l", "c.txt", "-o", "x.vrp"},
       "\n\nWARNING: Option -o ignored. Continuing.. \nERROR: Non-existant command file:\n*** " + At("c.txt") +
           " ***\n"},
      {"-d and -cache after -l warn", {"-l", "c.txt", "-d", "out"},
       "\nWARNING: Ignoring -d option as input is with -l option\nERROR: Non-existant command file:\n*** " +
           At("c.txt") + " ***\n"},
      {"bad output name", {"-i", "bolt.prt", "-o", "out/.."},
       "\nERROR: Output file name is not correct:\n*** out/.. ***\n\n"},
  };
  for (const Case& c : cases) {
    ConverterRun run = Run(c.args);
    EXPECT_EQ(run._Exit, 1) << c.label;
    EXPECT_EQ(run._Errors, c.errors) << c.label;
  }
  // Several rows name "out" as their output place, so a folder made before the checks were
  // finished would show up here.
  EXPECT_FALSE(Exists(At("out"))) << "nothing made for a refused run";
}

TEST_F(ProeCommandLine, UsageWhateverTheEnvironment) {
  // "both" passes the two conditions below and removes both variables; either of the other values
  // passes only one of them and removes just the variable it names.
  for (const char* missing : {"PRO_COMM_MSG_EXE", "PROE_STARTUP_SCRIPT", "both"}) {
    auto env = Env();
    if (std::string(missing) != "PROE_STARTUP_SCRIPT") env["PRO_COMM_MSG_EXE"] = nullptr;
    if (std::string(missing) != "PRO_COMM_MSG_EXE") env["PROE_STARTUP_SCRIPT"] = nullptr;
    // All three forms ask for the usage text, which must win over the message about a missing
    // variable.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"}, std::vector<std::string>{},
                                                 std::vector<std::string>{"-i", "bolt.prt", "-h"}}) {
      ConverterRun run = RunConverter(ZYL_PROE_CONVERTER, args, _Dir, env);
      EXPECT_EQ(run._Exit, 1) << missing;
      EXPECT_EQ(run._Errors, std::string("\n") + kUsage) << missing << " missing, " << args.size() << " arguments";
    }
  }
}

TEST_F(ProeCommandLine, EnvironmentIsCheckedBeforeTheSwitches) {
  auto env = Env();
  env["PRO_COMM_MSG_EXE"] = nullptr;
  // The unknown switch is there on purpose: had the switches been checked first, the message would
  // be "Invalid switch -x" instead of the one about the variable.
  ConverterRun run = RunConverter(ZYL_PROE_CONVERTER, {"-i", "bolt.prt", "-x"}, _Dir, env);
  EXPECT_EQ(run._Exit, 1);
  EXPECT_EQ(run._Errors,
            "\nERROR: PRO_COMM_MSG_EXE environment variable not set.\nThis variable should point to the location of\n"
            "pro_comm_msg executable in the Pro/Engineer installation\n");
  env = Env();
  env["PROE_STARTUP_SCRIPT"] = nullptr;
  run = RunConverter(ZYL_PROE_CONVERTER, {"-i", "bolt.prt"}, _Dir, env);
  EXPECT_EQ(run._Exit, 1);
  EXPECT_EQ(run._Errors,
            "\nERROR: PROE_STARTUP_SCRIPT environment variable not set\nThis should bear the Pro/Engineer startup "
            "script name\n");
  EXPECT_FALSE(Exists(At("bolt.vrp")));
}

TEST_F(ProeCommandLine, VersionSuffixesAndRetrieval) {
  // The version number is dropped along with the extension, so bracket.prt.12 gives bracket.vrp
  // and bracket.cmis.
  std::filesystem::copy_file(At("bolt.prt"), At("bracket.prt.12"));
  std::filesystem::copy_file(At("bolt.prt"), At("bracket.prt.0"));
  ConverterRun run = Run({"-i", "bracket.prt.12"});
  EXPECT_EQ(run._Exit, 0) << run._Errors;
  EXPECT_TRUE(Exists(At("bracket.vrp")));
  EXPECT_TRUE(Exists(At("bracket.cmis")));
  EXPECT_NE(run._Errors.find("Output VRP file written to:\n*** " + At("bracket.vrp") + " ***\n\n"), std::string::npos)
      << run._Errors;

  // A model extension holds at most 15 characters: a longer version suffix is
  // no version, and the name is no model.
  std::filesystem::copy_file(At("bolt.prt"), At("bracket.prt.123456789012345"));
  std::filesystem::copy_file(At("bolt.prt"), At("bracket.prt.1234567890123456"));
  run = Run({"-i", "bracket.prt.123456789012345"});
  EXPECT_EQ(run._Exit, 0) << run._Errors;
  // Version 0 and the sixteen-digit suffix are refused for different reasons but with the same
  // message as a file of a foreign type.
  for (const char* refused : {"bracket.prt.0", "bracket.prt.1234567890123456"}) {
    run = Run({"-i", refused});
    EXPECT_EQ(run._Exit, 1) << refused;
    EXPECT_EQ(run._Errors, "\nERROR: Invalid Pro/Engineer file. Supported types are .prt and .asm\n") << refused;
  }

  Write(At("broken.prt"), "not a model\n");
  run = Run({"-i", "broken.prt", "-o", "out/b"});
  // A process hands back only the low eight bits of its exit value: 256 - 46 = 210. In the same
  // way -11 is seen as 245 further down.
  EXPECT_EQ(run._Exit, 210) << "-46 as the shell sees it";
  EXPECT_EQ(run._Errors, "\nStarting Pro/Engineer...\n\nLoading part:\n*** " + At("broken.prt") +
                             " *** into Pro/Engineer\n\nERROR: Pro/Engineer unable to retrieve part:\n*** " +
                             At("broken.prt") + " ***\n\nERROR: not a model file: " + At("broken.prt") + "\n\n");
  EXPECT_TRUE(std::filesystem::is_directory(At("out"))) << "the output folder is made before the start";

  // The fake modeler takes its faults from a script file: here the named call returns -11,
  // although bolt.prt itself is a good model.
  Write(At("script"), "fault ProMdlRetrieve -11\n");
  auto env = Env();
  // The environment map keeps only the pointer, so this string has to live until the last run that
  // uses it.
  std::string script = At("script");
  env["ZYLPROTKFAKE_SCRIPT"] = script.c_str();
  run = RunConverter(ZYL_PROE_CONVERTER, {"-i", "bolt.prt", "-o", "b.vrp"}, _Dir, env);
  EXPECT_EQ(run._Exit, 245) << "-11 as the shell sees it";

  // The script is rewritten at the same path, so the environment needs no change. The modeler now
  // fails to start, and the expected text accordingly ends before any "Loading part" message.
  Write(At("script"), "fault FakeProEngineer 3\n");
  run = RunConverter(ZYL_PROE_CONVERTER, {"-i", "bolt.prt", "-o", "b.vrp"}, _Dir, env);
  EXPECT_EQ(run._Exit, 1);
  EXPECT_EQ(run._Errors, "\nStarting Pro/Engineer...\n\nERROR: Unable to start Pro/Engineer\n");
}

}  // namespace
