// Points the debug trace of every in-process test at an empty folder of its
// own, so no test reads the debug property list of the real temporary folder.
#include <gtest/gtest.h>

#include <memory>

#include "DebugLog.h"
#include "support/TempDir.h"

namespace {

class TraceSandbox : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<testsupport::TempDir>();
    psfinisher::setDebugFolder(dir_->path());
  }
  void TearDown() override {
    psfinisher::debugResetForTests();
    dir_.reset();
  }

 private:
  std::unique_ptr<testsupport::TempDir> dir_;
};

const ::testing::Environment* const kSandbox =
    ::testing::AddGlobalTestEnvironment(new TraceSandbox);

}  // namespace
