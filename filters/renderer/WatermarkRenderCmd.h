// Watermark: a fixed text across every output page the other commands of
// the pass produce, placed with their calculator so it follows a poster's
// enlargement or a booklet's turn.
#pragma once
#include "Command.h"

class CTMCalculator;

class WatermarkRenderCmd : public Command {
 public:
  static constexpr const char* kWatermarkText = "This Is Watermark And Poster Test";

  // The calculator is another command's (lent; may be null).
  WatermarkRenderCmd(RendererEngine* engine, CTMCalculator* calculator)
      : Command(engine), calculator_(calculator) {}

  // Counts no pages of its own (the base calculatePage).
  void execute(int page) override;

 private:
  CTMCalculator* calculator_;
};
