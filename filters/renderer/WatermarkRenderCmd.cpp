// The watermark text on one output page.
#include "WatermarkRenderCmd.h"

#include "CTMCalculator.h"
#include "Logger.h"
#include "RendererEngine.h"

void WatermarkRenderCmd::execute(int page) {
  Logger log("Watermark", "execute");
  if (!engine_) return;
  // The box of the source page numbered like the output page: the
  // calculator of the other command has that page's placement at hand.
  PageRect rect = engine_->engGetSourcePageSize(page, 0);
  TransformationMatrix* matrix = calculator_ ? calculator_->getTransformation(page, rect) : nullptr;
  if (matrix) {
    engine_->engSaveState();
    engine_->engSetCTM(matrix);
  }
  engine_->engSetTextMode("Arial", 100.0f, 45.0f, Color{255, 0, 0, 0.5f});
  engine_->engDrawText(kWatermarkText, Offset{50.0, 50.0});
  if (matrix) engine_->engRestoreState();
}
