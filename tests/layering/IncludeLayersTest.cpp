// The layers of the source tree: the engine knows nothing of the game, a subsystem reaches the engine, the
// foundation, itself and the subsystems built before it (later ones only through the links they fill in), and
// only the scene wiring and the program put subsystems together. Every top-level
// folder with its own CMakeLists.txt is a folder of code; the tests and the benchmarks may include anything.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kExempt = {"tests", "bench"};
// The game's subsystems in the order they are built. A folder inside a subsystem that is a module of its own
// (match/lobby: the home scene's half of the versus match) is a layer of its own, with its own place.
const std::vector<std::string> kBuildOrder = {"foundation", "match",       "items",         "shell", "lootboxes",
                                              "match/lobby", "items/screens", "store", "tutorial"};
const std::vector<std::string> kNestedLayers = {"match/lobby", "items/screens"};

// The layer of a path relative to the root: a nested layer it lies in, else its top-level folder.
std::string LayerOf(const fs::path& relative) {
  const std::string path = relative.generic_string();
  for (const std::string& nested : kNestedLayers)
    if (path.rfind(nested + "/", 0) == 0) return nested;
  return relative.empty() ? std::string() : relative.begin()->string();
}

int BuildPosition(const std::string& folder) {
  auto found = std::find(kBuildOrder.begin(), kBuildOrder.end(), folder);
  return found == kBuildOrder.end() ? -1 : static_cast<int>(found - kBuildOrder.begin());
}

std::set<std::string> CodeFolders(const fs::path& root) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory() && fs::exists(entry.path() / "CMakeLists.txt"))
      folders.insert(entry.path().filename().string());
  }
  return folders;
}

// Whether code in `from` may include a file of `to` (both top-level folders of code).
bool MayInclude(const std::string& from, const std::string& to) {
  if (from == to) return true;
  if (kExempt.count(to)) return false;
  if (from == "platform") return false;
  if (from == "foundation") return to == "platform";
  if (from == "app") return to == "platform" || to == "scenes";
  if (from == "scenes") return to != "app";
  if (to == "platform" || to == "foundation") return true;  // a subsystem, including any new one
  const int fromPosition = BuildPosition(from);
  const int toPosition = BuildPosition(to);
  return fromPosition >= 0 && toPosition >= 0 && toPosition < fromPosition;
}

// The layer an include names: a path from the root ("match/x/Y.h"), or one relative to the including file
// ("../match/Y.h", "Y.h"); empty when it names no file of the tree.
std::string IncludedFolder(const fs::path& root, const fs::path& file, const std::string& include,
                           const std::set<std::string>& folders) {
  const fs::path beside = (file.parent_path() / include).lexically_normal();
  if (fs::exists(beside)) {
    const fs::path relative = beside.lexically_relative(root);
    const std::string top = relative.empty() ? std::string() : relative.begin()->string();
    return top == ".." ? std::string() : LayerOf(relative);
  }
  const fs::path named(include);
  if (named.begin() == named.end()) return {};
  const std::string top = named.begin()->string();
  return folders.count(top) && std::next(named.begin()) != named.end() ? LayerOf(named) : std::string();
}

// One line per include that crosses a layer: file:line: #include "as/written.h" (folder may not include folder).
std::vector<std::string> LayerViolations(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  const std::set<std::string> folders = CodeFolders(root);
  std::vector<std::string> violations;
  for (const std::string& from : folders) {
    if (kExempt.count(from)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / from)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() &&
          (extension == ".h" || extension == ".cpp" || extension == ".hpp" || extension == ".inl"))
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string layer = LayerOf(file.lexically_relative(root));
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (line.find("include") == std::string::npos || !std::regex_search(line, match, kInclude)) continue;
        const std::string written = match[1].str();
        const std::string to = IncludedFolder(root, file, written.substr(1, written.size() - 2), folders);
        if (to.empty() || MayInclude(layer, to)) continue;
        violations.push_back(file.lexically_relative(root).string() + ":" + std::to_string(number) + ": #include " +
                             written + " (" + layer + " may not include " + to + ")");
      }
    }
  }
  return violations;
}

TEST(IncludeLayersTest, NoFolderOfTheTreeIncludesALayerItMustNot) {
  const std::vector<std::string> violations = LayerViolations(RACKSHOT_SOURCE_DIR);
  for (const std::string& violation : violations) ADD_FAILURE() << violation;
  EXPECT_TRUE(violations.empty());
}

// A small tree with one include per case shows which crossings the check names, and how.
class IncludeLayersTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("rackshot-layers-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* folder :
         {"platform", "foundation", "match", "shell", "items", "scenes", "app", "tests", "bench"}) {
      fs::create_directories(root_ / folder / "sub");
      std::ofstream(root_ / folder / "CMakeLists.txt") << "\n";
      std::ofstream(root_ / folder / "sub" / "Thing.h") << "#pragma once\n";
    }
    fs::create_directories(root_ / "match" / "lobby");
    std::ofstream(root_ / "match" / "lobby" / "Thing.h") << "#pragma once\n";
    fs::create_directories(root_ / "build");  // not a folder of code
    std::ofstream(root_ / "build" / "Generated.cpp") << "#include \"match/sub/Thing.h\"\n";
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& file, const std::string& text) { std::ofstream(root_ / file) << text; }

  fs::path root_;
};

TEST_F(IncludeLayersTreeTest, NamesEachCrossingWithItsFileLineAndInclude) {
  struct Case {
    const char* file;
    const char* include;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"platform/sub/A.cpp", "\"platform/sub/Thing.h\"", true},
      {"platform/sub/B.cpp", "\"foundation/sub/Thing.h\"", false},
      {"platform/sub/C.cpp", "\"../../match/sub/Thing.h\"", false},
      {"foundation/sub/A.cpp", "\"platform/sub/Thing.h\"", true},
      {"foundation/sub/B.cpp", "\"match/sub/Thing.h\"", false},
      {"match/sub/A.cpp", "<foundation/sub/Thing.h>", true},
      {"match/sub/B.cpp", "\"Thing.h\"", true},
      {"match/sub/C.cpp", "\"shell/sub/Thing.h\"", false},
      {"match/sub/D.h", "\"scenes/sub/Thing.h\"", false},
      {"match/sub/E.cpp", "\"match/lobby/Thing.h\"", false},
      {"match/lobby/A.cpp", "\"shell/sub/Thing.h\"", true},
      {"match/lobby/B.cpp", "\"../sub/Thing.h\"", true},
      {"shell/sub/B.cpp", "\"match/lobby/Thing.h\"", false},
      {"scenes/sub/C.cpp", "\"match/lobby/Thing.h\"", true},
      {"items/sub/A.cpp", "\"match/sub/Thing.h\"", true},
      {"items/sub/C.cpp", "\"shell/sub/Thing.h\"", false},
      {"shell/sub/A.cpp", "\"items/sub/Thing.h\"", true},
      {"items/sub/B.cpp", "\"tests/sub/Thing.h\"", false},
      {"scenes/sub/A.cpp", "\"match/sub/Thing.h\"", true},
      {"scenes/sub/B.cpp", "\"app/sub/Thing.h\"", false},
      {"app/sub/A.cpp", "\"scenes/sub/Thing.h\"", true},
      {"app/sub/B.cpp", "\"match/sub/Thing.h\"", false},
      {"app/sub/C.cpp", "\"foundation/sub/Thing.h\"", false},
      {"tests/sub/A.cpp", "\"match/sub/Thing.h\"", true},
      {"bench/sub/A.cpp", "\"app/sub/Thing.h\"", true},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // The include sits on the third line, after a comment that mentions one: only real includes count.
    Write(c.file, std::string("// #include \"app/sub/Thing.h\"\n#include <vector>\n  #  include ") + c.include + "\n");
    if (!c.allowed) {
      const std::string from = fs::path(c.file).begin()->string();
      expected.push_back(std::string(c.file) + ":3: #include " + c.include + " (" + from + " may not include ");
    }
  }
  std::vector<std::string> found = LayerViolations(root_);
  ASSERT_EQ(found.size(), expected.size()) << ::testing::PrintToString(found);
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].rfind(expected[i], 0), 0u) << found[i];
}

}  // namespace
