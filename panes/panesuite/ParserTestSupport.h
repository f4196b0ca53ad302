// A small T9-style PPD and a parser run over it, shared by the parser tests.
#pragma once
#include <string>
#include <vector>

#include "FakeFrameServices.h"
#include "PPDOptionParser.h"

namespace panesuite {
namespace testing {

// One statement a line; features, installable options, groups, French
// translations and constraints of every kind the parser reads.
inline const std::string kSamplePPD =
    "*PPD-Adobe: \"4.3\"\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*Manufacturer: \"VELDORA\"\n"
    "*ColorDevice: \"false\"\n"
    "*QNSupportPrintAndHold: True\n"
    "*QNSupportTolverning: \"TRUE\"\n"
    "*OpenGroup: InstallableOptions/Installable Options\n"
    "*OpenUI *OptTray2/Tray 2: Boolean\n"
    "*DefaultOptTray2: False\n"
    "*OptTray2 False/Not Installed: \"\"\n"
    "*OptTray2 True/Installed: \"\"\n"
    "*CloseUI: *OptTray2\n"
    "*OpenUI *OptStapler/Stapler: Boolean\n"
    "*DefaultOptStapler: True\n"
    "*OptStapler False/Not Installed: \"\"\n"
    "*OptStapler True/Installed: \"\"\n"
    "*CloseUI: *OptStapler\n"
    "*CloseGroup: InstallableOptions\n"
    "*OpenGroup: General/General\n"
    "*OpenUI *InputSlot/Paper Source: PickOne\n"
    "*DefaultInputSlot: Auto\n"
    "*InputSlot Auto/Auto Select: \"\"\n"
    "*InputSlot Tray1/Tray 1: \"\"\n"
    "*InputSlot Tray2/Tray 2: \"\"\n"
    "*CloseUI: *InputSlot\n"
    "*OpenUI *StapleJob/Staple: PickOne\n"
    "*DefaultStapleJob: None\n"
    "*StapleJob None/Off: \"\"\n"
    "*StapleJob TopLeft/Top Left: \"\"\n"
    "*CloseUI: *StapleJob\n"
    "*OpenUI *NoText: PickOne\n"
    "*DefaultNoText: A\n"
    "*NoText A/A: \"\"\n"
    "*CloseUI: *NoText\n"
    "*OpenUI *MediaType/Media Type: PickOne\n"
    "*DefaultMediaType: Plain\n"
    "*MediaType Plain/Plain: \"\"\n"
    "*MediaType Thick: \"\"\n"
    "*MediaType Bond/Bond: \"\"\n"
    "*DefaultMediaType: Bond\n"
    "*CloseUI: *MediaType\n"
    "*CloseGroup: General\n"
    "*fr.Translation InputSlot/Source du papier: \"\"\n"
    "*fr.InputSlot Tray1/Bac 1: \"\"\n"
    "*fr.Translation General/G\xC3\xA9n\xC3\xA9ral: \"\"\n"
    "*UIConstraints: *OptTray2 False *InputSlot Tray2\n"
    "*UIConstraints: *InputSlot Tray2 *OptTray2 False\n"
    "*UIConstraints: *OptStapler False *StapleJob TopLeft\n"
    "*UIConstraints: *OptFold False *StapleJob TopLeft\n";

// The three parses over one PPD, as the store runs them.
struct ParseRun {
  // Members are built in this order, and parser is handed the address of callback, so callback has
  // to stay declared above it. That address belongs to this one run, so pass a ParseRun by
  // reference instead of copying it.
  FakeFrameServices services;
  FakeHostCallback callback;
  PPDOptionParser parser{&callback};
  PPDGroupMap groups;
  PPDFeatureMap features;
  // Each flag holds what its own parse returned, so a test can tell which of the three failed.
  bool parsed = false;
  bool defaultsParsed = false;
  bool conflictsParsed = false;

  // All the work happens here: a test gives the PPD, language and version up front and then only
  // reads the results. A nullopt ppd stands for a host that has none to give.
  explicit ParseRun(std::optional<std::string> ppd, const std::string& language = "en",
                    int major = 0, int minor = 0) {
    // The fakes are filled before the first parse, because nothing is parsed again later.
    callback.ppd = std::move(ppd);
    services.language = language;
    services.major = major;
    services.minor = minor;
    parsed = parser.parsePPDAndSaveGroupsTo(groups, features);
    // This parse and the next get only the feature map, so they must follow the one that fills it.
    // They run even when that one returned false.
    defaultsParsed = parser.parseDefaultOptionAndSaveTo(features);
    conflictsParsed = parser.parseConflictsAndSaveTo(features);
  }

  // The pointer is borrowed from the map and lives as long as this run; null means the keyword was
  // not parsed.
  const PPDUIOption* feature(const std::string& keyword) const {
    auto it = features.find(keyword);
    return it == features.end() ? nullptr : it->second.get();
  }
  // A missing feature gives "(absent)", which a test can tell from a feature whose text is empty.
  std::string display(const std::string& keyword) const {
    const PPDUIOption* f = feature(keyword);
    return f ? f->getFeatureDisplayString() : "(absent)";
  }
  // An absent feature and one without options both give an empty list; use feature() to tell them
  // apart.
  OptionList options(const std::string& keyword) const {
    const PPDUIOption* f = feature(keyword);
    return f ? f->getOptionValues() : OptionList{};
  }
  // Here too nullopt has two meanings: no such feature, or a feature without a default.
  std::optional<std::string> defaultOf(const std::string& keyword) const {
    const PPDUIOption* f = feature(keyword);
    return f ? f->getDefaultOption() : std::nullopt;
  }
  std::vector<std::string> barred(const std::string& keyword) const {
    const PPDUIOption* f = feature(keyword);
    return f ? f->getConflictOptions() : std::vector<std::string>{};
  }
  // The keywords come in the order the map iterates, so an expected list has to be written in that
  // order.
  std::vector<std::string> keywords() const {
    std::vector<std::string> out;
    for (const auto& f : features) out.push_back(f.first);
    return out;
  }
};

}  // namespace testing
}  // namespace panesuite
