// One source page on an output page, through the command's calculator.
#include "PagePlacement.h"

#include "CTMCalculator.h"
#include "RendererEngine.h"

// Draws one source page, with a saved state and a CTM only when the calculator returns a matrix.
// The same pointer decides the restore, so the two stay paired. A blank skips the calculator but
// still reaches engRenderPage.
void renderTransformedPage(RendererEngine& engine, CTMCalculator* calculator, int page,
                           int source) {
  TransformationMatrix* matrix = nullptr;
  if (source >= 1 && calculator) {
    PageRect rect = engine.engGetSourcePageSize(source, 1);
    matrix = calculator->getTransformation(page, rect);
    if (matrix) {
      engine.engSaveState();
      engine.engSetCTM(matrix);
    }
  }
  engine.engRenderPage(source);
  if (matrix) engine.engRestoreState();
}
