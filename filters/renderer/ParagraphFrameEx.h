// A paragraph: a row of text columns side by side, as wide as the panel.
// A relative paragraph takes its start offset's y as space above itself and
// the frame spacing as space below.
#pragma once
#include <memory>
#include <vector>

#include "ColumnText.h"
#include "Graphics.h"

class ParagraphFrameEx : public Graphics {
 public:
  ParagraphFrameEx(RendererEngine* engine, int totalColumns);
  ~ParagraphFrameEx() override;

  void draw() override;
  int init() override { return 0; }
  void setAttributes(const std::map<int, void*>& attributes) override;

  // Takes the column over while the row has room for it; returns the
  // number of columns held (a refused column stays the caller's).
  int addTextColumn(ColumnText* column);
  std::vector<ColumnText*> getTextColumnList() const;
  int getTotalColumn() const { return totalColumns_; }
  void setColumnSpacing(double spacing) { columnSpacing_ = spacing; }
  double getColumnSpacing() const { return columnSpacing_; }
  using Graphics::setStartOffset;
  void setStartOffset(Offset offset, bool relative);
  bool isOffsetRelative() const { return offsetRelative_; }

 private:
  int totalColumns_;
  double columnSpacing_ = 5.0;
  bool offsetRelative_ = true;
  std::vector<std::unique_ptr<ColumnText>> columns_;
  TextAlignment textDirection_ = kDirectionLeftToRight;
  double frameSpacing_ = 0.0;
};
