// Faults of the disk and of the settings store at exit and on the variables
// file buttons: what was saved before must survive untouched, the user is
// told, and the program still ends (or, for the buttons, goes on).
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/invariants.h"
#include "test_support.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOldStack = "2\r\n1.5\r\n-3\r\n";
const std::string kOldVars = "1\r\n\"a\",2\r\n";
// An earlier run that saved its settings, its stack and its variables.
std::map<std::string, std::string> OldSettings() {
  std::map<std::string, std::string> settings = StoredDefaults();
  settings["SaveOnExit"] = "True";
  settings["SaveStackonExit"] = "True";
  return settings;
}
const std::map<std::string, std::string> kOldSettings = OldSettings();
const char* const kSetValueFailed = "setvalue didn't work!";
const char* const kCannotSave =
    "Quorvel Couldn't save it's settings.  Make sure you have access to the registry";

// A calculator that starts on the files and settings of an earlier run,
// then changes everything that the exit would save.
class FaultTest : public CalcTest {
 public:
  // A data file turned into a folder of the same name, with something in it.
  void ReplaceByFolder(const std::string& name) {
    fs::remove(dir.File(name));
    fs::create_directory(dir.File(name));
    std::ofstream(dir.File(name) + "/keep") << "kept";
  }

 protected:
  FaultTest() { NotStarted(); }

  void StartOnEarlierRun() {
    std::ofstream(dir.File("stack.dat"), std::ios::binary) << kOldStack;
    std::ofstream(dir.File("vars.dat"), std::ios::binary) << kOldVars;
    fake.settings = kOldSettings;
    fake.settingsKeyExists = true;
    Start();
    ASSERT_EQ(Values(), (std::vector<double>{1.5, -3}));
    ASSERT_EQ(calc.UserVarCount, 1);
    Push("7");
    calc.UserVars[0].Value = 5;
    ClickOn("btnangle");  // degrees to radians: a setting that the exit must write
    ASSERT_EQ(calc.RadiansMode, 1);
    boxesAtStart = fake.boxes.size();
  }

  std::vector<std::string> BoxesSinceStart() const {
    std::vector<std::string> texts;
    for (std::size_t i = boxesAtStart; i < fake.boxes.size(); ++i)
      texts.push_back(fake.boxes[i].text);
    return texts;
  }

  bool FolderSurvived(const std::string& name) const {
    return fs::is_directory(dir.File(name)) && ReadAll(dir.File(name) + "/keep") == "kept";
  }

  // The folder holds the two data files and nothing half-written beside them.
  std::set<std::string> FolderEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.str()))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::size_t boxesAtStart = 0;
};

// ---- at exit -----------------------------------------------------------------

struct ExitFault {
  const char* name;
  std::function<void(FaultTest&, FakePlatform&)> inject;
  bool stackKept, varsKept, settingsKept;
  std::vector<std::string> boxes;
};

// One report for each setting the exit could not write.
const std::vector<std::string> kEveryValueFailed(StoredDefaults().size(), kSetValueFailed);

const ExitFault kExitFaults[] = {
    {"NoFault", [](FaultTest&, FakePlatform&) {}, false, false, false, {}},
    {"DiskFullPartWay",
     [](FaultTest&, FakePlatform& f) { f.failWriteAfterBytes = 3; },
     true,
     true,
     false,
     {"export vars error"}},
    {"NothingCanBeCreated",
     [](FaultTest&, FakePlatform& f) { f.failWriteAfterBytes = 0; },
     true,
     true,
     false,
     {"export vars error"}},
    {"SettingsStoreReadOnly", [](FaultTest&, FakePlatform& f) { f.settingsReadOnly = true; }, false,
     false, true, kEveryValueFailed},
    {"SettingsStoreUnavailable",
     [](FaultTest&, FakePlatform& f) { f.settingsUnavailable = true; },
     false,
     false,
     true,
     {kCannotSave}},
    {"StackFileIsAFolder",
     [](FaultTest& t, FakePlatform&) { t.ReplaceByFolder("stack.dat"); },
     true,
     false,
     false,
     {}},
    {"VarsFileIsAFolder",
     [](FaultTest& t, FakePlatform&) { t.ReplaceByFolder("vars.dat"); },
     false,
     true,
     false,
     {"export vars error"}},
};

class ExitUnderFault : public FaultTest, public ::testing::WithParamInterface<ExitFault> {};

TEST_P(ExitUnderFault, EarlierSavesSurviveAndTheProgramEnds) {
  const ExitFault& fault = GetParam();
  StartOnEarlierRun();
  fault.inject(*this, fake);
  ClickOn("btnexit");

  EXPECT_TRUE(calc.ended);
  EXPECT_TRUE(fake.ended);
  EXPECT_EQ(BoxesSinceStart(), fault.boxes);
  EXPECT_EQ(CheckInvariants(calc), "");
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"stack.dat", "vars.dat"}));

  const bool stackFolder = fs::is_directory(dir.File("stack.dat"));
  const bool varsFolder = fs::is_directory(dir.File("vars.dat"));
  if (stackFolder) {
    EXPECT_TRUE(FolderSurvived("stack.dat"));
  } else if (fault.stackKept) {
    EXPECT_EQ(ReadAll(dir.File("stack.dat")), kOldStack);
  } else {
    EXPECT_EQ(ReadAll(dir.File("stack.dat")), "3\r\n7\r\n1.5\r\n-3\r\n");
  }
  if (varsFolder) {
    EXPECT_TRUE(FolderSurvived("vars.dat"));
  } else if (fault.varsKept) {
    EXPECT_EQ(ReadAll(dir.File("vars.dat")), kOldVars);
  } else {
    EXPECT_EQ(ReadAll(dir.File("vars.dat")), "1\r\n\"a\",5\r\n");
  }
  if (fault.settingsKept) {
    EXPECT_EQ(fake.settings, kOldSettings);
  } else {
    std::map<std::string, std::string> expected = kOldSettings;
    expected["AngleMode"] = "Radians";
    EXPECT_EQ(fake.settings, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ExitUnderFault, ::testing::ValuesIn(kExitFaults),
                         [](const ::testing::TestParamInfo<ExitFault>& fault) {
                           return fault.param.name;
                         });

// Permission bits do not stop root, and Windows keeps no read-only mark on
// a folder, so there the read-only folder is covered by the injected write
// failures above instead.
TEST_F(FaultTest, ReadOnlyFolderAtExitKeepsTheOldFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder cannot be made read-only on Windows";
#else
  if (geteuid() == 0) GTEST_SKIP() << "running as root: permission bits do not stop writes";
#endif
  StartOnEarlierRun();
  fs::permissions(dir.str(), fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
  ClickOn("btnexit");
  fs::permissions(dir.str(), fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_TRUE(calc.ended);
  EXPECT_EQ(BoxesSinceStart(), (std::vector<std::string>{"export vars error"}));
  EXPECT_EQ(ReadAll(dir.File("stack.dat")), kOldStack);
  EXPECT_EQ(ReadAll(dir.File("vars.dat")), kOldVars);
}

// ---- the variables file buttons -------------------------------------------------

TEST_F(FaultTest, SaveToFileOnAFullDiskKeepsTheOldFileAndGoesOn) {
  StartOnEarlierRun();
  const std::string message = Message();
  fake.failWriteAfterBytes = 4;
  calc.Run("btnsavevars");
  EXPECT_FALSE(calc.ended);
  EXPECT_EQ(ReadAll(dir.File("vars.dat")), kOldVars);
  EXPECT_EQ(BoxesSinceStart(), std::vector<std::string>{});  // the button reports nothing
  EXPECT_EQ(Message(), message);
  EXPECT_EQ(calc.UserVarCount, 1);
  EXPECT_EQ(CheckInvariants(calc), "");
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"stack.dat", "vars.dat"}));

  // Once there is room again the same button writes the table.
  fake.failWriteAfterBytes.reset();
  calc.Run("btnsavevars");
  EXPECT_EQ(ReadAll(dir.File("vars.dat")), "1\r\n\"a\",5\r\n");
}

TEST_F(FaultTest, VariablesFileThatIsAFolder) {
  StartOnEarlierRun();
  ReplaceByFolder("vars.dat");

  calc.Run("btnsavevars");
  EXPECT_TRUE(FolderSurvived("vars.dat"));
  EXPECT_EQ(BoxesSinceStart(), std::vector<std::string>{});

  calc.Run("btnloadvars");
  EXPECT_FALSE(calc.ended);
  EXPECT_TRUE(FolderSurvived("vars.dat"));
  EXPECT_EQ(BoxesSinceStart(), (std::vector<std::string>{"Import Error: Cannot Read Data File: " +
                                                         dir.File("vars.dat")}));
  EXPECT_EQ(calc.UserVarCount, 0);
  EXPECT_EQ(CheckInvariants(calc), "");
}

TEST_F(FaultTest, StackFileThatIsAFolderAtStartUp) {
  ReplaceByFolder("stack.dat");
  fake.settings = kOldSettings;
  fake.settingsKeyExists = true;
  Start();
  EXPECT_TRUE(calc.started);
  EXPECT_EQ(calc.stack.Depth(), 0);
  ASSERT_FALSE(fake.boxes.empty());
  // Nothing the exit could replace is promised to be recreated.
  EXPECT_EQ(fake.boxes.front().text,
            "Import Error: Cannot Read Data File: " + dir.File("stack.dat"));
  EXPECT_EQ(CheckInvariants(calc), "");
  EXPECT_TRUE(FolderSurvived("stack.dat"));
}

}  // namespace
}  // namespace quorvel::testing
