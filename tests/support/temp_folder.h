#pragma once
// A fresh folder under /tmp for one test's files, removed with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TTempFolder {
 public:
  // The folder is /tmp/zweigant-<name>-XXXXXX.
  explicit TTempFolder(const std::string& name) {
    std::string pattern = "/tmp/zweigant-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data())) FPath = pattern;
  }
  ~TTempFolder() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The names of what the folder holds.
  std::vector<std::filesystem::path> Names() const {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(FPath)) names.push_back(entry.path().filename());
    return names;
  }

 private:
  std::filesystem::path FPath;
};

}  // namespace testsupport
