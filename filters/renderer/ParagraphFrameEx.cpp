// A paragraph row of a composed page.
#include "ParagraphFrameEx.h"

#include "Logger.h"
#include "RendererEngine.h"

// Draws one row of text columns and moves the layout cursor past it. Columns are added up to the
// total given here; whoever lays out the page then passes the settings and the cursor before
// calling draw, and reads the cursor back afterwards.
ParagraphFrameEx::ParagraphFrameEx(RendererEngine* engine, int totalColumns)
    : Graphics(engine), totalColumns_(totalColumns) {
  graphicsType_ = kGraphicsParagraph;
}

ParagraphFrameEx::~ParagraphFrameEx() = default;

int ParagraphFrameEx::addTextColumn(ColumnText* column) {
  // A negative total counts as zero; cast directly to size_t it would become a huge limit.
  if (column && columns_.size() < static_cast<size_t>(totalColumns_ > 0 ? totalColumns_ : 0)) {
    columns_.emplace_back(column);
  }
  return static_cast<int>(columns_.size());
}

std::vector<ColumnText*> ParagraphFrameEx::getTextColumnList() const {
  std::vector<ColumnText*> list;
  for (const auto& column : columns_) list.push_back(column.get());
  return list;
}

void ParagraphFrameEx::setStartOffset(Offset offset, bool relative) {
  startOffset_ = offset;
  offsetRelative_ = relative;
}

void ParagraphFrameEx::setAttributes(const std::map<int, void*>& attributes) {
  for (const auto& [key, value] : attributes) {
    if (!value) continue;
    if (key == kAttrTextDirection) textDirection_ = *static_cast<TextAlignment*>(value);
    if (key == kAttrFrameSpacing) frameSpacing_ = *static_cast<double*>(value);
    if (key == kAttrPageRect) parentPageRect_ = *static_cast<PageRect*>(value);
  }
}

void ParagraphFrameEx::draw() {
  Logger log("ParagraphFrameEx", "draw");
  // With the cursor at 100 and an offset of 25 the row is drawn at 125; a height of 18 and a
  // spacing of 5 leave the cursor at 148.
  if (offsetRelative_) currentOffPos_.y += startOffset_.y;
  currentOffPos_.x = startOffset_.x;
  Offset point = offsetRelative_ ? currentOffPos_ : startOffset_;
  double height = engine_ ? engine_->engDrawParagraphFrame(getTextColumnList(), textDirection_,
                                                           parentPageRect_, point, columnSpacing_)
                          : 0.0;
  if (offsetRelative_) currentOffPos_.y += height + frameSpacing_;
}
