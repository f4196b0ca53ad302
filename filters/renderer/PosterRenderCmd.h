// Poster imposition: every source page enlarged over N x N output pages,
// each clipped to its printable area, with crop marks at the area's
// corners and overlap marks along the edges shared with neighbours.
#pragma once
#include <vector>

#include "Command.h"
#include "RendererTypes.h"

class CTMCalculator;
class PrintOption;

class PosterRenderCmd : public Command {
 public:
  // Corner numbers of the printable area.
  enum { kLeftTop = 0, kLeftBottom = 1, kRightTop = 2, kRightBottom = 3 };
  // A gap at the corner, then the mark.
  static constexpr double kMarkGap = 5.4;
  static constexpr double kMarkLength = 12.24;
  // Output pages a poster job may ask for, in whole posters; it keeps the
  // count an int. The engine refuses a job long before (RendererLimits).
  static constexpr int kMaxOutputPages = 100000;

  PosterRenderCmd(RendererEngine* engine, PrintOption* options, CTMCalculator* calculator);

  // Source pages x N x N (within kMaxOutputPages).
  int calculatePage() override;
  // Draws tile `page`; a page past the poster's own count draws nothing.
  void execute(int page) override;

  bool drawCropMarks(PageRect rect, int page);
  bool drawOverlapCropMarks(PageRect rect, int page, double overlap);
  bool calculateCoordinate(PageRect rect);
  bool createCropmarkList();
  bool clearCropmarkList();
  bool clearCoordinate();
  // False for a corner outside 0 to 3.
  bool calculateSrcCoordinate(int corner, Offset& out, double dx, double dy);
  // Each appends one segment pointing away from the printable area.
  bool drawHorizontalLine(int corner, std::vector<Offset>& list, Offset start, double length);
  bool drawVerticalLine(int corner, std::vector<Offset>& list, Offset start, double length);
  bool shiftCoordinate(Offset& point, double dx, double dy);
  // Black, opaque, one point wide.
  bool setLineParam();

  Offset getLeftTopCorner() const { return leftTop_; }
  Offset getLeftBottomCorner() const { return leftBottom_; }
  Offset getRightTopCorner() const { return rightTop_; }
  Offset getRightBottomCorner() const { return rightBottom_; }
  const std::vector<Offset>& getCropmarkList() const { return cropMarks_; }

 private:
  const Offset* corner(int number) const;

  PrintOption* options_;       // lent
  CTMCalculator* calculator_;  // lent
  int posterSize_;
  int pageCount_ = 0;
  std::vector<Offset> cropMarks_;  // two points a segment
  int cropMarkCount_ = 0;
  Offset leftTop_;
  Offset leftBottom_;
  Offset rightTop_;
  Offset rightBottom_;
};
