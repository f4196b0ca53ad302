// The bundle's interface files: each "_RTL" twin holds the same objects
// with the same outlets, actions, bindings and delegates, and its frames
// mirrored inside their views; every file sets only outlets and actions
// its controller has.
#include <gtest/gtest.h>

#include "AdvancedLayoutPanel.h"
#include "ColorMonoPanel.h"
#include "ColorPanel.h"
#include "FinishingPanel.h"
#include "PaneSuiteBundle.h"
#include "PaperPanel.h"
#include "PrintAndHoldPanel.h"
#include "QualityPanel.h"
#include "RecordingHost.h"
#include "TolverningPanel.h"
#include "interface/InterfaceLoader.h"
#include "plist/LibplistReader.h"

namespace panesuite {
namespace {

using platform::values::Value;
using platform::values::ValueRef;

// Two tests go over the same ten interface files, each with its "_RTL" twin. The first reads the
// property lists as plain data, flattens both files of a pair into lines that must be equal, then
// walks both view trees side by side to compare positions. The second loads every file into a live
// controller of its class and expects no problem to be reported. The names stand here without the
// suffix, and the second test pairs them with controllers in a list of its own, so a new panel has
// to be added in both places.
const char* const kFiles[] = {
    "PaperPanelView",     "PrintAndHoldPanelView", "TolverningPanelView",     "CoversPanelView",
    "FinishingPanelView", "QualityPanelView",      "QualityMonoPanelView",    "AdvancedLayoutPanelView",
    "ColorPanelView",     "ColorMonoPanelView"};

// The result can be null, so the caller asserts on both files of a pair before it looks inside.
ValueRef readInterface(const std::string& name) {
  return platform::plist::LibplistReader().readFile(std::string(PANESUITE_RESOURCES) + "/" + name +
                                                    ".plist");
}

// What a twin must keep: per object in file order, its class, outlet,
// action, content binding, delegate, cells' outlets and tabs.
void describe(const Value& object, std::vector<std::string>* out) {
  std::string line;
  // "Frame" is left out on purpose: it differs between the twins and is compared by
  // expectMirrored.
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
  // An object's line comes before those of its subviews, so two files match only when their
  // objects also stand in the same order.
  if (const Value* subviews = object.find("Subviews")) {
    for (const auto& sub : subviews->items()) describe(*sub, out);
  }
  if (const Value* tabs = object.find("TabItems")) {
    for (const auto& tab : tabs->items()) {
      // The tab's line goes ahead of its view's lines, so a control that moved to another tab
      // changes the list.
      out->push_back("tab=" + platform::values::stringFor(tab.get(), "Identifier") + "/" +
                     platform::values::stringFor(tab.get(), "Outlet"));
      if (const Value* view = tab->find("View")) describe(*view, out);
    }
  }
}

// Every frame inside a view of the twin mirrors the one of the file, a
// tab's view inside its tab view.
void expectMirrored(const Value& view, const Value& twin, const std::string& where) {
  // A frame is an array of x, y, width and height, so index 2 is the width that the children are
  // mirrored in.
  double width = view.find("Frame")->at(2)->realValue();
  std::vector<std::pair<const Value*, const Value*>> inner;
  if (const Value* subviews = view.find("Subviews")) {
    // The loop below indexes both lists with one counter, so they must be equally long. A failed
    // assertion leaves this call only; the calling level goes on with its next view.
    ASSERT_EQ(subviews->count(), twin.find("Subviews")->count()) << where;
    for (size_t i = 0; i < subviews->count(); ++i) {
      inner.push_back({subviews->at(i), twin.find("Subviews")->at(i)});
    }
  }
  if (const Value* tabs = view.find("TabItems")) {
    for (size_t i = 0; i < tabs->count(); ++i) {
      inner.push_back({tabs->at(i)->find("View"), twin.find("TabItems")->at(i)->find("View")});
    }
  }
  for (size_t i = 0; i < inner.size(); ++i) {
    const Value* a = inner[i].first ? inner[i].first->find("Frame") : nullptr;
    const Value* b = inner[i].second ? inner[i].second->find("Frame") : nullptr;
    ASSERT_TRUE(a && b) << where << " object " << i;
    // In a view 400 wide, an object at x 20 with width 100 must stand at 400 - 20 - 100 = 280 in
    // the twin, so its distance to the right edge there is the 20 it had on the left.
    EXPECT_DOUBLE_EQ(b->at(0)->realValue(), width - a->at(0)->realValue() - a->at(2)->realValue())
        << where << " object " << i;
    // Mirroring is horizontal only, so y stays the same.
    EXPECT_DOUBLE_EQ(b->at(1)->realValue(), a->at(1)->realValue());
    // Each level is measured in its own parent's width. The label grows by the child's index, as
    // in "PaperPanelView/0/2", where tab views are numbered after the subviews.
    expectMirrored(*inner[i].first, *inner[i].second, where + "/" + std::to_string(i));
  }
}

std::vector<std::string> described(const Value& file) {
  std::vector<std::string> lines;
  // The objects at the top level share one list, so their order counts as well.
  for (const auto& object : file.find("Objects")->items()) describe(*object, &lines);
  return lines;
}

TEST(InterfaceFiles, EachRightToLeftTwinKeepsItsObjectsAndMirrorsItsFrames) {
  for (const char* name : kFiles) {
    ValueRef ltr = readInterface(name);
    ValueRef rtl = readInterface(std::string(name) + "_RTL");
    ASSERT_TRUE(ltr && rtl) << name;
    EXPECT_EQ(described(*ltr), described(*rtl)) << name;
    // Only the first top-level object is walked, as the panel's root view. Its own frame is not
    // compared, since it has no parent here to be mirrored in.
    expectMirrored(*ltr->find("Objects")->at(0), *rtl->find("Objects")->at(0), name);
  }
}

class InterfaceFilesLoad : public testing::PanelTest {};

TEST_F(InterfaceFilesLoad, EveryOutletAndActionIsTheControllers) {
  auto bundle = paneSuiteBundle();
  ASSERT_TRUE(bundle);
  for (const char* suffix : {"", "_RTL"}) {
    // The controllers are made anew for each suffix; otherwise an outlet set by the left-to-right
    // file could pass for one that the twin set.
    PaperPanelController paper(nullptr);
    PrintAndHoldPanelController hold(nullptr);
    TolverningPanelController accounting(nullptr);
    CoversPanelController covers(nullptr);
    FinishingPanelController finishing(nullptr);
    QualityPanelController quality(nullptr);
    QualityMonoPanelController qualityMono(nullptr);
    AdvancedLayoutPanelController layout(nullptr);
    ColorPanelController color(nullptr);
    ColorMonoPanelController mono(nullptr);
    const std::pair<const char*, platform::widgets::Object*> files[] = {
        {"PaperPanelView", &paper},
        {"PrintAndHoldPanelView", &hold},
        {"TolverningPanelView", &accounting},
        {"CoversPanelView", &covers},
        {"FinishingPanelView", &finishing},
        {"QualityPanelView", &quality},
        {"QualityMonoPanelView", &qualityMono},
        {"AdvancedLayoutPanelView", &layout},
        {"ColorPanelView", &color},
        {"ColorMonoPanelView", &mono}};
    for (const auto& f : files) {
      auto result =
          platform::interface::loadInterface(*bundle, std::string(f.first) + suffix, *f.second);
      EXPECT_TRUE(result.loaded) << f.first << suffix;
      // Compared with an empty list rather than tested for emptiness, so that a failure prints the
      // problems themselves.
      EXPECT_EQ(result.problems, std::vector<std::string>()) << f.first << suffix;
    }
    // This check, the next one and the last one in the loop together sample at least one outlet of
    // each of the ten controllers, to show that loading really filled them.
    EXPECT_TRUE(paper.PrintBlankPageDataController && hold.ibMatrixCellRepeatPrint &&
                accounting._ibDepartmentCodeLabel && covers.ibpBackCoverPaperSource);
    EXPECT_TRUE(finishing.dataControllerFold && quality.ibDarkestLabel &&
                qualityMono._ibsTonerDarknessSlider && qualityMono.PixelBoostDataController &&
                layout.ibPosterPrnCropMark && layout.ibAdvLayBookletPanelView &&
                layout.dataControllerPosterOvrlap);
    // The booklet's and the poster's controls stand in their blocks.
    EXPECT_TRUE(layout.ibBookletCoverPaperSource->isHiddenOrHasHiddenAncestor());
    // The booklet control was hidden right after loading; layout 1 must show it while the poster's
    // stays hidden. The check looks at ancestors too, because a control can be hidden through the
    // block around it.
    layout.setUILayout(1);
    EXPECT_FALSE(layout.ibBookletCoverPaperSource->isHiddenOrHasHiddenAncestor());
    EXPECT_TRUE(layout.ibPosterSize->isHiddenOrHasHiddenAncestor());
    EXPECT_TRUE(color.ibTabRGBCorrection && color.ibRGBSaturationHighestLabel &&
                color.dataControllerRGBCorrection && mono.ibHighestLabel &&
                mono.dataControllerGrayCorrection);
  }
}

}  // namespace
}  // namespace panesuite
