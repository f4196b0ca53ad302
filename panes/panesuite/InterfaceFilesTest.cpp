// The bundle's interface files: each "_RTL" twin holds the same objects
// with the same outlets, actions, bindings and delegates, and its frames
// mirrored inside their views; every file sets only outlets and actions
// its controller has.
#include <gtest/gtest.h>

#include "PaneSuiteBundle.h"
#include "PaperPanel.h"
#include "PrintAndHoldPanel.h"
#include "RecordingHost.h"
#include "TolverningPanel.h"
#include "interface/InterfaceLoader.h"
#include "plist/LibplistReader.h"

namespace panesuite {
namespace {

using platform::values::Value;
using platform::values::ValueRef;

const char* const kFiles[] = {"PaperPanelView", "PrintAndHoldPanelView", "TolverningPanelView",
                              "CoversPanelView"};

ValueRef readInterface(const std::string& name) {
  return platform::plist::LibplistReader().readFile(std::string(PANESUITE_RESOURCES) + "/" + name +
                                                    ".plist");
}

// What a twin must keep: per object in file order, its class, outlet,
// action, content binding, delegate and cells' outlets.
void describe(const Value& object, std::vector<std::string>* out) {
  std::string line;
  for (const char* key : {"Class", "Outlet", "Action", "Content", "Delegate"}) {
    line += std::string(key) + "=" + platform::values::stringFor(&object, key) + ";";
  }
  if (const Value* cells = object.find("Cells")) {
    for (const auto& cell : cells->items()) {
      line += "cell=" + platform::values::stringFor(cell.get(), "Outlet") + "/" +
              platform::values::stringFor(cell.get(), "Object") + ";";
    }
  }
  out->push_back(line);
  if (const Value* subviews = object.find("Subviews")) {
    for (const auto& sub : subviews->items()) describe(*sub, out);
  }
}

std::vector<std::string> described(const Value& file) {
  std::vector<std::string> lines;
  for (const auto& object : file.find("Objects")->items()) describe(*object, &lines);
  return lines;
}

TEST(InterfaceFiles, EachRightToLeftTwinKeepsItsObjectsAndMirrorsItsFrames) {
  for (const char* name : kFiles) {
    ValueRef ltr = readInterface(name);
    ValueRef rtl = readInterface(std::string(name) + "_RTL");
    ASSERT_TRUE(ltr && rtl) << name;
    EXPECT_EQ(described(*ltr), described(*rtl)) << name;
    const Value* view = ltr->find("Objects")->at(0);
    const Value* twin = rtl->find("Objects")->at(0);
    double width = view->find("Frame")->at(2)->realValue();
    ASSERT_EQ(view->find("Subviews")->count(), twin->find("Subviews")->count());
    for (size_t i = 0; i < view->find("Subviews")->count(); ++i) {
      const Value* a = view->find("Subviews")->at(i)->find("Frame");
      const Value* b = twin->find("Subviews")->at(i)->find("Frame");
      ASSERT_TRUE(a && b) << name << " subview " << i;
      EXPECT_DOUBLE_EQ(b->at(0)->realValue(), width - a->at(0)->realValue() - a->at(2)->realValue())
          << name << " subview " << i;
      EXPECT_DOUBLE_EQ(b->at(1)->realValue(), a->at(1)->realValue());
    }
  }
}

class InterfaceFilesLoad : public testing::PanelTest {};

TEST_F(InterfaceFilesLoad, EveryOutletAndActionIsTheControllers) {
  auto bundle = paneSuiteBundle();
  ASSERT_TRUE(bundle);
  for (const char* suffix : {"", "_RTL"}) {
    PaperPanelController paper(nullptr);
    PrintAndHoldPanelController hold(nullptr);
    TolverningPanelController accounting(nullptr);
    CoversPanelController covers(nullptr);
    const std::pair<const char*, platform::widgets::Object*> files[] = {
        {"PaperPanelView", &paper},
        {"PrintAndHoldPanelView", &hold},
        {"TolverningPanelView", &accounting},
        {"CoversPanelView", &covers}};
    for (const auto& f : files) {
      auto result =
          platform::interface::loadInterface(*bundle, std::string(f.first) + suffix, *f.second);
      EXPECT_TRUE(result.loaded) << f.first << suffix;
      EXPECT_EQ(result.problems, std::vector<std::string>()) << f.first << suffix;
    }
    EXPECT_TRUE(paper.PrintBlankPageDataController && hold.ibMatrixCellRepeatPrint &&
                accounting._ibDepartmentCodeLabel && covers.ibpBackCoverPaperSource);
  }
}

}  // namespace
}  // namespace panesuite
