// The principal class with a recording host: the panel list by the PPD's
// three attributes, another type's empty list, a panel that cannot be made
// left out, the right-to-left interface files for Hebrew, and the shares of
// the diagnostics switch all given back after two requests.
#include <gtest/gtest.h>

#include "AdvancedLayoutPanel.h"
#include "FinishingPanel.h"
#include "LogSettings.h"
#include "PDEPluginInterfaceG2.h"
#include "PaneSuiteBundle.h"
#include "PaperPanel.h"
#include "PrintAndHoldPanel.h"
#include "QualityPanel.h"
#include "RecordingHost.h"
#include "TolverningPanel.h"
#include "system/Log.h"

namespace panesuite {
namespace {

namespace pdehost = platform::pdehost;
using testing::fixture;
using testing::RecordingHost;

// The kinds are spelled out here rather than read from the panels, so a changed identifier shows
// up as a failure.
const char* const kPaper = "xq.quenby.print.pde.PaneSuite.PaperKind";
const char* const kFinishing = "xq.quenby.print.pde.PaneSuite.FinishingKind";
const char* const kQuality = "xq.quenby.print.pde.PaneSuite.QualityKind";
const char* const kQualityMono = "xq.quenby.print.pde.PaneSuite.QualityMonoKind";
const char* const kColor = "xq.quenby.print.pde.PaneSuite.ColorPanelKind";
const char* const kColorMono = "xq.quenby.print.pde.PaneSuite.ColorMonoKind";
const char* const kLayout = "xq.quenby.print.pde.PaneSuite.AdvancedLayoutKind";
const char* const kHold = "xq.quenby.print.pde.PaneSuite.PrintAndHoldKind";
const char* const kAccounting = "xq.quenby.print.pde.PaneSuite.TolverningKind";

class PDEPluginInterfaceG2Test : public testing::PanelTest {
 protected:
  // The panels answered for the print dialog's type on a queue of the PPD.
  pdehost::PanelList panelsFor(const std::string& ppd) {
    // The plug-in is destroyed on return. The panels live on through the returned list, so the
    // tests also use them after their plug-in has gone.
    PDEPluginInterfaceG2 plugIn;
    plugIn.initWithBundle(paneSuiteBundle());
    auto list = plugIn.PDEPanelsForType(pdehost::kPrintDialogPanelType,
                                        std::make_shared<RecordingHost>(ppd));
    // An absent list turns into an empty one, which then fails the caller's comparison or size
    // check instead of being dereferenced.
    return list ? *list : pdehost::PanelList();
  }
};

// Keeps the order of the panels, so comparing the result checks their sequence as well as which
// ones are there.
std::vector<std::string> kinds(const pdehost::PanelList& panels) {
  std::vector<std::string> list;
  for (const auto& p : panels) list.push_back(p->panelKind());
  return list;
}

TEST_F(PDEPluginInterfaceG2Test, ThePanelListFollowsThePPDsAttributes) {
  // These three strings are the lines as the fixture has them, and a case names the ones it
  // replaces. The fixture is thus a mono queue with both optional panels, which the first case
  // confirms by replacing nothing.
  const std::string hold = "*QNSupportPrintAndHold: True";
  const std::string accounting = "*QNSupportTolverning: True";
  const std::string colour = "*ColorDevice: False";
  // The cases pin down how values are read: TRUE and a quoted "true" count as true, Yes does not.
  // A missing attribute works in opposite ways: without ColorDevice the colour variants appear,
  // but without a support attribute its panel is left out.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> replaced;
    std::vector<std::string> kinds;
  } cases[] = {
      {"both attributes",
       {},
       {kPaper, kFinishing, kQualityMono, kColorMono, kLayout, kHold, kAccounting}},
      {"neither",
       {{hold, ""}, {accounting, ""}},
       {kPaper, kFinishing, kQualityMono, kColorMono, kLayout}},
      {"print and hold in capitals",
       {{hold, "*QNSupportPrintAndHold: TRUE"}, {accounting, "*QNSupportTolverning: Yes"}},
       {kPaper, kFinishing, kQualityMono, kColorMono, kLayout, kHold}},
      {"job accounting alone",
       {{hold, "*QNSupportPrintAndHold: False"}, {accounting, "*QNSupportTolverning: \"true\""}},
       {kPaper, kFinishing, kQualityMono, kColorMono, kLayout, kAccounting}},
      {"no ColorDevice: the colour variants",
       {{colour, ""}},
       {kPaper, kFinishing, kQuality, kColor, kLayout, kHold, kAccounting}},
      {"ColorDevice false in small letters: the mono variants",
       {{colour, "*ColorDevice: false"}, {hold, ""}, {accounting, ""}},
       {kPaper, kFinishing, kQualityMono, kColorMono, kLayout}},
      {"ColorDevice True",
       {{colour, "*ColorDevice: True"}, {hold, ""}, {accounting, ""}},
       {kPaper, kFinishing, kQuality, kColor, kLayout}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kinds(panelsFor(variant("fixture-panels.ppd", c.replaced))), c.kinds) << c.what;
  }
}

TEST_F(PDEPluginInterfaceG2Test, ThePanelsAreNamedAfterTheirGroupsAndShareOneStore) {
  // Seven panels come from a single request here, so the one parse traced below shows that the
  // models did not each read the PPD again.
  pdehost::PanelList panels = panelsFor(fixture("fixture-panels.ppd"));
  std::vector<std::string> names;
  for (const auto& p : panels) names.push_back(p->panelName());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Paper", "Finishing", "Print Quality", "Color",
                                      "Advanced Layout", "Print and Hold", "Job Accounting"}));
  // One store for the whole list: the PPD is parsed once.
  EXPECT_EQ(traced("-------------Items in _ppdFeatureObject =", true), 1u);
}

TEST_F(PDEPluginInterfaceG2Test, AnotherTypeGetsAnEmptyListAfterOneParse) {
  PDEPluginInterfaceG2 plugIn;
  EXPECT_TRUE(plugIn.initWithBundle(paneSuiteBundle()));
  // The host has a readable PPD with both optional panels, so only the type can be the reason for
  // an empty list.
  auto list = plugIn.PDEPanelsForType(
      "another-type", std::make_shared<RecordingHost>(fixture("fixture-panels.ppd")));
  // Checks that the optional holds a list at all; the next line, which checks that it is empty,
  // would otherwise dereference nothing.
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->empty());
  EXPECT_EQ(traced("-------------Items in _ppdFeatureObject =", true), 1u);
}

TEST_F(PDEPluginInterfaceG2Test, APPDThatCannotBeReadGivesTheFiveColourPanels) {
  // With no replacements this is a plain copy of the fixture, made so that the test can delete it
  // and leave the fixture in place.
  std::string ppd = variant("fixture-panels.ppd", {});
  auto host = std::make_shared<RecordingHost>(ppd);
  // The file goes after the host has been given its path but before the request, so the store is
  // made for a PPD that is no longer there.
  ASSERT_EQ(::unlink(ppd.c_str()), 0);
  PDEPluginInterfaceG2 plugIn;
  plugIn.initWithBundle(paneSuiteBundle());
  auto list = plugIn.PDEPanelsForType(pdehost::kPrintDialogPanelType, host);
  ASSERT_TRUE(list);
  // With no attributes to read, the defaults decide: colour variants for quality and colour, and
  // neither optional panel, so 7 - 2 = 5 remain.
  EXPECT_EQ(kinds(*list),
            (std::vector<std::string>{kPaper, kFinishing, kQuality, kColor, kLayout}));
}

TEST_F(PDEPluginInterfaceG2Test, APanelThatCannotBeMadeIsLeftOut) {
  auto host = std::make_shared<RecordingHost>(fixture("fixture-panels.ppd"));
  // A copy, since panelRows() returns a constant list shared by the whole process; the changed row
  // stays within this test.
  std::vector<PanelRow> rows = panelRows();
  // Row 1 is finishing. Returning null is what makePanel() does after catching an exception, so
  // this takes the same path as a real failure.
  rows[1].make = [](std::shared_ptr<PPDDataStorage>, std::shared_ptr<PrinterSettingHandler>) {
    return std::shared_ptr<PDEController>();
  };
  // Calls buildPanelList() directly because the plug-in always uses panelRows() and gives no way
  // to pass other rows. The six remaining panels must keep their order.
  pdehost::PanelList list = buildPanelList(rows, std::make_shared<PPDDataStorage>(host),
                                           std::make_shared<PrinterSettingHandler>(host));
  EXPECT_EQ(kinds(list), (std::vector<std::string>{kPaper, kQualityMono, kColorMono, kLayout, kHold,
                                                   kAccounting}));
}

TEST_F(PDEPluginInterfaceG2Test, EveryShareComesBackAfterTwoRequestsAndTheRelease) {
  auto host = std::make_shared<RecordingHost>(fixture("fixture-panels.ppd"));
  {
    auto plugIn = std::make_unique<PDEPluginInterfaceG2>();
    plugIn->initWithBundle(paneSuiteBundle());
    auto first = plugIn->PDEPanelsForType(pdehost::kPrintDialogPanelType, host);
    // The second request clears the plug-in's own list, but first still owns its seven panels, so
    // two full sets are alive at the count below.
    auto second = plugIn->PDEPanelsForType(pdehost::kPrintDialogPanelType, host);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 7u);
    // Two requests, and a model and a controller for each panel.
    EXPECT_EQ(LogSettings::refCount(), 2 + 2 * 7 + 2 * 7);
    // The count starts at 2 + 14 + 14 = 30. Releasing first frees seven models and seven
    // controllers, leaving 16. Releasing second frees nothing yet, because the plug-in's pdes
    // still holds the same panels.
    first.reset();
    second.reset();
    // The destructor's loop returns the two request shares, 16 to 14, and then the destruction of
    // pdes returns the last 14. The count reaches 0 only if both steps happen.
    plugIn.reset();
  }
  EXPECT_EQ(traced("PDEPluginInterfaceG2::dealloc"), 1u);
  EXPECT_EQ(LogSettings::refCount(), 0);
  // At zero the instance itself must be gone, and the trace below shows that it was deleted once,
  // not once for each share.
  EXPECT_EQ(LogSettings::getInstance(), nullptr);
  EXPECT_EQ(traced("deleted LogSettingsInstance"), 1u);
}

TEST_F(PDEPluginInterfaceG2Test, HebrewLoadsTheRightToLeftInterfaceFiles) {
  // English is the control: it shows that the same comparisons come out the other way when the
  // layout is not mirrored.
  struct Case {
    const char* language;
    bool rtl;
  } cases[] = {{"en", false}, {"he", true}, {"ar", true}};
  std::vector<std::string> problems;
  platform::system::setLogSinkForTesting(
      [&problems](const std::string& line) { problems.push_back(line); });
  for (const auto& c : cases) {
    // Set before the panels are made, so that their interface files are chosen for this language.
    services.language = c.language;
    pdehost::PanelList panels = panelsFor(fixture("fixture-panels.ppd"));
    // Guards the fixed positions used below. Positions 5 and 6 are print and hold and job
    // accounting only because the fixture supports both.
    ASSERT_EQ(panels.size(), 7u);
    // A cast to the wrong class gives null, so the assertion after these casts also checks which
    // controller stands at each position.
    auto* paper = dynamic_cast<PaperPanelController*>(panels[0].get());
    auto* hold = dynamic_cast<PrintAndHoldPanelController*>(panels[5].get());
    auto* accounting = dynamic_cast<TolverningPanelController*>(panels[6].get());
    ASSERT_TRUE(paper && hold && accounting);
    ASSERT_TRUE(paper->panelView() && hold->panelView() && accounting->panelView());
    // Left to right the label stands left of its control; mirrored right.
    auto leftOf = [](const platform::widgets::View* a, const platform::widgets::View* b) {
      // Compares left edges only. Equal edges give false, which would pass for a mirrored language
      // but fail for English.
      return a->frame().x < b->frame().x;
    };
    EXPECT_EQ(leftOf(paper->ibPaperTypeLabel.get(), paper->ibpPaperType.get()), !c.rtl);
    EXPECT_EQ(leftOf(hold->ibtPinLabel.get(), hold->ibtPin.get()), !c.rtl);
    EXPECT_EQ(leftOf(accounting->_ibUserNameLabel.get(), accounting->_ibUserNameTextBox.get()),
              !c.rtl);
    // The covers panel is not in the plug-in's list, so its controller is made here by hand. It
    // gets no model, as only the placing of its views is checked.
    auto covers = std::make_shared<CoversPanelController>(nullptr);
    ASSERT_TRUE(covers->panelView());
    EXPECT_EQ(leftOf(covers->ibbFirstPage.get(), covers->ibpFirstPagePaperType.get()), !c.rtl);
    auto* finishing = dynamic_cast<FinishingPanelController*>(panels[1].get());
    // The fixture says "*ColorDevice: False", so position 2 holds the mono quality controller.
    auto* quality = dynamic_cast<QualityMonoPanelController*>(panels[2].get());
    auto* layout = dynamic_cast<AdvancedLayoutPanelController*>(panels[4].get());
    ASSERT_TRUE(finishing && quality && layout);
    ASSERT_TRUE(finishing->panelView() && quality->panelView() && layout->panelView());
    EXPECT_EQ(leftOf(finishing->ibStapleLabel.get(), finishing->ibpStaple.get()), !c.rtl);
    // Here two labels are compared rather than a label and its control: the lightest and darkest
    // ends must change sides too.
    EXPECT_EQ(leftOf(quality->_ibsLightestLabel.get(), quality->_ibsDarkestLabel.get()), !c.rtl);
    EXPECT_EQ(leftOf(layout->ibPosterSizeLabel.get(), layout->ibPosterSize.get()), !c.rtl);
    EXPECT_EQ(leftOf(layout->ibLayoutLabel.get(), layout->ibAdvancedLayout.get()), !c.rtl);
    // The fixture's list has only the mono quality panel, so the colour one is made on its own to
    // have its interface file checked as well.
    auto colour = std::make_shared<QualityPanelController>(nullptr);
    ASSERT_TRUE(colour->panelView());
    EXPECT_EQ(leftOf(colour->ibResolutionLabel.get(), colour->ibpResolution.get()), !c.rtl);
  }
  // The sink refers to problems, a local of this test, so it is taken off before that list goes
  // out of scope.
  platform::system::setLogSinkForTesting(nullptr);
  // Compared with an empty list rather than tested for emptiness, so that a failure prints the
  // logged lines.
  EXPECT_EQ(problems, std::vector<std::string>()) << "the files load without a problem";
}

}  // namespace
}  // namespace panesuite
