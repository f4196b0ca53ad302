// The per-model data folder of the installation.
#include "psjobfilter/ModelFolder.h"

#include <cstring>

#include "veldora/InstallPaths.h"

namespace {

// Builds a model's folder path by putting the model name in for each "%@" of a format kept in one
// function-local static, which a setter can replace for later calls.
std::string& dirFormat() {
  static std::string format = veldora::paths::kModelDirFormat;
  return format;
}

}  // namespace

std::string sModelFolderPath(const char* model) {
  if (!model || !*model || std::strchr(model, '/') || std::strstr(model, "..")) return {};
  std::string path = dirFormat();
  for (size_t at = path.find("%@"); at != std::string::npos; at = path.find("%@", at)) {
    path.replace(at, 2, model);
    // Moves past the inserted name, so a "%@" inside the name isn't replaced in turn.
    at += std::strlen(model);
  }
  return path;
}

void vSetModelDirFormat(const std::string& format) {
  dirFormat() = format;
}
