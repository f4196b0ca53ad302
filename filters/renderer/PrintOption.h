// renderer's option store: the key=value arguments of the command line,
// typed questions about them, and the page-info file it appends at the end
// of the run.
#pragma once
#include <map>
#include <string>

#include "TmpFileHandler.h"

// Positions in the "cover" value.
enum BookletCoverPage {
  OUTSIDE_FRONT_COVER = 0,
  INSIDE_FRONT_COVER = 1,
  INSIDE_BACK_COVER = 2,
  OUTSIDE_BACK_COVER = 3,
};

class PrintOption {
 public:
  // Every argument after the program name is key=value; the value is the
  // text between the first and the second "=".
  PrintOption(int argc, const char** argv);
  // Appends the page-info entries (through the TmpFileHandler).
  ~PrintOption() = default;
  PrintOption(const PrintOption&) = delete;
  PrintOption& operator=(const PrintOption&) = delete;

  std::string getValue(const std::string& key) const;

  bool writePageCount(int count);
  bool writeInstPageNumber(int page);
  bool writeBlankPageNumber(int page);

  std::string getSrcFile() const;
  std::string getDestFile() const;
  std::string getTempFile() const;

  bool getBookletOption() const;
  bool getPosterOption() const;
  bool getWatermarkOption() const;
  bool getManualDuplexOption() const;
  bool getHolePunchOption() const;
  bool isFaxCoverOn() const;
  bool isRTLon() const;

  int getPosterSize() const;
  double getOverlap() const;
  int getCropmark() const;
  int getBundleSize() const;
  bool isBookletCoverOn() const;
  char getBookletCover(BookletCoverPage position) const;
  int getNUpValue() const;
  int getLandscapeOrientation() const;

  int getBindingOption() const;
  bool isTrayUp() const;
  bool isBinUp() const;
  int getFeedDirection() const;

  bool getFaxToInfo(std::string& title, std::string& text) const;
  bool getFaxFromInfo(std::string& title, std::string& text) const;
  bool getFaxSubjectInfo(std::string& title, std::string& text) const;
  bool getFaxDateInfo(std::string& title) const;
  bool getFaxCountInfo(std::string& title) const;
  bool getFaxMesageInfo(std::string& text) const;

  int getPageToPrint() const;
  int getFoldOption() const;

  // The largest number-up the print system offers; larger values are cut
  // to it so the manual-duplex page arithmetic stays bounded.
  static constexpr int kMaxNumberUp = 16;

 private:
  void parseArgument(const std::string& argument);
  bool isSwitchOn(const std::string& key) const;
  int getInt(const std::string& key) const;
  bool writeEntry(const std::string& key, int value);

  std::map<std::string, std::string> options_;
  TmpFileHandler tmpFileHandler_;
};
